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

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "engine/records.h"
#include "engine/transform.h"

namespace Zel::Common {

// A field of a type's internal list (see FieldCopyUtility::AccessInternalField) that belongs
// to the type rather than to an object.
template <class C, class M>
struct StaticFieldDef {
  using Class = C;
  using Member = M;
  const char* name;
  M* pointer;
};
template <class C, class M>
constexpr StaticFieldDef<C, M> StaticField(const char* name, M* pointer) {
  return {name, pointer};
}

// A record reached at run time: where it is and what type it has.
struct RecordObject {
  void* object = nullptr;
  std::type_index type = typeid(void);
  template <class T>
  T* As() const {
    return object && type == typeid(T) ? static_cast<T*>(object) : nullptr;
  }
  explicit operator bool() const { return object != nullptr; }
};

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
  engine::ApplyFields([&](const auto&... f) { (fn(i++, f), ...); }, T::FieldList());
}
template <class M>
struct Pointee {
  using type = M;
};
template <class M>
requires requires { typename M::element_type; }
struct Pointee<M> {
  using type = typename M::element_type;
};
inline std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
    out.push_back(path.substr(start, dot - start));
  out.push_back(path.substr(start));
  return out;
}
template <class V>
bool IsNullValue(const V& v) {
  if constexpr (std::is_pointer_v<V>)
    return v == nullptr;
  else if constexpr (requires {
                       typename V::element_type;
                       static_cast<bool>(v);
                     })
    return !static_cast<bool>(v);
  else if constexpr (requires { v.has_value(); })
    return !v.has_value();
  else
    return false;
}
template <class V>
std::string ValueText(const V& v) {
  if constexpr (std::is_same_v<V, bool>)
    return v ? "True" : "False";
  else if constexpr (std::is_arithmetic_v<V>)
    return FormatArg(v).Format("");
  else if constexpr (std::is_enum_v<V>)
    return std::to_string(static_cast<int64_t>(v));
  else if constexpr (std::is_convertible_v<const V&, std::string>)
    return std::string(v);
  else if constexpr (requires {
                       v.size();
                       v.begin();
                     })
    return "[" + std::to_string(v.size()) + " items]";
  else if constexpr (engine::Record<V>)
    return "{...}";
  else if constexpr (requires {
                       static_cast<bool>(v);
                       *v;
                     })
    return v ? ValueText(*v) : std::string("null");
  else
    return "?";
}
}  // namespace reflection_detail

struct ReflectionFieldUtility {
  template <class A, class B>
  static bool IsEqualsType() {
    return std::is_same_v<A, B>;
  }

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
    engine::ApplyFields([&](const auto&... f) { ((dst->*(f.member) = src->*(f.member)), ...); }, T::FieldList());
  }

  // Walks a dotted path ("a.b.c") of declared fields down from obj and answers the record that
  // owns the last name (obj itself for a one-name path). A field on the way may hold a record
  // or a shared or unique pointer to one. Nothing when obj is null or the walk cannot go on: a
  // missing name, a field that is no record, or a null pointer.
  template <engine::Record T>
  static RecordObject GetParentObject(const std::string& path, T* obj) {
    return WalkToParent(reflection_detail::SplitPath(path), 0, obj);
  }

  // The dotted names of a chain of fields, outermost first:
  //   GetFieldPath(&Parent::Inline, &Child::Value) == "Inline.Value"
  // Each field after the first belongs to the record the previous one holds (or points to).
  // A member that is not in its record's declared field list raises std::logic_error.
  template <class C, class M, class... More>
  static std::string GetFieldPath(M C::*first, More... more) {
    CheckChain<M, More...>();
    std::string path = FieldName(first);
    ((path += "." + FieldName(more)), ...);
    return path;
  }

  // A field kept out of sight, by name: an entry of T's internal list
  //   static auto InternalFieldList() {
  //     return std::make_tuple(engine::Field("count", &T::count_),
  //                            Zel::Common::StaticField<T>("total", &T::total_));
  //   }
  // which may be private when T befriends Zel::Common::FieldCopyUtility (named in full). With
  // an object, its instance fields; with null, the type's static fields. Nothing for an empty
  // name, a missing field, a field whose declared type is not exactly V, or a null value. A
  // type without an internal list has no fields to reach this way.
  template <class V, class T>
  static std::optional<V> AccessInternalField(const T* obj, const std::string& name) {
    std::optional<V> out;
    if (name.empty()) return out;
    if constexpr (requires { T::InternalFieldList(); }) {
      bool seen = false;
      engine::ApplyFields([&](const auto&... f) { (Internal<V>(obj, name, f, seen, out), ...); }, T::InternalFieldList());
    }
    return out;
  }

 private:
  template <class T>
  static RecordObject WalkToParent(const std::vector<std::string>& names, size_t i, T* obj) {
    if (!obj) return {};
    if (i + 1 >= names.size()) return RecordObject{obj, typeid(T)};
    RecordObject out;
    bool seen = false;
    reflection_detail::ForEachDef<T>([&](size_t, const auto& f) {
      if (seen || names[i] != f.name) return;
      seen = true;
      using M = typename std::decay_t<decltype(f)>::Member;
      auto& value = obj->*(f.member);
      if constexpr (engine::Record<M>) {
        out = WalkToParent(names, i + 1, &value);
      } else if constexpr (requires {
                             typename M::element_type;
                             value.get();
                           }) {
        if constexpr (engine::Record<typename M::element_type>) out = WalkToParent(names, i + 1, value.get());
      }
    });
    return out;
  }
  template <class C, class M>
  static std::string FieldName(M C::*member) {
    const char* found = nullptr;
    if constexpr (engine::Record<C>) {
      engine::ApplyFields(
          [&](const auto&... f) {
            auto match = [&](const auto& def) {
              if constexpr (std::is_same_v<decltype(def.member), M C::*>)
                if (!found && def.member == member) found = def.name;
            };
            (match(f), ...);
          },
          C::FieldList());
    }
    if (!found) throw std::logic_error("GetFieldPath: a member that is not a declared field of its record");
    return found;
  }
  template <class Prev, class... More>
  static constexpr void CheckChain() {
    if constexpr (sizeof...(More) > 0) CheckLink<Prev, More...>();
  }
  template <class Prev, class Next, class... Rest>
  static constexpr void CheckLink() {
    static_assert(MemberClassOf<Next>::value, "GetFieldPath takes pointers to data members");
    using C = typename MemberClassOf<Next>::Class;
    using Held = typename reflection_detail::Pointee<Prev>::type;
    static_assert(std::is_base_of_v<C, Held> || std::is_same_v<C, Held>,
                  "each field of a path must belong to the record the previous field holds");
    CheckChain<typename MemberClassOf<Next>::Member, Rest...>();
  }
  template <class P>
  struct MemberClassOf : std::false_type {};
  template <class C, class M>
  struct MemberClassOf<M C::*> : std::true_type {
    using Class = C;
    using Member = M;
  };
  template <class V, class T, class Def>
  static void Internal(const T* obj, const std::string& name, const Def& f, bool& seen, std::optional<V>& out) {
    if (seen || name != f.name) return;
    using M = typename Def::Member;
    constexpr bool is_static = requires(const Def& d) { d.pointer; };
    if ((obj != nullptr) == is_static) return;  // instance fields need an object, static ones none
    seen = true;
    if constexpr (std::is_same_v<M, V>) {
      const M* value = nullptr;
      if constexpr (is_static)
        value = f.pointer;
      else
        value = &(obj->*(f.member));
      if (!reflection_detail::IsNullValue(*value)) out = *value;
    }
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
  // The copy without its type.
  template <class T>
  static std::shared_ptr<void> DeepCopyRaw(const std::shared_ptr<T>& target) {
    return DeepCopy(target);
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
    } else if constexpr (requires {
                           typename T::element_type;
                           v.get();
                         }) {
      return CopyShared(v, memo);
    } else if constexpr (requires { v.push_back(*v.begin()); }) {
      T out;
      for (const auto& e : v) out.push_back(Copy(e, memo));
      return out;
    } else if constexpr (engine::Record<T>) {
      T out = v;
      engine::ApplyFields([&](const auto&... f) { ((out.*(f.member) = Copy(v.*(f.member), memo)), ...); }, T::FieldList());
      return out;
    } else {
      return v;
    }
  }
};

struct SerializedDeepCopyUtility {
  template <class T>
  static auto DeepCopy(const T& target) {
    return DeepCopyUtility::DeepCopy(target);
  }
  // When obj is a transform: the first T on its object or below it (active objects only).
  // Otherwise, or when there is none, an error on the console and null.
  template <class T>
  static T* GetComponentInChildren(engine::Object* obj) {
    auto* transform = dynamic_cast<engine::Transform*>(obj);
    if (!transform) {
      DebugLog::LogError("GetComponentInChildren: the object is not a transform");
      return nullptr;
    }
    T* found = transform->GetComponentInChildren<T>();
    if (!found) DebugLog::LogError("GetComponentInChildren: no such component on " + transform->name() + " or below it");
    return found;
  }
};

}  // namespace Zel::Common
