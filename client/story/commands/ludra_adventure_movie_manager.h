#pragma once
// The story's full-screen movie: a movie view (MovieViewBase) hidden between movies, shown while
// one plays. PlayMovie plays the row's movie once and, when it ends, hides the view and calls
// the ended action, exactly once. A movie that cannot play (its player in Error, for instance a
// file that is not there) counts as ended the same way, so the block that waits for it goes on.
#include <functional>
#include <string>

#include "client/sound/movie_display.h"
#include "client/story/script/zel_adventure_universal_data.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
class Zel_IAdventureManager;
}

namespace Ludra {

class LudraAdventureMovieManager : public engine::MonoBehaviour {
 public:
  // Stores the story manager, then Initialize.
  void SetUp(Zel::Adventure::Zel_IAdventureManager* manager);
  // Stops a movie still playing (without calling its ended action) and hides the view.
  void Initialize();
  // Shows the view and plays the movie of the row's movie id (Arg1; a cell that is not a number
  // raises StoryScriptError before anything is shown). Reports "movie starts <id>" and
  // "movie ends <id>" to the story observers.
  void PlayMovie(const Zel::Adventure::Zel_AdventureUniversalData& row, std::function<void()> playEnded);
  void SetMovieActive(bool active);
  bool IsPlaying() const { return static_cast<bool>(playEnded_); }

  Zel::Adventure::Zel_IAdventureManager* AdventureManager() const { return adventureManager_; }
  void RemapReferences(const engine::CloneMap& map) override;
  // The story screen closing (a scene's end, also one stopped mid-movie) stops the movie.
  void OnDisable() override { Initialize(); }

  engine::Ref<MovieViewBase> moviewView;

 protected:
  // The local file of movie `movieId`: the story movie's asset key looked up in the downloaded
  // files (empty when it is not there, which plays as an Error and so ends at once).
  virtual std::string MovieFilePath(int32_t movieId) const;

 private:
  void OnEnded();

  Zel::Adventure::Zel_IAdventureManager* adventureManager_ = nullptr;
  std::function<void()> playEnded_;
  std::string movieId_;
};

// Builds the movie view (a full-screen movie player with its canvas group, hidden) and a movie
// manager of type T driving it under the tree's "Movie" layer. The game's graphic manager keeps
// what this returns and answers it as its MovieManager.
template <class T = LudraAdventureMovieManager>
T* BuildStoryMovieManager(engine::RectTransform* movieLayer) {
  engine::GameObject* g = engine::GameObject::CreateUI("MovieView", movieLayer);
  g->rectTransform()->SetAnchorMin({0, 0});
  g->rectTransform()->SetAnchorMax({1, 1});
  g->rectTransform()->SetSizeDelta({0, 0});
  auto* view = g->AddComponent<MovieViewBase>();
  view->movieController = g->AddComponent<sdk::movie::MovieController>();
  view->canvasGroup = g->AddComponent<engine::CanvasGroup>();
  auto* manager = g->AddComponent<T>();
  manager->moviewView = view;
  manager->SetMovieActive(false);
  return manager;
}

// What holds the story's movie manager: the game's graphic manager answers it.
class ILudraAdventureMovieManagerHolder {
 public:
  virtual ~ILudraAdventureMovieManagerHolder() = default;
  virtual LudraAdventureMovieManager* MovieManager() const = 0;
};

}  // namespace Ludra
