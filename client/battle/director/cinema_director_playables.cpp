/*
 * Turns clip settings into shader parameters and screen fades while a director's timeline plays.
 * Each track's GetPlayableBehaviour copies its clip's settings into the behaviour, which then
 * works from that copy in its callbacks. The shader behaviour looks up its targets on play, writes
 * to them through SetOnUnits and SetOnEffects, and puts defaults back on pause. The option
 * behaviour compares the director's time with its clip's end and the timeline's length, then hands
 * the fades to the director's fade object. Both reach the scene through their CinemaDirector
 * reference and skip what needs it when it is null.
 */
#include "client/battle/director/cinema_director_playables.h"

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/characters3d/effects/character3d_effect_view.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {

namespace {
// Returns a borrowed pointer, or null when the unit, its effect presenter or the view is absent,
// so callers test only the final result.
Character3dEffectView* EffectViewOf(Character3dInGameBasePresenter* unit) {
  Character3dEffectPresenter* effects = unit ? unit->EffectPresenter() : nullptr;
  return effects ? effects->_view.get() : nullptr;
}
}  // namespace

// --- shader

int CinemaDirectorShaderPlayableBehaviour::GrayRateId() {
  // The function-local static puts off the lookup until the first call and then keeps the id, so
  // per-frame writes don't look the name up again.
  static const int id = engine::Shader::PropertyToID("_GrayRate");
  return id;
}
int CinemaDirectorShaderPlayableBehaviour::GrayBrightnessId() {
  static const int id = engine::Shader::PropertyToID("_GrayBrightness");
  return id;
}
int CinemaDirectorShaderPlayableBehaviour::InvertColorFlagId() {
  static const int id = engine::Shader::PropertyToID("_InvertColorFlag");
  return id;
}

engine::ScriptPlayable<CinemaDirectorShaderPlayableBehaviour> CinemaDirectorShaderPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CinemaDirectorShaderPlayableBehaviour* b = playable.GetBehaviour();
  const CinemaDirectorShaderPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // Without a behaviour or clip the playable goes back with its default fields; ClipLength 0 then
  // keeps the per-frame step idle.
  if (!b || !clip) return playable;
  // The stored integer is cast unchecked. A value other than 1 or 2 matches neither effect, so the
  // clip changes nothing while it plays.
  b->EffectType = static_cast<ShaderEffectType>(clip->EffectType);
  b->Player = clip->_player;
  b->Enemise = clip->_enemise;
  b->PlayerEffect = clip->_playerEffect;
  b->EnemiseEffect = clip->_enemiseEffect;
  b->Background = clip->_background;
  b->FieldEffect = clip->_fieldEffect;
  b->GrayRateCurve = clip->_grayRateCurve.ToCurve();
  b->GrayBrightnessCurve = clip->_grayBrightnessCurve.ToCurve();
  b->ClipLength = timelineClip.duration;
  b->CinemaDirector = CinemaDirectorOf(owner);
  b->InvertColorFlag = b->EffectType == ShaderEffectType::InverColor;
  return playable;
}

// Writes one parameter to the targets chosen by the clip's flags. Units come from the references
// gathered on play, while the background is asked from the director on each call and so may appear
// or change during the clip. A unit's built-in particles get the same value as its body.
void CinemaDirectorShaderPlayableBehaviour::SetOnUnits(int propertyId, float value) {
  if (Player) {
    if (auto* unit = playerIngamePresenters.get()) {
      unit->SetShaderParam(propertyId, value);
      if (auto* view = EffectViewOf(unit)) view->SetBuiltinParticleShaderParameter(propertyId, value);
    }
  }
  if (Enemise) {
    for (auto& ref : enemyIngamePresenters)
      if (auto* unit = ref.get()) {
        unit->SetShaderParam(propertyId, value);
        if (auto* view = EffectViewOf(unit)) view->SetBuiltinParticleShaderParameter(propertyId, value);
      }
  }
  if (Background) {
    if (Ludra::CinemaDirector* d = CinemaDirector.get())
      if (auto* background = d->BackGroundRenderController()) background->SetShaderParam(propertyId, value);
  }
}

// Effects come from two places: the lists held by the director's effect controller and the
// controllers inside each unit's own effect view. The views are still written when the director
// has no effect controller; field effects exist only in the director's list.
void CinemaDirectorShaderPlayableBehaviour::SetOnEffects(int propertyId, float value) {
  Ludra::CinemaDirector* d = CinemaDirector.get();
  CinemaDirectorEffectController* effects = d ? d->EffectController.get() : nullptr;
  auto set = [&](const CinemaDirectorEffectController::ShaderControllers& list) {
    for (const auto& s : list)
      if (s) s->SetShaderParam(propertyId, value);
  };
  auto setView = [&](Character3dEffectView* view) {
    if (!view) return;
    for (const auto& s : view->EffectShaderControllers())
      if (s) s->SetShaderParam(propertyId, value);
  };
  if (PlayerEffect) {
    if (effects) set(effects->PlayerEffectShaderControllers());
    setView(playerEffectViews.get());
  }
  if (EnemiseEffect) {
    if (effects) set(effects->EnemyEffectShaderControllers());
    for (auto& v : enemyEffectViews) setView(v.get());
  }
  if (FieldEffect && effects) set(effects->FieldEffectShaderControllers());
}

void CinemaDirectorShaderPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  Ludra::CinemaDirector* d = CinemaDirector.get();
  if (!d) return;
  // The unit is needed even if only its effects are targeted, because the effect view is reached
  // through it.
  if (Player || PlayerEffect) {
    playerIngamePresenters = d->GetSortieUnit(0, Presentation::UnitSideType::Player, false);
    playerEffectViews = EffectViewOf(playerIngamePresenters.get());
  }
  if (Enemise || EnemiseEffect) {
    // Emptied first so that entering the clip again doesn't list an enemy twice.
    enemyIngamePresenters.clear();
    enemyEffectViews.clear();
    for (const auto& [key, unit] : d->SortieEnemies()) {
      enemyIngamePresenters.emplace_back(unit);
      enemyEffectViews.emplace_back(EffectViewOf(unit));
    }
  }
  // The inversion is constant over the clip, so one write on entry is enough; OnBaseProcessFrame
  // handles only the monochrome curves.
  if (EffectType == ShaderEffectType::InverColor) {
    invertColorFlagValue = InvertColorFlag ? enableInverColorFlag : defaultInverColorFlag;
    SetOnUnits(InvertColorFlagId(), invertColorFlagValue);
  }
}

void CinemaDirectorShaderPlayableBehaviour::OnBaseProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                               engine::Object*) {
  // The length check also guards the division below.
  if (EffectType != ShaderEffectType::Monochrome || ClipLength <= 0) return;
  // Curves are read over 0..1 whatever the clip's length: 1 s into a 2 s clip gives 0.5, and a
  // linear 0 to 1 rate curve then yields a grey rate of 0.5.
  const float t = static_cast<float>(playable.GetTime() / ClipLength);
  const float rate = GrayRateCurve.Evaluate(t);
  const float brightness = GrayBrightnessCurve.Evaluate(t);
  SetOnUnits(GrayRateId(), rate);
  SetOnUnits(GrayBrightnessId(), brightness);
  SetOnEffects(GrayRateId(), rate);
  SetOnEffects(GrayBrightnessId(), brightness);
}

// Writes all three defaults whatever the clip's effect type. It goes through SetOnUnits, so the
// Player, Enemise and Background flags still decide who is reset.
void CinemaDirectorShaderPlayableBehaviour::ResetParameters() {
  SetOnUnits(GrayRateId(), defaultGrayRate);
  SetOnUnits(GrayBrightnessId(), defaultGrayBrightness);
  SetOnUnits(InvertColorFlagId(), defaultInverColorFlag);
}

void CinemaDirectorShaderPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // Must run before the enemy lists are cleared at the end, since SetOnUnits walks them to find
  // whom to reset.
  ResetParameters();
  // An inverting clip doesn't call SetOnEffects, so it leaves nothing to undo on these lists.
  if (EffectType == ShaderEffectType::Monochrome) {
    // Only the director's lists: the units' own effect views were reset with the units.
    Ludra::CinemaDirector* d = CinemaDirector.get();
    if (CinemaDirectorEffectController* effects = d ? d->EffectController.get() : nullptr) {
      auto reset = [](const CinemaDirectorEffectController::ShaderControllers& list) {
        for (const auto& s : list)
          if (s) {
            s->SetShaderParam(GrayRateId(), defaultGrayRate);
            s->SetShaderParam(GrayBrightnessId(), defaultGrayBrightness);
          }
      };
      if (PlayerEffect) reset(effects->PlayerEffectShaderControllers());
      if (EnemiseEffect) reset(effects->EnemyEffectShaderControllers());
      if (FieldEffect) reset(effects->FieldEffectShaderControllers());
    }
  }
  enemyIngamePresenters.clear();
  enemyEffectViews.clear();
}

// Covers a playable that is destroyed; enemies already released by a pause are no longer in the
// list and are not written again.
void CinemaDirectorShaderPlayableBehaviour::OnBasePlayableDestroy(engine::Playable) { ResetParameters(); }

// --- option

engine::ScriptPlayable<CinemaDirectorOptionPlayableBehaviour> CinemaDirectorOptionPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  CinemaDirectorOptionPlayableBehaviour* b = playable.GetBehaviour();
  const CinemaDirectorOptionPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  if (!b || !clip) return playable;
  b->FadeOutColor = clip->_fadeOutcolor.ToColor();
  b->FadeInTime = clip->_fadeInTime;
  b->FadeOutTime = clip->_fadeOutTime;
  b->FadeInEaseType = static_cast<FadeEaseType>(clip->_fadeInEaseType);
  b->FadeOutEaseType = static_cast<FadeEaseType>(clip->_fadeOutEaseType);
  b->FadeInPresetEaseType = static_cast<PresetEase>(clip->_fadeInPresetEaseType);
  b->FadeOutPresetEaseType = static_cast<PresetEase>(clip->_fadeOutPresetEaseType);
  b->FadeInEaseAnimationCurve = clip->_fadeInEaseAnimationCurve.ToCurve();
  b->FadeOutEaseAnimationCurve = clip->_fadeOutEaseAnimationCurve.ToCurve();
  b->CinemaDirector = CinemaDirectorOf(owner);
  // With no PlayableDirector on the owner the duration is 0, which puts every moment in the "last
  // second" and so disables the timed fades.
  const engine::PlayableDirector* player = owner ? owner->GetComponent<engine::PlayableDirector>() : nullptr;
  b->PlayableDirectorDuration = player ? player->duration() : 0.0;
  // Kept in timeline seconds, because it is compared with the director's time and not with the
  // playable's local time.
  b->OptionClipEnd = timelineClip.end();
  // The colour the screen returns to after the clip: that of the last clip starting in the first
  // second.
  b->StartFadeColor = engine::Color{0, 0, 0, 0};
  // A start of exactly 1.0 still counts, and a later match in clips() order overwrites an earlier
  // one. With clips at 0.5, 2.0 and 9.5, the one at 0.5 supplies the colour for all three
  // behaviours. Without a match it stays transparent black.
  for (const engine::TimelineClip& c : clips())
    if (c.start <= CinemaDirectorOptionPlayableBehaviour::RejectFadeValue)
      if (auto* other = dynamic_cast<const CinemaDirectorOptionPlayableClip*>(c.asset.get()))
        b->StartFadeColor = other->_fadeOutcolor.ToColor();
  return playable;
}

// Falls back to 0 without a director, a time the callers treat as inside the first second.
double CinemaDirectorOptionPlayableBehaviour::DirectorTime() const {
  const Ludra::CinemaDirector* d = CinemaDirector.get();
  return d ? d->GetPlayingPlayableDirectorTime() : 0.0;
}

Ludra::CinemaDirectorFade* CinemaDirectorOptionPlayableBehaviour::Fade() const {
  Ludra::CinemaDirector* d = CinemaDirector.get();
  return d ? d->CinemaDirectorFade.get() : nullptr;
}

void CinemaDirectorOptionPlayableBehaviour::StartFade(DirectionEnum::FadeType type, float time, FadeEaseType ease,
                                                      PresetEase preset, const engine::AnimationCurve& curve) {
  Ludra::CinemaDirectorFade* fade = Fade();
  if (!fade) return;
  // None, like any unknown value, takes the overload without an ease; preset and curve are ignored
  // unless their own type is selected.
  switch (ease) {
    case FadeEaseType::PresetEase: fade->StartFade(type, time, preset); break;
    case FadeEaseType::CustomEase: fade->StartFade(type, time, curve); break;
    default: fade->StartFade(type, time);
  }
}

void CinemaDirectorOptionPlayableBehaviour::OnBaseGraphStart(engine::Playable) {
  // A graph started within the first second sets opaque black as the fade-in colour; one started
  // later leaves the colour alone.
  if (DirectorTime() <= RejectFadeValue)
    if (auto* fade = Fade()) fade->FadeInColor = engine::Color{0, 0, 0, 1};
}

void CinemaDirectorOptionPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  const double t = DirectorTime();
  Ludra::CinemaDirectorFade* fade = Fade();
  // A clip entered at or before 1.0 s starts no fade, so one at 0.5 s passes through here without
  // effect.
  if (t <= RejectFadeValue || !fade) return;
  // StartFade takes no colour, so this field is how the clip's colour reaches the fade. It has to
  // be set before a fade begins.
  fade->FadeInColor = FadeOutColor;
  // A zero fade-out time means a cut: the colour is applied at once, but only if a fade-in is set
  // to follow. With both times zero the screen is left as it is.
  if (FadeOutTime == 0) {
    if (FadeInTime != 0) fade->FadeImmediate(true, FadeOutColor);
    return;
  }
  // On a 10 s timeline a timed fade-out can start only before 9.0 s.
  if (t < PlayableDirectorDuration - RejectFadeValue)
    StartFade(DirectionEnum::FadeType::FadeOut, FadeOutTime, FadeOutEaseType, FadeOutPresetEaseType, FadeOutEaseAnimationCurve);
}

void CinemaDirectorOptionPlayableBehaviour::OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
  const double t = DirectorTime();
  // A zero fade-in time switches this step off, and the same one-second margins apply as on play.
  if (t <= RejectFadeValue || FadeInTime == 0 || t >= PlayableDirectorDuration - RejectFadeValue) return;
  // A clip from 2 to 5 s with a 1 s fade-in starts it on the first frame at or after 4.0 s, so
  // stepping from 3.9 to 4.1 triggers it at 4.1. A fully transparent colour needs no fade back,
  // and _isFadeOut stops later frames from restarting the fade.
  if (t >= OptionClipEnd - FadeInTime && FadeOutColor.a != 0 && !_isFadeOut) {
    StartFade(DirectionEnum::FadeType::FadeIn, FadeInTime, FadeInEaseType, FadeInPresetEaseType, FadeInEaseAnimationCurve);
    _isFadeOut = true;
  }
}

// Has no time window, unlike the play and frame steps: leaving a clip in the first second also
// clears the screen at once. The fade-in colour then becomes the one found by the track.
void CinemaDirectorOptionPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  Ludra::CinemaDirectorFade* fade = Fade();
  if (!fade) return;
  fade->FadeImmediate(false, _clipDistantFadeColor);
  fade->FadeInColor = StartFadeColor;
}

void RegisterCinemaDirectorPlayableTypes() {
  using engine::TimelineTypes;
  // The strings are the "type" values in timeline documents, so they must stay the same even if a
  // class is renamed. Register them before reading a document that uses them.
  TimelineTypes::RegisterTrack<CinemaDirectorShaderPlayableTrack>("CinemaDirectorShaderPlayableTrack");
  TimelineTypes::RegisterClip<CinemaDirectorShaderPlayableClip>("CinemaDirectorShaderPlayableClip");
  TimelineTypes::RegisterTrack<CinemaDirectorOptionPlayableTrack>("CinemaDirectorOptionPlayableTrack");
  TimelineTypes::RegisterClip<CinemaDirectorOptionPlayableClip>("CinemaDirectorOptionPlayableClip");
}

}  // namespace Ludra
