/*
 * Animates the turn counters and drives them as a group. The group presenter picks one animation
 * per counter from the count data, the counter presenter forwards it to its view, and the view
 * builds tweens and waits for them. Every step is a coroutine that yields the inner one, so a
 * caller that waits for the group waits for the tweens below it. The pulse at zero is the
 * exception: it loops unawaited in _loopAnimation until it is stopped.
 */
#include "client/battle/presentation/effects/count_skill_ui.h"

#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace tw = engine::tween;

namespace {

// The tween handle is taken by value, so the coroutine frame keeps its own copy while suspended,
// even after the caller's local is gone.
engine::Steps WaitTween(tw::Tween t) {
  auto wait = t.WaitForCompletion();
  co_yield wait;
}

// Holding the shared pointer by value keeps the sequence alive in this frame until its run has
// finished.
engine::Steps PlaySequence(std::shared_ptr<Zel::Common::CoroutineSequence> sequence) {
  engine::Coroutine run = sequence->Play();
  co_yield run;
}

}  // namespace

// ---- counter view ----

void CountSkillUiView::Initialize() {
  // A new counter stays invisible until CountShowEnumerator or a count change fades it in.
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_countText) _countText->SetText("");
}

void CountSkillUiView::SetCountText(int32_t count) {
  if (!_countText) return;
  _countText->SetColor(count != 0 ? OneCountOverColor : ZeroCountColor);
  _countText->SetText(std::to_string(count));
}

void CountSkillUiView::StartZeroAnimation() {
  // Ends an earlier pulse first, so two loops never scale the same number.
  StopZeroAnimation();
  engine::Transform* number = _countText ? _countText->transform() : nullptr;
  if (!number) return;
  engine::Ref<engine::Transform> numberRef(number);
  _loopAnimation = tw::Tweens::NewSequence();
  // One cycle takes 1.6 seconds: 0.8 up to 1.4 and 0.8 back to 1. A kill can land in mid-cycle, so
  // OnKill restores scale 1; the reference is tested because the number may be gone by then.
  _loopAnimation.Append(tw::Scale(number, 1.4f, 0.8f)).Append(tw::Scale(number, 1.0f, 0.8f)).SetLoops(-1).OnKill([numberRef] {
    if (numberRef) numberRef->SetLocalScale(engine::Vector3::one());
  });
}

void CountSkillUiView::StopZeroAnimation() {
  if (!_loopAnimation) return;
  if (_loopAnimation.IsActive()) _loopAnimation.Kill(true);
  _loopAnimation = tw::Sequence();
}

// Text and colour are set before the guard, so they are right even when the slide cannot run. The
// slide goes from y 20 to 0 while alpha rises from 0 to 1, both within 0.4 seconds.
engine::Steps CountSkillUiView::CountShowEnumerator(int32_t count) {
  StopZeroAnimation();
  SetCountText(count);
  if (!_animationRoot || !_canvasGroup) co_return;
  engine::Vector3 p = _animationRoot->localPosition();
  _animationRoot->SetLocalPosition({p.x, CountTextStartPosY, p.z});
  _canvasGroup->SetAlpha(0);
  auto both = tw::Tweens::NewSequence();
  both.Append(tw::LocalMoveY(_animationRoot.get(), 0, kDuration)).Join(tw::Fade(_canvasGroup.get(), 1, kDuration));
  engine::Steps wait = WaitTween(both);
  co_yield wait;
}

// Takes 0.8 seconds: 0.4 fading out, then 0.4 sliding and fading in together. The callback between
// them swaps number, colour and start position while alpha is 0, so the jump is not seen. It tests
// self because the view may be destroyed before it fires.
engine::Steps CountSkillUiView::ChangeCountEnumerator(int32_t count, bool isZeroEnd) {
  if (!_canvasGroup || !_countText) co_return;
  engine::Ref<CountSkillUiView> self(this);
  engine::Transform* number = _countText->transform();
  auto change = tw::Tweens::NewSequence();
  change.Append(tw::Fade(_canvasGroup.get(), 0, kDuration))
      .AppendCallback([self, count, isZeroEnd] {
        if (!self || !self->_countText) return;
        engine::Transform* t = self->_countText->transform();
        engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, CountTextStartPosY, p.z});
        self->SetCountText(count);
        if (isZeroEnd) self->StartZeroAnimation();
      })
      .Append(tw::LocalMoveY(number, 0, kDuration))
      .Join(tw::Fade(_canvasGroup.get(), 1, kDuration));
  engine::Steps wait = WaitTween(change);
  co_yield wait;
}

engine::Steps CountSkillUiView::CountDownEnumerator(int32_t count) {
  // The pulse has to end before a normal countdown, or the new number would go on scaling.
  StopZeroAnimation();
  engine::Steps change = ChangeCountEnumerator(count, false);
  co_yield change;
}

engine::Steps CountSkillUiView::CountEndEnumerator(int32_t count) {
  // No stop is needed first: the callback's StartZeroAnimation replaces a running pulse once the
  // number has been swapped.
  engine::Steps change = ChangeCountEnumerator(count, true);
  co_yield change;
}

engine::Steps CountSkillUiView::CountHideEnumerator() {
  // Stopping the pulse also returns the number to scale 1, ready for the next show. The old text
  // remains, hidden by alpha 0.
  StopZeroAnimation();
  if (!_canvasGroup) co_return;
  engine::Steps wait = WaitTween(tw::Fade(_canvasGroup.get(), 0, kDuration));
  co_yield wait;
}

// ---- counter presenter ----

void CountSkillUiPresenter::Initialize() {
  _model = std::make_shared<CountSkillUiModel>();
  if (_view) _view->Initialize();
}

engine::Steps CountSkillUiPresenter::CountShowEnumerator(int32_t count) {
  // Without a view the coroutine ends at once, so the group's sequence has nothing to wait for
  // here.
  if (!_view) co_return;
  engine::Steps s = _view->CountShowEnumerator(count);
  co_yield s;
}
engine::Steps CountSkillUiPresenter::CountDownEnumerator(int32_t count) {
  if (!_view) co_return;
  engine::Steps s = _view->CountDownEnumerator(count);
  co_yield s;
}
engine::Steps CountSkillUiPresenter::CountEndEnumerator(int32_t count) {
  if (!_view) co_return;
  engine::Steps s = _view->CountEndEnumerator(count);
  co_yield s;
}
engine::Steps CountSkillUiPresenter::CountHideEnumerator() {
  if (!_view) co_return;
  engine::Steps s = _view->CountHideEnumerator();
  co_yield s;
}

// ---- group ----

void CountSkillUiGroupView::FadeImmediate(bool isFadeIn) {
  if (_canvasGroup) _canvasGroup->SetAlpha(isFadeIn ? 1.0f : 0.0f);
}

engine::Steps CountSkillUiGroupView::FadeEnumerator(bool isFadeIn, float duration) {
  if (!_canvasGroup) co_return;
  engine::Steps wait = WaitTween(tw::Fade(_canvasGroup.get(), isFadeIn ? 1.0f : 0.0f, duration));
  co_yield wait;
}

// Call SetCountInverval afterwards: it needs both the list filled here and the stored model size.
// The group itself is set to alpha 1, while each counter starts at alpha 0 on its own canvas
// group.
void CountSkillUiGroupPresenter::Initialize(int32_t countUiNum, ModelSize modelSize) {
  if (_view) _view->FadeImmediate(true);
  _modelSize = modelSize;
  _countUiList.clear();
  for (int32_t i = 0; i < countUiNum; ++i) {
    engine::GameObject* counter = engine::InstantiateTemplate(_countUiTemplate, transform());
    auto* presenter = counter ? counter->GetComponent<CountSkillUiPresenter>() : nullptr;
    if (!presenter) continue;
    presenter->Initialize();
    _countUiList.emplace_back(presenter);
  }
}

engine::Steps CountSkillUiGroupPresenter::CountEnumerator(UnitCountSkillGroupModel countSkillGroup) {
  // While counting is suspended the counters keep what they show.
  if (countSkillGroup.IsCountSuspended) co_return;
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  const bool isAllCountMax = countSkillGroup.IsAllCountMax();
  const auto& counts = countSkillGroup.CountDataList;
  // Counters and counts are paired by index, and the shorter list sets the limit. The order of the
  // tests matters: a group wholly at maximum slides in anew, then waiting for reset hides a
  // counter before its ended countdown is considered. All are inserted at 0, to run side by side
  // and not in turn.
  for (size_t i = 0; i < _countUiList.size() && i < counts.size(); ++i) {
    CountSkillUiPresenter* counter = _countUiList[i].get();
    if (!counter) continue;
    const auto& data = counts[i];
    if (isAllCountMax)
      sequence->Insert(0, counter->CountShowEnumerator(data.CurrentTurnCount));
    else if (data.IsWaitForReset())
      sequence->Insert(0, counter->CountHideEnumerator());
    else if (data.IsCountDownEnded())
      sequence->Insert(0, counter->CountEndEnumerator(data.CurrentTurnCount));
    else
      sequence->Insert(0, counter->CountDownEnumerator(data.CurrentTurnCount));
  }
  engine::Steps play = PlaySequence(sequence);
  co_yield play;
}

engine::Steps CountSkillUiGroupPresenter::FadeEnumerator(bool isFadeIn, float duration) {
  if (!_view) co_return;
  engine::Steps s = _view->FadeEnumerator(isFadeIn, duration);
  co_yield s;
}

engine::Steps CountSkillUiGroupPresenter::DeadEnumerator() {
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  // Hides every counter still alive, whatever its count.
  for (const auto& ref : _countUiList)
    if (CountSkillUiPresenter* counter = ref.get()) sequence->Insert(0, counter->CountHideEnumerator());
  engine::Steps play = PlaySequence(sequence);
  co_yield play;
}

void CountSkillUiGroupPresenter::SetCountInverval() {
  // For XL both axes double: x offsets -54 and -18 become -108 and -36, so the spacing grows from
  // 36 to 72.
  const float scale = _modelSize == ModelSize::XL ? 2.0f : 1.0f;
  for (size_t i = 0; i < _countUiList.size(); ++i) {
    // The first index without a position logs an error and ends the loop; counters before it are
    // already placed.
    if (i >= _skillCountPostions.size()) {
      Zel::Common::DebugLog::LogError(std::string(kPositionError) + std::to_string(i));
      return;
    }
    CountSkillUiPresenter* counter = _countUiList[i].get();
    if (!counter) continue;
    counter->transform()->SetLocalPosition({scale * _skillCountPostions[i].x, scale * _skillCountPostions[i].y, 0});
  }
}

}  // namespace Ludra
