/*
 * Fetches files for screens as engine steps, either one URL to one path through a download client
 * of its own, or a list of asset keys through the resource manager. The list variants all pass
 * through SimpleDownloadAssets, whose callbacks write into a small shared state that the coroutine
 * polls once per frame until the end is reported. View supplies the loading bar, the indicator and
 * the header buttons, and each of its functions is checked before use because it may be empty.
 * Failures are not thrown to the caller but handed to the completion callback as flags or a count.
 */
#include "client/resources/files/download_utility.h"

#include <filesystem>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/util/file_utility.h"
#include "client/resources/files/asset_file_downloader.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/manager/zel_resource_manager.h"

namespace Ludra {

using namespace Zel::ResourceControl;
using Zel::Common::DebugLog;

engine::Steps DownloadUtility::DownloadFileEnumerator(std::string url, std::string saveFilePath,
                                                      std::function<void(bool, bool, int32_t)> completeAction,
                                                      std::function<void(int64_t, int64_t)> downloadingAction,
                                                      int32_t timeoutErrorCount) {
  auto client = LudraResourceManagerLogic::CreateDownloadClient(timeoutErrorCount);
  // The temporary folder is the target's own parent: "data/movie/a.bin" gives "data/movie".
  client->temporaryFolder = std::filesystem::path(saveFilePath).parent_path().string();
  bool isError = false, storageFull = false;
  // The first callback captures by reference; these locals and parameters live in the coroutine
  // frame, which stays alive while the task is yielded below.
  engine::Steps task = client->DownloadTask(
      url,
      [&](const std::string& tmp, AssetFileDownloader& d) {
        // Without a response there is no status to read, so this ends as a plain error with the
        // timeout count unchanged.
        if (!d.LastResponse()) {
          isError = true;
          return;
        }
        // The count is this coroutine's own copy, so the caller sees the new value only through
        // completeAction: entering with 2, one 408 reports 3.
        if (d.LastResponse()->statusCode == 408) ++timeoutErrorCount;
        if (d.IsError()) {
          if (d.ClientError) DebugLog::LogError("download client error, Message: " + d.ClientError->Message());
          if (d.NonCommunicationTimeoutError)
            DebugLog::LogError("download nonCommunicationtimeout error, Message: " + d.NonCommunicationTimeoutError->Message());
          isError = true;
          if (LudraResourceManagerLogic::IsStorageFullFailure(d)) storageFull = true;
          // The error_code overload keeps a failed removal from throwing; its result is ignored.
          std::error_code ec;
          std::filesystem::remove(tmp, ec);
          return;
        }
        try {
          Zel::Common::FileUtility::Move(tmp, saveFilePath);
        } catch (const std::exception& e) {
          // The file arrived: what failed is the storage, and the player is told so.
          DebugLog::LogError(std::string("download move error, Message: ") + e.what());
          isError = true;
          storageFull = true;
          std::error_code ec;
          std::filesystem::remove(tmp, ec);
        }
      },
      [downloadingAction](const DownloadResponse&, int64_t downloaded, int64_t length) {
        if (downloadingAction) downloadingAction(downloaded, length);
      });
  // The callback sets both flags while the task runs, so they are read only after this yield.
  co_yield task;
  if (completeAction) completeAction(isError, storageFull, timeoutErrorCount);
}

void DownloadUtility::SimpleDownloadAssets(const std::vector<std::string>& assetKeyList,
                                           std::function<void(int32_t, int32_t)> downloading,
                                           std::function<void(int32_t)> ended) {
  Zel_ResourceManager::Instance()->Downloads(
      assetKeyList,
      [downloading](int64_t, int64_t, int32_t count, int32_t total, const ServerAssetPtr&, const std::vector<ServerAssetPtr>&,
                    const std::string&) {
        if (downloading) downloading(count, total);
      },
      nullptr,
      [ended](int32_t failed) {
        if (ended) ended(failed);
      });
}

engine::Steps DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::vector<std::string> assetKeyList,
                                                                         std::function<void(int32_t)> ended) {
  if (assetKeyList.empty()) {
    if (ended) ended(0);
    co_return;
  }
  struct State {
    bool barShown = false;
    bool finished = false;
    int32_t failed = 0;
  };
  // Shared ownership keeps the state valid for callbacks that outlive this coroutine.
  auto st = std::make_shared<State>();
  SimpleDownloadAssets(
      assetKeyList,
      [st](int32_t count, int32_t max) {
        // The bar appears with the first progress report: a first report of 3 of 10 sets 0 of 10,
        // then 3 of 10.
        if (!st->barShown) {
          st->barShown = true;
          if (View.SetHeaderButtonsEnabled) View.SetHeaderButtonsEnabled(false);
          if (View.ShowLoadingBar) View.ShowLoadingBar(true);
          if (View.SetLoadingBar) View.SetLoadingBar(0, max);
        }
        if (View.SetLoadingBar) View.SetLoadingBar(count, max);
      },
      [st](int32_t failed) {
        st->failed = failed;
        st->finished = true;
      });
  while (!st->finished) co_yield engine::NextFrame{};
  // Undoes only what the first report did; the extra frame leaves the last bar value up before it
  // is hidden.
  if (st->barShown) {
    co_yield engine::NextFrame{};
    if (View.ShowLoadingBar) View.ShowLoadingBar(false);
    if (View.SetHeaderButtonsEnabled) View.SetHeaderButtonsEnabled(true);
  }
  if (ended) ended(st->failed);
}

void DownloadUtility::DownloadAssetsWithLoadingAndBar(engine::MonoBehaviour* owner, std::vector<std::string> assetKeyList,
                                                      std::function<void(int32_t)> ended) {
  // With a null owner nothing starts and ended is not called.
  if (owner) owner->StartCoroutine(DownloadAssetsWithLoadingAndBarEnumerator(std::move(assetKeyList), std::move(ended)));
}

engine::Steps DownloadUtility::DownloadAssetsWithLoadingEnumerator(std::vector<std::string> assetKeyList,
                                                                   std::function<void(int32_t)> ended) {
  struct State {
    bool finished = false;
    int32_t failed = 0;
  };
  auto st = std::make_shared<State>();
  if (View.ShowLoadingIndicator) View.ShowLoadingIndicator(true);
  SimpleDownloadAssets(assetKeyList, nullptr, [st](int32_t failed) {
    st->failed = failed;
    st->finished = true;
  });
  while (!st->finished) co_yield engine::NextFrame{};
  if (View.ShowLoadingIndicator) View.ShowLoadingIndicator(false);
  if (ended) ended(st->failed);
}

}  // namespace Ludra
