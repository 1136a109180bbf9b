#pragma once
// The talk of a located home character: the talk icon above its head while it has something new
// to say, the choice of the conversation on a tap, the report that it was heard, the story scene
// of the character's talk script and the end of the talk (the home UI back, taps on).
//
// Transitions are blocked from the tap until the talk has ended, so the home screen cannot be
// left during a talk.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/features/home/my_page_director.h"
#include "client/features/home/my_page_friendship.h"
#include "client/features/home/rules/talk_rules.h"
#include "client/net/messages/home.records.h"
#include "engine/camera/camera.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Zel::Adventure {
class LudraAdventureCubismCharacterManager;
}

namespace Ludra {

// The image a talk icon shows.
enum class TalkIconType : int32_t { None = 0, Talk = 1, Friendship = 2, MerchantUnread = 3, MerchantReaded = 4 };

// The small icon above a home character's head.
class MyPageTalkIcon : public engine::MonoBehaviour {
 public:
  static constexpr engine::Vector3 TalkIconPosition{-0.25f, 0.4f, 0};
  static constexpr engine::Vector3 MerchantIconScale{-0.3f, 0.3f, 1};
  static constexpr float AnimationOffsetY = 0.05f;
  // The sprites the icon shows by index: friendship, merchant unread, merchant read.
  static constexpr const char* kSpriteNames[3] = {"mypage_talk_icon_friendship", "mypage_talk_icon_merchant_unread",
                                                  "mypage_talk_icon_merchant_read"};

  void Initialize() { CurrentType = TalkIconType::None; }
  void SetBillboardCamera(engine::Camera* camera) { _billboardCamera = camera; }
  // Stands at (0, y, 0) plus `TalkIconPosition` and bobs up by `AnimationOffsetY` and back in
  // 0.75 s each way, without end.
  void SetPosition(const engine::Vector3& p);
  // `Friendship` and the merchant's two images; `None` and `Talk` change nothing.
  void SetImage(TalkIconType type);
  void Remove();

  TalkIconType CurrentType = TalkIconType::None;
  std::string SpriteName;  // the sprite shown (none until an image is set)
  engine::Ref<engine::Camera> _billboardCamera;
};

class MyPage3dCharacterTalkView : public engine::MonoBehaviour {
 public:
  // Makes the icon under `parent` at `position` facing the billboard camera.
  void CreateTalkIcon(engine::Transform* parent, const engine::Vector3& position);
  // Both do nothing while no icon exists.
  void SetTalkIconActive(bool active);
  void SetTalkIconImage(TalkIconType type);
  MyPageTalkIcon* TalkIcon() const { return _talkIcon.get(); }

  engine::Ref<engine::Camera> _billboardTargetCamera;
  engine::Ref<MyPageTalkIcon> _talkIcon;
};

struct MyPage3dCharacterTalkModel {
  int32_t CharacterId = -1;
  Ludra::LocateCharacterInfo LocateCharacterInfo;
  engine::rx::ReactiveProperty<TalkReadType> ReadType{TalkReadType::Readed};
};

class MyPage3dCharacterTalkPresenter : public engine::MonoBehaviour {
 public:
  using ReadType = TalkReadType;
  using ConditionType = TalkConditionType;

  // A fresh model for the located character (its character from the unit's master record; a
  // unit without one logs and keeps -1) and the icon bound to its read state.
  void Initialize(const LocateCharacterInfo& info);
  // Only for an unheard character (`Status` 0): the icon under `parent` at `position`, shown.
  void CreateTalkIcon(engine::Transform* parent, const engine::Vector3& position);
  void OnChangeTalkIconType(TalkReadType type);
  // Blocks transitions and shows the modal layer, chooses the conversation and plays it; with
  // none both are released and the character id is logged.
  void StartTalkAdv();
  // The conversation the rules choose now (the master table, the player's level with the
  // character, the heard ids, the read state, the server clock).
  std::optional<MasterConversation> LotteryConversation() const;
  // The entry of the last conversation answer for the model's character (the last such), or none.
  std::optional<UpCharacterFriendlyInfo> GetUpCharacterFriendlyInfo() const;
  // The home UI back, `OnFinishTalkListener`, transitions released.
  void TalkEnd();
  bool IsTalking() const { return talking_; }
  // The conversation of the running or the last talk (-1 before the first).
  int32_t ConversationId() const { return conversationId_; }
  // Called by the story's 2D characters whenever a scene is set up (at its start and after its
  // end): once the talk's character is on the stage and the talk gained something to show, the
  // friendship advice or performance takes the character; its end ends the talk.
  void StartFriendshipPerformance();
  // The character has a final talk not heard yet and this talk gained no points.
  bool IsFriendshipAdvice() const;
  // The performance made by the last talk (none before one, or for an advice).
  MyPageFriendshipPerformancePresenter* Performance() const { return performance_.get(); }

  // The date-window operations (shared with the navigator's line choice).
  static Zel::Common::DateTime GetConditionTypeDateTime(const std::string& text, TalkConditionType type);
  static void GetOffsetConditionValue(TalkConditionType type, Zel::Common::DateTime& start, const std::string& text1,
                                      Zel::Common::DateTime& end, const std::string& text2, const Zel::Common::DateTime& now);

  MyPage3dCharacterTalkModel Model;
  engine::Ref<MyPage3dCharacterTalkView> _view;
  engine::Ref<MyPageDirector> _myPageDirector;
  // The story player's 2D character manager, found when the talk is initialised (none while the
  // story player has no stage yet: the talk then looks it up when it needs it).
  engine::Ref<Zel::Adventure::LudraAdventureCubismCharacterManager> _cubismManager;
  std::function<void()> OnFinishTalkListener;

 private:
  engine::Steps RequestCharacterConversation(MasterConversation conversation);
  void OnTalkStoryEnded();
  engine::Steps EndUnlessPerformanceEnumerator();
  // The player owns the character, the answer named it, and it is below the maximum level or
  // gained points: the performance or the advice ends the talk.
  bool WaitsForPerformance() const;
  std::vector<UpCharacterFriendlyInfo> _upCharacterFriendlyInfoList;
  engine::Ref<MyPageFriendshipPerformancePresenter> performance_;
  bool talking_ = false, performanceShown_ = false;
  int32_t conversationId_ = -1;
};

}  // namespace Ludra
