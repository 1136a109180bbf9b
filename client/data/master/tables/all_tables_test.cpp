// Every table of the schema files in one master file built by the master-file builder, read back
// through its record.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/master_tables.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "tests/support/shell.h"

namespace Ludra {
namespace {

// Row r, column c: a number for number columns, a text above 2^31 for text columns.
template <class M>
std::string CellValue(size_t r, size_t c) {
  // Row 1, column 2 gives "3000001002" as text and "2002" as a number, so a swapped row or column
  // shows up while a table has fewer than 1000 columns. The text does not fit in int32_t, which
  // exposes a text column squeezed through a 32-bit number.
  if constexpr (std::is_same_v<M, std::string>) {
    return std::to_string(3'000'000'000LL + static_cast<long long>(r * 1000 + c));
  } else {
    // Adding 1 to the row keeps the values away from zero, so a field left at 0 cannot pass.
    return std::to_string(static_cast<long long>((r + 1) * 1000 + c));
  }
}

template <class R>
mdbuild::MasterTable FilledTable() {
  mdbuild::MasterTable t{R::TableNameAttribute.tableName, sqlite_record::ColumnNames<R>(), {}};
  for (size_t r = 0; r < 2; ++r) {
    std::vector<std::string> row;
    // The probe is walked only for its field types; its values are not read. Cells are placed by
    // position, so ForEachField has to visit the fields in the order in which ColumnNames lists
    // them.
    R probe;
    size_t c = 0;
    engine::ForEachField(probe, [&](const char*, const auto& m) { row.push_back(CellValue<std::decay_t<decltype(m)>>(r, c++)); });
    t.rows.push_back(std::move(row));
  }
  return t;
}

// The comma fold calls f once per tuple element, left to right. The type goes in as an explicit
// template argument, since there is no value to deduce it from.
template <class Tuple, class F, size_t... I>
void ForEachType(F&& f, std::index_sequence<I...>) {
  (f.template operator()<std::tuple_element_t<I, Tuple>>(), ...);
}
template <class Tuple, class F>
void ForEachType(F&& f) {
  ForEachType<Tuple>(std::forward<F>(f), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

class MasterTableAll : public master_testing::MasterFixture {};

TEST_F(MasterTableAll, EveryTableReadsBackThroughItsRecord) {
  std::vector<mdbuild::MasterTable> tables;
  ForEachType<AllMasterTables>([&]<class R>() {
    // The table name stored in the record has to agree with the one derived from its C++ type
    // name.
    EXPECT_EQ(std::string(R::TableNameAttribute.tableName), MasterTableNameOf(Zel::Common::detail::SimpleTypeName(typeid(R))));
    tables.push_back(FilledTable<R>());
  });
  Install(tables);
  size_t checked = 0;
  ForEachType<AllMasterTables>([&]<class R>() {
    auto rows = MasterDataDatabase::Instance()->FetchAll<R>();
    ASSERT_EQ(rows->size(), 2u) << R::TableNameAttribute.tableName;
    for (size_t r = 0; r < 2; ++r) {
      size_t c = 0;
      engine::ForEachField((*rows)[r], [&](const char* name, const auto& m) {
        EXPECT_EQ(sqlite_record::ToText(m), (CellValue<std::decay_t<decltype(m)>>(r, c)))
            << R::TableNameAttribute.tableName << "." << name;
        ++c;
      });
    }
    // A failed ASSERT_EQ above leaves only the lambda for that record and skips this increment, so
    // the count compared after the loop also reveals tables that were not read to the end.
    ++checked;
  });
  EXPECT_EQ(checked, std::tuple_size_v<AllMasterTables>);
  // Well-formed rows have to load without a single log entry.
  EXPECT_TRUE(world_->logs().empty());

  // Hit points above 2^31 through the lazily read columns, and the spellings the screens use.
  auto enemy = MasterDataDatabase::Instance()->FetchAll<MasterEnemy>()->front();
  EXPECT_EQ(enemy.HPMin(), std::stoll(enemy.hp_min));
  EXPECT_GT(enemy.HPMax(), 2'147'483'647LL);
  const auto& voice = MasterDataDatabase::Instance()->FetchAll<MasterCharacterVoice>()->front();
  EXPECT_EQ(voice.Priorty(), voice.priorty);
  const auto& drop = MasterDataDatabase::Instance()->FetchAll<MasterRaidEnemyDrop>()->front();
  EXPECT_EQ(drop.RaidDefeatdrop2raidRewardCount(), drop.raid_defeatdrop2raid_reward_count);
  EXPECT_EQ(drop.ApAmount(), drop.AP_amount);
  const auto& genre = MasterDataDatabase::Instance()->FetchAll<MasterWeaponGenre>()->front();
  EXPECT_EQ(genre.AttackRenge(), genre.attack_renge);
  const auto& skill = MasterDataDatabase::Instance()->FetchAll<MasterSkillActive>()->front();
  EXPECT_EQ(skill.CameraWork(), skill.overwrite_camerawork);
  const auto& raid = MasterDataDatabase::Instance()->FetchAll<MasterRaidEvent>()->front();
  EXPECT_EQ(raid.RaidBpRecaveryTime(), raid.raid_BP_recavery_time);

  // The file is an ordinary SQLite database with one table per record.
  auto shell = ludra::testing::RunShell(
      "sqlite3 '" + MasterDataDatabase::MasterDbFilePath() + "' \"select count(*) from sqlite_master where type = 'table'\"",
      true);
  ASSERT_EQ(shell.code, 0) << shell.out;
  // An extra table in the file fails this as surely as a missing one.
  EXPECT_EQ(std::stoul(shell.out), std::tuple_size_v<AllMasterTables>);
}

TEST_F(MasterTableAll, HitPointsThatAreNotNumbersAreZeroAndLogged) {
  // Both texts have to give 0. "12e3" starts with digits, so a parser that stopped at the first
  // bad character would return 12 instead.
  Install({master_testing::TableOf<MasterEnemy>({{{"enemy_id", "1"}, {"hp_min", ""}, {"hp_max", "12e3"}}})});
  auto enemy = EnemyMasterRepository::GetEnemy(1);
  EXPECT_EQ(enemy->HPMin(), 0);
  EXPECT_EQ(enemy->HPMax(), 0);
  EXPECT_TRUE(world_->LogContains("master_enemy.hp_max is not an integer"));
}

}  // namespace
}  // namespace Ludra
