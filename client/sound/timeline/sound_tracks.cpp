#include "client/sound/timeline/sound_tracks.h"

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/timeline/skill_timeline_asset_name.h"
#include "engine/application.h"

namespace Ludra {
namespace {
LudraSoundManager* Manager() { return LudraSoundManager::Instance(); }
engine::MonoBehaviour* UnitOf(engine::GameObject* owner) {
  if (!owner) return nullptr;
  auto* u = owner->GetComponent<ICharacter3dUnitIds>();
  if (!u) u = owner->GetComponentInParent<ICharacter3dUnitIds>();
  return dynamic_cast<engine::MonoBehaviour*>(u);
}
const ICharacter3dUnitIds* IdsOf(const engine::Ref<engine::MonoBehaviour>& unit) {
  return dynamic_cast<const ICharacter3dUnitIds*>(unit.get());
}
}  // namespace

void SoundPlayableBehaviour::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  LudraPlayableBehaviourBase::OnBehaviourPlay(playable, info);
  if (engine::Application::isEditor()) return;
  PlaySound();
}

void BgmTimelinePlayableBehaviour::PlaySound() {
  if (auto* m = Manager()) m->PlayBgm(static_cast<BgmDefine::Bgm>(BGM));
}
void BgmTimelinePlayableBehaviour::OnGraphStop(engine::Playable) {
  if (engine::Application::isEditor()) return;
  if (LudraSoundManager::Exist()) Manager()->StopBgm(0.5f);
}

void SeTimelinePlayableBehaviour::PlaySound() {
  auto* m = Manager();
  if (!m) return;
  if (SystemSe != 0) m->PlaySeSystem(static_cast<SeDefine::System>(SystemSe));
  if (InGameSe != 0) m->PlaySeInGame(static_cast<SeDefine::InGame>(InGameSe));
}

void VoiceTypeTimelinePlayableBehaviour::PlaySound() {
  auto* d = DataComponent.get();
  if (auto* m = Manager(); m && d)
    m->PlayVoiceType(static_cast<VoiceDefine::TypePrefix>(d->TypePrefix), d->CharacterId, d->TypeId);
}

void InGameSePlayableBehaviour::PlaySound() {
  if (InGameSeSuffix == 0) return;
  auto* m = Manager();
  if (!m) return;
  if (InGameSeType == 1)
    m->PlaySeInGameEscapeMotion(InGameSeSuffix);
  else
    m->PlaySeInGameTimeLine(InGameSeSuffix);
}

void InGameTimelineSkillSEPlayableTrack::CopyClip(const InGameTimelineSkillSEPlayableClip& c,
                                                  InGameTimelineSkillSEPlayableBehaviour& b, engine::PlayableGraph,
                                                  engine::GameObject* owner) {
  b.InGameSeSuffix = c.InGameSkillSeSuffix;
  auto* d = owner ? owner->GetComponentInParent<IPlayingPlayableAssetName>() : nullptr;
  b.InGameSkillSeId = d ? SkillTimelineAssetName::GetSkillIdFromAssetName(d->PlayingPlayableAssetName()) : 0;
}

void InGameTimelineSkillSEPlayableBehaviour::PlaySound() {
  if (InGameSkillSeId == 0) return;
  if (auto* m = Manager()) m->PlaySeInGameTimeLineSkill(InGameSeSuffix, InGameSkillSeId);
}

void Character3dInGameSePlayableBehaviour::PlaySound() {
  if (InGameSeSuffix == 0) return;
  if (auto* m = Manager()) m->PlaySeInGameTimeLine(InGameSeSuffix);
}

void Character3dVoiceTypePlayableTrack::CopyClip(const Character3dVoicePlayableClip& c, Character3dVoicePlayableBehaviour& b,
                                                 engine::PlayableGraph, engine::GameObject* owner) {
  b.Prefix = c.Prefix;
  b.unit = engine::Ref<engine::MonoBehaviour>(UnitOf(owner));
}

void Character3dVoicePlayableBehaviour::PlaySound() {
  auto* u = IdsOf(unit);
  auto* m = Manager();
  if (!u || !m) return;
  if (unitVoice)
    m->PlayVoiceUnit(static_cast<VoiceDefine::UnitPrefix>(Prefix), u->ModelCharacterId(), u->ModelVariationId());
  else
    m->PlayVoiceType(static_cast<VoiceDefine::TypePrefix>(Prefix), u->BattleCharacterId(), u->VoiceType());
}

void Character3dWeaponSePlayableTrack::CopyClip(const Character3dWeaponSePlayableClip&, Character3dWeaponSePlayableBehaviour& b,
                                                engine::PlayableGraph, engine::GameObject* owner) {
  b.unit = engine::Ref<engine::MonoBehaviour>(UnitOf(owner));
}

void Character3dWeaponSePlayableBehaviour::PlaySound() {
  if (auto* u = IdsOf(unit); u && Manager()) Manager()->PlaySeInGameAttackMotion(u->WeaponGenreId());
}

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
  TimelineTypes::RegisterClip<Character3dWeaponSePlayableClip>("Character3dWeaponSePlayableClip");
}

}  // namespace Ludra
