/*
 * Connects item models to the data behind them. Material models take their id and count from a
 * server record, and one Lookup specialization per material type picks the master repository for
 * that id. Reward models have no table of their own here: they ask two shared hooks for an item's
 * name and treasure box.
 */
#include "client/data/user/item_models.h"

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

bool ItemModelBase::IsLimitTimeOver() const {
  // The limit second itself already counts as over: with a limit of 1000, the item is valid at 999
  // (1 left) and over at 1000 (0 left). Widening to 64 bits keeps the subtraction from
  // overflowing.
  return IsLimitTime() && static_cast<int64_t>(LimitTime()) - static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime()) < 1;
}

template <>
std::shared_ptr<const MasterUnitUpgradeMaterial>
MaterialModelBase<MasterUnitUpgradeMaterial, ItemType::UnitUpgradeMaterial>::Lookup(int32_t id) {
  return UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(id);
}
template <>
std::shared_ptr<const MasterUnitLimitBreakMaterial>
MaterialModelBase<MasterUnitLimitBreakMaterial, ItemType::UnitLimitBreakMaterial>::Lookup(int32_t id) {
  return UnitLimitBreakMaterialMasterRepository::GetUnitLimitBreakMaterial(id);
}
template <>
std::shared_ptr<const MasterUnitLimitBreakCrystal>
MaterialModelBase<MasterUnitLimitBreakCrystal, ItemType::UnitLimitBreakCrystal>::Lookup(int32_t id) {
  return UnitLimitBreakCrystalMasterRepository::GetUnitLimitBreakCrystal(id);
}
template <>
std::shared_ptr<const MasterUnitSkillUpgradeMaterial>
MaterialModelBase<MasterUnitSkillUpgradeMaterial, ItemType::SkillUpgradeMaterial>::Lookup(int32_t id) {
  return SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterial(id);
}
template <>
std::shared_ptr<const MasterUnitSkillLimitBreakMaterial>
MaterialModelBase<MasterUnitSkillLimitBreakMaterial, ItemType::SkillLimitBreakMaterial>::Lookup(int32_t id) {
  return UnitSkillLimitBreakMaterialMasterRepository::GetUnitSkillLimitBreakMaterial(id);
}

// Keeps a shared read-only copy of the whole record besides the id and count.
UnitUpgradeMaterialModel::UnitUpgradeMaterialModel(const UnitUpgradeMaterialInfo& info)
    : info_(std::make_shared<const UnitUpgradeMaterialInfo>(info)) {
  SetId(info.UnitUpgradeMaterialId);
  SetCount(info.Count);
}
// Made from an id alone, so neither a record nor a count is set here.
UnitUpgradeMaterialModel::UnitUpgradeMaterialModel(int32_t id) { SetId(id); }
UnitLimitBreakMaterialModel::UnitLimitBreakMaterialModel(const UnitLimitBreakMaterialInfo& info) {
  SetId(info.UnitLimitBreakMaterialId);
  SetCount(info.Count);
}
UnitLimitBreakCrystalModel::UnitLimitBreakCrystalModel(const UnitLimitBreakCrystalInfo& info) {
  SetId(info.UnitLimitBreakCrystalId);
  SetCount(info.Count);
}
UnitSkillUpgradeMaterialModel::UnitSkillUpgradeMaterialModel(const UnitSkillUpgradeMaterialInfo& info) {
  SetId(info.UnitSkillUpgradeMaterialId);
  SetCount(info.Count);
}
UnitSkillLimitBreakMaterialModel::UnitSkillLimitBreakMaterialModel(const UnitSkillLimitBreakMaterialInfo& info) {
  SetId(info.UnitSkillLimitBreakMaterialId);
  SetCount(info.Count);
}

// The static hook is created on the first call and shared by all reward models. Returning a
// reference lets callers install a function in it.
auto RewardInfoModel::ItemNameSource() -> engine::Hook<std::string(int32_t, int32_t)>& {
  static engine::Hook<std::string(int32_t, int32_t)> f;
  return f;
}
auto RewardInfoModel::TreasureBoxSource() -> engine::Hook<int32_t(int32_t, int32_t)>& {
  static engine::Hook<int32_t(int32_t, int32_t)> f;
  return f;
}
// The hook is read on each call, so one installed later also serves existing models; until then
// the name is empty.
std::string RewardInfoModel::ItemName() const {
  auto& f = ItemNameSource();
  return f ? f(ItemType, ItemId) : "";
}
int32_t RewardInfoModel::TreasureBox() const {
  auto& f = TreasureBoxSource();
  return f ? f(ItemType, ItemId) : 0;
}

}  // namespace Ludra
