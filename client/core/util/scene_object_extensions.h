#pragma once
// Helpers on scene objects and their transforms: one-axis setters and adders, children,
// whole-hierarchy searches, safe activation, snapshots of a placement and small batch helpers.
// The setters share no state, but like every scene access they belong on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/coroutine_sequence.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace engine {
class Material;
}

namespace Zel::Common {

struct SceneObjectSafeExtensions {
  // Changes the object's own active flag only when the object exists and the flag differs.
  static void SetActiveSafe(engine::GameObject* obj, bool value) {
    if (obj && obj->activeSelf() != value) obj->SetActive(value);
  }
  static void SetActiveSafe(const engine::Component* c, bool value) {
    if (c) SetActiveSafe(c->gameObject(), value);
  }
  static void SetActiveSafe(const std::vector<engine::GameObject*>& objs, bool value) {
    for (engine::GameObject* o : objs) SetActiveSafe(o, value);
  }
  // Sets the behaviour's enabled flag when the behaviour exists.
  static void SetEnabledSafe(engine::Behaviour* b, bool value) {
    if (b) b->SetEnabled(value);
  }
};

struct TransformPositionExtensions {
  // World position.
  static void SetPosition(engine::Transform* t, float x, float y, float z) { t->SetPosition({x, y, z}); }
  static void SetPositionX(engine::Transform* t, float v) { Set(t, &Axis::World, 0, v, false); }
  static void SetPositionY(engine::Transform* t, float v) { Set(t, &Axis::World, 1, v, false); }
  static void SetPositionZ(engine::Transform* t, float v) { Set(t, &Axis::World, 2, v, false); }
  static void AddPosition(engine::Transform* t, float x, float y, float z) {
    t->SetPosition(t->position() + engine::Vector3{x, y, z});
  }
  static void AddPositionX(engine::Transform* t, float v) { Set(t, &Axis::World, 0, v, true); }
  static void AddPositionY(engine::Transform* t, float v) { Set(t, &Axis::World, 1, v, true); }
  static void AddPositionZ(engine::Transform* t, float v) { Set(t, &Axis::World, 2, v, true); }
  // Local position.
  static void SetLocalPosition(engine::Transform* t, float x, float y, float z) { t->SetLocalPosition({x, y, z}); }
  static void SetLocalPositionX(engine::Transform* t, float v) { Set(t, &Axis::Local, 0, v, false); }
  static void SetLocalPositionY(engine::Transform* t, float v) { Set(t, &Axis::Local, 1, v, false); }
  static void SetLocalPositionZ(engine::Transform* t, float v) { Set(t, &Axis::Local, 2, v, false); }
  static void AddLocalPosition(engine::Transform* t, float x, float y, float z) {
    t->SetLocalPosition(t->localPosition() + engine::Vector3{x, y, z});
  }
  static void AddLocalPositionX(engine::Transform* t, float v) { Set(t, &Axis::Local, 0, v, true); }
  static void AddLocalPositionY(engine::Transform* t, float v) { Set(t, &Axis::Local, 1, v, true); }
  static void AddLocalPositionZ(engine::Transform* t, float v) { Set(t, &Axis::Local, 2, v, true); }
  // Local scale.
  static void SetLocalScale(engine::Transform* t, float x, float y, float z) { t->SetLocalScale({x, y, z}); }
  static void SetLocalScale(engine::Transform* t, float v) { t->SetLocalScale({v, v, v}); }
  static void SetLocalScaleX(engine::Transform* t, float v) { Set(t, &Axis::Scale, 0, v, false); }
  static void SetLocalScaleY(engine::Transform* t, float v) { Set(t, &Axis::Scale, 1, v, false); }
  static void SetLocalScaleZ(engine::Transform* t, float v) { Set(t, &Axis::Scale, 2, v, false); }
  static void AddLocalScale(engine::Transform* t, float x, float y, float z) {
    t->SetLocalScale(t->localScale() + engine::Vector3{x, y, z});
  }
  static void AddLocalScaleX(engine::Transform* t, float v) { Set(t, &Axis::Scale, 0, v, true); }
  static void AddLocalScaleY(engine::Transform* t, float v) { Set(t, &Axis::Scale, 1, v, true); }
  static void AddLocalScaleZ(engine::Transform* t, float v) { Set(t, &Axis::Scale, 2, v, true); }
  // World Euler angles. The one-axis setters keep the other two components of the LOCAL angles
  // (written as world angles), as the callers have always relied on.
  static void SetEulerAngles(engine::Transform* t, float x, float y, float z) { t->SetEulerAngles({x, y, z}); }
  static void SetEulerAnglesX(engine::Transform* t, float v) { SetWorldFromLocal(t, 0, v); }
  static void SetEulerAnglesY(engine::Transform* t, float v) { SetWorldFromLocal(t, 1, v); }
  static void SetEulerAnglesZ(engine::Transform* t, float v) { SetWorldFromLocal(t, 2, v); }
  static void AddEulerAngles(engine::Transform* t, float x, float y, float z) {
    t->SetEulerAngles(t->eulerAngles() + engine::Vector3{x, y, z});
  }
  static void AddEulerAnglesX(engine::Transform* t, float v) { Set(t, &Axis::WorldEuler, 0, v, true); }
  static void AddEulerAnglesY(engine::Transform* t, float v) { Set(t, &Axis::WorldEuler, 1, v, true); }
  static void AddEulerAnglesZ(engine::Transform* t, float v) { Set(t, &Axis::WorldEuler, 2, v, true); }
  // Local Euler angles.
  static void SetLocalEulerAngles(engine::Transform* t, float x, float y, float z) { t->SetLocalEulerAngles({x, y, z}); }
  static void SetLocalEulerAnglesX(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 0, v, false); }
  static void SetLocalEulerAnglesY(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 1, v, false); }
  static void SetLocalEulerAnglesZ(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 2, v, false); }
  static void AddLocalEulerAngles(engine::Transform* t, float x, float y, float z) {
    t->SetLocalEulerAngles(t->localEulerAngles() + engine::Vector3{x, y, z});
  }
  static void AddLocalEulerAnglesX(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 0, v, true); }
  static void AddLocalEulerAnglesY(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 1, v, true); }
  static void AddLocalEulerAnglesZ(engine::Transform* t, float v) { Set(t, &Axis::LocalEuler, 2, v, true); }

  static void InitializeLocalPosition(engine::Transform* t) { t->SetLocalPosition({}); }
  static void InitializeLocalParam(engine::Transform* t) {
    t->SetLocalPosition({});
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});
  }
  // Copies the other's world position, world rotation and local scale.
  static void SetTransfrom(engine::Transform* t, const engine::Transform* other) {
    t->SetPosition(other->position());
    t->SetRotation(other->rotation());
    t->SetLocalScale(other->localScale());
  }

 private:
  struct Axis {
    engine::Vector3 (*get)(const engine::Transform*);
    void (*set)(engine::Transform*, const engine::Vector3&);
    static const Axis World, Local, Scale, WorldEuler, LocalEuler;
  };
  static float& At(engine::Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
  static void Set(engine::Transform* t, const Axis* axis, int i, float v, bool add) {
    engine::Vector3 p = axis->get(t);
    At(p, i) = add ? At(p, i) + v : v;
    axis->set(t, p);
  }
  static void SetWorldFromLocal(engine::Transform* t, int i, float v) {
    engine::Vector3 e = t->localEulerAngles();
    At(e, i) = v;
    t->SetEulerAngles(e);
  }
};

inline const TransformPositionExtensions::Axis TransformPositionExtensions::Axis::World{
    [](const engine::Transform* t) { return t->position(); },
    [](engine::Transform* t, const engine::Vector3& v) { t->SetPosition(v); }};
inline const TransformPositionExtensions::Axis TransformPositionExtensions::Axis::Local{
    [](const engine::Transform* t) { return t->localPosition(); },
    [](engine::Transform* t, const engine::Vector3& v) { t->SetLocalPosition(v); }};
inline const TransformPositionExtensions::Axis TransformPositionExtensions::Axis::Scale{
    [](const engine::Transform* t) { return t->localScale(); },
    [](engine::Transform* t, const engine::Vector3& v) { t->SetLocalScale(v); }};
inline const TransformPositionExtensions::Axis TransformPositionExtensions::Axis::WorldEuler{
    [](const engine::Transform* t) { return t->eulerAngles(); },
    [](engine::Transform* t, const engine::Vector3& v) { t->SetEulerAngles(v); }};
inline const TransformPositionExtensions::Axis TransformPositionExtensions::Axis::LocalEuler{
    [](const engine::Transform* t) { return t->localEulerAngles(); },
    [](engine::Transform* t, const engine::Vector3& v) { t->SetLocalEulerAngles(v); }};

struct TransformChildrenExtensions {
  // The direct children by index (the count read again at every step).
  static std::vector<engine::Transform*> GetChildren(const engine::Transform* t) {
    std::vector<engine::Transform*> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
  }
  static void ResetLocal(engine::Transform* t) { TransformPositionExtensions::InitializeLocalParam(t); }
  // A new object of that name under `t`, locals reset, on the parent's layer.
  static engine::GameObject* CreateChild(engine::Transform* t, const std::string& name);
  // Re-parents keeping the local values rather than the world placement.
  static void SetParentMaintainLocals(engine::Transform* t, engine::Transform* parent) { t->SetParent(parent, false); }
  static void SetLocals(engine::Transform* t, const engine::Transform* from) {
    t->SetLocalPosition(from->localPosition());
    t->SetLocalRotation(from->localRotation());
    t->SetLocalScale(from->localScale());
  }
  static void Match(engine::Transform* t, const engine::Transform* from) {
    t->SetPosition(from->position());
    t->SetRotation(from->rotation());
  }
  // Destroys every direct child (at the end of the frame).
  static void DestroyChildren(engine::Transform* t);
};

struct HierarchyUtility {
  // Depth first, pre-order: optionally the object itself, then each child followed by its own
  // descendants (inactive ones included).
  static std::vector<engine::GameObject*> GetAllChildrenSceneObjects(const engine::Transform* t, bool containSelf) {
    std::vector<engine::GameObject*> out;
    if (!t) return out;
    if (containSelf) out.push_back(t->gameObject());
    Walk(t, out);
    return out;
  }
  // Every active parentless object of the loaded scenes, then for each such root (in the order
  // found) all transforms below it, inactive ones included, root first.
  static std::vector<engine::Transform*> GetAllHierachyTransform();
  static std::vector<engine::GameObject*> FindRootObject();
  static std::vector<engine::GameObject*> GetAllHierachySceneObject();
  static engine::Transform* FindRecursiveForAllHierachyTransform(const std::string& name);
  static std::vector<engine::Transform*> FindsRecursiveForAllHierachyTransform(const std::string& name);
  // Every component of type T below the roots of FindRootObject, inactive objects included.
  template <class T>
  static std::vector<T*> GetComponentAll() {
    return CollectUnder<T>(FindRootObject());
  }
  // The same over the root objects of one scene.
  template <class T>
  static std::vector<T*> GetComponents(const engine::Scene& scene) {
    return CollectUnder<T>(scene.GetRootGameObjects());
  }
  // The forms that take a transform ignore it.
  template <class T>
  static std::vector<T*> GetComponentAll(const engine::Transform*) {
    return GetComponentAll<T>();
  }
  template <class T>
  static std::vector<T*> GetComponents(const engine::Scene& scene, const engine::Transform*) {
    return GetComponents<T>(scene);
  }

 private:
  template <class T>
  static std::vector<T*> CollectUnder(const std::vector<engine::GameObject*>& roots) {
    std::vector<T*> out;
    for (engine::GameObject* root : roots) {
      if (!root) continue;
      std::vector<T*> found = root->GetComponentsInChildren<T>(true);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  static void Walk(const engine::Transform* t, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* c : t->children()) {
      out.push_back(c->gameObject());
      Walk(c, out);
    }
  }
};

struct SceneObjectUtility {
  static void SetLayer(engine::GameObject* obj, int layer, bool includeChildren);
  // Gives the object's renderer (and, when asked, every descendant's renderer) the material;
  // objects without a renderer are passed over, a missing object changes nothing.
  static void SetMaterial(engine::GameObject* obj, const std::shared_ptr<engine::Material>& material, bool includeChildren);
  // An instance under the same parent with the same local position and scale.
  static engine::GameObject* Clone(engine::GameObject* obj);
  // The first transform below the object (itself included) whose name equals `name`, or contains
  // it when `perfectMatch` is false; null when none.
  static engine::Transform* FindDeep(engine::GameObject* obj, const std::string& name, bool includeInactive = true,
                                     bool perfectMatch = true);
};

// A placement captured from one transform; each capture returns the snapshot for chaining.
class TransformSnapshot {
 public:
  explicit TransformSnapshot(engine::Transform* t) : transform(t) {}
  TransformSnapshot& LocalPosition() {
    position = transform->localPosition();
    return *this;
  }
  TransformSnapshot& Position() {
    position = transform->position();
    return *this;
  }
  TransformSnapshot& LocalRotation() {
    rotation = transform->localRotation();
    return *this;
  }
  TransformSnapshot& Rotation() {
    rotation = transform->rotation();
    return *this;
  }
  TransformSnapshot& Scale() {
    localScale = transform->localScale();
    return *this;
  }
  TransformSnapshot& AllLocal() { return LocalPosition().LocalRotation().Scale(); }
  TransformSnapshot& AllWorld() { return Position().Rotation().Scale(); }

  engine::Transform* transform;
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity();
  engine::Vector3 localScale{1, 1, 1};
};

// Writes a snapshot's values to a target, as local or world values by the method's name.
class TransformRestorer {
 public:
  TransformRestorer(engine::Transform* target, std::shared_ptr<TransformSnapshot> snapshot)
      : transform(target), storeTransform(std::move(snapshot)) {}
  TransformRestorer& LocalPosition() {
    transform->SetLocalPosition(storeTransform->position);
    return *this;
  }
  TransformRestorer& Position() {
    transform->SetPosition(storeTransform->position);
    return *this;
  }
  TransformRestorer& LocalRotation() {
    transform->SetLocalRotation(storeTransform->rotation);
    return *this;
  }
  TransformRestorer& Rotation() {
    transform->SetRotation(storeTransform->rotation);
    return *this;
  }
  TransformRestorer& Scale() {
    transform->SetLocalScale(storeTransform->localScale);
    return *this;
  }
  TransformRestorer& AllLocal() { return LocalPosition().LocalRotation().Scale(); }
  TransformRestorer& AllWorld() { return Position().Rotation().Scale(); }

  engine::Transform* transform;
  std::shared_ptr<TransformSnapshot> storeTransform;
};

struct TransformSnapshotUtility {
  static std::shared_ptr<TransformSnapshot> Save(engine::Transform* t) { return std::make_shared<TransformSnapshot>(t); }
  static TransformRestorer Load(engine::Transform* t, std::shared_ptr<TransformSnapshot> snapshot) {
    return TransformRestorer(t, std::move(snapshot));
  }
};

struct ComponentBatchUtility {
  // A new T on each component's object, returned in the components' order.
  template <class T>
  static std::vector<T*> AddComponentEach(const std::vector<engine::Component*>& components) {
    std::vector<T*> out;
    out.reserve(components.size());
    for (engine::Component* c : components) out.push_back(c ? c->gameObject()->AddComponent<T>() : nullptr);
    return out;
  }
  // Every T component of each component's object, concatenated in the components' order.
  template <class T>
  static std::vector<T*> GetComponentsMany(const std::vector<engine::Component*>& components) {
    std::vector<T*> out;
    for (engine::Component* c : components) {
      if (!c) continue;
      std::vector<T*> found = c->gameObject()->GetComponents<T>();
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
};

struct RendererSortingUtility {
  // The sorting order of every particle renderer on an active object below (and on) the
  // component's object.
  static void SetAllRendererSortingOrder(const engine::Component* component, int order);
};

struct RectExtensions {
  // Grown by delta.x on the left and right and by delta.y at the top and bottom.
  static engine::Rect Inflated(const engine::Rect& r, engine::Vector2 delta) {
    return {r.x - delta.x, r.y - delta.y, r.width + 2 * delta.x, r.height + 2 * delta.y};
  }
};

}  // namespace Zel::Common
