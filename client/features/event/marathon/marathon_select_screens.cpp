/*
 * Drives the two selection screens of a marathon event, stories first and then the episodes of one
 * story, and the move back to them after a battle. Records become cell data for a scroll list; a
 * click runs from the cell's button through the scroll view to the presenter, which moves to the
 * next screen, while a change of focus arrives through the fit listener and swaps the 2D
 * character. Both screens share one reward board, which outlives a move between them, and the
 * chosen event and episode in MarathonEventScreenParam. Each RegisterTemplate registers a builder
 * that wires view, list and presenter together, and the presenter's OnInitialize later fills them.
 */
#include "client/features/event/marathon/marathon_select_screens.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/episode_info_models.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/event/marathon/marathon_reward_board.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/header_setting.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// Read from the stored quest stage data at each call instead of being kept in a presenter, so the
// header title, the story lists and the stamina check follow the same mode.
bool MarathonSelectIsMulti() { return QuestStageStorageModel::Instance().MultiQuestData().IsMulti; }

// Calls SetActive only when the state really changes, so setting up a cell again with the same
// data does not switch the object a second time. A null reference is ignored.
void MarathonSelectShow(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// The 2D character of a story or episode row: placed as on the quest select, in the motions of its
// 2D-model set; none for a row without a character.
std::optional<NavigatorTalkData> MarathonSelectFigureOf(int32_t characterId, int32_t variationId, int32_t cubismSetId) {
  if (characterId == 0) return std::nullopt;
  engine::Vector2 at{};
  // The position function is installed from outside. Without it the error is logged and the figure
  // is still made, at the zero position.
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition)
    at = position(characterId);
  else
    engine::Debug::LogError("marathon: no quest-select character position installed");
  const MasterEpisodeCubismSetModel set(cubismSetId);
  return NavigatorTalkData({characterId, variationId, at},
                           NavigatorMotionIdSet(set.BodyAniamtionId(), set.EyeAniamtionId(), set.MouthAniamtionId(), false),
                           CharacterBalloonData{}, CubismMotionSet{});
}

std::optional<NavigatorTalkData> MarathonSelectStoryFigure(const MarathonEventStoryCellData& cell) {
  // Because one branch is nullptr, the conditional yields a temporary; binding it to a const
  // reference keeps it alive to the end of the function.
  const auto& row = cell.StoryInfoModel ? cell.StoryInfoModel->StoryMst() : nullptr;
  if (!row) return std::nullopt;
  return MarathonSelectFigureOf(row->character_id, row->variation_id, row->episode_cubism_set_id);
}

// Unlike a story cell, which reaches its master row through the info model, an episode cell
// carries its master model itself. A cell without one has no figure.
std::optional<NavigatorTalkData> MarathonSelectEpisodeFigure(const MarathonEventEpisodeCellData& cell) {
  const auto& master = cell.EpisodeMstModel;
  if (!master) return std::nullopt;
  return MarathonSelectFigureOf(master->CharacterId(), master->VariationId(), master->EpisodeCubismSetId());
}

// A missing manager counts as "not changing", so the focus handlers that ask here carry on in that
// case.
bool MarathonSelectScreenChanging() {
  auto* manager = LudraTransitionScreenManager::Instance();
  return manager && manager->IsScreenChanging();
}

// The list frame of either selection: the list object and its prototype cell with a button.
template <class Cell>
ScrollView::ScrollListPrototype<Cell> MarathonSelectBeginList(engine::Transform* root, engine::Vector2 at, const char* cellName,
                                                              float height) {
  // Only opens the list. The caller hangs its own texts and marks under the returned prototype
  // cell and then closes the list with EndScrollListTemplate, so the parts must be passed on to
  // that call.
  engine::GameObject* listObject = PopupLayout::MakeRect("Cells", root, at, {900, 800});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<Cell>(listObject, cellName, {800, height});
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  // Set on the prototype; a cloned cell gets its own button when RemapReferences runs on it.
  parts.cell->_button = cellObject->AddComponent<LudraColorTintButton>();
  parts.cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  return parts;
}
}  // namespace

// ---- the lists ----

MarathonEventStoryScrollViewCell::MarathonEventStoryScrollViewCell(const MarathonEventStoryScrollViewCell& o)
    : Base(o), _button(o._button), _titleText(o._titleText), _storyCountText(o._storyCountText),
      _episodeProgressObject(o._episodeProgressObject), _episodeProgressText(o._episodeProgressText),
      _episodeClearMarks(o._episodeClearMarks) {}

// The copy constructor takes over references that still name the source cell's widgets, and this
// step turns each into the clone's own counterpart. A new widget field needs an entry in both
// places, otherwise the clones would write into the widget of the cell they were copied from.
void MarathonEventStoryScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_titleText);
  map.Remap(_storyCountText);
  map.Remap(_episodeProgressObject);
  map.Remap(_episodeProgressText);
  map.Remap(_episodeClearMarks);
}

void MarathonEventStoryScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<MarathonEventStoryScrollViewCell> self(this);
  _button->AddClickListener([self] {
    // The listener is looked up at the moment of the click, not when the cell awakes, so Activate
    // can assign or replace it later. A click on a cell without data or listener does nothing.
    if (self && self->CellData && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(*self->CellData);
  });
}

void MarathonEventStoryScrollViewCell::SetupData(const MarathonEventStoryCellData& data) {
  Base::SetupData(data);
  // For a cell without a story, the name, texts and marks below are left as they are.
  if (!data.StoryInfoModel) return;
  const auto& story = *data.StoryInfoModel;
  // The id makes the object findable by name: story 7 gives the prefix followed by "7".
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(story.StoryId()));
  if (_titleText) _titleText->SetText(story.StoryName());
  if (_storyCountText) _storyCountText->SetText(MarathonEventListRules::StoryCountText(story.StoryType(), story.StoryNo()));
  const QuestStatus status = story.QuestStatus();
  // The frame is switched in both directions because a cell can be set up again with another
  // story: one with status None must hide what an earlier story showed. The label is written only
  // while the frame is shown.
  MarathonSelectShow(_episodeProgressObject, status != QuestStatus::None);
  if (status != QuestStatus::None) QuestEntryServices::ShowQuestStatusLabel(_episodeProgressText.get(), status);
  // The marks need three things: how many episodes the story has in total, how many of them are
  // released, and the status of each one listed. A story with 5 episodes of which 2 are released
  // passes 5 and 2.
  QuestEntryServices::ShowEpisodeClearMarks(_episodeClearMarks.get(), story.EpisodeTotalCount(),
                                            static_cast<int32_t>(story.ReleasedEpisodeInfoModelList().size()),
                                            story.EpisodeQuestStatusList());
  // What the cell shows: its progress label ("-" while hidden) and how many clear marks stand.
  const bool labelled = _episodeProgressObject && _episodeProgressObject->activeSelf() && _episodeProgressText &&
                        _episodeProgressText->gameObject()->activeSelf();
  // Counted from the widgets themselves, so this must stay after the calls that set them. With
  // three cached images of which one is inactive the count is 2, and a story 7 with a hidden label
  // prints "progress - marks 2".
  int32_t marks = 0;
  if (_episodeClearMarks)
    for (const auto& image : _episodeClearMarks->CachedList())
      if (image && image->gameObject()->activeSelf()) ++marks;
  SeeLine::Print("see: event marathon story " + std::to_string(story.StoryId()) + " progress " +
                 (labelled ? _episodeProgressText->text() : std::string("-")) + " marks " + std::to_string(marks));
}

void MarathonEventStoryScrollView::Awake() {
  Base::Awake();
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

void MarathonEventStoryScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // The list is moved into the base call and must not be read after it. The cells are wired
  // afterwards, and again on each activation, because CellList is asked for the cells as they
  // stand then.
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<MarathonEventStoryScrollView> self(this);
  for (MarathonEventStoryScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnCellButtonClickedListener = [self](const MarathonEventStoryCellData& data) {
        // Passes the click on to the listener of the view, again looked up at click time. The
        // presenter therefore sets one listener on the view and need not know the cells.
        if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(data);
      };
}

MarathonEventEpisodeScrollViewCell::MarathonEventEpisodeScrollViewCell(const MarathonEventEpisodeScrollViewCell& o)
    : Base(o), _button(o._button), _questViewRoot(o._questViewRoot), _bossQuestTitleSize(o._bossQuestTitleSize) {}

// Only the two widget references are remapped. The boss title size is a setting, not a reference
// to a part of the cell, and the copy constructor has already carried it over.
void MarathonEventEpisodeScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_questViewRoot);
}

void MarathonEventEpisodeScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<MarathonEventEpisodeScrollViewCell> self(this);
  _button->AddClickListener([self] {
    // As in the story cell, the handler is looked up when clicked, and a cell that has no data yet
    // swallows the click.
    if (self && self->CellData && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(*self->CellData);
  });
}

void MarathonEventEpisodeScrollViewCell::SetupData(const MarathonEventEpisodeCellData& data) {
  Base::SetupData(data);
  const int32_t id = data.EpisodeInfoModel ? data.EpisodeInfoModel->EpisodeId() : 0;
  // Done before the early return, so an empty cell is renamed too, with id 0, and does not keep
  // the name of an episode it showed before.
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(id));
  if (!data.EpisodeInfoModel) return;
  // The setting comes from two sources: the presenter derives everything that depends on the
  // episode, and the cell adds the title size, which belongs to its own layout.
  EpisodeCellBadgeSetting setting = MarathonEventEpisodeSelectPresenter::CellBadgeSetting(data);
  setting.BossQuestTitleSize = _bossQuestTitleSize;
  // Without a separate root for the quest view, the badges go directly under the cell's own
  // transform.
  QuestEntryServices::ShowEpisodeCellBadges(_questViewRoot ? _questViewRoot.get() : this->transform(), *data.EpisodeInfoModel,
                                            setting);
}

void MarathonEventEpisodeScrollView::Awake() {
  Base::Awake();
  if (engine::Application::isPlaying()) this->SetFitRatio(0.5f);
}

void MarathonEventEpisodeScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // Same order as in the story list: the base call takes the data first, then the cells it leaves
  // in CellList get their listener.
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<MarathonEventEpisodeScrollView> self(this);
  for (MarathonEventEpisodeScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnCellButtonClickedListener = [self](const MarathonEventEpisodeCellData& data) {
        if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(data);
      };
}

// Turns the whole list to the other view by taking the data back from the scroll view, changing
// copies of it and activating the list again. The scroll view's own listener is not touched, and
// Activate wires the cells to it anew.
void MarathonEventEpisodeScrollPresenter::SetMissionView(bool isMissionView) {
  if (!ScrollView) return;
  std::vector<MarathonEventEpisodeCellData> entries;
  // Empty cells are dropped so that they are not handed back as real entries: of five sorted
  // entries with two empty ones, three go into the new list, in the same order.
  for (const auto& data : ScrollView->DataSortList())
    if (!data.IsEmptyCellData()) entries.push_back(data);
  for (auto& data : entries) data.SetMissionView(isMissionView);
  // isFirst is false here, while the presenter's own filling of the list passes true.
  ScrollView->Activate(std::make_shared<std::vector<MarathonEventEpisodeCellData>>(std::move(entries)), 0, false, false);
}

// ---- shared ----

std::shared_ptr<HeaderSetting> MarathonEventSelectPresenterBase::GetHeaderSetting() const {
  return HeaderSetting::CreateTitleAndBackButtonHeaderSetting(
      Localization::Get(MarathonSelectIsMulti() ? "MultiQuest" : "SingleQuest"));
}

engine::Steps MarathonEventSelectPresenterBase::BeforeInEnumerator() {
  // The base steps are held in a local, which lives in the coroutine frame for as long as this
  // routine is suspended on them. What follows runs only after the base steps are through.
  engine::Steps base = LudraScreenPresenter::BeforeInEnumerator();
  co_yield base;
  // An event must have been set in MarathonEventScreenParam before either selection comes in,
  // since its model supplies the track number.
  const int32_t bgm = MarathonEventScreenParam::Instance().EventInfoModel->LimitedEventModel().BgmNo();
  // A number of 0 or below means the event names no track; nothing is started then.
  if (auto* sound = LudraSoundManager::Instance(); sound && bgm > 0) sound->PlayBgm(static_cast<BgmDefine::Bgm>(bgm));
}

engine::Steps MarathonEventSelectPresenterBase::FadeInScreenEnumerator() {
  // The board has fade steps of its own, apart from those of the screen, so both are put into one
  // parallel run to make them appear together.
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::FadeInScreenEnumerator()});
  parts.push_back({0, MarathonRewardBoradPresenter::Instance().FadeInScreenEnumerator()});
  engine::Steps fade = RunParallel(this, std::move(parts));
  co_yield fade;
}

engine::Steps MarathonEventSelectPresenterBase::FadeOutScreenEnumerator() {
  // Counterpart of the fade in: screen and board leave in the same parallel run.
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::FadeOutScreenEnumerator()});
  parts.push_back({0, MarathonRewardBoradPresenter::Instance().FadeOutScreenEnumerator()});
  engine::Steps fade = RunParallel(this, std::move(parts));
  co_yield fade;
}

void MarathonEventSelectPresenterBase::SetAllCanvasGroupAlpha(float alpha) {
  LudraScreenPresenter::SetAllCanvasGroupAlpha(alpha);
  // A board on its way to the other selection keeps the alpha it has.
  auto& board = MarathonRewardBoradPresenter::Instance();
  // IsAlive is raised by the story click and by the episode screen's back button, before they call
  // MoveScreen. While it is set, the alpha of the incoming screen is applied to that screen alone.
  if (!board.IsAlive) board.SetCanvasGroupAlpha(alpha);
}

void MarathonEventSelectPresenterBase::ShowRewardBoard(const MarathonEventSelectModelBase& model) {
  auto& board = MarathonRewardBoradPresenter::Instance();
  // The board has to be created before either setter fills it. Both selections come through here
  // in OnInitialize, so the board's content is also refreshed when it travelled along from the
  // other screen.
  board.CreateRewardBorad();
  // A travel reward needs just the event id, while a point reward is given the total so far, the
  // points to the next reward and that reward's model.
  if (model.IsTravelReward())
    board.SetTravelReward(model.EventId());
  else
    board.SetPointReward(model.TotalPoint(), model.NextRewardPoint(), model.NextPointRewardInfoModel(), *model.EventInfoModel);
}

void MarathonEventSelectPresenterBase::DestroyBoardUnlessCurrentIs(std::vector<ScreenName> keep) {
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* current = manager ? manager->CurrentScreen() : nullptr;
  // Decides by the screen that is current when the leaving presenter is finalized. If that is one
  // of the names to keep, the board stays for it; with any other screen, no current screen or no
  // manager, it is destroyed.
  if (current && std::find(keep.begin(), keep.end(), current->GetScreenName()) != keep.end()) return;
  MarathonRewardBoradPresenter::Instance().Destroy();
}

// ---- story selection ----

engine::Steps MarathonEventStorySelectPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = StoryModel();
  auto* v = StoryView();
  // Without its model or view the screen ends its setup here: no list is filled and no board is
  // shown.
  if (!m || !v) co_return;
  if (v->_eventTitleText) v->_eventTitleText->SetText(m->EventInfoModel->LimitedEventModel().Name());
  cells_ = MarathonEventListRules::StoryCells(
      MarathonEventUtility::GetMarathonEventStoryInfoModelList(m->EventId(), MarathonSelectIsMulti()));
  // Both listeners are set before Activate, so a fit reported while the list is being placed
  // already finds its handler. The view receives a copy of cells_, and later changes to cells_ do
  // not reach it by themselves.
  if (_storyScrollPresenter && _storyScrollPresenter->ScrollView) {
    engine::Ref<MarathonEventStorySelectPresenter> self(this);
    _storyScrollPresenter->ScrollView->OnCellButtonClickedListener = [self](const MarathonEventStoryCellData& data) {
      if (self) self->OnCellButtonClickd(data);
    };
    if (auto* fit = _storyScrollPresenter->ScrollView->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
    _storyScrollPresenter->ScrollView->Activate(std::make_shared<std::vector<MarathonEventStoryCellData>>(cells_), 0, false,
                                                true);
  }
  // The first cell (the highest story number) is the focused one.
  if (!cells_.empty()) m->FocusedCellData = cells_.front();
  ShowRewardBoard(*m);
}

std::optional<std::vector<std::string>> MarathonEventStorySelectPresenter::GetPredownloadAssetkeyList() const {
  // The result is a list in every case: with no focused story or no master row it is empty, not
  // nullopt. Otherwise it holds the one character pack of the focused story.
  std::vector<std::string> keys;
  const auto* m = StoryModel();
  const auto& row = m && m->FocusedCellData.StoryInfoModel ? m->FocusedCellData.StoryInfoModel->StoryMst() : nullptr;
  if (row) keys.push_back(ResourcePathUtility::GetAdvChrPack(row->character_id, row->variation_id));
  return keys;
}

// Reads the same focused cell as the predownload list, so the first figure shown is the one whose
// pack was named there.
std::optional<NavigatorTalkData> MarathonEventStorySelectPresenter::GetCubismCharacterInitialParametor() {
  const auto* m = StoryModel();
  return m ? MarathonSelectStoryFigure(m->FocusedCellData) : std::nullopt;
}

void MarathonEventStorySelectPresenter::OnCellFocusChanged() {
  auto* m = StoryModel();
  // Focus changes that arrive while the screen is changing are ignored, so the character is not
  // swapped during a transition.
  if (!m || MarathonSelectScreenChanging() || !_storyScrollPresenter || !_storyScrollPresenter->ScrollView) return;
  const MarathonEventStoryCellData* focused = _storyScrollPresenter->ScrollView->GetCurrentFocusedCellData();
  // Compares the model pointers, not the story ids. Settling again on the cell that is already
  // focused ends here and does not restart the character's motion.
  if (!focused || focused->IsEmptyCellData() || focused->StoryInfoModel == m->FocusedCellData.StoryInfoModel) return;
  m->FocusedCellData = *focused;
  // A story without a character still becomes the focused one, but the figure shown before stays
  // on screen.
  if (auto figure = MarathonSelectStoryFigure(*focused)) UpdateCubismCharacter(figure->CharacterData, figure->AnimationData);
}

engine::Steps MarathonEventStorySelectPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Started only after the base steps of the move have ended, so the review check does not run
  // into the transition.
  engine::Steps review = MarathonEventUtility::CheckStoreReviewEnumerator();
  co_yield review;
}

void MarathonEventStorySelectPresenter::OnFinalize() {
  LudraScreenPresenter::OnFinalize();
  // The board survives only the way forward to the episodes. Going back to the event top, or
  // anywhere else, destroys it.
  DestroyBoardUnlessCurrentIs({ScreenName::MarathonEventEpisodeSelectScreen});
}

void MarathonEventStorySelectPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  // IsAlive is not raised for this move, unlike the one to the episodes, because the board does
  // not go along to the top screen. The top screen is handed ExtraQuestTopScreen as its parent,
  // since it is entered here from a screen below it.
  manager->MoveScreen<LudraScreenPresenter>(
      ScreenName::MarathonEventTopScreen,
      {.dispose = true, .makeScreenAhead = true, .back = true, .sendParam = [](LudraScreenPresenter* top) {
         if (top) top->SaveLastTransitionParentScreenName(ScreenName::ExtraQuestTopScreen);
       }});
}

void MarathonEventStorySelectPresenter::OnCellButtonClickd(const MarathonEventStoryCellData& cellData) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Clicks during a running change are dropped, so a quick second tap does not start a second
  // move.
  if (!manager || manager->IsScreenChanging() || !cellData.StoryInfoModel) return;
  // Must be raised before MoveScreen, so that the next screen finds it set when it applies its
  // alpha.
  MarathonRewardBoradPresenter::Instance().IsAlive = true;
  // The shared pointer is copied because the callback below may run after this call has returned,
  // when the cell data passed in by reference can no longer be relied on.
  std::shared_ptr<MarathonEventStoryInfoModel> story = cellData.StoryInfoModel;
  const auto& row = story->StoryMst();
  // The episode screen stands before the scene of the chosen story, built from its location and
  // situation. Without a master row the path is empty.
  const std::string background = row ? ResourcePathUtility::GetAdvBackgroundImagePath(row->location, row->situation) : "";
  manager->MoveScreen<MarathonEventEpisodeSelectPresenter>(
      ScreenName::MarathonEventEpisodeSelectScreen,
      {.dispose = true, .makeScreenAhead = true, .sendParam = [story, background](MarathonEventEpisodeSelectPresenter* episodes) {
         if (!episodes) return;
         episodes->SetBackgroundPath(background);
         episodes->SetMarathonEventStory(story);
       }});
}

void MarathonEventStorySelectPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::MarathonEventStorySelectScreen));
  // The name is captured by value: the builder is run later, after this function and its local
  // string are gone.
  engine::Templates::Register(name, [name] {
    MarathonEventStorySelectView* view = nullptr;
    // The call makes the root with its presenter and fills in view, which is why the pointer can
    // be used from the next line on.
    engine::GameObject* root = BuildScreenTemplateRoot<MarathonEventStorySelectPresenter>(name, view);
    using namespace PopupLayout;
    view->_eventTitleText = MakeText("EventTitle", root->transform(), {0, 460}, {800, 50});
    auto parts = MarathonSelectBeginList<MarathonEventStoryScrollViewCell>(root->transform(), {-300, 0}, "StoryCell",
                                                                           MarathonEventStoryScrollView::CellHeight);
    engine::Transform* t = parts.cell->transform();
    parts.cell->_titleText = MakeText("Title", t, {0, 20}, {760, 50});
    parts.cell->_storyCountText = MakeText("StoryCount", t, {-200, -30}, {360, 40});
    parts.cell->_episodeProgressObject = MakeRect("EpisodeProgress", t, {300, 30}, {160, 40});
    parts.cell->_episodeProgressText =
        MakeText("EpisodeProgressText", parts.cell->_episodeProgressObject->transform(), {}, {160, 40});
    engine::GameObject* marks = MakeRect("EpisodeClearMarks", t, {300, -30}, {300, 24});
    auto* row = marks->AddComponent<LineUpImageGroupView>();
    row->_srcImage = MakeRect("EpisodeClearMark", marks->transform(), {}, {20, 20})->AddComponent<LudraImageCustom>();
    row->_direction = LineUpImageGroupView::Direction::Left;
    row->_interval = 24;
    parts.cell->_episodeClearMarks = row;
    auto* presenter = root->GetComponent<MarathonEventStorySelectPresenter>();
    auto* scroll = root->AddComponent<MarathonEventStoryScrollPresenter>();
    // Closed only after the prototype has all its texts and marks, then handed to the presenter.
    // OnInitialize and the focus handler reach the list solely through _storyScrollPresenter and
    // skip it when that is null.
    scroll->ScrollView = ScrollView::EndScrollListTemplate<MarathonEventStoryScrollView>(parts, false);
    if (presenter) presenter->_storyScrollPresenter = scroll;
    return root;
  });
}

// ---- episode selection ----

void MarathonEventEpisodeSelectView::SetStroyInfo(const MarathonEventStoryInfoModel& story) {
  if (_storyCountText) _storyCountText->SetText(MarathonEventListRules::StoryCountText(story.StoryType(), story.StoryNo()));
  if (_storyTitleText) _storyTitleText->SetText(story.StoryName());
}

engine::Steps MarathonEventEpisodeSelectPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = EpisodeModel();
  auto* v = EpisodeView();
  if (!m || !v) co_return;
  // Every marathon episode is shown at the normal difficulty: no difficulty switch.
  if (v->_normalDifficultyButton) v->_normalDifficultyButton->SetActive(false);
  if (v->_hardDifficultyButton) v->_hardDifficultyButton->SetActive(false);
  ShowRewardBoard(*m);
  // Coming back to the episodes (from the party select or a battle), no opener names the story:
  // the story holding the episode last chosen, as the player's records now stand.
  const auto& param = MarathonEventScreenParam::Instance();
  // A story found here and one sent by an opener do not mix: SetMarathonEventStory replaces story,
  // cells and focus as a whole, so the later call stands. If no story holds the episode, nothing
  // is changed here.
  if (param.EpisodeInfoModel)
    if (auto story = StoryHoldingEpisode(m->EventId(), MarathonSelectIsMulti(), param.EpisodeInfoModel->EpisodeId()))
      SetMarathonEventStory(std::move(story));
  engine::Ref<MarathonEventEpisodeSelectPresenter> self(this);
  if (v->_changeInfoButton)
    v->_changeInfoButton->AddClickListener([self] {
      if (self) self->OnChangeInfoButtonClickd();
    });
}

// Searches the released episodes of each story in list order and returns the first story with a
// match, or null, which callers must test. With released episodes {1, 2} and {3}, id 3 gives the
// second story and id 4 gives null.
std::shared_ptr<MarathonEventStoryInfoModel> MarathonEventEpisodeSelectPresenter::StoryHoldingEpisode(int32_t eventId,
                                                                                                      bool isMulti,
                                                                                                      int32_t episodeId) {
  for (auto& story : MarathonEventUtility::GetMarathonEventStoryInfoModelList(eventId, isMulti)) {
    if (!story) continue;
    const auto& released = story->ReleasedEpisodeInfoModelList();
    if (std::any_of(released.begin(), released.end(), [&](const auto& e) { return e && e->EpisodeId() == episodeId; }))
      return story;
  }
  return nullptr;
}

void MarathonEventEpisodeSelectPresenter::SetMarathonEventStory(std::shared_ptr<MarathonEventStoryInfoModel> story) {
  auto* m = EpisodeModel();
  // A null story leaves the screen with the story it already shows.
  if (!m || !story) return;
  m->StoryInfoModel = std::move(story);
  if (auto* v = EpisodeView()) v->SetStroyInfo(*m->StoryInfoModel);
  cells_ = MarathonEventListRules::EpisodeCells(*m->StoryInfoModel);
  // Freshly made cells take on the view the player has chosen, so a change of story does not fall
  // back from the mission view.
  for (auto& c : cells_) c.SetMissionView(m->IsMissionView);
  // A story without cells resets the focus to an empty cell; otherwise the character of the
  // previous story would still be taken from it.
  m->FocusedCellData = cells_.empty() ? MarathonEventEpisodeCellData{} : cells_.front();
  ShowCells();
}

EpisodeCellBadgeSetting MarathonEventEpisodeSelectPresenter::CellBadgeSetting(const MarathonEventEpisodeCellData& cell) {
  EpisodeCellBadgeSetting setting;
  // The difficulty is fixed to normal, in keeping with the hidden difficulty buttons. Without a
  // master model the boss and reward fields keep their defaults, and the title size is left for
  // the cell to add.
  setting.IsMissionView = cell.IsMissionView;
  setting.Difficulty = static_cast<int32_t>(QuestDifficulty::Normal);
  setting.EpisodeKind = static_cast<int32_t>(EpisodeType::LimitedEventEpisode);
  if (const auto& master = cell.EpisodeMstModel) {
    setting.IsBoss = master->IsBossFlg();
    setting.RewardType = master->EvaluationRewardType();
    setting.RewardId = master->EvaluationRewardId();
    setting.RewardCount = master->EvaluationRewardCount();
  }
  return setting;
}

bool MarathonEventEpisodeSelectPresenter::IsEvaluationRewardObtained(const MarathonEventEpisodeCellData& cell) {
  // Only the status Complete counts as obtained. Any other status, and a cell without an episode,
  // gives false.
  return cell.EpisodeInfoModel && cell.EpisodeInfoModel->QuestStatus() == QuestStatus::Complete;
}

void MarathonEventEpisodeSelectPresenter::ShowCells() {
  if (!_episodeScrollPresenter || !_episodeScrollPresenter->ScrollView) return;
  engine::Ref<MarathonEventEpisodeSelectPresenter> self(this);
  // This runs again for each story set. The listeners are assigned, not added, so repeated calls
  // leave a single handler, and they are in place before Activate can report a fit.
  _episodeScrollPresenter->ScrollView->OnCellButtonClickedListener = [self](const MarathonEventEpisodeCellData& data) {
    if (self) self->OnCellButtonClickd(data);
  };
  if (auto* fit = _episodeScrollPresenter->ScrollView->PositionFitCommon())
    fit->OnFitListener = [self] {
      if (self) self->OnCellFocusChanged();
    };
  _episodeScrollPresenter->ScrollView->Activate(std::make_shared<std::vector<MarathonEventEpisodeCellData>>(cells_), 0, false,
                                                true);
}

std::optional<std::vector<std::string>> MarathonEventEpisodeSelectPresenter::GetPredownloadAssetkeyList() const {
  std::vector<std::string> keys;
  const auto* m = EpisodeModel();
  // Follows the focused cell, as the initial character does. An empty focus gives an empty list.
  if (m && m->FocusedCellData.EpisodeMstModel)
    keys.push_back(ResourcePathUtility::GetAdvChrPack(m->FocusedCellData.EpisodeMstModel->CharacterId(),
                                                      m->FocusedCellData.EpisodeMstModel->VariationId()));
  return keys;
}

std::optional<NavigatorTalkData> MarathonEventEpisodeSelectPresenter::GetCubismCharacterInitialParametor() {
  const auto* m = EpisodeModel();
  return m ? MarathonSelectEpisodeFigure(m->FocusedCellData) : std::nullopt;
}

void MarathonEventEpisodeSelectPresenter::OnCellFocusChanged() {
  auto* m = EpisodeModel();
  if (!m || MarathonSelectScreenChanging() || !_episodeScrollPresenter || !_episodeScrollPresenter->ScrollView) return;
  const MarathonEventEpisodeCellData* focused = _episodeScrollPresenter->ScrollView->GetCurrentFocusedCellData();
  // Cells copied by a view change still carry the same episode model, so a fit reported after the
  // list is activated again on the same episode does not restart the character.
  if (!focused || focused->IsEmptyCellData() || focused->EpisodeInfoModel == m->FocusedCellData.EpisodeInfoModel) return;
  m->FocusedCellData = *focused;
  if (auto figure = MarathonSelectEpisodeFigure(*focused)) UpdateCubismCharacter(figure->CharacterData, figure->AnimationData);
}

void MarathonEventEpisodeSelectPresenter::OnChangeInfoButtonClickd() {
  auto* m = EpisodeModel();
  if (!m) return;
  m->IsMissionView = !m->IsMissionView;
  // Every cell turns, also those out of sight.
  for (auto& c : cells_) c.SetMissionView(m->IsMissionView);
  // The scroll view works on its own copies, so it has to be turned as well as cells_. If only one
  // of them changed, the next ShowCells would bring back the other view.
  if (_episodeScrollPresenter) _episodeScrollPresenter->SetMissionView(m->IsMissionView);
}

void MarathonEventEpisodeSelectPresenter::OnCellButtonClickd(const MarathonEventEpisodeCellData& cellData) {
  auto* m = EpisodeModel();
  auto* manager = LudraTransitionScreenManager::Instance();
  // Needs the master model, since stamina, ids and the kind of episode are all read from it below.
  if (!m || !manager || manager->IsScreenChanging() || !cellData.EpisodeMstModel) return;
  // The story, the episode and the saved quest event are written before any confirmation, so a
  // cancelled confirmation leaves them as they are.
  MarathonEventListRules::ChooseEpisode(m->StoryInfoModel, cellData);
  engine::Ref<MarathonEventEpisodeSelectPresenter> self(this);
  // This reference is good only during the call. The callbacks therefore capture cellData by
  // value, as they may run once a confirmation has been answered.
  const auto& master = *cellData.EpisodeMstModel;
  if (master.EnemyManageId() == 0) {
    // A story-only episode: the quest area's start check asks, reads and plays its scene itself.
    const QuestStatus status = cellData.EpisodeInfoModel ? cellData.EpisodeInfoModel->QuestStatus() : QuestStatus::None;
    QuestEntryServices::CheckQuestConfirm(
        this, master.ActualConsumeStamina(),
        [self, cellData] {
          if (self) self->TransitionPartySelectScreen(cellData);
        },
        static_cast<int32_t>(QuestType::Marathon), master.LimitedEventEpisodeId(), 0, static_cast<int32_t>(status),
        master.LimitedEventStoryId());
    return;
  }
  // An episode with enemies gets the stamina and item limit check, which is also told whether this
  // is a multi quest. Both branches lead into the same transition.
  QuestEntryServices::CheckStaminaAndItemLimit(
      this, cellData.EpisodeMstModel->ActualConsumeStamina(),
      [self, cellData] {
        if (self) self->TransitionPartySelectScreen(cellData);
      },
      MarathonSelectIsMulti());
}

void MarathonEventEpisodeSelectPresenter::TransitionPartySelectScreen(const MarathonEventEpisodeCellData& cellData) {
  // The quest stage is written before the move, so the party select finds it in place. Unlike the
  // choice of episode, it is not written when the confirmation is cancelled.
  MarathonEventListRules::SetQuestStage(cellData);
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

void MarathonEventEpisodeSelectPresenter::OnFinalize() {
  LudraScreenPresenter::OnFinalize();
  // The board stays for the way back to the stories, and also when the current screen is the
  // episode selection itself.
  DestroyBoardUnlessCurrentIs({ScreenName::MarathonEventStorySelectScreen, ScreenName::MarathonEventEpisodeSelectScreen});
}

void MarathonEventEpisodeSelectPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  auto* m = EpisodeModel();
  if (!manager || !m) return;
  // Keeps the board for the story screen, as the story click does in the other direction.
  MarathonRewardBoradPresenter::Instance().IsAlive = true;
  // The path is made now and captured by value, because the model belongs to the screen being
  // left. Only the background is sent: the story screen loads its list again in its own
  // OnInitialize.
  const std::string background = ResourcePathUtility::GetExtraQuestMarathonEventStoryBackgroundPath(m->EventId());
  manager->MoveScreen<LudraScreenPresenter>(
      ScreenName::MarathonEventStorySelectScreen,
      {.dispose = true, .makeScreenAhead = true, .back = true, .sendParam = [background](LudraScreenPresenter* stories) {
         if (stories) stories->SetBackgroundPath(background);
       }});
}

void MarathonEventEpisodeSelectPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::MarathonEventEpisodeSelectScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    MarathonEventEpisodeSelectView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<MarathonEventEpisodeSelectPresenter>(name, view);
    // The quest header: story count and title, the view-change button, the difficulty buttons.
    engine::GameObject* header = MakeRect("QuestHeaderButtonView", root->transform(), {-300, 420}, {900, 120});
    view->_storyCountText = MakeText("StoryCount", header->transform(), {-300, 0}, {200, 50});
    view->_storyTitleText = MakeText("StoryTitle", header->transform(), {0, 0}, {400, 50});
    view->_changeInfoButton = MakeButton("ChangeInfoButton", header->transform(), {350, 0}, {160, 80});
    // The difficulty buttons are built with the header, but OnInitialize hides them both, so they
    // are not seen on this screen.
    view->_normalDifficultyButton =
        MakeButton("NormalDifficultyButton", header->transform(), {-400, -80}, {160, 60})->gameObject();
    view->_hardDifficultyButton = MakeButton("HardDifficultyButton", header->transform(), {-220, -80}, {160, 60})->gameObject();
    auto parts = MarathonSelectBeginList<MarathonEventEpisodeScrollViewCell>(root->transform(), {-300, -60}, "EpisodeCell",
                                                                             MarathonEventEpisodeScrollView::CellHeight);
    auto* cell = parts.cell;
    engine::Transform* t = cell->transform();
    // Spans the full cell, 800 wide and as high as the list's cell height, and serves as the
    // parent for the badges that SetupData shows.
    cell->_questViewRoot = MakeRect("QuestViewRoot", t, {}, {800, MarathonEventEpisodeScrollView::CellHeight})->transform();
    auto* presenter = root->GetComponent<MarathonEventEpisodeSelectPresenter>();
    auto* scroll = root->AddComponent<MarathonEventEpisodeScrollPresenter>();
    scroll->ScrollView = ScrollView::EndScrollListTemplate<MarathonEventEpisodeScrollView>(parts, false);
    // Without this link ShowCells returns at once and the list stays empty.
    if (presenter) presenter->_episodeScrollPresenter = scroll;
    return root;
  });
}

// ---- the way back from a battle ----

bool MarathonEventTransitions::Move(const InGameNextScreenMove& move) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // False tells the caller that no move was started, here and for exit screens not handled below.
  if (!manager) return false;
  const int32_t eventId = move.MarathonEventId;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  switch (move.Screen) {
    case InGameExitScreen::MarathonEventTopScreen:
      // The callbacks receive the general presenter base, so each one casts to the type it needs
      // and does nothing if the screen is of another kind.
      p.sendParam = [](ScreenPresenterBase* s) {
        if (auto* top = dynamic_cast<LudraScreenPresenter*>(s))
          top->SaveLastTransitionParentScreenName(ScreenName::ExtraQuestTopScreen);
      };
      break;
    case InGameExitScreen::MarathonEventStorySelectScreen: {
      // Same background as on the way back from the episodes, chosen by the event.
      const std::string background = ResourcePathUtility::GetExtraQuestMarathonEventStoryBackgroundPath(eventId);
      p.sendParam = [background](ScreenPresenterBase* s) {
        if (auto* stories = dynamic_cast<LudraScreenPresenter*>(s)) stories->SetBackgroundPath(background);
      };
      break;
    }
    case InGameExitScreen::MarathonEventEpisodeSelectScreen: {
      // The lookup uses the ids carried by the move, so it does not depend on what
      // MarathonEventScreenParam holds at this point.
      auto story = MarathonEventEpisodeSelectPresenter::StoryHoldingEpisode(eventId, move.IsMulti, move.MarathonEpisodeId);
      const auto& row = story ? story->StoryMst() : nullptr;
      const std::string background = row ? ResourcePathUtility::GetAdvBackgroundImagePath(row->location, row->situation) : "";
      p.sendParam = [story, background](ScreenPresenterBase* s) {
        auto* episodes = dynamic_cast<MarathonEventEpisodeSelectPresenter*>(s);
        if (!episodes) return;
        // Background and story are passed on separately. If no story holds the episode, neither is
        // sent, and the screen relies on the lookup in its own OnInitialize.
        if (!background.empty()) episodes->SetBackgroundPath(background);
        if (story) episodes->SetMarathonEventStory(story);
      };
      break;
    }
    // Leaves before the shared event parameters are touched, so an exit to another screen does not
    // alter them.
    default: return false;
  }
  // The screens show the event of the cleared episode, entered from the quest lists (not a banner).
  auto& param = MarathonEventScreenParam::Instance();
  // Set before MoveScreen, because the new screen reads its event from here. An id of 0 or below
  // keeps the event set earlier.
  if (eventId > 0) param.SetEventId(eventId);
  param.SetIsChangeScreenFromBanner(false);
  // The cast carries the number over unchanged, so the three exit screens handled above must have
  // the same values in InGameExitScreen and ScreenName. Renumbering one enum alone would open the
  // wrong screen.
  manager->MoveScreen(static_cast<ScreenName>(move.Screen), std::move(p));
  return true;
}

}  // namespace Ludra
