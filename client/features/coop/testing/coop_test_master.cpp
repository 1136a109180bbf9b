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

}  // namespace Ludra::coop_testing
