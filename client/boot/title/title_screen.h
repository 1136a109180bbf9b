#pragma once
// The title screen: resets the client's scene-wide state, plays the title movie, shows the
// version line and the player code, and waits for a tap. A tap asks for the terms (first start
// only), runs the first half of the wake-up, then either the tutorial path (step below 790) or
// the second half and the battle return check, which leads on to the home screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class TitleScreenModel : public ScreenModelBase {
 public:
  bool IsAutoMypageMove = false;
};

class TitleScreenView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kVersionFormatKey = "TitleVersionFormat";
  engine::Ref<LudraButton> StartButton;
  engine::Ref<LudraButton> SupportButton;
  engine::Ref<engine::Text> _playerIdText;
  engine::Ref<engine::GameObject> _playerIdObj;
  engine::Ref<engine::Text> _versionText;
  engine::Ref<engine::Text> _tapText;
  engine::Ref<engine::Transform> _titleEffectRoot;

  void Initialize(const std::string& playerCode, float screenRatioScale);
  void SetPlayerIdActive(bool active);
  void SetPlayerIdText(const std::string& playerId);
  void RemapReferences(const engine::CloneMap& map) override;

  // A numeric code within 32 bits with three-digit groups ("1,234,567"); any other as it is.
  static std::string FormatPlayerCode(const std::string& playerCode);
};

class TitleScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kTitleMoviePath = "movie/OneYearAnniversary.usm";
  static constexpr int32_t kNameEntryTutorialStep = 790;

  // What the title asks of the areas around it; start-up wires them, tests replace them. Each
  // has a default that lets the title go on. Reset each engine run.
  struct Services {
    // Plays the title movie on the UI root's movie display; ends when the movie has.
    engine::Hook<engine::Steps(const std::string& path)> playMovie;
    engine::Hook<std::string()> playerCode;
    engine::Hook<bool()> hasAgreedTerms;  // a client id is stored
    engine::Hook<int32_t()> tutorialStep;
    // Sends the tutorial step update and answers when it is done.
    engine::Hook<void(int32_t step, std::function<void()> done)> updateTutorialStep;
    // Bytes still due for the first and tutorial downloads; 0: nothing to ask.
    engine::Hook<int64_t()> tutorialDownloadBytes;
    // The battle return check: resumes a quest or moves to the home screen; answers when done.
    engine::Hook<void(std::function<void()> done)> returnCheck;
    engine::Hook<void()> openSupport;
    engine::Hook<void()> quitApplication;
    // Clears the home screen's "first camera zoom played" mark, so that the next home entry after
    // this title plays it again (the home area lies above the title).
    engine::Hook<void()> clearHomeFirstCameraZoom;
  };
  static Services& TitleServices();

  ScreenName GetScreenName() const override { return ScreenName::TitleScreen; }
  engine::Steps OnInitialize() override;
  engine::Steps BeforeMoveInEnumerator() override;
  engine::Steps BeforeBackInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  void AndroidBack() override;

  void OnTapStartButtonClicked();
  void OnSupportButtonClicked();
  engine::Steps StartWakeUpEnumerator();
  engine::Steps StartWakeUpNormalEnumerator(std::function<void(bool)> endCallback);
  engine::Steps StartTutorialWakeUpEnumerator(std::function<void(bool)> ended);
  // Outside the tutorial: sends the device token kept by `DataManager` and waits for the answer.
  engine::Steps UpdatePushDeviceTokenEnumerator();
  engine::Steps MoveAutoMypageEnumerator();

  TitleScreenModel& Model() { return model_; }
  bool IsTapStart() const { return _isTapStart; }
  // The notice of the second PC store edition: shown until the player consents, which is asked
  // once per process. Nothing starts it on the road of this edition.
  engine::Steps WaitForConsentOnceToAttentionOfVelk();
  void OnClickAttentionOfVelk();
  static bool AgreedToAttentionOfVelk() { return _agreedToAttentionOfVelk; }

  engine::Ref<TitleScreenView> view;
  engine::Ref<engine::GameObject> _attentionOfVelkView;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetEvent();
  TitleScreenModel model_;
  bool _isTapStart = false;
  engine::Ref<engine::GameObject> _exitPopup;
  static inline bool _agreedToAttentionOfVelk = false;
};

// Registers the "TitleScreen" template.
void RegisterTitleScreenTemplate();

}  // namespace Ludra
