#pragma once
// Comma-separated tables: records of fields (double-quote quoting, doubled quotes inside a
// quoted field, quoted fields spanning lines), and a parser that maps the header onto a
// column enumeration and fills one record per line through a setter.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources.h"

namespace Zel::Common {

class CsvUtility {
 public:
  // One list of fields per record, in text order; fields are trimmed of white space.
  static std::vector<std::vector<std::string>> CsvToList(const std::string& text);
  // Occurrences of `find` in `text`, hits sharing characters counted ("aa" in "aaa" is 2).
  static int32_t CountString(const std::string& text, const std::string& find);
};

// The names of a column enumeration's members; specialise for each column enumeration:
//   template <> struct CsvColumnNames<MyColumn> {
//     static constexpr std::pair<const char*, MyColumn> values[] = {{"Id", MyColumn::Id}, ...};
//   };
template <class C>
struct CsvColumnNames;

class CsvRecordParser {
 public:
  template <class T, class C>
  using Setter = std::function<T(T record, C column, const std::string& field)>;

  // Raises std::runtime_error when the resource is missing.
  template <class T, class C>
  static std::vector<T> Parse(const Setter<T, C>& setter, const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("CsvRecordParser: no text resource at " + path);
    return ParseText<T, C>(setter, *text);
  }

  // A header name that is not a column raises std::invalid_argument; a record shorter than
  // the header raises std::out_of_range.
  template <class T, class C>
  static std::vector<T> ParseText(const Setter<T, C>& setter, const std::string& text) {
    auto records = CsvUtility::CsvToList(text);
    std::vector<T> out;
    if (records.empty()) return out;
    const auto& header = records[0];
    for (size_t r = 1; r < records.size(); ++r) {
      T record{};
      for (size_t i = 0; i < header.size(); ++i) {
        const std::string& field = records[r].at(i);
        if (field.empty()) continue;
        record = setter(std::move(record), ParseColumn<C>(header[i]), field);
      }
      out.push_back(std::move(record));
    }
    return out;
  }

  template <class C>
  static C ParseColumn(const std::string& name) {
    for (const auto& [n, c] : CsvColumnNames<C>::values)
      if (name == n) return c;
    throw std::invalid_argument("CsvRecordParser: \"" + name + "\" is not a column");
  }
};

}  // namespace Zel::Common
