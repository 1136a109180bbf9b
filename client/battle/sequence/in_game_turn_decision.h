#pragma once
// The decision of one turn: the enemies' commands, the acting order drawn from the battle random
// numbers, the cancellation of commands that cannot act, and each command's calculation and
// settlement (trigger re-evaluation, guts and reraise). Model work only: the directions play
// from the record it leaves.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "client/battle/hud/in_game_command_input_model.h"
#include "client/battle/rules/battle_result.h"

namespace Ludra {

enum class AnnihilationInfoType : int32_t { None = 0, EnemyAnnihilation = 1, PlayerAnnihilation = 2 };

// A unit brought back within a command, with what the direction shows of it.
struct InGameRevivalData {
  UnitPtr Unit;
  int64_t CurrentHp = 0;
  int32_t CurrentSp = 0;
  std::vector<UnitStatusPtr> StatusList;
};

// What the sequence adds to one command result.
struct InGameDecidedCommand {
  CommandResultPtr Result;
  AnnihilationInfoType AnnihilationInfo = AnnihilationInfoType::None;
  std::vector<InGameRevivalData> GatsUnitList;
  std::vector<InGameRevivalData> ReraiseUnitList;
};

// One decided turn: the rules' record plus the sequence's lists.
struct InGameDecidedTurn {
  bool IsDecided = false;  // false: a side was down before any command, nothing was calculated
  InGameTurnCommandResultData Record;
  std::vector<InGameDecidedCommand> Commands;  // every processed command, cancelled ones included, in acting order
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

  // The settlement of one calculated command.
  static void OnOneCommandEnd(InGameDecidedTurn& turn, InGameDecidedCommand& command, const InGameTurnInput& input);
};

}  // namespace Ludra
