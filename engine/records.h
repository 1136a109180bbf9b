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
//     static constexpr auto FieldList() { return std::make_tuple(engine::Field("id", &Reward::Id)); }
// There is no limit on the number of fields short of the macro's 256 arguments.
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

template <class T>
concept Record = requires { T::FieldList(); };

// Calls fn(name, member) for each declared field, in order.
template <Record T, class Fn>
void ForEachField(T& obj, Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f.name, obj.*(f.member)), ...); }, T::FieldList());
}
template <Record T, class Fn>
void ForEachField(const T& obj, Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f.name, obj.*(f.member)), ...); }, T::FieldList());
}
template <Record T>
constexpr size_t FieldCount() {
  return std::tuple_size_v<decltype(T::FieldList())>;
}

}  // namespace engine

#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...) ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...) ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...) ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_DETAIL_FIELD(T, m) ::engine::Field(#m, &T::m)
#define ENGINE_DETAIL_FOR_EACH(T, ...) __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_HELPER(T, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_HELPER(T, a1, ...) \
  ENGINE_DETAIL_FIELD(T, a1) __VA_OPT__(, ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(T, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_HELPER

#define ENGINE_RECORD(Type, ...) \
  static constexpr auto FieldList() { return std::make_tuple(ENGINE_DETAIL_FOR_EACH(Type, __VA_ARGS__)); }
#define ENGINE_RECORD_EXTENDS(Type, Base, ...)                                             \
  static constexpr auto FieldList() {                                                      \
    return std::tuple_cat(Base::FieldList(), std::make_tuple(ENGINE_DETAIL_FOR_EACH(Type, __VA_ARGS__))); \
  }
