#include "client/features/event/marathon/marathon_screen_models.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"

namespace Ludra {

MarathonEventInfoModel::MarathonEventInfoModel() : EventId(MarathonEventScreenParam::Instance().EventId()) {}

void MarathonEventInfoModel::UpdateEventInfoModel() { EventInfoModel = MarathonEventScreenParam::Instance().EventInfoModel; }

MasterLimitedEventModel MarathonEventInfoModel::Master() const {
  return EventInfoModel ? EventInfoModel->LimitedEventModel() : MasterLimitedEventModel(EventId);
}

std::string MarathonEventInfoModel::EventTitle() const { return Master().Name(); }
std::string MarathonEventInfoModel::Description() const { return Master().Description(); }

std::string MarathonEventInfoModel::EventResultStartTime() const {
  if (!EventInfoModel) return "";
  return Localization::Format(MarathonEventTextKeys::ResultStartTime,
                              ServerTimeUtility::GetDateTimeText(EventInfoModel->ResultStartTime()));
}

std::string MarathonEventInfoModel::LimitTime() const {
  if (!EventInfoModel) return "";
  if (EventInfoModel->IsEventOpen())
    return Localization::Format(MarathonEventTextKeys::LimitTime,
                                ServerTimeUtility::GetDateTimeText(EventInfoModel->EventEndTime()));
  return Localization::Format(MarathonEventTextKeys::ResultEndTime,
                              ServerTimeUtility::GetDateTimeText(EventInfoModel->ResultEndDate()));
}

namespace {
bool MarathonEpisodeFlag(const std::shared_ptr<LimitedEventEpisodeInfoModel>& model, int32_t LimitedEventEpisodeInfo::*flag) {
  return model && model->EpisodeInfo() && (*model->EpisodeInfo()).*flag == 1;
}
}  // namespace

bool MarathonEventEpisodeCellData::EvaluationClearFlg1() const {
  return MarathonEpisodeFlag(EpisodeInfoModel, &LimitedEventEpisodeInfo::EvaluationId1ClearFlg);
}
bool MarathonEventEpisodeCellData::EvaluationClearFlg2() const {
  return MarathonEpisodeFlag(EpisodeInfoModel, &LimitedEventEpisodeInfo::EvaluationId2ClearFlg);
}
bool MarathonEventEpisodeCellData::EvaluationClearFlg3() const {
  return MarathonEpisodeFlag(EpisodeInfoModel, &LimitedEventEpisodeInfo::EvaluationId3ClearFlg);
}

std::vector<MarathonEventStoryCellData> MarathonEventListRules::StoryCells(
    const std::vector<std::shared_ptr<MarathonEventStoryInfoModel>>& stories) {
  std::vector<MarathonEventStoryCellData> cells;
  for (auto it = stories.rbegin(); it != stories.rend(); ++it) {
    MarathonEventStoryCellData cell;
    cell.StoryInfoModel = *it;
    cells.push_back(cell);
  }
  return cells;
}

std::string MarathonEventListRules::StoryCountText(int32_t storyType, int32_t storyNo) {
  if (storyType == 1) return Localization::Format("Quest_StoryCount", storyNo);
  if (storyType == 2) return Localization::Get("CharacterQuestLastStory");
  return Localization::Get("Quest_Extra");
}

std::vector<MarathonEventEpisodeCellData> MarathonEventListRules::EpisodeCells(const MarathonEventStoryInfoModel& story) {
  std::vector<MarathonEventEpisodeCellData> cells;
  if (auto episodes = LimitedEventMasterRepository::GetLimitedEventEpisodeList(story.StoryId()))
    for (const auto& e : *episodes)
      for (const auto& released : story.ReleasedEpisodeInfoModelList())
        if (released->EpisodeId() == e.limited_event_episode_id) {
          MarathonEventEpisodeCellData cell;
          cell.EpisodeMstModel = std::make_shared<MasterLimitedEventEpisodeModel>(e.limited_event_episode_id);
          cell.EpisodeInfoModel = released;
          cells.push_back(cell);
          break;
        }
  std::reverse(cells.begin(), cells.end());
  return cells;
}

MarathonEventStorySelectModel::MarathonEventStorySelectModel()
    : MasterEventStoryList(LimitedEventMasterRepository::GetAllLimitedEventStoryList(EventInfoModel->EventId())) {}

}  // namespace Ludra
