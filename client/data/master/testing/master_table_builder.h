#pragma once
// Builds the plain table of any master record for the master-file builder: rows are given as
// column/value pairs, columns left out are empty, and a column the record lacks is refused (a
// fixture typo would otherwise test an empty column).
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "client/data/crypt/zel_sqlite_database.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::master_testing {

using Row = std::vector<std::pair<std::string, std::string>>;

template <engine::Record R>
mdbuild::MasterTable TableOf(const std::vector<Row>& rows) {
  mdbuild::MasterTable t;
  t.name = R::TableNameAttribute.tableName;
  t.columns = sqlite_record::ColumnNames<R>();
  for (const Row& row : rows) {
    std::vector<std::string> cells(t.columns.size());
    for (const auto& [column, value] : row) {
      auto it = std::find(t.columns.begin(), t.columns.end(), column);
      if (it == t.columns.end()) throw std::invalid_argument(t.name + " has no column " + column);
      cells[static_cast<size_t>(it - t.columns.begin())] = value;
    }
    t.rows.push_back(std::move(cells));
  }
  return t;
}

inline std::string S(long long v) { return std::to_string(v); }

}  // namespace Ludra::master_testing
