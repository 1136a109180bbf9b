#pragma once
// A debug way through a co-op battle: every server handshake of one turn passed with
// uncontrollable commands, then the win. Built only into its test; the game never reaches it.
#include "client/battle/multi/in_game_multi_battle.h"

namespace Ludra {

class InGameMultiResultImmediate {
 public:
  // Ends with the connections closed and `StageClearDirection` set on `presenter`; the round's
  // countdown plays on `hud`.
  static engine::Steps MoveMultiResultImmediateEnumerator(InGameProgressBasePresenter* presenter, InGameBattleModel& model,
                                                          InGameMultiModel& multi, std::shared_ptr<InGameHudPresenters> hud);
  // Waits for a packet with `cmd` (searched from the last); `found` gets it, which stays listed.
  static engine::Steps WaitOrderedServerCommand(InGameMultiModel& multi, ServerCommand cmd,
                                                std::function<void(const MultiMessagePacket&)> found);
};

}  // namespace Ludra
