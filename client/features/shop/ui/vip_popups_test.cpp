// The VIP popups against the loopback server's "/shop/vip": what the purchase popup shows for no
// membership, a running one and an ended one at the top class (card or appeal, rank and level
// marks, the presents of the right base, the login bonuses reached), the class-up texts, the
// header's badge opening the popup, and the trial popup's offer and card.
#include "client/features/shop/ui/vip_popups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/features/shop/ui/shop_package_purchase.h"
#include "client/net/testing/recording_api_ui.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/header_presenter.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/simple_popups.h"
#include "engine/test_world.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/list_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The process id in the name gives each running test process its own folder, so parallel runs
// don't share the server's files. TearDown passes the same path on.
fs::path VipRoot() { return fs::temp_directory_path() / ("vip-popups-" + std::to_string(::getpid())); }
testserver::ServerOptions VipOptions() {
  fs::create_directories(VipRoot());
  testserver::ServerOptions o;
  o.root = VipRoot().string();
  return o;
}

// Base 1 (the next membership's): a daily 50 and bonuses at 3 and 7 logins; base 9 (a running
// membership's): a daily 80 and a bonus at 5 logins.
class VipPurchaseScenario : public testing_support::LoginScenario {
 protected:
  VipPurchaseScenario() : LoginScenario(VipOptions()) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The endpoint answers go in before the base set-up and the login; a test that needs another
    // answer replaces it later with Handle.
    testserver::InstallEndpointAnswers(server);
    ClientScenario::SetUp();
    using master_testing::TableOf;
    // Builds one privilege row in column order. The rows below use login 0 with type 0 for the
    // daily present, and a login count with type 1 for a bonus, so row 2 reads as 100 at 3 logins
    // of base 1.
    auto row = [](const char* id, const char* base, const char* login, const char* count, const char* type) {
      return std::vector<std::pair<std::string, std::string>>{
          {"vip_reward_id", id}, {"vip_base_id", base}, {"login_count", login}, {"count", count}, {"present_type", type}};
    };
    // The popups take their presents and rates from these tables, so the login must succeed before
    // a test goes on. The rate 11000 of rank 1 is what the trial test sees as 1.1.
    ASSERT_TRUE(LogIn({TableOf<MasterVipPrivilege>({row("1", "1", "0", "50", "0"), row("2", "1", "3", "100", "1"),
                                                    row("3", "1", "7", "300", "1"), row("4", "9", "0", "80", "0"),
                                                    row("5", "9", "5", "500", "1")}),
                       TableOf<MasterVipRank>({{{"vip_rank", "1"}, {"stamina_max_rate", "11000"}}})}));
    // The popups are created by name from registered templates, so registration comes before the
    // first one is made or opened.
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterVipPopupTemplates();
    world->Tick();
  }
  void TearDown() override { TearDownLoggedIn(VipRoot()); }
  // Creates and opens the popup, then waits until it is active. Init isn't called here, so a test
  // can look at the state before the offer is in and then pass its own answer. Callers assert that
  // the result isn't null before they use it.
  VipPurchaseConfirmPopup* Made() {
    auto* p = LudraPopupManager::CreateOncePopup<VipPurchaseConfirmPopup>(VipPurchaseConfirmPopup::PrefabPath);
    if (p) p->Open();
    return Zel::UI::testing::WaitActivePopup<VipPurchaseConfirmPopup>(*world);
  }
  // Writes a membership into the player data for the popup to show; the tests call it before Init.
  // The limit is in seconds from the current server time: 3 * 86400 + 60 is three days and a
  // minute ahead, -60 ended a minute ago.
  static void SetVip(int32_t vipClass, int32_t baseId, int32_t loginCount, int32_t limitFromNow) {
    VipInfo info;
    info.VipClass = vipClass;
    info.VipBaseId = baseId;
    info.LoginCount = loginCount;
    info.PurchaseDate = 1'800'000'000;  // 2027-01-15 17:00 server time
    info.LimitTime = ServerTimeUtility::GetCurrentUnixTime() + limitFromNow;
    DataManager::MutablePlayerData().VipInfo = info;
  }
  static ResponseShopVip Answer() {
    ResponseShopVip r;
    r.ShopPackageId = 70;
    r.Price = 980;
    r.NextVipBaseId = 1;
    return r;
  }
  static int ShownLevels(const VipPurchaseConfirmPopup::VipRankLeveData& d) {
    int n = 0;
    for (const auto& l : d.VipRankLevelList) n += l->activeSelf() ? 1 : 0;
    return n;
  }
  // Ranks count from 1, so an active entry at index 0 gives 1 and one at index 4 gives 5; 0 means
  // that no entry shows.
  static int ShownRank(const VipPurchaseConfirmPopup& p) {
    for (size_t i = 0; i < p._vipRankLevelDataList.size(); ++i)
      if (p._vipRankLevelDataList[i].Root->activeSelf()) return static_cast<int>(i + 1);
    return 0;
  }
};

TEST_F(VipPurchaseScenario, WithoutAMembershipTheFirstClassIsOfferedWithTheNextBasesPresents) {
  // A default VipInfo stands for no membership, and IsVipLimit counts that as ended. The next
  // class is then 1, which is rank 1 level 1.
  DataManager::MutablePlayerData().VipInfo = VipInfo{};
  // Loaded before the popup is made, because the buy label is checked before Init has run.
  Localization::LoadTable("Japanese", "Key,Japanese\nShopPurchaseText,Buy\n");
  auto* p = Made();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_vipBuyText->text(), "Buy") << "the buy button reads what it does";
  p->Init(Answer());
  EXPECT_TRUE(p->IsVipLimit());
  EXPECT_EQ(p->NextVipClass(), 1);
  EXPECT_EQ(p->AppealPath(), ResourcePathUtility::GetVipBuy(1, 1));
  EXPECT_EQ(p->CardPath(), ResourcePathUtility::GetVipCard(1));
  EXPECT_TRUE(p->_vipAppealImage->gameObject()->activeSelf());
  EXPECT_FALSE(p->_vipCardImage->gameObject()->activeSelf());
  EXPECT_EQ(ShownRank(*p), 1);
  EXPECT_EQ(ShownLevels(p->_vipRankLevelDataList[0]), 1);
  EXPECT_EQ(p->_everyDayPresent->text(), "50");
  EXPECT_EQ(p->_bonusDayPresentList[0].CountText->text(), "100");
  EXPECT_EQ(p->_bonusDayPresentList[0].DayText->text(), "3");
  EXPECT_EQ(p->_bonusDayPresentList[1].DayText->text(), "7");
  EXPECT_FALSE(p->_bonusDayPresentList[0].CompleteImage->activeSelf());
  EXPECT_EQ(p->PackageId(), 70);
}

TEST_F(VipPurchaseScenario, ARunningMembershipShowsItsClassItsBaseAndTheBonusesReached) {
  // Class 3 is the third class of rank 1, as three classes make up a rank. The extra minute keeps
  // the time left at three whole days while the test runs; with exactly 3 * 86400 a passing second
  // would leave two.
  SetVip(3, 9, 6, 3 * 86400 + 60);
  auto* p = Made();
  ASSERT_NE(p, nullptr);
  p->Init(Answer());
  EXPECT_FALSE(p->IsVipLimit());
  EXPECT_TRUE(p->_vipCardImage->gameObject()->activeSelf());
  EXPECT_FALSE(p->_vipAppealImage->gameObject()->activeSelf());
  EXPECT_EQ(ShownRank(*p), 1);
  EXPECT_EQ(ShownLevels(p->_vipRankLevelDataList[0]), 3) << "Bronze3";
  EXPECT_EQ(p->_vipLimitTimeText->text(), "3");
  EXPECT_EQ(p->_vipPurchaseDateYearText->text(), "2027");
  EXPECT_EQ(p->_vipPurchaseDateMonthText->text(), "01");
  EXPECT_EQ(p->_vipPurchaseDateDayText->text(), "15");
  EXPECT_EQ(p->_everyDayPresent->text(), "80") << "the running membership's base";
  EXPECT_EQ(p->_bonusDayPresentList[0].DayText->text(), "5");
  EXPECT_TRUE(p->_bonusDayPresentList[0].CompleteImage->activeSelf()) << "6 logins reach 5";
}

TEST_F(VipPurchaseScenario, AnEndedTopClassStaysAtTheTopAndReachedBonusesAreNotMarked) {
  // Nine logins would pass base 9's bonus at 5 and both of base 1's, at 3 and 7. The first slot
  // must still be unmarked, because those logins belong to the membership that ran out a minute
  // ago and not to the one on offer.
  SetVip(15, 9, 9, -60);
  auto* p = Made();
  ASSERT_NE(p, nullptr);
  p->Init(Answer());
  EXPECT_TRUE(p->IsVipLimit());
  EXPECT_EQ(p->NextVipClass(), 15);
  EXPECT_EQ(p->AppealPath(), ResourcePathUtility::GetVipBuy(5, 3));
  EXPECT_EQ(ShownRank(*p), 5);
  EXPECT_EQ(ShownLevels(p->_vipRankLevelDataList[4]), 3);
  EXPECT_EQ(p->_everyDayPresent->text(), "50") << "an ended membership is offered the next base";
  EXPECT_FALSE(p->_bonusDayPresentList[0].CompleteImage->activeSelf());
}

TEST(VipPurchaseClassUp, TheFirstClassAndTheFirstClassOfEachHigherRankAreCelebrated) {
  // A null key means no celebration. With three classes to a rank, a new rank starts at 4, 7, 10
  // and 13; 2, 3, 5 and 15 lie inside a rank, and 0 and 200 lie outside the fifteen classes.
  const std::pair<int32_t, const char*> cases[] = {
      {1, "ShopVipGet"}, {4, "ShopVipRankUp"}, {7, "ShopVipRankUp"}, {10, "ShopVipRankUp"}, {13, "ShopVipRankUp"}, {2, nullptr},
      {3, nullptr},      {5, nullptr},         {15, nullptr},        {200, nullptr},        {0, nullptr}};
  for (const auto& [vipClass, key] : cases) {
    auto got = VipPurchaseConfirmPopup::ClassUpTextKey(vipClass);
    EXPECT_EQ(got.has_value(), key != nullptr) << vipClass;
    if (got && key) {
      EXPECT_EQ(*got, key) << vipClass;
    }
  }
}

// The celebration's texts are in the built-in table, in both languages: a purchase that reaches
// a celebrated class never shows an empty effect.
TEST(VipPurchaseClassUp, TheCelebrationsTextsAreInTheBuiltInTable) {
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    // Classes 1 and 4 cover both keys, since 7, 10 and 13 share the key of 4.
    for (int32_t vipClass : {1, 4}) {
      auto key = VipPurchaseConfirmPopup::ClassUpTextKey(vipClass);
      ASSERT_TRUE(key) << vipClass;
      EXPECT_FALSE(Localization::Get(*key).empty()) << language << " " << *key;
    }
  }
}

TEST_F(VipPurchaseScenario, TheHeadersBadgeOpensThePurchasePopupWithTheServersOffer) {
  InstallShop();
  int succeeded = 0, destroyed = 0;
  ASSERT_TRUE(HeaderPresenter::Services().vipConfirm);
  HeaderPresenter::Services().vipConfirm([&] { ++destroyed; }, [&] { ++succeeded; });
  auto* p = Zel::UI::testing::WaitActivePopup<VipPurchaseConfirmPopup>(*world);
  ASSERT_NE(p, nullptr);
  // Success has been reported by the time the popup is up, while its end is reported after Close.
  // Closing may take some frames, so the test runs the world until that callback has come.
  EXPECT_EQ(succeeded, 1);
  p->Close();
  ASSERT_TRUE(RunUntil([&] { return destroyed == 1; }));
}

// A refused offer is told to the player: the connection error dialog with the server's code and
// no purchase popup; the caller hears the dialog's end as it would the purchase popup's.
TEST_F(VipPurchaseScenario, ARefusedOfferShowsTheConnectionErrorWithItsCode) {
  InstallShop();
  server.Handle("/shop/vip", [](const testserver::ApiCall&) { return testserver::ApiAnswer::Error(3, 1300); });
  int succeeded = 0, destroyed = 0;
  HeaderPresenter::Services().vipConfirm([&] { ++destroyed; }, [&] { ++succeeded; });
  ASSERT_TRUE(RunUntil([&] { return !ui->popups.empty(); })) << "the refusal shows nothing";
  ASSERT_EQ(ui->popups.size(), 1u);
  const PopupContent& shown = ui->popups.back().content;
  EXPECT_EQ(shown.title, "ConnectionError");
  EXPECT_EQ(shown.text, "ApiInfoStatusErrorDialog\nErrorID1300");
  ASSERT_EQ(shown.buttons.size(), 1u) << "the player can close it";
  // A few more frames give a purchase popup time to appear, so that its absence means something.
  world->Ticks(10);
  EXPECT_EQ(succeeded, 0);
  EXPECT_EQ(engine::FindObjectOfType<VipPurchaseConfirmPopup>(), nullptr);
  EXPECT_EQ(destroyed, 0) << "not before the dialog has gone";
  // The dialog is only recorded by the test UI, so no player can close it. Running its destroyed
  // action by hand plays its end, and the caller's own callback depends on that.
  Zel::Common::SafeCall(shown.destroyedAction);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(VipPurchaseScenario, TheTrialPopupOffersTheTrialUntilOneRunsAndThenShowsItsCard) {
  // The trial popup opens only while the extended feature is open, which this hook answers. The
  // hook outlives the popup, so it is cleared again at the end of the test.
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  Localization::LoadTable("Japanese", "Key,Japanese\nShopVipTrialStartButton,Start\nShopVipTrialNow,On trial\n");
  OpenVipTrialPurchaseConfirmPopup(false, nullptr);
  auto* p = Zel::UI::testing::WaitActivePopup<VipTrialPurchaseConfirmPopup>(*world);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsCardView());
  EXPECT_TRUE(p->_trialStartButton->IsInteractable());
  EXPECT_EQ(p->_trialButtonText->text(), "Start");

  // The trial is written straight into the player data, with no request sent. ChangeView is then
  // called again to bring the view up to date.
  VipTrialInfo trial;
  trial.VipClass = 200;
  trial.PurchaseDate = 1'800'000'000;
  trial.LimitTime = ServerTimeUtility::GetCurrentUnixTime() + 2 * 86400 + 60;
  DataManager::MutablePlayerData().VipTrialInfo = trial;
  // The argument picks the view, not the trial: with false the offer stays up even while a trial
  // runs, but its button is disabled and takes DisableButtonHeight.
  p->ChangeView(false);
  EXPECT_FALSE(p->_trialStartButton->IsInteractable()) << "a trial runs";
  EXPECT_EQ(p->_disableTrialButtonText->text(), "On trial");
  EXPECT_EQ(p->_trialButtonRect->sizeDelta().y, VipTrialPurchaseConfirmPopup::DisableButtonHeight);
  p->ChangeView(true);
  EXPECT_TRUE(p->_trialCardImage->gameObject()->activeSelf());
  EXPECT_TRUE(p->_buyButton->gameObject()->activeSelf());
  EXPECT_FALSE(p->_trialStartButton->gameObject()->activeSelf());
  EXPECT_EQ(p->_vipLimitTimeText->text(), "2");
  // This test sets no paid membership. The trial shows the daily present of base 1 and a stamina
  // rate that matches the rank 1 row, 11000 / 10000 = 1.1.
  EXPECT_EQ(p->_everyDayPresent->text(), "50") << "base 1's daily present";
  EXPECT_EQ(p->_staminaRate->text(), "1.1");
  PlayerDataAccessorHooks::VipFeatureOpen() = nullptr;
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The present list's rows: the login days and count in their formats, the mask on received rows.
// A player on a trial is warned before buying: the warning's one button is the positive one,
// labelled "Decision", and only it carries the purchase on.
// A refused trial (taken already) is told to the player with the server's code; the offer stays.
TEST_F(VipPurchaseScenario, ARefusedTrialShowsTheConnectionErrorWithItsCode) {
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  server.Handle("/vip/starttrial", [](const testserver::ApiCall&) { return testserver::ApiAnswer::Error(3, 1314); });
  OpenVipTrialPurchaseConfirmPopup(false, nullptr);
  auto* p = Zel::UI::testing::WaitActivePopup<VipTrialPurchaseConfirmPopup>(*world);
  ASSERT_NE(p, nullptr);
  p->OnTrialStartButtonClicked();
  ASSERT_TRUE(RunUntil([&] { return !ui->popups.empty(); })) << "the refusal shows nothing";
  EXPECT_EQ(ui->popups.back().content.title, "ConnectionError");
  EXPECT_EQ(ui->popups.back().content.text, "ApiInfoStatusErrorDialog\nErrorID1314");
  EXPECT_FALSE(p->IsCardView()) << "no trial started";
  PlayerDataAccessorHooks::VipFeatureOpen() = nullptr;
}

TEST_F(VipPurchaseScenario, TheTrialWarningDecidesInThePositiveFrame) {
  int ran = 0;
  OpenVipDuplicatePopup([&ran] { ++ran; });
  auto* warning = Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->TitleText(), Localization::Get("ShopVipDuplicateTitle"));
  EXPECT_EQ(warning->Text(), Localization::Get("ShopVipDuplicateText"));
  EXPECT_EQ(warning->OkButtonText(), Localization::Get("Decision"));
  EXPECT_EQ(warning->OkButtonFrameType(), ButtonFrameType::Positive);
  // Showing the warning must not carry the purchase on yet; the count goes from 0 to 1 with the
  // tap.
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(engine::testing::Tap(warning->_okButton));
  EXPECT_EQ(ran, 1);
}

TEST(VipPrivilegeList, RowsShowTheirDaysCountAndWhetherTheyWereReceived) {
  engine::TestWorld world;
  world.Tick();
  Localization::LoadTable("Japanese", "Key,Japanese\nCounterText,{0} days\nCounter,x{0}\n");
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  // Fills in the template cell that the rows are cloned from. The parts are its children, so a
  // cloned row has its own copies and RemapReferences can point the row at them.
  auto* view = ScrollView::testing::BuildList<VipPrivilegeScrollView>(
      canvas->transform(), {400, 600}, {400, 100}, true, [](VipPrivilegeScrollView* v) {
        VipPrivilegeScrollCell* cell = v->cellBase.get();
        engine::Transform* t = cell->transform();
        cell->_presetImage = engine::GameObject::CreateUI("Icon", t)->AddComponent<LudraImageCustom>();
        cell->_presetDays = engine::GameObject::CreateUI("Days", t)->AddComponent<engine::Text>();
        cell->_presetItem = engine::GameObject::CreateUI("Count", t)->AddComponent<engine::Text>();
        cell->_receivedMask = engine::GameObject::CreateUI("Mask", t);
      });
  // The fields are days, item type, item id, count and received, so the first row is 100 after 3
  // logins, already taken.
  auto rows = std::make_shared<std::vector<VipPrivilegeCellData>>(
      std::vector<VipPrivilegeCellData>{{3, 7, 0, 100, true}, {7, 7, 0, 300, false}});
  view->Activate(rows);
  std::vector<std::tuple<std::string, std::string, bool>> shown;
  // The view may hold cells with no row in them, so only those with data are collected. Both rows
  // fit, at 100 each in a view 600 high.
  for (VipPrivilegeScrollCell* c : view->CellList())
    if (c->CellData) shown.emplace_back(c->_presetDays->text(), c->_presetItem->text(), c->_receivedMask->activeSelf());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_tuple(std::string("3 days"), std::string("x100"), true));
  EXPECT_EQ(shown[1], std::make_tuple(std::string("7 days"), std::string("x300"), false));
}

}  // namespace
}  // namespace Ludra
