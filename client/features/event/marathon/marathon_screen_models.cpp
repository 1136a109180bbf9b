/*
 * Feeds the marathon screens from the shared parameter record and carries the player's choice back
 * out. The top's model starts with just an event id and answers from the event's master until
 * UpdateEventInfoModel copies the progress pointer. The list rules turn stories and released
 * episodes into cells, last one first. A tapped cell then goes through ChooseEpisode, which fills
 * the record and the local save, and SetQuestStage, which fills the storage the party selection
 * uses.
 */
#include "client/features/event/marathon/marathon_screen_models.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"

namespace Ludra {

// Takes the id alone, so EventInfoModel stays null and the getters give their fallbacks until
// UpdateEventInfoModel is called.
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
  // Asked on every call, so the text changes by itself once the server time passes the end, with
  // no new progress model needed.
  if (EventInfoModel->IsEventOpen())
    return Localization::Format(MarathonEventTextKeys::LimitTime,
                                ServerTimeUtility::GetDateTimeText(EventInfoModel->EventEndTime()));
  return Localization::Format(MarathonEventTextKeys::ResultEndTime,
                              ServerTimeUtility::GetDateTimeText(EventInfoModel->ResultEndDate()));
}

namespace {
// The member pointer lets one check serve the three flags. A null model or a missing record gives
// false, and so does a value such as 2.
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
  // Nothing is sorted here: walking backwards gives highest first just because the input ascends,
  // so 1, 2, 3 becomes 3, 2, 1.
  for (auto it = stories.rbegin(); it != stories.rend(); ++it) {
    MarathonEventStoryCellData cell;
    cell.StoryInfoModel = *it;
    cells.push_back(cell);
  }
  return cells;
}

std::string MarathonEventListRules::StoryCountText(int32_t storyType, int32_t storyNo) {
  // Type 1 alone uses storyNo; the other labels ignore it.
  if (storyType == 1) return Localization::Format("Quest_StoryCount", storyNo);
  if (storyType == 2) return Localization::Get("CharacterQuestLastStory");
  return Localization::Get("Quest_Extra");
}

std::vector<MarathonEventEpisodeCellData> MarathonEventListRules::EpisodeCells(const MarathonEventStoryInfoModel& story) {
  std::vector<MarathonEventEpisodeCellData> cells;
  // The master list drives the outer loop, so the order of the player's records has no effect:
  // master 1 to 4 with released 4, 1, 2 collects 1, 2, 4. A null master list gives no cells.
  if (auto episodes = LimitedEventMasterRepository::GetLimitedEventEpisodeList(story.StoryId()))
    for (const auto& e : *episodes)
      for (const auto& released : story.ReleasedEpisodeInfoModelList())
        if (released->EpisodeId() == e.limited_event_episode_id) {
          MarathonEventEpisodeCellData cell;
          cell.EpisodeMstModel = std::make_shared<MasterLimitedEventEpisodeModel>(e.limited_event_episode_id);
          cell.EpisodeInfoModel = released;
          cells.push_back(cell);
          // One cell per master episode, even if the released list held the same id twice.
          break;
        }
  std::reverse(cells.begin(), cells.end());
  return cells;
}

void MarathonEventListRules::ChooseEpisode(const std::shared_ptr<MarathonEventStoryInfoModel>& story,
                                           const MarathonEventEpisodeCellData& cell) {
  auto& param = MarathonEventScreenParam::Instance();
  param.StoryInfoModel = story;
  param.EpisodeInfoModel = cell.EpisodeInfoModel;
  // The saved model marks a marathon quest of this event in progress (its master row is not
  // stored): the battle's way back reads it to return to this event's selections.
  QuestLimitedEventModel event;
  // Without a story, or a story without its master row, the event id of the parameter record is
  // used instead.
  event.LimitedEventId = story && story->StoryMst() ? story->StoryMst()->limited_event_id : param.EventId();
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.SetLimitedEventModel(event);
  LudraLocalSaveManager::SaveLocalData();
}

void MarathonEventListRules::SetQuestStage(const MarathonEventEpisodeCellData& cell) {
  auto& stage = QuestStageStorageModel::Instance();
  // A cell without a record selects episode 0, and one without a master row gets multi/solo type
  // 0.
  const int32_t episodeId = cell.EpisodeInfoModel ? cell.EpisodeInfoModel->EpisodeId() : 0;
  stage.SetSelectedEpidodeId(episodeId);
  stage.SetQuestType(QuestType::Marathon);
  const int32_t soloType =
      cell.EpisodeMstModel && cell.EpisodeMstModel->MasterData() ? cell.EpisodeMstModel->MasterData()->multi_solo_type : 0;
  stage.SetMultiSoloType(static_cast<MultiSoloType>(soloType));
  stage.SetEpisodeInfoModelBase(cell.EpisodeInfoModel);
}

MarathonEventStorySelectModel::MarathonEventStorySelectModel()
    : MasterEventStoryList(LimitedEventMasterRepository::GetAllLimitedEventStoryList(EventInfoModel->EventId())) {}

}  // namespace Ludra
