/*
 * Turns short descriptions of motion into tweens and manages their lifetime. The blink and float
 * behaviours keep the handle of the running tween and kill it before making another, so two tweens
 * from one behaviour do not write the same property. The canvas-group functions are stateless
 * helpers. The alpha fader uses no tween: it keeps its progress in a shared state block that a
 * per-frame subscription advances and applies.
 */
#include "client/ui/framework/widgets/tween_helpers.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace tw = engine::tween;

namespace {
// Reads the colour and writes it back with a new alpha, so red, green and blue survive. A null
// list and empty references are skipped.
void SetAlphaOfAll(const GraphicList* graphics, float v) {
  if (!graphics) return;
  for (const auto& g : *graphics)
    if (g) {
      engine::Color c = g->color();
      c.a = v;
      g->SetColor(c);
    }
}
// The lambdas keep the pointer to the list, not a copy, so the list must stay at its address while
// the sequence runs. Both legs have fixed start values: a graphic at alpha 0.1 jumps to 1 when the
// blink begins.
tw::Sequence Blink(const GraphicList* graphics, tw::Ease in, tw::Ease out) {
  auto s = tw::Tweens::NewSequence();
  s.Append(tw::FromTo(
               1.0f, 0.4f, [graphics](float v) { SetAlphaOfAll(graphics, v); }, 1.0f)
               .SetEase(in));
  s.Append(tw::FromTo(
               0.4f, 1.0f, [graphics](float v) { SetAlphaOfAll(graphics, v); }, 1.0f)
               .SetEase(out));
  // Restart does not show a jump, because the second leg ends at alpha 1, where the first begins.
  s.SetLoops(-1, tw::LoopType::Restart);
  return s;
}
// One leg is enough because Yoyo plays it backwards on the next loop. The time is for one leg, so
// 0.75 s means 1.5 s there and back.
tw::Tween Fluffy(engine::Transform* t, engine::Vector3 endPos, float seconds) {
  return tw::LocalMove(t, endPos, seconds, false).SetEase(tw::Ease::OutQuad).SetLoops(-1, tw::LoopType::Yoyo);
}
}  // namespace

tw::Sequence TweenSequenceFactory::CreateBlinkSequence(const GraphicList* g) {
  return Blink(g, tw::Ease::InCubic, tw::Ease::OutCubic);
}
tw::Sequence TweenSequenceFactory::CreateGachaAppealTextBlinkSequence(const GraphicList* g) {
  return Blink(g, tw::Ease::InQuart, tw::Ease::OutQuart);
}
tw::Tween TweenSequenceFactory::CreateFluffySequence(engine::Transform* t, engine::Vector3 endPos) {
  return Fluffy(t, endPos, 0.75f);
}
tw::Tween TweenSequenceFactory::CreateMyPageArrowFluffySequence(engine::Transform* t, engine::Vector3 endPos) {
  return Fluffy(t, endPos, 0.55f);
}

// Merges the single graphic into the list, since the blink reads only the list. The pointer check
// keeps a graphic wired in both fields from being listed twice.
void LudraBlink::Awake() {
  if (_graphic && std::none_of(_graphics.begin(), _graphics.end(), [&](auto& g) { return g.get() == _graphic.get(); }))
    _graphics.push_back(_graphic);
}

void LudraBlink::Start() {
  if (_playOnStart) StartBlink();
}

// Can be called while a blink is running: the old sequence is killed first and the new one starts
// from alpha 1.
void LudraBlink::StartBlink() {
  TweenSequenceFactory::KillSafe(_sequence);
  _sequence = {};
  switch (_blinkType) {
    case BlinkType::Normal: _sequence = TweenSequenceFactory::CreateBlinkSequence(&_graphics); break;
    case BlinkType::GachaAppealText: _sequence = TweenSequenceFactory::CreateGachaAppealTextBlinkSequence(&_graphics); break;
    // An unknown type leaves the handle empty, so return before SetTarget is called on it.
    default: return;
  }
  _sequence.SetTarget(static_cast<const engine::Object*>(this));
}

// The graphics keep the alpha they had at this moment; nothing sets them back to 1.
void LudraBlink::CleartBlink() {
  TweenSequenceFactory::KillSafe(_sequence);
  _sequence = {};
}

void LudraFluffy::StartFluffy() {
  TweenSequenceFactory::KillSafe(_sequence);
  _sequence = {};
  // Checked after the kill, so calling this with both offsets at zero stops a running motion and
  // starts none.
  if (_animationOffsetX == 0 && _animationOffsetY == 0) return;
  engine::Transform* t = _transform ? _transform.get() : transform();
  engine::Vector3 p = t->localPosition();
  // Measured from the current local position: x 10 with offset 30 ends at 40. The end point's z is
  // 0 whatever the start z is.
  engine::Vector3 end{p.x + _animationOffsetX, p.y + _animationOffsetY, 0};
  switch (_fluffyType) {
    case FluffyType::Normal: _sequence = TweenSequenceFactory::CreateFluffySequence(t, end); break;
    case FluffyType::MyPageArrow: _sequence = TweenSequenceFactory::CreateMyPageArrowFluffySequence(t, end); break;
    default: break;
  }
}

// Raycasts are switched together with alpha because a group at alpha 0 would otherwise still catch
// taps meant for what lies behind it.
void CanvasGroupUtility::SetCanvasGroupActive(engine::CanvasGroup* group, bool isActive) {
  if (!group) {
    Zel::Common::DebugLog::LogError("[CanvasGroupUtility.SetCanvasGroupActive] canvas group is missing");
    return;
  }
  group->SetAlpha(isActive ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(isActive);
}

// Leaves raycast blocking as it was, so a group hidden this way can still take input.
void CanvasGroupUtility::SetCanvasGroupAlphaActive(engine::CanvasGroup* group, bool isActive) {
  if (!group) {
    Zel::Common::DebugLog::LogError("[CanvasGroupUtility.SetCanvasGroupAlphaActive] canvas group is missing");
    return;
  }
  group->SetAlpha(isActive ? 1.0f : 0.0f);
}

bool CanvasGroupUtility::IsCanvasGroupActive(const engine::CanvasGroup* group) {
  if (!group) {
    Zel::Common::DebugLog::LogError("[CanvasGroupUtility.IsCanvasGroupActive] canvas group is missing");
    return false;
  }
  // The exact comparison works because the setters above write exactly 1. A group in the middle of
  // a fade, at 0.999 for example, counts as inactive.
  return group->alpha() == 1.0f;
}

// The search starts at the object itself and climbs through its parents, so the nearest canvas
// wins. A null object gives null.
engine::Canvas* CanvasGroupUtility::GetCanvas(const engine::GameObject* obj) {
  for (const engine::Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<engine::Canvas>()) return c;
  return nullptr;
}

engine::Vector2 CanvasGroupUtility::GetCanvasSize(const engine::GameObject* obj) {
  engine::Canvas* c = GetCanvas(obj);
  // A zero size stands for no canvas found, so check it before dividing by it.
  return c ? c->rectTransform()->sizeDelta() : engine::Vector2{};
}

namespace {
// The time applies to each leg, so the whole fade takes twice as long. The callbacks are captured
// by value because they run after this function has returned.
tw::Sequence Fade(engine::CanvasGroup* group, float time, float first, float second, std::function<void()> middle,
                  std::function<void()> end) {
  auto s = tw::Tweens::NewSequence();
  s.Append(tw::Fade(group, first, time));
  s.AppendCallback([middle] { Zel::Common::SafeCall(middle); });
  s.Append(tw::Fade(group, second, time));
  s.AppendCallback([end] { Zel::Common::SafeCall(end); });
  return s;
}
}  // namespace

// Goes to alpha 0 first, so the middle callback runs while the group is invisible and can change
// its content unseen.
tw::Sequence CanvasGroupUtility::FadeIn(engine::CanvasGroup* g, float t, std::function<void()> a, std::function<void()> c) {
  return Fade(g, t, 0, 1, std::move(a), std::move(c));
}
// Here the middle callback runs at full alpha, and the final one once the group is invisible.
tw::Sequence CanvasGroupUtility::FadeOut(engine::CanvasGroup* g, float t, std::function<void()> a, std::function<void()> c) {
  return Fade(g, t, 1, 0, std::move(a), std::move(c));
}

GraphicAlphaFader::GraphicAlphaFader(engine::MonoBehaviour* mono, engine::Graphic* graphic)
    : _mono(mono), s_(std::make_shared<State>()) {
  s_->graphic = graphic;
  if (graphic) s_->afterColor = s_->beforeColor = graphic->color();
  // The subscription must not own the state: with a weak pointer it does nothing once the fader is
  // gone, even if the behaviour lives on.
  std::weak_ptr<State> weak = s_;
  if (mono)
    engine::rx::UpdateAsObservable(mono)
        .Subscribe([weak](const engine::rx::Unit&) {
          auto s = weak.lock();
          // Both times start at 0, so the fader stays idle until SetAlphaFade gives it a positive
          // time.
          if (!s || s->updateTime >= s->time) return;
          s->updateTime += engine::Time::deltaTime();
          GraphicAlphaFader::Apply(*s);
        })
        .AddTo(mono);
}

// Starts from the colour shown now, so a fade begun in the middle of another continues without a
// jump. Only alpha differs between the two end colours.
void GraphicAlphaFader::SetAlphaFade(float alpha, float time) {
  if (!s_->graphic) return;
  s_->beforeColor = s_->graphic->color();
  s_->afterColor = s_->beforeColor;
  s_->afterColor.a = alpha;
  s_->time = time;
  s_->updateTime = 0;
  // Applies the first step at once; with a time of 0 this already sets the final alpha, and no
  // frame is needed.
  UpdateColor();
}

void GraphicAlphaFader::UpdateColor() { Apply(*s_); }

void GraphicAlphaFader::Apply(State& s) {
  if (!s.graphic) return;
  // Keeps the division below away from zero.
  if (s.time <= 0) {
    s.graphic->SetColor(s.afterColor);
    return;
  }
  // The last frame usually overshoots, and the clamp makes it land on the end colour. With time
  // 0.2 and 0.1 elapsed, k is 0.5, so a fade from 1 to 0 shows 0.5.
  float k = std::clamp(s.updateTime / s.time, 0.0f, 1.0f);
  const engine::Color &a = s.beforeColor, &b = s.afterColor;
  s.graphic->SetColor({a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k});
}

}  // namespace Ludra
