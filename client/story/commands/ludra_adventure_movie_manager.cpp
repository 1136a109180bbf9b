/*
 * Drives one movie view for the story and turns its end, an Error or a missing view into a single
 * call of the caller's ended action. A non-empty playEnded_ marks a movie in progress, and
 * PlayMovie, Initialize and OnEnded all branch on it. PlayMovie arms the view's listener, which
 * leads to OnEnded, while Initialize drops the action uncalled.
 */
#include "client/story/commands/ludra_adventure_movie_manager.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/player/story_observer.h"

namespace Ludra {

using Zel::Adventure::AdventureCommandParameterParser;

void LudraAdventureMovieManager::SetUp(Zel::Adventure::Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  Initialize();
}

// The listener is cleared before StopMovie, so an end reported by the stop cannot reach OnEnded.
void LudraAdventureMovieManager::Initialize() {
  if (moviewView) {
    moviewView->OnMoviePlayEndListener = nullptr;
    if (playEnded_) moviewView->StopMovie();
  }
  playEnded_ = nullptr;
  SetMovieActive(false);
}

void LudraAdventureMovieManager::PlayMovie(const Zel::Adventure::Zel_AdventureUniversalData& row,
                                           std::function<void()> playEnded) {
  // Parsed first, so a bad cell throws while a movie already playing is still untouched.
  const int32_t id = AdventureCommandParameterParser::GetMovieId(row);
  if (playEnded_) OnEnded();  // a movie still playing ends before the next one starts
  movieId_ = std::to_string(id);
  // An empty action becomes a no-op, because an empty playEnded_ would read as nothing playing and
  // OnEnded would return early.
  playEnded_ = playEnded ? std::move(playEnded) : [] {};
  SetMovieActive(true);
  StorySee::MovieStarts(movieId_);
  if (!moviewView) {
    OnEnded();  // nothing to play on: the movie is over before it began
    return;
  }
  engine::Ref<LudraAdventureMovieManager> self(this);
  // The view calls this once for the end and once for an Error, never both.
  moviewView->OnMoviePlayEndListener = [self] {
    if (self) self->OnEnded();
  };
  moviewView->PlayMovie(MovieFilePath(id), false);
}

// The action runs last, from a local: it may call PlayMovie again and must find the manager idle.
void LudraAdventureMovieManager::OnEnded() {
  if (!playEnded_) return;
  auto ended = std::move(playEnded_);
  playEnded_ = nullptr;
  if (moviewView) moviewView->OnMoviePlayEndListener = nullptr;
  SetMovieActive(false);
  StorySee::MovieEnds(movieId_);
  ended();
}

void LudraAdventureMovieManager::SetMovieActive(bool active) {
  if (moviewView) moviewView->SetVisible(active);
}

std::string LudraAdventureMovieManager::MovieFilePath(int32_t movieId) const {
  return MoviePathUtility::GetMovePath(ResourcePathUtility::GetAdvMoviePath(movieId));
}

void LudraAdventureMovieManager::RemapReferences(const engine::CloneMap& map) { map.Remap(moviewView); }

}  // namespace Ludra
