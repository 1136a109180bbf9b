/*
 * Builds two fixed motion tables, each inside a function-local static, so it is made on the first
 * call and the same object is handed out by reference from then on. Entries are walked in the
 * order they are added here, so moving a line changes what a caller iterating the table sees.
 */
#include "client/characters3d/character/character3d_motion.h"

namespace Ludra {

const Zel::Common::OrderedMap<MotionEnum, MotionCategory>& MotionCategoryTable::MotionCategoryDic() {
  static const auto table = [] {
    Zel::Common::OrderedMap<MotionEnum, MotionCategory> t;
    t.emplace(MotionEnum::Run, MotionCategory::Move);
    t.emplace(MotionEnum::Flotage, MotionCategory::Move);
    t.emplace(MotionEnum::AttackWeapon, MotionCategory::Attack);
    t.emplace(MotionEnum::AttackMagicInvocation, MotionCategory::Attack);
    return t;
  }();
  return table;
}

const Zel::Common::OrderedMap<std::string, std::vector<MotionEnum>>& MotionCategoryTable::MotionTransitableFromIdleDic() {
  static const auto table = [] {
    Zel::Common::OrderedMap<std::string, std::vector<MotionEnum>> t;
    t.emplace("attack_weapon", {MotionEnum::AttackWeapon});
    t.emplace("attack_magic", {MotionEnum::AttackMagicInvocation});
    t.emplace("charge", {MotionEnum::Charge});
    t.emplace("damage", {MotionEnum::Damage});
    t.emplace("critical_damage", {MotionEnum::CriticalDamage});
    t.emplace("tired", {MotionEnum::Tired});
    t.emplace("run", {MotionEnum::Run});
    // The one reaction with several motions; they are listed in the order start, loop, end.
    t.emplace("defense", {MotionEnum::DefenseStart, MotionEnum::DefenseLoop, MotionEnum::DefenseEnd});
    return t;
  }();
  return table;
}

}  // namespace Ludra
