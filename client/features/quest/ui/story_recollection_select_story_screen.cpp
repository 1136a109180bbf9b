/*
 * Builds and runs the screen that lists the replayable stories of one main chapter or one event.
 * `SetupScreen` stores the choice, and the prepare step turns it into `_cellDataList`, the shared
 * state behind the list, the mirror picture and an event's pre-download keys. A tap travels from
 * the cell through the list to the presenter, which fills the `AdvPlayRequest` queue and moves to
 * the adventure screen. A scroll that settles on another entry comes back through the fit listener
 * and updates `_currentFocusedCellData` and the mirror. Both list builders return the highest
 * story first; the order kept in the local save is applied when the list is shown.
 */
#include "client/features/quest/ui/story_recollection_select_story_screen.h"

#include <algorithm>
#include <map>

#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/features/quest/ui/quest_ui_fade.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/screen/treasure_house_adv_play_model.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr int32_t kMainStoryPartNo = 1;
constexpr int32_t kRecollectionNormalDifficulty = 1;

// Wraps any of the concrete cell data types in one entry type, so that stories and prologues can
// stand in the same list. The data is const because the list, the current focus and a running
// replay may hold the same object.
template <class T>
StoryRecollectionStoryCellEntry RecollectionEntry(T data) {
  return StoryRecollectionStoryCellEntry(std::make_shared<const T>(std::move(data)));
}

}  // namespace

// ---- cell ----

StoryRecollectionStoryScrollViewCell::StoryRecollectionStoryScrollViewCell(const StoryRecollectionStoryScrollViewCell& o)
    : Base(o), _titleText(o._titleText), _storyNoText(o._storyNoText), _backgroundImage(o._backgroundImage),
      _storyNoBackgroundImage(o._storyNoBackgroundImage), _button(o._button) {}

// A cloned cell starts with the references of the cell it was copied from, so each one is
// exchanged for the clone's own component. A new reference field needs a line both here and in the
// copy constructor. `OnClickedListener` is in neither: the list sets it in `Activate`.
void StoryRecollectionStoryScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_storyNoText);
  map.Remap(_backgroundImage);
  map.Remap(_storyNoBackgroundImage);
  map.Remap(_button);
}

void StoryRecollectionStoryScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<StoryRecollectionStoryScrollViewCell> self(this);
  _button->AddClickListener([self] {
    // The listener is read at the time of the click, so it may be set or replaced long after this
    // handler was added.
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

void StoryRecollectionStoryScrollViewCell::SetupData(const StoryRecollectionStoryCellEntry& data) {
  Base::SetupData(data);
  // An entry without data leaves the name, texts and images as they were.
  if (!data.Data) return;
  const int32_t storyNo = data.Data->StoryNo();
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(storyNo));
  if (_titleText) _titleText->SetText(data.Data->StoryTitle());
  // Written for number 0 too; it does not show then, because the template puts this text under the
  // number background that is switched off below.
  if (_storyNoText) _storyNoText->SetText(Localization::Format(kStoryNoKey, storyNo));
  // A prologue has no number.
  if (_storyNoBackgroundImage) _storyNoBackgroundImage->gameObject()->SetActive(storyNo >= 1);
  if (_backgroundImage) _backgroundImage->SetSpriteName(SpriteNameUtility::GetQuestStoryNormalListBG());
}

// ---- list ----

void StoryRecollectionStoryScrollView::Awake() {
  Base::Awake();
  // 0.5 fits the focused entry to the middle of the list, where the template places the highlight
  // frame. Changing one without the other would put the frame over the wrong entry.
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

void StoryRecollectionStoryScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<StoryRecollectionStoryScrollView> self(this);
  // Runs after the base call so that it covers the cells the list holds once it is activated. Each
  // listener is assigned, not added, so showing the list again after a change of order still gives
  // one call per tap.
  for (StoryRecollectionStoryScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnClickedListener = [self](StoryRecollectionStoryScrollViewCell* c) {
        if (self && self->OnAnyCellClickedListener) self->OnAnyCellClickedListener(c);
      };
}

// ---- view ----

void StoryRecollectionSelectStoryView::ChangeSortOrderImage(bool isAscending) {
  if (_sortOrderImage)
    _sortOrderImage->SetSpriteName(isAscending ? SpriteNameUtility::GetSortUpSpriteName()
                                               : SpriteNameUtility::GetSortDownSpriteName());
}

void StoryRecollectionSelectStoryView::SetChapterCountText(int32_t chapterNo) {
  if (!_chapterCountText) return;
  // Number 0 hides the label and leaves its text alone; the presenter passes 0 for events.
  _chapterCountText->gameObject()->SetActive(chapterNo >= 1);
  if (chapterNo >= 1)
    _chapterCountText->SetText(Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(chapterNo)));
}

void StoryRecollectionSelectStoryView::SetChapterTitleText(const std::string& text) {
  if (_chapterTitleText) _chapterTitleText->SetText(text);
}

// ---- presenter ----

void StoryRecollectionSelectStoryPresenter::SetupScreen(StoryType type, std::optional<MasterMainChapterModel> chapter,
                                                        std::optional<MasterLimitedEventModel> event) {
  // Only stores the choice; nothing is built or shown here. It has to run before the prepare step,
  // which reads the type and then the model that belongs to it.
  _openStoryType = type;
  _masterMainChapterModel = std::move(chapter);
  _eventModel = std::move(event);
}

std::vector<StoryRecollectionStoryCellEntry> StoryRecollectionSelectStoryPresenter::CreateStoryScrollViewCellDataList(
    const MasterMainChapterModel& chapter) {
  // Sorted here because the show step only reverses the list and never sorts it: descending ids
  // are what make the saved ascending flag come out right. A chapter with no cleared story gives
  // an empty list, which the caller logs.
  auto ids = QuestConditionChecker::GetAllEpisodeClearedMainStoryIdList(chapter.ChapterId());
  std::sort(ids.begin(), ids.end(), std::greater<>());
  std::vector<StoryRecollectionStoryCellEntry> cells;
  for (int32_t id : ids)
    cells.push_back(RecollectionEntry(StoryRecollectionMainStoryCellData(chapter, MainStoryMasterModel(id))));
  return cells;
}

std::vector<StoryRecollectionStoryCellEntry> StoryRecollectionSelectStoryPresenter::CreateStoryScrollViewCellDataList(
    const MasterLimitedEventModel& event) {
  // Replayability is judged across the event and its re-runs, but only the stories of the event
  // itself are listed. The result always ends with a prologue entry, so it is never empty.
  const int32_t eventId = event.LimitedEventId();
  // The event and its re-runs.
  std::vector<int32_t> eventIds{eventId};
  if (auto revivals = RevivalAdventureMasterQuery::RetrieveByOldLimitedEventId(eventId))
    for (const auto& r : *revivals) eventIds.push_back(r.limited_event_id);
  auto stories = LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdsWithAdv(eventIds);
  std::vector<int32_t> storyIds;
  if (stories)
    for (const auto& s : *stories) storyIds.push_back(s.limited_event_story_id);
  auto episodes = LimitedEventEpisodeMasterQuery::RetrieveByLimitedEventStoryIdsWithAdv(storyIds);
  std::vector<StoryRecollectionStoryCellEntry> cells;
  // With no scene episode in any run there is no progress to count, so the prologue stands alone.
  if (!episodes || episodes->empty()) {
    cells.push_back(RecollectionEntry(StoryRecollectionStoryScrollViewDataForPrologueOnly(event.MasterData())));
    return cells;
  }
  // What is left to clear of each story's scene episodes (a story without one counts 1).
  std::map<int32_t, int32_t> left;
  // Clear records carry only an episode id, so this map leads from the episode back to its story.
  std::map<int32_t, int32_t> storyOfEpisode;
  // Every story gets an entry, even one without scene episodes, so that the correction below can
  // find it.
  for (int32_t id : storyIds) left[id] = 0;
  for (const auto& e : *episodes) {
    ++left[e.limited_event_story_id];
    storyOfEpisode[e.limited_event_episode_id] = e.limited_event_story_id;
  }
  // Must run before the clear records are subtracted. At this point 0 means that the story has no
  // scene episode; afterwards it would also mean fully cleared, and raising it would hide a
  // finished story. The 1 given here is never lowered, as no episode leads to that story, so the
  // story does not count as cleared by itself.
  for (auto& [id, count] : left)
    if (count == 0) count = 1;
  // Episodes of other events are not in the map and are passed over, and a first clear time of 0
  // means not cleared. Without player data nothing is subtracted and only the prologue is listed.
  if (const auto& player = DataManager::PlayerData())
    for (const auto& record : player->LimitedEventEpisodeInfoList)
      if (record.FirstClearTime != 0)
        if (auto it = storyOfEpisode.find(record.LimitedEventEpisodeId); it != storyOfEpisode.end()) --left[it->second];
  // A number is replayable once any run of it has every scene episode cleared.
  std::vector<int32_t> replayable;
  // Example: event 10 has story 101 and its re-run 20 has story 201, both number 1 with two scene
  // episodes. Clearing only the two of 201 leaves 0 for 201 and 2 for 101. Number 1 becomes
  // replayable through 201, and the loop below lists 101, the story that belongs to event 10. A
  // number pushed twice does no harm, since the vector is only searched.
  for (const auto& s : *stories)
    if (left[s.limited_event_story_id] <= 0) replayable.push_back(s.story_no);
  // Points into `stories`, which must stay alive and unchanged until the cells are made.
  std::vector<const MasterLimitedEventStory*> own;
  for (const auto& s : *stories)
    if (s.limited_event_id == eventId && std::find(replayable.begin(), replayable.end(), s.story_no) != replayable.end())
      own.push_back(&s);
  // Highest number first, like the main chapters. The prologue is added after these, so it is last
  // in this order and first once the list is reversed.
  std::stable_sort(own.begin(), own.end(), [](const auto* a, const auto* b) { return a->story_no > b->story_no; });
  for (const auto* s : own)
    cells.push_back(RecollectionEntry(StoryRecollectionEventStoryCellData(
        MasterLimitedEventStoryModel(LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdAndStoryNo(eventId, s->story_no)))));
  // The prologue stands where the event's first story does; an event without a first story
  // still plays its own prologue, at the fixed place.
  if (auto first = LimitedEventStoryMasterQuery::RetrieveByLimitedEventIdAndStoryNo(eventId, 1))
    cells.push_back(RecollectionEntry(StoryRecollectionStoryScrollViewDataForEventPrologue(MasterLimitedEventStoryModel(first))));
  else
    cells.push_back(RecollectionEntry(StoryRecollectionStoryScrollViewDataForPrologueOnly(event.MasterData())));
  return cells;
}

engine::Steps StoryRecollectionSelectStoryPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = SelectView();
  if (!v) co_return;
  if (QuestMirrorView* mirror = v->_questMirrorView.get()) {
    mirror->Initialize(v->_3dCamera.get());
    // Hidden until `ShowCellDataListEnumerator` has given it a picture.
    mirror->SetVisible(false);
  }
  engine::Ref<StoryRecollectionSelectStoryPresenter> self(this);
  if (v->ScrollView) {
    v->ScrollView->OnAnyCellClickedListener = [self](StoryRecollectionStoryScrollViewCell* cell) {
      if (self) self->OnAnyCellClickedListener(cell);
    };
    // Called when the list fits to an entry; this is how scrolling reaches the mirror and
    // `_currentFocusedCellData`.
    if (auto* fit = v->ScrollView->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
  }
  if (v->ChangeSortOrderButton)
    v->ChangeSortOrderButton->AddClickListener([self] {
      if (self) self->OnClickChangeSortOrderButton();
    });
}

engine::Steps StoryRecollectionSelectStoryPresenter::OnPrepareInEnumerator() {
  // Built ahead of the base steps because `GetPredownloadAssetkeyList` reads `_cellDataList` for
  // an event. A main chapter takes its keys from the released stories, so its list can wait until
  // the base steps are done.
  if (_openStoryType == StoryType::Event && _eventModel) _cellDataList = CreateStoryScrollViewCellDataList(*_eventModel);
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  if (_openStoryType == StoryType::Main) {
    if (!_masterMainChapterModel) {
      engine::Debug::LogError(kClearedStoryNotFoundLog);
      co_return;
    }
    engine::Steps setup = SetupScreenAsMainStoryRecollectionEnumerator(*_masterMainChapterModel);
    co_yield setup;
  } else {
    engine::Steps setup = SetupScreenAsLimitedEventRecollectionEnumerator();
    co_yield setup;
  }
}

// The chapter is taken by value so that the coroutine keeps its own copy across its pauses,
// whatever happens to the member meanwhile.
engine::Steps StoryRecollectionSelectStoryPresenter::SetupScreenAsMainStoryRecollectionEnumerator(
    MasterMainChapterModel chapter) {
  _cellDataList = CreateStoryScrollViewCellDataList(chapter);
  if (_cellDataList.empty()) {
    engine::Debug::LogError(kClearedStoryNotFoundLog);
    co_return;
  }
  engine::Steps show = ShowCellDataListEnumerator();
  co_yield show;
}

engine::Steps StoryRecollectionSelectStoryPresenter::SetupScreenAsLimitedEventRecollectionEnumerator() {
  // The list was filled at the start of `OnPrepareInEnumerator`; it is empty here only if no event
  // was set.
  if (_cellDataList.empty()) co_return;
  engine::Steps show = ShowCellDataListEnumerator();
  co_yield show;
}

engine::Steps StoryRecollectionSelectStoryPresenter::ShowCellDataListEnumerator() {
  auto* v = SelectView();
  const bool ascending = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort.IsSelectStoryOrderAscending;
  // Reverses in place, so it must run once on a freshly built list. Example: 3, 2, 1, prologue
  // becomes prologue, 1, 2, 3. A second run on the same list would undo the order while the icon
  // still showed ascending.
  if (ascending) std::reverse(_cellDataList.begin(), _cellDataList.end());
  // The mirror's pictures of every listed story, loaded before the list shows.
  engine::Ref<QuestMirrorView> mirror = v ? v->_questMirrorView : engine::Ref<QuestMirrorView>();
  if (mirror) {
    std::vector<std::pair<int32_t, int32_t>> places;
    for (const auto& entry : _cellDataList)
      if (entry.Data) places.emplace_back(entry.Data->LocationId(), entry.Data->SituationId());
    engine::Steps load = mirror->LoadAssetMirrorTextureEnumerator(std::move(places));
    co_yield load;
    // The view is fetched again because it may have changed or gone while the pictures were
    // loading.
    v = SelectView();
  }
  if (_cellDataList.empty() || !_cellDataList.front().Data) co_return;
  // The first entry is taken as focused before the list exists, so the title and the mirror have
  // something to show, and the first fit on that same place does not change the picture again.
  _currentFocusedCellData = _cellDataList.front().Data;
  if (v) {
    v->SetChapterCountText(_openStoryType == StoryType::Main && _masterMainChapterModel ? _masterMainChapterModel->ChapterNo()
                                                                                        : 0);
    v->SetChapterTitleText(_currentFocusedCellData->ChapterTitle());
    v->ChangeSortOrderImage(ascending);
  }
  if (mirror && _currentFocusedCellData) {
    mirror->SetInitialMirrorTexture(_currentFocusedCellData->LocationId(), _currentFocusedCellData->SituationId(), nullptr);
    mirror->SetVisible(true);
  }
  if (v) v->InitCurrentSelectedStoryHighlightPos();
  ShowList();
  if (mirror) mirror->StartMoveIn(MoveInPerformanceDelayTime);
}

engine::Steps StoryRecollectionSelectStoryPresenter::OnInEnumerator() {
  // All parts start at time 0. Without a view only the base steps run.
  std::vector<TimedSteps> together;
  together.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  if (auto* v = SelectView()) {
    together.push_back({0, v->ShowEnumerator()});
    if (v->ScrollView) together.push_back({0, v->ScrollView->ShowEnumerator()});
  }
  engine::Steps run = RunParallel(this, std::move(together));
  co_yield run;
}

engine::Steps StoryRecollectionSelectStoryPresenter::OnOutEnumerator() {
  auto* v = SelectView();
  auto out = std::make_shared<Zel::Common::CoroutineSequence>(this);
  out->Insert(0, LudraScreenPresenter::OnOutEnumerator());
  auto* manager = LudraTransitionScreenManager::Instance();
  if (v) out->Insert(0, v->HideEnumerator());
  // Only a move to the episode selection adds the sound and the mirror's camera movement; any
  // other destination gets the base steps and the fade, both starting at 0.
  if (v && manager && manager->TransitionDistinationScreenName() == ScreenName::QuestEpisodeSelectScreen) {
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::ItemViewEffect);
    out->Insert(v->AnimationData.HideUIDelayTime, v->HideEnumerator());
    if (QuestMirrorView* mirror = v->_questMirrorView.get()) out->Insert(0, mirror->CameraOutEnumerator(nullptr));
  }
  engine::Steps run = out->Run();
  co_yield run;
}

void StoryRecollectionSelectStoryPresenter::OnBackScreen() {
  // Stopped before the checks below, so the scroll ends even when no move follows.
  if (auto* v = SelectView(); v && v->_questMirrorView) v->_questMirrorView->StopMirrorUVScroll();
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  auto* manager = LudraTransitionScreenManager::Instance();
  const ScreenName parent = GetParentScreenName();
  // Without a parent screen there is nowhere to return to, and the request is dropped.
  if (!manager || parent == ScreenName::None) return;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  p.back = true;
  manager->MoveScreen(parent, std::move(p));
}

std::optional<std::vector<std::string>> StoryRecollectionSelectStoryPresenter::GetPredownloadAssetkeyList() const {
  std::vector<std::string> keys;
  auto add = [&keys](int32_t location, int32_t situation) {
    std::string key = ResourcePathUtility::GetQuestMirrorBackgroundPath(location, situation);
    // Stories often share a place, and each picture is wanted once; the order of first use is
    // kept.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
  };
  if (_openStoryType == StoryType::Event) {
    for (const auto& entry : _cellDataList)
      if (entry.Data) add(entry.Data->LocationId(), entry.Data->SituationId());
  } else if (_masterMainChapterModel) {
    // Takes every released story of the chapter, not just the cleared ones, so there can be more
    // keys than list entries.
    for (const auto& story : QuestConditionChecker::GetReleasedMasterStoryModelList())
      if (story.ChapterId() == _masterMainChapterModel->ChapterId()) add(story.Location(), story.Situation());
  } else {
    // No value, as opposed to an empty list: a main chapter was expected but none is set.
    return std::nullopt;
  }
  return keys;
}

void StoryRecollectionSelectStoryPresenter::ShowList() {
  // The list gets a copy of its own, so reversing `_cellDataList` has no effect on the screen
  // until this is called again.
  if (auto* v = SelectView(); v && v->ScrollView)
    v->ScrollView->Activate(std::make_shared<std::vector<StoryRecollectionStoryCellEntry>>(_cellDataList), 0, false, true);
}

void StoryRecollectionSelectStoryPresenter::OnCellFocusChanged() {
  auto* v = SelectView();
  if (!v || !v->ScrollView) return;
  const auto* focused = v->ScrollView->GetCurrentFocusedCellData();
  if (!focused || !focused->Data) return;
  const auto& before = _currentFocusedCellData;
  // Two neighbouring stories may play at the same location and situation; the picture then stays
  // as it is instead of being changed to itself.
  const bool samePlace =
      before && before->LocationId() == focused->Data->LocationId() && before->SituationId() == focused->Data->SituationId();
  if (!samePlace)
    if (QuestMirrorView* mirror = v->_questMirrorView.get())
      mirror->ChangeMirrorTexture(focused->Data->LocationId(), focused->Data->SituationId(), nullptr);
  // Has to come after the comparison: `before` is a reference to this member, and assigning
  // earlier would make every place look the same.
  _currentFocusedCellData = focused->Data;
}

void StoryRecollectionSelectStoryPresenter::OnClickChangeSortOrderButton() {
  // Reversing and flipping the saved flag belong together. Example: with the flag false the list
  // 3, 2, 1 becomes 1, 2, 3 and the flag true; on the next visit the builder gives 3, 2, 1 again
  // and the true flag reverses it to the same 1, 2, 3.
  std::reverse(_cellDataList.begin(), _cellDataList.end());
  ShowList();
  // Called after the list is shown again, since the focused entry is read from the list and may
  // now be another story.
  OnCellFocusChanged();
  auto& sort = LudraLocalSaveManager::LocalData().SortSaveData.StoryRecollectionSort;
  sort.IsSelectStoryOrderAscending = !sort.IsSelectStoryOrderAscending;
  LudraLocalSaveManager::SaveLocalData();
  if (auto* v = SelectView()) v->ChangeSortOrderImage(sort.IsSelectStoryOrderAscending);
}

void StoryRecollectionSelectStoryPresenter::OnAnyCellClickedListener(StoryRecollectionStoryScrollViewCell* cell) {
  // The steps receive the shared data and not the cell, so they do not depend on what the list
  // does with the cell afterwards.
  if (cell && cell->CellData && cell->CellData->Data) StartCoroutine(TransitionToAdventureEnumerator(cell->CellData->Data));
}

void StoryRecollectionSelectStoryPresenter::ParseStoryId(int32_t storyId, int32_t& chapterId, int32_t& storyNo) {
  // Both numbers come from the story's master record; they are not worked out from the digits of
  // the id.
  const MainStoryMasterModel story(storyId);
  chapterId = story.ChapterId();
  storyNo = story.StoryNo();
}

engine::Steps StoryRecollectionSelectStoryPresenter::TransitionToAdventureEnumerator(
    std::shared_ptr<const StoryRecollectionStoryCellData> entry) {
  if (!entry) co_return;
  // Stays valid across the whole coroutine because `entry` is held by value in it.
  const StoryRecollectionStoryCellData& cell = *entry;
  if (auto* v = SelectView(); v && v->_questMirrorView) v->_questMirrorView->StopMirrorUVScroll();
  auto& play = AdvPlayRequest::Instance();
  // The request is a shared instance, so scenes left from an earlier replay would otherwise play
  // before this story.
  play.ClearADVPlayInfoQueue();
  AdvPlayScreenType type = AdvPlayScreenType::StoryRecollectionMain;
  if (cell.IsMainStory()) {
    const auto story = cell.MasterMainStoryModel();
    const auto chapter = cell.MasterMainChapterModel();
    std::vector<std::shared_ptr<const MasterMainEpisode>> episodes;
    if (story)
      for (const auto& e : MainStoryMasterRepository::GetAllMainEpisode(story->StoryId())) episodes.push_back(e);
    // The queue plays as one story, so the episodes are put in number order here instead of
    // relying on the order of the repository.
    std::stable_sort(episodes.begin(), episodes.end(),
                     [](const auto& a, const auto& b) { return a->episode_no < b->episode_no; });
    const int32_t chapterNo = chapter ? chapter->ChapterNo() : 0;
    int32_t chapterId = 0, storyNo = 0;
    if (story) ParseStoryId(story->StoryId(), chapterId, storyNo);
    for (const auto& e : episodes) {
      // The scenario path holds no difficulty, so an episode of the same number at another
      // difficulty would queue the same scene again.
      if (e->difficulty != kRecollectionNormalDifficulty) continue;
      // Each episode adds its scene before the battle, then the one after it. Example: if episode
      // 1 has both and episode 2 only the later one, the queue is 1 before, 1 after, 2 after.
      if (e->before_adv == 1)
        play.EnqueueADVPlayInfo(
            ResourcePathUtility::GetMainStoryScenarioPath(kMainStoryPartNo, chapterNo, storyNo, e->episode_no, false),
            e->main_episode_id);
      if (e->after_adv == 1)
        play.EnqueueADVPlayInfo(
            ResourcePathUtility::GetMainStoryScenarioPath(kMainStoryPartNo, chapterNo, storyNo, e->episode_no, true),
            e->main_episode_id);
    }
    play.MainChapterId = chapter ? chapter->ChapterId() : 0;
  } else {
    // Event entries, prologues included, bring finished scenario names, so no path is built and
    // the episode id is 0.
    for (const auto& name : cell.AdvScenarioNames()) play.EnqueueADVPlayInfo(name, 0);
    play.MainChapterId = 0;
    play.LimitedEventId = _eventModel ? _eventModel->LimitedEventId() : 0;
    type = AdvPlayScreenType::StoryRecollectionEvent;
  }
  // With nothing to play the player stays on this screen.
  if (play.ADVPlayInfoQueueSize() == 0) co_return;
  // The queue and the type must be complete before the move, because the callback given to it
  // starts the replay.
  play.ADVPlayScreenType = type;
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen<AdventureScreenPresenter>(
        ScreenName::AdventureScreen,
        {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [](AdventureScreenPresenter* adventure) {
           if (adventure) adventure->StartAdventureReplay();
         }});
}

void StoryRecollectionSelectStoryView::InitCurrentSelectedStoryHighlightPos() {
  if (!_currentSelectedStoryHighlight || !ScrollView) return;
  ScrollView::LudraScrollViewCommon* common = ScrollView->ScrollViewCommon();
  // With soft clipping the frame is moved down by the softness, for example to y = -20 for a
  // softness of 20; without it y is 0. The x position is kept.
  const float softness = common && common->UseSoftClip() ? common->SoftClipSoftness() : 0.0f;
  engine::RectTransform* rect = _currentSelectedStoryHighlight->rectTransform();
  if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, -softness});
}

engine::Steps StoryRecollectionSelectStoryView::ShowEnumerator() {
  // The template leaves the root group hidden, so the list stays invisible until these steps have
  // run.
  return QuestUiFadeEnumerator(_uiRootCanvasGroup, 1, kFadeTime);
}
engine::Steps StoryRecollectionSelectStoryView::HideEnumerator() {
  return QuestUiFadeEnumerator(_uiRootCanvasGroup, 0, kFadeTime);
}

// ---- template ----

void RegisterStoryRecollectionSelectStoryScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::StoryRecollectionSelectStoryScreen));
  // The name is captured by copy because the builder runs after this function has returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    StoryRecollectionSelectStoryView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<StoryRecollectionSelectStoryPresenter>(name, view);
    view->_chapterCountText = MakeText("ChapterCount", root->transform(), {-500, 460}, {300, 50});
    view->_chapterTitleText = MakeText("ChapterTitle", root->transform(), {0, 460}, {800, 50});
    view->ChangeSortOrderButton = MakeButton("ChangeSortOrderButton", root->transform(), {700, 400}, {120, 80});
    view->_sortOrderImage =
        MakeRect("SortOrder", view->ChangeSortOrderButton->transform(), {}, {60, 60})->AddComponent<LudraImageCustom>();
    engine::GameObject* listObject = MakeRect("StoryList", root->transform(), {200, -40}, {900, 700});
    listObject->AddComponent<engine::Image>();
    // The cell is filled in between this call and `EndScrollListTemplate`, which finishes the list
    // from the same parts.
    auto parts = ScrollView::BeginScrollListTemplate<StoryRecollectionStoryScrollViewCell>(
        listObject, "StoryCell", {860, QuestSelectConst::QuestStoryScrollViewCellHeight});
    engine::GameObject* cellObject = parts.cell->gameObject();
    auto* cell = parts.cell;
    cell->_backgroundImage = cellObject->AddComponent<LudraImageCustom>();
    cell->_button = cellObject->AddComponent<LudraButton>();
    cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
    cell->_storyNoBackgroundImage =
        MakeRect("StoryNoBg", cellObject->transform(), {-330, 0}, {160, 60})->AddComponent<LudraImageCustom>();
    cell->_storyNoText = MakeText("StoryNo", cell->_storyNoBackgroundImage->transform(), {}, {160, 60});
    cell->_titleText = MakeText("Title", cellObject->transform(), {80, 0}, {600, 60});
    view->ScrollView = ScrollView::EndScrollListTemplate<StoryRecollectionStoryScrollView>(parts, false);
    // The mirror (invisible until its first picture is set).
    engine::Camera* camera = nullptr;
    // The camera made along with the mirror is kept in the view, since `OnInitialize` hands it
    // back to the mirror.
    view->_questMirrorView = QuestMirrorView::Build(root->transform(), &camera);
    view->_3dCamera = camera;
    for (const auto& r : view->_questMirrorView->RendererList()) view->FadeMeshRendererList.push_back(r);
    // The frame over the fitted entry: the list fits its entries in the middle.
    engine::Transform* highlightRoot = MakeRect("HighlightRoot", root->transform(), {200, -40}, {900, 700})->transform();
    // Centred in a root with the same position and size as the list, which puts it on the middle
    // entry. If the list is moved or resized, the root must follow.
    view->_currentSelectedStoryHighlight =
        MakeRect("CurrentSelectedStoryHighlight", highlightRoot, {}, {880, QuestSelectConst::QuestStoryScrollViewCellHeight});
    // The frame lies over the fitted entry and would otherwise take the taps meant for its button.
    view->_currentSelectedStoryHighlight->AddComponent<LudraImageCustom>()->SetRaycastTarget(false);
    // The UI starts hidden; the in step fades it in.
    view->_uiRootCanvasGroup = root->AddComponent<engine::CanvasGroup>();
    CanvasGroupUtility::SetCanvasGroupActive(view->_uiRootCanvasGroup.get(), false);
    return root;
  });
}

}  // namespace Ludra
