#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "sdk/webview/web_view.h"

using sdk::webview::WebView;

TEST(SdkWebView, RecordsPagesRelaysMessagesAndClosesOnce) {
  engine::TestWorld w;
  std::vector<std::string> messages;
  int closed = 0;
  EXPECT_FALSE(WebView::SendPageMessage("early"));
  WebView::Open(
      "Terms", "https://example.invalid/terms", [&](const std::string& m) { messages.push_back(m); }, [&] { ++closed; });
  EXPECT_TRUE(WebView::SendPageMessage("agree"));
  WebView::Open("Help", "https://example.invalid/help", nullptr);  // replaces: the first closes
  WebView::Close();
  WebView::Close();
  EXPECT_EQ(messages, std::vector<std::string>{"agree"});
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(WebView::Records().size(), 4u);
  EXPECT_EQ(WebView::Records()[2].kind, "open");
  EXPECT_EQ(WebView::Records()[2].title, "Help");
  EXPECT_FALSE(WebView::IsOpen());
}

TEST(SdkWebView, PageMessagesOfTheAppsSchemeAreParsedAndDecoded) {
  auto m = sdk::webview::PageMessage::Parse("ludra-webview://inquiry?kind=3&note=a+b%26c&empty=&flag");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->path, "inquiry");
  const std::vector<std::pair<std::string, std::string>> args = {{"kind", "3"}, {"note", "a b&c"}, {"empty", ""}, {"flag", ""}};
  EXPECT_EQ(m->args, args);
  EXPECT_FALSE(sdk::webview::PageMessage::Parse("javascript:alert(1)"));
  EXPECT_FALSE(sdk::webview::PageMessage::Parse("https://ludra.example/?kind=3"));
  auto bare = sdk::webview::PageMessage::Parse("ludra-webview://close");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->args.empty());
  EXPECT_EQ(sdk::webview::PageMessage::Parse("ludra-webview://x?a=%4")->args[0].second, "%4") << "a cut escape stays as written";
}
