#pragma once
// The object model's base classes: components, and behaviours with the engine's life cycle
// (Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy). A header that declares a
// component or behaviour type needs no more than this; code that places objects includes
// engine/transform.h, code that reaches game objects or looks components up on them
// engine/game_object.h (this header does not bring it: a touch of the object model rebuilds
// only the code that uses it).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/steps.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Engine;
class MonoBehaviour;
class CloneMap;
struct Scene;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}
  GameObject* gameObject() const { return game_object_; }
  Transform* transform() const;
  // A component is named after its game object.
  const std::string& name() const override;
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  bool CompareTag(std::string_view tag) const;
  // After a clone: points references into the original tree at the clone's objects.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Engine::Impl;
  friend class Object;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);
  GameObject* game_object_ = nullptr;
  CloneFn clone_ = nullptr;
  bool destroy_pending_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  bool enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool isActiveAndEnabled() const;

 protected:
  virtual void OnEnabledChanged() {}

 private:
  bool enabled_ = true;
};

// Base of every script behaviour. Override the hooks that are needed.
class MonoBehaviour : public Behaviour {
 public:
  MonoBehaviour() = default;
  MonoBehaviour(const MonoBehaviour& o) : Behaviour(o), frame_calls_(o.frame_calls_) {}
  ~MonoBehaviour() override;

  // The per-frame hooks the engine calls on this behaviour, as a mask of FrameCall bits (all by
  // default). A behaviour without work in a phase (it overrides none of its hooks, or has nothing
  // to do until something wakes it) leaves that phase out, and the engine's loops pass it by
  // without touching it. A subclass that overrides a hook its base left out must take it back.
  enum FrameCall : unsigned { kFixedUpdateCall = 1, kUpdateCall = 2, kLateUpdateCall = 4, kAllFrameCalls = 7 };
  unsigned frameCalls() const { return frame_calls_; }
  void SetFrameCalls(unsigned calls);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Starts a step sequence owned by this behaviour. Its first step runs inside this call.
  // Owners whose object is inactive start nothing (an error is logged, the handle is empty).
  Coroutine StartCoroutine(Steps steps);
  void StopCoroutine(const Coroutine& c);
  void StopCoroutine(const Steps& s);  // stops the sequence started with this routine
  void StopAllCoroutines();
  // Calls `fn` after `seconds` of scaled time, unless stopped with the owner.
  Coroutine Invoke(std::function<void()> fn, float seconds);

  // Named messages, as delivered by SendMessage.
  void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
  bool HandleMessage(std::string_view method, const std::string& text);

  bool awoken() const { return state_.awoken; }
  bool started() const { return state_.started; }

 private:
  friend class Engine;
  friend struct Engine::Impl;
  friend class GameObject;
  friend class Behaviour;
  // Life-cycle bookkeeping; a copy of a behaviour starts its own life.
  struct LifeState {
    LifeState() = default;
    LifeState(const LifeState&) {}
    LifeState& operator=(const LifeState&) { return *this; }
    bool awoken = false;
    bool started = false;
    bool enable_called = false;
    bool start_queued = false;
    bool registered = false;
    size_t index = 0;  // place in the engine's behaviour list
    std::vector<std::shared_ptr<CoroutineState>> coroutines;
  };
  LifeState state_;
  unsigned frame_calls_ = kAllFrameCalls;
  std::unordered_map<std::string, std::function<void(const std::string&)>> messages_;
};

namespace detail {
// A copy of a component as its own type (null when T cannot be copied): what a clone of a
// template asset gives each of its components.
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}
// Attaches `c` (not a transform) to `g`; the non-template part of GameObject::AddComponent.
Component* AttachComponent(GameObject& g, std::unique_ptr<Component> c, std::unique_ptr<Component> (*clone)(const Component&));
}  // namespace detail

// Adds a new T to `g` as `g.AddComponent<T>()` does, for code that knows game objects by name
// only (a template whose instances are made far from the object model). T is not a transform.
template <class T>
T* AddComponentTo(GameObject& g) {
  static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
  return static_cast<T*>(detail::AttachComponent(g, std::make_unique<T>(), &detail::CloneAs<T>));
}

namespace detail {
// The first component of `g` for which `is` holds; the non-template part of GetComponentOf.
Component* FindComponent(const GameObject& g, bool (*is)(const Component&));
}  // namespace detail

// `g->GetComponent<T>()` (null `g`: null), for the inline templates of headers that do not bring
// the object model.
template <class T>
T* GetComponentOf(const GameObject* g) {
  if (!g) return nullptr;
  return dynamic_cast<T*>(detail::FindComponent(*g, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

// Sets the activity of a game object known by pointer (null: nothing), or of a component's
// object: for the inline setters of headers that do not bring the object model.
void SetObjectActive(GameObject* g, bool active);
void SetObjectActive(const Component* c, bool active);

// Object::Destroy of a game object known by pointer (null: nothing), for the same headers.
void DestroyGameObject(GameObject* g);

// Maps the objects of a cloned tree to their clones; components that hold references into
// their own tree override `Component::RemapReferences` and pass each reference through it.
class CloneMap {
 public:
  template <class T>
  void Remap(Ref<T>& ref) const {
    auto it = map_.find(ref.get());
    if (it != map_.end()) ref.Reset(dynamic_cast<T*>(it->second));
  }
  template <class T>
  void Remap(std::vector<Ref<T>>& refs) const {
    for (auto& r : refs) Remap(r);
  }
  void Add(const Object* from, Object* to) { map_[from] = to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
