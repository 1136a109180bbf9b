#pragma once
// Scene-wide managers: one instance per concrete type, created on first access, kept across
// scene loads, registered so that a return to the title can tear them down in reverse order.
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "engine/component.h"
#include "engine/run_reset_value.h"

namespace Zel::Common {

class Zel_SingletonBehaviourBase : public engine::MonoBehaviour {
 public:
  // Every registered singleton behaviour, in registration order.
  static std::vector<engine::Ref<Zel_SingletonBehaviourBase>>& SingletonBehaviourList();
  // Removes every registered behaviour, from the last index down to 0.
  static void RemoveAllSingleton();
  virtual void Remove() = 0;

 protected:
  // The object-model work of the typed managers below, out of line so that their header names
  // game objects only by pointer.
  // Creates the manager's game object, named `name`, and adds the manager with `add`.
  static void CreateHost(const std::string& name, engine::Component* (*add)(engine::GameObject&));
  // Destroys this manager's game object (if it still has one) at once.
  void DestroyHost();
  // Keeps this manager's game object across scene loads.
  void KeepAcrossScenes();
  // Instantiates the template at `path`; the manager it carries registers itself during this call.
  static void InstantiatePrefab(const std::string& path);
};

template <class T>
class Zel_SingletonBehaviour : public Zel_SingletonBehaviourBase {
 public:
  // The registered instance; created when there is none. Null while the application quits.
  static T* Instance() {
    if (T* p = statics_->instance.get()) return p;
    if (statics_->isQuitting) return nullptr;
    CreateInstance();
    return statics_->instance.get();
  }
  static bool Exist() { return static_cast<bool>(statics_->instance); }
  static void RemoveInstance() {
    if (Exist()) statics_->instance->Remove();
  }
  void Remove() final { DestroyHost(); }

  // Derived managers that override these engine hooks call the base first.
  void Awake() override { Register(); }
  void OnDestroy() override { Destroyed(); }
  void OnApplicationQuit() override { statics_->isQuitting = true; }

  bool isDestroyBook() const { return isDestroyBook_; }
  static bool prefabLoaded() { return statics_->prefabLoaded; }
  static bool isQuitting() { return statics_->isQuitting; }

 protected:
  // The template in the built-in resources that carries this manager; empty: none.
  virtual std::string PrefabPath() const { return ""; }
  virtual void OnInitialize() {}
  virtual void OnFinalize() {}

 private:
  struct Statics {
    bool prefabLoaded = false;
    bool isQuitting = false;
    engine::Ref<T> instance;
  };
  static inline engine::RunResetValue<Statics> statics_;  // afresh in each engine run
  bool isDestroyBook_ = false;

  static void CreateInstance() {
    static const std::string name = detail::SimpleTypeName(typeid(T));
    // The manager's creation hook registers it at once.
    CreateHost(name, [](engine::GameObject& g) -> engine::Component* { return engine::AddComponentTo<T>(g); });
  }

  void Register() {
    T* self = static_cast<T*>(this);
    if (T* live = statics_->instance.get(); live && live != self) {
      isDestroyBook_ = true;
      DestroyHost();
      return;
    }
    KeepAcrossScenes();
    std::string path = PrefabPath();
    if (!path.empty() && !statics_->prefabLoaded) {
      statics_->prefabLoaded = true;
      InstantiatePrefab(path);
      isDestroyBook_ = true;
      DestroyHost();
      return;
    }
    statics_->instance = self;
    OnInitialize();
    SingletonBehaviourList().emplace_back(this);
  }

  void Destroyed() {
    if (isDestroyBook_) return;
    if (statics_->instance.get() != static_cast<T*>(this)) return;
    if (statics_->isQuitting) return;
    auto& list = SingletonBehaviourList();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        list.erase(it);
        break;
      }
    OnFinalize();
    statics_->instance = nullptr;
    statics_->prefabLoaded = false;
  }
};

}  // namespace Zel::Common
