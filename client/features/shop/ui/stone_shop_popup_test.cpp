// The stone shop popup against the loopback server: the stone list of "/shop/paymentstonelist"
// becomes one button per pack, a pack goes through its purchase confirmation and the store
// purchase (registered, charged, credited once, consumed), and purchases that do not go through
// (backed out, no store product, sold out, a second tap) change nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/boot/purchase/purchase_database.h"
#include "client/features/shop/ui/purchase_confirm_popup.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "sdk/purchase/purchase_store.h"
#include "testserver/endpoint_answers.h"
#include "testserver/handler_call.h"
#include "testserver/shop_answers.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Popups::StoneShopPopup;
using Zel::UI::Popup::PopupState;

// The process id keeps test runs in parallel processes apart. Within one process each call gives
// the same path, so set-up, server and teardown agree on it.
fs::path StoneShopRoot() { return fs::temp_directory_path() / ("stone-shop-" + std::to_string(::getpid())); }

testserver::ServerOptions StoneShopOptions(std::vector<std::string>* lines) {
  testserver::ServerOptions o;
  o.root = StoneShopRoot().string();
  // Every line the server prints is collected, which lets StateLines check what the server did and
  // not only what the client shows.
  o.printLine = [lines](const std::string& line) { lines->push_back(line); };
  return o;
}

class StoneShopScenario : public testing_support::LoginScenario {
 protected:
  StoneShopScenario() : LoginScenario(StoneShopOptions(&lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The order matters: the server's files are written first, then its answers installed, then the
  // base set up and the player logged in. The store, the purchase database and the popups follow,
  // since the tests need them only once a shop is opened.
  void SetUp() override {
    fs::create_directories(StoneShopRoot() / "tables");
    // Three real-money stone packs: one limited to a single purchase, one unlimited, one the
    // store does not sell; and a game-money pack that is no stone pack.
    std::ofstream(StoneShopRoot() / "tables" / "master_shop_package.json") << R"([
      {"shop_package_id":"30","name":"First 60","category":"3","money_type":"1","price":"120","limit_buy":"1","priority":"1"},
      {"shop_package_id":"31","name":"Stones 300","category":"3","money_type":"1","price":"480","limit_buy":"0","priority":"2"},
      {"shop_package_id":"32","name":"Stones 999","category":"3","money_type":"1","price":"1200","limit_buy":"0","priority":"3"},
      {"shop_package_id":"40","name":"Pack","category":"1","money_type":"2","price":"20","limit_buy":"0"}])";
    // The server's store products and what the limited pack hands over (60 paid stones).
    std::ofstream(StoneShopRoot() / "tables" / "master_shop_google_play.json") << R"([
      {"shop_google_play_id":"1","shop_package_id":"30","product_id":"stone-60"},
      {"shop_google_play_id":"2","shop_package_id":"31","product_id":"stone-300"}])";
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before anything below can read it.
    std::ofstream(StoneShopRoot() / "shop.json")
        << R"({"packages":[{"ShopPackageId":30,"Grants":[{"ItemType":7,"ItemId":0,"Count":60}]}]})";
    // The player starts with 30 paid and 40 free stones, 70 in all. Buying pack 30 adds 60 paid
    // ones, which gives the 90 paid and 130 in all that the tests expect.
    std::ofstream(StoneShopRoot() / "login.json")
        << R"({"PlayerInfo":{"Money":100,"AgeType":3},"StoneInfo":{"Paid":30,"Free":40}})";
    // The shop answers are installed on top of the general endpoint answers, so those have to
    // exist first.
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallShopAnswers(server, answers);
    ClientScenario::SetUp();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The client's master gets the same two store products as the server's table. Pack 32 is in
    // neither, which makes it the pack that can be confirmed but not bought.
    ASSERT_TRUE(LogIn({master_testing::TableOf<MasterShopGooglePlay>(
        {{{"shop_google_play_id", "1"}, {"shop_package_id", "30"}, {"product_id", "stone-60"}},
         {{"shop_google_play_id", "2"}, {"shop_package_id", "31"}, {"product_id", "stone-300"}}})}));
    MasterDataDatabase::SetIsReadyFlag(true);  // the store is offered the products of a master in place
    // The texts the cells are checked against come from these patterns: a price of 120 becomes
    // "¥120", and one purchase left of one becomes "1/1".
    Localization::LoadTable("Japanese", "Key,Japanese\nCommon_Price,¥{0}\nStoneShopLimitBuy,{0}/{1}\n");
    fs::create_directories(StoneShopRoot() / "device");
    // The record of open purchases is kept under the test's own directory, so no purchase left
    // elsewhere on the machine gets into the run.
    PurchaseDatabase::Instance()->SetOverrideDbFilePath((StoneShopRoot() / "device" / "pd").string());
    // Store and server have to share this key file, as the server is to accept the purchases the
    // store signs.
    sdk::purchase::PurchaseStore::SetSigningKeyFile(server.StoreSigningKeyFile());
    // Answers the age question at once with 3, the AgeType the login gave, so no purchase waits
    // for a choice nobody makes.
    LudraIAPManagerHooks::AgeConfirm() = [](std::function<void(int32_t)> chosen) { chosen(3); };
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    InstallShop();
    world->Tick();
  }
  // The signing key file, the ready flag and the purchase database are process-wide, so they are
  // put back before the logged-in state is torn down and do not reach the next test.
  void TearDown() override {
    sdk::purchase::PurchaseStore::SetSigningKeyFile("");
    MasterDataDatabase::SetIsReadyFlag(false);
    PurchaseDatabase::RemoveInstance();
    TearDownLoggedIn(StoneShopRoot());
  }

  // Opens the popup and waits until it is active and its list has arrived. The check is an EXPECT
  // because gtest's ASSERT macros work only in functions returning void; callers test the pointer
  // themselves.
  StoneShopPopup* OpenListed() {
    StoneShopPopup* shop = Popups::ShopSidePopupOpeners::OpenStoneShopPopup();
    EXPECT_TRUE(RunUntil([&] {
      return shop && shop->CurrentState() == PopupState::Active && !shop->IsRequestingStoneList() && !shop->StoneList().empty();
    }));
    return shop;
  }
  // Only a popup in the Active state counts, so one still opening or closing is not handed out.
  // Null when there is none.
  PurchaseConfirmPopup* ActiveConfirmation() {
    for (auto* p : engine::FindObjectsOfType<PurchaseConfirmPopup>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  // A template because the popup and the stone tab both have a `_packListRoot` but are different
  // types. Pack 30 is looked up as "StonePack30"; a pack that is not listed gives null.
  template <class Lister>
  static engine::GameObject* PackButton(Lister* shop, int32_t id) {
    engine::Transform* pack = shop->_packListRoot ? shop->_packListRoot->Find("StonePack" + std::to_string(id)) : nullptr;
    return pack ? pack->gameObject() : nullptr;
  }
  // Null when no confirmation became active in time, so callers assert on the result before they
  // use it.
  PurchaseConfirmPopup* TapPack(StoneShopPopup* shop, int32_t id) {
    EXPECT_TRUE(engine::testing::Tap(PackButton(shop, id)));
    PurchaseConfirmPopup* confirm = nullptr;
    RunUntil([&] { return (confirm = ActiveConfirmation()) != nullptr; });
    return confirm;
  }
  // Runs until the purchase ended, pressing OK on every simple popup on the way.
  bool FinishPurchase(StoneShopPopup* shop) {
    // Also waits for the list request that follows a purchase; otherwise the checks afterwards
    // could still see the list from before it.
    return FinishPurchaseUntil([&] { return !shop->IsPurchasing() && !shop->IsRequestingStoneList(); });
  }
  // Each poll first presses OK on every active popup, then asks `ended`. The condition is a
  // parameter because the stone tab has no list request of its own to wait for, only
  // `IsPurchasing`.
  bool FinishPurchaseUntil(const std::function<bool()>& ended) {
    return RunUntil([&] {
      for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
        if (p->CurrentState() == PopupState::Active) {
          EXPECT_TRUE(engine::testing::Tap(p->_okButton));
        }
      for (auto* p : engine::FindObjectsOfType<Popups::LudraScrollPopup>())  // the completion popup
        if (p->CurrentState() == PopupState::Active) {
          EXPECT_TRUE(engine::testing::Tap(p->_okButton));
        }
      return ended();
    });
  }
  // The shop entered on its stone tab, once the tab holds the shop top.
  StoneShopScreenPresenter* EnterStoneTab() {
    auto* manager = LudraTransitionScreenManager::Instance();
    MoveScreenOptions<> p{.dispose = true};
    // The target tab is set on the shop while it is being entered, so it opens on the stone tab
    // directly.
    p.sendParam = [](ScreenPresenterBase* shop) {
      NewFooterPresenter::Services().shopTargetTab(shop, ScreenName::StoneShopScreen);
    };
    manager->MoveScreen(ScreenName::CommonShopScreen, std::move(p));
    StoneShopScreenPresenter* tab = nullptr;
    RunUntil([&] {
      auto* shop = dynamic_cast<CommonShopScreenPresenter*>(manager->CurrentScreen());
      // While the screen or the tab is still changing, the current tab may not be the one asked
      // for, so these polls are passed over.
      if (!shop || manager->IsScreenChanging() || shop->IsTabChanging()) return false;
      tab = dynamic_cast<StoneShopScreenPresenter*>(shop->View()->CurrentScreen());
      // Being the current tab is not enough: the stone list is filled by SetAPIData, and this
      // count shows that the shop has called it.
      return tab && tab->SetApiDataCount() > 0;
    });
    return tab;
  }
  // Counts requests since the server started, with the path matched exactly. Expected numbers
  // therefore include those sent while the shop was opened.
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path == path) ++n;
    return n;
  }
  // Matches any part of a line, so "Action=storepurchase" also counts the longer lines that go on
  // with the package and what is left of its limit.
  int StateLines(const std::string& part) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  static std::string CellText(engine::Component* list, int32_t id, const char* part) {
    for (auto* t : list->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
      if (t->gameObject()->name() != part) continue;
      if (t->transform()->parent()->gameObject()->name() == "StonePack" + std::to_string(id)) return t->text();
    }
    return "<none>";
  }
  std::vector<std::string> lines;
};

// Three of the four packages in the table are listed, in the order of their priorities 1, 2 and 3:
// packs 30, 31 and 32.
TEST_F(StoneShopScenario, OpeningListsTheStonePacksOnSaleOneButtonEach) {
  StoneShopPopup* shop = OpenListed();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->StoneList().size(), 3u) << "the game-money pack is no stone pack";
  EXPECT_EQ(shop->StoneList()[0].ShopPackageId, 30);
  EXPECT_EQ(shop->StoneList()[2].ShopPackageId, 32);
  EXPECT_EQ(CellText(shop, 30, "Name"), "First 60");
  EXPECT_EQ(CellText(shop, 30, "Price"), "¥120");
  EXPECT_EQ(CellText(shop, 30, "Limit"), "1/1");
  EXPECT_EQ(CellText(shop, 31, "Price"), "¥480");
  EXPECT_EQ(CellText(shop, 31, "Limit"), "") << "no limit, no count";
  EXPECT_TRUE(shop->IsSameStoneCount());
  EXPECT_EQ(Sent("/shop/paymentstonelist"), 1);
}

// Follows one purchase through all its stages: confirmation, store, server credit, local record
// and the renewed list. At the end the update is sent a second time to show that it is credited
// once only.
TEST_F(StoneShopScenario, APackIsConfirmedBoughtFromTheStoreCreditedOnceAndTheListAskedAgain) {
  StoneShopPopup* shop = OpenListed();
  ASSERT_NE(shop, nullptr);
  PurchaseConfirmPopup* confirm = TapPack(shop, 30);
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(confirm->ProductData(), nullptr);
  EXPECT_EQ(confirm->ProductData()->PackageId, 30);
  EXPECT_EQ(confirm->ProductData()->Price, 120);
  // The purchase counts as running from the tap on, before OK is pressed, and that is what shuts
  // out the second tap.
  EXPECT_TRUE(shop->IsPurchasing());
  // A second tap while the first purchase runs (the confirmation lies over the list).
  engine::InputSimulator::Tap(PackButton(shop, 31));
  // Gives a wrongly opened second confirmation time to appear. The count after it takes in popups
  // of any state, not only active ones.
  world->Ticks(10);
  EXPECT_EQ(engine::FindObjectsOfType<PurchaseConfirmPopup>().size(), 1u) << "the second tap opened nothing";
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(FinishPurchase(shop));

  EXPECT_EQ(Sent("/purchase/androidregister"), 1);
  EXPECT_EQ(Sent("/purchase/androidupdate"), 1);
  EXPECT_EQ(StateLines("purchase=granted"), 1);
  EXPECT_TRUE(sdk::purchase::PurchaseStore::Pending().empty()) << "consumed once credited";
  // The client's own record of the purchase has to be gone as well, or a later restore would find
  // it and try to finish it again.
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-60").has_value());
  EXPECT_TRUE(shop->BuyLimitedStone()) << "pack 30 is limited";
  EXPECT_EQ(Sent("/shop/paymentstonelist"), 2) << "the list is asked for again after the purchase";
  ASSERT_EQ(shop->StoneList().size(), 3u);
  // The server handed over the pack (30 + 60 paid stones) and counted it against its limit.
  EXPECT_EQ(StateLines("Action=storepurchase ShopPackageId=30 LimitBuyRemain=0"), 1);
  EXPECT_EQ(StateLines("Paid=90"), 1);
  EXPECT_EQ(PlayerManager::PlayerModel().Stone(), 130) << "40 free + 90 paid, from the update's SetInfo";
  EXPECT_EQ(shop->StoneList()[0].LimitBuyRemain, 0);
  EXPECT_EQ(CellText(shop, 30, "Limit"), "0/1");

  // The same update sent again is a repeat: nothing more is handed over.
  std::string update;
  for (const auto& r : server.Requests())
    if (r.path == "/purchase/androidupdate") update = r.json;
  ASSERT_FALSE(update.empty());
  // Calls the server's handler directly with the recorded body, so nothing on the client side can
  // hold the repeat back.
  testserver::ApiAnswer again =
      testserver::CallHandler(server, "/purchase/androidupdate", boost::json::parse(update).as_object(), 0, server.PlayerCode());
  // Status 2 is the answer to the repeat, and the single storepurchase line checked next shows
  // that no second grant was made.
  EXPECT_EQ(again.response.as_object().at("UpdateStatus").as_int64(), 2);
  EXPECT_EQ(StateLines("Action=storepurchase"), 1);
}

// The same purchase as in the popup, but from the shop's stone tab, where the list comes from the
// shop top and is renewed by asking for "/shop/topnew" again.
TEST_F(StoneShopScenario, TheStoneTabListsTheShopTopsPacksAndAfterAPurchaseTheLimitedPackIsSoldOut) {
  StoneShopScreenPresenter* tab = EnterStoneTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->StoneList().size(), 3u) << "the game-money pack is no stone pack";
  EXPECT_EQ(CellText(tab, 30, "Name"), "First 60");
  EXPECT_EQ(CellText(tab, 30, "Price"), "¥120");
  EXPECT_EQ(CellText(tab, 30, "Limit"), "1/1");
  EXPECT_EQ(CellText(tab, 31, "Limit"), "");
  EXPECT_EQ(Sent("/shop/topnew"), 1);

  PurchaseConfirmPopup* confirm = nullptr;
  ASSERT_TRUE(engine::testing::Tap(PackButton(tab, 30)));
  ASSERT_TRUE(RunUntil([&] { return (confirm = ActiveConfirmation()) != nullptr; }));
  engine::InputSimulator::Tap(PackButton(tab, 31));  // under the confirmation: ignored while the first purchase runs
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  // Waiting for `IsPurchasing` alone is enough here: the tab ends the purchase only after the new
  // shop top request is over, so the list is already the new one.
  ASSERT_TRUE(FinishPurchaseUntil([&] { return !tab->IsPurchasing(); }));

  EXPECT_EQ(StateLines("purchase=granted"), 1);
  EXPECT_EQ(StateLines("Action=storepurchase ShopPackageId=30 LimitBuyRemain=0"), 1);
  EXPECT_EQ(PlayerManager::PlayerModel().Stone(), 130);
  EXPECT_EQ(Sent("/shop/topnew"), 2) << "the shop top is asked for again after the purchase";
  ASSERT_EQ(tab->StoneList().size(), 3u);
  EXPECT_EQ(tab->StoneList()[0].LimitBuyRemain, 0);
  // The tab writes its answer to the shop's shared state as well; without that, other users of the
  // shared answer would still see one purchase left.
  EXPECT_EQ(CommonShopScreenPresenter::ApiData()->StoneList->at(0).LimitBuyRemain, 0) << "kept for the whole shop";
  EXPECT_EQ(CellText(tab, 30, "Limit"), "0/1");
  EXPECT_EQ(Sent("/purchase/androidregister"), 1) << "one purchase for the two taps";

  // The sold-out pack opens nothing.
  EXPECT_TRUE(engine::InputSimulator::Tap(PackButton(tab, 30)));  // disabled: the touch lands on it
  world->Ticks(10);
  EXPECT_FALSE(tab->IsPurchasing());
  EXPECT_EQ(ActiveConfirmation(), nullptr);
}

// Takes four ways a purchase can stop: closed confirmation, no store product, sold out and not
// listed. After each one the popup has to be free again, and no purchase request may reach the
// server.
TEST_F(StoneShopScenario, PurchasesThatDoNotGoThroughChangeNothing) {
  StoneShopPopup* shop = OpenListed();
  ASSERT_NE(shop, nullptr);

  // Backing out of the confirmation ends the purchase unbought.
  PurchaseConfirmPopup* confirm = TapPack(shop, 31);
  ASSERT_NE(confirm, nullptr);
  // Closed without OK, so the purchase ends as unbought and the next pack can be tapped.
  confirm->Close();
  ASSERT_TRUE(FinishPurchase(shop));
  EXPECT_EQ(Sent("/purchase/androidconfirm"), 0);

  // A pack the store does not sell is confirmed but never reaches the store.
  confirm = TapPack(shop, 32);
  ASSERT_NE(confirm, nullptr);
  // OK is pressed this time, but without a store product the purchase stops before anything is
  // registered. FinishPurchase dismisses whatever simple popup comes up on the way.
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_TRUE(FinishPurchase(shop));
  EXPECT_EQ(Sent("/purchase/androidconfirm"), 0);
  EXPECT_EQ(Sent("/purchase/androidregister"), 0);

  // A sold-out pack and one not listed open nothing.
  std::vector<ShopPackageInfo> list = shop->StoneList();
  // Sold out only in the client's copy of the list: the server is not asked, and the cell goes
  // from "1/1" to "0/1".
  list[0].LimitBuyRemain = 0;
  shop->SetStoneList(list);
  EXPECT_EQ(CellText(shop, 30, "Limit"), "0/1");
  // Pack 30 has a button that no longer reacts, while 99 is in no table and so has no button to
  // tap.
  for (int32_t id : {30, 99}) {
    if (id == 30)
      EXPECT_TRUE(engine::InputSimulator::Tap(PackButton(shop, id)));  // disabled: the touch lands on it
    else
      shop->OnPackButtonClicked(id);  // the handler alone: a pack not listed has no button
    world->Ticks(10);
    EXPECT_FALSE(shop->IsPurchasing()) << id;
    EXPECT_EQ(ActiveConfirmation(), nullptr) << id;
  }
  EXPECT_FALSE(shop->BuyLimitedStone());
  // The one request is from opening the popup. The two purchases that ended unbought did not renew
  // the list, which happens only after a successful one.
  EXPECT_EQ(Sent("/shop/paymentstonelist"), 1) << "nothing bought, nothing asked again";
}

}  // namespace
}  // namespace Ludra
