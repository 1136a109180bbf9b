/*
 * Loads a timeline from JSON into a tree of tracks and clips, and answers questions about that
 * tree such as its duration and its output tracks. `FromJson` checks the document's header, then
 * reads each root track recursively; the type string of a track or clip picks a factory from a
 * registry shared by the whole program. The registry takes in the built-in types before its first
 * lookup or registration. Unknown types don't fail a load: the track becomes inert, or the clip
 * has no asset, with one warning for each type. Malformed JSON fails the whole load.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/timeline/builtin_tracks.h"
#include "engine/run_reset_value.h"

namespace engine {

PlayableAsset::~PlayableAsset() = default;

Playable PlayableAsset::CreatePlayable(PlayableGraph graph, GameObject*) { return Playable::Create(graph); }

TrackAsset::~TrackAsset() = default;

// A muted ancestor mutes the whole subtree, so the walk starts at this track and goes up to the
// root.
bool TrackAsset::mutedInHierarchy() const {
  for (const TrackAsset* t = this; t; t = t->parent_)
    if (t->muted_) return true;
  return false;
}

// Built from the leaf upwards: track "Motion" under group "Player1" gives "Player1/Motion". Names
// aren't made unique, so siblings with the same name share a path.
std::string TrackAsset::path() const {
  std::string p = name_;
  for (const TrackAsset* t = parent_; t; t = t->parent_) p = t->name_ + "/" + p;
  return p;
}

void TrackAsset::AddChild(std::shared_ptr<TrackAsset> t) {
  if (!t) return;
  t->parent_ = this;
  children_.push_back(std::move(t));
}

TimelineClip& TrackAsset::AddClip(std::shared_ptr<PlayableAsset> asset, double start, double duration) {
  TimelineClip c;
  c.start = start;
  c.duration = duration;
  // Read before the move below, which leaves `asset` null.
  c.assetType = asset ? asset->typeName() : std::string();
  c.asset = std::move(asset);
  c.parentTrack = this;
  clips_.push_back(std::move(c));
  for (auto& x : clips_) x.parentTrack = this;
  return clips_.back();
}

PlayableOutput TrackAsset::CreateOutput(PlayableGraph graph, Object* binding) {
  PlayableOutput o = ScriptPlayableOutput::Create(graph, name_);
  o.SetUserData(binding);
  return o;
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph graph, GameObject*, int32_t inputCount) {
  return Playable::Create(graph, inputCount);
}

// A clip without an asset, such as one of an unknown type, still gets an empty playable.
Playable TrackAsset::CreatePlayable(PlayableGraph graph, GameObject* owner, TimelineClip& clip) {
  return clip.asset ? clip.asset->CreatePlayable(graph, owner) : Playable::Create(graph);
}

// ---- the timeline ------------------------------------------------------------------------------

double TimelineAsset::duration() const {
  // A negative fixed length counts as 0.
  if (duration_mode_ == DurationMode::FixedLength) return std::max(0.0, fixed_duration_);
  double d = 0;
  std::function<void(const TrackAsset&)> walk = [&](const TrackAsset& t) {
    // Clips of an inert track don't lengthen the timeline, but its children are still visited.
    // Muting isn't looked at here: with clips ending at 2.5 and 4, the duration is 4 even when the
    // second one's track is muted. Without clips it is 0.
    if (!t.inert())
      for (const auto& c : t.clips()) d = std::max(d, c.end());
    for (const auto& ch : t.children()) walk(*ch);
  };
  for (const auto& r : roots_) walk(*r);
  return d;
}

void TimelineAsset::AddRootTrack(std::shared_ptr<TrackAsset> t) {
  if (!t) return;
  t->parent_ = nullptr;
  roots_.push_back(std::move(t));
}

std::vector<TrackAsset*> TimelineAsset::GetOutputTracks() const {
  std::vector<TrackAsset*> out;
  std::function<void(TrackAsset&)> walk = [&](TrackAsset& t) {
    // A group is left out itself, yet its children are walked, so nested tracks come out in
    // depth-first order, parents before children.
    if (!t.IsGroup()) out.push_back(&t);
    for (const auto& ch : t.children()) walk(*ch);
  };
  for (const auto& r : roots_) walk(*r);
  return out;
}

// Each name appears once, in the order the walk first meets it.
std::vector<std::string> TimelineAsset::ReferencedAssetNames() const {
  std::vector<std::string> out;
  std::function<void(const TrackAsset&)> walk = [&](const TrackAsset& t) {
    for (const auto& c : t.clips())
      if (c.asset)
        for (const auto& n : c.asset->referencedAssets())
          if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    for (const auto& ch : t.children()) walk(*ch);
  };
  for (const auto& r : roots_) walk(*r);
  return out;
}

namespace {

struct ClipDoc {
  double start = 0;
  double duration = 0;
  double clipIn = 0;
  double timeScale = 1;
  double easeIn = 0;
  double easeOut = 0;
  ClipExtrapolation preExtrapolation = ClipExtrapolation::None;
  ClipExtrapolation postExtrapolation = ClipExtrapolation::None;
  std::string displayName;
  // Kept as raw JSON because its fields depend on its "type"; the clip factory reads them later.
  boost::json::value asset;
  ENGINE_RECORD(ClipDoc, start, duration, clipIn, timeScale, easeIn, easeOut, preExtrapolation, postExtrapolation, displayName,
                asset)
};

struct TrackDoc {
  std::string type;
  std::string name;
  bool muted = false;
  std::vector<boost::json::value> children;
  std::vector<boost::json::value> clips;
  ENGINE_RECORD(TrackDoc, type, name, muted, children, clips)
};

struct TimelineDoc {
  std::string format;
  int32_t version = 0;
  std::string name;
  DurationMode durationMode = DurationMode::BasedOnClips;
  double duration = 0;
  std::vector<boost::json::value> tracks;
  ENGINE_RECORD(TimelineDoc, format, version, name, durationMode, duration, tracks)
};

const boost::json::object& AsObject(const boost::json::value& v, const std::string& path) {
  // `get_object` doesn't check the kind itself, so a non-object must not get past this line. The
  // returned reference points into `v` and is good only as long as `v` lives.
  if (!v.is_object()) json::TypeError(path, "an object");
  return v.get_object();
}

// `path` grows with the recursion so that an error can name its place, e.g.
// "$.tracks[0].children[2].clips[1].asset".
std::shared_ptr<TrackAsset> ReadTrackTree(const boost::json::value& v, const std::string& path) {
  const auto& o = AsObject(v, path);
  TrackDoc doc;
  json::FromValue(v, doc, path);
  auto track = TimelineTypes::ReadTrack(doc.type, o, path);
  track->SetName(doc.name);
  track->SetMuted(doc.muted);
  for (size_t i = 0; i < doc.clips.size(); ++i) {
    const std::string cp = path + ".clips[" + std::to_string(i) + "]";
    AsObject(doc.clips[i], cp);
    ClipDoc cd;
    json::FromValue(doc.clips[i], cd, cp);
    std::shared_ptr<PlayableAsset> asset;
    // Held apart from the asset, which stays null for an unknown type or on an inert track.
    std::string asset_type;
    if (!cd.asset.is_null()) {
      const auto& ao = AsObject(cd.asset, cp + ".asset");
      if (const auto* t = ao.if_contains("type")) {
        if (!t->is_string()) json::TypeError(cp + ".asset.type", "a string");
        asset_type = std::string(t->get_string());
      }
      // An inert track's clips keep their timing and type name, but no factory runs for them and
      // no clip type is warned about.
      if (!track->inert()) asset = TimelineTypes::ReadClip(asset_type, ao, cp + ".asset");
    }
    TimelineClip& c = track->AddClip(asset, cd.start, cd.duration);
    // Replaces the type `AddClip` took from the asset, which is empty when the asset is null.
    c.assetType = asset_type;
    c.clipIn = cd.clipIn;
    c.timeScale = cd.timeScale;
    c.easeInDuration = cd.easeIn;
    c.easeOutDuration = cd.easeOut;
    c.preExtrapolation = cd.preExtrapolation;
    c.postExtrapolation = cd.postExtrapolation;
    c.displayName = cd.displayName;
  }
  for (size_t i = 0; i < doc.children.size(); ++i)
    track->AddChild(ReadTrackTree(doc.children[i], path + ".children[" + std::to_string(i) + "]"));
  return track;
}

}  // namespace

// Returns null on a `JsonError` and puts its message in `error` if given; `error` is left alone on
// success. Other exceptions pass through to the caller.
std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(std::string_view text, std::string* error) {
  try {
    const boost::json::value v = json::Parse(text);
    AsObject(v, "$");
    TimelineDoc doc;
    json::FromValue(v, doc);
    // Format and version are checked before any track is read, so a foreign document runs no
    // factory and logs no unknown types.
    if (doc.format != "ludra-timeline") throw json::JsonError("not a ludra-timeline document");
    if (doc.version != 1) throw json::JsonError("unsupported timeline version " + std::to_string(doc.version));
    auto t = std::make_shared<TimelineAsset>();
    t->name_ = doc.name;
    t->duration_mode_ = doc.durationMode;
    t->fixed_duration_ = doc.duration;
    for (size_t i = 0; i < doc.tracks.size(); ++i)
      t->AddRootTrack(ReadTrackTree(doc.tracks[i], "$.tracks[" + std::to_string(i) + "]"));
    return t;
  } catch (const json::JsonError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

// ---- the type registry -------------------------------------------------------------------------

namespace {

struct Registry {
  std::map<std::string, TimelineTypes::TrackFactory> tracks;
  std::map<std::string, TimelineTypes::ClipType> clips;
};
Registry& R() {
  static Registry r;
  return r;
}
bool g_builtins = false;
void EnsureBuiltins() {
  if (g_builtins) return;
  // Set before the call: the register functions come back through here, and would recurse without
  // end if the flag were still false.
  g_builtins = true;
  detail::RegisterBuiltinTimelineTypes();
}
std::set<std::string>& Logged() {
  static RunResetValue<std::set<std::string>> s;
  return *s;
}

}  // namespace

void TimelineTypes::RegisterTrackFactory(const std::string& name, TrackFactory f) {
  // The built-ins go in first, so a registration under a built-in's name replaces it instead of
  // being overwritten later.
  EnsureBuiltins();
  R().tracks[name] = std::move(f);
}
void TimelineTypes::RegisterClipType(const std::string& name, ClipType t) {
  EnsureBuiltins();
  R().clips[name] = std::move(t);
}

void TimelineTypes::LogUnknownOnce(const std::string& what, const std::string& type) {
  // The prefix keeps kinds apart: a track type and a clip type with the same name each get their
  // own warning.
  if (Logged().insert(what + ":" + type).second)
    Debug::LogWarning("Timeline: unknown " + what + " type '" + type + "'; it stays inert");
}

void TimelineTypes::LogUnresolved(const std::string& asset_name) {
  if (Logged().insert("asset:" + asset_name).second)
    Debug::LogWarning("Timeline: the asset '" + asset_name + "' could not be found; the clip plays without it");
}

std::shared_ptr<TrackAsset> TimelineTypes::ReadTrack(const std::string& type, const boost::json::object& o,
                                                     const std::string& path) {
  EnsureBuiltins();
  auto it = R().tracks.find(type);
  std::shared_ptr<TrackAsset> t;
  if (it == R().tracks.end()) {
    LogUnknownOnce("track", type);
    // A plain track stands in, so the clips and children below it keep their place in the tree.
    t = std::make_shared<TrackAsset>();
    t->inert_ = true;
  } else {
    // A factory must return a track, since the result is dereferenced right after.
    t = it->second(o, path);
  }
  t->type_name_ = type;
  return t;
}

// Returns null for an unknown type; `AddClip` and `CreatePlayable` both accept a clip without an
// asset.
std::shared_ptr<PlayableAsset> TimelineTypes::ReadClip(const std::string& type, const boost::json::object& o,
                                                       const std::string& path) {
  EnsureBuiltins();
  auto it = R().clips.find(type);
  if (it == R().clips.end()) {
    LogUnknownOnce("clip", type);
    return nullptr;
  }
  auto a = it->second.make(o, path);
  a->type_name_ = type;
  // The type's reference list and resolver are copied into the asset, so registering the type
  // again later doesn't change assets already made.
  a->refs_ = it->second.refs;
  a->resolve_ = it->second.resolve;
  return a;
}

// Runs the same factory on an empty object. An unknown type gives null here, while `MakeTrack`
// gives an inert track.
std::shared_ptr<PlayableAsset> TimelineTypes::MakeClip(const std::string& type) { return ReadClip(type, {}, "$"); }
std::shared_ptr<TrackAsset> TimelineTypes::MakeTrack(const std::string& type) { return ReadTrack(type, {}, "$"); }

}  // namespace engine
