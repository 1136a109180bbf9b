#include "tools/mdbuild/master_file_builder.h"

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "client/data/crypt/database_text_cipher.h"
#include "client/data/crypt/sqlite_database.h"

namespace Ludra::mdbuild {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text, const std::string& path) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false, fieldStarted = false;
  int line = 1;
  auto endField = [&] {
    record.push_back(std::move(field));
    field.clear();
    fieldStarted = false;
  };
  auto endRecord = [&] {
    endField();
    // A blank line is no record.
    if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
    record.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (c == '"') {
      if (fieldStarted) throw std::runtime_error(path + ":" + std::to_string(line) + ": stray quote in a field");
      quoted = fieldStarted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;
    } else if (c == '\n') {
      endRecord();
      ++line;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  if (quoted) throw std::runtime_error(path + ": unterminated quoted field");
  if (fieldStarted || !field.empty() || !record.empty()) endRecord();
  return records;
}

std::string JsonText(const boost::json::value& v) {
  switch (v.kind()) {
    case boost::json::kind::string: return std::string(v.get_string());
    case boost::json::kind::int64: return std::to_string(v.get_int64());
    case boost::json::kind::uint64: return std::to_string(v.get_uint64());
    case boost::json::kind::double_: return boost::json::serialize(v);
    case boost::json::kind::bool_: return v.get_bool() ? "1" : "0";
    case boost::json::kind::null: return "";
    default: throw std::runtime_error("a value is not text, a number or a flag");
  }
}

void Validate(const MasterTable& t) {
  if (t.name.empty()) throw std::runtime_error("a table has no name");
  if (t.columns.empty()) throw std::runtime_error(t.name + ": no columns");
  std::set<std::string> seen;
  for (const auto& c : t.columns) {
    if (c.empty()) throw std::runtime_error(t.name + ": a column has no name");
    if (!seen.insert(c).second) throw std::runtime_error(t.name + ": column " + c + " appears twice");
  }
  for (size_t r = 0; r < t.rows.size(); ++r)
    if (t.rows[r].size() != t.columns.size())
      throw std::runtime_error(t.name + ": row " + std::to_string(r + 1) + " has " + std::to_string(t.rows[r].size()) +
                               " values for " + std::to_string(t.columns.size()) + " columns");
}

}  // namespace

MasterTable ReadCsvTable(const std::string& path) {
  auto records = ParseCsv(ReadAll(path), path);
  MasterTable t;
  t.name = fs::path(path).stem().string();
  if (records.empty()) throw std::runtime_error(path + ": no header line");
  t.columns = std::move(records[0]);
  t.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
  return t;
}

MasterTable ReadJsonTable(const std::string& path) {
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(ReadAll(path), ec);
  if (ec) throw std::runtime_error(path + ": " + ec.message());
  if (!doc.is_array()) throw std::runtime_error(path + ": not an array of rows");
  MasterTable t;
  t.name = fs::path(path).stem().string();
  for (const auto& row : doc.get_array()) {
    if (!row.is_object()) throw std::runtime_error(path + ": a row is not an object");
    for (const auto& kv : row.get_object()) {
      std::string key(kv.key());
      bool known = false;
      for (const auto& c : t.columns) known = known || c == key;
      if (!known) t.columns.push_back(key);
    }
  }
  for (const auto& row : doc.get_array()) {
    const auto& obj = row.get_object();
    std::vector<std::string> values;
    for (const auto& c : t.columns) {
      auto it = obj.find(c);
      try {
        values.push_back(it == obj.end() ? std::string() : JsonText(it->value()));
      } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + c + ": " + e.what());
      }
    }
    t.rows.push_back(std::move(values));
  }
  return t;
}

MasterTable ReadTable(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  if (ext == ".csv") return ReadCsvTable(path);
  if (ext == ".json") return ReadJsonTable(path);
  throw std::runtime_error(path + ": not a .csv or .json table");
}

void WriteMasterFile(const std::vector<MasterTable>& tables, const std::string& outPath, const std::string& key) {
  std::set<std::string> names;
  for (const auto& t : tables) {
    Validate(t);
    if (!names.insert(t.name).second) throw std::runtime_error("table " + t.name + " is given twice");
  }
  DatabaseTextCipher cipher(key);
  fs::path out(outPath);
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  fs::path temp = out;
  temp += ".building";
  fs::remove(temp);
  try {
    SqliteDatabase db(temp.string());
    db.BeginTransaction();
    for (const auto& t : tables) {
      std::string table = QuoteIdentifier(cipher.Encrypt(t.name));
      std::string defs, slots;
      for (size_t i = 0; i < t.columns.size(); ++i) {
        if (i) {
          defs += ",";
          slots += ", ";
        }
        defs += QuoteIdentifier(cipher.Encrypt(t.columns[i])) + " TEXT";
        slots += "?";
      }
      db.ExecuteNonQueryNoneOpenClose("create table " + table + "(" + defs + ")");
      std::string insert = "insert into " + table + " values(" + slots + ")";
      for (const auto& row : t.rows) {
        SqliteParams params;
        params.reserve(row.size());
        for (const auto& v : row) params.push_back(cipher.Encrypt(v));
        db.ExecuteNonQueryNoneOpenClose(insert, params);
      }
    }
    db.EndTransactionCommit();
  } catch (...) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
  fs::rename(temp, out);
}

}  // namespace Ludra::mdbuild
