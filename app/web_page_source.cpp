#include "app/web_page_source.h"

#include <memory>
#include <string>

#include "client/net/api/api_config.h"
#include "client/net/http/zel_http_request.h"
#include "client/net/http/zel_network_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "sdk/webview/web_view.h"

namespace ludra_app {
namespace {
// A transport failure's page error (the view's "cannot connect").
constexpr int32_t kPageTransportError = -6;
}  // namespace

void InstallWebPageSource(const std::string& serverUrl) {
  engine::Engine::AddBeforeSceneLoadHook([serverUrl] {
    if (!serverUrl.empty()) {
      // The static pages under /web/ of the server, the API pages on the server itself.
      Ludra::WebPageUrlConfig& pages = Ludra::WebPageUrlConfig::Current();
      pages.StaticWevViewUrl_Release = serverUrl + "/web/";
      pages.ApiServerUrl_Release = serverUrl + "/";
    }
    sdk::webview::WebView::AsyncPageSource() = [](const std::string& url, sdk::webview::WebView::PageAnswerFn answer) {
      auto* network = Ludra::Zel_NetworkManager::Instance();
      auto request = network->CreateRequest(
          url, [answer](std::shared_ptr<Ludra::Zel_HttpRequest> r, std::shared_ptr<Ludra::Zel_HttpResponse> response) {
            sdk::webview::PageAnswer page;
            if (!response || response->IsResponseNull()) {
              page.errorCode = kPageTransportError;
              page.errorMessage = r ? r->GetException() : std::string("no response");
            } else {
              page.status = response->GetStatusCode();
              if (const auto* data = response->GetRawData()) page.html.assign(data->begin(), data->end());
            }
            answer(std::move(page));
          });
      // The network manager runs the request and keeps it until it has answered.
      if (!network->Send(request)) {
        sdk::webview::PageAnswer failed;
        failed.errorCode = kPageTransportError;
        failed.errorMessage = "the page request could not be queued";
        answer(std::move(failed));
      }
    };
  });
}

}  // namespace ludra_app
