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
//
// Least form of the lists: each cell is a plain button ("MarathonStoryCell_<storyId>",
// "MarathonEpisodeCell_<episodeId>") with its texts; the 2D character beside the list is not shown.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/features/event/marathon/marathon_screen_models.h"
#include "client/screens/ludra_screen_presenter.h"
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

class MarathonEventStorySelectView : public LudraScreenView {
 public:
  engine::Ref<engine::Text> _eventTitleText;
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<engine::Ref<LudraButton>> Cells;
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
  void OnCellButtonClickd(const MarathonEventStoryCellData& cellData);
  const std::vector<MarathonEventStoryCellData>& CellDataList() const { return cells_; }
  static void RegisterTemplate();

 private:
  std::vector<MarathonEventStoryCellData> cells_;
};

class MarathonEventEpisodeSelectView : public LudraScreenView {
 public:
  engine::Ref<engine::Text> _storyCountText, _storyTitleText;
  engine::Ref<LudraButton> _changeInfoButton;
  engine::Ref<engine::GameObject> _normalDifficultyButton, _hardDifficultyButton;
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<engine::Ref<LudraButton>> Cells;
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
  // A cell's face text: the episode's name in the episode face, its three evaluations' marks in
  // the mission face.
  static std::string CellFaceText(const MarathonEventEpisodeCellData& cell);
  // The cell's evaluation reward shows as obtained only once every evaluation is cleared.
  static bool IsEvaluationRewardObtained(const MarathonEventEpisodeCellData& cell);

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
