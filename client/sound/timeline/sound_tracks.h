#pragma once
// Sound on timelines: each track makes, per clip, the playable behaviour that plays the clip's
// sound through the game's sound manager when the clip starts (only in the running application,
// never in an editor preview).
#include <cstdint>
#include <string>

#include "client/timeline/ludra_playable_bases.h"
#include "client/sound/sound_defines.h"
#include "engine/component.h"
#include "engine/playables/playable_graph.h"
#include "engine/records.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

// Sound tracks stand on the game's track bases; `CopyClip` moves the clip's settings into the
// behaviour when the graph is built. Owners are read through the bases' interfaces
// (`IPlayingPlayableAssetName`, `ICharacter3dUnitIds`).
template <template <class, class> class Base, class Clip, class Behaviour>
class SoundTrackBase : public Base<Clip, Behaviour> {
 public:
  engine::ScriptPlayable<Behaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                         engine::TimelineClip& clip) override {
    auto playable = Base<Clip, Behaviour>::GetPlayableBehaviour(graph, owner, clip);
    Clip* c = this->GetPlayableClip(owner, clip);
    if (Behaviour* b = playable.GetBehaviour(); b && c) CopyClip(*c, *b, graph, owner);
    return playable;
  }

 protected:
  virtual void CopyClip(const Clip& clip, Behaviour& b, engine::PlayableGraph graph, engine::GameObject* owner) = 0;
};

// A behaviour that acts when its clip starts (each start, after the general family's own
// start hook), only in the running application. The tracks of battle directions start once per
// behaviour and only while the graph plays, as every direction clip does: a scrub back over the
// clip does not repeat its sound.
class SoundPlayableBehaviour : public LudraPlayableBehaviourBase {
 public:
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;

 protected:
  virtual void PlaySound() = 0;
  virtual bool StartsOncePerBehaviour() const { return false; }
};
// The direction tracks' sound behaviours.
class DirectionSoundPlayableBehaviour : public SoundPlayableBehaviour {
 protected:
  bool StartsOncePerBehaviour() const final { return true; }
};

// --- general timelines
struct BgmTimelinePlayableClip : engine::PlayableAsset {
  int32_t BGM = 3;  // `Battle`
  ENGINE_RECORD(BgmTimelinePlayableClip, BGM)
};
class BgmTimelinePlayableBehaviour : public SoundPlayableBehaviour {
 public:
  int32_t BGM = 3;
  void OnGraphStop(engine::Playable playable) override;

 protected:
  void PlaySound() override;
};
class BgmTimelinePlayableTrack
    : public SoundTrackBase<LudraPlayableTrackAssetBase, BgmTimelinePlayableClip, BgmTimelinePlayableBehaviour> {
 protected:
  void CopyClip(const BgmTimelinePlayableClip& c, BgmTimelinePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject*) override {
    b.BGM = c.BGM;
  }
};

struct SeTimelinePlayableClip : engine::PlayableAsset {
  int32_t SystemSe = 0;
  int32_t InGameSe = 0;
  ENGINE_RECORD(SeTimelinePlayableClip, SystemSe, InGameSe)
};
class SeTimelinePlayableBehaviour : public SoundPlayableBehaviour {
 public:
  int32_t SystemSe = 0;
  int32_t InGameSe = 0;

 protected:
  void PlaySound() override;
};
class SeTimelinePlayableTrack
    : public SoundTrackBase<LudraPlayableTrackAssetBase, SeTimelinePlayableClip, SeTimelinePlayableBehaviour> {
 protected:
  void CopyClip(const SeTimelinePlayableClip& c, SeTimelinePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject*) override {
    b.SystemSe = c.SystemSe;
    b.InGameSe = c.InGameSe;
  }
};

struct VoiceTimelinePlayableClip : engine::PlayableAsset {};
// Marks a span on a voice track; plays nothing.
class VoiceTimelinePlayableBehaviour : public LudraPlayableBehaviourBase {};
class VoiceTimelinePlayableTrack
    : public SoundTrackBase<LudraPlayableTrackAssetBase, VoiceTimelinePlayableClip, VoiceTimelinePlayableBehaviour> {
 protected:
  void CopyClip(const VoiceTimelinePlayableClip&, VoiceTimelinePlayableBehaviour&, engine::PlayableGraph,
                engine::GameObject*) override {}
};

// The scene object a voice-type clip refers to.
class VoiceTypeTimelinePlayableData : public engine::MonoBehaviour {
 public:
  int32_t TypePrefix = 0;
  int32_t CharacterId = 0;
  int32_t TypeId = 0;
};
struct VoiceTypeTimelinePlayableClip : engine::PlayableAsset {
  engine::ExposedReference<VoiceTypeTimelinePlayableData> DataComponent;
  ENGINE_RECORD(VoiceTypeTimelinePlayableClip, DataComponent)
};
class VoiceTypeTimelinePlayableBehaviour : public SoundPlayableBehaviour {
 public:
  engine::Ref<VoiceTypeTimelinePlayableData> DataComponent;

 protected:
  void PlaySound() override;
};
class VoiceTypeTimelinePlayableTrack
    : public SoundTrackBase<LudraPlayableTrackAssetBase, VoiceTypeTimelinePlayableClip, VoiceTypeTimelinePlayableBehaviour> {
 protected:
  void CopyClip(const VoiceTypeTimelinePlayableClip& c, VoiceTypeTimelinePlayableBehaviour& b, engine::PlayableGraph graph,
                engine::GameObject*) override {
    b.DataComponent = engine::Ref<VoiceTypeTimelinePlayableData>(c.DataComponent.Resolve(graph.GetResolver()));
  }
};

// --- the cinema director's battle timelines
// What an in-battle sound clip plays: a timeline sound or an escape motion's sound.
enum class SoundEffectType : int32_t { Normal = 0, Escape = 1 };
struct InGameSePlayableClip : engine::PlayableAsset {
  int32_t InGameSeType = 0;  // a SoundEffectType
  int32_t InGameSeSuffix = 0;
  ENGINE_RECORD(InGameSePlayableClip, InGameSeType, InGameSeSuffix)
};
class InGameSePlayableBehaviour : public DirectionSoundPlayableBehaviour {
 public:
  int32_t InGameSeType = 0;
  int32_t InGameSeSuffix = 0;

 protected:
  void PlaySound() override;
};
class InGameSePlayableTrack
    : public SoundTrackBase<LudraCinemaDirectorPlayableTrackAssetBase, InGameSePlayableClip, InGameSePlayableBehaviour> {
 protected:
  void CopyClip(const InGameSePlayableClip& c, InGameSePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject*) override {
    b.InGameSeType = c.InGameSeType;
    b.InGameSeSuffix = c.InGameSeSuffix;
  }
};

struct InGameTimelineSkillSEPlayableClip : engine::PlayableAsset {
  int32_t InGameSkillSeSuffix = 0;
  ENGINE_RECORD(InGameTimelineSkillSEPlayableClip, InGameSkillSeSuffix)
};
class InGameTimelineSkillSEPlayableBehaviour : public DirectionSoundPlayableBehaviour {
 public:
  int32_t InGameSeSuffix = 0;
  int32_t InGameSkillSeId = 0;

 protected:
  void PlaySound() override;
};
// The skill id comes from the playing timeline's asset name (SkillTimelineAssetName).
class InGameTimelineSkillSEPlayableTrack
    : public SoundTrackBase<LudraCinemaDirectorPlayableTrackAssetBase, InGameTimelineSkillSEPlayableClip,
                            InGameTimelineSkillSEPlayableBehaviour> {
 protected:
  void CopyClip(const InGameTimelineSkillSEPlayableClip& c, InGameTimelineSkillSEPlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject* owner) override;
};

// --- tracks bound to one 3D unit
struct Character3dInGameSePlayableClip : engine::PlayableAsset {
  int32_t InGameSeSuffix = 0;
  ENGINE_RECORD(Character3dInGameSePlayableClip, InGameSeSuffix)
};
class Character3dInGameSePlayableBehaviour : public DirectionSoundPlayableBehaviour {
 public:
  int32_t InGameSeSuffix = 0;
  bool IsUnboundInDirection = false;  // a direction's clip whose group binds no unit is silent

 protected:
  void PlaySound() override;
};
class Character3dInGameSePlayableTrack
    : public SoundTrackBase<Character3dBasePlayableTrack, Character3dInGameSePlayableClip, Character3dInGameSePlayableBehaviour> {
 protected:
  void CopyClip(const Character3dInGameSePlayableClip& c, Character3dInGameSePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject* owner) override;
};

struct Character3dVoicePlayableClip : engine::PlayableAsset {
  int32_t Prefix = 0;
  ENGINE_RECORD(Character3dVoicePlayableClip, Prefix)
};
// The two voice clips differ in the prefix a clip left at its default plays: the type voice
// `Ingame_Damage_01`, the unit voice `Od_Tl_01`.
struct Character3dVoiceTypePlayableClip : Character3dVoicePlayableClip {
  Character3dVoiceTypePlayableClip() { Prefix = static_cast<int32_t>(VoiceDefine::TypePrefix::Ingame_Damage_01); }
};
struct Character3dVoiceUnitPlayableClip : Character3dVoicePlayableClip {
  Character3dVoiceUnitPlayableClip() { Prefix = static_cast<int32_t>(VoiceDefine::UnitPrefix::Od_Tl_01); }
};
class Character3dVoicePlayableBehaviour : public DirectionSoundPlayableBehaviour {
 public:
  int32_t Prefix = 0;
  bool unitVoice = false;                   // the unit voice (model ids) in place of the type voice (battle ids)
  engine::Ref<engine::MonoBehaviour> unit;  // a component with ICharacter3dUnitIds

 protected:
  void PlaySound() override;
};
class Character3dVoiceTypePlayableTrack
    : public SoundTrackBase<Character3dBasePlayableTrack, Character3dVoicePlayableClip, Character3dVoicePlayableBehaviour> {
 protected:
  void CopyClip(const Character3dVoicePlayableClip& c, Character3dVoicePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject* owner) override;
};
class Character3dVoiceUnitPlayableTrack : public Character3dVoiceTypePlayableTrack {
 protected:
  void CopyClip(const Character3dVoicePlayableClip& c, Character3dVoicePlayableBehaviour& b, engine::PlayableGraph g,
                engine::GameObject* owner) override {
    Character3dVoiceTypePlayableTrack::CopyClip(c, b, g, owner);
    b.unitVoice = true;
  }
};

struct Character3dWeaponSePlayableClip : engine::PlayableAsset {};
class Character3dWeaponSePlayableBehaviour : public DirectionSoundPlayableBehaviour {
 public:
  engine::Ref<engine::MonoBehaviour> unit;  // a component with ICharacter3dUnitIds

 protected:
  void PlaySound() override;
};
class Character3dWeaponSePlayableTrack
    : public SoundTrackBase<Character3dBasePlayableTrack, Character3dWeaponSePlayableClip, Character3dWeaponSePlayableBehaviour> {
 protected:
  void CopyClip(const Character3dWeaponSePlayableClip&, Character3dWeaponSePlayableBehaviour& b, engine::PlayableGraph,
                engine::GameObject* owner) override;
};

// Registers the ten track types and their clips with the timeline reader.
void RegisterSoundTimelineTypes();

}  // namespace Ludra
