#include "client/battle/rules/battle_info.h"

#include <algorithm>
#include <map>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/other_master.h"

namespace Ludra {

namespace {
std::vector<WaveInfo> ValidWaves(const std::vector<WaveInfo>& waves) {
  // Waves must be numbered 1..N, each once, and each must have enemies.
  std::set<int32_t> numbers;
  for (const auto& w : waves) {
    int32_t n = w.Wave;
    if (!w.EnemyList || w.EnemyList->empty() || !numbers.insert(n).second) return {};
  }
  for (int32_t i = 1; i <= static_cast<int32_t>(waves.size()); ++i)
    if (!numbers.count(i)) return {};
  std::vector<WaveInfo> sorted = waves;
  std::stable_sort(sorted.begin(), sorted.end(), [](const WaveInfo& a, const WaveInfo& b) { return a.Wave < b.Wave; });
  return sorted;
}
}  // namespace

InGameQuestStageData::InGameQuestStageData(InGameMode mode, const std::optional<StartData>& start, InGameStageResumeSource resume)
    : resume_(std::move(resume)) {
  if (!start) {
    Zel::Common::DebugLog::LogError("Quest stage set-up without start data");
    return;
  }
  auto waves = ValidWaves(start->QuestData);
  if (waves.empty()) {
    Zel::Common::DebugLog::LogError("Quest stage set-up with waves not numbered 1..N or a wave without enemies");
    return;
  }
  mode_ = mode;
  episodeId_ = start->EpisodeId;
  questType_ = start->QuestType;
  attackBonus_ = start->AttckBounusRate;
  damagedBossHp_ = start->DamagedBossHP;
  waves_ = std::move(waves);
}

float InGameQuestStageData::AttackBounusRate() const {
  if (mode_ != InGameMode::WorldRaid) return 0.0f;
  return std::max(static_cast<float>(attackBonus_ - 100) / 100.0f, 0.0f);
}

int32_t InGameQuestStageData::StartInGameLogicVersion() {
  if (!logicVersion_) {
    std::optional<int32_t> saved = resume_.SavedLogicVersion ? resume_.SavedLogicVersion() : std::nullopt;
    logicVersion_ = saved ? *saved : GameConfigRepository::IngameLogicVersion();
  }
  return *logicVersion_;
}

std::vector<std::shared_ptr<EnemyBattleDataModel>> InGameQuestStageData::GetWaveEnemy(int32_t wave, const UnitList& players) const {
  std::vector<std::shared_ptr<EnemyBattleDataModel>> out;
  for (const auto& w : waves_) {
    if (w.Wave != wave) continue;
    for (const auto& e : *w.EnemyList)
      out.push_back(EnemyBattleDataModel::Create({e.EnemyId, e.EnemyLevel, e.Position, e.TreasureBox, e.StealBox}, players, wave,
                                                 mode_ == InGameMode::WorldRaid));
    return out;
  }
  Zel::Common::DebugLog::LogError("No wave " + std::to_string(wave) + " in the quest stage");
  return out;
}

UnitJudgeData& InGameJudgeData::GetDataAndRegister(const std::string& uniqueId, int32_t unitId, int32_t unitOwner) {
  for (auto& u : UnitJudgeList)
    if (u.UniqueId == uniqueId) return u;
  UnitJudgeData d;
  d.UniqueId = uniqueId;
  d.UnitId = unitId;
  d.UnitOwner = unitOwner;
  UnitJudgeList.push_back(std::move(d));
  return UnitJudgeList.back();
}
void InGameJudgeData::AddSkillCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int32_t skillId) {
  auto& u = GetDataAndRegister(uniqueId, unitId, unitOwner);
  for (auto& s : u.SkillCountList)
    if (s.SkillId == skillId) {
      ++s.Count;
      return;
    }
  u.SkillCountList.push_back({skillId, 1});
}
void InGameJudgeData::SetLastUnitParam(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int64_t hpLimit, int64_t lastHp) {
  auto& u = GetDataAndRegister(uniqueId, unitId, unitOwner);
  u.CurrentHpLimit = hpLimit;
  u.LastHp = lastHp;
}
void InGameJudgeData::ApplyBattleInfo(BattleInfo& info) const {
  info.LastTurn = QuestEndTurn;
  std::vector<UnitBattleInfo> list;
  for (const auto& u : UnitJudgeList) {
    UnitBattleInfo b;
    b.HpLast = u.LastHp;
    b.HpMax = u.CurrentHpLimit;
    b.OverdriveUseCount = u.OverdriveCount;
    b.RecoveryUseCount = u.HealCount;
    b.UnitId = u.UnitId;
    b.UnitOwner = u.UnitOwner;
    std::vector<SkillUseCountInfo> skills;
    for (const auto& s : u.SkillCountList) {
      SkillUseCountInfo i;
      i.SkillId = s.SkillId;
      i.Count = s.Count;
      skills.push_back(i);
    }
    b.SkillUseCountList = std::move(skills);
    list.push_back(std::move(b));
  }
  info.UnitBattleInfoList = std::move(list);
}

std::vector<std::pair<int32_t, WaveInfo>> BattleInfoBuilder::ConvertWaveInfoToDictionary(const std::vector<WaveInfo>& waves) {
  std::vector<std::pair<int32_t, WaveInfo>> out;
  for (const auto& w : waves) {
    int32_t n = w.Wave;
    if (std::any_of(out.begin(), out.end(), [n](const auto& p) { return p.first == n; })) {
      Zel::Common::DebugLog::LogError("Wave " + std::to_string(n) + " given twice");
      continue;
    }
    out.emplace_back(n, w);
  }
  return out;
}

std::vector<ResultWaveInfo> BattleInfoBuilder::CreateResultWaveInfo(const std::vector<std::pair<int32_t, WaveInfo>>& waves,
                                                                    const std::vector<InGameStealData>& steals) {
  std::vector<ResultWaveInfo> out;
  for (const auto& [number, wave] : waves) {
    std::map<int32_t, bool> stolen;
    for (const auto& s : steals)
      if (s.Wave == number && !s.AlreadyStealed) stolen[s.PositionId] = true;
    ResultWaveInfo r;
    r.Wave = number;
    std::vector<ResultEnemyInfo> enemies;
    for (const auto& e : wave.EnemyList.value_or(std::vector<EnemyInfo>{})) {
      ResultEnemyInfo info;
      info.Position = e.Position;
      info.StealSuccess = stolen.count(e.Position) ? 1 : 0;
      enemies.push_back(info);
    }
    r.ResultEnemyInfoList = std::move(enemies);
    out.push_back(std::move(r));
  }
  return out;
}

BattleInfo BattleInfoBuilder::CreateBattleInfo(const InGameJudgeData& judge, const std::vector<std::pair<int32_t, WaveInfo>>& waves,
                                               const std::vector<InGameStealData>& steals) {
  BattleInfo info;
  judge.ApplyBattleInfo(info);
  info.ResultWaveInfoList = CreateResultWaveInfo(waves, steals);
  return info;
}

}  // namespace Ludra
