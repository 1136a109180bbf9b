#pragma once
// Three ways for screens to fetch assets: one file to a path, a list of asset keys through the
// resource manager, and the same with the loading indicator or the loading bar.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/steps.h"

namespace Ludra {

// What the UI offers the downloads (set by the UI layer; absent parts are skipped).
struct DownloadLoadingView {
  std::function<void(bool enabled)> SetHeaderButtonsEnabled;
  std::function<void(bool shown)> ShowLoadingBar;
  std::function<void(int32_t now, int32_t max)> SetLoadingBar;
  std::function<void(bool shown)> ShowLoadingIndicator;
};

struct DownloadUtility {
  static inline DownloadLoadingView View;
  // `complete(isDownloadError, isStorageFullError, timeoutErrorCount)`.
  static engine::Steps DownloadFileEnumerator(std::string url, std::string saveFilePath,
                                              std::function<void(bool, bool, int32_t)> completeAction,
                                              std::function<void(int64_t, int64_t)> downloadingAction, int32_t timeoutErrorCount);
  // `ended(failedCount)`: every key has ended; `failedCount` of them brought no file.
  static void SimpleDownloadAssets(const std::vector<std::string>& assetKeyList,
                                   std::function<void(int32_t downloadedCount, int32_t downloadMaxCount)> downloading,
                                   std::function<void(int32_t failedCount)> ended);
  static engine::Steps DownloadAssetsWithLoadingAndBarEnumerator(std::vector<std::string> assetKeyList,
                                                                 std::function<void(int32_t failedCount)> ended);
  static void DownloadAssetsWithLoadingAndBar(engine::MonoBehaviour* owner, std::vector<std::string> assetKeyList,
                                              std::function<void(int32_t failedCount)> ended);
  static engine::Steps DownloadAssetsWithLoadingEnumerator(std::vector<std::string> assetKeyList,
                                                           std::function<void(int32_t failedCount)> ended);
};

}  // namespace Ludra
