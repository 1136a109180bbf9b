#pragma once
// The legacy animation component: named clip states played on the object, each with its own
// time, speed and wrap mode. Playing states advance once per frame in the Update phase (after
// the behaviours' Update), sample their clip onto the object and raise the events they pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"

namespace engine {

class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  // Play time in seconds; it is not wrapped, so a looping clip shows Repeat(time, length).
  float time() const { return static_cast<float>(time_); }
  void SetTime(float t) {
    time_ = t;
    fresh_ = true;
  }
  float normalizedTime() const {
    float l = length();
    return l > 0 ? time() / l : 0;
  }
  void SetNormalizedTime(float t) { SetTime(t * length()); }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  float weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e) {
    enabled_ = e;
    if (e) fresh_ = true;
  }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode m) { wrap_ = m; }
  float length() const { return clip_ ? clip_->length() : 0; }
  // The clip time the state shows now.
  float ShownTime() const;

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  double time_ = 0;  // kept in double so that long plays stay frame-exact
  float speed_ = 1;
  float weight_ = 1;
  bool enabled_ = false;
  bool fresh_ = true;  // events exactly at the current time are still due
  WrapMode wrap_ = WrapMode::Default;
};

class Animation : public MonoBehaviour {
 public:
  Animation() = default;
  Animation(const Animation& o);

  // The default clip (also added as a state under its name).
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> c);
  bool playAutomatically() const { return play_automatically_; }
  void SetPlayAutomatically(bool v) { play_automatically_ = v; }
  // The wrap mode of states whose own mode is Default (then the clip's mode applies).
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode m) { wrap_ = m; }

  void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  void AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) AddClip(clip, clip->name());
  }
  void RemoveClip(const std::string& name);
  int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
  AnimationState* GetState(const std::string& name);
  AnimationState* operator[](const std::string& name) { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Plays the default clip / the named state and stops the others. The state's time is kept
  // (a stopped state stands at 0). False when there is no such state.
  bool Play();
  bool Play(const std::string& name);
  void Stop();  // every state: stopped and rewound
  void Stop(const std::string& name);
  void Rewind(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;
  // Applies the playing states at their current times now.
  void Sample();

  // Events of the playing clips also reach these listeners (after the object's message handlers).
  int32_t AddEventListener(std::function<void(const AnimationEvent&)> fn) { return listeners_.Add(std::move(fn)); }
  void RemoveEventListener(int32_t id) { listeners_.Remove(id); }

  void Start() override;
  // Advances the playing states by `dt` seconds (the engine calls it every frame).
  void Advance(float dt);

 private:
  WrapMode EffectiveWrap(const AnimationState& s) const;
  std::shared_ptr<AnimationClip> clip_;
  bool play_automatically_ = true;
  WrapMode wrap_ = WrapMode::Default;
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool registered_ = false;
  AnimationEventListeners listeners_;
  void Register();
};

}  // namespace engine
