/*
 * Builds the equipment requests and hands each one to ApiClientPattern::SuccessOnly together with
 * a lambda that handles the successful answer. For a sale, an upgrade and a protect change, that
 * lambda first edits the equipment list held by DataManager and then calls the caller's callback,
 * so the callback sees the list already changed. The limit extension only reports success and
 * leaves the list alone.
 */
#include "client/protocol/clients/equipment_api.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

// Each id gets its own erase-remove pass, so duplicates go too and an unknown id changes nothing:
// a list a, b, a, c with the ids a, c, zz leaves b. Pieces without an id are kept. Erasing shifts
// the later pieces, so references and iterators into the list must not be held across this call.
void EquipmentApi::RemoveEquipment(const std::optional<std::vector<std::string>>& deletedIds) {
  if (!deletedIds) return;
  auto& list = DataManager::MutablePlayerData().EquipmentList;
  for (const std::string& id : *deletedIds)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const EquipmentInfo& e) { return e.PlayerEquipmentId && *e.PlayerEquipmentId == id; }),
               list.end());
}

engine::Steps EquipmentApi::RequestEquipmentSellEnumerator(std::vector<std::string> sellEquipIdList,
                                                           std::function<void(bool)> callback) {
  RequestEquipmentSell request;
  request.SellPlayerEquipmentIdList = std::move(sellEquipIdList);
  return ApiClientPattern::SuccessOnly<RequestEquipmentSell, ResponseEquipmentSell>(
      std::move(request), [callback](const ResponseEquipmentSell& r) {
        // The ids come from the answer, not from the request, so a piece that was sent but is not
        // named in the answer stays in the list.
        RemoveEquipment(r.DeletedPlayerEquipmentIdList);
        Zel::Common::SafeCall(callback, true);
      });
}

engine::Steps EquipmentApi::RequestEquipmentProtectEnumerator(std::string targetUniqueEquipId, FlgStatus setProtectState,
                                                              std::function<void(bool)> callback) {
  RequestEquipmentProtect request;
  request.PlayerEquipmentId = targetUniqueEquipId;
  request.ProtectFlg = static_cast<int32_t>(setProtectState);
  return ApiClientPattern::SuccessOnly<RequestEquipmentProtect, ResponseEquipmentProtect>(
      std::move(request), [callback, targetUniqueEquipId, setProtectState](const ResponseEquipmentProtect&) {
        for (auto& e : DataManager::MutablePlayerData().EquipmentList)
          if (e.PlayerEquipmentId && *e.PlayerEquipmentId == targetUniqueEquipId)
            e.ProtectFlg = static_cast<int32_t>(setProtectState);
        Zel::Common::SafeCall(callback, true);
      });
}

engine::Steps EquipmentApi::RequestEquipmentLimitExtendEnumerator(int32_t equipmentLimitExtendCount,
                                                                  std::function<void(bool)> callback) {
  RequestEquipmentLimitExtend request;
  request.EquipmentLimitExtendCount = equipmentLimitExtendCount;
  return ApiClientPattern::SuccessOnly<RequestEquipmentLimitExtend, ResponseEquipmentLimitExtend>(
      std::move(request), [callback](const ResponseEquipmentLimitExtend&) { Zel::Common::SafeCall(callback, true); });
}

engine::Steps EquipmentApi::RequestEquipmentUpgradeEnumerator(
    std::string targetUniqueEquipId, std::vector<std::string> sellEquipIdList,
    std::function<void(const std::optional<UpgradeInfo>&, int32_t)> callback, std::function<void()> finishResponseCallback) {
  RequestEquipmentUpgrade request;
  request.BasePlayerEquipmentId = std::move(targetUniqueEquipId);
  request.MaterialPlayerEquipmentIdList = std::move(sellEquipIdList);
  ApiClientPattern::Options options;
  options.onFinish = std::move(finishResponseCallback);
  return ApiClientPattern::SuccessOnly<RequestEquipmentUpgrade, ResponseEquipmentUpgrade>(
      std::move(request),
      [callback](const ResponseEquipmentUpgrade& r) {
        // The list is only shortened here; UpgradeInfo may be empty and is passed on without being
        // written to the player data.
        RemoveEquipment(r.DeletedPlayerEquipmentIdList);
        Zel::Common::SafeCall(callback, r.UpgradeInfo, r.SuccessStatus);
      },
      options);
}

}  // namespace Ludra
