/*
 * Checks the tutorial step queries and the help popup's opening rules against real player data and
 * an in-memory key store. Each test that touches state builds a `TutorialStateWorld` first, then
 * sets the step through the same set-info update the player data offers, which also fills the
 * local save. The popup itself is replaced by a lambda that notes its arguments and holds the
 * `ended` callback, so a test can decide when the player confirms.
 */
#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// The constructor's body runs after the `world` member is built, so the key store is replaced once
// the test world exists. A new memory store per world keeps one test's saved step out of the next.
struct TutorialStateWorld {
  TutorialStateWorld() { sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>()); }
  engine::TestWorld world;
};

// Goes through `UpdateBySetInfo` rather than writing the field, because that update also copies
// the step to the local save, which the local queries read.
void TutorialStateAt(int32_t step) {
  PlayerInfo info;
  info.TutorialStep = step;
  ApiSetInfo set;
  set.PlayerInfo = info;
  DataManager::MutablePlayerData().UpdateBySetInfo(set);
}

TEST(TutorialState, QueriesAtEachStep) {
  struct Case {
    int32_t step;
    bool playing, retryGacha, partyUpdate, goalBefore;
  };
  // The pairs 789/790 and 999/1000 sit on either side of the goal and end limits, so changing a
  // `<` to `<=` fails a row. 900 and 910 are the two steps with a query of their own.
  const Case cases[] = {
      {0, true, false, false, true},      {789, true, false, false, true}, {790, true, false, false, false},
      {900, true, true, false, false},    {910, true, false, true, false}, {999, true, false, false, false},
      {1000, false, false, false, false},
  };
  for (const Case& c : cases) {
    // Adds the step to a failure's message, as every row shares the same expectations.
    SCOPED_TRACE(c.step);
    // Built inside the loop so that no row sees the step left by the one before.
    TutorialStateWorld w;
    TutorialStateAt(c.step);
    EXPECT_TRUE(TutorialStateHelper::IsPlayerInfo());
    EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), c.step);
    EXPECT_EQ(TutorialStateHelper::IsTutorialPlaying(), c.playing);
    EXPECT_EQ(TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep(), c.retryGacha);
    EXPECT_EQ(TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep(), c.partyUpdate);
    EXPECT_EQ(TutorialStateHelper::IsTutorialGoalEffectBefore(), c.goalBefore);
    // The set-info block wrote the local copy, which answers the same.
    EXPECT_EQ(LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep, c.step);
    EXPECT_EQ(TutorialStateHelper::IsLocalSaveDataTutorialPlaying(), c.playing);
    EXPECT_EQ(TutorialStateHelper::IsLocalSaveDataTutorialGoalEffectBefore(), c.goalBefore);
    // No help page opens by itself while the tutorial plays.
    EXPECT_EQ(TutorialStateHelper::IsExecutePersonalTutorial(7), !c.playing);
  }
}

TEST(TutorialState, WithoutPlayerInfoNothingRunsAndNothingIsReadFromNull) {
  TutorialStateWorld w;
  EXPECT_FALSE(TutorialStateHelper::IsPlayerInfo());
  EXPECT_FALSE(TutorialStateHelper::IsTutorialPlaying());
  EXPECT_EQ(TutorialStateHelper::GetTutorialStep(), -1);
  EXPECT_FALSE(TutorialStateHelper::IsTutorialGoalEffectBefore());
  EXPECT_FALSE(TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep());
  EXPECT_FALSE(TutorialStateHelper::IsAgreementTermsService());
  // Writing the client id brings a player record into being without assigning its `PlayerInfo`,
  // which exercises the second half of the null test behind `IsPlayerInfo`.
  DataManager::MutablePlayerData().ClientId = std::string("client-1");
  EXPECT_TRUE(TutorialStateHelper::IsAgreementTermsService()) << "only the client id counts";
  EXPECT_FALSE(TutorialStateHelper::IsPlayerInfo()) << "an empty record is no player info";
}

TEST(TutorialState, ClearingTheLocalCopyFinishesItAndSaves) {
  TutorialStateWorld w;
  TutorialStateAt(300);
  ASSERT_TRUE(TutorialStateHelper::IsLocalSaveDataTutorialPlaying());
  TutorialStateHelper::LocalSaveDataTutorialPlayingClear();
  EXPECT_FALSE(TutorialStateHelper::IsLocalSaveDataTutorialPlaying());
  // Loading again replaces the values in memory, so the next check proves that the step was saved
  // and not merely set.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PlayerSaveData.TutorialStep, 1000) << "written to the device";
  EXPECT_TRUE(TutorialStateHelper::IsTutorialPlaying()) << "the server's step is untouched";
}

TEST(PersonalTutorial, PageTableHoldsEveryNumberOnce) {
  const auto& table = TutorialStateHelper::PersonalTutorialPageTable();
  ASSERT_EQ(table.size(), 32u);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {1, 3},  {2, 4},  {3, 3},  {4, 3},  {5, 2},  {6, 3},  {7, 3},  {8, 3},  {9, 2},  {10, 3}, {11, 4},
      {12, 4}, {13, 2}, {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 2}, {20, 3}, {21, 4}, {22, 2},
      {23, 3}, {24, 6}, {25, 2}, {26, 2}, {30, 3}, {31, 1}, {32, 1}, {50, 4}, {51, 3}, {40, 5}};
  // Compares order as well as content, so a new row must be added at the same place in both lists.
  EXPECT_EQ(table, expected);
  // 27 lies in the gap between 26 and 30.
  EXPECT_EQ(TutorialStateHelper::PersonalTutorialPageCount(27), 0);
}

TEST(PersonalTutorial, OnceOnlyOpensWhenDueAndTheHelpButtonAlways) {
  TutorialStateWorld w;
  TutorialStateAt(1000);
  // 7 counts as seen and 24 does not; the rest of the test plays these two against each other.
  DataManager::MutablePlayerData().TutorialList = {7};
  struct Opened {
    int32_t no, pages;
    bool record;
  };
  std::vector<Opened> opened;
  // Holds the `ended` callback of the latest popup until the test calls it, standing in for the
  // player's confirm.
  std::function<void()> confirm;
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t no, int32_t pages, bool, bool record, std::function<void()> ended,
                                                      std::function<void()>) {
    opened.push_back({no, pages, record});
    confirm = std::move(ended);
  };
  int ended = 0;
  TutorialStateHelper::ExecutePersonalTutorial(7, [&] { ++ended; });
  EXPECT_TRUE(opened.empty()) << "seen before";
  EXPECT_EQ(ended, 1) << "its ended action still runs, at once";

  TutorialStateHelper::ExecutePersonalTutorial(24, [&] { ++ended; });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].no, 24);
  EXPECT_EQ(opened[0].pages, 6);
  EXPECT_TRUE(opened[0].record);
  EXPECT_EQ(ended, 1) << "waits for the confirm";
  confirm();
  EXPECT_EQ(ended, 2);

  // 7 is in the played list, yet it opens: this path does not ask whether the page is due. Its
  // `ended` is only stored in `confirm` and never called, so the count stays at 2.
  TutorialStateHelper::OpenPersonalTutorial(7, [&] { ++ended; });
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].no, 7);
  EXPECT_FALSE(opened[1].record) << "the help button never records";

  TutorialStateAt(900);
  TutorialStateHelper::ExecutePersonalTutorial(24, [&] { ++ended; });
  EXPECT_EQ(opened.size(), 2u) << "not during the tutorial";
  EXPECT_EQ(ended, 3);
}

// Needs the opener to be empty. At step 1000 the first call passes the due test and reaches the
// missing popup; the second goes there directly. Each runs its callback once, hence 2.
TEST(PersonalTutorial, WithoutThePopupInstalledTheCallerGoesOn) {
  TutorialStateWorld w;
  TutorialStateAt(1000);
  int ended = 0;
  TutorialStateHelper::ExecutePersonalTutorial(17, [&] { ++ended; });
  TutorialStateHelper::OpenPersonalTutorial(17, false, [&] { ++ended; });
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace Ludra
