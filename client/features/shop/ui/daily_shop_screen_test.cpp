// The daily shop tab against the loopback server's merchant: the lineup with the sold-out entries
// last, a purchase through its confirmation to the completion popup (the entry moves behind the
// others and home's lineup learns it), too little money, an ended lineup, the prices of a VIP, and
// the switch buttons set once however often the tab is brought in.
#include "client/features/shop/ui/daily_shop_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/scroll_popups.h"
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

constexpr int64_t kDailyShopFriday = 1'800'000'000;  // Friday 2027-01-15 17:00:00 server time

fs::path DailyShopRoot() { return fs::temp_directory_path() / ("daily-shop-" + std::to_string(::getpid())); }

// Entry 1 (300 gold, VIP 200): 5 × limit-break material 1002; entry 2: two items, bought already;
// entry 3 (300 gold, VIP 0): 2 × skill material 2. The player holds 1000 gold.
constexpr const char* kDailyShopLineup = R"([
  {"PackId":1,"Price":300,"VipPrice":200,"VipOnly":0,"SortId":1,"Recommended":1,"Purchased":0,"DescriptionId":0,
   "ItemList":[{"ItemType":11,"ItemId":1002,"Count":5}]},
  {"PackId":2,"Price":100,"VipPrice":0,"VipOnly":0,"SortId":2,"Recommended":0,"Purchased":1,"DescriptionId":0,
   "ItemList":[{"ItemType":11,"ItemId":1002,"Count":1},{"ItemType":13,"ItemId":2,"Count":3}]},
  {"PackId":3,"Price":300,"VipPrice":0,"VipOnly":0,"SortId":3,"Recommended":0,"Purchased":0,"DescriptionId":0,
   "ItemList":[{"ItemType":13,"ItemId":2,"Count":2}]}])";

testserver::ServerOptions DailyShopOptions(const testserver::PrintedLines& lines) {
  fs::create_directories(DailyShopRoot());
  std::ofstream(DailyShopRoot() / "home.json")
      << R"({"top":{"MerchantInfo":{"Date":0,"LimitTime":0,"MerchantCharacterId":11,"LineupList":)" << kDailyShopLineup << "}}}";
  std::ofstream(DailyShopRoot() / "login.json") << R"({"PlayerInfo":{"Money":1000}})";
  testserver::ServerOptions o;
  o.root = DailyShopRoot().string();
  o.printLine = lines.Printer();
  return o;
}

MerchantLineupInfo DailyShopEntry(int32_t sortId, int32_t price, int32_t vipPrice, int32_t purchased,
                                  std::vector<std::pair<int32_t, int32_t>> items) {
  MerchantLineupInfo e;
  e.PackId = sortId;
  e.SortId = sortId;
  e.Price = price;
  e.VipPrice = vipPrice;
  e.VipOnly = 0;
  e.Recommended = sortId == 1 ? 1 : 0;
  e.Purchased = purchased;
  e.DescriptionId = 0;
  std::vector<ItemInfo> list;
  for (auto [type, count] : items) {
    ItemInfo i;
    i.ItemType = type;
    i.ItemId = type == 11 ? 1002 : 2;
    i.Count = count;
    list.push_back(i);
  }
  e.ItemList = list;
  return e;
}

// The server's lines, made before the server that prints them.
struct DailyShopPrinted {
  testserver::PrintedLines lines;
};

class DailyShopScenario : protected DailyShopPrinted, public testing_support::LoginScenario {
 protected:
  DailyShopScenario() : LoginScenario(DailyShopOptions(lines)) {}
  // The device clock stands on the server's whole second: the server time counts on from the
  // device's sub-second phase at the login, which would otherwise put the countdown a second
  // short as often as that phase is near its end.
  std::unique_ptr<engine::TestWorld> MakeWorld() override {
    engine::EngineOptions options;
    options.wall_clock = std::make_shared<engine::ManualWallClock>(kDailyShopFriday * 1000);
    return std::make_unique<Zel::UI::testing::GameWorld>(std::move(options));
  }
  void SetUp() override {
    server.SetClock([] { return kDailyShopFriday; });
    auto answers = testserver::InstallEndpointAnswers(server);
    testserver::InstallShopAnswers(server, answers);
    ClientScenario::SetUp();
    ServerTimeUtility::ApiInfoTimeSource() = [] { return ApiServices::Session().GetApiInfo().Time; };
    using master_testing::TableOf;
    ASSERT_TRUE(LogIn({TableOf<MasterVorrelMixer>({{{"vorrel_mixer_id", "41"},
                                                    {"priority", "1"},
                                                    {"name", "Daily"},
                                                    {"step_type", "0"},
                                                    {"step_max", "2"},
                                                    {"consume_value", "60"},
                                                    {"material_group", "1"}}})}));
    DataManager::MutablePlayerData().PlayerInfo.Money = 1000;
    Localization::LoadTable(
        "Japanese",
        "Key,Japanese\nShopDailyChangeProductTimeHours,{0}h\nShopDailyChangeProductTimeMinutes,{0}m\n"
        "ShopProductTitleCount,{0} x{1}\nIAP_PurchaseComplete,Bought.\nIAP_PurchaseCompleteToPresentBox, See the box.\n"
        "ShopPurchaseNotGoldTitle,Too little gold\nShopDailyLimitTimeDayPopupTitle,Sold out for today\n");
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterDailyShopPopupTemplates();
    // Home's merchant as its top answered it (the server's lineup of the day).
    home.Date = 20270115;
    home.LimitTime = static_cast<int32_t>(kDailyShopFriday + 7 * 3600);
    home.MerchantCharacterId = 11;
    home.LineupList = std::vector<MerchantLineupInfo>{DailyShopEntry(1, 300, 200, 0, {{11, 5}}),
                                                      DailyShopEntry(2, 100, 0, 1, {{11, 1}, {13, 3}}),
                                                      DailyShopEntry(3, 300, 0, 0, {{13, 2}})};
    ShopEntryServices::Get().merchantInfo = [this] { return &home; };
    engine::GameObject* g =
        PopupLayout::MakeRect("DailyShopScreen", engine::testing::MakeScreenCanvas("Canvas")->transform(), {}, {1920, 920});
    shop = BuildDailyShopTab(g);
    world->Tick();
  }
  void TearDown() override {
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    TearDownLoggedIn(DailyShopRoot());
  }
  // The tab's bring-in as the shop does it: initialise, the shop top, move in.
  void BringIn(ResponseShopTopnew top = {}) {
    ASSERT_TRUE(Run(shop->OnInitialize()));
    shop->SetAPIData(top, nullptr);
    ASSERT_TRUE(Run(shop->OnMoveInEnumerator()));
  }
  template <class T>
  T* Active() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  template <class T>
  T* WaitActive() {
    return Zel::UI::testing::WaitActivePopup<T>(*world);
  }
  std::vector<int32_t> Order() {
    std::vector<int32_t> ids;
    for (const auto& d : shop->ProductListData()) ids.push_back(d->MerchantLineupInfoData.SortId);
    return ids;
  }
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path == path) ++n;
    return n;
  }
  void Tap(int32_t sortId) { EXPECT_TRUE(engine::testing::Tap(shop->ProductCellOf(sortId)->_view->_okButton)); }

  MerchantInfo home;
  DailyShopScreenPresenter* shop = nullptr;
};

TEST_F(DailyShopScenario, APurchaseMovesTheEntryBehindTheSoldOutOnesAndHomeLearnsIt) {
  BringIn();
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 3, 2})) << "the bought entry last";
  EXPECT_EQ(shop->View()->_changeProductTime->text(), "7h0m") << "17:00 to the lineup's midnight";
  EXPECT_EQ(shop->View()->_productRoot->alpha(), 1.0f);
  EXPECT_EQ(shop->View()->_mixerRoot->alpha(), 0.0f);

  Tap(1);
  auto* confirm = WaitActive<ItemDailyPurchaseConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->_oneProductView->activeSelf());
  EXPECT_FALSE(confirm->_manyProductView->activeSelf());
  EXPECT_EQ(confirm->_goldPriceText->text(), "300");
  EXPECT_FALSE(confirm->_vipDiscountImage->activeSelf()) << "no VIP";
  // The one product shows the item's own icon, the one its reward icon shows (the mixer's keys
  // name none for stones).
  EXPECT_EQ(confirm->_itemIcon->SpriteCustom()->assetKey, ItemInfoUtility::GetItemAssetkey(11, 1002).value_or("?"));
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  auto* done = WaitActive<Popups::LudraScrollPopup>();
  ASSERT_NE(done, nullptr) << "the completion popup";
  EXPECT_EQ(Sent("/merchant/buy"), 1);
  EXPECT_EQ(Order(), (std::vector<int32_t>{3, 2, 1})) << "behind the entry bought before";
  EXPECT_TRUE(shop->ProductListData().back()->IsSoldOut);
  EXPECT_FALSE(shop->ProductListData().back()->IsRecommend);
  EXPECT_EQ(PlayerManager::PlayerModel().Money(), 700);
  ASSERT_EQ(home.LineupList->size(), 3u);
  EXPECT_EQ((*home.LineupList)[2].SortId, 1);
  EXPECT_EQ((*home.LineupList)[2].Purchased, 1);
  EXPECT_EQ((*home.LineupList)[2].Recommended, 0);
  EXPECT_TRUE(lines.Starts("state: shop Action=merchantbuy SortId=1 Price=300"));
}

// The product list recycles a few cells, each named after the entry it shows and holding one
// product cell; a purchase shows the list anew where the player had scrolled it.
TEST_F(DailyShopScenario, TheProductListNamesItsCellsAfterTheirEntriesAndKeepsItsScrollAfterAPurchase) {
  std::vector<MerchantLineupInfo> lineup;
  for (int32_t id = 1; id <= 9; ++id) {
    lineup.push_back(DailyShopEntry(id, 100, 0, id == 4 ? 1 : 0, {{11, 1}}));
    lineup.back().PackId = 100 + id;
  }
  home.LineupList = lineup;
  BringIn();
  DailyShopProductScrollPresenter* list = shop->_dailyShopProductScrollPresenter.get();
  ASSERT_NE(list, nullptr);
  world->Tick();
  auto names = [&] {
    std::vector<std::string> out;
    for (auto* c : list->ScrollView->ShownCells()) out.push_back(c->gameObject()->name());
    return out;
  };
  // 1280 wide for cells of 320: the first four entries and the one coming in.
  const std::vector<std::string> first = names();
  ASSERT_GE(first.size(), 4u);
  EXPECT_LT(first.size(), 9u) << "cells are reused, not one per entry";
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 4),
            (std::vector<std::string>{"Product1", "Product2", "Product3", "Product5"}))
      << "the entry bought before comes last";
  for (auto* c : list->ScrollView->ShownCells()) {
    EXPECT_EQ(c->ProductId(), 100 + (*c->CellData)->MerchantLineupInfoData.SortId);
    EXPECT_EQ(c->GetComponentsInChildren<DailyProductShopCellPresenter>(true).size(), 1u) << "one product cell, made once";
  }

  // Scrolled to the end, entry 3 is bought: the list stays at the end, entry 3 behind entry 4.
  list->ScrollView->SetHorizontalNormalizedPosition(1.0f);
  world->Ticks(2);  // the list learns its new first cell, then lays the cells out from it
  ASSERT_NE(shop->ProductCellOf(9), nullptr);
  EXPECT_EQ(shop->ProductCellOf(1), nullptr) << "scrolled out of view";
  // The handler alone: entry 3 lies out of view at the end of the list, where the purchase must
  // leave the scroll.
  shop->OnPurchaseButtonClicked(shop->ProductListData()[2]);
  auto* confirm = WaitActive<ItemDailyPurchaseConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(engine::testing::Tap(confirm->_okButton));
  ASSERT_NE(WaitActive<Popups::LudraScrollPopup>(), nullptr);
  EXPECT_EQ(Order(), (std::vector<int32_t>{1, 2, 5, 6, 7, 8, 9, 4, 3}));
  EXPECT_NEAR(list->ScrollView->horizontalNormalizedPosition(), 1.0f, 1e-3f);
  world->Ticks(2);
  ASSERT_FALSE(names().empty());
  EXPECT_EQ(names().back(), "Product3");
  EXPECT_TRUE(shop->ProductCellOf(3)->_view->_soldOutObj->activeSelf());

  // The one cell showing an entry is set up again with new data; an entry no cell shows is left.
  auto changed = std::make_shared<DailyShopProductCellData>(DailyShopEntry(8, 100, 0, 1, {{11, 1}}), nullptr);
  ASSERT_FALSE(shop->ProductCellOf(8)->_view->_soldOutObj->activeSelf());
  list->UpdateScrollViewData(changed);
  EXPECT_TRUE(shop->ProductCellOf(8)->_view->_soldOutObj->activeSelf());
  EXPECT_EQ(list->CellOf(1), nullptr);
  list->UpdateScrollViewData(std::make_shared<DailyShopProductCellData>(DailyShopEntry(1, 100, 0, 1, {{11, 1}}), nullptr));
  EXPECT_EQ(list->CellOf(1), nullptr);
}

TEST_F(DailyShopScenario, TheCompletionTextNamesThePresentBoxRewardsOnly) {
  RewardInfo gold(4, 0, 100, 1), stone(7, 0, 5, 1);
  EXPECT_EQ(DailyShopScreenPresenter::PurchaseCompleteText({}), "Bought.");
  EXPECT_EQ(DailyShopScreenPresenter::PurchaseCompleteText({gold, stone}),
            "Bought. See the box.\n\n" + ItemInfoUtility::GetItemName(4, 0) + "\n" + ItemInfoUtility::GetItemName(7, 0) + "\n");
}

TEST_F(DailyShopScenario, TooLittleMoneyAsksNothingOfTheServerAndAPackOfSeveralListsItsItems) {
  DataManager::MutablePlayerData().PlayerInfo.Money = 299;
  BringIn();
  Tap(3);
  auto* notEnough = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(notEnough, nullptr);
  EXPECT_EQ(notEnough->TitleText(), "Too little gold");
  EXPECT_EQ(Active<ItemDailyPurchaseConfirmPopup>(), nullptr);
  EXPECT_TRUE(engine::testing::Tap(notEnough->_okButton));

  DataManager::MutablePlayerData().PlayerInfo.Money = 300;  // exactly the price is enough
  Tap(3);
  ASSERT_NE(WaitActive<ItemDailyPurchaseConfirmPopup>(), nullptr);
  Active<ItemDailyPurchaseConfirmPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return Active<ItemDailyPurchaseConfirmPopup>() == nullptr; }));

  Tap(2);  // entry 2: two items
  auto* many = WaitActive<ItemDailyPurchaseConfirmPopup>();
  ASSERT_NE(many, nullptr);
  EXPECT_TRUE(many->_manyProductView->activeSelf());
  EXPECT_NE(many->_manyProductDescription->text().find("x3"), std::string::npos) << many->_manyProductDescription->text();
  EXPECT_EQ(many->_manyProductDescription->text().find("x1"), std::string::npos) << "a count of 1 shows the name alone";
  EXPECT_EQ(Sent("/merchant/buy"), 0);
}

TEST_F(DailyShopScenario, AnEndedLineupIsShownWithThePopupThatLeadsHome) {
  home.LimitTime = static_cast<int32_t>(kDailyShopFriday - 60);
  BringIn();
  auto* ended = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->TitleText(), "Sold out for today");
  EXPECT_EQ(ended->OkButtonFrameType(), ButtonFrameType::Positive);
  EXPECT_EQ(shop->View()->_changeProductTime->text(), "0m");
  EXPECT_EQ(shop->ProductListData().size(), 3u) << "the list is still built";
}

TEST_F(DailyShopScenario, LimitTimeZeroNeverEnds) {
  home.LimitTime = 0;
  BringIn();
  world->Ticks(10);
  EXPECT_EQ(Active<Popups::LudraSimplePopup>(), nullptr);
}

TEST_F(DailyShopScenario, TheSwitchButtonsFollowTheMixersAndTheirActionsAreReplacedAtEachBringIn) {
  BringIn();
  EXPECT_FALSE(shop->View()->_productButton->gameObject()->activeSelf()) << "no mixer, no sale: the products alone";
  EXPECT_FALSE(shop->View()->_mixerButton->gameObject()->activeSelf());
  EXPECT_FALSE(shop->View()->_materialSellButton->gameObject()->activeSelf());

  RecycleMixerInfo mixer;
  mixer.VorrelMixerId = 41;
  mixer.Step = 0;
  mixer.Point = 0;
  mixer.ResetCount = 0;
  ResponseShopTopnew top;
  top.RecycleMixerList = std::vector<RecycleMixerInfo>{mixer};
  // A later visit of the screen: the mixer list is built from the shop top, once.
  engine::GameObject* g =
      PopupLayout::MakeRect("DailyShopScreen2", engine::testing::MakeScreenCanvas("Canvas2")->transform(), {}, {1920, 920});
  shop = BuildDailyShopTab(g);
  world->Tick();
  BringIn(top);
  ASSERT_TRUE(shop->_dailyShopMixerView->CanRecycle());
  EXPECT_TRUE(shop->View()->_productButton->gameObject()->activeSelf());
  EXPECT_TRUE(shop->View()->_mixerButton->gameObject()->activeSelf());
  EXPECT_FALSE(shop->View()->_materialSellButton->gameObject()->activeSelf()) << "nothing for sale";
  const int listeners = shop->View()->_mixerButton->onClick.GetListenerCount();
  ASSERT_TRUE(Run(shop->OnMoveInEnumerator()));  // the tab brought in again
  EXPECT_EQ(shop->View()->_mixerButton->onClick.GetListenerCount(), listeners) << "replaced, not added";
  EXPECT_EQ(shop->View()->_productButton->onClick.GetListenerCount(), 1);

  // The product button comes back from the mixer to the products.
  shop->ShowMixerAction("");
  EXPECT_EQ(shop->TutorialNo(), DailyShopScreenPresenter::kMixerTutorial);
  EXPECT_TRUE(engine::testing::Tap(shop->View()->_productButton));
  EXPECT_EQ(shop->TutorialNo(), DailyShopScreenPresenter::kMerchantTutorial);
  world->Ticks(40);
  EXPECT_EQ(shop->View()->_productRoot->alpha(), 1.0f);
  EXPECT_EQ(shop->View()->_mixerRoot->alpha(), 0.0f);
}

TEST_F(DailyShopScenario, AVipPaysTheVipPriceUnlessItIsZeroAndSeesTheDiscountMark) {
  auto saved = PlayerDataAccessorHooks::VipFeatureOpen();
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  struct Case {
    bool vip;
    int32_t price, vipPrice, paid;
  };
  const Case cases[] = {{false, 300, 200, 300}, {true, 300, 200, 200}, {true, 300, 0, 300}, {true, 300, 400, 400}};
  for (const Case& c : cases) {
    auto& p = DataManager::MutablePlayerData();
    p.VipInfo.VipClass = 3;
    p.VipInfo.LimitTime = ServerTimeUtility::GetCurrentUnixTime() + (c.vip ? 3600 : -3600);
    EXPECT_EQ(DailyShopScreenPresenter::PriceOf(DailyShopEntry(1, c.price, c.vipPrice, 0, {{11, 1}})), c.paid)
        << c.vip << " " << c.vipPrice;
  }
  BringIn();
  Tap(1);  // still a VIP: entry 1 costs its VIP price
  auto* confirm = WaitActive<ItemDailyPurchaseConfirmPopup>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->_goldPriceText->text(), "200");
  EXPECT_TRUE(confirm->_vipDiscountImage->activeSelf());
  EXPECT_EQ(confirm->_oneProductView->transform()->localPosition(), ItemDailyPurchaseConfirmPopup::OneProductVipDiscountPosition);
  PlayerDataAccessorHooks::VipFeatureOpen() = saved;
}

TEST_F(DailyShopScenario, TheMerchantsMotionPairs) {
  struct Case {
    int32_t id;
    bool paired;
    CubismMotionSet first, second;
  };
  const Case cases[] = {{16, true, {1, 62, 21}, {3, 62, 21}},
                        {21, true, {2, -1, -1}, {1, -1, -1}},
                        {10, true, {2, 12, 11}, {3, 12, 11}},
                        {11, false, {}, {}}};
  for (const Case& c : cases) {
    auto pair = CubismMotionPresets::Find(c.id);
    ASSERT_EQ(pair.has_value(), c.paired) << c.id;
    if (!pair) continue;
    EXPECT_EQ(pair->first, c.first) << c.id;
    EXPECT_EQ(pair->second, c.second) << c.id;
  }
  BringIn();
  EXPECT_FALSE(shop->GetCubismCharacterInitialParametor()) << "merchant 11 has no pair: no character stands";
  home.MerchantCharacterId = 17;
  shop->SetMerchantInfoData(home);
  auto talk = shop->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->CharacterData.CharacterId, 17);
  EXPECT_EQ(talk->CharacterData.CubismCharacterPosition, (engine::Vector2{-450, -10}));
  EXPECT_EQ(talk->AnimationData.BodyAnimId, 3);
  EXPECT_EQ(talk->AnimationData.EyeAnimId, 32);
}

}  // namespace
}  // namespace Ludra
