#include "sdk/webview/web_view.h"

#include "engine/engine.h"

namespace sdk::webview {
namespace {
struct State {
  bool open = false;
  std::string title, url;
  std::function<void(const std::string&)> onMessage;
  std::function<void()> onClosed;
  std::vector<WebViewRecord> records;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { S() = State{}; });
  return true;
}();
}  // namespace

void WebView::Open(const std::string& title, const std::string& url, std::function<void(const std::string&)> onMessage,
                   std::function<void()> onClosed) {
  (void)kResetRegistered;
  if (S().open) Close();
  S().open = true;
  S().title = title;
  S().url = url;
  S().onMessage = std::move(onMessage);
  S().onClosed = std::move(onClosed);
  S().records.push_back({"open", title, url});
}

void WebView::Close() {
  if (!S().open) return;
  S().open = false;
  S().records.push_back({"close", S().title, S().url});
  auto closed = std::move(S().onClosed);
  S().onClosed = nullptr;
  S().onMessage = nullptr;
  if (closed) closed();
}

bool WebView::IsOpen() { return S().open; }
const std::string& WebView::CurrentUrl() { return S().url; }

bool WebView::SendPageMessage(const std::string& message) {
  if (!S().open) return false;
  if (auto f = S().onMessage) f(message);
  return true;
}

const std::vector<WebViewRecord>& WebView::Records() { return S().records; }

}  // namespace sdk::webview
