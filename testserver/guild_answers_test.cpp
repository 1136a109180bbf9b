/*
 * Drives the guild endpoints of a loopback server as several players and checks the answer codes,
 * the answer bodies and the store behind them. The fixture writes small master tables and a
 * guild.json into a temporary folder, starts a server on it and installs first the endpoint
 * answers and then the guild answers, which need the former. Its tests send requests through Call,
 * where the player's name stands for the session and the time is passed in, so nothing waits for a
 * real clock. Within a test the requests build on one another: a refusal often depends on who was
 * seated, invited or promoted a few lines earlier, so reordering them changes the expected codes.
 */
#include "testserver/guild_answers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "tools/content/content_builder.h"
#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The clock of each call that names no time of its own. Being fixed, it lets the tests compare
// join, achievement and expiry times exactly, as offsets such as kGuildTestNow + 20.
constexpr int64_t kGuildTestNow = 1'800'000'000;

// A request of `player` straight to the server's handler.
ApiAnswer GuildTestCall(LoopbackServer& server, const std::string& player, const std::string& path, json::object body,
                        int64_t time = kGuildTestNow) {
  // No login comes first: the player code is handed over as the session's player, so a test can
  // use a new player simply by naming one.
  return CallHandler(server, path, std::move(body), time, player);
}

// Two levels: level 1 seats 3 with one sub-leader and one elite seat, 2 missions at most, mission
// levels up to 2; 100 experience reaches level 2. Mission 7 (quests) needs 2 clears at level 1 and
// 3 at level 2; mission 8 is a collection mission. Bonus 1 (700 coins) at 50 points, bonus 2 at 500.
struct GuildServer : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Tests within one process reuse the path one after another, which works because TearDown
  // removes it.
  fs::path root = fs::temp_directory_path() / ("guild-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<GuildStore> store;

  // Writes one master table as a JSON array of flat objects. Numbers go in as strings too, so a
  // new column needs its value quoted.
  static void Table(const fs::path& dir, const std::string& name,
                    const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    json::array out;
    for (const auto& r : rows) {
      json::object o;
      for (const auto& [k, v] : r) o[k] = v;
      out.push_back(o);
    }
    std::ofstream(dir / (name + ".json")) << json::serialize(out);
  }
  void SetUp() override {
    fs::create_directories(root / "tables");
    const fs::path t = root / "tables";
    // The mission limits are fixed at 2 for both levels; only the level, experience, seats and the
    // two position limits vary. Level 1 thus reads: 100 experience, 3 members, one seat for each
    // of the two positions.
    auto level = [](std::string lv, std::string exp, std::string people, std::string pos1, std::string pos2) {
      return std::vector<std::pair<std::string, std::string>>{
          {"legion_level", lv},      {"legion_exp_max", exp},     {"legion_people_max", people},    {"legion_pos1_max", pos1},
          {"legion_pos2_max", pos2}, {"legion_mission_max", "2"}, {"legion_mission_level_max", "2"}};
    };
    Table(t, "master_legion_level", {level("1", "100", "3", "1", "1"), level("2", "200", "4", "2", "2")});
    Table(t, "master_legion_mission",
          {{{"legion_mission_id", "7"}, {"mission_type", "0"}}, {{"legion_mission_id", "8"}, {"mission_type", "1"}}});
    // One reward row: item 1 is the coins, item 2 the guild experience and item 3 a fixed 30
    // points. Receiving mission 7 at level 1 therefore brings 1000, 60 and 30, the figures the
    // levelling test adds up.
    auto detail = [](std::string id, std::string lv, std::string value, std::string coins, std::string exp) {
      return std::vector<std::pair<std::string, std::string>>{
          {"legion_mission_id", id}, {"level", lv},          {"mission_value", value}, {"item1_type", "4"},
          {"item1_id", "0"},         {"item1_value", coins}, {"item2_type", "44"},     {"item2_id", "0"},
          {"item2_value", exp},      {"item3_type", "45"},   {"item3_id", "0"},        {"item3_value", "30"}};
    };
    // Mission 7 has a row for each of the two levels a mission may reach, with 2 and then 3
    // clears. Mission 8 has a row for level 1 only, and its 5 is never approached by these tests.
    Table(t, "master_legion_mission_detail",
          {detail("7", "1", "2", "1000", "60"), detail("7", "2", "3", "2000", "60"), detail("8", "1", "5", "1", "1")});
    Table(t, "master_legion_bonus",
          {{{"legion_bonus_id", "1"}, {"bonus_value", "50"}, {"item1_type", "4"}, {"item1_id", "0"}, {"item1_value", "700"}},
           {{"legion_bonus_id", "2"}, {"bonus_value", "500"}}});
    Table(t, "master_legion_emblem_frame", {{{"legion_emblem_frame_id", "11"}}, {{"legion_emblem_frame_id", "12"}}});
    Table(t, "master_legion_emblem_color", {{{"legion_emblem_color_id", "21"}}});
    Table(t, "master_legion_emblem_symbol", {{{"legion_emblem_symbol_id", "31"}}});
    // The limits are kept tiny so that tests reach them in a few calls: names of 8 and comments of
    // 20 characters, two open invitations per guild and per player. Bots takes anyone and carries
    // tags 1 and 2; HighBar has no tags and asks for level 30, so each search filter separates the
    // two.
    std::ofstream(root / "guild.json") << R"({"ngWords": ["badword"], "maxNameLength": 8, "maxCommentLength": 20,
      "maxGuildInvitations": 2, "maxPlayerInvitations": 2,
      "bots": [{"Name": "Bots", "ApprovalType": 0, "LegionTagIdList": [1, 2], "Members": ["Rob", "Ada"]},
               {"Name": "HighBar", "ApprovalType": 1, "IsPlayerLowerLevel": 1, "PlayerLowerLevel": 30, "Members": ["Max"]}]})";
    // The tables and guild.json are already on disk here, so whatever the server or the installers
    // read from the root finds them.
    ServerOptions options;
    options.root = root.string();
    server = std::make_unique<LoopbackServer>(options);
    auto answers = InstallEndpointAnswers(*server);
    // The returned store is kept so that tests can ask it directly, past the endpoints, and feed
    // it cleared quests, player levels and the like.
    store = InstallGuildAnswers(*server, answers);
  }
  void TearDown() override { fs::remove_all(root); }

  ApiAnswer Call(const std::string& player, const std::string& path, json::object body, int64_t time = kGuildTestNow) {
    return GuildTestCall(*server, player, path, std::move(body), time);
  }
  // The result code sits in the info block, apart from the response; 0 means success and refusals
  // are compared with the GuildStore constants.
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // Returns a copy on purpose: a test may bind it to a const reference, which keeps the copy alive
  // after the answer itself is gone. Returning a reference into the temporary answer would leave
  // it dangling.
  static json::object Resp(const ApiAnswer& a) { return a.response.as_object(); }
  // Copies one array out of the answer, so a range-for may run straight over the result. Looping
  // over Resp(...).at(key).as_array() instead would hold a reference into an object that is
  // already destroyed under the older range-for rules.
  static json::array List(const ApiAnswer& a, const char* key) { return a.response.as_object().at(key).as_array(); }
  // A search body, its keys in the request's order.
  static json::object Search(int64_t approval, int64_t lower = -1, json::array tags = {}) {
    // A negative `lower` switches the level condition off: Search(2) sends level 0 with the
    // condition at 0, Search(2, 10) sends level 10 with the condition at 1. Approval 2 matches
    // guilds of either kind, while 0 and 1 pick one.
    return json::object{{"PlayerLowerLevel", lower < 0 ? 0 : lower},
                        {"AddConditionPlayerLevel", lower < 0 ? 0 : 1},
                        {"ApprovalType", approval},
                        {"LegionTagIdList", std::move(tags)}};
  }
  static json::object CreateBody(const std::string& name, int64_t approval = 1, const std::string& comment = "hi") {
    // Approval 1, the default, seats applicants at once and 0 makes them wait for an officer. The
    // emblem ids are those of the fixture's tables.
    return json::object{{"Name", name},
                        {"ApprovalType", approval},
                        {"IsPlayerLowerLevel", 0},
                        {"PlayerLowerLevel", -1},
                        {"LegionTagIdList", json::array{1}},
                        {"Comment", comment},
                        {"LegionEmblemFrameId", 11},
                        {"LegionEmblemColorId", 21},
                        {"LegionEmblemSymbolId", 31}};
  }
  // Founds a guild for `player` and returns its id.
  int64_t Found(const std::string& player, const std::string& name, int64_t approval = 1) {
    // The new id is read from the player record in the update block, not from the response. The
    // check is an EXPECT because gtest's ASSERT macros return without a value and so cannot stand
    // in a function that returns one; after a failed founding the at() calls may throw and end the
    // test.
    ApiAnswer a = Call(player, "/legion/create", CreateBody(name, approval));
    EXPECT_EQ(Code(a), 0);
    return a.setInfo.as_object().at("PlayerInfo").as_object().at("LegionInfo").as_object().at("LegionId").as_int64();
  }
  // Looks the role up through the member list as `viewer` sees it, so it checks what a client is
  // shown and not just the store. The result is 0 when the list does not name `who`.
  int64_t RoleOf(int64_t guild, const std::string& viewer, const std::string& who) {
    for (const auto& m : List(Call(viewer, "/legion/member/list", {{"LegionId", guild}}), "LegionMemberInfoList"))
      if (m.as_object().at("PlayerCode").as_string() == who) return m.as_object().at("RoleType").as_int64();
    return 0;
  }
};

TEST_F(GuildServer, FoundingGivesTheFounderLeadershipACodeAndTheUsableEmblemParts) {
  // Asked before p1 has a guild, as the founding screen needs the parts first. Comparing the
  // serialised lists checks the order of the ids as well as their presence.
  const auto& parts = Resp(Call("p1", "/legion/getcreationlimitexpiretime", {}));
  EXPECT_EQ(json::serialize(parts.at("LegionEmblemFrameIdList")), "[11,12]");
  EXPECT_EQ(json::serialize(parts.at("LegionEmblemSymbolIdList")), "[31]");

  ApiAnswer created = Call("p1", "/legion/create", CreateBody("Alpha"));
  ASSERT_EQ(Code(created), 0);
  // A reference into `created`, which is a named variable and therefore outlives it; the same
  // expression on a temporary answer would not hold.
  const auto& info = created.setInfo.as_object().at("PlayerInfo").as_object().at("LegionInfo").as_object();
  EXPECT_EQ(info.at("RoleType").as_int64(), GuildStore::Leader);
  EXPECT_EQ(info.at("JoinTime").as_int64(), kGuildTestNow);
  const int64_t id = info.at("LegionId").as_int64();
  const auto& shown = Resp(Call("p1", "/legion/show", {{"LegionId", id}}));
  const std::string code(shown.at("LegionCode").as_string());
  ASSERT_EQ(code.size(), 10u);
  EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }));
  // The founder is still alone in the guild, so it may be dissolved. The roles test shows the
  // refusal while other members remain.
  EXPECT_EQ(shown.at("IsDeletable").as_int64(), 1);
  EXPECT_EQ(Resp(Call("p2", "/legion/showbycode", {{"LegionCode", code}})).at("Name").as_string(), "Alpha");
  // This code has ten characters from the permitted set, like a real one, so the refusal comes
  // from no guild having it and not from its form.
  EXPECT_EQ(Code(Call("p2", "/legion/showbycode", {{"LegionCode", "NOSUCHCODE"}})), GuildStore::kNotFound);
  // Beta is a free and valid name: the refusal comes from p1 already being seated.
  EXPECT_EQ(Code(Call("p1", "/legion/create", CreateBody("Beta"))), GuildStore::kAlreadyJoin);
  EXPECT_EQ(store->GuildOf("p1"), id);
}

TEST_F(GuildServer, NamesAndCommentsAreCheckedWithTheirCodes) {
  struct Case {
    const char* player;
    const char* path;
    json::object body;
    int64_t code;
  };
  // p1's reservation has to stand before the table below runs, because several cases depend on it:
  // p2 is refused the name both when reserving and when founding, while p1 may reserve it again.
  ASSERT_EQ(Code(Call("p1", "/legion/reservename", {{"Name", "Mine"}, {"UseEdit", 0}})), 0);
  // The cases share one server and run from top to bottom. \"no badword here\" has 15 characters,
  // under the limit of 20, so the word alone causes its refusal; \"twenty-one characters\" has 21
  // and no listed word, so there it is the length. Both give the same code.
  const Case cases[] = {
      {"p2", "/legion/reservename", {{"Name", ""}, {"UseEdit", 0}}, GuildStore::kEmptyName},
      {"p2", "/legion/reservename", {{"Name", "abadwordz"}, {"UseEdit", 0}}, GuildStore::kNameNgWord},
      {"p2", "/legion/reservename", {{"Name", "NineChars"}, {"UseEdit", 0}}, GuildStore::kNameNgWord},  // over 8
      {"p2", "/legion/reservename", {{"Name", "Mine"}, {"UseEdit", 0}}, GuildStore::kNameUsed},         // p1's reservation
      {"p2", "/legion/reservename", {{"Name", "Bots"}, {"UseEdit", 0}}, GuildStore::kNameUsed},         // a guild's name
      {"p1", "/legion/reservename", {{"Name", "Mine"}, {"UseEdit", 0}}, 0},                             // own again
      {"p2", "/legion/checkcomment", {{"Comment", "no badword here"}}, GuildStore::kCommentNgWord},
      {"p2", "/legion/checkcomment", {{"Comment", "twenty-one characters"}}, GuildStore::kCommentNgWord},
      {"p2", "/legion/checkcomment", {{"Comment", "fine"}}, 0},
      {"p2", "/legion/create", CreateBody("Mine"), GuildStore::kNameUsed},
      {"p2", "/legion/create", CreateBody("Other", 1, "badword"), GuildStore::kCommentNgWord},
      {"p2", "/legion/top", {}, GuildStore::kNotJoin},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the path and body in the message
  // tell which case it was. The body is copied into each call, so the table stays intact.
  for (const Case& c : cases) EXPECT_EQ(Code(Call(c.player, c.path, c.body)), c.code) << c.path << " " << json::serialize(c.body);
  // A cancelled reservation frees the name.
  Call("p1", "/legion/cancelname", {});
  // The cancel request carried no name: the reservation is found by the player who holds it. p2,
  // refused the same name above, now gets it.
  EXPECT_EQ(Code(Call("p2", "/legion/reservename", {{"Name", "Mine"}, {"UseEdit", 0}})), 0);
}

TEST_F(GuildServer, SearchFiltersByApprovalLevelAndTagsAndRefusesMembers) {
  // Searches as p2, who must stay without a guild, since the list is refused to members. The names
  // keep the order of the answer, so the comparisons below also fix the order, here that of the
  // bots in guild.json.
  auto names = [&](const json::object& body) {
    std::vector<std::string> out;
    for (const auto& g : List(Call("p2", "/legion/list", body), "LegionProfileInfoList"))
      out.emplace_back(g.as_object().at("Name").as_string());
    return out;
  };
  using V = std::vector<std::string>;
  // Traced through the two bot guilds: approval 2 shows both, approval 1 only HighBar, level 10
  // drops HighBar with its limit of 30, and tag 2 leaves only Bots, as HighBar has no tags.
  EXPECT_EQ(names(Search(2)), (V{"Bots", "HighBar"}));
  EXPECT_EQ(names(Search(1)), (V{"HighBar"}));
  EXPECT_EQ(names(Search(2, 10)), (V{"Bots"}));
  EXPECT_EQ(names(Search(2, -1, json::array{2})), (V{"Bots"}));
  Found("p1", "Alpha");
  EXPECT_EQ(Code(Call("p1", "/legion/list", Search(2))), GuildStore::kAlreadyJoin);
}

// The list's flag says whether the guild has a level limit (the cell shows the limit by it), the
// same for a viewer below the limit and one above it.
TEST_F(GuildServer, TheListFlagsAGuildsLevelLimitWhateverTheViewersLevel) {
  // Levels 10 and 40 lie on either side of HighBar's limit of 30, so a flag computed from the
  // viewer's level would differ between the two runs.
  store->SetPlayer("low", "Low", 10);
  store->SetPlayer("high", "High", 40);
  for (const std::string viewer : {"low", "high"}) {
    std::map<std::string, std::pair<int64_t, int64_t>> shown;  // name -> (flag, limit)
    for (const auto& g : List(Call(viewer, "/legion/list", Search(2)), "LegionProfileInfoList"))
      shown[std::string(g.as_object().at("Name").as_string())] = {g.as_object().at("IsPlayerLowerLevel").as_int64(),
                                                                  g.as_object().at("PlayerLevelLimit").as_int64()};
    // A guild missing from the answer would be created here by the map's operator[] as (0, 0),
    // which matches neither expected pair, so its absence fails the test too. Without a limit the
    // level reads -1, not 0.
    EXPECT_EQ(shown["HighBar"], std::make_pair(int64_t{1}, int64_t{30})) << viewer;
    EXPECT_EQ(shown["Bots"], std::make_pair(int64_t{0}, int64_t{-1})) << viewer;
  }
}

// Every player record an answer sends names the player's guild, as the client replaces its own
// with each: the login's (its response and its update block) and any other answer's.
TEST_F(GuildServer, EveryPlayerRecordSentNamesThePlayersGuild) {
  // SetUp does not switch this on, so the test does it before its first request.
  store->CarryGuildInPlayerInfo(*server);
  auto legion = [](const json::value& holder) {
    return holder.as_object().at("PlayerInfo").as_object().at("LegionInfo").as_object();
  };
  // The login is sent without a player; the code the server assigns comes back in the response. A
  // player without a guild is sent LegionId -1 in both blocks, not a record that lacks the field.
  ApiAnswer first = CallHandler(*server, "/manage/login", {{"ClientId", "client-guild"}}, kGuildTestNow, "");
  const std::string player(first.response.as_object().at("PlayerCode").as_string());
  EXPECT_EQ(legion(first.response).at("LegionId").as_int64(), -1);
  EXPECT_EQ(legion(first.setInfo).at("LegionId").as_int64(), -1);

  const int64_t guild = Found(player, "Alpha");
  ApiAnswer again = CallHandler(*server, "/manage/login", {{"ClientId", "client-guild"}}, kGuildTestNow, "");
  // The same ClientId must lead back to the same player. Otherwise the checks below would look at
  // a stranger who never founded Alpha, hence the ASSERT.
  ASSERT_EQ(std::string(again.response.as_object().at("PlayerCode").as_string()), player);
  for (const json::value* holder : {&again.response, &again.setInfo}) {
    EXPECT_EQ(legion(*holder).at("LegionId").as_int64(), guild);
    EXPECT_EQ(legion(*holder).at("Name").as_string(), "Alpha");
    EXPECT_EQ(legion(*holder).at("RoleType").as_int64(), GuildStore::Leader);
  }
  // An answer that reports only the money still names the guild; one of the guild's own keeps its own.
  ApiAnswer agreed = Call(player, "/home/agreeterms", {});
  // The money the answer itself reports must survive next to the added guild block: the guild is
  // merged into the player record and does not replace it.
  EXPECT_EQ(agreed.setInfo.as_object().at("PlayerInfo").as_object().at("Money").as_int64(), 5);
  EXPECT_EQ(legion(agreed.setInfo).at("LegionId").as_int64(), guild);
  ASSERT_EQ(Code(Call(player, "/legion/delete", {{"LegionId", guild}})), 0);
  // After the dissolution the same endpoint reports -1 again, so the guild is looked up when the
  // answer is made and not remembered from the login.
  EXPECT_EQ(legion(Call(player, "/home/agreeterms", {}).setInfo).at("LegionId").as_int64(), -1);
}

TEST_F(GuildServer, JoiningByAutomaticApprovalSeatsAtOnceAndManualApprovalWaitsForAnOfficer) {
  const int64_t alpha = Found("p1", "Alpha", 1);
  // Sent five seconds after the founding, so that JoinTime can be told apart from the time Alpha
  // was founded.
  ApiAnswer joined = Call("p2", "/legion/applymember/request", {{"LegionId", alpha}}, kGuildTestNow + 5);
  ASSERT_EQ(Code(joined), 0);
  const auto& info = joined.setInfo.as_object().at("PlayerInfo").as_object().at("LegionInfo").as_object();
  EXPECT_EQ(info.at("LegionId").as_int64(), alpha);
  EXPECT_EQ(info.at("JoinTime").as_int64(), kGuildTestNow + 5);
  EXPECT_EQ(RoleOf(alpha, "p1", "p2"), GuildStore::Rookie);

  const int64_t manual = Found("p3", "Manual", 0);
  ASSERT_EQ(Code(Call("p4", "/legion/applymember/request", {{"LegionId", manual}})), 0);
  // Code 0 here means only that the request was taken. The player has no guild until an officer
  // accepts, while both sides can already list the request.
  EXPECT_FALSE(store->GuildOf("p4"));
  EXPECT_EQ(Resp(Call("p4", "/legion/applymember/list", {})).at("LegionProfileInfoList").as_array().size(), 1u);
  const auto& pending = Resp(Call("p3", "/legion/member/pendinglist", {}));
  ASSERT_EQ(pending.at("LegionPendingMemberInfoList").as_array().size(), 1u);
  EXPECT_EQ(Code(Call("p2", "/legion/applymember/accept", {{"RequestPlayerCode", "p4"}})),
            GuildStore::kNoAuthority);  // a rookie elsewhere
  ASSERT_EQ(Code(Call("p3", "/legion/applymember/accept", {{"RequestPlayerCode", "p4"}})), 0);
  EXPECT_EQ(store->GuildOf("p4"), manual);
  // The first acceptance used the request up, so the second finds nothing to accept.
  EXPECT_EQ(Code(Call("p3", "/legion/applymember/accept", {{"RequestPlayerCode", "p4"}})), GuildStore::kRequestGone);
  // Alpha seats applicants at once, yet a player with a seat is refused: membership counts before
  // the kind of approval.
  EXPECT_EQ(Code(Call("p4", "/legion/applymember/request", {{"LegionId", alpha}})), GuildStore::kAlreadyJoin);
}

TEST_F(GuildServer, JoinRefusalsFollowTheirLimits) {
  // Five pending requests per player; the sixth is refused.
  std::vector<int64_t> manual;
  // Each guild needs a founder of its own, as a player can be in only one. Approval 0 keeps the
  // requests pending, which the count depends on.
  for (int i = 0; i < 6; ++i) manual.push_back(Found("lead" + std::to_string(i), "M" + std::to_string(i), 0));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Code(Call("asker", "/legion/applymember/request", {{"LegionId", manual[i]}})), 0);
  EXPECT_EQ(Code(Call("asker", "/legion/applymember/request", {{"LegionId", manual[5]}})), GuildStore::kPlayerRequestsOver);
  EXPECT_EQ(Code(Call("asker", "/legion/applymember/cancel", {{"LegionId", manual[0]}})), 0);
  // Cancelling the request to manual[0] brought the count from five to four, so the one refused
  // just above now fits. The pending ones are then manual[1] to manual[5].
  EXPECT_EQ(Code(Call("asker", "/legion/applymember/request", {{"LegionId", manual[5]}})), 0);
  // Seated elsewhere, the player's pending requests are gone.
  const int64_t open = Found("p1", "Open", 1);
  // The asker still has five requests pending, yet this one succeeds: an automatic approval seats
  // the player at once and is not held back by the limit on waiting requests.
  ASSERT_EQ(Code(Call("asker", "/legion/applymember/request", {{"LegionId", open}})), 0);
  // lead1 leads manual[1], whose request was never cancelled by hand, so an empty list there shows
  // that taking a seat elsewhere removed it.
  EXPECT_EQ(Resp(Call("lead1", "/legion/member/pendinglist", {})).at("LegionPendingMemberInfoList").as_array().size(), 0u);
  // Level 1 seats three: the fourth is refused.
  ASSERT_EQ(Code(Call("p5", "/legion/applymember/request", {{"LegionId", open}})), 0);
  // Open holds p1, asker and p5 by now, which fills the three seats.
  EXPECT_EQ(Code(Call("p6", "/legion/applymember/request", {{"LegionId", open}})), GuildStore::kMembersOver);
  EXPECT_EQ(Code(Call("p6", "/legion/applymember/request", {{"LegionId", 999}})), GuildStore::kNotFound);
  // The bot guild asks for level 30; the content player is level 1.
  int64_t highBar = 0;
  // Ids of bot guilds are assigned by the store, so the test finds HighBar by name. p6 can still
  // search because both of its requests above were refused.
  for (const auto& g : List(Call("p6", "/legion/list", Search(2)), "LegionProfileInfoList"))
    if (g.as_object().at("Name").as_string() == "HighBar") highBar = g.as_object().at("LegionId").as_int64();
  EXPECT_EQ(Code(Call("p6", "/legion/applymember/request", {{"LegionId", highBar}})), GuildStore::kNotEnoughLevel);
}

TEST_F(GuildServer, InvitationsAreListedOnBothSidesWithinTheirLimitsAndAnAcceptanceSeatsARookie) {
  // All three guilds approve by hand, so players get in only by an acceptance and the seats can be
  // counted: Alpha holds p1 and, after the next two calls, p2.
  const int64_t alpha = Found("p1", "Alpha", 0), beta = Found("q1", "Beta", 0), gamma = Found("r1", "Gamma", 0);
  Call("p2", "/legion/applymember/request", {{"LegionId", alpha}});
  ASSERT_EQ(Code(Call("p1", "/legion/applymember/accept", {{"RequestPlayerCode", "p2"}})), 0);  // p2: a rookie of Alpha
  auto invite = [&](const std::string& by, const std::string& who) {
    return Code(Call(by, "/legion/invitation/request", {{"TargetPlayerCode", who}}));
  };
  struct Case {
    const char* by;
    const char* who;
    int64_t code;
  };
  // The order matters, since each success uses up a limit of two. Alpha's invitations to x1 and x2
  // fill its own, so x3 is refused; Beta's to x1 fills x1's, so Gamma is refused for it.
  const Case cases[] = {
      {"x1", "x2", GuildStore::kNotJoin},         // the inviter has no guild
      {"p2", "x2", GuildStore::kNoAuthority},     // a rookie invites no one
      {"p1", "q1", GuildStore::kAlreadyJoin},     // a player in a guild
      {"p1", "x1", 0},                            //
      {"p1", "x1", GuildStore::kAlreadyInvited},  //
      {"p1", "x2", 0},                            //
      {"p1", "x3", GuildStore::kGuildInvitationsOver},
      {"q1", "x1", 0},
      {"r1", "x1", GuildStore::kPlayerInvitationsOver},  // x1 holds two
  };
  // Alpha has one free seat but two invitations out at the end of this: an invitation does not
  // reserve a seat.
  for (const Case& c : cases) EXPECT_EQ(invite(c.by, c.who), c.code) << c.by << " invites " << c.who;

  const auto& sent = Resp(Call("p1", "/legion/invitation/inviterlist", {}));
  EXPECT_EQ(sent.at("InvitationCount").as_int64(), 2);
  EXPECT_EQ(sent.at("InvitationMaxCount").as_int64(), 2);
  std::vector<std::string> codes;
  for (const auto& r : sent.at("InviterInfoList").as_array()) codes.emplace_back(r.as_object().at("PlayerCode").as_string());
  // The list keeps the order in which the invitations went out.
  EXPECT_EQ(codes, (std::vector<std::string>{"x1", "x2"}));
  EXPECT_EQ(List(Call("x1", "/legion/invitation/inviteelist", {}), "LegionProfileInfoList").size(), 2u);

  // Taking back, rejecting and accepting each end one invitation; a second time is 6932.
  EXPECT_EQ(Code(Call("p2", "/legion/invitation/cancel", {{"TargetPlayerCode", "x2"}})), GuildStore::kNoAuthority);
  EXPECT_EQ(Code(Call("p1", "/legion/invitation/cancel", {{"TargetPlayerCode", "x2"}})), 0);
  EXPECT_EQ(Code(Call("p1", "/legion/invitation/cancel", {{"TargetPlayerCode", "x2"}})), GuildStore::kNotInvited);
  // x2 held this invitation until p1 took it back two lines above, so a withdrawn one can no
  // longer be accepted.
  EXPECT_EQ(Code(Call("x2", "/legion/invitation/accept", {{"LegionId", alpha}})), GuildStore::kNotInvited);
  EXPECT_EQ(Code(Call("x1", "/legion/invitation/reject", {{"LegionId", beta}})), 0);
  EXPECT_EQ(Code(Call("x1", "/legion/invitation/reject", {{"LegionId", beta}})), GuildStore::kNotInvited);
  // Gamma's invitation was refused by x1's limit in the table above, and a refused one must leave
  // nothing that could be accepted.
  EXPECT_EQ(Code(Call("x1", "/legion/invitation/accept", {{"LegionId", gamma}})), GuildStore::kNotInvited);
  ApiAnswer joined = Call("x1", "/legion/invitation/accept", {{"LegionId", alpha}}, kGuildTestNow + 9);
  ASSERT_EQ(Code(joined), 0);
  const auto& info = joined.setInfo.as_object().at("PlayerInfo").as_object().at("LegionInfo").as_object();
  EXPECT_EQ(info.at("LegionId").as_int64(), alpha);
  EXPECT_EQ(info.at("JoinTime").as_int64(), kGuildTestNow + 9);
  EXPECT_EQ(RoleOf(alpha, "p1", "x1"), GuildStore::Rookie);
  // Both entries are gone for different reasons: x2's was cancelled and x1's was used by its
  // acceptance.
  EXPECT_EQ(Resp(Call("p1", "/legion/invitation/inviterlist", {})).at("InviterInfoList").as_array().size(), 0u);
  EXPECT_EQ(Code(Call("x1", "/legion/invitation/inviteelist", {})), GuildStore::kAlreadyJoin);
  // Alpha is full now (three seats): an invitation and an acceptance are refused.
  EXPECT_EQ(invite("p1", "x4"), GuildStore::kMembersOver);
  // Beta has only q1 so far, so the invitation goes out. It must succeed, or the last refusal of
  // this test would come from a missing invitation and not from the lack of a seat.
  ASSERT_EQ(invite("q1", "x5"), 0);
  Call("y1", "/legion/applymember/request", {{"LegionId", beta}});
  Call("q1", "/legion/applymember/accept", {{"RequestPlayerCode", "y1"}});
  Call("y2", "/legion/applymember/request", {{"LegionId", beta}});
  Call("q1", "/legion/applymember/accept", {{"RequestPlayerCode", "y2"}});
  // y1 and y2 have taken the two remaining seats since x5 was invited. Seats are therefore counted
  // again at the acceptance, and a standing invitation does not override them.
  EXPECT_EQ(Code(Call("x5", "/legion/invitation/accept", {{"LegionId", beta}})), GuildStore::kMembersOver);
}

TEST_F(GuildServer, RolesStayWithinThePositionLimitsAndAHandedOverLeaderBecomesMember) {
  const int64_t g = Found("p1", "Alpha", 1);
  Call("p2", "/legion/applymember/request", {{"LegionId", g}});
  Call("p3", "/legion/applymember/request", {{"LegionId", g}});
  // Sets a role through the endpoint and returns just the code. The calls below form one story:
  // each starts from the roles the previous ones left.
  auto set = [&](const std::string& by, const std::string& who, int64_t role) {
    return Code(Call(by, "/legion/member/updateauthority", {{"TargetPlayerCode", who}, {"TargetRoleType", role}}));
  };
  EXPECT_EQ(set("p1", "p2", GuildStore::SubLeader), 0);
  EXPECT_EQ(set("p1", "p3", GuildStore::SubLeader), GuildStore::kNoAuthority);  // one sub-leader seat at level 1
  EXPECT_EQ(set("p1", "p3", GuildStore::Elite), 0);
  EXPECT_EQ(set("p3", "p2", GuildStore::Member), GuildStore::kNoAuthority);  // an elite sets no roles
  EXPECT_EQ(set("p2", "p3", GuildStore::Member), 0);                         // a sub-leader below itself
  EXPECT_EQ(set("p2", "p1", GuildStore::Member), GuildStore::kNoAuthority);  // ... never above
  // Naming another member leader is a handover, not a second leader: p1 falls to Member in the
  // same step, as the next two checks show, while p2 keeps its sub-leader seat.
  EXPECT_EQ(set("p1", "p3", GuildStore::Leader), 0);
  EXPECT_EQ(RoleOf(g, "p1", "p3"), GuildStore::Leader);
  EXPECT_EQ(RoleOf(g, "p1", "p1"), GuildStore::Member);
  // The new leader may not leave its members; the old one may.
  EXPECT_EQ(Code(Call("p3", "/legion/member/leave", {})), GuildStore::kLeaderNotLeave);
  EXPECT_EQ(Code(Call("p3", "/legion/delete", {{"LegionId", g}})), GuildStore::kDissolutionRefused);
  // p1 can go because it is no longer the leader; p3 and p2 remain.
  EXPECT_EQ(Code(Call("p1", "/legion/member/leave", {})), 0);
  EXPECT_FALSE(store->GuildOf("p1"));
  // A sub-leader cannot remove the leader, whereas the leader can remove the sub-leader.
  EXPECT_EQ(Code(Call("p2", "/legion/member/banish", {{"TargetPlayerCode", "p3"}})), GuildStore::kNoAuthority);
  EXPECT_EQ(Code(Call("p3", "/legion/member/banish", {{"TargetPlayerCode", "p2"}})), 0);
  EXPECT_FALSE(store->GuildOf("p2"));
  // The same request was refused while p1 and p2 were members. With p3 alone it succeeds, and the
  // guild can no longer be shown afterwards.
  EXPECT_EQ(Code(Call("p3", "/legion/delete", {{"LegionId", g}})), 0);
  EXPECT_FALSE(store->GuildOf("p3"));
  EXPECT_EQ(Code(Call("p3", "/legion/show", {{"LegionId", g}})), GuildStore::kNotFound);
}

TEST_F(GuildServer, TheChatFollowsTheMembershipWithItsSystemLines) {
  const int64_t g = Found("p1", "Alpha", 1);
  // The chat service keeps a membership list of its own, so it has to be told of each founding,
  // join and removal; the checks below compare it with what the endpoints did.
  auto chat = store->Chat();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->GuildOf("p1"), g);
  Call("p2", "/legion/applymember/request", {{"LegionId", g}});
  EXPECT_EQ(chat->GuildOf("p2"), g);
  Call("p1", "/legion/member/banish", {{"TargetPlayerCode", "p2"}});
  EXPECT_FALSE(chat->GuildOf("p2"));
  // History: the join line (4) and the kick line (6), oldest first.
  const auto& page = Resp(Call("p1", "/legion/chat/getmessage", {{"TopMessageId", 0}, {"MessageFetchCount", 30}}));
  std::vector<int64_t> types;
  for (const auto& m : page.at("LegionChatMessageInfoList").as_array()) types.push_back(m.as_object().at("type").as_int64());
  // Exactly these two lines: founding the guild leaves none of its own. The removed player's line
  // stays in the history after the membership has ended.
  EXPECT_EQ(types, (std::vector<int64_t>{4, 6}));
}

TEST_F(GuildServer, ClearedQuestsAchieveAMissionReceivableByEveryMemberOnce) {
  const int64_t g = Found("p1", "Alpha", 1);
  Call("p2", "/legion/applymember/request", {{"LegionId", g}});
  // Returns a copy of mission 7 as `p` sees it, since the list differs between members once one of
  // them has received a level. A missing mission gives an empty object, on which the at() calls
  // below throw.
  auto mission7 = [&](const std::string& p, int64_t t = kGuildTestNow) {
    for (const auto& m : List(Call(p, "/legion/mission/list", {}, t), "LegionMissionInfoList"))
      if (m.as_object().at("MasterLegionMissionId").as_int64() == 7) return m.as_object();
    return json::object();
  };
  EXPECT_EQ(Code(Call("p1", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}})),
            GuildStore::kMissionNotReceivable);
  // Clears of different members add up: level 1 needs two, one from p2 and one from p1.
  store->AddClearedQuest("p2", kGuildTestNow + 10);
  EXPECT_EQ(mission7("p1").at("Progress").as_int64(), 1);
  store->AddClearedQuest("p1", kGuildTestNow + 20);
  const json::object done = mission7("p1");
  EXPECT_EQ(done.at("Receivable").as_int64(), 1);
  // The time is that of the clear that reached the count, the second one at +20, not of the first
  // at +10.
  EXPECT_EQ(done.at("AchievedTime").as_int64(), kGuildTestNow + 20);
  EXPECT_EQ(done.at("MvpPlayerName").as_string(), "p2");  // equal counts: the earlier first
  // The guild was founded at kGuildTestNow, so the eight days are the seven of the first sequence
  // and the one day of grace after it.
  EXPECT_EQ(done.at("ReceiveExpiredTime").as_int64(), kGuildTestNow + 8 * 86400);

  ApiAnswer got = Call("p1", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}});
  ASSERT_EQ(Code(got), 0);
  const json::array infos = List(got, "MissionRewardInfoList");
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0].as_object().at("Level").as_int64(), 1);
  // The three items of the level 1 detail row.
  EXPECT_EQ(infos[0].as_object().at("RewardList").as_array().size(), 3u);
  // The first receipt raised the mission to level 2; p2 still receives level 1, once.
  EXPECT_EQ(mission7("p1").at("Level").as_int64(), 2);
  EXPECT_EQ(mission7("p1").at("Progress").as_int64(), 0);
  // The request names no level. p1 has had level 1 and level 2 stands at 0 of 3 clears, so nothing
  // is left to receive.
  EXPECT_EQ(Code(Call("p1", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}})),
            GuildStore::kMissionNotReceivable);
  EXPECT_EQ(mission7("p2").at("Level").as_int64(), 1);
  // The bulk form takes a list of the same pairs as the single request. It draws on the same
  // receipts, as the single request right after it is refused.
  EXPECT_EQ(Code(Call("p2", "/legion/mission/bulkreceive",
                      {{"LegionMissionBulkReceiveRequestInfoList",
                        json::array{json::object{{"Sequence", 1}, {"MasterLegionMissionId", 7}}}}})),
            0);
  EXPECT_EQ(Code(Call("p2", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}})),
            GuildStore::kMissionNotReceivable);
  // The collection mission never moves with quests.
  for (const auto& m : List(Call("p1", "/legion/mission/list", {}), "LegionMissionInfoList")) {
    if (m.as_object().at("MasterLegionMissionId").as_int64() == 8) {
      EXPECT_EQ(m.as_object().at("Progress").as_int64(), 0);
    }
  }
}

TEST_F(GuildServer, AnAchievedLevelExpiresADayAfterItsSequence) {
  Found("p1", "Alpha", 1);
  // Two clears complete level 1, so the refusal below can only come from the time.
  store->AddClearedQuest("p1", kGuildTestNow + 1);
  store->AddClearedQuest("p1", kGuildTestNow + 2);
  // This is the very second given as ReceiveExpiredTime in the test above, so the moment of expiry
  // already counts as too late.
  const int64_t late = kGuildTestNow + 8 * 86400;
  EXPECT_EQ(Code(Call("p1", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}}, late)),
            GuildStore::kMissionNotReceivable);
  // The next sequence starts afresh.
  const auto& list = Resp(Call("p1", "/legion/mission/list", {}, late));
  // Eight days after the founding lies in the second week, and the two clears of the first do not
  // carry over.
  EXPECT_EQ(list.at("CurrentSequence").as_int64(), 2);
  EXPECT_EQ(list.at("LegionMissionInfoList").as_array()[0].as_object().at("Progress").as_int64(), 0);
}

TEST_F(GuildServer, RewardsLevelTheGuildAndReachBonusesReportedOnceOnTheNextTop) {
  const int64_t g = Found("p1", "Alpha", 1);
  Call("p2", "/legion/applymember/request", {{"LegionId", g}});
  store->AddClearedQuest("p1", kGuildTestNow + 1);
  store->AddClearedQuest("p1", kGuildTestNow + 2);
  ASSERT_EQ(Code(Call("p1", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}})), 0);
  // The guild gains from each member's receipt, not once per mission: p2's adds another 60
  // experience and 30 points.
  ASSERT_EQ(Code(Call("p2", "/legion/mission/receive", {{"Sequence", 1}, {"MasterLegionMissionId", 7}})), 0);
  // 60 + 60 experience passes level 1's 100: level 2 with 20; 30 + 30 points pass bonus 1 (50).
  const auto& top = Resp(Call("p1", "/legion/top", {}));
  EXPECT_EQ(top.at("Level").as_int64(), 2);
  EXPECT_EQ(top.at("Exp").as_int64(), 20);
  // The gains come from both receipts, though p1 made only one of them: they are what the guild
  // gained since this member last looked. Reading them resets them, so the second call reports 0.
  EXPECT_EQ(top.at("AddExp").as_int64(), 120);
  EXPECT_EQ(top.at("AddPoint").as_int64(), 60);
  const json::array bonusRewards = top.at("LegionBonusRewardList").as_array();
  ASSERT_EQ(bonusRewards.size(), 1u);
  EXPECT_EQ(bonusRewards[0].as_object().at("Count").as_int64(), 700);
  const auto& again = Resp(Call("p1", "/legion/top", {}));
  EXPECT_EQ(again.at("AddExp").as_int64(), 0);
  EXPECT_EQ(again.at("AddPoint").as_int64(), 0);
  EXPECT_TRUE(again.at("LegionBonusRewardList").as_array().empty());
  // The other member is told too, once.
  EXPECT_EQ(Resp(Call("p2", "/legion/top", {})).at("LegionBonusRewardList").as_array().size(), 1u);
  const auto& bonus = Resp(Call("p1", "/legion/bonus/list", {}));
  // Every threshold is listed, the reached one with its time.
  const auto& rows = bonus.at("LegionBonusInfo").as_object().at("LegionBonusInfoList").as_array();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].as_object().at("MasterLegionBonusId").as_int64(), 1);
  EXPECT_GT(rows[0].as_object().at("AchievedTime").as_int64(), 0);
  // The guild's 60 points are far below bonus 2 at 500; -1 marks a threshold not reached yet.
  EXPECT_EQ(rows[1].as_object().at("AchievedTime").as_int64(), -1);
  EXPECT_EQ(bonus.at("PlayerBonusInfo").as_object().at("LegionBonusInfoList").as_array().size(), 2u);
  EXPECT_EQ(bonus.at("LegionBonusInfo").as_object().at("TotalPoint").as_int64(), 60);
}

// The demo content's legion rows and guild.json, as ludra-content writes them, serve the store.
TEST(GuildServerDemoContent, TheBotGuildsAreFoundAndAGuildIsFoundedWithTheDemoEmblems) {
  // A plain TEST with a folder of its own: the fixture would fill the root with its small tables,
  // while here the content builder has to supply them.
  const fs::path root = fs::temp_directory_path() / ("guild-demo-" + std::to_string(::getpid()));
  content::BuildContent(LUDRA_DEMO_CONTENT, root.string());
  ServerOptions options;
  options.root = root.string();
  LoopbackServer server(options);
  auto store = InstallGuildAnswers(server, InstallEndpointAnswers(server));
  auto call = [&](const std::string& path, json::object body) { return GuildTestCall(server, "demo", path, std::move(body)); };
  std::vector<std::string> names;
  // Held in a named object because the loop below runs over an array inside it.
  const json::object found = call("/legion/list", GuildServer::Search(2)).response.as_object();
  for (const auto& g : found.at("LegionProfileInfoList").as_array()) names.emplace_back(g.as_object().at("Name").as_string());
  EXPECT_EQ(names, (std::vector<std::string>{"Dawnguard", "Veterans"}));
  const auto parts = call("/legion/getcreationlimitexpiretime", {}).response.as_object();
  EXPECT_EQ(json::serialize(parts.at("LegionEmblemSymbolIdList")), "[1,2,3]");
  json::object create = GuildServer::CreateBody("Demo");
  create["LegionEmblemFrameId"] = 1;
  EXPECT_EQ(GuildServer::Code(call("/legion/create", create)), 0);
  EXPECT_EQ(store->RoleOf("demo"), GuildStore::Leader);
  fs::remove_all(root);
}

// The root login's first party opens with an empty slot, then unit 105 (level 7) and 101; its
// second party starts with 102. p2 has kept a first party of its own, led by its level-12 unit 101.
TEST_F(GuildServer, EachMembersLeaderIsTheFirstUnitOfItsFirstParty) {
  // SetUp's server was started before login.json existed, so the file is written first and then
  // the server, the answers and the store are all replaced.
  std::ofstream(root / "login.json") << R"({"PartyList": [
      {"PartyNo": 2, "PartySlotInfoList": [{"UnitId": 102}]},
      {"PartyNo": 1, "PartySlotInfoList": [{"UnitId": 0}, {"UnitId": 105}, {"UnitId": 101}]}],
    "UnitList": [{"UnitId": 105, "Level": 7}, {"UnitId": 101, "Level": 3}, {"UnitId": 102, "Level": 9}]})";
  ServerOptions options;
  options.root = root.string();
  server = std::make_unique<LoopbackServer>(options);
  auto answers = InstallEndpointAnswers(*server);
  store = InstallGuildAnswers(*server, answers);
  {
    // Gives p2 a record of its own, which must win over login.json: there unit 101 has level 3,
    // here it has 12. The handle is released at the end of this block, before the first request.
    auto p2 = answers->players.Of("p2");
    p2->partiesSeen = true;
    p2->parties[1] = json::object{{"PartyNo", 1}, {"PartySlotInfoList", json::array{json::object{{"UnitId", 101}}}}};
    p2->units[101] = json::object{{"UnitId", 101}, {"Level", 12}};
  }
  const int64_t g = Found("p1", "Alpha", 1);
  ASSERT_EQ(Code(Call("p2", "/legion/applymember/request", {{"LegionId", g}})), 0);

  // p1 has no kept parties and falls back to login.json. Party 1 stands second in that file, so it
  // is chosen by PartyNo and not by position; its empty slot with unit 0 is passed over, which
  // gives 105 and not 101.
  EXPECT_EQ(json::serialize(Resp(Call("p1", "/legion/member/getleaderunitinfo", {{"LegionId", g}})).at("LeaderUnitInfoList")),
            R"([{"PlayerCode":"p1","UnitId":105},{"PlayerCode":"p2","UnitId":101}])");
  EXPECT_EQ(json::serialize(Resp(Call("p1", "/legion/top", {})).at("LeaderUnitIdList")), "[105,101]");
  std::map<std::string, std::pair<int64_t, int64_t>> rows;
  for (const auto& m : List(Call("p1", "/legion/member/list", {{"LegionId", g}}), "LegionMemberInfoList")) {
    const auto& row = m.as_object();
    rows[std::string(row.at("PlayerCode").as_string())] = {row.at("LeaderUnitId").as_int64(),
                                                           row.at("LeaderUnitLevel").as_int64()};
  }
  EXPECT_EQ(rows["p1"], (std::pair<int64_t, int64_t>{105, 7})) << "the login's unit level";
  EXPECT_EQ(rows["p2"], (std::pair<int64_t, int64_t>{101, 12})) << "the kept unit's level";
}

}  // namespace
}  // namespace Ludra::testserver
