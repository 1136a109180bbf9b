#pragma once
// Stand-in for the in-app web view: it loads nothing, records what it was asked (title and URL
// of each page shown, closes) and lets tests send the messages a page would send.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk::webview {

struct WebViewRecord {
  std::string kind;  // "open", "close"
  std::string title;
  std::string url;
};

// A message a page sends through the app's own scheme ("ludra-webview://path?k=v&k2=v2"):
// the path and the arguments in their order, percent- and "+"-decoded.
struct PageMessage {
  static constexpr const char* Scheme = "ludra-webview://";
  std::string path;
  std::vector<std::pair<std::string, std::string>> args;
  // None for a text of any other scheme.
  static std::optional<PageMessage> Parse(const std::string& url);
};

class WebView {
 public:
  // Opens a page; `onMessage` gets the page's messages, `onClosed` runs once when it closes.
  static void Open(const std::string& title, const std::string& url, std::function<void(const std::string&)> onMessage,
                   std::function<void()> onClosed = nullptr);
  static void Close();
  static bool IsOpen();
  static const std::string& CurrentUrl();
  // What a page would send (tests); false when no page is open.
  static bool SendPageMessage(const std::string& message);
  static const std::vector<WebViewRecord>& Records();
};

}  // namespace sdk::webview
