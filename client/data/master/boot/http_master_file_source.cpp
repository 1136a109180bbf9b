#include "client/data/master/boot/http_master_file_source.h"

#include <filesystem>
#include <fstream>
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

std::string WriteInto(const std::vector<uint8_t>& data, const std::string& to) {
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.flush();
  return out ? std::string() : "the downloaded file could not be stored";
}

}  // namespace

engine::Steps HttpMasterFileSource::Download(std::string url, std::string destPath, std::function<void(std::string)> done) {
  auto state = std::make_shared<DownloadState>();
  auto* manager = Zel_NetworkManager::Instance();
  auto request = manager->CreateRequest(
      url, [state, destPath](std::shared_ptr<Zel_HttpRequest> r, std::shared_ptr<Zel_HttpResponse> response) {
        if (state->finished) return;
        state->finished = true;
        const std::vector<uint8_t>* data = response ? response->GetRawData() : nullptr;
        if (!response || r->HasError() || !response->IsSuccess() || !data) {
          int32_t status = response ? response->GetStatusCode() : 0;
          state->error = "download failed (status " + std::to_string(status) + ", error " + std::to_string(r->GetError()) + ")";
          return;
        }
        state->error = WriteInto(*data, destPath);
      });
  // The body is kept in memory: the streamed form can report the end before the temporary
  // file holds the body, and the file's tag check would then refuse it.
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
