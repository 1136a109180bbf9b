#pragma once
// The home 3D scene: the locator object of the background and its sets, the home characters
// (their base, the four kinds and the generator that builds the cast on every entry) and the
// drop items. Each home character stands on a copy of the scene's out-game 3D character (its
// model, motions, timelines and faces) and takes taps through its capsule collider.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/features/home/my_page_const.h"
#include "client/features/home/my_page_director.h"
#include "client/features/home/my_page_talk.h"
#include "client/net/messages/home.records.h"
#include "client/sound/sound_defines.h"
#include "engine/camera/camera.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"
#include "engine/steps.h"

namespace Ludra {

// ---- locators ----------------------------------------------------------------------------------

class MyPageLocatorSet : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> locators;
  // Hides every locator of the set and shows one drawn at random.
  engine::Transform* GetRandomLocator();
};

// The sets of the locator pattern shown, in child order.
struct MyPageLocatorModel {
  std::vector<engine::Ref<MyPageLocatorSet>> LocatorSetList;
};
// The background loaded (-1: none in season) and the locator sets of its stage.
struct MyPage3dBackgroundModel {
  int32_t BackgroundId = -1;
  std::vector<engine::Ref<MyPageLocatorSet>> LocatorSetList;
};

class MyPageLocatorPresenter : public engine::MonoBehaviour {
 public:
  // Shows one pattern drawn at random (the others hidden) and takes its sets in child order.
  void Initialize();
  void SetActiveLocatorSetPattern();
  MyPageLocatorModel Model;
};

// The stage model and the two materials of its background meshes (entry i - 1 is texture
// variation i). The materials belong to the scene and outlive a visit; their textures go when the
// home screen is left.
class MyPage3dBackgroundView : public engine::MonoBehaviour {
 public:
  static constexpr const char* BackgroundPrefabPath = "3d/mypage_bg/prefab/mypage_bg_mod_default";
  void Initilize() { CreateMypageBackground(); }
  // A copy of the default model under the view; its mesh renderers take the materials in order.
  void CreateMypageBackground();
  // The main texture of material `variation` - 1 (variations 1 and 2; others logged).
  void SetBackgroundTexture(int32_t variation, std::shared_ptr<engine::Texture> texture);
  // Clears every material's main texture unless the home screen is still the current screen.
  void DestoryMaterial();
  std::vector<std::shared_ptr<engine::Material>> _bgMaterialList;
};

class MyPage3dBackgroundPresenter : public engine::MonoBehaviour {
 public:
  static constexpr int32_t BackgroundMeshCount = 2;
  static constexpr const char* LocatorPrefabPath = "3d/mypage_bg/prefab/mypage_bg_pre_position";
  static constexpr const char* BackgroundPrefabPath = MyPage3dBackgroundView::BackgroundPrefabPath;
  // The background in season at the server's now: the highest priority of those whose start is
  // at or before now and whose end is after it; none when no row is in season.
  static std::optional<MasterMypageBackground> GetMasterMypageBackground();
  // A fresh model, and the default background model from the built-in template.
  void Initialize();
  // Both textures of the background in season, then its effect. None in season: logged, nothing
  // loaded, the default model stays.
  engine::Steps LoadBackgroundTextuerEnumerator();
  // Makes the locator object and takes its sets (one step).
  engine::Steps LoadLocatorEnumerator();
  void DestroyMaterial();
  MyPage3dBackgroundModel Model;
  engine::Ref<MyPage3dBackgroundView> View;
  // The season's effect made under the presenter (none before the load).
  engine::Ref<engine::GameObject> Effect;
};

// The built-in templates of the locator object (two patterns of four sets of three locators)
// and of the default background model.
void RegisterMyPageSceneTemplates();

// ---- characters --------------------------------------------------------------------------------

class MyPage3dCharacterBase : public engine::MonoBehaviour {
 public:
  virtual MyPageCharacterType CharacterType() const = 0;
  void SetPosition(const engine::Vector3& p);
  void SetRotation(const engine::Vector3& euler);
  // Turns to face the target's position at height 0.
  void SetLookAt(engine::Transform* target);
  // The capsule taps are cast against: centre (0, 0.5, 0), height 1.2, radius 0.3.
  void SetCollider(engine::GameObject* obj);
  // The world position of the first "EFF_Head" under `target` (itself first); none: "not found
  // head" logged and the origin.
  static engine::Vector3 GetHeadPosition(engine::GameObject* target);
  virtual void On3dCharacterClickedAction() = 0;

  static constexpr int32_t TapReactionVoiceMaxCount = 5;
  // Makes this character's copy of the `_3dCharacter` template (which the copy then replaces),
  // lets its tap motion fall back to the home idle, loads the model (with its timeline motions
  // when asked) and its ground shadow; then taps are taken.
  engine::Steps Load3dCharacterEnumerator(int32_t variationId, bool isTimelineMotionLoad);
  // A motion, cross-faded; `complete` once when it ends. A motion the model has no clip for (or a
  // character without a model) ends at once, so nothing waits on it for ever.
  void SetMotionEnum(MotionEnum motion, std::function<void()> complete);
  void SetMotionCategory(MotionCategory category, std::function<void()> complete);
  // A timeline motion; `complete` once at its end, `stopMotion` handed to the timeline player.
  // A character without that timeline ends it at once.
  void SetMotionTimeline(TimelineMotion motion, std::function<void()> complete, std::function<void()> stopMotion);
  // The home idle: the looping home-idle timeline when the character has one, else the idle motion.
  void SetMotionHomeIdle(std::function<void()> complete);
  void ChangeFace(FaceType face);
  // The tap motion alone (after a talk): taps off, the tap reaction timeline, back to the idle,
  // taps on.
  engine::Steps TapReactionPlayEnumerator();
  // A tap: the tap motion and one of the character's tap voices drawn at random (the other
  // voices stopped, the BGM lowered to 0.2 while it plays when set higher); taps come back once
  // both have ended.
  engine::Steps TapReactionPlayEnumerator(int32_t characterId, int32_t voiceType);
  // Takes the tap voices of the five slots that the character's type voice sheet holds; a sheet
  // this call had to load is unloaded again.
  void SetTapReactionVoice(int32_t characterId, int32_t voiceType);
  const std::vector<VoiceDefine::TypePrefix>& TapVoiceList() const { return _tapVoiceList; }
  bool IsPlayingVoice() const { return _isPlayingVoice; }
  Character3dOutGameWorldPresenter* Character3d() const { return _3dCharacter.get(); }

  bool IsMyPageCharacterTap = false;
  // The motion the home asked for last ("HomeIdle", "TapReaction", "Motion<id>").
  std::string LastMotion;
  // The model's body object (none before the load or without a model).
  engine::Ref<engine::GameObject> Body;
  // The round ground shadow (once it has arrived); at the end of every frame it stands under the
  // body's x and z at its own height.
  engine::Ref<engine::GameObject> Shadow;
  engine::Ref<MyPageDirector> _mypageDirector;
  // The scene's 3D character template until the load; then this character's own copy.
  engine::Ref<Character3dOutGameWorldPresenter> _3dCharacter;

 protected:
  // Lowers the BGM setting to the tap reaction's level while a voice plays; the returned call
  // puts back the saved setting.
  static std::function<void()> DuckBgmForVoice();
  void StartTapReactionMotion();
  engine::Steps CircleShadowEnumerator(int32_t variationId);
  std::vector<VoiceDefine::TypePrefix> _tapVoiceList;
  bool _isPlayingVoice = false, _isPlayingTapMotion = false;
};

class MyPageCharacterWithInfo : public MyPage3dCharacterBase {
 public:
  // Reads the unit's master record; a missing unit logs and leaves the model at -1.
  virtual void Initialize(const LocateCharacterInfo& info);
  void SetLocator(engine::Transform* locator) { locator_ = locator; }
  const LocateCharacterInfo& Info() const { return info_; }
  MyPageNavigatorCharacterModel Model;

 protected:
  // Loads, stands at the locator, takes the collider and the idle: each kind's load sequence.
  engine::Steps LoadAtLocatorEnumerator();
  LocateCharacterInfo info_;
  engine::Ref<engine::Transform> locator_;
};

class MyPageLocatorCharacterPresenter : public MyPageCharacterWithInfo {
 public:
  MyPageCharacterType CharacterType() const override { return MyPageCharacterType::Locator; }
  // Also makes the talk presenter (and its view) for the entry; its end is this character's.
  void Initialize(const LocateCharacterInfo& info) override;
  // Also the talk icon at the head (shown only while there is something new to hear).
  engine::Steps LoadLocatorCharacterEnumerator();
  // Taps off; something new to hear: the talk; else the tap reaction.
  void On3dCharacterClickedAction() override;
  // After a talk: the tap reaction, then the idle and taps on.
  void OnFinishTalk();
  engine::Ref<MyPage3dCharacterTalkPresenter> TalkPresenter;
};

class MyPageUnitCharacterPresenter : public MyPageCharacterWithInfo {
 public:
  MyPageCharacterType CharacterType() const override { return MyPageCharacterType::Unit; }
  engine::Steps LoadUnitCharacterEnumerator() { return LoadAtLocatorEnumerator(); }
  void On3dCharacterClickedAction() override;
};

// The navigator's line choice: one of the everyday lines and those in their window, drawn at
// random on the server clock.
class MyPageNavigatorTalkPresenter : public engine::MonoBehaviour {
 public:
  std::optional<MasterNavigator> LotteryConversation() const;
};

class MyPageNavigatorCharacterPresenter : public MyPageCharacterWithInfo {
 public:
  MyPageCharacterType CharacterType() const override { return MyPageCharacterType::Navigator; }
  void Initialize(const LocateCharacterInfo& info) override;
  engine::Steps LoadNavigatorCharacterEnumerator() { return LoadAtLocatorEnumerator(); }
  // A line: its voice (the BGM lowered as for a tap voice), its motion and face; taps and the
  // default face come back once voice and motion have ended. No line: logged, taps on again.
  void On3dCharacterClickedAction() override;
  engine::Ref<MyPageNavigatorTalkPresenter> TalkPresenter;

 private:
  engine::Steps DefaultFaceEnumerator();
  bool _isPlayingMotion = false;
  engine::Coroutine defaultFace_;
};

class MyPageMerchantCharacterPresenter : public MyPage3dCharacterBase {
 public:
  static constexpr engine::Vector3 Position{2.5f, 0, -2};
  MyPageCharacterType CharacterType() const override { return MyPageCharacterType::Merchant; }
  void Initialize();
  engine::Steps LoadMerchantCharacterEnumerator();
  // The move to the daily shop (after the presenter's zoom).
  void On3dCharacterClickedAction() override;
  // The merchant's icon under the character at its head, facing the character camera.
  void CreateTalkIcon();
  // "Read" once the player has been to the daily shop through the merchant today, else "unread".
  void SetTalkIconImage();
  MyPageMerchantCharacterModel Model;
  engine::Ref<MyPageTalkIcon> TalkIcon;
};

// The cast's view: the scene itself shows the characters, so it holds nothing.
class MyPage3dCharacterGenerateView : public engine::MonoBehaviour {};

class MyPage3dCharacterGeneratePresenter : public engine::MonoBehaviour {
 public:
  // Takes the locator sets of the director's background (after its locator step).
  void Initialize(const std::vector<engine::Ref<MyPageLocatorSet>>& locatorSets);
  // Builds the cast: every located character at a random place of its own set, and the
  // merchant, all loading together; ends after the slowest.
  engine::Steps LoadMyPage3dCharacterEnumerator();
  std::vector<engine::Ref<MyPage3dCharacterBase>> Characters() const;
  MyPage3dCharacterGenerateModel Model;
  engine::Ref<MyPage3dCharacterGenerateView> _view;

  engine::Ref<MyPageDirector> _myPageDirector;
  engine::Ref<MyPageMerchantCharacterPresenter> _myPageMerchantCharacterPresenter;
  // The 3D character every home character copies (kept inactive in the scene).
  engine::Ref<Character3dOutGameWorldPresenter> _character3dTemplate;

 private:
  engine::Steps LoadOne(size_t index);
  std::vector<engine::Ref<MyPageLocatorSet>> currentLocatorSet_;
  std::vector<engine::Ref<MyPage3dCharacterBase>> made_;
};

// ---- drop items ------------------------------------------------------------------------------

enum class DropItemRarity : int32_t { Low = 1, Normal = 2, High = 3 };
// Where a reward goes: to the player at once, or to the present box.
enum class RewardSendType : int32_t { Direct = 0, Present = 1 };

// The popup of a reward received at once: the item's icon, its name and count.
class MyPageDropItemRewardPopup : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTitleKey = "MyPageDropItemNameTitle";
  static constexpr const char* kTextKey = "MyPageDropItemNameText";
  // Opens the popup over the screen; `destroyed` once it has gone. None is open twice: a second
  // call while one is open does nothing.
  static void Open(const RewardInfo& reward, std::function<void()> destroyed);
  // The icon's asset key (none for the types without an icon).
  std::string IconAssetKey;
  engine::Ref<engine::Image> _itemIcon;
};

class MyPageDropItem : public engine::MonoBehaviour {
 public:
  // The floating text of a low-rarity reward: it rises 80 in 1.3 s and fades out over 0.7 s
  // after 1.3 s, both `OutQuint`.
  static constexpr float alphaTime = 0.7f, alphaDelay = 1.3f, upHeight = 80.0f, upTime = 1.3f;
  static constexpr const char* kExpiredTitleKey = "MyPageDropItemExpiredTitle";
  static constexpr const char* kExpiredTextKey = "MyPageDropItemExpiredText";
  static constexpr const char* kPresentTitleKey = "MyPageDropItemPresentTitle";
  static constexpr const char* kPresentTextKey = "MyPageDropItemPresentText";
  // Item types 4 and 5 (money and stones) float "<format of the type>" with the count; the
  // others their name, the separator and the count.
  static constexpr const char* kFloatCountKeyPrefix = "MyPageDropItemFloatText_";
  static constexpr const char* kFloatSeparatorKey = "MyPageDropItemFloatSeparator";

  MypageDropItemInfo Info;
  DropItemRarity CurrentRarity = DropItemRarity::Low;
  bool IsReceived = false;
  engine::Ref<engine::Transform> _effectRoot;
  engine::Ref<engine::GameObject> _rarityEffect;
  engine::Ref<engine::RectTransform> _textRoot, _canvasRect;
  engine::Ref<engine::Camera> _camera;

  // Takes the item's record: its rarity and the rarity's effect under the effect root.
  void SetInfo(const MypageDropItemInfo& info);
  // Ignored once received; otherwise plays the receive sound and the get effect and sends
  // "/mypagedropitem/receive"; no answer: the expiry popup, then the item goes. An answer: the
  // reward popup (normal and high rarity) or the floating text (low).
  void OnClickedAction();
  // The floating text of `reward` at the item's place on the canvas; the item goes at once.
  void StartRewardAnimation(const RewardInfo& reward);
  // The text the floating text shows for `reward`.
  static std::string RewardText(const RewardInfo& reward);

 private:
  void OpenRewardPopup(const RewardInfo& reward);
};

// The six places an item may lie at, the items made, and where their floating texts go.
class MyPageDropItemGenerateView : public engine::MonoBehaviour {
 public:
  static const std::vector<engine::Vector3>& Positions();
  std::vector<engine::Ref<MyPageDropItem>> Items;
  // Where the floating texts are made, the canvas they are placed on and the camera the items
  // face (set by the screen's template).
  engine::Ref<engine::RectTransform> _textRoot, _canvasRect;
  engine::Ref<engine::Camera> _camera;
};

class MyPageDropItemGeneratePresenter : public engine::MonoBehaviour {
 public:
  void Initialize();
  // One item per entry at a position drawn from the free ones; beyond six: logged, not placed.
  void CreateDropItem(const std::vector<MypageDropItemInfo>& list);
  MyPageDropItemGenerateModel Model;
  engine::Ref<MyPageDropItemGenerateView> _view;
};

}  // namespace Ludra
