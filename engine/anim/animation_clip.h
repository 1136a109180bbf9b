#pragma once
// Animation clips: float curves bound to properties of named children, sampled by time, with
// events at points of the clip.
//
// A binding names a child by its '/'-path from the animated object ("" is the object itself) and
// a property. Transform properties are built in: "localPosition.x|y|z", "localScale.x|y|z",
// "localEulerAngles.x|y|z", "anchoredPosition.x|y", "sizeDelta.x|y", and "active" (the object is
// active when the value is above 0.5). Any other property goes to the child's components that
// implement `IAnimatable` (shader parameters, markers, ...).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

class GameObject;
class Object;

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int32_t intParameter = 0;
};

// Implemented by components whose own properties clips animate.
class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  // Returns false when the property is not one of this component's.
  virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
  // The property's current value; false when it is not one of this component's (or unreadable).
  virtual bool GetAnimatedFloat(std::string_view /*property*/, float& /*out*/) const { return false; }
};

class AnimationClip {
 public:
  struct Binding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    std::string key;  // "path|property", kept so that sampling makes no new strings
    // The property read once (AnimationClip::PropertyKind), so that applying parses nothing.
    uint8_t kind = 0;
    char axis = 0;
  };
  enum class PropertyKind : uint8_t {
    Component,
    LocalPosition,
    LocalScale,
    LocalEulerAngles,
    AnchoredPosition,
    SizeDelta,
    Active
  };
  // One sampled value, keyed "path|property".
  using Values = std::unordered_map<std::string, float>;

  AnimationClip() = default;
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}
  // Reads a clip document (docs/asset-bundles.md); null (with `error` set) when it is malformed.
  static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string* error = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // The explicit length when set, else the latest key or event time.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }
  float frameRate() const { return frame_rate_; }
  void SetFrameRate(float fps) { frame_rate_ = fps; }
  WrapMode wrapMode() const { return wrap_; }
  void SetWrapMode(WrapMode m) { wrap_ = m; }
  bool isLooping() const { return wrap_ == WrapMode::Loop || wrap_ == WrapMode::PingPong; }

  // Sets (or, with an empty curve, removes) the curve of one property.
  void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
  const AnimationCurve* GetCurve(const std::string& path, const std::string& property) const;
  const std::vector<Binding>& bindings() const { return bindings_; }
  void ClearCurves() {
    bindings_.clear();
    NoteBindingsChanged();
  }
  // Changes whenever a binding is added or removed (never the same for two clips), so that a
  // cache of what the bindings resolve to knows when to look again.
  uint64_t bindingsVersion() const { return bindings_version_; }

  void AddEvent(AnimationEvent e);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // The clip time that `time` shows under the clip's wrap mode (loops and ping-pong repeat,
  // the others hold the ends).
  float WrapTime(float time) const { return Wrap(wrap_, time, length()); }
  static float Wrap(WrapMode mode, float time, float length);
  // Every curve at clip time `time` (no wrapping).
  void Evaluate(float time, Values& out) const;
  // Applies the curves at `time` (wrapped by the clip's mode) to `root` and its children.
  void SampleAnimation(GameObject* root, float time) const;
  static void Apply(GameObject* root, const Values& values);
  // Applies `values[i]` to `bindings[i]`'s property for each i in turn, as Apply does with their
  // keys in that order (stops when `root` goes meanwhile).
  static void ApplyBindings(GameObject* root, const Binding* const* bindings, const float* values, size_t n);
  // The current value of a "path|property" key (built-in properties, and components whose
  // `GetAnimatedFloat` answers); false when it cannot be read.
  static bool ReadValue(GameObject* root, const std::string& key, float& out);
  static std::string Key(const std::string& path, const std::string& property) { return path + "|" + property; }

  // The events passed when the play time moves from `from` to `to` (unwrapped play times; loops
  // repeat the events each pass). `inclusive_from` also takes an event exactly at `from`.
  std::vector<const AnimationEvent*> EventsBetween(double from, double to, bool looping, bool inclusive_from) const;

 private:
  std::string name_;
  float length_ = -1;
  float frame_rate_ = 60;
  WrapMode wrap_ = WrapMode::Default;
  static uint64_t NextBindingsVersion();
  void NoteBindingsChanged() { bindings_version_ = NextBindingsVersion(); }

  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
  uint64_t bindings_version_ = NextBindingsVersion();
};

// Delivers an event to the object: its behaviours' message handler of that name gets the string
// parameter.
void DispatchAnimationEvent(GameObject* target, const AnimationEvent& e);

// Code that listens to the events of a component's clips.
class AnimationEventListeners {
 public:
  int32_t Add(std::function<void(const AnimationEvent&)> fn);
  void Remove(int32_t id);
  // Runs every listener; an exception is logged against `context` and the others still run.
  void Invoke(const AnimationEvent& e, const Object* context) const;

 private:
  std::vector<std::pair<int32_t, std::function<void(const AnimationEvent&)>>> fns_;
  int32_t next_ = 0;
};

}  // namespace engine
