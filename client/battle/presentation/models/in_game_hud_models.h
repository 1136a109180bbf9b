#pragma once
// Small models behind the HUD's counters and titles, and the unit constants the unit movement
// reads. The battle steps write the values; the presenters bind their views to them.
#include <cstdint>
#include <map>
#include <optional>

#include "client/data/master/tables/unit.records.h"
#include "engine/math.h"
#include "engine/rx/rx.h"

namespace Ludra {

class InGameWaveCountModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> CurrentWave() const { return currentWave_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> WaveMax() const { return waveMax_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> CurrentTurn() const { return currentTurn_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> MaxTurn() const { return maxTurn_.AsReadOnly(); }
  void SetCurrentWave(int32_t v) { currentWave_.SetValue(v); }
  void SetWaveMax(int32_t v) { waveMax_.SetValue(v); }
  void SetCurrentTurn(int32_t v) { currentTurn_.SetValue(v); }
  void SetMaxTurn(int32_t v) { maxTurn_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> currentWave_{0}, waveMax_{0}, currentTurn_{0}, maxTurn_{0};
};

class InGameDropItemCountModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> CommonItemCount() const { return common_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> RareItemCount() const { return rare_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> SuperRareItemCount() const { return superRare_.AsReadOnly(); }
  void SetCommonItemCount(int32_t v) { common_.SetValue(v); }
  void SetRareItemCount(int32_t v) { rare_.SetValue(v); }
  void SetSuperRareItemCount(int32_t v) { superRare_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> common_{0}, rare_{0}, superRare_{0};
};

class InGameTargetCursorModel {};
class InGameQuestClearTitleModel {};

struct InGameUnitConstants {
  static constexpr int32_t UserUnitIndex = -1;
  static constexpr int32_t OverdriveStageId = 101;
  static const std::map<ModelSize, float>& UnitCircleRadiusDic();
  // The radius of a model size; a size outside S..XL uses the common radius of S to LL.
  static float GetUnitCircleRadius(ModelSize size);
  // Where an attacker stops before a close-range action: from the target's (already adjusted)
  // position towards the attacker by the radius, never past the attacker itself.
  static engine::Vector3 GetApproachPosition(const engine::Vector3& targetPosition, const engine::Vector3& attackerPosition,
                                             ModelSize targetSize);
};

}  // namespace Ludra
