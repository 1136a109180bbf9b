#pragma once
// The header strip above every out-game screen: switched per screen, animated in and out with
// screen moves, and kept up to date by reading the player's values every frame (nothing pushes
// them); the model's reactive values publish only on change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/screens/header_icons.h"
#include "client/screens/header_setting.h"
#include "client/screens/header_views.h"
#include "engine/component.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/hook.h"

namespace Ludra {

// A screen that may handle the header's back button itself (the shop screens).
class IHeaderBackEvent {
 public:
  virtual ~IHeaderBackEvent() = default;
  // True when the screen has handled the back button.
  virtual bool HeaderBackEvent() = 0;
};

// The player values the header shows; read every frame through `PlayerValuesSource`.
struct HeaderPlayerValues {
  int32_t stamina = -1, staminaMax = -1, staminaUpRemainTime = -1;
  int32_t money = -1, stone = -1, level = -1, achievementId = -1, exp = -1;
  std::string playerName;
  bool isVip = false;  // either VIP state on
  std::optional<HeaderVipRecord> vipInfo, vipTrialInfo;
  bool isVip170Open = false;
  // Some experience-boost item is open, and the player is boosting now.
  bool isExpBoostOpen = false, isExpBoosting = false;
  int32_t expBoostExpireTime = 0;  // unix seconds of the running boost's end
};

// The player-level row of a level: the experience of the whole level and the highest level.
struct HeaderLevelRow {
  int32_t ExpMax = 0;
  int32_t MaxPlayerLevel = 0;
};

// What the header's buttons open and ask, installed by their owners (the screen services, the
// shop, profile and tutorial features); an absent one makes the tap log and do nothing.
// Reset each engine run.
struct HeaderServices {
  // The stamina recovery popup; `destroyed` gets whether the stones equal the count at opening.
  engine::Hook<void(std::function<void(bool isSameStoneCount)> destroyed)> staminaRecovery;
  // The stone shop popup; `destroyed` gets whether a limited stone product was bought and whether
  // the stones equal the count at opening.
  engine::Hook<void(std::function<void(bool boughtLimitedStone, bool isSameStoneCount)> destroyed)> stoneShop;
  // The home-screen top request as a step sequence; `answered` runs only with an answer.
  engine::Hook<engine::Steps(std::function<void()> answered)> mypageTop;
  engine::Hook<void()> playerInformation;
  // Personal tutorial `number` (15 VIP, 21 VIP-170); `ended` at once when it is not due.
  engine::Hook<void(int32_t number, std::function<void()> ended)> personalTutorial;
  engine::Hook<void(std::function<void(bool bought)> onBuy)> vipTrialPurchaseConfirm;
  engine::Hook<void(std::function<void()> destroyed, std::function<void()> apiSuccess)> vipConfirm;
  engine::Hook<void()> expBoostConfirm;
  engine::Hook<std::optional<HeaderLevelRow>(int32_t level)> playerLevelRow;
  engine::Hook<void()> staminaRecoveryPush;
  // The VIP and VIP trial records the player data holds now (read when the model is made and
  // at a game reset; no master data needed).
  engine::Hook<std::pair<std::optional<HeaderVipRecord>, std::optional<HeaderVipRecord>>()> vipRecords;
};

class HeaderPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float AnimationTransitionTime = 0.33f;
  static constexpr float AlphaTransitionTime = 0.16f;
  static constexpr float HeaderHideY = 10.0f;
  static constexpr const char* kBackLog = "Header back button";

  // The player's values; nullopt while there is no player info (before login). Installed by
  // the user data; reset each engine run.
  static engine::Hook<std::optional<HeaderPlayerValues>()>& PlayerValuesSource();
  // Whether the tutorial is playing (the tutorial installs it).
  static engine::Hook<bool()>& TutorialPlayingSource();

  void Initialize();
  HeaderModel* Model() { return model_.get(); }
  void SwitchHeader(const HeaderSetting& setting);
  void TutorialSwitchHeader(const HeaderSetting& setting, ScreenName screen);
  void SetNextMoveHeaderType(ScreenName screen);
  void InitMenuButtonAndOverlayButton();
  engine::Steps ShowEnumerator(bool isForceChange, float canvasGroupAlphaDuration);
  engine::Steps HideEnumerator(bool isForceChange, bool isMenuButtonActive);
  void Hide(bool isMenuButtonActive);
  engine::Steps ShowCommonUIAndMenuButtonEnumerator();
  engine::Steps HideCommonUIAndMenuButtonEnumerator();
  void OnMenuButtonClicked();
  void SwitchMenuButtonImage(bool isOn);
  void OnOverlayButton();
  void OnBackButtonClicked();
  void SetTutorialBtnActive(bool v) { tutorialButtonActive_ = v; }
  bool IsTutorialBtnActive() const { return tutorialButtonActive_; }
  void SetHeaderBtnEnabled(bool b);
  bool HeaderBtnEnabled() const { return model_->HeaderBtnEnabled; }
  // Raycast blocking of the menu group.
  void SetEnableCommonMenuBlock(bool b);
  // Every canvas of the header takes that render camera or sorting order.
  void SetHeaderRenderCamera(engine::Camera* camera);
  void SetHeaderOrderInLayer(int order);
  void StopShowSequence();
  void StopHideSequence();
  // Every group of the strip on or off at once (a screen that plays over a hidden header).
  void SetHeaderActive(bool v);
  void SetEnableHeaderBackButton(bool b) { backButtonShown_ = b; }
  bool IsBackButtonEnable() const { return backButtonEnabled_; }
  static constexpr int32_t kVipTutorial = 15, kVip170Tutorial = 21;
  static constexpr const char* kLevelLabelKey = "HeaderLevelLabel";
  static constexpr const char* kMypageTopNullError = "ResponceMypageTop is null";
  static HeaderServices& Services();
  // Below full stamina: the recovery popup; at full stamina: the system popup saying so.
  void OnStaminaButtonClicked();
  void OnStoneButtonClicked();
  void OnAchievementButtonclicked();
  void OnVipButtonClicked();
  void OnExpBoostButtonClicked();
  // The model's reset at a game reset, with the VIP records the player data holds now.
  void ClearData();
  // The game's system popup (title, text, close action); the screen services install it.
  static engine::Hook<void(const std::string&, const std::string&, std::function<void()>)>& SystemPopupHook();
  static constexpr const char* kFullStaminaTitleKey = "StaminaFullPopupTitle";
  static constexpr const char* kFullStaminaTextKey = "StaminaFullPopupText";
  void OnTutorialButtonClicked() {
    if (OnTutorialButtonListener) OnTutorialButtonListener();
  }

  std::function<void(bool)> OnMenuButtonListener, OnMenuButtonMyPageListener, OnMenuButtonFooterListener;
  std::function<void()> OnTutorialButtonListener, OnStoneChanged;
  std::function<void(bool)> OnVipButtonListener;
  // The footer's hide when a touch lands outside the open menu.
  std::function<void()> OnOverlayHideFooter;

  // What the strip shows, for tools and tests.
  bool IsHeaderActive() const { return rootActive_; }
  bool IsMyPageBlockActive() const { return myPageBlock_; }
  bool IsTitleAndBackBlockActive() const { return titleAndBackBlock_; }
  bool IsStaminaBlockActive() const { return staminaBlock_; }
  bool IsStaminaTimeTextActive() const { return staminaTimeText_; }
  // The overlay button (a touch outside the open menu closes it) shown and taking touches, or not.
  void SetOverlayButtonActive(bool active) { overlayActive_ = active; }
  bool IsOverlayButtonActive() const { return overlayActive_; }
  const std::string& TitleText() const { return title_; }
  const std::string& StaminaText() const { return staminaText_; }
  const std::string& StaminaTimeText() const { return staminaTimeValue_; }
  const std::string& MoneyText() const { return moneyText_; }
  const std::string& StoneText() const { return stoneText_; }
  const std::string& LevelText() const { return levelText_; }
  const std::string& LevelLabel() const { return levelLabel_; }
  const std::string& AchievementImageKey() const { return achievementKey_; }
  const std::string& StaminaSymbolSprite() const { return staminaSymbol_; }
  const std::string& MenuButtonSprite() const { return menuSprite_; }
  float ExpGaugeValue() const { return expGauge_; }
  VipIcon* GetVipIcon();
  ExpBoostIcon* GetExpBoostIcon() { return expBoostIcon_.get(); }
  float MainAlpha() const { return mainGroup_ ? mainGroup_->alpha() : 0; }
  float UiRootY() const { return uiRootY_; }
  // Every value the model published, for tests of publish-once.
  int PublishCount() const { return publishCount_; }

  void Update() override;
  // The views follow the values kept here once a frame, after every screen's update.
  void LateUpdate() override { SyncViews(); }
  HeaderView* View() const { return view_.get(); }

 private:
  void SyncViews();
  void BindViewButtons();
  void Bind();
  void SetEvent();
  void OnVipStateChanged();
  engine::Steps RequestMypageTopEnumerator();
  void OnHeaderTypeChanged(HeaderSetting::HeaderTypeEnum type);
  engine::Steps ViewShow(float duration);
  engine::Steps ViewHide(bool isMenuButtonActive);
  bool TutorialPlaying() const { return TutorialPlayingSource() && TutorialPlayingSource()(); }

  std::unique_ptr<HeaderModel> model_;
  engine::Ref<engine::CanvasGroup> mainGroup_, menuGroup_, commonGroup_;
  bool rootActive_ = false, myPageBlock_ = false, titleAndBackBlock_ = false, staminaBlock_ = false;
  bool staminaTimeText_ = false, overlayActive_ = false, tutorialButtonActive_ = false;
  bool backButtonShown_ = true, backButtonEnabled_ = true;
  std::string title_, staminaText_, staminaMaxText_, staminaTimeValue_, moneyText_, stoneText_, nameText_;
  std::string levelText_, levelLabel_, achievementKey_, staminaSymbol_, menuSprite_;
  float expGauge_ = 0;
  bool vip170Open_ = false;
  engine::Ref<engine::GameObject> vipIconPlace_;
  engine::Ref<VipIcon> vipIcon_;
  engine::Ref<ExpBoostIcon> expBoostIcon_;
  float uiRootY_ = 0;
  int publishCount_ = 0;
  engine::Coroutine show_, hide_;
  std::vector<engine::Ref<engine::Canvas>> _canvasList;
  engine::Ref<HeaderView> view_;
};

}  // namespace Ludra
