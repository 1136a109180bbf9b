#pragma once
// What a quest battle is set up from and what it reports: the stage set-up with its waves (and
// the enemies of a wave on request), the per-unit counters of the quest result and the battle
// summary sent with it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/protocol/messages/nested.records.h"
#include "client/protocol/messages/quest.records.h"

namespace Ludra {

enum class InGameMode : int32_t { Unknown = 0, Single = 1, Multi = 2, MultiFallback = 3, WorldRaid = 4 };

// The saved resume values the set-up reads; the battle sequence fills these in.
struct InGameStageResumeSource {
  // The battle logic version of the saved battle; none without resume data.
  std::function<std::optional<int32_t>()> SavedLogicVersion;
  std::function<bool()> IsHost;
};

class InGameQuestStageData {
 public:
  struct StartData {
    int32_t EpisodeId = 0;
    int32_t QuestType = 0;
    std::vector<WaveInfo> QuestData;
    int32_t AttckBounusRate = 100;  // world raid only: per cent, 100 = no bonus
    int64_t DamagedBossHP = 0;
  };
  // None (solo and world raid) is missing start data: an error, and the set-up stays empty.
  InGameQuestStageData(InGameMode mode, const std::optional<StartData>& start, InGameStageResumeSource resume = {});

  InGameMode Mode() const { return mode_; }
  int32_t EpisodeId() const { return episodeId_; }
  int32_t QuestType() const { return questType_; }
  const std::vector<WaveInfo>& Waves() const { return waves_; }
  int32_t QuestMaxWave() const { return static_cast<int32_t>(waves_.size()); }
  bool IsExistBoss = false;
  bool IsBossWave(int32_t wave) const { return IsExistBoss && wave == QuestMaxWave(); }
  // (rate - 100) / 100, at least 0, in world raid mode; 0 in every other mode.
  float AttackBounusRate() const;
  int64_t DamagedBossHP() const { return damagedBossHp_; }
  // The saved version when resuming, else the configuration's, read once and kept.
  int32_t StartInGameLogicVersion();
  // New enemies of the wave at full HP; a wave that is not there is logged and gives none.
  std::vector<std::shared_ptr<EnemyBattleDataModel>> GetWaveEnemy(int32_t wave, const UnitList& players) const;

 private:
  InGameMode mode_ = InGameMode::Unknown;
  int32_t episodeId_ = 0;
  int32_t questType_ = 0;
  int32_t attackBonus_ = 100;
  int64_t damagedBossHp_ = 0;
  std::vector<WaveInfo> waves_;
  InGameStageResumeSource resume_;
  std::optional<int32_t> logicVersion_;
};

struct UsedSkillData {
  int32_t SkillId = 0;
  int32_t Count = 0;
};
struct UnitJudgeData {
  std::string UniqueId;
  int32_t UnitOwner = 0;
  int32_t UnitId = 0;
  int64_t CurrentHpLimit = 0;
  int64_t LastHp = 0;
  int32_t HealCount = 0;
  int32_t OverdriveCount = 0;
  int64_t GivenDamage = 0;
  std::vector<UsedSkillData> SkillCountList;
};

class InGameJudgeData {
 public:
  std::vector<UnitJudgeData> UnitJudgeList;
  UnitJudgeData& GetDataAndRegister(const std::string& uniqueId, int32_t unitId, int32_t unitOwner);
  void AddSkillCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int32_t skillId);
  void AddHealCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner) { ++GetDataAndRegister(uniqueId, unitId, unitOwner).HealCount; }
  void AddOverdriveCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner) {
    ++GetDataAndRegister(uniqueId, unitId, unitOwner).OverdriveCount;
  }
  void AddGivenDamage(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int64_t damage) {
    GetDataAndRegister(uniqueId, unitId, unitOwner).GivenDamage += damage;
  }
  void SetLastUnitParam(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int64_t hpLimit, int64_t lastHp);
  int32_t QuestEndTurn = 0;
  void SetQuestEndTurn(int32_t turn) { QuestEndTurn = turn; }
  void ApplyBattleInfo(BattleInfo& info) const;
};

struct BattleInfoBuilder {
  // The waves by number in the list's order; a repeated number is logged and the later one dropped.
  static std::vector<std::pair<int32_t, WaveInfo>> ConvertWaveInfoToDictionary(const std::vector<WaveInfo>& waves);
  static std::vector<ResultWaveInfo> CreateResultWaveInfo(const std::vector<std::pair<int32_t, WaveInfo>>& waves,
                                                          const std::vector<InGameStealData>& steals);
  static BattleInfo CreateBattleInfo(const InGameJudgeData& judge, const std::vector<std::pair<int32_t, WaveInfo>>& waves,
                                     const std::vector<InGameStealData>& steals);
};

}  // namespace Ludra
