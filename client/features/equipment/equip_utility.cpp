#include "client/features/equipment/equip_utility.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

std::string EquipUtility::RarityStarString(int32_t rarity) {
  if (rarity < 1 || rarity > 5) {
    Zel::Common::DebugLog::LogError("no star text for equipment rarity " + std::to_string(rarity));
    return "";
  }
  return Localization::Get(kRarityStarKeys[rarity - 1]);
}

std::vector<std::string> EquipUtility::GetPartyUnitEquipmentList() {
  std::vector<std::string> out;
  const auto& player = DataManager::PlayerData();
  if (!player) return out;
  for (const auto& party : player->PartyList)
    for (const auto& slot : party.PartySlotInfoList.value_or(std::vector<PartySlotInfo>{})) {
      std::string id = slot.PlayerEquipmentId.value_or("");
      if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
  return out;
}

bool EquipUtility::IsEquipmentLimitExtend() {
  return PlayerManager::PlayerModel().PurchaseEquipmentLimit() < GameConfigRepository::EquipmentLimitExtendLimit();
}

bool EquipUtility::IsPurchaseEquipmentExtend() {
  const auto& player = DataManager::PlayerData();
  int64_t held = player ? int64_t{player->StoneInfo.Free} + player->StoneInfo.Paid : 0;
  return held >= GameConfigRepository::EquipmentLimitExtendPrice();
}

std::vector<std::shared_ptr<EquipmentInfoModel>> EquipUtility::CreatePlayerEquipDataModelList() {
  return PlayerManager::PlayerModel().GetEquipInfoModelList();
}

std::vector<std::string> EquipUtility::LockedUniqueIds() {
  std::vector<std::string> out;
  for (const auto& m : CreatePlayerEquipDataModelList())
    if (m && m->IsLock()) out.push_back(m->UniqueEquipId());
  return out;
}

}  // namespace Ludra
