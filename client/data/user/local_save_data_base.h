#pragma once
// What every local-save record shares: the change and loaded marks (never stored) and the
// compare-then-mark setter. Records are declared in local_save_records.records; each root record
// carries LUDRA_LOCAL_SAVE_RECORD() and one LUDRA_SAVE_SETTER(Field) per field.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Ludra {

struct LocalSaveMarks {
  bool IsSaveFlag = false;  // has changes to write
  bool IsLoaded = false;    // came through a load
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

#define LUDRA_LOCAL_SAVE_RECORD()                          \
  ::Ludra::LocalSaveMarks saveMarks;                       \
  bool IsSaveFlag() const { return saveMarks.IsSaveFlag; } \
  void SetIsSaveFlag(bool v) { saveMarks.IsSaveFlag = v; } \
  template <class M, class V>                              \
  void SetMemberValue(M& member, V&& value) {              \
    if (member == value) return;                           \
    member = std::forward<V>(value);                       \
    saveMarks.IsSaveFlag = true;                           \
  }

#define LUDRA_SAVE_SETTER(Field) \
  void Set##Field(const std::remove_cvref_t<decltype(Field)>& v) { SetMemberValue(Field, v); }
