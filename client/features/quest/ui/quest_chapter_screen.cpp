/*
 * Plays a chapter's title card and then leaves for the story select. The prepare step reads the
 * saved chapter id and fills the texts while the canvas group is still switched off, the in step
 * runs the view's slides beside the base steps, and the move-end step asks for the next screen.
 * The template at the end builds the object tree and links presenter, view and parts by hand.
 */
#include "client/features/quest/ui/quest_chapter_screen.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {
// Tweens x alone: the setter reads the position afresh at each step, so y keeps whatever value it
// has by then. The reference is tested on every call because the rectangle may go away while the
// tween runs; the getter then gives 0 and the setter does nothing.
engine::tween::Tween SlideX(engine::RectTransform* rect, float to, float duration) {
  engine::Ref<engine::RectTransform> ref(rect);
  return engine::tween::To([ref]() -> float { return ref ? ref->anchoredPosition().x : 0.0f; },
                           [ref](float x) {
                             if (!ref) return;
                             auto p = ref->anchoredPosition();
                             p.x = x;
                             ref->SetAnchoredPosition(p);
                           },
                           to, duration);
}
void SetX(engine::RectTransform* rect, float x) {
  if (!rect) return;
  auto p = rect->anchoredPosition();
  p.x = x;
  rect->SetAnchoredPosition(p);
}
}  // namespace

void QuestChapterScreenView::Awake() {
  LudraScreenView::Awake();
  // The group stays off until ShowEnumerator raises its alpha to 1, which leaves time to fill in
  // the texts first.
  if (_canvasGroup) CanvasGroupUtility::SetCanvasGroupActive(_canvasGroup.get(), false);
}

void QuestChapterScreenView::SetChapterInfo(int32_t chapterId) {
  MasterMainChapterModel chapter(chapterId);
  // The number goes in as text: chapter number 12 becomes 十二, which then replaces {0} in the
  // localized format.
  SetChapterCountText(Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(chapter.ChapterNo())));
  SetChapterTitleText(chapter.Title());
}

void QuestChapterScreenView::SetChapterCountText(const std::string& text) {
  if (_chapterCountText) _chapterCountText->SetText(text);
}
void QuestChapterScreenView::SetChapterTitleText(const std::string& text) {
  if (_chapterTitleText) _chapterTitleText->SetText(text);
}

engine::Steps QuestChapterScreenView::ShowEnumerator() {
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  // The masks go to their start positions before the sequence is built. The holds below tween to
  // these same values, so from another x they would turn into visible moves.
  SetX(ChapterTitleMask.get(), 0);
  SetX(ChapterNoMask.get(), -275);
  auto s = engine::tween::Tweens::NewSequence();
  // Appended tweens run one after another: 0.4 + 1.0 + 0.4 + 1.0 = 2.8 s. The first and third go
  // to the x their mask already has, so nothing moves and they act as the holds.
  s.Append(SlideX(ChapterNoMask.get(), -275, 0.4f))
      .Append(SlideX(ChapterNoMask.get(), 40, 1.0f))
      .Append(SlideX(ChapterTitleMask.get(), 0, 0.4f))
      .Append(SlideX(ChapterTitleMask.get(), 1620, 1.0f));
  std::shared_ptr<engine::CustomYieldInstruction> wait = s.WaitForCompletion();
  co_yield wait;
}

engine::Steps QuestChapterScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // The id comes from the local save and not from the caller, so the chapter to show has to be
  // saved before this screen is prepared.
  const int32_t chapterId = LudraLocalSaveManager::LocalData().QuestSelectSaveData.ChapterId();
  if (auto* v = ChapterView()) v->SetChapterInfo(chapterId);
  if (auto* m = ChapterModel()) m->SelectingChapterId = chapterId;
}

engine::Steps QuestChapterScreenPresenter::OnInEnumerator() {
  std::vector<TimedSteps> both;
  // The card slides while the base in steps play. Without a view the base steps run alone.
  both.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  if (auto* v = ChapterView()) both.push_back({0, v->ShowEnumerator()});
  engine::Steps run = RunParallel(this, std::move(both));
  co_yield run;
}

engine::Steps QuestChapterScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  MoveToStorySelectScreen();
}

void QuestChapterScreenPresenter::MoveToStorySelectScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.loading = LoadingConst::Type::Black;
  manager->MoveScreen(ScreenName::QuestStorySelectScreen, std::move(p));
}

engine::Steps QuestChapterScreenPresenter::OnOutEnumerator() {
  // The chapter select's performance hid the header; it is on again for the next screens,
  // which show it in their in steps.
  SetNotShowHeaderOnInEnumerator(false);
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SetHeaderActive(true);
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

void RegisterQuestChapterScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::QuestChapterScreen));
  // The name is captured by value because the builder runs after this function has returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* presenter = root->AddComponent<QuestChapterScreenPresenter>();
    engine::GameObject* card = MakeRect("AnimationRoot", root->transform(), {}, {1920, 1080});
    auto* group = card->AddComponent<engine::CanvasGroup>();
    // The texts are children of the masks, so sliding a mask carries its text along. The x values
    // here, -275 and 0, match the start positions in ShowEnumerator.
    engine::GameObject* no = MakeRect("ChapterNoMask", card->transform(), {-275, 80}, {600, 120});
    engine::GameObject* title = MakeRect("ChapterTitleMask", card->transform(), {0, -80}, {1600, 120});
    auto* count = MakeText("ChapterCount", no->transform(), {}, {600, 120});
    auto* titleText = MakeText("ChapterTitle", title->transform(), {}, {1600, 120});
    // A template's behaviours wake once the whole tree exists: the view sees its parts.
    auto* view = root->AddComponent<QuestChapterScreenView>();
    view->_canvasGroup = group;
    view->_animationRoot = card->rectTransform();
    view->ChapterNoMask = no->rectTransform();
    view->ChapterTitleMask = title->rectTransform();
    view->_chapterCountText = count;
    view->_chapterTitleText = titleText;
    // The presenter is added before the view exists, so the two can be linked only now.
    // ChapterView() casts this member and gives null while it is unset.
    presenter->_view = view;
    return root;
  });
}

}  // namespace Ludra
