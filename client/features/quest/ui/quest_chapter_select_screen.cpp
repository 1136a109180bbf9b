/*
 * Lets the player choose a main chapter, or moves on to a newly opened one by itself. A click
 * saves the chosen chapter and goes to the story select. With the auto move set, the prepare step
 * fills the row and measures where a frame has to slide, and the move-end step slides it from the
 * previous chapter's cell to the saved one, then opens the chapter card. The in steps all read the
 * auto-move flag, so it must be set, and the new chapter saved, before the prepare step.
 */
#include "client/features/quest/ui/quest_chapter_select_screen.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/master_time.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {
// The first descendant (inactive ones included) whose name contains `part`.
engine::GameObject* ChapterSelectFindNamed(engine::Transform* t, const std::string& part) {
  if (!t) return nullptr;
  // Depth first: a child's whole subtree is searched before its next sibling. The name of the
  // starting transform itself is not tested.
  for (engine::Transform* child : t->children()) {
    if (child->gameObject()->name().find(part) != std::string::npos) return child->gameObject();
    if (engine::GameObject* g = ChapterSelectFindNamed(child, part)) return g;
  }
  return nullptr;
}
// Works in world space because the sliding frame hangs under the screen root and the cells' frames
// under their cells, so their local positions cannot be compared.
void ChapterSelectSetWorldX(engine::GameObject* g, float x) {
  if (!g) return;
  engine::Vector3 p = g->transform()->position();
  p.x = x;
  g->transform()->SetPosition(p);
}
}  // namespace

QuestChapterSelectScreenModel::QuestChapterSelectScreenModel() {
  // The accessor's order is kept, and OnClickLatestStory relies on it by taking the last entry as
  // the latest story.
  for (auto& e : PlayerDataAccessor().GetMainEpisodeInfoModelList())
    if (e && IsChapterOpened(e->MasterMainChapterModel())) MainEpisodeInfoModelList.push_back(e);
}

// A chapter with no master row, or with a start date that does not parse or is 0, counts as
// closed. Any other date is left to the server time check.
bool QuestChapterSelectScreenModel::IsChapterOpened(const MasterMainChapterModel& chapter) {
  if (!chapter.MasterData()) return false;
  const std::optional<int32_t> start =
      master_time::ParseUnixText(chapter.MasterData()->start_date, "MasterMainChapter.start_date");
  return start && *start != 0 && ServerTimeUtility::CheckOverCurrentTime(*start);
}

void QuestChapterSelectScreenView::Initialize() {
  if (chapterSelectScreenTitle) chapterSelectScreenTitle->Refresh();
}

void QuestChapterSelectScreenView::SetLatestStoryButtonEvent(std::function<void()> action) {
  if (!latestStoryButton) return;
  // Clearing first makes a repeated call replace the action; otherwise one press would run the old
  // and the new one.
  latestStoryButton->onClick.RemoveAllListeners();
  latestStoryButton->AddClickListener(std::move(action));
}

void QuestChapterSelectScreenView::SetLastestStoryButtonInvisible() {
  if (latestStoryButton) latestStoryButton->gameObject()->SetActive(false);
}

engine::Steps QuestChapterSelectScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  engine::Ref<QuestChapterSelectScreenPresenter> self(this);
  if (auto* v = ChapterSelectView()) {
    v->Initialize();
    v->SetLatestStoryButtonEvent([self] {
      if (self) self->OnClickLatestStory();
    });
  }
  // Set here, ahead of the prepare step, because the row passes its listener on to the cells when
  // it is activated.
  if (chapterSelectScrollPresenter && chapterSelectScrollPresenter->ScrollView)
    chapterSelectScrollPresenter->ScrollView->ChapterSelectButtonListener = [self](const QuestChapterScrollViewCellData& d) {
      if (self) self->OnClickChapter(d);
    };
}

void QuestChapterSelectScreenPresenter::CreateChapterCellData(int32_t selectChapter) {
  auto* m = ChapterSelectModel();
  if (!m) return;
  int32_t lastAccepted = 0;
  for (const auto& e : m->MainEpisodeInfoModelList) {
    // Used without a null check: the model's constructor drops null entries.
    const MasterMainChapterModel& chapter = e->MasterMainChapterModel();
    const int32_t id = chapter.ChapterId();
    // The list has one entry per episode, so a chapter comes up repeatedly. Episodes of chapters
    // 10, 10, 20, 10 give two rows: the second 10 stops here as a repeat of its neighbour, and the
    // last one gets past this line but is caught by the search below.
    if (id == lastAccepted || !QuestChapterSelectScreenModel::IsChapterOpened(chapter)) continue;
    lastAccepted = id;
    if (std::none_of(chapterListData.begin(), chapterListData.end(), [id](const auto& d) { return d.ChapterId == id; }))
      chapterListData.push_back({id, chapter.ChapterNo(), chapter.Title(), false});
  }
  // An id that is not among the rows marks nothing.
  for (auto& d : chapterListData)
    if (d.ChapterId == selectChapter) d.IsSelectChapter = true;
  if (chapterSelectScrollPresenter && chapterSelectScrollPresenter->ScrollView)
    chapterSelectScrollPresenter->ScrollView->Activate(
        std::make_shared<std::vector<QuestChapterScrollViewCellData>>(chapterListData));
}

// Must be called before the prepare step, which reads the flag and the previous chapter. The
// action is kept until MoveToNextChapter hands it to the screen move.
void QuestChapterSelectScreenPresenter::SetAutoMoveNextScreenParam(int32_t preChapterId, bool isAutoMove,
                                                                   std::function<void()> action) {
  preChapterID = preChapterId;
  isAutoMoveToNextScreen = isAutoMove;
  moveEndAction = std::move(action);
}

void QuestChapterSelectScreenPresenter::ToNextChapterDirection(int32_t) { StartCoroutine(MoveToNextChapter()); }

void QuestChapterSelectScreenPresenter::SaveChapter(int32_t chapterId) {
  LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(chapterId);
  LudraLocalSaveManager::SaveLocalData();
}

void QuestChapterSelectScreenPresenter::MoveToStorySelect() {
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::QuestStorySelectScreen, {.dispose = true});
}

void QuestChapterSelectScreenPresenter::OnClickChapter(const QuestChapterScrollViewCellData& data) {
  SaveChapter(data.ChapterId);
  MoveToStorySelect();
}

void QuestChapterSelectScreenPresenter::OnClickLatestStory() {
  auto* m = ChapterSelectModel();
  // The empty test guards back(), which is undefined on an empty vector.
  if (!m || m->MainEpisodeInfoModelList.empty()) return;
  SaveChapter(m->MainEpisodeInfoModelList.back()->MasterMainChapterModel().ChapterId());
  MoveToStorySelect();
}

engine::Steps QuestChapterSelectScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  if (!isAutoMoveToNextScreen) co_return;
  // Comes before the cell lookups, since it activates the row and so gives the cells their data.
  // The previous chapter is passed as the chosen one, which puts the mark where the slide starts.
  CreateChapterCellData(preChapterID);
  const int32_t newChapter = LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId();
  QuestChapterScrollView* list = chapterSelectScrollPresenter ? chapterSelectScrollPresenter->ScrollView.get() : nullptr;
  // FindCell returns only cells in use. A chapter that has none at the row's current position
  // gives null, and the slide is then dropped.
  QuestChapterScrollViewCell* oldCell = list ? list->FindCell(preChapterID) : nullptr;
  QuestChapterScrollViewCell* newCell = list ? list->FindCell(newChapter) : nullptr;
  engine::GameObject* oldFrame = oldCell ? ChapterSelectFindNamed(oldCell->transform(), kSelectFrameName) : nullptr;
  engine::GameObject* newFrame = newCell ? ChapterSelectFindNamed(newCell->transform(), kSelectFrameName) : nullptr;
  // Without either frame there is nothing to slide between; the move on still follows.
  frameSlides_ = oldFrame && newFrame && Frame;
  if (frameSlides_) {
    Frame->SetActive(true);
    // Both ends are measured once, after the row has been placed, and get the same offset. With
    // cell frames at 300 and 100 the distance stays -200 whatever the offset is.
    animationStart = oldFrame->transform()->position().x + kFrameOffsetX;
    animationEnd = newFrame->transform()->position().x + kFrameOffsetX;
    ChapterSelectSetWorldX(Frame.get(), animationStart);
    // The cells' own frames are hidden so that the moving one is the only frame on view.
    oldFrame->SetActive(false);
    newFrame->SetActive(false);
  } else {
    engine::Debug::LogWarning(std::string(kMissingFrameLog) + std::to_string(preChapterID) + " -> " + std::to_string(newChapter));
  }
  // With the button gone, a press cannot save another chapter and start a second move during the
  // slide.
  if (auto* v = ChapterSelectView()) v->SetLastestStoryButtonInvisible();
}

engine::Steps QuestChapterSelectScreenPresenter::BeforeInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeInEnumerator();
  co_yield base;
  if (!isAutoMoveToNextScreen) co_return;
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    // Both sequences are stopped before the header is switched off, so neither can go on changing
    // it afterwards.
    header->StopShowSequence();
    header->StopHideSequence();
    header->SetHeaderActive(false);
  }
}

engine::Steps QuestChapterSelectScreenPresenter::OnInEnumerator() {
  // Set ahead of the base in steps, so that it is already in force when they run. The chapter
  // card's out step sets it back to false.
  if (isAutoMoveToNextScreen) SetNotShowHeaderOnInEnumerator(true);
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

engine::Steps QuestChapterSelectScreenPresenter::OnMoveEndEnumerator() {
  if (!isAutoMoveToNextScreen) co_return;
  std::vector<TimedSteps> both;
  // Run side by side, so the slide does not wait for the base steps to finish.
  both.push_back({0, LudraScreenPresenter::OnMoveEndEnumerator()});
  both.push_back({0, MoveToNextChapter()});
  engine::Steps run = RunParallel(this, std::move(both));
  co_yield run;
}

// Slides the frame if the prepare step found both ends, then opens the chapter card. The wait has
// the tween's length and runs in either case, so without a slide the screen still stays for the
// same time before it moves on.
engine::Steps QuestChapterSelectScreenPresenter::MoveToNextChapter() {
  if (frameSlides_ && Frame) {
    engine::Ref<engine::GameObject> frame = Frame;
    // The tween starts from the frame's current x, which the prepare step has set to
    // animationStart. It is not awaited itself; the wait below covers it.
    engine::tween::To([frame]() -> float { return frame ? frame->transform()->position().x : 0.0f; },
                      [frame](float x) { ChapterSelectSetWorldX(frame.get(), x); }, animationEnd, kNextChapterDuration);
  }
  co_yield engine::WaitForSeconds{kNextChapterDuration};
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) co_return;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  // Copied and not moved, because the refused branch below still needs the action after p has been
  // given away.
  p.onMoveScreenEnd = moveEndAction;
  // The sender waits for its callback (a reward popup may follow it): a refused move still calls it.
  if (manager->MoveScreen(ScreenName::QuestChapterScreen, std::move(p)) == TransitionRequestResult::Refused)
    Zel::Common::SafeCall(moveEndAction);
}

void RegisterQuestChapterSelectScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::QuestChapterSelectScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    // Filled in by BuildScreenTemplateRoot, so that call has to come before the first use of the
    // view.
    QuestChapterSelectScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<QuestChapterSelectScreenPresenter>(name, view);
    auto* presenter = root->GetComponent<QuestChapterSelectScreenPresenter>();
    view->chapterSelectScreenTitle =
        MakeRect("ChapterSelectScreenTitle", root->transform(), {860, 200}, {80, 600})->AddComponent<LudraVerticalTextMeshPro>();
    view->latestStoryButton =
        MakeRect("LatestStoryButton", root->transform(), {700, -420}, {300, 100})->AddComponent<LudraColorTintButton>();
    view->latestStoryButton->gameObject()->AddComponent<engine::Image>();

    // The row: a horizontal list whose prototype cell holds the two vertical texts, the select
    // button, the mark and the frame the performance hides.
    auto parts = ScrollView::BeginScrollListTemplate<QuestChapterScrollViewCell>(
        MakeRect("ChapterScrollView", root->transform(), {-80, 0}, {1600, 800}), "ChapterCell", {200, 800});
    QuestChapterScrollViewCell* cell = parts.cell;
    engine::GameObject* proto = cell->gameObject();
    engine::GameObject* count = MakeRect("ChapterCount", proto->transform(), {40, 200}, {80, 300});
    engine::GameObject* title = MakeRect("ChapterTitle", proto->transform(), {-40, -100}, {80, 500});
    cell->_chapterCount = count->AddComponent<LudraVerticalTextMeshPro>();
    cell->_chapterTitle = title->AddComponent<LudraVerticalTextMeshPro>();
    cell->_chapterCountLayoutElement = count->rectTransform();
    cell->_chapterTitleLayoutElement = title->rectTransform();
    cell->_chapterSelectButton = proto->AddComponent<LudraColorTintButton>();
    proto->AddComponent<engine::Image>();
    cell->_chapterSelect = MakeRect("ChapterSelectMark", proto->transform(), {}, {200, 800});
    // The frame sits under the mark, which SetupData switches off on cells that are not chosen.
    // The new chapter's frame therefore has to be looked up among inactive objects.
    MakeRect("SelectFrame", cell->_chapterSelect->transform(), {}, {200, 800});
    auto* list = ScrollView::EndScrollListTemplate<QuestChapterScrollView>(parts, true);
    auto* scroll = root->AddComponent<QuestChapterScrollPresenter>();
    scroll->ScrollView = list;
    presenter->chapterSelectScrollPresenter = scroll;

    // A child of the root and not of the row, so it can travel from one cell to another. It stays
    // inactive until the prepare step has a slide to show.
    engine::GameObject* frame = MakeRect("Frame", root->transform(), {}, {200, 800});
    frame->SetActive(false);
    presenter->Frame = frame;
    return root;
  });
}

}  // namespace Ludra
