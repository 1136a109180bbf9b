/*
 * Builds master tables in memory for a test, which can swap whole tables through `extra`. Rows are
 * written as text and refer to each other by value: a piece's type and rarity lead to its price
 * and limit break rows, its skill_1 to a passive. Piece makes owned pieces that carry an equipment
 * id, without looking at the tables.
 */
#include "client/features/equipment/testing/equipment_test_tables.h"

#include <algorithm>

#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::equipment_testing {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

std::vector<mdbuild::MasterTable> EquipmentTables(std::vector<mdbuild::MasterTable> extra) {
  // Minimum and maximum are equal for both stats, which leaves no range to work out: kSword3 has
  // 30 HP at both ends and, as speed is the id itself, 101 speed.
  auto equip = [](int32_t id, int32_t type, int32_t rarity, int32_t skill, int32_t hp) {
    return Row{{"equipment_id", S(id)}, {"name", "Equip" + S(id)}, {"type", S(type)},
               {"rarity", S(rarity)},   {"hp_min", S(hp)},         {"hp_max", S(hp)},
               {"speed_min", S(id)},    {"speed_max", S(id)},      {"growth_coefficient", "100"},
               {"skill_1", S(skill)}};
  };
  std::vector<Row> typeRarity, limitBreak, rarityLevel;
  for (int32_t r = 1; r <= 5; ++r) {
    typeRarity.push_back({{"type", "1"},
                          {"rarity", S(r)},
                          {"price_default", S(100 * r)},
                          {"price_add", "10"},
                          {"upgrade_exp_default", S(50 * r)},
                          {"upgrade_exp_add", "5"},
                          {"upgrade_cost", S(100 * r)},
                          {"limit_break_max", "4"}});
    for (int32_t lb = 0; lb <= 4; ++lb)
      limitBreak.push_back({{"type", "1"}, {"rarity", S(r)}, {"limit_break", S(lb)}, {"level_max", S(10 + 5 * lb)}});
    // The highest cap set above is 10 + 5·4 = 30, so the rows stop at 29, the last level that can
    // still be raised.
    for (int32_t level = 1; level < 30; ++level)
      rarityLevel.push_back({{"rarity", S(r)}, {"level", S(level)}, {"exp_max", "100"}});
  }
  // Types 2 and 3 have one rarity each and no limit break: the maximum of 0 goes with a single row
  // for limit break 0, whose level cap is 1.
  typeRarity.push_back({{"type", "2"},
                        {"rarity", "3"},
                        {"price_default", "10"},
                        {"upgrade_exp_default", "500"},
                        {"upgrade_cost", "50"},
                        {"limit_break_max", "0"}});
  typeRarity.push_back({{"type", "3"}, {"rarity", "2"}, {"price_default", "1000"}, {"limit_break_max", "0"}});
  limitBreak.push_back({{"type", "2"}, {"rarity", "3"}, {"limit_break", "0"}, {"level_max", "1"}});
  limitBreak.push_back({{"type", "3"}, {"rarity", "2"}, {"limit_break", "0"}, {"level_max", "1"}});
  std::vector<mdbuild::MasterTable> t = {
      TableOf<MasterEquipment>({equip(kSword3, 1, 3, 11, 30), equip(kSpear3, 1, 3, 12, 20), equip(kCrown5, 1, 5, 0, 50),
                                equip(kShield4, 1, 4, 11, 40), equip(kOre3, 2, 3, 0, 0), equip(kGoldBar2, 3, 2, 0, 0),
                                equip(105, 1, 3, kBufferSkill, 10)}),
      TableOf<MasterEquipmentTypeRarity>(typeRarity),
      TableOf<MasterEquipmentTypeRarityLimitBreak>(limitBreak),
      TableOf<MasterEquipmentRarityLevel>(rarityLevel),
      TableOf<MasterSkillPassive>({{{"skill_id", "11"}, {"role", "3"}},
                                   {{"skill_id", "12"}, {"role", "1"}},
                                   {{"skill_id", S(kBufferSkill)}, {"role", "2"}}}),
      TableOf<MasterSkillPassiveDetail>({{{"manage_id", "1"}, {"skill_id", S(kBufferSkill)}, {"effect_id", "300000007"}},
                                         {{"manage_id", "2"}, {"skill_id", "11"}, {"effect_id", "400000001"}}}),
      TableOf<MasterSkillPassiveEffectBuffer>({{{"parameter_id", "300000007"}, {"kind", "301"}}}),
      TableOf<MasterConfig>({{{"config_id", "10"}, {"param", "50"}},
                             {{"config_id", "11"}, {"param", "10"}},
                             {{"config_id", "12"}, {"param", "100"}}}),
  };
  // An extra table replaces the built one of the same name as a whole. Rows are not merged, so it
  // must bring every row the test needs; of two extras with one name the last stays.
  for (auto& e : extra) {
    t.erase(std::remove_if(t.begin(), t.end(), [&](const auto& x) { return x.name == e.name; }), t.end());
    // The erase above compares against the name, so the move has to come after it.
    t.push_back(std::move(e));
  }
  return t;
}

// Nothing is checked against the tables: a level above the cap or an unknown id goes through as
// given.
EquipmentInfo Piece(const std::string& uniqueId, int32_t equipId, int32_t level, int32_t limitBreak, int32_t exp, bool locked,
                    int32_t getTime) {
  EquipmentInfo e;
  e.PlayerEquipmentId = uniqueId;
  e.EquipmentId = equipId;
  e.Level = level;
  e.LimitBreak = limitBreak;
  e.Exp = exp;
  e.ProtectFlg = locked ? 1 : 0;
  e.GetTime = getTime;
  return e;
}

}  // namespace Ludra::equipment_testing
