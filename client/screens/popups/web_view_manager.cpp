#include "client/screens/popups/web_view_manager.h"

#include <algorithm>
#include <regex>

#include "client/core/device/resolution_quality_setting.h"
#include "client/core/native/native_dialogs.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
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
  for (unsigned char c : text) {
    if (std::isalnum(c) || std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

const std::vector<int32_t>& LudraWebViewManager::WarningLogCodeList() {
  static const std::vector<int32_t> codes = {102, 105};
  return codes;
}

void LudraWebViewManager::SetIsVisible(bool visible) {
  isVisible_ = visible;
  if (hasView_) sdk::webview::WebView::SetVisible(visible, kWebViewFadeSeconds);
}

void LudraWebViewManager::AddWebView() {
  sdk::webview::WebViewEvents events;
  engine::Ref<LudraWebViewManager> self = this;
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

void LudraWebViewManager::Open(engine::RectTransform* rect, const std::string& url, bool skipEncoding) {
  if (!transform() || hasView_) return;
  const IntSize screen = ResolutionQualitySetting::InitialResolution();
  const engine::Vector2 delta = rect ? rect->sizeDelta() : engine::Vector2{};
  const float sx = delta.x * static_cast<float>(screen.width) / ScreenSettingConst::BaseWidth;
  const float sy = delta.y * static_cast<float>(screen.height) / ScreenSettingConst::BaseHeight;
  Open(-sx, -sy, sx + static_cast<float>(screen.width), sy + static_cast<float>(screen.height), url, skipEncoding);
}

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

void LudraWebViewManager::Close() {
  if (!hasView_) return;
  sdk::webview::WebView::StopLoading();
  sdk::webview::WebView::SetVisible(false, kWebViewFadeSeconds);
  sdk::webview::WebView::CleanCache();
  sdk::webview::WebView::Destroy();
  hasView_ = false;
  openUrlHandler_ = false;
  if (auto complete = OnCloseCompleteListener) complete();
  OnPageStartedListener = nullptr;
  OnPageFinishedListener = nullptr;
  OnMessageReceivedListener = nullptr;
  OnPageErrorReceivedListener = nullptr;
  OnCloseCompleteListener = nullptr;
}

void LudraWebViewManager::OnFinalize() {
  if (hasView_) sdk::webview::WebView::Destroy();
  hasView_ = false;
}

void LudraWebViewManager::OpenBrowzer(const std::string& url) {
  if (auto* browser = Zel::Common::Zel_OpenBrowser::Instance()) browser->LaunchUrl(url, nullptr, nullptr);
}

engine::Camera* LudraWebViewManager::FindParentCamera(engine::Transform* transform) {
  for (engine::Transform* t = transform; t; t = t->parent()) {
    if (auto* camera = t->gameObject()->GetComponent<engine::Camera>()) return camera;
  }
  return nullptr;
}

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
  // Before the master data is ready (the title's pages) there is no white list.
  const std::string whiteList =
      MasterDataDatabase::IsReadyFlag() ? GameConfigRepository::WebviewInternalOpenDomains().value_or("") : std::string();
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
  if (isVisible_) sdk::webview::WebView::SetVisible(true, kWebViewFadeSeconds);
  if (OnPageFinishedListener) OnPageFinishedListener(statusCode, url);
}

void LudraWebViewManager::OnPageError(int32_t code, const std::string& message) {
  const auto& warnings = WarningLogCodeList();
  if (std::find(warnings.begin(), warnings.end(), code) == warnings.end()) {
    engine::Debug::LogError("LudraWebViewManager OnPageErrorReceived errorCode=" + std::to_string(code) +
                            " errorMessage=" + message);
  }
  if (OnPageErrorReceivedListener) OnPageErrorReceivedListener(code, message);
}

void LudraWebViewManager::OnMessage(const sdk::webview::PageMessage& message) {
  engine::Debug::Log("LudraWebViewManager OnMessageReceived : RawMessage=" + message.raw);
  if (OnMessageReceivedListener) OnMessageReceivedListener(message);
  if (openUrlHandler_) MessageReceivedOpenUrl(message);
}

std::string LudraWebViewManager::CheckWhiteList(sdk::webview::PageDocument& document, const std::string& whiteListText) {
  // Each entry is a pattern between slashes, as written (a "." matches any character).
  std::vector<std::regex> patterns;
  size_t start = 0;
  while (true) {
    const size_t end = whiteListText.find(';', start);
    const std::string entry = whiteListText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    try {
      patterns.emplace_back("/" + entry + "/", std::regex::ECMAScript);
    } catch (const std::regex_error&) {
      engine::Debug::LogWarning("LudraWebViewManager white list entry is not a pattern: " + entry);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (std::string& href : document.anchors) {
    if (!href.starts_with("http")) continue;
    const bool internal =
        std::any_of(patterns.begin(), patterns.end(), [&](const std::regex& r) { return std::regex_search(href, r); });
    if (!internal) href = std::string(sdk::webview::PageMessage::Scheme) + "openUrl?url=" + WebViewManagerEncodeComponent(href);
  }
  return "0";
}

void LudraWebViewManager::MessageReceivedOpenUrl(const sdk::webview::PageMessage& message) {
  engine::Debug::Log("外部プラウザで開くか判定処理実行");
  if (message.path != "openUrl") return;
  // "+" a space, then the percent escapes, once: from the text as the page wrote it.
  const std::string url = sdk::webview::PageMessage::Decode(message.RawArg("url"));
  engine::Debug::Log("デコードしたURL=" + url);
  engine::Application::OpenURL(url);
}

}  // namespace Ludra
