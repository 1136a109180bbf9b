#pragma once
// The decision of one turn: the enemies' commands, the acting order drawn from the battle random
// numbers, the cancellation of commands that cannot act, and each command's calculation and
// settlement (trigger re-evaluation, guts and reraise). Model work only: the directions play
// from the record it leaves.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/battle/input/in_game_command_input_model.h"
#include "client/battle/rules/battle_result.h"

namespace Ludra {

// One decided turn: the rules' record plus the sequence's lists.
struct InGameDecidedTurn {
  bool IsDecided = false;  // false: a side was down before any command, nothing was calculated
  // Every processed command, cancelled ones included, in acting order; each calculated result
  // carries its guts and reraise revivals and what it left standing (`AnnihilationInfo`).
  InGameTurnCommandResultData Record;
  UnitList ReturnFromKnockedOutList;
  UnitList ChargedUnitList;
  // Units whose uncontrollable state or seal ended during the turn (filled as the calculation finds them).
  std::set<UnitPtr> ReturnFromUncontrollableList;
  std::set<UnitPtr> ReturnFromSealList;
};

struct InGameTurnInput {
  int32_t Wave = 1;
  int32_t Turn = 1;
  int32_t TurnCountFromWaveStart = 1;
  float AttackBounusRate = 0.0f;
  // The battle menu's auto mode, as the turn's command log line reports it.
  bool IsAutoMode = false;
  UnitList Players;
  UnitList Enemies;  // the current wave's
};

class InGameTurnDecision {
 public:
  static bool IsAnnihilated(const UnitList& units);

  // The acting order: by OrderId, shuffled (one draw per result), by order value (one draw per
  // result, descending), then charges and guards in front, sleeping users first of all and the
  // other uncontrollable users last. Every sort is stable.
  static std::vector<CommandResultPtr> OrderCommandResults(std::vector<CommandResultPtr> results);

  // Whether a command cannot act, and why.
  static CommandCancelData DecideCancel(const InGameOneCommandResultData& result, const InGameDecidedTurn& turn);

  // Registers the enemies' commands in the input model, orders and calculates every command.
  // `beforeCalc` runs before each calculated command (the behaviour waits a frame there).
  static InGameDecidedTurn DecideTurn(const InGameTurnInput& input, InGameCommandInputModel& commandInput,
                                      const std::function<void()>& beforeCalc = {});

  // The settlement of one calculated command: stun, triggers, the guts and reraise revivals into
  // the result's `GatsUnitList` and `ReraiseUnitList`, and its `AnnihilationInfo`.
  static void OnOneCommandEnd(InGameDecidedTurn& turn, InGameOneCommandResultData& result, const InGameTurnInput& input);
  // The units of the result's dead list whose statuses after the command hold guts (reraise),
  // each brought back and recorded as the direction will show it.
  static std::vector<InGameGatsReturnData> GatsCheckOneCommandEnd(const InGameOneCommandResultData& result);
  static std::vector<InGameReraiseReturnData> ReraiseCheckOneCommandEnd(const InGameOneCommandResultData& result);

  // The turn's player commands in acting order, as one log line; empty when it has none.
  static std::string CommandLogLine(const std::vector<CommandResultPtr>& ordered, int32_t turn, bool isAutoMode);
  // That line written to the log (nothing when it is empty).
  static void WriteCommandToLocalLog(const std::vector<CommandResultPtr>& ordered, int32_t turn, bool isAutoMode);
};

}  // namespace Ludra
