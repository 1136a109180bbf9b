// The pack tab against the loopback server: the shop top's pack group as product cells in the
// server's order, a stone package costing exactly the stones held through its confirmation
// (0 left) and "/shop/buypackage" with the refresh after the completion popup, a package the
// stones do not cover leading to the stone shop instead of a request, and a package whose sale
// ended meanwhile answering 1300 with the limit-time-over popup and the refresh only after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/features/shop/ui/shop_package_purchase.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/shop_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;
// This unix time is 08:00 UTC, so server time runs nine hours ahead. The package ending at
// 1800000030 is on sale for 30 more seconds.
constexpr int64_t kPackNow = 1'800'000'000;  // 2027-01-15 17:00:00 server time

// The process id keeps test runs side by side out of each other's files.
fs::path PackRoot() { return fs::temp_directory_path() / ("pack-tab-" + std::to_string(::getpid())); }

// Stones held: 30 paid + 40 free = 70. Pack group by priority: 22 (100 stones), 21 (70), 23 (10,
// its sale ends at 17:00:30); 10 and the VIP package 11 are the recommendations.
testserver::ServerOptions PackOptions(std::vector<std::string>* lines) {
  // Called while the fixture's base is being constructed, before `lines` itself is, so only its
  // address may be used here. The server's printer fills it later.
  fs::create_directories(PackRoot() / "tables");
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the server is given the folder.
  std::ofstream(PackRoot() / "tables" / "master_shop_package.json") << R"([
    {"shop_package_id":"10","name":"Starter","category":"1","money_type":"5","price":"50","limit_buy":"0","recommend":"1"},
    {"shop_package_id":"11","name":"VIP","category":"2","money_type":"1","price":"980","limit_buy":"0","recommend":"1",
     "priority":"1"},
    {"shop_package_id":"21","name":"Gems","category":"1","money_type":"5","price":"70","limit_buy":"2","priority":"2"},
    {"shop_package_id":"22","name":"Chest","category":"1","money_type":"5","price":"100","limit_buy":"0","priority":"1"},
    {"shop_package_id":"23","name":"Flash","category":"1","money_type":"5","price":"10","limit_buy":"0","priority":"3",
     "sell_end_date":"1800000030"}])";
  std::ofstream(PackRoot() / "login.json") << R"({"PlayerInfo":{"Money":100},"StoneInfo":{"Paid":30,"Free":40}})";
  testserver::ServerOptions o;
  o.root = PackRoot().string();
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

// Looks once without waiting and gives null when no popup of that type is active, so callers poll
// it. With several active, the last one found wins.
template <class T>
T* ActiveOf() {
  T* found = nullptr;
  for (auto* p : engine::FindObjectsOfType<T>())
    if (p->CurrentState() == PopupState::Active) found = p;
  return found;
}

// A logged-in client with the shop installed, talking to a server whose time the test sets. Tests
// enter a tab, press its cells' buttons and judge the outcome by popups, player data and the
// requests the server saw.
class ShopScreenPackTab : public testing_support::LoginScenario {
 protected:
  ShopScreenPackTab() : LoginScenario(PackOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  void SetUp() override {
    // The server reads `now` whenever it asks for the time, so a test moves the clock by assigning
    // the member, without waiting.
    server.SetClock([this] { return now; });
    // The shop answers take the result of the general endpoint answers, and both are in place
    // before the login.
    testserver::InstallShopAnswers(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn({}));
    // The table holds just the sentence under test. {0} takes the package name, which gives "Buy
    // Gems?" for package 21.
    Localization::LoadTable("Japanese", "Key,Japanese\nShopPurchaseByStoneConfirmText,Buy {0}?\n");
    // The templates come before a tab is entered, since the screens and popups are built from
    // them.
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    InstallShop();
    world->Tick();
  }
  void TearDown() override { TearDownLoggedIn(PackRoot()); }

  // Moves to the shop with the wanted tab as its target, then waits until the screen change, the
  // tab change and the first shop top are all done. Stopping earlier could hand over a tab whose
  // product list is still empty.
  template <class Tab>
  Tab* EnterTab(ScreenName name) {
    auto* manager = LudraTransitionScreenManager::Instance();
    MoveScreenOptions<> p{.dispose = true};
    p.sendParam = [name](ScreenPresenterBase* shop) { NewFooterPresenter::Services().shopTargetTab(shop, name); };
    manager->MoveScreen(ScreenName::CommonShopScreen, std::move(p));
    Tab* tab = nullptr;
    RunUntil([&] {
      auto* shop = dynamic_cast<CommonShopScreenPresenter*>(manager->CurrentScreen());
      if (!shop || manager->IsScreenChanging() || shop->IsTabChanging()) return false;
      // A shop that opened on another kind of tab fails this cast, so the wait runs out and the
      // result is null.
      tab = dynamic_cast<Tab*>(shop->View()->CurrentScreen());
      return tab && tab->SetApiDataCount() > 0;
    });
    return tab;
  }
  ShopScreenPresenter* EnterPackTab() { return EnterTab<ShopScreenPresenter>(ScreenName::ShopScreen); }
  // Counts whole-path matches over the requests so far. A test that expects a new request takes
  // the count before the action and compares.
  int Sent(const std::string& path) {
    const auto requests = server.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r.path == path; }));
  }
  // Searches the tab's current list, and null means the package is no longer in it. Look again
  // after a refresh: the list is rebuilt, and an earlier pointer still holds the old data.
  std::shared_ptr<ShopProductScrollViewCellData> Cell(ShopScreenPresenter* tab, int32_t id) {
    for (const auto& d : tab->ProductList())
      if (d->PackageId == id) return std::dynamic_pointer_cast<ShopProductScrollViewCellData>(d);
    return nullptr;
  }
  int64_t now = kPackNow;
  std::vector<std::string> lines;
};

// The price equals the 70 stones held, the edge of the shortage test: a price of 71 would lead to
// the stone shop.
TEST_F(ShopScreenPackTab, ThePackGroupIsListedInTheServersOrderAndAnExactStonePriceIsBoughtToZero) {
  ShopScreenPresenter* tab = EnterPackTab();
  ASSERT_NE(tab, nullptr);
  std::vector<int32_t> ids;
  for (const auto& d : tab->ProductList()) ids.push_back(d->PackageId);
  // Priorities 1, 2 and 3 belong to 22, 21 and 23, so the expected order differs from the id
  // order, which is also the table's.
  EXPECT_EQ(ids, (std::vector<int32_t>{22, 21, 23})) << "the recommendation is not a pack";
  ASSERT_EQ(tab->_scroll->Cells().size(), 3u);
  EXPECT_EQ(tab->_scroll->Cells()[1]->PackageId(), 21);
  EXPECT_EQ(Cell(tab, 21)->LimitBuyCount, 2);

  // Entering the tab has already asked for the shop top, so the refresh shows as a count above
  // this one.
  const int topBefore = Sent("/shop/topnew");
  Cell(tab, 21)->OnButtonEvent();
  auto* confirm = Zel::UI::testing::WaitActivePopup<ShopPurchaseByStoneConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->sentenceText->text(), "Buy Gems?");
  EXPECT_EQ(confirm->consumeValueText->text(), "70");
  EXPECT_EQ(confirm->havingValueText->text(), "70");
  EXPECT_EQ(confirm->consumedValueText->text(), "0");
  EXPECT_TRUE(engine::testing::Tap(confirm->button));
  // The refresh follows the completion popup, so the loop presses its OK button as soon as it is
  // active. Waiting for the connection to end lets the new shop top arrive before the checks
  // below.
  ASSERT_TRUE(RunUntil([&] {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraScrollPopup>())  // the completion popup
      if (p->CurrentState() == PopupState::Active) {
        EXPECT_TRUE(engine::testing::Tap(p->_okButton));
      }
    return Sent("/shop/topnew") > topBefore && !ApiManager::Instance()->IsConnecting();
  }));
  EXPECT_EQ(Sent("/shop/buypackage"), 1);
  // 30 paid and 40 free less 70. Checking the sum leaves open which kind is spent first.
  EXPECT_EQ(DataManager::PlayerData()->StoneInfo.Free + DataManager::PlayerData()->StoneInfo.Paid, 0);
  // A limit of 2 less one purchase leaves 1. The cell is looked up on each pass because the
  // rebuild replaces its data.
  ASSERT_TRUE(RunUntil([&] { return Cell(tab, 21) && Cell(tab, 21)->LimitBuyCount == 1; }))
      << "the list is built again from the new shop top";
}

TEST_F(ShopScreenPackTab, TooFewStonesLeadToTheStoneShopWithoutARequest) {
  ShopScreenPresenter* tab = EnterPackTab();
  ASSERT_NE(tab, nullptr);
  // Package 22 costs 100 against the 70 held.
  Cell(tab, 22)->OnButtonEvent();
  auto* shortage = Zel::UI::testing::WaitActivePopup<Popups::StonePurchaseConfirmPopup>(*world);
  ASSERT_NE(shortage, nullptr);
  EXPECT_EQ(shortage->Type(), Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone);
  EXPECT_TRUE(engine::testing::Tap(shortage->_okButton));
  EXPECT_NE(Zel::UI::testing::WaitActivePopup<Popups::StoneShopPopup>(*world), nullptr);
  EXPECT_EQ(Sent("/shop/buypackage"), 0);
}

TEST_F(ShopScreenPackTab, ASaleThatEndedAnswers1300AndTheListIsAskedForOnlyAfterThePopup) {
  ShopScreenPresenter* tab = EnterPackTab();
  ASSERT_NE(tab, nullptr);
  // The 70 stones cover the price of 10 and the sale still has 30 seconds, so the confirmation
  // opens as usual.
  Cell(tab, 23)->OnButtonEvent();
  auto* confirm = Zel::UI::testing::WaitActivePopup<ShopPurchaseByStoneConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  // One second past the end at +30. The confirmation is already open, so the refusal has to come
  // from the server's answer.
  now = kPackNow + 31;  // the sale is over by the time OK is pressed
  const int topBefore = Sent("/shop/topnew");
  EXPECT_TRUE(engine::testing::Tap(confirm->button));
  Popups::LudraSimplePopup* over = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (over = ActiveOf<Popups::LudraSimplePopup>()) != nullptr; }));
  EXPECT_EQ(Sent("/shop/topnew"), topBefore) << "no refresh while the popup is open";
  // Closing the popup is what sets the refresh off, through its destroyed action.
  EXPECT_TRUE(engine::testing::Tap(over->_okButton));
  ASSERT_TRUE(RunUntil([&] { return Sent("/shop/topnew") > topBefore && !ApiManager::Instance()->IsConnecting(); }));
  ASSERT_TRUE(RunUntil([&] { return !Cell(tab, 23); })) << "the ended package is gone from the new list";
}

// The recommended tab on the same shop top.
using RecommendedShopScenario = ShopScreenPackTab;

// Runs on the same fixture under another suite name. Packages 10 and 11 carry the recommend flag,
// and only 11 is a VIP package, so moving between them switches the help button.
TEST_F(RecommendedShopScenario, TheRecommendationsAreNamedTheFirstIsSelectedAndTheVipHelpShowsOnlyForTheVipPackage) {
  auto* tab = EnterTab<RecommendedShopScreenPresenter>(ScreenName::RecommendedShopScreen);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Cells().size(), 2u);
  EXPECT_EQ(tab->Cells()[0]->nameText->text(), "Starter") << "in the server's order";
  EXPECT_EQ(tab->Cells()[1]->nameText->text(), "VIP");
  EXPECT_NE(tab->Cells()[1]->Data()->ShopProductData->ImagePath, "") << "the VIP appeal of the player's class";
  // The selection comes a moment after the list, so it is waited for; the visibility checks that
  // follow depend on it.
  ASSERT_TRUE(RunUntil([&] { return tab->Cells()[0]->Data()->IsSelected; })) << "the first is selected after 0.1 s";
  EXPECT_TRUE(tab->Cells()[0]->ProductShopCell->gameObject()->activeSelf());
  EXPECT_FALSE(tab->View()->_vipTutorialButton->gameObject()->activeSelf());
  EXPECT_EQ(tab->View()->_listCanvasGroup->alpha(), 1.0f);

  // Tapping the second cell has to undo the first as well: its selection and product cell go off
  // while the second's product cell comes on.
  EXPECT_TRUE(engine::testing::Tap(tab->Cells()[1]->button));
  EXPECT_EQ(tab->SelectedCellIndex(), 1);
  EXPECT_FALSE(tab->Cells()[0]->Data()->IsSelected);
  EXPECT_FALSE(tab->Cells()[0]->ProductShopCell->gameObject()->activeSelf());
  EXPECT_TRUE(tab->Cells()[1]->ProductShopCell->gameObject()->activeSelf());
  EXPECT_TRUE(tab->View()->_vipTutorialButton->gameObject()->activeSelf()) << "the VIP package's help";

  // An answer without recommendations shows the no-data view and leaves the list as it was.
  tab->SetAPIData(ResponseShopTopnew{}, nullptr);
  // The empty answer has no recommendation group. The two cells of the earlier answer stay in the
  // list behind the hidden content.
  EXPECT_TRUE(tab->IsNoDataShown());
  EXPECT_FALSE(tab->View()->_contentRoot->activeSelf());
  EXPECT_EQ(tab->Cells().size(), 2u);
}

}  // namespace
}  // namespace Ludra
