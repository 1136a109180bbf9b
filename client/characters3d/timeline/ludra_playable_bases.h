#pragma once
// Bases of every custom track, clip and clip behaviour of the game's timelines. The general family
// passes the engine's call-backs through; the cinema-director family filters them so a clip's start,
// pause and frame hooks run only while the timeline player really plays (a scrub in a paused graph or
// a clip created at local time 0 and never advanced does nothing). Also here: the group-name rule
// that names a battle unit, and the two small interfaces through which tracks read their owners.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/playables/playable_graph.h"
#include "engine/timeline/timeline_asset.h"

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

// The battle character tracks: bound per playable to one unit of the direction (the binding itself
// lives with the director, above the battle presentation).
template <class TClip, class TBehaviour>
class Character3dBasePlayableTrack : public LudraCinemaDirectorPlayableTrackAssetBase<TClip, TBehaviour> {};

// --- unit groups: a side prefix, the unit number, optionally a bonused-attack marker
// ("Enemy1", "Player2_Bonus1"); extra units sit in "DynamicUnit<n>" groups.
namespace DirectionDefine {
enum class UnitSideType : int32_t { None = 0, Player = 1, Enemy = 2, PlayerAll = 3, EnemyAll = 4 };
}
struct UnitTrackNameTable {
  struct Entry {
    const char* prefix;
    DirectionDefine::UnitSideType side;
  };
  // In order; the first prefix that starts a group name decides its side.
  static const Entry TrackNameDic[4];
  // The side of a group name, or None when no prefix starts it.
  static DirectionDefine::UnitSideType SideOf(const std::string& groupName);
};
struct PlayableTrackNameParser {
  // The zero-based unit index a group name gives (unit number 1 is index 0), or -1 when the name
  // holds no number or one that does not fit 32 bits.
  static int32_t GetOperationUnitTargetIndex(const std::string& trackName);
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

// Registers the base-level clip types (ActiveActionTimelinePlayableAsset) with the timeline reader.
void RegisterTimelineBaseTypes();

}  // namespace Ludra
