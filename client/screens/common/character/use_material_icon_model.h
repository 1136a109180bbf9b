#pragma once
// The count of one use-material icon: a tap adds a piece up to the pieces held, the minus takes
// one away down to 0; reaching either end also ends a hold-to-repeat. The model re-stores itself
// with a forced notification so every view redraws even when no value changed.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/data/master/tables/unit_master.h"
#include "engine/rx/rx.h"

namespace Ludra {

class UseMaterialIconModel {
 public:
  // A held icon repeats its tap at this pace (no acceleration).
  static constexpr float RepeatSeconds = 0.03f;

  UseMaterialIconModel() = default;
  UseMaterialIconModel(int32_t materialId, int32_t haveCount, int32_t useCount)
      : MaterialId(materialId), HaveCount(haveCount), UseCount(useCount), hasMaterialId_(true) {}

  int32_t MaterialId = 0;
  int32_t HaveCount = 0;
  int32_t UseCount = 0;
  bool IsLongPress = false;

  // One tap of the icon: +1, kept within the pieces held (the hold ends there).
  void AddOne();
  // One tap of the minus: -1, kept at or above 0 (the hold ends there).
  void SubOne();
  // After a booked upgrade: the pieces held drop by the pieces used.
  void UpdateUseItemCount() { HaveCount -= UseCount; }
  void UseCountClear() { UseCount = 0; }
  // Takes `count` pieces back (a piece the screen refused); nothing at 0.
  void SubUseItemCount(int32_t count);
  bool IsMinusShown() const { return UseCount > 0; }
  // The icon takes taps while pieces remain to be chosen.
  bool IsIconInteractable() const { return HaveCount - UseCount > 0; }

  // The master row of `MaterialId`, read on first use; none for a model made without an id.
  const std::shared_ptr<const MasterUnitUpgradeMaterial>& MasterData() const;

  // The model itself, not owned: a property holding a shared pointer to its own model would keep
  // the model alive for ever.
  const engine::rx::ReactiveProperty<UseMaterialIconModel*>& MaterialData() const { return _materialData; }
  void UpdateMaterialData() { _materialData.SetValueAndForceNotify(this); }

 private:
  engine::rx::ReactiveProperty<UseMaterialIconModel*> _materialData{nullptr};
  bool hasMaterialId_ = false;
  mutable bool masterRead_ = false;
  mutable std::shared_ptr<const MasterUnitUpgradeMaterial> masterData_;
};

// One step of a hold-to-repeat: whether the step's sound plays (the count changed since the last
// step), then the tap (`tap`, or the model's own add or minus without one). False when the hold
// has ended.
struct UseMaterialRepeatStep {
  static bool Run(UseMaterialIconModel& model, bool isAdd, int32_t& remembered, bool& playSound,
                  const std::function<void()>& tap = nullptr);
};

}  // namespace Ludra
