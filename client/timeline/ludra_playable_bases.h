#pragma once
// Bases of every custom track, clip and clip behaviour of the game's timelines. The general family
// passes the engine's call-backs through; the cinema-director family filters them so a clip's start,
// pause and frame hooks run only while the timeline player really plays (a scrub in a paused graph or
// a clip created at local time 0 and never advanced does nothing). Also here: the group-name rule
// that names a battle unit, and the two small interfaces through which tracks read their owners.
#include <array>
#include <cstdint>
#include <type_traits>
#include <functional>
#include <regex>
#include <string>

#include "client/core/sides/presentation_side_type.h"
#include "engine/math.h"
#include "engine/playables/playable_graph.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/transform.h"

namespace Ludra {

// What tracks read of a timeline's owners, found with GetComponentInParent: the cinema director
// tells which timeline asset it plays; a 3D unit tells its battle and model ids.
class IPlayingPlayableAssetName {
 public:
  virtual ~IPlayingPlayableAssetName() = default;
  virtual std::string PlayingPlayableAssetName() const = 0;
};
class ICharacter3dUnitIds {
 public:
  virtual ~ICharacter3dUnitIds() = default;
  virtual int32_t BattleCharacterId() const = 0;
  virtual int32_t VoiceType() const = 0;
  virtual int32_t WeaponGenreId() const = 0;
  virtual int32_t ModelCharacterId() const = 0;
  virtual int32_t ModelVariationId() const = 0;
};

// --- general family
class LudraPlayableBehaviourBase : public engine::PlayableBehaviour {
 public:
  void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override { _isFirstFrameHappened = true; }
  void OnPlayableDestroy(engine::Playable) override { _isFirstFrameHappened = false; }
  bool IsFirstFrameHappened() const { return _isFirstFrameHappened; }

 protected:
  bool _isFirstFrameHappened = false;
};

template <class TBehaviour>
class LudraPlayableClipBase : public engine::PlayableAsset {
 public:
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override {
    return GetCreatePlayable(graph, owner);
  }
  virtual engine::Playable GetCreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
    return engine::ScriptPlayable<TBehaviour>::Create(graph);
  }
};

// Logs a clip asset of the wrong type for a track (the track then makes an empty behaviour).
void LogPlayableClipTypeError(const engine::TrackAsset& track, const engine::TimelineClip& clip);

template <class TClip, class TBehaviour>
class LudraPlayableTrackAssetBase : public engine::TrackAsset {
 public:
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& clip) override {
    return GetPlayableBehaviour(graph, owner, clip);
  }
  // The clip's asset as TClip; none when the clip has no asset.
  virtual TClip* GetPlayableClip(engine::GameObject*, engine::TimelineClip& clip) {
    if (!clip.asset) return nullptr;
    auto* c = dynamic_cast<TClip*>(clip.asset.get());
    if (!c) LogPlayableClipTypeError(*this, clip);
    return c;
  }
  virtual engine::ScriptPlayable<TBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject*,
                                                                  engine::TimelineClip&) {
    return engine::ScriptPlayable<TBehaviour>::Create(graph);
  }
};

// --- cinema-director family
class LudraCinemaDirectorPlayableBehaviourBase : public engine::PlayableBehaviour {
 public:
  void OnGraphStart(engine::Playable playable) final { OnBaseGraphStart(playable); }
  void OnGraphStop(engine::Playable playable) final { OnBaseGraphStop(playable); }
  void OnPlayableCreate(engine::Playable playable) final { OnBasePlayableCreate(playable); }
  void OnPlayableDestroy(engine::Playable playable) final;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) final;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) final;
  void ProcessFrame(engine::Playable playable, const engine::FrameData& info, engine::Object* playerData) final;
  bool IsFirstFrameHappened() const { return _isFirstFrameHappened; }

 protected:
  virtual void OnBaseGraphStart(engine::Playable) {}
  virtual void OnBaseGraphStop(engine::Playable) {}
  virtual void OnBasePlayableCreate(engine::Playable) {}
  virtual void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {}
  virtual void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {}
  virtual void OnBasePlayableDestroy(engine::Playable) {}
  virtual void OnBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {}

  bool _isFirstFrameHappened = false;
};

class LudraCinemaDirectorPlayableClipBase : public LudraPlayableClipBase<LudraCinemaDirectorPlayableBehaviourBase> {};

template <class TClip, class TBehaviour>
class LudraCinemaDirectorPlayableTrackAssetBase : public LudraPlayableTrackAssetBase<TClip, TBehaviour> {};

// --- unit groups: a side prefix, the unit number, optionally a bonused-attack marker
// ("Enemy1", "Player2_Bonus1"); extra units sit in "DynamicUnit<n>" groups.
struct UnitTrackNameTable {
  struct Entry {
    const char* prefix;
    Presentation::UnitSideType side;
  };
  // In order; the first prefix that starts a group name decides its side.
  static const Entry TrackNameDic[4];
  // The side of a group name, or None when no prefix starts it.
  static Presentation::UnitSideType SideOf(const std::string& groupName);
};
// --- battle character family: each playable is bound, when it is made, to one unit of the
// direction named by the track's parent group. The binding is the playable's own (never stored in
// the shared clip asset), so two graphs of one asset bind their own units.

// What the direction clips do to a bound battle unit (the battle's 3D unit presenter implements it).
class ICharacter3dDirectionUnit {
 public:
  virtual ~ICharacter3dDirectionUnit() = default;
  virtual bool IsDead() const = 0;           // its battle data model is dead
  virtual bool IsPlayDirection() const = 0;  // its model takes part in the direction
  virtual void Set3dObjectEnabled(bool enabled) = 0;
  virtual void SuspendChargeEffec() = 0;
  // Scene position and rotation from Euler angles in degrees.
  virtual void SetScenePositionAndEuler(const engine::Vector3& position, const engine::Vector3& euler) = 0;
  virtual void SetShadowCastEnabled(bool enabled) = 0;
  // The ids the voice and weapon tracks read of the unit (none when it has none).
  virtual const ICharacter3dUnitIds* UnitIds() const { return nullptr; }
};
// The cinema director as the character tracks see it.
class ICharacter3dTrackBinder {
 public:
  virtual ~ICharacter3dTrackBinder() = default;
  // The unit a valid group name binds by the director's index rules ("DynamicUnit" groups: the
  // dynamic unit of that index), or none.
  virtual ICharacter3dDirectionUnit* BindTrackUnit(const std::string& groupName, Presentation::UnitSideType side) = 0;
  virtual int32_t PlayingDirectorMode() const = 0;
  // The order index a group binds on a side by the direction's index rules (-1: the acting unit
  // of that side); a binder without such rules binds the acting unit.
  virtual int32_t GetTrackUnitIndex(const std::string& /*groupName*/, Presentation::UnitSideType /*side*/) const { return -1; }
};

class Character3dBasePlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  ICharacter3dDirectionUnit* InGameCharacter3d = nullptr;  // none when unbound
  ICharacter3dTrackBinder* CinemaDirector = nullptr;

 protected:
  void OnBaseGraphStart(engine::Playable p) final {
    if (InGameCharacter3d) OnCharacter3dBaseGraphStart(p);
  }
  void OnBaseGraphStop(engine::Playable p) final {
    if (InGameCharacter3d) OnCharacter3dBaseGraphStop(p);
  }
  void OnBasePlayableCreate(engine::Playable p) final {
    if (InGameCharacter3d) OnCharacter3dBasePlayableCreate(p);
  }
  void OnBaseBehaviourPlay(engine::Playable p, const engine::FrameData& f) final {
    if (InGameCharacter3d) OnCharacter3dBaseBehaviourPlay(p, f);
  }
  void OnBaseBehaviourPause(engine::Playable p, const engine::FrameData& f) final {
    if (InGameCharacter3d) OnCharacter3dBaseBehaviourPause(p, f);
  }
  void OnBasePlayableDestroy(engine::Playable p) final {
    if (InGameCharacter3d) OnCharacter3dBasePlayableDestroy(p);
  }
  void OnBaseProcessFrame(engine::Playable p, const engine::FrameData& f, engine::Object* d) final {
    if (InGameCharacter3d) OnCharacter3dBaseProcessFrame(p, f, d);
  }
  virtual void OnCharacter3dBaseGraphStart(engine::Playable) {}
  virtual void OnCharacter3dBaseGraphStop(engine::Playable) {}
  virtual void OnCharacter3dBasePlayableCreate(engine::Playable) {}
  virtual void OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {}
  virtual void OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {}
  virtual void OnCharacter3dBasePlayableDestroy(engine::Playable) {}
  virtual void OnCharacter3dBaseProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {}
};
class Character3dBasePlayableClip : public LudraPlayableClipBase<Character3dBasePlayableBehaviour> {};

// The unit a character track's parent group binds through the owner's director; none (logged when
// the group name is not a unit group) otherwise.
ICharacter3dDirectionUnit* BindCharacter3dTrack(const engine::TrackAsset& track, engine::GameObject* owner,
                                                ICharacter3dTrackBinder** director);
// The order index a character track's parent group binds on a side through the owner's director
// (-1, the acting unit of the side, without a director).
int32_t Character3dTrackUnitIndex(const engine::TrackAsset& track, engine::GameObject* owner, Presentation::UnitSideType side);

template <class TClip, class TBehaviour>
class Character3dBasePlayableTrack : public LudraCinemaDirectorPlayableTrackAssetBase<TClip, TBehaviour> {
 public:
  engine::ScriptPlayable<TBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph, engine::GameObject* owner,
                                                          engine::TimelineClip& clip) override {
    auto playable = LudraCinemaDirectorPlayableTrackAssetBase<TClip, TBehaviour>::GetPlayableBehaviour(graph, owner, clip);
    if constexpr (std::is_base_of_v<Character3dBasePlayableBehaviour, TBehaviour>) {
      if (TBehaviour* b = playable.GetBehaviour()) b->InGameCharacter3d = BindCharacter3dTrack(*this, owner, &b->CinemaDirector);
    }
    return playable;
  }
  // The unit index this track's group gives for a side-table entry (-1: the acting unit of the side).
  int32_t GetUnitIndex(engine::GameObject* owner, const UnitTrackNameTable::Entry& entry) const {
    return Character3dTrackUnitIndex(*this, owner, entry.side);
  }
};

struct PlayableTrackNameParser {
  // The zero-based unit index a group name gives (unit number 1 is index 0), or -1 when the name
  // holds no number or one that does not fit 32 bits.
  static int32_t GetOperationUnitTargetIndex(const std::string& trackName);
  // The marker of a bonused-attack track, and everything that is not the unit number; built once.
  static const std::regex& BonusedAttackTrackNameRegex();
  static const std::regex& NumberSampleRegex();
};
inline constexpr const char* kInvalidUnitTrackMessage = "ユニットトラックとして不正です";

// --- a clip that calls two scene actions at its start and its end
class ActiveActionTimelinePlayableAssetData : public engine::MonoBehaviour {
 public:
  std::function<void()> OnStart;
  std::function<void()> OnEnd;
};
class ActiveActionTimelinePlayableBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Ref<ActiveActionTimelinePlayableAssetData> DataComponent;
  void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;

 private:
  bool _isStart = false;
};
struct ActiveActionTimelinePlayableAsset : engine::PlayableAsset {
  engine::ExposedReference<ActiveActionTimelinePlayableAssetData> DataComponent;
  engine::Playable CreatePlayable(engine::PlayableGraph graph, engine::GameObject* owner) override;
  ENGINE_RECORD(ActiveActionTimelinePlayableAsset, DataComponent)
};

// Registers the plain track ("PlayableTrack") and the base-level clip types
// (ActiveActionTimelinePlayableAsset) with the timeline reader.
void RegisterTimelineBaseTypes();

}  // namespace Ludra
