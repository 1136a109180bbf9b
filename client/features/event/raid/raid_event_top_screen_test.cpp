// The raid top against the loopback server's raid answers (its per-player store and the raid rows
// written at test time): the AP settled on the server clock, the boss's first rank, the state on
// the frame a window closes, and a raid no longer held.
#include "client/features/event/raid/raid_event_top_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/event/event_install.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/event/raid/raid_ap_boost_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/client_test_support.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "testserver/raid_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;

// 1,800,000,000 is 17:00:00 in UTC+9 (08:00 UTC).
constexpr int64_t kRaidTopNow = 1'800'000'000;
constexpr int32_t kRaidTopId = 7;

// What the raid top leads to, as far as these tests follow: the party select to arrive at, and an
// AP recovery popup that keeps the number of popups its recovery is to close.
class RaidTopTestPartySelectPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }
};
class RaidTopTestRecoveryPopup : public LudraPopupBase {
 public:
  int32_t ReleaseCount() const { return _releaseStackCount; }
};

// Raid 7 in its battle phase from a day before to two days after, shown to the third; windows
// 16:00:00–17:00:05 and 20:00:00–21:00:00; AP recover every 600 s; bosses at ranks 2 and 1 (the
// rows out of order: the boss starts at the lowest).
std::vector<mdbuild::MasterTable> RaidTopTables() {
  const auto day = [](int64_t d) { return std::to_string(kRaidTopNow + d * 86400); };
  return {
      master_testing::TableOf<MasterRaidEvent>({{{"raid_id", std::to_string(kRaidTopId)},
                                                 {"raid_name", "Demo raid"},
                                                 {"raid_rank", "1"},
                                                 {"raid_BP_recavery_time", "600"},
                                                 {"raid_start_date", day(-1)},
                                                 {"raid_end_date", day(2)},
                                                 {"raid_display_date", day(3)},
                                                 {"raid_enemy_manage", "30"}}}),
      master_testing::TableOf<MasterRaidOpen>({{{"raid_open_mana_id", "1"},
                                                {"raid_id", "7"},
                                                {"open_id", "1"},
                                                {"open_time", "16:00:00"},
                                                {"close_time", "17:00:05"}},
                                               {{"raid_open_mana_id", "2"},
                                                {"raid_id", "7"},
                                                {"open_id", "2"},
                                                {"open_time", "20:00:00"},
                                                {"close_time", "21:00:00"}}}),
      master_testing::TableOf<MasterRaidEnemyManage>(
          {{{"raid_enemy_manage", "30"}, {"rank_id", "2"}, {"enemy1_id", "502"}, {"boss_name", "Boss"}, {"boss_hp", "900"}},
           {{"raid_enemy_manage", "30"}, {"rank_id", "1"}, {"enemy1_id", "501"}, {"boss_name", "Boss"}, {"boss_hp", "500"}}})};
}

fs::path RaidTopRoot() { return fs::temp_directory_path() / ("raid-top-scenario-" + std::to_string(::getpid())); }

testserver::ServerOptions RaidTopOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = RaidTopRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class RaidTopServerScenario : public testing_support::ClientScenario {
 protected:
  RaidTopServerScenario() : ClientScenario(RaidTopOptions(&lines)) {}
  void SetUp() override {
    fs::create_directories(RaidTopRoot());
    content::WriteServerTables(RaidTopTables(), RaidTopRoot().string());
    // The player last set 2 AP 1,500 s ago.
    std::ofstream(RaidTopRoot() / "login.json") << R"({"PlayerInfo":{"BP":2,"BPUpdateTime":)" << (kRaidTopNow - 1500) << "}}";
    testserver::InstallRaidAnswers(server, testserver::InstallEndpointAnswers(server));
    server.SetClock([this] { return now.load(); });
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(RaidTopTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The device's server clock is the latest answer's `Info.Time`, as on the real road.
    ServerTimeUtility::SetApiInfoTimeSource([] { return ApiServices::Session().GetApiInfo().Time; });
    SeeLine::Sink() = [this](const std::string& line) { seen.push_back(line); };
    Popups::RegisterCommonPopupTemplates();
    InstallEvent();
    const std::string party(ScreenNameText(ScreenName::PartySelectScreen));
    engine::Templates::Register(party, [party] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<RaidTopTestPartySelectPresenter>(party, view);
    });
    engine::Templates::Register(RaidEventAPBoostPopup::RecoveryPopupPath, [] {
      RaidTopTestRecoveryPopup* p = nullptr;
      engine::Transform* inner = nullptr;
      return PopupLayout::BuildFrame<RaidTopTestRecoveryPopup>(RaidEventAPBoostPopup::RecoveryPopupPath, 400, true, p, inner);
    });
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    SeeLine::Sink() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::SetApiInfoTimeSource(nullptr);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(RaidTopRoot());
  }
  // The device learns the server clock from an answer, as it has by the time the footer is shown.
  void LearnServerClock() { ASSERT_TRUE(Run(RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator(nullptr))); }
  RaidEventTopScreenPresenter* Enter(int32_t raidId) {
    RaidEventStageStorage::Instance().SetRaidId(raidId);
    LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::RaidEventTopScreen, LoadingConst::Type::None);
    RaidEventTopScreenPresenter* top = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      top = dynamic_cast<RaidEventTopScreenPresenter*>(m->CurrentScreen());
      return top && !m->IsScreenChanging() && !top->IsBusy();
    });
    return top;
  }
  std::vector<std::string> SeenRaidLines() const {
    std::vector<std::string> out;
    for (const auto& l : seen)
      if (l.rfind("see: event raid", 0) == 0) out.push_back(l);
    return out;
  }
  std::string LastRaidState() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->rfind("state: event", 0) == 0) return *it;
    return "";
  }
  // The boost popup the battle button opened, once it is open. The device holds the 4 AP the
  // server settled (2 + 1,500 / 600, the last point 300 s ago), as its login would have told it.
  RaidEventAPBoostPopup* OpenBoost(RaidEventTopScreenPresenter* top) {
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.BP = 4;
    info.BPUpdateTime = static_cast<int32_t>(kRaidTopNow - 300);
    top->TopView()->_battleButton->onClick.Invoke();
    RaidEventAPBoostPopup* boost = nullptr;
    RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<RaidEventAPBoostPopup>())
        if (p->CurrentState() == PopupState::Active) boost = p;
      return boost != nullptr;
    });
    return boost;
  }
  std::atomic<int64_t> now{kRaidTopNow};
  std::vector<std::string> lines, seen;
};

TEST_F(RaidTopServerScenario, RaidTopFightsInsideAWindowWithTheApTheServerSettled) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  // 2 + 1,500 / 600 = 4 AP; the boss at the lowest rank of the raid's rows, untouched.
  ASSERT_TRUE(top->TopModel()->Top.has_value());
  const ResponseRaidTop& answer = *top->TopModel()->Top;
  EXPECT_EQ(answer.BP, 4);
  EXPECT_EQ(answer.Rank, 1);
  EXPECT_EQ(answer.DamagedHP, 0);
  EXPECT_EQ(answer.TotalDamage.value_or("?"), "0");
  ASSERT_TRUE(answer.RankingRewardList.has_value());
  EXPECT_TRUE(answer.RankingRewardList->empty());
  EXPECT_EQ(top->TopModel()->State.State, RaidAttackState::Fight);
  EXPECT_EQ(SeenRaidLines(), (std::vector<std::string>{"see: event raid 7 rank 1 state fight ap 4 damage 0"}));
  EXPECT_EQ(top->TopView()->_stateText->text(), "fight");
  EXPECT_EQ(top->TopView()->_apText->text(), "4");
  EXPECT_EQ(LastRaidState(), "state: event Action=top Raid=7 Rank=1 BP=4 Damage=0 BossDamage=0");
  // The storage carries the rank on to the start, with at least 1 AP to spend.
  EXPECT_EQ(RaidEventStageStorage::Instance().Rank(), 1);
  EXPECT_GE(RaidEventStageStorage::Instance().BP(), 1);

  // The two points recovered moved the update time to 300 s ago: the next point comes 300 s on
  // (the client's count, on the server clock).
  now += 299;
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  EXPECT_EQ(top->TopModel()->Top->BP, 4);
  now += 1;
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  EXPECT_EQ(top->TopModel()->Top->BP, 5);
}

TEST_F(RaidTopServerScenario, RaidTopTurnsToCoolTimeOnTheFrameItsWindowCloses) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->TopModel()->State.State, RaidAttackState::Fight);
  // Frames a second apart: fight through 17:00:05 (the close itself included), cool time from
  // the first frame after it, counting down to the 20:00 window.
  const int32_t close = static_cast<int32_t>(kRaidTopNow + 5);
  int32_t frames = 0;
  while (top->TopModel()->State.State == RaidAttackState::Fight && frames++ < 20) {
    EXPECT_LE(ServerTimeUtility::GetCurrentUnixTime(), close);
    world->Tick(1.0);
  }
  EXPECT_EQ(top->TopModel()->State.State, RaidAttackState::CoolTime);
  EXPECT_GT(ServerTimeUtility::GetCurrentUnixTime(), close);
  EXPECT_LE(ServerTimeUtility::GetCurrentUnixTime(), close + 1) << "the flip waited a frame too long";
  ASSERT_TRUE(top->TopModel()->State.CountdownTo.has_value());
  EXPECT_EQ(top->TopModel()->State.CountdownTo->Hour(), 20);
  EXPECT_EQ(top->TopView()->_stateText->text(), "cooltime");
  EXPECT_EQ(SeenRaidLines(), (std::vector<std::string>{"see: event raid 7 rank 1 state fight ap 4 damage 0",
                                                       "see: event raid 7 rank 1 state cooltime ap 4 damage 0"}));
  world->Ticks(3);
  EXPECT_EQ(SeenRaidLines().size(), 2u) << "the state is told once per change";
}

TEST_F(RaidTopServerScenario, RaidTopOfARaidNamingNoneOpensThePeriodPopupWithoutAsking) {
  LearnServerClock();
  const size_t asked = Bodies("/raid/top").size();
  auto* top = Enter(99);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->OpenedRaidPeriodPopup());
  EXPECT_EQ(Bodies("/raid/top").size(), asked);
  EXPECT_TRUE(SeenRaidLines().empty());
  bool open = false;
  RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<LudraSimplePopup>())
      if (p->CurrentState() == PopupState::Active) open = true;
    return open;
  });
  EXPECT_TRUE(open);
}

// The battle road from the top: the boost chooses 3 of the 4 AP, the party select is reached for a
// solo raid battle of the raid, the raid area hands the sortie its choice; the battle's start and
// end on the server (as the party select and the battle send them) and the top again shows the
// damage and the AP spent.
TEST_F(RaidTopServerScenario, RaidTopBattleBoostLeadsToTheSortieAndTheEndShowsTheDamage) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->TopView()->_battleButton->interactable()) << "fight state";
  auto* boost = OpenBoost(top);
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->Cost(), 1) << "the stored cost, raised to 1 by the top";
  EXPECT_FALSE(boost->_removeCostButton->interactable());
  EXPECT_FALSE(boost->_resetButton->interactable());
  boost->_addCostButton->onClick.Invoke();
  boost->_addCostButton->onClick.Invoke();
  EXPECT_EQ(boost->Cost(), 3);
  EXPECT_EQ(boost->costImages[2]->SpriteName(), "icon_raid_ap_active");
  EXPECT_EQ(boost->costImages[3]->SpriteName(), "icon_raid_ap");
  boost->_okButton->onClick.Invoke();
  RunUntil([] {
    auto* m = LudraTransitionScreenManager::Instance();
    return dynamic_cast<RaidTopTestPartySelectPresenter*>(m->CurrentScreen()) && !m->IsScreenChanging();
  });
  ASSERT_NE(dynamic_cast<RaidTopTestPartySelectPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()), nullptr);
  auto& quest = QuestStageStorageModel::Instance();
  EXPECT_EQ(quest.QuestType(), QuestType::Raid);
  EXPECT_EQ(quest.SelectedEpisodeId(), kRaidTopId);
  EXPECT_EQ(quest.MultiQuestData().MultiSoloType, MultiSoloType::Solo);
  ASSERT_TRUE(QuestEntryServices::Get().raidSortieSelection);
  const auto sortie = QuestEntryServices::Get().raidSortieSelection();
  ASSERT_TRUE(sortie.has_value());
  EXPECT_EQ(sortie->RaidId, kRaidTopId);
  EXPECT_EQ(sortie->CostBP, 3);
  EXPECT_EQ(sortie->Rank, 1);

  std::optional<ResponseRaidStart> started;
  ASSERT_TRUE(Run(
      RaidEventApiUtility::RequestRaidStart(sortie->CostBP, sortie->Rank, 1, [&](const ResponseRaidStart& r) { started = r; })));
  ASSERT_TRUE(started && started->IsBattlePossible());
  EXPECT_EQ(started->BP, 1);
  EXPECT_EQ(started->AttackRate, 300);
  std::optional<ResponseRaidEnd> ended;
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidEnd(400, BattleInfo{}, [&](const ResponseRaidEnd& r) { ended = r; })));
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(ended->Point, 400);

  seen.clear();
  top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(SeenRaidLines(), (std::vector<std::string>{"see: event raid 7 rank 1 state fight ap 1 damage 400"}));
  EXPECT_EQ(LastRaidState(), "state: event Action=top Raid=7 Rank=1 BP=1 Damage=400 BossDamage=400");
}

// Cost 6 with 4 AP: the recovery popup opens (its recovery closes it and the boost), nothing is
// stored and no party select opens.
TEST_F(RaidTopServerScenario, RaidApBoostShortOfPointsOpensTheRecovery) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto* boost = OpenBoost(top);
  ASSERT_NE(boost, nullptr);
  boost->_maxButton->onClick.Invoke();
  EXPECT_EQ(boost->Cost(), 6);
  EXPECT_FALSE(boost->_addCostButton->interactable());
  EXPECT_FALSE(boost->_maxButton->interactable());
  boost->_okButton->onClick.Invoke();
  RaidTopTestRecoveryPopup* recovery = nullptr;
  RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<RaidTopTestRecoveryPopup>())
      if (p->CurrentState() == PopupState::Active) recovery = p;
    return recovery != nullptr;
  });
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->ReleaseCount(), 2);
  EXPECT_FALSE(boost->IsTransition());
  EXPECT_EQ(RaidEventStageStorage::Instance().BP(), 1) << "the cost is stored only when it can be spent";
  EXPECT_NE(boost->CurrentState(), PopupState::BeforeInitialize) << "the boost is kept under the recovery";
  EXPECT_NE(dynamic_cast<RaidEventTopScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()), nullptr);
}

}  // namespace
}  // namespace Ludra
