#pragma once
// The episode select screen (`QuestEpisodeSelectScreen`, 6): the opened episodes of one main
// story in one difficulty, newest first, with the chapter's achievement ratio per difficulty.
// A tap runs the start checks; when they pass the episode is written into the quest stage
// storage and the party select opens; a battle-less episode plays its story instead.
//
// The cells are the shared episode cells of the view's list ("EpisodeCell_<id>"); the header
// switches the difficulty and between the episode and the mission view of the cells.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/user/episode_info_models.h"
#include "client/features/quest/ui/quest_episode_select_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

using QuestEpisodeCells = std::vector<std::shared_ptr<QuestEpisodeSelectScrollViewCellData>>;

class QuestEpisodeSelectScreenModel : public ScreenModelBase {
 public:
  using ViewType = QuestEpisodeSelectScrollViewCellData::ViewType;
  ViewType GetViewType() const { return viewType_; }
  void SwitchCellViewType() { viewType_ = viewType_ == ViewType::Episode ? ViewType::Mission : ViewType::Episode; }
  QuestDifficulty Difficulty() const { return difficulty_; }
  void SetDifficulty(QuestDifficulty d) { difficulty_ = d; }
  const QuestEpisodeCells& NormalCellDataList() const { return normal_; }
  const QuestEpisodeCells& HardCellDataList() const { return hard_; }
  void SetNormalCellDataList(QuestEpisodeCells v) { normal_ = std::move(v); }
  void SetHardCellDataList(QuestEpisodeCells v) { hard_ = std::move(v); }
  const QuestEpisodeCells& CurrentShowCellDataList() const { return current_; }
  void SetCellDataList(QuestEpisodeCells v) { current_ = std::move(v); }
  const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& FocusedCellData() const { return focused_; }
  void SetFocusedCellData(std::shared_ptr<QuestEpisodeSelectScrollViewCellData> v) { focused_ = std::move(v); }
  int32_t SelectingStoryId() const { return selectingStoryId_; }
  void SetSelectingStoryId(int32_t v) { selectingStoryId_ = v; }
  bool IsFirstCellIn = true;

 private:
  ViewType viewType_ = ViewType::Episode;
  QuestDifficulty difficulty_ = static_cast<QuestDifficulty>(0);
  QuestEpisodeCells normal_, hard_, current_;
  std::shared_ptr<QuestEpisodeSelectScrollViewCellData> focused_;
  int32_t selectingStoryId_ = -1;
};

class QuestEpisodeSelectScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kDifficultyErrorLog = "MasterEnum.QuestDifficultyが不正な値です : ";
  ScreenName GetScreenName() const override { return ScreenName::QuestEpisodeSelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<QuestEpisodeSelectScreenModel>(); }
  QuestEpisodeSelectScreenModel* EpisodeModel() const { return dynamic_cast<QuestEpisodeSelectScreenModel*>(Model()); }
  QuestEpisodeSelectScreenView* EpisodeView() const { return dynamic_cast<QuestEpisodeSelectScreenView*>(_view.get()); }

  // The send parameter of every sender (kept until the model exists).
  void SetSelectingStoryId(int32_t storyId);

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  // Leaving: the list no longer follows its fit, and the 2D character cache is free again.
  engine::Steps OnMoveOutEnumerator() override;
  void OnBackScreen() override;
  void AndroidBack() override { OnBackScreen(); }
  // With the screen's objects go the view's 3D camera and, after the story select, the blur.
  void SetAllObjectVisible(bool visible) override;
  // The focused episode's character beside the list, saying the episode's line; none without a
  // focused episode (a story without opened episodes in the difficulty on show).
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  bool IsCreateBalloon() const override { return true; }

 protected:
  engine::Steps OnInEnumerator() override;

 public:
  void CreateScrollViewCellDataList();
  void CalcAndSetAchievementRatio();
  // The pressed button's difficulty; the one on show does nothing.
  void SwitchDifficulty(QuestDifficulty difficulty);
  void OnNormalDifficultyButtonClicked() { SwitchDifficulty(QuestDifficulty::Normal); }
  void OnHardDifficultyButtonClicked() { SwitchDifficulty(QuestDifficulty::Hard); }
  // The header follows; the list of the difficulty goes on show (another value is logged).
  void OnDifficultyChanged(QuestDifficulty difficulty);
  void OnCellViewChanged(QuestEpisodeSelectScrollViewCellData::ViewType type);
  // The list has settled on a cell: it becomes the focused one (not during a screen change).
  void OnCellFocusChanged();
  void OnCellButtonClicked(const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell);
  void TransitionToPartySelectScreen(const std::shared_ptr<QuestEpisodeSelectScrollViewCellData>& cell);
  // The character top (no loading); nothing on the screen calls it.
  void TransitionToCharacterTopScreen();

  static int32_t CalcRatio(int32_t value, int32_t total) { return QuestHeaderButtonView::CalcRatio(value, total); }

 private:
  void ApplyDifficulty(QuestDifficulty difficulty);
  void OnCurrentShowCellDataListchanged();
  // While the screen shows, the 2D character cache keeps the focused episode's character: requests
  // for others do not disturb it.
  void ReserveFocusedCubismCharacter();
  // The model's cell of the list's focused cell data (null for none).
  std::shared_ptr<QuestEpisodeSelectScrollViewCellData> ListFocusedCell() const;
  int32_t pendingStoryId_ = -1;
  int32_t normalSum_ = 0, normalMax_ = 0, hardSum_ = 0, hardMax_ = 0;
};

void RegisterQuestEpisodeSelectScreenTemplate();

}  // namespace Ludra
