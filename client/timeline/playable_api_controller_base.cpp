/*
 * Plays and cross-fades animation clips by wiring clip playables into two-input mixers on an
 * animator's graph. Initialize must come first, since it takes the graph and builds the mixers;
 * Play then puts a clip on input 0, while CrossFade moves the running clip to input 1 and starts a
 * coroutine that shifts the weights frame by frame. OnUpdate reports clips that have reached their
 * length to the end listeners. The layered controller keeps the same state once per layer, in
 * vectors indexed by layer. A small helper at the end sets up a single-layer controller on an
 * effect object.
 */
#include "client/timeline/playable_api_controller_base.h"

#include <algorithm>
#include <filesystem>

#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

namespace {

float FadeWeight(float endTime, float fadeLength, bool& finished) {
  const float remaining = endTime - engine::Time::timeSinceLevelLoad();
  finished = !(remaining > 0);
  if (finished) return 0;
  return std::clamp(remaining / fadeLength, 0.0f, 1.0f);
}

// "motion/a/walk" gives "walk", and a path without a slash is returned whole. An extension stays
// part of the name.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- single layer ------------------------------------------------------------------------------

PlayableApiControllerBase::~PlayableApiControllerBase() = default;

// Stops the graph while its source is exchanged; it runs again with the next Play or CrossFade.
// The animator's graph must already have an output 0, because the mixer is attached to it here.
void PlayableApiControllerBase::Initialize(engine::Animator* animator) {
  _graph = animator->playableGraph();
  _graph.Stop();
  IsPause = false;
  PlayingAnimationLength = 0;
  _pauseAnimationTime = 0;
  _mixer = engine::AnimationMixerPlayable::Create(_graph, 2, true);
  _graph.GetOutput(0).SetSourcePlayable(_mixer);
  animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
}

// The path is taken by value because a coroutine's frame keeps its own copy of such a parameter,
// while a reference could dangle once the caller returns.
engine::Steps PlayableApiControllerBase::LoadAnimationClipInAppEnumerator(std::string path) {
  std::vector<AnimationClipRef> clips;
  for (const std::string& file : engine::Resources::List(path)) {
    const std::filesystem::path p(file);
    if (p.extension() != ".anim") continue;
    std::string error;
    AnimationClipRef clip;
    // The clip stays null both when the text cannot be loaded and when it cannot be parsed, so one
    // check below covers both. Only the parser is handed the error string, so an unloadable file
    // is logged with an empty reason.
    if (auto text = engine::Resources::LoadText(file)) clip = engine::AnimationClip::FromJson(*text, &error);
    if (!clip) {
      engine::Debug::LogError("PlayableApiController: cannot read the animation clip " + file + ": " + error, this);
      continue;
    }
    // Lookup goes by name, so a nameless clip could not be asked for; "motion/b.anim" becomes "b".
    if (clip->name().empty()) clip->SetName(p.stem().string());
    clips.push_back(std::move(clip));
  }
  // The list is replaced in one move after the loop, so the old clips stay available until the new
  // list is complete.
  ClipList = std::move(clips);
  // This statement makes the function a coroutine; there is no yield before it, so the whole load
  // runs in one step.
  co_return;
}

// The match is exact and the first clip wins when names repeat. Null entries are skipped because
// the list is public and may be filled from outside.
AnimationClipRef PlayableApiControllerBase::GetAnimationClip(const std::string& clipName) const {
  for (const auto& c : ClipList)
    if (c && c->name() == clipName) return c;
  return nullptr;
}

// An unknown name is logged and leaves the running clip untouched, since nothing is torn down
// before the lookup succeeds.
void PlayableApiControllerBase::Play(const std::string& clipName) {
  if (!_graph.IsValid()) return;
  AnimationClipRef clip = GetAnimationClip(clipName);
  if (!clip) {
    engine::Debug::LogError("PlayableApiController: no animation clip named " + clipName, this);
    return;
  }
  Play(clip, std::nullopt);
}

// A hard cut: both old playables are destroyed and both mixer inputs freed before the new clip is
// connected with full weight. Passing the clip that is already playing restarts it, as a new
// playable is always created.
void PlayableApiControllerBase::Play(AnimationClipRef clip, std::optional<float> evaluateTime) {
  if (!_graph.IsValid() || !clip) return;
  if (_currentPlayable.IsValid()) _currentPlayable.Destroy();
  _mixer.DisconnectInput(0);
  _mixer.DisconnectInput(1);
  if (_prePlayable.IsValid()) _prePlayable.Destroy();
  PlayingAnimationLength = clip->length();
  _currentPlayable = engine::AnimationClipPlayable::Create(_graph, clip);
  _mixer.ConnectInput(0, _currentPlayable, 0);
  _mixer.SetInputWeight(1, 0);
  _mixer.SetInputWeight(0, 1);
  // A pause belongs to the clip it was set on; left on, OnUpdate would hold the new clip at the
  // old clip's stored time.
  IsPause = false;
  _graph.Evaluate(evaluateTime.value_or(0));
  _graph.Play();
}

void PlayableApiControllerBase::Stop() {
  if (_graph.IsValid() && _graph.IsPlaying()) _graph.Stop();
}

// Pausing does not stop the graph. It stores the clip's current time, and OnUpdate writes that
// time back on each update, undoing what the graph advanced in between. Without a valid clip the
// stored time is 0.
void PlayableApiControllerBase::SetPause(bool pause) {
  IsPause = pause;
  _pauseAnimationTime = pause && _currentPlayable.IsValid() ? _currentPlayable.GetTime() : 0;
}

// With no current clip there is nothing to fade from, so the call does nothing, whereas an unknown
// name is logged.
void PlayableApiControllerBase::CrossFade(const std::string& clipName, float fadeLength) {
  AnimationClipRef clip = GetAnimationClip(clipName);
  if (!clip) {
    engine::Debug::LogError("PlayableApiController: no animation clip to cross-fade to named " + clipName, this);
    return;
  }
  if (_currentPlayable.IsValid()) CrossFade(clip, fadeLength);
}

// Only one fade runs at a time. If A to B is interrupted by a fade to C, A is destroyed, B becomes
// the outgoing clip and starts again at weight 1, whatever weight it had reached.
void PlayableApiControllerBase::CrossFade(AnimationClipRef clip, float fadeLength) {
  if (!_graph.IsValid() || !clip) return;
  if (_playCrossFadeAnimationCoroutine) StopCoroutine(_playCrossFadeAnimationCoroutine);
  _playCrossFadeAnimationCoroutine = {};
  engine::Coroutine started = StartCoroutine(PlayCrossFadeAnimationEnumerator(std::move(clip), fadeLength));
  // A fade of length 0 ends inside the call and has already cleared its handle.
  if (started.IsRunning()) _playCrossFadeAnimationCoroutine = started;
}

engine::Steps PlayableApiControllerBase::PlayCrossFadeAnimationEnumerator(AnimationClipRef clip, float fadeLength) {
  // Both inputs are freed first because the current clip moves from input 0 to input 1 and the
  // older clip is about to be destroyed.
  _mixer.DisconnectInput(0);
  _mixer.DisconnectInput(1);
  if (_prePlayable.IsValid()) _prePlayable.Destroy();
  // The outgoing playable is kept, not recreated, so it goes on from its present time while it
  // fades.
  _prePlayable = _currentPlayable;
  PlayingAnimationLength = clip->length();
  _currentPlayable = engine::AnimationClipPlayable::Create(_graph, clip);
  _mixer.ConnectInput(1, _prePlayable, 0);
  _mixer.ConnectInput(0, _currentPlayable, 0);
  // A fade may be requested after Stop, so the graph is started here.
  _graph.Play();
  // The end is fixed once, so the fade's length does not depend on the frame rate. A fade of 0.2
  // begun at 5.0 gives the old clip 0.75 and the new one 0.25 at 5.05.
  const float endTime = engine::Time::timeSinceLevelLoad() + fadeLength;
  for (;;) {
    bool finished = false;
    const float w = FadeWeight(endTime, fadeLength, finished);
    _mixer.SetInputWeight(1, w);
    _mixer.SetInputWeight(0, 1 - w);
    // The test comes after the weights are written, so the last pass still sets exactly 0 and 1.
    if (finished) break;
    co_yield engine::NextFrame{};
  }
  // IsCrossFading reads this handle, so clearing it is what reports the end of the fade.
  _playCrossFadeAnimationCoroutine = {};
}

void PlayableApiControllerBase::OnUpdate() {
  if (!_graph.IsValid()) return;
  // The paused time is restored before the end check, so that check sees the held time. A clip
  // paused short of its length does not reach the listener.
  if (IsPause && _currentPlayable.IsValid()) _currentPlayable.SetTime(_pauseAnimationTime);
  if (_graph.IsPlaying() && _currentPlayable.IsValid() && _currentPlayable.GetTime() >= PlayingAnimationLength)
    Zel::Common::ActionExtensions::SafeCall(OnEndAnimationListener, _currentPlayable.GetAnimationClip());
}

// The graph came from the animator, but this controller destroys it along with itself.
void PlayableApiControllerBase::OnDestroy() {
  if (_graph.IsValid()) _graph.Destroy();
}

// ---- several layers ----------------------------------------------------------------------------

PlayableApiMultipleLayerControllerBase::~PlayableApiMultipleLayerControllerBase() = default;

// Sizes every per-layer vector to the same count, which is what lets ValidLayer guard them all; a
// negative count becomes 0 layers. The end listeners are emptied too, so they have to be set after
// this call.
void PlayableApiMultipleLayerControllerBase::Initialize(engine::Animator* animator, int32_t layerMax) {
  _graph = animator->playableGraph();
  _graph.Stop();
  IsPause = false;
  _layerMax = std::max(layerMax, 0);
  _mixer.assign(_layerMax, {});
  _currentPlayable.assign(_layerMax, {});
  _prePlayable.assign(_layerMax, {});
  _playCrossFadeAnimationCoroutine.assign(_layerMax, {});
  _playingAnimationLength.assign(_layerMax, 0);
  OnEndAnimationListener.assign(_layerMax, {});
  _layerMixer = engine::AnimationLayerMixerPlayable::Create(_graph, _layerMax);
  for (int32_t i = 0; i < _layerMax; ++i) {
    _mixer[i] = engine::AnimationMixerPlayable::Create(_graph, 2, true);
    _layerMixer.ConnectInput(i, _mixer[i], 1);
  }
  engine::PlayableOutput out = engine::AnimationPlayableOutput::Create(_graph, kLayerOutputName, animator);
  out.SetSourcePlayable(_layerMixer);
  animator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
}

// The clip may arrive after this object is gone, so the callback holds a Ref and checks it instead
// of using a raw this. The ended callback runs in either case, also when no clip came, so a caller
// who needs the clip must look it up.
void PlayableApiMultipleLayerControllerBase::LoadAnimationClip(const std::string& clipFilePath, std::function<void()> ended) {
  engine::Ref<PlayableApiMultipleLayerControllerBase> self(this);
  Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClip(clipFilePath, gameObject(),
                                                               [self, ended](Zel::ResourceControl::AnimationClip* c) {
                                                                 if (auto* me = self.get(); me && c && c->clip)
                                                                   me->_clipList.push_back(c->clip);
                                                                 Zel::Common::ActionExtensions::SafeCall(ended);
                                                               });
}

// Only the last path part is compared, so "x/walk" and "y/walk" find the same clip. The clip's own
// name must equal that part, including any extension written in the path.
AnimationClipRef PlayableApiMultipleLayerControllerBase::GetAnimationClip(const std::string& clipFilePath) const {
  const std::string name = FileNamePart(clipFilePath);
  for (const auto& c : _clipList)
    if (c && c->name() == name) return c;
  return nullptr;
}

void PlayableApiMultipleLayerControllerBase::Play(int32_t index, const std::string& clipName, bool isPause) {
  if (!_graph.IsValid()) return;
  AnimationClipRef clip = GetAnimationClip(clipName);
  if (!clip) {
    engine::Debug::LogError("PlayableApiMultipleLayerController: no animation clip named " + clipName, this);
    return;
  }
  Play(index, clip, isPause);
}

// Replaces the clip of one layer and leaves the clips and weights of the others alone. An index
// outside the layers does nothing.
void PlayableApiMultipleLayerControllerBase::Play(int32_t index, AnimationClipRef clip, bool isPause) {
  if (!_graph.IsValid() || !clip || !ValidLayer(index)) return;
  if (_currentPlayable[index].IsValid()) _currentPlayable[index].Destroy();
  _mixer[index].DisconnectInput(0);
  _mixer[index].DisconnectInput(1);
  if (_prePlayable[index].IsValid()) _prePlayable[index].Destroy();
  _playingAnimationLength[index] = clip->length();
  _currentPlayable[index] = engine::AnimationClipPlayable::Create(_graph, clip);
  // Speed 0 holds the new clip at its start while the graph runs on for the other layers; Pause
  // with false lets it go.
  if (isPause) _currentPlayable[index].SetSpeed(0);
  _mixer[index].ConnectInput(0, _currentPlayable[index], 0);
  _mixer[index].SetInputWeight(1, 0);
  _mixer[index].SetInputWeight(0, 1);
  // This flag covers the whole controller, so playing on one layer lifts it for all, even when
  // isPause holds the new clip.
  IsPause = false;
  _graph.Play();
}

// Acts on the layer's current playable through its speed and is separate from IsPause. The setting
// is lost when another clip replaces that playable.
void PlayableApiMultipleLayerControllerBase::Pause(int32_t index, bool isOn) {
  if (ValidLayer(index) && _currentPlayable[index].IsValid()) _currentPlayable[index].SetSpeed(isOn ? 0 : 1);
}

void PlayableApiMultipleLayerControllerBase::Stop() {
  if (_graph.IsValid() && _graph.IsPlaying()) _graph.Stop();
}

// The range check comes first, so any index may be passed; one out of range counts as no clip.
bool PlayableApiMultipleLayerControllerBase::IsCurrentPlayableValid(int32_t index) const {
  return ValidLayer(index) && _currentPlayable[index].IsValid();
}

AnimationClipRef PlayableApiMultipleLayerControllerBase::GetCurrentPlayableClip(int32_t index) const {
  return IsCurrentPlayableValid(index) ? _currentPlayable[index].GetAnimationClip() : nullptr;
}

void PlayableApiMultipleLayerControllerBase::CrossFade(int32_t index, const std::string& clipName, bool isPause,
                                                       float fadeLength) {
  if (!_graph.IsValid()) return;
  AnimationClipRef clip = GetAnimationClip(clipName);
  if (!clip) {
    engine::Debug::LogError("PlayableApiMultipleLayerController: no animation clip to cross-fade to named " + clipName, this);
    return;
  }
  // A layer without a current clip has nothing to fade from and is left as it is.
  if (IsCurrentPlayableValid(index)) CrossFade(index, clip, isPause, fadeLength);
}

// Each layer has its own fade handle, so a new fade interrupts only the one on the same layer.
void PlayableApiMultipleLayerControllerBase::CrossFade(int32_t index, AnimationClipRef clip, bool isPause, float fadeLength) {
  if (!_graph.IsValid() || !clip || !ValidLayer(index)) return;
  if (_playCrossFadeAnimationCoroutine[index]) StopCoroutine(_playCrossFadeAnimationCoroutine[index]);
  _playCrossFadeAnimationCoroutine[index] = {};
  engine::Coroutine started = StartCoroutine(PlayCrossFadeAnimationEnumerator(index, std::move(clip), isPause, fadeLength));
  // The first step runs inside StartCoroutine. A fade that is already over has cleared the handle,
  // and storing it now would leave a finished one behind.
  if (started.IsRunning()) _playCrossFadeAnimationCoroutine[index] = started;
}

engine::Steps PlayableApiMultipleLayerControllerBase::PlayCrossFadeAnimationEnumerator(int32_t index, AnimationClipRef clip,
                                                                                       bool isPause, float fadeLength) {
  engine::AnimationMixerPlayable m = _mixer[index];
  m.DisconnectInput(0);
  m.DisconnectInput(1);
  if (_prePlayable[index].IsValid()) _prePlayable[index].Destroy();
  _prePlayable[index] = _currentPlayable[index];
  _playingAnimationLength[index] = clip->length();
  _currentPlayable[index] = engine::AnimationClipPlayable::Create(_graph, clip);
  // Holds only the incoming clip. The outgoing one keeps its speed, and the weights still move
  // with time, so the layer fades into a still pose.
  if (isPause) _currentPlayable[index].SetSpeed(0);
  m.ConnectInput(1, _prePlayable[index], 0);
  m.ConnectInput(0, _currentPlayable[index], 0);
  const float endTime = engine::Time::timeSinceLevelLoad() + fadeLength;
  for (;;) {
    bool finished = false;
    const float w = FadeWeight(endTime, fadeLength, finished);
    m.SetInputWeight(1, w);
    m.SetInputWeight(0, 1 - w);
    if (finished) break;
    co_yield engine::NextFrame{};
  }
  _playCrossFadeAnimationCoroutine[index] = {};
}

void PlayableApiMultipleLayerControllerBase::OnUpdate() {
  if (!_graph.IsValid()) return;
  if (IsPause) _graph.Evaluate(0);
  // A stopped graph reports no ends, even if a clip already stands at its length.
  if (!_graph.IsPlaying()) return;
  for (int32_t i = 0; i < _layerMax; ++i) {
    // Each layer is checked on its own, and its listener is called on every update until the clip
    // is replaced. The size test is needed because the listener vector is public and may have been
    // made shorter than the layer count.
    if (_currentPlayable[i].IsValid() && _currentPlayable[i].GetTime() >= _playingAnimationLength[i] &&
        i < static_cast<int32_t>(OnEndAnimationListener.size()))
      Zel::Common::ActionExtensions::SafeCall(OnEndAnimationListener[i], _currentPlayable[i].GetAnimationClip());
  }
}

void PlayableApiMultipleLayerControllerBase::OnDestroy() {
  if (_graph.IsValid()) _graph.Destroy();
}

// ---- effects -----------------------------------------------------------------------------------

void EffectAnimationUtility::SetAnimation(engine::GameObject* effect, AnimationClipRef clip) {
  if (!effect) return;
  engine::Animator* animator = effect->GetComponentInChildren<engine::Animator>(true);
  if (!animator) animator = effect->AddComponent<engine::Animator>();
  // The animator may sit on a child, so the controller is looked up and added on the animator's
  // object rather than on the effect itself.
  auto* controller = animator->gameObject()->GetComponent<PlayableApiControllerBase>();
  if (!controller) controller = animator->gameObject()->AddComponent<PlayableApiControllerBase>();
  controller->Initialize(animator);
  controller->Play(std::move(clip), std::nullopt);
}

}  // namespace Ludra
