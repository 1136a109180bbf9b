/*
 * Answers questions about stamina items, unlock keys and investigation time-savers by handing one
 * column-and-value pair, or an empty list of pairs, to the master database. The repositories hold
 * no state of their own, so each call goes through the database instance.
 */
#include "client/data/master/tables/item_master.h"

namespace Ludra {

std::shared_ptr<const MasterInvestigationTimesavingItem> MasterInvestigationTimesavingItem::GetMasterInvestigationTimesavingItem(
    int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterInvestigationTimesavingItem>(
      std::vector<SearchMasterData>{{"investigation_timesaving_item_id", id}});
}

std::shared_ptr<const MasterStaminaItem> MasterStaminaItemRepository::GetStaminaItem(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterStaminaItem>(std::vector<SearchMasterData>{{"stamina_item_id", id}});
}

std::shared_ptr<const MasterStaminaItem> MasterStaminaItemRepository::GetStaminaItemByGroupId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterStaminaItem>(std::vector<SearchMasterData>{{"group_id", id}});
}

std::shared_ptr<const MasterUnlockKeyItem> MasterUnlockKeyItemRepository::GetUnlockKeyItem(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterUnlockKeyItem>(std::vector<SearchMasterData>{{"unlock_key_item_id", id}});
}

RecordList<MasterUnlockKeyItem> MasterUnlockKeyItemRepository::GetAllUnlockKeyItem() {
  // An empty list of pairs sets no condition, so the whole table comes back.
  return MasterDataDatabase::Instance()->FetchAll<MasterUnlockKeyItem>(std::vector<SearchMasterData>{});
}

}  // namespace Ludra

namespace Ludra {

// Compares the row's group, not its own id, so several items can count as stamina recovery.
bool MasterStaminaItem::IsStaminaRecoveryItem() const { return group_id == static_cast<int32_t>(MasterStaminaGroupId::Stamina); }
bool MasterStaminaItem::IsApRecoveryItem() const { return group_id == static_cast<int32_t>(MasterStaminaGroupId::Ap); }

}  // namespace Ludra
