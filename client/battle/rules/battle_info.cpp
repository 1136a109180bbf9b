/*
 * Turns the start data of a quest battle into its stage set-up, and the counters kept during the
 * battle into the summary reported at its end. Each constructor follows one path: check the waves,
 * set the mode, copy the start fields, read the resume values, then look up the episode's titles,
 * boss and music. That order matters, because the episode lookup reads the tutorial flag and
 * episode id copied just before it. The judge data registers units on first use and is later
 * flattened into the summary, where the steal records are matched to the waves by wave number and
 * position.
 */
#include "client/battle/rules/battle_info.h"

#include <algorithm>
#include <map>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/story_master.h"

namespace Ludra {

namespace {
// Waves must be numbered 1..N, each once, and each must have enemies.
bool ValidWaves(const std::vector<WaveInfo>& waves) {
  // The set is sorted and refuses repeats, so the order of the waves in the list does not matter:
  // 2, 1, 3 is accepted.
  std::set<int32_t> numbers;
  for (const auto& w : waves) {
    // The missing list is tested first, because the empty() call reads through the optional. A
    // failed insert means the number was already seen.
    if (!w.EnemyList || w.EnemyList->empty() || !numbers.insert(w.Wave).second) return false;
  }
  // Must come before the next line, which reads the first and last element of the set.
  if (numbers.empty()) return false;
  // With distinct numbers, a smallest of 1 and a largest equal to the count leave no room for a
  // gap. Waves 1 and 3 fail: the largest is 3, the count 2.
  return *numbers.begin() == 1 && *numbers.rbegin() == static_cast<int32_t>(numbers.size());
}

void LogMissingStart(const char* form) {
  Zel::Common::DebugLog::LogError(std::string("Quest stage set-up without ") + form + " start data");
}
}  // namespace

// The constructors call this before they write any other field of their own than the resume
// source, so returning on false leaves every field at its default.
bool InGameQuestStageData::AcceptWaves(const std::vector<WaveInfo>& waves) {
  if (!ValidWaves(waves)) {
    Zel::Common::DebugLog::LogError("Quest stage set-up with waves not numbered 1..N or a wave without enemies");
    return false;
  }
  ApplyEnemy(waves);
  return true;
}

// Takes the base type, so the world raid form passes its data here too. The waves are not copied;
// AcceptWaves has already stored them.
void InGameQuestStageData::CopySoloFields(const InGameSingleStartData& start) {
  IsTutorial = start.IsTutorial;
  Token = start.Token;
  EpisodeId = start.EpisodeId;
  QuestType = start.QuestType;
  PartyNo = start.PartyNo;
  PartySlotInfoList = start.PartySlotInfoList;
  TutorialUnitList = start.TutorialUnitList;
  LastContinueTurn = start.LastContinueTurn;
  isAdvSkip = start.IsAdvSkip;
}

// Each callback is tested before the call, since calling an empty std::function throws. A saved
// version of 0 counts as none, because StartInGameLogicVersion takes 0 as not yet read. The host
// flag is read for the two room forms only; in solo and world raid it stays false even when the
// callback is given.
void InGameQuestStageData::ReadResume(bool coop) {
  if (resume_.SavedLogicVersion)
    if (auto v = resume_.SavedLogicVersion()) startLogicVersion_ = *v;
  if (coop && resume_.IsHost) IsHost = resume_.IsHost();
}

InGameQuestStageData::InGameQuestStageData(const InGameSingleStartData* start, InGameStageResumeSource resume)
    : resume_(std::move(resume)) {
  if (!start) {
    LogMissingStart("solo");
    return;
  }
  if (!AcceptWaves(start->QuestData)) return;
  Mode = InGameMode::Single;
  CopySoloFields(*start);
  // Only a tutorial takes its background from the episode row; otherwise, or without a row, the id
  // stays 0.
  if (IsTutorial)
    if (auto row = MasterTutorialEpisodeRepository::GetTutorialEpisode(EpisodeId)) BgModelId = row->bg_model_id;
  ReadResume(false);
  ApplyEpisode(QuestType);
}

// The only form that takes over the message packets. IsTutorial stays false, so the episode is
// looked up by quest type.
InGameQuestStageData::InGameQuestStageData(const MultiQuestStartData& start, InGameStageResumeSource resume)
    : resume_(std::move(resume)) {
  if (!AcceptWaves(start.QuestData)) return;
  Mode = InGameMode::Multi;
  EpisodeId = start.EpisodeId;
  QuestType = start.QuestType;
  RoomPlayerInfoList = start.RoomPlayerInfoList;
  MessagePacketList = start.MessagePacketList;
  LastContinueTurn = 0;
  ReadResume(true);
  ApplyEpisode(QuestType);
}

// Keeps the room's players but has its own mode, so IsMultiMode is false here. Unlike the co-op
// form it carries a continue turn.
InGameQuestStageData::InGameQuestStageData(const MultiFallbackStartData& start, InGameStageResumeSource resume)
    : resume_(std::move(resume)) {
  if (!AcceptWaves(start.QuestData)) return;
  Mode = InGameMode::MultiFallback;
  EpisodeId = start.EpisodeId;
  QuestType = start.QuestType;
  RoomPlayerInfoList = start.RoomPlayerInfoList;
  LastContinueTurn = start.LastContinueTurn;
  ReadResume(true);
  ApplyEpisode(QuestType);
}

InGameQuestStageData::InGameQuestStageData(const InGameWorldRaidStartData* start, InGameStageResumeSource resume)
    : resume_(std::move(resume)) {
  if (!start) {
    LogMissingStart("world raid");
    return;
  }
  if (!AcceptWaves(start->QuestData)) return;
  Mode = InGameMode::WorldRaid;
  CopySoloFields(*start);
  WorldRaidFinalTrunCount = start->FinalTrunCount;
  // Turns a per cent figure with 100 as its base into an added share: 150 gives 0.5, while 80
  // would give -0.2 and is raised to 0, so the bonus never lowers the attack.
  WorldRaidAttckBounusRate = std::max(static_cast<float>(start->AttckBounusRate - 100) / 100.0f, 0.0f);
  DamagedBossHP = start->DamagedBossHP;
  WorldRaidSaveData = start->WorldRaidSaveData;
  WorldRaidRank = start->BossRank;
  ReadResume(false);
  ApplyEpisode(QuestType);
  // Runs after ApplyEpisode so that the raid's own boss name wins over one set there. The name
  // changes only when both the raid and an enemy for this rank are found.
  if (auto raid = RaidEventMasterRepository::GetRaidEvent(EpisodeId))
    if (auto boss = raid->GetEnemy(WorldRaidRank)) BossName = boss->name;
  // If the localised text cannot be formatted with the rank, the plain text is shown; the
  // exception must not leave the constructor and stop the battle from starting.
  try {
    BossTitle = Localization::Format("Battle_WorldRaid_BossTitle", WorldRaidRank);
  } catch (const Zel::Common::FormatException&) {
    BossTitle = Localization::Get("Battle_WorldRaid_BossTitle");
  }
}

// Replaces all earlier waves with copies, so the start data need not outlive the stage. emplace
// keeps the first of two equal numbers; the constructors rule that case out beforehand through
// AcceptWaves.
void InGameQuestStageData::ApplyEnemy(const std::vector<WaveInfo>& waves) {
  WaveEnemyDic.clear();
  for (const auto& w : waves) WaveEnemyDic.emplace(w.Wave, w);
}

// Looks rows up by EpisodeId and uses the quest type passed in, not the member. A row that is not
// found leaves the fields it would have filled as they were.
void InGameQuestStageData::ApplyEpisode(int32_t questType) {
  // A generic lambda, because the episode rows are different types that share these column names.
  auto boss = [this](const auto& row) {
    BossName = row->boss_name;
    BossTitle = row->boss_title;
    BattleBgmId = row->battle_bgm_no;
    BossBgmId = row->boss_bgm_no;
    IsExistBoss = row->boss_flg == 1;
  };
  // An episode of a story: its story, its name, the story's name, the English title (a fixed
  // text when `englishKey` is given), boss and music. Localisation keys are our own.
  auto story = [this, &boss](const auto& episode, int32_t storyId, const auto& storyRow, const char* englishKey) {
    // The story id comes from the episode, so it is set even when the story row is missing; only
    // the story title then stays unset.
    StoryId = storyId;
    QuestBattleTitle = episode->name;
    if (storyRow) QuestStoryTitle = storyRow->name;
    if (englishKey) QuestEnglishTitle = Localization::Get(englishKey);
    boss(episode);
  };
  // The tutorial flag wins over any quest type. Only boss and music are filled; titles and story
  // id stay at their defaults.
  if (IsTutorial) {
    if (auto e = MasterTutorialEpisodeRepository::GetTutorialEpisode(EpisodeId)) boss(e);
    return;
  }
  switch (questType) {
    case QuestTypeValue::Main:
      if (auto e = MainStoryMasterRepository::GetMainEpisode(EpisodeId)) {
        auto s = MainStoryMasterRepository::GetMainStory(e->main_story_id);
        story(e, e->main_story_id, s, nullptr);
        // Main stories have an English name of their own in the row, so no fixed text is asked for
        // above.
        if (s) QuestEnglishTitle = s->english_name;
      }
      break;
    case QuestTypeValue::Character:
      if (auto e = CharacterEpisodeMasterCache::GetMasterCharacterEpisode(EpisodeId))
        story(e, e->character_story_id, MasterCharacterStoryAccessor::GetCharacterStory(e->character_story_id),
              "Battle_Quest_EnglishTitle_Character");
      break;
    case QuestTypeValue::Marathon:
      if (auto e = LimitedEventMasterRepository::GetLimitedEventEpisode(EpisodeId))
        story(e, e->limited_event_story_id, LimitedEventMasterRepository::GetLimitedEventStory(e->limited_event_story_id),
              "Battle_Quest_EnglishTitle_Marathon");
      break;
    case QuestTypeValue::KeyRelease:
      if (auto e = KeyStoryMasterRepository::GetKeyEpisode(EpisodeId))
        story(e, e->key_story_id, KeyStoryMasterRepository::GetKeyStory(e->key_story_id), "Battle_Quest_EnglishTitle_KeyRelease");
      break;
    case QuestTypeValue::Advent:
      if (auto e = MasterAdventStoryAccessor::GetAdventEpisode(EpisodeId))
        story(e, e->advent_story_id, MasterAdventStoryAccessor::GetAdventStory(e->advent_story_id),
              "Battle_Quest_EnglishTitle_Advent");
      break;
    case QuestTypeValue::Raid:
      // For a raid the episode id is the raid's id. It has no story, one track serves both as
      // battle and boss music, and the last wave always counts as a boss wave.
      if (auto e = RaidEventMasterRepository::GetRaidEvent(EpisodeId)) {
        QuestBattleTitle = e->raid_name;
        IsExistBoss = true;
        BattleBgmId = BossBgmId = e->battle_bgm_no;
      }
      break;
    case QuestTypeValue::Daily:
    case QuestTypeValue::Time:
    case QuestTypeValue::Guerrilla:
      if (auto e = RotationEventMasterRepository::GetRotationEventEpisode(EpisodeId)) {
        // The word completes the localisation keys below: type 22 gives
        // "Battle_Quest_StoryTitle_Time".
        std::string kind = questType == QuestTypeValue::Daily  ? "Daily"
                           : questType == QuestTypeValue::Time ? "Time"
                                                               : "Guerrilla";
        // The null pointer needs a real row type, as the lambda reads a name from it. Being null
        // it sets no story title, which the next lines take from fixed texts.
        story(e, e->rotation_event_story_id, std::shared_ptr<const MasterRotationEventStory>(), nullptr);
        QuestStoryTitle = Localization::Get("Battle_Quest_StoryTitle_" + kind);
        QuestEnglishTitle = Localization::Get("Battle_Quest_EnglishTitle_" + kind);
      }
      break;
    // QuestTypeValue::Unit has no case and ends here too. The stage keeps its waves and mode, just
    // without titles, boss and music.
    default: Zel::Common::DebugLog::LogError("Quest stage set-up: unknown quest type " + std::to_string(questType)); break;
  }
}

int32_t InGameQuestStageData::StartInGameLogicVersion() {
  // 0 means not read yet. A version from the resume data or the setter is non-zero and keeps the
  // configuration from being asked.
  if (startLogicVersion_ == 0) startLogicVersion_ = GameConfigRepository::IngameLogicVersion();
  return startLogicVersion_;
}

std::vector<std::shared_ptr<EnemyBattleDataModel>> InGameQuestStageData::GetWaveEnemy(int32_t wave,
                                                                                      const UnitList& players) const {
  std::vector<std::shared_ptr<EnemyBattleDataModel>> out;
  // find, not the index operator, which would add an empty wave and is not available on a const
  // map.
  auto it = WaveEnemyDic.find(wave);
  if (it == WaveEnemyDic.end() || !it->second.EnemyList) {
    Zel::Common::DebugLog::LogError("No wave " + std::to_string(wave) + " in the quest stage");
    return out;
  }
  for (const auto& e : *it->second.EnemyList)
    out.push_back(EnemyBattleDataModel::Create({e.EnemyId, e.EnemyLevel, e.Position, e.TreasureBox, e.StealBox}, players, wave,
                                               IsWorldRaidMode()));
  return out;
}

// Units are told apart by the unique id alone; the unit id and owner count only on the first call.
// The reference points into the vector, so it must be used before another unit is registered, as
// growth can move the elements.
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
// One entry per skill, in order of first use: three uses of skill 77 give a single entry with
// count 3.
void InGameJudgeData::AddSkillCount(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int32_t skillId) {
  auto& u = GetDataAndRegister(uniqueId, unitId, unitOwner);
  for (auto& s : u.SkillCountList)
    if (s.SkillId == skillId) {
      ++s.Count;
      return;
    }
  u.SkillCountList.push_back({skillId, 1});
}
// Overwrites instead of adding up, so the last call wins. It also registers a unit that did
// nothing else, which is how such a unit reaches the summary.
void InGameJudgeData::SetLastUnitParam(const std::string& uniqueId, int32_t unitId, int32_t unitOwner, int64_t hpLimit,
                                       int64_t lastHp) {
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
    // Set even when no skill was used, so the summary holds an empty list and not a missing one.
    b.SkillUseCountList = std::move(skills);
    list.push_back(std::move(b));
  }
  info.UnitBattleInfoList = std::move(list);
}

// Checks for repeats only. Gaps, a first number above 1 and waves without enemies pass, unlike in
// the stage set-up.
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
    // Used as a set of positions; only the presence of a key is asked for below.
    std::map<int32_t, bool> stolen;
    // Steals count for their own wave alone, and records marked as already stolen do not count as
    // a success of this battle.
    for (const auto& s : steals)
      if (s.Wave == number && !s.AlreadyStealed) stolen[s.PositionId] = true;
    ResultWaveInfo r;
    r.Wave = 0;
    std::vector<ResultEnemyInfo> enemies;
    // A missing enemy list is treated like an empty one.
    for (const auto& e : wave.EnemyList.value_or(std::vector<EnemyInfo>{})) {
      r.Wave = number;  // set with each enemy: a wave without enemies reports wave 0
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

// The two parts fill different fields: turn and units come from the judge data, waves from the
// steals.
BattleInfo BattleInfoBuilder::CreateBattleInfo(const InGameJudgeData& judge,
                                               const std::vector<std::pair<int32_t, WaveInfo>>& waves,
                                               const std::vector<InGameStealData>& steals) {
  BattleInfo info;
  judge.ApplyBattleInfo(info);
  info.ResultWaveInfoList = CreateResultWaveInfo(waves, steals);
  return info;
}

}  // namespace Ludra
