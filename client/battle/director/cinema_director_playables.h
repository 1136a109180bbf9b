/*
 * Declares, for each family, a clip record, a track and a behaviour. The clip holds the values
 * read from a timeline document, the track copies them into a behaviour for each clip, and the
 * behaviour acts in the callbacks of its base class. A new setting therefore needs a clip field,
 * an entry in its ENGINE_RECORD, a behaviour field and a copy in GetPlayableBehaviour.
 */
#pragma once
// Two track families of the cinema director's timelines, on the cinema-director bases: the shader
// track turns units, effects and the overdrive background grey (monochrome, by two curves over
// the clip) or inverts their colours for the clip's span; the option track drives the director's
// fade at the start and the end of its clip, never in a timeline's first or last second.
#include <cstdint>
#include <vector>

#include "client/battle/director/cinema_director.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/timeline/playable_curve.h"
#include "engine/anim/animation_curve.h"
#include "engine/records.h"

namespace Ludra {

// A forward declaration is enough here, as the header only holds references to the view.
class Character3dEffectView;

// ---- shader ----
enum class ShaderEffectType : int32_t { Monochrome = 1, InverColor = 2 };

// Public fields are filled by the track before playback; the private references are gathered on
// play.
class CinemaDirectorShaderPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // These are fixed values written when a clip is left, not values saved from the materials
  // beforehand. Note that the resting brightness is 0.5, not 0.
  static constexpr float defaultGrayRate = 0;
  static constexpr float defaultGrayBrightness = 0.5f;
  // The flag is a float because it goes through the same SetShaderParam path as the grey values.
  static constexpr float defaultInverColorFlag = 0;
  static constexpr float enableInverColorFlag = 1;
  static int GrayRateId();
  static int GrayBrightnessId();
  static int InvertColorFlagId();

  engine::Ref<Ludra::CinemaDirector> CinemaDirector;
  // In seconds; divides the local time to give the curve position. At 0 the per-frame step does
  // nothing.
  double ClipLength = 0;
  ShaderEffectType EffectType = ShaderEffectType::Monochrome;
  // Independent switches, so a clip may target a unit without its separate effects, or the
  // reverse.
  bool Player = false, Enemise = false, PlayerEffect = false, EnemiseEffect = false, Background = false, FieldEffect = false;
  engine::AnimationCurve GrayRateCurve, GrayBrightnessCurve;
  // Derived from EffectType by the track and not stored in the clip.
  bool InvertColorFlag = false;
  float invertColorFlagValue = 0;

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;
  void OnBasePlayableDestroy(engine::Playable) override;

 private:
  void SetOnUnits(int propertyId, float value);
  void SetOnEffects(int propertyId, float value);
  void ResetParameters();
  // Looked up again on each play when the player flags ask for it.
  engine::Ref<Character3dInGameBasePresenter> playerIngamePresenters;
  engine::Ref<Character3dEffectView> playerEffectViews;
  // Both lists are filled together, one entry per enemy in the same order. A view entry may be
  // null where the unit has none. They are emptied on pause.
  std::vector<engine::Ref<Character3dInGameBasePresenter>> enemyIngamePresenters;
  std::vector<engine::Ref<Character3dEffectView>> enemyEffectViews;
};
struct CinemaDirectorShaderPlayableClip : LudraPlayableClipBase<CinemaDirectorShaderPlayableBehaviour> {
  // Stored as a plain integer and cast by the track. A document that omits it gets Monochrome,
  // which touches nothing as long as all target flags keep their false default.
  int32_t EffectType = static_cast<int32_t>(ShaderEffectType::Monochrome);
  bool _player = false, _enemise = false, _playerEffect = false, _enemiseEffect = false, _background = false,
       _fieldEffect = false;
  // Over the normalised clip time 0..1.
  PlayableCurve _grayRateCurve, _grayBrightnessCurve;
  // These names are also the keys in timeline documents, leading underscores included, so renaming
  // a field changes the format.
  ENGINE_RECORD(CinemaDirectorShaderPlayableClip, EffectType, _player, _enemise, _playerEffect, _enemiseEffect, _background,
                _fieldEffect, _grayRateCurve, _grayBrightnessCurve)
};
class CinemaDirectorShaderPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CinemaDirectorShaderPlayableClip, CinemaDirectorShaderPlayableBehaviour> {
 public:
  // Extends the base method, which creates the playable, by copying the clip's settings into its
  // behaviour.
  engine::ScriptPlayable<CinemaDirectorShaderPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                     engine::GameObject* owner,
                                                                                     engine::TimelineClip& clip) override;
};

// ---- option (fades) ----
enum class FadeEaseType : int32_t { None = 0, PresetEase = 1, CustomEase = 2 };

// A colour as timeline documents write it: {"r":..,"g":..,"b":..,"a":..}.
struct PlayableColor {
  // Defaults to fully transparent, which for a fade-out colour also means that no fade-in is
  // started.
  float r = 0, g = 0, b = 0, a = 0;
  engine::Color ToColor() const { return {r, g, b, a}; }
  ENGINE_RECORD(PlayableColor, r, g, b, a)
};

// Works in the director's time throughout. Its play callback starts the fade-out, the frame
// callback the fade-in, and the pause callback clears the screen.
class CinemaDirectorOptionPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  // Seconds kept free of timed fades at either end of a timeline; also the latest start for a clip
  // that may supply StartFadeColor.
  static constexpr double RejectFadeValue = 1.0;
  engine::Ref<Ludra::CinemaDirector> CinemaDirector;
  engine::Color FadeOutColor{0, 0, 0, 0};
  engine::Color StartFadeColor{0, 0, 0, 0};
  // Both are on the timeline's clock: the clip's end and the whole length, not local clip times.
  double OptionClipEnd = 0;
  double PlayableDirectorDuration = 0;
  // In seconds; zero turns off that timed fade.
  float FadeInTime = 0, FadeOutTime = 0;
  FadeEaseType FadeInEaseType = FadeEaseType::None, FadeOutEaseType = FadeEaseType::None;
  // Read only when the matching ease type is PresetEase, as the curves below are only for
  // CustomEase.
  PresetEase FadeInPresetEaseType{}, FadeOutPresetEaseType{};
  engine::AnimationCurve FadeInEaseAnimationCurve, FadeOutEaseAnimationCurve;

 protected:
  void OnBaseGraphStart(engine::Playable) override;
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;

 private:
  double DirectorTime() const;
  Ludra::CinemaDirectorFade* Fade() const;
  void StartFade(DirectionEnum::FadeType type, float time, FadeEaseType ease, PresetEase preset,
                 const engine::AnimationCurve& curve);
  // Set once the fade-in has started, so that it isn't started again on each remaining frame.
  bool _isFadeOut = false;
  // Passed to the immediate fade when the clip is left.
  const engine::Color _clipDistantFadeColor{0, 0, 0, 0};
};
// With its defaults a clip starts no fade, but leaving it still clears the screen.
struct CinemaDirectorOptionPlayableClip : LudraPlayableClipBase<CinemaDirectorOptionPlayableBehaviour> {
  PlayableColor _fadeOutcolor;
  float _fadeInTime = 0, _fadeOutTime = 0;
  // Plain integers in the document, cast to their enums by the track.
  int32_t _fadeInEaseType = 0, _fadeOutEaseType = 0;
  int32_t _fadeInPresetEaseType = 0, _fadeOutPresetEaseType = 0;
  PlayableCurve _fadeInEaseAnimationCurve, _fadeOutEaseAnimationCurve;
  ENGINE_RECORD(CinemaDirectorOptionPlayableClip, _fadeOutcolor, _fadeInTime, _fadeOutTime, _fadeInEaseType, _fadeOutEaseType,
                _fadeInPresetEaseType, _fadeOutPresetEaseType, _fadeInEaseAnimationCurve, _fadeOutEaseAnimationCurve)
};
// Besides copying the clip, it scans its sibling clips for the colour used after leaving, so one
// clip's behaviour can depend on another clip of the same track.
class CinemaDirectorOptionPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<CinemaDirectorOptionPlayableClip, CinemaDirectorOptionPlayableBehaviour> {
 public:
  engine::ScriptPlayable<CinemaDirectorOptionPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                     engine::GameObject* owner,
                                                                                     engine::TimelineClip& clip) override;
};

// Registers the shader and option tracks and clips with the timeline reader.
void RegisterCinemaDirectorPlayableTypes();

}  // namespace Ludra
