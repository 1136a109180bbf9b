/*
 * Drives the static WebView through page loads, link taps and page messages, with hooks standing
 * in for the network. State is shared by the whole class, so the tests that make a view start with
 * a TestWorld and end by closing or destroying the view. A load goes through shouldStartLoad, then
 * the page source on a later frame, then pageFinished or pageError, which is why the tests tick
 * between loading and tapping. The simple Open form and the Create form with events are both
 * covered.
 */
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
  // The four records are open, close, open, close: replacing Terms adds its close, and the second
  // Close finds no view and adds nothing. Index 2 is therefore the opening of Help.
  ASSERT_EQ(WebView::Records().size(), 4u);
  EXPECT_EQ(WebView::Records()[2].kind, "open");
  EXPECT_EQ(WebView::Records()[2].title, "Help");
  EXPECT_FALSE(WebView::IsOpen());
}

TEST(SdkWebView, PageMessagesOfTheAppsSchemeAreParsedAndDecoded) {
  // Splitting has to come before decoding: "%26" becomes "&" inside the note's value and must not
  // start another argument. A name with "=" and no value, and a name with no "=", both give an
  // empty string.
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
  // A path replaces what follows the last slash of the base, a query keeps the base path, and a
  // fragment keeps path and query. "//cdn.test/x" takes only the scheme, so the http base shows it
  // is not fixed to https.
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
  // Sees link taps as well as direct loads, since both pass through this event.
  events.shouldStartLoad = [&](const std::string& url) {
    asked.push_back(url);
    return url.find("refused") == std::string::npos;
  };
  events.messageReceived = [&](const sdk::webview::PageMessage& m) { messagePages.push_back(m.pageUrl); };
  WebView::Create(events);
  for (const Case& c : cases) {
    // The href is captured by value because the hook is called later, from the tick.
    WebView::PageSource() = [href = c.href](const std::string&) {
      sdk::webview::PageAnswer a;
      a.html = "<a href=\"" + href + "\">link</a>";
      return a;
    };
    WebView::Load(c.base, true);
    w.Tick();
    ASSERT_TRUE(WebView::TapLink(0)) << c.base;
    // The address changes with the tap itself, before another tick delivers the page.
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
  // The callbacks refer to the local vectors, so the view is destroyed while those still exist.
  WebView::Destroy();
}

TEST(SdkWebView, APageFetchedLaterShowsWithItsStatusAndItsLinksAreTappedByTheirText) {
  engine::TestWorld w;
  std::vector<std::pair<std::string, WebView::PageAnswerFn>> fetches;
  // Keeps each answer function uncalled, so the test chooses when and in what order the fetches
  // end.
  WebView::AsyncPageSource() = [&](const std::string& url, WebView::PageAnswerFn answer) {
    fetches.emplace_back(url, std::move(answer));
  };
  std::vector<std::string> finished;
  sdk::webview::WebViewEvents events;
  events.pageFinished = [&](int32_t status, const std::string& url) { finished.push_back(std::to_string(status) + " " + url); };
  events.pageError = [&](int32_t code, const std::string& message) { finished.push_back(std::to_string(code) + " " + message); };
  WebView::Create(events);
  WebView::Load("https://web.test/old", true);
  // This tick lets the first load reach the source; without it there would be no pending answer to
  // drop later.
  w.Tick();
  WebView::Load("https://web.test/help", true);  // replaces the first before its answer came
  w.Tick();
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_EQ(fetches[1].first, "https://web.test/help");
  EXPECT_TRUE(WebView::IsLoading());
  sdk::webview::PageAnswer page;
  // Differs from the default 200, so the reported status must come from the answer.
  page.status = 203;
  // Mixes padding, a nested tag, a line break, an upper-case tag and single quotes: the first text
  // must come out as "Often asked questions".
  page.html = "<p><a href=\"faq.html\"> Often <b>asked</b>\n questions </a> <A HREF='x'>x</A></p>";
  fetches[0].second(page);
  EXPECT_TRUE(finished.empty()) << "the replaced load's answer is dropped";
  fetches[1].second(page);
  EXPECT_EQ(finished, std::vector<std::string>{"203 https://web.test/help"});
  EXPECT_EQ(WebView::Document().texts, (std::vector<std::string>{"Often asked questions", "x"}));
  // The text must match whole; a leading part of it finds no link.
  EXPECT_FALSE(WebView::TapLink(std::string("Often")));
  ASSERT_TRUE(WebView::TapLink(std::string("Often asked questions")));
  EXPECT_EQ(WebView::CurrentUrl(), "https://web.test/faq.html");
  w.Tick();
  ASSERT_EQ(fetches.size(), 3u);
  sdk::webview::PageAnswer failed;
  // A non-zero code sends the answer to pageError instead of pageFinished, and both append to the
  // same list.
  failed.errorCode = -6;
  failed.errorMessage = "cannot connect";
  fetches[2].second(failed);
  fetches[2].second(page);  // a second answer to the same load changes nothing
  EXPECT_EQ(finished.back(), "-6 cannot connect");
  EXPECT_EQ(finished.size(), 2u);
  WebView::Destroy();
}
