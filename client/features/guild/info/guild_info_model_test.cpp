/*
 * Checks the guild model without a popup: filling it from a record, the level gauge, the code's
 * display and copy, and the own guild's id in requests. The master rows come from a small database
 * file written anew for each test, and the expected values depend on which rows it lacks as much
 * as on those it has.
 */
#include "client/features/guild/info/guild_info_model.h"

#include <gtest/gtest.h>

#include "client/core/native/native_services.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

class GuildInfoModelTest : public testing::Test {
 protected:
  // Only level 3 has a row, and tag 9 and the emblem frames have none, so the tests can reach the
  // paths for missing rows. The tags' priorities run against their ids, which makes sorting
  // visible.
  void SetUp() override {
    using master_testing::TableOf;
    // Reset comes before the write, so that the test starts from this file and not from master
    // data opened earlier.
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({TableOf<MasterLegionLevel>({{{"legion_level", "3"}, {"legion_exp_max", "400"}}}),
                              TableOf<MasterLegionTag>({{{"legion_tag_id", "1"}, {"name", "Casual"}, {"priority", "5"}},
                                                        {{"legion_tag_id", "2"}, {"name", "Daily"}, {"priority", "1"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override { MasterDataEnvironment::Reset(); }
  engine::TestWorld world;
};

TEST_F(GuildInfoModelTest, UpdateFillsTheModelFromTheGuildRecord) {
  ResponseLegionShow show;
  show.LegionId = 8;
  show.LegionCode = "ABC1234XYZ";
  show.Name = "Knights";
  show.Level = 3;
  show.Exp = 100;
  show.ApprovalType = 1;
  show.IsPlayerLowerLevel = 1;
  show.PlayerLevelLimit = 40;
  show.MemberCount = 12;
  show.TotalPoint = 1234567;
  // Id 9 has no row and must drop out without disturbing the other two.
  show.LegionTagIdList = std::vector<int32_t>{1, 2, 9};
  GuildInfoModel model;
  model.Update(show);
  EXPECT_EQ(model.GuildId.Value(), 8);
  EXPECT_EQ(model.GuildName.Value(), "Knights");
  EXPECT_EQ(model.ApprovalType.Value(), GuildApprovalType::Auto);
  EXPECT_TRUE(model.HasPlayerLevelLimit.Value());
  EXPECT_EQ(model.PlayerLevelLimit.Value(), 40);
  ASSERT_EQ(model.PolicyTags.Value().size(), 2u) << "an id without its row is left out";
  // Priority 1 comes before priority 5, although the record names tag 1 first.
  EXPECT_EQ(model.PolicyTags.Value()[0].Name(), "Daily") << "by the rows' own order";
  EXPECT_FALSE(model.EmblemFrame.Value()) << "no frame row";
  // 100 of level 3's 400.
  EXPECT_FLOAT_EQ(model.ExpGaugeCalc(), 0.25f);
  // The experience stays at 100, so only the missing level row can change the gauge.
  show.Level = 4;
  model.Update(show);
  EXPECT_FLOAT_EQ(model.ExpGaugeCalc(), 1.0f) << "a level without its row: a full gauge";
}

TEST_F(GuildInfoModelTest, TheCodeIsShownSplitAndCopiedWhole) {
  // Lengths 10, 7, 6 and 0: both sides of the border at 7, where splitting begins.
  const struct {
    const char* code;
    const char* shown;
  } cases[] = {{"ABC1234XYZ", "ABC,1234,XYZ"}, {"ABC1234", "ABC,1234,"}, {"ABC123", "ABC123"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(GuildInfoModel::GuildCodeText(c.code), c.shown) << c.code;
  GuildInfoModel model;
  // Set directly, since copying needs neither a record nor master rows.
  model.GuildCode.SetValue("ABC1234XYZ");
  model.OnGuildIdCopyButtonClicked();  // no popup bound: the clipboard alone
  EXPECT_EQ(Zel::Common::ClipboardUtility::GetClipboardText(), "ABC1234XYZ");
}

TEST_F(GuildInfoModelTest, TheOwnGuildIdGoesIntoRequests) {
  RequestLegionDelete request;
  EXPECT_EQ(LegionInfoConverter::SetSelfGuildId(request).LegionId, -1) << "no guild record";
  PlayerData data;
  LegionInfo legion;
  legion.LegionId = 8;
  data.PlayerInfo.LegionInfo = legion;
  DataManager::SetPlayerData(std::move(data));
  // The same request is used again, so the -1 from before must be overwritten.
  EXPECT_EQ(LegionInfoConverter::SetSelfGuildId(request).LegionId, 8);
  // Player data is shared through `DataManager`, so it is emptied again at the end.
  DataManager::SetPlayerData(std::nullopt);
}

}  // namespace
}  // namespace Ludra
