/*
 * Drives the shop side popups, the choice popups and the web view popup through a ticking game
 * world, then checks the page addresses built by the URL table. The fixture registers templates
 * and a small text table. A popup test opens a popup, waits until it is Active, acts on it, and
 * waits until no object of its type is left before opening the next one. The stone count, the page
 * source and the URL settings are reached through static accessors, so a value set in one step
 * still holds in the steps after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_config.h"
#include "client/net/api/api_services.h"
#include "client/screens/popups/choice_popups.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/loading_views.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/webview/web_view.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;
using namespace Ludra::Popups;
using Zel::UI::Popup::PopupState;

namespace {

// Simulated seconds per tick: a wait of 200 ticks covers 10 simulated seconds, one of 20 ticks
// covers 1.
constexpr double kDt = 0.05;

class ShopSidePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Popups::RegisterCommonPopupTemplates();
    RegisterShopSidePopupTemplates();
    // The labels and messages the tests expect are the values of this table, so a changed text
    // here needs the same change in the expectations.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nSimplePopupTextBtn_Yes,はい\nSimplePopupTextBtn_No,いいえ\n"
                            "ColorPaidText,有償\nColorFreeText,無償\nHavingText,所持\nHavingPaidText,有償所持\n"
                            "ConsumeText,消費\nConsumePaidText,有償消費\nTermsOfServiceTitle,利用規約\n"
                            "StonePurchaseConfirmPopupTotalStoneShortageMessage,足りません\n"
                            "StonePurchaseConfirmPopupPaidStoneShortageMessage,有償が足りません\n");
  }
  // Ticks until an object of the type is Active and returns it, or null when the ticks run out, so
  // callers assert on the result before using it. The scan does not stop at the first hit: with
  // several Active at once, the last one found is returned.
  template <class T>
  T* WaitActive() {
    T* found = nullptr;
    world.TickUntil(
        [&] {
          for (T* p : engine::FindObjectsOfType<T>())
            if (p->CurrentState() == PopupState::Active) found = p;
          return found != nullptr;
        },
        200, kDt);
    return found;
  }
  // Waits for the objects themselves to be gone, not merely for the popup to leave the Active
  // state. Without this wait, the next WaitActive of the same type could return the popup that is
  // still closing.
  template <class T>
  bool WaitNone() {
    return world.TickUntil([] { return engine::FindObjectsOfType<T>().empty(); }, 200, kDt);
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(ShopSidePopupTest, StoneShortageShowsTheCountsOfItsTypeAndLeadsToTheStoneShop) {
  struct Case {
    StonePurchaseConfirmPopup::ShortageType type;
    const char *having, *message, *consume;
  };
  int32_t stones = 120;
  // The source captures the variable by reference, so a later assignment to stones changes what
  // the shop reads without installing a new source.
  StoneShopPopup::StoneCountSource() = [&] { return stones; };
  for (Case c : {Case{StonePurchaseConfirmPopup::ShortageType::TotalStone, "所持", "足りません", "消費"},
                 Case{StonePurchaseConfirmPopup::ShortageType::PaidStone, "有償所持", "有償が足りません", "有償消費"}}) {
    // Both cases pass the same numbers, 1234 paid, 56 free and 3000 to consume. Only the labels
    // and the message may differ by shortage type; the counts must read the same, with thousands
    // separators.
    ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(c.type, "不足", 1234, 56, 3000);
    auto* p = WaitActive<StonePurchaseConfirmPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TitleText(), "不足");
    EXPECT_EQ(p->HavingText(), "有償:1,234  無償:56");
    EXPECT_EQ(p->ConsumeText(), "3,000");
    EXPECT_EQ(p->HavingLabel(), c.having);
    EXPECT_EQ(p->ShortageMessage(), c.message);
    EXPECT_EQ(p->ConsumeLabel(), c.consume);
    EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    auto* shop = WaitActive<StoneShopPopup>();
    ASSERT_NE(shop, nullptr);
    // The shop compares the current count with the one it opened at: 120 against 120 is the same,
    // 200 against 120 is not.
    EXPECT_TRUE(shop->IsSameStoneCount());
    stones = 200;  // bought while open
    EXPECT_FALSE(shop->IsSameStoneCount());
    shop->Close();
    ASSERT_TRUE(WaitNone<StoneShopPopup>());
    // The confirm popup has to be gone as well, because the second case waits for a popup of this
    // same type.
    ASSERT_TRUE(WaitNone<StonePurchaseConfirmPopup>());
    // Puts the count back so that the second case also opens its shop at 120.
    stones = 120;
  }
}

TEST_F(ShopSidePopupTest, WebViewPagesOpenAndCloseWithTheirPopupAtTheirDepth) {
  ShopSidePopupOpeners::OpenTermsServicePopup();
  auto* terms = WaitActive<WebViewPopup>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->GetDepthPriority(), DepthPriority::Front);
  EXPECT_EQ(terms->Title(), "利用規約");
  ASSERT_TRUE(sdk::webview::WebView::IsOpen());
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), ServiceUrlTable::ServiceUrl());
  terms->Close();
  ASSERT_TRUE(WaitNone<WebViewPopup>());
  EXPECT_FALSE(sdk::webview::WebView::IsOpen());

  ShopSidePopupOpeners::OpenPrivacyPolicyPopup();
  auto* privacy = WaitActive<WebViewPopup>();
  ASSERT_NE(privacy, nullptr);
  // The privacy page sits at Normal depth, while the terms page above was at Front, though both
  // use the same popup class.
  EXPECT_EQ(privacy->GetDepthPriority(), DepthPriority::Normal);
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), ServiceUrlTable::PublisherPrivacyPolicyUrl());
  // The back key on the page's first page closes the popup; with history it goes back only.
  sdk::webview::WebView::PageSource() = [](const std::string&) {
    // Each load is answered with the same page holding one link, so index 0 is there to tap and
    // following it creates history.
    sdk::webview::PageAnswer page;
    page.html = "<a href=\"/more\">more</a>";
    return page;
  };
  // The anchors exist only after the page has loaded, so the tap has to wait for them.
  world.TickUntil([] { return !sdk::webview::WebView::Document().anchors.empty(); }, 20, kDt);
  ASSERT_TRUE(sdk::webview::WebView::TapLink(0));
  world.TickUntil([] { return !sdk::webview::WebView::IsLoading(); }, 20, kDt);
  sdk::webview::WebView::PressBackKey();
  // One tick gives a close begun by the back key the chance to show in the state before the check
  // that the popup is still Active.
  world.Tick(kDt);
  EXPECT_EQ(privacy->CurrentState(), PopupState::Active);
  // Returns to the first page, where no history is left, so the next back key press must close the
  // popup.
  sdk::webview::WebView::GoBack();
  world.TickUntil([] { return !sdk::webview::WebView::IsLoading(); }, 20, kDt);
  sdk::webview::WebView::PressBackKey();
  EXPECT_TRUE(WaitNone<WebViewPopup>());
  EXPECT_FALSE(sdk::webview::WebView::IsOpen());

  // Closed while its page still loads: the loading indicator goes with it.
  sdk::webview::WebView::PageSource() = nullptr;
  // Holding the load keeps the popup in its loading state long enough to observe the indicator and
  // to close in the middle of it.
  sdk::webview::WebView::HoldLoads(true);
  ShopSidePopupOpeners::OpenPrivacyPolicyPopup();
  auto* loading = WaitActive<WebViewPopup>();
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->IsShowLoading());
  // The indicator belongs to the UI root and not to the popup, so its removal has to be checked
  // separately after the popup is gone.
  EXPECT_TRUE(UIRootManager::Instance()->GetLoadingBarPresenter()->IsViewScreenActive());
  loading->Close();
  ASSERT_TRUE(WaitNone<WebViewPopup>());
  EXPECT_FALSE(UIRootManager::Instance()->GetLoadingBarPresenter()->IsViewScreenActive());
  sdk::webview::WebView::HoldLoads(false);

  int closed = 0;
  WebViewPopup::CreatePopup("お知らせ", "https://notice.example/", [&] { ++closed; });
  auto* notice = WaitActive<WebViewPopup>();
  ASSERT_NE(notice, nullptr);
  notice->Close();
  ASSERT_TRUE(WaitNone<WebViewPopup>());
  // The callback has run exactly once by the time the popup object is gone.
  EXPECT_EQ(closed, 1);
}

TEST_F(ShopSidePopupTest, StoreReviewRunsItsTwoActionsAndItsDestroyedAction) {
  std::vector<std::string> calls;
  for (bool ok : {true, false}) {
    ShopSidePopupOpeners::OpenStoreReviewPopup([&] { calls.push_back("store"); }, [&] { calls.push_back("help"); },
                                               [&] { calls.push_back("gone"); });
    auto* p = WaitActive<StoreReviewPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetDepthPriority(), DepthPriority::Front);
    EXPECT_TRUE(p->IsNoButtonShown());
    EXPECT_TRUE(engine::testing::Tap(ok ? p->_okButton : p->_noButton));
    ASSERT_TRUE(WaitNone<StoreReviewPopup>());
  }
  // The order matters: the tapped button's action comes before the destroyed action in both
  // rounds, and the other button's action does not run.
  EXPECT_EQ(calls, (std::vector<std::string>{"store", "gone", "help", "gone"}));
}

}  // namespace

namespace {

TEST_F(ShopSidePopupTest, AChoiceRunsItsListenerOnceAndClosesThePopup) {
  // The fixture does not register the choice templates, so this test does it before creating any.
  RegisterChoicePopupTemplates();
  std::vector<int> chosen;
  for (size_t choice : {0u, 1u, 2u}) {
    // The listeners are set in the setup callback, before Open, so they are in place when the
    // popup becomes Active.
    auto* p = LudraPopupManager::CreateOncePopup<MyPageQuestChoicePopup>(
        MyPageQuestChoicePopup::PrefabPath, [&](MyPageQuestChoicePopup* q) {
          q->Initialize();
          q->OnStoryButtonClickedListener = [&] { chosen.push_back(0); };
          q->OnSingleButtonClickedListener = [&] { chosen.push_back(1); };
          q->OnTreasureHouseButtonClickedListener = [&] { chosen.push_back(2); };
        });
    p->Open();
    ASSERT_EQ(WaitActive<MyPageQuestChoicePopup>(), p);
    // The index selects the listener: 0 story, 1 single, 2 treasure house, matching the numbers
    // pushed above.
    p->OnChoice(choice);
    ASSERT_TRUE(WaitNone<MyPageQuestChoicePopup>());
  }
  EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2}));
  auto* multi = LudraPopupManager::CreateOncePopup<MyPageMultiChoicePopup>(
      MyPageMultiChoicePopup::PrefabPath,
      [&](MyPageMultiChoicePopup* q) { q->OnRoomJoinButtonClickedListener = [&] { chosen.push_back(9); }; });
  multi->Open();
  ASSERT_EQ(WaitActive<MyPageMultiChoicePopup>(), multi);
  multi->OnChoice(0);  // no listener set: only closes
  ASSERT_TRUE(WaitNone<MyPageMultiChoicePopup>());
  // Still the three earlier entries: choice 0 is not the room join button, so its listener did not
  // push 9.
  EXPECT_EQ(chosen.size(), 3u);
}

}  // namespace

namespace {

TEST(ServiceUrl, StaticPagesCarryTheOsNameOnlyWhereAsked) {
  engine::TestWorld world;
  EXPECT_EQ(ServiceUrlTable::PaymentUrl(), "https://web.ludra.invalid/terms/index.html?id=settlementlaw&os=android");
  EXPECT_EQ(ServiceUrlTable::ServiceUrl(), "https://web.ludra.invalid/terms/index.html?id=termsofservice&os=android");
  EXPECT_EQ(ServiceUrlTable::HelpUrl(), "https://web.ludra.invalid/help/index.html");
  EXPECT_EQ(ServiceUrlTable::HelpQAUrl(), "https://web.ludra.invalid/help/index.html#QA");
  EXPECT_EQ(ServiceUrlTable::VipTrialUrl(), "https://web.ludra.invalid/help/index.html#vip");
  EXPECT_EQ(ServiceUrlTable::ConvertToStaticWebViewUrl("help/index.html#QA", "ios"),
            "https://web.ludra.invalid/help/index.html?os=ios#QA")
      << "the OS stays in the query, before the fragment";
  EXPECT_EQ(ServiceUrlTable::PublisherPrivacyPolicyUrl(), "https://publisher.ludra.invalid/privacy");
  EXPECT_EQ(ServiceUrlTable::OfficialSiteUrl(), "https://www.ludra.invalid/");

  // Every call reads the settings afresh.
  WebPageUrlConfig::Current().StaticWevViewUrl_Release = "http://127.0.0.1:8443/web";
  // Only the base comes from the setting; the page path is still appended to it.
  EXPECT_EQ(ServiceUrlTable::HelpUrl(), "http://127.0.0.1:8443/web/help/index.html");
}

TEST(ServiceUrl, ApiPagesFollowTheHandedOutHostAndNameThePlayer) {
  engine::TestWorld world;
  // The space and the ampersand have to arrive as %20 and %26, otherwise the code would break off
  // or start another query parameter.
  DataManager::MutablePlayerData().PlayerCode = std::string("P 1&x");
  EXPECT_EQ(ServiceUrlTable::InformationTopUrl(), "https://api.ludra.invalid/webview/information/list?player_code=P%201%26x");
  EXPECT_EQ(ServiceUrlTable::ConvertToGachaProvidingUrl(0),
            "https://api.ludra.invalid/webview/gacha/rate?gacha_id=0&player_code=P%201%26x");
  EXPECT_EQ(ServiceUrlTable::ConvertToInformationDetailUrl("12&gacha_id=9"),
            "https://api.ludra.invalid/webview/information/detail?id=12%26gacha_id%3D9&player_code=P%201%26x")
      << "an id stays one value";

  // From here the API pages use the handed-out host name in place of the default one.
  ASSERT_TRUE(ApiServices::Session().GetServerData().SetManageCheckHost("api7", 1));
  EXPECT_EQ(ServiceUrlTable::ConvertToApiServerUrl("webview/information/list"),
            "https://api7.ludra.invalid/webview/information/list");
  EXPECT_EQ(ServiceUrlTable::ConvertToGachaProvidingUrl(31),
            "https://api7.ludra.invalid/webview/gacha/rate?gacha_id=31&player_code=P%201%26x");
  // Clearing the handed-out host brings the configured API address back.
  ApiServices::Session().GetServerData().SetManageCheckHost("", -1);
  EXPECT_EQ(ServiceUrlTable::ConvertToApiServerUrl("x"), "https://api.ludra.invalid/x");
}

}  // namespace
