#pragma once
// The single owner of the native web view: it makes and sizes the view, loads pages, passes the
// page's events and messages on, keeps links to other sites out of the app (they open in the
// outside browser) and destroys the view. Web pages shown in a popup go through it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "sdk/webview/web_view.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace Ludra {

class LudraWebViewManager : public Zel::Common::Zel_SingletonBehaviour<LudraWebViewManager> {
 public:
  // Page error codes that are only warnings: not logged as errors.
  static const std::vector<int32_t>& WarningLogCodeList();

  std::function<void(const std::string& url)> OnPageStartedListener;
  std::function<void(int32_t statusCode, const std::string& url)> OnPageFinishedListener;
  std::function<void(const sdk::webview::PageMessage&)> OnMessageReceivedListener;
  std::function<void(int32_t errorCode, const std::string& errorMessage)> OnPageErrorReceivedListener;
  std::function<void()> OnCloseCompleteListener;
  std::function<void()> OnAndroidBackKeyListener;  // the platform back key reached the view

  bool IsVisible() const { return isVisible_; }
  // Shows or hides the page when a view exists; kept for the next page either way.
  void SetIsVisible(bool visible);
  bool HasView() const { return hasView_; }

  // Makes the view over `rect` (in the base UI size) and loads `url` when it is not empty;
  // nothing when a view exists already (one page at a time).
  void Open(engine::RectTransform* rect, const std::string& url, bool skipEncoding);
  void Open(float x, float y, float width, float height, const std::string& url, bool skipEncoding);
  void LoadPage(const std::string& url, bool skipEncoding);
  // Destroys the view; the page listeners are dropped with it (the back-key one stays).
  void Close();
  static void OpenBrowzer(const std::string& url);
  static engine::Camera* FindParentCamera(engine::Transform* transform);

  // The page function every page gets: http and https links to hosts off the white list
  // (entries joined by ";") become messages that open them outside; answers "0".
  static std::string CheckWhiteList(sdk::webview::PageDocument& document, const std::string& whiteListText);
  // A message whose path is "openUrl" opens its decoded "url" argument outside the app, when that
  // is an http or https address.
  static void MessageReceivedOpenUrl(const sdk::webview::PageMessage& message);

  // The host of an http or https address, lower-cased, without user, port, path or query; empty
  // for an address of any other scheme.
  static std::string WebHost(const std::string& url);
  // A host is listed when it equals an entry or lies below one ("faq.help.test" under
  // "help.test"), compared without case and literally; an empty list lists nothing.
  static bool IsWhiteListedHost(const std::string& host, const std::string& whiteListText);
  // The white list of the master data (empty before the master data is ready or without the row).
  static std::string WhiteListText();
  // The hosts of the game's own pages: the static and the API page bases, the publisher's
  // privacy page and the host the server handed out.
  static std::vector<std::string> PageBaseHosts();
  // Whether the view may show `url`, and whether its page may talk to the app: an http or https
  // address on a page base's host or a listed one.
  static bool IsAllowedPage(const std::string& url);
  // The text as a string of the page's script language: quoted, with quotes and backslashes escaped.
  static std::string ScriptStringLiteral(const std::string& text);

 protected:
  void OnFinalize() override;

 private:
  void AddWebView();
  bool OnShouldStartLoad(const std::string& url);
  void OnPageFinished(int32_t statusCode, const std::string& url);
  void OnPageError(int32_t code, const std::string& message);
  void OnMessage(const sdk::webview::PageMessage& message);
  bool isVisible_ = true;
  bool hasView_ = false;
  bool openUrlHandler_ = false;
};

}  // namespace Ludra
