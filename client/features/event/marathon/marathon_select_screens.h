#pragma once
// The marathon story selection (`MarathonEventStorySelectScreen`, 48) and episode selection
// (`MarathonEventEpisodeSelectScreen`, 49) of the event the marathon top shows.
//
// The story selection lists the stories with a released episode (only extra stories in co-op),
// the highest story number first; a tap opens that story's episodes on the story-scene background
// of its location and situation; back goes to the marathon top. The episode selection lists the
// story's released episodes, the last in master order first, each in its episode or mission face
// (the header's view-change button flips every cell); a tap on a battle episode keeps the story
// and episode in the parameter record, writes the saved quest event, runs the quest area's
// stamina and item-limit confirmations and then moves to the party select with the quest stage
// set; back returns to the story selection. Both show the reward board and carry it between them.
// Beside either list stands the focused entry's 2D character (its row's character, variation and
// 2D-model set, placed as on the quest select).
//
// The lists are ceiling-fit lists of cells "MarathonStoryCell_<storyId>" and
// "MarathonEpisodeCell_<episodeId>".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/features/event/marathon/marathon_screen_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/quest_entry_services.h"
#include "client/ui/common/navigator/navigator_talk_data.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// What both selections share: the header (co-op or solo title), the event's music, the reward
// board's fades and alpha beside the screen's, and the board's end when the player leaves both.
class MarathonEventSelectPresenterBase : public LudraScreenPresenter {
 public:
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override;
  engine::Steps FadeInScreenEnumerator() override;
  engine::Steps FadeOutScreenEnumerator() override;
  void SetAllCanvasGroupAlpha(float alpha) override;

 protected:
  engine::Steps BeforeInEnumerator() override;
  // Creates the board (kept when it came along) and fills it from the model.
  void ShowRewardBoard(const MarathonEventSelectModelBase& model);
  // Every screen but these keeps the board on arrival; others end it.
  void DestroyBoardUnlessCurrentIs(std::vector<ScreenName> keep);
};

// One story: its title and story count, its progress label (hidden while no episode has been
// played) and one clear mark per episode of the story; a tap hands the cell's data to the list's
// listener.
class MarathonEventStoryScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<MarathonEventStoryCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<MarathonEventStoryCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "MarathonStoryCell_";
  MarathonEventStoryScrollViewCell() = default;
  MarathonEventStoryScrollViewCell(const MarathonEventStoryScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const MarathonEventStoryCellData& data) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _titleText, _storyCountText;
  engine::Ref<engine::GameObject> _episodeProgressObject;
  engine::Ref<engine::Text> _episodeProgressText;
  engine::Ref<LineUpImageGroupView> _episodeClearMarks;
  std::function<void(const MarathonEventStoryCellData&)> OnCellButtonClickedListener;
};

class MarathonEventStoryScrollView
    : public ScrollView::LudraCeilingFitScrollView<MarathonEventStoryScrollViewCell, MarathonEventStoryCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<MarathonEventStoryScrollViewCell, MarathonEventStoryCellData>;

 public:
  static constexpr float CellHeight = 136;
  using Base::Activate;
  MarathonEventStoryScrollView() = default;
  MarathonEventStoryScrollView(const MarathonEventStoryScrollView& o) : Base(o) {}

  std::function<void(const MarathonEventStoryCellData&)> OnCellButtonClickedListener;
  float ShowCellSize() const override { return CellHeight; }
  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
};

class MarathonEventStoryScrollPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<MarathonEventStoryScrollView> ScrollView;
};

class MarathonEventStorySelectView : public LudraScreenView {
 public:
  engine::Ref<engine::Text> _eventTitleText;
};

class MarathonEventStorySelectPresenter : public MarathonEventSelectPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MarathonEventStorySelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MarathonEventStorySelectModel>(); }
  MarathonEventStorySelectModel* StoryModel() const { return dynamic_cast<MarathonEventStorySelectModel*>(Model()); }
  MarathonEventStorySelectView* StoryView() const { return dynamic_cast<MarathonEventStorySelectView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;
  void OnFinalize() override;
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }
  // The focused story's character pack; none without a focused story.
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  // The focused story's 2D character, without a balloon; none without a focused story or for a
  // story without a character.
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  // A newly focused story's character takes the place beside the list (not while screens change).
  void OnCellFocusChanged();
  void OnCellButtonClickd(const MarathonEventStoryCellData& cellData);
  const std::vector<MarathonEventStoryCellData>& CellDataList() const { return cells_; }
  static void RegisterTemplate();

  engine::Ref<MarathonEventStoryScrollPresenter> _storyScrollPresenter;

 private:
  std::vector<MarathonEventStoryCellData> cells_;
};

// One episode through the quest cells' badge views under `_questViewRoot`: the episode face (title,
// level, stamina, boss mark, status) or the mission face (the evaluations), and the evaluation
// reward, shown as obtained once the episode is complete.
class MarathonEventEpisodeScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<MarathonEventEpisodeCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<MarathonEventEpisodeCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "MarathonEpisodeCell_";
  static constexpr int32_t BossQuestTitleSize = 28;
  MarathonEventEpisodeScrollViewCell() = default;
  MarathonEventEpisodeScrollViewCell(const MarathonEventEpisodeScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const MarathonEventEpisodeCellData& data) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Transform> _questViewRoot;
  float _bossQuestTitleSize = BossQuestTitleSize;
  std::function<void(const MarathonEventEpisodeCellData&)> OnCellButtonClickedListener;
};

class MarathonEventEpisodeScrollView
    : public ScrollView::LudraCeilingFitScrollView<MarathonEventEpisodeScrollViewCell, MarathonEventEpisodeCellData> {
  using Base = ScrollView::LudraCeilingFitScrollView<MarathonEventEpisodeScrollViewCell, MarathonEventEpisodeCellData>;

 public:
  static constexpr float CellHeight = 150;
  using Base::Activate;
  MarathonEventEpisodeScrollView() = default;
  MarathonEventEpisodeScrollView(const MarathonEventEpisodeScrollView& o) : Base(o) {}

  std::function<void(const MarathonEventEpisodeCellData&)> OnCellButtonClickedListener;
  float ShowCellSize() const override { return CellHeight; }
  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
};

class MarathonEventEpisodeScrollPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  // Every entry turns to the mission face or back, and the list is drawn again from the top.
  void SetMissionView(bool isMissionView);
  engine::Ref<MarathonEventEpisodeScrollView> ScrollView;
};

class MarathonEventEpisodeSelectView : public LudraScreenView {
 public:
  engine::Ref<engine::Text> _storyCountText, _storyTitleText;
  engine::Ref<LudraButton> _changeInfoButton;
  engine::Ref<engine::GameObject> _normalDifficultyButton, _hardDifficultyButton;
  void SetStroyInfo(const MarathonEventStoryInfoModel& story);
};

class MarathonEventEpisodeSelectPresenter : public MarathonEventSelectPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::MarathonEventEpisodeSelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<MarathonEventEpisodeSelectModel>(); }
  MarathonEventEpisodeSelectModel* EpisodeModel() const { return dynamic_cast<MarathonEventEpisodeSelectModel*>(Model()); }
  MarathonEventEpisodeSelectView* EpisodeView() const { return dynamic_cast<MarathonEventEpisodeSelectView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  void OnFinalize() override;
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }
  // As the story selection's, from the focused episode's master row.
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  void OnCellFocusChanged();
  // Called by whoever opens the screen, once it has initialised: the story whose episodes to list.
  void SetMarathonEventStory(std::shared_ptr<MarathonEventStoryInfoModel> story);
  void OnChangeInfoButtonClickd();
  void OnCellButtonClickd(const MarathonEventEpisodeCellData& cellData);
  void TransitionPartySelectScreen(const MarathonEventEpisodeCellData& cellData);
  const std::vector<MarathonEventEpisodeCellData>& CellDataList() const { return cells_; }
  static void RegisterTemplate();
  // The first story of the event's list (co-op: extra stories only) whose released episodes hold
  // the episode; none when no story does.
  static std::shared_ptr<MarathonEventStoryInfoModel> StoryHoldingEpisode(int32_t eventId, bool isMulti, int32_t episodeId);
  // What a cell asks of the badge views: its face, the boss mark, the normal difficulty, the
  // evaluation reward and the limited-event episode kind.
  static EpisodeCellBadgeSetting CellBadgeSetting(const MarathonEventEpisodeCellData& cell);
  // The cell's evaluation reward shows as obtained only once every evaluation is cleared.
  static bool IsEvaluationRewardObtained(const MarathonEventEpisodeCellData& cell);

  engine::Ref<MarathonEventEpisodeScrollPresenter> _episodeScrollPresenter;

 private:
  void ShowCells();
  std::vector<MarathonEventEpisodeCellData> cells_;
};

// A battle's way back to the marathon screens (its decided move, the device save already
// written), each screen set up on arrival: the event top records the extra quest top as its back
// target; the story selection gets the event's story background; the episode selection the story
// holding the cleared episode with that story's background. The battle screen is discarded, behind
// the black loading.
class MarathonEventTransitions {
 public:
  // False, moving nothing, for a move to any other screen or without a screen manager.
  static bool Move(const InGameNextScreenMove& move);
};

}  // namespace Ludra
