#include "client/features/coop/testing/coop_test_master.h"

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::coop_testing {

void WriteCoopTestMaster(int32_t inGameLogicVersion) {
  using master_testing::TableOf;
  const std::string logicVersion = std::to_string(inGameLogicVersion);
  mdbuild::WriteMasterFile({TableOf<MasterLimitedEvent>({}), TableOf<MasterLimitedEventPartyBonus>({}),
                            TableOf<MasterConfig>({{{"config_id", "18"}, {"param", logicVersion}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

void WriteCoopLobbyMaster() {
  using master_testing::TableOf;
  auto episode = [](const char* id, const char* name, const char* level) -> master_testing::Row {
    return {{"rotation_event_episode_id", id}, {"rotation_event_story_id", "1"}, {"name", name}, {"recommended_level", level}};
  };
  mdbuild::WriteMasterFile({TableOf<MasterLimitedEvent>({}), TableOf<MasterLimitedEventPartyBonus>({}),
                            TableOf<MasterLimitedEventEpisode>({}), TableOf<MasterLimitedEventStory>({}),
                            TableOf<MasterRotationEventStory>({{{"rotation_event_story_id", "1"}, {"name", "Daily "}}}),
                            TableOf<MasterRotationEventEpisode>({episode("101", "A", "10"), episode("102", "B", "60")})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

}  // namespace Ludra::coop_testing
