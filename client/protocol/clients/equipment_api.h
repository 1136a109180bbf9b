#pragma once
// Equipment end points; they keep the player's equipment list up to date themselves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/unit.records.h"
#include "engine/steps.h"

namespace Ludra {

class EquipmentApi {
 public:
  enum class FlgStatus : int32_t { Normal = 0, Protect = 1 };
  // Removes the sold pieces the server names, then callback(true).
  static engine::Steps RequestEquipmentSellEnumerator(std::vector<std::string> sellEquipIdList,
                                                      std::function<void(bool)> callback);
  // Sets the lock state sent on every piece with that id, then callback(true).
  static engine::Steps RequestEquipmentProtectEnumerator(std::string targetUniqueEquipId, FlgStatus setProtectState,
                                                         std::function<void(bool)> callback);
  static engine::Steps RequestEquipmentLimitExtendEnumerator(int32_t equipmentLimitExtendCount,
                                                             std::function<void(bool)> callback);
  // Removes the consumed pieces, then callback(UpgradeInfo, SuccessStatus).
  static engine::Steps RequestEquipmentUpgradeEnumerator(std::string targetUniqueEquipId,
                                                         std::vector<std::string> sellEquipIdList,
                                                         std::function<void(const std::optional<UpgradeInfo>&, int32_t)> callback,
                                                         std::function<void()> finishResponseCallback);
  // Removes every piece of the player's equipment list whose id is listed.
  static void RemoveEquipment(const std::optional<std::vector<std::string>>& deletedIds);
};

}  // namespace Ludra
