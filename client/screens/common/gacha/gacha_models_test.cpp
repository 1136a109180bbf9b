/*
 * Checks the gacha models and the run-wide store of the last draw against small hand-built
 * records. The model tests that need master rows, a clock or the log run on a fixture, which
 * installs ticket and unit rows and replaces the server time source with a settable number. Most
 * tests walk a table of cases, with the case's input as the trace, and count logged errors where a
 * fallback value alone would not show that the error path ran. The store tests need only a test
 * world, because the store lives as long as one run.
 */
#include "client/screens/common/gacha/gacha_models.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"

namespace Ludra {
namespace {

// 2026-03-10 12:00:00 in server time (UTC+9).
constexpr int32_t kGachaModelEnd = 1773111600;

// Every other field keeps the record's default. Item type 2 makes the entry a character; the tests
// use 3 for an entry that must be filtered out.
GachaAppealInfo GachaModelsAppeal(int32_t type, int32_t id) {
  GachaAppealInfo a;
  a.ItemType = type;
  a.ItemId = id;
  return a;
}

// The default consumeId of 0 counts as no ticket when a gacha looks for its event ticket id.
GachaButtonInfo GachaModelsButton(int32_t consumeType, int32_t value, int32_t consumeId = 0) {
  GachaButtonInfo b;
  b.GachaId = 100;
  b.ConsumeType = consumeType;
  b.ConsumeValue = value;
  b.ConsumeId = consumeId;
  return b;
}

// Omitted lists are stored as present but empty, so a test of a record that carries no list at all
// has to reset them itself.
GachaInfo GachaModelsGacha(int32_t type, std::vector<GachaButtonInfo> buttons = {}, std::vector<GachaAppealInfo> appeals = {}) {
  GachaInfo g;
  g.SeriesId = 7;
  g.Type = type;
  g.ButtonList = std::move(buttons);
  g.AppealList = std::move(appeals);
  return g;
}

// The clock source set here captures the fixture, so it must not outlive the test.
class GachaModelTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // Each ticket row serves one branch of the expiry check: a past date, the same past date under
    // another limit type, a later date, text that is no date, and an empty date.
    Install({TableOf<MasterEventGachaTicket>({
                 {{"event_gacha_ticket_id", "1"}, {"limit_time_type", "2"}, {"limit_date", "2026/03/01 00:00:00"}},
                 {{"event_gacha_ticket_id", "2"}, {"limit_time_type", "3"}, {"limit_date", "2026/03/01 00:00:00"}},
                 {{"event_gacha_ticket_id", "3"}, {"limit_time_type", "2"}, {"limit_date", "2026/04/01 00:00:00"}},
                 {{"event_gacha_ticket_id", "4"}, {"limit_time_type", "2"}, {"limit_date", "next spring"}},
                 {{"event_gacha_ticket_id", "5"}, {"limit_time_type", "2"}, {"limit_date", ""}},
             }),
             TableOf<MasterUnit>({{{"unit_id", "501"}, {"variation_id", "9"}, {"rarity", "5"}}})});
    // Noon of 2026-03-10 lies between the two valid limit dates, so 03-01 has come and 04-01 has
    // not.
    SetServerTime(kGachaModelEnd);
  }
  void TearDown() override {
    // Drops the lambda that reads now_ before the fixture and its members are destroyed.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterFixture::TearDown();
  }
  void SetServerTime(int32_t t) {
    // The value is stored before the update call, since the source reads now_ when it is called,
    // not when it is installed.
    now_ = t;
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return now_; };
    ServerTimeUtility::UpdateLocalTime();
  }
  // Counts the error entries since the logs were last cleared, so a test with several cases clears
  // them before each one.
  size_t Errors() const {
    size_t n = 0;
    for (const auto& e : world_->logs()) n += e.type == engine::LogType::Error;
    return n;
  }
  int32_t now_ = 0;
};

TEST_F(GachaModelTest, PickupUnitsAreTheCharacterAppealsInOrderAndKept) {
  // Both entries are of type 3: the full list keeps them while the character list is empty, so
  // there is nothing to rotate.
  GachaInfoModel equipmentOnly(GachaModelsGacha(1, {}, {GachaModelsAppeal(3, 1), GachaModelsAppeal(3, 2)}));
  EXPECT_TRUE(equipmentOnly.PickupUnitInfoList().empty());
  EXPECT_FALSE(equipmentOnly.IsPickupUpdate());
  EXPECT_EQ(equipmentOnly.PickupInfoList().size(), 2u);

  GachaInfoModel mixed(GachaModelsGacha(1, {}, {GachaModelsAppeal(2, 11), GachaModelsAppeal(3, 1), GachaModelsAppeal(2, 12)}));
  const auto& units = mixed.PickupUnitInfoList();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].ItemId, 11);
  EXPECT_EQ(units[1].ItemId, 12);
  // Comparing addresses rather than contents proves that the list is not rebuilt, which keeps
  // references from an earlier read usable.
  EXPECT_EQ(&mixed.PickupUnitInfoList(), &units) << "a second read returns the kept list";
  EXPECT_TRUE(mixed.IsPickupUpdate());

  // Absent lists must read as empty ones; the button count is then 0, which is not exactly one.
  GachaInfo none = GachaModelsGacha(1);
  none.AppealList.reset();
  none.ButtonList.reset();
  GachaInfoModel bare(none);
  EXPECT_TRUE(bare.PickupInfoList().empty());
  EXPECT_FALSE(bare.IsPickupUpdate());
  EXPECT_FALSE(bare.IsOnlyOneButton());
}

TEST_F(GachaModelTest, EventTicketIdIsTheFirstRealIdOfAnEventTicketGacha) {
  // The ids are 0, -1, 7 and 8: the first two are skipped and the search stops at 7, so 8 is never
  // the answer.
  EXPECT_EQ(GachaInfoModel(GachaModelsGacha(6, {GachaModelsButton(21, 1, 0), GachaModelsButton(21, 1, -1),
                                                GachaModelsButton(21, 1, 7), GachaModelsButton(21, 1, 8)}))
                .ConsumeEventTicketId(),
            std::optional<int32_t>(7));
  EXPECT_EQ(
      GachaInfoModel(GachaModelsGacha(6, {GachaModelsButton(21, 1, 0), GachaModelsButton(21, 1, -1)})).ConsumeEventTicketId(),
      std::nullopt);
  // The button carries a usable id, so the empty result comes from the gacha's type 3 alone.
  EXPECT_EQ(GachaInfoModel(GachaModelsGacha(3, {GachaModelsButton(21, 1, 7)})).ConsumeEventTicketId(), std::nullopt)
      << "only an event-ticket gacha has one";
}

// Consume types 1 and 2 are the stone types, and a cost of 0 does not count. Tickets (10) and
// friend points (20) do not count whatever they cost.
TEST_F(GachaModelTest, StoneConsumeNeedsAStoneButtonWithACost) {
  struct Case {
    int32_t type, value;
    bool stone;
  } cases[] = {{1, 0, false}, {1, 300, true}, {2, 5, true}, {10, 1, false}, {20, 200, false}};
  for (const auto& c : cases) {
    // Packs both inputs into one number, so type 1 with value 300 is traced as 1300.
    SCOPED_TRACE(c.type * 1000 + c.value);
    EXPECT_EQ(GachaInfoModel(GachaModelsGacha(1, {GachaModelsButton(c.type, c.value)})).HasStoneConsume(), c.stone);
  }
  // One costing button is enough: the first costs 0, and the second, at 50 paid stones, decides
  // the result.
  EXPECT_TRUE(GachaInfoModel(GachaModelsGacha(1, {GachaModelsButton(1, 0), GachaModelsButton(2, 50)})).HasStoneConsume());
  EXPECT_TRUE(GachaInfoModel(GachaModelsGacha(1, {GachaModelsButton(1, 0)})).IsOnlyOneButton());
}

// The end is at noon, so its date begins 43,200 seconds earlier. At -86,400 the 86,400-second
// window is already open but the date is still 03-09, which shows that both conditions are needed.
TEST_F(GachaModelTest, LastDayIsTheEndDateWithinTheLastDay) {
  GachaInfo g = GachaModelsGacha(1);
  g.EndTime = kGachaModelEnd;
  GachaInfoModel model(g);
  struct Case {
    int32_t offset;
    bool lastDay;
  } cases[] = {
      {-86401, false},             // outside the last 86,400 seconds
      {-86400, false},             // inside, but still the day before the end date (12:00 of 03-09)
      {-43201, false},             // 23:59:59 of 03-09
      {-43200, true},              // 00:00:00 of the end date
      {-3600, true},   {0, true},  // the end second itself
      {1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // The model was built once before the loop, so its answer has to follow the clock at each call
    // instead of being fixed at construction.
    SetServerTime(kGachaModelEnd + c.offset);
    EXPECT_EQ(model.IsLastDay(), c.lastDay);
  }
  ASSERT_TRUE(model.EndTimeDateTime());
  EXPECT_EQ(model.EndTimeDateTime()->Day(), 10);
  // Hour 12 shows the conversion to server time; the same instant is 03:00 in UTC.
  EXPECT_EQ(model.EndTimeDateTime()->Hour(), 12);
  EXPECT_TRUE(model.HasEndTime());

  // Zero and negative ends both mean no end time, and each reader has to cope: no date, an empty
  // text and no last day.
  for (int32_t end : {0, -1}) {
    g.EndTime = end;
    GachaInfoModel open(g);
    EXPECT_FALSE(open.HasEndTime());
    EXPECT_FALSE(open.EndTimeDateTime());
    EXPECT_EQ(open.EndTimeText(), "");
    EXPECT_FALSE(open.IsLastDay());
  }
}

TEST_F(GachaModelTest, EndTimeTextPutsTheDateIntoTheSentence) {
  Localization::LoadTable("English", "Key,English\nGacha_EndTimeText,Until {0}\nGacha_EndDatePattern,MM/dd HH:mm\n");
  GachaInfo g = GachaModelsGacha(1);
  g.EndTime = kGachaModelEnd;
  EXPECT_EQ(GachaInfoModel(g).EndTimeText(), "Until 03/10 12:00");
  // This table leaves out the pattern key, which forces the fallback format with the year in it.
  Localization::LoadTable("English", "Key,English\nGacha_EndTimeText,Until {0}\n");
  EXPECT_EQ(GachaInfoModel(g).EndTimeText(), "Until 2026/03/10 12:00") << "without a pattern the common date pattern";
  // A table with only its header takes these texts out again, so later tests do not read them.
  Localization::LoadTable("English", "Key,English\n");
}

TEST_F(GachaModelTest, TicketIdsOfTheTicketButtons) {
  struct Case {
    // Type 10 and the two non-ticket types all give 1, so only the error count tells a bronze
    // ticket from the fallback.
    int32_t type, ticket;
    size_t errors;
  } cases[] = {{10, 1, 0}, {11, 2, 0}, {12, 3, 0}, {1, 1, 1}, {21, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    world_->ClearLogs();
    GachaButtonInfoModel b(GachaModelsButton(c.type, 1), 7);
    EXPECT_EQ(b.ConsumeTicketId(), c.ticket);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_EQ(b.SeriesId, 7);
  }
}

// The last case uses ticket 1, whose date has passed, on a button of type 10, so the result shows
// that the consume type is checked as well as the date.
TEST_F(GachaModelTest, EventTicketExpiresOnlyByADateThatHasCome) {
  struct Case {
    int32_t consumeType, ticket;
    bool expired;
    size_t errors;
  } cases[] = {
      {21, 1, true, 0},   // date limit, passed
      {21, 2, false, 0},  // another limit kind never expires by date
      {21, 3, false, 0},  // date still to come
      {21, 4, false, 1},  // a broken date never expires, logged
      {21, 5, false, 0},  // no date
      {21, 9, false, 0},  // no master row
      {10, 1, false, 0},  // not an event-ticket button
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticket);
    world_->ClearLogs();
    GachaButtonInfoModel b(GachaModelsButton(c.consumeType, 1, c.ticket), 7);
    EXPECT_EQ(b.IsTicketLimitedTimeExpired(), c.expired);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(GachaModelTest, ButtonFlagsAndPickupFacts) {
  GachaButtonInfo b = GachaModelsButton(1, 300);
  b.TodaySummon = 1;
  b.DiscountNumber = 0;
  // The model takes its own copy of the record, so b can be changed afterwards for the second
  // model.
  GachaButtonInfoModel m(b, 7);
  EXPECT_TRUE(m.IsEndDailyGacha());
  EXPECT_FALSE(m.IsDiscount());
  b.TodaySummon = 0;
  b.DiscountNumber = 2;
  GachaButtonInfoModel d(b, 7);
  EXPECT_FALSE(d.IsEndDailyGacha());
  EXPECT_TRUE(d.IsDiscount());

  GachaAppealInfo a = GachaModelsAppeal(2, 501);
  a.AppealType = 2;
  a.UnitStoryFlg = 1;
  GachaAppealUnitInfoModel unit(a);
  EXPECT_EQ(unit.VariationId(), 9);
  EXPECT_EQ(unit.UnitId(), 501);
  EXPECT_TRUE(unit.IsRevivalAppeal());
  EXPECT_FALSE(unit.IsNewAppeal());
  EXPECT_TRUE(unit.UnitStoryFlg());
  // Unit 999 has no row in the installed master data, unlike 501, so its variation falls back to
  // 0.
  EXPECT_EQ(GachaAppealUnitInfoModel(GachaModelsAppeal(2, 999)).VariationId(), 0);
}

TEST(GachaModelItem, NewOverdriveAndSpecialFlags) {
  // The third case has the level going from 2 down to 1 and a frame of -1: a lower level is no
  // rise, and only a frame above 0 is special.
  struct Case {
    int32_t isNew, before, up, frame;
    bool newItem, overdrive, special;
  } cases[] = {
      {1, 0, 1, 1, true, true, true},
      {2, 1, 1, 0, false, false, false},  // only 1 is new; equal levels are no rise
      {0, 2, 1, -1, false, false, false},
  };
  for (const auto& c : cases) {
    GachaItemInfo i;
    i.IsNew = c.isNew;
    i.TotalBeforeOverDriveLevel = c.before;
    i.TotalUpOverDriveLevel = c.up;
    i.IsSpecialFrame = c.frame;
    GachaItemInfoModel m(i);
    EXPECT_EQ(m.IsNew(), c.newItem);
    EXPECT_EQ(m.IsOverDriveLevelUp(), c.overdrive);
    EXPECT_EQ(m.IsSpecial(), c.special);
  }
}

TEST(GachaModelStore, EveryEntryIntoAPerformanceSetsTheReplayFlagAndClearKeepsIt) {
  // The world comes first because the store belongs to the current run.
  engine::TestWorld world;
  GachaResultModel& store = GachaResultModel::Instance();
  auto gacha = std::make_shared<const GachaInfoModel>(GachaModelsGacha(1));
  auto button = std::make_shared<const GachaButtonInfoModel>(GachaModelsButton(1, 300), 7);

  ResponseGachaSummon exchange;
  exchange.FixedCount = 4;
  // Raises the replay flag first, so the check after Save proves that Save lowers it rather than
  // finding it already false.
  store.GachaPerformenceOnlyDataSave(exchange);
  EXPECT_TRUE(store.IsPerformanceOnly);
  EXPECT_EQ(store.ResponseGachaSummon->FixedCount, 4);

  store.Save(gacha, button, ResponseGachaSummon{});
  EXPECT_FALSE(store.IsPerformanceOnly);
  store.TutorialTryRetryGacha(ResponseTutorialTryRetryGacha{});
  EXPECT_FALSE(store.IsPerformanceOnly) << "the retry answer follows a Save";
  // These calls fill the tutorial answer, the popup flag and the replay flag, so that Clear has
  // something to empty and something to leave.
  store.TutorialSummonSave(ResponseTutorialSummon{});
  store.SetIsOpenGachaResultPopup(true);
  store.OnlyPerformanceSave();
  store.GachaPerformanceOnlyParam.NextScreen = ScreenName::None;

  store.Clear();
  EXPECT_FALSE(store.GachaInfoModel || store.GachaButtonInfoModel || store.ResponseGachaSummon);
  EXPECT_FALSE(store.IsOpenGachaResultPopup);
  EXPECT_TRUE(store.IsPerformanceOnly) << "Clear leaves the replay flag";
  EXPECT_TRUE(store.ResponseTutorialSummon && store.ResponseTutorialTryRetryGacha);

  // The flag is still up after Clear, so this entry has to lower it itself.
  store.TutorialSummonSave(ResponseTutorialSummon{});
  EXPECT_FALSE(store.IsPerformanceOnly);
}

TEST(GachaModelStore, OneStorePerRun) {
  {
    engine::TestWorld world;
    GachaResultModel::Instance().IsOpenGachaResultPopup = true;
    EXPECT_EQ(&GachaResultModel::Instance(), &GachaResultModel::Instance());
    // The screen manager reaches the same store, whether or not the manager was made yet.
    EXPECT_EQ(&LudraScreenManager::GachaStorageModel(), &GachaResultModel::Instance());
    EXPECT_TRUE(LudraScreenManager::GachaStorageModel().IsOpenGachaResultPopup);
  }
  engine::TestWorld next;
  EXPECT_FALSE(GachaResultModel::Instance().IsOpenGachaResultPopup);
}

}  // namespace
}  // namespace Ludra
