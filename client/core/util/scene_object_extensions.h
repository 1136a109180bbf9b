#pragma once
// Small helpers on scene objects, transforms and running step sequences.
#include <vector>

#include "engine/game_object.h"

namespace Zel::Common {

struct SceneObjectSafeExtensions {
  // Changes the object's own active flag only when the object exists and the flag differs.
  static void SetActiveSafe(engine::GameObject* obj, bool value) {
    if (obj && obj->activeSelf() != value) obj->SetActive(value);
  }
  static void SetActiveSafe(const engine::Component* c, bool value) {
    if (c) SetActiveSafe(c->gameObject(), value);
  }
  // Sets the behaviour's enabled flag when the behaviour exists.
  static void SetEnabledSafe(engine::Behaviour* b, bool value) {
    if (b) b->SetEnabled(value);
  }
};

struct TransformPositionExtensions {
  static void SetLocalPositionX(engine::Transform* t, float x) {
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
  }
  static void SetLocalPositionY(engine::Transform* t, float y) {
    auto p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
  }
  static void SetLocalScale(engine::Transform* t, float x, float y, float z) { t->SetLocalScale({x, y, z}); }
  static void SetLocalScale(engine::Transform* t, float v) { t->SetLocalScale({v, v, v}); }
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

 private:
  static void Walk(const engine::Transform* t, std::vector<engine::GameObject*>& out) {
    for (engine::Transform* c : t->children()) {
      out.push_back(c->gameObject());
      Walk(c, out);
    }
  }
};

struct CoroutineExtensions {
  // When the handle is set: stops that sequence on the behaviour and clears the handle.
  static void StopCoroutine(engine::Coroutine& handle, engine::MonoBehaviour* owner) {
    if (!handle) return;
    if (owner) owner->StopCoroutine(handle);
    handle = engine::Coroutine{};
  }
};

}  // namespace Zel::Common
