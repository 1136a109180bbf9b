#pragma once
// Timeline assets: a tree of tracks (groups hold tracks), each track a list of clips placed on
// the timeline, each clip an asset that makes the clip's playable. Track and clip types are
// registered by name; the document format is "ludra-timeline" (docs/asset-bundles.md).
//
// A timeline can be read without a director: its output tracks, their exact types, groups,
// mute flags, clips and the names of the assets its clips refer to (for download lists).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <boost/json.hpp>

#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/playables/playable_graph.h"
#include "engine/records.h"

namespace engine {

class GameObject;
class Object;
class TrackAsset;

// What a clip supports. Data only: custom clips have none.
enum class ClipCaps : int32_t {
  None = 0,
  Looping = 1,
  Extrapolation = 2,
  ClipIn = 4,
  SpeedMultiplier = 8,
  Blending = 16,
  All = 31
};
inline bool HasCap(ClipCaps caps, ClipCaps c) { return (static_cast<int32_t>(caps) & static_cast<int32_t>(c)) != 0; }

// How a clip with extrapolation fills the gap before / after it on its track.
enum class ClipExtrapolation : int32_t { None = 0, Hold = 1, Loop = 2 };
enum class DurationMode : int32_t { BasedOnClips = 0, FixedLength = 1 };

// A reference to a scene object, by name, resolved through the graph's resolver (the
// director's reference table) when the clip's playable is made.
template <class T>
struct ExposedReference {
  std::string exposedName;
  T* Resolve(IExposedPropertyTable* resolver) const {
    if (!resolver || exposedName.empty()) return nullptr;
    return dynamic_cast<T*>(resolver->GetReferenceValue(exposedName));
  }
  ENGINE_RECORD(ExposedReference, exposedName)
};

// A reference to another asset (a clip, a template) by asset name. The name is readable
// without loading anything; `asset` is filled when a director builds its graph (null when the
// name does not resolve).
template <class T>
struct AssetReference {
  using AssetType = T;
  std::string name;
  std::shared_ptr<T> asset;
  ENGINE_RECORD(AssetReference, name)
};

template <class T>
struct IsAssetReference : std::false_type {};
template <class T>
struct IsAssetReference<AssetReference<T>> : std::true_type {};

// Finds an asset by name and type for asset references (the resource layer's loaded assets).
using TimelineAssetResolver = std::function<std::shared_ptr<void>(const std::string& name, std::type_index type)>;

// Base of every clip asset. A clip asset type is a record (its fields are read from the clip's
// "asset" object by the engine JSON rules) registered with `TimelineTypes::RegisterClip`.
class PlayableAsset {
 public:
  virtual ~PlayableAsset();
  // Makes the clip's playable; the default is an empty playable.
  virtual Playable CreatePlayable(PlayableGraph graph, GameObject* owner);
  virtual ClipCaps clipCaps() const { return ClipCaps::None; }
  // The asset's own length (how long a clip of it is by default); infinite when it has none.
  virtual double duration() const { return std::numeric_limits<double>::infinity(); }

  const std::string& typeName() const { return type_name_; }
  // Names of the assets its fields refer to.
  std::vector<std::string> referencedAssets() const { return refs_ ? refs_(*this) : std::vector<std::string>(); }

 private:
  friend class TimelineTypes;
  std::string type_name_;
  std::function<std::vector<std::string>(const PlayableAsset&)> refs_;
  std::function<void(PlayableAsset&, const TimelineAssetResolver&)> resolve_;
  friend class PlayableDirector;
};

// A clip placed on a track.
struct TimelineClip {
  double start = 0;
  double duration = 0;
  double clipIn = 0;
  double timeScale = 1;
  double easeInDuration = 0;
  double easeOutDuration = 0;
  ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
  ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;  // null when its type is unknown
  std::string assetType;
  TrackAsset* parentTrack = nullptr;

  double end() const { return start + duration; }
  ClipCaps clipCaps() const { return asset ? asset->clipCaps() : ClipCaps::None; }
};

class TrackAsset {
 public:
  virtual ~TrackAsset();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& typeName() const { return type_name_; }
  bool muted() const { return muted_; }
  // Takes effect at a director's next graph build.
  void SetMuted(bool m) { muted_ = m; }
  // Muted itself or inside a muted group.
  bool mutedInHierarchy() const;
  // A track of an unknown type: kept in the tree, builds nothing.
  bool inert() const { return inert_; }
  TrackAsset* parent() const { return parent_; }
  // The names from the root group down to this track, joined by '/'.
  std::string path() const;
  virtual bool IsGroup() const { return false; }

  const std::vector<std::shared_ptr<TrackAsset>>& children() const { return children_; }
  void AddChild(std::shared_ptr<TrackAsset> t);
  std::vector<TimelineClip>& clips() { return clips_; }
  const std::vector<TimelineClip>& clips() const { return clips_; }
  TimelineClip& AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration);

  // Building a graph, per track: the output (bound to the binding), the mixer with one input
  // per clip, and per clip the clip's playable. Track bases override the steps they need.
  virtual PlayableOutput CreateOutput(PlayableGraph graph, Object* binding);
  virtual Playable CreateTrackMixer(PlayableGraph graph, GameObject* owner, int32_t inputCount);
  virtual Playable CreatePlayable(PlayableGraph graph, GameObject* owner, TimelineClip& clip);

 private:
  friend class TimelineTypes;
  friend class TimelineAsset;
  std::string name_;
  std::string type_name_;
  bool muted_ = false;
  bool inert_ = false;
  TrackAsset* parent_ = nullptr;
  std::vector<std::shared_ptr<TrackAsset>> children_;
  std::vector<TimelineClip> clips_;
};

// Folders of tracks; muting a group mutes everything in it.
class GroupTrack : public TrackAsset {
 public:
  bool IsGroup() const override { return true; }
};

class TimelineAsset {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  DurationMode durationMode() const { return duration_mode_; }
  void SetDurationMode(DurationMode m) { duration_mode_ = m; }
  void SetFixedDuration(double d) { fixed_duration_ = d; }
  // Fixed: the set duration; based on clips: the latest clip end (0 without clips).
  double duration() const;

  const std::vector<std::shared_ptr<TrackAsset>>& GetRootTracks() const { return roots_; }
  void AddRootTrack(std::shared_ptr<TrackAsset> t);
  // Every track that is not a group, depth first in document order (inert ones included).
  std::vector<TrackAsset*> GetOutputTracks() const;
  // Asset names every clip refers to, in order, each once.
  std::vector<std::string> ReferencedAssetNames() const;

  // Reads a "ludra-timeline" document; null (with `error` set) when it is malformed.
  static std::shared_ptr<TimelineAsset> FromJson(std::string_view text, std::string* error = nullptr);

 private:
  std::string name_;
  DurationMode duration_mode_ = DurationMode::BasedOnClips;
  double fixed_duration_ = 0;
  std::vector<std::shared_ptr<TrackAsset>> roots_;
};

// Track and clip types by name. The built-in ones (GroupTrack, ActivationTrack, ActivationPlayableAsset,
// AnimationTrack, AnimationPlayableAsset) are always there. An unknown name is logged once per run.
class TimelineTypes {
 public:
  template <class T>
  static void RegisterTrack(const std::string& name) {
    RegisterTrackFactory(name, [](const boost::json::object& o, const std::string& path) -> std::shared_ptr<TrackAsset> {
      auto t = std::make_shared<T>();
      if constexpr (Record<T>) json::FromValue(boost::json::value(o), static_cast<T&>(*t), path);
      (void)o;
      (void)path;
      return t;
    });
  }
  template <class T>
  static void RegisterClip(const std::string& name) {
    ClipType ct;
    ct.make = [](const boost::json::object& o, const std::string& path) -> std::shared_ptr<PlayableAsset> {
      auto a = std::make_shared<T>();
      if constexpr (Record<T>) json::FromValue(boost::json::value(o), static_cast<T&>(*a), path);
      (void)o;
      (void)path;
      return a;
    };
    ct.refs = [](const PlayableAsset& a) {
      std::vector<std::string> names;
      if constexpr (Record<T>)
        ForEachField(static_cast<const T&>(a), [&](const char*, const auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (IsAssetReference<M>::value)
            if (!m.name.empty()) names.push_back(m.name);
        });
      return names;
    };
    ct.resolve = [](PlayableAsset& a, const TimelineAssetResolver& r) {
      if constexpr (Record<T>)
        ForEachField(static_cast<T&>(a), [&](const char*, auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (IsAssetReference<M>::value) {
            m.asset.reset();
            if (!m.name.empty() && r)
              m.asset =
                  std::static_pointer_cast<typename M::AssetType>(r(m.name, std::type_index(typeid(typename M::AssetType))));
            if (!m.name.empty() && !m.asset) LogUnresolved(m.name);
          }
        });
      (void)r;
    };
    RegisterClipType(name, std::move(ct));
  }

  // Makes a clip asset of a registered type by hand (fields at their defaults).
  static std::shared_ptr<PlayableAsset> MakeClip(const std::string& type);
  static std::shared_ptr<TrackAsset> MakeTrack(const std::string& type);

  // Internal.
  using TrackFactory = std::function<std::shared_ptr<TrackAsset>(const boost::json::object&, const std::string&)>;
  struct ClipType {
    std::function<std::shared_ptr<PlayableAsset>(const boost::json::object&, const std::string&)> make;
    std::function<std::vector<std::string>(const PlayableAsset&)> refs;
    std::function<void(PlayableAsset&, const TimelineAssetResolver&)> resolve;
  };
  static void RegisterTrackFactory(const std::string& name, TrackFactory f);
  static void RegisterClipType(const std::string& name, ClipType t);
  static std::shared_ptr<TrackAsset> ReadTrack(const std::string& type, const boost::json::object& o, const std::string& path);
  static std::shared_ptr<PlayableAsset> ReadClip(const std::string& type, const boost::json::object& o, const std::string& path);
  static void LogUnknownOnce(const std::string& what, const std::string& type);
  static void LogUnresolved(const std::string& asset_name);
};

}  // namespace engine
