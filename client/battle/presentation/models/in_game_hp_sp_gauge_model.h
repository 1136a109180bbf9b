#pragma once
// What one unit's HP/SP/MP gauge shows: the current values, their limits and the values before
// the last change, so the gauge can animate from the old value to the new one.
#include <cstdint>

namespace Ludra {

class InGameHpSpGaugeModel {
 public:
  static constexpr int32_t MpLimit = 10;

  InGameHpSpGaugeModel(int32_t role, int32_t unitType, int64_t hp, int64_t hpLimit, int32_t sp, int32_t spLimit, int32_t mp);

  int32_t Role = 0;
  int32_t UnitType = 0;
  int64_t Hp = 0;
  int64_t PrevHp = 0;
  int64_t HpLimit = 0;
  int32_t Sp = 0;
  int32_t Mp = 0;
  int32_t PrevSp = 0;
  int32_t SpLimit = 0;
  int32_t PrevMp = 0;

  // Hp / HpLimit; an empty gauge when the limit is 0.
  float HpRatio() const;
  // The rules' SP gauge fill: one per 100 SP for the first segment, then one per 25 SP.
  float SpRatio() const;
  float MpRatio() const { return static_cast<float>(Mp) / static_cast<float>(MpLimit); }

  void Damage(int64_t amount);
  void Heal(int64_t amount);
  void SetHp(int64_t value);
  void GetSp(int32_t amount);
  void UseSp(int32_t amount);
  void SetSp(int32_t value);
  void MpRecover(int32_t amount);
  void SetMp(int32_t value);
};

}  // namespace Ludra
