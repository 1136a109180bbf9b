#pragma once
// What a quest battle is set up from and what it reports: the stage set-up with its waves (and
// the enemies of a wave on request), the per-unit counters of the quest result and the battle
// summary sent with it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/net/messages/nested.records.h"
#include "client/net/messages/quest.records.h"
#include "client/net/messages/tutorial.records.h"

namespace Ludra {

enum class InGameMode : int32_t { Unknown = 0, Single = 1, Multi = 2, MultiFallback = 3, WorldRaid = 4 };

// The saved resume values the set-up reads; the battle sequence fills these in.
struct InGameStageResumeSource {
  // The battle logic version of the saved battle; none without resume data.
  std::function<std::optional<int32_t>()> SavedLogicVersion;
  std::function<bool()> IsHost;
};

// The world raid's resume record of the in-game save (user data): the set-up holds it for the
// battle sequence and never reads it.
struct WorldRaidSaveData;

// The start data of a solo or tutorial battle.
struct InGameSingleStartData {
  std::vector<WaveInfo> QuestData;
  std::vector<PartySlotInfo> PartySlotInfoList;
  std::vector<TutorialUnitInfo> TutorialUnitList;
  int32_t EpisodeId = 0;
  int32_t QuestType = 0;
  std::string Token;
  int32_t PartyNo = 0;
  bool IsTutorial = false;
  int32_t LastContinueTurn = 0;
  bool IsAdvSkip = false;
};

// The start data of a world raid battle: the solo fields, then the raid's own.
struct InGameWorldRaidStartData : InGameSingleStartData {
  int32_t FinalTrunCount = 0;
  int64_t DamagedBossHP = 0;
  int32_t AttckBounusRate = 100;  // per cent, 100 = no bonus
  int32_t BossRank = 0;
  std::shared_ptr<const ::Ludra::WorldRaidSaveData> WorldRaidSaveData;
};

// Quest types as master rows and the server give them.
struct QuestTypeValue {
  static constexpr int32_t Main = 1, Character = 11, Daily = 21, Time = 22, Guerrilla = 23, Marathon = 31, Unit = 41,
                           KeyRelease = 51, Advent = 61, Raid = 71;
};

// One quest battle's set-up: mode, quest, party or room, the waves the server sent, the episode's
// titles, boss and music, and the world raid's values. Built once per battle from one of the four
// start forms; a form that is missing, or whose waves are not numbered 1..N each once with
// enemies in every wave, is logged and leaves the set-up empty (no waves, mode Unknown).
class InGameQuestStageData {
 public:
  enum class ReturnType : int32_t {
    None = 0,
    ReturnSingle = 1,
    LostReturnSingle = 2,
    ReturnMultiLoading = 3,
    ReturnMulti = 4,
    CallMultiEndApi = 5,
    MultiFallback = 6,
    ReturnMultiFallback = 7,
    BattleEnd = 8
  };

  InGameQuestStageData() = default;
  explicit InGameQuestStageData(const InGameSingleStartData* start, InGameStageResumeSource resume = {});
  explicit InGameQuestStageData(const MultiQuestStartData& start, InGameStageResumeSource resume = {});
  explicit InGameQuestStageData(const MultiFallbackStartData& start, InGameStageResumeSource resume = {});
  explicit InGameQuestStageData(const InGameWorldRaidStartData* start, InGameStageResumeSource resume = {});

  std::string QuestBattleTitle;
  std::string QuestStoryTitle;
  std::string QuestEnglishTitle;
  std::string BossName, BossTitle;
  bool IsExistBoss = false;
  std::map<int32_t, WaveInfo> WaveEnemyDic;
  std::vector<PartySlotInfo> PartySlotInfoList;
  std::vector<RoomPlayerInfo> RoomPlayerInfoList;
  std::vector<TutorialUnitInfo> TutorialUnitList;
  int32_t EpisodeId = 0, QuestType = 0, PartyNo = 0;
  std::string Token;
  int32_t StoryId = 0;
  int32_t BattleBgmId = 0, BossBgmId = 0;
  InGameMode Mode = InGameMode::Unknown;
  bool IsHost = false;
  bool IsTutorial = false;
  int32_t BgModelId = 0;
  int32_t LastContinueTurn = 0;
  bool isAdvSkip = false;
  std::vector<MultiMessagePacket> MessagePacketList;
  int32_t WorldRaidFinalTrunCount = 0;
  float WorldRaidAttckBounusRate = 0.0f;
  int64_t DamagedBossHP = 0;
  std::shared_ptr<const ::Ludra::WorldRaidSaveData> WorldRaidSaveData;
  int32_t WorldRaidRank = 0;

  // Waves by number; every number once.
  void ApplyEnemy(const std::vector<WaveInfo>& waves);
  // Titles, story, boss and music of the episode by quest type (a tutorial first).
  void ApplyEpisode(int32_t questType);
  // The highest wave number; 0 without waves.
  int32_t QuestMaxWave() const { return WaveEnemyDic.empty() ? 0 : WaveEnemyDic.rbegin()->first; }
  bool IsBossWave(int32_t wave) const { return IsExistBoss && wave == QuestMaxWave(); }
  bool IsMultiMode() const { return Mode == InGameMode::Multi; }
  bool IsWorldRaidMode() const { return Mode == InGameMode::WorldRaid; }
  // The world raid's attack bonus in world raid mode; 0 in every other mode.
  float AttackBounusRate() const { return IsWorldRaidMode() ? WorldRaidAttckBounusRate : 0.0f; }
  // The saved version when resuming, else the configuration's, read once and kept.
  int32_t StartInGameLogicVersion();
  void SetStartInGameLogicVersion(int32_t version) { startLogicVersion_ = version; }
  ReturnType GetReturnType() const { return returnType_; }
  void SetReturnType(ReturnType type) { returnType_ = type; }
  // New enemies of the wave at full HP; a wave that is not there is logged and gives none.
  std::vector<std::shared_ptr<EnemyBattleDataModel>> GetWaveEnemy(int32_t wave, const UnitList& players) const;

 private:
  // Checks and applies the waves; false (logged, set-up left empty) when they are refused.
  bool AcceptWaves(const std::vector<WaveInfo>& waves);
  void CopySoloFields(const InGameSingleStartData& start);
  void ReadResume(bool coop);
  InGameStageResumeSource resume_;
  ReturnType returnType_ = ReturnType::None;
  int32_t startLogicVersion_ = 0;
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
  void AddHealCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner) {
    ++GetDataAndRegister(uniqueId, unitId, unitOwner).HealCount;
  }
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
