/*
 * Checks the web view manager in two ways: its static helpers are called directly on plain values,
 * while opening, loading, page messages and closing go through the singleton inside a TestWorld.
 * The page's side is played through static calls of WebView: PageSource answers the loads,
 * SendPageMessage speaks for the page, and the shown address, document and history are read back.
 * A load ends some ticks after it was asked for, so results are read only after ticking the world.
 * Listeners append to local vectors that are compared whole, so order and missing events count
 * too.
 */
#include "client/screens/popups/web_view_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/native/native_dialogs.h"
#include "client/net/api/api_config.h"
#include "client/net/api/api_services.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "sdk/native/native_plugin.h"
#include "sdk/webview/web_view.h"

using Ludra::LudraWebViewManager;
using sdk::webview::PageDocument;
using sdk::webview::WebView;

namespace {

// A link the white list turned into a message of the view's own scheme.
bool WebViewManagerTestRewritten(const std::string& href) { return href.starts_with(sdk::webview::PageMessage::Scheme); }

TEST(WebViewManager, TheWhiteListKeepsLinksToListedHostsAndTheirSubdomainsAndSendsEveryOtherWebLinkOutside) {
  struct Case {
    std::string href;
    bool rewritten;
  };
  const std::vector<Case> cases = {
      {"https://help.ludra.example/faq/1", false},
      {"http://news.ludra.example/", false},
      {"https://help.ludra.example", false},  // the host itself, nothing after it
      {"https://faq.help.ludra.example/x", false},
      {"https://HELP.Ludra.Example/x", false},
      {"https://user@help.ludra.example:8443/x", false},
      {"https://other.example/page", true},
      {"https://other.test/?u=/help.ludra.example/", true},  // the entry in the query is not the host
      {"https://helpXludra.example/", true},                 // entries are literal: "." is a dot
      {"https://evilhelp.ludra.example/", true},
      {"https://help.ludra.example.evil.test/", true},
      {"https://help.ludra.example@evil.test/", true},
      {"/relative/page.html", false},
      {"mailto:support@ludra.example", false},
  };
  PageDocument document;
  for (const Case& c : cases) document.anchors.push_back(c.href);
  // The blank after ";" is part of the input: the news host in the second row matches only if
  // entries are compared without the blanks around them.
  EXPECT_EQ(LudraWebViewManager::CheckWhiteList(document, "help.ludra.example; news.ludra.example"), "0");
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(WebViewManagerTestRewritten(document.anchors[i]), cases[i].rewritten) << cases[i].href;
  }
  // The moved link carries the original, URI-component encoded, under "openUrl".
  auto message = sdk::webview::PageMessage::Parse(document.anchors[6]);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->path, "openUrl");
  // The raw argument is still encoded (":" as %3A, "/" as %2F); decoding is left to
  // MessageReceivedOpenUrl.
  EXPECT_EQ(message->RawArg("url"), "https%3A%2F%2Fother.example%2Fpage");

  // A missing or empty list keeps nothing inside.
  for (const std::string list : {"", ";", " ; "}) {
    // A list of ";" splits into blank entries. If a blank one counted as a host ending, it would
    // match every host and no link would go outside.
    PageDocument plain{"", {"https://help.ludra.example/page"}, {"help"}};
    LudraWebViewManager::CheckWhiteList(plain, list);
    EXPECT_TRUE(WebViewManagerTestRewritten(plain.anchors[0])) << "list \"" << list << "\"";
  }
}

TEST(WebViewManager, TheWhiteListReachesThePageAsOneEscapedStringLiteral) {
  struct Case {
    std::string text, literal;
  };
  // In the second row an unescaped quote after "a" would end the literal, and the rest would run
  // as script. Backslashes are doubled as well, or one at the end of the text would swallow the
  // closing quote.
  const std::vector<Case> cases = {
      {"help.test;news.test", "\"help.test;news.test\""},
      {"a\");evil(\"", "\"a\\\");evil(\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(LudraWebViewManager::ScriptStringLiteral(c.text), c.literal) << c.text;
}

TEST(WebViewManager, OnlyWebPagesOnTheGamesHostsMayShow) {
  engine::TestWorld w;
  struct Case {
    std::string url;
    bool allowed;
  };
  // The scheme and the parsed host must both fit: a game host inside the query or at the front of
  // a longer host name does not count, while capitals in the host do no harm. The srv7 row is
  // refused only as long as the server has handed out no host.
  const std::vector<Case> cases = {
      {"https://web.ludra.invalid/help/index.html", true},
      {"http://web.ludra.invalid/", true},
      {"https://API.ludra.invalid/webview/information/list?player_code=1", true},
      {"https://web.ludra.invalid.evil.test/", false},
      {"https://evil.test/?u=https://web.ludra.invalid/", false},
      {"javascript:alert(1)", false},
      {"file:///data/app/save", false},
      {"", false},
      {"https://srv7.ludra.invalid/webview/information/list", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LudraWebViewManager::IsAllowedPage(c.url), c.allowed) << c.url;
  // The host the server handed out serves the API pages.
  Ludra::ApiServices::Session().GetServerData().ManageCheckHost = "srv7";
  // The server data holds just "srv7", yet the full host srv7.ludra.invalid passes now: the same
  // address as in the refused last row.
  EXPECT_TRUE(LudraWebViewManager::IsAllowedPage("https://srv7.ludra.invalid/webview/information/list"));
  // The colons inside the brackets belong to the address; only the one after "]" starts the port.
  EXPECT_EQ(LudraWebViewManager::WebHost("https://[::1]:8080/x"), "[::1]");
  // Without a slash the host still ends, here at the port's colon, and the scheme is recognised in
  // capitals.
  EXPECT_EQ(LudraWebViewManager::WebHost("HTTPS://Web.Ludra.Invalid:443?x"), "web.ludra.invalid");
}

TEST(WebViewManager, ANavigationElsewhereIsStoppedAndOpensOutsideAndAStrayPagesMessagesAreIgnored) {
  std::vector<std::string> opened;
  engine::EngineOptions o;
  o.url_opener = [&](const std::string& u) { opened.push_back(u); };
  engine::TestWorld w(o);
  // The browser singleton exists before the first refused load, whose outside opening is then
  // looked for among the native plugin's "OpenBrowser" calls.
  Zel::Common::Zel_OpenBrowser::Instance();
  auto* manager = LudraWebViewManager::Instance();
  std::vector<std::string> messages;
  manager->OnMessageReceivedListener = [&](const sdk::webview::PageMessage& m) { messages.push_back(m.path); };
  manager->Open(0, 0, 100, 100, "https://web.ludra.invalid/help/index.html", false);
  w.Tick();
  w.Tick();
  // Both loads are refused while the help page is showing. The first has a web address and is
  // handed to the browser; the second has no web scheme and goes nowhere.
  manager->LoadPage("https://evil.test/phish", false);
  manager->LoadPage("javascript:alert(1)", false);
  w.Tick();
  EXPECT_EQ(WebView::CurrentUrl(), "https://web.ludra.invalid/help/index.html");
  EXPECT_FALSE(WebView::CanGoBack()) << "a refused page is not in the history";
  std::vector<std::string> browsed;
  for (const auto& call : sdk::native::Plugin::CallsTo("OpenBrowser"))
    if (call.method == "launchUrl") browsed.push_back(call.args.at(0));
  EXPECT_EQ(browsed, (std::vector<std::string>{"https://evil.test/phish"})) << "only the web address goes outside";
  EXPECT_TRUE(w.LogContains("a page off the game's hosts is not loaded, opened outside: host=evil.test"));

  // This message comes while the page's host is still a game host, so it reaches the listener; the
  // arguments after "?" are not part of the path.
  ASSERT_TRUE(WebView::SendPageMessage("ludra-webview://inquiry?kind=1"));
  // The page's host stops being the game's (another base): what it sends no longer counts.
  Ludra::WebPageUrlConfig::Current().StaticWevViewUrl_Release = "https://web2.ludra.invalid/";
  // The shown page has not changed, only the configured base. The sender is thus checked for each
  // message and not just at load time. The view still accepts the message (true); it is the
  // manager that drops it.
  ASSERT_TRUE(WebView::SendPageMessage("ludra-webview://openUrl?url=https%3A%2F%2Fa.example%2F"));
  EXPECT_EQ(messages, (std::vector<std::string>{"inquiry"}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(w.LogContains("a message of a page off the game's hosts is ignored"));
  // Closing also drops the message listener, which refers to the local vector of this test.
  manager->Close();
}

TEST(WebViewManager, AnOpenUrlMessageOpensItsDecodedWebLinkOutsideAndNothingElse) {
  std::vector<std::string> opened;
  engine::EngineOptions o;
  o.url_opener = [&](const std::string& u) { opened.push_back(u); };
  engine::TestWorld w(o);
  // Decoding turns "+" into a blank and %3F into "?". The inquiry message after it has another
  // path and opens nothing.
  LudraWebViewManager::MessageReceivedOpenUrl(
      *sdk::webview::PageMessage::Parse("ludra-webview://openUrl?url=https%3A%2F%2Fa.example%2Fsale+items%3Fx%3D1"));
  LudraWebViewManager::MessageReceivedOpenUrl(*sdk::webview::PageMessage::Parse("ludra-webview://inquiry?kind=1"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/sale items?x=1"}));
  // One decoding only: an escaped percent stays a percent escape of the link.
  LudraWebViewManager::MessageReceivedOpenUrl(
      *sdk::webview::PageMessage::Parse("ludra-webview://openUrl?url=https%3A%2F%2Fa.example%2F%2541"));
  // %25 decodes to "%", which leaves "%41"; a second pass would turn that into "A" and change the
  // link.
  EXPECT_EQ(opened.back(), "https://a.example/%41");
  // Only web addresses leave the app, whatever scheme a page names.
  opened.clear();
  // Only the last value passes: the scheme is compared without case, but the address is handed on
  // as it was written, capitals included.
  for (const char* url :
       {"javascript%3Aalert(1)", "ludra-app%3A%2F%2Fpay", "file%3A%2F%2F%2Fsave", "HTTPS%3A%2F%2FB.example%2F"}) {
    LudraWebViewManager::MessageReceivedOpenUrl(
        *sdk::webview::PageMessage::Parse(std::string("ludra-webview://openUrl?url=") + url));
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://B.example/"}));
}

TEST(WebViewManager, OnePageAtATimeItsEventsReachTheListenersAndCloseDropsThem) {
  engine::TestWorld w;
  // The address picks the answer: "broken" alone fails with -6, "broken/warn" contains both words
  // and fails with 102, and anything else gets a page with one link to a foreign host.
  WebView::PageSource() = [](const std::string& url) {
    sdk::webview::PageAnswer a;
    if (url.find("broken") != std::string::npos) {
      a.errorCode = url.find("warn") != std::string::npos ? 102 : -6;
      a.errorMessage = "cannot connect";
    } else {
      a.html = "<html><a href=\"https://elsewhere.example/x\">x</a></html>";
    }
    return a;
  };
  auto* manager = LudraWebViewManager::Instance();
  std::vector<std::string> heard;
  manager->OnPageStartedListener = [&](const std::string& url) { heard.push_back("started " + url); };
  manager->OnPageFinishedListener = [&](int32_t status, const std::string& url) {
    heard.push_back("finished " + std::to_string(status) + " " + url);
  };
  manager->OnPageErrorReceivedListener = [&](int32_t code, const std::string&) {
    heard.push_back("error " + std::to_string(code));
  };
  manager->OnCloseCompleteListener = [&] { heard.push_back("closed"); };
  manager->LoadPage("https://web.ludra.invalid/nowhere", false);  // no view: nothing
  manager->Open(0, 0, 100, 100, "https://web.ludra.invalid/first", false);
  manager->Open(0, 0, 100, 100, "https://web.ludra.invalid/second", false);  // a view exists: ignored
  EXPECT_FALSE(WebView::Visible()) << "shown once the page has finished";
  w.Tick();
  w.Tick();
  EXPECT_TRUE(WebView::Visible());
  EXPECT_EQ(WebView::CurrentUrl(), "https://web.ludra.invalid/first");
  EXPECT_EQ(WebView::Frame(), (sdk::webview::WebViewFrame{0, 0, 100, 100}));
  // The page got the white-list check (no list in the master data here: every web link goes outside).
  EXPECT_EQ(WebView::Document().anchors,
            (std::vector<std::string>{"ludra-webview://openUrl?url=https%3A%2F%2Felsewhere.example%2Fx"}));
  EXPECT_TRUE(w.LogContains("LudraWebViewManager OnPageFinished : loadingUrl=https://web.ludra.invalid/first"));

  // No tick lies between these two loads, so the first is still pending when the second takes its
  // place. It has reported its start but never reports a finish or an error.
  manager->LoadPage("https://web.ludra.invalid/replaced", false);
  manager->LoadPage("https://web.ludra.invalid/broken", false);
  w.Tick();
  w.Tick();
  manager->LoadPage("https://web.ludra.invalid/broken/warn", false);
  w.Tick();
  w.Tick();
  // Both failures reach the error listener; the codes differ only in the log, where 102 is on the
  // warning list and leaves no error line.
  EXPECT_TRUE(w.LogContains("errorCode=-6")) << "a real failure is an error";
  EXPECT_FALSE(w.LogContains("errorCode=102")) << "102 is only a warning";
  manager->Close();
  manager->Close();
  EXPECT_FALSE(WebView::IsOpen());
  // "closed" stands here once although Close ran twice: the second call finds no view and reports
  // nothing.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"started https://web.ludra.invalid/first", "finished 200 https://web.ludra.invalid/first",
                                      "started https://web.ludra.invalid/replaced", "started https://web.ludra.invalid/broken",
                                      "error -6", "started https://web.ludra.invalid/broken/warn", "error 102", "closed"}))
      << "a load replaced before it ended reports nothing";
  // The close listener was called before it was dropped. Whoever opens the next page has to set
  // the page listeners again.
  EXPECT_FALSE(manager->OnPageStartedListener);
  EXPECT_FALSE(manager->OnCloseCompleteListener);
}

// A page the server refuses finishes like any other, but shows the player nothing: its load is an
// error line naming the address, as a page that never arrived is.
TEST(WebViewManager, APageAnsweredWithAnHttpFailureIsAnErrorNamingItsAddress) {
  engine::TestWorld w;
  // There are two kinds of failure: "missing" and "down" arrive as pages with status 404 or 503,
  // while "offline" carries an error code as a page that never came.
  WebView::PageSource() = [](const std::string& url) {
    sdk::webview::PageAnswer a;
    if (url.find("missing") != std::string::npos) a.status = 404;
    if (url.find("down") != std::string::npos) a.status = 503;
    if (url.find("offline") != std::string::npos) {
      a.errorCode = -6;
      a.errorMessage = "cannot connect";
    }
    a.html = "<html></html>";
    return a;
  };
  // Collects the error lines logged since the last ClearLogs, leaving out warnings and plain
  // messages.
  const auto errors = [&w] {
    std::vector<std::string> out;
    for (const auto& e : w.logs())
      if (e.type == engine::LogType::Error) out.push_back(e.text);
    return out;
  };
  auto* manager = LudraWebViewManager::Instance();
  manager->Open(0, 0, 100, 100, "https://web.ludra.invalid/page", false);
  w.Tick();
  w.Tick();
  EXPECT_TRUE(errors().empty()) << "a page served is no error";
  for (const char* url : {"https://web.ludra.invalid/missing?id=3", "https://web.ludra.invalid/down"}) {
    // Cleared before each load, so the single line expected below can only come from this address.
    w.ClearLogs();
    manager->LoadPage(url, false);
    w.Tick();
    w.Tick();
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u) << url;
    // The whole address is looked for, query included ("?id=3"), and the status must stand in the
    // same line.
    EXPECT_NE(lines[0].find(url), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string("HTTP ") + (std::string(url).find("missing") != std::string::npos ? "404" : "503")),
              std::string::npos)
        << lines[0];
  }
  w.ClearLogs();
  manager->LoadPage("https://web.ludra.invalid/offline", false);
  w.Tick();
  w.Tick();
  // One line and no more: a load that failed outright must not be reported a second time as a bad
  // status.
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("https://web.ludra.invalid/offline"), std::string::npos) << errors()[0];
  manager->Close();
}

}  // namespace
