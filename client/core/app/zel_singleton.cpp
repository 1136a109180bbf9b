/*
 * Holds the registries of both singleton kinds and of the data model managers, and tears each down
 * from the last registered to the first. Removing an entry changes the list being walked, so the
 * loops go by index, hold a copy or empty the list first. The rest is the game object work that
 * the typed managers call from their header.
 */
#include "client/core/app/zel_singleton.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/scene.h"

namespace Zel::Common {

namespace detail {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates the name with malloc, so it is released with free, which also accepts
  // the null of a failed call; the raw name is used then.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string full = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Template arguments go first because they may contain "::" themselves: "A::Box<B::C>" becomes
  // "A::Box", then "Box".
  if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
  return full;
}

}  // namespace detail

std::vector<engine::Ref<Zel_SingletonBehaviourBase>>& Zel_SingletonBehaviourBase::SingletonBehaviourList() {
  static engine::RunResetValue<std::vector<engine::Ref<Zel_SingletonBehaviourBase>>> list;
  return *list;
}

void Zel_SingletonBehaviourBase::CreateHost(const std::string& name, engine::Component* (*add)(engine::GameObject&)) {
  // The added component is not returned, as it registers itself in Awake while being added.
  add(*engine::GameObject::Create(name));
}

void Zel_SingletonBehaviourBase::DestroyHost() {
  // Immediate destruction runs the manager's OnDestroy, and so its unregistering, before this
  // returns.
  if (engine::GameObject* g = gameObject()) engine::Object::DestroyImmediate(g);
}

void Zel_SingletonBehaviourBase::KeepAcrossScenes() { engine::SceneManager::DontDestroyOnLoad(gameObject()); }

void Zel_SingletonBehaviourBase::InstantiatePrefab(const std::string& path) {
  if (engine::GameObject* asset = engine::Resources::LoadTemplate(path)) engine::Instantiate(asset);
}

void Zel_SingletonBehaviourBase::RemoveAllSingleton() {
  auto& list = SingletonBehaviourList();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    // A manager's finalizer may remove others as well: if the one at index 2 takes the whole list
    // with it, indices 1 and 0 are skipped.
    if (i >= static_cast<int>(list.size())) continue;
    if (auto* b = list[static_cast<size_t>(i)].get())
      b->Remove();
    else
      list.erase(list.begin() + i);  // an entry whose object the engine already took
  }
}

std::vector<std::shared_ptr<Zel_SingletonBase>>& Zel_SingletonBase::SingletonList() {
  static engine::RunResetValue<std::vector<std::shared_ptr<Zel_SingletonBase>>> list;
  return *list;
}

void Zel_SingletonBase::RemoveAllSingleton() {
  auto& list = SingletonList();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(list.size())) continue;
    // A copy, because Remove erases the list's own pointer while the object is still at work.
    auto keep = list[static_cast<size_t>(i)];
    keep->Remove();
  }
}

}  // namespace Zel::Common

#include "client/core/app/data_model_manager.h"

namespace Ludra {

std::vector<IDataModelManager*>& DataModelManagerList::DataModelManagers() {
  static engine::RunResetValue<std::vector<IDataModelManager*>> list;
  return *list;
}

void DataModelManagerList::ClearDataModelManagers() {
  // A manager may unregister itself, or another, while it is destroyed, so the list is taken
  // first and every manager listed at the start is destroyed once.
  std::vector<IDataModelManager*> list;
  list.swap(DataModelManagers());
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->DestroyInstance();
  // Drops whatever was listed while the others were being destroyed.
  DataModelManagers().clear();
}

}  // namespace Ludra
