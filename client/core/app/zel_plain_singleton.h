#pragma once
// Plain (non-engine) singletons: one instance per concrete type, created on first access,
// registered so that a return to the title can tear them down in reverse order. Kept apart from
// the scene-wide managers (client/core/app/zel_singleton.h) so that the many sources that only
// reach the log or a database through them do not parse the engine's object model.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/run_reset_value.h"

namespace Zel::Common {

namespace detail {
// T's simple type name (without namespaces or template arguments).
std::string SimpleTypeName(const std::type_info& type);
}  // namespace detail

class Zel_SingletonBase {
 public:
  virtual ~Zel_SingletonBase() = default;
  static std::vector<std::shared_ptr<Zel_SingletonBase>>& SingletonList();
  static void RemoveAllSingleton();
  virtual void Remove() = 0;
};

template <class T>
class Zel_Singleton : public Zel_SingletonBase {
 public:
  static T* Instance() {
    if (instance()) return instance().get();
    auto created = std::make_shared<T>();
    instance() = created;
    created->OnInitialize();
    SingletonList().push_back(created);
    return created.get();
  }
  static bool Exist() { return static_cast<bool>(instance()); }
  static void RemoveInstance() {
    if (instance()) instance()->Remove();
  }
  void Remove() final {
    std::shared_ptr<T> keep = instance();  // alive until this call returns
    auto& list = SingletonList();
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        list.erase(it);
        break;
      }
    OnFinalize();
    if (instance().get() == this) instance().reset();
  }

 protected:
  virtual void OnInitialize() {}
  virtual void OnFinalize() {}

 private:
  // Each engine run starts without the instance of the run before.
  static inline engine::RunResetValue<std::shared_ptr<T>> held_;
  static std::shared_ptr<T>& instance() { return *held_; }
};

}  // namespace Zel::Common
