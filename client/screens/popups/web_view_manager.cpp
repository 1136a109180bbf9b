/*
 * Runs the game's web view: creates it, passes its events on to listeners, and destroys it. Each
 * page about to load is checked by host: the game's own hosts and white-listed ones load here,
 * other web pages go to the outside browser. When a page finishes, its links to hosts off the
 * white list are rewritten into messages, which return through the message event and open outside
 * the app. hasView_ gates opening, loading and closing, so a view must be opened before LoadPage
 * has any effect and closed before another Open does.
 */
#include "client/screens/popups/web_view_manager.h"

#include <algorithm>
#include <cctype>

#include "client/core/device/resolution_quality_setting.h"
#include "client/core/native/native_dialogs.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/net/api/api_config.h"
#include "client/net/api/api_services.h"
#include "client/screens/screen_setting.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/application.h"
#include "engine/log.h"

namespace Ludra {
namespace {
constexpr float kWebViewFadeSeconds = 0.4f;

// The page's standard URI-component encoding: letters, digits and -_.!~*'() stay.
std::string WebViewManagerEncodeComponent(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Works byte by byte, so a multi-byte UTF-8 character becomes several escapes. The unsigned type
  // keeps bytes from 0x80 up non-negative, which isalnum and the table index below both need.
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: "&" is 0x26 and becomes "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string WebViewManagerLower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool WebViewManagerIsWebAddress(const std::string& url) {
  // Eight characters cover the longer of the two prefixes, and a shorter or empty text is simply
  // taken whole. Lowering them lets a scheme in capitals match too.
  const std::string lower = WebViewManagerLower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}
}  // namespace

// Error codes that OnPageError leaves out of the error log; the page error listener is still told
// of them.
const std::vector<int32_t>& LudraWebViewManager::WarningLogCodeList() {
  static const std::vector<int32_t> codes = {102, 105};
  return codes;
}

// The wish is stored even when there is no view yet, and OnPageFinished applies it once a page is
// there to show.
void LudraWebViewManager::SetIsVisible(bool visible) {
  isVisible_ = visible;
  if (hasView_) sdk::webview::WebView::SetVisible(visible, kWebViewFadeSeconds);
}

void LudraWebViewManager::AddWebView() {
  sdk::webview::WebViewEvents events;
  // The callbacks hold this reference and test it on each event, so an event arriving when the
  // manager is gone does nothing.
  engine::Ref<LudraWebViewManager> self = this;
  // Without a manager the answer is false, so a page that cannot be checked does not load.
  events.shouldStartLoad = [self](const std::string& url) {
    LudraWebViewManager* m = self.get();
    return m && m->OnShouldStartLoad(url);
  };
  events.pageStarted = [self](const std::string& url) {
    if (LudraWebViewManager* m = self.get(); m && m->OnPageStartedListener) m->OnPageStartedListener(url);
  };
  events.pageFinished = [self](int32_t status, const std::string& url) {
    if (LudraWebViewManager* m = self.get()) m->OnPageFinished(status, url);
  };
  events.pageError = [self](int32_t code, const std::string& message) {
    if (LudraWebViewManager* m = self.get()) m->OnPageError(code, message);
  };
  events.messageReceived = [self](const sdk::webview::PageMessage& message) {
    if (LudraWebViewManager* m = self.get()) m->OnMessage(message);
  };
  // The view never closes itself on the back key: the app decides.
  events.shouldClose = [self] {
    if (LudraWebViewManager* m = self.get(); m && m->OnAndroidBackKeyListener) m->OnAndroidBackKeyListener();
    return false;
  };
  sdk::webview::WebView::Create(std::move(events));
  hasView_ = true;
}

// Scales the rect's size delta from the base layout to screen pixels and fits the frame to it. On
// a screen twice BaseWidth wide, a delta.x of -50 gives sx = -100: the frame starts at x = 100 and
// is 100 narrower than the screen. A null rect counts as a zero delta and fills the screen.
void LudraWebViewManager::Open(engine::RectTransform* rect, const std::string& url, bool skipEncoding) {
  if (!transform() || hasView_) return;
  const IntSize screen = ResolutionQualitySetting::InitialResolution();
  const engine::Vector2 delta = rect ? rect->sizeDelta() : engine::Vector2{};
  const float sx = delta.x * static_cast<float>(screen.width) / ScreenSettingConst::BaseWidth;
  const float sy = delta.y * static_cast<float>(screen.height) / ScreenSettingConst::BaseHeight;
  Open(-sx, -sy, sx + static_cast<float>(screen.width), sy + static_cast<float>(screen.height), url, skipEncoding);
}

// An empty address creates and places the view without loading anything, leaving the load to a
// later LoadPage. With a view already open the call changes nothing, not even the frame.
void LudraWebViewManager::Open(float x, float y, float width, float height, const std::string& url, bool skipEncoding) {
  if (hasView_) return;
  AddWebView();
  sdk::webview::WebView::SetFrame({x, y, width, height});
  if (!url.empty()) LoadPage(url, skipEncoding);
}

void LudraWebViewManager::LoadPage(const std::string& url, bool skipEncoding) {
  if (!hasView_) return;
  // The outside-browser opener runs after the other message handlers, once.
  openUrlHandler_ = true;
  sdk::webview::WebView::Load(url, skipEncoding);
}

// Takes the view down first and reports afterwards, so hasView_ is already false when the
// completion listener runs. A second call returns at once and does not report again.
void LudraWebViewManager::Close() {
  if (!hasView_) return;
  sdk::webview::WebView::StopLoading();
  sdk::webview::WebView::SetVisible(false, kWebViewFadeSeconds);
  sdk::webview::WebView::CleanCache();
  sdk::webview::WebView::Destroy();
  hasView_ = false;
  openUrlHandler_ = false;
  // Called through a local copy, so the function stays alive even if the listener replaces or
  // clears the member while running.
  if (auto complete = OnCloseCompleteListener) complete();
  // Cleared after the completion call, so listeners meant for this page do not receive the events
  // of the next one. Callers set them again for each opening.
  OnPageStartedListener = nullptr;
  OnPageFinishedListener = nullptr;
  OnMessageReceivedListener = nullptr;
  OnPageErrorReceivedListener = nullptr;
  OnCloseCompleteListener = nullptr;
}

// The teardown path: it destroys the view but, unlike Close, calls no completion listener.
void LudraWebViewManager::OnFinalize() {
  if (hasView_) sdk::webview::WebView::Destroy();
  hasView_ = false;
}

void LudraWebViewManager::OpenBrowzer(const std::string& url) {
  if (auto* browser = Zel::Common::Zel_OpenBrowser::Instance()) browser->LaunchUrl(url, nullptr, nullptr);
}

// The search starts at the given transform itself, so a camera on the same object wins over one
// higher up. A null transform, or a chain without a camera, gives null.
engine::Camera* LudraWebViewManager::FindParentCamera(engine::Transform* transform) {
  for (engine::Transform* t = transform; t; t = t->parent()) {
    if (auto* camera = t->gameObject()->GetComponent<engine::Camera>()) return camera;
  }
  return nullptr;
}

// Wraps the text in double quotes and escapes quotes and backslashes: a"b becomes "a\"b". The
// backslash needs it too, because one standing before a quote would otherwise cancel that quote's
// escape.
std::string LudraWebViewManager::ScriptStringLiteral(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void LudraWebViewManager::OnPageFinished(int32_t statusCode, const std::string& url) {
  engine::Debug::Log("LudraWebViewManager OnPageFinished : loadingUrl=" + url);
  // A page the server refused (a missing page, a server error) still finishes, showing nothing
  // the player can read: it is a failed load, named by its address.
  if (statusCode >= 400)
    engine::Debug::LogError("LudraWebViewManager: the page failed to load (HTTP " + std::to_string(statusCode) + "): " + url);
  const std::string whiteList = WhiteListText();
  // The function has to be added to the page before the script below calls it by name; this is
  // repeated for each finished page.
  sdk::webview::WebView::AddPageFunction(
      "CheckWhiteList",
      [](sdk::webview::PageDocument& document, const std::vector<std::string>& args) {
        return CheckWhiteList(document, args.empty() ? std::string() : args[0]);
      },
      [](const std::string& code, const std::string&) {
        if (code == "0") engine::Debug::Log("AddJavaScript Complete CheckWhiteList");
      });
  // The white list goes in as a quoted string of the script language: a quote in the master text
  // cannot end the argument and run as script.
  sdk::webview::WebView::EvaluateScript("CheckWhiteList(" + ScriptStringLiteral(whiteList) + ")",
                                        [](const std::string& code, const std::string& result) {
                                          if (code == "0")
                                            engine::Debug::Log("EvaluateJavaScript Complete CheckWhiteList result=" + result);
                                        });
  // A view asked to be visible is shown only now, so the player does not watch an unfinished page.
  // The link rewriting is requested before this, and the listener is told last.
  if (isVisible_) sdk::webview::WebView::SetVisible(true, kWebViewFadeSeconds);
  if (OnPageFinishedListener) OnPageFinishedListener(statusCode, url);
}

void LudraWebViewManager::OnPageError(int32_t code, const std::string& message) {
  const auto& warnings = WarningLogCodeList();
  // Only the error log depends on the list; the listener below hears of each code.
  if (std::find(warnings.begin(), warnings.end(), code) == warnings.end()) {
    engine::Debug::LogError("LudraWebViewManager OnPageErrorReceived errorCode=" + std::to_string(code) +
                            " errorMessage=" + message + " url=" + sdk::webview::WebView::CurrentUrl());
  }
  if (OnPageErrorReceivedListener) OnPageErrorReceivedListener(code, message);
}

// True lets the view load the page and false cancels it. An address that is neither http nor https
// is dropped with a warning, since the browser is offered web addresses only.
bool LudraWebViewManager::OnShouldStartLoad(const std::string& url) {
  if (IsAllowedPage(url)) return true;
  // Another site's page never shows inside the game, where it could talk to the app: it opens
  // in the outside browser when it is a web page at all.
  const bool web = WebViewManagerIsWebAddress(url);
  engine::Debug::LogWarning(std::string("LudraWebViewManager: a page off the game's hosts is not loaded") +
                            (web ? ", opened outside: host=" + WebHost(url) : ""));
  if (web) OpenBrowzer(url);
  return false;
}

void LudraWebViewManager::OnMessage(const sdk::webview::PageMessage& message) {
  engine::Debug::Log("LudraWebViewManager OnMessageReceived : RawMessage=" + message.raw);
  // Judged by the page that sent the message, not by what the message says, and before the
  // listener or the opener sees it.
  if (!IsAllowedPage(message.pageUrl)) {
    engine::Debug::LogWarning("LudraWebViewManager: a message of a page off the game's hosts is ignored");
    return;
  }
  if (OnMessageReceivedListener) OnMessageReceivedListener(message);
  // The flag is set by LoadPage and cleared by Close, so a view opened without an address has no
  // opener until its first LoadPage.
  if (openUrlHandler_) MessageReceivedOpenUrl(message);
}

// Rewrites the page's absolute links whose host is not on the list into openUrl messages, which
// MessageReceivedOpenUrl turns back into addresses. With an empty list, as before the master data
// is ready, this covers each link that starts with "http".
std::string LudraWebViewManager::CheckWhiteList(sdk::webview::PageDocument& document, const std::string& whiteListText) {
  for (std::string& href : document.anchors) {
    if (!href.starts_with("http")) continue;  // relative, mail and the app's own links stay
    if (IsWhiteListedHost(WebHost(href), whiteListText)) continue;
    // The whole address is encoded to remain one argument: an "&" in its query would otherwise end
    // the url value early.
    href = std::string(sdk::webview::PageMessage::Scheme) + "openUrl?url=" + WebViewManagerEncodeComponent(href);
  }
  return "0";
}

std::string LudraWebViewManager::WebHost(const std::string& url) {
  if (!WebViewManagerIsWebAddress(url)) return {};
  const size_t start = url.find("://") + 3;
  // The authority ends at the first slash, question mark or hash, or at the end of the text when
  // there is none.
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  // The host follows the last "@", so a host-like name placed before it is not mistaken for the
  // real one.
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.starts_with('[')) {
    // Without a closing bracket, find gives npos, adding 1 wraps to 0, and the host comes out
    // empty.
    authority = authority.substr(0, authority.find(']') + 1);  // an IPv6 literal keeps its colons
  } else if (const size_t colon = authority.find(':'); colon != std::string::npos) {
    authority.resize(colon);
  }
  return WebViewManagerLower(authority);
}

// Goes through a list separated by semicolons, ignoring blanks around entries and their letter
// case. The host must already be lower case, as WebHost returns it.
bool LudraWebViewManager::IsWhiteListedHost(const std::string& host, const std::string& whiteListText) {
  if (host.empty()) return false;
  size_t start = 0;
  // The last entry sets start to one past the size, which ends the loop. An empty list makes one
  // pass with an empty entry and matches nothing.
  while (start <= whiteListText.size()) {
    size_t end = whiteListText.find(';', start);
    if (end == std::string::npos) end = whiteListText.size();
    std::string entry = whiteListText.substr(start, end - start);
    const size_t first = entry.find_first_not_of(" \t\r\n");
    entry = first == std::string::npos ? std::string() : entry.substr(first, entry.find_last_not_of(" \t\r\n") - first + 1);
    entry = WebViewManagerLower(entry);
    // An entry covers its own host and the subdomains below it. The added dot makes the match stop
    // at a label: "b.c" accepts "a.b.c" but not "xb.c". Skipping empty entries keeps a stray
    // semicolon from matching.
    if (!entry.empty() && (host == entry || (host.size() > entry.size() && host.ends_with("." + entry)))) return true;
    start = end + 1;
  }
  return false;
}

std::string LudraWebViewManager::WhiteListText() {
  // Before the master data is ready (the title's pages) there is no white list.
  if (!MasterDataDatabase::IsReadyFlag()) return {};
  return GameConfigRepository::WebviewInternalOpenDomains().value_or("");
}

// Collected anew on each call, so a changed setting or a newly handed-out server host counts from
// the next check on.
std::vector<std::string> LudraWebViewManager::PageBaseHosts() {
  const WebPageUrlConfig& config = WebPageUrlConfig::Current();
  std::vector<std::string> hosts = {WebHost(config.StaticWevViewUrl_Release), WebHost(config.ApiServerUrl_Release),
                                    WebHost(config.PublisherPrivacyPath)};
  const std::string& handedOut = ApiServices::Session().GetServerData().ManageCheckHost;
  // The handed-out value is a bare name, and WebHost returns nothing without a scheme, so one is
  // put in front before the suffix completes the host.
  if (!handedOut.empty()) hosts.push_back(WebHost("https://" + handedOut + config.WevViewHostSuffix));
  // A setting that is no web address leaves an empty host, which must not stay in the list as
  // something to match.
  std::erase(hosts, std::string());
  return hosts;
}

// The game's own hosts have to match exactly, while white list entries also admit their
// subdomains.
bool LudraWebViewManager::IsAllowedPage(const std::string& url) {
  const std::string host = WebHost(url);
  if (host.empty()) return false;
  const std::vector<std::string> bases = PageBaseHosts();
  return std::find(bases.begin(), bases.end(), host) != bases.end() || IsWhiteListedHost(host, WhiteListText());
}

void LudraWebViewManager::MessageReceivedOpenUrl(const sdk::webview::PageMessage& message) {
  engine::Debug::Log("外部プラウザで開くか判定処理実行");
  // Messages with other paths are the listener's business, and OnMessage has already passed them
  // to it.
  if (message.path != "openUrl") return;
  // "+" a space, then the percent escapes, once: from the text as the page wrote it.
  const std::string url = sdk::webview::PageMessage::Decode(message.RawArg("url"));
  engine::Debug::Log("デコードしたURL=" + url);
  // A page may name any scheme; only web addresses leave the app ("javascript:", app schemes and
  // files do not).
  if (!WebViewManagerIsWebAddress(url)) {
    engine::Debug::LogWarning("LudraWebViewManager: an openUrl of another scheme than http or https is refused");
    return;
  }
  // The host is not compared with any list here, because the address opens outside the game and
  // not in its view.
  engine::Application::OpenURL(url);
}

}  // namespace Ludra
