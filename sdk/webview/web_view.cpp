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

namespace {
int PageMessageHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
std::string PageMessageDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && PageMessageHex(text[i + 1]) >= 0 && PageMessageHex(text[i + 2]) >= 0) {
      out += static_cast<char>(PageMessageHex(text[i + 1]) * 16 + PageMessageHex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
}  // namespace

std::optional<PageMessage> PageMessage::Parse(const std::string& url) {
  const std::string scheme = Scheme;
  if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  PageMessage m;
  std::string rest = url.substr(scheme.size());
  const size_t q = rest.find('?');
  m.path = PageMessageDecode(rest.substr(0, q));
  if (q == std::string::npos) return m;
  std::string query = rest.substr(q + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    if (!pair.empty()) {
      const size_t eq = pair.find('=');
      m.args.emplace_back(PageMessageDecode(pair.substr(0, eq)),
                          eq == std::string::npos ? std::string() : PageMessageDecode(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return m;
}

}  // namespace sdk::webview
