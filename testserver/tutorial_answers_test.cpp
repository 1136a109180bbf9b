/*
 * Runs the tutorial's requests against a server built on a small root written for each test, and
 * checks the answer codes, the answers' contents and the player's kept record. The fixture
 * installs the general, party and tutorial answers, then logs one player in, whose code goes with
 * the later requests. Tests reach a step either by requests, as a client would, or by writing it
 * into the record. Printed lines are collected in `lines`, so the step changes can be compared and
 * the push token searched for.
 */
#include "testserver/tutorial_answers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "testserver/party_answers.h"
#include "testserver/handler_call.h"

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A new player (step 0, no name, units 101 to 104), tutorial episode 1 (enemy manage 5: two
// waves, 100 gold), a fixed summon of equipment 1005 and two retry draws (1011, then 1012).
struct TutorialServer : ::testing::Test {
  // The process id keeps test processes running side by side apart; within one process the
  // directory is removed after each test and written again for the next.
  fs::path root = fs::temp_directory_path() / ("tutorial-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::shared_ptr<EndpointAnswerState> state;
  std::vector<std::string> lines;
  // Still empty during the login in `SetUp`, which fills it; `Call` passes it along with every
  // request.
  std::string player;

  void SetUp() override {
    fs::create_directories(root / "tables");
    // Episode 2 stands first on purpose: code that took the first row would answer 7 gold and the
    // enemies of id 9.
    std::ofstream(root / "tables" / "master_tutorial_episode.json")
        << R"([{"tutorial_episode_id":"2","episode_no":"2","enemy_manage_id":"9","gold":"7"},
              {"tutorial_episode_id":"1","episode_no":"1","enemy_manage_id":"5","gold":"100"}])";
    // The row of id 9 separates the two waves of id 5, so the rows must be grouped by id and not
    // by their neighbours.
    std::ofstream(root / "tables" / "master_enemy_manage.json")
        << R"([{"enemy_manage_id":"5","wave":"1","enemy1_id":"3","enemy1_level":"2","enemy1_position":"1"},
              {"enemy_manage_id":"9","wave":"1","enemy1_id":"8"},
              {"enemy_manage_id":"5","wave":"2","enemy1_id":"4","enemy1_position":"2"}])";
    std::ofstream(root / "tables" / "master_unit.json")
        << R"([{"unit_id":"101","character_id":"11"},{"unit_id":"102","character_id":"12"},
              {"unit_id":"103","character_id":"13"},{"unit_id":"104","character_id":"14"}])";
    std::ofstream(root / "tutorial.json") << R"({"summon": [{"ItemType": 3, "ItemId": 1005}],
      "retryDraws": [[{"ItemType": 3, "ItemId": 1011}], [{"ItemType": 3, "ItemId": 1012}]],
      "partyUnits": [{"UnitId": 101}]})";
    // Step 0 and an empty name make this a new player. There is no money in it, so the quest's
    // gold is counted from 0.
    std::ofstream(root / "login.json") << R"({"TutorialStep": 0, "PlayerInfo": {"PlayerName": "", "TutorialStep": 0},
      "UnitList": [{"UnitId": 101}, {"UnitId": 102}, {"UnitId": 103}, {"UnitId": 104}]})";
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    state = InstallEndpointAnswers(*server);
    // Must come before the tutorial's answers, which wrap the party handler they find on the
    // server.
    InstallPartyAnswers(*server, state);
    InstallTutorialAnswers(*server, state);
    player = std::string(Login().at("PlayerCode").as_string());
  }
  void TearDown() override { fs::remove_all(root); }

  json::object Login() {
    ApiAnswer a = Call("/manage/login", {{"ClientId", "client-tutorial"}});
    return a.response.as_object();
  }
  ApiAnswer Call(const std::string& path, json::object body) {
    return CallHandler(*server, path, std::move(body), 1'800'000'000, player);
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  // The server's own record, not a copy: a step written here is the one the next request is
  // checked against.
  PlayerRecord& Record() { return *state->players.Of(player); }
  // The default token is empty, which the handler does not keep, so a test that gives none leaves
  // the record's token alone.
  ApiAnswer Update(int64_t step, const std::string& token = "") {
    return Call("/tutorial/updatestep", {{"TutorialStep", step}, {"PushDeviceToken", token}});
  }
  ApiAnswer Name() { return Call("/profile/playername", {{"PlayerName", "Alice"}}); }
  // Uses the four units of the login without equipment, a party that passes the check made before
  // the step moves.
  ApiAnswer Party() {
    json::array slots;
    for (int64_t unit : {101, 102, 103, 104}) slots.push_back(json::object{{"UnitId", unit}, {"PlayerEquipmentId", ""}});
    return Call("/tutorial/partyupdate",
                {{"PartyInfo", json::object{{"PartyNo", 1}, {"PartyName", "P"}, {"PartySlotInfoList", slots}}}});
  }
  size_t Pieces(int64_t equipmentId) {
    size_t n = 0;
    // The comparison counts as 1 or 0.
    for (const auto& p : Record().equipment) n += JsonInt(p, "EquipmentId") == equipmentId;
    return n;
  }
};

// One request after another from a new player to the end, each with its code and the step kept.
TEST_F(TutorialServer, NewPlayerRoadFromZeroToTheEndInTheStepTablesOrder) {
  // `step` is the step kept after the request, so a refused one repeats the step of the row before
  // it.
  struct Case {
    std::function<ApiAnswer()> call;
    int64_t code, step;
    const char* what;
  };
  // The requests are stored as functions and run in the loop below. Each depends on the step its
  // predecessors left, so a row cannot be moved or removed alone.
  const std::vector<Case> cases = {
      {[&] { return Update(200); }, 4000, 0, "a step skipped"},
      {[&] { return Update(100); }, 0, 100, "the title's start"},
      {[&] { return Update(100); }, 4000, 100, "the same step again"},
      {[&] { return Update(200); }, 0, 200, "scene 1"},
      {[&] {
         return Call("/tutorial/setchoice", {{"TutorialStep", 400}, {"ChoiceId", 1}});
       },
       4000, 200, "choice too early"},
      {[&] { return Update(300); }, 0, 300, "the movie and download"},
      {[&] {
         return Call("/tutorial/getchoice", {{"TutorialStep", 400}});
       },
       4002, 300, "no choice yet"},
      {[&] { return Name(); }, 0, 300, "the name of scene 2"},
      {[&] { return Update(310); }, 0, 310, "the name's step"},
      {[&] {
         return Call("/tutorial/setchoice", {{"TutorialStep", 400}, {"ChoiceId", -1}});
       },
       4005, 310, "a bad choice"},
      {[&] {
         return Call("/tutorial/setchoice", {{"TutorialStep", 400}, {"ChoiceId", 1}});
       },
       0, 400, "the choice"},
      {[&] { return Call("/tutorial/queststart", {}); }, 0, 400, "the battle"},
      {[&] { return Call("/tutorial/questend", {}); }, 0, 400, "its result"},
      {[&] { return Update(500); }, 0, 500, "after the results"},
      {[&] { return Call("/tutorial/summon", {}); }, 4000, 500, "summon too early"},
      {[&] { return Update(600); }, 0, 600, "scene 3"},
      {[&] { return Call("/tutorial/summon", {}); }, 0, 700, "the summon"},
      {[&] { return Update(900); }, 0, 900, "scene 4 with a name"},
      {[&] { return Call("/tutorial/confirmretrygacha", {}); }, 4010, 900, "nothing drawn to keep"},
      {[&] { return Call("/tutorial/tryretrygacha", {}); }, 0, 900, "the first draw"},
      {[&] { return Call("/tutorial/tryretrygacha", {}); }, 0, 900, "a redraw"},
      {[&] { return Call("/tutorial/confirmretrygacha", {}); }, 0, 910, "the draw kept"},
      {[&] { return Update(990); }, 4000, 910, "the party skipped"},
      {[&] { return Party(); }, 0, 990, "the party"},
      {[&] { return Update(1000, "push-secret-77"); }, 0, 1000, "the end with the push token"},
      {[&] { return Update(1000); }, 4001, 1000, "after the end"},
      {[&] { return Call("/tutorial/skip", {}); }, 4001, 1000, "a skip after the end"},
  };
  for (const Case& c : cases) {
    ApiAnswer a = c.call();
    EXPECT_EQ(Code(a), c.code) << c.what;
    EXPECT_EQ(Record().tutorialStep, c.step) << c.what;
  }
  EXPECT_EQ(Record().pushDeviceToken, "push-secret-77");
  // Searches all printed lines, not just those about steps, since the token must not appear
  // anywhere.
  for (const auto& line : lines) EXPECT_EQ(line.find("push-secret-77"), std::string::npos) << line;
  // One line per move, in order. The refused requests, the battle and the draws change no step and
  // must add none.
  const std::vector<std::string> expected = {
      "state: tutorial step=100 from=0",   "state: tutorial step=200 from=100", "state: tutorial step=300 from=200",
      "state: tutorial step=310 from=300", "state: tutorial step=400 from=310", "state: tutorial step=500 from=400",
      "state: tutorial step=600 from=500", "state: tutorial step=700 from=600", "state: tutorial step=900 from=700",
      "state: tutorial step=910 from=900", "state: tutorial step=990 from=910", "state: tutorial step=1000 from=990"};
  std::vector<std::string> steps;
  // With position 0, `rfind` tests for a prefix; other lines, such as those of the party or the
  // name, are left out.
  for (const auto& line : lines)
    if (line.rfind("state: tutorial step=", 0) == 0) steps.push_back(line);
  EXPECT_EQ(steps, expected);
  // The summon's fixed piece and the second draw were kept, not the first.
  EXPECT_EQ(Pieces(1005), 1u);
  EXPECT_EQ(Pieces(1011), 0u);
  EXPECT_EQ(Pieces(1012), 1u);
  // A later login answers the kept step.
  EXPECT_EQ(Login().at("TutorialStep").as_int64(), 1000);
}

TEST_F(TutorialServer, AnswersCarryTheChoiceTheEpisodeAndTheDraws) {
  // Stops at 300 without the update to 310, which covers the earlier of the two steps that accept
  // a choice.
  for (int64_t s : {100, 200, 300}) ASSERT_EQ(Code(Update(s)), 0);
  // 0 is the lowest valid choice and must not be taken for none; the `getchoice` request further
  // down, at step 500, expects it back.
  ASSERT_EQ(Code(Call("/tutorial/setchoice", {{"TutorialStep", 400}, {"ChoiceId", 0}})), 0);
  const json::object start = Call("/tutorial/queststart", {}).response.as_object();
  EXPECT_EQ(start.at("EpisodeId").as_int64(), 1);  // episode_no 1, not the file's first row
  const auto& waves = start.at("QuestData").as_array();
  ASSERT_EQ(waves.size(), 2u);
  // Enemies 3 and 4 come from the two rows of id 5; enemy 8, of id 9, must not appear between
  // them.
  EXPECT_EQ(waves[0].at("EnemyList").at(0).at("EnemyId").as_int64(), 3);
  EXPECT_EQ(waves[0].at("EnemyList").at(0).at("EnemyLevel").as_int64(), 2);
  EXPECT_EQ(waves[1].at("EnemyList").at(0).at("EnemyId").as_int64(), 4);
  EXPECT_EQ(start.at("TutorialUnitList").at(0).at("UnitId").as_int64(), 101);
  // The player before the clear is the login's (level 1, no experience, no money here); the clear's
  // gold reaches the player after it.
  ApiAnswer end = Call("/tutorial/questend", {});
  EXPECT_EQ(end.response.at("GetClearGold").as_int64(), 100);
  EXPECT_EQ(end.response.at("BeforePlayerInfo"), (json::object{{"Level", 1}, {"Exp", 0}, {"Money", 0}}));
  // The 0 from before the clear plus the episode's 100 gold.
  EXPECT_EQ(end.setInfo.at("PlayerInfo").at("Money").as_int64(), 100);
  ASSERT_EQ(Code(Update(500)), 0);
  EXPECT_EQ(Call("/tutorial/getchoice", {{"TutorialStep", 400}}).response.at("ChoiceId").as_int64(), 0);
  ASSERT_EQ(Code(Update(600)), 0);
  ApiAnswer summon = Call("/tutorial/summon", {});
  EXPECT_EQ(summon.response.at("GachaResult").at(0).at("ItemId").as_int64(), 1005);
  EXPECT_EQ(summon.response.at("GachaResult").at(0).at("IsNew").as_int64(), 1);
  // The step and the new piece must arrive in the same `SetInfo`: the step move may not wipe out
  // what the grant put there.
  EXPECT_EQ(summon.setInfo.at("PlayerInfo").at("TutorialStep").as_int64(), 700);
  EXPECT_EQ(summon.setInfo.at("EquipmentList").at(0).at("EquipmentId").as_int64(), 1005);
}

// Scene 4 without a saved name leads to the wake-up's name entry at 790, which the name ends.
TEST_F(TutorialServer, WithoutANameTheEndOfTheStoryStopsAtTheNameEntry) {
  PlayerRecord& r = Record();
  // Written straight into the record, so the test starts at the end of scene 4's lead-in without
  // the requests before it.
  r.tutorialStep = 700;
  // Code 0 although the player does not get the step asked for: being sent to the name entry is no
  // refusal.
  ASSERT_EQ(Code(Update(900)), 0);
  EXPECT_EQ(r.tutorialStep, 790);
  ApiAnswer named = Name();
  EXPECT_EQ(Code(named), 0);
  // The name's answer has to carry the new step, or the client would not learn that 790 is over.
  EXPECT_EQ(named.setInfo.at("PlayerInfo").at("TutorialStep").as_int64(), 990);
  // A later name change keeps the step.
  EXPECT_TRUE(Name().setInfo.is_null());
  EXPECT_EQ(r.tutorialStep, 990);
}

TEST_F(TutorialServer, SkipGoesToTheNameEntryOrTheGoalAndGrantsTheSummonOnce) {
  // `from`, `named` and `summoned` are put into the record before the skip; `code` and `to` are
  // what it must lead to.
  struct Case {
    int64_t from;
    bool named, summoned;
    int64_t code, to;
  };
  for (const Case& c : {Case{0, false, false, 0, 790}, Case{100, false, false, 0, 790}, Case{310, true, false, 0, 990},
                        Case{700, true, true, 0, 990}, Case{790, false, true, 4000, 790}, Case{990, true, true, 4000, 990}}) {
    // The same player goes through all the cases, so everything the skip looks at is set anew each
    // time.
    PlayerRecord& r = Record();
    r.tutorialStep = c.from;
    r.playerNamed = c.named;
    r.tutorialSummonGranted = c.summoned;
    // Pieces of earlier cases stay in the record, so the grant is measured as a difference and not
    // as a total.
    const size_t before = Pieces(1005);
    EXPECT_EQ(Code(Call("/tutorial/skip", {})), c.code) << c.from;
    EXPECT_EQ(r.tutorialStep, c.to) << c.from;
    // The refused cases, from 790 and 990, start with the summon already granted, so no new piece
    // is expected there either.
    EXPECT_EQ(Pieces(1005), before + (c.summoned ? 0 : 1)) << c.from;
    EXPECT_TRUE(r.tutorialSummonGranted);
  }
}

TEST_F(TutorialServer, HelpPagesAreRecordedOnceAndHandedToTheNextLogin) {
  // 27, 33 and 52 each lie just past a run of known pages (1 to 26, 30 to 32, 50 and 51); 0 and -1
  // lie below the first.
  for (int64_t bad : {0, 27, 33, 52, -1}) EXPECT_EQ(Code(Call("/tutorial/setnumber", {{"TutorialNumber", bad}})), 4003) << bad;
  // The second 17 succeeds like the first but must not be recorded again.
  for (int64_t good : {17, 51, 17}) EXPECT_EQ(Code(Call("/tutorial/setnumber", {{"TutorialNumber", good}})), 0) << good;
  // The pages come back in the order they were first sent.
  EXPECT_EQ(Login().at("TutorialList"), (json::array{17, 51}));
}

}  // namespace
}  // namespace Ludra::testserver
