// The tabbed shop: which tab opens first, the hand-over of the shop top answer to each tab, the
// settlement button per tab, the same-tab press, the back handling for the footer and the home
// merchant entries, the fund-settlement page, and changes asked for while one runs.
#include "client/features/shop/ui/common_shop_screen.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/shop/ui/daily_shop_screen.h"
#include "client/features/shop/ui/exchange_screens.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/shop/ui/shop_install.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// The home screen the shop's back leads to; it only records that it was reached.
class ShopTestHomeScreen : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
};

// A package is sold out when it has a limit and nothing remains: limit 2 with 0 left is sold out,
// while limit 0 means unlimited, whatever the remaining count says.
ShopPackageInfo ShopTestPackage(int32_t id, int32_t limitBuy, int32_t remain) {
  ShopPackageInfo p;
  p.ShopPackageId = id;
  p.Category = 1;
  p.LimitBuy = limitBuy;
  p.LimitBuyRemain = remain;
  return p;
}

// A shop top answer whose recommended group holds the given packages (none: no group at all).
ResponseShopTopnew ShopTestTop(std::optional<std::vector<ShopPackageInfo>> recommended) {
  ResponseShopTopnew r;
  // No value leaves `RecommendInfo` unset, which is a different case from a group whose packages
  // are all sold out.
  if (recommended) {
    r.RecommendInfo.emplace();
    r.RecommendInfo->ShopPackageList = std::move(recommended);
  }
  r.PackInfo.emplace();
  // A marker value: a tab that received 7 got this answer, not data kept from somewhere else.
  r.PointBalanceVelk = 7;
  return r;
}

// Each test enters the shop through a real screen move and waits in `Arrive` until both the screen
// change and the inner tab change are over. After that it presses buttons through `Press` and
// reads the counters the tabs keep.
class CommonShopScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // The exchange tab lists the exchanges of the master: none here.
    MasterDataEnvironment::Reset();
    // Written to the path and with the key that the database class itself reports, so the normal
    // read path opens it. The table exists but has no rows.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterMedalExchange>({})}, MasterDataDatabase::MasterDbFilePath(),
                             CryptDatabaseSettings::CipherKey());
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    // Holds just the key of the fund-settlement title; the last test compares the page's title
    // with this text.
    Localization::LoadTable("Japanese", "Key,Japanese\nShopFundSettlementPopupTitle,資金決済法に基づく表示\n");
    InstallShop();
    const std::string home(ScreenNameText(ScreenName::MyPageScreen));
    engine::Templates::Register(home, [home] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<ShopTestHomeScreen>(home, view);
    });
    // Home's merchant: an empty lineup that never ends.
    merchant.LimitTime = 0;
    // Installed after `InstallShop`, as is the request below, so nothing that call sets up can
    // replace them.
    ShopEntryServices::Get().merchantInfo = [this] { return &merchant; };
    // Stands in for the protocol client, so that each request is counted and gets whatever
    // `nextTop` holds.
    CommonShopScreenServices::Get().requestTop = [this](std::function<void(const ResponseShopTopnew&)> answered) {
      return Answer(std::move(answered));
    };
    world.Tick();
  }
  // Runs while `world` is still alive, since the fixture's members are destroyed only after it
  // returns.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  MerchantInfo merchant;

  // The shop top answer comes a frame after the request, as from the transport.
  engine::Steps Answer(std::function<void(const ResponseShopTopnew&)> answered) {
    ++requests;
    // `nextTop` is read after this wait, so the answer is what it holds a frame later. `answered`
    // is taken by value because the coroutine must still own it when it resumes.
    co_yield engine::NextFrame{};
    answered(nextTop);
  }

  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Enters the shop as the footer does (the recommended tab asked for).
  CommonShopScreenPresenter* EnterFromFooter() {
    MoveScreenOptions<> p{.dispose = true};
    // Uses the footer's own hook, so the wanted tab is set on the shop the same way as from a real
    // footer press.
    p.sendParam = [](ScreenPresenterBase* shop) {
      NewFooterPresenter::Services().shopTargetTab(shop, ScreenName::RecommendedShopScreen);
    };
    M()->MoveScreen(ScreenName::CommonShopScreen, std::move(p));
    return Arrive();
  }
  CommonShopScreenPresenter* Arrive() {
    CommonShopScreenPresenter* shop = nullptr;
    // The shop being the current screen is not enough: the transition must be over, a tab must be
    // current inside it, and no tab change may be running. A null result means the last check
    // found some other screen.
    world.TickUntil(
        [&] {
          shop = dynamic_cast<CommonShopScreenPresenter*>(M()->CurrentScreen());
          return shop && !M()->IsScreenChanging() && shop->View()->CurrentScreen() && !shop->IsTabChanging();
        },
        600);
    if (shop) Settle();
    return shop;
  }
  // Lets a tab's bring-in run to its end.
  void Settle() { world.Ticks(90); }
  // Presses a tab button and waits for the change to end.
  void Press(CommonShopScreenPresenter* shop, SwitchButton* button) {
    // The tap goes to the tint button behind the switch button. When a press starts no tab change
    // there is nothing to wait for, and `Settle` alone gives its effects time to play out.
    EXPECT_TRUE(engine::testing::Tap(button->_button));
    world.TickUntil([&] { return !shop->IsTabChanging(); }, 300);
    Settle();
  }
  // The cast gives access to the counters and received data the tests read; it yields null when no
  // tab is current.
  static ShopTabScreenBase* Current(CommonShopScreenPresenter* shop) {
    return dynamic_cast<ShopTabScreenBase*>(shop->View()->CurrentScreen());
  }
  template <class T>
  static T* Tab(CommonShopScreenPresenter* shop, ScreenName name) {
    return dynamic_cast<T*>(shop->View()->GetOpenShopLudraScreen(name));
  }

  Zel::UI::testing::GameWorld world;
  // One package with one left to buy, so a footer entry opens the recommended tab unless a test
  // changes this.
  ResponseShopTopnew nextTop = ShopTestTop(std::vector<ShopPackageInfo>{ShopTestPackage(1, 1, 1)});
  int32_t requests = 0;
};

// The cases fix the rule for leaving the recommended tab: only a group in which each package has a
// limit and none left sends the player to the pack tab. With limits 2 and 1 and remains 0 and 1,
// the second package can still be bought, so the recommended tab stays.
TEST_F(CommonShopScreenTest, TheFooterEntryOpensTheRecommendedTabOrThePackTabWhenAllIsBought) {
  struct Case {
    const char* what;
    std::optional<std::vector<ShopPackageInfo>> recommended;
    ScreenName opened;
  };
  const Case cases[] = {
      {"one left to buy", std::vector<ShopPackageInfo>{ShopTestPackage(1, 2, 0), ShopTestPackage(2, 1, 1)},
       ScreenName::RecommendedShopScreen},
      {"every package sold out", std::vector<ShopPackageInfo>{ShopTestPackage(1, 2, 0), ShopTestPackage(2, 1, 0)},
       ScreenName::ShopScreen},
      {"an unlimited package", std::vector<ShopPackageInfo>{ShopTestPackage(1, 0, 0)}, ScreenName::RecommendedShopScreen},
      {"no recommended group", std::nullopt, ScreenName::RecommendedShopScreen},
  };
  for (const Case& c : cases) {
    // The kept answer is static and outlives a visit, so it is dropped here; otherwise the data of
    // the previous case could satisfy the checks.
    CommonShopScreenPresenter::ApiData().reset();
    nextTop = ShopTestTop(c.recommended);
    CommonShopScreenPresenter* shop = EnterFromFooter();
    ASSERT_NE(shop, nullptr) << c.what;
    ShopTabScreenBase* tab = Current(shop);
    ASSERT_NE(tab, nullptr) << c.what;
    EXPECT_EQ(tab->GetScreenName(), c.opened) << c.what;
    // The tab got the entry's answer, with no caller context.
    ASSERT_TRUE(tab->ReceivedApiData().has_value()) << c.what;
    EXPECT_EQ(tab->ReceivedApiData()->PointBalanceVelk, 7) << c.what;
    EXPECT_EQ(tab->ReceivedContext(), nullptr) << c.what;
    // Also holds in the sold-out case: the tab remembered is the one really opened, the pack tab,
    // not the recommended one that was asked for.
    EXPECT_EQ(shop->View()->InitOpenScreen(), tab) << c.what;
    EXPECT_EQ(Current(shop)->gameObject()->activeSelf(), true) << c.what;
    EXPECT_FLOAT_EQ(shop->View()->screenCanvasGroup->alpha(), 1.0f) << c.what;
    // Leave for home between the cases.
    M()->MoveScreen(ScreenName::MyPageScreen, {.dispose = true});
    // The next case needs a fresh entry, so the move home has to finish first.
    world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::MyPageScreen && !M()->IsScreenChanging(); }, 600);
  }
}

// The recommended tab comes last in the table because it is already open on entry. The five other
// tabs are visited in between, which makes its press a true second bring-in.
TEST_F(CommonShopScreenTest, EachTabMarksItsButtonSetsTheSettlementButtonAndIsInitialisedAgainOnEveryBringIn) {
  CommonShopScreenPresenter* shop = EnterFromFooter();
  ASSERT_NE(shop, nullptr);
  CommonShopScreenView* v = shop->View();
  struct Case {
    SwitchButton* button;
    ScreenName tab;
    bool settlement;
  };
  const Case cases[] = {
      {v->PackTabButton.get(), ScreenName::ShopScreen, true},
      {v->StoneTabButton.get(), ScreenName::StoneShopScreen, true},
      {v->ExchangeTabButton.get(), ScreenName::ExchangeTopScreen, false},
      {v->DailyShopTabButton.get(), ScreenName::DailyShopScreen, false},
      {v->RecycleMixerTabButton.get(), ScreenName::RecycleMixerScreen, false},
      {v->RecommendedTabButton.get(), ScreenName::RecommendedShopScreen, true},
  };
  ShopTabScreenBase* first = Current(shop);
  ASSERT_EQ(first->InitializeCount(), 1);
  std::vector<std::string> seen;
  // Set after the entry, so only the six presses below are recorded and the first line is the pack
  // tab's.
  SeeLine::Sink() = [&](const std::string& line) { seen.push_back(line); };
  for (const Case& c : cases) {
    ShopTabScreenBase* before = Current(shop);
    // The count grows over the whole visit, so the check compares against the value from just
    // before the press.
    const int32_t leaves = before->LeaveCount();
    Press(shop, c.button);
    ShopTabScreenBase* now = Current(shop);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetScreenName(), c.tab);
    EXPECT_EQ(before->LeaveCount(), leaves + 1) << "the tab left ran its leave step";
    EXPECT_FALSE(before->gameObject()->activeSelf());
    EXPECT_EQ(v->IsSettlementButtonShown(), c.settlement) << ScreenNameText(c.tab);
    // Checks all six buttons, so a selected image left on from the previous tab fails too.
    for (SwitchButton* b : v->TabButtons()) EXPECT_EQ(b->_switchImage->gameObject()->activeSelf(), b == c.button);
    EXPECT_EQ(M()->CurrentScreenName(), ScreenName::CommonShopScreen) << "tabs change inside the shop";
  }
  // The recommended tab came in a second time: initialised and handed the kept answer again.
  EXPECT_EQ(first->InitializeCount(), 2);
  // Two hand-overs against a single request: the second one reuses the kept answer.
  EXPECT_EQ(first->SetApiDataCount(), 2);
  EXPECT_EQ(v->InitOpenScreen(), first) << "the first tab of the visit stays remembered";
  EXPECT_EQ(requests, 1) << "the shop top is asked once per visit";
  // The sink refers to the local `seen`, so it must be gone before that vector is.
  SeeLine::Sink() = nullptr;
  // Stops the test on a wrong count, because `front` and `back` may not be called on an empty
  // vector.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen.front(), "see: shop tab ShopScreen");
  EXPECT_EQ(seen.back(), "see: shop tab RecommendedShopScreen");
}

// Three outcomes of pressing the tab already shown: at its top nothing happens, a tab with its own
// same-tab action returns to its top by itself, and a tab without one is left and brought in
// again.
TEST_F(CommonShopScreenTest, ThePressOfTheTabShownRunsItsSameTabEventAndLeavesOnlyWhenTheTabIsNotAtItsTop) {
  CommonShopScreenPresenter* shop = EnterFromFooter();
  ASSERT_NE(shop, nullptr);
  CommonShopScreenView* v = shop->View();

  // At its top: the press changes nothing.
  ShopTabScreenBase* recommended = Current(shop);
  Press(shop, v->RecommendedTabButton.get());
  EXPECT_EQ(recommended->LeaveCount(), 0);
  EXPECT_EQ(recommended->InitializeCount(), 1);

  // The exchange's item list: the same-tab press goes back to its top, and that is all.
  Press(shop, v->ExchangeTabButton.get());
  auto* exchange = Tab<ExchangeTopScreenPresenter>(shop, ScreenName::ExchangeTopScreen);
  // The master has no exchanges to choose from, so the item list is switched on directly to put
  // the tab away from its top.
  exchange->exchangeItemListScreenPresenter->gameObject()->SetActive(true);
  Press(shop, v->ExchangeTabButton.get());
  // Closing the list may take longer than `Press` waits. The check is repeated below because this
  // wait also ends at its limit.
  world.TickUntil([&] { return !exchange->IsItemListShown(); }, 600);
  EXPECT_FALSE(exchange->IsItemListShown());
  EXPECT_EQ(exchange->LeaveCount(), 0);
  // One from the entry and one from the list's back. The leave count of 0 shows that the container
  // did not change tabs.
  EXPECT_EQ(exchange->InitializeCount(), 2) << "the item list's back brings the tab in again, within the tab";

  // The daily shop has no same-tab action: away from its top it is left and brought in again.
  Press(shop, v->DailyShopTabButton.get());
  auto* daily = Tab<DailyShopScreenPresenter>(shop, ScreenName::DailyShopScreen);
  daily->IsMixer = true;  // a mixer's materials shown
  daily->_dailyShopMixerView->CurrentState = DailyShopMixerView::State::Select;
  Press(shop, v->DailyShopTabButton.get());
  // Unlike the exchange tab, this one goes through the container's full change: one leave, and a
  // second initialise on top of the first.
  EXPECT_EQ(daily->LeaveCount(), 1);
  EXPECT_EQ(daily->InitializeCount(), 2);
  EXPECT_EQ(Current(shop), daily);
}

TEST_F(CommonShopScreenTest, TheMerchantEntryOpensTheDailyShopAndItsBackReturnsHomeWithTheReturnFlag) {
  ScreenPresenterBase* returnedTo = nullptr;
  ShopEntryServices::Get().returnFromMerchant = [&](ScreenPresenterBase* home) { returnedTo = home; };
  // The hook is called on the shop before it opens. It takes the place of the footer's tab choice:
  // the shop opens on the daily tab and its model is marked as entered from the merchant.
  M()->MoveScreen(ScreenName::CommonShopScreen, {.dispose = true, .sendParam = [](ScreenPresenterBase* shop) {
                                                   ShopEntryServices::Get().merchantEntry(shop);
                                                 }});
  CommonShopScreenPresenter* shop = Arrive();
  ASSERT_NE(shop, nullptr);
  auto* daily = Tab<DailyShopScreenPresenter>(shop, ScreenName::DailyShopScreen);
  EXPECT_EQ(Current(shop), daily);
  EXPECT_TRUE(shop->ShopModel()->IsInScreenMyPageCharacterTap);

  // With something for the tab to close, the back press stays in the shop.
  daily->_dailyShopMixerView->CurrentState = DailyShopMixerView::State::Select;
  // The current tab is asked first. As it has a selection to close, it uses up the press, and the
  // shop neither moves nor reports a return.
  shop->OnBackScreen();
  world.Ticks(60);
  EXPECT_EQ(daily->_dailyShopMixerView->CurrentState, DailyShopMixerView::State::Top) << "back to the mixer list";
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::CommonShopScreen);
  EXPECT_EQ(returnedTo, nullptr);

  // Then it goes home, and home is told the shop was the merchant's.
  shop->AndroidBack();
  world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::MyPageScreen && !M()->IsScreenChanging(); }, 600);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::MyPageScreen);
  // The callback gets the home presenter that was reached, not the shop that was left.
  EXPECT_NE(dynamic_cast<ShopTestHomeScreen*>(returnedTo), nullptr);
}

// The counterpart of the merchant entry: the current tab again has the first say on a back press,
// but going home must not report a return from the merchant.
TEST_F(CommonShopScreenTest, TheBackOfAFooterEntryAsksTheCurrentTabThenGoesBackThroughTheFirstTab) {
  bool returnedFromMerchant = false;
  ShopEntryServices::Get().returnFromMerchant = [&](ScreenPresenterBase*) { returnedFromMerchant = true; };
  CommonShopScreenPresenter* shop = EnterFromFooter();
  ASSERT_NE(shop, nullptr);
  // Moves away from the first tab, so the back press has to be routed to the tab now shown.
  Press(shop, shop->View()->RecycleMixerTabButton.get());
  auto* mixer = Tab<RecycleMixerShopScreenPresenter>(shop, ScreenName::RecycleMixerScreen);
  mixer->_dailyShopMixerView->CurrentState = DailyShopMixerView::State::Select;  // a mixer's materials shown
  shop->OnBackScreen();
  world.Ticks(60);
  EXPECT_EQ(mixer->_dailyShopMixerView->CurrentState, DailyShopMixerView::State::Top) << "the mixer's selection closed first";
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::CommonShopScreen);
  // The same-tab press leaves the selection too, and the tab stays.
  mixer->_dailyShopMixerView->CurrentState = DailyShopMixerView::State::Select;
  // The mixer tab has a same-tab action, so it returns to its list without being left; the daily
  // shop in the same state is left and brought in again.
  Press(shop, shop->View()->RecycleMixerTabButton.get());
  EXPECT_EQ(mixer->_dailyShopMixerView->CurrentState, DailyShopMixerView::State::Top);
  EXPECT_EQ(mixer->LeaveCount(), 0);

  // The selection is closed by now, so the tab does not take the press and the shop is left for
  // home.
  shop->OnBackScreen();
  world.TickUntil([&] { return M()->CurrentScreenName() == ScreenName::MyPageScreen && !M()->IsScreenChanging(); }, 600);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::MyPageScreen);
  EXPECT_FALSE(returnedFromMerchant);
}

// `GachaScreen` is a valid screen name but belongs to no shop tab, so the lookup finds nothing and
// the first tab is shown in its place.
TEST_F(CommonShopScreenTest, AnUnknownTabShowsTheFirstTabAndAChangeAskedForDuringOneIsIgnored) {
  MoveScreenOptions<> p{.dispose = true};
  p.sendParam = [](ScreenPresenterBase* shop) { NewFooterPresenter::Services().shopTargetTab(shop, ScreenName::GachaScreen); };
  M()->MoveScreen(ScreenName::CommonShopScreen, std::move(p));
  CommonShopScreenPresenter* shop = Arrive();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Current(shop)->GetScreenName(), ScreenName::RecommendedShopScreen);
  // The lit button follows the tab really opened; the name asked for has no button of its own.
  EXPECT_TRUE(shop->View()->RecommendedTabButton->_switchImage->gameObject()->activeSelf());

  // The container's own name stands for the first tab too.
  shop->ChangeTabScreen(ScreenName::StoneShopScreen);
  // No frame passes between the two calls, so the first change is still running. The second is
  // dropped, not queued: the stone tab is still current after everything has settled.
  shop->ChangeTabScreen(ScreenName::ExchangeTopScreen);  // while the first runs
  world.TickUntil([&] { return !shop->IsTabChanging(); }, 300);
  Settle();
  EXPECT_EQ(Current(shop)->GetScreenName(), ScreenName::StoneShopScreen);
  shop->ChangeTabScreen(ScreenName::CommonShopScreen);
  world.TickUntil([&] { return !shop->IsTabChanging(); }, 300);
  Settle();
  EXPECT_EQ(Current(shop)->GetScreenName(), ScreenName::RecommendedShopScreen);
}

TEST_F(CommonShopScreenTest, AnEmptyAnswerKeepsTheLastDataAndTheSettlementButtonOpensThePaymentPage) {
  // Stands for the data of an earlier visit. Its 41 differs from the 7 of the usual answer, so the
  // check below can tell which one reached the tab.
  CommonShopScreenPresenter::ApiData() = ShopTestTop(std::nullopt);
  CommonShopScreenPresenter::ApiData()->PointBalanceVelk = 41;
  // A default-made answer is the empty one, which must not replace the kept data.
  nextTop = ResponseShopTopnew{};
  CommonShopScreenPresenter* shop = EnterFromFooter();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Current(shop)->ReceivedApiData()->PointBalanceVelk, 41);

  // The entry ends on the recommended tab, one of the three that show this button.
  EXPECT_TRUE(engine::testing::Tap(shop->View()->SettlementButton));
  Popups::WebViewPopup* page = nullptr;
  world.TickUntil(
      [&] {
        // A popup can exist before it has finished opening, so only one in the active state
        // counts.
        for (auto* p : engine::FindObjectsOfType<Popups::WebViewPopup>())
          if (p->CurrentState() == PopupState::Active) page = p;
        return page != nullptr;
      },
      300);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Title(), "資金決済法に基づく表示");
  EXPECT_EQ(page->Url(), Popups::ServiceUrlTable::PaymentUrl());
}

}  // namespace
}  // namespace Ludra
