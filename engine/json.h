#pragma once
// JSON for plain records, with the semantics of the engine's serialiser: declared fields by
// name in declaration order; nested records and lists by value; enumerations as numbers;
// reading keeps defaults for missing keys (and for null) and ignores unknown keys; a value of
// the wrong type is an error (JsonError) naming the field.
#include <boost/json.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json_fwd.h"
#include "engine/records.h"

namespace engine::json {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// Floats are written as the shortest decimal that reads back as the same float.
inline boost::json::value FloatValue(float f) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return boost::json::value(d);
}

template <class T>
boost::json::value ToValue(const T& v) {
  if constexpr (std::is_same_v<T, boost::json::value>) {
    return v;
  } else if constexpr (IsOptional<T>::value) {
    // An absent value is written as null.
    return v ? ToValue(*v) : boost::json::value(nullptr);
  } else if constexpr (std::is_same_v<T, bool>) {
    return boost::json::value(v);
  } else if constexpr (std::is_enum_v<T>) {
    return boost::json::value(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v)));
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatValue(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return boost::json::value(static_cast<double>(v));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return boost::json::value(static_cast<int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    return boost::json::value(static_cast<uint64_t>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return boost::json::value(v);
  } else if constexpr (IsVector<T>::value) {
    boost::json::array a;
    a.reserve(v.size());
    for (const auto& e : v) a.push_back(ToValue(e));
    return a;
  } else if constexpr (IsStringMap<T>::value) {
    boost::json::object o;
    for (const auto& [k, e] : v) o[k] = ToValue(e);
    return o;
  } else if constexpr (Record<T>) {
    boost::json::object o;
    ForEachField(v, [&](const char* name, const auto& member) { o[name] = ToValue(member); });
    return o;
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form");
  }
}

[[noreturn]] inline void TypeError(std::string_view path, const char* expected) {
  throw JsonError("JSON field '" + std::string(path) + "': expected " + expected);
}

namespace detail {
// Where a value sits in the document: a chain on the reader's stack, spelled out only for an
// error message, so that reading builds no text per field.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view part;  // the root's text, a field name or a map key
  size_t index = 0;
  bool isIndex = false;

  std::string Text() const {
    if (!parent) return std::string(part);
    if (isIndex) return parent->Text() + "[" + std::to_string(index) + "]";
    return parent->Text() + "." + std::string(part);
  }
};

[[noreturn]] inline void TypeError(const JsonPath& path, const char* expected) { json::TypeError(path.Text(), expected); }

template <class I, class P>
I ReadInteger(const boost::json::value& j, const P& path) {
  if (j.is_int64()) {
    int64_t x = j.get_int64();
    if constexpr (std::is_signed_v<I>) {
      if (x < static_cast<int64_t>(std::numeric_limits<I>::min()) || x > static_cast<int64_t>(std::numeric_limits<I>::max()))
        TypeError(path, "an integer in range");
    } else {
      if (x < 0 || static_cast<uint64_t>(x) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
        TypeError(path, "an integer in range");
    }
    return static_cast<I>(x);
  }
  if (j.is_uint64()) {
    uint64_t x = j.get_uint64();
    if (x > static_cast<uint64_t>(std::numeric_limits<I>::max())) TypeError(path, "an integer in range");
    return static_cast<I>(x);
  }
  if (j.is_double()) {
    double d = j.get_double();
    // Only doubles that hold a whole number inside int64's range convert (the cast of any
    // other double is undefined).
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != static_cast<double>(static_cast<int64_t>(d)))
      TypeError(path, "an integer");
    return ReadInteger<I>(boost::json::value(static_cast<int64_t>(d)), path);
  }
  TypeError(path, "an integer");
}

template <class T>
void Read(const boost::json::value& j, T& out, const JsonPath& path) {
  if constexpr (std::is_same_v<T, boost::json::value>) {
    out = j;
    return;
  } else {
    if (j.is_null()) return;  // keeps the default
    if constexpr (IsOptional<T>::value) {
      // Read in place: a failed read raises, and the whole result is dropped by the caller.
      out.emplace();
      Read(j, *out, path);
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_bool()) TypeError(path, "a boolean");
      out = j.get_bool();
    } else if constexpr (std::is_enum_v<T>) {
      out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, path));
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) TypeError(path, "a number");
      out = static_cast<T>(j.to_number<double>());
    } else if constexpr (std::is_integral_v<T>) {
      out = ReadInteger<T>(j, path);
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) TypeError(path, "a string");
      const auto& s = j.get_string();
      out.assign(s.data(), s.size());
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) TypeError(path, "an array");
      const auto& a = j.get_array();
      out.clear();
      out.resize(a.size());
      for (size_t i = 0; i < a.size(); ++i) Read(a[i], out[i], JsonPath{&path, {}, i, true});
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) TypeError(path, "an object");
      T m;
      for (const auto& [k, e] : j.get_object()) Read(e, m[std::string(k)], JsonPath{&path, k});
      out = std::move(m);
    } else if constexpr (Record<T>) {
      if (!j.is_object()) TypeError(path, "an object");
      const auto& o = j.get_object();
      // Keys usually come in the declared order: try the key after the last one found before
      // looking the name up.
      auto next = o.begin();
      ForEachField(out, [&](const char* name, auto& member) {
        const boost::json::value* e = nullptr;
        if (next != o.end() && next->key() == name) {
          e = &next->value();
          ++next;
        } else if (auto it = o.find(name); it != o.end()) {
          e = &it->value();
          next = it + 1;
        }
        if (e) Read(*e, member, JsonPath{&path, name});
      });
    } else {
      static_assert(sizeof(T) == 0, "type has no JSON form");
    }
  }
}
}  // namespace detail

template <class I>
I ReadInteger(const boost::json::value& j, std::string_view path) {
  return detail::ReadInteger<I>(j, detail::JsonPath{nullptr, path});
}

template <class T>
void FromValue(const boost::json::value& j, T& out, std::string_view path = "$") {
  detail::Read(j, out, detail::JsonPath{nullptr, path});
}

inline boost::json::value Parse(std::string_view text) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec);
  if (ec) throw JsonError("malformed JSON: " + ec.message());
  return v;
}

namespace detail {
// Parses into a buffer that lives only while the record is read: the parsed document is
// dropped as a whole instead of value by value.
template <class T>
void ReadText(std::string_view text, T& out) {
  unsigned char buffer[4096];
  boost::json::monotonic_resource resource(buffer, sizeof buffer);
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec, &resource);
  if (ec) throw JsonError("malformed JSON: " + ec.message());
  Read(v, out, JsonPath{nullptr, "$"});
}
}  // namespace detail

template <class T>
std::string ToJson(const T& v) {
  return boost::json::serialize(ToValue(v));
}

template <class T>
T FromJson(std::string_view text) {
  T out{};
  detail::ReadText(text, out);
  return out;
}

// Reads into an existing record: keys that are present overwrite, the rest stays.
template <class T>
void FromJsonOverwrite(std::string_view text, T& out) {
  detail::ReadText(text, out);
}

template <class T>
bool TryFromJson(std::string_view text, T& out, std::string* error = nullptr) {
  try {
    T tmp{};
    detail::ReadText(text, tmp);
    out = std::move(tmp);
    return true;
  } catch (const JsonError& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace engine::json
