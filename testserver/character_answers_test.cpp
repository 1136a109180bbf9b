// The skill answers: the refusal codes in their order (a refusal keeps nothing), an upgrade that
// walks the skill levels to the current cap, a limit break paid by its condition row, and the
// next login handing out the kept unit.
#include "testserver/character_answers.h"
#include "testserver/handler_call.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// The full key set of a unit as these tests send and expect it. Unit objects are compared whole,
// so a key left out here would be missing on both the sending and the expecting side.
constexpr const char* kSkillTestUnitFields[] = {"UnitId",      "LimitBreak", "Level",
                                                "Exp",         "Luck",       "Skill1LimitBreak",
                                                "Skill1Level", "Skill1Exp",  "Skill2LimitBreak",
                                                "Skill2Level", "Skill2Exp",  "Skill3LimitBreak",
                                                "Skill3Level", "Skill3Exp",  "Skill4LimitBreak",
                                                "Skill4Level", "Skill4Exp",  "Skill5LimitBreak",
                                                "Skill5Level", "Skill5Exp",  "OverDriveLevel",
                                                "GetTime"};

// Fills each listed field, with 0 where the caller gave no value, so a test names just what
// matters to it. The loop runs over the field list and not over the map, so a misspelt key in the
// map is dropped without an error and its field stays 0.
json::object UnitOf(std::map<std::string, int64_t> values) {
  json::object out;
  for (const char* f : kSkillTestUnitFields) out[f] = values.count(f) ? values.at(f) : 0;
  return out;
}

// Unit 101 as the login hands it out: skill 1 at level 1 with 30 exp, skill 3 at its cap (3 at
// limit break 1), skill 4 not released.
json::object Unit101(std::map<std::string, int64_t> changes = {}) {
  // Skills 2 and 5 stay at level 0 here and have skill id 0 in the unit row; skill 4 has an id
  // there but level 0. These are two different ways for a slot to be refused with 921.
  std::map<std::string, int64_t> v = {{"UnitId", 101},    {"Level", 1},          {"Skill1LimitBreak", 1},
                                      {"Skill1Level", 1}, {"Skill1Exp", 30},     {"Skill3LimitBreak", 1},
                                      {"Skill3Level", 3}, {"OverDriveLevel", 1}, {"GetTime", 1}};
  // Assigning by key lets a change replace a base value or add a field the base leaves at 0, such
  // as Skill1Exp 30 to 0 for the unit after an upgrade.
  for (const auto& [k, value] : changes) v[k] = value;
  return UnitOf(v);
}

// Keeps the given order and any repeated id. The 901 and 902 cases rely on the repeats, and the
// expected lists are compared as arrays, where order counts.
json::array Materials(const char* idKey, std::vector<std::pair<int64_t, int64_t>> list) {
  json::array out;
  for (const auto& [id, count] : list) out.push_back(json::object{{idKey, id}, {"Count", count}});
  return out;
}

// Gives each test a fresh server over table files written for it, with one player already logged
// in. Tests then send requests through Call and check the answer's code, its SetInfo and the
// printed lines.
struct CharacterSkillServer : ::testing::Test {
  // The process id keeps test processes running side by side out of each other's files. Tests
  // within one process reuse the same path one after another, which is why TearDown removes it.
  fs::path root = fs::temp_directory_path() / ("character-answers-" + std::to_string(::getpid()));
  std::unique_ptr<LoopbackServer> server;
  std::vector<std::string> lines;
  // Empty during the first login, then the PlayerCode from that answer; later calls pass it along,
  // so they act on the same player's kept state.
  std::string player;
  void SetUp() override {
    // Must come before the writes: an ofstream does not create missing directories, and opening
    // the file would fail silently.
    fs::create_directories(root / "tables");
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before the server is built.
    auto write = [this](const char* name, const char* text) { std::ofstream(root / "tables" / name) << text; };
    write("master_unit.json",
          R"([{"unit_id": "101", "character_id": "1", "rarity": "3", "skill_1": "1001", "skill_2": "0", "skill_3": "1003",
               "skill_4": "2001", "skill_5": "0"},
              {"unit_id": "102", "character_id": "2"}, {"unit_id": "103", "character_id": "3"},
              {"unit_id": "104", "character_id": "4"}])");
    // Characters 1 and 4 are open by then (a Unix time, a date of the game's zone), 2 opens
    // later, 3 never.
    write("master_character.json",
          R"([{"character_id": "1", "friendship_open_date": "1500000000"},
              {"character_id": "2", "friendship_open_date": "2030/01/01 00:00:00"},
              {"character_id": "3", "friendship_open_date": ""},
              {"character_id": "4", "friendship_open_date": "2020-06-01 09:00:00"}])");
    // Voice 21 belongs to character 2 and no row has 99, which gives the two kinds of id refused
    // with 3501.
    write("master_character_voice.json",
          R"([{"id": "11", "character_id": "1"}, {"id": "12", "character_id": "1"}, {"id": "13", "character_id": "1"},
              {"id": "21", "character_id": "2"}])");
    // Unit 101 has rarity 3, so a skill at limit break 1 can be raised once and is then refused
    // with 923.
    write("master_unit_rarity.json", R"([{"rarity": "3", "skill_limit_break_max": "2"}])");
    // exp_max is what a level needs to reach the next one, not a running total: from level 1 with
    // 30 exp, 170 more make 200, which pays 100 for level 2 and 100 for level 3.
    write("master_unit_skill_level.json",
          R"([{"level": "1", "exp_max": "100"}, {"level": "2", "exp_max": "100"}, {"level": "3", "exp_max": "150"}])");
    // The cap follows the skill's own limit break: 3 at limit break 1, 5 at limit break 2.
    write("master_unit_skill_limit_break.json",
          R"([{"limit_break": "1", "level_max": "3"}, {"limit_break": "2", "level_max": "5"}])");
    // Material 503 has a row but is not in the player's list, so the 904 case is about a known
    // material that is not held.
    write("master_unit_skill_upgrade_material.json",
          R"([{"unit_skill_upgrade_material_id": "501", "type": "0", "size": "1", "exp": "10", "money": "100"},
              {"unit_skill_upgrade_material_id": "502", "type": "0", "size": "2", "exp": "50", "money": "1000"},
              {"unit_skill_upgrade_material_id": "503", "type": "0", "size": "3", "exp": "200", "money": "5000"}])");
    // The id 0 in the third place of the 1003 row asks for nothing: two of 601 and one of 602 pay
    // it in full. The 1001 row lets the 924 case send a correct payment for a skill that is still
    // below its cap.
    write("master_skill_active_limit_break_conditions.json",
          R"([{"skill_id": "1003", "limit_break": "1", "unit_skill_limit_break_material_id1": "601", "count1": "2",
               "unit_skill_limit_break_material_id2": "602", "count2": "1", "unit_skill_limit_break_material_id3": "0",
               "count3": "0", "money": "5000", "hp_bonus": "10"},
              {"skill_id": "1001", "limit_break": "1", "unit_skill_limit_break_material_id1": "601", "count1": "1",
               "money": "100"}])");
    // The player's starting state, which the expected codes and sums count from. Unit 101 stands
    // first because the tests read it back at index 0.
    std::ofstream(root / "login.json") << json::serialize(json::object{
        {"PlayerInfo", json::object{{"Money", 20000}}},
        {"UnitList", json::array{Unit101(), UnitOf({{"UnitId", 102}}), UnitOf({{"UnitId", 103}}), UnitOf({{"UnitId", 104}})}},
        {"UnitSkillUpgradeMaterialList", Materials("UnitSkillUpgradeMaterialId", {{501, 20}, {502, 3}})},
        {"UnitSkillLimitBreakMaterialList", Materials("UnitSkillLimitBreakMaterialId", {{601, 2}, {602, 5}})}});
    ServerOptions options;
    options.root = root.string();
    options.printLine = [this](const std::string& line) { lines.push_back(line); };
    server = std::make_unique<LoopbackServer>(options);
    // The character answers work on the state this call returns, so the endpoint answers have to
    // be installed first.
    auto answers = InstallEndpointAnswers(*server);
    InstallCharacterAnswers(*server, answers);
    // Run in SetUp so that the units, materials and money are there before a test sends its first
    // request.
    ApiAnswer login = Call("/manage/login", {{"ClientId", "client-skill"}});
    player = std::string(login.response.as_object().at("PlayerCode").as_string());
  }
  void TearDown() override { fs::remove_all(root); }
  // The fixed time, in January 2027, lies after the open dates of characters 1 and 4 and before
  // the 2030 date of character 2, so the release result does not depend on the day the test runs.
  ApiAnswer Call(const std::string& path, json::object body) {
    return CallHandler(*server, path, std::move(body), 1'800'000'000, player);
  }
  // The "now" values are what the client believes it holds, the "use" values what it spends. Both
  // money arguments are plain integers, so swapping them compiles and shows up as a wrong code.
  static json::object Upgrade(json::object unit, int64_t no, int64_t nowMoney, json::array now, int64_t useMoney,
                              json::array use) {
    return {{"BaseUnit", std::move(unit)}, {"SkillNo", no},
            {"NowMoney", nowMoney},        {"NowUnitSkillUpgradeMaterialList", std::move(now)},
            {"UseMoney", useMoney},        {"UseUnitSkillUpgradeMaterialList", std::move(use)}};
  }
  // Same argument order as Upgrade, but the lists go under the limit-break material keys, so they
  // have to be built with Lb and not with Up.
  static json::object LimitBreak(json::object unit, int64_t no, int64_t nowMoney, json::array now, int64_t useMoney,
                                 json::array use) {
    return {{"BaseUnit", std::move(unit)}, {"SkillNo", no},
            {"NowMoney", nowMoney},        {"NowUnitSkillLimitBreakMaterialList", std::move(now)},
            {"UseMoney", useMoney},        {"UseUnitSkillLimitBreakMaterialList", std::move(use)}};
  }
  static json::array Up(std::vector<std::pair<int64_t, int64_t>> l) { return Materials("UnitSkillUpgradeMaterialId", l); }
  static json::array Lb(std::vector<std::pair<int64_t, int64_t>> l) { return Materials("UnitSkillLimitBreakMaterialId", l); }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
};

// Each case spoils one part of a request that would otherwise pass, with the use money kept in
// step: 21 of material 501 come with 2100, so 906 is answered for the count and not 909 for the
// money.
TEST_F(CharacterSkillServer, UpgradeRefusalsInTheirOrderKeepNothing) {
  const auto now = Up({{501, 20}, {502, 3}});
  struct Case {
    const char* what;
    json::object body;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"a unit not held", Upgrade(UnitOf({{"UnitId", 999}}), 1, 20000, now, 100, Up({{501, 1}})), 900},
      {"a unit unlike the kept one", Upgrade(Unit101({{"Skill1Level", 2}}), 1, 20000, now, 100, Up({{501, 1}})), 907},
      {"a slot without a skill", Upgrade(Unit101(), 2, 20000, now, 100, Up({{501, 1}})), 921},
      {"no such slot", Upgrade(Unit101(), 6, 20000, now, 100, Up({{501, 1}})), 921},
      {"a skill not released", Upgrade(Unit101(), 4, 20000, now, 100, Up({{501, 1}})), 921},
      {"a skill at its cap", Upgrade(Unit101(), 3, 20000, now, 100, Up({{501, 1}})), 922},
      {"a now id twice", Upgrade(Unit101(), 1, 20000, Up({{501, 20}, {501, 20}}), 100, Up({{501, 1}})), 901},
      {"a use id twice", Upgrade(Unit101(), 1, 20000, now, 200, Up({{501, 1}, {501, 1}})), 902},
      {"a use id not among the now ids", Upgrade(Unit101(), 1, 20000, Up({{501, 20}}), 1000, Up({{502, 1}})), 903},
      {"a now material not held", Upgrade(Unit101(), 1, 20000, Up({{503, 1}}), 5000, Up({{503, 1}})), 904},
      {"a now count not the held one", Upgrade(Unit101(), 1, 20000, Up({{501, 19}}), 100, Up({{501, 1}})), 905},
      {"more than held", Upgrade(Unit101(), 1, 20000, now, 2100, Up({{501, 21}})), 906},
      {"nothing used", Upgrade(Unit101(), 1, 20000, now, 0, Up({})), 906},
      {"the money not the held one", Upgrade(Unit101(), 1, 19999, now, 100, Up({{501, 1}})), 908},
      {"a use money not the materials'", Upgrade(Unit101(), 1, 20000, now, 99, Up({{501, 1}})), 909},
  };
  for (const auto& c : cases) {
    // The cases are const, so the body is copied into Call, which takes its own object and moves
    // it on.
    ApiAnswer a = Call("/unit/skillupgrade", c.body);
    EXPECT_EQ(Code(a), c.code) << c.what;
    EXPECT_TRUE(a.setInfo.is_null()) << c.what;
  }
  // The emptiness check goes first because back() on an empty vector is undefined.
  EXPECT_TRUE(lines.empty() || lines.back().find("state: unit") == std::string::npos);
  // Nothing was kept: the first request as it stood still passes.
  EXPECT_EQ(Code(Call("/unit/skillupgrade", Upgrade(Unit101(), 1, 20000, now, 100, Up({{501, 1}})))), 0);
}

TEST_F(CharacterSkillServer, UpgradeWalksTheLevelsToTheCapAndTheLoginHandsOutTheKeptUnit) {
  // 2 S + 3 M: 170 exp on 30 held; level 1 needs 100, level 2 needs 100: the cap 3, exp 0 there.
  ApiAnswer a =
      Call("/unit/skillupgrade", Upgrade(Unit101(), 1, 20000, Up({{501, 20}, {502, 3}}), 3200, Up({{501, 2}, {502, 3}})));
  ASSERT_EQ(Code(a), 0);
  const auto& r = a.response.as_object();
  // Only the level and exp of skill 1 differ. The objects are compared whole, so a change to
  // another field of the unit would fail too.
  const json::object after = Unit101({{"Skill1Level", 3}, {"Skill1Exp", 0}});
  EXPECT_EQ(r.at("AfterBaseUnit").as_object(), after);
  EXPECT_EQ(r.at("BeforeBaseUnit").as_object(), Unit101());
  EXPECT_EQ(r.at("SuccessStatus").as_int64(), 1);
  EXPECT_EQ(r.at("BaseExp").as_int64(), 30);
  // The materials' exp alone, 2 × 10 + 3 × 50, without the 30 already held; the money is 2 × 100 +
  // 3 × 1000 = 3200.
  EXPECT_EQ(r.at("UpExp").as_int64(), 170);
  EXPECT_EQ(r.at("UseMoney").as_int64(), 3200);
  EXPECT_EQ(r.at("LastMoney").as_int64(), 16800);
  const auto& set = a.setInfo.as_object();
  EXPECT_EQ(set.at("PlayerInfo").as_object().at("Money").as_int64(), 16800);
  EXPECT_EQ(set.at("UnitList").as_array().at(0).as_object(), after);
  // A material used up stays in the list with count 0 instead of being dropped.
  EXPECT_EQ(set.at("UnitSkillUpgradeMaterialList").as_array(), Up({{501, 18}, {502, 0}}));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("state: unit Id=101 SkillNo=1 Level=3 Exp=0 LimitBreak=1 Money=16800"), std::string::npos)
      << lines.back();

  // At the cap now; the client's old view of the unit is refused.
  EXPECT_EQ(Code(Call("/unit/skillupgrade", Upgrade(after, 1, 16800, Up({{501, 18}}), 100, Up({{501, 1}})))), 922);
  // The stale unit is compared before the cap is looked at, so the answer is 907 although the kept
  // skill is at its cap.
  EXPECT_EQ(Code(Call("/unit/skillupgrade", Upgrade(Unit101(), 1, 16800, Up({{501, 18}}), 100, Up({{501, 1}})))), 907);

  // login.json still holds the old unit and counts, so the new values can only come from the kept
  // player.
  ApiAnswer login = Call("/manage/login", {{"ClientId", "client-skill"}});
  const auto& lr = login.response.as_object();
  EXPECT_EQ(lr.at("UnitList").as_array().at(0).as_object(), after);
  EXPECT_EQ(lr.at("UnitSkillUpgradeMaterialList").as_array(), Up({{501, 18}, {502, 0}}));
}

// Skill 3 is the one to pay for: level 3 is its cap at limit break 1. In the 918 case material 603
// is not held either, so that code also shows the use list being held against the row before the
// now list is checked.
TEST_F(CharacterSkillServer, LimitBreakPaysTheConditionRowAndRaisesTheLimitBreakOnce) {
  const auto now = Lb({{601, 2}, {602, 5}});
  struct Case {
    const char* what;
    json::object body;
    int64_t code;
  };
  const std::vector<Case> cases = {
      {"a unit not held", LimitBreak(UnitOf({{"UnitId", 7}}), 3, 20000, now, 5000, Lb({{601, 2}, {602, 1}})), 900},
      {"a skill below its cap", LimitBreak(Unit101(), 1, 20000, now, 100, Lb({{601, 1}})), 924},
      {"a condition material missing", LimitBreak(Unit101(), 3, 20000, now, 5000, Lb({{601, 2}})), 916},
      {"a count not the row's", LimitBreak(Unit101(), 3, 20000, now, 5000, Lb({{601, 1}, {602, 1}})), 917},
      {"a material the row does not ask",
       LimitBreak(Unit101(), 3, 20000, Lb({{601, 2}, {602, 5}, {603, 1}}), 5000, Lb({{601, 2}, {602, 1}, {603, 1}})), 918},
      {"a now count not the held one", LimitBreak(Unit101(), 3, 20000, Lb({{601, 1}, {602, 5}}), 5000, Lb({{601, 2}, {602, 1}})),
       905},
      {"a use money not the row's", LimitBreak(Unit101(), 3, 20000, now, 4000, Lb({{601, 2}, {602, 1}})), 909},
  };
  for (const auto& c : cases) EXPECT_EQ(Code(Call("/unit/skilllimitbreak", c.body)), c.code) << c.what;

  // Sent with the same unit, money and counts as before the refusals, so it also shows that they
  // spent nothing.
  ApiAnswer a = Call("/unit/skilllimitbreak", LimitBreak(Unit101(), 3, 20000, now, 5000, Lb({{601, 2}, {602, 1}})));
  ASSERT_EQ(Code(a), 0);
  // The limit break raises the cap and leaves level 3 and exp 0 as they were.
  const json::object after = Unit101({{"Skill3LimitBreak", 2}});
  EXPECT_EQ(a.response.as_object().at("AfterBaseUnit").as_object(), after);
  EXPECT_EQ(a.response.as_object().at("LastMoney").as_int64(), 15000);
  // The row's counts come off the held ones: 2 - 2 = 0 and 5 - 1 = 4.
  EXPECT_EQ(a.setInfo.as_object().at("UnitSkillLimitBreakMaterialList").as_array(), Lb({{601, 0}, {602, 4}}));
  EXPECT_NE(lines.back().find("state: unit Id=101 SkillNo=3 Level=3 Exp=0 LimitBreak=2 Money=15000"), std::string::npos)
      << lines.back();
  // The rarity allows two: a second limit break is refused; below the new cap 5 it is 923 first.
  EXPECT_EQ(Code(Call("/unit/skilllimitbreak", LimitBreak(after, 3, 15000, Lb({{602, 4}}), 0, Lb({})))), 923);
}

// Follows one player from no character met, through the release, to voices kept per character.
TEST_F(CharacterSkillServer, ReleaseMeetsOpenCharactersOnceAndHeardVoicesAreKept) {
  auto voices = [this](int64_t character) { return Call("/treasurehouse/voice/list", {{"CharacterId", character}}); };
  auto hear = [this](int64_t character, json::array ids) {
    return Call("/treasurehouse/voice/register", {{"CharacterId", character}, {"ReadVoiceIdList", std::move(ids)}});
  };
  EXPECT_EQ(Code(voices(1)), 3500);  // not met yet

  ApiAnswer released = Call("/character/release", {});
  ASSERT_EQ(Code(released), 0);
  const auto& list = released.setInfo.as_object().at("CharacterList").as_array();
  // Stops the test here on a wrong size, before list[0] and list[1] are read.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].as_object(), (json::object{{"CharacterId", 1},
                                               {"FriendlyLevel", 1},
                                               {"FriendlyPoint", 0},
                                               {"SingleDoneFlg", 0},
                                               {"MultiDoneFlg", 0},
                                               {"InvestigationDoneFlg", 0}}));
  EXPECT_EQ(list[1].as_object().at("CharacterId").as_int64(), 4);
  // One line is printed per character met, so the last one belongs to character 4.
  EXPECT_NE(lines.back().find("state: character Id=4 Level=1 Point=0"), std::string::npos) << lines.back();
  EXPECT_TRUE(Call("/character/release", {}).setInfo.is_null());  // nothing new

  EXPECT_EQ(voices(1).response.as_object().at("VoiceIdList").as_array(), json::array{});
  ASSERT_EQ(Code(hear(1, {11, 12})), 0);
  // Voice 12 is sent a second time and the request still passes; the kept list gains 13 alone.
  ASSERT_EQ(Code(hear(1, {12, 13})), 0);
  EXPECT_NE(lines.back().find("state: character Id=1 Heard=11,12,13"), std::string::npos) << lines.back();
  // Voice 13 is valid and already heard, but one foreign id refuses the whole request.
  EXPECT_EQ(Code(hear(1, {13, 21})), 3501);  // another character's voice: nothing kept
  EXPECT_EQ(Code(hear(1, {99})), 3501);
  // Voice 21 does belong to character 2, but that character is not met, and this is checked before
  // the voices.
  EXPECT_EQ(Code(hear(2, {21})), 3500);
  EXPECT_EQ(voices(1).response.as_object().at("VoiceIdList").as_array(), (json::array{11, 12, 13}));
  // Character 4 is met but has its own list, so what was heard of character 1 does not show here.
  EXPECT_EQ(voices(4).response.as_object().at("VoiceIdList").as_array(), json::array{});
}

}  // namespace
}  // namespace Ludra::testserver
