/*
 * Builds the battle log panel by code, plays its opening and closing, and fills its list with
 * rows. The presenter starts the view's animations as coroutines and turns the object off once a
 * close has run to its end, while the view changes only alpha and scale. A generation number in
 * the presenter ties each waiting show or hide to the animation it began, so that a newer call
 * ends the older wait. Rows pass from `SetRows` to the list, which sizes each by its type and then
 * fills a cell. `Initialize` comes before the first opening: it sets the closed state and hooks up
 * the close button.
 */
#include "client/battle/hud/periphery/battle_log_panel.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/user/local_save_data.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

namespace {

// A title line's text: the key's format with the number, or the fallback when the key has none.
std::string BattleLogTitleText(const char* key, const char* fallback, int32_t n) {
  std::string format = Localization::Get(key);
  if (format.empty()) format = fallback;
  // The number takes the place of {0}: with the fallback "TURN {0}" and n = 3 the title reads
  // "TURN 3".
  return Zel::Common::StringFormatUtility::Fmt(format, {n});
}

}  // namespace

// ---- list ----

float BattleLogScrollView::GetPrototypeCellSize(BattleLogScrollViewCell*, int32_t, const BattleLogCellData& data) {
  // Only the two title types are tall. Every other value, even one the enum does not name, gets
  // the line height, so a result stays within the list's minimum of 36 and maximum of 60.
  const bool title = data.CellType == BattleLogCellType::Wave || data.CellType == BattleLogCellType::Turn;
  return title ? TitleCellSize : LineCellSize;
}

// Each named type sets the line, the text and the alignment together, so a cell that last showed
// another type of row keeps nothing of it. A new type has to set all three as well.
void BattleLogScrollView::SetTheContents(BattleLogScrollViewCell* cell, int32_t index, float cellSize,
                                         const BattleLogCellData& data) {
  LudraVariableSizeScrollView::SetTheContents(cell, index, cellSize, data);
  if (!cell) return;
  cell->SetCommonTextColor(data.CommonCellTextColor);
  switch (data.CellType) {
    case BattleLogCellType::Wave:
      cell->SetLineRootActive(true);
      cell->SetCommonText(BattleLogTitleText(BattleLogTexts::WaveTitle, "WAVE {0}", data.WaveCount));
      cell->SetCommonTextAline(engine::TextAnchor::MiddleCenter);
      break;
    case BattleLogCellType::Turn:
      cell->SetLineRootActive(true);
      cell->SetCommonText(BattleLogTitleText(BattleLogTexts::TurnTitle, "TURN {0}", data.TurnCount));
      cell->SetCommonTextAline(engine::TextAnchor::MiddleCenter);
      break;
    case BattleLogCellType::LeftAlign:
      cell->SetLineRootActive(false);
      cell->SetCommonText(data.CommonCellText);
      cell->SetCommonTextAline(engine::TextAnchor::MiddleLeft);
      break;
    case BattleLogCellType::RightAlign:
      cell->SetLineRootActive(false);
      cell->SetCommonText(data.CommonCellText);
      cell->SetCommonTextAline(engine::TextAnchor::MiddleRight);
      break;
    case BattleLogCellType::Blank:
      cell->SetLineRootActive(false);
      cell->SetCommonText("");
      cell->SetCommonTextAline(engine::TextAnchor::MiddleRight);
      break;
    default: break;
  }
}

// ---- view ----

void BattleLogView::Initialize() {
  // Opening and closing leave this outer alpha alone, so an opened panel stays unseen until
  // something raises it, as `FadeEnumerator` does.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (scrollViewCanvasGroup) scrollViewCanvasGroup->SetAlpha(0);
  if (background) background->transform()->SetLocalScale({0, 0, 1});
}

engine::Steps BattleLogView::FadeEnumerator(bool isFadeIn, float duration) {
  if (!canvasGroup) co_return;
  // Without a duration the alpha is set at once and the coroutine ends without waiting a frame.
  if (duration <= 0) {
    canvasGroup->SetAlpha(isFadeIn ? 1.0f : 0.0f);
    co_return;
  }
  auto tween = engine::tween::Fade(canvasGroup.get(), isFadeIn ? 1.0f : 0.0f, duration);
  std::shared_ptr<engine::CustomYieldInstruction> done = tween.WaitForCompletion();
  co_yield done;
}

engine::Steps BattleLogView::PlayEnumerator(bool open) {
  namespace tw = engine::tween;
  auto sequence = tw::Tweens::NewSequence();
  engine::Transform* panel = background ? background->transform() : nullptr;
  const float to = open ? 1.0f : 0.0f;
  // A missing part is replaced by a pause of the same length, so the other steps keep their times:
  // with no list, an opening still takes 3 x 0.2 = 0.6 s.
  auto list = [&] {
    if (scrollViewCanvasGroup)
      sequence.Append(tw::Fade(scrollViewCanvasGroup.get(), to, StepSeconds));
    else
      sequence.AppendInterval(StepSeconds);
  };
  auto scale = [&](bool x) {
    if (panel)
      sequence.Append(x ? tw::ScaleX(panel, to, StepSeconds) : tw::ScaleY(panel, to, StepSeconds));
    else
      sequence.AppendInterval(StepSeconds);
  };
  if (open) {
    scale(true);
    scale(false);
    list();
  } else {
    // The list lies inside the panel, so it fades out before the panel shrinks around it.
    list();
    scale(false);
    scale(true);
  }
  // Stored before the wait begins, so that `SetOpen` can complete the sequence while this
  // coroutine is still waiting on it.
  animationCache = sequence;
  std::shared_ptr<engine::CustomYieldInstruction> done = sequence.WaitForCompletion();
  co_yield done;
}

engine::Steps BattleLogView::ShowEnumerator() { return PlayEnumerator(true); }
engine::Steps BattleLogView::HideEnumerator() { return PlayEnumerator(false); }

void BattleLogView::SetOpen(bool open) {
  // Has to come before the values below are written. Completing a running close puts the scale and
  // the list alpha at 0; done afterwards, it would undo an immediate show.
  if (animationCache && animationCache.IsPlaying()) animationCache.Complete(true);
  animationCache = {};
  const float to = open ? 1.0f : 0.0f;
  if (scrollViewCanvasGroup) scrollViewCanvasGroup->SetAlpha(to);
  if (background) background->transform()->SetLocalScale({to, to, 1});
}

void BattleLogView::ShowImmediate() { SetOpen(true); }
void BattleLogView::HideImmediate() { SetOpen(false); }

// ---- presenter ----

void BattleLogPresenter::Initialize() {
  IsShowing = false;
  if (view) view->Initialize();
  SetEvent();
}

void BattleLogPresenter::SetEvent() {
  if (!view || !view->CloseButton) return;
  // The listener holds a Ref and tests it on each click, so a click that comes once the presenter
  // is gone does nothing.
  engine::Ref<BattleLogPresenter> self(this);
  view->CloseButton->AddClickListener([self] {
    if (!self) return;
    // The player closed it: the next battle starts with it closed, whatever happens before then.
    LudraLocalSaveManager::LocalData().SettingData.SetBattleLogFlag(0);
    LudraLocalSaveManager::SaveLocalData();
    // Told at the click, before the 0.6 s close starts, so the battle does not wait for the
    // animation to know the log is closed.
    if (self->OnCloseButtonClicked) self->OnCloseButtonClicked();
    self->StartCoroutine(self->HideEnumerator());
  });
}

// Leaves `IsShowing` and the generation number alone, so a fade neither counts as an opening nor
// ends a show or hide that is waiting.
engine::Steps BattleLogPresenter::FadeEnunerator(bool isFadeIn, float duration) {
  if (!view) co_return;
  engine::Steps fade = view->FadeEnumerator(isFadeIn, duration);
  co_yield fade;
}

// Does not turn the object on, which a finished hide has turned off; that is left to the caller.
engine::Steps BattleLogPresenter::ShowEnumerator() {
  IsShowing = true;
  if (!view) co_return;
  // The wait lasts only while this number is the newest. If this show takes 1 and `ShowImmediate`
  // then raises the number to 2, the loop ends at its next check.
  const int32_t mine = ++animationGeneration_;
  animationCoroutineCahce = StartCoroutine(view->ShowEnumerator());
  while (mine == animationGeneration_ && animationCoroutineCahce.IsRunning()) co_yield engine::NextFrame{};
}

engine::Steps BattleLogPresenter::HideEnumerator() {
  IsShowing = false;
  if (view) {
    const int32_t mine = ++animationGeneration_;
    animationCoroutineCahce = StartCoroutine(view->HideEnumerator());
    while (mine == animationGeneration_ && animationCoroutineCahce.IsRunning()) co_yield engine::NextFrame{};
    // A close taken over by an immediate show or a new opening leaves the log where that put it.
    if (mine != animationGeneration_) co_return;
  }
  // Reached when the close ran to its end without being replaced, or at once when there is no
  // view.
  gameObject()->SetActive(false);
}

void BattleLogPresenter::ForgetAnimation() {
  // Raised before the coroutine is stopped. A stopped animation no longer runs, so with the old
  // number a waiting hide would take it for finished and turn the object off.
  ++animationGeneration_;
  if (animationCoroutineCahce.IsRunning()) StopCoroutine(animationCoroutineCahce);
  animationCoroutineCahce = {};
}

// Neither immediate call changes `IsShowing` or turns the object on or off; they settle the
// animation and set the view's look.
void BattleLogPresenter::ShowImmediate() {
  ForgetAnimation();
  if (view) view->ShowImmediate();
}

void BattleLogPresenter::HideImmediate() {
  ForgetAnimation();
  if (view) view->HideImmediate();
}

void BattleLogPresenter::SetRows(std::vector<BattleLogCellData> rows) {
  if (!scrollView) return;
  auto data = std::make_shared<std::vector<BattleLogCellData>>(std::move(rows));
  // Four rows give 3, the index of the bottom row. No rows give -1: the empty list is still handed
  // over, but there is nothing to scroll to.
  const int32_t last = static_cast<int32_t>(data->size()) - 1;
  scrollView->Activate(data, 0, true, true);
  if (last >= 0) scrollView->SetScrollPositionByIndex(last, true);
}

// ---- template ----

namespace {

// `size` is added to the span between the anchors. With equal anchors it is the size itself; with
// anchors {0, 0} and {1, 1} a zero size fills the parent, as the cell's text does.
engine::GameObject* BattleLogRect(const char* name, engine::Transform* parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 at, engine::Vector2 size) {
  auto* g = engine::GameObject::CreateUI(name, parent);
  auto* r = g->rectTransform();
  r->SetAnchorMin(anchorMin);
  r->SetAnchorMax(anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return g;
}

engine::GameObject* BattleLogBuild() {
  constexpr engine::Vector2 kMid{0.5f, 0.5f}, kTopLeft{0, 1};
  constexpr float kWidth = 560, kHeight = 420;
  auto* root = BattleLogRect("BattleLog", nullptr, kMid, kMid, kMid, {-620, 120}, {kWidth, kHeight});
  // The root stays inactive while its parts are added and wired, and is turned on at the end, when
  // the presenter has its view and list.
  root->SetActive(false);
  auto* view = root->AddComponent<BattleLogView>();
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* panel = BattleLogRect("background", root->transform(), kMid, kMid, kMid, {}, {kWidth, kHeight});
  view->background = panel->AddComponent<LudraImageCustom>();
  view->background->SetColor({0, 0, 0, 0.6f});
  auto* close = BattleLogRect("CloseButton", panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-8, -8}, {64, 64});
  close->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
  view->CloseButton = close->AddComponent<LudraButton>();

  // The list is 520 x 332 and centred 36 below the panel's middle, so its top edge is 80 below the
  // panel's. The close button ends at 8 + 64 = 72, which leaves a gap of 8.
  auto* listObject = BattleLogRect("scrollView", panel->transform(), kMid, kMid, kMid, {0, -36}, {kWidth - 40, kHeight - 88});
  view->scrollViewCanvasGroup = listObject->AddComponent<engine::CanvasGroup>();
  // Hangs from the top left with no height of its own; it grows downwards with the rows.
  auto* content = BattleLogRect("Content", listObject->transform(), kTopLeft, kTopLeft, kTopLeft, {}, {kWidth - 40, 0});
  auto* cellObject = BattleLogRect("Cell", content->transform(), kTopLeft, kTopLeft, kTopLeft, {},
                                   {kWidth - 40, BattleLogScrollView::LineCellSize});
  auto* cell = cellObject->AddComponent<BattleLogScrollViewCell>();
  cell->_scrollViewCellCommon = cellObject->AddComponent<ScrollView::LudraScrollViewCellCommon>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  auto* text = BattleLogRect("commonText", cellObject->transform(), {0, 0}, {1, 1}, kMid, {}, {});
  cell->_commonText = text->AddComponent<engine::Text>();
  cell->_commonText->SetFontSize(22);
  cell->_commonText->SetRaycastTarget(false);
  auto* line = BattleLogRect("lineRoot", cellObject->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 2});
  line->AddComponent<engine::Image>()->SetRaycastTarget(false);
  cell->_lineRoot = line;

  auto* list = listObject->AddComponent<BattleLogScrollView>();
  list->SetContent(content->rectTransform());
  list->SetHorizontal(false);
  list->SetVertical(true);
  list->cellBase = cell;
  list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
  listObject->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});  // takes the drags

  auto* presenter = root->AddComponent<BattleLogPresenter>();
  presenter->view = view;
  presenter->scrollView = list;
  root->SetActive(true);
  return root;
}

}  // namespace

void BattleLogTemplates::Register() { engine::Templates::Register(Path, BattleLogBuild); }

}  // namespace Ludra
