#include "client/data/master/boot/http_master_file_source.h"

#include <filesystem>
#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/data/master/db/master_data_database.h"
#include "client/net/api/api_services.h"
#include "client/net/http/zel_network_manager.h"

namespace Ludra {

namespace fs = std::filesystem;

namespace {

struct DownloadState {
  bool finished = false;
  std::string error;
};

// Moves the streamed body into place (a copy when the two lie on different devices).
std::string MoveInto(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return {};
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  std::error_code ignored;
  fs::remove(from, ignored);
  return ec ? "the downloaded file could not be stored: " + ec.message() : std::string();
}

}  // namespace

engine::Steps HttpMasterFileSource::Download(std::string url, std::string destPath,
                                             std::function<void(std::string)> done) {
  auto state = std::make_shared<DownloadState>();
  auto* manager = Zel_NetworkManager::Instance();
  auto request = manager->CreateRequest(url, [state, destPath](std::shared_ptr<Zel_HttpRequest> r,
                                                                std::shared_ptr<Zel_HttpResponse> response) {
    if (state->finished) return;
    state->finished = true;
    if (!response || r->HasError() || !response->IsSuccess()) {
      int32_t status = response ? response->GetStatusCode() : 0;
      state->error = "download failed (status " + std::to_string(status) + ", error " + std::to_string(r->GetError()) + ")";
      if (response && !response->TemporaryFile().empty()) {
        std::error_code ec;
        fs::remove(response->TemporaryFile(), ec);
      }
      return;
    }
    state->error = MoveInto(response->TemporaryFile(), destPath);
  });
  request->SetUseTemporaryFile(true);
  if (!manager->Send(request)) {
    Zel::Common::SafeCall(done, std::string("the download could not be queued"));
    co_return;
  }
  engine::WaitUntil finished{[state] { return state->finished; }};
  co_yield finished;
  Zel::Common::SafeCall(done, state->error);
}

void InstallSessionMasterDataHooks() {
  MasterDataEnvironment::Hooks hooks;
  hooks.clientMasterTag = [] { return ApiServices::Session().ClientMasterTag().value_or(""); };
  hooks.masterDataServerUrl = [] { return ApiServices::Session().GetServerData().MasterDataServerUrl; };
  MasterDataEnvironment::Install(std::move(hooks));
}

}  // namespace Ludra
