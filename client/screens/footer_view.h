#pragma once
// The footer's view: its buttons, badges and texts, the two layouts of the battle buttons (with
// and without a raid), the show and hide animations, the rookie stamina counter, the
// strengthen-quest banner, the marathon bubble, the investigation lights, the guild emblem and
// the raid texts. Only the footer presenter and the home screen call it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/hook.h"

namespace Ludra {

class NotiView;

// One entry of the player's quest button messages (time quests 22, marathon events 31).
struct FooterQuestMessage {
  int32_t QuestType = 0;
  int32_t EventId = 0;
  int64_t EndTime = 0;  // Unix time
};

// The investigation slots' statuses (0 before, 1 proceeding, 2 complete, 3 lock).
struct FooterInvestigationInfo {
  std::vector<int32_t> InvestigationStatusList;
};

// What the view reads of the player every frame and on refresh; installed by the user data.
struct FooterViewValues {
  bool isTutorial = false;
  // Seconds left of the rookie stamina bonus; nullopt: no bonus running.
  std::optional<int64_t> staminaBonusRemainSeconds;
  std::vector<FooterQuestMessage> questMessages;
  // The emblem symbol of the player's guild; nullopt outside a guild (symbol 1 is shown).
  std::optional<int32_t> guildEmblemSymbolId;
};

class NewFooterView : public engine::MonoBehaviour {
 public:
  enum class RaidEventTextMaterialType : int32_t { None = 0, BattleTime = 1, CoolTime = 2 };
  static constexpr int32_t kTimeQuestType = 22, kMarathonQuestType = 31;
  static constexpr int32_t kLightLock = 3;
  static constexpr float kHomeButtonOffset = 141.0f;
  static constexpr float kAnimationTime = 0.33f, kHideAlphaTime = 0.16f;
  static constexpr engine::Vector2 kHidePosition{0, -10}, kShowPosition{0, 12};
  // Localised keys of the view's texts.
  static constexpr const char* kStaminaBonusCounterKey = "FooterStaminaBonusCountDown";
  static constexpr const char* kStrengthenLimitKey = "FooterStrengthenQuestLimit";
  static constexpr const char* kRaidLimitPrefixKey = "FooterRaidLimitPrefix";
  static constexpr const char* kRaidClosedKey = "FooterRaidClosed";
  static constexpr const char* kRaidApRecoveryKey = "FooterRaidApRecovery";
  static constexpr const char* kStaminaBonusTitleKey = "StaminaBonusForRookieTitle";
  static constexpr const char* kStaminaBonusTextKey = "StaminaBonusForRookieText";

  // The player values (nullopt before login) and the server clock; reset each engine run.
  static engine::Hook<std::optional<FooterViewValues>()>& ValuesSource();
  // The marathon bubble's tap (and the gacha link popup's event banner): solo quest storage, then
  // the quest lists' entry to that event's top (an event past its result window goes nowhere; a
  // first visit offers the prologue first). `isChangeScreenFromBanner`: the top's back leads home.
  static engine::Hook<void(int32_t eventId, bool isChangeScreenFromBanner)>& MarathonEventTopHook();
  // The rookie stamina explanation: a size S simple popup (the screen services install it).
  static engine::Hook<void(const std::string& title, const std::string& text)>& StaminaBonusPopupHook();

  // Builds the footer's parts under `parent` (the footer template's tree).
  void Build();
  void OnStart();

  void SetFooterActive(bool active);
  void SetRootActive(bool active);
  engine::GameObject* Root() const { return _rootObj.get(); }
  engine::CanvasGroup* Group() const { return _canvasGroup.get(); }
  engine::Steps ShowEnumerator(float alphaDuration, bool isMyPageHeader);
  engine::Steps HideEnumerator();
  void SetAllCanvasRenderCamera(engine::Camera* camera);
  void SetAllCanvasOrderInLayer(int order);

  // Badges.
  void SetNotiActive(bool v);
  void SetSupporterNotiActive(bool v);
  void SetItemNotiIconViewActive(bool v);
  void SetMissionNotiIconViewActive(bool v);
  void SetGachaNotiIconViewActive(bool v);
  void SetGuildNotiIconViewActive(bool v);
  void SetGuildChatNotiIconActive(bool v);
  void SetPresentNotiCount(int32_t count);
  NotiView* Badge(const std::string& name) const;

  void SetStoneSaleView(bool v);
  bool GetStoneSaleViewActive() const;
  void SetGuildSymbol();
  void SetStrengthenQuestText();
  void SetEventInfo();
  void SetInvestigationInfo(const FooterInvestigationInfo* info, bool isActive);
  void SetHomeButtonActive(bool active);
  void OpenStaminaBonusExpositionPopup();

  // Raid.
  void SetRaidEventButton(std::function<void()> onRaidButton);
  void SetButtonDeffault();
  void SetRaidEventText(bool isOpen, int64_t endTime);
  void SetRaidAp(int32_t ap);
  void SetApRecoveryRemainTime(int64_t seconds);
  void SetRaidEventCloseText();
  void OnRaidButtonClicked() {
    if (onRaidButton_) onRaidButton_();
  }
  void OnEventSpeechBubbleClicked() {
    if (onBubble_) onBubble_();
  }

  void Update() override;

  // The footer's buttons by their names ("HomeButton", "QuestButton" ...); nullptr for an
  // unknown name. Each is a tint button over its own image, so a tap on it reaches the
  // presenter's handler that `NewFooterPresenter::Initialize` binds.
  engine::Button* ButtonOf(const std::string& name) const;
  const std::vector<std::pair<std::string, engine::Ref<engine::Button>>>& Buttons() const { return buttons_; }

  // What the view shows, for tools and tests.
  engine::Vector2 ButtonPosition(const std::string& button) const;
  bool IsRaidButtonShown() const { return raidButton_ && raidButton_->activeSelf(); }
  bool IsHomeButtonShown() const { return homeButton_ && homeButton_->activeSelf(); }
  const std::vector<std::string>& InvestigationLights() const { return lights_; }
  const std::vector<std::string>& RaidApImages() const { return raidAp_; }
  const std::vector<bool>& CoverRaidAp() const { return raidApCover_; }
  bool IsEventBubbleShown() const { return bubbleShown_; }
  const std::string& EventLogoImage() const { return eventLogo_; }
  bool IsStrengthenQuestShown() const { return strengthenShown_; }
  const std::string& StrengthenQuestLimitText() const { return strengthenText_; }
  bool IsStaminaBonusShown() const { return staminaBonusShown_; }
  engine::GameObject* StaminaBonusForRookieView() const { return staminaBonusButton_.get(); }
  const std::string& StaminaBonusForRookieContDownTimeLabel() const { return staminaBonusText_; }
  const std::string& RaidLimitText() const { return raidLimitText_; }
  bool IsRaidLimitTextShown() const { return raidLimitShown_; }
  bool IsRaidImageShown() const { return raidImageShown_; }
  const std::string& RaidImage() const { return raidImage_; }
  const std::string& RaidBackground() const { return raidBg_; }
  const std::string& RaidApRecoveryText() const { return apRecoveryText_; }
  bool IsRaidApRecoveryShown() const { return apRecoveryShown_; }
  RaidEventTextMaterialType ChangeMaterialType() const { return _changeMaterialType; }
  const std::string& GuildSymbolKey() const { return guildSymbol_; }
  engine::Vector3 SubButtonGroupPosition() const;
  engine::Vector3 LineAccessoryRightPosition() const;
  float BgLineWidth() const;
  float GoldLineWidth() const;
  engine::RectTransform* BgLineRect() const;
  engine::RectTransform* GoldLineRect() const;
  engine::Vector2 UiRootPosition() const;
  // The bobbing offsets the shop, gacha and item buttons apply (stepped: every third update).
  float BobOffset(const std::string& button) const;

  int32_t RaidApCount() const { return static_cast<int32_t>(raidAp_.size()); }
  void SetRaidApCount(int32_t n) {
    raidAp_.assign(n, "");
    raidApCover_.assign(n, false);
  }
  engine::GameObject* ShopSaleObject() const { return _shopSaleObj.get(); }
  engine::Transform* GachaButtonTransform() const { return gachaButton_->transform(); }
  engine::Transform* CharacterButtonTransform() const { return characterButton_->transform(); }
  engine::GameObject* GuildLock() const { return _goGuildLock.get(); }
  bool IsGuildButtonInteractable() const { return guildInteractable_; }
  void SetGuildButtonInteractable(bool v);
  // A glint for a battle button: the "_Brightness_Fade" value of the image's own material (a
  // copy made here, so no other graphic changes) swings from 0 to `end` and back over
  // `duration`, linear and endless, after `delay`. The footer's own layouts use no glint.
  void SetBattleButtonMirrorFade(engine::Image* image, float end, float duration, float delay);

 private:
  std::optional<FooterViewValues> Values() const;
  const FooterQuestMessage* FirstMessage(int32_t questType, const FooterViewValues& v) const;
  void SetBattleButtonMove(const std::string& button, float duration, float delay);
  engine::GameObject* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size);

  engine::Ref<engine::GameObject> _rootObj, _shopSaleObj, _goGuildLock, raidButton_, homeButton_, gachaButton_, characterButton_,
      bubbleButton_, staminaBonusButton_;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _uiRoot, _bottomSubButtonGroupRect, _bottomBgLineRect, _bottomGoldLineRect,
      _bottomLineAccessoryRightRect;
  std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>> battleButtons_;
  std::vector<std::pair<std::string, engine::Ref<NotiView>>> badges_;
  std::vector<std::pair<std::string, engine::Ref<engine::Button>>> buttons_;
  std::vector<engine::Ref<engine::Canvas>> _canvasList;
  std::vector<std::string> lights_ = std::vector<std::string>(3), raidAp_ = std::vector<std::string>(6);
  std::vector<bool> raidApCover_ = std::vector<bool>(6, false);
  std::vector<std::pair<std::string, float>> bob_;
  RaidEventTextMaterialType _changeMaterialType = RaidEventTextMaterialType::None;
  engine::Vector3 subGroupDefault_{0, 0, 0}, accessoryDefault_{0, 0, 0};
  engine::Vector2 bgLineDefault_{0, 0}, goldLineDefault_{0, 0};
  std::function<void()> onRaidButton_, onBubble_;
  bool bubbleShown_ = false, strengthenShown_ = false, staminaBonusShown_ = false, raidLimitShown_ = false;
  bool raidImageShown_ = false, apRecoveryShown_ = false, guildInteractable_ = true;
  std::string eventLogo_, strengthenText_, staminaBonusText_, raidLimitText_, raidImage_, raidBg_, apRecoveryText_, guildSymbol_;
};

}  // namespace Ludra
