/*
 * Answers equipment questions from the shared player data and the configuration, holding no state
 * of its own. Absent player data counts as no stones held and no pieces worn. The purchase flow
 * goes from a one-unit stone check to either the shortage popup or the slot popup, whose OK starts
 * the request on the caller's host; the answer then shows the completion popup and runs the
 * follow-up.
 */
#include "client/features/equipment/equip_utility.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equipment_extension_purchase_popup.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

std::string EquipUtility::RarityStarString(int32_t rarity) {
  if (rarity < 1 || rarity > 5) {
    Zel::Common::DebugLog::LogError("no star text for equipment rarity " + std::to_string(rarity));
    return "";
  }
  // The keys start at rarity 1, so the index is one lower: rarity 3 reads entry 2.
  return Localization::Get(kRarityStarKeys[rarity - 1]);
}

int32_t EquipUtility::HighestCautionRarity(const std::vector<std::shared_ptr<EquipmentInfoModel>>& pieces) {
  // Null entries and rarities outside the caution range leave the maximum alone, so rarities 2, 5,
  // 3 give 5 and 1, 2 give 0.
  int32_t highest = 0;
  for (const auto& m : pieces)
    if (m && IsCautionRarity(m->Rarity())) highest = std::max(highest, m->Rarity());
  return highest;
}

bool EquipUtility::IsEquipEdit(const std::string& uniqueEquipId, const std::vector<std::string>& worn) {
  // The list may carry an entry for an empty slot, so an empty id is refused before the search;
  // otherwise it could match that entry and count as worn.
  return !uniqueEquipId.empty() && std::find(worn.begin(), worn.end(), uniqueEquipId) != worn.end();
}

std::vector<std::string> EquipUtility::GetPartyUnitEquipmentList() {
  std::vector<std::string> out;
  const auto& player = DataManager::PlayerData();
  if (!player) return out;
  for (const auto& party : player->PartyList)
    for (const auto& slot : party.PartySlotInfoList.value_or(std::vector<PartySlotInfo>{})) {
      std::string id = slot.PlayerEquipmentId.value_or("");
      // A linear search instead of a set keeps the order of first appearance.
      if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    }
  return out;
}

bool EquipUtility::IsEquipmentLimitExtend() {
  // Compares the slots bought, not the total limit, and strictly: with 50 purchasable, 49 bought
  // still passes and 50 does not.
  return PlayerManager::PlayerModel().PurchaseEquipmentLimit() < GameConfigRepository::EquipmentLimitExtendLimit();
}

bool EquipUtility::IsPurchaseEquipmentExtend() {
  const auto& player = DataManager::PlayerData();
  int64_t held = player ? int64_t{player->StoneInfo.Free} + player->StoneInfo.Paid : 0;
  // The price of one unit is enough here; the popup itself checks whether further units can be
  // paid.
  return held >= GameConfigRepository::EquipmentLimitExtendPrice();
}

void EquipUtility::OpenEquipmentExtensionPurchasePopup(engine::MonoBehaviour* host, std::function<void()> afterPurchase) {
  const int32_t price = GameConfigRepository::EquipmentLimitExtendPrice();
  if (!IsPurchaseEquipmentExtend()) {
    const auto& player = DataManager::PlayerData();
    Popups::ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(
        Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone, Localization::Get(kExtensionStoneShortageTitleKey),
        player ? player->StoneInfo.Paid : 0, player ? player->StoneInfo.Free : 0, price);
    return;
  }
  // A reference instead of the raw pointer lets the purchase callback notice that the host has
  // gone and send nothing.
  engine::Ref<engine::MonoBehaviour> owner(host);
  auto* popup = LudraPopupManager::CreateOncePopup<EquipmentExtensionPurchasePopup>(
      EquipmentExtensionPurchasePopup::PrefabPath, [owner, afterPurchase](EquipmentExtensionPurchasePopup* p) {
        p->Initialize();
        p->SetPurchaseAction([owner, afterPurchase](int32_t count) {
          if (!owner) return;
          engine::Steps request = EquipmentApi::RequestEquipmentLimitExtendEnumerator(count, [count, afterPurchase](bool) {
            const int32_t now = PlayerManager::PlayerModel().EquipmentLimit();
            // The limit just read is taken to include the new slots, so the old one is worked
            // back: 120 now, after 2 units of 10, gives 100.
            const int32_t before = now - count * GameConfigRepository::EquipmentLimitExtendCount();
            auto* done = CommonPopupUtility::CreateLudraSimplePopupS([before, now](Popups::LudraSimplePopup* s) {
              s->SetTitleText(Localization::Get(kExtensionDoneTitleKey));
              s->SetText(Localization::Format(kExtensionDoneTextKey, before, now));
              s->SetOkButton(nullptr);
            });
            if (done) done->Open();
            Zel::Common::SafeCall(afterPurchase);
          });
          // Runs on the host because the popup closes itself right after this callback returns.
          owner->StartCoroutine(request);
        });
      });
  if (popup) popup->Open();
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
