// A whole investigation through the client's investigation API against the loopback server on
// the demo content (built at test time), the server clock set by the test: a start, the clock
// past the end, the receipt; exchanges to the day's limit; time saving with stones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/investigation_api_utility.h"
#include "testserver/investigation_answers.h"
#include "tools/content/content_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kInvestigationScenarioStart = 1'800'000'000;  // 2027/1/15 17:00 UTC+9

// One folder per process, so test processes running side by side do not overwrite each other's
// content.
fs::path InvestigationScenarioRoot() {
  return fs::temp_directory_path() / ("investigation-scenario-" + std::to_string(::getpid()));
}

// Clears what an earlier test may have left, then builds the demo content anew. It runs inside the
// constructor's base initialiser, so the content is on disk before the base class gets its
// options.
testserver::ServerOptions InvestigationScenarioOptions() {
  fs::remove_all(InvestigationScenarioRoot());
  content::BuildContent(LUDRA_DEMO_CONTENT, InvestigationScenarioRoot().string());
  testserver::ServerOptions o;
  o.root = InvestigationScenarioRoot().string();
  return o;
}

class InvestigationServerScenario : public testing_support::ClientScenario {
 protected:
  // The order is fixed by the base class: it needs the options first, and `server` exists only
  // once it is constructed. The handlers are installed and the clock is set after that, before any
  // test body makes a request.
  InvestigationServerScenario() : ClientScenario(InvestigationScenarioOptions()) {
    testserver::InstallInvestigationAnswers(server, testserver::InstallEndpointAnswers(server));
    UseTestClock(kInvestigationScenarioStart);
  }
  // The base class is torn down first, and its content folder is removed afterwards.
  void TearDown() override {
    ClientScenario::TearDown();
    fs::remove_all(InvestigationScenarioRoot());
  }
  // Asks for the top through the client API and copies the answer out of the callback. If the
  // request fails, the test is marked failed and a default response is returned, which is why
  // callers check the list before using it.
  ResponseInvestigationTop Top() {
    ResponseInvestigationTop top;
    EXPECT_TRUE(Run(InvestigationApiUtility::RequestInvestigationTopEnumerator([&](const auto& r) { top = r; })));
    return top;
  }
};

TEST_F(InvestigationServerScenario, InvestigationStartReceiveAndTheSlotsBeforeAndAfter) {
  ResponseInvestigationTop top = Top();
  ASSERT_TRUE(top.InvestigationList);
  const auto& slots = *top.InvestigationList;
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].Status, 0);
  EXPECT_EQ(slots[2].IsAvailable, 0) << "a level-1 player";
  EXPECT_EQ(top.MaxLotteryNum, 3);
  ASSERT_TRUE(slots[0].RewardInfo);
  // The draw decides which offer is in the slot, so duration, gold and experience are read here
  // and used as the expected values below. One, two and four hours are the durations accepted.
  const int32_t seconds = slots[0].CompleteSeconds;
  const int32_t gold = slots[0].RewardInfo->Gold;
  const int32_t exp = slots[0].RewardInfo->Exp;
  EXPECT_TRUE(seconds == 3600 || seconds == 7200 || seconds == 14400) << seconds;

  std::optional<ResponseInvestigationStart> started;
  // The answer is kept in an optional, so a request that ends without calling back is told apart
  // from one that answers with zeros.
  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationStartEnumerator(
      1, {101, 102, 0, 0}, [&](const auto& r) { started = r; }, nullptr)));
  ASSERT_TRUE(started);
  EXPECT_EQ(started->InvestigationInfo.value().Status, 1);
  EXPECT_EQ(started->InvestigationInfo.value().CompleteRemainSeconds, seconds);

  // One second past the end is enough for the next top to report status 2.
  AdvanceClock(seconds + 1);
  EXPECT_EQ(Top().InvestigationList.value().at(0).Status, 2);
  std::optional<ResponseInvestigationReceive> received;
  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationReceiveEnumerator(1, [&](const auto& r) { received = r; })));
  ASSERT_TRUE(received);
  // A missing list becomes an empty one, so the size checks below fail with a message instead of
  // value() throwing.
  const auto after = received->AfterUnitList.value_or(std::vector<UnitInfo>{});
  const auto before = received->BeforeUnitList.value_or(std::vector<UnitInfo>{});
  ASSERT_EQ(after.size(), 2u);
  ASSERT_EQ(before.size(), 2u);
  // The demo content's rarity-3 rows: level L needs 100 x L, up to the cap of 20.
  int64_t level = before[0].Level, rest = before[0].Exp + exp;
  while (level < 20 && rest >= 100 * level) rest -= 100 * level++;
  EXPECT_EQ(after[0].Level, level);
  EXPECT_EQ(after[0].Exp, rest);
  EXPECT_EQ(received->UpCharacterFriendlyList.value_or(std::vector<UpCharacterFriendlyInfo>{}).size(), 2u);
  const auto rewards = received->RewardList.value_or(std::vector<RewardInfo>{});
  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(rewards[0].Count, gold);
  const auto list = received->InvestigationList.value_or(std::vector<InvestigationInfo>{});
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].Status, 0) << "waiting again";
  const auto unitIds = list[0].InvestigationingUnitIdList.value_or(std::vector<int32_t>{});
  // The units are free again once received. all_of is also true for an empty list, so either form
  // of "no units" passes.
  EXPECT_TRUE(std::all_of(unitIds.begin(), unitIds.end(), [](int32_t id) { return id == 0; }));
}

TEST_F(InvestigationServerScenario, InvestigationExchangesToTheLimitAndTimeSavingWithStones) {
  Top();
  std::vector<int32_t> codes;
  int exchanged = 0;
  // Four tries against a daily limit of three: the first three reach the success callback and the
  // fourth reaches the error callback with 6704.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationLotteryEnumerator(
        1, [&](const auto&) { ++exchanged; }, [&](int32_t c) { codes.push_back(c); })));
  EXPECT_EQ(exchanged, 3);
  EXPECT_EQ(codes, std::vector<int32_t>{6704});
  // 05:00 the next day the server exchanged by itself: 6703 until the top is seen again.
  AdvanceClock(12 * 3600);
  codes.clear();
  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationLotteryEnumerator(
      1, [&](const auto&) { ++exchanged; }, [&](int32_t c) { codes.push_back(c); })));
  EXPECT_EQ(codes, std::vector<int32_t>{6703});
  EXPECT_EQ(Top().AvailableLotteryNum, 3);

  ASSERT_TRUE(Run(InvestigationApiUtility::RequestInvestigationStartEnumerator(1, {103}, nullptr, nullptr)));
  // The top is read after the start to learn how much time is left, because the drawn offer may
  // last one, two or four hours.
  const auto before = Top();
  std::optional<ResponseInvestigationTimesaving> saved;
  ASSERT_TRUE(
      Run(InvestigationApiUtility::RequestInvestigationTimesavingEnumerator(1, 3600, 2, [&](const auto& r) { saved = r; })));
  ASSERT_TRUE(saved);
  const int32_t left = before.InvestigationList.value().at(0).CompleteRemainSeconds;
  // With 3,600 s left the saving brings it to 0 and status 2; with 7,200 s left, 3,600 remain and
  // the slot is still out with status 1.
  EXPECT_EQ(saved->InvestigationInfo.value().CompleteRemainSeconds, std::max(0, left - 3600));
  EXPECT_EQ(saved->InvestigationInfo.value().Status, left <= 3600 ? 2 : 1);
}

}  // namespace
}  // namespace Ludra
