#pragma once
// The tutorial screen (`TutorialScreen`, 58): the stage of a new player's first minutes. It has
// no controls of its own; each entry reads the tutorial step the server holds and plays what the
// step needs (the four story scenes, the opening movie over the first download, the tutorial
// battle's start, the tutorial summon), advances the step on the server and moves on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/tutorial_screen_model.h"

namespace Ludra {

class TutorialScreenView : public LudraScreenView {};

class TutorialScreenPresenter : public LudraScreenPresenter {
 public:
  enum class TutorialAdv : int32_t { Adv1 = 1, Adv2 = 2, Adv3 = 3, Adv4 = 4 };
  // Scene 3's outside jump: the key, and the jump point's prefix before the choice id.
  static constexpr const char* kCharacterChoiceJumpKey = "tutorial_character_choice";
  static constexpr const char* kCharacterChoiceJumpPrefix = "*jamp";
  // The first step from which the home screen carries the tutorial on.
  static constexpr int32_t kHomeStepFrom = 790;

  ScreenName GetScreenName() const override { return ScreenName::TutorialScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<TutorialScreenModel>(); }
  TutorialScreenModel* TutorialModel() const { return dynamic_cast<TutorialScreenModel*>(Model()); }

  engine::Steps OnMoveEndEnumerator() override;
  void AndroidBack() override;

  // Prepares the story player (menu buttons shown, no block, BGM stopped), adds the outside
  // jumps, shows the skip button when `isSkip` with the full-skip question behind it, and plays
  // the scene; `ended` follows its end (an error text counts as an end).
  static void PlayAdventure(TutorialScreenPresenter* owner, TutorialAdv tutorialAdvNo, bool isSkip, std::function<void()> ended,
                            const std::map<std::string, std::string>& outsideJumps = {});
  // Scene 3's jump table for the choice the player made in scene 2.
  static std::map<std::string, std::string> CharacterChoiceJumps(int32_t choiceId);
  // The first-download assets followed by the tutorial-download ones.
  static std::vector<std::string> GetDownloadingFirstAssetList();

  // The whole pass over the step (also run by the move's end).
  engine::Steps TutorialSequence();
  engine::Steps DownloadFirstAssetEnumerator(std::function<void()> ended);
  engine::Steps PlayOpeningMovieEnumerator(std::function<void()> ended);

  bool IsMoviePlay() const { return isMoviePlay; }
  // True once a full skip was accepted: nothing more is asked of the server.
  bool IsSkipped() const { return skipped_; }

  static void RegisterTemplate();

 private:
  engine::Steps PlayAdventureEnumerator(TutorialAdv no, std::map<std::string, std::string> outsideJumps = {});
  engine::Steps UpdateStepEnumerator(int32_t step);
  engine::Steps FullSkipEnumerator();
  void OpenFullSkipQuestion();

  bool isMoviePlay = false;
  bool skipped_ = false;
};

}  // namespace Ludra
