#pragma once
// The replay state of story scenes: where a replay came from (and so where it returns) and the
// queue of scenarios it plays in turn, one story screen each. One instance for the whole run,
// kept across screen changes and scene reloads (reached as
// `LudraScreenManager.TreasureHouseADVPlayModel` would be; the screen manager sits below the
// story library, so the value lives here).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace Ludra {

// Where a replay came from and returns to.
enum class AdvPlayScreenType : int32_t {
  StoryRecollectionMain = 0,
  StoryRecollectionEvent = 1,
  StoryRecollectionPrologue = 2,
  ClosenessCharacter = 3,
};

// The referrer the read report names.
enum class AdventureType : int32_t { Quest = 1, TreasureHouse = 2, Character = 3 };

struct ADVPlayInfo {
  std::string ScenarioAdvName;
  int32_t EpisodeId = 0;  // 0 when none
};

class TreasureHouseADVPlayModel {
 public:
  // The run's one instance (back to a fresh model with every engine run).
  static TreasureHouseADVPlayModel& Instance();

  AdvPlayScreenType ADVPlayScreenType = AdvPlayScreenType::StoryRecollectionMain;
  // The chapter of a main-story replay (0 for events) and the event of an event replay.
  int32_t MainChapterId = 0;
  int32_t LimitedEventId = 0;
  int32_t SelectedClosenessCharacterId = 0;

  // A null or empty name is ignored.
  void EnqueueADVPlayInfo(const std::string& scenarioAdvName, int32_t episodeId);
  // The first record, removed; none when the queue is empty.
  std::optional<ADVPlayInfo> DequeueADVPlayInfo();
  void ClearADVPlayInfoQueue() { queue_.clear(); }
  int32_t ADVPlayInfoQueueSize() const { return static_cast<int32_t>(queue_.size()); }
  const std::deque<ADVPlayInfo>& AdvPlayInfoQueue() const { return queue_; }

 private:
  std::deque<ADVPlayInfo> queue_;
};

// The replay request as the screens that fill it call it: the same one model.
using AdvPlayRequest = TreasureHouseADVPlayModel;

}  // namespace Ludra
