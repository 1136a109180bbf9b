#pragma once
// Reaching a record's fields by name at run time, copying fields, listing them as text and
// deep copies, over the records' declared field lists (engine/records.h). A member is one
// entry of that list; its value travels as std::any holding exactly the member's type.
#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "client/core/util/string_format.h"
#include "engine/records.h"

namespace Zel::Common {

// A member of a record type T: its serialised name, position in the field list and type.
struct MemberInfo {
  std::string name;
  size_t index = 0;
  std::type_index type = typeid(void);
};

namespace reflection_detail {
template <class T, class Fn>
void ForEachDef(Fn&& fn) {
  size_t i = 0;
  std::apply([&](const auto&... f) { (fn(i++, f), ...); }, T::FieldList());
}
template <class V>
std::string ValueText(const V& v) {
  if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
  else if constexpr (std::is_arithmetic_v<V>) return FormatArg(v).Format("");
  else if constexpr (std::is_enum_v<V>) return std::to_string(static_cast<int64_t>(v));
  else if constexpr (std::is_convertible_v<const V&, std::string>) return std::string(v);
  else if constexpr (requires { v.size(); v.begin(); }) return "[" + std::to_string(v.size()) + " items]";
  else if constexpr (engine::Record<V>) return "{...}";
  else if constexpr (requires { static_cast<bool>(v); *v; }) return v ? ValueText(*v) : std::string("null");
  else return "?";
}
}  // namespace reflection_detail

struct ReflectionFieldUtility {
  template <class A, class B>
  static bool IsEqualsType() { return std::is_same_v<A, B>; }

  // The first member of that name, or nothing (also for an empty name).
  template <engine::Record T>
  static std::optional<MemberInfo> GetMemberInfoByValiableName(const std::string& name) {
    std::optional<MemberInfo> found;
    if (name.empty()) return found;
    reflection_detail::ForEachDef<T>([&](size_t i, const auto& f) {
      using M = typename std::decay_t<decltype(f)>::Member;
      if (!found && name == f.name) found = MemberInfo{f.name, i, typeid(M)};
    });
    return found;
  }
  template <engine::Record T>
  static std::vector<std::optional<MemberInfo>> GetMemberInfoByValiableNames(const std::vector<std::string>& names) {
    std::vector<std::optional<MemberInfo>> out;
    for (auto& n : names) out.push_back(GetMemberInfoByValiableName<T>(n));
    return out;
  }
  // Nothing for a null instance or a missing name.
  template <engine::Record T>
  static std::optional<std::any> GetValueFromInstance(const T* instance, const std::string& name) {
    std::optional<std::any> out;
    if (!instance) return out;
    bool done = false;
    reflection_detail::ForEachDef<T>([&](size_t, const auto& f) {
      if (!done && name == f.name) {
        out = std::any(instance->*(f.member));
        done = true;
      }
    });
    return out;
  }
  template <engine::Record T>
  static std::vector<std::optional<std::any>> GetValuesFromInstance(const T* instance, const std::vector<std::string>& names) {
    std::vector<std::optional<std::any>> out;
    for (auto& n : names) out.push_back(GetValueFromInstance(instance, n));
    return out;
  }
  // False for a null instance, a missing member, or a value whose type is not exactly the
  // member's type (a derived type included); nothing is changed then.
  template <engine::Record T>
  static bool SetValueToInstance(T* instance, const std::string& name, const std::any& value) {
    if (!instance) return false;
    bool set = false, seen = false;
    reflection_detail::ForEachDef<T>([&](size_t, const auto& f) {
      using M = typename std::decay_t<decltype(f)>::Member;
      if (seen || name != f.name) return;
      seen = true;
      if (value.type() != typeid(M)) return;
      if constexpr (std::is_copy_assignable_v<M>) {
        instance->*(f.member) = std::any_cast<const M&>(value);
        set = true;
      }
    });
    return set;
  }
  // "Type { name = value, ... }" with "null" for an empty value.
  template <engine::Record T>
  static std::string ToStringFields(const T& target, const std::string& typeName) {
    std::string out = typeName + " {";
    bool first = true;
    engine::ForEachField(target, [&](const char* name, const auto& v) {
      out += (first ? " " : ", ") + std::string(name) + " = " + reflection_detail::ValueText(v);
      first = false;
    });
    return out + " }";
  }
};

struct ReflectionMemberUtility {
  static const std::type_index& GetMemberFieldType(const MemberInfo& member) { return member.type; }
  // Raises std::invalid_argument when the member is not one of T's.
  template <engine::Record T>
  static std::any GetMemberValue(const MemberInfo& member, const T& target) {
    std::optional<std::any> out;
    reflection_detail::ForEachDef<T>([&](size_t i, const auto& f) {
      if (i == member.index && member.name == f.name) out = std::any(target.*(f.member));
    });
    if (!out) throw std::invalid_argument("GetMemberValue: " + member.name + " is not a member of this record");
    return *out;
  }
  // Raises std::invalid_argument when the member is not one of T's or the value's type differs.
  template <engine::Record T>
  static void SetMemberValue(const MemberInfo& member, T& target, const std::any& value) {
    bool set = false;
    reflection_detail::ForEachDef<T>([&](size_t i, const auto& f) {
      using M = typename std::decay_t<decltype(f)>::Member;
      if (i != member.index || member.name != f.name) return;
      if (value.type() != typeid(M)) throw std::invalid_argument("SetMemberValue: wrong value type for " + member.name);
      if constexpr (std::is_copy_assignable_v<M>) {
        target.*(f.member) = std::any_cast<const M&>(value);
        set = true;
      }
    });
    if (!set) throw std::invalid_argument("SetMemberValue: " + member.name + " is not a member of this record");
  }
};

struct FieldCopyUtility {
  // Copies every declared field of src into dst; nothing when either is null.
  template <engine::Record T>
  static void CopyFields(const T* src, T* dst) {
    if (!src || !dst) return;
    std::apply([&](const auto&... f) { ((dst->*(f.member) = src->*(f.member)), ...); }, T::FieldList());
  }
};

// Deep copies of record graphs: records, lists and shared children are copied; a child shared
// by several owners is copied once and stays shared in the copy.
class DeepCopyUtility {
 public:
  // Nothing when the target is null or the copy fails.
  template <class T>
  static std::shared_ptr<T> DeepCopy(const std::shared_ptr<T>& target) {
    if (!target) return nullptr;
    try {
      Memo memo;
      return CopyShared(target, memo);
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  template <class T>
  static std::optional<T> DeepCopy(const T& target) {
    try {
      Memo memo;
      return Copy(target, memo);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 private:
  using Memo = std::unordered_map<const void*, std::shared_ptr<void>>;
  template <class T>
  static std::shared_ptr<T> CopyShared(const std::shared_ptr<T>& p, Memo& memo) {
    if (!p) return nullptr;
    if (auto it = memo.find(p.get()); it != memo.end()) return std::static_pointer_cast<T>(it->second);
    auto copy = std::make_shared<T>();
    memo.emplace(p.get(), copy);
    *copy = Copy(*p, memo);
    return copy;
  }
  template <class T>
  static T Copy(const T& v, Memo& memo) {
    if constexpr (std::is_same_v<T, std::string> || std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      return v;
    } else if constexpr (requires { typename T::element_type; v.get(); }) {
      return CopyShared(v, memo);
    } else if constexpr (requires { v.push_back(*v.begin()); }) {
      T out;
      for (const auto& e : v) out.push_back(Copy(e, memo));
      return out;
    } else if constexpr (engine::Record<T>) {
      T out = v;
      std::apply([&](const auto&... f) { ((out.*(f.member) = Copy(v.*(f.member), memo)), ...); }, T::FieldList());
      return out;
    } else {
      return v;
    }
  }
};

}  // namespace Zel::Common
