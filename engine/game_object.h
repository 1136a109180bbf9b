#pragma once
// The object model: game objects in a hierarchy, components on them, and behaviours with the
// engine's life cycle (Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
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

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;
  ~Transform() override = default;
  // Copies the local placement (position, rotation, scale and, for rect transforms, the layout).
  virtual void CopyPlacementFrom(const Transform& o);

  Transform* parent() const { return parent_; }
  // Re-parents; with `world_position_stays` the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool world_position_stays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too
  // Finds a descendant by a '/'-separated path of names (direct children first).
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  Vector3 localPosition() const { return local_position_; }
  virtual void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(const Vector3& d, bool world_space = false);
  void Rotate(const Vector3& euler, bool world_space = false);
  void LookAt(const Vector3& world_target, const Vector3& world_up = Vector3::up());
  void LookAt(const Transform& target, const Vector3& world_up = Vector3::up()) { LookAt(target.position(), world_up); }

  // Set whenever the transform changes; code that polls it clears it.
  bool hasChanged = true;

 protected:
  // Called when this transform's parent or its own local values change; rect transforms use
  // it to keep their anchored layout current.
  virtual void OnTransformChanged() {}
  void NotifyChildrenChanged();

 private:
  friend class GameObject;
  friend class Engine;
  friend struct Engine::Impl;
  // World values are read far more often than they change (every effect, camera and bone
  // reads its parents' each frame), so each transform keeps its own until it or an ancestor
  // changes. A transform whose cache is stale has only stale descendants, which lets marking
  // stop at the first stale one.
  void MarkWorldStale();
  const Matrix4x4& WorldMatrix() const;
  const Quaternion& WorldRotation() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_{1, 1, 1};
  mutable Matrix4x4 world_matrix_;
  mutable Quaternion world_rotation_;
  mutable bool world_matrix_valid_ = false;
  mutable bool world_rotation_valid_ = false;
};

// Transform of a UI object: a rectangle placed by anchors in its parent's rectangle.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  Vector2 anchorMin() const { return anchor_min_; }
  void SetAnchorMin(Vector2 v) {
    if (!(v == anchor_min_)) LayoutValuesChanged();
    anchor_min_ = v;
    Relayout();
  }
  Vector2 anchorMax() const { return anchor_max_; }
  void SetAnchorMax(Vector2 v) {
    if (!(v == anchor_max_)) LayoutValuesChanged();
    anchor_max_ = v;
    Relayout();
  }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) {
    if (!(v == pivot_)) LayoutValuesChanged();
    pivot_ = v;
    Relayout();
  }
  Vector2 anchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(Vector2 v) {
    anchored_position_ = v;
    Relayout();
  }
  Vector3 anchoredPosition3D() const { return {anchored_position_.x, anchored_position_.y, localPosition().z}; }
  void SetAnchoredPosition3D(const Vector3& v);
  Vector2 sizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vector2 v) {
    if (!(v == size_delta_)) LayoutValuesChanged();
    size_delta_ = v;
    Relayout();
  }
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  // Sets the size along an axis, keeping the anchors: sizeDelta becomes size - anchor span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // World corners: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;

  void SetLocalPosition(const Vector3& p) override;
  void CopyPlacementFrom(const Transform& o) override;

 protected:
  void OnTransformChanged() override;

 private:
  Rect ParentRect() const;
  void Relayout();
  // The anchors, pivot or size changed: the object's rectangle (and its children's) may differ.
  void LayoutValuesChanged();
  Vector2 anchor_min_{0.5f, 0.5f};
  Vector2 anchor_max_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchored_position_;
  Vector2 size_delta_{100, 100};
};

class GameObject : public Object {
 public:
  // Creates an active object in the active scene (or under `parent`). The engine owns it.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  // The same, with a rect transform in place of the plain one.
  static GameObject* CreateUI(std::string name = "New Game Object", Transform* parent = nullptr);

  GameObject(const GameObject&) = delete;
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;
  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool value);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer & 31; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  Scene scene() const;
  bool isTemplateAsset() const { return is_asset_; }

  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Active objects only, searched over every loaded scene; a name with '/' is a path from a root.
  static GameObject* Find(std::string_view name_or_path);
  // Calls the named message handler on every behaviour of this object, at once.
  bool SendMessage(std::string_view method, const std::string& text = {});

  // The changed mark, for passes that walk a hierarchy every frame and skip what did not change
  // (the UI's rebuild pass). It is set on an object and its ancestors whenever something such a
  // pass reads changes there: the object's activity, components or children, a rect
  // transform's anchors, pivot or size, a behaviour's enabled flag, a UI graphic's dirt. New
  // objects start marked; the pass clears the mark of each object it visits. Marking stops at
  // the first ancestor already marked; `to_root` marks up to the root whatever it meets (an
  // object that joins a tree or becomes active may carry a mark its new ancestors lack).
  bool changedMark() const { return changed_mark_; }
  void MarkChanged(bool to_root = false);
  void ClearChangedMark() { changed_mark_ = false; }
  // What the UI rebuild pass handed this object's children at its last visit (its canvas, sort
  // root, mask depth, rectangle and pixel snapping): while they stay the same, a child without
  // the changed mark is skipped.
  struct UiWalkState {
    const void* canvas = nullptr;
    const void* sortRoot = nullptr;
    int depth = 0;
    float rect[4] = {0, 0, 0, 0};
    bool pixelPerfect = false;
    bool valid = false;
  };
  UiWalkState& uiWalkState() { return ui_walk_state_; }

 private:
  friend class Engine;
  friend struct Engine::Impl;
  friend class Transform;
  explicit GameObject(std::string name);
  Component* AttachComponent(std::unique_ptr<Component> c, Component::CloneFn clone);
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c);
  void ReplaceTransform(std::unique_ptr<Transform> t);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  bool destroy_pending_ = false;
  bool is_asset_ = false;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  int scene_handle_ = 0;
  size_t engine_index_ = 0;
  bool changed_mark_ = true;
  UiWalkState ui_walk_state_;
};

inline void GameObject::MarkChanged(bool to_root) {
  for (GameObject* g = this; g && (to_root || !g->changed_mark_);) {
    g->changed_mark_ = true;
    Transform* p = g->transform_ ? g->transform_->parent() : nullptr;
    g = p ? p->gameObject() : nullptr;
  }
}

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
  MonoBehaviour(const MonoBehaviour& o) : Behaviour(o) {}
  ~MonoBehaviour() override;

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
  std::unordered_map<std::string, std::function<void(const std::string&)>> messages_;
};

namespace detail {
// Every game object of every loaded scene (the survivors' scene included, template assets not),
// in hierarchy order: scenes in load order, then each root's tree depth first.
std::vector<GameObject*> SceneObjects(bool include_inactive);
}  // namespace detail

// The components of type T on the objects of every loaded scene, in hierarchy order. Without
// `include_inactive` only those on active objects (disabled behaviours included).
template <class T>
std::vector<T*> FindObjectsOfType(bool include_inactive = false) {
  std::vector<T*> out;
  for (GameObject* g : detail::SceneObjects(include_inactive))
    for (const auto& c : g->components())
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}
template <class T>
T* FindObjectOfType(bool include_inactive = false) {
  for (GameObject* g : detail::SceneObjects(include_inactive))
    if (T* p = g->GetComponent<T>()) return p;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_base_of_v<Transform, T>) {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    ReplaceTransform(std::move(t));
    return raw;
  } else {
    Component* c = AttachComponent(std::make_unique<T>(), &GameObject::CloneAs<T>);
    return static_cast<T*>(c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* p = GetComponent<T>()) return p;
  for (Transform* child : transform_->children()) {
    if (T* p = child->gameObject()->GetComponentInChildren<T>(include_inactive)) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> out;
  std::function<void(const GameObject*)> walk = [&](const GameObject* g) {
    if (!include_inactive && !g->active_in_hierarchy_) return;
    for (const auto& c : g->components_)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (Transform* child : g->transform_->children()) walk(child->gameObject());
  };
  walk(this);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool include_inactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    if (!include_inactive && !g->active_in_hierarchy_) continue;
    if (T* p = g->GetComponent<T>()) return p;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return game_object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool i) const {
  return game_object_->GetComponentInChildren<T>(i);
}
template <class T>
T* Component::GetComponentInParent(bool i) const {
  return game_object_->GetComponentInParent<T>(i);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool i) const {
  return game_object_->GetComponentsInChildren<T>(i);
}

}  // namespace engine

namespace engine {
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
