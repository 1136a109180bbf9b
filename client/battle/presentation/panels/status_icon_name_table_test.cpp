// The status icon names: every pair of the table has a name of its own, the pairs without an icon
// and the unknown status types have none.
#include "client/battle/presentation/models/status_icon_name_table.h"

#include <gtest/gtest.h>

#include <set>

#include "client/battle/presentation/testing/panels_test_fixture.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;

TEST_F(BattlePresentationPanels, StatusIconNamesAreDistinctAndOnlyForIconPairs) {
  // The pairs with an icon, written out from the table of kinds (ranges expanded by hand).
  std::vector<std::pair<int32_t, std::vector<int32_t>>> withIcon{
      {0, {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230, 240, 241,
           242, 243, 244, 245, 246, 247, 248, 250, 340, 341, 342, 343, 344, 345, 346, 347, 348,
           370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 390, 403}},
      {1,
       {100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230, 240, 241, 242, 243, 244, 245, 246, 247, 248}},
      {2, {100, 110, 150, 200, 205, 210, 215, 220, 225, 230, 240, 250, 290, 330, 340, 500, 510, 700, 701, 702, 710, 711, 720}},
      {3, {200, 205, 210, 215, 220, 225, 230, 240, 250, 500}},
  };
  std::set<std::string> names;
  size_t pairs = 0;
  for (const auto& [type, ids] : withIcon)
    for (int32_t id : ids) {
      auto name = StatusIconNameTable::GetStatusIconName(type, id);
      ASSERT_TRUE(name && !name->empty()) << type << ":" << id;
      names.insert(*name);
      ++pairs;
    }
  EXPECT_EQ(pairs, 106u);
  EXPECT_EQ(names.size(), 106u) << "no two pairs share a sprite";

  EXPECT_NE(StatusIconNameTable::GetStatusIconName(0, 100), StatusIconNameTable::GetStatusIconName(1, 100));
  EXPECT_NE(StatusIconNameTable::GetStatusIconName(0, 240), StatusIconNameTable::GetStatusIconName(2, 240));
  struct None {
    int32_t type, id;
  } none[] = {{0, 300}, {0, 301}, {0, 302}, {0, 304}, {0, 305}, {0, 391}, {0, 400}, {0, 401}, {0, 402},  {0, 450}, {0, 455},
              {0, 460}, {2, 300}, {2, 301}, {0, -1},  {1, -1},  {2, -1},  {3, -1},  {4, 100}, {-1, 100}, {4, 200}, {-1, 500}};
  for (const None& n : none) EXPECT_FALSE(StatusIconNameTable::GetStatusIconName(n.type, n.id)) << n.type << ":" << n.id;
}

}  // namespace
}  // namespace Ludra
