#pragma once
// The data the marathon screens share: the player's progress in one limited event (points,
// ranking, the highest episode, the period states and the next point reward), an event model
// built from its id alone, the parameter record that carries the event between the marathon
// screens, and the story models built from the master data and the player's episode records.
//
// Periods are read on the server clock with both bounds inclusive; a bound below 1 is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/item_models.h"
#include "client/data/user/story_models.h"
#include "client/net/messages/event.records.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// The period states of a limited event, from its master dates and a time (Unix seconds).
struct LimitedEventPeriod {
  int32_t Start = 0, End = 0, ResultStart = 0;
  static LimitedEventPeriod Of(const MasterLimitedEventModel& event);
  // Start <= now <= End.
  bool IsOpen(int32_t now) const;
  // End <= now <= ResultStart: the points are being tallied.
  bool IsAggregate(int32_t now) const;
  // ResultStart <= now; without a result start only once the end has passed (never when the
  // event has no end either), rather than from the start.
  bool IsEnd(int32_t now) const;
};

class LimitedEventProgressModel {
 public:
  LimitedEventProgressModel() = default;

  int32_t EventId() const { return eventId_; }
  // Below 1: logged and refused. The same id keeps the master model and the episode records
  // taken first; another id takes a new master model and the player data's current records.
  void SetEventId(int32_t id);
  const MasterLimitedEventModel& LimitedEventModel() const { return event_; }
  void SetLimitedEventModel(MasterLimitedEventModel m) { event_ = std::move(m); }
  // A snapshot of the player data's records when the event was set (a reference would dangle
  // once the player data is replaced).
  const std::vector<LimitedEventEpisodeInfo>& LimitedEventEpisodeInfoList() const { return episodes_; }
  void SetLimitedEventEpisodeInfoList(std::vector<LimitedEventEpisodeInfo> v) { episodes_ = std::move(v); }

  int32_t Ranking() const { return ranking_; }
  void SetRanking(int32_t v) {  // negative ranks are ignored
    if (v >= 0) ranking_ = v;
  }
  // The config's LimitedEventRankingLimitValue until set (read on first use, when the master
  // data is there).
  int32_t RankingOut() const;
  void SetRankingOut(int32_t v) { rankingOut_ = v; }
  int32_t Point() const { return point_; }
  void SetPoint(int32_t v) {  // negative points are ignored
    if (v >= 0) point_ = v;
  }
  int32_t HighestLimitedEventEpisodeId() const { return highest_; }
  void SetHighestLimitedEventEpisodeId(int32_t v) { highest_ = v; }

  Zel::Common::DateTime EventStartTime() const;
  Zel::Common::DateTime EventEndTime() const;
  Zel::Common::DateTime ResultStartTime() const;
  Zel::Common::DateTime ResultEndDate() const;
  bool IsEventOpen() const;
  bool IsAggregate() const;
  bool IsEventEnd() const;
  // No rank (below 1) or past the last rank shown.
  bool IsRankingOut() const { return ranking_ < 1 || ranking_ > RankingOut(); }
  bool IsExchange() const { return event_.Exchangeflg() != 0; }
  bool PointRankingFlg() const { return event_.PointRankingFlg() != 0; }
  bool PointRewardFlg() const { return event_.PointRewardFlg() != 0; }
  int32_t MedalId() const { return event_.MedalId(); }
  // The first point reward in master order whose requirement exceeds the points; none when all
  // are reached.
  std::shared_ptr<const MasterLimitedEventPointReward> NextPointRewardMst() const;
  // Points still needed for it; 0 without one.
  int32_t NextRewardPoint() const;
  std::shared_ptr<RewardInfoModel> NextPointRewardInfoModel() const;

 private:
  int32_t eventId_ = 0;
  MasterLimitedEventModel event_{std::shared_ptr<const MasterLimitedEvent>()};
  std::vector<LimitedEventEpisodeInfo> episodes_;
  int32_t ranking_ = 0;
  mutable std::optional<int32_t> rankingOut_;
  int32_t point_ = 0;
  int32_t highest_ = 0;
};

// An event seen from its id alone.
// The events' model of one limited-event episode row: the master data's episode model itself.
using MarathonEventEpisodeMstModel = MasterLimitedEventEpisodeModel;

class LimitedEventInfoModel {
 public:
  explicit LimitedEventInfoModel(int32_t eventId);
  int32_t EventId() const { return eventId_; }
  std::string EventName() const { return event_.Name(); }
  std::string EventDescription() const { return event_.Description(); }
  int32_t EventBgmId() const { return event_.BgmNo(); }
  Zel::Common::DateTime EventStartTime() const;
  Zel::Common::DateTime EventEndTime() const;
  int32_t EventMedalId() const { return event_.MedalId(); }
  bool IsEventOpen() const;
  bool IsEventEnd() const;
  bool IsExchange() const { return event_.Exchangeflg() != 0; }
  bool IsPointRanking() const { return event_.PointRankingFlg() != 0; }

 private:
  int32_t eventId_;
  MasterLimitedEventModel event_{std::shared_ptr<const MasterLimitedEvent>()};
};

// One story of the event with the player's released episodes, in the order given.
class MarathonEventStoryInfoModel : public StoryModelBase<LimitedEventEpisodeInfoModel> {
 public:
  MarathonEventStoryInfoModel(std::shared_ptr<const MasterLimitedEventStory> story,
                              const std::vector<LimitedEventEpisodeInfo>& released);
  MarathonEventStoryInfoModel(std::shared_ptr<const MasterLimitedEventStory> story,
                              std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>> released)
      : story_(std::move(story)), released_(std::move(released)) {}
  const std::shared_ptr<const MasterLimitedEventStory>& StoryMst() const { return story_; }
  int32_t StoryId() const { return story_ ? story_->limited_event_story_id : 0; }
  int32_t StoryNo() const { return story_ ? story_->story_no : 0; }
  int32_t StoryType() const { return story_ ? story_->story_type : 0; }
  std::string StoryName() const { return story_ ? story_->name : ""; }
  const std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>>& ReleasedEpisodeInfoModelList() const override {
    return released_;
  }
  // The story's master episodes, released or not.
  int32_t EpisodeTotalCount() const override;

 private:
  std::shared_ptr<const MasterLimitedEventStory> story_;
  std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>> released_;
};

// The event the marathon screens show, kept for the whole run. The event id and whether a banner
// led to its top are the ones the battle's next-screen rules and the quest lists' entry read and
// write, so every way into the top and the top's back move agree on them.
class MarathonEventScreenParam {
 public:
  static MarathonEventScreenParam& Instance();
  int32_t EventId() const;
  void SetEventId(int32_t id);
  bool IsChangeScreenFromBanner() const;
  void SetIsChangeScreenFromBanner(bool fromBanner);
  // Shared by every marathon screen model; never null.
  std::shared_ptr<LimitedEventProgressModel> EventInfoModel = std::make_shared<LimitedEventProgressModel>();
  std::shared_ptr<MarathonEventStoryInfoModel> StoryInfoModel;
  std::shared_ptr<LimitedEventEpisodeInfoModel> EpisodeInfoModel;
};

class MarathonEventUtility {
 public:
  // The event's stories holding at least one released episode (only extra stories for co-op), in
  // StoryNo order; the player's records go to the story their episode belongs to.
  static std::vector<std::shared_ptr<MarathonEventStoryInfoModel>> GetMarathonEventStoryInfoModelList(int32_t eventId,
                                                                                                      bool isMulti);
  // The same over the given records and stories (what the list above reads from the data).
  static std::vector<std::shared_ptr<MarathonEventStoryInfoModel>> BuildStoryInfoModelList(
      const RecordList<MasterLimitedEventStory>& stories, bool isMulti, const std::vector<LimitedEventEpisodeInfo>& records);
  // The progress model takes the event, points and ranking; the quest-select save keeps the
  // event's end date as its LimitTime (saved).
  static void SetMarathonEventInfo(int32_t eventId, int32_t point, int32_t ranking);
  static void SetMarathonEventInfo(int32_t eventId, const ResponseLimitedEventMarathonTop& response);
  // The event's prologue has not been read yet.
  static bool IsFirstMarathonEvent(int32_t eventId);
  // Once per first clear (the store-review save's flag, cleared and saved at once): where the
  // master lets a single marathon clear lead to a review, and the parameter record's event has
  // exactly one co-op story with exactly one released episode, asks for a store review and waits
  // until it has ended.
  static engine::Steps CheckStoreReviewEnumerator();
  // The store review prompt (its end callback); unset: the platform's `LudraStoreReview`.
  static engine::Hook<void(std::function<void()> ended)>& StoreReviewHook();
};

}  // namespace Ludra
