#pragma once
// The game's story UI: the two text windows, the choices, the text menu (auto and log buttons),
// the skip button with its confirmation, and the message log of the running story. The story
// player reaches it through ILudraAdventureStoryUI; the commands through LudraMainTextManager,
// OverlayTextManager and AddMessageLog.
//
// Skip: a tap on the skip button turns auto mode off, then calls the installed listener, or
// without one opens the small confirmation ("Adv_SkipPopupTitle", "Adv_SkipPopupMessage"); its OK
// stops the story once the popup has gone, closing it otherwise only forgets it.
#include <cstdint>
#include <functional>
#include <string>

#include "client/story/framework/zel_adventure_ui.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/text/adv_log.h"
#include "client/story/text/adventure_log_data.h"
#include "client/story/text/ludra_adventure_text_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

namespace Popups {
class LudraSimplePopup;
}

// The auto button's pulse while auto mode is on: its canvas group's alpha goes down and back up
// once a second, for as long as it plays.
class LudraAdventureAutoButtonFade : public engine::MonoBehaviour {
 public:
  static constexpr float HalfPeriod = 0.5f;
  static constexpr float LowAlpha = 0.4f;
  void Play();
  void Pause();
  bool IsPlaying() const { return static_cast<bool>(pulse_); }
  void OnDisable() override { Pause(); }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(canvasGroup); }

  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  engine::tween::Tween pulse_;
};

class LudraAdventureTextMenu : public engine::MonoBehaviour {
 public:
  // Binds the two buttons (dropping earlier bindings, so a second call binds nothing twice) and
  // hides the button row.
  void Initialize(LudraAdventureManager* manager);
  void OnAutoButtonClicked();
  void OnLogButtonClicked();
  // The auto button's look: its sprite, black text and arrow with the pulse when on, white and
  // still (alpha 1) when off.
  void SetAuto(bool on);
  void SetMenuActive(bool active);
  void SetButtonRootActive(bool active);
  bool IsButtonRootActive() const { return buttonRootObj && buttonRootObj->activeSelf(); }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Button> logButton;
  engine::Ref<engine::Button> autoButton;
  engine::Ref<LudraImageCustom> autoButtonBackground;
  engine::Ref<engine::Text> autoButtonText;
  engine::Ref<engine::Image> autoButtonArrow;
  engine::Ref<LudraAdventureAutoButtonFade> autoButtonFadeAnimation;
  engine::Ref<engine::CanvasGroup> autoButtonFadeCanvasGroup;
  engine::Ref<engine::GameObject> menuRootObj;
  engine::Ref<engine::GameObject> buttonRootObj;

 private:
  LudraAdventureManager* manager_ = nullptr;
  int64_t logToken_ = 0, autoToken_ = 0;
};

class LudraAdventureMessageLogManager : public engine::MonoBehaviour {
 public:
  static constexpr int32_t LogSortingOrder = 80;
  // Remembers the manager, puts the log canvas at order 80 and closes an open log.
  void SetUp(Zel::Adventure::Zel_IAdventureManager* manager);
  void Initialize();
  // Opens the backlog with `entries` (reported as "log <n>").
  void Show(const AdventureLogList& entries);
  AdvLogPresenter* Presenter() const { return advLogPresenter.get(); }
  Zel::Adventure::Zel_IAdventureManager* AdventureManager() const { return adventureManager_; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Canvas> canvas;
  std::string advLogPrefab = AdvLogPresenter::kTemplatePath;
  engine::Ref<engine::Transform> advLogPrefabParent;
  engine::Ref<AdvLogPresenter> advLogPresenter;

 private:
  Zel::Adventure::Zel_IAdventureManager* adventureManager_ = nullptr;
};

class LudraAdventureViewSelection : public Zel::Adventure::Zel_AdventureViewSelectionBase {};

class LudraAdventureSelectionManager : public Zel::Adventure::Zel_AdventureSelectionManagerBase {
 public:
  void Initialize(Zel::Adventure::Zel_IAdventureManager* manager) override;
  void CreateSelection() override;
  // The area grows with the choices (175 for one, 100 more for each further one), then the
  // choices are placed in it.
  void SetSelectionPosition() override;
};

class LudraAdventureUIManager : public Zel::Adventure::Zel_AdventureUIManagerBase, public ILudraAdventureStoryUI {
 public:
  static constexpr const char* SkipPopupTitleKey = "Adv_SkipPopupTitle";
  static constexpr const char* SkipPopupMessageKey = "Adv_SkipPopupMessage";

  // Base set-up (windows and choices initialised), the log manager set up, then Initialize.
  void SetUp(Zel::Adventure::Zel_IAdventureManager* manager) override;
  // Makes the skip button once, initialises the text menu and empties the log.
  void Initialize();

  LudraAdventureViewMainTextManager* LudraMainTextManager() const;
  LudraAdventureViewOverlayTextManager* LudraOverlayTextManager() const;
  LudraAdventureTextMenu* TextMenu() const { return textMenu.get(); }

  void AddMessageLog(std::shared_ptr<AdventureLogScrollViewData> entry);
  const AdventureLogList& AdvLogDataList() const { return advLogDataList; }
  void ShowMessageLog();

  // ---- ILudraAdventureStoryUI -------------------------------------------------------------------
  void SetAuto(bool on) override;
  void SetSkipButtonActive(bool active) override;
  bool IsSkipButtonActive() const override;
  void SetMenuActive(bool active) override;
  void CloseSkipPopup() override;
  void SetOnSkipButtonClickedListener(std::function<void()> listener) override {
    OnSkipButtonClickedListener = std::move(listener);
  }

  void SetMessageButtonRootActive(bool active);
  void OnSkipButtonClicked();
  Popups::LudraSimplePopup* SkipPopup() const;
  engine::Button* SkipButton() const { return skipButtonView.get(); }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraAdventureMessageLogManager> messageLogManager;
  std::string skipButtonPrefab;  // a template path; empty: a plain button is made
  engine::Ref<engine::Button> skipButtonView;
  engine::Ref<engine::Transform> skipButtonRootTransform;
  engine::Ref<engine::GameObject> menuObj;
  engine::Ref<LudraAdventureTextMenu> textMenu;
  std::function<void()> OnSkipButtonClickedListener;

 private:
  LudraAdventureManager* LudraManager() const;

  engine::Ref<engine::MonoBehaviour> skipPopup_;
  AdventureLogList advLogDataList;
};

// Installs the game's story UI into the "LudraAdventureManager" template (its UI-manager builder)
// and registers the backlog's template. Called from RegisterStoryTemplates.
void InstallStoryTextParts();

}  // namespace Ludra
