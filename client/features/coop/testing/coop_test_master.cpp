/*
 * Writes small master files for the co-op tests from rows spelled out in code. Each function lists
 * its tables as pairs of column name and text value, then hands them to WriteMasterFile with the
 * path and cipher key that the client's own database classes supply. Both functions write to the
 * same path, so a test picks the one whose tables it needs instead of combining them.
 */
#include "client/features/coop/testing/coop_test_master.h"

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::coop_testing {

void WriteCoopTestMaster(int32_t inGameLogicVersion) {
  using master_testing::TableOf;
  // Row values are given as text, so the number is converted first; the default 7 is stored as
  // "7".
  const std::string logicVersion = std::to_string(inGameLogicVersion);
  // The two event tables are listed although they have no rows, so that a lookup finds no event
  // instead of a missing table.
  mdbuild::WriteMasterFile({TableOf<MasterLimitedEvent>({}), TableOf<MasterLimitedEventPartyBonus>({}),
                            TableOf<MasterConfig>({{{"config_id", "18"}, {"param", logicVersion}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

void WriteCoopLobbyMaster(bool withUnits) {
  using master_testing::TableOf;
  // Both episodes carry story id 1, which ties them to the single story row below. The return type
  // is spelled out because a lambda cannot deduce one from a braced list.
  auto episode = [](const char* id, const char* name, const char* level) -> master_testing::Row {
    return {{"rotation_event_episode_id", id}, {"rotation_event_story_id", "1"}, {"name", name}, {"recommended_level", level}};
  };
  std::vector<mdbuild::MasterTable> tables{
      TableOf<MasterLimitedEvent>({}),
      TableOf<MasterLimitedEventPartyBonus>({}),
      TableOf<MasterLimitedEventEpisode>({}),
      TableOf<MasterLimitedEventStory>({}),
      TableOf<MasterRotationEventStory>({{{"rotation_event_story_id", "1"}, {"name", "Daily "}}}),
      TableOf<MasterRotationEventEpisode>({episode("101", "A", "10"), episode("102", "B", "60")})};
  // Without units these tables are left out of the file entirely, unlike the empty event tables
  // above, which are still listed.
  if (withUnits) {
    auto unit = [](const char* id, const char* character, const char* name, const char* rarity, const char* skill1,
                   const char* skill2, const char* skill3, const char* overdrive) -> master_testing::Row {
      return {{"unit_id", id},     {"character_id", character}, {"name", name},      {"title", "of the Room"}, {"rarity", rarity},
              {"skill_1", skill1}, {"skill_2", skill2},         {"skill_3", skill3}, {"overdrive", overdrive}};
    };
    auto skill = [](const char* id, const char* name) -> master_testing::Row {
      return {{"skill_id", id}, {"name", name}, {"description", name}, {"cost", "10"}};
    };
    // An id of 0 leaves a slot unfilled. Each other skill or overdrive id used here has its row in
    // the tables below, so a unit given a new id needs a row there too.
    tables.push_back(TableOf<MasterUnit>({unit("77", "7", "Knight", "3", "501", "502", "503", "0"),
                                          unit("78", "8", "Mage", "3", "501", "0", "0", "900"),
                                          unit("79", "9", "Page", "1", "0", "0", "0", "0")}));
    // One row for each rarity the units above use; a unit of rarity 2 would find no row here.
    tables.push_back(TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "5"}, {"luck_min", "4"}},
                                                {{"rarity", "1"}, {"limit_break_max", "1"}, {"luck_min", "1"}}}));
    tables.push_back(TableOf<MasterSkillActive>({skill("501", "Slash"), skill("502", "Guard"), skill("503", "Rush")}));
    tables.push_back(TableOf<MasterOverdrive>({{{"overdrive_id", "900"}, {"name", "Storm"}}}));
    // Only configuration row 4 is written; row 18 with the logic version comes from
    // WriteCoopTestMaster alone.
    tables.push_back(TableOf<MasterConfig>({{{"config_id", "4"}, {"param", "30"}}}));
  }
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

}  // namespace Ludra::coop_testing
