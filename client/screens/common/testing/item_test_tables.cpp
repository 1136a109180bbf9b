/*
 * Builds one single-row master table each for units, equipment and medals, so that item tests can
 * look up known ids and names. Every value is written as text under its column name, numbers
 * included.
 */
#include "client/screens/common/testing/item_test_tables.h"

#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::item_testing {

std::vector<mdbuild::MasterTable> ItemTables() {
  using master_testing::TableOf;
  return {TableOf<MasterUnit>({{{"unit_id", "5"}, {"name", "Hero"}, {"variation_id", "77"}, {"rarity", "4"}, {"type", "3"}}}),
          TableOf<MasterEquipment>({{{"equipment_id", "3"}, {"name", "Sword"}, {"treasure_box", "4"}, {"rarity", "5"}}}),
          TableOf<MasterMedal>({{{"medal_id", "1"}, {"name", "Gold medal"}, {"description", "shiny"}, {"treasure_box", "2"}}})};
}

}  // namespace Ludra::item_testing
