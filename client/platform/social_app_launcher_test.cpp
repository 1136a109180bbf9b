/*
 * Checks the link strings and the choice between app, browser and popup. The first test calls the
 * Create methods alone and needs no world. The other two set the installed apps where needed, then
 * read the calls recorded by the native plugin to see which target was asked and with which
 * arguments.
 */
#include "client/platform/social_app_launcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/test_world.h"
#include "sdk/native/native_plugin.h"

namespace Ludra {
namespace {
using sdk::native::Plugin;

TEST(SocialApp, SchemesTakeTheirNumberOfQueryValues) {
  using T = TwitterSchemes;
  using L = LineSchemes;
  EXPECT_EQ(SocialAppLauncher::CreateTwitterScheme(T::OpenTwitter, {"x"}), "timeline");
  // The space becomes %20 and & becomes %26, so the value cannot start a second parameter.
  EXPECT_EQ(SocialAppLauncher::CreateTwitterScheme(T::OpenSearch, {"a b&c"}), "search?query=a%20b%26c");
  EXPECT_EQ(SocialAppLauncher::CreateTwitterScheme(T::Tweet, {"one", "two"}), "") << "exactly one value";
  EXPECT_EQ(SocialAppLauncher::CreateTwitterScheme(T::OpenUserById, {}), "");
  EXPECT_EQ(SocialAppLauncher::CreateTwitterIntent(T::OpenTimeline, {}), "");
  EXPECT_EQ(SocialAppLauncher::CreateTwitterIntent(T::Tweet, {"hi!"}), "intent/tweet?text=hi%21");
  // 7 is the last Twitter scheme, so 8 is the first value past the range; for LINE below, it is
  // 10.
  EXPECT_THROW(SocialAppLauncher::CreateTwitterScheme(static_cast<T>(8), {}), std::out_of_range);
  EXPECT_THROW(SocialAppLauncher::CreateTwitterIntent(static_cast<T>(8), {}), std::out_of_range);

  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::SendMessage, {"ID 12"}), "msg/text/ID%2012");
  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::SendMessage, {"a", "b"}), "");
  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::SendMessageToBot, {"@bot", "hi"}), "oaMessage/%40bot/?hi");
  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::SendMessageToBot, {"@bot"}), "") << "exactly two values";
  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::OpenProfile, {"ignored"}), "nv/profile");
  EXPECT_EQ(SocialAppLauncher::CreateLineScheme(L::OpenCreatorsStickerAuthorPage, {"9"}), "shop/sticker/author/9");
  EXPECT_THROW(SocialAppLauncher::CreateLineScheme(static_cast<L>(10), {}), std::out_of_range);
}

TEST(SocialApp, AnInstalledAppTakesTheUrlElseTheBrowserOpensThePage) {
  engine::TestWorld world;
  sdk::native::AppLauncher::SetInstalledApps({"twitter"});
  SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes::Tweet, {"one", "two"});
  // ASSERT ends the test here if the list is empty, before index 0 is read.
  ASSERT_EQ(Plugin::CallsTo("AppLauncher").size(), 1u);
  EXPECT_EQ(Plugin::CallsTo("AppLauncher")[0].args, (std::vector<std::string>{"twitter", "twitter://"}))
      << "an empty scheme part";
  EXPECT_TRUE(Plugin::CallsTo("OpenBrowser").empty());

  // Only twitter is installed, so the launcher refuses YouTube and the address goes to the
  // browser.
  SocialAppLauncher::OpenYoutubePlaylist("https://www.youtube.com/playlist?list=PL1");
  auto browser = Plugin::CallsTo("OpenBrowser");
  ASSERT_FALSE(browser.empty());
  bool opened = false;
  // Searches the arguments of the recorded calls, so the check does not depend on the address's
  // position.
  for (const auto& c : browser)
    for (const auto& a : c.args) opened = opened || a == "https://www.youtube.com/playlist?list=PL1";
  EXPECT_TRUE(opened) << "the same address in the browser";
}

TEST(SocialApp, AMessageGoesThroughTheMessengerOnlyWhenInstalled) {
  engine::TestWorld world;
  int opened = 0;
  LineMessageUtility::SendLineMessage("ID 12", [&] { ++opened; });
  EXPECT_EQ(opened, 1) << "not installed: the caller's action, then the notice";
  // The install check has run by now but is not recorded under AppLauncher, so the count of 1
  // below is the opening alone.
  EXPECT_TRUE(Plugin::CallsTo("AppLauncher").empty());

  // The install check goes by the package name and the opening by "line", so both are set.
  sdk::native::AppLauncher::SetInstalledApps({"jp.naver.line.android", "line"});
  LineMessageUtility::SendLineMessage("ID 12", [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(Plugin::CallsTo("AppLauncher").size(), 1u);
  EXPECT_EQ(Plugin::CallsTo("AppLauncher")[0].args[1], "line://msg/text/ID%2012");
}

}  // namespace
}  // namespace Ludra
