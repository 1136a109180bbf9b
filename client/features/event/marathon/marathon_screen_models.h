#pragma once
// The marathon screens' models: the top's (texts, flags and the next reward forwarded from the
// shared progress model), the story and episode selections', and the episode cell data with its
// mission face. Each takes the parameter record's progress model when it is created.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/features/event/marathon/limited_event_models.h"
#include "client/screens/screen_presenter_base.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

namespace Ludra {

// Localisation keys of the top's period texts (the project's own).
struct MarathonEventTextKeys {
  static constexpr const char* ResultStartTime = "MarathonEventResultStartTimeText";  // {0}: the result start
  static constexpr const char* LimitTime = "MarathonEventLimitTimeText";              // {0}: the end
  static constexpr const char* ResultEndTime = "MarathonEventResultEndTimeText";      // {0}: the result end
};

class MarathonEventInfoModel : public ScreenModelBase {
 public:
  MarathonEventInfoModel();
  int32_t EventId = 0;
  std::shared_ptr<LimitedEventProgressModel> EventInfoModel;
  // Takes the parameter record's progress model (after SetMarathonEventInfo).
  void UpdateEventInfoModel();

  std::string EventTitle() const;
  std::string Description() const;
  std::string EventResultStartTime() const;
  // The time to the end while the event is open, else the result end.
  std::string LimitTime() const;
  int32_t MyRanking() const { return EventInfoModel ? EventInfoModel->Ranking() : 0; }
  bool IsAggregate() const { return EventInfoModel && EventInfoModel->IsAggregate(); }
  bool IsEventEnd() const { return EventInfoModel && EventInfoModel->IsEventEnd(); }
  bool IsRankingOut() const { return !EventInfoModel || EventInfoModel->IsRankingOut(); }
  int32_t TotalPoint() const { return EventInfoModel ? EventInfoModel->Point() : 0; }
  int32_t NextRewardPoint() const { return EventInfoModel ? EventInfoModel->NextRewardPoint() : 0; }
  std::shared_ptr<const MasterLimitedEventPointReward> NextPointRewardMst() const {
    return EventInfoModel ? EventInfoModel->NextPointRewardMst() : nullptr;
  }
  std::shared_ptr<RewardInfoModel> NextPointRewardInfoModel() const {
    return EventInfoModel ? EventInfoModel->NextPointRewardInfoModel() : nullptr;
  }
  bool IsExchange() const { return EventInfoModel && EventInfoModel->IsExchange(); }
  int32_t MedalId() const { return EventInfoModel ? EventInfoModel->MedalId() : 0; }
  bool PointRankingFlg() const { return EventInfoModel && EventInfoModel->PointRankingFlg(); }
  bool PointRewardFlg() const { return EventInfoModel && EventInfoModel->PointRewardFlg(); }
  // From the progress model's master model, or a master model of EventId while there is none.
  bool IsTravelReward() const { return Master().IsTravelReward(); }
  int32_t TutorialPopupId() const { return Master().TutorialPopupId(); }
  bool IsHighestLimitedEventEpisodeId() const { return HighestLimitedEventEpisodeId() != 0; }
  int32_t HighestLimitedEventEpisodeId() const { return EventInfoModel ? EventInfoModel->HighestLimitedEventEpisodeId() : 0; }

 private:
  MasterLimitedEventModel Master() const;
};

struct MarathonEventStoryCellData : ScrollView::CeilingFitCellData {
  std::shared_ptr<MarathonEventStoryInfoModel> StoryInfoModel;
};

struct MarathonEventEpisodeCellData : ScrollView::CeilingFitCellData {
  std::shared_ptr<MarathonEventEpisodeMstModel> EpisodeMstModel;
  std::shared_ptr<LimitedEventEpisodeInfoModel> EpisodeInfoModel;
  bool IsMissionView = false;
  void SetMissionView(bool v) { IsMissionView = v; }
  // The record's evaluation flags equal 1 (false without a record).
  bool EvaluationClearFlg1() const;
  bool EvaluationClearFlg2() const;
  bool EvaluationClearFlg3() const;
  std::array<bool, 3> EvaluationIdClearFlgList() const {
    return {EvaluationClearFlg1(), EvaluationClearFlg2(), EvaluationClearFlg3()};
  }
  std::vector<int32_t> EvaluationIdList() const {
    return EpisodeMstModel ? EpisodeMstModel->EvaluationIdList() : std::vector<int32_t>{0, 0, 0};
  }
};

// What the story and episode selections forward of the shared progress model.
class MarathonEventSelectModelBase : public ScreenModelBase {
 public:
  MarathonEventSelectModelBase() : EventInfoModel(MarathonEventScreenParam::Instance().EventInfoModel) {}
  std::shared_ptr<LimitedEventProgressModel> EventInfoModel;
  int32_t TotalPoint() const { return EventInfoModel->Point(); }
  int32_t NextRewardPoint() const { return EventInfoModel->NextRewardPoint(); }
  std::shared_ptr<const MasterLimitedEventPointReward> NextPointRewardMst() const { return EventInfoModel->NextPointRewardMst(); }
  std::shared_ptr<RewardInfoModel> NextPointRewardInfoModel() const { return EventInfoModel->NextPointRewardInfoModel(); }
  bool IsTravelReward() const { return EventInfoModel->LimitedEventModel().IsTravelReward(); }
  int32_t EventId() const { return EventInfoModel->EventId(); }
};

class MarathonEventStorySelectModel : public MarathonEventSelectModelBase {
 public:
  MarathonEventStorySelectModel();
  RecordList<MasterLimitedEventStory> MasterEventStoryList;
  MarathonEventStoryCellData FocusedCellData;
};

// How the story and episode selections fill their lists.
struct MarathonEventListRules {
  // One cell per story, the highest StoryNo first (the story list comes in ascending order).
  static std::vector<MarathonEventStoryCellData> StoryCells(
      const std::vector<std::shared_ptr<MarathonEventStoryInfoModel>>& stories);
  // The story cell's count text: type 1 its number, type 2 the last-story label, any other the
  // extra label.
  static std::string StoryCountText(int32_t storyType, int32_t storyNo);
  // The story's released episodes in reverse master order (locked ones are not shown), episode face.
  static std::vector<MarathonEventEpisodeCellData> EpisodeCells(const MarathonEventStoryInfoModel& story);
  // An episode cell tapped: the parameter record takes the story and the episode, and the event's
  // master model is written to the device before any quest confirmation (saved).
  static void ChooseEpisode(const std::shared_ptr<MarathonEventStoryInfoModel>& story, const MarathonEventEpisodeCellData& cell);
  // The quest stage storage for the party selection: the episode, quest type Marathon, the
  // episode's co-op/solo type and the episode model.
  static void SetQuestStage(const MarathonEventEpisodeCellData& cell);
};

class MarathonEventEpisodeSelectModel : public MarathonEventSelectModelBase {
 public:
  bool IsMissionView = false;
  std::shared_ptr<MarathonEventStoryInfoModel> StoryInfoModel;
  MarathonEventEpisodeCellData FocusedCellData;
};

}  // namespace Ludra
