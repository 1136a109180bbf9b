// The exp boost confirmation against the loopback server's boosts: the purchase and use texts,
// a purchase and a use sent with the refresh after each answer (and after a refused purchase), and
// the expiry the use writes into the player's profile.
#include "client/features/shop/ui/exp_boost_popups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/protocol/master/message_master_lookups.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "testserver/endpoint_answers.h"
#include "testserver/printed_lines.h"
#include "testserver/shop_answers.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;
using Zel::UI::Popup::PopupState;
// In UTC this instant is 08:00:00, so the 17:00 that the texts show is a clock nine hours ahead.
// The expected expiry numbers and the 18:30 text further down are both worked out from this value
// and must change with it.
constexpr int64_t kBoostNow = 1'800'000'000;  // 2027-01-15 17:00:00 server time

// The process id in the name keeps test runs going on at the same time from writing into one
// another's directory.
fs::path BoostRoot() { return fs::temp_directory_path() / ("boost-popup-" + std::to_string(::getpid())); }
// Writes the server's own tables and login data, then points its options at them. Each stream is a
// temporary that closes at the end of its statement, so the files are complete before the options
// are returned. Boost 3, its price of 40 and its limit of 1 are repeated in the client tables that
// `SetUp` logs in with, so the two sets have to be changed together.
testserver::ServerOptions BoostOptions(const testserver::PrintedLines& lines) {
  fs::create_directories(BoostRoot() / "tables");
  std::ofstream(BoostRoot() / "tables" / "master_player_boost_item.json")
      << R"([{"boost_item_id":"3","limit_time_nomal":"1:30:00","limit_time_vip":"3:00:00"}])";
  std::ofstream(BoostRoot() / "tables" / "master_shop_package.json")
      << R"([{"shop_package_id":"3","category":"1","money_type":"5","price":"40","limit_buy":"1"}])";
  std::ofstream(BoostRoot() / "login.json") << R"({"StoneInfo":{"Paid":0,"Free":100}})";
  testserver::ServerOptions o;
  o.root = BoostRoot().string();
  o.printLine = lines.Printer();
  return o;
}

// The server's lines, made before the server that prints them.
struct ExpBoostPrinted {
  // Held in a base class because the server options need it while `LoginScenario` is being
  // constructed. Bases are built in the order they are listed, whereas a member of
  // `ExpBoostScenario` would only be built after both of them. Destruction runs the other way
  // round, so the lines also outlive the server that prints into them.
  testserver::PrintedLines lines;
};

// Logs a client in against the loopback server with one boost on sale and 100 free stones. The
// tests then judge a request from two sides: the line the server printed for it, and the
// `finished` count raised by the popup's callback.
class ExpBoostScenario : protected ExpBoostPrinted, public testing_support::LoginScenario {
 protected:
  ExpBoostScenario() : LoginScenario(BoostOptions(lines)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The clock and the answers are put on the server before the log-in, so the log-in already meets
  // both. `InstallEndpointAnswers` runs first because its result is an argument of
  // `InstallShopAnswers`. A failed log-in assertion leaves this method early, and gtest then skips
  // the test body.
  void SetUp() override {
    server.SetClock([] { return kBoostNow; });
    testserver::InstallShopAnswers(server, testserver::InstallEndpointAnswers(server));
    ClientScenario::SetUp();
    using master_testing::TableOf;
    ASSERT_TRUE(
        LogIn({TableOf<MasterPlayerBoostItem>(
                   {{{"boost_item_id", "3"}, {"name", "Boost"}, {"limit_time_nomal", "1:30:00"}, {"limit_time_vip", "3:00:00"}}}),
               TableOf<MasterShopPackage>({{{"shop_package_id", "3"}, {"price", "40"}, {"limit_buy", "1"}}})}));
    DataManager::MutablePlayerData().StoneInfo.Free = 100;
    MessageMasterLookups::Install();  // the boosts' master rows, as start-up installs them
    // The placeholders are the item name {0}, then the stones {1} and the purchases left {2}, or
    // the end time as {1} for a use. The expected sentences in the tests are these formats filled
    // in.
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nExpBoostPurchasePopupText,{0} for {1} ({2} left)\nExpBoostConsumePopupText,{0} until {1}\n"
        "ExpBoostPurchasePopupTitle,Buy\n");
    RegisterExpBoostPopupTemplates();
  }
  void TearDown() override { TearDownLoggedIn(BoostRoot()); }
  // Opens the confirmation for boost 3 and waits until it is the active popup; callers check the
  // result for null before using it. The callback captures the fixture and only counts, so a test
  // can tell that an answer came but has to look at the server's lines to learn what was done.
  ExpBoostCommonConfirmPopup* Open(ExpBoostPopupType type) {
    auto* p = LudraPopupManager::CreateOncePopup<ExpBoostCommonConfirmPopup>(ExpBoostCommonConfirmPopup::PrefabPath,
                                                                             [this, type](ExpBoostCommonConfirmPopup* c) {
                                                                               c->Initialize(type);
                                                                               c->ShopPackageId = 3;
                                                                               c->FinshedAction = [this] { ++finished; };
                                                                             });
    if (p) p->Open();
    return Zel::UI::testing::WaitActivePopup<ExpBoostCommonConfirmPopup>(*world);
  }
  // Takes a part of a line, so the caller chooses how wide the match is: "Action=boostbuy" finds
  // purchases, while "Action=boost" finds purchases and uses alike.
  int StateLines(const std::string& part) { return lines.Count(part); }
  int finished = 0;
};

// Both setters write to the same `_sentence`, so one popup is enough to check the two texts. The
// amount is grouped by thousands, 1200 becoming "1,200", and the minute 5 is padded to "05" while
// the hour 9 is not.
TEST_F(ExpBoostScenario, TheTextsNameTheItemTheStonesAndTheEndTime) {
  auto* p = Open(ExpBoostPopupType::Purchase);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_title->text(), "Buy");
  p->SetPurchaseSentenseText("Boost", 1200, 3);
  EXPECT_EQ(p->_sentence->text(), "Boost for 1,200 (3 left)");
  p->SetConsumeSentenseText("Boost", Zel::Common::DateTime(2027, 1, 15, 9, 5, 0));
  EXPECT_EQ(p->_sentence->text(), "Boost until 9:05") << "hours without a leading zero";
}

// The three popups run against one server state: the purchase raises the held count to 1, the
// refused one leaves it there, and the use brings it back to 0. `finished` is not reset in
// between, which is why the waits are for 1, 2 and 3.
TEST_F(ExpBoostScenario, APurchaseAndAUseAreSentAndTheOpenerRefreshesAfterEachAnswer) {
  auto* buy = Open(ExpBoostPopupType::Purchase);
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(engine::testing::Tap(buy->_button));
  ASSERT_TRUE(RunUntil([&] { return finished == 1; }));
  EXPECT_EQ(StateLines("Action=boostbuy BoostItemId=3 Held=1"), 1);

  auto* again = Open(ExpBoostPopupType::Purchase);  // one a day: refused, the refresh still runs
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(engine::testing::Tap(again->_button));
  ASSERT_TRUE(RunUntil([&] { return finished == 2; }));
  // Still one line in total, so the second purchase reached its callback without the server
  // recording another.
  EXPECT_EQ(StateLines("Action=boostbuy"), 1);

  auto* use = Open(ExpBoostPopupType::Consume);
  ASSERT_NE(use, nullptr);
  EXPECT_TRUE(engine::testing::Tap(use->_button));
  ASSERT_TRUE(RunUntil([&] { return finished == 3; }));
  // 5400 seconds is the normal duration of 1:30:00; the longer 3:00:00 in the same row would give
  // 10800.
  EXPECT_EQ(StateLines("Action=boostuse BoostItemId=3 Held=0 Expiry=" + std::to_string(kBoostNow + 5400)), 1);
  EXPECT_EQ(PlayerManager::PlayerModel().ExpBoostExpireTime(), kBoostNow + 5400) << "the profile holds the expiry";
}

TEST_F(ExpBoostScenario, TheBoostPopupBuysOnItsBuyTabAndTheUseTabThenHasOneToUse) {
  std::optional<ResponseShopPlayerExpBoost> top;
  // The request finishing and the callback having run are checked separately: `top` stays empty if
  // the enumerator ends without handing over a response.
  ASSERT_TRUE(Run(ShopApiClient::RequestPlayerExpBoostsInfoEnumerator([&](const ResponseShopPlayerExpBoost& r) { top = r; })));
  ASSERT_TRUE(top);
  auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostConfirmPopup>(
      ExpBoostConfirmPopup::PrefabPath,
      [answer = *top](ExpBoostConfirmPopup* p) { p->Initialize(answer, ExpBoostPopupType::Consume); });
  ASSERT_NE(popup, nullptr);
  popup->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<ExpBoostConfirmPopup>(*world), nullptr);
  EXPECT_TRUE(popup->_useItemRoot->activeSelf());
  EXPECT_FALSE(popup->_purchaseItemRoot->activeSelf());
  // The tab still names the boost although none is held; only its button is hidden.
  EXPECT_FALSE(popup->_useExpBoostView->_useButton->gameObject()->activeSelf()) << "none held";
  EXPECT_EQ(popup->_useExpBoostView->_itemNameText->text(), "Boost");

  EXPECT_TRUE(engine::testing::Tap(popup->_purchaseTab));
  EXPECT_EQ(popup->TabType(), ExpBoostPopupType::Purchase);
  EXPECT_TRUE(popup->_purchaseExpBoostView->_purchaseButton->interactable()) << "1 of 1 left today";
  EXPECT_EQ(popup->_purchaseExpBoostView->_purchaseButtonText->text(), "40");
  EXPECT_TRUE(engine::testing::Tap(popup->_purchaseExpBoostView->_purchaseButton));
  // The 100 free stones cover the price of 40, so the button leads to the confirmation and not to
  // the stone shortage.
  auto* confirm = Zel::UI::testing::WaitActivePopup<ExpBoostCommonConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_sentence->text(), "Boost for 40 (1 left)");
  EXPECT_TRUE(engine::testing::Tap(confirm->_button));
  // The button changes only after the purchase has been answered and the popup has its new list,
  // so this is waited for and not checked right after the tap.
  ASSERT_TRUE(RunUntil([&] { return !popup->_purchaseExpBoostView->_purchaseButton->interactable(); }))
      << "refreshed: none left to buy today";
  EXPECT_EQ(StateLines("Action=boostbuy"), 1);

  EXPECT_TRUE(engine::testing::Tap(popup->_useTab));
  EXPECT_TRUE(popup->_useExpBoostView->_useButton->gameObject()->activeSelf()) << "one held now";
  ASSERT_EQ(popup->_useExpBoostView->IconNumbers().size(), 1u);
  EXPECT_EQ(popup->_useExpBoostView->IconNumbers()[0]->text(), "×1");
}

// Covers the two branches that stop before the confirmation. The response is built by hand with
// one boost held and none bought, so no purchase has to be made first and the server must end up
// with no boost line at all.
TEST_F(ExpBoostScenario, AUseWhileOneRunsAndAPurchaseShortOfStonesSendNothing) {
  Popups::RegisterCommonPopupTemplates();
  Popups::RegisterShopSidePopupTemplates();
  ResponseShopPlayerExpBoost top;
  ShopPlayerExpBoostItemInfo held;
  held.ShopPackageId = 3;
  held.Count = 1;
  held.BuyCount = 0;
  top.ShopExpBoostItemList = std::vector<ShopPlayerExpBoostItemInfo>{held};
  auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostConfirmPopup>(
      ExpBoostConfirmPopup::PrefabPath, [top](ExpBoostConfirmPopup* p) { p->Initialize(top, ExpBoostPopupType::Consume); });
  ASSERT_NE(popup, nullptr);
  popup->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<ExpBoostConfirmPopup>(*world), nullptr);
  // An expiry 600 seconds ahead of the current time is what makes a boost count as running here.
  DataManager::MutablePlayerData().PlayerInfo.ExpBoostExpireTime = ServerTimeUtility::GetCurrentUnixTime() + 600;
  EXPECT_TRUE(engine::testing::Tap(popup->_useExpBoostView->_useButton));
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<Popups::LudraSimplePopup>(*world), nullptr) << "the refusal";
  EXPECT_TRUE(engine::FindObjectsOfType<ExpBoostCommonConfirmPopup>().empty()) << "no confirmation while one runs";

  // 40 free and 50 paid stones are short of a boost of 100: the stone shortage, nothing sent.
  DataManager::MutablePlayerData().StoneInfo.Free = 40;
  DataManager::MutablePlayerData().StoneInfo.Paid = 50;
  // The handlers alone from here: the popup's tab and purchase button are not shown under the refusal.
  popup->_purchaseTab->onClick.Invoke();
  // The table's price of 40 would be covered by the 90 stones, so the row is replaced by one
  // costing 100, which leaves the player 10 short.
  popup->PlayerExpBoostInfoList[0].MasterShopPackageInfo = [] {
    auto row = std::make_shared<MasterShopPackage>();
    row->shop_package_id = 3;
    row->price = 100;
    row->limit_buy = 1;
    return row;
  }();
  // The tab's view keeps a vector of its own, so changing the popup's list does not by itself
  // reach it. The tab is chosen again before its button is invoked.
  popup->OnClickAction(ExpBoostPopupType::Purchase);
  popup->_purchaseExpBoostView->_purchaseButton->onClick.Invoke();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<Popups::StonePurchaseConfirmPopup>(*world), nullptr);
  EXPECT_EQ(Zel::UI::testing::WaitActivePopup<Popups::StonePurchaseConfirmPopup>(*world)->Type(),
            Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone);
  EXPECT_TRUE(engine::FindObjectsOfType<ExpBoostCommonConfirmPopup>().empty());
  EXPECT_EQ(StateLines("Action=boost"), 0);
}

TEST_F(ExpBoostScenario, TheUseConfirmationEndsTheBoostItsDurationFromNow) {
  ResponseShopPlayerExpBoost top;
  ShopPlayerExpBoostItemInfo held;
  held.ShopPackageId = 3;
  held.Count = 1;
  top.ShopExpBoostItemList = std::vector<ShopPlayerExpBoostItemInfo>{held};
  auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostConfirmPopup>(
      ExpBoostConfirmPopup::PrefabPath, [top](ExpBoostConfirmPopup* p) { p->Initialize(top, ExpBoostPopupType::Consume); });
  ASSERT_NE(popup, nullptr);
  popup->Open();
  ASSERT_NE(Zel::UI::testing::WaitActivePopup<ExpBoostConfirmPopup>(*world), nullptr);
  // The server's time as the last answer told it, from this frame on.
  ServerTimeUtility::ApiInfoTimeSource() = [] { return static_cast<int32_t>(kBoostNow); };
  ServerTimeUtility::UpdateLocalTime();
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->_useExpBoostView->_useButton->gameObject()));
  auto* confirm = Zel::UI::testing::WaitActivePopup<ExpBoostCommonConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  // 17:00 server time plus the normal duration 1:30:00.
  EXPECT_EQ(confirm->_sentence->text(), "Boost until 18:30");
  EXPECT_FALSE(world->LogContains("ServerTimeUtility"));
  // The source is reached through a static call and does not belong to the fixture, so it is
  // cleared for the tests that follow.
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
}

TEST_F(ExpBoostScenario, TheOpenerAsksTheServerAndOpensOnTheTabAskedFor) {
  // Kept as a `Ref` and not a plain pointer because the popup is destroyed during the test; the
  // last wait relies on the reference turning false when that happens.
  engine::Ref<ExpBoostCommonConfirmPopup> below = Open(ExpBoostPopupType::Consume);
  ASSERT_TRUE(below);
  OpenExpBoostConfirmPopup(ExpBoostPopupType::Purchase);
  auto* popup = Zel::UI::testing::WaitActivePopup<ExpBoostConfirmPopup>(*world);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TabType(), ExpBoostPopupType::Purchase);
  ASSERT_EQ(popup->PlayerExpBoostInfoList.size(), 1u);
  EXPECT_EQ(DataManager::PlayerData()->ExpBoostItemList.size(), 1u) << "the player's list follows the answer";
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return !below; })) << "the popup it was opened over goes with it";
}

// A held boost as the belongings screen hands it to the item detail popup.
class HeldBoost : public ItemModelBase {
 public:
  // The id is what the use is sent with and what the detail popup's listener reports back, so it
  // has to match a boost in the tables.
  explicit HeldBoost(int32_t id) { SetId(id); }
  // The same value is the index under which the test looks up the handler in `UseHandlers`.
  ItemType Type() const override { return ItemType::ExpBoost; }
  std::string Description() const override { return ""; }
  bool CanUse() const override { return true; }
};

TEST_F(ExpBoostScenario, AHeldBoostsDetailPopupUsesItAndTheListedScreensHearWhenPopupsAreOpen) {
  InstallShop();
  bool bought = false;
  // Bought straight through the API client, without a popup, so that the server has one boost to
  // use when the confirmation is tapped.
  ASSERT_TRUE(Run(ShopApiClient::RequestShopBuyExpBoostItemEnumerator(3, [&](bool ok, int32_t, const auto&) { bought = ok; })));
  ASSERT_TRUE(bought);
  auto handler = ItemDetailPopup::UseHandlers()[static_cast<int32_t>(ItemType::ExpBoost)];
  ASSERT_TRUE(handler);
  auto* detail = engine::GameObject::CreateUI("Detail")->AddComponent<ItemDetailPopup>();
  int usedId = 0;
  detail->OnUseItemListener = [&](int32_t id) { usedId = id; };
  // The `HeldBoost` is a temporary that is gone after this statement, while the confirmation is
  // tapped later. The handler therefore has to take the id it needs during the call.
  handler(*detail, HeldBoost(3));
  auto* confirm = Zel::UI::testing::WaitActivePopup<ExpBoostCommonConfirmPopup>(*world);
  ASSERT_NE(confirm, nullptr);
  // The first pair of parentheses fetches the hook and the second calls it.
  EXPECT_FALSE(ExpBoostExpiryHooks::AllPopupsClosed()()) << "the expiry notice waits for the open popup";
  EXPECT_TRUE(engine::testing::Tap(confirm->_button));
  ASSERT_TRUE(RunUntil([&] { return usedId == 3; })) << "the detail popup's opener hears the use";
  EXPECT_EQ(StateLines("Action=boostuse BoostItemId=3"), 1);
}

// The icon row as a template lays it out: the template at x -160, 140 wide, 20 between.
struct ExpBoostIconRow : ::testing::Test {
  // A bare world is enough, since the row only needs objects and a canvas: no server, log-in or
  // master tables.
  engine::TestWorld world;
  ExpBoostIconScrollView* row = nullptr;
  void SetUp() override {
    using namespace PopupLayout;
    // 480 is three steps of 140 + 20, so three icons fill the row, and the template at -160 stands
    // where the first of the three belongs.
    engine::GameObject* g = MakeRect("Row", engine::testing::MakeCanvas("Canvas")->transform(), {}, {480, 140});
    row = g->AddComponent<ExpBoostIconScrollView>();
    row->Content = MakeRect("Content", g->transform(), {}, {480, 140})->rectTransform();
    engine::GameObject* base = MakeRect("IconBase", row->Content.get(), {-160, 7}, {140, 140});
    base->AddComponent<engine::Image>();
    auto* icon = base->AddComponent<ExpBoostInfoIcon>();
    icon->iconButton = base->AddComponent<LudraColorTintButton>();
    icon->_usableMumText = MakeText("Usable", base->transform(), {}, {140, 40});
    icon->_consumeValueText = MakeText("Consume", base->transform(), {}, {140, 40});
    row->iconBase = base;
    row->iconSpacing = 20;
  }
  // Count and price both grow with the place, giving 1, 2, 3 and 40, 80, 120 and so on, so a
  // number shown on the wrong icon is noticed. `MaterItemInfo` stays null.
  static std::vector<PlayerExpBoostInfo> Boosts(int n) {
    std::vector<PlayerExpBoostInfo> out;
    for (int i = 0; i < n; ++i) {
      PlayerExpBoostInfo info;
      info.PlayerItemInfo.Count = i + 1;
      auto package = std::make_shared<MasterShopPackage>();
      package->price = 40 * (i + 1);
      info.MasterShopPackageInfo = package;
      out.push_back(info);
    }
    return out;
  }
  // Reads the positions in the order of `iconList`, which is also the order of the click indices.
  std::vector<float> Xs() const {
    std::vector<float> out;
    for (const auto& g : row->iconList) out.push_back(g->transform()->localPosition().x);
    return out;
  }
};

TEST_F(ExpBoostIconRow, UpToThreeIconsAreCentredAndEachClickNamesItsPlace) {
  std::vector<int32_t> clicked;
  row->Initialize(1);
  row->CreatIcon(Boosts(1), ExpBoostPopupType::Purchase, [&](int32_t i) { clicked.push_back(i); });
  // The shift is (3 - count) x 160 x 0.5 from the template's -160: one icon moves by 160 to 0, and
  // two would start at -80.
  EXPECT_EQ(Xs(), (std::vector<float>{0})) << "(3 - 1) x (140 + 20) x 0.5 right of the template";
  EXPECT_FALSE(row->iconBase->activeSelf());
  EXPECT_FLOAT_EQ(row->iconList[0]->transform()->localPosition().y, 7);

  // Initializing again drops the single icon from before; otherwise the list below would hold five
  // positions.
  row->Initialize(4);
  row->CreatIcon(Boosts(4), ExpBoostPopupType::Purchase, [&](int32_t i) { clicked.push_back(i); });
  // The same formula gives (3 - 4) x 160 x 0.5 = -80, so the first icon stands at -240 and the
  // others follow in steps of 160.
  EXPECT_EQ(Xs(), (std::vector<float>{-240, -80, 80, 240})) << "four start half a step left";
  EXPECT_FLOAT_EQ(row->Content->sizeDelta().x, 560);
  EXPECT_EQ(row->iconList[3]->GetComponent<ExpBoostInfoIcon>()->_consumeValueText->text(), "160") << "the price";
  EXPECT_TRUE(engine::testing::Tap(row->iconList[1]->GetComponent<ExpBoostInfoIcon>()->iconButton));
  // Places count from zero, so the second icon reports 1. The vector is shared with the first
  // row's callback, and its single entry shows that nothing else was called.
  EXPECT_EQ(clicked, (std::vector<int32_t>{1}));

  auto boosts = Boosts(4);
  // The third boost would have a count of 3 by default, so a 9 can only come from this update.
  boosts[2].PlayerItemInfo.Count = 9;
  // The icons were made for buying and are now updated for use without being created again, so the
  // type given here decides which number is written.
  row->UpdateView(boosts, ExpBoostPopupType::Consume);
  EXPECT_EQ(row->iconList[2]->GetComponent<ExpBoostInfoIcon>()->_usableMumText->text(), "×9") << "the held count";
}

}  // namespace
}  // namespace Ludra
