#include "client/features/event/marathon/marathon_screen_models.h"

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
  return Localization::Format(MarathonEventTextKeys::ResultStartTime, ServerTimeUtility::GetDateTimeText(EventInfoModel->ResultStartTime()));
}

std::string MarathonEventInfoModel::LimitTime() const {
  if (!EventInfoModel) return "";
  if (EventInfoModel->IsEventOpen())
    return Localization::Format(MarathonEventTextKeys::LimitTime, ServerTimeUtility::GetDateTimeText(EventInfoModel->EventEndTime()));
  return Localization::Format(MarathonEventTextKeys::ResultEndTime, ServerTimeUtility::GetDateTimeText(EventInfoModel->ResultEndDate()));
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

MarathonEventStorySelectModel::MarathonEventStorySelectModel()
    : MasterEventStoryList(LimitedEventMasterRepository::GetAllLimitedEventStoryList(EventInfoModel->EventId())) {}

}  // namespace Ludra
