/*
 * Drives the review prompt's rules through a mocked server clock, a three-row lead table and the
 * local save. TryAt performs one try, the condition first and then the counting, so the calendar
 * tests can read the saved count and last-try text after each step. The last two tests run the
 * real review task: one checks that a second start is refused while the first waits on its prompt,
 * the other that the queue command waits for a review already running before it makes its own try.
 * Both rely on the review object removing itself when its task ends.
 */
#include "client/platform/store_review.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {
using master_testing::TableOf;

class StoreReviewTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // One row per kind of os_type, so that LeadsFollowTheirOsType sees an iOS row, a row for all
    // platforms and an Android row. No row has id 9, which that test uses for the missing case.
    Install({TableOf<MasterReviewLead>({{{"review_lead_id", "1"}, {"os_type", "3"}},
                                        {{"review_lead_id", "2"}, {"os_type", "1"}},
                                        {{"review_lead_id", "3"}, {"os_type", "2"}}})});
  }
  LudraStoreReviewSaveData& Save() { return LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData; }
  // A try at a server wall-clock time; a prompt is counted when the condition lets it open.
  bool TryAt(int y, int mo, int d, int h = 10) {
    SetServerTime(Jst(y, mo, d, h));
    // The condition has to be asked before the prompt is counted, since it judges the day and
    // month left by the try before. A refused try adds nothing to the count.
    const bool open = LudraStoreReview::Instance()->CheckTryReviewCondition();
    if (open) LudraStoreReview::SetShowReviewFlag();
    return open;
  }
};

TEST_F(StoreReviewTest, OncePerDayOnTheServersCalendar) {
  EXPECT_EQ(Save().LastTryReviewDateTime, "0001-01-01 00:00:00");
  EXPECT_TRUE(TryAt(2024, 1, 5, 10));
  EXPECT_EQ(Save().LastTryReviewDateTime, "2024-01-05 10:00:00");
  EXPECT_EQ(Save().MonthShowReviewCount, 1);
  // 23:00 on the 5th is refused while 0:00 on the 6th, one hour later, is allowed: the limit
  // follows the calendar day, not a span of 24 hours.
  EXPECT_FALSE(TryAt(2024, 1, 5, 23));
  EXPECT_TRUE(TryAt(2024, 1, 6, 0));
  EXPECT_EQ(Save().MonthShowReviewCount, 2);
}

TEST_F(StoreReviewTest, TheSameDayOfTheNextMonthIsAnotherDay) {
  EXPECT_TRUE(TryAt(2024, 1, 5));
  EXPECT_TRUE(TryAt(2024, 2, 5)) << "the 5th of the next month is not the day of the last prompt";
  EXPECT_EQ(Save().MonthShowReviewCount, 1) << "a new month starts its count again";
}

TEST_F(StoreReviewTest, FivePromptsAMonthAndAYearLaterTheCountStartsAgain) {
  for (int day = 1; day <= 5; ++day) EXPECT_TRUE(TryAt(2024, 3, day)) << day;
  EXPECT_EQ(Save().MonthShowReviewCount, 5);
  // The 6th is a new day, so the daily limit would let it pass; the count of 5 for March is what
  // refuses it.
  EXPECT_FALSE(TryAt(2024, 3, 6)) << "the sixth try of the month";
  EXPECT_FALSE(TryAt(2024, 3, 31));
  EXPECT_TRUE(TryAt(2025, 3, 6)) << "March of another year is another month";
  EXPECT_EQ(Save().MonthShowReviewCount, 1);
}

TEST_F(StoreReviewTest, AnOldOrUnreadableLastTryText) {
  // The opened flag and the full count would both refuse a prompt if the last try were read as
  // today's. With a text that cannot be read they belong to a long-gone day and month.
  Save().SetLastTryReviewDateTime("yesterday-ish");
  Save().SetIsOpenedReviewPopup(true);
  Save().SetMonthShowReviewCount(5);
  EXPECT_TRUE(TryAt(2024, 4, 1)) << "an unreadable text counts as long ago";
  EXPECT_EQ(Save().LastTryReviewDateTime, "2024-04-01 10:00:00");

  Save().SetLastTryReviewDateTime("2024/04/01 08:00:00");  // the older culture form still reads
  EXPECT_FALSE(TryAt(2024, 4, 1, 12));
}

TEST_F(StoreReviewTest, LeadsFollowTheirOsType) {
  EXPECT_TRUE(StoreReviewLeadCondition::IsLeadMainStoryClear());        // All
  EXPECT_FALSE(StoreReviewLeadCondition::IsLeadMarathonSingleClear());  // iOS only
  EXPECT_TRUE(StoreReviewLeadCondition::IsLeadGetGachaStar5());         // Android
  // No row has id 9, so the lookup gives null and the type check answers false.
  EXPECT_FALSE(StoreReviewLeadCondition::CheckOsType(StoreReviewLeadCondition::GetMasterReviewLead(9)));
}

TEST_F(StoreReviewTest, ASecondStartWhileOneRunsIsRefused) {
  SetServerTime(Jst(2024, 5, 1));
  int ended = 0;
  auto* review = LudraStoreReview::Instance();
  review->mode = LudraStoreReview::Mode::Default;  // no asking: straight to the (absent) store
  review->TryReview([&] { ++ended; });
  EXPECT_EQ(ended, 1) << "off Android the task ends at once";
  EXPECT_FALSE(LudraStoreReview::Exist()) << "and the review object goes with it";

  // The object behind the old pointer went with the first task, so a new one is fetched; it starts
  // in the default Android mode.
  review = LudraStoreReview::Instance();
  review->TryReview([&] { ++ended; });  // Android: the prompt opens and waits
  ASSERT_TRUE(review->IsRunning());
  // The refused start leaves the first callback in place, which is why `ended` stays at 1.
  review->TryReview(true);
  EXPECT_TRUE(review->IsRunning()) << "the running task is unaffected";
  EXPECT_EQ(ended, 1);
}

TEST_F(StoreReviewTest, TheQueueCommandEndsWithTheReviewItStartsOrWaitsForOneThatRuns) {
  SetServerTime(Jst(2024, 6, 1));
  int opened = 0;
  StoreReviewPopupCommand command;
  LudraStoreReview::Instance()->mode = LudraStoreReview::Mode::Default;
  engine::Steps own = command.Execute([&] { ++opened; });
  // The command is stepped by hand, with a bound on the steps so that a command that never ends
  // fails the test and does not hang it.
  for (int i = 0; i < 10 && own.MoveNext(); ++i) {}
  EXPECT_TRUE(own.Done()) << "off Android the review ends at once, and the command with it";
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(LudraStoreReview::Exist());

  // A quest's review is running (its prompt open): the command waits for it instead of starting
  // a second one, which would be refused and never end.
  Zel::UI::RegisterUiFrameworkTemplates();
  Popups::RegisterShopSidePopupTemplates();
  SetServerTime(Jst(2024, 6, 2));
  int questEnded = 0;
  LudraStoreReview::Instance()->TryReview([&] { ++questEnded; });
  ASSERT_TRUE(LudraStoreReview::Instance()->IsRunning());
  engine::Steps waiting = command.Execute(nullptr);
  for (int i = 0; i < 30; ++i) {
    // Both have to be driven: the tick moves the quest's review and its popup, MoveNext moves the
    // command.
    waiting.MoveNext();
    world_->Tick();
  }
  EXPECT_FALSE(waiting.Done());
  auto popups = engine::FindObjectsOfType<Popups::StoreReviewPopup>();
  ASSERT_EQ(popups.size(), 1u) << "one prompt, the quest's";
  popups[0]->Close();
  for (int i = 0; i < 600 && questEnded == 0; ++i) {
    world_->Tick();
    waiting.MoveNext();
  }
  EXPECT_EQ(questEnded, 1) << "the quest's review keeps its own end";
  // The command's own try comes the same day, so the daily limit ends it without a prompt.
  for (int i = 0; i < 600 && !waiting.Done(); ++i) {
    world_->Tick();
    waiting.MoveNext();
  }
  EXPECT_TRUE(waiting.Done());
  EXPECT_TRUE(engine::FindObjectsOfType<Popups::StoreReviewPopup>().empty());
}

}  // namespace
}  // namespace Ludra
