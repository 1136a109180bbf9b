#pragma once
#include <vector>

#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::item_testing {
// Unit 5 "Hero" (variation 77, rarity 4, attribute 3), equipment 3 "Sword" (box 4, rarity 5),
// medal 1 "Gold medal" (box 2).
std::vector<mdbuild::MasterTable> ItemTables();
}  // namespace Ludra::item_testing
