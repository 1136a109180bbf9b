/*
 * Drives a screen that lists main story chapters and limited events in two scroll lists, one of
 * them shown at a time, and opens the story selection for the clicked entry. The presenter owns
 * the data for both lists and hands copies to the scroll views, while a cell click travels from
 * button to cell, to list, to presenter. Sort direction lives in the local save data and must stay
 * in step with the order of the presenter's vectors. Which list object is active decides what the
 * sort button and focus tracking act on. The template at the end builds the object tree and fills
 * the view's references that the other code relies on.
 */
#include "client/features/quest/ui/story_recollection_screen.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/ui/quest_ui_fade.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/ui/common/navigator/navigator_talk_data.h"
#include "client/screens/screen_template_root.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

// Copies the cells into a new shared vector, so a list never shares storage with the presenter.
// Reversing the presenter's vector therefore changes nothing on screen until Activate is called
// again.
std::shared_ptr<std::vector<StoryRecollectionChapterCellData>> RecollectionListOf(
    const std::vector<StoryRecollectionChapterCellData>& cells) {
  return std::make_shared<std::vector<StoryRecollectionChapterCellData>>(cells);
}

// The type is compared first because main chapters and events have separate ids: main chapter 3
// must not match event 3. A cell without the model for its type never matches.
bool SameChapter(const StoryRecollectionChapterCellData& a, StoryType type, int32_t id) {
  if (a.Type != type) return false;
  if (type == StoryType::Main) return a.MasterMainChapterModel && a.MasterMainChapterModel->ChapterId() == id;
  return a.MasterLimitedEventModel && a.MasterLimitedEventModel->LimitedEventId() == id;
}

StoryRecollectionChapterScrollView* BuildRecollectionList(const std::string& name, engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect(name, parent, {200, -40}, {900, 700});
  listObject->AddComponent<engine::Image>();
  // The cell references below have to be set on this template cell before EndScrollListTemplate
  // finishes the list, because further cells get theirs by cloning and remapping.
  auto parts = ScrollView::BeginScrollListTemplate<StoryRecollectionChapterScrollViewCell>(
      listObject, "ChapterCell", {860, StoryRecollectionChapterScrollView::MinCellSize});
  engine::GameObject* cellObject = parts.cell->gameObject();
  auto* cell = parts.cell;
  cell->_backgroundImage = cellObject->AddComponent<LudraImageCustom>();
  cell->_button = cellObject->AddComponent<LudraButton>();
  engine::GameObject* frame = MakeRect("ChapterNoFrame", cellObject->transform(), {-330, 0}, {160, 60});
  cell->_chapterNoFrameObj = frame;
  cell->_chapterNoText = MakeText("ChapterNo", frame->transform(), {}, {160, 60});
  cell->_titleText = MakeText("Title", cellObject->transform(), {80, 0}, {600, 60});
  return ScrollView::EndScrollListTemplate<StoryRecollectionChapterScrollView>(parts, false);
}

}  // namespace

// ---- cell ----

StoryRecollectionChapterScrollViewCell::StoryRecollectionChapterScrollViewCell(const StoryRecollectionChapterScrollViewCell& o)
    : Base(o), _titleText(o._titleText), _chapterNoText(o._chapterNoText), _chapterNoFrameObj(o._chapterNoFrameObj),
      _backgroundImage(o._backgroundImage), _button(o._button) {}

// The copy constructor takes over pointers to the source cell's children. This step redirects them
// to the matching objects of the clone; without it a cloned cell would write its title and
// background into the source cell. A new reference field needs an entry both here and in the copy
// constructor.
void StoryRecollectionChapterScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_chapterNoText);
  map.Remap(_chapterNoFrameObj);
  map.Remap(_backgroundImage);
  map.Remap(_button);
}

void StoryRecollectionChapterScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  // The lambda looks up OnClickedListener at click time rather than now, so the list can assign it
  // later in Activate. A click before that does nothing.
  engine::Ref<StoryRecollectionChapterScrollViewCell> self(this);
  _button->AddClickListener([self] {
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

// Fills the cell according to its type. If the model for that type is missing, neither branch runs
// and the cell keeps the name, texts and image it had.
void StoryRecollectionChapterScrollViewCell::SetupData(const StoryRecollectionChapterCellData& data) {
  Base::SetupData(data);
  if (data.Type == StoryType::Main && data.MasterMainChapterModel) {
    const auto& chapter = *data.MasterMainChapterModel;
    this->gameObject()->SetName(kMainCellNamePrefix + std::to_string(chapter.ChapterId()));
    if (_titleText) _titleText->SetText(chapter.Title());
    // Both branches set the frame's active state explicitly, so a cell that showed an event before
    // gets its chapter number back.
    if (_chapterNoFrameObj) _chapterNoFrameObj->SetActive(true);
    if (_chapterNoText)
      _chapterNoText->SetText(
          Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(chapter.ChapterNo())));
    if (_backgroundImage) _backgroundImage->SetSpriteName(SpriteNameUtility::GetQuestStoryNormalListBG());
  } else if (data.Type == StoryType::Event && data.MasterLimitedEventModel) {
    const auto& event = *data.MasterLimitedEventModel;
    this->gameObject()->SetName(kEventCellNamePrefix + std::to_string(event.LimitedEventId()));
    if (_titleText) _titleText->SetText(event.Name());
    // Events have no chapter number, so hiding the frame also hides the number text parented to
    // it, and that text can keep its old content.
    if (_chapterNoFrameObj) _chapterNoFrameObj->SetActive(false);
    if (_backgroundImage)
      _backgroundImage->LoadAsset(ResourcePathUtility::GetExtraQuestTopMarathonEventTitleBackgroundPath(event.LimitedEventId()));
  }
}

// ---- list ----

void StoryRecollectionChapterScrollView::Awake() {
  Base::Awake();
  // The fit ratio is changed only while the application is playing; otherwise the base class's
  // value stays.
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

// Runs the base activation first, then hooks up the cells it left in CellList. Listeners are
// assigned, not appended, so activating again after a sort change still gives one call per click.
void StoryRecollectionChapterScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<StoryRecollectionChapterScrollView> self(this);
  for (StoryRecollectionChapterScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnClickedListener = [self](StoryRecollectionChapterScrollViewCell* c) {
        if (self) self->OnButtonClicked(c);
      };
}

// Gives the height left in the list after one cell and the vertical padding. For example, a height
// of 700 with a cell size of 120 and a padding of 10 gives 570.
float StoryRecollectionChapterScrollView::GetMaxCellSize() {
  return this->CachedRectTransform()->rect().height - (_cellSize + this->paddingCellPosition.y);
}

void StoryRecollectionChapterScrollView::OnButtonClicked(StoryRecollectionChapterScrollViewCell* cell) {
  // The presenter installs this listener near the end of its OnInitialize, so it can still be
  // empty when a cell is clicked early; such a click is dropped.
  if (OnAnyCellClickedListener) OnAnyCellClickedListener(cell);
}

// Searches only the cells in use, skipping inactive ones even if they still carry data. A null
// result means no active cell holds the chapter, which can also be the case when it exists in the
// list's data.
StoryRecollectionChapterScrollViewCell* StoryRecollectionChapterScrollView::FindCell(StoryType type, int32_t id) const {
  for (StoryRecollectionChapterScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && SameChapter(*cell->CellData, type, id)) return cell;
  return nullptr;
}

// ---- view ----

engine::Steps StoryRecollectionScreenView::Initialize(std::function<void(int32_t)> tabButtonClicked) {
  // Hides the whole UI before the tab setup, which may take several frames, so nothing half built
  // is visible. ShowEnumerator brings it back.
  if (_uiRootCanvasGroup) CanvasGroupUtility::SetCanvasGroupActive(_uiRootCanvasGroup.get(), false);
  if (_mainOrEventTabButtonGroup) {
    engine::Steps tabs = _mainOrEventTabButtonGroup->InitializeEnumerator(std::move(tabButtonClicked));
    co_yield tabs;
  }
  if (_storyEmptyText) _storyEmptyText->SetText(Localization::Get(kMainEmptyKey));
  SetStoryTypeTabText(Localization::Get(kMainTabKey), Localization::Get(kEventTabKey));
}

// Plays the frame animation to its end and only then fades the UI in to 1, so the total time is
// the sum of both.
engine::Steps StoryRecollectionScreenView::ShowEnumerator() {
  engine::Steps frame = ShowFrameEnumerator();
  co_yield frame;
  engine::Steps fade = QuestUiFadeEnumerator(_uiRootCanvasGroup, 1, kFadeTime);
  co_yield fade;
}

// Keeps the same order as showing: the frame goes first, then the rest fades to 0.
engine::Steps StoryRecollectionScreenView::HideEnumerator() {
  engine::Steps frame = HideFrameEnumerator();
  co_yield frame;
  engine::Steps fade = QuestUiFadeEnumerator(_uiRootCanvasGroup, 0, kFadeTime);
  co_yield fade;
}

engine::Steps StoryRecollectionScreenView::ShowFrameEnumerator() {
  engine::Ref<FrameBackgroundView> frame = _frameBackgroundView;
  // Without a frame the step ends at once, and the caller carries on with its fade.
  if (!frame) co_return;
  engine::Steps show = frame->ShowEnumerator();
  co_yield show;
}

engine::Steps StoryRecollectionScreenView::HideFrameEnumerator() {
  engine::Ref<FrameBackgroundView> frame = _frameBackgroundView;
  if (!frame) co_return;
  engine::Steps hide = frame->HideEnumerator();
  co_yield hide;
}

void StoryRecollectionScreenView::ChangeSortOrderImage(bool isAscending) {
  if (_sortOrderImage)
    _sortOrderImage->SetSpriteName(isAscending ? SpriteNameUtility::GetSortUpSpriteName()
                                               : SpriteNameUtility::GetSortDownSpriteName());
}

void StoryRecollectionScreenView::SetStoryTypeTabText(const std::string& mainTab, const std::string& eventTab) {
  if (_mainTabText) _mainTabText->SetText(mainTab);
  if (_eventTabText) _eventTabText->SetText(eventTab);
}

// ---- presenter ----

engine::Steps StoryRecollectionScreenPresenter::OnInitialize() {
  auto* v = RecollectionView();
  _mainStoryCellDataList = CreateChapterScrollViewCellDataList();
  // With no main chapters the focus stays unset, so readers of _currentFocusedCellData have to
  // allow for an empty optional.
  if (!_mainStoryCellDataList.empty()) _currentFocusedCellData = _mainStoryCellDataList.front();
  const auto& sort = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort;
  // The callbacks below can fire long after this coroutine has finished, so they hold this
  // reference and test it before each call instead of capturing a raw pointer.
  engine::Ref<StoryRecollectionScreenPresenter> self(this);
  if (v) {
    engine::Steps init = v->Initialize([self](int32_t index) {
      if (self) self->OnTabButtonClicked(index);
    });
    co_yield init;
    // Fetches the view again after the suspension, so the lines below work with the view as it is
    // once the tabs are ready.
    v = RecollectionView();
    if (v && v->_frameBackgroundView) v->_frameBackgroundView->Initialize();
  }
  // The created order counts as descending, and the saved flag asks for the reverse. A list
  // created as chapters 3, 2, 1 is shown as 1, 2, 3 when the flag is set. Reversing has to come
  // before Activate, which receives a copy.
  if (sort.IsMainOrderAscending) std::reverse(_mainStoryCellDataList.begin(), _mainStoryCellDataList.end());
  if (v) v->ChangeSortOrderImage(sort.IsMainOrderAscending);
  if (v && v->ScrollView) v->ScrollView->Activate(RecollectionListOf(_mainStoryCellDataList), 0, false, true);
  _limitedEventStoryCellDataList = CreateEventScrollViewCellDataList();
  if (sort.IsEventOrderAscending) std::reverse(_limitedEventStoryCellDataList.begin(), _limitedEventStoryCellDataList.end());
  if (v && v->EventScrollView) {
    v->EventScrollView->Activate(RecollectionListOf(_limitedEventStoryCellDataList), 0, false, true);
    // The event list gets its data first and is then switched off, leaving the main list as the
    // visible one. Both occupy the same place, so only one may be active.
    v->EventScrollView->gameObject()->SetActive(false);
  }
  if (v && v->PrologueButton && TutorialStateHelper::IsTutorialPlaying()) v->PrologueButton->gameObject()->SetActive(false);
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (auto* m = RecollectionModel()) OnViewTypeChanged(m->StoryRecollectionType());
  if (!v) co_return;
  // Both lists share the same handlers. The click handler gets the cell and reads the type from
  // its data, while the focus handler works out which list is active.
  for (auto* list : {v->ScrollView.get(), v->EventScrollView.get()}) {
    if (!list) continue;
    list->OnAnyCellClickedListener = [self](StoryRecollectionChapterScrollViewCell* cell) {
      if (self) self->OnAnyCellClickedListener(cell);
    };
    if (auto* fit = list->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
  }
  if (v->PrologueButton)
    v->PrologueButton->AddClickListener([self] {
      if (self) self->OnClickPrologueButton();
    });
  if (v->ChangeSortOrderButton)
    v->ChangeSortOrderButton->AddClickListener([self] {
      if (self) self->OnClickChangeSortOrderButton();
    });
}

// Index 0 is the main story tab and any other index counts as the event tab. The model, the
// visible list, the sort icon, the focus and the empty message are all switched together here;
// leaving one out would make the screen mix both types.
void StoryRecollectionScreenPresenter::OnTabButtonClicked(int32_t index) {
  auto* m = RecollectionModel();
  auto* v = RecollectionView();
  if (!m || !v) return;
  const bool isEvent = index != 0;
  m->SetViewType(isEvent ? StoryType::Event : StoryType::Main);
  const auto& sort = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort;
  StoryRecollectionChapterScrollView* shown = isEvent ? v->EventScrollView.get() : v->ScrollView.get();
  StoryRecollectionChapterScrollView* hidden = isEvent ? v->ScrollView.get() : v->EventScrollView.get();
  if (hidden) hidden->gameObject()->SetActive(false);
  if (shown) shown->gameObject()->SetActive(true);
  v->ChangeSortOrderImage(isEvent ? sort.IsEventOrderAscending : sort.IsMainOrderAscending);
  // The newly shown list keeps its own focus, which replaces the one from the other tab. It is
  // copied by value, and an empty list or a missing one clears it.
  const StoryRecollectionChapterCellData* focused = shown ? shown->GetCurrentFocusedCellData() : nullptr;
  _currentFocusedCellData = focused ? std::optional(*focused) : std::nullopt;
  OnViewTypeChanged(m->StoryRecollectionType());
  PlayNavigatorVoice(isEvent ? StoryRecollectionVoiceSuffix::Event : StoryRecollectionVoiceSuffix::Main);
}

void StoryRecollectionScreenPresenter::PlayNavigatorVoice(StoryRecollectionVoiceSuffix suffix) {
  PlayCubismCharacterVoice(NavigatorMotionConst::Chara252Transition, NavigatorMotionConst::Chara252Wait,
                           VoiceDefine::SysemPrefix::Story_Recollection, static_cast<int32_t>(suffix));
}

// Uses the same wait and transition motions as PlayNavigatorVoice, so the character's first pose
// matches the one it returns to with later voice lines. A change to one should be made in the
// other.
std::optional<NavigatorTalkData> StoryRecollectionScreenPresenter::GetCubismCharacterInitialParametor() {
  const int32_t variation = static_cast<int32_t>(CubismCharacterIds::VariationId::Default);
  return NavigatorTalkData(
      {kNavigatorCharacterId, variation, QuestConditionChecker::GetQuestSelectCharacterPosition(kNavigatorCharacterId)},
      NavigatorMotionIdSet(NavigatorMotionConst::Chara252Wait, false),
      CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, ""}, NavigatorMotionConst::Chara252Transition);
}

engine::Steps StoryRecollectionScreenPresenter::OnInEnumerator() {
  // The voice line needs the character presenter, so the in step holds here until it exists.
  // Nothing of the UI fades in before that.
  engine::WaitUntil character{[this] { return GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  PlayNavigatorVoice(StoryRecollectionVoiceSuffix::Top);
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
  // View and main list animate side by side rather than in turn, both entered with a time of 0.
  // The event list is left out because initialization switched it off.
  std::vector<TimedSteps> together;
  if (auto* v = RecollectionView()) {
    together.push_back({0, v->ShowEnumerator()});
    if (v->ScrollView) together.push_back({0, v->ScrollView->ShowEnumerator()});
  }
  engine::Steps run = RunParallel(this, std::move(together));
  co_yield run;
}

engine::Steps StoryRecollectionScreenPresenter::OnOutEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
  if (auto* v = RecollectionView()) {
    engine::Steps hide = v->HideEnumerator();
    co_yield hide;
  }
}

// Marks the matching tab and updates the empty message. It does not switch the lists themselves;
// OnTabButtonClicked does that before calling it.
void StoryRecollectionScreenPresenter::OnViewTypeChanged(StoryType viewType) {
  auto* v = RecollectionView();
  if (!v) return;
  const bool isEvent = viewType == StoryType::Event;
  if (v->_mainOrEventTabButtonGroup) v->_mainOrEventTabButtonGroup->SetTabButtonActive(isEvent ? 1 : 0);
  if (!v->_storyEmptyText) return;
  // Emptiness is judged by the presenter's vectors, not by the scroll views, so it is correct even
  // for a list that is switched off.
  const bool empty = isEvent ? _limitedEventStoryCellDataList.empty() : _mainStoryCellDataList.empty();
  v->_storyEmptyText->gameObject()->SetActive(empty);
  v->_storyEmptyText->SetText(
      Localization::Get(isEvent ? StoryRecollectionScreenView::kEventEmptyKey : StoryRecollectionScreenView::kMainEmptyKey));
}

// The active list decides which order changes, and the other keeps its own. ChangeSortOrder
// receives the flag by reference and flips it inside the save data, so SaveLocalData has to come
// after it to store the new value.
void StoryRecollectionScreenPresenter::OnClickChangeSortOrderButton() {
  auto* v = RecollectionView();
  if (!v) return;
  auto& sort = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort;
  if (v->ScrollView && v->ScrollView->gameObject()->activeSelf())
    ChangeSortOrder(_mainStoryCellDataList, v->ScrollView.get(), sort.IsMainOrderAscending);
  else
    ChangeSortOrder(_limitedEventStoryCellDataList, v->EventScrollView.get(), sort.IsEventOrderAscending);
  LudraLocalSaveManager::SaveLocalData();
}

void StoryRecollectionScreenPresenter::ChangeSortOrder(std::vector<StoryRecollectionChapterCellData>& cells,
                                                       StoryRecollectionChapterScrollView* scrollView, bool& isAscending) {
  // Reversing is enough because the vector already has the order the flag describes: 3, 2, 1
  // becomes 1, 2, 3, and a second click restores it. Vector and flag must change together, or the
  // next click would show the wrong icon for the order.
  std::reverse(cells.begin(), cells.end());
  // Passes false for isFirst, unlike the calls in OnInitialize, since this list has been activated
  // before.
  if (scrollView) scrollView->Activate(RecollectionListOf(cells), 0, false, false);
  isAscending = !isAscending;
  if (auto* v = RecollectionView()) v->ChangeSortOrderImage(isAscending);
}

void StoryRecollectionScreenPresenter::OnAnyCellClickedListener(StoryRecollectionChapterScrollViewCell* cell) {
  if (cell && cell->CellData) TransitionToStorySelectSelectScreen(*cell->CellData);
}

void StoryRecollectionScreenPresenter::TransitionToStorySelectSelectScreen(const StoryRecollectionChapterCellData& cell) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  const bool isEvent = cell.Type == StoryType::Event;
  // Only the id that fits the type is filled and the other stays 0. Main chapter 5 gives chapterId
  // 5 and eventId 0, while event 12 gives 0 and 12. A missing model also gives 0.
  const int32_t chapterId = !isEvent && cell.MasterMainChapterModel ? cell.MasterMainChapterModel->ChapterId() : 0;
  const int32_t eventId = isEvent && cell.MasterLimitedEventModel ? cell.MasterLimitedEventModel->LimitedEventId() : 0;
  // This screen is disposed by the move, so the callback captures plain ids by value and neither
  // the cell nor the presenter. The StorySelect destination is looked up when the callback runs,
  // not at the click.
  manager->MoveScreen(ScreenName::StoryRecollectionSelectStoryScreen,
                      {.dispose = true,
                       .loading = LoadingConst::Type::Black,
                       .makeScreenAhead = true,
                       .sendParam = [isEvent, chapterId, eventId](ScreenPresenterBase* s) {
                         if (s)
                           Zel::Common::SafeCall(AdventureScreenDestinations::Installed().StorySelect, s,
                                                 isEvent ? StoryType::Event : StoryType::Main, chapterId, eventId);
                       }});
}

void StoryRecollectionScreenPresenter::OnCellFocusChanged() {
  auto* v = RecollectionView();
  if (!v) return;
  // Checks the main list first, then the event list. If neither is active the focus is cleared
  // instead of keeping a stale entry.
  StoryRecollectionChapterScrollView* active = v->ScrollView && v->ScrollView->gameObject()->activeSelf() ? v->ScrollView.get()
                                               : v->EventScrollView && v->EventScrollView->gameObject()->activeSelf()
                                                   ? v->EventScrollView.get()
                                                   : nullptr;
  const StoryRecollectionChapterCellData* focused = active ? active->GetCurrentFocusedCellData() : nullptr;
  _currentFocusedCellData = focused ? std::optional(*focused) : std::nullopt;
}

void StoryRecollectionScreenPresenter::OnClickPrologueButton() {
  // Shared between the Yes button and the destroyed action, which both run after this method has
  // returned, so a local bool would be gone by then. Choosing No or closing the popup another way
  // leaves it false.
  auto accepted = std::make_shared<bool>(false);
  engine::Ref<StoryRecollectionScreenPresenter> self(this);
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([accepted, self](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kPrologueConfirmTitleKey));
    p->SetText(Localization::Get(kPrologueConfirmMessageKey));
    p->SetYesNoButton([accepted] { *accepted = true; }, nullptr);
    // Only an accepted confirmation plays the prologue, once the popup has gone.
    p->SetDestroyedAction([accepted, self] {
      if (*accepted && self) self->PlayPrologueAdventure();
    });
  });
  if (popup) popup->Open();
}

// Leaves this screen for the adventure screen and disposes it, so the callback for the end of the
// prologue captures nothing and asks for the manager again. The return is a new screen move, not a
// step back.
void StoryRecollectionScreenPresenter::PlayPrologueAdventure() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  manager->MoveScreen<AdventureScreenPresenter>(
      ScreenName::AdventureScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [](AdventureScreenPresenter* adventure) {
         if (!adventure) return;
         // Back to a fresh recollection once the prologue has ended.
         adventure->StartPrologueAdv([] {
           if (auto* m = LudraTransitionScreenManager::Instance())
             m->MoveScreen(ScreenName::StoryRecollectionScreen, {.dispose = true});
         });
       }});
}

// ---- template ----

void RegisterStoryRecollectionScreenTemplate() {
  // The name is copied into the builder lambda because the lambda is kept by the template registry
  // and outlives this function.
  const std::string name(ScreenNameText(ScreenName::StoryRecollectionScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    StoryRecollectionScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<StoryRecollectionScreenPresenter>(name, view);
    auto* tabs = MakeRect("StoryTypeTabs", root->transform(), {-500, 400}, {440, 80})->AddComponent<TabButtonGroupView>();
    const char* tabNames[] = {"MainStoryTab", "EventStoryTab"};
    for (int32_t i = 0; i < 2; ++i) {
      // Places the two tabs at x -110 and 110. At a width of 200 they span -210 to 210, which
      // leaves a gap of 20 between them and fits the 440 wide parent.
      LudraButton* b = MakeButton(tabNames[i], tabs->transform(), {-110.0f + 220 * i, 0}, {200, 70});
      auto* tab = b->gameObject()->AddComponent<TabButtonView>();
      tab->_button = engine::Ref<LudraButton>(b);
      // The order of this list has to match the indices used by the presenter: 0 for the main
      // story and 1 for events.
      tabs->_tabButtonViewList.emplace_back(tab);
      (i == 0 ? view->_mainTabText : view->_eventTabText) = MakeText("Label", b->transform(), {}, {200, 70});
    }
    view->_mainOrEventTabButtonGroup = tabs;
    // The frame behind the lists; the UI starts hidden until the in step.
    engine::GameObject* frame = MakeRect("FrameBackground", root->transform(), {200, -40}, {960, 760});
    auto* f = frame->AddComponent<FrameBackgroundView>();
    f->_topCanvasGroup = frame->AddComponent<engine::CanvasGroup>();
    f->_backgroundRectTransform = MakeRect("Background", frame->transform(), {}, {960, 760})->rectTransform();
    // The base size repeats the 960 by 760 of the background rect above, so the two have to be
    // changed together.
    f->_backgroundBaseWidth = 960;
    f->_backgroundBaseHeight = 760;
    f->_innerCanvasGroup = MakeRect("Inner", frame->transform(), {}, {920, 720})->AddComponent<engine::CanvasGroup>();
    view->_frameBackgroundView = f;
    // This group sits on the root, so one fade covers the tabs, buttons, lists and empty text at
    // once. The frame has groups of its own for its separate animation.
    view->_uiRootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    view->_storyEmptyText = MakeText("StoryEmpty", root->transform(), {200, 0}, {800, 60});
    view->PrologueButton = MakeButton("PrologueButton", root->transform(), {-700, -400}, {200, 80});
    view->ChangeSortOrderButton = MakeButton("ChangeSortOrderButton", root->transform(), {700, 400}, {120, 80});
    view->_sortOrderImage =
        MakeRect("SortOrder", view->ChangeSortOrderButton->transform(), {}, {60, 60})->AddComponent<LudraImageCustom>();
    // Both lists come from the same builder with equal position and size and differ only in name,
    // which is why the presenter has to keep one of them inactive.
    view->ScrollView = BuildRecollectionList("MainChapterList", root->transform());
    view->EventScrollView = BuildRecollectionList("EventChapterList", root->transform());
    return root;
  });
}

}  // namespace Ludra
