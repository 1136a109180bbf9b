/*
 * Declares how event rows are looked up and what is computed from them. Static repositories and
 * queries fetch rows by id or by a filter and hand them out as shared const pointers or record
 * lists, where a null pointer stands for a row that was not found. Model classes wrap one such
 * row, add derived values such as dates in seconds or the reduced stamina cost, and keep related
 * objects in mutable members. For raids, a cache struct holds parsed dates and child rows, and a
 * template turns the boss row of a rank into battle waves.
 */
#pragma once
// Event master data (event.records): raids with their phases and daily battle windows on the
// server clock, raid bosses and rewards, limited events with stories, rewards and party bonuses,
// rotation and advent events, revivals.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/tables/master_time.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {

// The per-row caches of a raid (main thread only).
struct RaidEventCache {
  // Needed as a flag of its own because zero is also a date a row can hold, so zeros in the three
  // fields below cannot mean that the texts are still unread.
  bool parsed = false;
  // Set apart from the dates because a raid with one unreadable date must count as over: it has no
  // battle, is not held and is passed over as the next raid.
  bool broken = false;
  int32_t start = 0, end = 0, result = 0;
  // Keyed by rank. A null entry is an answer too: it records that the rank has no row, so asking
  // again for a rank such as 9 costs no second read. Test for the key, not for a non-null value.
  std::map<int32_t, std::shared_ptr<const MasterRaidEnemyManage>> manage;
  // In this and the other optional lists, no value means not read yet, while a list without rows
  // means read and nothing found. Merging the two states would repeat the read for each raid
  // without rewards.
  std::optional<RecordList<MasterRaidLimitedEventPointReward>> destroy;
  std::optional<RecordList<MasterRaidLimitedEventRankingReward>> ranking;
  std::optional<RecordList<MasterRaidLimitedEventRankReward>> rank;
  std::optional<std::vector<std::shared_ptr<const MasterRaidOpen>>> opens;
  // This answer and the next start below depend on the server clock, so unlike the row lists they
  // cannot be kept for good: a window found at 12:30 is wrong at 14:00 if it closed at 13:00.
  std::shared_ptr<const MasterRaidOpen> nowOpen;
  std::optional<Zel::Common::DateTime> nextStart;
};

// The waves of a raid battle at a rank, as the server's wave records: one wave (Wave 1) with the
// boss at position 1 and its level. Empty without a manage row. The wave record type comes from
// the caller (the protocol layer), so the master data need not know it.
template <class WaveInfo>
std::vector<WaveInfo> CreateWaveInfoList(const MasterRaidEvent& raid, int32_t rank) {
  using EnemyInfo = typename std::decay_t<decltype(*std::declval<WaveInfo&>().EnemyList)>::value_type;
  // The enemy record type is taken from the element type behind EnemyList, so WaveInfo must have a
  // member that can be dereferenced to a container, as an optional vector can. The caller then
  // names the wave type only.
  auto manage = raid.EnemyManage(rank);
  if (!manage) return {};
  EnemyInfo enemy;
  enemy.Position = 1;
  // Only the first enemy of the manage row goes into the wave; the level comes from the same row,
  // not from the enemy's own row.
  enemy.EnemyId = manage->enemy1_id;
  enemy.EnemyLevel = manage->raid_lv;
  // Both boxes are written explicitly because the caller's record may start them at another value,
  // such as -1.
  enemy.TreasureBox = 0;
  enemy.StealBox = 0;
  WaveInfo wave;
  wave.Wave = 1;
  // The optional list has to be given a vector before the push below; dereferencing it while empty
  // is undefined behaviour.
  wave.EnemyList.emplace();
  wave.EnemyList->push_back(std::move(enemy));
  return {std::move(wave)};
}

class RaidEventMasterRepository {
 public:
  // These constants are column names used as lookup keys. They must match the table text exactly,
  // including its spelling, since a typing error here is not caught by the compiler.
  static constexpr const char* EventIdName = "raid_id";
  static constexpr const char* EventOpenIdName = "raid_open_mana_id";
  static constexpr const char* EnemyIdName = "enemy_id";
  static constexpr const char* EnemyManageIdName = "raid_enemy_manage";
  static constexpr const char* EnemyDropId = "raid_enemy_drop_id";
  static constexpr const char* EnemyAiId = "id";
  static constexpr const char* PointRewardId = "id";
  // This is the column of the event, not the reward row's own id, so a lookup by it yields all
  // ranking rows of one raid.
  static constexpr const char* RankingRewardId = "limited_raid_event_id";

  static RecordList<MasterRaidEvent> GetRaidEventList();
  static std::shared_ptr<const MasterRaidEvent> GetRaidEvent(int32_t eventId);
  static std::shared_ptr<const MasterRaidOpen> GetRaidOpen(int32_t openId);
  static RecordList<MasterRaidOpen> GetRaidOpenList(int32_t eventId);
  static std::shared_ptr<const MasterRaidEvent> GetCurrentRaidData();
  static bool IsCurrentOpenRaid();
  // Looks for a raid whose start is still ahead of the server clock. A raid with a broken date is
  // not a candidate, so it cannot hide a valid one.
  static std::shared_ptr<const MasterRaidEvent> GetWillStartRaidData();
  // -1 when no raid is in its battle phase.
  static int32_t GetAPRecaveryTime();
  // Takes the id of the manage row itself. To go from a rank to its row, use EnemyManage on the
  // raid, which also remembers the result.
  static std::shared_ptr<const MasterRaidEnemyManage> GetRaidEnemyManage(int32_t manageId);
  static std::shared_ptr<const MasterRaidEnemy> GetRaidEnemy(int32_t enemyId);
  // The rank argument is not used (no caller narrows by it).
  static RecordList<MasterRaidLimitedEventPointReward> GetPointRewardList(int32_t id, int32_t rank);
  // The rank does not narrow this list either: raid 1 with three ranking rows returns all three
  // even for rank 99. Narrowing by position is done by GetRankingRewardListByMyRank on the raid.
  static RecordList<MasterRaidLimitedEventRankingReward> GetRankingList(int32_t id, int32_t rank);
};

class RaidPointRewardMasterQuery {
 public:
  static std::shared_ptr<const MasterRaidLimitedEventPointReward> RetrieveByRaidIdAndGroupId(int32_t raidId, int32_t groupId);
};

// ---- limited events ----

class MasterLimitedEventModel : public MasterLimitedEventRowView {
 public:
  explicit MasterLimitedEventModel(int32_t eventId);
  // For a caller that already holds the row, so no lookup by id is needed. The model shares
  // ownership and keeps the row alive.
  explicit MasterLimitedEventModel(std::shared_ptr<const MasterLimitedEvent> row) : MasterLimitedEventRowView(std::move(row)) {}
  // The date texts as Unix seconds; none (logged) when a text is not a number.
  std::optional<int32_t> StartDate() const;
  std::optional<int32_t> EndDate() const;
  std::optional<int32_t> ResultStartDate() const;
  std::optional<int32_t> ResultEndDate() const;
  // start <= time <= end, 0 open; a broken date closes the term.
  bool IsInTerm(int32_t time) const;
};

class MasterLimitedEventStoryModel : public MasterLimitedEventStoryRowView {
 public:
  explicit MasterLimitedEventStoryModel(int32_t storyId);
  explicit MasterLimitedEventStoryModel(std::shared_ptr<const MasterLimitedEventStory> row)
      : MasterLimitedEventStoryRowView(std::move(row)) {}
  // The method has the same name as the type it returns, which is why the type is written with
  // Ludra:: here and below; unqualified, the name would mean the method inside this class. The
  // reference points into this object and must not outlive it.
  const Ludra::MasterLimitedEventModel& MasterLimitedEventModel() const;

 private:
  // Mutable so that the const accessor can fill it. It is optional because the event model has no
  // default constructor and cannot exist before its event is known.
  mutable std::optional<Ludra::MasterLimitedEventModel> event_;
};

class MasterLimitedEventEpisodeModel : public MasterLimitedEventEpisodeRowView {
 public:
  explicit MasterLimitedEventEpisodeModel(int32_t episodeId);
  // Always three entries in column order, with unset ids left in, so the index of an entry matches
  // its evaluation slot.
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // The cost after the rookie bonus, which halves it and rounds down: 15 becomes 7. Without
  // rounding up, a cost of 1 becomes 0, so callers must accept a free episode.
  int32_t ActualConsumeStamina() const;

 private:
  mutable std::shared_ptr<RewardInfoModel> reward_;
};

class LimitedEventMasterRepository {
 public:
  static constexpr const char* EventIdName = "limited_event_id";
  static constexpr const char* EventStoryIdName = "limited_event_story_id";
  static constexpr const char* EventEpisodeIdName = "limited_event_episode_id";
  static constexpr const char* ItemTypeIdName = "item_type";

  static std::shared_ptr<const MasterLimitedEvent> GetLimitedEvent(int32_t eventId);
  static RecordList<MasterLimitedEvent> GetAllLimitedEvent();
  static std::shared_ptr<const MasterLimitedEventStory> GetLimitedEventStory(int32_t storyId);
  static RecordList<MasterLimitedEventStory> GetAllLimitedEventStories();
  static RecordList<MasterLimitedEventStory> GetAllLimitedEventStoryList(int32_t eventId);
  static std::shared_ptr<const MasterLimitedEventEpisode> GetLimitedEventEpisode(int32_t episodeId);
  static RecordList<MasterLimitedEventEpisode> GetLimitedEventEpisodeList(int32_t storyId);
  // 0 when the episode or its story is unknown.
  static int32_t GetLimitedEpisodeEventId(int32_t episodeId);
  // Compares within the given story. Episode numbers may have gaps, so an episode numbered 5 can
  // be the last of two.
  static bool IsLastEpisode(int32_t episodeId, int32_t storyId);
  static bool IsExistNextStory(int32_t eventId, int32_t storyId);
  // Tests each event against the given time, not the current clock. Both ends are inclusive: an
  // event ending at the given second is still listed and is gone one second later.
  static std::vector<MasterLimitedEventModel> GetOpenLimitedEventList(int32_t time);

  static RecordList<MasterLimitedEventPointReward> GetLimitedEventPointRewardList(int32_t eventId);
  // The first row in stored order whose requirement exceeds the points.
  static std::shared_ptr<const MasterLimitedEventPointReward> GetLimitedEventNextPointReward(int32_t eventId, int32_t nowPoint);
  static RecordList<MasterLimitedEventEpisodeReward> GetLimitedEventEpisodeReward(int32_t eventId);
  static std::shared_ptr<const MasterLimitedEventEpisodeReward> GetLimitedEventEpisodeReward(int32_t eventId,
                                                                                             int32_t eventEpisodeId);
  static std::vector<std::shared_ptr<const MasterLimitedEventPartyBonus>> GetAllMasterLimitedEventPartyBonusList(int32_t itemType,
                                                                                                                 int32_t itemId);
  // The bonuses of the event the marathon screens show, tested as the sequence is read.
  static FilteredRows<MasterLimitedEventPartyBonus> FindPartyBonusList(int32_t itemType, int32_t itemId);
  // Whether an event open at the current screen's start time has a party bonus row.
  static bool HoldingBonusEvent();
};

class MasterLimitedEventRepository {
 public:
  static RecordList<MasterLimitedEvent> Retrieve();
  static std::shared_ptr<const MasterLimitedEvent> RetrieveByLimitedEventId(int32_t limitedEventId);
};

class LimitedEventStoryMasterQuery {
 public:
  static constexpr const char* LimitedEventIdColumnName = "limited_event_id";
  static constexpr const char* StoryNoColumnName = "story_no";
  static constexpr const char* StoryTypeColumnName = "story_type";
  static RecordList<MasterLimitedEventStory> RetrieveByLimitedEventId(int32_t limitedEventId);
  static std::shared_ptr<const MasterLimitedEventStory> RetrieveByLimitedEventIdAndStoryNo(int32_t limitedEventId,
                                                                                           int32_t storyNo);
  static RecordList<MasterLimitedEventStory> RetrieveByLimitedEventIdAndStoryNos(int32_t limitedEventId,
                                                                                 const std::vector<int32_t>& storyNos);
  // Leaves out extra stories: when an event has one story of type 1 and one of type 3, a single
  // row comes back.
  static RecordList<MasterLimitedEventStory> RetrieveByLimitedEventIdsWithAdv(const std::vector<int32_t>& limitedEventIds);
};

class LimitedEventEpisodeMasterQuery {
 public:
  static constexpr const char* LimitedEventStoryIdColumName = "limited_event_story_id";
  static constexpr const char* BeforeAdvColumnName = "before_adv";
  static constexpr const char* AfterAdvColumnName = "after_adv";
  static MasterPredicatorPtr WithAdvPredicator();
  // One of the two adv columns is enough. An episode with only after_adv set is returned, one with
  // neither set is not.
  static RecordList<MasterLimitedEventEpisode> RetrieveByLimitedEventStoryIdWithAdv(int32_t limitedEventStoryId);
  static RecordList<MasterLimitedEventEpisode> RetrieveByLimitedEventStoryIdsWithAdv(
      const std::vector<int32_t>& limitedEventStoryIds);
};

class MasterLimitedEventPointItemRepository {
 public:
  static constexpr const char* LimitedEventPointItemIdName = "limited_event_point_item_id";
  static std::shared_ptr<const MasterLimitedEventPointItem> GetLimitedEventPointItem(int32_t itemId);
};

// Its next reward differs from the one in LimitedEventMasterRepository when rows are not stored by
// requirement. With 100, 50 and 200 stored in that order and 40 points, this class answers 50 and
// the repository answers 100. Both need a requirement strictly above the points, so 200 points
// give null.
class LimitedEventPointRewardMasterQuery {
 public:
  static constexpr const char* LimitedEventIdName = "limited_event_id";
  static constexpr const char* LimitedEventPointRewardIdName = "limited_event_point_reward_id";
  static std::shared_ptr<const MasterLimitedEventPointReward> GetLimitedEventPointReward(int32_t eventId, int32_t rewardId);
  static RecordList<MasterLimitedEventPointReward> GetLimitedEventPointReward(int32_t eventId);
  // The row with the smallest requirement above the points (ties: the first stored).
  static std::shared_ptr<const MasterLimitedEventPointReward> GetNextEventPointReward(int32_t eventId,
                                                                                      int32_t currentRequirePoint);
};

class LimitedEventRankingRewardMasterQuery {
 public:
  static constexpr const char* LimitedEventIdName = "limited_event_id";
  static constexpr const char* LimitedEventRankingRewardIdName = "limited_event_ranking_reward_id";
  static std::shared_ptr<const MasterLimitedEventRankingReward> GetLimitedEventRankingReward(int32_t eventId, int32_t rewardId);
  static RecordList<MasterLimitedEventRankingReward> GetLimitedEventRankingReward(int32_t eventId);
};

// ---- rotation, advent, revival ----

class RotationEventMasterRepository {
 public:
  static constexpr const char* RotationEventStoryIdName = "rotation_event_story_id";
  static constexpr const char* RotationEventEpisodeIdName = "rotation_event_episode_id";
  static constexpr const char* DailyEpisodeDropUnitRoleMaterialIdName = "daily_episode_drop_unit_role_material_id";
  static constexpr const char* DailyEpisodeDropUnitTypeMaterialIdName = "daily_episode_drop_unit_type_material_id";
  static std::shared_ptr<const MasterRotationEventStory> GetRotationEventStory(int32_t id);
  static std::shared_ptr<const MasterRotationEventEpisode> GetRotationEventEpisode(int32_t id);
  static std::shared_ptr<const MasterDailyEpisodeDropUnitRoleMaterial> GetDailyEpisodeDropUnitRoleMaterial(int32_t id);
  static std::shared_ptr<const MasterDailyEpisodeDropUnitTypeMaterial> GetDailyEpisodeDropUnitTypeMaterial(int32_t id);
};

class RotationEventStoryMasterModel : public MasterRotationEventStoryRowView {
 public:
  // The lookup runs once, during construction. An unknown id still gives a usable model whose
  // getters return defaults, such as 0 for the story number.
  explicit RotationEventStoryMasterModel(int32_t id)
      : MasterRotationEventStoryRowView(RotationEventMasterRepository::GetRotationEventStory(id)) {}
};

class MasterRotationEventEpisodeModel : public MasterRotationEventEpisodeRowView {
 public:
  explicit MasterRotationEventEpisodeModel(int32_t id)
      : MasterRotationEventEpisodeRowView(RotationEventMasterRepository::GetRotationEventEpisode(id)) {}
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  int32_t ActualConsumeStamina() const;
  std::vector<int32_t> EvaluationIdList() const;
  // Reached through the material row that the episode names; 0 when there is no such row. The unit
  // type below works the same way with its own table.
  int32_t DropRoleType() const;
  int32_t DropUnitType() const;

 private:
  // Mutable because the getters above are const and fill these members when they are called.
  mutable std::shared_ptr<RewardInfoModel> reward_;
  mutable std::shared_ptr<const MasterDailyEpisodeDropUnitRoleMaterial> role_;
  mutable std::shared_ptr<const MasterDailyEpisodeDropUnitTypeMaterial> type_;
};

class MasterAdventStoryAccessor {
 public:
  static RecordList<MasterAdventStory> GetAllAdventStory();
  static RecordList<MasterAdventEpisode> GetAllAdventEpisode();
  static std::shared_ptr<const MasterAdventStory> GetAdventStory(int32_t storyId);
  // Ids may occur twice in the table; the first stored row wins.
  static std::shared_ptr<const MasterAdventEpisode> GetAdventEpisode(int32_t episodeId);
};

class RevivalAdventureMasterQuery {
 public:
  static constexpr const char* LimitedEventIdName = "limited_event_id";
  // Searches by the event that was revived, whereas the check below takes the id of the new event.
  // Swapping the two ids gives no error, just an empty or false answer.
  static RecordList<MasterRevivalAdventure> RetrieveByOldLimitedEventId(int32_t oldLimitedEventId);
  static bool IsRevivalAdventure(int32_t limitEvenId);
};

// Returns a new vector instead of the stored list, because sorting must not disturb shared rows.
// Stamps stored as 3, 1, 2 come out as 1, 2, 3, and an unknown sheet gives an empty vector.
class EventLoginBonusMasterRepository {
 public:
  // The stamps of a sheet by stamp count.
  static std::vector<std::shared_ptr<const MasterEventLoginBonusStamp>> GetSortedStamps(int32_t eventLoginBonusId);
};

}  // namespace Ludra
