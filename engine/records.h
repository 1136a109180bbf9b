#pragma once
// Declared field lists of plain records: the one description of a record's serialised fields
// (name and member, in declaration order) that JSON, the SQLite layer and reflection share.
//
//   struct Reward {
//     int32_t Id = -1;
//     std::string Name;
//     ENGINE_RECORD(Reward, Id, Name)
//   };
//
// A record that extends another lists the base's fields first:
//     ENGINE_RECORD_EXTENDS(RewardEx, Reward, Extra)
// A field whose serialised name differs from its member uses the long form:
//     static constexpr auto FieldList() { return engine::Fields(engine::Field("id", &Reward::Id)); }
// There is no limit on the number of fields short of the macro's 256 arguments.
//
// A field list is a flat `FieldSet` rather than a std::tuple: every header that declares records
// is parsed by most of the program's sources, and a std::tuple of a hundred fields costs the
// compiler thousands of trait instantiations per record and source. Walk a list with
// `ApplyFields`, `GetField` and `FieldCount` (they also take a std::tuple, which a hand-written
// list may still return).
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

template <class C, class M>
struct FieldDef {
  using Class = C;
  using Member = M;
  const char* name;
  M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(const char* name, M C::*member) {
  return {name, member};
}

template <size_t I, class F>
struct FieldSlot {
  F field;
};
template <class Seq, class... Fs>
struct FieldSetImpl;
template <size_t... Is, class... Fs>
struct FieldSetImpl<std::index_sequence<Is...>, Fs...> : FieldSlot<Is, Fs>... {
  static constexpr size_t kSize = sizeof...(Fs);
  // fn(field0, field1, ...), as std::apply would call it.
  template <class Fn>
  constexpr decltype(auto) Apply(Fn&& fn) const {
    return fn(static_cast<const FieldSlot<Is, Fs>&>(*this).field...);
  }
  template <size_t I>
  constexpr const auto& Get() const {
    return GetSlot<I>(*this).field;
  }

 private:
  template <size_t I, class F>
  static constexpr const FieldSlot<I, F>& GetSlot(const FieldSlot<I, F>& slot) {
    return slot;
  }
};
template <class... Fs>
using FieldSet = FieldSetImpl<std::index_sequence_for<Fs...>, Fs...>;

// The field list of a record, in declaration order.
template <class... Fs>
constexpr FieldSet<Fs...> Fields(Fs... fields) {
  return FieldSet<Fs...>{{fields}...};
}

template <class L>
concept FlatFieldList = requires {
  L::kSize;
};

template <class L, class Fn>
constexpr decltype(auto) ApplyFields(Fn&& fn, const L& list) {
  if constexpr (FlatFieldList<L>) {
    return list.Apply(fn);
  } else {
    return std::apply(fn, list);
  }
}
template <size_t I, class L>
constexpr const auto& GetField(const L& list) {
  if constexpr (FlatFieldList<L>) {
    return list.template Get<I>();
  } else {
    return std::get<I>(list);
  }
}
template <class L>
constexpr size_t FieldListSize() {
  if constexpr (FlatFieldList<L>) {
    return L::kSize;
  } else {
    return std::tuple_size_v<L>;
  }
}

template <class T>
concept Record = requires {
  T::FieldList();
};

// Calls fn(name, member) for each declared field, in order.
template <Record T, class Fn>
void ForEachField(T& obj, Fn&& fn) {
  ApplyFields([&](const auto&... f) { (fn(f.name, obj.*(f.member)), ...); }, T::FieldList());
}
template <Record T, class Fn>
void ForEachField(const T& obj, Fn&& fn) {
  ApplyFields([&](const auto&... f) { (fn(f.name, obj.*(f.member)), ...); }, T::FieldList());
}
template <Record T>
constexpr size_t FieldCount() {
  return FieldListSize<decltype(T::FieldList())>();
}

}  // namespace engine

#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) \
  ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...) \
  ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...) \
  ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...) \
  ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_DETAIL_FIELD(T, m) ::engine::Field(#m, &T::m)
#define ENGINE_DETAIL_FOR_EACH(T, ...) __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_HELPER(T, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_HELPER(T, a1, ...) \
  ENGINE_DETAIL_FIELD(T, a1) __VA_OPT__(, ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(T, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_HELPER

#define ENGINE_RECORD(Type, ...) \
  static constexpr auto FieldList() { return ::engine::Fields(ENGINE_DETAIL_FOR_EACH(Type, __VA_ARGS__)); }
#define ENGINE_RECORD_EXTENDS(Type, Base, ...)                                                                    \
  static constexpr auto FieldList() {                                                                             \
    return ::engine::ApplyFields(                                                                                 \
        [](const auto&... base) { return ::engine::Fields(base..., ENGINE_DETAIL_FOR_EACH(Type, __VA_ARGS__)); }, \
        Base::FieldList());                                                                                       \
  }
