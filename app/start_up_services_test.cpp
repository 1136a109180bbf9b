// What the start-up's services fill for the shared models: a reward read from the server is
// named, and put in its treasure box, by its item's master row.
#include "app/start_up_services.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/item_models.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

TEST(StartUpServices, ARewardIsNamedAndBoxedByItsItemsMasterRow) {
  engine::TestWorld world;
  Ludra::MasterDataEnvironment::Reset();
  Ludra::mdbuild::WriteMasterFile({Ludra::master_testing::TableOf<Ludra::MasterUnitUpgradeMaterial>(
                                      {{{"unit_upgrade_material_id", "302"}, {"name", "Growth drop M"}, {"treasure_box", "2"}}})},
                                  Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
  Ludra::Localization::LoadTable("English", "Key,English\nItemFreeStone_Name,Free stones\n");
  ludra_app::InstallStartUpServices();
  struct Case {
    int32_t type, id;
    const char* name;
  };
  for (Case c : {Case{10, 302, "Growth drop M"}, Case{6, 0, "Free stones"}}) {
    Ludra::RewardInfo info;
    info.ItemType = c.type;
    info.ItemId = c.id;
    info.Count = 1;
    EXPECT_EQ(Ludra::RewardInfoModel(info).ItemName(), c.name) << c.type;
  }
  Ludra::RewardInfo material;
  material.ItemType = 10;
  material.ItemId = 302;
  EXPECT_EQ(Ludra::RewardInfoModel(material).TreasureBox(), 2);
  Ludra::MasterDataEnvironment::Reset();
}

}  // namespace
