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
  using CellType = Cell;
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

// What sets the rotation lists apart: each kind's cell data and the name its cells take. The
// daily and time kinds also name their screen, its title key and the quest type the start
// checks use.
struct DailyQuestKind {
  using Data = DailyQuestCellData;
  static constexpr const char* kCellNamePrefix = "DailyQuestCell_";
  static constexpr ScreenName kScreen = ScreenName::DailyQuestScreen;
  static constexpr const char* kTitleKey = "DailyQuest_Title";
  static constexpr QuestType kQuestType = QuestType::Daily;
};
struct TimeQuestKind {
  using Data = TimeQuestCellData;
  static constexpr const char* kCellNamePrefix = "TimeQuestCell_";
  static constexpr ScreenName kScreen = ScreenName::TimeQuestScreen;
  // The story's name in the time quest title.
  static constexpr const char* kTitleKey = "TimeQuest_Title";
  static constexpr QuestType kQuestType = QuestType::Time;
};
struct GuerrillaQuestKind {
  using Data = GuerrillaQuestCellData;
  static constexpr const char* kCellNamePrefix = "GuerrillaQuestCell_";
};
struct AdventQuestKind {
  using Data = AdventEpisodeCellModel;
  static constexpr const char* kCellNamePrefix = "AdventQuestCell_";
};
struct KeyEpisodeKind {
  using Data = KeyEpisodeCellData;
  static constexpr const char* kCellNamePrefix = "KeyEpisodeCell_";
};

// An episode of a rotation list, switchable between its quest and its mission face:
// - daily: the material part (drop icon) or the mission part; a once-a-day episode played today
//   is grey and cannot be tapped;
// - time: the boss notice without drops, the material part with them, or the mission part;
// - guerrilla and advent: the boss notice or the mission part, the reward icon greyed once the
//   episode is complete (advent: every graphic tinted white or grey by `SetCellColor`);
// - key release: shown as a time cell, greyed as a daily one.
// The parts a cell's template lacks are made under `_questViewRoot` when it wakes.
template <class Kind>
class RotationQuestScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<typename Kind::Data> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<typename Kind::Data>;

 public:
  using Data = typename Kind::Data;
  static constexpr const char* kCellNamePrefix = Kind::kCellNamePrefix;
  RotationQuestScrollViewCell() = default;
  RotationQuestScrollViewCell(const RotationQuestScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _cellButton;
  engine::Ref<engine::Transform> _questViewRoot;
  std::vector<engine::Ref<engine::Graphic>> _colorObjects;
  engine::Ref<EpisodeScrollViewCellMaterialQuestView> MaterialQuestView;
  engine::Ref<EpisodeScrollViewCellNotifyBossQuestView> QuestView;
  engine::Ref<EpisodeScrollViewCellMissionView> MissionView;
  engine::Ref<EpisodeScrollViewCellCommonView> CommonView;
  float _materialQuestTitleSize = 24;
  float _questTitleSize = 24;
  std::function<void(RotationQuestScrollViewCell*)> OnButtonClickedListener;

  void OnAwake() override;
  void SetupData(const Data& data) override;
  // Every graphic of the cell white (active) or grey.
  void SetCellColor(bool isActive);
  void OnButtonClicked() {
    if (OnButtonClickedListener) OnButtonClickedListener(this);
  }
  int32_t EpisodeId() const;
};

extern template class RotationQuestScrollViewCell<DailyQuestKind>;
extern template class RotationQuestScrollViewCell<TimeQuestKind>;
extern template class RotationQuestScrollViewCell<GuerrillaQuestKind>;
extern template class RotationQuestScrollViewCell<AdventQuestKind>;
extern template class RotationQuestScrollViewCell<KeyEpisodeKind>;

using DailyQuestScrollViewCell = RotationQuestScrollViewCell<DailyQuestKind>;
using TimeQuestScrollViewCell = RotationQuestScrollViewCell<TimeQuestKind>;
using GuerrillaQuestScrollViewCell = RotationQuestScrollViewCell<GuerrillaQuestKind>;
using AdventQuestScrollViewCell = RotationQuestScrollViewCell<AdventQuestKind>;
using ExtraQuestReleaseEpisodeScrollViewCell = RotationQuestScrollViewCell<KeyEpisodeKind>;

template <class Kind>
using RotationQuestList = RotationQuestScrollView<RotationQuestScrollViewCell<Kind>, typename Kind::Data>;
using DailyQuestScrollView = RotationQuestList<DailyQuestKind>;
using TimeQuestScrollView = RotationQuestList<TimeQuestKind>;
using GuerrillaQuestScrollView = RotationQuestList<GuerrillaQuestKind>;
using AdventQuestScrollView = RotationQuestList<AdventQuestKind>;
using ExtraQuestReleaseEpisodeScrollView = RotationQuestList<KeyEpisodeKind>;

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

using DailyQuestScreenModel = RotationQuestScreenModel<DailyQuestCellData>;
using TimeQuestScreenModel = RotationQuestScreenModel<TimeQuestCellData>;

// The parts every rotation screen's view has: the list, the title and the view change button.
template <class List>
class RotationQuestScreenViewParts : public LudraScreenView {
 public:
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(ScrollView);
    map.Remap(_title);
    map.Remap(CellViewChangeButton);
  }
  engine::Ref<List> ScrollView;
  engine::Ref<engine::Text> _title;
  engine::Ref<LudraColorTintButton> CellViewChangeButton;
};

template <class Kind>
class RotationQuestScreenView : public RotationQuestScreenViewParts<RotationQuestList<Kind>> {
 public:
  static constexpr const char* kTitleKey = Kind::kTitleKey;
};

using DailyQuestScreenView = RotationQuestScreenView<DailyQuestKind>;
using TimeQuestScreenView = RotationQuestScreenView<TimeQuestKind>;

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

// The daily quest screen and the time quest screen, one presenter over the kind.
template <class Kind>
class RotationQuestScreenPresenter : public RotationQuestScreenPresenterBase {
 public:
  using ScreenModel = RotationQuestScreenModel<typename Kind::Data>;
  using ScreenView = RotationQuestScreenView<Kind>;
  using Cell = RotationQuestScrollViewCell<Kind>;
  ScreenName GetScreenName() const override { return Kind::kScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ScreenModel>(); }
  ScreenModel* KindModel() const { return dynamic_cast<ScreenModel*>(Model()); }
  ScreenView* KindView() const { return dynamic_cast<ScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void OnCellViewChangeButtonClicked();
  void OnCellViewChanged(typename Kind::Data::ViewType viewType);
  void OnCellButtonClicked(Cell* cell);

 protected:
  QuestType ExtraStoryQuestType() const override;
};

extern template class RotationQuestScreenPresenter<DailyQuestKind>;
extern template class RotationQuestScreenPresenter<TimeQuestKind>;

using DailyQuestScreenPresenter = RotationQuestScreenPresenter<DailyQuestKind>;
using TimeQuestScreenPresenter = RotationQuestScreenPresenter<TimeQuestKind>;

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

class GuerrillaQuestScreenView : public RotationQuestScreenViewParts<GuerrillaQuestScrollView> {
 public:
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

class AdventScreenView : public RotationQuestScreenViewParts<AdventQuestScrollView> {
 public:
  static constexpr const char* kTitleKey = "AdventScreen_Title";
  void RemapReferences(const engine::CloneMap& map) override {
    RotationQuestScreenViewParts::RemapReferences(map);
    map.Remap(_exchangeButton);
  }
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

class ExtraQuestReleaseEpisodeScreenView : public RotationQuestScreenViewParts<ExtraQuestReleaseEpisodeScrollView> {
 public:
  // The countdown: {0} minutes and {1} seconds left.
  static constexpr const char* kRemainTimeKey = "ExtraQuestReleaseEpisode_RemainTime";
  void RemapReferences(const engine::CloneMap& map) override {
    RotationQuestScreenViewParts::RemapReferences(map);
    map.Remap(TitleText);
    map.Remap(RemainTimeText);
  }
  engine::Ref<engine::Text> TitleText, RemainTimeText;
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
