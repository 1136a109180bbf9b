#pragma once
// A battle run to its end on the progress presenter with the behaviours of every state: the
// stage and wave starts, command wait with its defaults, the turn's decision and settlement,
// its direction through the seams, next waves, the continue offer and the two ends. Quest-end
// requests, saves and co-op are not part of this form; the ends set `Result`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/hud/in_game_command_input_model.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_progress_rules.h"
#include "client/battle/sequence/in_game_turn_settlement.h"

namespace Ludra {

struct InGameWaveData {
  std::vector<EnemyBattleDataModel::EnemyInfo> Enemies;
  bool IsBoss = false;
};

// The progress model's battle part.
class InGameBattleModel {
 public:
  InGameMode Mode = InGameMode::Single;
  std::shared_ptr<InGameCommandInputModel::PlayerUnitList> Party;
  std::vector<InGameWaveData> Waves;
  float AttackBounusRate = 0.0f;
  int32_t WorldRaidFinalTurnCount = 0;

  int32_t CurrentWave = 1;
  int32_t CurrentTurn = 1;
  int32_t TurnCountFromWaveStart = 1;
  UnitList CurrentEnemies;
  std::unique_ptr<InGameCommandInputModel> CommandInput;
  std::vector<InGameDecidedTurn> Turns;
  std::vector<InGameTurnEndData> TurnEnds;
  std::vector<std::vector<std::shared_ptr<CommandResultDirection>>> Directions;
  InGameSettlementTarget Settlement;
  bool PrevTurnWipedParty = false;
  bool IsWorldRaidLoseFinish = false, IsWorldRaidTurnOverFinish = false;
  std::vector<Progress> Visited;
  std::string Result;  // "clear", "fail" once ended

  // Per turn and party unit: the command to register in the command wait; none keeps the default.
  std::function<CommandPtr(const InGameBattleModel&, const std::shared_ptr<PlayerBattleDataModel>&)> CommandSource;
  // Whether the player continues when the party falls (the stand-in's answer to the continue popup).
  std::function<bool(const InGameBattleModel&)> ContinueAnswer;

  UnitList Players() const;
  bool IsLastWave() const { return CurrentWave >= static_cast<int32_t>(Waves.size()); }
  InGameBattleStanding Standing() const;
  void MakeWaveEnemies();
};

class InGameSoloBattle {
 public:
  // Registers every state's behaviour on the presenter (call after adding it, before Start).
  static void Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams, std::shared_ptr<InGameBattleModel> model);
  static void Start(InGameProgressBasePresenter* presenter) { presenter->BaseModel().SetProgress(Progress::StageInitialize); }
};

}  // namespace Ludra
