#pragma once
// The wire rules every server record follows: every field starts unassigned (numbers -1;
// texts, records and lists absent), `IsAssigned` tells whether the body carried any of them,
// and after parsing a nested record that carried nothing counts as absent.
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/records.h"

namespace Ludra {

class IServerRecord {
 public:
  virtual ~IServerRecord() = default;
  virtual bool IsAssigned() const = 0;
};

// The base of the player data records; `HasSameKey` tells whether another record describes the
// same thing (a record without a key is a single record, so the base answers true).
template <class T>
class PlayerInfoBase : public IServerRecord {
 public:
  virtual bool HasSameKey(const T& /*other*/) const { return true; }
};

// The base of every response message. It carries no data.
class ResponseMessageBase {
 public:
  virtual ~ResponseMessageBase() = default;
  // The standard conversion of a value to a signed 64-bit integer (numbers are rounded to the
  // nearest, halves to even; texts are parsed as decimal).
  template <class V>
  static int64_t ConvertToLong(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
      return value ? 1 : 0;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
      return static_cast<int64_t>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
      double d = std::nearbyint(static_cast<double>(value));
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) throw std::overflow_error("value out of range");
      return static_cast<int64_t>(d);
    } else {
      std::string s(value);
      size_t used = 0;
      int64_t v = std::stoll(s, &used, 10);
      if (used != s.size()) throw std::invalid_argument("not an integer: " + s);
      return v;
    }
  }
};

namespace ServerRecords {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVec : std::false_type {};
template <class T>
struct IsVec<std::vector<T>> : std::true_type {};

// True when a field holds a value the body carried: a number other than -1, or a text, record
// or list that is present.
template <class M>
bool FieldAssigned(const M& m) {
  if constexpr (IsOptional<M>::value) {
    return m.has_value();
  } else if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, int64_t>) {
    return m != -1;
  } else {
    return false;
  }
}

template <engine::Record T>
bool AnyAssigned(const T& record) {
  bool any = false;
  engine::ForEachField(record, [&](const char*, const auto& m) { any = any || FieldAssigned(m); });
  return any;
}

template <class M>
void PruneValue(M& m);

template <class V>
constexpr bool HasFields() {
  if constexpr (engine::Record<V>) {
    return engine::FieldCount<V>() > 0;
  } else {
    return true;
  }
}

// Walks a parsed record: every nested record that carried nothing becomes absent; assigned
// records and every element of a list are walked in turn.
template <engine::Record T>
void PruneUnassigned(T& record) {
  engine::ForEachField(record, [](const char*, auto& m) { PruneValue(m); });
}

template <class M>
void PruneValue(M& m) {
  if constexpr (IsOptional<M>::value) {
    using V = typename M::value_type;
    if (!m) return;
    // A message without fields carries nothing to tell, so it is never treated as absent.
    if constexpr (std::is_base_of_v<IServerRecord, V> && HasFields<V>()) {
      if (!m->IsAssigned()) {
        m.reset();
        return;
      }
    }
    PruneValue(*m);
  } else if constexpr (IsVec<M>::value) {
    for (auto& e : m) PruneValue(e);
  } else if constexpr (engine::Record<M>) {
    PruneUnassigned(m);
  }
}

}  // namespace ServerRecords
}  // namespace Ludra
