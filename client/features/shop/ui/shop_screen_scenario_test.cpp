// The tabbed shop against the loopback server's shop answers, through the real protocol client: the
// shop top of the player's own purchases reaches the tabs, a bought-out recommendation opens the
// pack tab on the next visit, and a purchase's holdings reach the player data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/core/native/server_time_utility.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/resources.h"
#include "testserver/endpoint_answers.h"
#include "testserver/shop_answers.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The process id gives each run its own folder, so runs side by side do not share tables.
fs::path ShopScenarioRoot() { return fs::temp_directory_path() / ("shop-scenario-" + std::to_string(::getpid())); }

// The folder is only named here; `SetUp` fills it before the client logs in.
testserver::ServerOptions ShopScenarioOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = ShopScenarioRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// A screen with nothing of its own but the home screen's name: somewhere to go, so that the shop
// can be left and entered anew.
class ShopScenarioHomeScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
};

// Plays visits to the shop from entering to leaving, against a server that keeps the player's
// purchases between them. The player starts with 30 paid and 40 free stones.
class ShopScreenScenario : public testing_support::LoginScenario {
 protected:
  ShopScreenScenario() : LoginScenario(ShopScenarioOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    fs::create_directories(ShopScenarioRoot() / "tables");
    // One recommendation limited to a single purchase (50 stones) and a pack of 20 paid stones.
    std::ofstream(ShopScenarioRoot() / "tables" / "master_shop_package.json") << R"([
      {"shop_package_id":"10","name":"Starter","category":"1","money_type":"5","price":"50","limit_buy":"1","recommend":"1"},
      {"shop_package_id":"20","name":"Pack","category":"1","money_type":"4","price":"20","limit_buy":"0"}])";
    std::ofstream(ShopScenarioRoot() / "login.json") << R"({"PlayerInfo":{"Money":100},"StoneInfo":{"Paid":30,"Free":40}})";
    // The general answers come first because the shop answers take their result, and both have to
    // be there before the login.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallShopAnswers(server, answers);
    ClientScenario::SetUp();
    // Rank 1 adds 10 % to the stamina maximum, rank 2 20 %; level 1 holds 100.
    ASSERT_TRUE(LogIn({master_testing::TableOf<MasterVipRank>({{{"vip_rank", "1"}, {"stamina_max_rate", "11000"}},
                                                               {{"vip_rank", "2"}, {"stamina_max_rate", "12000"}}}),
                       master_testing::TableOf<MasterPlayerLevel>({{{"level", "1"}, {"stamina_max", "100"}}})}));
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    InstallShop();
    const std::string home(ScreenNameText(ScreenName::MyPageScreen));
    // Registered under the name that `LeaveForHome` moves to, so the screen manager has a home
    // screen to build.
    engine::Templates::Register(home, [home] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<ShopScenarioHomeScreen>(home, view);
    });
    world->Tick();
  }
  void TearDown() override { TearDownLoggedIn(ShopScenarioRoot()); }

  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Asks for the recommended tab but returns whichever tab the shop really opened, so the caller
  // can check for a switch. Null when the shop never came up.
  ShopTabScreenBase* EnterFromFooter() {
    MoveScreenOptions<> p{.dispose = true};
    p.sendParam = [](ScreenPresenterBase* shop) {
      NewFooterPresenter::Services().shopTargetTab(shop, ScreenName::RecommendedShopScreen);
    };
    M()->MoveScreen(ScreenName::CommonShopScreen, std::move(p));
    CommonShopScreenPresenter* shop = nullptr;
    // The tab is taken only after the screen and tab changes have ended, since the current tab may
    // still change before that. The second wait is for the shop top to reach it.
    RunUntil([&] {
      shop = dynamic_cast<CommonShopScreenPresenter*>(M()->CurrentScreen());
      return shop && !M()->IsScreenChanging() && shop->View()->CurrentScreen() && !shop->IsTabChanging();
    });
    if (!shop) return nullptr;
    auto* tab = dynamic_cast<ShopTabScreenBase*>(shop->View()->CurrentScreen());
    RunUntil([&] { return tab && tab->SetApiDataCount() > 0; });
    return tab;
  }
  // Waits for the change to end as well as for the name, so the next entry does not start in the
  // middle of a move.
  void LeaveForHome() {
    M()->MoveScreen(ScreenName::MyPageScreen, {.dispose = true});
    RunUntil([&] { return M()->CurrentScreenName() == ScreenName::MyPageScreen && !M()->IsScreenChanging(); });
  }
  std::vector<std::string> lines;
};

// Two visits with a purchase between them: the first sees one purchase left on package 10, the
// second sees none and lands on another tab.
TEST_F(ShopScreenScenario, TheServersShopTopReachesTheTabsAndABoughtOutRecommendationOpensThePackTab) {
  ShopTabScreenBase* tab = EnterFromFooter();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetScreenName(), ScreenName::RecommendedShopScreen);
  ASSERT_TRUE(tab->ReceivedApiData() && tab->ReceivedApiData()->RecommendInfo);
  const auto& recommended = *tab->ReceivedApiData()->RecommendInfo->ShopPackageList;
  ASSERT_EQ(recommended.size(), 1u);
  EXPECT_EQ(recommended[0].ShopPackageId, 10);
  EXPECT_EQ(recommended[0].LimitBuyRemain, 1);
  LeaveForHome();

  // 50 stones: the 40 free ones, then 10 paid; the answer's holdings reach the player data.
  bool bought = false;
  // A callback that never ran would leave -1, which the failure message below prints.
  int32_t code = -1;
  // Bought straight through the client while the home screen is showing, without a cell or popup.
  // No tab is there to refresh, so the changed limit is first seen on the next visit.
  ASSERT_TRUE(Run(ShopApiClient::RequestShopBuyPackageEnumerator(10, [&](bool ok, int32_t c, const auto&) {
    bought = ok;
    code = c;
  })));
  EXPECT_TRUE(bought) << code;
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free, 0);
  // 30 paid less the 10 that the free stones did not cover.
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Paid, 20);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(
      std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("state: shop") != std::string::npos; }));

  // The recommendation is bought out: the next visit opens the pack tab.
  tab = EnterFromFooter();
  // The recommended tab was asked for again, so landing on the pack tab is the shop's own choice.
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetScreenName(), ScreenName::ShopScreen);
  // The package is still listed, with 1 - 1 = 0 purchases left, so a bought-out recommendation is
  // known by its remaining count and not by an empty list.
  EXPECT_EQ(CommonShopScreenPresenter::ApiData()->RecommendInfo->ShopPackageList->at(0).LimitBuyRemain, 0);
}

TEST_F(ShopScreenScenario, AVipsStaminaMaximumTakesTheRateOfItsRankRow) {
  // The hook reports the VIP feature as open, which leaves the class and the limit time as what
  // differs between the cases.
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  auto& p = DataManager::MutablePlayerData();
  // Level 1 picks the table row with a stamina maximum of 100.
  p.PlayerInfo.Level = 1;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  struct Case {
    int32_t vipClass;
    int32_t limitTime;
    int32_t staminaMax;
  };
  // Rates count in ten-thousandths: 100 at 11000 gives 110, and at 12000 gives 120. Classes 4 and
  // 6 share rank 2, so the level within the rank makes no difference. The last case differs from
  // the second only in its limit time, and the 60 seconds keep the others running while the loop
  // works.
  const Case cases[] = {
      {3, now + 60, 110},  // rank 1
      {4, now + 60, 120},  // rank 2
      {6, now + 60, 120},  // rank 2, level 3
      {4, now - 1, 100},   // over: the plain maximum
  };
  // The player data is changed in place and the model asked afterwards, so a maximum kept from the
  // case before would fail here.
  for (const Case& c : cases) {
    p.VipInfo.VipClass = c.vipClass;
    p.VipInfo.LimitTime = c.limitTime;
    EXPECT_EQ(PlayerManager::PlayerModel().StaminaMax(), c.staminaMax) << c.vipClass << " " << c.limitTime;
  }
}

}  // namespace
}  // namespace Ludra
