#pragma once
// The download screen: fetches a list of asset keys while the UI root's downloading display shows
// the progress, then moves to the home screen. Files that did not arrive ask the player (the
// download error popup, Retry) and the list is fetched again for what is still missing; the move
// home comes only once nothing is missing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/ludra_screen_presenter.h"
#include "engine/hook.h"

namespace Ludra {

// The model of the download screens: the asset keys to download.
class AssetKeyScreenModel : public ScreenModelBase {
 public:
  std::vector<std::string> AssetKeyList;
};

class DownloadScreenModel : public AssetKeyScreenModel {};

// A plain screen view with no members of its own.
class DownloadScreenView : public LudraScreenView {};

class DownloadScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::DownloadScreen; }
  DownloadScreenModel* Model() const { return model_.get(); }

  // Stores the keys to fetch; called once the screen's initialisation has made the model.
  void SetData(std::vector<std::string> assetKeyList);
  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  void Bind() {}
  void SetEvent() {}

  engine::Steps ExecuteDownloadEnumerator(std::vector<std::string> assetKeyList);

  // The simple asset download the screen runs (default: the download utility's). Reset each run.
  using Downloader =
      std::function<void(const std::vector<std::string>& keys, std::function<void(int32_t downloaded, int32_t max)> progress,
                         std::function<void(int32_t failedCount)> ended)>;
  static engine::Hook<Downloader>& DownloaderHook();

 private:
  std::unique_ptr<DownloadScreenModel> model_;
};

// Registers the screen's template under its screen name.
void RegisterDownloadScreenTemplate();

}  // namespace Ludra
