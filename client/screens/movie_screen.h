#pragma once
// The movie screen (`MovieScreen`, 65): plays one movie asset on the UI root's movie display,
// with its skip button, then goes back to the screen that opened it. The transition fetches the
// movie before the screen enters.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/screens/ludra_screen_presenter.h"

namespace Ludra {

class MovieScreenModel : public ScreenModelBase {
 public:
  std::string MovieAssetKey;
  ScreenName BackScreenName = ScreenName::MyPageScreen;
};

class MovieScreenView : public LudraScreenView {};

class MovieScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MovieScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MovieScreenModel>(); }
  MovieScreenModel* MovieModel() const { return dynamic_cast<MovieScreenModel*>(Model()); }

  void SetMovieData(const std::string& assetKey, ScreenName backScreenName);
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  engine::Steps OnMoveEndEnumerator() override;
  void MoveBackScreen();
  static void RegisterTemplate();

 private:
  bool movingBack_ = false;
};

}  // namespace Ludra
