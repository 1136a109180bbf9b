#pragma once
// The object model: game objects in a hierarchy, components on them, and the lookups that walk
// them (GetComponent and its kin, FindObjectsOfType). The base classes of components and
// behaviours are in engine/component.h, transforms in engine/transform.h; a header that only
// names a game object by pointer or reference includes engine/component.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace engine {

struct Scene;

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
  friend Component* detail::AttachComponent(GameObject& g, std::unique_ptr<Component> c,
                                            std::unique_ptr<Component> (*clone)(const Component&));
  Component* AttachComponent(std::unique_ptr<Component> c, Component::CloneFn clone);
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
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_base_of_v<Transform, T>) {
    auto t = std::make_unique<T>();
    T* raw = t.get();
    ReplaceTransform(std::move(t));
    return raw;
  } else {
    Component* c = AttachComponent(std::make_unique<T>(), &detail::CloneAs<T>);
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
