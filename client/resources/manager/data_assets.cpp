/*
 * Turns the JSON documents of a bundle into stored assets. MakeDataAsset picks the parser by type,
 * and a document that fails to parse leaves no asset behind. Parsed clips are also noted by asset
 * name, where the resolver installed at start-up finds them for timelines that refer to a clip by
 * name.
 */
#include <map>

#include <boost/json.hpp>

#include "client/resources/manager/assets.h"
#include "client/resources/manager/bezier_path_asset.h"
#include "engine/anim/animation_clip.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/run_reset_value.h"

namespace Zel::ResourceControl {

namespace {

// Clips parsed from bundles, by asset name, for the asset references of timelines.
std::map<std::string, std::weak_ptr<engine::AnimationClip>>& LoadedClips() {
  // Weak pointers, so this index never keeps a clip alive after its asset is destroyed.
  static engine::RunResetValue<std::map<std::string, std::weak_ptr<engine::AnimationClip>>> m;
  return *m;
}

// The constant exists for its initialiser, which installs the resolver as a side effect before any
// timeline asks for a clip.
const bool kResolver = [] {
  engine::PlayableDirector::DefaultAssetResolver() = [](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
    if (type != std::type_index(typeid(engine::AnimationClip))) return nullptr;
    auto it = LoadedClips().find(name);
    // A clip that has since been destroyed resolves to null, just like an unknown name.
    return it == LoadedClips().end() ? nullptr : it->second.lock();
  };
  return true;
}();

// The parser keeps 1 as an integer and 1.0 as a double, so all three number kinds are accepted. On
// failure `out` is left as it was.
bool ReadNumber(const boost::json::value& v, float& out) {
  if (v.is_double())
    out = static_cast<float>(v.get_double());
  else if (v.is_int64())
    out = static_cast<float>(v.get_int64());
  else if (v.is_uint64())
    out = static_cast<float>(v.get_uint64());
  else
    return false;
  return true;
}

// An absent key succeeds and keeps the default, while a JSON null is present but not a list, so it
// is refused. A failure may leave the first components already written.
bool ReadVector(const boost::json::value* v, engine::Vector3& out) {
  if (!v) return true;
  const boost::json::array* a = v->if_array();
  if (!a || a->size() != 3) return false;
  return ReadNumber((*a)[0], out.x) && ReadNumber((*a)[1], out.y) && ReadNumber((*a)[2], out.z);
}

bool ReadBool(const boost::json::value* v, bool& out) {
  if (!v) return true;
  if (!v->is_bool()) return false;
  out = v->get_bool();
  return true;
}

}  // namespace

// Fills `out` while reading, so a refused document can leave it half filled and the caller must
// discard it. Curves are appended, so `out` should start fresh.
bool BezierPathAsset::Parse(const std::string& json, BezierPathAsset& out, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(json, ec);
  if (ec) return fail(ec.message());
  const boost::json::object* o = doc.if_object();
  if (!o) return fail("not an object");
  if (const auto* t = o->if_contains("time"); t && !ReadNumber(*t, out.Time)) return fail("time is not a number");
  if (const auto* keys = o->if_contains("bezierKeyList")) {
    const boost::json::array* list = keys->if_array();
    if (!list) return fail("bezierKeyList is not a list");
    for (const auto& k : *list) {
      const boost::json::object* key = k.if_object();
      // A missing point stays at the origin: the key {} gives a curve with both inner points at
      // (0, 0, 0).
      std::pair<engine::Vector3, engine::Vector3> points{{0, 0, 0}, {0, 0, 0}};
      if (!key || !ReadVector(key->if_contains("p1"), points.first) || !ReadVector(key->if_contains("p2"), points.second))
        return fail("a key of bezierKeyList is not {\"p1\":[x,y,z],\"p2\":[x,y,z]}");
      out.BezierKeyList.push_back(points);
    }
  }
  if (const auto* curve = o->if_contains("animCurve")) {
    const boost::json::array* points = curve->if_array();
    if (!points) return fail("animCurve is not a list");
    // Built aside and assigned only once every point has been read. An empty list gives a curve
    // without keys, an absent entry no curve.
    engine::AnimationCurve c;
    for (const auto& p : *points) {
      const boost::json::array* pair = p.if_array();
      float t = 0, v = 0;
      if (!pair || pair->size() != 2 || !ReadNumber((*pair)[0], t) || !ReadNumber((*pair)[1], v))
        return fail("a point of animCurve is not [time, value]");
      c.AddKey(t, v);
    }
    out.AnimCurve = c;
  }
  if (!ReadBool(o->if_contains("isTargetPosition"), out.IsTargetPosition) ||
      !ReadVector(o->if_contains("targetPosition"), out.TargetPosition) ||
      !ReadBool(o->if_contains("isStartPosition"), out.IsStartPosition) ||
      !ReadVector(o->if_contains("startPosition"), out.StartPosition))
    return fail("a start or target entry is malformed");
  return true;
}

DataAsset* MakeDataAsset(const std::string& type, const std::string& name, std::string json) {
  (void)kResolver;
  std::string error;
  DataAsset* d = nullptr;
  if (type == "clip") {
    auto clip = engine::AnimationClip::FromJson(json, &error);
    if (clip) {
      // A name inside the document wins; the asset name only fills a gap. The index below uses the
      // asset name in either case.
      if (clip->name().empty()) clip->SetName(name);
      auto* a = AssetStore::Create<AnimationClip>(name);
      a->clip = clip;
      LoadedClips()[name] = clip;
      d = a;
    }
  } else if (type == "bezier_path") {
    // Parse writes straight into the asset, so it is created first and destroyed again if the
    // document is refused.
    auto* a = AssetStore::Create<BezierPathAsset>(name);
    if (BezierPathAsset::Parse(json, *a, &error))
      d = a;
    else
      AssetStore::Destroy(a);
  } else {
    // Every type other than "clip" and "bezier_path" is read as a timeline.
    auto timeline = engine::TimelineAsset::FromJson(json, &error);
    if (timeline) {
      if (timeline->name().empty()) timeline->SetName(name);
      auto* a = AssetStore::Create<PlayableAsset>(name);
      a->timeline = timeline;
      d = a;
    }
  }
  if (!d) {
    engine::Debug::LogError("[AssetBundle] the " + type + " '" + name + "' is malformed: " + error);
    return nullptr;
  }
  d->kind = type;
  // Moved last, because the parsers above still read the text.
  d->json = std::move(json);
  return d;
}

}  // namespace Zel::ResourceControl
