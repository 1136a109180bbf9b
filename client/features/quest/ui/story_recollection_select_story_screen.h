#pragma once
// The recollection's story selection (`StoryRecollectionSelectStoryScreen`, 36): the stories of
// one main chapter or one event the player may replay, in an order the player can reverse (kept
// in the local save). A story queues its scenes for the story screen, which comes back here when
// the last one ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/quest/quest_select_const.h"
#include "client/features/quest/story_recollection_story_data.h"
#include "client/features/quest/ui/quest_mirror_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// One entry of the list: the lists hold their data by value, the entries are of four kinds.
struct StoryRecollectionStoryCellEntry : ScrollView::CeilingFitCellData {
  StoryRecollectionStoryCellEntry() = default;
  explicit StoryRecollectionStoryCellEntry(std::shared_ptr<const StoryRecollectionStoryCellData> data) : Data(std::move(data)) {}
  std::shared_ptr<const StoryRecollectionStoryCellData> Data;
};

class StoryRecollectionStoryScrollViewCell : public ScrollView::LudraCeilingFitScrollViewCell<StoryRecollectionStoryCellEntry> {
  using Base = ScrollView::LudraCeilingFitScrollViewCell<StoryRecollectionStoryCellEntry>;

 public:
  static constexpr const char* kStoryNoKey = "Quest_StoryCount";
  static constexpr const char* kCellNamePrefix = "RecollectionStory_";
  StoryRecollectionStoryScrollViewCell() = default;
  StoryRecollectionStoryScrollViewCell(const StoryRecollectionStoryScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _storyNoText;
  engine::Ref<LudraImageCustom> _backgroundImage, _storyNoBackgroundImage;
  engine::Ref<LudraButton> _button;
  std::function<void(StoryRecollectionStoryScrollViewCell*)> OnClickedListener;

  void OnAwake() override;
  // Named "RecollectionStory_<story number>" (0 for a prologue) so that scripts can tap it.
  void SetupData(const StoryRecollectionStoryCellEntry& data) override;
};

class StoryRecollectionStoryScrollView
    : public ScrollView::LudraCeilingFitScrollView<StoryRecollectionStoryScrollViewCell, StoryRecollectionStoryCellEntry> {
  using Base = ScrollView::LudraCeilingFitScrollView<StoryRecollectionStoryScrollViewCell, StoryRecollectionStoryCellEntry>;

 public:
  using CellType = StoryRecollectionStoryScrollViewCell;
  using Base::Activate;
  StoryRecollectionStoryScrollView() = default;
  StoryRecollectionStoryScrollView(const StoryRecollectionStoryScrollView& o) : Base(o) {}

  std::function<void(StoryRecollectionStoryScrollViewCell*)> OnAnyCellClickedListener;

  float ShowCellSize() const override { return QuestSelectConst::QuestStoryScrollViewCellHeight; }
  void Awake() override;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
};

// When the UI goes on the way to the episode select.
struct StoryRecollectionMirrorAnimationData {
  float HideUIDelayTime = 0.16f;
};

class StoryRecollectionSelectStoryView : public LudraScreenView {
 public:
  static constexpr float kFadeTime = 0.16f;
  // The whole UI, faded in and out.
  engine::Ref<engine::CanvasGroup> _uiRootCanvasGroup;
  StoryRecollectionMirrorAnimationData AnimationData;
  // The frame over the fitted entry (the list's middle).
  engine::Ref<engine::GameObject> _currentSelectedStoryHighlight;
  // On the fitted entry, lowered by the list's soft clip.
  void InitCurrentSelectedStoryHighlightPos();
  // The UI fades in (out) in 0.16 s, then takes (passes) taps.
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";
  engine::Ref<StoryRecollectionStoryScrollView> ScrollView;
  engine::Ref<engine::Text> _chapterCountText, _chapterTitleText;
  engine::Ref<LudraButton> ChangeSortOrderButton;
  engine::Ref<LudraImageCustom> _sortOrderImage;
  // The mirror behind the list and the camera its controller moves.
  engine::Ref<QuestMirrorView> _questMirrorView;
  engine::Ref<engine::Camera> _3dCamera;

  void ChangeSortOrderImage(bool isAscending);
  // The chapter number in kanji numerals; hidden for 0 (an event).
  void SetChapterCountText(int32_t chapterNo);
  void SetChapterTitleText(const std::string& text);
};

class StoryRecollectionSelectStoryPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kClearedStoryNotFoundLog = "Cleared Story not found.";
  static constexpr float MoveInPerformanceDelayTime = 0.1f;
  ScreenName GetScreenName() const override { return ScreenName::StoryRecollectionSelectStoryScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<StoryRecollectionSelectStoryScreenModel>(); }
  StoryRecollectionSelectStoryView* SelectView() const { return dynamic_cast<StoryRecollectionSelectStoryView*>(_view.get()); }

  void SetupScreen(StoryType type, std::optional<MasterMainChapterModel> chapter, std::optional<MasterLimitedEventModel> event);
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  // The base, the UI's fade-in and the list's entrance together.
  engine::Steps OnInEnumerator() override;
  // The base and the UI's fade-out together; towards the episode select also the mirror's
  // sound and the camera's exit.
  engine::Steps OnOutEnumerator() override;
  // The mirror's scroll stops; the parent screen, when the header allows a back move here.
  void OnBackScreen() override;
  // The mirror pictures of the entries (an event) or of the chapter's released stories.
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;

  // The chapter's stories with every episode cleared, highest id first.
  static std::vector<StoryRecollectionStoryCellEntry> CreateStoryScrollViewCellDataList(const MasterMainChapterModel& chapter);
  // The event's stories cleared through in the event or a re-run, highest number first, then its
  // prologue; the prologue alone when no story of theirs has scenes.
  static std::vector<StoryRecollectionStoryCellEntry> CreateStoryScrollViewCellDataList(const MasterLimitedEventModel& event);

  // The focus is stored; a place other than the last focus's changes the mirror.
  void OnCellFocusChanged();
  void OnClickChangeSortOrderButton();
  void OnAnyCellClickedListener(StoryRecollectionStoryScrollViewCell* cell);
  // Queues the entry's scenes and moves to the story screen's replay; nothing without a scene.
  engine::Steps TransitionToAdventureEnumerator(std::shared_ptr<const StoryRecollectionStoryCellData> cell);
  // The chapter and the number within it of a main story (0 and 0 for an unknown id).
  static void ParseStoryId(int32_t storyId, int32_t& chapterId, int32_t& storyNo);

  const std::vector<StoryRecollectionStoryCellEntry>& CellDataList() const { return _cellDataList; }
  const std::shared_ptr<const StoryRecollectionStoryCellData>& CurrentFocusedCellData() const { return _currentFocusedCellData; }

 private:
  // The chapter's fully cleared stories; an error and an empty screen when there is none.
  engine::Steps SetupScreenAsMainStoryRecollectionEnumerator(MasterMainChapterModel chapter);
  // The event's list built before the base prepare; nothing without it.
  engine::Steps SetupScreenAsLimitedEventRecollectionEnumerator();
  // Both setups' common end: the sort order, the mirror's pictures, the focus, the view, the list.
  engine::Steps ShowCellDataListEnumerator();
  void ShowList();
  std::shared_ptr<const StoryRecollectionStoryCellData> _currentFocusedCellData;
  std::vector<StoryRecollectionStoryCellEntry> _cellDataList;
  std::optional<MasterMainChapterModel> _masterMainChapterModel;
  std::optional<MasterLimitedEventModel> _eventModel;
  StoryType _openStoryType = StoryType::Main;
};

void RegisterStoryRecollectionSelectStoryScreenTemplate();

}  // namespace Ludra
