/*
 * Plays the part of a single in-app web view without drawing anything: pages come from a hook, and
 * their anchors are read out so that links can be tapped by index or text. Load, GoBack and
 * TapLink lead into WebViewStartLoad, which asks shouldStartLoad, reports the start and finishes
 * the load later, held back or from the async source if one is set. All functions share one state
 * object, and a generation number ties each pending load to it, so an answer that comes after a
 * stop, a newer load or a close is dropped. Links carrying the message scheme go to
 * messageReceived and load nothing.
 */
#include "sdk/webview/web_view.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace sdk::webview {
namespace {
// The state behind the static WebView functions. The last entry of history is the current page,
// and each entry of document.texts belongs to the anchor with the same index.
struct WebViewState {
  bool exists = false;
  std::string title, url;
  WebViewEvents events;
  std::function<void()> onClosed;  // the simple form's close action
  std::vector<WebViewRecord> records;
  WebViewFrame frame;
  bool visible = false;
  int64_t loadGeneration = 0;  // a stopped or replaced load reports nothing
  bool loading = false;
  PageDocument document;
  std::vector<std::string> history;
  std::vector<std::pair<std::string, WebView::PageFunction>> functions;
  engine::Hook<PageAnswer(const std::string&)> source;
  engine::Hook<void(const std::string&, WebView::PageAnswerFn)> asyncSource;
  bool holdLoads = false;
  std::vector<std::function<void()>> heldLoads;
};
WebViewState& S() {
  static engine::RunResetValue<WebViewState> s;
  return *s;
}

// Runs `fn` on the next frame when an engine runs, at once otherwise (the view's events come
// asynchronously on the main thread).
void WebViewLater(std::function<void()> fn) {
  if (engine::Engine::Exists()) {
    engine::Engine::Current().Post(std::move(fn));
  } else {
    fn();
  }
}

// The text of an anchor: what lies between its start tag and "</a>", other tags left out and
// blanks run together.
std::string WebViewAnchorText(const std::string& html, const std::string& lower, size_t afterStart) {
  const size_t end = lower.find("</a", afterStart);
  std::string text;
  bool inTag = false, blank = false;
  for (size_t i = afterStart; i < (end == std::string::npos ? html.size() : end); ++i) {
    const char c = html[i];
    if (c == '<') inTag = true;
    if (!inTag) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        // A blank is only noted here and written before the next visible character, so leading and
        // trailing blanks vanish.
        blank = !text.empty();
      } else {
        if (blank) text += ' ';
        blank = false;
        text += c;
      }
    }
    if (c == '>') inTag = false;
  }
  return text;
}

// The href of every anchor: <a ... href="..."> or href='...' (case-insensitive names).
std::vector<std::string> WebViewAnchors(const std::string& html, std::vector<std::string>* texts = nullptr) {
  std::vector<std::string> out;
  std::string lower = html;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t at = 0;
  while ((at = lower.find("<a", at)) != std::string::npos) {
    const size_t close = lower.find('>', at);
    if (close == std::string::npos) break;
    // The character after "<a" must end the name, otherwise tags such as <abbr> would count as
    // anchors.
    const bool isAnchor =
        at + 2 < lower.size() && (std::isspace(static_cast<unsigned char>(lower[at + 2])) || lower[at + 2] == '>');
    if (isAnchor) {
      const size_t href = lower.find("href", at);
      if (href != std::string::npos && href < close) {
        size_t v = lower.find_first_not_of(" \t\r\n", href + 4);
        if (v != std::string::npos && lower[v] == '=') {
          v = lower.find_first_not_of(" \t\r\n", v + 1);
          if (v != std::string::npos && (lower[v] == '"' || lower[v] == '\'')) {
            const size_t e = lower.find(lower[v], v + 1);
            if (e != std::string::npos) {
              out.push_back(html.substr(v + 1, e - v - 1));
              if (texts) texts->push_back(WebViewAnchorText(html, lower, close + 1));
            }
          }
        }
      }
    }
    // Moves past this tag whatever it was; without this the search would find the same "<a" again
    // for ever.
    at = close;
  }
  return out;
}

// The string arguments of `Name("a", 'b')`; none when the call does not parse.
std::optional<std::pair<std::string, std::vector<std::string>>> WebViewParseCall(const std::string& call) {
  const size_t open = call.find('(');
  if (open == std::string::npos || call.empty() || call.back() != ')') return std::nullopt;
  std::pair<std::string, std::vector<std::string>> out{call.substr(0, open), {}};
  size_t i = open + 1;
  // The index of the closing bracket, which no scan below may pass.
  const size_t end = call.size() - 1;
  auto skipSpace = [&] {
    while (i < end && std::isspace(static_cast<unsigned char>(call[i]))) ++i;
  };
  skipSpace();
  while (i < end) {
    const char quote = call[i];
    if (quote != '"' && quote != '\'') return std::nullopt;
    std::string arg;
    ++i;
    while (i < end && call[i] != quote) {
      // A backslash is dropped and the next character taken as it is: \" gives a quote, and \n
      // gives the letter n, not a line break.
      if (call[i] == '\\' && i + 1 < end) ++i;
      arg += call[i++];
    }
    if (i >= end) return std::nullopt;
    ++i;
    out.second.push_back(std::move(arg));
    skipSpace();
    if (i < end && call[i] == ',') {
      ++i;
      skipSpace();
    } else if (i < end) {
      return std::nullopt;
    }
  }
  return out;
}

// Uses the current title and address, so callers set these first. Loads and refusals write their
// records directly, because a refused address never becomes the current one.
void WebViewRecordEntry(const char* kind) { S().records.push_back({kind, S().title, S().url}); }
}  // namespace

void WebView::Create(WebViewEvents events) {
  // A second Create changes nothing and its events are dropped; the view must be destroyed first.
  if (S().exists) return;
  S().exists = true;
  S().events = std::move(events);
  S().visible = false;
  S().history.clear();
  S().document = {};
  S().functions.clear();
}

bool WebView::Exists() { return S().exists; }

void WebView::Destroy() {
  if (!S().exists) return;
  // Recorded first, as part of the closing. Title and address are not cleared, so CurrentUrl still
  // gives the last page after a close.
  WebViewRecordEntry("close");
  S().exists = false;
  S().loading = false;
  // The counter only ever grows, even across views, so a load left over from this view cannot
  // match one of the next.
  ++S().loadGeneration;
  S().events = {};
  S().history.clear();
  S().document = {};
  S().functions.clear();
  S().visible = false;
  // Taken out and called last, so the callback finds the view gone and may open a new one without
  // having its state wiped by the rest of this function.
  auto closed = std::move(S().onClosed);
  S().onClosed = nullptr;
  if (closed) closed();
}

void WebView::SetFrame(const WebViewFrame& frame) { S().frame = frame; }
WebViewFrame WebView::Frame() { return S().frame; }

namespace {
// Only spaces are replaced: "a b" becomes "a%20b". Escapes already in the address stay as they are
// and are not encoded twice.
std::string WebViewEncode(const std::string& url) {
  std::string out;
  for (char c : url) {
    if (c == ' ') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

// Going back passes false for pushHistory, because the page is already the last entry and would
// otherwise stand there twice.
void WebViewStartLoad(const std::string& url, bool pushHistory) {
  // A refusal returns before address, history or generation change, so the page shown and any load
  // under way go on.
  if (S().events.shouldStartLoad && !S().events.shouldStartLoad(url)) {
    S().records.push_back({"refused", S().title, url});
    return;
  }
  S().url = url;
  S().loading = true;
  const int64_t generation = ++S().loadGeneration;
  if (pushHistory) S().history.push_back(url);
  S().records.push_back({"load", S().title, url});
  if (auto started = S().events.pageStarted) started(url);
  // The generation is checked again here because an async answer may come long after the fetch
  // began. If load 1 is still open when load 2 starts, its answer finds 1 != 2 and is ignored.
  auto complete = [generation, url](const PageAnswer& answer) {
    if (!S().exists || generation != S().loadGeneration) return;
    S().loading = false;
    // Page functions belong to the page that was shown, so they have to be added again after each
    // completed load, also a failed one.
    S().functions.clear();
    if (answer.errorCode != 0) {
      // A failed page keeps its address but has no anchors, so there is nothing to tap on it.
      S().document = {url, {}, {}};
      if (auto error = S().events.pageError) error(answer.errorCode, answer.errorMessage);
      return;
    }
    S().document = {url, {}, {}};
    S().document.anchors = WebViewAnchors(answer.html, &S().document.texts);
    // The handler is copied before the call, since it may close the view, which clears the stored
    // events while the handler runs.
    if (auto finished = S().events.pageFinished) finished(answer.status, url);
  };
  std::function<void()> finish = [generation, url, complete] {
    if (!S().exists || generation != S().loadGeneration) return;
    // The async source wins when both are set; the plain one is then not asked.
    if (auto async = S().asyncSource) {
      // One answer per fetch: a source that answers twice changes nothing the second time.
      async(url, [complete, answered = std::make_shared<bool>(false)](PageAnswer answer) {
        // The flag is shared by all copies of the answer function, so a second answer through any
        // copy is seen as such.
        if (std::exchange(*answered, true)) return;
        complete(answer);
      });
      return;
    }
    complete(S().source ? S().source(url) : PageAnswer{});
  };
  if (S().holdLoads) {
    S().heldLoads.push_back(std::move(finish));
  } else {
    WebViewLater(std::move(finish));
  }
}
}  // namespace

void WebView::Load(const std::string& url, bool skipEncoding) {
  if (!S().exists) return;
  WebViewStartLoad(skipEncoding ? url : WebViewEncode(url), true);
}

bool WebView::IsLoading() { return S().exists && S().loading; }

void WebView::StopLoading() {
  if (!S().loading) return;
  S().loading = false;
  // Makes the pending answer stale. Neither pageFinished nor pageError is called, and address and
  // history stay as the load set them.
  ++S().loadGeneration;
}

void WebView::SetVisible(bool visible, float) {
  if (S().exists) S().visible = visible;
}
bool WebView::Visible() { return S().exists && S().visible; }
void WebView::CleanCache() {}

// One entry is the current page itself, so going back takes at least two.
bool WebView::CanGoBack() { return S().exists && S().history.size() > 1; }

void WebView::GoBack() {
  if (!CanGoBack()) return;
  // Drops the current page and loads the one before: from a, b the history becomes a, and a is
  // loaded without being pushed.
  S().history.pop_back();
  WebViewStartLoad(S().history.back(), false);
}

void WebView::AddPageFunction(const std::string& name, PageFunction function, ScriptDone done) {
  if (!S().exists) return;
  // A name is held once; adding it again replaces the function, so EvaluateScript can stop at the
  // first match.
  std::erase_if(S().functions, [&](const auto& f) { return f.first == name; });
  S().functions.emplace_back(name, std::move(function));
  if (done) WebViewLater([done] { done("0", ""); });
}

void WebView::EvaluateScript(const std::string& call, ScriptDone done) {
  if (!S().exists) return;
  const auto parsed = WebViewParseCall(call);
  // The code stays "1" when the call does not parse or names no function of this page. The
  // function itself runs at once; only the report through done waits for the next frame.
  std::string code = "1", result;
  if (parsed) {
    for (auto& [name, function] : S().functions) {
      if (name != parsed->first) continue;
      result = function(S().document, parsed->second);
      code = "0";
      break;
    }
  }
  if (done) WebViewLater([done, code, result] { done(code, result); });
}

const PageDocument& WebView::Document() { return S().document; }

namespace {
// A link of the page made absolute against the page's address, as a browser resolves it: a
// scheme stays, "//host" takes the page's scheme, "/path" its origin, "?q" and "#f" its path,
// anything else its folder.
std::string WebViewResolve(const std::string& base, const std::string& href) {
  const size_t colon = href.find(':');
  const size_t stop = href.find_first_of("/?#");
  // A colon counts as the end of a scheme only before the first slash, question mark or hash, so
  // "a?t=1:2" is still relative.
  if (colon != std::string::npos && (stop == std::string::npos || colon < stop)) return href;
  const size_t schemeEnd = base.find("://");
  if (schemeEnd == std::string::npos) return href;
  if (href.starts_with("//")) return base.substr(0, schemeEnd + 1) + href;
  const size_t pathStart = base.find_first_of("/?#", schemeEnd + 3);
  const std::string origin = base.substr(0, pathStart);
  if (href.starts_with('/')) return origin + href;
  // With a page at /a/b?x=1#t, the link "#f" leads to /a/b?x=1#f and keeps the query, "?q" leads
  // to /a/b?q, and "c" leads to /a/c.
  const std::string noFragment = base.substr(0, base.find('#'));
  if (href.starts_with('#')) return noFragment + href;
  const std::string path = noFragment.substr(0, noFragment.find('?'));
  if (href.starts_with('?')) return path + href;
  const size_t slash = path.rfind('/');
  // For an address without a path the last slash found is the one in "://", which lies before
  // schemeEnd + 3; the link then goes directly under the origin.
  return (slash == std::string::npos || slash < schemeEnd + 3 ? origin + "/" : path.substr(0, slash + 1)) + href;
}
}  // namespace

// True means that a link was there to tap, even if no handler takes its message or shouldStartLoad
// refuses its page.
bool WebView::TapLink(size_t index) {
  if (!S().exists || index >= S().document.anchors.size()) return false;
  const std::string href = WebViewResolve(S().url, S().document.anchors[index]);
  if (auto message = PageMessage::Parse(href)) {
    message->pageUrl = S().url;
    if (auto received = S().events.messageReceived) received(*message);
    return true;
  }
  WebViewStartLoad(href, true);
  return true;
}

// The text must match exactly, with blanks already run together; of several equal links the first
// is tapped.
bool WebView::TapLink(const std::string& text) {
  const auto& texts = S().document.texts;
  const auto it = std::find(texts.begin(), texts.end(), text);
  return it != texts.end() && TapLink(static_cast<size_t>(it - texts.begin()));
}

void WebView::PressBackKey() {
  if (!S().exists) return;
  // Without a shouldClose handler the key closes the view.
  const bool mayClose = S().events.shouldClose ? S().events.shouldClose() : true;
  if (mayClose) Destroy();
}

void WebView::HoldLoads(bool hold) {
  S().holdLoads = hold;
  if (hold) return;
  // The list is emptied before the loads run, since without an engine they run right here and
  // their handlers may start or hold new loads. Loads replaced meanwhile are released too, but
  // their generation drops them.
  for (auto& finish : std::exchange(S().heldLoads, {})) WebViewLater(std::move(finish));
}

auto WebView::PageSource() -> engine::Hook<PageAnswer(const std::string& url)>& { return S().source; }
auto WebView::AsyncPageSource() -> engine::Hook<void(const std::string& url, PageAnswerFn answer)>& { return S().asyncSource; }

void WebView::Open(const std::string& title, const std::string& url, std::function<void(const std::string&)> onMessage,
                   std::function<void()> onClosed) {
  // Closes the earlier view first, which also runs its own onClosed.
  if (S().exists) Close();
  WebViewEvents events;
  if (onMessage) events.messageReceived = [onMessage](const PageMessage& m) { onMessage(m.raw); };
  Create(std::move(events));
  S().title = title;
  S().url = url;
  S().onClosed = std::move(onClosed);
  WebViewRecordEntry("open");
  S().visible = true;
  // The address becomes the first history entry directly: nothing is fetched and no start or
  // finish is reported. After a later Load, GoBack can return to it.
  S().history.push_back(url);
}

void WebView::Close() { Destroy(); }

bool WebView::IsOpen() { return S().exists; }
const std::string& WebView::CurrentUrl() { return S().url; }

bool WebView::SendPageMessage(const std::string& message) {
  if (!S().exists) return false;
  if (auto f = S().events.messageReceived) {
    // Text that is no message link is still delivered, with only raw and pageUrl filled. The
    // result is true for an open view even if nobody listens.
    PageMessage m = PageMessage::Parse(message).value_or(PageMessage{});
    m.raw = message;
    m.pageUrl = S().url;
    f(m);
  }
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

std::string PageMessage::Decode(const std::string& text) { return PageMessageDecode(text); }

std::optional<PageMessage> PageMessage::Parse(const std::string& url) {
  const std::string scheme = Scheme;
  // The comparison is case-sensitive, and an address shorter than the scheme fails as well.
  if (url.compare(0, scheme.size(), scheme) != 0) return std::nullopt;
  PageMessage m;
  m.raw = url;
  std::string rest = url.substr(scheme.size());
  const size_t q = rest.find('?');
  m.path = PageMessageDecode(rest.substr(0, q));
  if (q == std::string::npos) return m;
  std::string query = rest.substr(q + 1);
  size_t start = 0;
  // The query is split before it is decoded, so an escaped "&" or "=" stays inside its value.
  // "a=1%262&b" gives a = "1&2", with "1%262" as its raw value, and b with an empty value; empty
  // pieces between two "&" are skipped.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    if (!pair.empty()) {
      // Only the first "=" divides, so "k=a=b" gives k the value "a=b".
      const size_t eq = pair.find('=');
      const std::string value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
      m.args.emplace_back(PageMessageDecode(pair.substr(0, eq)), PageMessageDecode(value));
      m.rawArgs.emplace_back(PageMessageDecode(pair.substr(0, eq)), value);
    }
    start = end + 1;
  }
  return m;
}

// The first of several equal names wins. A missing name and an empty value both give an empty
// string.
std::string PageMessage::Arg(const std::string& name) const {
  for (const auto& [k, v] : args) {
    if (k == name) return v;
  }
  return {};
}

// The name is compared in decoded form, but the value comes back with its escapes and plus signs
// as they were sent.
std::string PageMessage::RawArg(const std::string& name) const {
  for (const auto& [k, v] : rawArgs) {
    if (k == name) return v;
  }
  return {};
}

}  // namespace sdk::webview
