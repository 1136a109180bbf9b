#pragma once
// Consumable items: stamina and action-point recovery, player experience boosts, quest unlock
// keys and investigation time savers, with the lookups the shops, missions and screens use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"

namespace Ludra {

enum class MasterStaminaGroupId : int32_t { Stamina = 1, Ap = 2 };
enum class StaminaRecoverType : int32_t { Ratio = 1, Count = 2 };

struct MasterStaminaItem : MasterData<MasterStaminaItem> {
  static constexpr const char* kTableName = "master_stamina_item";
  int32_t stamina_item_id = 0;
  std::string name;
  std::string description;
  int32_t group_id = 0;
  int32_t recover_type = 0;
  int32_t recover_count = 0;
  int32_t limit_time_type = 0;
  std::string limit_date;
  ENGINE_RECORD(MasterStaminaItem, stamina_item_id, name, description, group_id, recover_type, recover_count, limit_time_type, limit_date)

  int32_t StaminaItemId() const { return stamina_item_id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  int32_t GroupId() const { return group_id; }
  int32_t RecoverType() const { return recover_type; }
  int32_t RecoverCount() const { return recover_count; }
  int32_t LimitTimeType() const { return limit_time_type; }
  const std::string& LimitDate() const { return limit_date; }

  bool IsStaminaRecoveryItem() const { return group_id == static_cast<int32_t>(MasterStaminaGroupId::Stamina); }
  bool IsApRecoveryItem() const { return group_id == static_cast<int32_t>(MasterStaminaGroupId::Ap); }
};

struct MasterPlayerBoostItem : MasterData<MasterPlayerBoostItem> {
  static constexpr const char* kTableName = "master_player_boost_item";
  int32_t boost_item_id = 0;
  std::string name;
  std::string description;
  int32_t boost_item_type = 0;
  int32_t boost_rate = 0;
  std::string limit_time_nomal;
  std::string limit_time_vip;
  int32_t limit_time_type = 0;
  std::string open_time;
  ENGINE_RECORD(MasterPlayerBoostItem, boost_item_id, name, description, boost_item_type, boost_rate, limit_time_nomal, limit_time_vip, limit_time_type, open_time)

  int32_t BoostItemId() const { return boost_item_id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  int32_t BoostItemType() const { return boost_item_type; }
  int32_t BoostRate() const { return boost_rate; }
  const std::string& LimitTimeNomal() const { return limit_time_nomal; }
  const std::string& LimitTimeVip() const { return limit_time_vip; }
  int32_t LimitTimeType() const { return limit_time_type; }
  const std::string& OpenTime() const { return open_time; }
};

struct MasterUnlockKeyItem : MasterData<MasterUnlockKeyItem> {
  static constexpr const char* kTableName = "master_unlock_key_item";
  int32_t unlock_key_item_id = 0;
  std::string name;
  std::string description;
  ENGINE_RECORD(MasterUnlockKeyItem, unlock_key_item_id, name, description)

  int32_t UnlockKeyItemId() const { return unlock_key_item_id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
};

struct MasterInvestigationTimesavingItem : MasterData<MasterInvestigationTimesavingItem> {
  static constexpr const char* kTableName = "master_investigation_timesaving_item";
  int32_t investigation_timesaving_item_id = 0;
  std::string name;
  std::string description;
  int32_t timesaving_seconds = 0;
  ENGINE_RECORD(MasterInvestigationTimesavingItem, investigation_timesaving_item_id, name, description, timesaving_seconds)

  int32_t InvestigationTimesavingItemId() const { return investigation_timesaving_item_id; }
  const std::string& Name() const { return name; }
  const std::string& Description() const { return description; }
  int32_t TimesavingSeconds() const { return timesaving_seconds; }

  // The id of the standard time-saving item.
  static constexpr int32_t InvestigationSaveTimeItemDefaultId = 1;
  static std::shared_ptr<const MasterInvestigationTimesavingItem> GetMasterInvestigationTimesavingItem(int32_t id);
};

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
