#pragma once
// Plays animation clips on an animator through its playable graph, without a state machine.
//
// Single layer (`PlayableApiControllerBase`): a two-input mixer is the source of the graph's
// first output; input 0 is the current clip, input 1 the previous clip while a cross-fade runs.
// Several layers (`PlayableApiMultipleLayerControllerBase`): one such mixer per layer under a
// layer mixer (later layers over earlier ones by weight) that feeds an output of its own.
//
// Timing: cross-fades run on `engine::Time::timeSinceLevelLoad()` as a step sequence on the
// controller: the old clip's weight is 1 when the fade starts (inside the call), then
// remaining / length once per frame after the behaviours' Update, and 0 from the fade's end on.
// The clips' own times are advanced by the animator's graph in the Update phase, after the
// controller's Update; the end listener is therefore called from the frame after the one whose
// advance reached the clip's length, and on every frame after that until another clip plays.
// Plays before `Initialize` (on an invalid graph) do nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"
#include "engine/steps.h"

namespace Ludra {

using AnimationClipRef = std::shared_ptr<engine::AnimationClip>;

class PlayableApiControllerBase : public Zel::Common::MonoBase {
 public:
  ~PlayableApiControllerBase() override;

  std::vector<AnimationClipRef> ClipList;
  bool IsPause = false;
  float PlayingAnimationLength = 0;
  std::function<void(AnimationClipRef)> OnEndAnimationListener;
  bool IsPlaying() const { return _graph.IsValid() && _graph.IsPlaying(); }

  virtual void Initialize(engine::Animator* animator);
  // `ClipList` becomes every animation clip (".anim" document) of the built-in resources below
  // `path`, subfolders included, in path order; the work is done in the sequence's first step. A
  // malformed clip is logged and left out; a clip without a name takes its file's.
  virtual engine::Steps LoadAnimationClipInAppEnumerator(std::string path);
  virtual void OnUpdate();
  virtual AnimationClipRef GetAnimationClip(const std::string& clipName) const;
  virtual void Play(const std::string& clipName);
  virtual void Play(AnimationClipRef clip, std::optional<float> evaluateTime);
  virtual void Stop();
  virtual void SetPause(bool pause);
  virtual void CrossFade(const std::string& clipName, float fadeLength);
  virtual void CrossFade(AnimationClipRef clip, float fadeLength);

  // Read by tests and by the characters built on the controller.
  engine::PlayableGraph graph() const { return _graph; }
  engine::AnimationMixerPlayable mixer() const { return _mixer; }
  engine::AnimationClipPlayable currentPlayable() const { return _currentPlayable; }
  engine::AnimationClipPlayable prePlayable() const { return _prePlayable; }
  bool IsCrossFading() const { return static_cast<bool>(_playCrossFadeAnimationCoroutine); }

  void Update() override { OnUpdate(); }
  void OnDestroy() override;

 protected:
  engine::Steps PlayCrossFadeAnimationEnumerator(AnimationClipRef clip, float fadeLength);

  engine::PlayableGraph _graph;
  engine::AnimationMixerPlayable _mixer;
  engine::AnimationClipPlayable _currentPlayable;
  engine::AnimationClipPlayable _prePlayable;
  engine::Coroutine _playCrossFadeAnimationCoroutine;
  double _pauseAnimationTime = 0;
};

class PlayableApiMultipleLayerControllerBase : public Zel::Common::MonoBase {
 public:
  // The output the layers feed, beside the animator's own output 0.
  static constexpr const char* kLayerOutputName = "MultipleLayerOutput";

  ~PlayableApiMultipleLayerControllerBase() override;

  bool IsPause = false;
  std::vector<std::function<void(AnimationClipRef)>> OnEndAnimationListener;

  virtual void Initialize(engine::Animator* animator, int32_t layerMax);
  virtual void OnUpdate();
  void SetAnimationClipList(std::vector<AnimationClipRef> list) { _clipList = std::move(list); }
  // Loads one clip through the resource manager (owned by this object) and adds it when it came.
  virtual void LoadAnimationClip(const std::string& clipFilePath, std::function<void()> ended);
  // The first clip named like the file-name part of `clipFilePath`.
  virtual AnimationClipRef GetAnimationClip(const std::string& clipFilePath) const;
  virtual void Play(int32_t index, const std::string& clipName, bool isPause);
  virtual void Pause(int32_t index, bool isOn);
  virtual void Play(int32_t index, AnimationClipRef clip, bool isPause);
  virtual void Stop();
  virtual void SetPause(bool pause) { IsPause = pause; }
  virtual void CrossFade(int32_t index, const std::string& clipName, bool isPause, float fadeLength);
  virtual void CrossFade(int32_t index, AnimationClipRef clip, bool isPause, float fadeLength);

  bool IsCurrentPlayableValid(int32_t index) const;
  AnimationClipRef GetCurrentPlayableClip(int32_t index) const;
  int32_t layerMax() const { return _layerMax; }
  const std::vector<AnimationClipRef>& clipList() const { return _clipList; }
  engine::PlayableGraph graph() const { return _graph; }
  engine::AnimationMixerPlayable mixer(int32_t index) const { return _mixer[index]; }
  engine::AnimationLayerMixerPlayable layerMixer() const { return _layerMixer; }
  engine::AnimationClipPlayable currentPlayable(int32_t index) const { return _currentPlayable[index]; }
  engine::AnimationClipPlayable prePlayable(int32_t index) const { return _prePlayable[index]; }

  void Update() override { OnUpdate(); }
  void OnDestroy() override;

 protected:
  bool ValidLayer(int32_t index) const { return index >= 0 && index < _layerMax; }
  engine::Steps PlayCrossFadeAnimationEnumerator(int32_t index, AnimationClipRef clip, bool isPause, float fadeLength);

  engine::PlayableGraph _graph;
  std::vector<engine::AnimationMixerPlayable> _mixer;
  engine::AnimationLayerMixerPlayable _layerMixer;
  std::vector<engine::AnimationClipPlayable> _currentPlayable;
  std::vector<engine::AnimationClipPlayable> _prePlayable;
  std::vector<engine::Coroutine> _playCrossFadeAnimationCoroutine;
  std::vector<float> _playingAnimationLength;
  std::vector<AnimationClipRef> _clipList;
  int32_t _layerMax = 0;
};

// Plays one clip on an effect object with a single-layer controller.
struct EffectAnimationUtility {
  static void SetAnimation(engine::GameObject* effect, AnimationClipRef clip);
};

}  // namespace Ludra
