/*
 * Turns a limited event's master dates and the player's episode records into the state the
 * marathon screens show. Period questions go through LimitedEventPeriod, which is given the server
 * time on each call, so their answers change as the clock moves. SetMarathonEventInfo feeds points
 * and ranking into the progress model held by the shared parameter record, and the quest-select
 * save takes its end date from there. The story list joins stories, master episodes and player
 * records, and CheckStoreReviewEnumerator builds on that list to decide whether to prompt.
 */
#include "client/features/event/marathon/limited_event_models.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/platform/store_review.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
using Zel::Common::DateTime;

// Both bounds inclusive; a bound below 1 is open.
bool LimitedEventInTerm(int32_t start, int32_t end, int32_t now) {
  // With start 0 and end 100, a time of 100 is inside and 101 is outside; with both at 0, any time
  // is inside.
  return (start < 1 || now >= start) && (end < 1 || now <= end);
}
int32_t LimitedEventNow() { return ServerTimeUtility::GetCurrentUnixTime(); }
}  // namespace

// ---- periods ----

LimitedEventPeriod LimitedEventPeriod::Of(const MasterLimitedEventModel& event) {
  // A date the master lacks becomes 0, which the checks below read as an open bound.
  return {event.StartDate().value_or(0), event.EndDate().value_or(0), event.ResultStartDate().value_or(0)};
}
bool LimitedEventPeriod::IsOpen(int32_t now) const { return LimitedEventInTerm(Start, End, now); }
// Without a result start the upper bound is open, so this stays true from End onward and can hold
// together with IsEnd.
bool LimitedEventPeriod::IsAggregate(int32_t now) const { return LimitedEventInTerm(End, ResultStart, now); }
bool LimitedEventPeriod::IsEnd(int32_t now) const {
  if (ResultStart >= 1) return now >= ResultStart;
  // No result start: an event that is still running has not ended.
  return End >= 1 && now > End;
}

// ---- progress ----

int32_t LimitedEventProgressModel::RankingOut() const {
  // The limit is cached on the first call, so a later config change is not seen by this object. A
  // value given through SetRankingOut beforehand keeps the config from being read at all.
  if (!rankingOut_) rankingOut_ = GameConfigRepository::GetConfigData(ConfigId::LimitedEventRankingLimitValue);
  return *rankingOut_;
}

// Points, ranking and highest episode are left as they are when the event changes;
// SetMarathonEventInfo supplies them separately.
void LimitedEventProgressModel::SetEventId(int32_t id) {
  if (id < 1) {
    Zel::Common::DebugLog::LogError("limited event progress: refused event id " + std::to_string(id));
    return;
  }
  if (id == eventId_) return;
  eventId_ = id;
  event_ = MasterLimitedEventModel(id);
  // With no player data loaded the snapshot is empty.
  const auto& player = DataManager::PlayerData();
  episodes_ = player ? player->LimitedEventEpisodeInfoList : std::vector<LimitedEventEpisodeInfo>{};
}

DateTime LimitedEventProgressModel::EventStartTime() const {
  return ServerTimeUtility::ConvertToDateTime(event_.StartDate().value_or(0));
}
DateTime LimitedEventProgressModel::EventEndTime() const {
  return ServerTimeUtility::ConvertToDateTime(event_.EndDate().value_or(0));
}
DateTime LimitedEventProgressModel::ResultStartTime() const {
  return ServerTimeUtility::ConvertToDateTime(event_.ResultStartDate().value_or(0));
}
DateTime LimitedEventProgressModel::ResultEndDate() const {
  return ServerTimeUtility::ConvertToDateTime(event_.ResultEndDate().value_or(0));
}
bool LimitedEventProgressModel::IsEventOpen() const { return LimitedEventPeriod::Of(event_).IsOpen(LimitedEventNow()); }
bool LimitedEventProgressModel::IsAggregate() const { return LimitedEventPeriod::Of(event_).IsAggregate(LimitedEventNow()); }
bool LimitedEventProgressModel::IsEventEnd() const { return LimitedEventPeriod::Of(event_).IsEnd(LimitedEventNow()); }

// Looked up again on each call from the current points, so a SetPoint takes effect at once.
std::shared_ptr<const MasterLimitedEventPointReward> LimitedEventProgressModel::NextPointRewardMst() const {
  return LimitedEventMasterRepository::GetLimitedEventNextPointReward(eventId_, point_);
}
int32_t LimitedEventProgressModel::NextRewardPoint() const {
  auto next = NextPointRewardMst();
  // The reward found requires more than the current points, so the difference is positive: 100
  // required with 99 held gives 1.
  return next ? next->require_point - point_ : 0;
}
std::shared_ptr<RewardInfoModel> LimitedEventProgressModel::NextPointRewardInfoModel() const {
  auto next = NextPointRewardMst();
  return next ? std::make_shared<RewardInfoModel>(next->reward_type, next->reward_id, next->reward_count) : nullptr;
}

// ---- event from its id ----

LimitedEventInfoModel::LimitedEventInfoModel(int32_t eventId) : eventId_(eventId), event_(eventId) {}
DateTime LimitedEventInfoModel::EventStartTime() const {
  return ServerTimeUtility::ConvertToDateTime(event_.StartDate().value_or(0));
}
DateTime LimitedEventInfoModel::EventEndTime() const {
  return ServerTimeUtility::ConvertToDateTime(event_.EndDate().value_or(0));
}
bool LimitedEventInfoModel::IsEventOpen() const { return LimitedEventPeriod::Of(event_).IsOpen(LimitedEventNow()); }
bool LimitedEventInfoModel::IsEventEnd() const { return LimitedEventPeriod::Of(event_).IsEnd(LimitedEventNow()); }

// ---- stories ----

MarathonEventStoryInfoModel::MarathonEventStoryInfoModel(std::shared_ptr<const MasterLimitedEventStory> story,
                                                         const std::vector<LimitedEventEpisodeInfo>& released)
    : story_(std::move(story)) {
  // One separately allocated model per record, in the order given; no check is made that a record
  // belongs to this story.
  released_.reserve(released.size());
  for (const auto& r : released) released_.push_back(std::make_shared<LimitedEventEpisodeInfoModel>(r));
}

int32_t MarathonEventStoryInfoModel::EpisodeTotalCount() const {
  // Counted from the master rows of this story id, so an episode that the list builder handed to a
  // later story still counts here.
  auto episodes = LimitedEventMasterRepository::GetLimitedEventEpisodeList(StoryId());
  return episodes ? static_cast<int32_t>(episodes->size()) : 0;
}

// ---- parameter record ----

MarathonEventScreenParam& MarathonEventScreenParam::Instance() {
  static engine::RunResetValue<MarathonEventScreenParam> param;
  return *param;
}
// The id lives in MarathonEventStorageModel, not in this record. It is separate from
// EventInfoModel's own id: SetMarathonEventInfo sets only the latter.
int32_t MarathonEventScreenParam::EventId() const { return MarathonEventStorageModel::Instance().EventId; }
void MarathonEventScreenParam::SetEventId(int32_t id) { MarathonEventStorageModel::Instance().EventId = id; }
bool MarathonEventScreenParam::IsChangeScreenFromBanner() const {
  return MarathonEventStorageModel::Instance().IsChangeScreenFromBanner;
}
void MarathonEventScreenParam::SetIsChangeScreenFromBanner(bool fromBanner) {
  MarathonEventStorageModel::Instance().IsChangeScreenFromBanner = fromBanner;
}

// ---- utility ----

std::vector<std::shared_ptr<MarathonEventStoryInfoModel>> MarathonEventUtility::BuildStoryInfoModelList(
    const RecordList<MasterLimitedEventStory>& stories, bool isMulti, const std::vector<LimitedEventEpisodeInfo>& records) {
  // kept and released run in parallel: one index names a story and its list of episodes, and the
  // lookup tables below store that index.
  std::vector<std::shared_ptr<const MasterLimitedEventStory>> kept;
  std::vector<std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>>> released;
  std::unordered_map<int32_t, size_t> indexOfStory;
  if (stories)
    for (const MasterLimitedEventStory& story : *stories) {
      // Skipping here, before the story is indexed, also leaves its episodes unmatched. An episode
      // shared with a skipped story can therefore still go to a kept one.
      if (isMulti && !story.IsExtra()) continue;
      indexOfStory[story.limited_event_story_id] = kept.size();
      // Points into the story list while sharing its ownership, so the row stays valid without a
      // copy.
      kept.emplace_back(stories, &story);
      released.emplace_back();
    }
  // One pass over the episode table; an episode listed under two stories belongs to the later one.
  // Episode ids are mostly a dense range, so they index a flat table; a sparse set falls back to
  // a hash map (both kept from one allocation per call rather than one per episode).
  constexpr uint32_t kNoStory = UINT32_MAX;
  std::vector<uint32_t> storyOfEpisodeIndex;
  int64_t firstEpisodeId = 0;
  std::unordered_map<int32_t, uint32_t> storyOfEpisodeSparse;
  if (!kept.empty())
    if (auto episodes = master_lookup::All<MasterLimitedEventEpisode>(); episodes && !episodes->empty()) {
      // 64-bit bounds keep hi - lo from overflowing when the ids lie near both ends of the 32-bit
      // range.
      int64_t lo = INT64_MAX, hi = INT64_MIN;
      for (const auto& e : *episodes) {
        lo = std::min<int64_t>(lo, e.limited_event_episode_id);
        hi = std::max<int64_t>(hi, e.limited_event_episode_id);
      }
      // Caps the flat table in proportion to the row count. Nine rows with ids 101 to 301 span
      // 200, below 8 * 9 + 1024 = 1096, so they are dense; four rows spanning 2000000005 exceed
      // 1056 and use the map.
      const bool dense = hi - lo < 8 * static_cast<int64_t>(episodes->size()) + 1024;
      if (dense) {
        firstEpisodeId = lo;
        storyOfEpisodeIndex.assign(static_cast<size_t>(hi - lo + 1), kNoStory);
      } else {
        storyOfEpisodeSparse.reserve(episodes->size());
      }
      for (const auto& e : *episodes) {
        auto story = indexOfStory.find(e.limited_event_story_id);
        if (story == indexOfStory.end()) continue;
        const auto index = static_cast<uint32_t>(story->second);
        uint32_t& slot = dense ? storyOfEpisodeIndex[static_cast<size_t>(e.limited_event_episode_id - lo)]
                               : storyOfEpisodeSparse.try_emplace(e.limited_event_episode_id, kNoStory).first->second;
        // The highest story index wins whatever the order of the episode rows. Later means later
        // in the master story list, not a higher StoryNo.
        if (slot == kNoStory || index > slot) slot = index;
      }
    }
  auto storyOf = [&](int32_t episodeId) -> uint32_t {
    if (!storyOfEpisodeIndex.empty()) {
      // Player records may carry ids outside the master's range, so the offset is checked before
      // indexing. With 201 slots starting at 101, id 999 gives offset 898 and finds no story.
      const int64_t at = static_cast<int64_t>(episodeId) - firstEpisodeId;
      return at >= 0 && at < static_cast<int64_t>(storyOfEpisodeIndex.size()) ? storyOfEpisodeIndex[static_cast<size_t>(at)]
                                                                              : kNoStory;
    }
    auto it = storyOfEpisodeSparse.find(episodeId);
    return it != storyOfEpisodeSparse.end() ? it->second : kNoStory;
  };
  // The released records' models live in one block; each story's list holds pointers into it that
  // share the block's ownership.
  std::vector<uint32_t> storyOfRecord(records.size(), kNoStory);
  // This first pass only counts, so that the block and each list can be reserved at their final
  // size.
  std::vector<size_t> releasedCount(kept.size(), 0);
  size_t modelCount = 0;
  for (size_t r = 0; r < records.size(); ++r)
    if ((storyOfRecord[r] = storyOf(records[r].LimitedEventEpisodeId)) != kNoStory) {
      ++releasedCount[storyOfRecord[r]];
      ++modelCount;
    }
  auto models = std::make_shared<std::vector<LimitedEventEpisodeInfoModel>>();
  // Required for correctness, not just speed: the lists keep pointers into this vector, and
  // growing it would leave them dangling. The second pass adds exactly the modelCount records
  // counted above.
  models->reserve(modelCount);
  for (size_t i = 0; i < kept.size(); ++i) released[i].reserve(releasedCount[i]);
  for (size_t r = 0; r < records.size(); ++r)
    if (storyOfRecord[r] != kNoStory) {
      models->emplace_back(records[r]);
      // Holding a single episode model keeps the whole block alive.
      released[storyOfRecord[r]].emplace_back(models, &models->back());
    }
  std::vector<std::shared_ptr<MarathonEventStoryInfoModel>> out;
  for (size_t i = 0; i < kept.size(); ++i)
    if (!released[i].empty()) out.push_back(std::make_shared<MarathonEventStoryInfoModel>(kept[i], std::move(released[i])));
  // Stories with equal StoryNo keep their master order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->StoryNo() < b->StoryNo(); });
  return out;
}

std::vector<std::shared_ptr<MarathonEventStoryInfoModel>> MarathonEventUtility::GetMarathonEventStoryInfoModelList(
    int32_t eventId, bool isMulti) {
  const auto& player = DataManager::PlayerData();
  // An lvalue for the case without player data, so the conditional yields a reference and the
  // player's records are not copied.
  static const std::vector<LimitedEventEpisodeInfo> kNone;
  return BuildStoryInfoModelList(LimitedEventMasterRepository::GetAllLimitedEventStoryList(eventId), isMulti,
                                 player ? player->LimitedEventEpisodeInfoList : kNone);
}

void MarathonEventUtility::SetMarathonEventInfo(int32_t eventId, int32_t point, int32_t ranking) {
  auto& progress = *MarathonEventScreenParam::Instance().EventInfoModel;
  // Must come before the end date is read below, since it loads the event's master model. Negative
  // points or ranking leave the previous values in place.
  progress.SetEventId(eventId);
  progress.SetPoint(point);
  progress.SetRanking(ranking);
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetLimitTime(progress.LimitedEventModel().EndDate().value_or(0));
  LudraLocalSaveManager::SaveLocalData();
}

void MarathonEventUtility::SetMarathonEventInfo(int32_t eventId, const ResponseLimitedEventMarathonTop& response) {
  MarathonEventScreenParam::Instance().EventInfoModel->SetHighestLimitedEventEpisodeId(response.HighestLimitedEventEpisodeId);
  SetMarathonEventInfo(eventId, response.Point, response.Ranking);
}

bool MarathonEventUtility::IsFirstMarathonEvent(int32_t eventId) {
  const auto& read = LudraLocalSaveManager::LocalData().MarathonEventSaveData.ReadPrologueAdvEventIdList;
  return std::find(read.begin(), read.end(), eventId) == read.end();
}

}  // namespace Ludra

namespace Ludra {

auto MarathonEventUtility::StoreReviewHook() -> engine::Hook<void(std::function<void()>)>& {
  static engine::RunResetValue<engine::Hook<void(std::function<void()>)>> hook;
  return *hook;
}

engine::Steps MarathonEventUtility::CheckStoreReviewEnumerator() {
  auto& save = LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData;
  if (!save.IsFirstClear) co_return;
  // The flag is spent before the remaining checks, so a clear that fails them does not ask again
  // later.
  save.SetIsFirstClear(false);
  LudraLocalSaveManager::SaveLocalData();
  if (!StoreReviewLeadCondition::IsLeadMarathonSingleClear()) co_return;
  // Takes the event id from the parameter record's storage, not from the progress model.
  const auto stories = GetMarathonEventStoryInfoModelList(MarathonEventScreenParam::Instance().EventId(), true);
  if (stories.size() != 1 || stories.front()->ReleasedEpisodeInfoModelList().size() != 1) co_return;
  // Shared with the callback, so the flag remains valid even if the callback outlives this
  // coroutine.
  auto ended = std::make_shared<bool>(false);
  auto done = [ended] { *ended = true; };
  // A set hook takes precedence over the platform's review object. With neither, the coroutine
  // returns, because nothing would ever end the wait below.
  if (auto& hook = StoreReviewHook())
    hook(done);
  else if (auto* review = LudraStoreReview::Instance())
    review->TryReview(std::function<void()>(done));
  else
    co_return;
  while (!*ended) co_yield engine::NextFrame{};
}

}  // namespace Ludra
