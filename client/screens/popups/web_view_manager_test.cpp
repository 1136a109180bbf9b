#include "client/screens/popups/web_view_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/test_world.h"
#include "sdk/webview/web_view.h"

using Ludra::LudraWebViewManager;
using sdk::webview::PageDocument;
using sdk::webview::WebView;

namespace {

// A link the white list turned into a message of the view's own scheme.
bool WebViewManagerTestRewritten(const std::string& href) { return href.starts_with(sdk::webview::PageMessage::Scheme); }

TEST(LudraWebViewManager, TheWhiteListKeepsListedHostsAndSendsOtherLinksOutside) {
  struct Case {
    std::string href;
    bool rewritten;
  };
  const std::vector<Case> cases = {
      {"https://help.ludra.example/faq/1", false},
      {"https://news.ludra.example/", false},
      {"https://other.example/page", true},
      {"https://help.ludra.example", true},  // no slash after the host
      {"/relative/page.html", false},
      {"mailto:support@ludra.example", false},
      {"https://helpXludra.example/", false},  // the entry is a pattern: "." matches any character
  };
  PageDocument document;
  for (const Case& c : cases) document.anchors.push_back(c.href);
  EXPECT_EQ(LudraWebViewManager::CheckWhiteList(document, "help.ludra.example;news.ludra.example"), "0");
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(WebViewManagerTestRewritten(document.anchors[i]), cases[i].rewritten) << cases[i].href;
  }
  // The moved link carries the original, URI-component encoded, under "openUrl".
  auto message = sdk::webview::PageMessage::Parse(document.anchors[2]);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->path, "openUrl");
  EXPECT_EQ(message->RawArg("url"), "https%3A%2F%2Fother.example%2Fpage");

  // No white list: the one pattern "//" is in every absolute link, so nothing moves.
  PageDocument plain{"", {"https://other.example/page"}};
  LudraWebViewManager::CheckWhiteList(plain, "");
  EXPECT_EQ(plain.anchors[0], "https://other.example/page");
}

TEST(LudraWebViewManager, AnOpenUrlMessageOpensItsDecodedLinkOutsideAndOthersOpenNothing) {
  std::vector<std::string> opened;
  engine::EngineOptions o;
  o.url_opener = [&](const std::string& u) { opened.push_back(u); };
  engine::TestWorld w(o);
  LudraWebViewManager::MessageReceivedOpenUrl(
      *sdk::webview::PageMessage::Parse("ludra-webview://openUrl?url=https%3A%2F%2Fa.example%2Fsale+items%3Fx%3D1"));
  LudraWebViewManager::MessageReceivedOpenUrl(*sdk::webview::PageMessage::Parse("ludra-webview://inquiry?kind=1"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/sale items?x=1"}));
  // One decoding only: an escaped percent stays a percent escape of the link.
  LudraWebViewManager::MessageReceivedOpenUrl(
      *sdk::webview::PageMessage::Parse("ludra-webview://openUrl?url=https%3A%2F%2Fa.example%2F%2541"));
  EXPECT_EQ(opened.back(), "https://a.example/%41");
}

TEST(LudraWebViewManager, OnePageAtATimeItsEventsReachTheListenersAndCloseDropsThem) {
  engine::TestWorld w;
  WebView::SetPageSource([](const std::string& url) {
    sdk::webview::PageAnswer a;
    if (url.find("broken") != std::string::npos) {
      a.errorCode = url.find("warn") != std::string::npos ? 102 : -6;
      a.errorMessage = "cannot connect";
    } else {
      a.html = "<html><a href=\"https://elsewhere.example/x\">x</a></html>";
    }
    return a;
  });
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
  manager->LoadPage("https://nowhere.example/", false);  // no view: nothing
  manager->Open(0, 0, 100, 100, "https://first.example/", false);
  manager->Open(0, 0, 100, 100, "https://second.example/", false);  // a view exists: ignored
  EXPECT_FALSE(WebView::Visible()) << "shown once the page has finished";
  w.Tick();
  w.Tick();
  EXPECT_TRUE(WebView::Visible());
  EXPECT_EQ(WebView::CurrentUrl(), "https://first.example/");
  EXPECT_EQ(WebView::Frame(), (sdk::webview::WebViewFrame{0, 0, 100, 100}));
  // The page got the white-list check (no list in the master data here: nothing moved).
  EXPECT_EQ(WebView::Document().anchors, (std::vector<std::string>{"https://elsewhere.example/x"}));
  EXPECT_TRUE(w.LogContains("LudraWebViewManager OnPageFinished : loadingUrl=https://first.example/"));

  manager->LoadPage("https://replaced.example/", false);
  manager->LoadPage("https://broken.example/", false);
  w.Tick();
  w.Tick();
  manager->LoadPage("https://broken.example/warn", false);
  w.Tick();
  w.Tick();
  EXPECT_TRUE(w.LogContains("errorCode=-6")) << "a real failure is an error";
  EXPECT_FALSE(w.LogContains("errorCode=102")) << "102 is only a warning";
  manager->Close();
  manager->Close();
  EXPECT_FALSE(WebView::IsOpen());
  EXPECT_EQ(heard, (std::vector<std::string>{"started https://first.example/", "finished 200 https://first.example/",
                                             "started https://replaced.example/", "started https://broken.example/", "error -6",
                                             "started https://broken.example/warn", "error 102", "closed"}))
      << "a load replaced before it ended reports nothing";
  EXPECT_FALSE(manager->OnPageStartedListener);
  EXPECT_FALSE(manager->OnCloseCompleteListener);
}

}  // namespace
