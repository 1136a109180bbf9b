/*
 * Draws a number with its labels and plays it as a timed pop-up, in two layers. The view sets up
 * sprites, alpha and scale and builds one tween sequence per pop-up: damage numbers share a
 * shrink-and-fade sequence, while heal, MP and SP numbers share a rise-and-fade one. The presenter
 * records which number was asked for and runs the view's steps in a coroutine of its own. That
 * coroutine's handle decides whether the pop-up is free, so starting, finishing and disabling all
 * have to keep it up to date.
 */
#include "client/battle/hud/unit/in_game_effect_text.h"

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {
using Font = EffectNumberFontTable;

// Hides through the colour's alpha and not the active state, so the object stays active and its
// tint survives. A label that is not set is skipped.
void ShowLabel(LudraImageCustom* image, bool shown) {
  if (!image) return;
  image->SetColor(shown ? UiColorHelper::GetOpaqueColor(image->color()) : UiColorHelper::GetTransparentColor(image->color()));
}

void Draw(InGameEffectNumberFontPresenter* number, int64_t value, Font::FontType font) {
  if (number) number->ChangeEffectNumberFont(value, font);
}
}  // namespace

// The hit count and its label share a canvas group and are switched by that group's alpha; the
// critical and total labels are switched one by one. Each call sets all three, so nothing stays
// visible from the previous number.
void InGameEffectTextView::ShowTextOption(bool hitGroup, bool critical, bool total) {
  if (_hitGroupRootCanvasGroup) _hitGroupRootCanvasGroup->SetAlpha(hitGroup ? 1.0f : 0.0f);
  ShowLabel(_criticalImage, critical);
  ShowLabel(_totalImage, total);
}

void InGameEffectTextView::InitializeTextAnimationSequence() {
  // The old sequence has to go first, or two of them would pull at the same alpha and scale.
  StopTextAnimationSequence();
  _textDirectionSeq = engine::tween::Tweens::NewSequence();
}

void InGameEffectTextView::StopTextAnimationSequence() {
  if (_textDirectionSeq) _textDirectionSeq.Kill();
  // Dropping the handle makes a second stop do nothing, which matters because disabling,
  // destroying and starting anew all come through here.
  _textDirectionSeq = {};
}

void InGameEffectTextView::HideImmediateDamageCanvasGroup() { _rootCanvasGroup->SetAlpha(0); }
void InGameEffectTextView::HideAlllImmediate() { _rootCanvasGroup->SetAlpha(0); }

engine::Steps InGameEffectTextView::ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical,
                                                                  bool isCurse) {
  ShowLabel(_totalImage, false);
  // One font is chosen from the two flags and used for the digits as well as the label sprites, so
  // they match in style.
  const FontType font = Font::GetFontType(isCritical, isCurse);
  if (isCritical) {
    ShowTextOption(true, true, false);
    if (_criticalImage) _criticalImage->SetSpriteName(Font::GetCriticalSpriteName(font));
  } else {
    ShowTextOption(true, false, false);
  }
  if (_hitImage) _hitImage->SetSpriteName(Font::GetHitSpriteName(font));
  Draw(_hitNumberFontPresenter, hitCount, font);
  Draw(_numberFontPresenter, damage, font);
  engine::Steps shared = StartDamageCommoonAnimationEnumerator();
  // Waits for the shared animation, so these steps end when the number has faded and not when it
  // has been drawn.
  co_yield shared;
}

engine::Steps InGameEffectTextView::ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) {
  ShowTextOption(false, isCritical, true);
  const FontType font = Font::GetFontType(isCritical, isCurse);
  if (_totalImage) _totalImage->SetSpriteName(Font::GetTotalSpriteName(font));
  Draw(_numberFontPresenter, damage, font);
  engine::Steps shared = StartDamageCommoonAnimationEnumerator();
  co_yield shared;
}

// A bare number: every label is hidden and the font is Normal whatever kind of hit it was.
engine::Steps InGameEffectTextView::ShowDamageOnlyAnimationEnumerator(int64_t damage) {
  ShowTextOption(false, false, false);
  Draw(_numberFontPresenter, damage, FontType::Normal);
  engine::Steps shared = StartDamageCommoonAnimationEnumerator();
  co_yield shared;
}

engine::Steps InGameEffectTextView::StartDamageCommoonAnimationEnumerator() {
  // The last run left the group faded out and scaled down, so both are reset before the new
  // sequence starts.
  _rootCanvasGroup->SetAlpha(1);
  _rootRectTransform->SetLocalScale({StartDamageScale, StartDamageScale, StartDamageScale});
  InitializeTextAnimationSequence();
  // The number holds at scale 0.75 for 0.1 s, shrinks to 0.5 in 0.075 s, holds for 0.25 s and
  // fades in 0.25 s. The fade thus starts at 0.425 s and the whole takes 0.675 s.
  _textDirectionSeq.AppendInterval(StartDamageDuration)
      .Append(engine::tween::Scale(_rootRectTransform, EndDamageScale, ScaleDamageDuration).SetEase(engine::tween::Ease::OutQuad))
      .AppendInterval(EndScaleShowDamageInterval)
      .Append(engine::tween::Fade(_rootCanvasGroup, 0, StartDamageAnimationFadeDuration).SetEase(engine::tween::kDefaultEase));
  _textDirectionSeq.Play();
  std::shared_ptr<engine::CustomYieldInstruction> wait = _textDirectionSeq.WaitForCompletion();
  co_yield wait;
}

// Serves heal, MP and SP numbers alike; only the font differs.
engine::Steps InGameEffectTextView::ShowHealAnimationEnumerator(int64_t value, FontType fontType) {
  ShowTextOption(false, false, false);
  Draw(_numberFontPresenter, value, fontType);
  _rootCanvasGroup->SetAlpha(0);
  _rootRectTransform->SetLocalScale({HealTextScale, HealTextScale, HealTextScale});
  auto* moved = _rootCanvasGroup->transform();
  engine::Vector3 p = moved->localPosition();
  // Only y is moved to the start 100 below; x and z keep their values.
  moved->SetLocalPosition({p.x, HealStartPosY, p.z});
  InitializeTextAnimationSequence();
  // After 0.1 s the rise and the fade-in run together, because Join adds no time of its own. Then
  // come 0.25 s of rest and 0.25 s of fade-out, 0.85 s in all.
  _textDirectionSeq.AppendInterval(StartHealDuration)
      .Append(engine::tween::LocalMoveY(moved, 0, HealMoveTextDuration).SetEase(engine::tween::kDefaultEase))
      .Join(engine::tween::Fade(_rootCanvasGroup, 1, HealFadeInTextDuration).SetEase(engine::tween::kDefaultEase))
      .AppendInterval(HealIntervalTextDuration)
      .Append(engine::tween::Fade(_rootCanvasGroup, 0, HealFadeOutTextDuration).SetEase(engine::tween::kDefaultEase));
  _textDirectionSeq.Play();
  std::shared_ptr<engine::CustomYieldInstruction> wait = _textDirectionSeq.WaitForCompletion();
  co_yield wait;
}

void InGameEffectTextPresenter::Initialize() { _view->HideAlllImmediate(); }

void InGameEffectTextPresenter::SetCanvasIgnoreParentGroups(bool ignore) {
  _view->_rootCanvasGroup->SetIgnoreParentGroups(ignore);
}

// Runs one number at a time. A call during a running number logs an error, but the new number
// still wins and the old one is stopped.
engine::Steps InGameEffectTextPresenter::PlayTextEnumerator(engine::Steps animation) {
  engine::Coroutine old = _textAnimationCoroutine;
  if (old.IsRunning()) engine::Debug::LogError(CancelledAnimationError, this);
  // The new number is ours before the old one stops, so the old one's end cannot take the pop-up
  // back while it plays.
  engine::Coroutine mine = StartCoroutine(std::move(animation));
  _textAnimationCoroutine = mine;
  if (old.IsRunning()) StopCoroutine(old);
  co_yield mine;
  // A later call may have put its own coroutine here in the meantime. Clearing without the
  // comparison would report the pop-up as free while that newer number still plays.
  if (_textAnimationCoroutine == mine) _textAnimationCoroutine = {};
}

engine::Steps InGameEffectTextPresenter::ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical,
                                                                       bool isCurse) {
  // This is a plain function that returns steps, so the number is remembered at the call itself,
  // even if the steps are run later.
  Remember("damage", damage);
  return PlayTextEnumerator(_view->ShowDamageAnimationEnumerator(hitCount, damage, isCritical, isCurse));
}

engine::Steps InGameEffectTextPresenter::ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) {
  Remember("total", damage);
  return PlayTextEnumerator(_view->ShowTotalDamageAnimationEnumerator(damage, isCritical, isCurse));
}

engine::Steps InGameEffectTextPresenter::ShowDamageOnlyAnimationEnumerator(int64_t damage) {
  Remember("damage-only", damage);
  return PlayTextEnumerator(_view->ShowDamageOnlyAnimationEnumerator(damage));
}

engine::Steps InGameEffectTextPresenter::ShowHealAnimationEnumerator(int64_t heal) {
  Remember("heal", heal);
  return PlayTextEnumerator(_view->ShowHealAnimationEnumerator(heal, FontType::Heal));
}

engine::Steps InGameEffectTextPresenter::ShowMpRecoverAnimationEnumerator(int32_t mp) {
  Remember("mp", mp);
  return PlayTextEnumerator(_view->ShowHealAnimationEnumerator(mp, FontType::MpRecover));
}

engine::Steps InGameEffectTextPresenter::ShowSpBoostAnimationEnumerator(int32_t sp) {
  Remember("sp", sp);
  return PlayTextEnumerator(_view->ShowHealAnimationEnumerator(sp, FontType::SpBoost));
}

void InGameEffectTextPresenter::OnDisable() {
  // Stopping the coroutine ends only the wait, so the sequence is killed separately. The emptied
  // handle then makes IsAvailable true.
  if (_view) _view->StopTextAnimationSequence();
  if (_textAnimationCoroutine.IsRunning()) StopCoroutine(_textAnimationCoroutine);
  _textAnimationCoroutine = {};
}

}  // namespace Ludra
