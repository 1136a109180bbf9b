#pragma once
// The end of a decided turn: which charges held, who is knocked out, regeneration, refresh and
// abnormal damage, guts and reraise after it, statuses, stun and hate ageing by a turn, count
// skills, the MP and SP every player gains, the quest-end report's counters, steals and chests.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_turn_decision.h"

namespace Ludra {

// Per-unit counters of the quest-end report, keyed by the unit's unique id.
struct InGameJudgeUnitData {
  int32_t UnitId = 0;
  int32_t Owner = 1;  // 1: the player's own unit, 2: a partner's
  int64_t GivenDamage = 0;
  std::map<int32_t, int32_t> SkillCounts;
  int32_t OverdriveCount = 0;
  int32_t HealCount = 0;
  // The unit's HP limit and HP at the quest's end (the last parameters).
  int64_t CurrentHpLimit = 0;
  int64_t LastHp = 0;
};
struct InGameJudgeCounters {
  std::map<std::string, InGameJudgeUnitData> Units;
  // The last parameters were written: the party's HP at the quest's end and its last turn.
  bool HasLastParameter = false;
  int32_t QuestEndTurn = 0;
  InGameJudgeUnitData& Of(const PlayerBattleDataModel& unit);
};

// What a settled turn adds beside the turn record (whose guts and reraise lists it fills).
struct InGameTurnEndData {
  UnitList ChargeSuccessUnitList;
  UnitList KnockedOutUnitList;
  bool IsPlayerAnnihilation = false;
  bool IsEnemyAnnihilation = false;
};

// The progress model's parts the settlement writes.
struct InGameSettlementTarget {
  InGameJudgeCounters JudgeData;
  std::vector<InGameStealData> StealSuccessDataList;
  std::vector<int32_t> DropList;
};

class InGameTurnSettlement {
 public:
  // `isLastWave`: the decided wave is the stage's last (its fall spares the party turn-end damage).
  static InGameTurnEndData OnAllCommandEnd(InGameDecidedTurn& turn, const InGameTurnInput& input, bool isLastWave,
                                           InGameSettlementTarget& target);
  // The units dead of this turn end's damage whose statuses hold guts (reraise), each brought back
  // and recorded; one brought back by an earlier pass of this turn end is not counted twice.
  static std::vector<InGameGatsReturnData> GatsCheckAllCommandEnd(const InGameTurnInput& input,
                                                                  const InGameTurnCommandResultData& record);
  static std::vector<InGameReraiseReturnData> ReraiseCheckAllCommandEnd(const InGameTurnInput& input,
                                                                        const InGameTurnCommandResultData& record);
  // SP a player gains at turn end: 18 (charge held) or 6 (charged, hit) times the rates, rounded up.
  static int32_t ChargeSp(bool chargeHeld, int32_t overdriveLevel, float upSpRate);
};

}  // namespace Ludra
