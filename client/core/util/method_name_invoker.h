#pragma once
// Calling a method by its name. C++ has no run-time method look-up, so a type's callable
// methods are the ones it registers by name (`MethodTable::Register`); a `MethodDescription` is
// one such entry and a `MethodNameInvoker` binds it to a target. Arguments and results travel
// as std::any holding exactly the parameter's (decayed) type; a void method answers an empty
// std::any.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace Zel::Common {

class MethodDescription {
 public:
  using Call = std::function<std::any(void* target, const std::vector<std::any>& parameters)>;

  template <class T, class R, class... A>
  static MethodDescription Of(std::string name, R (T::*method)(A...)) {
    return Make<T, R, A...>(std::move(name), [method](T* t, A... a) -> R { return (t->*method)(std::forward<A>(a)...); });
  }
  template <class T, class R, class... A>
  static MethodDescription Of(std::string name, R (T::*method)(A...) const) {
    return Make<T, R, A...>(std::move(name), [method](T* t, A... a) -> R { return (t->*method)(std::forward<A>(a)...); });
  }

  const std::string& Name() const { return name_; }
  std::type_index DeclaringType() const { return declaring_; }
  const std::vector<std::type_index>& ParameterTypes() const { return parameters_; }
  std::type_index ReturnType() const { return result_; }
  // Raises std::invalid_argument for a wrong number or type of arguments.
  std::any Invoke(void* target, const std::vector<std::any>& parameters) const { return call_(target, parameters); }

 private:
  template <class T, class R, class... A, class Fn>
  static MethodDescription Make(std::string name, Fn fn) {
    MethodDescription d;
    d.declaring_ = typeid(T);
    d.parameters_ = {std::type_index(typeid(std::decay_t<A>))...};
    d.result_ = typeid(R);
    std::string n = name;
    d.call_ = [fn, n](void* target, const std::vector<std::any>& p) -> std::any {
      if (p.size() != sizeof...(A))
        throw std::invalid_argument(n + ": expects " + std::to_string(sizeof...(A)) + " arguments, got " +
                                    std::to_string(p.size()));
      return Apply<R, A...>(fn, static_cast<T*>(target), p, n, std::index_sequence_for<A...>{});
    };
    d.name_ = std::move(name);
    return d;
  }
  template <class V>
  static const std::decay_t<V>& Arg(const std::vector<std::any>& p, size_t i, const std::string& name) {
    const auto* v = std::any_cast<std::decay_t<V>>(&p[i]);
    if (!v) throw std::invalid_argument(name + ": argument " + std::to_string(i) + " has the wrong type");
    return *v;
  }
  template <class R, class... A, class Fn, class T, size_t... I>
  static std::any Apply(const Fn& fn, T* t, const std::vector<std::any>& p, const std::string& name, std::index_sequence<I...>) {
    // Every argument is checked before the call; a by-value or const-reference parameter gets a
    // copy, so the caller's arguments are never changed.
    auto args = std::tuple<std::decay_t<A>...>(Arg<A>(p, I, name)...);
    if constexpr (std::is_void_v<R>) {
      fn(t, std::forward<A>(std::get<I>(args))...);
      return {};
    } else {
      return std::any(fn(t, std::forward<A>(std::get<I>(args))...));
    }
  }

  std::string name_;
  std::type_index declaring_ = typeid(void);
  std::vector<std::type_index> parameters_;
  std::type_index result_ = typeid(void);
  Call call_;
};

// The methods of T that can be called by name. Registration is a fact of the code (done once,
// at start-up or on first use), so the table lives for the process.
template <class T>
class MethodTable {
 public:
  template <class M>
  static void Register(std::string name, M method) {
    auto d = MethodDescription::Of(name, method);
    Entries().insert_or_assign(std::move(name), std::move(d));
  }
  // The method of that name, or nothing.
  static std::optional<MethodDescription> GetMethod(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) return std::nullopt;
    return it->second;
  }

 private:
  static std::map<std::string, MethodDescription>& Entries() {
    static std::map<std::string, MethodDescription> entries;
    return entries;
  }
};

// A method bound to its target. The target's type must be the method's declaring type. An
// engine object target is held by a generation-checked handle, so a destroyed target is
// reported rather than reached.
class MethodNameInvoker {
 public:
  template <class T>
  MethodNameInvoker(T* target, MethodDescription method) : method_(std::move(method)) {
    if (!target) throw std::invalid_argument("MethodNameInvoker: the target must not be null");
    if (std::type_index(typeid(T)) != method_.DeclaringType())
      throw std::invalid_argument("MethodNameInvoker: " + method_.Name() + " is not a method of the target's type");
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      target_ = [ref = engine::Ref<T>(target)]() -> void* { return ref.operator->(); };
    } else {
      target_ = [target]() -> void* { return target; };
    }
  }
  const std::string& MethodName() const { return method_.Name(); }
  // Calls the method and answers its result. Raises std::invalid_argument for wrong
  // arguments and engine::MissingReferenceError when an engine object target is gone;
  // whatever the method raises propagates.
  std::any Invoke(const std::vector<std::any>& parameters = {}) const { return method_.Invoke(target_(), parameters); }

 private:
  MethodDescription method_;
  std::function<void*()> target_;
};

}  // namespace Zel::Common
