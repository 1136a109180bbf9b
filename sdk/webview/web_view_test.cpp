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

TEST(SdkWebView, ATappedLinkResolvesAgainstThePageAndTheAppMayRefuseALoad) {
  engine::TestWorld w;
  struct Case {
    std::string base, href, resolved;
  };
  const std::vector<Case> cases = {
      {"https://web.test/help/index.html?x=1#top", "/faq", "https://web.test/faq"},
      {"https://web.test/help/index.html", "faq.html", "https://web.test/help/faq.html"},
      {"https://web.test/help/index.html?x=1", "?y=2", "https://web.test/help/index.html?y=2"},
      {"https://web.test/help/index.html#a", "#b", "https://web.test/help/index.html#b"},
      {"https://web.test", "faq", "https://web.test/faq"},
      {"http://web.test/a/", "//cdn.test/x", "http://cdn.test/x"},
      {"https://web.test/a/", "https://other.test/b", "https://other.test/b"},
  };
  std::vector<std::string> asked, messagePages;
  sdk::webview::WebViewEvents events;
  events.shouldStartLoad = [&](const std::string& url) {
    asked.push_back(url);
    return url.find("refused") == std::string::npos;
  };
  events.messageReceived = [&](const sdk::webview::PageMessage& m) { messagePages.push_back(m.pageUrl); };
  WebView::Create(events);
  for (const Case& c : cases) {
    WebView::SetPageSource([href = c.href](const std::string&) {
      sdk::webview::PageAnswer a;
      a.html = "<a href=\"" + href + "\">link</a>";
      return a;
    });
    WebView::Load(c.base, true);
    w.Tick();
    ASSERT_TRUE(WebView::TapLink(0)) << c.base;
    EXPECT_EQ(WebView::CurrentUrl(), c.resolved) << c.base << " + " << c.href;
  }
  // A refused load leaves the page and its history as they were; a message names its page.
  const std::string before = WebView::CurrentUrl();
  const size_t records = WebView::Records().size();
  WebView::Load("https://refused.test/", true);
  EXPECT_EQ(WebView::CurrentUrl(), before);
  EXPECT_EQ(WebView::Records().size(), records + 1);
  EXPECT_EQ(WebView::Records().back().kind, "refused");
  EXPECT_EQ(asked.back(), "https://refused.test/");
  ASSERT_TRUE(WebView::SendPageMessage("ludra-webview://inquiry?kind=1"));
  EXPECT_EQ(messagePages, std::vector<std::string>{before});
  WebView::Destroy();
}
