/*
 * Supplies the lookup data behind the battle and skill rules. The accessors hand out const
 * references to function-local statics, so a reference taken once stays usable until the program
 * shuts down and repeated calls build nothing. Hit factors come from a formula, while colours,
 * skill types and status lists are written out as literals. Tribe names hold no cached text: each
 * valid lookup asks Localization again.
 */
#include "client/battle/rules/battle_constants.h"

#include <algorithm>

#include "client/core/log/localization.h"

namespace Ludra {

const std::map<int32_t, float>& BattleLimitConstants::HitAndAvoidRateTable() {
  // Negative differences 8/(9 + |d|), positive ones (8 + 2d)/9, each rounded once to float.
  static const std::map<int32_t, float> table = [] {
    std::map<int32_t, float> t;
    // Both bounds are inclusive, which gives one entry per whole difference. For example, d = -3
    // stores 8/12, about 0.667, and d = 3 stores 14/9, about 1.556.
    for (int32_t d = HitAndAvoidRateTableIndexMin; d <= HitAndAvoidRateTableIndexMax; ++d) {
      if (d < 0)
        t[d] = static_cast<float>(8.0 / (9 - d));
      else if (d == 0)
        t[d] = 1.0f;
      else
        t[d] = static_cast<float>((8.0 + 2.0 * d) / 9.0);
    }
    return t;
  }();
  return table;
}

float BattleLimitConstants::HitAndAvoidRate(int32_t difference) {
  // Clamping comes first because at() throws for a missing key; a difference of 25 reads the entry
  // for 10.
  return HitAndAvoidRateTable().at(std::clamp(difference, HitAndAvoidRateTableIndexMin, HitAndAvoidRateTableIndexMax));
}

const std::map<int32_t, BattleLimitConstants::Rgba>& BattleLimitConstants::SpBarColorDic() {
  static const std::map<int32_t, Rgba> table{{0, SpBarColor0}, {1, SpBarColor1}, {2, SpBarColor2},
                                             {3, SpBarColor3}, {4, SpBarColor4}, {5, SpBarColor5}};
  return table;
}

std::string BattleLimitConstants::GetTribeName(Tribe tribe) {
  // Localisation keys of our own for the thirteen tribes.
  static constexpr const char* kKeys[] = {
      "Battle_Tribe_Human",  "Battle_Tribe_Doll",  "Battle_Tribe_DemiHuman", "Battle_Tribe_Immortality", "Battle_Tribe_Demon",
      "Battle_Tribe_Insect", "Battle_Tribe_Beast", "Battle_Tribe_Variant",   "Battle_Tribe_Dragon",      "Battle_Tribe_Angel",
      "Battle_Tribe_Spirit", "Battle_Tribe_Slime", "Battle_Tribe_Chaos"};
  int32_t v = static_cast<int32_t>(tribe);
  if (v < static_cast<int32_t>(Tribe::Human) || v > static_cast<int32_t>(Tribe::Chaos)) return "";
  // The index relies on Human being 1 and on the keys following enum order.
  return Localization::Get(kKeys[v - 1]);
}

const std::vector<SkillEnum::SkillType>& SkillConstants::SkillTypeList() {
  using T = SkillEnum::SkillType;
  // The vector counts from 0, so slot 4 is index 3.
  static const std::vector<T> list{T::Active, T::Active, T::Active, T::Passive, T::Passive};
  return list;
}

const std::vector<SkillEnum::BuffType>& SkillConstants::ExclusionBuffList() {
  using B = SkillEnum::BuffType;
  static const std::vector<B> list{B::GoldUp, B::PlayerExpUp, B::UnitExpUp};
  return list;
}

const std::vector<SkillEnum::BuffType>& SkillConstants::DispelExcludeBuffList() {
  using B = SkillEnum::BuffType;
  static const std::vector<B> list{B::SupporterBonus, B::SpUp,      B::FirstSpUp,    B::GoldUp,
                                   B::PlayerExpUp,    B::UnitExpUp, B::FriendPointUp};
  return list;
}

const std::vector<SkillEnum::DebuffType>& SkillConstants::DispelExcludeDebuffList() {
  // Empty, so no debuff is exempt.
  static const std::vector<SkillEnum::DebuffType> list;
  return list;
}

const std::vector<SkillEnum::AdvantageType>& SkillConstants::DispelExcludeAdvantageList() {
  static const std::vector<SkillEnum::AdvantageType> list;
  return list;
}

}  // namespace Ludra
