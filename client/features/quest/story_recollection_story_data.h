#pragma once
// The entries of the recollection's story selection: a main story, an event story, an event's
// prologue, and the prologue of an event without a replayable story. Each answers the chapter
// (or event) title and number, the story title and number, the mirror place, whether it is a
// main story, and the scenes that play when it is chosen. Immutable once made.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

namespace Ludra {

class StoryRecollectionStoryCellData : public ScrollView::CeilingFitCellData {
 public:
  virtual ~StoryRecollectionStoryCellData() = default;
  virtual std::optional<Ludra::MainStoryMasterModel> MasterMainStoryModel() const { return std::nullopt; }
  virtual std::optional<Ludra::MasterMainChapterModel> MasterMainChapterModel() const { return std::nullopt; }
  virtual std::optional<Ludra::MasterLimitedEventStoryModel> MasterLimitedEventStoryModel() const { return std::nullopt; }
  virtual std::string ChapterTitle() const { return ""; }
  virtual int32_t ChapterNo() const { return 0; }
  virtual std::string StoryTitle() const { return ""; }
  virtual int32_t StoryNo() const { return 0; }
  virtual int32_t LocationId() const { return 0; }
  virtual int32_t SituationId() const { return 0; }
  virtual bool IsMainStory() const { return false; }
  // The scenario names to play, in order.
  virtual std::vector<std::string> AdvScenarioNames() const { return {}; }
};

// A main story: the recollection builds its scenes itself, so it names none.
class StoryRecollectionMainStoryCellData : public StoryRecollectionStoryCellData {
 public:
  StoryRecollectionMainStoryCellData(Ludra::MasterMainChapterModel chapter, Ludra::MainStoryMasterModel story)
      : chapter_(std::move(chapter)), story_(std::move(story)) {}
  std::optional<Ludra::MainStoryMasterModel> MasterMainStoryModel() const override { return story_; }
  std::optional<Ludra::MasterMainChapterModel> MasterMainChapterModel() const override { return chapter_; }
  std::string ChapterTitle() const override { return chapter_.Title(); }
  int32_t ChapterNo() const override { return chapter_.ChapterNo(); }
  std::string StoryTitle() const override { return story_.Title(); }
  int32_t StoryNo() const override { return story_.StoryNo(); }
  int32_t LocationId() const override { return story_.Location(); }
  int32_t SituationId() const override { return story_.Situation(); }
  bool IsMainStory() const override { return true; }

 private:
  Ludra::MasterMainChapterModel chapter_;
  Ludra::MainStoryMasterModel story_;
};

// An event story: the event's name as chapter title; its scenes are the scenes before and after
// the battles of its episodes, by episode number.
class StoryRecollectionEventStoryCellData : public StoryRecollectionStoryCellData {
 public:
  explicit StoryRecollectionEventStoryCellData(Ludra::MasterLimitedEventStoryModel story) : story_(std::move(story)) {}
  std::optional<Ludra::MasterLimitedEventStoryModel> MasterLimitedEventStoryModel() const override { return story_; }
  std::string ChapterTitle() const override;
  std::string StoryTitle() const override { return story_.Name(); }
  int32_t StoryNo() const override { return story_.StoryNo(); }
  int32_t LocationId() const override { return story_.Location(); }
  int32_t SituationId() const override { return story_.Situation(); }
  std::vector<std::string> AdvScenarioNames() const override;

 private:
  Ludra::MasterLimitedEventStoryModel story_;
};

// An event's prologue, titled with the shared prologue text.
class StoryRecollectionStoryScrollViewDataForPrologue : public StoryRecollectionStoryCellData {
 public:
  static constexpr const char* kEventPrologueKey = "StoryRecollection_EventPrologue";
  std::string StoryTitle() const override;
  static std::string GetEventPrologueScenarioName(int32_t eventId);
};

// The prologue of an event with stories, placed where its first story is.
class StoryRecollectionStoryScrollViewDataForEventPrologue : public StoryRecollectionStoryScrollViewDataForPrologue {
 public:
  // `firstStory`: the event's story number 1.
  explicit StoryRecollectionStoryScrollViewDataForEventPrologue(Ludra::MasterLimitedEventStoryModel firstStory)
      : story_(std::move(firstStory)) {}
  std::optional<Ludra::MasterLimitedEventStoryModel> MasterLimitedEventStoryModel() const override { return story_; }
  std::string ChapterTitle() const override;
  int32_t LocationId() const override { return story_.Location(); }
  int32_t SituationId() const override { return story_.Situation(); }
  std::vector<std::string> AdvScenarioNames() const override { return {GetEventPrologueScenarioName(story_.LimitedEventId())}; }

 private:
  Ludra::MasterLimitedEventStoryModel story_;
};

// The prologue of an event without a replayable story, at a fixed mirror place.
class StoryRecollectionStoryScrollViewDataForPrologueOnly : public StoryRecollectionStoryScrollViewDataForPrologue {
 public:
  static constexpr int32_t kLocationId = 65;
  static constexpr int32_t kSituationId = 1;
  explicit StoryRecollectionStoryScrollViewDataForPrologueOnly(std::shared_ptr<const MasterLimitedEvent> event)
      : event_(std::move(event)) {}
  const std::shared_ptr<const Ludra::MasterLimitedEvent>& MasterEvent() const { return event_; }
  std::string ChapterTitle() const override { return event_ ? event_->name : ""; }
  int32_t LocationId() const override { return kLocationId; }
  int32_t SituationId() const override { return kSituationId; }
  std::vector<std::string> AdvScenarioNames() const override {
    return {GetEventPrologueScenarioName(event_ ? event_->limited_event_id : 0)};
  }

 private:
  std::shared_ptr<const Ludra::MasterLimitedEvent> event_;
};

class StoryRecollectionSelectStoryScreenModel : public ScreenModelBase {};

// One chapter of the recollection's tabs: a main chapter or a limited event.
struct StoryRecollectionChapterCellData {
  StoryRecollectionChapterCellData() = default;
  explicit StoryRecollectionChapterCellData(Ludra::MasterMainChapterModel chapter)
      : Type(StoryType::Main), MasterMainChapterModel(std::move(chapter)) {}
  explicit StoryRecollectionChapterCellData(Ludra::MasterLimitedEventModel event)
      : Type(StoryType::Event), MasterLimitedEventModel(std::move(event)) {}
  StoryType Type = StoryType::Main;
  std::optional<Ludra::MasterMainChapterModel> MasterMainChapterModel;
  std::optional<Ludra::MasterLimitedEventModel> MasterLimitedEventModel;
};

// The main tab: the master's chapters, highest id first, of which the player has cleared every
// episode of at least one story.
std::vector<StoryRecollectionChapterCellData> CreateStoryRecollectionChapterCellDataList();
// The event tab: every started event once per name (the lowest id; a re-run never replaces it),
// latest start first.
std::vector<StoryRecollectionChapterCellData> CreateStoryRecollectionEventCellDataList();

}  // namespace Ludra
