#pragma once
// The lookups of the consumable items (item.records) that the shops, missions and screens use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/item.records.h"

namespace Ludra {

class MasterStaminaItemRepository {
 public:
  static std::shared_ptr<const MasterStaminaItem> GetStaminaItem(int32_t id);
  // The first item of the group in stored order.
  static std::shared_ptr<const MasterStaminaItem> GetStaminaItemByGroupId(int32_t id);
};

class MasterUnlockKeyItemRepository {
 public:
  static std::shared_ptr<const MasterUnlockKeyItem> GetUnlockKeyItem(int32_t id);
  static RecordList<MasterUnlockKeyItem> GetAllUnlockKeyItem();
};

}  // namespace Ludra
