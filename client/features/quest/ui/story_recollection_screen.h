#pragma once
// The story recollection screen (`StoryRecollectionScreen`, 35): two tabs, main story chapters
// and events, each a list of the chapters the player may replay, in an order the player can
// reverse (kept in the local save). A chapter opens the recollection's story selection; the
// prologue button replays the game's opening after a confirmation.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/features/quest/story_recollection_story_data.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/screens/common/menu/tab_button_group_view.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class StoryRecollectionChapterScrollViewCell
    : public ScrollView::LudraVariableSizeScrollViewCell<StoryRecollectionChapterCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<StoryRecollectionChapterCellData>;

 public:
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";
  static constexpr const char* kMainCellNamePrefix = "RecollectionChapter_";
  static constexpr const char* kEventCellNamePrefix = "RecollectionEvent_";
  StoryRecollectionChapterScrollViewCell() = default;
  StoryRecollectionChapterScrollViewCell(const StoryRecollectionChapterScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _chapterNoText;
  engine::Ref<engine::GameObject> _chapterNoFrameObj;
  engine::Ref<LudraImageCustom> _backgroundImage;
  engine::Ref<LudraButton> _button;
  std::function<void(StoryRecollectionChapterScrollViewCell*)> OnClickedListener;

  void OnAwake() override;
  void SetupData(const StoryRecollectionChapterCellData& data) override;
};

class StoryRecollectionChapterScrollView
    : public ScrollView::LudraPositionFitVariableScrollView<StoryRecollectionChapterScrollViewCell,
                                                            StoryRecollectionChapterCellData> {
  using Base =
      ScrollView::LudraPositionFitVariableScrollView<StoryRecollectionChapterScrollViewCell, StoryRecollectionChapterCellData>;

 public:
  using CellType = StoryRecollectionChapterScrollViewCell;
  using Base::Activate;
  static constexpr float MinCellSize = 140;
  StoryRecollectionChapterScrollView() = default;
  StoryRecollectionChapterScrollView(const StoryRecollectionChapterScrollView& o) : Base(o), _cellSize(o._cellSize) {}

  float _cellSize = 140;
  std::function<void(StoryRecollectionChapterScrollViewCell*)> OnAnyCellClickedListener;

  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  float GetPrototypeCellSize(StoryRecollectionChapterScrollViewCell*, int32_t, const StoryRecollectionChapterCellData&) override {
    return _cellSize;
  }
  float GetMinCellSize() override { return _cellSize; }
  float GetMaxCellSize() override;
  void OnButtonClicked(StoryRecollectionChapterScrollViewCell* cell);
  // The shown cell of a chapter (main) or an event; null when none shows it.
  StoryRecollectionChapterScrollViewCell* FindCell(StoryType type, int32_t id) const;
};

class StoryRecollectionScreenModel : public ScreenModelBase {
 public:
  StoryType StoryRecollectionType() const { return type_; }
  void SetViewType(StoryType type) { type_ = type; }

 private:
  StoryType type_ = StoryType::Main;
};

class StoryRecollectionScreenView : public LudraScreenView {
 public:
  static constexpr const char* kMainTabKey = "StoryRecollection_MainTab";
  static constexpr const char* kEventTabKey = "StoryRecollection_EventTab";
  static constexpr const char* kMainEmptyKey = "StoryRecollection_MainStoryEmpty";
  static constexpr const char* kEventEmptyKey = "StoryRecollection_EventStoryEmpty";

  engine::Ref<StoryRecollectionChapterScrollView> ScrollView, EventScrollView;
  engine::Ref<engine::Text> _storyEmptyText, _mainTabText, _eventTabText;
  engine::Ref<TabButtonGroupView> _mainOrEventTabButtonGroup;
  engine::Ref<LudraButton> PrologueButton, ChangeSortOrderButton;
  engine::Ref<LudraImageCustom> _sortOrderImage;
  // The whole UI, faded in and out; the framed background behind the lists.
  engine::Ref<engine::CanvasGroup> _uiRootCanvasGroup;
  engine::Ref<FrameBackgroundView> _frameBackgroundView;
  static constexpr float kFadeTime = 0.16f;

  // The UI hidden, the tabs wired to `tabButtonClicked`, the tab labels and the empty text.
  engine::Steps Initialize(std::function<void(int32_t)> tabButtonClicked);
  // The frame opens, then the UI fades in (0.16 s) and takes taps.
  engine::Steps ShowEnumerator();
  // The frame closes, then the UI fades out (0.16 s) and passes taps.
  engine::Steps HideEnumerator();
  engine::Steps ShowFrameEnumerator();
  engine::Steps HideFrameEnumerator();
  void ChangeSortOrderImage(bool isAscending);
  void SetStoryTypeTabText(const std::string& mainTab, const std::string& eventTab);
};

class StoryRecollectionScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kPrologueConfirmTitleKey = "StoryRecollection_ProloguePlayConfirmTitle";
  static constexpr const char* kPrologueConfirmMessageKey = "StoryRecollection_ProloguePlayConfirmMessage";
  ScreenName GetScreenName() const override { return ScreenName::StoryRecollectionScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<StoryRecollectionScreenModel>(); }
  StoryRecollectionScreenModel* RecollectionModel() const { return dynamic_cast<StoryRecollectionScreenModel*>(Model()); }
  StoryRecollectionScreenView* RecollectionView() const { return dynamic_cast<StoryRecollectionScreenView*>(_view.get()); }

  // The suffix of the navigator's voice: the screen opened, the event tab, the main tab.
  enum class StoryRecollectionVoiceSuffix : int32_t { Top = 1, Event = 2, Main = 3 };
  static constexpr int32_t kNavigatorCharacterId = static_cast<int32_t>(CubismCharacterIds::CharacterId::Navigator252);

  engine::Steps OnInitialize() override;
  // The navigator's greeting once it stands, the base, then the UI and the main list together.
  engine::Steps OnInEnumerator() override;
  // The base, then the UI's fade-out.
  engine::Steps OnOutEnumerator() override;
  // The navigator (252) at its quest-select place, waiting, with an empty middle balloon.
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  // Main chapters with a fully cleared story, highest id first.
  static std::vector<StoryRecollectionChapterCellData> CreateChapterScrollViewCellDataList() {
    return CreateStoryRecollectionChapterCellDataList();
  }
  // Started events once per name (the lowest id), latest start first.
  static std::vector<StoryRecollectionChapterCellData> CreateEventScrollViewCellDataList() {
    return CreateStoryRecollectionEventCellDataList();
  }
  void OnTabButtonClicked(int32_t index);
  void OnViewTypeChanged(StoryType viewType);
  void OnClickChangeSortOrderButton();
  void OnAnyCellClickedListener(StoryRecollectionChapterScrollViewCell* cell);
  void TransitionToStorySelectSelectScreen(const StoryRecollectionChapterCellData& cell);
  void OnCellFocusChanged();
  void OnClickPrologueButton();
  void PlayPrologueAdventure();

  const std::vector<StoryRecollectionChapterCellData>& MainStoryCellDataList() const { return _mainStoryCellDataList; }
  const std::vector<StoryRecollectionChapterCellData>& LimitedEventStoryCellDataList() const {
    return _limitedEventStoryCellDataList;
  }
  const std::optional<StoryRecollectionChapterCellData>& CurrentFocusedCellData() const { return _currentFocusedCellData; }

 private:
  // Reverses `cells`, shows them again and flips `isAscending`.
  void ChangeSortOrder(std::vector<StoryRecollectionChapterCellData>& cells, StoryRecollectionChapterScrollView* scrollView,
                       bool& isAscending);
  void PlayNavigatorVoice(StoryRecollectionVoiceSuffix suffix);
  std::optional<StoryRecollectionChapterCellData> _currentFocusedCellData;
  std::vector<StoryRecollectionChapterCellData> _mainStoryCellDataList, _limitedEventStoryCellDataList;
};

void RegisterStoryRecollectionScreenTemplate();

}  // namespace Ludra
