#pragma once
// The character story screen (`CharacterStoryScreen`, 54) and the character episode screen
// (`CharacterEpisodeScreen`, 55). The story screen lists one character's stories of one
// difficulty, newest first (the walk of `CharacterStoryWalk`), a locked story with the closeness
// level that opens it; a tap on an open story leads to its episodes. The episode screen lists the
// released episodes of one story and starts the one tapped: through the quest's start check to
// the party select for a battle, the story scene otherwise. The difficulty is the character
// quests' own saved one; both screens show the achievement ratios of both difficulties.
//
// Cells are plain buttons ("StoryCell_<id>", "EpisodeCell_<id>") with their texts; the navigator
// character and the shared cell views come with the shared quest views.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/master/tables/unit_master.h"
#include "client/features/character/character_story_walk.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {
struct InGameNextScreenMove;

class CharacterStoryScreenModel : public ScreenModelBase {
 public:
  QuestDifficulty Difficulty() const { return difficulty_; }
  void SetDifficulty(QuestDifficulty d) { difficulty_ = d; }
  const std::vector<CharacterStoryCellData>& NormalCellDataList() const { return normal_; }
  const std::vector<CharacterStoryCellData>& HardCellDataList() const { return hard_; }
  void SetNormalCellDataList(std::vector<CharacterStoryCellData> v) { normal_ = std::move(v); }
  void SetHardCellDataList(std::vector<CharacterStoryCellData> v) { hard_ = std::move(v); }
  const std::vector<CharacterStoryCellData>& CurrentShowCellDataList() const { return current_; }
  void SetCellDataList(std::vector<CharacterStoryCellData> v) { current_ = std::move(v); }
  const MasterCharacterModel& CurrentCharacter() const { return character_; }
  void SetCharacter(int32_t chracterId) { character_ = MasterCharacterModel(chracterId); }

 private:
  QuestDifficulty difficulty_ = QuestDifficulty::Normal;
  std::vector<CharacterStoryCellData> normal_, hard_, current_;
  MasterCharacterModel character_{0};
};

// The view both screens share: the two difficulty buttons with their achievement ratios, the
// title, the cell root and the cells.
class CharacterStoryListScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraButton> _normalDifficultyButton, _hardDifficultyButton;
  engine::Ref<engine::Text> _normalAchievementText, _hardAchievementText, _titleText;
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<engine::Ref<LudraButton>> Cells;
};

class CharacterStoryScreenView : public CharacterStoryListScreenView {};

class CharacterStoryScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* StoryNumberFormatKey = "CharacterStoryNumberFormat";
  static constexpr const char* LastStoryNumberFormatKey = "CharacterStoryLastNumberFormat";
  static constexpr const char* LockConditionFormatKey = "CharacterStoryLockConditionFormat";

  ScreenName GetScreenName() const override { return ScreenName::CharacterStoryScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterStoryScreenModel>(); }
  CharacterStoryScreenModel* StoryModel() const { return dynamic_cast<CharacterStoryScreenModel*>(Model()); }
  CharacterStoryScreenView* StoryView() const { return dynamic_cast<CharacterStoryScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  // Back to the parent screen with the black loading view.
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }

  // Both difficulties' lists of the current character, and the achievement ratios.
  void CreateCellDataList();
  // The button of a difficulty: only a difficulty other than the saved one switches (saved).
  void OnDifficultyButtonClicked(QuestDifficulty difficulty);
  // An open story leads to its episodes (the story's background); a locked one does nothing.
  void OnCellButtonClicked(const CharacterStoryCellData& cell);
  // 1 and 2 show their list; any other value logs and leaves the shown list as it is.
  void ApplyDifficulty(QuestDifficulty difficulty);

 private:
  void ShowCells();
};

enum class CharacterEpisodeViewType : int32_t { Episode = 0, Mission = 1 };

struct CharacterEpisodeCellData : ScrollView::CeilingFitCellData {
  std::shared_ptr<Ludra::CharacterEpisodeInfoModel> CharacterEpisodeInfoModel;
  CharacterEpisodeViewType Type = CharacterEpisodeViewType::Episode;
};

class CharacterEpisodeScreenModel : public ScreenModelBase {
 public:
  using Cells = std::vector<std::shared_ptr<CharacterEpisodeCellData>>;
  QuestDifficulty Difficulty() const { return difficulty_; }
  void SetDifficulty(QuestDifficulty d) { difficulty_ = d; }
  CharacterEpisodeViewType ViewType() const { return viewType_; }
  void SwitchCellViewType() {
    viewType_ =
        viewType_ == CharacterEpisodeViewType::Episode ? CharacterEpisodeViewType::Mission : CharacterEpisodeViewType::Episode;
  }
  const Cells& NormalCellDataList() const { return normal_; }
  const Cells& HardCellDataList() const { return hard_; }
  void SetNormalCellDataList(Cells v) { normal_ = std::move(v); }
  void SetHardCellDataList(Cells v) { hard_ = std::move(v); }
  const Cells& CurrentShowCellDataList() const { return current_; }
  void SetCellDataList(Cells v) { current_ = std::move(v); }
  const std::shared_ptr<CharacterEpisodeCellData>& FocusedCellData() const { return focused_; }
  void SetFocusedCellData(std::shared_ptr<CharacterEpisodeCellData> v) { focused_ = std::move(v); }
  int32_t SelectingStoryId() const { return selectingStoryId_; }
  // The story and, from its master row, its character.
  void SetSelectingStoryId(int32_t storyId);
  const MasterCharacterModel& CurrentCharacter() const { return character_; }
  void SetCharacter(int32_t chracterId) { character_ = MasterCharacterModel(chracterId); }

 private:
  QuestDifficulty difficulty_ = QuestDifficulty::Normal;
  CharacterEpisodeViewType viewType_ = CharacterEpisodeViewType::Episode;
  Cells normal_, hard_, current_;
  std::shared_ptr<CharacterEpisodeCellData> focused_;
  int32_t selectingStoryId_ = -1;
  MasterCharacterModel character_{0};
};

class CharacterEpisodeScreenView : public CharacterStoryListScreenView {
 public:
  engine::Ref<LudraButton> ViewChangeButton;
};

class CharacterEpisodeScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterEpisodeScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterEpisodeScreenModel>(); }
  CharacterEpisodeScreenModel* EpisodeModel() const { return dynamic_cast<CharacterEpisodeScreenModel*>(Model()); }
  CharacterEpisodeScreenView* EpisodeView() const { return dynamic_cast<CharacterEpisodeScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  // Back to the story screen of the current character (its background), no loading view.
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }

  // The player's released episodes of the selected story that have started, by difficulty,
  // newest first; an episode of an unknown difficulty is logged and left out.
  void CreateCellDataList();
  // Over every started story of the character: 3 per started master episode of a difficulty,
  // against the stars of the player's records of those episodes.
  static CharacterStoryAchievement Achievement(int32_t characterId, QuestDifficulty difficulty);
  void OnDifficultyButtonClicked(QuestDifficulty difficulty);
  void ApplyDifficulty(QuestDifficulty difficulty);
  void OnViewChangeButtonClicked();
  // The story becomes the episode storage's, then the quest's start check runs; its OK writes the
  // quest stage (episode, quest type Character, solo, the episode's model) and opens the party
  // select.
  void OnCellButtonClicked(const std::shared_ptr<CharacterEpisodeCellData>& cell);

 private:
  void ShowCells();
};

void RegisterCharacterStoryScreenTemplates();

// A character quest battle's way back: to the episode screen on the fought story, or, after the
// first clear of a story's last episode, to the story screen of its character, each with that
// story's or character's background. False for any other move (or one the manager refused).
bool MoveToCharacterStoryScreensAfterBattle(const InGameNextScreenMove& move);

}  // namespace Ludra
