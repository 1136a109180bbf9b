#pragma once
// The move back to the quest lists after a quest (a battle, or a battle-less episode's story):
// the decision is the battle sequence's (`InGameNextScreen`); this applies its device save
// writes and makes the move (disposing, not ahead, black loading) with the set-up the target
// screen needs on arrival.
#include <cstdint>
#include <functional>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/data/user/quest_stage_storage.h"
#include "engine/hook.h"

namespace Ludra {

class ScreenPresenterBase;

class QuestNextScreen {
 public:
  // The decision for a quest of this type, read from the master and the device save (a first
  // clear of a main episode reads its place in the part), with the save writes done.
  static InGameNextScreenMove DecideAfterQuest(QuestType questType, int32_t storyId, int32_t episodeId, bool isFirstClear);
  // Makes the move; `onMoveScreenEnd` once it has ended (also when it was refused).
  static void Move(const InGameNextScreenMove& move, std::function<void()> onMoveScreenEnd);
  // Both, as the quest lists' return after a battle-less episode.
  static void MoveScreenAdjustToQuestType(QuestType questType, int32_t storyId, int32_t episodeId, bool isFirstClear,
                                          std::function<void()> onMoveScreenEnd);
  // The set-up a quest screen gets on arrival from a move; the quest screens fill it when they
  // register (the target presenter, the move, and the end callback when the target moves on by
  // itself and calls it at the end of its own move).
  using ArrivalSetUp = std::function<void(ScreenPresenterBase*, const InGameNextScreenMove&, const std::function<void()>&)>;
  static engine::Hook<ArrivalSetUp>& ArrivalSetUpHook();
};

}  // namespace Ludra
