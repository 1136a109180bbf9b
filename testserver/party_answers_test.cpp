// The party answers: the refusal codes in their order, a kept party handed out by the next login,
// a refusal that keeps nothing, and the name check's masking.
#include "testserver/party_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Slots go in as given, in order and without padding to four, so a case can pass three of them to
// provoke code 4. Unit 0 with no equipment stands for an empty slot.
json::object PartyOf(int64_t no, const std::string& name, std::vector<std::pair<int64_t, std::string>> slots) {
  json::array list;
  for (const auto& [unit, equip] : slots) list.push_back(json::object{{"UnitId", unit}, {"PlayerEquipmentId", equip}});
  return json::object{{"PartyNo", no}, {"PartyName", name}, {"PartySlotInfoList", list}};
}

// Most cases break later rules as well, so the code that comes back shows which check ran first.
// "a unit not held" also repeats unit 1, has no name and leaves a slot empty, and must still
// answer 101 rather than 500, 502 or 505.
TEST(PartyRefusal, CodesInTheirOrder) {
  // Units 1 and 2 are character 10, unit 3 character 30, unit 4 character 40; equipment "A", "B".
  const std::map<int64_t, int64_t> units = {{1, 10}, {2, 10}, {3, 30}, {4, 40}};
  const std::vector<std::string> equips = {"A", "B"};
  struct Case {
    const char* what;
    json::object party;
    int32_t code;
  };
  // Numbers 10 and 11 pin the upper bound: 10 gets as far as the empty slot (505), while 11 stops
  // at 4 although its units 1 and 2 share character 10. The last case has that same pair plus two
  // empty slots, and so puts 504 before 505.
  const std::vector<Case> cases = {
      {"an empty slot", PartyOf(1, "P", {{1, "A"}, {3, "B"}, {4, ""}, {0, ""}}), 505},
      {"number 10, an empty slot", PartyOf(10, "P", {{1, "A"}, {3, "B"}, {4, ""}, {0, ""}}), 505},
      {"number 11", PartyOf(11, "P", {{1, ""}, {3, ""}, {4, ""}, {2, ""}}), 4},
      {"three slots", PartyOf(1, "P", {{1, ""}, {3, ""}, {4, ""}}), 4},
      {"a unit not held", PartyOf(1, "", {{9, ""}, {1, ""}, {1, ""}, {0, ""}}), 101},
      {"an equipment not held", PartyOf(1, "", {{1, "Z"}, {1, ""}, {0, ""}, {0, ""}}), 102},
      {"a unit twice", PartyOf(1, "", {{1, "A"}, {1, "A"}, {0, ""}, {0, ""}}), 500},
      {"an equipment twice", PartyOf(1, "", {{1, "A"}, {3, "A"}, {0, ""}, {0, ""}}), 501},
      {"an empty name", PartyOf(1, "", {{1, "A"}, {2, ""}, {0, ""}, {0, ""}}), 502},
      {"one character twice", PartyOf(1, "P", {{1, "A"}, {2, ""}, {0, ""}, {0, ""}}), 504},
  };
  for (const auto& c : cases) EXPECT_EQ(PartyRefusal(c.party, units, equips), c.code) << c.what;
  // The shared map offers only three characters (10, 30 and 40), so no full party could pass with
  // it; unit 5 brings the fourth. Two slots without equipment are accepted here, so an empty id
  // does not count as a duplicate.
  const std::map<int64_t, int64_t> five = {{1, 10}, {3, 30}, {4, 40}, {5, 50}};
  EXPECT_EQ(PartyRefusal(PartyOf(1, "P", {{1, "A"}, {3, "B"}, {4, ""}, {5, ""}}), five, equips), 0);
}

TEST(PartyRefusal, NgWordsBecomeOneAsteriskPerCharacter) {
  EXPECT_EQ(MaskNgWords("a badword and badword", {"badword"}), "a ******* and *******");
  // Two characters give two asterisks although they take six bytes in UTF-8, so the mask must
  // count code points and not bytes.
  EXPECT_EQ(MaskNgWords("悪い名前", {"悪い"}), "**名前");
  // An empty string is found at every position, so an empty NG word has to be skipped for the name
  // to come back unchanged.
  EXPECT_EQ(MaskNgWords("fine", {"badword", ""}), "fine");
}

// Handlers are called directly through CallHandler on a server that is never started. A test calls
// LoginParties first, because that is what sets `player`, the code which later calls are made
// with.
struct PartyServer : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("party-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;
  void SetUp() override {
    fs::create_directories(root / "tables");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the server is made. Unit 105 is in this table but not in the login's UnitList: a character
    // is known for it, yet the player does not hold it.
    std::ofstream(root / "tables" / "master_unit.json")
        << R"([{"unit_id": "101", "character_id": "1"}, {"unit_id": "102", "character_id": "2"},
               {"unit_id": "103", "character_id": "3"}, {"unit_id": "104", "character_id": "4"},
               {"unit_id": "105", "character_id": "5"}])";
    std::ofstream(root / "party.json") << R"({"ngWords": ["badword"]})";
    // Party 1 has an empty last slot. Such a party can be handed out and can start a quest, though
    // an update that sent it would be refused with 505.
    std::ofstream(root / "login.json") << R"({"UnitList": [{"UnitId": 101}, {"UnitId": 102}, {"UnitId": 103}, {"UnitId": 104}],
      "EquipmentList": [{"PlayerEquipmentId": "E1"}],
      "PartyList": [{"PartyNo": 1, "PartyName": "One", "PartySlotInfoList": [{"UnitId": 101, "PlayerEquipmentId": ""},
        {"UnitId": 102, "PlayerEquipmentId": ""}, {"UnitId": 103, "PlayerEquipmentId": ""}, {"UnitId": 0, "PlayerEquipmentId": ""}]}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The state returned here is shared with the party answers, so this call has to come first.
    // The fixture keeps it too, to reach the player records directly.
    answers = InstallEndpointAnswers(*server);
    InstallPartyAnswers(*server, answers);
  }
  void TearDown() override { fs::remove_all(root); }
  ApiAnswer Call(const std::string& path, json::object body) {
    return CallHandler(*server, path, std::move(body), 1'800'000'000, player);
  }
  // The parties the login hands out to the player of the session.
  json::array LoginParties() {
    // The client id is the same each time, so from the second login on the player code must match
    // the one remembered.
    ApiAnswer a = Call("/manage/login", {{"ClientId", "client-party"}});
    const std::string code(a.response.as_object().at("PlayerCode").as_string());
    if (!player.empty()) {
      EXPECT_EQ(code, player) << "the same client logs in as the same player";
    }
    player = code;
    return a.response.as_object().at("PartyList").as_array();
  }
  std::string player;
  std::shared_ptr<EndpointAnswerState> answers;
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
};

TEST_F(PartyServer, AKeptPartyIsHandedOutByTheNextLoginAndARefusalKeepsNothing) {
  const auto first = LoginParties();
  ASSERT_EQ(first.size(), 1u);
  // Order, name, last unit and equipment all differ from the login's party 1, so a login that
  // still handed out the starting party could not pass for this one.
  const json::object saved = PartyOf(1, "Renamed", {{104, "E1"}, {102, ""}, {103, ""}, {101, ""}});
  ApiAnswer kept = Call("/party/update", {{"PartyInfo", saved}});
  ASSERT_EQ(Code(kept), 0);
  EXPECT_EQ(kept.setInfo.as_object().at("PartyList").as_array().at(0).as_object(), saved);
  ASSERT_FALSE(lines.empty());
  // The printed slots read unit:equipment in slot order, with nothing after the colon when a slot
  // has no equipment.
  EXPECT_NE(lines.back().find("104:E1,102:,103:,101:"), std::string::npos) << lines.back();

  // The refused party also has number 1, so had it been stored it would have replaced "Renamed",
  // and the next login would show that.
  EXPECT_EQ(Code(Call("/tutorial/partyupdate", {{"PartyInfo", PartyOf(1, "X", {{101, ""}, {101, ""}, {0, ""}, {0, ""}})}})), 500);
  const auto again = LoginParties();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].as_object(), saved);

  // Number 2 was not in the login's list, so keeping it adds a party, and the next login hands out
  // two.
  ASSERT_EQ(Code(Call("/tutorial/partyupdate", {{"PartyInfo", PartyOf(2, "Two", {{101, ""}, {102, ""}, {103, ""}, {104, ""}})}})),
            0);
  EXPECT_EQ(LoginParties().size(), 2u);
}

// A unit got after the login (a draw, the tutorial's summon: the kept unit list) may join a
// party; one never held is still refused.
TEST_F(PartyServer, AUnitGotSinceTheLoginMayJoinAParty) {
  LoginParties();
  const json::object withNew = PartyOf(1, "One", {{101, ""}, {102, ""}, {103, ""}, {105, ""}});
  EXPECT_EQ(Code(Call("/party/update", {{"PartyInfo", withNew}})), 101) << "not held yet";
  {
    // The block ends the lock before the next Call; the handler works on the same player's record
    // and could not take a mutex still held here.
    auto record = answers->players.Of(player);
    std::lock_guard<std::mutex> lock(record->mutex);
    record->units[105] = json::object{{"UnitId", 105}, {"Level", 1}};
  }
  EXPECT_EQ(Code(Call("/party/update", {{"PartyInfo", withNew}})), 0);
  EXPECT_EQ(LoginParties().at(0).as_object(), withNew);
}

// A quest start is refused before anything else when its party is empty (803) or not the kept
// party of its number (804); the kept party itself passes on to the quest's own answer.
TEST_F(PartyServer, AQuestStartNeedsTheKeptParty) {
  LoginParties();
  // A start carries the party number and slots at the top level of its body instead of inside
  // PartyInfo, and has no name, so PartyOf's name is taken out again.
  auto start = [&](int64_t no, std::vector<std::pair<int64_t, std::string>> slots) {
    json::object body = PartyOf(no, "", std::move(slots));
    body.erase("PartyName");
    body["EpisodeId"] = 10101;
    body["QuestType"] = 1;
    body["ExtraTopTime"] = 0;
    return Code(Call("/quest/start", body));
  };
  const std::vector<std::pair<int64_t, std::string>> login = {{101, ""}, {102, ""}, {103, ""}, {0, ""}};
  // These slots differ from the kept party as well, so 803 rather than 804 shows that the check
  // for a party without units comes first. A list with no slots counts as the same case.
  EXPECT_EQ(start(1, {{0, ""}, {0, ""}, {0, ""}, {0, ""}}), 803);
  EXPECT_EQ(start(1, {}), 803);
  EXPECT_EQ(start(1, login), 0);
  EXPECT_EQ(start(1, {{101, ""}, {102, ""}, {103, ""}}), 0) << "a missing last slot is an empty one";
  EXPECT_EQ(start(1, {{102, ""}, {101, ""}, {103, ""}, {0, ""}}), 804) << "the order counts";
  EXPECT_EQ(start(2, login), 804) << "no party 2 is kept";
  // The update adds E1 to slot 1 and unit 104 to slot 4. The slots that started a quest a moment
  // ago now give 804, and only the new ones pass.
  ASSERT_EQ(Code(Call("/party/update", {{"PartyInfo", PartyOf(1, "One", {{101, "E1"}, {102, ""}, {103, ""}, {104, ""}})}})), 0);
  EXPECT_EQ(start(1, login), 804) << "changed elsewhere since";
  EXPECT_EQ(start(1, {{101, "E1"}, {102, ""}, {103, ""}, {104, ""}}), 0);
}

TEST_F(PartyServer, TheNameCheckMasksNgWordsAndRefusesAnEmptyName) {
  EXPECT_EQ(Call("/party/checkname", {{"PartyName", "my badword party"}}).response.as_object().at("PartyName").as_string(),
            "my ******* party");
  EXPECT_EQ(Code(Call("/party/checkname", {{"PartyName", ""}})), 502);
}

}  // namespace
}  // namespace Ludra::testserver
