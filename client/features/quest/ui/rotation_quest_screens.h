#pragma once
// The daily quest screen (`DailyQuestScreen`, 44) and the time quest screen (`TimeQuestScreen`,
// 45): the episodes of the extra story chosen on the extra quest top, in the order the extra
// quest lists give, each cell switchable between its quest and its mission view. A tap runs the
// start checks; when they pass the episode goes into the quest stage storage and the party
// select opens. A daily-once episode already played today is grey and cannot be tapped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/extra_story_models.h"
#include "client/features/quest/extra_quest_list_builder.h"
#include "client/features/quest/quest_select_const.h"
#include "client/features/quest/ui/episode_scroll_cell_views.h"
#include "client/screens/header_setting.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// The list both screens show: taps forwarded from every cell, the view type swapped in place.
template <class Cell, class Data>
class RotationQuestScrollView : public ScrollView::LudraCeilingFitScrollView<Cell, Data> {
  using Base = ScrollView::LudraCeilingFitScrollView<Cell, Data>;

 public:
  using DataList = typename Base::DataList;
  using Base::Activate;
  RotationQuestScrollView() = default;
  RotationQuestScrollView(const RotationQuestScrollView& o) : Base(o) {}

  std::function<void(Cell*)> OnCellButtonClickedListener;

  float ShowCellSize() const override { return QuestSelectConst::QuestEpisodeScrollViewCellHeight; }
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
    SetEvent();
  }
  void Activate(DataList list, engine::Vector2 targetPosition, bool isEndFit) override {
    Base::Activate(std::move(list), targetPosition, isEndFit);
    SetEvent();
  }
  // The cells again from the current data (which already ends with the empty entry).
  void ActivateUseInCurrentDataList(bool isStayScrollPos) {
    auto list = std::make_shared<std::vector<Data>>(this->DataSortList());
    Activate(list, isStayScrollPos ? this->GetScrollPosition() : engine::Vector2{}, false);
  }
  // Every cell shows `type`; the list and its scroll position stay.
  void ChangeCellViewType(typename Data::ViewType type) {
    auto list = std::make_shared<std::vector<Data>>(this->DataSortList());
    for (auto& data : *list)
      if (!data.IsEmptyCellData()) data.Type = type;
    Activate(list, this->GetScrollPosition(), false);
  }
  // The shown cell of an episode; null when none shows it.
  Cell* FindCell(int32_t episodeId) const {
    for (Cell* cell : this->CellList())
      if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() && cell->EpisodeId() == episodeId)
        return cell;
    return nullptr;
  }

 private:
  void SetEvent() {
    engine::Ref<RotationQuestScrollView> self(this);
    for (Cell* cell : this->CellList())
      if (cell)
        cell->OnButtonClickedListener = [self](Cell* c) {
          if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(c);
        };
  }
};

class DailyQuestScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<DailyQuestCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<DailyQuestCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "DailyQuestCell_";
  DailyQuestScrollViewCell() = default;
  DailyQuestScrollViewCell(const DailyQuestScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  std::vector<engine::Ref<engine::Graphic>> _colorObjects;
  engine::Ref<EpisodeScrollViewCellMaterialQuestView> MaterialQuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  float _materialQuestTitleSize = 24;
  std::function<void(DailyQuestScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const DailyQuestCellData& data) override;
  // Every graphic of the cell white (active) or grey.
  void SetCellColor(bool isActive);
  void OnButtonClicked();
  int32_t EpisodeId() const;
};

class TimeQuestScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<TimeQuestCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<TimeQuestCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "TimeQuestCell_";
  TimeQuestScrollViewCell() = default;
  TimeQuestScrollViewCell(const TimeQuestScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  engine::Ref<EpisodeScrollViewCellMaterialQuestView> MaterialQuestView;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> QuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  float _questTitleSize = 24;
  std::function<void(TimeQuestScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const TimeQuestCellData& data) override;
  void OnButtonClicked();
  int32_t EpisodeId() const;
};

// A guerrilla episode: its quest face (the boss notice) or its mission face, the reward icon
// received once the episode is complete.
class GuerrillaQuestScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<GuerrillaQuestCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<GuerrillaQuestCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "GuerrillaQuestCell_";
  GuerrillaQuestScrollViewCell() = default;
  GuerrillaQuestScrollViewCell(const GuerrillaQuestScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> QuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  std::function<void(GuerrillaQuestScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const GuerrillaQuestCellData& data) override;
  void OnButtonClicked();
  int32_t EpisodeId() const;
};

// An advent episode: as a guerrilla cell, with every graphic tinted white or grey by `SetCellColor`.
class AdventQuestScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<AdventEpisodeCellModel> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<AdventEpisodeCellModel>;

 public:
  static constexpr const char* kCellNamePrefix = "AdventQuestCell_";
  AdventQuestScrollViewCell() = default;
  AdventQuestScrollViewCell(const AdventQuestScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> QuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellMaterialQuestView> MaterialQuestView;
  std::vector<engine::Ref<engine::Graphic>> _colorObjects;
  float _materialQuestTitleSize = 24;
  std::function<void(AdventQuestScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const AdventEpisodeCellModel& data) override;
  // Gathers every graphic below the cell and tints them white (active) or grey.
  void SetCellColor(bool isActive);
  void OnButtonClicked();
  int32_t EpisodeId() const;
};

// A key story's episode: shown as a time quest cell, greyed as a daily one when it is a
// once-a-day episode played today.
class ExtraQuestReleaseEpisodeScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<KeyEpisodeCellData> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<KeyEpisodeCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "KeyEpisodeCell_";
  static constexpr float QuestTitleSize = 24.0f;
  ExtraQuestReleaseEpisodeScrollViewCell() = default;
  ExtraQuestReleaseEpisodeScrollViewCell(const ExtraQuestReleaseEpisodeScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  std::vector<engine::Ref<engine::Graphic>> _colorObjects;
  engine::Ref<EpisodeScrollViewCellMaterialQuestView> MaterialQuestView;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> QuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  std::function<void(ExtraQuestReleaseEpisodeScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const KeyEpisodeCellData& data) override;
  void SetCellColor(bool isActive);
  void OnButtonClicked();
  int32_t EpisodeId() const;
};

class DailyQuestScrollView : public RotationQuestScrollView<DailyQuestScrollViewCell, DailyQuestCellData> {
 public:
  using CellType = DailyQuestScrollViewCell;
  DailyQuestScrollView() = default;
  DailyQuestScrollView(const DailyQuestScrollView& o) : RotationQuestScrollView(o) {}
};

class TimeQuestScrollView : public RotationQuestScrollView<TimeQuestScrollViewCell, TimeQuestCellData> {
 public:
  using CellType = TimeQuestScrollViewCell;
  TimeQuestScrollView() = default;
  TimeQuestScrollView(const TimeQuestScrollView& o) : RotationQuestScrollView(o) {}
};

class GuerrillaQuestScrollView : public RotationQuestScrollView<GuerrillaQuestScrollViewCell, GuerrillaQuestCellData> {
 public:
  using CellType = GuerrillaQuestScrollViewCell;
  GuerrillaQuestScrollView() = default;
  GuerrillaQuestScrollView(const GuerrillaQuestScrollView& o) : RotationQuestScrollView(o) {}
};

class AdventQuestScrollView : public RotationQuestScrollView<AdventQuestScrollViewCell, AdventEpisodeCellModel> {
 public:
  using CellType = AdventQuestScrollViewCell;
  AdventQuestScrollView() = default;
  AdventQuestScrollView(const AdventQuestScrollView& o) : RotationQuestScrollView(o) {}
};

class ExtraQuestReleaseEpisodeScrollView
    : public RotationQuestScrollView<ExtraQuestReleaseEpisodeScrollViewCell, KeyEpisodeCellData> {
 public:
  using CellType = ExtraQuestReleaseEpisodeScrollViewCell;
  ExtraQuestReleaseEpisodeScrollView() = default;
  ExtraQuestReleaseEpisodeScrollView(const ExtraQuestReleaseEpisodeScrollView& o) : RotationQuestScrollView(o) {}
};

template <class Data>
class RotationQuestScreenModel : public ScreenModelBase {
 public:
  using ViewType = typename Data::ViewType;
  RotationQuestScreenModel() {
    if (auto story = QuestStageStorageModel::Instance().ExtraStoryInfoModel()) extraStory_ = *story;
  }
  ViewType GetViewType() const { return viewType_; }
  void SwitchCellViewType() { viewType_ = viewType_ == ViewType::Quest ? ViewType::Mission : ViewType::Quest; }
  const Ludra::ExtraStoryInfoModel& ExtraStoryInfoModel() const { return extraStory_; }

 private:
  ViewType viewType_ = ViewType::Quest;
  Ludra::ExtraStoryInfoModel extraStory_;
};

class DailyQuestScreenModel : public RotationQuestScreenModel<DailyQuestCellData> {};
class TimeQuestScreenModel : public RotationQuestScreenModel<TimeQuestCellData> {};

class DailyQuestScreenView : public LudraScreenView {
 public:
  static constexpr const char* kTitleKey = "DailyQuest_Title";
  engine::Ref<DailyQuestScrollView> ScrollView;
  engine::Ref<engine::Text> _title;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
};

class TimeQuestScreenView : public LudraScreenView {
 public:
  // The story's name in the time quest title.
  static constexpr const char* kTitleKey = "TimeQuest_Title";
  engine::Ref<TimeQuestScrollView> ScrollView;
  engine::Ref<engine::Text> _title;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
};

// The extra quest screens' guide: character 1 (variation 1) at its quest-select place in its wait
// motion, without a balloon; `withTransitionEnd` ends its animations in the transition motion.
struct ExtraQuestGuide {
  static constexpr int32_t CharacterId = 1;
  static constexpr CubismMotionSet WaitMotion{1, -1, 11};
  static constexpr CubismMotionSet TransitionMotion{2, -1, 11};
  static NavigatorTalkData TalkData(bool withTransitionEnd);
};

// What the two presenters share: the header by play mode, the view change, the tap into the
// start checks and the move to the party select.
class RotationQuestScreenPresenterBase : public LudraScreenPresenter {
 public:
  static constexpr const char* kMultiQuestTitleKey = "MultiQuest";
  static constexpr const char* kSingleQuestTitleKey = "SingleQuest";
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override;
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override { return ExtraQuestGuide::TalkData(false); }

 protected:
  // The start checks of `episode`; on accept the storage gets it and the party select opens.
  void StartEpisode(const std::shared_ptr<RotationEventEpisodeInfoModel>& episode, QuestType checkType);
  void TransitionToPartySelectScreen(const std::shared_ptr<RotationEventEpisodeInfoModel>& episode);
  virtual QuestType ExtraStoryQuestType() const = 0;
};

class DailyQuestScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::DailyQuestScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<DailyQuestScreenModel>(); }
  DailyQuestScreenModel* DailyModel() const { return dynamic_cast<DailyQuestScreenModel*>(Model()); }
  DailyQuestScreenView* DailyView() const { return dynamic_cast<DailyQuestScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void OnCellViewChangeButtonClicked();
  void OnCellViewChanged(DailyQuestCellData::ViewType viewType);
  void OnCellButtonClicked(DailyQuestScrollViewCell* cell);

 protected:
  QuestType ExtraStoryQuestType() const override;
};

class TimeQuestScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::TimeQuestScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<TimeQuestScreenModel>(); }
  TimeQuestScreenModel* TimeModel() const { return dynamic_cast<TimeQuestScreenModel*>(Model()); }
  TimeQuestScreenView* TimeView() const { return dynamic_cast<TimeQuestScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void OnCellViewChangeButtonClicked();
  void OnCellViewChanged(TimeQuestCellData::ViewType viewType);
  void OnCellButtonClicked(TimeQuestScrollViewCell* cell);

 protected:
  QuestType ExtraStoryQuestType() const override;
};

// The guerrilla quest screen (`GuerrillaQuestScreen`, 43): the episodes of the guerrilla story
// group the extra quest top chose, each cell switchable between its quest and its mission face;
// the navigator's first balloon is the group's first story's line.
class GuerrillaQuestScreenModel : public ScreenModelBase {
 public:
  GuerrillaQuestScreenModel();
  engine::rx::ReactiveProperty<GuerrillaQuestCellData::ViewType> ViewType{GuerrillaQuestCellData::ViewType::Quest};
  engine::rx::ReactiveProperty<std::shared_ptr<Ludra::ExtraStoryInfoModel>> ExtraStoryInfoModel;
  // Quest becomes Mission and Mission Quest.
  void SwitchCellViewType();
};

class GuerrillaQuestScreenView : public LudraScreenView {
 public:
  engine::Ref<GuerrillaQuestScrollView> ScrollView;
  engine::Ref<engine::Text> _title;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
  std::string FirstShowBalloonText;
  // The first story of the group's line becomes the navigator's first balloon (none: empty).
  void SetFirstShowBalloonText(const Ludra::ExtraStoryInfoModel& story);
};

class GuerrillaQuestScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::GuerrillaQuestScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GuerrillaQuestScreenModel>(); }
  GuerrillaQuestScreenModel* GuerrillaModel() const { return dynamic_cast<GuerrillaQuestScreenModel*>(Model()); }
  GuerrillaQuestScreenView* GuerrillaView() const { return dynamic_cast<GuerrillaQuestScreenView*>(_view.get()); }
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  void OnCellViewChanged(GuerrillaQuestCellData::ViewType viewType);
  void OnCellButtonClicked(GuerrillaQuestScrollViewCell* cell);

 protected:
  QuestType ExtraStoryQuestType() const override;
};

// The advent screen (`AdventScreen`, 63): the episodes of the advent the extra quest top chose,
// by grade, each with its quest and mission faces, the advent's exchange shop, and the tap into
// the party select (single play only; the advent's end is kept as the quest's limit time).
class AdventScreenModel : public ScreenModelBase {
 public:
  AdventScreenModel();
  engine::rx::ReactiveProperty<AdventEpisodeCellModel::ViewType> ViewType{AdventEpisodeCellModel::ViewType::Quest};
  engine::rx::ReactiveProperty<std::shared_ptr<Ludra::AdventStoryInfoModel>> AdventStoryInfoModel;
  void SwitchCellViewType();
};

class AdventScreenView : public LudraScreenView {
 public:
  static constexpr const char* kTitleKey = "AdventScreen_Title";
  engine::Ref<AdventQuestScrollView> ScrollView;
  engine::Ref<engine::Text> _title;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
  engine::Ref<LudraButton> _exchangeButton;
  std::string FirstShowBalloonText;
  void Initialize();
  void SetOnExchangeButton(std::function<void()> action);
};

class AdventScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  // The exchange shop's background opened from an advent.
  static constexpr int32_t kExchangeBackgroundId = 3;
  ScreenName GetScreenName() const override { return ScreenName::AdventScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<AdventScreenModel>(); }
  AdventScreenModel* AdventModel() const { return dynamic_cast<AdventScreenModel*>(Model()); }
  AdventScreenView* AdventView() const { return dynamic_cast<AdventScreenView*>(_view.get()); }
  // Always "SingleQuest": an advent has no co-op form.
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveInEnumerator() override;
  void OnCellViewChanged(AdventEpisodeCellModel::ViewType viewType);
  void OnCellButtonClicked(AdventQuestScrollViewCell* cell);
  void TransitionToPartySelectScreen(const std::shared_ptr<AdventEpisodeInfoModel>& episode);
  // The common shop on its exchange tab, for this advent.
  void OnExchangeButtonClicked();

 protected:
  QuestType ExtraStoryQuestType() const override;
};

// The key release episode screen (`ExtraQuestReleaseEpisodeScreen`, 62): the episodes of the
// released key story the quest stage storage holds, with a countdown to the end of the release.
class ExtraQuestReleaseEpisodeScreenModel : public ScreenModelBase {
 public:
  ExtraQuestReleaseEpisodeScreenModel();
  engine::rx::ReactiveProperty<KeyEpisodeCellData::ViewType> ViewType{KeyEpisodeCellData::ViewType::Quest};
  void SwitchCellViewType();
  const Ludra::KeyStoryInfoModel& KeyStoryInfoModel() const { return keyStory_; }

 private:
  Ludra::KeyStoryInfoModel keyStory_;
};

class ExtraQuestReleaseEpisodeScreenView : public LudraScreenView {
 public:
  // The countdown: {0} minutes and {1} seconds left.
  static constexpr const char* kRemainTimeKey = "ExtraQuestReleaseEpisode_RemainTime";
  engine::Ref<ExtraQuestReleaseEpisodeScrollView> ScrollView;
  engine::Ref<engine::Text> _title, TitleText, RemainTimeText;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
  void SetTitleText(const std::string& text);
  // Negative seconds show as 0.
  void UpdateRemainTime(int64_t seconds);
};

class ExtraQuestReleaseEpisodeScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::ExtraQuestReleaseEpisodeScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ExtraQuestReleaseEpisodeScreenModel>(); }
  ExtraQuestReleaseEpisodeScreenModel* ReleaseModel() const {
    return dynamic_cast<ExtraQuestReleaseEpisodeScreenModel*>(Model());
  }
  ExtraQuestReleaseEpisodeScreenView* ReleaseView() const {
    return dynamic_cast<ExtraQuestReleaseEpisodeScreenView*>(_view.get());
  }

  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override { return ExtraQuestGuide::TalkData(true); }
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void Update() override;
  void OnCellViewChanged(KeyEpisodeCellData::ViewType viewType);
  void OnCellButtonClicked(ExtraQuestReleaseEpisodeScrollViewCell* cell);
  void TransitionToPartySelectScreen(const std::shared_ptr<KeyEpisodeInfoModel>& episode);

 protected:
  QuestType ExtraStoryQuestType() const override;
};

void RegisterRotationQuestScreenTemplates();

}  // namespace Ludra
