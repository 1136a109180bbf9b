#pragma once
// The quest area's one installer: its templates and hooks, called once from the app.
namespace Ludra {

class ScreenPresenterBase;
struct InGameNextScreenMove;

// Registers the quest popups' templates.
void RegisterQuestTemplates();
void InstallQuest();
// The set-up a quest screen gets when a move after a quest arrives (the episode select: the
// story's scene background and the story).
void SetUpQuestScreenOnArrival(ScreenPresenterBase* screen, const InGameNextScreenMove& move);

}  // namespace Ludra
