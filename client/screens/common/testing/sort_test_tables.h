#pragma once
#include <vector>

#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::sort_testing {
// One event open at any time; it holds a party bonus only when `bonus` is set.
std::vector<mdbuild::MasterTable> BonusEventTables(bool bonus);
}  // namespace Ludra::sort_testing
