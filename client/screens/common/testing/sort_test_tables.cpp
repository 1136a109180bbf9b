/*
 * Builds the event tables for sort tests: limited event 1, and a party bonus table that can tie
 * item 7 of type 2 to it.
 */
#include "client/screens/common/testing/sort_test_tables.h"

#include "client/data/master/tables/event_master.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::sort_testing {

std::vector<mdbuild::MasterTable> BonusEventTables(bool bonus) {
  using master_testing::Row;
  using master_testing::TableOf;
  std::vector<mdbuild::MasterTable> tables = {
      TableOf<MasterLimitedEvent>({{{"limited_event_id", "1"}, {"start_date", "0"}, {"end_date", "0"}}})};
  std::vector<Row> rows;
  // Without the bonus the table is still added, only with no rows.
  if (bonus)
    rows.push_back({{"limited_event_party_bonus_id", "1"}, {"limited_event_id", "1"}, {"item_type", "2"}, {"item_id", "7"}});
  tables.push_back(TableOf<MasterLimitedEventPartyBonus>(rows));
  return tables;
}

}  // namespace Ludra::sort_testing
