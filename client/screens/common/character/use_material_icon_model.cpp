/*
 * Steps the chosen count between 0 and the pieces held, and reads the material's master row on
 * demand. While a hold lasts, UseMaterialRepeatStep::Run repeats the step; the one that hits an
 * end clears IsLongPress, so the next call returns false.
 */
#include "client/screens/common/character/use_material_icon_model.h"

namespace Ludra {

void UseMaterialIconModel::AddOne() {
  ++UseCount;
  if (UseCount > HaveCount) {
    UseCount = HaveCount;
    IsLongPress = false;
  }
}

void UseMaterialIconModel::SubOne() {
  --UseCount;
  if (UseCount < 0) {
    UseCount = 0;
    IsLongPress = false;
  }
}

const std::shared_ptr<const MasterUnitUpgradeMaterial>& UseMaterialIconModel::MasterData() const {
  if (!masterRead_ && hasMaterialId_) masterData_ = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(MaterialId);
  // Set even when no row was found, so the look-up is not repeated.
  masterRead_ = true;
  return masterData_;
}

void UseMaterialIconModel::SubUseItemCount(int32_t count) {
  if (UseCount != 0) UseCount -= count;
}

bool UseMaterialRepeatStep::Run(UseMaterialIconModel& model, bool isAdd, int32_t& remembered, bool& playSound,
                                const std::function<void()>& tap) {
  playSound = false;
  if (!model.IsLongPress) return false;
  // Compared before the tap, so a change sounds one step later.
  if (model.UseCount != remembered) {
    playSound = true;
    remembered = model.UseCount;
  }
  if (tap)
    tap();
  else if (isAdd)
    model.AddOne();
  else
    model.SubOne();
  return true;
}

}  // namespace Ludra
