/*
 * Runs the notification manager against a small master file, fixed clocks and a push plug-in
 * double that lists what is pending. The base fixture installs one default set of raids; the raid
 * fixture holds that back so that a test can call Start with its own. Tests set the player, the
 * settings or the investigations, call a setter, and read the pending entry by id. The check tests
 * instead let the world tick, so that Update decides what is withdrawn. The zone tests repeat the
 * fire times under several device offsets.
 */
#include "client/platform/local_push_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "client/core/log/localization.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/platform/android_local_notification.h"
#include "client/net/messages/investigation.records.h"
#include "sdk/push/push.h"

namespace Ludra {
namespace {
using master_testing::S;
using master_testing::TableOf;
using sdk::push::LocalPush;

// The two clocks lie 100,000,000 s apart, so an expected fire time also proves which clock the
// manager counted from.
constexpr int32_t kPushNow = 1'700'000'000;                      // the server's time in the fixture's answers
constexpr int64_t kDeviceNowMs = int64_t{1'600'000'000} * 1000;  // the fixture's device wall clock

// A raid in its battle phase from an hour ago to `endIn` seconds ahead, with windows at the given
// times of day, and a second raid starting `nextIn` seconds ahead.
std::vector<mdbuild::MasterTable> LocalPushTables(int32_t endIn, std::vector<std::string> windows, int32_t nextIn) {
  // Window i gets the id 500 + i and open_id i + 1, and closes at 23:59:59. The rows keep the
  // order given, so a test may pass times that are not sorted.
  std::vector<master_testing::Row> opens;
  for (size_t i = 0; i < windows.size(); ++i)
    opens.push_back({{"raid_open_mana_id", S(500 + static_cast<int>(i))},
                     {"raid_id", "1"},
                     {"open_id", S(i + 1)},
                     {"open_time", windows[i]},
                     {"close_time", "23:59:59"}});
  // These numbers drive the expected times: at level 5 the stamina maximum is 100 with 300 s a
  // point, and in both raids an AP point takes 600 s. A negative nextIn puts the second raid's
  // start in the past.
  return {TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}}),
          TableOf<MasterRaidEvent>({{{"raid_id", "1"},
                                     {"raid_BP_recavery_time", "600"},
                                     {"raid_start_date", S(kPushNow - 3600)},
                                     {"raid_end_date", S(kPushNow + endIn)},
                                     {"raid_display_date", S(kPushNow + endIn + 3600)}},
                                    {{"raid_id", "2"},
                                     {"raid_BP_recavery_time", "600"},
                                     {"raid_start_date", S(kPushNow + nextIn)},
                                     {"raid_end_date", S(kPushNow + nextIn + 86400)},
                                     {"raid_display_date", S(kPushNow + nextIn + 90000)}}}),
          TableOf<MasterRaidOpen>(opens)};
}

class LocalPushTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Only the texts that a test compares are listed; the raid tests look at ids and fire times
    // alone.
    Localization::LoadTable("English",
                            "Key,English\nPushChannelName,News\nLocalPush_StaminaRecoveryTitle,Stamina\n"
                            "LocalPush_StaminaRecoveryText,Full\nLocalPush_InvestigationReturnTitle,Back\n"
                            "LocalPush_InvestigationReturnText,Home A\nLocalPush_InvestigationReturnText2,Home B\n");
    // Ties the investigation records to the fixture's server time, so that the seconds passed to
    // Investigations() and the manager's own clock share one origin.
    SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{ServerTimeUtility::GetCurrentUnixTime()}; };
    ResponseInvestigationTop::Clear();
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    p.PlayerInfo.Stamina = 30;
    // Both update times equal the present, so no part of a point has been recovered yet and the
    // remaining times come out as whole multiples.
    p.PlayerInfo.StaminaUpdateTime = kPushNow;
    p.PlayerInfo.BP = 6;
    p.PlayerInfo.BPUpdateTime = kPushNow;
    manager_ = LocalPushManager::Instance();
    Start(86400 * 3, {}, 7200);
  }
  // The master file of the raids (installed once per run, so each test starts with its own).
  void Start(int32_t endIn, std::vector<std::string> windows, int32_t nextIn) {
    // Only the installation is skipped on a repeated call; the ready flag and the server time
    // below are set again each time.
    if (!installed_) Install(LocalPushTables(endIn, std::move(windows), nextIn));
    installed_ = true;
    MasterDataDatabase::SetIsReadyFlag(true);
    SetServerTime(kPushNow);
  }
  void TearDown() override {
    ResponseInvestigationTop::Clear();
    // The clock hook is shared by the whole test program, so the system clock is put back; a later
    // test would otherwise still read this fixture's time.
    SharedRecordServices::CurrentServerUnixTime() = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  SettingSaveData& Settings() { return LudraLocalSaveManager::LocalData().SettingData; }
  // Gives -1 when nothing is pending, so a missing notification fails the comparison with its
  // expected time instead of reading an empty optional.
  static int64_t FireMs(int32_t id) {
    auto n = LocalPush::Pending(id);
    return n ? n->fireEpochMs : -1;
  }
  // Investigations out in slots 0, 1, 2 returning after the given seconds (0: an empty slot).
  static void Investigations(const std::vector<int32_t>& remain) { ResponseInvestigationTop::SetInvestigationReturnTime(remain); }

  LocalPushManager* manager_ = nullptr;
  bool installed_ = false;
};

// A fixture whose raids are given by the test before the master file is installed.
class LocalPushRaidTest : public LocalPushTest {
 protected:
  void SetUp() override {
    // The flag must be true while the base SetUp runs, because that calls Start and would install
    // the default raids. It is cleared afterwards so that the test's own Start does install.
    installed_ = true;  // the test installs its own
    LocalPushTest::SetUp();
    installed_ = false;
  }
};

TEST_F(LocalPushTest, StaminaFullIsScheduledOnTheDeviceClockAndCancelledWhenFull) {
  manager_->Initialize();
  ASSERT_EQ(LocalPush::Channels().size(), 1u);
  EXPECT_EQ(LocalPush::Channels()[0].id, "ludra_push_channel_id");
  EXPECT_EQ(LocalPush::Channels()[0].name, "News");
  EXPECT_EQ(LocalPush::Channels()[0].importance, 3);

  manager_->SetStaminaRecoveryPushSchedule();  // 70 points at 300 s each
  auto n = LocalPush::Pending(100);
  ASSERT_TRUE(n);
  // Stamina 30 of 100 leaves 70 points, and 70 x 300 s = 21,000 s.
  EXPECT_EQ(n->fireEpochMs, kDeviceNowMs + 21'000 * 1000);
  EXPECT_EQ(n->title, "Stamina");
  EXPECT_EQ(n->body, "Full");
  EXPECT_EQ(n->smallIconName, "notification_icon");
  EXPECT_EQ(n->channelId, "ludra_push_channel_id");
  EXPECT_EQ(n->channelGroupId, "");

  // At the maximum the setter skips scheduling and reaches its final cancel, which removes the
  // entry made above.
  DataManager::MutablePlayerData().PlayerInfo.Stamina = 100;
  manager_->SetStaminaRecoveryPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(100));

  DataManager::MutablePlayerData().PlayerInfo.Stamina = 30;
  Settings().SetStaminaRecoverNotificationFlag(0);
  manager_->SetStaminaRecoveryPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(100)) << "switched off";
}

TEST_F(LocalPushTest, InvestigationTextsAlternateByReturnOrderAndReturnedSlotsAreNotScheduled) {
  Investigations({4000, 60, 1000});
  manager_->SetInvestigationPushSchedule();
  EXPECT_EQ(LocalPush::Pending(111)->body, "Home A");  // 60 s: first
  EXPECT_EQ(LocalPush::Pending(112)->body, "Home B");  // 1000 s: second
  EXPECT_EQ(LocalPush::Pending(110)->body, "Home A");  // 4000 s: third
  EXPECT_EQ(LocalPush::Pending(110)->title, "Back");
  EXPECT_EQ(FireMs(111), (int64_t{kPushNow} + 60) * 1000);
  EXPECT_EQ(FireMs(110), (int64_t{kPushNow} + 4000) * 1000);

  // Slot 1 came back: it is cancelled, yet still ranks first, so slot 2 keeps the second text.
  Investigations({4000, -10, 1000});
  manager_->SetInvestigationPushSchedule();
  // The slot's earlier notification was still pending, so this shows that it is cancelled and not
  // merely left unscheduled.
  EXPECT_FALSE(LocalPush::Pending(111));
  EXPECT_EQ(LocalPush::Pending(112)->body, "Home B");
  EXPECT_EQ(LocalPush::Pending(110)->body, "Home A");

  Settings().SetInvestigationNofiticationFlag(0);
  manager_->SetInvestigationPushSchedule();
  EXPECT_TRUE(LocalPush::Scheduled().empty());
}

TEST_F(LocalPushTest, RaidStartAndAPFollowTheRaids) {
  manager_->SetRaidStartPushSchedule();
  // The default fixture starts the second raid 7200 s ahead, counted on the server's clock.
  EXPECT_EQ(FireMs(102), (int64_t{kPushNow} + 7200) * 1000);
  Settings().SetRaidStartNotificationFlag(0);
  manager_->SetRaidStartPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(102));

  // Two AP short at 600 s a point: full after 1200 s, well before the raid's end.
  DataManager::MutablePlayerData().PlayerInfo.BP = 4;
  manager_->SetAPRecoveryPushSchedule();
  // Unlike the raid's start above, this is counted from the device's clock.
  EXPECT_EQ(FireMs(101), kDeviceNowMs + 1200 * 1000);
  DataManager::MutablePlayerData().PlayerInfo.BP = 6;
  manager_->SetAPRecoveryPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(101)) << "full: cancelled";
}

TEST_F(LocalPushRaidTest, RaidAPFullAfterTheRaidEndsSchedulesNothing) {
  // Two points short means 1200 s to full, which is past the end at 600 s. The second raid began
  // one second ago, so it does not count as a later start.
  Start(600, {}, -1);  // the raid ends in 600 s; no raid starts later
  DataManager::MutablePlayerData().PlayerInfo.BP = 4;
  manager_->SetAPRecoveryPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(101));
  manager_->SetRaidStartPushSchedule();
  EXPECT_FALSE(LocalPush::Pending(102)) << "-60: no raid starts later";
}

TEST_F(LocalPushRaidTest, RaidWindowsOpenTodayOrTomorrow) {
  // Server now is 2023-11-15 07:13:20 in UTC+9.
  ASSERT_EQ(kPushNow, Jst(2023, 11, 15, 7, 13, 20));
  // The times are out of order on purpose: the results must keep the order of the windows. At
  // 07:13:20 the 06:00 window has passed and means tomorrow, 82,000 s ahead and still inside the
  // raid's 86,400 s; noon is 17,200 s ahead and 09:00 is 6400 s ahead.
  Start(86400, {"12:00:00", "06:00:00", "09:00:00"}, 7200);
  const auto remains = RaidApCalculator::GetRaidOpenRemainTime();
  const int32_t noon = Jst(2023, 11, 15, 12) - kPushNow;
  ASSERT_EQ(remains, (std::vector<int32_t>{noon, Jst(2023, 11, 16, 6) - kPushNow, Jst(2023, 11, 15, 9) - kPushNow}));

  LocalPushDefinition::SetRaidOpenLocalId(std::vector<int32_t>{500, 501});  // no id for the third window
  manager_->SetRaidOpenPushSchedule();
  EXPECT_EQ(FireMs(500), int64_t{Jst(2023, 11, 15, 12)} * 1000);
  EXPECT_EQ(FireMs(501), int64_t{Jst(2023, 11, 16, 6)} * 1000);
  EXPECT_EQ(LocalPush::Scheduled().size(), 2u);

  Settings().SetRaidOpenNotificationFlag(0);
  // The ids are still set, so the loop visits both windows, cancels them and schedules nothing.
  manager_->SetRaidOpenPushSchedule();
  EXPECT_TRUE(LocalPush::Scheduled().empty());
}

TEST_F(LocalPushRaidTest, RaidWindowsAfterTheRaidsEndHaveNoTime) {
  // The raid has 10,800 s left. Noon at 17,200 s and tomorrow's 06:00 at 82,000 s lie beyond that
  // and give -60; only 09:00, at 6400 s, has a time.
  Start(3600 * 3, {"12:00:00", "06:00:00", "09:00:00"}, 7200);  // ends at 10:13:20
  EXPECT_EQ(RaidApCalculator::GetRaidOpenRemainTime(), (std::vector<int32_t>{-60, -60, 6400}));
  LocalPushDefinition::SetRaidOpenLocalId(std::vector<int32_t>{500, 501, 502});
  manager_->SetRaidOpenPushSchedule();
  // Fatal, because the next line reads the first entry. The windows with -60 have ids too, so it
  // is the negative time that keeps them out.
  ASSERT_EQ(LocalPush::Scheduled().size(), 1u);
  EXPECT_EQ(LocalPush::Scheduled()[0].id, 502);
}

// Seconds from now to the investigation's return and to the raid's start; at the check, 1 s
// later, 3 s left keeps both and 2 s left withdraws both.
class LocalPushCheckTest : public LocalPushRaidTest, public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(LocalPushCheckTest, TheSecondlyCheckWithdrawsWhatIsAboutToFire) {
  const auto [dueIn, withdrawn] = GetParam();
  // One parameter sets both the second raid's start and slot 1's return, so a single tick tests
  // the raid's limit and the investigation's separately written one. Slots 0 and 2 are far from
  // due.
  Start(86400 * 3, {}, dueIn);
  Investigations({600, dueIn, 1000});
  manager_->SetInvestigationPushSchedule();
  manager_->SetRaidStartPushSchedule();
  ASSERT_TRUE(LocalPush::Pending(111));
  ASSERT_TRUE(LocalPush::Pending(102));
  // Steps of 0.25 add up to 1.0 without rounding in binary floating point, so this hits the
  // interval's limit exactly.
  world_->Ticks(4, 0.25);  // exactly one second gathered: no check yet
  EXPECT_TRUE(LocalPush::Pending(111));
  EXPECT_TRUE(LocalPush::Pending(102));
  world_->Tick(0.25);  // more than a second: the check runs, the server clock 1 s on
  EXPECT_EQ(!LocalPush::Pending(111), withdrawn);
  EXPECT_EQ(!LocalPush::Pending(102), withdrawn);
  EXPECT_TRUE(LocalPush::Pending(110)) << "what is not due stays";
}

INSTANTIATE_TEST_SUITE_P(LocalPush, LocalPushCheckTest, ::testing::Values(std::pair{4, false}, std::pair{3, true}));

TEST_F(LocalPushTest, CancelAsksOnlyForPendingIdsAndBadIdsAreRefused) {
  LocalPushManager::CancelSchedule(100);
  EXPECT_EQ(LocalPush::Records(), std::vector<std::string>{"get 100 none"}) << "asked, not cancelled";
  NotificationScheduleOption o;
  o.id = 0;
  EXPECT_THROW(AndroidLocalNotification::SetSchedule(o), std::out_of_range);
  // The badge call is tried with an id of -1, so zero and negative ids are both covered.
  EXPECT_THROW(AndroidLocalNotification::SetBadgeNumberSchedule(-1, 1, o.time, "c"), std::out_of_range);
  EXPECT_EQ(LocalPush::Records().size(), 1u) << "a refused id reaches nothing";
}

TEST_F(LocalPushTest, TheNotificationSettingsAreOpenedByThePlugIn) {
  AndroidLocalNotification::OpenNotificationSettingTop();
  EXPECT_EQ(LocalPush::Records(), std::vector<std::string>{"open settings"});
}

TEST_F(LocalPushTest, NothingIsCheckedBeforeTheMasterDataIsReady) {
  // Slot 1 returns in 2 s, near enough for a check to withdraw it. That it is still pending after
  // 1.25 s of ticks shows the check stopped at the ready flag.
  Investigations({600, 2, 1000});
  manager_->SetInvestigationPushSchedule();
  MasterDataDatabase::SetIsReadyFlag(false);
  world_->Ticks(5, 0.25);
  EXPECT_TRUE(LocalPush::Pending(111)) << "the check waits for the master data";
  // The fixture's AP is 6, so a check that got past the flag would have stored 6 here.
  EXPECT_EQ(manager_->latestAP, 0) << "not even the AP is read";
}

TEST_F(LocalPushTest, InTheEditorTheGlueReturnsAtOnce) {
  engine::Application::SetIsEditor(true);
  manager_->Initialize();
  manager_->SetStaminaRecoveryPushSchedule();
  EXPECT_TRUE(LocalPush::Channels().empty());
  EXPECT_TRUE(LocalPush::Scheduled().empty());
  EXPECT_FALSE(AndroidLocalNotification::GetSchedule(100));
  AndroidLocalNotification::OpenNotificationSettingTop();
  const auto& records = LocalPush::Records();
  // Looks for this one record and does not demand an empty log.
  EXPECT_EQ(std::find(records.begin(), records.end(), "open settings"), records.end());
}

// The device's zone changes nothing: every fire time is an absolute instant.
class LocalPushZoneTest : public LocalPushTest, public ::testing::WithParamInterface<int32_t> {
 protected:
  engine::EngineOptions Options() override {
    // Set before the base's options are requested, so that they can take up the zone under test.
    deviceZone_ = GetParam();
    return LocalPushTest::Options();
  }
};

TEST_P(LocalPushZoneTest, FireTimesAreTheSameInstantInEveryZone) {
  // Slots 1 and 2 are empty, so 110 is the only investigation notification to compare.
  Investigations({4000, 0, 0});
  manager_->SetInvestigationPushSchedule();
  manager_->SetRaidStartPushSchedule();
  manager_->SetStaminaRecoveryPushSchedule();
  // The first two instants are based on the server's clock and the stamina one on the device's, so
  // both paths are tested against the zone.
  EXPECT_EQ(FireMs(110), (int64_t{kPushNow} + 4000) * 1000);
  EXPECT_EQ(FireMs(102), (int64_t{kPushNow} + 7200) * 1000);
  EXPECT_EQ(FireMs(100), kDeviceNowMs + 21'000 * 1000);
}

// Offsets in seconds: UTC, nine hours ahead and five hours behind, which covers zero and both
// signs.
INSTANTIATE_TEST_SUITE_P(LocalPush, LocalPushZoneTest, ::testing::Values(0, 9 * 3600, -5 * 3600));

}  // namespace
}  // namespace Ludra
