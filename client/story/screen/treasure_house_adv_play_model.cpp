/*
 * Fills and drains the replay queue first in, first out; a scenario queued twice is handed out
 * twice.
 */
#include "client/story/screen/treasure_house_adv_play_model.h"

#include "engine/run_reset_value.h"

namespace Ludra {

TreasureHouseADVPlayModel& TreasureHouseADVPlayModel::Instance() {
  static engine::RunResetValue<TreasureHouseADVPlayModel> model;
  return *model;
}

void TreasureHouseADVPlayModel::EnqueueADVPlayInfo(const std::string& scenarioAdvName, int32_t episodeId) {
  if (scenarioAdvName.empty()) return;
  queue_.push_back({scenarioAdvName, episodeId});
}

std::optional<ADVPlayInfo> TreasureHouseADVPlayModel::DequeueADVPlayInfo() {
  if (queue_.empty()) return std::nullopt;
  // Moved out before pop_front, which destroys the front element and any reference to it.
  ADVPlayInfo first = std::move(queue_.front());
  queue_.pop_front();
  return first;
}

}  // namespace Ludra
