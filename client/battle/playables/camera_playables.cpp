/*
 * Drives the battle camera from timeline clips of four kinds: animation, shake, Perlin noise and
 * post-process effects. Each track's GetPlayableBehaviour lets the base class create the playable,
 * then copies the clip's settings and the owner's director or camera controller onto its
 * behaviour. The timeline later calls the behaviour's play, frame, pause and destroy hooks, which
 * work from those copies alone. Where the camera or its controller is missing, the hooks do
 * nothing.
 */
#include "client/battle/playables/camera_playables.h"

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/battle/director/cinema_director.h"
#include "client/core/util/safe_math_utility.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// Gives null when the owner has no director, which the behaviours check before use. The director
// keeps ownership of the controller.
CinemaDirectorCameraPlayableApiController* CameraOf(engine::GameObject* owner) {
  Ludra::CinemaDirector* d = CinemaDirectorOf(owner);
  return d ? d->CameraAnimationPlayable.get() : nullptr;
}
}  // namespace

// --- camera clip

engine::ScriptPlayable<CameraClipPlayableBehaviour> CameraClipPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CameraClipPlayableBehaviour* b = playable.GetBehaviour();
  const CameraClipPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // Without a behaviour or a clip asset there is nothing to copy, so the playable goes back as the
  // base class made it. The other tracks follow the same rule.
  if (!b || !clip) return playable;
  b->CameraAnimationPlayable = CameraOf(owner);
  b->AnimationClip = clip->AnimationClip;
  b->IsEffectTimeScale = clip->_isEffectTimeScale;
  return playable;
}

void CameraClipPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (!AnimationClip || !CameraAnimationPlayable) return;
  // The flag chooses the animator's clock: Normal follows the game's time scale, so slow motion
  // slows the camera too, while UnscaledTime keeps it at real speed.
  CameraAnimationPlayable->PlayOverdriveCamera(
      AnimationClip, IsEffectTimeScale ? engine::AnimatorUpdateMode::Normal : engine::AnimatorUpdateMode::UnscaledTime);
}

// --- shake

engine::ScriptPlayable<CameraShakePlayableBehaviour> CameraShakePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CameraShakePlayableBehaviour* b = playable.GetBehaviour();
  const CameraShakePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->CameraAnimationPlayable = CameraOf(owner);
  b->ShakeWidthX = clip->_shakeWidthX;
  b->ShakeWidthY = clip->_shakeWidthY;
  b->ShakeWidthZ = clip->_shakeWidthZ;
  b->IsSuppressShakeWidthY = clip->_isSuppressShakeWidthY;
  b->HoldShakeNum = clip->_holdShakeNum;
  b->IsAnchoredRotationAxis = clip->_isAnchoredRotationAxis;
  // The clip's stored value is cast without a range check; whatever is neither preset nor custom
  // easing ends in the default branch when the shake is played.
  b->Easing = static_cast<CameraShakePlayableBehaviour::EasingType>(clip->_easingType);
  b->PresetEase = clip->_presetEase;
  b->EaseAnimationCurve = clip->_animationCurveEase;
  b->Vibrato = clip->_vibrato;
  b->Randomness = clip->_randomness;
  // The length comes from the clip's place on the timeline, not from the clip asset, so stretching
  // the clip stretches the shake.
  b->ClipDuration = timelineClip.duration;
  return playable;
}

void CameraShakePlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  CinemaDirectorCameraPlayableApiController* c = CameraAnimationPlayable;
  if (!c) return;
  // The whole shake is handed to the controller in one call when the clip starts, so the
  // controller needs the full length up front.
  const auto d = static_cast<float>(ClipDuration);
  // The branches call different overloads: the easing argument is a preset, a curve, or left out
  // altogether. The other arguments are the same in all three.
  switch (Easing) {
    case EasingType::PresetEasing:
      c->PlayCameraShakeEffect(d, ShakeWidthX, ShakeWidthY, ShakeWidthZ, IsSuppressShakeWidthY, HoldShakeNum,
                               IsAnchoredRotationAxis, static_cast<Ludra::PresetEase>(PresetEase), Vibrato, Randomness);
      break;
    case EasingType::CustomEasing:
      c->PlayCameraShakeEffect(d, ShakeWidthX, ShakeWidthY, ShakeWidthZ, IsSuppressShakeWidthY, HoldShakeNum,
                               IsAnchoredRotationAxis, EaseAnimationCurve, Vibrato, Randomness);
      break;
    default:
      c->PlayCameraShakeEffect(d, ShakeWidthX, ShakeWidthY, ShakeWidthZ, IsSuppressShakeWidthY, HoldShakeNum,
                               IsAnchoredRotationAxis, Vibrato, Randomness);
  }
}

// --- Perlin noise

engine::ScriptPlayable<CameraPerlinNoisePlayableBehaviour> CameraPerlinNoisePlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CameraPerlinNoisePlayableBehaviour* b = playable.GetBehaviour();
  const CameraPerlinNoisePlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->CameraAnimationPlayable = CameraOf(owner);
  b->CameraPosPerlinNoiseParam = clip->_cameraPosPerlinNoiseParam;
  b->CameraRotPerlinNoiseParam = clip->_cameraRotPerlinNoiseParam;
  b->InterpolateDurationOnBegin = clip->_interpolateDurationOnBegin;
  b->InterpolateDurationOnEnd = clip->_interpolateDurationOnEnd;
  b->ClipDuration = timelineClip.duration;
  return playable;
}

void CameraPerlinNoisePlayableBehaviour::OnBaseProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                            engine::Object*) {
  // Sent on every processed frame with the playable's current time and the clip's length, together
  // with the durations for blending in at the beginning and out at the end.
  if (CameraAnimationPlayable)
    CameraAnimationPlayable->UpdateCameraPerlinNoise(CameraPosPerlinNoiseParam, CameraRotPerlinNoiseParam,
                                                     InterpolateDurationOnBegin, InterpolateDurationOnEnd,
                                                     static_cast<float>(ClipDuration), static_cast<float>(playable.GetTime()));
}

void CameraPerlinNoisePlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // The noise shifts the camera's position and rotation, so it has to be undone when the clip
  // stops; otherwise the last shift could stay on the camera.
  if (CameraAnimationPlayable) CameraAnimationPlayable->ResetCameraPerlinNoiseEffectPosAndRot();
}

// --- post-process

engine::ScriptPlayable<CameraPostProcessPlayableBehaviour> CameraPostProcessPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  using Define = PostprocessingDefine;
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CameraPostProcessPlayableBehaviour* b = playable.GetBehaviour();
  const CameraPostProcessPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  // This behaviour keeps the director itself, not just the camera controller, because it also
  // looks up battle units to find the centre of the effect.
  b->CinemaDirector = CinemaDirectorOf(owner);
  b->ClipLength = timelineClip.duration;
  b->PostProcessType = static_cast<Define::PostprocessingType>(clip->PostprocessType);
  b->CenterType = static_cast<Define::CenterType>(clip->CenterType);
  b->SkillType = static_cast<Define::SkillType>(clip->SkillType);
  b->Part = static_cast<Ludra::EmissionPoint>(clip->Part);
  b->IsPartFollowing = clip->IsPartFollowing;
  auto& p = b->PostProcessingParameter;
  p.generic.CenterType = b->CenterType;
  p.generic.Factor = clip->Factor;
  p.generic.FactorCurve = clip->FactorCurve;
  p.generic.PosInScreenUV = {clip->PosInScreenUVX, clip->PosInScreenUVY};
  // What this position means depends on the centre type: for the two offset types it is added to a
  // unit's root position, for the two parts types a found part's position replaces it, and
  // otherwise it is used as it stands.
  p.generic.PosInWord = {clip->PosInWorldX, clip->PosInWorldY, clip->PosInWorldZ};
  p.radialBlur.blurFactor = clip->BlurFactor;
  p.radialBlur.noBlurRadius = clip->NoBlurRadius;
  p.radialBlur.softBlurRadius = clip->SoftBlurRadius;
  p.radialBlur.xyRatio = clip->XYRatio;
  p.radialBlur.IsBlurCenterLock = clip->IsBlurCenterLock;
  p.chromaticAberration.DistortionType = static_cast<Define::DistortionType>(clip->DistortionType);
  p.chromaticAberration.AngleRGB = {clip->AngleR, clip->AngleG, clip->AngleB};
  p.chromaticAberration.RFactor = clip->RFactor;
  p.chromaticAberration.GFactor = clip->GFactor;
  p.chromaticAberration.BFactor = clip->BFactor;
  p.chromaticAberration.InvertRGBOrder = clip->InvertRGBOrder;
  // The camera is taken from the director, so without one OnBaseBehaviourPlay has no camera to put
  // an effect on.
  if (b->CinemaDirector) {
    b->camera = b->CinemaDirector->MainCamera();
    const auto user = b->CinemaDirector->UnitDirectionData.UseUnitSideType();
    const bool playerUser = user == Presentation::UnitSideType::Player || user == Presentation::UnitSideType::PlayerAll;
    const bool enemyUser = user == Presentation::UnitSideType::Enemy || user == Presentation::UnitSideType::EnemyAll;
    const bool playerCentre =
        b->CenterType == Define::CenterType::PlayerParts || b->CenterType == Define::CenterType::PlayerOffset;
    const bool enemyCentre = b->CenterType == Define::CenterType::EnemyParts || b->CenterType == Define::CenterType::EnemyOffset;
    // False only when the effect is centred on the side that uses the skill. With a player as
    // user, PlayerParts gives false and the user's own index is taken later, while EnemyParts
    // gives true and the current target's index is taken.
    b->IsTarget = !((playerUser && playerCentre) || (enemyUser && enemyCentre));
  }
  return playable;
}

// Finds the object the effect is centred on. The side comes from CenterType and the index from
// IsTarget, and the two belong together: with an enemy as user and PlayerParts as centre, it looks
// up the target's index on the player side. A missing director, unit or parts gives null, and
// callers then keep the position they have.
engine::GameObject* CameraPostProcessPlayableBehaviour::CentreUnitPart() const {
  using C = Define::CenterType;
  if (!CinemaDirector) return nullptr;
  const bool enemy = CenterType == C::EnemyParts || CenterType == C::EnemyOffset;
  const InGameCommandDirectionData& data = CinemaDirector->UnitDirectionData;
  const int32_t index = IsTarget ? data.TargetUnitCurrentIndex() : data.UseUnitIndex();
  Character3dInGameBasePresenter* unit =
      CinemaDirector->GetSortieUnit(index, enemy ? Presentation::UnitSideType::Enemy : Presentation::UnitSideType::Player, true);
  Character3dParts* parts = unit ? unit->Parts() : nullptr;
  if (!parts) return nullptr;
  const bool offset = CenterType == C::EnemyOffset || CenterType == C::PlayerOffset;
  // The offset types measure from the unit's root; the parts types use the chosen part.
  return offset ? parts->Root.get() : parts->GetParts(Part);
}

// Settles the centre when the clip starts. For an offset type, a clip value of (0, 1, 0) and a
// root at (2, 0, 5) give (2, 1, 5). For a parts type the part's position is taken once, unless
// IsPartFollowing is set; then OnBaseProcessFrame supplies it frame by frame.
void CameraPostProcessPlayableBehaviour::CalRadialCenter() {
  using C = Define::CenterType;
  auto& generic = PostProcessingParameter.generic;
  if (CenterType == C::EnemyOffset || CenterType == C::PlayerOffset) {
    if (engine::GameObject* root = CentreUnitPart()) generic.PosInWord = generic.PosInWord + root->transform()->position();
  } else if ((CenterType == C::EnemyParts || CenterType == C::PlayerParts) && !IsPartFollowing) {
    if (engine::GameObject* part = CentreUnitPart()) generic.PosInWord = part->transform()->position();
  }
}

void CameraPostProcessPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  engine::GameObject* go = cam->gameObject();
  PostprocessingBase* effect = nullptr;
  // Every type other than ChromaticAberration gets the radial blur.
  if (PostProcessType == Define::PostprocessingType::ChromaticAberration) {
    // An effect component already on the camera is reused, so repeated clips do not pile up
    // components. It also means that clips of the same kind on one camera share a single component
    // and its parameters.
    effect = go->GetComponent<PostprocessingChromaticAberration>();
    if (!effect) effect = go->AddComponent<PostprocessingChromaticAberration>();
  } else {
    effect = go->GetComponent<PostprocessingRadialBlur>();
    if (!effect) effect = go->AddComponent<PostprocessingRadialBlur>();
  }
  // Remembered so that the frame hook and Disable reach the same component without searching the
  // camera again.
  postprocess = effect;
  // Must run before SetParam, which hands the finished centre to the effect.
  CalRadialCenter();
  effect->SetEnabled(true);
  effect->SetParam(PostProcessingParameter);
}

void CameraPostProcessPlayableBehaviour::OnBaseProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                            engine::Object*) {
  PostprocessingBase* effect = postprocess.get();
  // Nothing to update before the effect has been started or after Disable has let go of it.
  if (!effect) return;
  using C = Define::CenterType;
  // Only the parts types can follow. If the part cannot be found in some frame, the last known
  // position is sent again.
  if (IsPartFollowing && (CenterType == C::EnemyParts || CenterType == C::PlayerParts)) {
    if (engine::GameObject* part = CentreUnitPart()) PostProcessingParameter.generic.PosInWord = part->transform()->position();
    effect->SetParam(PostProcessingParameter);
  }
  // The curve is read at the played fraction of the clip: 0.5 seconds into a 2 second clip gives
  // 0.25. The check keeps a clip of zero length from dividing by zero.
  if (ClipLength > 0) effect->GetValueFromCurve(static_cast<float>(playable.GetTime() / ClipLength));
}

// Switches the effect off but leaves its component on the camera for the next clip to reuse.
// Clearing the reference makes a second call harmless, which matters because both pause and
// destroy come through here.
void CameraPostProcessPlayableBehaviour::Disable() {
  if (PostprocessingBase* effect = postprocess.get()) effect->SetEnabled(false);
  postprocess = nullptr;
}
void CameraPostProcessPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) { Disable(); }
// Covers a playable that is destroyed while its effect is still on.
void CameraPostProcessPlayableBehaviour::OnBasePlayableDestroy(engine::Playable) { Disable(); }

void RegisterCameraPlayableTypes() {
  using engine::TimelineTypes;
  // Tracks and clips are registered in pairs under strings equal to their class names. The strings
  // do not change with a class, so renaming one needs a decision about its string as well.
  TimelineTypes::RegisterTrack<CameraClipPlayableTrack>("CameraClipPlayableTrack");
  TimelineTypes::RegisterClip<CameraClipPlayableClip>("CameraClipPlayableClip");
  TimelineTypes::RegisterTrack<CameraShakePlayableTrack>("CameraShakePlayableTrack");
  TimelineTypes::RegisterClip<CameraShakePlayableClip>("CameraShakePlayableClip");
  TimelineTypes::RegisterTrack<CameraPerlinNoisePlayableTrack>("CameraPerlinNoisePlayableTrack");
  TimelineTypes::RegisterClip<CameraPerlinNoisePlayableClip>("CameraPerlinNoisePlayableClip");
  TimelineTypes::RegisterTrack<CameraPostProcessPlayableTrack>("CameraPostProcessPlayableTrack");
  TimelineTypes::RegisterClip<CameraPostProcessPlayableClip>("CameraPostProcessPlayableClip");
}

// Fits the timeline clip to its animation by taking the animation's length, passed through
// ToRoundDown, as the duration. Without an animation the duration stays as it was.
void CameraClipPlayableClip::UpdateTrackLength(engine::TimelineClip* timelineClip) const {
  if (!timelineClip || !AnimationClip) return;
  timelineClip->duration = Zel::Common::SafeMathUtility::ToRoundDown(3, AnimationClip->length());
}

}  // namespace Ludra
