#pragma once
// A small equipment master for tests: ordinary pieces of rarities 3 to 5 (limit break 0..4,
// caps 10/15/20/25/30, 100 experience a level), a reinforce material and a sell material, two
// passive skills (Speed, Power) and the slot extension config (limit 50, 10 slots, 100 stones).
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::equipment_testing {

// Equipment ids of the fixture.
inline constexpr int32_t kSword3 = 101;      // rarity 3, passive of Speed
inline constexpr int32_t kSpear3 = 102;      // rarity 3, passive of Power
inline constexpr int32_t kCrown5 = 103;      // rarity 5, no passive
inline constexpr int32_t kShield4 = 104;     // rarity 4, passive of Speed
inline constexpr int32_t kOre3 = 201;        // reinforce material, rarity 3
inline constexpr int32_t kGoldBar2 = 301;    // sell material, rarity 2
inline constexpr int32_t kBufferSkill = 13;  // passive raising Technic (buffer kind 301)

// Type-rarity values of ordinary pieces: price 100·r + 10 a level, upgrade experience 50·r + 5
// a level, upgrade cost 100·r, limit break maximum 4.
std::vector<mdbuild::MasterTable> EquipmentTables(std::vector<mdbuild::MasterTable> extra = {});

EquipmentInfo Piece(const std::string& uniqueId, int32_t equipId, int32_t level = 1, int32_t limitBreak = 0, int32_t exp = 0,
                    bool locked = false, int32_t getTime = 0);

}  // namespace Ludra::equipment_testing
