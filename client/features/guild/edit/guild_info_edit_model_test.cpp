// The founding and editing model: its value rules, the request bodies it builds, and the name,
// comment and founding requests against the loopback server's guild store.
#include "client/features/guild/edit/guild_info_edit_model.h"

#include <gtest/gtest.h>

#include <fstream>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/guild/testing/guild_scenario_testing.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

// The level rules need no emblem lists, so the model gets a null provider. The texts cover words,
// the empty text, trailing letters, a negative number and values beyond both bounds; "48" becomes
// 45 through 48 / 5 = 9.
TEST(GuildEditLevel, TheLowerLevelIsRoundedDownToFivesWithin25And200) {
  GuildInfoEditModel model(nullptr);
  const std::pair<std::string, int32_t> texts[] = {{"abc", 25}, {"0", 25},   {"203", 200}, {"48", 45},
                                                   {"", 25},    {"-40", 25}, {"12x", 25}};
  for (const auto& [text, want] : texts) {
    model.SetLowerPlayerLevel(text);
    EXPECT_EQ(model.LowerPlayerLevel().Value(), want) << '"' << text << '"';
  }
  // The same rules without the parsing. 199 becomes 195, since the rounding goes down even right
  // below the maximum.
  const std::pair<int32_t, int32_t> levels[] = {{7, 25}, {47, 45}, {999, 200}, {25, 25}, {200, 200}, {199, 195}};
  for (const auto& [level, want] : levels) {
    model.SetLowerPlayerLevel(level);
    EXPECT_EQ(model.LowerPlayerLevel().Value(), want) << level;
  }
}

// The list goes 3, then 3 1; the second 3 and the removal of 9 change nothing; then 3 1 2, and
// without 1 it is 3 2. The order of choosing survives a removal from the middle.
TEST(GuildEditLevel, TagsAreKeptOnceInTheOrderChosenAndGoIntoBothBodies) {
  GuildInfoEditModel model(nullptr);
  EXPECT_TRUE(model.AddPolicyTag(3));
  EXPECT_TRUE(model.AddPolicyTag(1));
  EXPECT_FALSE(model.AddPolicyTag(3));
  EXPECT_FALSE(model.RemovePolicyTag(9));
  EXPECT_TRUE(model.AddPolicyTag(2));
  EXPECT_TRUE(model.RemovePolicyTag(1));
  EXPECT_EQ(model.PolicyTagIds(), (std::vector<int32_t>{3, 2}));

  model.SetGuildNameText("Alpha");
  model.SetGuildCommentText("hi");
  model.ApprovalType.SetValue(GuildApprovalType::Auto);
  model.SetLowerPlayerLevel(40);
  // The limit is off by default, so the level 40 set above stays in the model but must not reach
  // the body.
  RequestLegionCreate off = model.BuildCreateRequest();
  EXPECT_EQ(off.Name, "Alpha");
  EXPECT_EQ(off.Comment, "hi");
  EXPECT_EQ(off.ApprovalType, 1);
  EXPECT_EQ(off.IsPlayerLowerLevel, 0);
  EXPECT_EQ(off.PlayerLowerLevel, -1) << "no level limit: -1, whatever the level field holds";
  EXPECT_EQ(off.LegionTagIdList, (std::vector<int32_t>{3, 2}));

  // With the limit switched on, the level that was held all along is sent.
  model.IsPlayerLevelLimitEnabled.SetValue(true);
  RequestLegionEdit on = model.BuildEditRequest();
  EXPECT_EQ(on.IsPlayerLowerLevel, 1);
  EXPECT_EQ(on.PlayerLowerLevel, 40);
  EXPECT_EQ(on.LegionId, -1) << "no own guild record";
}

// The client against the loopback guild store, with emblem rows on both sides and one NG word.
class GuildEditScenario : public guild_testing::GuildScenario {
 protected:
  // Writes the loopback server's tables and guild settings in the constructor, which runs before
  // SetUp. The base class is built first, so its server already exists here.
  GuildEditScenario() {
    const std::filesystem::path t = std::filesystem::path(server.Options().root) / "tables";
    std::ofstream(t / "master_legion_emblem_frame.json") << R"([{"legion_emblem_frame_id":"1"},{"legion_emblem_frame_id":"2"}])";
    std::ofstream(t / "master_legion_emblem_symbol.json") << R"([{"legion_emblem_symbol_id":"5"}])";
    std::ofstream(t / "master_legion_emblem_color.json") << R"([{"legion_emblem_color_id":"9"}])";
    std::ofstream(std::filesystem::path(server.Options().root) / "guild.json") << R"({"ngWords":["badword"]})";
  }
  // Gives the client master rows with the same ids as the server's tables: frames 1 and 2, symbol
  // 5 and colour 9. An id from the server's lists can then be found on the client.
  void SetUp() override {
    GuildScenario::SetUp();
    using master_testing::Row;
    using master_testing::TableOf;
    MasterDataEnvironment::Reset();
    // Frame 2 comes first by priority.
    mdbuild::WriteMasterFile(
        {TableOf<MasterLegionEmblemFrame>(
             {Row{{"legion_emblem_frame_id", "1"}, {"priority", "5"}}, Row{{"legion_emblem_frame_id", "2"}, {"priority", "1"}}}),
         TableOf<MasterLegionEmblemSymbol>({Row{{"legion_emblem_symbol_id", "5"}}}),
         TableOf<MasterLegionEmblemColor>({Row{{"legion_emblem_color_id", "9"}, {"hex_color_code", "102030"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  }
  void TearDown() override {
    MasterDataEnvironment::Reset();
    GuildScenario::TearDown();
  }
  // The founding answer's lists, as the before-join popup asks for them.
  std::shared_ptr<const GuildAvailableEmblemInfo> AskAvailable() {
    // The callback writes into this local by reference, so the function pumps until the answer has
    // come. There is no error handler; a refused request leaves the pointer null.
    std::shared_ptr<const GuildAvailableEmblemInfo> got;
    ApiManager::Instance()->Send(
        RequestDataFactory::Create<RequestLegionGetcreationlimitexpiretime, ResponseLegionGetcreationlimitexpiretime>(
            RequestLegionGetcreationlimitexpiretime{},
            [&got](const ResponseLegionGetcreationlimitexpiretime& r) { got = GuildAvailableEmblemInfo::From(r); }, nullptr, true,
            nullptr));
    Pump([&] { return got != nullptr; });
    return got;
  }
  // Records which callback ran: either one sets done, and code stays 0 unless the error callback
  // ran. It is captured by reference, so it has to live until the answer arrives.
  struct Outcome {
    bool done = false;
    bool result = false;
    int32_t code = 0;
  };
  std::function<void(bool)> OnResult(Outcome& o) {
    return [&o](bool r) {
      o.done = true;
      o.result = r;
    };
  }
  std::function<void(int32_t)> OnError(Outcome& o) {
    return [&o](int32_t c) {
      o.done = true;
      o.code = c;
    };
  }
};

// Follows a founding from the server's lists to the player's new membership: defaults, name,
// comment, then the founding request.
TEST_F(GuildEditScenario, DefaultsComeFromTheServersListsAndTheFoundingReachesTheStore) {
  auto available = AskAvailable();
  ASSERT_NE(available, nullptr);
  GuildInfoEditModel model(available);
  model.SetDefaultValue();
  ASSERT_TRUE(model.IsEmblemComplete());
  // The default frame is drawn at random from two, so either id is right; symbol and colour have
  // one candidate each.
  EXPECT_TRUE(model.EmblemFrame.Value()->legion_emblem_frame_id == 1 || model.EmblemFrame.Value()->legion_emblem_frame_id == 2);
  EXPECT_EQ(model.EmblemSymbol.Value()->legion_emblem_symbol_id, 5);
  EXPECT_EQ(model.EmblemColor.Value()->legion_emblem_color_id, 9);
  EXPECT_EQ(model.ApprovalType.Value(), GuildApprovalType::Auto);
  EXPECT_FALSE(model.IsPlayerLevelLimitEnabled.Value());
  EXPECT_EQ(model.LowerPlayerLevel().Value(), 25);
  const auto frames = model.GetAvailableFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].legion_emblem_frame_id, 2) << "by priority";

  // An empty name answers at once without a request; a free one is reserved and taken.
  Outcome empty, reserved;
  // No pumping is needed here, because the empty name is answered inside the call. The request
  // count of 1 further down shows that it sent nothing.
  model.SendReserveName("", OnResult(empty), OnError(empty));
  EXPECT_TRUE(empty.done && empty.result);
  model.SendReserveName("Alpha", OnResult(reserved), OnError(reserved));
  ASSERT_TRUE(Pump([&] { return reserved.done; }));
  EXPECT_TRUE(reserved.result);
  EXPECT_EQ(model.GuildName().Value(), "Alpha");
  EXPECT_EQ(CountRequests("/legion/reservename"), 1u);

  Outcome comment;
  model.SetGuildComment("all welcome", OnResult(comment), OnError(comment));
  ASSERT_TRUE(Pump([&] { return comment.done; }));
  EXPECT_EQ(model.GuildComment().Value(), "all welcome");

  Outcome founded;
  model.SendLegionCreate([&] { founded.done = true; }, OnError(founded));
  ASSERT_TRUE(Pump([&] { return founded.done; }));
  // Only the error callback writes the code, so 0 means that the founding was accepted.
  EXPECT_EQ(founded.code, 0);
  ASSERT_TRUE(DataManager::PlayerData()->PlayerInfo.BelongToGuild());
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.BelongGuildName(), "Alpha");
}

// Checks the codes that the popup turns into texts, and that a refusal leaves the model as it was.
TEST_F(GuildEditScenario, RefusedNamesAndCommentsAnswerTheirCodes) {
  GuildInfoEditModel model(AskAvailable());
  // Another player holds "Taken".
  ASSERT_EQ(CallAs("2", "/legion/reservename", {{"Name", "Taken"}, {"UseEdit", 0}}).info.at("Code").as_int64(), 0);
  // A name held by another player gives 6903. A name with the banned word and a name of eleven
  // characters both give 6941.
  const struct {
    std::string name;
    int32_t code;
  } names[] = {{"Taken", 6903}, {"my badword", 6941}, {"ElevenChars", 6941}};
  for (const auto& c : names) {
    Outcome o;
    model.SendReserveName(c.name, OnResult(o), OnError(o));
    ASSERT_TRUE(Pump([&] { return o.done; })) << c.name;
    EXPECT_EQ(o.code, c.code) << c.name;
    EXPECT_EQ(model.GuildName().Value(), "") << "a refused name is not taken";
  }
  Outcome ng, empty;
  model.SetGuildComment("badword", OnResult(ng), OnError(ng));
  ASSERT_TRUE(Pump([&] { return ng.done; }));
  EXPECT_EQ(ng.code, 6942);
  model.SetGuildComment("", OnResult(empty), OnError(empty));
  EXPECT_TRUE(empty.done && empty.result);
  // Two comments were passed to the model but only the banned one may show up among the server's
  // requests.
  size_t sent = 0;
  for (const auto& r : server.Requests()) sent += r.path == "/legion/checkcomment";
  EXPECT_EQ(sent, 1u) << "the empty text is never sent";
}

// Covers the player who already has a guild, named "Alpha".
TEST_F(GuildEditScenario, InTheGuildItsOwnNameSendsNothingAndTheEditCarriesTheGuildId) {
  ASSERT_TRUE(FoundGuild());
  GuildInfoEditModel model(AskAvailable());
  model.SetDefaultValue();
  bool answered = false;
  model.SendReserveName(
      "Alpha", [&](bool) { answered = true; }, [&](int32_t) { answered = true; });
  // A few ticks give a wrongly sent request time to be answered before the test claims that
  // nothing came.
  for (int i = 0; i < 5; ++i) world->Tick();
  EXPECT_FALSE(answered) << "the unchanged name: no request, no answer";
  EXPECT_EQ(CountRequests("/legion/reservename"), 0u);

  model.SetGuildNameText("Alpha");
  model.SetGuildCommentText("new words");
  model.IsPlayerLevelLimitEnabled.SetValue(true);
  model.SetLowerPlayerLevel("48");
  EXPECT_EQ(model.BuildEditRequest().LegionId, DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId);
  bool edited = false;
  model.SendLegionEdit([&] { edited = true; }, nullptr);
  ASSERT_TRUE(Pump([&] { return edited; }));
  // Asks the server for the guild again instead of reading the client's model, so the check covers
  // what was really stored. The typed "48" arrives there as 45.
  testserver::ApiAnswer shown =
      CallAs("1", "/legion/show", {{"LegionId", DataManager::PlayerData()->PlayerInfo.LegionInfo->LegionId}});
  EXPECT_EQ(shown.response.as_object().at("Comment").as_string(), "new words");
  EXPECT_EQ(shown.response.as_object().at("PlayerLevelLimit").as_int64(), 45);
}

// Uses lists made by hand: frame 1 and colour 9 exist in the master rows, and the symbol list is
// empty. One missing part is enough to make the emblem incomplete.
TEST_F(GuildEditScenario, AnEmptyListLeavesItsPartUnsetAndFoundingImpossible) {
  GuildInfoEditModel model(
      std::make_shared<GuildAvailableEmblemInfo>(std::vector<int32_t>{1}, std::vector<int32_t>{}, std::vector<int32_t>{9}));
  model.SetDefaultValue();
  EXPECT_EQ(model.EmblemSymbol.Value(), nullptr);
  EXPECT_NE(model.EmblemFrame.Value(), nullptr);
  EXPECT_FALSE(model.IsEmblemComplete());
  EXPECT_TRUE(world->LogContains("no usable emblem symbol"));
}

}  // namespace
}  // namespace Ludra
