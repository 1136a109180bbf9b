#pragma once
// Test support for the story's text side: a story world with the popups, the name entry and the
// texts the story UI looks up, the game's story player with its UI, taps, and the window's state.
#include <string>

#include "client/boot/title/player_name_popup.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/story/testing/story_play_testing.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/ui_framework_templates.h"

namespace Ludra::testing {

class StoryTextWorld : public StoryWorld {
 public:
  static constexpr double kFrame = 0.25;

  StoryTextWorld() {
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    RegisterPlayerNameEditPopupTemplate();
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nAdv_SkipPopupTitle,Skip?\nAdv_SkipPopupMessage,Skip the story?\n"
        "PlayerNameEntryTitle,Your name\nPlayerNameEntrySentence,Enter a name\n");
    manager = LudraAdventureManager::Instance();
    ui = dynamic_cast<LudraAdventureUIManager*>(manager->UIManager());
  }
  ~StoryTextWorld() { Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject"; }

  // The UI as a scene's start sets it up, without a scene: the screen shown, the managers set up,
  // one frame for the windows to start.
  void SetUpUI() {
    manager->AdventureObject()->SetActive(true);
    ui->SetUp(manager);
    world().Tick(kFrame);
  }
  // Plays `script` from its first row; `ended` counts the end callbacks.
  void Play(const std::string& script, bool menu = true) {
    Write("story/text.csv", script);
    manager->InitilizeAdventure(menu, "", false);
    manager->StartAdventure("story/text", [this](const std::string& error) {
      ++ended;
      endError = error;
    });
  }
  void Tap() { manager->InputManager()->InputNext(); }
  void Tick(int frames = 1) { world().Ticks(frames, kFrame); }
  bool TickUntil(const std::function<bool()>& done, int frames = 200) { return world().TickUntil(done, frames, kFrame); }
  LudraAdventureViewMainTextManager* Main() const { return ui->LudraMainTextManager(); }
  LudraAdventureViewOverlayTextManager* Overlay() const { return ui->LudraOverlayTextManager(); }
  std::string MainLabel() const { return Main()->messageText->text(); }
  std::string OverlayLabel() const { return Overlay()->messageText->text(); }
  // The see lines without their frames.
  std::vector<std::string> Seen() const {
    std::vector<std::string> out;
    for (const std::string& line : lines()) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }

  LudraAdventureManager* manager = nullptr;
  LudraAdventureUIManager* ui = nullptr;
  int ended = 0;
  std::string endError;
};

}  // namespace Ludra::testing
