// The marathon progress the client reads from the loopback server's marathon answers (rows written
// at test time): 0 points out of the ranking, a cleared marathon quest with the party bonus, the
// top again with the points, a place among the bots and the next reward, and the ranking lists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "testserver/marathon_answers.h"
#include "testserver/quest_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The table dates are offsets from this instant in seconds and the server clock returns it, so
// whether event 9 is open never depends on the machine's own date.
constexpr int64_t kMarathonTopNow = 1'800'000'000;

// Event 9 open a day either side of now; episode 901 gives 200 points; rewards at 100, 500 and
// 1,000; unit 1001 adds 25 % (a rate of 2599 in hundredths, whole percents counted); bots at 600 and 150.
std::vector<mdbuild::MasterTable> MarathonTopTables() {
  // Turns a day offset into the decimal text a master row holds: day(-1) is 1800000000 - 86400 =
  // 1799913600.
  const auto day = [](int64_t d) { return std::to_string(kMarathonTopNow + d * 86400); };
  auto reward = [](const char* id, const char* require) -> master_testing::Row {
    return {{"limited_event_id", "9"}, {"limited_event_point_reward_id", id},
            {"reward_type", "4"},      {"reward_id", "1"},
            {"reward_count", "10"},    {"require_point", require}};
  };
  // The ids form the chain the scenario walks: episode 901 belongs to story 90, which belongs to
  // event 9, and quest type 31 and unit 1001 are the values the quest start sends. Change one here
  // and the request below must follow. The result period begins on day 2, after the end on day 1,
  // so at the fixed time the event is open and its results are not.
  return {master_testing::TableOf<MasterLimitedEvent>({{{"limited_event_id", "9"},
                                                        {"quest_type", "31"},
                                                        {"name", "Demo marathon"},
                                                        {"start_date", day(-1)},
                                                        {"end_date", day(1)},
                                                        {"result_start_date", day(2)},
                                                        {"result_end_date", day(3)},
                                                        {"point_reward_flg", "1"},
                                                        {"point_ranking_flg", "1"}}}),
          master_testing::TableOf<MasterLimitedEventStory>(
              {{{"limited_event_story_id", "90"}, {"limited_event_id", "9"}, {"story_no", "1"}}}),
          master_testing::TableOf<MasterLimitedEventEpisode>(
              {{{"limited_event_episode_id", "901"}, {"limited_event_story_id", "90"}, {"enemy_manage_id", "0"}}}),
          master_testing::TableOf<MasterLimitedEventPointReward>({reward("1", "100"), reward("2", "500"), reward("3", "1000")}),
          master_testing::TableOf<MasterLimitedEventPartyBonus>({{{"limited_event_party_bonus_id", "1"},
                                                                  {"limited_event_id", "9"},
                                                                  {"item_type", "2"},
                                                                  {"item_id", "1001"},
                                                                  {"bonus_effect_rate", "2599"}}})};
}

// The process id keeps test processes running side by side out of each other's files. Within one
// process each call gives the same path, which is how setup, options and teardown agree on the
// directory.
fs::path MarathonTopRoot() { return fs::temp_directory_path() / ("marathon-top-scenario-" + std::to_string(::getpid())); }

testserver::ServerOptions MarathonTopOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = MarathonTopRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class MarathonTopServerScenario : public testing_support::ClientScenario {
 protected:
  MarathonTopServerScenario() : ClientScenario(MarathonTopOptions(&lines)) {}
  // The directory has to exist before the tables and the JSON go into it, since opening an output
  // stream creates no directories. Server and client are both fed from MarathonTopTables(), so the
  // ids and thresholds one side calculates with are those the other side reads.
  void SetUp() override {
    fs::create_directories(MarathonTopRoot());
    content::WriteServerTables(MarathonTopTables(), MarathonTopRoot().string());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any answers are installed. The bots' 600 and 150 lie on either side of the 250 points
    // the clear earns, which makes the expected place 2.
    std::ofstream(MarathonTopRoot() / "marathon.json")
        << R"({"EpisodePoints":{"901":200},"Bots":[{"Name":"Aster","Point":600},{"Name":"Bram","Point":150}]})";
    // The quest and marathon answers both take the object returned here, so this call has to come
    // first.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallQuestAnswers(server, answers);
    testserver::InstallMarathonAnswers(server, answers);
    server.SetClock([] { return kMarathonTopNow; });
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(MarathonTopTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // Client time is read from the session's API info at each call instead of being captured once,
    // so it follows the session rather than the machine's clock.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
  }
  // The time source and the master data environment are reached statically and would outlast this
  // fixture, so they are put back before the base teardown. The directory goes last, once nothing
  // set up here still needs its files.
  void TearDown() override {
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(MarathonTopRoot());
  }
  // The progress model as the marathon top fills it from the top answer.
  LimitedEventProgressModel Top() {
    // Stays empty if the callback never runs. EXPECT_TRUE records a failed request without
    // stopping, so the check on `answer` below is what prevents reading an empty optional; the
    // model then comes back with only its event id and ranking limit set.
    std::optional<ResponseLimitedEventMarathonTop> answer;
    EXPECT_TRUE(Run(MarathonRankingApi::RequestLimitedEventMarathonTopEnumerator(
        9, [&](const ResponseLimitedEventMarathonTop& r) { answer = r; })));
    LimitedEventProgressModel model;
    model.SetEventId(9);
    model.SetRankingOut(1000);
    if (answer) {
      model.SetPoint(answer->Point);
      model.SetRanking(answer->Ranking);
      model.SetHighestLimitedEventEpisodeId(answer->HighestLimitedEventEpisodeId);
    }
    return model;
  }
  std::vector<std::string> lines;
};

// Top() is called on both sides of one quest clear and sends a fresh request each time, so the
// second model shows what the server kept, not what the clear answer reported.
TEST_F(MarathonTopServerScenario, MarathonTopPointsAndPlaceAfterAClear) {
  LimitedEventProgressModel before = Top();
  EXPECT_EQ(before.Point(), 0);
  EXPECT_TRUE(before.IsRankingOut());
  EXPECT_TRUE(before.IsEventOpen());
  // The distance to the next reward, not its threshold: 100 - 0 here, and 500 - 250 after the
  // clear.
  EXPECT_EQ(before.NextRewardPoint(), 100);

  RequestQuestStart start;
  start.EpisodeId = 901;
  start.QuestType = 31;
  start.PartyNo = 1;
  PartySlotInfo slot;
  // The only unit in the party, and the one the bonus row names; without it the 25 % would not
  // apply.
  slot.UnitId = 1001;
  start.PartySlotInfoList = std::vector<PartySlotInfo>{slot};
  std::optional<ResponseQuestStart> started;
  ASSERT_TRUE(Run(QuestApi::RequestQuestStartEnumerator(start, [&](const ResponseQuestStart& r) { started = r; })));
  // Asserted, not merely expected, because the clear request dereferences the token.
  ASSERT_TRUE(started && started->Token);
  std::optional<ResponseQuestend> ended;
  ASSERT_TRUE(
      Run(QuestApi::RequestQuestClearEnumerator(*started->Token, BattleInfo{}, [&](const ResponseQuestend& r) { ended = r; })));
  ASSERT_TRUE(ended.has_value());
  // 200 × (100 + 25) / 100 = 250: past the 100-point reward only.
  EXPECT_EQ(ended->EventBasePoint, 200);
  EXPECT_EQ(ended->EventPointPartyBonusRate, 25);
  EXPECT_EQ(ended->CalcEventPoint, 250);
  EXPECT_EQ(ended->EventPoint, 250);
  ASSERT_TRUE(ended->EventPointRewardList.has_value());
  ASSERT_EQ(ended->EventPointRewardList->size(), 1u);
  EXPECT_EQ((*ended->EventPointRewardList)[0].LimitedEventPointRewardId, 1);

  LimitedEventProgressModel after = Top();
  EXPECT_EQ(after.Point(), 250);
  EXPECT_EQ(after.Ranking(), 2) << "behind Aster's 600, ahead of Bram's 150";
  EXPECT_FALSE(after.IsRankingOut());
  EXPECT_EQ(after.HighestLimitedEventEpisodeId(), 901);
  EXPECT_EQ(after.NextRewardPoint(), 250) << "500 - 250";

  std::optional<ResponseLimitedEventMarathonRanking> ranking;
  ASSERT_TRUE(Run(MarathonRankingApi::RequestLimitedEventMarathonRankingEnumerator(
      9, [&](const ResponseLimitedEventMarathonRanking& r) { ranking = r; })));
  ASSERT_TRUE(ranking && ranking->TopRankingList && ranking->NearRankingList);
  // Two bots and the player make three entries, ordered by points: 600, 250, 150. The near list
  // holds the same number.
  ASSERT_EQ(ranking->TopRankingList->size(), 3u);
  EXPECT_EQ((*ranking->TopRankingList)[0].Point, 600);
  EXPECT_EQ((*ranking->TopRankingList)[1].Point, 250);
  EXPECT_EQ((*ranking->TopRankingList)[2].Ranking, 3);
  EXPECT_EQ(ranking->NearRankingList->size(), 3u);
}

}  // namespace
}  // namespace Ludra
