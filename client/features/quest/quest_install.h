#pragma once
// The quest area's one installer: its templates and hooks, called once from the app.
#include <cstdint>
#include <functional>

namespace Ludra {

class ScreenPresenterBase;
struct InGameNextScreenMove;
enum class InGameExitScreen : int32_t;

// Registers the quest popups' templates.
void RegisterQuestTemplates();
void InstallQuest();
// The set-up a quest screen gets when a move after a quest arrives (the episode select: the
// story's scene background and the story; the chapter select that moves on by itself: the
// finished chapter and the end callback).
void SetUpQuestScreenOnArrival(ScreenPresenterBase* screen, const InGameNextScreenMove& move,
                               const std::function<void()>& onMoveScreenEnd);
// The screens the quest area moves to itself after a battle (the quest lists and the extra
// quest screens); the battle screen keeps its plain move to any other.
bool IsQuestListScreen(InGameExitScreen screen);

}  // namespace Ludra
