/*
 * Plays one movie and leaves again. SetMovieData must store the key and the return screen before
 * the move, since the download list is read from the model; once the move has ended the movie
 * starts, and its end callback leads to MoveBackScreen.
 */
#include "client/screens/movie_screen.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

void MovieScreenPresenter::SetMovieData(const std::string& assetKey, ScreenName backScreenName) {
  if (auto* m = MovieModel()) {
    m->MovieAssetKey = assetKey;
    m->BackScreenName = backScreenName;
  }
}

std::optional<std::vector<std::string>> MovieScreenPresenter::GetPredownloadAssetkeyList() const {
  const auto* m = MovieModel();
  // No model or no key means nothing to fetch, told by nullopt and not by an empty list.
  if (!m || m->MovieAssetKey.empty()) return std::nullopt;
  return std::vector<std::string>{m->MovieAssetKey};
}

engine::Steps MovieScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  MovieDisplayPresenter* display = UIRootManager::Instance() ? UIRootManager::Instance()->GetMovieDisplayPresenter() : nullptr;
  const auto* m = MovieModel();
  if (!display || !m) {
    // With nothing to play on or no data to play, the screen leaves at once so the player isn't
    // stuck on it.
    MoveBackScreen();
    co_return;
  }
  display->Show();
  display->SetSkipButtonActive(true);
  // The callback can outlive the screen, so it holds a Ref that tests false once the screen is
  // destroyed.
  engine::Ref<MovieScreenPresenter> self(this);
  display->PlayMovie(
      MoviePathUtility::GetMovePath(m->MovieAssetKey),
      [self] {
        if (self) self->MoveBackScreen();
      },
      nullptr);
}

void MovieScreenPresenter::MoveBackScreen() {
  // The end and a skip's stop both report; the screen goes back once.
  if (movingBack_) return;
  // Set before Hide, so a report raised while hiding stops at the check above.
  movingBack_ = true;
  if (UIRootManager::Exist())
    if (auto* display = UIRootManager::Instance()->GetMovieDisplayPresenter()) display->Hide();
  const auto* m = MovieModel();
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(m ? m->BackScreenName : ScreenName::MyPageScreen,
                        {.dispose = true, .loading = LoadingConst::Type::Black});
}

void MovieScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::MovieScreen));
  engine::Templates::Register(name, [name] {
    MovieScreenView* view = nullptr;
    return BuildScreenTemplateRoot<MovieScreenPresenter>(name, view);
  });
}

}  // namespace Ludra
