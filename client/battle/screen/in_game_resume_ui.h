#pragma once
// The resume check's questions and end popups as the game's small simple popups, and its screen
// moves through the screen system (the battle screen's model filled with the start record).
namespace Ludra {

struct InGameResumeUi {
  // Installs the popups and moves into `QuestResumeManager::Ui()` (for this engine run), and
  // registers the battle's own popup templates (the co-op continue offer's).
  static void Install();
};

}  // namespace Ludra
