// The raid top against the loopback server's raid answers (its per-player store and the raid rows
// written at test time): the AP settled on the server clock, the boss's first rank, the state on
// the frame a window closes, and a raid no longer held.
#include "client/features/event/raid/raid_event_top_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/event/event_install.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/episode_info_models.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/event/raid/attack_point_recovery_popup.h"
#include "client/features/event/raid/raid_ap_boost_popup.h"
#include "client/features/event/raid/raid_event_info_popups.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_popup.h"
#include "client/features/event/raid/raid_event_reward_text_popup.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/features/event/raid/raid_shop_cell_data.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/common/popups/shared_popup_templates.h"
#include "client/data/user/player_manager.h"
#include "engine/game_object.h"
#include "testserver/handler_call.h"
#include "testserver/raid_answers.h"
#include "tools/content/content_builder.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;

// 1,800,000,000 is 17:00:00 in UTC+9 (08:00 UTC).
constexpr int64_t kRaidTopNow = 1'800'000'000;
constexpr int32_t kRaidTopId = 7;

// What the raid top leads to, as far as these tests follow: the party select to arrive at.
class RaidTopTestPartySelectPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }
};

// Raid 7 (its enemy manage rows under the same number, as the master looks them up; how-to page
// 25; an exchange of medal 40) in its battle phase from a day before to two days after, shown to
// the third; windows
// 16:00:00–17:00:05 and 20:00:00–21:00:00; AP recover every 600 s; bosses at ranks 2 and 1 (the
// rows out of order: the boss starts at the lowest).
std::vector<mdbuild::MasterTable> RaidTopTables() {
  const auto day = [](int64_t d) { return std::to_string(kRaidTopNow + d * 86400); };
  return {master_testing::TableOf<MasterRaidEvent>({{{"raid_id", std::to_string(kRaidTopId)},
                                                     {"raid_name", "Demo raid"},
                                                     {"raid_rank", "1"},
                                                     {"raid_BP_recavery_time", "600"},
                                                     {"raid_start_date", day(-1)},
                                                     {"raid_end_date", day(2)},
                                                     {"raid_display_date", day(3)},
                                                     {"raid_enemy_manage", "7"},
                                                     {"tutorial_popup_id", "25"},
                                                     {"raid_exchange_flag", "1"},
                                                     {"raid_medal_id", "40"}}}),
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
              {{{"raid_enemy_manage", "7"}, {"rank_id", "2"}, {"enemy1_id", "502"}, {"boss_name", "Boss"}, {"boss_hp", "900"}},
               {{"raid_enemy_manage", "7"}, {"rank_id", "1"}, {"enemy1_id", "501"}, {"boss_name", "Boss"}, {"boss_hp", "500"}}}),
          // Rank 1: places 1 to 3 get 100 of item (4, 1); its fighters get a join reward (5, 3) and
          // the rank reward (5, 2).
          master_testing::TableOf<MasterRaidLimitedEventRankingReward>({{{"limited_raid_event_id", "7"},
                                                                         {"limited_raid_event_ranking_reward_id", "1"},
                                                                         {"rank_id", "1"},
                                                                         {"require_min_ranking", "1"},
                                                                         {"require_max_ranking", "3"},
                                                                         {"reward_type1", "4"},
                                                                         {"reward_id1", "1"},
                                                                         {"reward_count1", "100"}}}),
          master_testing::TableOf<MasterRaidLimitedEventRankReward>(
              {{{"id", "7"}, {"rank_id", "1"}, {"reward_type1", "5"}, {"reward_id1", "2"}, {"reward_count1", "1"}}}),
          master_testing::TableOf<MasterRaidEnemyDrop>({{{"raid_enemy_drop_id", "501"},
                                                         {"rank_id", "1"},
                                                         {"raid_join_reward_type", "5"},
                                                         {"raid_join_reward", "3"},
                                                         {"raid_join_amount", "1"}}}),
          // The rank 1 boss.
          master_testing::TableOf<MasterEnemy>(
              {{{"enemy_id", "501"}, {"name", "Boss"}, {"tribe", "9"}, {"hp_min", "500"}, {"hp_max", "500"}}}),
          // AP items 21 and 22 (22 is limited to a date two hours on), stamina item 24.
          master_testing::TableOf<MasterStaminaItem>(
              {{{"stamina_item_id", "21"}, {"group_id", "2"}, {"recover_type", "1"}, {"recover_count", "1"}},
               {{"stamina_item_id", "22"},
                {"group_id", "2"},
                {"recover_type", "1"},
                {"recover_count", "1"},
                {"limit_time_type", "3"},
                {"limit_date", std::to_string(kRaidTopNow + 7200)}},
               {{"stamina_item_id", "24"}, {"group_id", "1"}, {"recover_type", "1"}, {"recover_count", "50"}}})};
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
    // It holds 12 free stones, three of AP item 21 and two of 22.
    std::ofstream(RaidTopRoot() / "login.json")
        << R"({"StoneInfo":{"Free":12,"Paid":0},"StaminaItemList":[{"StaminaItemId":21,"Count":3},)"
        << R"({"StaminaItemId":22,"Count":2}],"PlayerInfo":{"BP":2,"BPUpdateTime":)" << (kRaidTopNow - 1500) << "}}";
    testserver::InstallRaidAnswers(server, testserver::InstallEndpointAnswers(server));
    server.SetClock([this] { return now.load(); });
    ClientScenario::SetUp();
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(RaidTopTables(), MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The device's server clock is the latest answer's `Info.Time`, as on the real road.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
    SeeLine::Sink() = [this](const std::string& line) { seen.push_back(line); };
    Popups::RegisterCommonPopupTemplates();
    InstallEvent();
    const std::string party(ScreenNameText(ScreenName::PartySelectScreen));
    engine::Templates::Register(party, [party] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<RaidTopTestPartySelectPresenter>(party, view);
    });
    world->Tick();
  }
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void TearDown() override {
    SeeLine::Sink() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    ClientScenario::TearDown();
    fs::remove_all(RaidTopRoot());
  }
  // The device learns the server clock from an answer, as it has by the time the footer is shown.
  void LearnServerClock() { ASSERT_TRUE(Run(RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator(nullptr))); }
  RaidEventTopScreenPresenter* Enter(int32_t raidId) {
    RaidEventStageStorage::Instance().SetRaidId(raidId);
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::RaidEventTopScreen, {.dispose = true});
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
    EXPECT_TRUE(engine::testing::Tap(top->TopView()->_battleButton));
    return WaitActive<RaidEventAPBoostPopup>();
  }
  // The popup of type T once one is open.
  template <class T>
  T* WaitActive() {
    T* found = nullptr;
    RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<T>())
        if (p->CurrentState() == PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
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
  // The player reads the state's text, not the see-log's word.
  EXPECT_EQ(top->TopView()->_stateText->text(), Localization::Get("RaidTopAttackStateFight"));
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
  EXPECT_EQ(top->TopView()->_stateText->text(), Localization::Get("RaidTopAttackStateCoolTime"));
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
  // Another screen's episode is still in the quest selection when the raid's battle is chosen.
  QuestStageStorageModel::Instance().SetEpisodeInfoModelBase(std::make_shared<MainEpisodeInfoModel>(MainEpisodeInfo{}));
  auto* boost = OpenBoost(top);
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->Cost(), 1) << "the stored cost, raised to 1 by the top";
  EXPECT_FALSE(boost->_removeCostButton->interactable());
  EXPECT_FALSE(boost->_resetButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(boost->_addCostButton));
  EXPECT_TRUE(engine::testing::Tap(boost->_addCostButton));
  EXPECT_EQ(boost->Cost(), 3);
  EXPECT_EQ(boost->costImages[2]->SpriteName(), "icon_raid_ap_active");
  EXPECT_EQ(boost->costImages[3]->SpriteName(), "icon_raid_ap");
  EXPECT_TRUE(engine::testing::Tap(boost->_okButton));
  RunUntil([] {
    auto* m = LudraTransitionScreenManager::Instance();
    return dynamic_cast<RaidTopTestPartySelectPresenter*>(m->CurrentScreen()) && !m->IsScreenChanging();
  });
  ASSERT_NE(dynamic_cast<RaidTopTestPartySelectPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()), nullptr);
  auto& quest = QuestStageStorageModel::Instance();
  EXPECT_EQ(quest.QuestType(), QuestType::Raid);
  EXPECT_EQ(quest.SelectedEpisodeId(), kRaidTopId);
  EXPECT_EQ(quest.MultiQuestData().MultiSoloType, MultiSoloType::Solo);
  // What the party select reads is the raid's episode (the player holds no record of it here).
  const auto& raidEpisode = RaidEventStageStorage::Instance().EpisodeInfoModel();
  ASSERT_NE(raidEpisode, nullptr);
  EXPECT_EQ(quest.EpisodeInfoModelBase(), raidEpisode);
  EXPECT_EQ(raidEpisode->Type(), EpisodeType::Raid);
  EXPECT_EQ(raidEpisode->EpisodeId(), 10101101);
  EXPECT_TRUE(raidEpisode->IsEpisodeClear());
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
  EXPECT_TRUE(engine::testing::Tap(boost->_maxButton));
  EXPECT_EQ(boost->Cost(), 6);
  EXPECT_FALSE(boost->_addCostButton->interactable());
  EXPECT_FALSE(boost->_maxButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(boost->_okButton));
  auto* recovery = WaitActive<AttackPointRecoveryPopup>();
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->_realseStack, 2);
  EXPECT_FALSE(boost->IsTransition());
  EXPECT_EQ(RaidEventStageStorage::Instance().BP(), 1) << "the cost is stored only when it can be spent";
  EXPECT_NE(boost->CurrentState(), PopupState::BeforeInitialize) << "the boost is kept under the recovery";
  EXPECT_NE(dynamic_cast<RaidEventTopScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()), nullptr);
}

// ---- AP recovery: the list, the picker and the recovery against the server's "/raid/bpitem" ----

ShopStaminaItemInfo RaidApRecoveryEntry(int32_t id, int32_t count, int32_t limitTime = 0) {
  ShopStaminaItemInfo e;
  e.StaminaItemId = id;
  e.Name = "Item " + std::to_string(id);
  e.Count = count;
  e.LimitTime = limitTime;
  return e;
}

class RaidApRecoveryScenario : public RaidTopServerScenario {
 protected:
  void SetUp() override {
    RaidTopServerScenario::SetUp();
    Popups::RegisterShopSidePopupTemplates();
    Zel::UI::testing::RegisterGamePopupTemplate<ItemCommonConfirmPopup>(
        ItemCommonConfirmPopup::PrefabPath, [](ItemCommonConfirmPopup* p) {
          auto* inner = p->_innerCanvasGroup->transform();
          p->okButton = engine::testing::MakeButton<LudraButton>("OkButton", inner, {0, -100}, {120, 60});
          p->useGroup = engine::testing::MakeRect("Use", inner);
          p->purchaseGroup = engine::testing::MakeRect("Purchase", inner);
          p->goldPurchaseGroup = engine::testing::MakeRect("GoldPurchase", inner);
        });
    // The stamina shop list as the shop would answer it: an AP item, a stamina item, the limited
    // AP item, and the same limited item expired and with none held.
    server.Handle("/shop/staminanew", [this](const testserver::ApiCall&) {
      boost::json::array list;
      for (const auto& e : shopList)
        list.push_back(boost::json::object{{"ShopPackageId", 0},
                                           {"StaminaItemId", e.StaminaItemId},
                                           {"Name", e.Name.value_or("")},
                                           {"Count", e.Count},
                                           {"LimitTime", e.LimitTime}});
      return testserver::ApiAnswer::Ok(boost::json::object{{"ShopStaminaItemList", list}});
    });
    LearnServerClock();
    SetDeviceAp(3, static_cast<int32_t>(kRaidTopNow));
    SetDeviceStones(12);
  }
  void SetDeviceAp(int32_t ap, int32_t updateTime) {
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.BP = ap;
    info.BPUpdateTime = updateTime;
  }
  void SetDeviceStones(int32_t free) {
    auto& p = DataManager::MutablePlayerData();
    p.StoneInfo.Free = free;
    p.StoneInfo.Paid = 0;
  }
  template <class T>
  T* Active() {
    T* found = nullptr;
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) found = p;
    return found;
  }
  AttackPointRecoveryPopup* OpenRecovery(int32_t release = 100) {
    AttackPointRecoveryPopup::OpenPopup(release);
    auto* popup = WaitActive<AttackPointRecoveryPopup>();
    if (popup) RunUntil([&] { return !popup->_productListData.empty(); });
    return popup;
  }
  std::vector<std::string> Names(const AttackPointRecoveryPopup* p) const {
    std::vector<std::string> names;
    for (const auto& c : p->_productListData) names.push_back(c->IsRecoveryStone ? "stones" : std::to_string(c->StaminaItemId));
    return names;
  }
  // The picker of the list's `index`th cell.
  AttackPointUseConfilmPopup* Pick(AttackPointRecoveryPopup* recovery, size_t index) {
    // The list is made again after each use: its cell as shown now.
    RunUntil([&] {
      return recovery->CellButtons().size() > index && recovery->CellButtons()[index] &&
             recovery->CellButtons()[index]->gameObject()->activeInHierarchy();
    });
    EXPECT_TRUE(engine::testing::Tap(recovery->CellButtons().at(index)));
    return WaitActive<AttackPointUseConfilmPopup>();
  }
  std::vector<bool> Lit(const AttackPointUseConfilmPopup* use) const {
    std::vector<bool> lit;
    for (const auto& image : use->_raidAp) lit.push_back(image->SpriteName() == "icon_raid_ap_active");
    return lit;
  }
  std::vector<ShopStaminaItemInfo> shopList{RaidApRecoveryEntry(21, 3), RaidApRecoveryEntry(24, 5),
                                            RaidApRecoveryEntry(22, 2, static_cast<int32_t>(kRaidTopNow + 3600)),
                                            RaidApRecoveryEntry(22, 1, static_cast<int32_t>(kRaidTopNow - 1)),
                                            RaidApRecoveryEntry(22, 0, static_cast<int32_t>(kRaidTopNow + 3600))};
};

TEST_F(RaidApRecoveryScenario, RaidApRecoveryListOrderAndWidths) {
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  // Stones, the limited item still usable, the other AP item; no stamina item, no expired or
  // empty limited item.
  EXPECT_EQ(Names(recovery), (std::vector<std::string>{"stones", "22", "21"}));
  EXPECT_EQ(recovery->_productListData[0]->HaveCount, 12);
  EXPECT_EQ(recovery->_productListData[0]->_info.ShopPackageId, -1);
  EXPECT_TRUE(recovery->_productListData[0]->IsHiddenDescriptText);
  EXPECT_FLOAT_EQ(recovery->_productScrollListRectTrans->sizeDelta().x, 1100);
  const std::pair<size_t, float> widths[] = {{0, 1137}, {1, 500}, {2, 800}, {3, 1100}, {4, 1137}, {5, 1137}};
  for (const auto& [cells, width] : widths) EXPECT_FLOAT_EQ(AttackPointRecoveryPopup::ListWidth(cells), width) << cells;
}

TEST_F(RaidApRecoveryScenario, RaidApRecoveryStonesBelowFiveLeadToTheStoneShop) {
  SetDeviceStones(4);
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  EXPECT_TRUE(engine::testing::Tap(recovery->CellButtons().at(0)));
  auto* shop = WaitActive<Popups::StoneShopPopup>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Active<AttackPointUseConfilmPopup>(), nullptr);
  // Stones bought in the shop show on the cell at once, and the cell now leads to the use.
  Popups::StoneShopPopup::Hooks().purchase = [&](const ShopPackageInfo&, Popups::StoneShopPopup::PurchaseEnded ended) {
    SetDeviceStones(5);
    ended(true);
  };
  ShopPackageInfo pack;
  pack.ShopPackageId = 30;
  shop->SetStoneList({pack});
  engine::Transform* packButton = shop->_packListRoot ? shop->_packListRoot->Find("StonePack30") : nullptr;
  ASSERT_NE(packButton, nullptr);
  EXPECT_TRUE(engine::testing::Tap(packButton->gameObject()));
  EXPECT_EQ(recovery->_productListData[0]->HaveCount, 5) << "the purchase listener, before the shop is gone";
  shop->Close();
  EXPECT_EQ(recovery->_productListData[0]->HaveCount, 5);
  auto* use = Pick(recovery, 0);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(use->IsUseStone());
  EXPECT_EQ(use->_symbolIcon->SpriteName(), "symbol_crystal");
  EXPECT_EQ(use->_totalItemHaveCountText->text(), "5");
}

TEST_F(RaidApRecoveryScenario, RaidApRecoveryPickerPaths) {
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  // 12 stones and 3 AP: all-recovery takes 2 points (10 stones, 2 left), add stops.
  auto* use = Pick(recovery, 0);
  ASSERT_NE(use, nullptr);
  EXPECT_EQ(Lit(use), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_FALSE(use->IsPushedOkButton());
  EXPECT_FALSE(use->_subButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(use->_allRecoveryButton));
  EXPECT_EQ(use->Choice().Chosen, 2);
  EXPECT_EQ(use->_totalItemHaveCountText->text(), "2");
  EXPECT_EQ(use->_useItemCountText->text(), "2");
  EXPECT_EQ(Lit(use), (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_FALSE(use->_addButton->interactable());
  EXPECT_TRUE(use->_subButton->interactable());
  EXPECT_TRUE(use->IsPushedOkButton());
  EXPECT_FALSE(use->IsAllRecoveryEnabled());
  EXPECT_TRUE(engine::testing::Tap(use->_subButton));
  EXPECT_EQ(use->Choice().Chosen, 1);
  EXPECT_TRUE(use->_addButton->interactable());
  EXPECT_TRUE(use->IsAllRecoveryEnabled());
  EXPECT_TRUE(engine::testing::Tap(use->_resetButton));
  EXPECT_EQ(use->Choice().Chosen, 0);
  EXPECT_EQ(Lit(use), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_FALSE(use->IsPushedOkButton());
  EXPECT_EQ(use->_okButton->GetComponent<LudraImageCustom>()->SpriteName(), SpriteNameUtility::GetNormalButtonSpriteName());
  // Add with stones: 12 pays for two points; the second leaves 2, so add stops there.
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(use->_addButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_FALSE(use->_addButton->interactable());
  EXPECT_EQ(use->Choice().Chosen, 2);
  use->Close();
  RunUntil([&] { return Active<AttackPointUseConfilmPopup>() == nullptr; });

  // Three of item 21 with 5 AP: add lights index 5 once and stops at 6 AP.
  SetDeviceAp(5, static_cast<int32_t>(kRaidTopNow));
  use = Pick(recovery, 2);
  ASSERT_NE(use, nullptr);
  EXPECT_FALSE(use->IsUseStone());
  EXPECT_EQ(use->_symbolIcon->SpriteName(), "symbol_raid_ap_item");
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_EQ(Lit(use), std::vector<bool>(6, true));
  EXPECT_FALSE(use->_addButton->interactable());
  EXPECT_TRUE(engine::InputSimulator::Tap(use->_addButton->gameObject()));  // disabled: the touch lands on it
  EXPECT_EQ(use->Choice().Chosen, 1) << "the row has six places";
  EXPECT_EQ(use->_totalItemHaveCountText->text(), "2");
}

// The picker as registered shows the icon of what it spends: the stones, or the AP item.
TEST_F(RaidApRecoveryScenario, RaidApRecoveryPickerShowsTheIconOfWhatItSpends) {
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  const std::pair<size_t, bool> cells[] = {{0, true}, {2, false}};
  for (const auto& [index, stones] : cells) {
    auto* use = Pick(recovery, index);
    ASSERT_NE(use, nullptr) << index;
    IconBase* icon = use->Icon();
    ASSERT_NE(icon, nullptr) << index;
    EXPECT_EQ(icon->transform()->parent(), use->_iconRoot.get()) << index;
    EXPECT_TRUE(icon->gameObject()->activeInHierarchy()) << index;
    EXPECT_EQ(dynamic_cast<StoneIcon*>(icon) != nullptr, stones) << index;
    EXPECT_EQ(dynamic_cast<ItemIcon*>(icon) != nullptr, !stones) << index;
    use->Close();
    RunUntil([&] { return Active<AttackPointUseConfilmPopup>() == nullptr; });
  }
}

TEST_F(RaidApRecoveryScenario, RaidApRecoveryAtTheMaximumOpensNoPicker) {
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  SetDeviceAp(6, static_cast<int32_t>(kRaidTopNow));
  EXPECT_TRUE(engine::testing::Tap(recovery->CellButtons().at(1)));
  EXPECT_NE(WaitActive<LudraSimplePopup>(), nullptr) << "the AP-full system popup";
  EXPECT_EQ(Active<AttackPointUseConfilmPopup>(), nullptr);
}

// Stones: the confirmation's texts, the request, the server's AP and stones, the popups released,
// the stone cell's count afterwards.
TEST_F(RaidApRecoveryScenario, RaidApRecoveryWithStonesRestoresOnTheServer) {
  auto* recovery = OpenRecovery(2);
  ASSERT_NE(recovery, nullptr);
  auto* use = Pick(recovery, 0);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_okButton));
  auto* confirm = WaitActive<AttackPointConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_sentenceText->text(), Localization::Format("RaidApRepairConfirmSentenceText", 3, 5));
  EXPECT_EQ(confirm->_textHaveCounter->text(), "12");
  EXPECT_EQ(confirm->_textUseCounter->text(), "10");
  EXPECT_EQ(confirm->_buttonText->text(), Localization::Get("SimplePopupTextBtn_Yes"));
  EXPECT_TRUE(engine::testing::Tap(confirm->_button));
  RunUntil([&] { return Active<AttackPointConfirmPopup>() == nullptr && !Bodies("/raid/bpitem").empty(); });
  ASSERT_EQ(Bodies("/raid/bpitem").size(), 1u);
  EXPECT_NE(Bodies("/raid/bpitem")[0].find("\"AddBP\":2"), std::string::npos) << Bodies("/raid/bpitem")[0];
  EXPECT_NE(Bodies("/raid/bpitem")[0].find("\"UseStone\":1"), std::string::npos) << Bodies("/raid/bpitem")[0];
  EXPECT_NE(LastRaidState().find("Action=bpitem"), std::string::npos);
  EXPECT_NE(LastRaidState().find("BP=6"), std::string::npos) << "4 settled on the server + 2: " << LastRaidState();
  world->Ticks(3);
  EXPECT_EQ(recovery->_productListData[0]->HaveCount, PlayerManager::PlayerModel().Stone())
      << "the cell shows the stones held now";
}

// Items: the shared item confirmation; a refused request (the server holds no such item) runs no
// success: nothing counted down (the request layer shows its error).
TEST_F(RaidApRecoveryScenario, RaidApRecoveryWithAnItemAndARefusedRequest) {
  shopList.push_back(RaidApRecoveryEntry(23, 4));  // not a master AP item: never listed
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  ASSERT_EQ(Names(recovery), (std::vector<std::string>{"stones", "22", "21"}));
  int usedListener = 0;
  recovery->OnUseRaidItemListener = [&] { ++usedListener; };
  auto* use = Pick(recovery, 2);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_okButton));
  auto* confirm = WaitActive<ItemCommonConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->okButton));
  RunUntil([&] { return Active<ItemCommonConfirmPopup>() == nullptr; });
  EXPECT_EQ(Bodies("/raid/bpitem").size(), 1u);
  EXPECT_EQ(recovery->_productListData[2]->HaveCount, 2) << "3 held, 1 used";
  EXPECT_EQ(usedListener, 1);

  // The device still lists a third item the server no longer holds after two more uses (the
  // recovery closed every popup: the list is opened again).
  RunUntil([] { return engine::FindObjectsOfType<AttackPointRecoveryPopup>().empty(); });
  recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  use = Pick(recovery, 2);
  ASSERT_NE(use, nullptr);
  recovery->_productListData[2]->HaveCount = 5;
  use->InitializeUseRecoveryApItem(static_cast<int32_t>(ItemType::Stamina), 21, 5, 100, 0);
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_okButton));
  confirm = WaitActive<ItemCommonConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->okButton));
  RunUntil([&] { return Bodies("/raid/bpitem").size() == 2u; });
  world->Ticks(5);
  EXPECT_EQ(recovery->_productListData[2]->HaveCount, 5) << "nothing counted down";
  EXPECT_EQ(usedListener, 1);
}

// The sequence's refusals send nothing and count nothing down: the raid closed, the item expired.
TEST_F(RaidApRecoveryScenario, RaidApRecoverySequenceRefusals) {
  auto* recovery = OpenRecovery();
  ASSERT_NE(recovery, nullptr);
  auto* use = Pick(recovery, 1);  // the limited item, usable for another hour
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  std::vector<bool> results;
  now += 7200;  // past the item's master date
  LearnServerClock();
  engine::Steps expired = use->RecoveryAttackPointpByItemEnumerator([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(Run(std::move(expired)));
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_NE(WaitActive<LudraSimplePopup>(), nullptr) << "the limited-time popup";
  now += 3 * 86400;  // the raid's battle phase is over
  LearnServerClock();
  engine::Steps closed = use->RecoveryAttackPointpByItemEnumerator([&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(Run(std::move(closed)));
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(Bodies("/raid/bpitem").empty());
  EXPECT_EQ(recovery->_productListData[1]->HaveCount, 2);
}

// A raid AP item's detail popup (as the belongings open it): while the raid runs, its use opens
// the AP recovery, whose item use is reported as the item's; once the battle phase is over, the
// notice that no raid is running.
TEST_F(RaidApRecoveryScenario, RaidApItemDetailUseOpensTheApRecoveryWhileTheRaidRuns) {
  RegisterSharedPopupTemplates();
  Localization::LoadTable("Japanese", "Key,Japanese\nApRecoverRaidNotOpenText,No raid is running.\n");
  std::vector<int32_t> used;
  auto detailOf = [&](int32_t id) {
    auto item = std::make_shared<StaminaItemModel>(id);
    auto* detail =
        LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath, [&, item](ItemDetailPopup* p) {
          p->Initialize(item);
          p->OnUseItemListener = [&](int32_t usedId) { used.push_back(usedId); };
        });
    detail->Open();
    return WaitActive<ItemDetailPopup>();
  };
  ItemDetailPopup* detail = detailOf(21);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(engine::testing::Tap(detail->button));
  auto* recovery = WaitActive<AttackPointRecoveryPopup>();
  ASSERT_NE(recovery, nullptr) << "the use button led nowhere";
  // The recovery's own use (its handler alone): the detail's opener hears of the item.
  recovery->OnUseRaidItemListener();
  EXPECT_EQ(used, (std::vector<int32_t>{21}));
  recovery->Close();
  RunUntil([] { return engine::FindObjectsOfType<AttackPointRecoveryPopup>().empty(); });

  now += 3 * 86400;  // the raid's battle phase is over
  LearnServerClock();
  detail = detailOf(21);
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(engine::testing::Tap(detail->button));
  auto* notice = WaitActive<LudraSimplePopup>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text(), "No raid is running.");
  EXPECT_TRUE(engine::FindObjectsOfType<AttackPointRecoveryPopup>().empty());
}

// ---- the AP panel ----

TEST(RaidApPanel, TimeTextIsHoursMinutesSeconds) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "00:00:00"}, {-5, "00:00:00"}, {900, "00:15:00"}, {3599, "00:59:59"}, {90061, "25:01:01"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(RaidEventAPInfoView::TimeText(seconds), text) << seconds;
}

TEST_F(RaidTopServerScenario, RaidApPanelFollowsThePointsFrameByFrame) {
  LearnServerClock();
  // 4 AP, the last point 300 s ago: full in 300 + 600 s.
  auto& info = DataManager::MutablePlayerData().PlayerInfo;
  info.BP = 4;
  info.BPUpdateTime = static_cast<int32_t>(kRaidTopNow - 300);
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto* panel = top->TopView()->_apInfoView.get();
  ASSERT_NE(panel, nullptr);
  world->Tick();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  auto lit = [panel] {
    int32_t n = 0;
    for (const auto& image : panel->_images) n += image->SpriteName() == "icon_raid_ap_active";
    return n;
  };
  EXPECT_EQ(lit(), 4);
  EXPECT_EQ(panel->_valueText->text(), Localization::Format(RaidEventAPInfoView::CountTextKey, 4, 6));
  EXPECT_EQ(panel->_recaveryTimeText->text(), Localization::Format(RaidEventAPInfoView::TimeTextKey, "00:15:00"));

  // Two points between frames: both icons pop, the count is written once, the time is empty at 6.
  now += 900;
  LearnServerClock();
  world->Tick();
  EXPECT_EQ(lit(), 6);
  EXPECT_EQ(panel->PopCount(), 2);
  EXPECT_EQ(panel->PrevAP(), 6);
  EXPECT_EQ(panel->_images[5]->transform()->localScale().x < 1.0f, true) << "the pop starts small";
  EXPECT_EQ(panel->_valueText->text(), Localization::Format(RaidEventAPInfoView::CountTextKey, 6, 6));
  EXPECT_EQ(panel->_recaveryTimeText->text(), "");
  world->Ticks(20);
  EXPECT_FLOAT_EQ(panel->_images[5]->transform()->localScale().x, 1.0f);
  EXPECT_EQ(panel->PopCount(), 2);

  // A point spent changes nothing until the next refresh.
  info.BP = 5;
  info.BPUpdateTime = static_cast<int32_t>(ServerTimeUtility::GetCurrentUnixTime());
  world->Tick();
  EXPECT_EQ(lit(), 6);
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  info.BP = 5;
  info.BPUpdateTime = static_cast<int32_t>(ServerTimeUtility::GetCurrentUnixTime());
  top->TopView()->_apInfoView->UpdateInfo(*RaidEventStageStorage::Instance().Master());
  EXPECT_EQ(lit(), 5);

  // Full: the recovery button tells so and opens nothing.
  info.BP = 6;
  EXPECT_TRUE(engine::testing::Tap(panel->_recaveryButton));
  world->Ticks(3);
  EXPECT_EQ(engine::FindObjectsOfType<AttackPointRecoveryPopup>().size(), 0u);
  // Its note covers the top until it is closed.
  auto* full = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(engine::testing::Tap(full->_okButton));
  RunUntil([] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); });

  // Short of the maximum: the recovery popup, closing every popup after a recovery.
  info.BP = 2;
  EXPECT_TRUE(engine::testing::Tap(panel->_recaveryButton));
  auto* recovery = WaitActive<AttackPointRecoveryPopup>();
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->_realseStack, 100);
  recovery->Close();

  // The battle phase over while shown: the placeholder, and the button leads home.
  now += 3 * 86400;
  LearnServerClock();
  world->Tick();
  EXPECT_EQ(panel->_recaveryTimeText->text(),
            Localization::Format(RaidEventAPInfoView::TimeTextKey, RaidEventAPInfoView::TimePlaceholder));
  EXPECT_TRUE(engine::testing::Tap(panel->_recaveryButton));
  ASSERT_NE(WaitActive<LudraSimplePopup>(), nullptr) << "the out-of-period popup";
}

TEST_F(RaidTopServerScenario, RaidApBoostIconsPopInTurn) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto* boost = OpenBoost(top);
  ASSERT_NE(boost, nullptr);
  const int32_t opened = boost->PopCount();
  EXPECT_EQ(opened, 1) << "the stored cost of 1 pops its icon";
  EXPECT_TRUE(engine::testing::Tap(boost->_maxButton));
  EXPECT_EQ(boost->PopCount(), opened + 5);
  EXPECT_TRUE(engine::testing::Tap(boost->_resetButton));
  EXPECT_EQ(boost->PopCount(), opened + 5) << "icons turned off do not pop";
}

// The raid road through a recovery: a boost of 3 with 2 AP opens the recovery; one point for 5
// stones closes the confirmation and the two popups below it, back on the boost, whose OK now
// leads to the party select with the cost stored.
TEST_F(RaidApRecoveryScenario, RaidApRecoveryFromTheBoostBackToTheSortie) {
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_battleButton));
  auto* boost = WaitActive<RaidEventAPBoostPopup>();
  ASSERT_NE(boost, nullptr);
  SetDeviceAp(2, static_cast<int32_t>(ServerTimeUtility::GetCurrentUnixTime()));
  boost->AddCost(3);
  EXPECT_TRUE(engine::testing::Tap(boost->_okButton));
  auto* recovery = WaitActive<AttackPointRecoveryPopup>();
  ASSERT_NE(recovery, nullptr);
  EXPECT_EQ(recovery->_realseStack, 2);
  RunUntil([&] { return !recovery->CellButtons().empty(); });
  auto* use = Pick(recovery, 0);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(engine::testing::Tap(use->_addButton));
  EXPECT_TRUE(engine::testing::Tap(use->_okButton));
  auto* confirm = WaitActive<AttackPointConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->_button));
  RunUntil([&] { return Active<AttackPointRecoveryPopup>() == nullptr && Active<RaidEventAPBoostPopup>() != nullptr; });
  EXPECT_EQ(Active<AttackPointUseConfilmPopup>(), nullptr);
  EXPECT_EQ(Active<AttackPointConfirmPopup>(), nullptr);
  ASSERT_EQ(Active<RaidEventAPBoostPopup>(), boost);
  // The server settled 4 AP and added 1; the device follows the answer (the test's session keeps
  // the answer's SetInfo; the game's data manager merges it as here).
  ASSERT_FALSE(session->mergedSetInfo.empty());
  for (const auto& set : session->mergedSetInfo) DataManager::MutablePlayerData().UpdateBySetInfo(set);
  EXPECT_NE(LastRaidState().find("Action=bpitem"), std::string::npos);
  EXPECT_NE(LastRaidState().find("BP=5"), std::string::npos) << LastRaidState();
  EXPECT_EQ(RaidApCalculator::GetAP(), 5);
  EXPECT_EQ(boost->Cost(), 3);
  EXPECT_TRUE(engine::testing::Tap(boost->_okButton));
  RunUntil([] {
    auto* m = LudraTransitionScreenManager::Instance();
    return dynamic_cast<RaidTopTestPartySelectPresenter*>(m->CurrentScreen()) && !m->IsScreenChanging();
  });
  EXPECT_NE(dynamic_cast<RaidTopTestPartySelectPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen()), nullptr);
  EXPECT_EQ(RaidEventStageStorage::Instance().BP(), 3);
}

// ---- reward texts ----

// A second player fells the boss the client fought: the rank rises, and the next top shows the
// ranking reward text, then the join reward text with the rank reward; each close tells the server.
TEST_F(RaidTopServerScenario, RaidRewardTextsAfterAnotherPlayerFellsTheBoss) {
  DataManager::InstallMasterTableHooks();  // the master's reward models, as the game's start-up does
  LearnServerClock();
  std::optional<ResponseRaidStart> started;
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidStart(1, 1, 1, [&](const ResponseRaidStart& r) { started = r; })));
  ASSERT_TRUE(started && started->IsBattlePossible());
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidEnd(100, BattleInfo{}, nullptr)));
  // The other player's 450 fells the 500 HP boss: the client holds place 2 of rank 1.
  auto other = [this](const std::string& path, boost::json::object body) {
    return testserver::CallHandler(server, path, std::move(body), now.load(), "200000002");
  };
  ASSERT_EQ(other("/raid/start", {{"CostBP", 1}, {"Rank", 1}, {"PartyNo", 1}}).info.at("Code").to_number<int64_t>(), 0);
  ASSERT_EQ(other("/raid/end", {{"Damage", 450}, {"BattleInfo", boost::json::object()}}).info.at("Code").to_number<int64_t>(), 0);

  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->TopModel()->Top->Rank, 2) << "the next rank stands";
  auto* ranking = WaitActive<RaidEventRewardTextPopup>();
  ASSERT_NE(ranking, nullptr);
  ASSERT_EQ(ranking->Rows().size(), 1u);
  EXPECT_EQ(ranking->Rows()[0].Rank, 1);
  EXPECT_EQ(ranking->Rows()[0].Ranking, std::optional<int32_t>(2));
  EXPECT_EQ(ranking->Rows()[0].Models.size(), 5u) << "every slot, empty ones included";
  EXPECT_EQ(ranking->Rows()[0].RankText(), Localization::Format("RaidRewardTextPopupRankingBody", 1, 2));
  EXPECT_TRUE(Bodies("/raid/readrankingreward").empty()) << "read only on close";
  EXPECT_TRUE(engine::testing::Tap(ranking->_okButton));
  RunUntil([&] { return !Bodies("/raid/readrankingreward").empty(); });
  ASSERT_EQ(Bodies("/raid/readrankingreward").size(), 1u);

  // Once the ranking popup is gone, the join rewards follow: the join row, then the rank reward.
  RaidEventRewardTextPopup* join = nullptr;
  RunUntil([&] {
    join = WaitActive<RaidEventRewardTextPopup>();
    return join && join != ranking;
  });
  ASSERT_NE(join, nullptr);
  ASSERT_EQ(join->Rows().size(), 2u);
  EXPECT_FALSE(join->Rows()[0].IsRankReward);
  EXPECT_EQ(join->Rows()[0].Models.at(0).ItemId, 3);
  EXPECT_TRUE(join->Rows()[1].IsRankReward);
  EXPECT_EQ(join->Rows()[1].RankText(), Localization::Format("RaidRewardTextPopupRankBody", 1));
  EXPECT_TRUE(Bodies("/raid/readjoinreward").empty());
  EXPECT_TRUE(engine::testing::Tap(join->_okButton));
  RunUntil([&] { return !Bodies("/raid/readjoinreward").empty(); });
  EXPECT_EQ(Bodies("/raid/readjoinreward").size(), 1u);

  // Read: once the popup is gone, the next top lists neither.
  RunUntil([] { return engine::FindObjectsOfType<RaidEventRewardTextPopup>().empty(); });
  ASSERT_TRUE(engine::FindObjectsOfType<RaidEventRewardTextPopup>().empty());
  ASSERT_TRUE(Run(top->RequestTopEnumerator()));
  world->Ticks(3);
  EXPECT_TRUE(engine::FindObjectsOfType<RaidEventRewardTextPopup>().empty());
  EXPECT_TRUE(top->TopModel()->Top->JoinRewardList.value_or(std::vector<RaidJoinRewardInfo>{}).empty());
}

// A join reward of a raid naming none is skipped; a popup left with no row closes at once.
TEST_F(RaidTopServerScenario, RaidRewardTextWithNothingToShowClosesAtOnce) {
  RaidJoinRewardInfo unknown;
  unknown.RaidId = 99;
  unknown.Rank = 1;
  const auto raid = RaidEventMasterRepository::GetRaidEvent(kRaidTopId);
  ASSERT_TRUE(raid);
  auto* popup = LudraPopupManager::CreateOncePopup<RaidEventRewardTextPopup>(RaidEventRewardTextPopup::PrefabPath,
                                                                             [&](RaidEventRewardTextPopup* p) {
                                                                               p->SetEntry({unknown}, *raid);
                                                                               EXPECT_TRUE(p->Rows().empty());
                                                                               EXPECT_TRUE(p->Reads().empty());
                                                                               p->OpenRows();
                                                                             });
  ASSERT_NE(popup, nullptr);
  RunUntil([] { return engine::FindObjectsOfType<RaidEventRewardTextPopup>().empty(); });
  EXPECT_TRUE(engine::FindObjectsOfType<RaidEventRewardTextPopup>().empty());
  EXPECT_TRUE(Bodies("/raid/readjoinreward").empty());
}

TEST(RaidRewardText, RowsWithoutARealItemAreLeftOut) {
  RaidRewardTextRowModel empty{1, std::nullopt, false, {{0, 0, 0}, {0, 5, 1}}};
  RaidRewardTextRowModel real{1, std::nullopt, true, {{0, 0, 0}, {5, 2, 1}}};
  EXPECT_FALSE(empty.HasItem());
  EXPECT_TRUE(real.HasItem());
  EXPECT_EQ(empty.RankText(), Localization::Format("RaidRewardTextPopupDestroyBody", 1));
}

// ---- event information and notices ----

TEST_F(RaidTopServerScenario, RaidEventInfoPopupShowsTheEndAndTheDescription) {
  Localization::LoadTable("Japanese", "Key,Japanese\ni18nKey_1058,yyyy/MM/dd HH:mm\n");
  auto raid = std::make_shared<MasterRaidEvent>(*RaidEventMasterRepository::GetRaidEvent(kRaidTopId));
  raid->raid_description = "First line<br>second line";
  raid->raid_end_date = std::to_string(kRaidTopNow);  // 17:00 in UTC+9
  auto* popup = RaidEventEventInfoPopup::OpenFor(*raid);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(WaitActive<RaidEventEventInfoPopup>(), popup);
  EXPECT_EQ(popup->_description->text(), "First line\nsecond line");
  EXPECT_EQ(popup->_limit->text(), "2027/01/15 17:00");
  EXPECT_EQ(popup->LogoPath(), "") << "a raid without a banner loads no logo";
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  RunUntil([] { return engine::FindObjectsOfType<RaidEventEventInfoPopup>().empty(); });
  EXPECT_TRUE(engine::FindObjectsOfType<RaidEventEventInfoPopup>().empty());
}

TEST_F(RaidTopServerScenario, RaidEventNoticeCellsToggleTwice) {
  auto* popup = LudraPopupManager::CreateOncePopup<RaidEventNoticePopup>(RaidEventNoticePopup::PrefabPath,
                                                                         [](RaidEventNoticePopup* p) { p->Open(); });
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(WaitActive<RaidEventNoticePopup>(), popup);
  for (RaidEventNoticeCell* cell :
       {&popup->_battleStartCell, &popup->_battleTimeCell, &popup->_justBeforeCell, &popup->_bpCell}) {
    for (int round = 0; round < 2; ++round) {
      EXPECT_TRUE(engine::testing::Tap(cell->OnButton));
      EXPECT_EQ(cell->OnImage->SpriteName(), "tab_button_on");
      EXPECT_EQ(cell->OffImage->SpriteName(), "tab_button_off");
      EXPECT_FALSE(cell->OnButton->interactable());
      EXPECT_TRUE(cell->OffButton->interactable());
      EXPECT_TRUE(engine::testing::Tap(cell->OffButton));
      EXPECT_EQ(cell->OnImage->SpriteName(), "tab_button_off");
      EXPECT_EQ(cell->OffImage->SpriteName(), "tab_button_on");
      EXPECT_TRUE(cell->OnButton->interactable());
      EXPECT_FALSE(cell->OffButton->interactable());
    }
  }
}

// ---- raid shop cells ----

// An AP package as the common shop cells read it; the recovery from the item's master row.
TEST_F(RaidTopServerScenario, RaidShopCellReadsItsPackageAndItem) {
  LearnServerClock();
  Localization::LoadTable("English", "Key,English\nRemainText,left \nTime_Hours,h\nTime_Minutes,m\nTime_Days,d\n");
  ShopStaminaItemInfo info;
  info.ShopPackageId = 301;
  info.StaminaItemId = 24;
  info.Name = "AP drink";
  info.Count = 2;
  // Half a minute over 2 h 5 min: the client's clock runs on from the answer that set it, so a
  // loaded machine may take a second or more before the cell reads it.
  info.LimitTime = static_cast<int32_t>(kRaidTopNow + 2 * 3600 + 5 * 60 + 30);
  info.Price = 30;
  RaidShopScrollViewCellData cell(info);
  EXPECT_EQ(cell.Type(), ShopProductScrollViewCellDataBase::ProductType::Stamina);
  EXPECT_EQ(static_cast<int32_t>(cell.Type()), 1);
  EXPECT_EQ(cell.PackageId, 301);
  EXPECT_EQ(cell.Price, 30);
  EXPECT_EQ(cell.ProductName, "AP drink");
  EXPECT_EQ(cell.HaveCount, 2);
  EXPECT_EQ(cell.LimitTime, "left 2h5m");
  EXPECT_EQ(cell.StaminaItemId(), 24);
  EXPECT_EQ(cell.ItemId(), 24);
  EXPECT_EQ(cell.LimitTimeUnix(), info.LimitTime);
  EXPECT_FALSE(cell.IsStaminaRepairStone());
  EXPECT_EQ(cell.RecoveryType(), 1);
  EXPECT_EQ(cell.RecoveryCount(), 50);
  EXPECT_EQ(cell.Info().ShopPackageId, 301);

  // No end on sale: no time text; an item without a master row recovers nothing.
  info.LimitTime = 0;
  info.StaminaItemId = 99;
  RaidShopScrollViewCellData open(info);
  EXPECT_EQ(open.LimitTime, "");
  EXPECT_EQ(open.RecoveryType(), 0);
  EXPECT_EQ(open.RecoveryCount(), 0);

  open.OnButtonEvent();  // no action: nothing happens
  RaidShopScrollViewCellData* tapped = nullptr;
  open.SetButtonEvent([&](RaidShopScrollViewCellData& c) { tapped = &c; });
  open.OnButtonEvent();
  EXPECT_EQ(tapped, &open);
  open.SetStaminaItemId(21);
  open.SetLimitTimeUnix(5);
  open.SetIsStaminaRepairStone(true);
  EXPECT_EQ(open.ItemId(), 21);
  EXPECT_EQ(open.LimitTimeUnix(), 5);
  EXPECT_TRUE(open.IsStaminaRepairStone());
}

// ---- rankings ----

RaidRankingInfo RaidRankingEntry(int32_t ranking, const std::string& point, const std::string& code, const std::string& name) {
  RaidRankingPlayerInfo player;
  player.PlayerCode = code;
  player.PlayerName = name;
  player.Level = 12;
  RaidRankingInfo info;
  info.Ranking = ranking;
  info.Point = point;
  info.RankingPlayerInfo = player;
  return info;
}

TEST(RaidRankingRow, RaidRankingRowTextsFrameAndTopIcon) {
  Localization::LoadTable("English", "Key,English\nLevel,Lv.{0}\nMarathonEventPoint,{0} pt\n");
  struct Case {
    int32_t ranking;
    std::string point, code;
    std::string rankingText, pointText, top;
    bool own;
  };
  const Case cases[] = {
      {1, "1234567", "me", "1", "1,234,567 pt", "ranking_1", true},
      {2, "9000000000", "p2", "2", "9,000,000,000 pt", "ranking_2", false},
      {3, "0", "p3", "3", "0 pt", "ranking_3", false},
      {4, "12", "p4", "4", "12 pt", "", false},
      {0, "not a number", "p0", "0", "0 pt", "", false},
      {1234, "5", "p5", "1,234", "5 pt", "", false},
  };
  for (const auto& c : cases) {
    const RaidRankingRow row = RaidRankingRow::Of({RaidRankingEntry(c.ranking, c.point, c.code, "<b>Ann</b>")}, "me");
    EXPECT_EQ(row.RankingText, c.rankingText) << c.ranking;
    EXPECT_EQ(row.PointText, c.pointText) << c.ranking;
    EXPECT_EQ(row.TopSprite, c.top) << c.ranking;
    EXPECT_EQ(row.IsOwn, c.own) << c.ranking;
    EXPECT_EQ(row.FrameSprite, c.own ? "list_emboss_active" : "list_emboss") << c.ranking;
    EXPECT_EQ(row.LevelText, "Lv.12");
    EXPECT_EQ(row.NameText, "<noparse><b>Ann</b></noparse>") << "a typed tag stays text";
  }
}

TEST_F(RaidTopServerScenario, RaidRankingPopupTabsAndTheOwnRow) {
  LearnServerClock();
  const std::string own = "own-player";
  DataManager::MutablePlayerData().PlayerCode = own;
  ResponseRaidRanking ranking;
  ranking.TopRankingList =
      std::vector<RaidRankingInfo>{RaidRankingEntry(1, "900", "top1", "Aster"), RaidRankingEntry(2, "800", own, "Me")};
  ranking.NearRankingList =
      std::vector<RaidRankingInfo>{RaidRankingEntry(2, "800", own, "Me"), RaidRankingEntry(3, "700", "p3", "Bram")};
  RaidEventRankingListPopup::Open(ranking);
  auto* popup = WaitActive<RaidEventRankingListPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->SelectedTab(), RankingListType::Self);
  ASSERT_EQ(popup->ShownRows().size(), 2u) << "the near entries, in server order";
  EXPECT_EQ(popup->ShownRows()[0].RankingText, "2");
  EXPECT_TRUE(popup->ShownRows()[0].IsOwn);
  ASSERT_EQ(popup->PlayerButtons().size(), 2u);
  EXPECT_FALSE(popup->PlayerButtons()[0]->interactable()) << "the own row opens no profile";
  EXPECT_TRUE(popup->PlayerButtons()[1]->interactable());
  // The recycled cells: the own entry embossed, the top place icon of the third, both icons made.
  auto cells = popup->_scrollView->ShownCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->_nameText->text(), "<noparse>Me</noparse>");
  EXPECT_EQ(cells[0]->_frameImage->SpriteName(), SpriteNameUtility::GetListEmbossActive());
  EXPECT_EQ(cells[1]->_frameImage->SpriteName(), SpriteNameUtility::GetListEmboss());
  EXPECT_TRUE(cells[0]->_topIcon->gameObject()->activeSelf());
  EXPECT_EQ(cells[1]->_topIcon->SpriteName(), SpriteNameUtility::GetRanking3());
  EXPECT_NE(cells[0]->CharacterIconRef.get(), nullptr);
  EXPECT_NE(cells[0]->AchievementIconRef.get(), nullptr);
  EXPECT_FALSE(popup->_outOfRankingObj->activeSelf());
  EXPECT_FALSE(popup->_tabButtons[0]->interactable()) << "the selected tab";

  EXPECT_TRUE(engine::testing::Tap(popup->_tabButtons[1]));
  EXPECT_EQ(popup->SelectedTab(), RankingListType::All);
  ASSERT_EQ(popup->ShownRows().size(), 2u);
  EXPECT_EQ(popup->ShownRows()[0].NameText, "<noparse>Aster</noparse>");
  ASSERT_FALSE(popup->_scrollView->ShownCells().empty());
  EXPECT_EQ(popup->_scrollView->ShownCells()[0]->_nameText->text(), "<noparse>Aster</noparse>") << "the cells were refilled";
  EXPECT_TRUE(popup->_listRoot->activeSelf());

  // A past rank whose ranking the player has no place in: the near tab shows the out-of-ranking
  // object; an empty top list is an empty list.
  DefeatedRaidRankingInfo past;
  past.Rank = 1;
  popup->SetRaidEventRankingData(past);
  EXPECT_EQ(popup->SelectedTab(), RankingListType::Self);
  EXPECT_TRUE(popup->_outOfRankingObj->activeSelf());
  EXPECT_FALSE(popup->_listRoot->activeSelf());
  popup->SetTabButtonActive(RankingListType::All);
  EXPECT_FALSE(popup->_outOfRankingObj->activeSelf());
  EXPECT_TRUE(popup->_listRoot->activeSelf());
  EXPECT_TRUE(popup->ShownRows().empty());
}

TEST_F(RaidTopServerScenario, RaidTopRankingButtonAsksTheServerAndOpensTheRanking) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto asked = [&] {
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("answer: /raid/ranking 0", 0) == 0; });
  };
  ASSERT_NE(top->TopView()->_rankingButton, nullptr);
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_rankingButton));
  auto* popup = WaitActive<RaidEventRankingListPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(asked(), 1);
  EXPECT_EQ(popup->SelectedTab(), RankingListType::Self);
  EXPECT_TRUE(popup->_outOfRankingObj->activeSelf()) << "no damage dealt yet: no place";
}

// The reward button lists the rank being fought; the rank tab and the boss button ask the server
// for every rank's record first.
TEST_F(RaidTopServerScenario, RaidRewardAndBossButtonsOfTheTopAskTheServer) {
  LearnServerClock();
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidStart(1, 1, 1, nullptr)));
  ASSERT_TRUE(Run(RaidEventApiUtility::RequestRaidEnd(120, BattleInfo{}, nullptr)));
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  // The boss panel: the rank's boss, its HP left and the window counting down.
  auto* panel = top->TopView()->_unitInfoView.get();
  ASSERT_NE(panel, nullptr);
  world->Tick();  // the countdown is written frame by frame
  EXPECT_EQ(panel->_nameText->text(), "Boss");
  EXPECT_EQ(panel->_hpText->text(), "380");
  EXPECT_EQ(panel->_damageText->text(), "120");
  EXPECT_EQ(panel->_stateText->text(), Localization::Get("RaidEventStateBattleTime"));
  // The window closes at 17:00:05: five seconds after the answer, less the device time the
  // entering steps took since.
  ASSERT_TRUE(top->TopModel()->State.CountdownTo.has_value());
  EXPECT_EQ(top->TopModel()->State.CountdownTo->Hour(), 17);
  EXPECT_EQ(top->TopModel()->State.CountdownTo->Minute(), 0);
  EXPECT_EQ(top->TopModel()->State.CountdownTo->Second(), 5);
  EXPECT_TRUE(panel->_timeText->text() == "00:00:05" || panel->_timeText->text() == "00:00:04") << panel->_timeText->text();
  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_rewardButton));
  auto* rewards = WaitActive<RaidEventRewardPopup>();
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->UnitRank(), 1);
  EXPECT_EQ(rewards->TotalPoint(), 120);
  EXPECT_TRUE(engine::testing::Tap(rewards->_tabButtons[static_cast<size_t>(RewardListType::Rank)]));
  RunUntil([&] { return rewards->SelectedTab() == RewardListType::Rank; });
  ASSERT_EQ(rewards->SelectedTab(), RewardListType::Rank);
  ASSERT_EQ(rewards->RankRows().size(), 1u);
  EXPECT_FALSE(rewards->RankRows()[0].IsRecieve) << "the rank being fought is not yet received";
  rewards->Close();
  RunUntil([] { return engine::FindObjectsOfType<RaidEventRewardPopup>().empty(); });

  EXPECT_TRUE(engine::testing::Tap(top->TopView()->_unitInfoButton));
  auto* boss = WaitActive<RaidEventUnitInfoPopup>();
  ASSERT_NE(boss, nullptr);
  RunUntil([&] { return boss->CurrentTexts().has_value(); });
  ASSERT_TRUE(boss->CurrentTexts());
  EXPECT_EQ(boss->CurrentData().Name, "Boss");
  EXPECT_EQ(boss->CurrentData().usersTotalDamage, 120);
  EXPECT_EQ(boss->CurrentData().BattleStateText, Localization::Get("RaidEventStateBattleTime")) << "inside a window";
  ASSERT_TRUE(boss->CurrentData().BattleTime);
  EXPECT_EQ(boss->CurrentTexts()->CurrentHp, "380");
  EXPECT_EQ(boss->CurrentTexts()->BattleTime,
            Localization::Format("RaidEnemyBattleTimeText", Localization::Get("RaidEventStateBattleTime"), "00：00"))
      << "the window closes at 17:00:05";
}

// The first visit of a raid opens its how-to page once (the reward texts follow its end); the
// medal counter shows the medals of the raid's exchange.
TEST_F(RaidTopServerScenario, RaidTopFirstVisitOpensTheHowToPageOnceAndShowsTheMedals) {
  std::vector<int32_t> opened;
  std::function<void()> ended;
  TutorialStateHelper::PersonalTutorialOpener() = [&](int32_t no, int32_t, bool, bool, std::function<void()> end,
                                                      std::function<void()>) {
    opened.push_back(no);
    ended = std::move(end);
  };
  LearnServerClock();
  Medal other, mine;
  other.MedalId = 39;
  other.Count = 5;
  mine.MedalId = 40;
  mine.Count = 12;
  DataManager::MutablePlayerData().MedalList = {other, mine};
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  RunUntil([&] { return !opened.empty(); });
  EXPECT_EQ(opened, (std::vector<int32_t>{25}));
  const auto& howTo = LudraLocalSaveManager::LocalData().RaidEventSaveData.HowToPlayEventIdList;
  EXPECT_EQ(std::count(howTo.begin(), howTo.end(), kRaidTopId), 1);
  ASSERT_TRUE(ended);
  ended();
  // The next visit of the same raid shows the reward texts at once.
  top->CheckFirstVisit();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::count(howTo.begin(), howTo.end(), kRaidTopId), 1);
  auto* v = top->TopView();
  EXPECT_TRUE(v->_medal._self->activeSelf());
  EXPECT_EQ(v->_medal._value->text(), "12");
  // The badge follows the state: the attack icon lit and the text at the top while fighting.
  EXPECT_EQ(v->_attackState._textImage->SpriteName(), SpriteNameUtility::GetRaidAttackIconImage(true));
  EXPECT_EQ(v->_attackState._stateText->alignment(), engine::TextAnchor::UpperCenter);
  EXPECT_TRUE(v->_battleButton->interactable());
  v->DrawEnd();
  EXPECT_EQ(v->_attackState._textImage->SpriteName(), SpriteNameUtility::GetRaidAttackIconImage(false));
  EXPECT_EQ(v->_attackState._stateText->alignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(v->_attackState._stateText->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(v->_battleButton->interactable());
  v->SetMedal(false, 40);
  EXPECT_FALSE(v->_medal._self->activeSelf()) << "a raid without an exchange shows no medals";
  TutorialStateHelper::PersonalTutorialOpener() = nullptr;
}

// The change button hides the controls and the header behind viewer mode's tap area; a tap on it
// brings them back. In normal mode the area (under the controls) does nothing.
TEST_F(RaidTopServerScenario, RaidTopViewerModeHidesTheControlsAndTheTapAreaBringsThemBack) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto* v = top->TopView();
  world->Tick(1.0);  // the entering fades are over
  EXPECT_TRUE(engine::testing::Tap(v->_tapCanvasCloseButton));
  EXPECT_EQ(top->ViewMode(), CameraViewMode::Normal);
  EXPECT_TRUE(engine::testing::Tap(v->_changeButton));
  EXPECT_EQ(top->ViewMode(), CameraViewMode::Viewer);
  EXPECT_FLOAT_EQ(v->_tapGroup->alpha(), 1.0f) << "the tap area is made opaque first";
  world->Ticks(20);  // a third of a second
  EXPECT_FALSE(v->_uiGroup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(v->_uiGroup->alpha(), 0.0f);
  world->Ticks(40);
  EXPECT_FLOAT_EQ(v->_tapGroup->alpha(), 0.0f) << "then it fades away, leaving the boss in view";
  top->ShowUIByStage();  // a gesture's end in viewer mode leaves the controls hidden
  world->Tick(0.31);
  EXPECT_FALSE(v->_uiGroup->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(v->_tapCanvasCloseButton));
  EXPECT_EQ(top->ViewMode(), CameraViewMode::Normal);
  EXPECT_TRUE(v->_uiGroup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(v->_uiGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(v->_tapGroup->alpha(), 0.0f);
  // In normal mode a gesture hides the controls and its end brings them back.
  top->HideUIByStage();
  world->Tick(0.31);
  EXPECT_FALSE(v->_uiGroup->gameObject()->activeSelf());
  top->ShowUIByStage();
  world->Tick(0.31);
  EXPECT_TRUE(v->_uiGroup->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(v->_uiGroup->alpha(), 1.0f);
}

// Each fade's group, target, time and whether the group is on after it; a new UI fade first
// completes the running one.
TEST_F(RaidTopServerScenario, RaidTopFadesTable) {
  LearnServerClock();
  auto* top = Enter(kRaidTopId);
  ASSERT_NE(top, nullptr);
  auto* v = top->TopView();
  world->Tick(1.0);
  struct Fade {
    const char* name;
    void (RaidEventTopScreenView::*run)();
    engine::CanvasGroup* group;
    float from, to;
    double seconds;
    bool onAfter;
  } fades[] = {
      {"ShowUIGroup", &RaidEventTopScreenView::ShowUIGroup, v->_uiGroup.get(), 0, 1, 0.3, true},
      {"HideUIGroup", &RaidEventTopScreenView::HideUIGroup, v->_uiGroup.get(), 1, 0, 0.3, false},
      {"ShowPanelGroup", &RaidEventTopScreenView::ShowPanelGroup, v->_panelGroup.get(), 0, 1, 0.3, true},
      {"HidePanelGroup", &RaidEventTopScreenView::HidePanelGroup, v->_panelGroup.get(), 1, 0, 0.3, false},
      {"HideTapGroup", &RaidEventTopScreenView::HideTapGroup, v->_tapGroup.get(), 1, 0, 0.5, true},
  };
  for (const Fade& f : fades) {
    f.group->gameObject()->SetActive(true);
    f.group->SetAlpha(f.from);
    (v->*f.run)();
    EXPECT_TRUE(f.group->gameObject()->activeSelf()) << f.name << ": on while it fades";
    world->Tick(f.seconds / 2);
    EXPECT_GT(f.group->alpha(), 0.0f) << f.name;
    EXPECT_LT(f.group->alpha(), 1.0f) << f.name;
    world->Tick(f.seconds / 2 + 0.02);
    EXPECT_FLOAT_EQ(f.group->alpha(), f.to) << f.name;
    EXPECT_EQ(f.group->gameObject()->activeSelf(), f.onAfter) << f.name;
  }
  v->_uiGroup->SetAlpha(0);
  v->ShowUIGroup();
  world->Tick(0.1);
  v->HideUIGroup();
  EXPECT_FLOAT_EQ(v->_uiGroup->alpha(), 1.0f) << "the running show was completed first";
  world->Tick(0.32);
  EXPECT_FLOAT_EQ(v->_uiGroup->alpha(), 0.0f);
}

}  // namespace
}  // namespace Ludra
