/*
 * Runs the overdrive configuration clip and drives two camera helpers for battle directions. When
 * its clip starts, the configuration behaviour asks a component on the timeline's owner to place
 * the enemy. The overdrive presenter passes clips to a playable controller and settings to an
 * animator. The cut-in player turns its cameras on, aims them at a character and lets a timer turn
 * them off. Absent references are tolerated throughout: the step that needs one is skipped.
 */
#include "client/battle/presentation/camera/battle_timeline_playables.h"

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/core/util/action_extensions.h"
#include "engine/rx/rx.h"

namespace Ludra {

void LudraCinemaDirectorPlayableBehaviourBase::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  if (_played) return;
  engine::PlayableGraph graph = playable.GetGraph();
  if (!graph.IsValid() || !graph.IsPlaying()) return;
  // Set only after the graph checks, so a call that comes while the graph is not playing does not
  // use up the single play.
  _played = true;
  OnBaseBehaviourPlay(playable, info);
}

// --- overdrive configuration

void OverdriveConfigurationPlayableTrack::CopyClip(const OverdriveConfigurationPlayableClip& clip,
                                                   OverdriveConfigurationPlayableBehaviour& b, engine::PlayableGraph,
                                                   engine::GameObject* owner) {
  b.DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget = clip.DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget;
  if (!owner) return;
  // The component is found by its interface, so this code needs no knowledge of the concrete
  // director class. The first match wins; with no match the reference stays empty.
  for (auto* c : owner->GetComponents<engine::MonoBehaviour>())
    if (dynamic_cast<IOverdriveSingleTargetPlacement*>(c)) {
      b.CinemaDirector = c;
      break;
    }
}

void OverdriveConfigurationPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // An empty reference casts to null, and the clip then places nothing. The true passed along
  // switches rotation matching on.
  if (auto* d = dynamic_cast<IOverdriveSingleTargetPlacement*>(CinemaDirector.get()))
    d->SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget, true);
}

// --- overdrive camera

void OverdriveCameraPresenter::Initialize(engine::Animator* cameraAnimator) {
  _cameraAnimator = cameraAnimator;
  // The animator is stored even when there is no controller, so enabling it and setting its update
  // mode still work.
  if (auto* p = _playableApiControllerBase.get()) p->Initialize(cameraAnimator);
}
void OverdriveCameraPresenter::SetEnabledCamera(bool isEnabled) {
  if (auto* a = _cameraAnimator.get()) a->SetEnabled(isEnabled);
}
void OverdriveCameraPresenter::Play(AnimationClipRef clip) {
  if (auto* p = _playableApiControllerBase.get()) p->Play(std::move(clip), std::nullopt);
}
void OverdriveCameraPresenter::Stop() {
  if (auto* p = _playableApiControllerBase.get()) p->Stop();
}
bool OverdriveCameraPresenter::IsPlaying() const {
  auto* p = _playableApiControllerBase.get();
  // Without a controller the answer is false, so a caller waiting for the end does not wait
  // forever.
  return p && p->IsPlaying();
}
void OverdriveCameraPresenter::SetAnimatorUpdateMode(engine::AnimatorUpdateMode mode) {
  if (auto* a = _cameraAnimator.get()) a->SetUpdateMode(mode);
}
void OverdriveCameraPresenter::RemapReferences(const engine::CloneMap& map) {
  // Points a cloned presenter at the cloned controller and animator instead of those it was copied
  // from.
  map.Remap(_playableApiControllerBase);
  map.Remap(_cameraAnimator);
}

// --- cut-in camera work

void CutinCameraWorkPlayer::SetCamerasActive(bool active) {
  if (auto* c = _camera.get()) c->SetActive(active);
  if (auto* b = _cmBlendListCamera.get()) b->gameObject()->SetActive(active);
}

void CutinCameraWorkPlayer::Awake() {
  SetCamerasActive(false);
  // Read once, so a list assigned or changed later does not alter the timer unless _duration is
  // set as well. Without a list it is 0.
  _duration = _cmBlendListCamera ? _cmBlendListCamera->Duration() : 0.0f;
}

void CutinCameraWorkPlayer::Play(engine::GameObject* follow, engine::GameObject* lookAt) { Play(follow, lookAt, nullptr); }

void CutinCameraWorkPlayer::Play(engine::GameObject* follow, engine::GameObject* lookAt, std::function<void()> onFinish) {
  // Each play's timer runs to its end (an earlier play's callback still comes), and ends with the
  // component.
  engine::rx::Timer(_duration)
      .Subscribe([this, onFinish](const int64_t&) {
        // The callback runs before the cameras go off.
        Zel::Common::SafeCall(onFinish);
        SetCamerasActive(false);
      })
      .AddTo(this);
  if (auto* b = _cmBlendListCamera.get()) {
    // A null target clears the one from the previous play instead of keeping it.
    b->follow = follow ? follow->transform() : nullptr;
    b->lookAt = lookAt ? lookAt->transform() : nullptr;
  }
  // Switched on after the targets are set, so the blend list does not start out on the previous
  // character.
  SetCamerasActive(true);
}

void CutinCameraWorkPlayer::Play(Character3dBasePresenter* character3d, std::function<void()> onFinish) {
  Character3dParts* parts = character3d ? character3d->Parts() : nullptr;
  // A null character or one without parts still gets a full play: the cameras run without targets,
  // and onFinish comes after the usual duration.
  if (!parts) {
    Play(nullptr, nullptr, std::move(onFinish));
    return;
  }
  // By default the camera follows the body point and looks at the head point.
  Play(parts->GetParts(_followEmissionPoint), parts->GetParts(_lookAtEmissionPoint), std::move(onFinish));
}

void CutinCameraWorkPlayer::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_camera);
  map.Remap(_cmBlendListCamera);
}

void RegisterBattleTimelineTypes() {
  // The names are the keys by which timeline data refers to these types, so track and clip both
  // need an entry.
  engine::TimelineTypes::RegisterTrack<OverdriveConfigurationPlayableTrack>("OverdriveConfigurationPlayableTrack");
  engine::TimelineTypes::RegisterClip<OverdriveConfigurationPlayableClip>("OverdriveConfigurationPlayableClip");
}

}  // namespace Ludra
