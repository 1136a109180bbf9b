#pragma once
// The header strip above every out-game screen: switched per screen, animated in and out with
// screen moves, and kept up to date by reading the player's values every frame (nothing pushes
// them); the model's reactive values publish only on change.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/screens/header_setting.h"
#include "engine/game_object.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"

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
  bool isVip = false;
};

class HeaderPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float AnimationTransitionTime = 0.33f;
  static constexpr float AlphaTransitionTime = 0.16f;
  static constexpr float HeaderHideY = 10.0f;
  static constexpr const char* kBackLog = "Header back button";

  // The player's values; nullopt while there is no player info (before login). Installed by
  // the user data; reset each engine run.
  static std::function<std::optional<HeaderPlayerValues>()>& PlayerValuesSource();
  // Whether the tutorial is playing (the tutorial installs it).
  static std::function<bool()>& TutorialPlayingSource();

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
  void SetEnableHeaderBackButton(bool b) { backButtonShown_ = b; }
  bool IsBackButtonEnable() const { return backButtonEnabled_; }
  // Below full stamina: the recovery popup (`StaminaRecoveryPopupHook`, its owner installs it);
  // at full stamina: the system popup saying so.
  void OnStaminaButtonClicked();
  static std::function<void()>& StaminaRecoveryPopupHook();
  // The game's system popup (title, text, close action); the screen services install it.
  static std::function<void(const std::string&, const std::string&, std::function<void()>)>& SystemPopupHook();
  static constexpr const char* kFullStaminaTitleKey = "StaminaFullPopupTitle";
  static constexpr const char* kFullStaminaTextKey = "StaminaFullPopupText";
  void OnTutorialButtonClicked() {
    if (OnTutorialButtonListener) OnTutorialButtonListener();
  }

  std::function<void(bool)> OnMenuButtonListener, OnMenuButtonMyPageListener, OnMenuButtonFooterListener;
  std::function<void()> OnTutorialButtonListener, OnStoneChanged;
  // The footer's hide when a touch lands outside the open menu.
  std::function<void()> OnOverlayHideFooter;

  // What the strip shows, for tools and tests.
  bool IsHeaderActive() const { return rootActive_; }
  bool IsMyPageBlockActive() const { return myPageBlock_; }
  bool IsTitleAndBackBlockActive() const { return titleAndBackBlock_; }
  bool IsStaminaBlockActive() const { return staminaBlock_; }
  bool IsStaminaTimeTextActive() const { return staminaTimeText_; }
  bool IsOverlayButtonActive() const { return overlayActive_; }
  const std::string& TitleText() const { return title_; }
  const std::string& StaminaText() const { return staminaText_; }
  const std::string& StaminaTimeText() const { return staminaTimeValue_; }
  const std::string& MoneyText() const { return moneyText_; }
  float MainAlpha() const { return mainGroup_ ? mainGroup_->alpha() : 0; }
  float UiRootY() const { return uiRootY_; }
  // Every value the model published, for tests of publish-once.
  int PublishCount() const { return publishCount_; }

  void Update() override;

 private:
  void Bind();
  void OnHeaderTypeChanged(HeaderSetting::HeaderTypeEnum type);
  void SetHeaderActive(bool v);
  engine::Steps ViewShow(float duration);
  engine::Steps ViewHide(bool isMenuButtonActive);
  bool TutorialPlaying() const { return TutorialPlayingSource() && TutorialPlayingSource()(); }

  std::unique_ptr<HeaderModel> model_;
  engine::Ref<engine::CanvasGroup> mainGroup_, menuGroup_, commonGroup_;
  bool rootActive_ = false, myPageBlock_ = false, titleAndBackBlock_ = false, staminaBlock_ = false;
  bool staminaTimeText_ = false, overlayActive_ = false, tutorialButtonActive_ = false;
  bool backButtonShown_ = true, backButtonEnabled_ = true;
  std::string title_, staminaText_, staminaMaxText_, staminaTimeValue_, moneyText_, stoneText_, nameText_;
  float uiRootY_ = 0;
  int publishCount_ = 0;
  engine::Coroutine show_, hide_;
};

}  // namespace Ludra
