/*
 * Keeps the quest screens' hooks and gives access to them by reference, so that filling one
 * through its accessor is seen by every later caller. The hooks share one store that is reset for
 * each engine run. DownloadAssetsWithLoadingAndBar is the one function here that runs a hook
 * itself, with a fallback when it is unset.
 */
#include "client/features/quest/quest_seams.h"

#include "client/resources/files/download_utility.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
struct QuestSeamSlots {
  engine::Hook<void(QuestRewardPopupRequest)> reward;
  engine::Hook<bool()> leadMainStory;
  engine::Hook<void(bool)> review;
  engine::Hook<void(engine::MonoBehaviour*)> marathonReview;
  engine::Hook<engine::Steps(std::vector<std::string>)> download;
};
QuestSeamSlots& QuestSeamsSlots() {
  static engine::RunResetValue<QuestSeamSlots> v;
  return *v;
}
}  // namespace

// This hook has no slot in the store above; it is the one CapacityCheckServices owns, so setting
// it here sets it there too.
auto QuestSeams::EquipmentCountLimitCommand() -> engine::Hook<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour*)>& {
  return CapacityCheckServices::EquipmentCountLimitCommand();
}
auto QuestSeams::OpenRewardPopup() -> engine::Hook<void(QuestRewardPopupRequest)>& { return QuestSeamsSlots().reward; }
auto QuestSeams::IsLeadMainStoryClear() -> engine::Hook<bool()>& { return QuestSeamsSlots().leadMainStory; }
auto QuestSeams::TryReview() -> engine::Hook<void(bool)>& { return QuestSeamsSlots().review; }
auto QuestSeams::MarathonCheckStoreReview() -> engine::Hook<void(engine::MonoBehaviour*)>& {
  return QuestSeamsSlots().marathonReview;
}

auto QuestSeams::DownloadAssets() -> engine::Hook<engine::Steps(std::vector<std::string>)>& { return QuestSeamsSlots().download; }
engine::Steps QuestSeams::DownloadAssetsWithLoadingAndBar(std::vector<std::string> keys) {
  if (auto& hook = DownloadAssets()) {
    // `keys` is moved away here, which is fine because this branch ends with co_return and does
    // not reach the fallback. The steps are held in a local so that they live in the coroutine
    // across the yield.
    engine::Steps s = hook(std::move(keys));
    co_yield s;
    co_return;
  }
  engine::Steps s = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::move(keys), nullptr);
  co_yield s;
}

}  // namespace Ludra
