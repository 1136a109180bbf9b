/*
 * Moves named clip states through time and writes the sampled values onto the component's game
 * object. Play enables one state and registers the component with a shared per-frame driver, which
 * then calls Advance with the frame's delta time. Advance steps the clock of each enabled state,
 * applies its clip, raises the events passed and switches off a state that has run out. State
 * times stay unwrapped and are folded by the wrap mode only for sampling.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/frame_driver.h"
#include "engine/time.h"

namespace engine {

namespace {

// Made at static initialisation: its reset then stands where it always did among the others.
detail::FrameDriver<Animation>& D() {
  static detail::FrameDriver<Animation> d{[](Animation& a) { a.Advance(Time::deltaTime()); }};
  return d;
}

// Calling D() from a namespace-scope initialiser builds the driver early; otherwise the first
// Register would build it.
const bool kRegistered = (D(), true);

}  // namespace

float AnimationState::ShownTime() const {
  WrapMode m = wrap_ == WrapMode::Default && clip_ ? clip_->wrapMode() : wrap_;
  return AnimationClip::Wrap(m, time(), length());
}

// States are cloned, so the copy has its own times and enabled flags, while the clips stay shared.
// Listeners are not copied, and registered_ starts false, so the copy joins the driver on its own
// first Play.
Animation::Animation(const Animation& o)
    : MonoBehaviour(o), clip_(o.clip_), play_automatically_(o.play_automatically_), wrap_(o.wrap_) {
  for (const auto& s : o.states_) {
    auto c = std::make_unique<AnimationState>(*s);
    states_.push_back(std::move(c));
  }
}

void Animation::Register() {
  (void)kRegistered;
  if (registered_) return;
  registered_ = true;
  D().Add(this);
}

void Animation::SetClip(std::shared_ptr<AnimationClip> c) {
  clip_ = std::move(c);
  if (clip_ && !GetState(clip_->name())) AddClip(clip_, clip_->name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  if (!clip) return;
  // A known name only gets a new clip: its time, speed and enabled flag carry on.
  if (AnimationState* s = GetState(name)) {
    s->clip_ = std::move(clip);
    return;
  }
  auto s = std::make_unique<AnimationState>();
  s->name_ = name;
  s->clip_ = std::move(clip);
  states_.push_back(std::move(s));
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name_ == name; });
}

AnimationState* Animation::GetState(const std::string& name) {
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

bool Animation::Play() { return clip_ ? Play(clip_->name()) : false; }

bool Animation::Play(const std::string& name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (auto& s : states_)
    if (s.get() != target && s->enabled_) {
      s->enabled_ = false;
      s->time_ = 0;
    }
  // A state that already plays is left alone. SetEnabled would set fresh_ and raise an event at
  // the current time a second time.
  if (!target->enabled_) target->SetEnabled(true);
  Register();
  return true;
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled_ = false;
    s->time_ = 0;
  }
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled_ = false;
    s->time_ = 0;
  }
}

void Animation::Rewind(const std::string& name) {
  if (AnimationState* s = GetState(name)) s->SetTime(0);
}

bool Animation::IsPlaying(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name_ == name) return s->enabled_;
  return false;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  if (s.wrap_ != WrapMode::Default) return s.wrap_;
  if (wrap_ != WrapMode::Default) return wrap_;
  return s.clip_ ? s.clip_->wrapMode() : WrapMode::Default;
}

void Animation::Sample() {
  for (auto& s : states_) {
    if (!s->enabled_ || !s->clip_) continue;
    AnimationClip::Values v;
    s->clip_->Evaluate(AnimationClip::Wrap(EffectiveWrap(*s), s->time(), s->length()), v);
    AnimationClip::Apply(gameObject(), v);
  }
}

void Animation::Start() {
  if (play_automatically_ && clip_) Play();
}

void Animation::Advance(float dt) {
  Ref<Animation> self(this);
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState* s = states_[i].get();
    if (!s->enabled_ || !s->clip_) continue;
    const WrapMode mode = EffectiveWrap(*s);
    const float len = s->length();
    const double before = s->time_;
    const bool fresh = s->fresh_;
    // Cleared before any handler runs, so that a SetTime made inside a handler sets it again for
    // the next frame.
    s->fresh_ = false;
    s->time_ = before + static_cast<double>(dt) * s->speed_;
    const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    bool ended = false;
    // With length 2, speed 1 and a time going from 1.75 to 2.25, the state ends; sampling clamps
    // to 2, so the last pose is still applied before the rewind. A zero step never ends a forward
    // state.
    if (!looping && mode != WrapMode::ClampForever && len >= 0 &&
        ((s->speed_ >= 0 && s->time_ >= len && dt * s->speed_ != 0) || (s->speed_ < 0 && s->time_ <= 0)))
      ended = true;
    AnimationClip::Values v;
    s->clip_->Evaluate(AnimationClip::Wrap(mode, s->time(), len), v);
    AnimationClip::Apply(gameObject(), v);
    // Applying values runs component code that may destroy this component; no member may be
    // touched after that.
    if (!self) return;
    if (s->speed_ >= 0 && dt > 0) {
      const auto events = s->clip_->EventsBetween(before, s->time_, mode == WrapMode::Loop, fresh);
      auto clip = s->clip_;  // the events stay valid even if a handler changes the clips
      for (const AnimationEvent* e : events) {
        DispatchAnimationEvent(gameObject(), *e);
        if (!self) return;
        listeners_.Invoke(*e, this);
        if (!self) return;
        // A handler may have removed or shifted states, so s is used again only while it still
        // sits in slot i. Otherwise the later states wait for the next frame.
        if (i >= states_.size() || states_[i].get() != s) return;
      }
    }
    if (ended) {
      // A clip that plays once stops at its end and rewinds.
      s->enabled_ = false;
      s->time_ = 0;
    }
  }
}

}  // namespace engine
