#include "client/core/util/scene_object_extensions.h"

#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/renderer.h"

namespace Zel::Common {

engine::GameObject* TransformChildrenExtensions::CreateChild(engine::Transform* t, const std::string& name) {
  engine::GameObject* child = engine::GameObject::Create(name, t);
  ResetLocal(child->transform());
  child->SetLayer(t->gameObject()->layer());
  return child;
}

void TransformChildrenExtensions::DestroyChildren(engine::Transform* t) {
  for (engine::Transform* c : GetChildren(t)) engine::Object::Destroy(c->gameObject());
}

namespace {

void CollectBelow(engine::Transform* t, std::vector<engine::Transform*>& out) {
  out.push_back(t);
  for (engine::Transform* c : t->children()) CollectBelow(c, out);
}

std::vector<engine::GameObject*> ActiveRoots() {
  std::vector<engine::GameObject*> roots;
  auto add = [&](const engine::Scene& s) {
    for (engine::GameObject* g : s.GetRootGameObjects())
      if (g && g->activeInHierarchy()) roots.push_back(g);
  };
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) add(engine::SceneManager::GetSceneAt(i));
  add(engine::SceneManager::DontDestroyOnLoadScene());
  return roots;
}

}  // namespace

std::vector<engine::Transform*> HierarchyUtility::GetAllHierachyTransform() {
  std::vector<engine::Transform*> out;
  for (engine::GameObject* root : ActiveRoots()) CollectBelow(root->transform(), out);
  return out;
}

std::vector<engine::GameObject*> HierarchyUtility::FindRootObject() {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : GetAllHierachyTransform())
    if (!t->parent()) out.push_back(t->gameObject());
  return out;
}

std::vector<engine::GameObject*> HierarchyUtility::GetAllHierachySceneObject() {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : GetAllHierachyTransform()) out.push_back(t->gameObject());
  return out;
}

engine::Transform* HierarchyUtility::FindRecursiveForAllHierachyTransform(const std::string& name) {
  for (engine::Transform* t : GetAllHierachyTransform())
    if (t->gameObject()->name() == name) return t;
  return nullptr;
}

std::vector<engine::Transform*> HierarchyUtility::FindsRecursiveForAllHierachyTransform(const std::string& name) {
  std::vector<engine::Transform*> out;
  for (engine::Transform* t : GetAllHierachyTransform())
    if (t->gameObject()->name() == name) out.push_back(t);
  return out;
}

void SceneObjectUtility::SetLayer(engine::GameObject* obj, int layer, bool includeChildren) {
  if (!obj) return;
  obj->SetLayer(layer);
  if (!includeChildren) return;
  for (engine::GameObject* c : HierarchyUtility::GetAllChildrenSceneObjects(obj->transform(), false)) c->SetLayer(layer);
}

void SceneObjectUtility::SetMaterial(engine::GameObject* obj, const std::shared_ptr<engine::Material>& material,
                                     bool includeChildren) {
  if (!obj) return;
  auto apply = [&](engine::GameObject* g) {
    if (auto* r = g->GetComponent<engine::Renderer>()) r->SetSharedMaterial(material);
  };
  apply(obj);
  if (!includeChildren) return;
  for (engine::GameObject* c : HierarchyUtility::GetAllChildrenSceneObjects(obj->transform(), false)) apply(c);
}

void RendererSortingUtility::SetAllRendererSortingOrder(const engine::Component* component, int order) {
  if (!component) return;
  for (auto* r : component->GetComponentsInChildren<engine::ParticleSystemRenderer>(false)) r->sortingOrder = order;
}

engine::GameObject* SceneObjectUtility::Clone(engine::GameObject* obj) {
  if (!obj) return nullptr;
  engine::GameObject* copy = engine::Instantiate(obj, obj->transform()->parent(), false);
  copy->transform()->SetLocalPosition(obj->transform()->localPosition());
  copy->transform()->SetLocalScale(obj->transform()->localScale());
  return copy;
}

engine::Transform* SceneObjectUtility::FindDeep(engine::GameObject* obj, const std::string& name, bool includeInactive,
                                                bool perfectMatch) {
  if (!obj) return nullptr;
  for (engine::GameObject* g : HierarchyUtility::GetAllChildrenSceneObjects(obj->transform(), true)) {
    if (!includeInactive && !g->activeInHierarchy()) continue;
    const std::string& n = g->name();
    if (perfectMatch ? n == name : n.find(name) != std::string::npos) return g->transform();
  }
  return nullptr;
}

}  // namespace Zel::Common
