#pragma once
// A text-backed, extensible enumeration: each distinct id is one shared instance of T. The
// known values are the names T lists in `static constexpr std::array Names`, each usually
// reachable through a static accessor returning GetValue of its own name:
//
//   class SceneKind : public Zel::Common::PartialEnum<SceneKind> {
//    public:
//     static constexpr std::array Names{"Title", "Home"};
//     static const SceneKind& Title() { return GetValue("Title"); }
//   };
//
// The registry of instances lives for the whole process. Main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

namespace Zel::Common {

class PartialEnumBase {};

template <class T>
class PartialEnum : public PartialEnumBase {
 public:
  PartialEnum() = default;
  explicit PartialEnum(std::string id) : id_(std::move(id)) {}
  const std::string& Id() const { return id_; }
  std::string ToString() const { return id_; }

  // The registered instance for `id`, made and registered when there is none yet.
  static const T& GetValue(const std::string& id) {
    auto& reg = Registry();
    auto it = reg.find(id);
    if (it != reg.end()) return *it->second;
    auto value = std::make_unique<T>();
    value->id_ = id;
    return *reg.emplace(id, std::move(value)).first->second;
  }
  static const T& Parse(const std::string& id) { return GetValue(id); }
  // Whether T declares a value of that name; every declared name is written to the console
  // while searching.
  static bool IsDefined(const std::string& name) {
    bool found = false;
    for (const char* n : T::Names) {
      engine::Debug::Log(n);
      if (name == n) found = true;
    }
    return found;
  }
  static std::vector<std::string> GetNames() { return std::vector<std::string>(std::begin(T::Names), std::end(T::Names)); }
  static std::vector<const T*> GetValues() {
    std::vector<const T*> out;
    for (const char* n : T::Names) out.push_back(&GetValue(n));
    return out;
  }

 private:
  static std::unordered_map<std::string, std::unique_ptr<T>>& Registry() {
    static std::unordered_map<std::string, std::unique_ptr<T>> registry;
    return registry;
  }
  std::string id_;
};

}  // namespace Zel::Common
