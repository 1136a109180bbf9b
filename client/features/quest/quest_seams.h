#pragma once
// What the quest screens need of areas that are built later or sit beside them (equipment,
// missions, events, platform integration). Each hook answers as "not there" until its owner's
// install function fills it; tests put recording stand-ins in. Reset each engine run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace engine {
class MonoBehaviour;
}

namespace Ludra {

// The reward popup after a battle-less episode's first reading (the missions area draws it).
struct QuestRewardPopupRequest {
  std::string Title, Text, ButtonText;
  // The first reward of the answer; none when the answer listed nothing.
  std::shared_ptr<RewardInfoModel> Item;
  std::function<void()> OnButton;
};

struct QuestSeams {
  // The equipment area's check of the equipment limit, as an entry of the start checks' queue;
  // none: the equipment limit is not checked.
  static engine::Hook<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour*)>& EquipmentCountLimitCommand();
  // Opens the reward popup; unset: a small simple popup with the title, text and button.
  static engine::Hook<void(QuestRewardPopupRequest)>& OpenRewardPopup();
  // Whether the review lead row of a main-story clear applies to this device (platform area;
  // unset: no).
  static engine::Hook<bool()>& IsLeadMainStoryClear();
  // Asks the platform for a store review prompt.
  static engine::Hook<void(bool)>& TryReview();
  // The events area's review check after a marathon story's first reading.
  static engine::Hook<void(engine::MonoBehaviour*)>& MarathonCheckStoreReview();
  // Fetches asset keys behind the loading display and its bar; unset: the download utility.
  static engine::Hook<engine::Steps(std::vector<std::string>)>& DownloadAssets();
  // Runs the download hook (or the download utility) on `keys`.
  static engine::Steps DownloadAssetsWithLoadingAndBar(std::vector<std::string> keys);
};

}  // namespace Ludra
