/*
 * Answers questions about raids, limited events, rotation and advent episodes and login bonuses
 * from rows of the master database, through id lookups, row predicates or MasterQueryPredicate
 * conditions. Raid and limited-event dates are stored as text, parsed on use and compared with the
 * server time. A raid row keeps its parsed dates, windows and reward lists in a lazily filled
 * cache, reached through Cache(). Rows picked out of a list here are pointers that share ownership
 * of the whole list. The model classes wrap a row that may be absent and build linked objects on
 * first request.
 */
#include "client/data/master/tables/event_master.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/data/master/db/master_query_predicate.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/story_master.h"

namespace Ludra {

namespace ml = master_lookup;
using MQ = MasterQueryPredicate;
using Zel::Common::DateTime;
using Zel::Common::DebugLog;

namespace {

// "H:M" or "H:M:S" as seconds of the day.
std::optional<int32_t> ParseTimeOfDay(const std::string& text) {
  // Parts that are not given stay 0: "9:30" becomes 9 * 3600 + 30 * 60 = 34200, and "9:30:15"
  // becomes 34215.
  int32_t parts[3] = {0, 0, 0};
  size_t count = 0, pos = 0;
  while (count < 3) {
    size_t next = text.find(':', pos);
    std::string part = text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    int32_t v = 0;
    auto r = std::from_chars(part.data(), part.data() + part.size(), v);
    // A part has to be a number up to its last character. from_chars skips no blanks and takes no
    // plus sign, so "", "1x", " 5" and "+5" are refused, and the last test refuses "-5".
    if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || v < 0) return std::nullopt;
    parts[count++] = v;
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  if (count < 2 || (count == 3 && text.find(':', pos) != std::string::npos)) return std::nullopt;
  // "24:00" is refused, so the largest result is 23:59:59, which is 86399.
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

// The raid windows and phases below take the time from here, so a single clock decides all of
// them.
DateTime Now() { return ServerTimeUtility::GetCurrentDateTime(); }

bool SameDay(const DateTime& a, const DateTime& b) { return a.Date() == b.Date(); }

}  // namespace

// ---- raid windows ----

bool MasterRaidOpen::IsReadable() const { return ParseTimeOfDay(open_time) && ParseTimeOfDay(close_time); }
// -1 marks an unreadable time, because 0 is a valid hour. Minute and Secound follow the same rule.
int32_t MasterRaidOpen::Hour() const {
  auto t = ParseTimeOfDay(open_time);
  return t ? *t / 3600 : -1;
}
int32_t MasterRaidOpen::Minute() const {
  auto t = ParseTimeOfDay(open_time);
  // "21:30:05" is 77405 seconds; dividing by 60 gives 1290 minutes, and the remainder by 60 is 30.
  return t ? *t / 60 % 60 : -1;
}
int32_t MasterRaidOpen::Secound() const {
  auto t = ParseTimeOfDay(open_time);
  return t ? *t % 60 : -1;
}

// Puts the time of day on today's date, so the same text gives another DateTime tomorrow.
std::optional<DateTime> MasterRaidOpen::AdjustDateTime(const std::string& time) {
  auto t = ParseTimeOfDay(time);
  if (!t) return std::nullopt;
  return Now().Date().AddSeconds(*t);
}

DateTime MasterRaidOpen::AadjustOpenDateTime() const {
  DateTime now = Now();
  // The cached value carries the date it was worked out for. Once the day changes it no longer
  // matches and is rebuilt, which keeps a daily window right across midnight in a long session.
  if (openCache_ && SameDay(*openCache_, now)) return *openCache_;
  auto d = AdjustDateTime(open_time);
  // An unreadable time gives a default DateTime and is not cached. Callers have to rule this out
  // with IsReadable, as IsNowOpen does, since the value alone does not show the failure.
  if (!d) return DateTime();
  openCache_ = d;
  return *d;
}

DateTime MasterRaidOpen::AadjustCloseDateTime() const {
  DateTime now = Now();
  if (closeCache_ && SameDay(*closeCache_, now)) return *closeCache_;
  auto d = AdjustDateTime(close_time);
  if (!d) return DateTime();
  closeCache_ = d;
  return *d;
}

bool MasterRaidOpen::IsNowOpen() const {
  if (!IsReadable()) return false;
  DateTime now = Now();
  // Both ends belong to the window: with "12:00" and "13:00", exactly 13:00:00 still counts as
  // open.
  return AadjustOpenDateTime() <= now && now <= AadjustCloseDateTime();
}

// ---- raids ----

RaidEventCache& MasterRaidEvent::Cache() const {
  // Created on first use. The parsed dates are filled in here; the other entries are filled by the
  // methods that need them.
  if (!cache_) cache_ = std::make_shared<RaidEventCache>();
  RaidEventCache& c = *cache_;
  if (!c.parsed) {
    // Set before parsing, so a bad row is parsed and logged once and not on each call.
    c.parsed = true;
    auto s = master_time::ParseUnixText(raid_start_date, "raid_start_date");
    auto e = master_time::ParseUnixText(raid_end_date, "raid_end_date");
    auto r = master_time::ParseUnixText(raid_display_date, "raid_display_date");
    // An unreadable date becomes 0, which as a Unix time would look like a date long past. Time
    // checks therefore have to ask HasBrokenDate before they use these numbers.
    c.start = s.value_or(0);
    c.end = e.value_or(0);
    c.result = r.value_or(0);
    // One unreadable date out of the three is enough to keep the whole raid closed.
    c.broken = !s || !e || !r;
    if (c.broken) DebugLog::LogError("raid " + std::to_string(raid_id) + " has a date that is not a number; it never opens");
  }
  return c;
}

int32_t MasterRaidEvent::StartUnixtime() const { return Cache().start; }
int32_t MasterRaidEvent::EndUnixtime() const { return Cache().end; }
int32_t MasterRaidEvent::ResultUnixtime() const { return Cache().result; }
bool MasterRaidEvent::HasBrokenDate() const { return Cache().broken; }
DateTime MasterRaidEvent::StartDateTime() const { return ServerTimeUtility::ConvertToDateTime(StartUnixtime()); }
DateTime MasterRaidEvent::EndDateTime() const { return ServerTimeUtility::ConvertToDateTime(EndUnixtime()); }
DateTime MasterRaidEvent::ResultDateTime() const { return ServerTimeUtility::ConvertToDateTime(ResultUnixtime()); }

bool MasterRaidEvent::IsBattlePhase() const {
  if (HasBrokenDate()) return false;
  return ServerTimeUtility::CheckInTerm(std::optional<DateTime>(StartDateTime()), std::optional<DateTime>(EndDateTime()), Now());
}

// Measured up to the result date instead of the end date, so it stays true through the result
// phase, when IsBattlePhase has already turned false.
bool MasterRaidEvent::Holding() const {
  if (HasBrokenDate()) return false;
  return ServerTimeUtility::CheckInTerm(std::optional<DateTime>(StartDateTime()), std::optional<DateTime>(ResultDateTime()),
                                        Now());
}

// Each phase begins exactly at its date. With start 100, end 200 and result 300, time 99 is Wait,
// 100 is Battle, 200 is Result and 300 is End. The tests have to stay in this order, as each one
// relies on the earlier ones having failed. A raid with a broken date reports End, so it is never
// shown as upcoming.
MasterRaidEvent::RaidPhase MasterRaidEvent::NowRaidPhase() const {
  if (HasBrokenDate()) return RaidPhase::End;
  DateTime now = Now();
  if (now < StartDateTime()) return RaidPhase::Wait;
  if (now < EndDateTime()) return RaidPhase::Battle;
  if (now < ResultDateTime()) return RaidPhase::Result;
  return RaidPhase::End;
}

const std::vector<std::shared_ptr<const MasterRaidOpen>>& MasterRaidEvent::SoartedRaidOpenList() const {
  RaidEventCache& c = Cache();
  if (!c.opens) {
    auto rows = ml::AllWith<MasterRaidOpen>(RaidEventMasterRepository::EventIdName, raid_id);
    std::vector<std::shared_ptr<const MasterRaidOpen>> list;
    for (const auto& r : *rows) {
      // An unreadable window is reported while the list is built, which happens once per cache,
      // and it stays in the list. Code that walks the list has to check IsReadable itself.
      if (!r.IsReadable())
        DebugLog::LogError("raid window " + std::to_string(r.raid_open_mana_id) + " has unreadable times \"" + r.open_time +
                           "\" - \"" + r.close_time + "\"; it never opens");
      // The aliasing constructor points at one row but shares ownership of the whole list, so the
      // entry stays valid without a copy of the row.
      list.emplace_back(rows, &r);
    }
    // INT_MAX sorts unreadable windows behind the readable ones. The check also has to come before
    // the dereference, because their parsed time is an empty optional.
    auto key = [](const std::shared_ptr<const MasterRaidOpen>& o) {
      return o->IsReadable() ? *ParseTimeOfDay(o->open_time) : INT_MAX;
    };
    // Windows with the same opening time keep the order in which they were fetched.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    c.opens = std::move(list);
  }
  return *c.opens;
}

std::shared_ptr<const MasterRaidOpen> MasterRaidEvent::NowBattleOpen() const {
  if (HasBrokenDate()) return nullptr;
  RaidEventCache& c = Cache();
  // The window found last time is tried first and dropped once it is no longer open; only then is
  // the list searched again.
  if (c.nowOpen) {
    if (c.nowOpen->IsNowOpen()) return c.nowOpen;
    c.nowOpen.reset();
  }
  // The list is sorted by opening time, so when windows overlap the search picks the one that
  // opened earliest. If none is open, nowOpen stays empty and null is returned.
  for (const auto& o : SoartedRaidOpenList()) {
    if (o->IsNowOpen()) {
      c.nowOpen = o;
      break;
    }
  }
  return c.nowOpen;
}

bool MasterRaidEvent::IsBattleOpen() const {
  auto o = NowBattleOpen();
  return o && o->IsNowOpen();
}

// An unreadable time gives 0, the same as midnight. BattleEndDateTime passes the close time of a
// window that NowBattleOpen has already found readable.
int32_t MasterRaidEvent::SafeParse(const std::string& value) { return ParseTimeOfDay(value).value_or(0); }

std::optional<DateTime> MasterRaidEvent::BattleEndDateTime() const {
  auto o = NowBattleOpen();
  if (!o) return std::nullopt;
  return Now().Date().AddSeconds(SafeParse(o->close_time));
}

// Finds the next opening strictly after now. With windows at 12:00 and 20:00, the answer at 13:00
// is today at 20:00, and at 21:00 it is tomorrow at 12:00. Tomorrow's opening is given only if it
// is not later than the raid's end; otherwise the result is empty.
std::optional<DateTime> MasterRaidEvent::NextBattleStartDataTime() const {
  if (HasBrokenDate()) return std::nullopt;
  RaidEventCache& c = Cache();
  DateTime now = Now();
  // A stored answer holds until that moment arrives, and is then worked out afresh.
  if (c.nextStart && *c.nextStart > now) return c.nextStart;
  c.nextStart.reset();
  // The integer division drops fractions of a second, which gives the same unit that
  // ParseTimeOfDay returns.
  const int32_t nowOfDay = static_cast<int32_t>(now.TimeOfDay().Ticks() / Zel::Common::TimeSpan::TicksPerSecond);
  std::shared_ptr<const MasterRaidOpen> first;
  for (const auto& o : SoartedRaidOpenList()) {
    if (!o->IsReadable()) continue;
    // The list is sorted, so the first readable window is the earliest of the day and stands in
    // for tomorrow when today has no opening left.
    if (!first) first = o;
    if (*ParseTimeOfDay(o->open_time) > nowOfDay) {
      c.nextStart = now.Date().AddSeconds(o->Hour() * 3600 + o->Minute() * 60 + o->Secound());
      return c.nextStart;
    }
  }
  if (!first) return std::nullopt;
  DateTime tomorrow = first->AadjustOpenDateTime().AddDays(1);
  if (tomorrow <= EndDateTime()) {
    c.nextStart = tomorrow;
    return c.nextStart;
  }
  return std::nullopt;
}

std::shared_ptr<const MasterRaidEnemyManage> MasterRaidEvent::EnemyManage(int32_t rank) const {
  auto& map = Cache().manage;
  auto it = map.find(rank);
  if (it != map.end()) return it->second;
  auto row = MasterDataDatabase::Instance()->FetchOne<MasterRaidEnemyManage>(
      std::vector<SearchMasterData>{{"raid_enemy_manage", raid_id}, {"rank_id", rank}});
  // Whatever came back is stored, a null pointer included, so a rank without a row is not looked
  // up again.
  map.emplace(rank, row);
  return row;
}

// Works in two steps: the raid's row for this rank names the enemy, and the enemy's own row is
// then fetched by that id. Null means that there is no row for the rank, or none for the enemy.
std::shared_ptr<const MasterEnemy> MasterRaidEvent::GetEnemy(int32_t rank) const {
  auto manage = EnemyManage(rank);
  if (!manage) return nullptr;
  return ml::One<MasterEnemy>(EnemyIdName, manage->enemy1_id);
}
int32_t MasterRaidEvent::GetFinalTrunCountByRank(int32_t rank) const {
  auto manage = EnemyManage(rank);
  // 0 stands for a rank without a row, so a caller cannot tell it from a stored 0.
  return manage ? manage->gameover_trun : 0;
}
std::string MasterRaidEvent::GetBossName(int32_t rank) const {
  auto manage = EnemyManage(rank);
  return manage ? manage->boss_name : "";
}

// The reference points into the cache. A caller that may outlive the raid row should copy the
// RecordList, which shares ownership of the rows. The raid id is matched against "id" here and in
// RankRewardList, but against "limited_raid_event_id" for the ranking rewards.
const RecordList<MasterRaidLimitedEventPointReward>& MasterRaidEvent::DestroyRewardList() const {
  auto& c = Cache();
  if (!c.destroy) c.destroy = ml::AllWith<MasterRaidLimitedEventPointReward>("id", raid_id);
  return *c.destroy;
}
const RecordList<MasterRaidLimitedEventRankingReward>& MasterRaidEvent::RankingRewardList() const {
  auto& c = Cache();
  if (!c.ranking) c.ranking = ml::AllWith<MasterRaidLimitedEventRankingReward>("limited_raid_event_id", raid_id);
  return *c.ranking;
}
const RecordList<MasterRaidLimitedEventRankReward>& MasterRaidEvent::RankRewardList() const {
  auto& c = Cache();
  if (!c.rank) c.rank = ml::AllWith<MasterRaidLimitedEventRankReward>("id", raid_id);
  return *c.rank;
}
std::vector<std::shared_ptr<const MasterRaidLimitedEventRankingReward>> MasterRaidEvent::GetRankingRewardListByMyRank(
    int32_t rankId, int32_t myRank) const {
  std::vector<std::shared_ptr<const MasterRaidLimitedEventRankingReward>> out;
  const auto& all = RankingRewardList();
  // Both limits are inclusive: a row for rankings 11 to 100 covers 11 and 100 themselves. If
  // ranges overlap, each matching row is returned.
  for (const auto& r : *all)
    if (r.rank_id == rankId && r.require_min_ranking <= myRank && myRank <= r.require_max_ranking) out.emplace_back(all, &r);
  return out;
}

std::shared_ptr<const MasterRaidEnemyDrop> MasterRaidEnemyManage::EnemyDrop() const {
  // Null results are kept here as well. The drop rows are found by the enemy's id together with
  // the rank, so one enemy can drop different things at different ranks.
  auto it = dropCache_.find(rank_id);
  if (it != dropCache_.end()) return it->second;
  auto row = MasterDataDatabase::Instance()->FetchOne<MasterRaidEnemyDrop>(
      std::vector<SearchMasterData>{{"raid_enemy_drop_id", enemy1_id}, {"rank_id", rank_id}});
  dropCache_.emplace(rank_id, row);
  return row;
}

std::vector<std::shared_ptr<RewardInfoModel>> MasterRaidEnemyDrop::RewardInfos() const {
  // One entry per drop slot, in slot order. Slots are not filtered here, so positions stay fixed
  // even when a slot holds no reward.
  return {MasterTableHooks::NewRewardInfoModel(raid_defeatdrop1_reward_type, raid_defeatdrop1_reward_id,
                                               raid_defeatdrop1_raid_reward_count),
          MasterTableHooks::NewRewardInfoModel(raid_defeatdrop2_reward_type, raid_defeatdrop2_reward_id,
                                               raid_defeatdrop2raid_reward_count),
          MasterTableHooks::NewRewardInfoModel(raid_defeatdrop3_reward_type, raid_defeatdrop3_reward_id,
                                               raid_defeatdrop3_raid_reward_count)};
}
std::vector<std::shared_ptr<RewardInfoModel>> MasterRaidEnemyDrop::RewardJoinInfos() const {
  return {MasterTableHooks::NewRewardInfoModel(raid_join_reward_type, raid_join_reward, raid_join_amount)};
}

RecordList<MasterRaidEvent> RaidEventMasterRepository::GetRaidEventList() {
  return MasterDataDatabase::Instance()->FetchAll<MasterRaidEvent>(std::vector<SearchMasterData>{});
}
std::shared_ptr<const MasterRaidEvent> RaidEventMasterRepository::GetRaidEvent(int32_t id) {
  return ml::One<MasterRaidEvent>(EventIdName, id);
}
std::shared_ptr<const MasterRaidOpen> RaidEventMasterRepository::GetRaidOpen(int32_t id) {
  return ml::One<MasterRaidOpen>(EventOpenIdName, id);
}
RecordList<MasterRaidOpen> RaidEventMasterRepository::GetRaidOpenList(int32_t id) {
  return ml::AllWith<MasterRaidOpen>(EventIdName, id);
}
std::shared_ptr<const MasterRaidEvent> RaidEventMasterRepository::GetCurrentRaidData() {
  // If several raids are in their battle phase at once, list order decides which one is returned.
  return ml::First<MasterRaidEvent>(GetRaidEventList(), [](const auto& r) { return r.IsBattlePhase(); });
}
bool RaidEventMasterRepository::IsCurrentOpenRaid() { return GetCurrentRaidData() != nullptr; }
std::shared_ptr<const MasterRaidEvent> RaidEventMasterRepository::GetWillStartRaidData() {
  int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  return ml::First<MasterRaidEvent>(GetRaidEventList(), [now](const auto& r) {
    // A raid with a broken date or a start of 0 does not count as upcoming. The comparison is
    // strict, so a raid that starts at this very second is no longer one that will start.
    return !r.HasBrokenDate() && r.StartUnixtime() != 0 && r.StartUnixtime() > now;
  });
}
int32_t RaidEventMasterRepository::GetAPRecaveryTime() {
  auto raid = GetCurrentRaidData();
  // -1 tells the caller that no raid is in its battle phase.
  return raid ? raid->raid_BP_recavery_time : -1;
}
std::shared_ptr<const MasterRaidEnemyManage> RaidEventMasterRepository::GetRaidEnemyManage(int32_t id) {
  return ml::One<MasterRaidEnemyManage>(EnemyManageIdName, id);
}
std::shared_ptr<const MasterRaidEnemy> RaidEventMasterRepository::GetRaidEnemy(int32_t id) {
  return ml::One<MasterRaidEnemy>(EnemyIdName, id);
}
RecordList<MasterRaidLimitedEventPointReward> RaidEventMasterRepository::GetPointRewardList(int32_t id, int32_t) {
  return ml::AllWith<MasterRaidLimitedEventPointReward>(PointRewardId, id);
}
RecordList<MasterRaidLimitedEventRankingReward> RaidEventMasterRepository::GetRankingList(int32_t id, int32_t) {
  return ml::AllWith<MasterRaidLimitedEventRankingReward>(RankingRewardId, id);
}
std::shared_ptr<const MasterRaidLimitedEventPointReward> RaidPointRewardMasterQuery::RetrieveByRaidIdAndGroupId(int32_t raidId,
                                                                                                                int32_t groupId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterRaidLimitedEventPointReward>(
      std::vector<SearchMasterData>{{"id", raidId}, {"group_id", groupId}});
}

// ---- limited events ----

MasterLimitedEventModel::MasterLimitedEventModel(int32_t eventId)
    : MasterLimitedEventRowView(LimitedEventMasterRepository::GetLimitedEvent(eventId)) {}
// An empty result covers both an absent row and a text that does not parse. The date is parsed on
// each call, as the model keeps no parsed copy.
std::optional<int32_t> MasterLimitedEventModel::StartDate() const {
  return row_ ? master_time::ParseUnixText(row_->start_date, "limited event start_date") : std::nullopt;
}
std::optional<int32_t> MasterLimitedEventModel::EndDate() const {
  return row_ ? master_time::ParseUnixText(row_->end_date, "limited event end_date") : std::nullopt;
}
std::optional<int32_t> MasterLimitedEventModel::ResultStartDate() const {
  return row_ ? master_time::ParseUnixText(row_->result_start_date, "limited event result_start_date") : std::nullopt;
}
std::optional<int32_t> MasterLimitedEventModel::ResultEndDate() const {
  return row_ ? master_time::ParseUnixText(row_->result_end_date, "limited event result_end_date") : std::nullopt;
}
bool MasterLimitedEventModel::IsInTerm(int32_t time) const {
  auto start = StartDate(), end = EndDate();
  // An event needs a readable start and a readable end to count as open; a missing end does not
  // make it open-ended.
  if (!start || !end) return false;
  return ServerTimeUtility::CheckInTerm(std::optional<int32_t>(*start), std::optional<int32_t>(*end), time);
}

MasterLimitedEventStoryModel::MasterLimitedEventStoryModel(int32_t storyId)
    : MasterLimitedEventStoryRowView(LimitedEventMasterRepository::GetLimitedEventStory(storyId)) {}
const MasterLimitedEventModel& MasterLimitedEventStoryModel::MasterLimitedEventModel() const {
  // Looks the event up on the first call and keeps the model, so the returned reference stays
  // valid as long as this story model does.
  if (!event_) event_.emplace(LimitedEventId());
  return *event_;
}

MasterLimitedEventEpisodeModel::MasterLimitedEventEpisodeModel(int32_t episodeId)
    : MasterLimitedEventEpisodeRowView(LimitedEventMasterRepository::GetLimitedEventEpisode(episodeId)) {}
const std::shared_ptr<RewardInfoModel>& MasterLimitedEventEpisodeModel::EvaluationRewardInfoModel() const {
  // Built on first request. If the hook hands back null, the next call asks it again.
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}
int32_t MasterLimitedEventEpisodeModel::ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }

std::shared_ptr<const MasterLimitedEvent> LimitedEventMasterRepository::GetLimitedEvent(int32_t id) {
  return ml::One<MasterLimitedEvent>(EventIdName, id);
}
RecordList<MasterLimitedEvent> LimitedEventMasterRepository::GetAllLimitedEvent() { return ml::All<MasterLimitedEvent>(); }
std::shared_ptr<const MasterLimitedEventStory> LimitedEventMasterRepository::GetLimitedEventStory(int32_t id) {
  return ml::One<MasterLimitedEventStory>(EventStoryIdName, id);
}
RecordList<MasterLimitedEventStory> LimitedEventMasterRepository::GetAllLimitedEventStories() {
  return ml::All<MasterLimitedEventStory>();
}
RecordList<MasterLimitedEventStory> LimitedEventMasterRepository::GetAllLimitedEventStoryList(int32_t id) {
  return ml::AllWith<MasterLimitedEventStory>(EventIdName, id);
}
std::shared_ptr<const MasterLimitedEventEpisode> LimitedEventMasterRepository::GetLimitedEventEpisode(int32_t id) {
  return ml::One<MasterLimitedEventEpisode>(EventEpisodeIdName, id);
}
RecordList<MasterLimitedEventEpisode> LimitedEventMasterRepository::GetLimitedEventEpisodeList(int32_t storyId) {
  return ml::AllWith<MasterLimitedEventEpisode>(EventStoryIdName, storyId);
}
// Follows the chain from episode to story to event. A missing row at either step gives 0.
int32_t LimitedEventMasterRepository::GetLimitedEpisodeEventId(int32_t episodeId) {
  auto episode = GetLimitedEventEpisode(episodeId);
  if (!episode) return 0;
  auto story = GetLimitedEventStory(episode->limited_event_story_id);
  return story ? story->limited_event_id : 0;
}
// Only episode numbers are compared, so storyId has to be the episode's own story for the answer
// to hold.
bool LimitedEventMasterRepository::IsLastEpisode(int32_t episodeId, int32_t storyId) {
  auto episode = GetLimitedEventEpisode(episodeId);
  auto list = GetLimitedEventEpisodeList(storyId);
  if (!episode || list->empty()) return false;
  // max_element compares episode_no, so row order does not matter. Its result can be dereferenced
  // because the empty list has already been turned away.
  int32_t last = std::max_element(list->begin(), list->end(), [](const auto& a, const auto& b) {
                   return a.episode_no < b.episode_no;
                 })->episode_no;
  return episode->episode_no == last;
}
bool LimitedEventMasterRepository::IsExistNextStory(int32_t eventId, int32_t storyId) {
  // A next story is one of the same event with a higher story_no, and gaps do not matter: with
  // stories 1, 2 and 4, story 2 still has one.
  auto story = GetLimitedEventStory(storyId);
  if (!story) return false;
  for (const auto& s : *GetAllLimitedEventStoryList(eventId))
    if (s.limited_event_id == story->limited_event_id && s.story_no > story->story_no) return true;
  return false;
}
std::vector<MasterLimitedEventModel> LimitedEventMasterRepository::GetOpenLimitedEventList(int32_t time) {
  std::vector<MasterLimitedEventModel> out;
  auto all = GetAllLimitedEvent();
  for (const auto& r : *all) {
    // Wraps the row that is already loaded instead of looking it up by id. The pointer shares
    // ownership of the list, so the models stay valid after the local variable is gone.
    MasterLimitedEventModel m(std::shared_ptr<const MasterLimitedEvent>(all, &r));
    if (m.IsInTerm(time)) out.push_back(std::move(m));
  }
  return out;
}

RecordList<MasterLimitedEventPointReward> LimitedEventMasterRepository::GetLimitedEventPointRewardList(int32_t eventId) {
  return ml::AllWith<MasterLimitedEventPointReward>(EventIdName, eventId);
}
std::shared_ptr<const MasterLimitedEventPointReward> LimitedEventMasterRepository::GetLimitedEventNextPointReward(
    int32_t eventId, int32_t nowPoint) {
  // A reward that needs exactly nowPoint counts as reached. Among the others, the first in list
  // order is taken.
  return ml::First<MasterLimitedEventPointReward>(GetLimitedEventPointRewardList(eventId),
                                                  [nowPoint](const auto& r) { return r.require_point > nowPoint; });
}
RecordList<MasterLimitedEventEpisodeReward> LimitedEventMasterRepository::GetLimitedEventEpisodeReward(int32_t eventId) {
  return ml::AllWith<MasterLimitedEventEpisodeReward>(EventIdName, eventId);
}
std::shared_ptr<const MasterLimitedEventEpisodeReward> LimitedEventMasterRepository::GetLimitedEventEpisodeReward(
    int32_t eventId, int32_t episodeId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLimitedEventEpisodeReward>(
      std::vector<SearchMasterData>{{EventIdName, eventId}, {EventEpisodeIdName, episodeId}});
}
std::vector<std::shared_ptr<const MasterLimitedEventPartyBonus>>
LimitedEventMasterRepository::GetAllMasterLimitedEventPartyBonusList(int32_t itemType, int32_t itemId) {
  // The query narrows the rows by item type; the item id is then matched in memory.
  auto rows = ml::AllWith<MasterLimitedEventPartyBonus>(ItemTypeIdName, itemType);
  std::vector<std::shared_ptr<const MasterLimitedEventPartyBonus>> out;
  for (const auto& r : *rows)
    if (r.item_id == itemId) out.emplace_back(rows, &r);
  return out;
}
FilteredRows<MasterLimitedEventPartyBonus> LimitedEventMasterRepository::FindPartyBonusList(int32_t itemType, int32_t itemId) {
  return FilteredRows<MasterLimitedEventPartyBonus>(
      ml::All<MasterLimitedEventPartyBonus>(), [itemType, itemId](const MasterLimitedEventPartyBonus& r) {
        // The marathon event id is not captured: it is asked for whenever the predicate runs, so
        // it can differ from the id at the time of the call.
        return r.limited_event_id == MasterTableHooks::GetMarathonEventId() && r.item_type == itemType && r.item_id == itemId;
      });
}
bool LimitedEventMasterRepository::HoldingBonusEvent() {
  // One bonus row is enough, so the search stops at the first open event that has one.
  for (const auto& m : GetOpenLimitedEventList(MasterTableHooks::GetScreenInTime()))
    if (ml::One<MasterLimitedEventPartyBonus>(EventIdName, m.LimitedEventId())) return true;
  return false;
}

RecordList<MasterLimitedEvent> MasterLimitedEventRepository::Retrieve() {
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEvent>(WhereDic{});
}
std::shared_ptr<const MasterLimitedEvent> MasterLimitedEventRepository::RetrieveByLimitedEventId(int32_t id) {
  // The flag has the id enciphered before it is compared. The temporary node lives to the end of
  // the full expression, which is long enough for the fetch.
  return MasterDataDatabase::Instance()->FetchOne<MasterLimitedEvent>(*MQ::Equal("limited_event_id", id, true));
}

RecordList<MasterLimitedEventStory> LimitedEventStoryMasterQuery::RetrieveByLimitedEventId(int32_t id) {
  // WhereDic takes its values as text, hence the conversion.
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEventStory>(
      WhereDic{{LimitedEventIdColumnName, std::to_string(id)}});
}
std::shared_ptr<const MasterLimitedEventStory> LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdAndStoryNo(int32_t id,
                                                                                                                int32_t storyNo) {
  // Id 7 and story 2 give a condition of the form "(a = ? AND b = ?)" with the enciphered "7" and
  // "2" as parameters, in that order.
  return MasterDataDatabase::Instance()->FetchOne<MasterLimitedEventStory>(
      *MQ::And(MQ::Equal(LimitedEventIdColumnName, id, true), MQ::Equal(StoryNoColumnName, storyNo, true)));
}
RecordList<MasterLimitedEventStory> LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdAndStoryNos(
    int32_t id, const std::vector<int32_t>& nos) {
  // An empty nos finds no stories at all; it does not mean "any story number".
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEventStory>(
      *MQ::And(MQ::Equal(LimitedEventIdColumnName, id, true), MQ::In(StoryNoColumnName, nos, true)));
}
RecordList<MasterLimitedEventStory> LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdsWithAdv(
    const std::vector<int32_t>& ids) {
  // Ids 7 and 9 give two IN tests with four parameters in the order 7, 9, 1, 2.
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEventStory>(
      *MQ::And(MQ::In(LimitedEventIdColumnName, ids, true), MQ::In(StoryTypeColumnName, std::vector<int32_t>{1, 2}, true)));
}
// Shared by the two queries below. An episode qualifies if either column holds 1, and the Or
// node's own brackets let it sit under an And.
MasterPredicatorPtr LimitedEventEpisodeMasterQuery::WithAdvPredicator() {
  return MQ::Or(MQ::Equal(BeforeAdvColumnName, 1, true), MQ::Equal(AfterAdvColumnName, 1, true));
}
RecordList<MasterLimitedEventEpisode> LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdWithAdv(int32_t id) {
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEventEpisode>(
      *MQ::And(MQ::Equal(LimitedEventStoryIdColumName, id, true), WithAdvPredicator()));
}
RecordList<MasterLimitedEventEpisode> LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdsWithAdv(
    const std::vector<int32_t>& ids) {
  return MasterDataDatabase::Instance()->FetchAll<MasterLimitedEventEpisode>(
      *MQ::And(MQ::In(LimitedEventStoryIdColumName, ids, true), WithAdvPredicator()));
}

std::shared_ptr<const MasterLimitedEventPointItem> MasterLimitedEventPointItemRepository::GetLimitedEventPointItem(int32_t id) {
  return ml::One<MasterLimitedEventPointItem>(LimitedEventPointItemIdName, id);
}
std::shared_ptr<const MasterLimitedEventPointReward> LimitedEventPointRewardMasterQuery::GetLimitedEventPointReward(
    int32_t eventId, int32_t rewardId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLimitedEventPointReward>(
      std::vector<SearchMasterData>{{LimitedEventIdName, eventId}, {LimitedEventPointRewardIdName, rewardId}});
}
RecordList<MasterLimitedEventPointReward> LimitedEventPointRewardMasterQuery::GetLimitedEventPointReward(int32_t eventId) {
  return ml::AllWith<MasterLimitedEventPointReward>(LimitedEventIdName, eventId);
}
std::shared_ptr<const MasterLimitedEventPointReward> LimitedEventPointRewardMasterQuery::GetNextEventPointReward(int32_t eventId,
                                                                                                                 int32_t point) {
  auto all = GetLimitedEventPointReward(eventId);
  const MasterLimitedEventPointReward* best = nullptr;
  // Row order does not matter here. With point 150 and rewards at 300, 100 and 200, 300 is taken
  // first, 100 is passed over and 200 replaces 300. On a tie the strict comparison keeps the
  // earlier row.
  for (const auto& r : *all)
    if (r.require_point > point && (!best || r.require_point < best->require_point)) best = &r;
  // best points into the list, so the returned pointer shares ownership of the list to keep the
  // row alive.
  return best ? std::shared_ptr<const MasterLimitedEventPointReward>(all, best) : nullptr;
}
std::shared_ptr<const MasterLimitedEventRankingReward> LimitedEventRankingRewardMasterQuery::GetLimitedEventRankingReward(
    int32_t eventId, int32_t rewardId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLimitedEventRankingReward>(
      std::vector<SearchMasterData>{{LimitedEventIdName, eventId}, {LimitedEventRankingRewardIdName, rewardId}});
}
RecordList<MasterLimitedEventRankingReward> LimitedEventRankingRewardMasterQuery::GetLimitedEventRankingReward(int32_t eventId) {
  return ml::AllWith<MasterLimitedEventRankingReward>(LimitedEventIdName, eventId);
}

// ---- rotation, advent, revival, login bonus ----

std::shared_ptr<const MasterRotationEventStory> RotationEventMasterRepository::GetRotationEventStory(int32_t id) {
  return ml::One<MasterRotationEventStory>(RotationEventStoryIdName, id);
}
std::shared_ptr<const MasterRotationEventEpisode> RotationEventMasterRepository::GetRotationEventEpisode(int32_t id) {
  return ml::One<MasterRotationEventEpisode>(RotationEventEpisodeIdName, id);
}
std::shared_ptr<const MasterDailyEpisodeDropUnitRoleMaterial> RotationEventMasterRepository::GetDailyEpisodeDropUnitRoleMaterial(
    int32_t id) {
  return ml::One<MasterDailyEpisodeDropUnitRoleMaterial>(DailyEpisodeDropUnitRoleMaterialIdName, id);
}
std::shared_ptr<const MasterDailyEpisodeDropUnitTypeMaterial> RotationEventMasterRepository::GetDailyEpisodeDropUnitTypeMaterial(
    int32_t id) {
  return ml::One<MasterDailyEpisodeDropUnitTypeMaterial>(DailyEpisodeDropUnitTypeMaterialIdName, id);
}
const std::shared_ptr<RewardInfoModel>& MasterRotationEventEpisodeModel::EvaluationRewardInfoModel() const {
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}
int32_t MasterRotationEventEpisodeModel::ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }
std::vector<int32_t> MasterRotationEventEpisodeModel::EvaluationIdList() const {
  // Three zeros stand in for an absent row, so the result has three entries either way.
  if (!row_) return {0, 0, 0};
  return {row_->evaluation_id1, row_->evaluation_id2, row_->evaluation_id3};
}
int32_t MasterRotationEventEpisodeModel::DropRoleType() const {
  // A material row that was found is kept. If there is none, role_ stays empty, the method answers
  // 0, and the next call tries the lookup again.
  if (!role_ && row_)
    role_ = RotationEventMasterRepository::GetDailyEpisodeDropUnitRoleMaterial(row_->daily_episode_drop_unit_role_material_id);
  return role_ ? role_->unit_role : 0;
}
int32_t MasterRotationEventEpisodeModel::DropUnitType() const {
  if (!type_ && row_)
    type_ = RotationEventMasterRepository::GetDailyEpisodeDropUnitTypeMaterial(row_->daily_episode_drop_unit_type_material_id);
  return type_ ? type_->unit_type : 0;
}

RecordList<MasterAdventStory> MasterAdventStoryAccessor::GetAllAdventStory() { return ml::All<MasterAdventStory>(); }
RecordList<MasterAdventEpisode> MasterAdventStoryAccessor::GetAllAdventEpisode() { return ml::All<MasterAdventEpisode>(); }
std::shared_ptr<const MasterAdventStory> MasterAdventStoryAccessor::GetAdventStory(int32_t id) {
  // Finds the row with a predicate over the records and not with an SQL condition on the id.
  return ml::First<MasterAdventStory>([id](const auto& r) { return r.advent_story_id == id; });
}
std::shared_ptr<const MasterAdventEpisode> MasterAdventStoryAccessor::GetAdventEpisode(int32_t id) {
  return ml::First<MasterAdventEpisode>([id](const auto& r) { return r.advent_episode_id == id; });
}
RecordList<MasterRevivalAdventure> RevivalAdventureMasterQuery::RetrieveByOldLimitedEventId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchAll<MasterRevivalAdventure>(*MQ::Equal("old_limited_event_id", id, true));
}
bool RevivalAdventureMasterQuery::IsRevivalAdventure(int32_t id) {
  // The id is matched against LimitedEventIdName here, while the query above matches
  // old_limited_event_id, so an id meant for one does not suit the other.
  return MasterDataDatabase::Instance()->Count<MasterRevivalAdventure>(*MQ::Equal(LimitedEventIdName, id, true)) > 0;
}
std::vector<std::shared_ptr<const MasterEventLoginBonusStamp>> EventLoginBonusMasterRepository::GetSortedStamps(int32_t id) {
  auto out = ml::Where<MasterEventLoginBonusStamp>([id](const auto& r) { return r.event_login_bonus_id == id; });
  // Only pointers are moved, so the shared rows stay as they were loaded. Stamps with the same
  // stamp_count keep their earlier order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->stamp_count < b->stamp_count; });
  return out;
}

}  // namespace Ludra
