/*
 * Keeps a unit's HP, SP and MP between 0 and their limits on each change, and remembers the value
 * before it. The changing methods save the current value first and clamp afterwards, so the pair
 * spans just the latest call: two hits in a row leave only the second one's start.
 */
#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"

#include <algorithm>
#include <string>

#include "client/battle/rules/skill_option.h"
#include "engine/log.h"

namespace Ludra {

namespace {
// A negative limit counts as 0, because std::clamp needs a lower bound that is not above the upper
// one.
int64_t ClampHp(int64_t v, int64_t limit) { return std::clamp<int64_t>(v, 0, std::max<int64_t>(limit, 0)); }
int32_t ClampInt(int64_t v, int32_t limit) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::max(limit, 0))); }
}  // namespace

InGameHpSpGaugeModel::InGameHpSpGaugeModel(int32_t role, int32_t unitType, int64_t hp, int64_t hpLimit, int32_t sp,
                                           int32_t spLimit, int32_t mp)
    : Role(role), UnitType(unitType), Hp(hp), PrevHp(hp), HpLimit(hpLimit), Sp(sp), Mp(mp), PrevSp(sp), SpLimit(spLimit),
      PrevMp(mp) {
  // The limit is raised rather than the HP cut: 120 HP with a limit of 100 gives a limit of 120
  // and a full gauge.
  if (HpLimit < Hp) {
    engine::Debug::LogError("[InGameHpSpGaugeModel] hp limit " + std::to_string(HpLimit) + " below hp " + std::to_string(Hp));
    HpLimit = Hp;
  }
  if (SpLimit < Sp) {
    engine::Debug::LogError("[InGameHpSpGaugeModel] sp limit " + std::to_string(SpLimit) + " below sp " + std::to_string(Sp));
    SpLimit = Sp;
  }
}

float InGameHpSpGaugeModel::HpRatio() const {
  if (HpLimit <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(Hp) / static_cast<double>(HpLimit));
}

float InGameHpSpGaugeModel::SpRatio() const { return SpGauge::GetSpGaugeCountRate(static_cast<float>(Sp)); }

void InGameHpSpGaugeModel::Damage(int64_t amount) {
  PrevHp = Hp;
  // With 30 HP, a damage of 50 leaves PrevHp at 30 and Hp at 0.
  Hp = ClampHp(Hp - amount, HpLimit);
}
void InGameHpSpGaugeModel::Heal(int64_t amount) {
  PrevHp = Hp;
  Hp = ClampHp(Hp + amount, HpLimit);
}
void InGameHpSpGaugeModel::SetHp(int64_t value) {
  PrevHp = Hp;
  Hp = ClampHp(value, HpLimit);
}
void InGameHpSpGaugeModel::GetSp(int32_t amount) {
  PrevSp = Sp;
  // The sum is made in 64 bits, so a large amount reaches the clamp without overflowing.
  Sp = ClampInt(static_cast<int64_t>(Sp) + amount, SpLimit);
}
void InGameHpSpGaugeModel::UseSp(int32_t amount) {
  PrevSp = Sp;
  Sp = ClampInt(static_cast<int64_t>(Sp) - amount, SpLimit);
}
void InGameHpSpGaugeModel::SetSp(int32_t value) {
  PrevSp = Sp;
  Sp = ClampInt(value, SpLimit);
}
void InGameHpSpGaugeModel::MpRecover(int32_t amount) {
  PrevMp = Mp;
  Mp = ClampInt(static_cast<int64_t>(Mp) + amount, MpLimit);
}
void InGameHpSpGaugeModel::SetMp(int32_t value) {
  PrevMp = Mp;
  Mp = ClampInt(value, MpLimit);
}

}  // namespace Ludra
