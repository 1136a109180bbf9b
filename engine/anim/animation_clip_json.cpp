// The clip document (docs/asset-bundles.md, "Clip documents"): read by the engine JSON rules.
#include <cmath>
#include <limits>

#include "engine/anim/animation_clip.h"
#include "engine/json.h"

namespace engine {

namespace {

// Both tangents stay raw JSON values because the field accepts either a number or a string;
// `Tangent` turns them into floats when the keys are built.
struct KeyDoc {
  float time = 0;
  float value = 0;
  boost::json::value inTangent;  // a number, or "Infinity" / "-Infinity" (a held step)
  boost::json::value outTangent;
  float inWeight = 1.0f / 3.0f;
  float outWeight = 1.0f / 3.0f;
  WeightedMode weightedMode = WeightedMode::None;
  ENGINE_RECORD(KeyDoc, time, value, inTangent, outTangent, inWeight, outWeight, weightedMode)
};

struct CurveDoc {
  std::string path;
  std::string property;
  std::vector<KeyDoc> keys;
  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;
  ENGINE_RECORD(CurveDoc, path, property, keys, preWrapMode, postWrapMode)
};

struct EventDoc {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int32_t intParameter = 0;
  ENGINE_RECORD(EventDoc, time, functionName, stringParameter, floatParameter, intParameter)
};

// The defaults repeat those of `AnimationClip` (length -1, 60 frames per second, default wrap), so
// fields left at them give the same settings as a clip built in code.
struct ClipDoc {
  std::string name;
  float length = -1;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<CurveDoc> curves;
  std::vector<EventDoc> events;
  ENGINE_RECORD(ClipDoc, name, length, frameRate, wrapMode, curves, events)
};

// Null reads as a flat tangent, 0. Infinity comes as a string since JSON numbers cannot express
// it, and it makes `EvaluateSegment` hold the earlier key's value.
float Tangent(const boost::json::value& v, const std::string& path) {
  if (v.is_null()) return 0;
  if (v.is_number()) return static_cast<float>(v.to_number<double>());
  if (v.is_string()) {
    if (v.get_string() == "Infinity") return std::numeric_limits<float>::infinity();
    if (v.get_string() == "-Infinity") return -std::numeric_limits<float>::infinity();
  }
  // No return follows this call, so it relies on `TypeError` not returning.
  json::TypeError(path, "a number or \"Infinity\"");
}

}  // namespace

// Fills the plain records first and then copies them into a new clip, so an error at any step
// drops the half-built clip and the caller gets only null.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string* error) {
  try {
    const boost::json::value v = json::Parse(text);
    if (!v.is_object()) json::TypeError("$", "an object");
    ClipDoc doc;
    json::FromValue(v, doc);
    auto clip = std::make_shared<AnimationClip>(doc.name);
    clip->SetLength(doc.length);
    clip->SetFrameRate(doc.frameRate);
    clip->SetWrapMode(doc.wrapMode);
    for (size_t i = 0; i < doc.curves.size(); ++i) {
      const CurveDoc& c = doc.curves[i];
      const std::string cp = "$.curves[" + std::to_string(i) + "]";
      std::vector<Keyframe> keys;
      for (size_t k = 0; k < c.keys.size(); ++k) {
        const KeyDoc& kd = c.keys[k];
        // The path names the exact value in an error, for example "$.curves[2].keys[0].inTangent".
        const std::string kp = cp + ".keys[" + std::to_string(k) + "]";
        Keyframe key(kd.time, kd.value, Tangent(kd.inTangent, kp + ".inTangent"), Tangent(kd.outTangent, kp + ".outTangent"));
        key.inWeight = kd.inWeight;
        key.outWeight = kd.outWeight;
        key.weightedMode = kd.weightedMode;
        keys.push_back(key);
      }
      // The constructor sorts by time, so the document may list keys in any order; keys with equal
      // times keep their document order.
      AnimationCurve curve(std::move(keys));
      curve.SetPreWrapMode(c.preWrapMode);
      curve.SetPostWrapMode(c.postWrapMode);
      // An entry without keys arrives as an empty curve, which removes that property's binding
      // instead of adding one.
      clip->SetCurve(c.path, c.property, std::move(curve));
    }
    for (const auto& e : doc.events) {
      AnimationEvent ev;
      ev.time = e.time;
      ev.functionName = e.functionName;
      ev.stringParameter = e.stringParameter;
      ev.floatParameter = e.floatParameter;
      ev.intParameter = e.intParameter;
      clip->AddEvent(std::move(ev));
    }
    return clip;
  } catch (const json::JsonError& e) {
    // `error` is written only on failure, so its content means nothing after a successful read.
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace engine
