#include "client/features/quest/quest_seams.h"

#include "client/resources/files/download_utility.h"
#include "client/ui/common/popups/material_limit_notify_command.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
struct QuestSeamSlots {
  std::function<void(QuestRewardPopupRequest)> reward;
  std::function<bool()> leadMainStory;
  std::function<void(bool)> review;
  std::function<void(engine::MonoBehaviour*)> marathonReview;
  std::function<engine::Steps(std::vector<std::string>)> download;
};
QuestSeamSlots& QuestSeamsSlots() {
  static engine::RunResetValue<QuestSeamSlots> v;
  return *v;
}
}  // namespace

std::function<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour*)>& QuestSeams::EquipmentCountLimitCommand() {
  return CapacityCheckServices::EquipmentCountLimitCommand();
}
std::function<void(QuestRewardPopupRequest)>& QuestSeams::OpenRewardPopup() { return QuestSeamsSlots().reward; }
std::function<bool()>& QuestSeams::IsLeadMainStoryClear() { return QuestSeamsSlots().leadMainStory; }
std::function<void(bool)>& QuestSeams::TryReview() { return QuestSeamsSlots().review; }
std::function<void(engine::MonoBehaviour*)>& QuestSeams::MarathonCheckStoreReview() { return QuestSeamsSlots().marathonReview; }

std::function<engine::Steps(std::vector<std::string>)>& QuestSeams::DownloadAssets() { return QuestSeamsSlots().download; }
engine::Steps QuestSeams::DownloadAssetsWithLoadingAndBar(std::vector<std::string> keys) {
  if (auto& hook = DownloadAssets()) {
    engine::Steps s = hook(std::move(keys));
    co_yield s;
    co_return;
  }
  engine::Steps s = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::move(keys), nullptr);
  co_yield s;
}

}  // namespace Ludra
