#pragma once
// The character story screen (`CharacterStoryScreen`, 54) and the character episode screen
// (`CharacterEpisodeScreen`, 55). The story screen lists one character's stories of one
// difficulty, newest first (the walk of `CharacterStoryWalk`), a locked story with the closeness
// level that opens it; a tap on an open story leads to its episodes. The episode screen lists the
// released episodes of one story and starts the one tapped: through the quest's start check to
// the party select for a battle, the story scene otherwise. The difficulty is the character
// quests' own saved one; both screens show the achievement ratios of both difficulties.
//
// The cells ("StoryCell_<id>", "EpisodeCell_<id>") sit on ceiling-fit lists; the navigator
// character and the shared quest cell parts come with the shared quest views.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/data/master/tables/unit_master.h"
#include "client/features/character/character_story_walk.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/application.h"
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

// An open story's part of a story cell: its number and title.
class CharacterStoryScrollViewCellStoryView : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _storyNumberText, _titleText;
};

// A locked story's part: its number and the closeness level that opens it.
class CharacterStoryScrollViewCellFriendshipLevelView : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> _storyNumberText, _conditionText;
};

class CharacterStoryScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<CharacterStoryCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<CharacterStoryCellData>;

 public:
  static constexpr int32_t TitleFontSize = 28;
  static constexpr const char* kCellNamePrefix = "StoryCell_";
  CharacterStoryScrollViewCell() = default;
  CharacterStoryScrollViewCell(const CharacterStoryScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const CharacterStoryCellData& data) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<CharacterStoryScrollViewCellStoryView> _storyView;
  engine::Ref<CharacterStoryScrollViewCellFriendshipLevelView> _friendshipLevelView;
  std::function<void(CharacterStoryScrollViewCell*)> OnCellButtonClickedListener;
};

// What the story and episode lists share: the cells' clicks routed to one listener, the fit at
// the list's middle, and the shown cells' buttons in row order.
template <class Cell, class Data>
class CharacterStoryScreenCellList : public ScrollView::LudraCeilingFitScrollView<Cell, Data> {
  using Base = ScrollView::LudraCeilingFitScrollView<Cell, Data>;

 public:
  using DataList = typename Base::DataList;
  using Base::Activate;
  CharacterStoryScreenCellList() = default;
  CharacterStoryScreenCellList(const CharacterStoryScreenCellList& o) : Base(o) {}

  std::function<void(Cell*)> OnCellButtonClickedListener;
  void Awake() override {
    Base::Awake();
    if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
  }
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
    RouteCellClicks();
  }
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override {
    Base::Activate(std::move(list), targetPosition, isEndFit);
    RouteCellClicks();
  }
  // The shown cells' buttons, in list order.
  std::vector<LudraButton*> ShownCellButtons() const {
    std::vector<std::pair<int32_t, LudraButton*>> shown;
    for (auto* cell : this->CellList())
      if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() && cell->_button)
        shown.emplace_back(cell->Index(), cell->_button.get());
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LudraButton*> out;
    for (auto& s : shown) out.push_back(s.second);
    return out;
  }

 private:
  void RouteCellClicks() {
    engine::Ref<CharacterStoryScreenCellList> self(this);
    for (Cell* cell : this->CellList())
      if (cell)
        cell->OnCellButtonClickedListener = [self](Cell* c) {
          if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(c);
        };
  }
};

class CharacterStoryScrollView : public CharacterStoryScreenCellList<CharacterStoryScrollViewCell, CharacterStoryCellData> {
  using Base = CharacterStoryScreenCellList<CharacterStoryScrollViewCell, CharacterStoryCellData>;

 public:
  static constexpr float CellHeight = 136;
  CharacterStoryScrollView() = default;
  CharacterStoryScrollView(const CharacterStoryScrollView& o) : Base(o) {}
  float ShowCellSize() const override { return CellHeight; }
};

enum class CharacterEpisodeViewType : int32_t { Episode = 0, Mission = 1 };

struct CharacterEpisodeCellData : ScrollView::CeilingFitCellData {
  std::shared_ptr<Ludra::CharacterEpisodeInfoModel> CharacterEpisodeInfoModel;
  CharacterEpisodeViewType Type = CharacterEpisodeViewType::Episode;
};

// One episode: the quest part (its title) for the episode view, the mission part for the
// mission view.
class CharacterEpisodeScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<CharacterEpisodeCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<CharacterEpisodeCellData>;

 public:
  static constexpr int32_t BossTitleFontSize = 28;
  static constexpr const char* kCellNamePrefix = "EpisodeCell_";
  CharacterEpisodeScrollViewCell() = default;
  CharacterEpisodeScrollViewCell(const CharacterEpisodeScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const CharacterEpisodeCellData& data) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<engine::GameObject> _questView, _missionView;
  engine::Ref<engine::Text> _titleText, _missionText;
  std::function<void(CharacterEpisodeScrollViewCell*)> OnCellButtonClickedListener;
};

class CharacterEpisodeScrollView : public CharacterStoryScreenCellList<CharacterEpisodeScrollViewCell, CharacterEpisodeCellData> {
  using Base = CharacterStoryScreenCellList<CharacterEpisodeScrollViewCell, CharacterEpisodeCellData>;

 public:
  static constexpr float CellHeight = 150;
  CharacterEpisodeScrollView() = default;
  CharacterEpisodeScrollView(const CharacterEpisodeScrollView& o) : Base(o) {}
  float ShowCellSize() const override { return CellHeight; }
};

// The view both screens share: the two difficulty buttons with their achievement ratios and the
// title.
class CharacterStoryListScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraButton> _normalDifficultyButton, _hardDifficultyButton;
  engine::Ref<engine::Text> _normalAchievementText, _hardAchievementText, _titleText;
};

class CharacterStoryScreenView : public CharacterStoryListScreenView {
 public:
  engine::Ref<CharacterStoryScrollView> ScrollView;
};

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
  engine::Ref<CharacterEpisodeScrollView> ScrollView;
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
  void OnCellButtonClicked(CharacterEpisodeScrollViewCell* cell);

 private:
  void ShowCells();
};

void RegisterCharacterStoryScreenTemplates();

// A character quest battle's way back: to the episode screen on the fought story, or, after the
// first clear of a story's last episode, to the story screen of its character, each with that
// story's or character's background. False for any other move (or one the manager refused).
bool MoveToCharacterStoryScreensAfterBattle(const InGameNextScreenMove& move);

}  // namespace Ludra
