#pragma once
// Writes an enciphered master file ("md") from plain tables: every table name, column name and
// value is enciphered with the database text cipher, each column is TEXT, and rows keep their
// order. The file is written beside its target and renamed over it once complete.
#include <string>
#include <vector>

namespace Ludra::mdbuild {

struct MasterTable {
  std::string name;                            // plain table name, e.g. "master_stamina_item"
  std::vector<std::string> columns;            // plain column names (the record's fields)
  std::vector<std::vector<std::string>> rows;  // one text per column
};

// A CSV file (RFC 4180: quoted fields, doubled quotes, line breaks inside quotes; a UTF-8
// byte-order mark is skipped); the first line names the columns and the table is named after
// the file without its extension. Raises std::runtime_error naming the file and line.
MasterTable ReadCsvTable(const std::string& path);
// A JSON array of objects; the columns are the keys in order of first appearance. Numbers are
// written as their decimal text, true/false as 1/0, null and missing keys as empty text.
MasterTable ReadJsonTable(const std::string& path);
// By extension: ".csv" or ".json".
MasterTable ReadTable(const std::string& path);

// Raises std::runtime_error for an unusable table (no name, no or repeated columns, a row of
// the wrong width, two tables of one name) or when the file cannot be written.
void WriteMasterFile(const std::vector<MasterTable>& tables, const std::string& outPath, const std::string& key);

}  // namespace Ludra::mdbuild
