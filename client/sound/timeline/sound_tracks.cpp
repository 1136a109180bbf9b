/*
 * Carries a timeline clip's settings to a call on the sound manager in two stages. While the graph
 * is built, CopyClip fills the behaviour and settles what depends on the owner, such as the skill
 * id or the unit to speak for. When the clip starts, OnBehaviourPlay decides whether to go on, and
 * PlaySound makes the call from those stored values. Missing data, such as no manager, no unit or
 * no skill id, leads to silence and not to an error.
 */
#include "client/sound/timeline/sound_tracks.h"

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/timeline/skill_timeline_asset_name.h"
#include "engine/application.h"

namespace Ludra {
namespace {
LudraSoundManager* Manager() { return LudraSoundManager::Instance(); }
// The unit a battle sound clip speaks for. In a direction (the owner is a cinema director) that
// is the unit its group binds, and an unbound clip is silent: the director's own object is no
// unit. On any other timeline (a unit's own) it is the owner's unit, found up the tree.
engine::MonoBehaviour* SoundTrackUnitOf(const engine::TrackAsset& track, engine::GameObject* owner) {
  if (!owner) return nullptr;
  ICharacter3dTrackBinder* binder = nullptr;
  ICharacter3dDirectionUnit* bound = BindCharacter3dTrack(track, owner, &binder);
  // A binder marks the owner as a direction, so this branch returns even when nothing is bound.
  // Falling through would let the clip speak with ids found on the director's object or its
  // parents.
  if (binder) {
    const ICharacter3dUnitIds* ids = bound ? bound->UnitIds() : nullptr;
    // The ids interface is cast across to the component that implements it, because the behaviour
    // stores a component reference; a null stays null through both casts.
    return dynamic_cast<engine::MonoBehaviour*>(const_cast<ICharacter3dUnitIds*>(ids));
  }
  auto* u = owner->GetComponent<ICharacter3dUnitIds>();
  if (!u) u = owner->GetComponentInParent<ICharacter3dUnitIds>();
  return dynamic_cast<engine::MonoBehaviour*>(u);
}
// Undoes the cast made in SoundTrackUnitOf; a null unit gives null, which the callers take as
// silence.
const ICharacter3dUnitIds* IdsOf(const engine::Ref<engine::MonoBehaviour>& unit) {
  return dynamic_cast<const ICharacter3dUnitIds*>(unit.get());
}
}  // namespace

void SoundPlayableBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  // For direction sounds this return skips the base start hook as well as the sound, both on a
  // repeated start and while the graph is not playing.
  if (StartsOncePerBehaviour() && (IsFirstFrameHappened() || !playable.GetGraph().IsPlaying())) return;
  LudraPlayableBehaviourBase::OnBehaviourPlay(playable, info);
  // Tested after the base hook, so an editor preview still runs the general start handling and
  // leaves out just the sound.
  if (engine::Application::isEditor()) return;
  PlaySound();
}

void BgmTimelinePlayableBehaviour::PlaySound() {
  if (auto* m = Manager()) m->PlayBgm(static_cast<BgmDefine::Bgm>(BGM));
}
// The music is stopped with the graph and not at the clip's end, so a short clip can start a BGM
// that plays on through the rest of the timeline. The 0.5 is the fade-out in seconds.
void BgmTimelinePlayableBehaviour::OnGraphStop(engine::Playable) {
  if (engine::Application::isEditor()) return;
  // Exist() is asked first, so a graph that stops when there is no manager does not call
  // Instance().
  if (LudraSoundManager::Exist()) Manager()->StopBgm(0.5f);
}

void SeTimelinePlayableBehaviour::PlaySound() {
  auto* m = Manager();
  if (!m) return;
  if (SystemSe != 0) m->PlaySeSystem(static_cast<SeDefine::System>(SystemSe));
  // Not an else: one clip may carry both sounds, and the system one is then requested first. 0 in
  // either field means no sound of that kind.
  if (InGameSe != 0) m->PlaySeInGame(static_cast<SeDefine::InGame>(InGameSe));
}

void VoiceTypeTimelinePlayableBehaviour::PlaySound() {
  auto* d = DataComponent.get();
  // The ids are read from the scene component at the moment of play, so values changed after the
  // graph was built still count. An unresolved reference is silent.
  if (auto* m = Manager(); m && d)
    m->PlayVoiceType(static_cast<VoiceDefine::TypePrefix>(d->TypePrefix), d->CharacterId, d->TypeId);
}

void InGameSePlayableBehaviour::PlaySound() {
  if (InGameSeSuffix == 0) return;
  auto* m = Manager();
  if (!m) return;
  // Only Escape is singled out; every other type value plays as a timeline sound. Suffix 7 gives
  // the cue se_ing_esc_mot_000007 here and se_ing_tl_007 in the other branch.
  if (InGameSeType == static_cast<int32_t>(SoundEffectType::Escape))
    m->PlaySeInGameEscapeMotion(InGameSeSuffix);
  else
    m->PlaySeInGameTimeLine(InGameSeSuffix);
}

void InGameTimelineSkillSEPlayableTrack::CopyClip(const InGameTimelineSkillSEPlayableClip& c,
                                                  InGameTimelineSkillSEPlayableBehaviour& b, engine::PlayableGraph,
                                                  engine::GameObject* owner) {
  b.InGameSeSuffix = c.InGameSkillSeSuffix;
  // The playing asset's name is read once, at graph build, so the owner has to report the new name
  // before its graph is made; a later change does not reach this behaviour.
  auto* d = owner ? owner->GetComponentInParent<IPlayingPlayableAssetName>() : nullptr;
  b.InGameSkillSeId = d ? SkillTimelineAssetName::GetSkillIdFromAssetName(d->PlayingPlayableAssetName()) : 0;
}

void InGameTimelineSkillSEPlayableBehaviour::PlaySound() {
  // The id alone decides silence here; a suffix of 0 is passed on, unlike in the other in-battle
  // sound clips.
  if (InGameSkillSeId == 0) return;
  if (auto* m = Manager()) m->PlaySeInGameTimeLineSkill(InGameSeSuffix, InGameSkillSeId);
}

void Character3dInGameSePlayableTrack::CopyClip(const Character3dInGameSePlayableClip& c, Character3dInGameSePlayableBehaviour& b,
                                                engine::PlayableGraph, engine::GameObject* owner) {
  b.InGameSeSuffix = c.InGameSeSuffix;
  ICharacter3dTrackBinder* binder = nullptr;
  const bool bound = BindCharacter3dTrack(*this, owner, &binder) != nullptr;
  // A null unit has two meanings, told apart by the binder: with a binder the group binds nobody
  // and the clip must be silent, without one the timeline is a unit's own and the sound plays.
  b.IsUnboundInDirection = binder && !bound;
}

void Character3dInGameSePlayableBehaviour::PlaySound() {
  if (InGameSeSuffix == 0 || IsUnboundInDirection) return;
  if (auto* m = Manager()) m->PlaySeInGameTimeLine(InGameSeSuffix);
}

void Character3dVoiceTypePlayableTrack::CopyClip(const Character3dVoicePlayableClip& c, Character3dVoicePlayableBehaviour& b,
                                                 engine::PlayableGraph, engine::GameObject* owner) {
  b.Prefix = c.Prefix;
  // The unit is looked up at graph build, while its ids are read in PlaySound, so a start uses the
  // ids the unit has at that time.
  b.unit = engine::Ref<engine::MonoBehaviour>(SoundTrackUnitOf(*this, owner));
}

void Character3dVoicePlayableBehaviour::PlaySound() {
  auto* u = IdsOf(unit);
  auto* m = Manager();
  if (!u || !m) return;
  // The two voices take different ids from the same unit, and Prefix is a value of a different
  // enum in each, so unitVoice must match the kind of clip the prefix was set for.
  if (unitVoice)
    m->PlayVoiceUnit(static_cast<VoiceDefine::UnitPrefix>(Prefix), u->ModelCharacterId(), u->ModelVariationId());
  else
    m->PlayVoiceType(static_cast<VoiceDefine::TypePrefix>(Prefix), u->BattleCharacterId(), u->VoiceType());
}

void Character3dWeaponSePlayableTrack::CopyClip(const Character3dWeaponSePlayableClip&, Character3dWeaponSePlayableBehaviour& b,
                                                engine::PlayableGraph, engine::GameObject* owner) {
  b.unit = engine::Ref<engine::MonoBehaviour>(SoundTrackUnitOf(*this, owner));
}

void Character3dWeaponSePlayableBehaviour::PlaySound() {
  // No weapon is stored in the clip; the sound follows the genre the unit reports when the clip
  // starts.
  if (auto* u = IdsOf(unit); u && Manager()) Manager()->PlaySeInGameAttackMotion(u->WeaponGenreId());
}

// Each type is registered under its own class name, so renaming a class and its string together
// changes the name the timeline reader knows it by.
void RegisterSoundTimelineTypes() {
  using engine::TimelineTypes;
  TimelineTypes::RegisterTrack<BgmTimelinePlayableTrack>("BgmTimelinePlayableTrack");
  TimelineTypes::RegisterTrack<SeTimelinePlayableTrack>("SeTimelinePlayableTrack");
  TimelineTypes::RegisterTrack<VoiceTimelinePlayableTrack>("VoiceTimelinePlayableTrack");
  TimelineTypes::RegisterTrack<VoiceTypeTimelinePlayableTrack>("VoiceTypeTimelinePlayableTrack");
  TimelineTypes::RegisterTrack<InGameSePlayableTrack>("InGameSePlayableTrack");
  TimelineTypes::RegisterTrack<InGameTimelineSkillSEPlayableTrack>("InGameTimelineSkillSEPlayableTrack");
  TimelineTypes::RegisterTrack<Character3dInGameSePlayableTrack>("Character3dInGameSePlayableTrack");
  TimelineTypes::RegisterTrack<Character3dVoiceTypePlayableTrack>("Character3dVoiceTypePlayableTrack");
  TimelineTypes::RegisterTrack<Character3dVoiceUnitPlayableTrack>("Character3dVoiceUnitPlayableTrack");
  TimelineTypes::RegisterTrack<Character3dWeaponSePlayableTrack>("Character3dWeaponSePlayableTrack");
  TimelineTypes::RegisterClip<BgmTimelinePlayableClip>("BgmTimelinePlayableClip");
  TimelineTypes::RegisterClip<SeTimelinePlayableClip>("SeTimelinePlayableClip");
  TimelineTypes::RegisterClip<VoiceTimelinePlayableClip>("VoiceTimelinePlayableClip");
  TimelineTypes::RegisterClip<VoiceTypeTimelinePlayableClip>("VoiceTypeTimelinePlayableClip");
  TimelineTypes::RegisterClip<InGameSePlayableClip>("InGameSePlayableClip");
  TimelineTypes::RegisterClip<InGameTimelineSkillSEPlayableClip>("InGameTimelineSkillSEPlayableClip");
  TimelineTypes::RegisterClip<Character3dInGameSePlayableClip>("Character3dInGameSePlayableClip");
  TimelineTypes::RegisterClip<Character3dVoicePlayableClip>("Character3dVoicePlayableClip");
  // The type and unit voice clips need entries of their own beside their shared base, since their
  // constructors set different default prefixes.
  TimelineTypes::RegisterClip<Character3dVoiceTypePlayableClip>("Character3dVoiceTypePlayableClip");
  TimelineTypes::RegisterClip<Character3dVoiceUnitPlayableClip>("Character3dVoiceUnitPlayableClip");
  TimelineTypes::RegisterClip<Character3dWeaponSePlayableClip>("Character3dWeaponSePlayableClip");
}

}  // namespace Ludra
