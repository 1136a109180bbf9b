#pragma once
// What every local-save record shares: the change and loaded marks (never stored) and the
// compare-then-mark setter. Records are declared in local_save_records.records; each root record
// derives LudraLocalSaveDataBase (base=) and carries one LUDRA_SAVE_SETTER(Field) per field.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Ludra {

// The base of every save record: the change and loaded marks, never stored.
struct Zel_LocalSaveData {
  // The record has changes to write.
  bool IsSaveFlag() const { return isSaveFlag_; }
  void SetIsSaveFlag(bool v) { isSaveFlag_ = v; }
  // The record came through a load (only such a record may be written over the stored one).
  bool IsLoaded() const { return isLoaded_; }
  void SetIsLoaded(bool v) { isLoaded_ = v; }
  // Stores the value; the record is marked changed only when it differs from the old one.
  template <class M, class V>
  void SetValue(M& member, V&& value) {
    if (member == value) return;
    member = std::forward<V>(value);
    isSaveFlag_ = true;
  }

 private:
  bool isSaveFlag_ = false;
  bool isLoaded_ = false;
};

// The base of the game's save records (the roots of the local, host and in-game saves).
struct LudraLocalSaveDataBase : Zel_LocalSaveData {
  template <class M, class V>
  void SetMemberValue(M& member, V&& value) {
    SetValue(member, std::forward<V>(value));
  }
};

// Marks a member of a save root as a stored record under its key, `paramName`.
struct Zel_LocalSaveDataParamAttributeAbstract {
 protected:
  constexpr Zel_LocalSaveDataParamAttributeAbstract() = default;
};

template <class Owner, class R>
struct Zel_LocalSaveDataParamAttribute : Zel_LocalSaveDataParamAttributeAbstract {
  static_assert(std::is_base_of_v<Zel_LocalSaveData, R>, "a stored member is a save record");
  const char* paramName;
  R Owner::*member;
  constexpr Zel_LocalSaveDataParamAttribute(const char* name, R Owner::*m) : paramName(name), member(m) {}
  // Replaces the storage key.
  constexpr void Process(const char* name) { paramName = name; }
};

// The one form of the date texts of the local save ("yyyy-MM-dd HH:mm:ss").
struct LocalSaveDateText {
  static constexpr const char* MinValue = "0001-01-01 00:00:00";
  // Seconds since 0001-01-01 00:00:00 written in the fixed form (negative values give MinValue).
  static std::string Format(int64_t secondsSinceYearOne);
  // Parses the fixed form; false (out unchanged) for any other text or an impossible date.
  static bool Parse(std::string_view text, int64_t& secondsSinceYearOne);
};

}  // namespace Ludra

#define LUDRA_SAVE_SETTER(Field) \
  void Set##Field(const std::remove_cvref_t<decltype(Field)>& v) { SetMemberValue(Field, v); }
