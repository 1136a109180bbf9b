#pragma once
// The marks a record type of a table database may carry. A record names its table with
//   static constexpr Zel_SQLiteTableNameAttribute TableNameAttribute{"localdata"};
// (without it the table is named like the type), and lists the columns whose values stay in
// plain text even when the database enciphers with
//   static constexpr Zel_SQLiteNoneCryptValueAttribute NoneCryptValueAttribute{"download_type"};
#include <array>
#include <cstddef>
#include <string_view>

namespace Ludra {

// The base of a table-name mark; a mark is only ever made as its derived form.
struct Zel_SQLiteTableNameAttributeAbstract {
 protected:
  constexpr Zel_SQLiteTableNameAttributeAbstract() = default;
};

struct Zel_SQLiteTableNameAttribute : Zel_SQLiteTableNameAttributeAbstract {
  const char* tableName = "";
  constexpr explicit Zel_SQLiteTableNameAttribute(const char* name) { Process(name); }
  constexpr void Process(const char* name) { tableName = name; }
};

// The base of a plain-value mark; a mark is only ever made as its derived form.
struct Zel_SQLiteNoneCryptValueAttributeAbstract {
  // Nothing to prepare: the mark is read where values are enciphered.
  constexpr void Process() const {}

 protected:
  constexpr Zel_SQLiteNoneCryptValueAttributeAbstract() = default;
};

template <std::size_t N>
struct Zel_SQLiteNoneCryptValueAttribute : Zel_SQLiteNoneCryptValueAttributeAbstract {
  std::array<std::string_view, N> memberNames;
  template <class... Names>
  constexpr explicit Zel_SQLiteNoneCryptValueAttribute(Names... names) : memberNames{std::string_view(names)...} {}
  // Whether the column of this name keeps its value in plain text.
  constexpr bool Marks(std::string_view column) const {
    for (std::string_view m : memberNames)
      if (m == column) return true;
    return false;
  }
};
template <class... Names>
Zel_SQLiteNoneCryptValueAttribute(Names...) -> Zel_SQLiteNoneCryptValueAttribute<sizeof...(Names)>;

}  // namespace Ludra
