#pragma once
// The in-app web view of a headless run: the one native view the app may hold. It loads pages
// from a page source (the app's default answers every address with an empty page; tests give the
// pages), keeps their links and history, runs the page functions the app adds to a page (scripts
// are native functions here, called by name with string arguments), reports page events and the
// messages of its own link scheme, and records what it was asked (title and URL of each page
// shown, closes).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/hook.h"

namespace sdk::webview {

struct WebViewRecord {
  std::string kind;  // "open", "close", "load"
  std::string title;
  std::string url;
};

// A message a page sends through the app's own scheme ("ludra-webview://path?k=v&k2=v2"):
// the path and the arguments in their order, percent- and "+"-decoded.
struct PageMessage {
  static constexpr const char* Scheme = "ludra-webview://";
  std::string raw;      // the message text as the page sent it
  std::string pageUrl;  // the address of the page that sent it (set by the view)
  std::string path;
  std::vector<std::pair<std::string, std::string>> args;
  // The arguments as written in the text, not decoded (for a receiver that decodes by rules of its own).
  std::vector<std::pair<std::string, std::string>> rawArgs;
  // The decoded value of the first argument of that name; empty when there is none.
  std::string Arg(const std::string& name) const;
  std::string RawArg(const std::string& name) const;
  // None for a text of any other scheme.
  static std::optional<PageMessage> Parse(const std::string& url);
  // A query value decoded: "+" a space, percent escapes their bytes (a cut escape stays as written).
  static std::string Decode(const std::string& text);
};

// A loaded page as the view holds it: the href and text of each anchor, in document order.
struct PageDocument {
  std::string url;
  std::vector<std::string> anchors;
  std::vector<std::string> texts;  // each anchor's text, tags left out (what a player reads)
};

// What a page source answers for an address: a page (status and HTML) or a load error.
struct PageAnswer {
  int32_t status = 200;
  std::string html;
  int32_t errorCode = 0;  // non-zero: the load failed with this code
  std::string errorMessage;
};

// The events of the native view, set when it is created.
struct WebViewEvents {
  // Asked before any load, the app's and the page's own: false keeps the view where it is.
  std::function<bool(const std::string& url)> shouldStartLoad;
  std::function<void(const std::string& url)> pageStarted;
  std::function<void(int32_t status, const std::string& url)> pageFinished;
  std::function<void(int32_t code, const std::string& message)> pageError;
  std::function<void(const PageMessage&)> messageReceived;
  // The platform back key; the answer says whether the view may close itself.
  std::function<bool()> shouldClose;
};

struct WebViewFrame {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WebViewFrame&) const = default;
};

class WebView {
 public:
  // A page function: it reads and changes the document and answers a text.
  using PageFunction = std::function<std::string(PageDocument&, const std::vector<std::string>& args)>;
  // The answer to a script call: its result code ("0" when it ran) and its result text.
  using ScriptDone = std::function<void(const std::string& code, const std::string& result)>;

  // The native view: made once, with its events; loads are reported on a later frame.
  static void Create(WebViewEvents events);
  static bool Exists();
  static void Destroy();
  static void SetFrame(const WebViewFrame& frame);
  static WebViewFrame Frame();
  // Loads a page; `skipEncoding` loads the address as given (otherwise spaces are escaped).
  static void Load(const std::string& url, bool skipEncoding);
  static bool IsLoading();
  static void StopLoading();
  static void SetVisible(bool visible, float duration);
  static bool Visible();
  static void CleanCache();
  static bool CanGoBack();
  static void GoBack();
  // Adds page functions to the loaded page (they last until the next load) and calls one:
  // `call` is `Name("text", ...)` with string arguments in JavaScript's quoting.
  static void AddPageFunction(const std::string& name, PageFunction function, ScriptDone done);
  static void EvaluateScript(const std::string& call, ScriptDone done);
  static const PageDocument& Document();
  // What a player does on the page (tests): taps the link at `index` (a link of the view's own
  // scheme becomes a message; another one loads), presses the platform back key.
  static bool TapLink(size_t index);
  // The first link whose text is `text`; false when the page has none.
  static bool TapLink(const std::string& text);
  static void PressBackKey();
  // While held, loads do not finish (a slow page, for tests); released, the held ones finish.
  static void HoldLoads(bool hold);
  // Where pages come from; unset: every address answers an empty page with status 200.
  static engine::Hook<PageAnswer(const std::string& url)>& PageSource();
  // A source that answers later (a fetch over the network): it gets the address and calls
  // `answer` once, on the main thread; an answer for a load stopped or replaced meanwhile is
  // dropped. Takes the place of the plain source while set.
  using PageAnswerFn = std::function<void(PageAnswer)>;
  static engine::Hook<void(const std::string& url, PageAnswerFn answer)>& AsyncPageSource();

  // The simple form, for a page shown without a popup of its own: makes the view showing `url`;
  // `onMessage` gets the raw text of the page's messages, `onClosed` runs once when it closes.
  static void Open(const std::string& title, const std::string& url, std::function<void(const std::string&)> onMessage,
                   std::function<void()> onClosed = nullptr);
  static void Close();  // destroys the view, whichever form made it
  static bool IsOpen();
  static const std::string& CurrentUrl();
  // What a page would send (tests); false when no page is open.
  static bool SendPageMessage(const std::string& message);
  static const std::vector<WebViewRecord>& Records();
};

}  // namespace sdk::webview
