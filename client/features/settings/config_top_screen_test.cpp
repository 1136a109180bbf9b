// The settings screen: its menu entries, the help page's support mail, the batch download with
// nothing to fetch, and the arrival through an achievements mission link.
#include "client/features/settings/config_top_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/features/settings/settings_install.h"
#include "client/platform/store_review.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/movie_screen.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_setting.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "sdk/native/native_plugin.h"
#include "sdk/webview/web_view.h"
#include "testserver/tick_until.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Each test gets a new world and key store, and its singletons are removed at the end, so what it
// changes through them does not reach the next test. Static state outside them, such as the mailer
// flag and the player information hook, has to be put back by hand.
class ConfigTopScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In place before InstallSettings and the first tick, so whatever they read or save goes to
    // this test's own store in memory.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    // The tests find popups by these texts, so a title here and the string given to WaitSimple
    // have to match exactly; otherwise the wait runs out and yields null.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nBatchDownloadTitle,一括ダウンロード\n"
                            "BatchDownload_NoNeedDownloadText,ダウンロードは不要です\nConfigTopScreenHelpTitle,ヘルプ\n"
                            "MailerNotSettingPopupTitle,メール未設定\nConfigScreenToTitlePopupTitle,タイトルへ\n"
                            "ToExternalLinkPopupTitle,外部リンク\nOpeningMovieButtonText,オープニングムービー\n");
    InstallSettings();
    world.Tick();
  }
  void TearDown() override {
    // The hook is static and may still hold a test's lambda, which captures that test's locals by
    // reference. Those are gone by now, so the hook is emptied before the singletons are taken
    // down.
    ConfigTopScreenPresenter::PlayerInformationHook() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Ticks up to 600 times until the settings screen is current and the change has finished, so a
  // test does not tap into a running transition. The cast runs anew on each tick, so the result is
  // null if some other screen is current at the end.
  ConfigTopScreenPresenter* Arrive() {
    ConfigTopScreenPresenter* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<ConfigTopScreenPresenter*>(M()->CurrentScreen());
          return screen && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  // Takes a popup only in the Active state, so those still on their way in or out are passed over.
  // If several match, the last one found wins; if none does before the time runs out, the result
  // is null. Without a filter, any active popup of the type will do.
  template <class T>
  T* WaitActive(const std::function<bool(T*)>& which = nullptr) {
    // In real time: the batch download's list is built on a worker thread.
    T* found = nullptr;
    testserver::TickUntil(world, [&] {
      for (T* p : engine::FindObjectsOfType<T>())
        if (p->CurrentState() == PopupState::Active && (!which || which(p))) found = p;
      return found != nullptr;
    });
    return found;
  }
  // A popup without a title text counts as having an empty title, so a search passes over it
  // rather than dereferencing null.
  static std::string TitleOf(Popups::LudraSimplePopup* p) { return p->_titleText ? p->_titleText->text() : std::string(); }
  Popups::LudraSimplePopup* WaitSimple(const std::string& title) {
    return WaitActive<Popups::LudraSimplePopup>([&](Popups::LudraSimplePopup* p) { return TitleOf(p) == title; });
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(ConfigTopScreenTest, TheMenuOpensItsPagesAndPopupsAndHidesTheUnusedEntries) {
  M()->MoveScreen(ScreenName::ConfigTopScreen, {.dispose = true});
  ConfigTopScreenPresenter* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ConfigTopScreenView* v = screen->View();
  EXPECT_FALSE(v->_facebookButton->gameObject()->activeSelf());
  EXPECT_FALSE(v->_performanceButton->gameObject()->activeSelf());
  EXPECT_TRUE(v->_lineButton->gameObject()->activeSelf());

  // The terms page, at the front.
  EXPECT_TRUE(engine::testing::Tap(v->_termsServiceButton));
  auto* terms = WaitActive<Popups::WebViewPopup>();
  ASSERT_NE(terms, nullptr);
  EXPECT_EQ(terms->GetDepthPriority(), DepthPriority::Front);
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), Popups::ServiceUrlTable::ServiceUrl());
  terms->Close();
  // The terms page must be gone first: the next WaitActive looks for the same popup type and could
  // otherwise return this one instead of the help page.
  world.TickUntil([] { return engine::FindObjectsOfType<Popups::WebViewPopup>().empty(); }, 300);

  // The help page: a support-mail link without a mailer closes the page and says so.
  sdk::native::Mailer::SetCanSendMail(false);
  EXPECT_TRUE(engine::testing::Tap(v->_helpButton));
  auto* help = WaitActive<Popups::WebViewPopup>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->Title(), "ヘルプ");
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), Popups::ServiceUrlTable::HelpUrl());
  ASSERT_TRUE(sdk::webview::WebView::SendPageMessage("ludra-webview://inquiry?kind=1"));
  Popups::LudraSimplePopup* noMail = WaitSimple("メール未設定");
  ASSERT_NE(noMail, nullptr);
  EXPECT_TRUE(world.TickUntil([] { return engine::FindObjectsOfType<Popups::WebViewPopup>().empty(); }, 300));
  // Its modal layer covers the menu until it is closed.
  EXPECT_TRUE(engine::testing::Tap(noMail->_okButton));
  EXPECT_TRUE(world.TickUntil([] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }, 300));
  // The flag is static and outlives this test; the store review test counts on mail being
  // available when it starts.
  sdk::native::Mailer::SetCanSendMail(true);

  // The way back to the title asks first; OK reloads the scene to the title.
  EXPECT_TRUE(engine::testing::Tap(v->_toTitleButton));
  auto* toTitle = WaitSimple("タイトルへ");
  ASSERT_NE(toTitle, nullptr);
  EXPECT_EQ(toTitle->OkButtonFrameType(), ButtonFrameType::Positive);
  // Closing it stays on the menu (the question's modal layer covers it until then).
  EXPECT_TRUE(engine::testing::Tap(toTitle->_closeButton));
  EXPECT_TRUE(world.TickUntil([] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }, 300));
  // Calls recorded earlier are dropped, so a browser call found below can only come from the
  // official site button and its question.
  sdk::native::Plugin::ClearCalls();
  EXPECT_TRUE(engine::testing::Tap(v->_officialSiteButton));
  auto* outside = WaitSimple("外部リンク");
  ASSERT_NE(outside, nullptr);
  EXPECT_TRUE(engine::testing::Tap(outside->_okButton));
  auto calls = sdk::native::Plugin::CallsTo("OpenBrowser");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().args.at(0), Popups::ServiceUrlTable::OfficialSiteUrl());
}

// The store review prompt's help is the support page of the help pages: its support-mail links
// compose the mail, and without a mailer the page closes and says so; the store never opens.
TEST_F(ConfigTopScreenTest, TheStoreReviewsHelpPageComposesTheSupportMail) {
  bool ended = false;
  LudraStoreReview::Instance()->TryReview([&] { ended = true; });
  auto* prompt = WaitActive<Popups::StoreReviewPopup>();
  ASSERT_NE(prompt, nullptr);
  // Cleared before the answer is given, so the Mailer and StorePage counts below cover the No
  // button and what follows from it.
  sdk::native::Plugin::ClearCalls();
  EXPECT_TRUE(engine::testing::Tap(prompt->_noButton));
  auto* help = WaitActive<Popups::WebViewPopup>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(sdk::webview::WebView::CurrentUrl(), Popups::ServiceUrlTable::HelpQAUrl());
  ASSERT_TRUE(sdk::webview::WebView::SendPageMessage("ludra-webview://inquiry?kind=1"));
  // One message gives one call; the page stays open after it, which the second message relies on.
  EXPECT_EQ(sdk::native::Plugin::CallsTo("Mailer").size(), 1u) << "a support-mail link composes the mail";
  sdk::native::Mailer::SetCanSendMail(false);
  ASSERT_TRUE(sdk::webview::WebView::SendPageMessage("ludra-webview://inquiry?kind=1"));
  EXPECT_NE(WaitSimple("メール未設定"), nullptr);
  // The flag is set by the callback given to TryReview, so this also shows that the review flow
  // reports back when the user goes through help instead of the store.
  EXPECT_TRUE(world.TickUntil([&] { return ended; }, 300)) << "the prompt ends once its help page is gone";
  EXPECT_TRUE(engine::FindObjectsOfType<Popups::WebViewPopup>().empty());
  EXPECT_TRUE(sdk::native::Plugin::CallsTo("StorePage").empty());
  sdk::native::Mailer::SetCanSendMail(true);
}

TEST_F(ConfigTopScreenTest, WithNothingToDownloadTheBatchDownloadSaysSoAndStays) {
  M()->MoveScreen(ScreenName::ConfigTopScreen, {.dispose = true});
  ConfigTopScreenPresenter* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_batchDownloadButton));
  auto* none = WaitSimple("一括ダウンロード");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->_text->text(), "ダウンロードは不要です");
  EXPECT_EQ(none->GetDepthPriority(), DepthPriority::Front);
  none->Close();
  world.TickUntil([] { return engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }, 300);
  // Compares the pointer, not just the type: the very same screen object is still current, so the
  // popup led to no reload.
  EXPECT_EQ(M()->CurrentScreen(), screen);
}

TEST_F(ConfigTopScreenTest, TheOpeningMoviePlaysOnTheMovieScreenAfterItsQuestionAndComesBack) {
  M()->MoveScreen(ScreenName::ConfigTopScreen, {.dispose = true});
  ConfigTopScreenPresenter* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->View()->_openingMovieButton));
  auto* ask = WaitSimple("オープニングムービー");
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(engine::testing::Tap(ask->_okButton));
  ask->Close();  // the movie is on the device (nothing to fetch): no size question follows
  MovieScreenPresenter* movie = nullptr;
  ASSERT_TRUE(testserver::TickUntil(world, [&] {
    movie = dynamic_cast<MovieScreenPresenter*>(M()->CurrentScreen());
    return movie && !M()->IsScreenChanging();
  }));
  ASSERT_NE(movie->MovieModel(), nullptr);
  EXPECT_EQ(movie->MovieModel()->MovieAssetKey, ResourcePathUtility::GetOpeningMovie());
  EXPECT_EQ(movie->MovieModel()->BackScreenName, ScreenName::ConfigTopScreen);
  MovieDisplayPresenter* display = UIRootManager::Instance()->GetMovieDisplayPresenter();
  // The movie display is reached through the UI root, not the movie screen, and may become active
  // later than the screen arrives, so the skip button is tapped only after this wait.
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return display->IsViewScreenActive(); }));
  EXPECT_TRUE(display->IsActiveSkipButton());
  EXPECT_TRUE(engine::testing::Tap(display->View()->skipButton));  // skipped: back where it was opened
  EXPECT_TRUE(testserver::TickUntil(
      world, [&] { return dynamic_cast<ConfigTopScreenPresenter*>(M()->CurrentScreen()) && !M()->IsScreenChanging(); }));
  EXPECT_FALSE(display->IsViewScreenActive());
}

TEST_F(ConfigTopScreenTest, AnAchievementsLinkOpensThePlayerInformationOnceAndClearsItsType) {
  // Gets one entry per call of the hook, so comparing it with a single true checks both the
  // argument and the count: an empty list or two entries would fail.
  std::vector<bool> opened;
  std::function<void()> destroy;
  ConfigTopScreenPresenter::PlayerInformationHook() = [&](bool hidden, std::function<void()> destroyed) {
    opened.push_back(hidden);
    // Kept so that the test decides when the popup counts as destroyed; until then the link type
    // has to stay in the model.
    destroy = std::move(destroyed);
  };
  ASSERT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(17), TransitionRequestResult::Accepted);
  ConfigTopScreenPresenter* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  world.TickUntil([&] { return !opened.empty(); }, 60);
  EXPECT_EQ(opened, std::vector<bool>{true});
  auto* model = dynamic_cast<ConfigTopScreenModel*>(screen->Model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->MissionLinkType, 17) << "kept until the popup is gone";
  // Calling an empty std::function throws, so the test ends here if no callback was handed over.
  ASSERT_TRUE(destroy);
  destroy();
  world.TickUntil([&] { return model->MissionLinkType == 0; }, 60);
  EXPECT_EQ(model->MissionLinkType, 0);
}

}  // namespace
}  // namespace Ludra
