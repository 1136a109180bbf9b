#pragma once
// The story screen (`AdventureScreen`): the screen every story scene of the game plays on. It has
// no layout of its own (the story player draws on its own canvas); its presenter is the entry
// point of the features that play a story: each kind of scene has a start operation that prepares
// the story player, starts one scenario and, once it has ended, decides where the player goes.
// Callers move here with the transition manager first and then call a start operation on the new
// presenter. A scenario that fails to load, or a start while a scene runs, ends through the same
// end as a normal scene: a story that cannot play must not block a quest (its error is logged).
//
// The screens a story returns to (story recollection, the closeness character screen, the
// marathon event top) live in the feature areas above it: they are reached by name, and their
// set-ups on arrival go through AdventureScreenDestinations, which those screens install.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/data/user/quest_stage_storage.h"
#include "client/net/messages/quest.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "engine/hook.h"

namespace Ludra {

class InGameBattleModel;

class AdventureScreenModel : public ScreenModelBase {};

class AdventureScreenView : public LudraScreenView {
 public:
  void Initialize() {}
};

// How the destinations of a story take what it hands them, installed by those screens (unset:
// nothing is handed over).
struct AdventureScreenDestinations {
  // The closeness character screen (51): SetSelectedCharacterId, SetSelectedViewType and, after
  // a unit story's first reading, its model's RewardInfo.
  engine::Hook<void(ScreenPresenterBase* screen, int32_t characterId, int32_t viewType, const std::optional<RewardInfo>& reward)>
      ClosenessCharacter;
  // The story selection screen (36): SetupScreen with the story type, chapter and event.
  engine::Hook<void(ScreenPresenterBase* screen, StoryType type, int32_t mainChapterId, int32_t limitedEventId)> StorySelect;
  static AdventureScreenDestinations& Installed();
};

class AdventureScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr float BgmStopFadeTime = 0.5f;
  static constexpr const char* kEmptyReplayQueueError = "ADV再生キューが空です";
  static constexpr const char* kReplaySkipTitleKey = "StoryRecollection_AdvSkip_Title";
  static constexpr const char* kReplaySkipMessageKey = "StoryRecollection_AdvSkip_Message";
  static constexpr const char* kReplaySkipDecisionKey = "StoryRecollection_AdvSkip_Decision";
  static constexpr const char* kReplaySkipExitKey = "StoryRecollection_AdvSkip_Exit";
  // The story objects the title cards read.
  static constexpr const char* kChapterValue = "chapter_value";
  static constexpr const char* kChapterTitle = "chapter_title";
  static constexpr const char* kStoryValue = "story_value";
  static constexpr const char* kStoryTitle = "story_title";
  static constexpr const char* kStoryEnglishTitle = "story_english_title";
  static constexpr int32_t kMainQuestType = 1;

  ScreenName GetScreenName() const override { return ScreenName::AdventureScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<AdventureScreenModel>(); }
  // The base initialisation, then the BGM stopped with a 0.5 s fade.
  engine::Steps OnInitialize() override;
  // Acts as a tap on the story UI's skip button while it is shown; otherwise nothing.
  void AndroidBack() override;

  // Start operations (each with the common prelude: the story player initialised with the menu
  // buttons and the BGM stop, the skip button allowed, the scenario started).
  void StartQuestAdventure(const std::string& resourceValue, RequestQuestStart requestQuestStart);
  void StartQuestEndAdventure(const std::string& resourceValue, std::shared_ptr<InGameBattleModel> progressBaseModel,
                              bool isFirstClear);
  void StartNoneBattleAdventure(const std::string& resourceValue, std::function<void()> callback);
  // The same from one block of the scenario (its `#block_<id>` rows; the play script's
  // `story NAME BLOCK`).
  void StartNoneBattleAdventureAtBlock(const std::string& resourceValue, const std::string& blockId,
                                       std::function<void()> callback);
  void StartMarathonEventAdventure(int32_t limitedEventId);
  void StartPrologueAdv(std::function<void()> endAdvCallback);
  void StartUnitStoryAdventure(const std::string& resourceValue, std::optional<RewardInfo> reward);
  // Plays the next scenario of the replay queue; each further one on a fresh story screen.
  void StartAdventureReplay();

  // End operations, also used directly by callers whose player chose to skip.
  static void EndQuestAdventure(engine::MonoBehaviour* mono, RequestQuestStart requestQuestStart, bool isAdvSkip);
  // The quest start request, then the battle screen (`Tips`) with the start record of its answer.
  static engine::Steps InGameMoveEnumerator(RequestQuestStart requestQuestStart, bool isAdvSkip);
  static void EndQuestEndAdventure(InGameBattleModel& progressBaseModel, bool isFirstClear);
  static void EndMarathonEventAdventure(int32_t limitedEventId);
  static void EndUnitStoryAdventure(std::optional<RewardInfo> reward);
  // The title cards' story objects of a main-story episode; other quest types write nothing.
  static void UpdateAdventureObject(int32_t questType, int32_t episodeId);
  // Leaves the story screen after a replay, to where the replay came from.
  static void TransitionBackToOriginScreen();
  // The replay skip popup (Decision: this scenario ends; Exit: the whole replay ends).
  void OnSkipButtonClicked();

  // Registers the screen's template under its name and fills the battle's story seam on every
  // battle made from now on (after the hook installed before it).
  static void RegisterTemplate();

 private:
  void Prelude(const std::string& resourceValue, std::function<void()> onEnd, const std::string& blockId = "");
};

}  // namespace Ludra
