#pragma once
// The story select screen (`QuestStorySelectScreen`, 5), the entry of the main quest: the
// stories of the saved chapter as cells for one difficulty, newest first, with the chapter's
// achievement ratio per difficulty. A tap on a story with released episodes moves to the
// episode select of that story; back goes home.
//
// The cells are the story cells of the view's list ("StoryCell_<id>"); the header switches the
// difficulty. The list's fitted cell is the focused story.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/story_models.h"
#include "client/features/quest/ui/quest_story_select_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/sound/sound_defines.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

using QuestStoryCells = std::vector<std::shared_ptr<QuestStorySelectScrollViewCellData>>;

class QuestStorySelectScreenModel : public ScreenModelBase {
 public:
  QuestDifficulty Difficulty() const { return difficulty_; }
  void SetDifficulty(QuestDifficulty d) { difficulty_ = d; }
  const QuestStoryCells& NormalCellDataList() const { return normal_; }
  const QuestStoryCells& HardCellDataList() const { return hard_; }
  void SetNormalCellDataList(QuestStoryCells v) { normal_ = std::move(v); }
  void SetHardCellDataList(QuestStoryCells v) { hard_ = std::move(v); }
  const QuestStoryCells& CurrentShowCellDataList() const { return current_; }
  void SetCellDataList(QuestStoryCells v) { current_ = std::move(v); }
  const std::shared_ptr<QuestStorySelectScrollViewCellData>& FocusedCellData() const { return focused_; }
  void SetFocusedCellData(std::shared_ptr<QuestStorySelectScrollViewCellData> v) { focused_ = std::move(v); }
  int32_t SelectingChapterId() const { return selectingChapterId_; }
  void SetSelectingChapterId(int32_t v) { selectingChapterId_ = v; }
  // The place of the newest story of the difficulty on show (the mirror's first picture); -1
  // while the chapter has no story.
  int32_t FirstMirrorLocationId = -1, FirstMirrorSituationId = -1;
  bool IsFirstMirrorTextureIdSet() const { return FirstMirrorLocationId != -1 && FirstMirrorSituationId != -1; }
  // The announcement seen last has ended: the next chapter's story is out.
  bool IsNewChapterOpen = false;
  // The stories the player has reached, in order of first appearance.
  std::vector<MainStoryMasterModel> ReleasedMasterStoryModelList;

 private:
  QuestDifficulty difficulty_ = static_cast<QuestDifficulty>(0);
  QuestStoryCells normal_, hard_, current_;
  std::shared_ptr<QuestStorySelectScrollViewCellData> focused_;
  int32_t selectingChapterId_ = -1;
};

class QuestStorySelectScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kDifficultyErrorLog = "MasterEnum.QuestDifficultyが不正な値です : ";
  static constexpr const char* kNewStoryKey = "QuestStorySelect_NewStory";
  // The mirror's sound as the camera flies out towards the episode select.
  static constexpr SeDefine::System kMirrorOutSe = SeDefine::System::ItemViewEffect;
  // Plays the new-story effect.
  OutGameEffectLoader loader;
  ScreenName GetScreenName() const override { return ScreenName::QuestStorySelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<QuestStorySelectScreenModel>(); }
  QuestStorySelectScreenModel* StoryModel() const { return dynamic_cast<QuestStorySelectScreenModel*>(Model()); }
  QuestStorySelectScreenView* StoryView() const { return dynamic_cast<QuestStorySelectScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  // The UI and the list fade in with the base; then the new-story effect when an announcement
  // has ended, and the store review check.
  engine::Steps OnInEnumerator() override;
  // The UI fades out 0.16 s on. Towards the episode select the mirror sounds, the camera flies
  // out and the radial blur rises 0.24 s on; the mirror then stands still.
  engine::Steps OnOutEnumerator() override;
  // The view's UI (and, towards the episode select, the header) fades out.
  engine::Steps HideEnumerator();
  engine::Steps ShowEnumerator();
  // The new-story effect, when an ended announcement opened its story's chapter.
  void PlayNewChapterOpen();
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }

  void CreateScrollViewCellDataList();
  void CalcAndSetAchievementRatio();
  void OnNormalDifficultyButtonClicked() { SwitchDifficulty(QuestDifficulty::Normal); }
  void OnHardDifficultyButtonClicked() { SwitchDifficulty(QuestDifficulty::Hard); }
  // Pressing the difficulty on show does nothing; the other one is saved and shown, the focus,
  // the mirror and the scroll position kept.
  void SwitchDifficulty(QuestDifficulty difficulty);
  // The header follows the difficulty.
  void OnDifficultyChanged(QuestDifficulty difficulty);
  // The list of the difficulty goes on show (another value is logged).
  void SetCellDataList(QuestDifficulty difficulty);
  // The chapter select, with the saved chapter marked.
  void OnChapterSelectButtonClicked();
  // A story without released episodes of its difficulty (and a coming-soon cell) does nothing;
  // a story other than the focused one first changes the mirror, then moves on.
  void OnCellButtonClicked(const std::shared_ptr<QuestStorySelectScrollViewCellData>& cell);
  // The list has settled on a cell: it becomes the focused one (the mirror changes to its place
  // when that differs).
  void OnCellFocusChanged();
  static int32_t CalcStars(const QuestStoryCells& cells);
  // The mirror pictures of the reached stories, each once; then the story background of the
  // player's opened story and the character pack of its latest episode.
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  std::vector<std::string> GetMirrorBackgroundPathList() const;
  // The places of the stories of both lists, each once, in story order (the mirror's pictures).
  std::vector<std::pair<int32_t, int32_t>> MirrorPlaceList() const;
  // Once every opened episode is cleared, the newest chapter gets a cell for each announcement
  // within its period (the same cell in both lists), and the last one's id is saved.
  void CheckComingSoonAndNewChapterOpen(QuestStoryCells& normal, QuestStoryCells& hard);
  // Whether an episode of the list with the same story and number as `episodeId` is cleared (in
  // any difficulty).
  static bool IsEpisodeClear(int32_t episodeId, const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& episodes);
  // The move to the episode select: the story's scene background and the character pack of its
  // latest episode fetched behind the loading bar, the background loaded, then the transition
  // modal off and the move (made ahead) with the background and the story handed over.
  engine::Steps TransitionToQuestEpisodeSelectScreenEnumerator(std::shared_ptr<QuestStorySelectScrollViewCellData> cell);
  // Fetches the story's scene background behind the loading bar and hands its key to `done`.
  static engine::Steps PredownloadBgTextureUseInEpisodeEnumerator(std::shared_ptr<QuestStorySelectScrollViewCellData> cell,
                                                                  std::function<void(std::string)> done);
  // Puts the 2D character of the story's newest released episode into the character cache, drawn
  // by the background's camera and hidden, so that the episode select shows it at once; ends
  // when it has arrived (at once for a story without released episodes).
  static engine::Steps CacheCubismCharacterUseInEpisodeSelectEnumerator(std::shared_ptr<QuestStorySelectScrollViewCellData> cell);

 private:
  void StartTransitionToQuestEpisodeSelectScreen(const std::shared_ptr<QuestStorySelectScrollViewCellData>& cell);
  void ApplyDifficulty(QuestDifficulty difficulty);
  void OnCurrentShowCellDataListchanged();
  // The model's cell of a cell data the list holds (null for none and for the empty entry).
  std::shared_ptr<QuestStorySelectScrollViewCellData> ModelCellOf(const QuestStorySelectScrollViewCellData* data) const;
  bool isFirstCellIn_ = true;
};

void RegisterQuestStorySelectScreenTemplate();

}  // namespace Ludra
