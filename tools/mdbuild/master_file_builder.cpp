/*
 * Turns CSV and JSON tables into one SQLite file whose names and values are enciphered. A reader
 * loads the whole text, strips a byte-order mark, checks the UTF-8 and parses it into a
 * MasterTable of plain text cells. Row widths and names are not judged there: WriteMasterFile runs
 * Validate on its tables before it touches the disk. It then fills a temporary file in one
 * transaction and renames it over the target, so a build that fails part way leaves an earlier
 * target as it was. Bad input is reported by throwing std::runtime_error.
 */
#include "client/core/util/input_file.h"
#include "tools/mdbuild/master_file_builder.h"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>
#include <cmath>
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
  std::string why;
  auto read = Zel::Common::ReadInputFile(path, &why);
  if (!read) throw std::runtime_error(path + ": " + why);
  std::string text = std::move(*read);
  // Left in place, the mark would become part of the first CSV column's name. With position 0,
  // rfind tests only the start of the text.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

// The first malformed UTF-8 sequence (bad lead or continuation byte, overlong form, encoded
// surrogate, past U+10FFFF) is an error naming its line.
void CheckUtf8(const std::string& text, const std::string& path) {
  int line = 1;
  auto fail = [&] { throw std::runtime_error(path + ":" + std::to_string(line) + ": the text is not valid UTF-8"); };
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c == '\n') ++line;
      ++i;
      continue;
    }
    // n is the number of continuation bytes the lead byte announces: 0xC3 gives 1, 0xE2 gives 2,
    // 0xF0 gives 3. A stray continuation byte such as 0x82 gives 0 and is refused.
    size_t n = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    // The second test catches a sequence cut off by the end of the text, so the loop below never
    // reads past it.
    if (n == 0 || i + n >= text.size()) fail();
    // Keeps the lead byte's payload bits: for C3 A9 the mask is 0x1F, leaving 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x3F >> n);
    for (size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) fail();
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs n continuation bytes. C0 AF decodes to 0x2F, which is
    // below kMin[1] = 0x80, so it is overlong.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) fail();
    i += n + 1;
  }
}

// A pass over a JSON text before it is read: a key given twice in one object, and a number
// past the range of a double, are errors (the reader would silently keep the last key and
// store infinity).
struct JsonChecker {
  // Boost.JSON's basic_parser requires these four limits of its handler; the largest size_t means
  // no limit.
  constexpr static std::size_t max_object_size = std::size_t(-1);
  constexpr static std::size_t max_array_size = std::size_t(-1);
  constexpr static std::size_t max_key_size = std::size_t(-1);
  constexpr static std::size_t max_string_size = std::size_t(-1);
  using error_code = boost::json::error_code;
  using string_view = boost::json::string_view;
  // A stack with one set per open object, so a nested object may reuse a key of the object around
  // it.
  std::vector<std::set<std::string>> keys;
  // key gathers the pieces of the key being read. problem stays empty unless a check of this
  // struct failed, which is how CheckJson tells such a failure from a plain syntax error.
  std::string key, problem;

  bool Fail(std::string what, error_code& ec) {
    problem = std::move(what);
    // The code only serves to stop the parser; the message travels in problem.
    ec = boost::json::error::syntax;
    return false;
  }
  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_array_begin(error_code&) { return true; }
  bool on_array_end(std::size_t, error_code&) { return true; }
  bool on_object_begin(error_code&) {
    keys.emplace_back();
    return true;
  }
  bool on_object_end(std::size_t, error_code&) {
    keys.pop_back();
    return true;
  }
  bool on_string_part(string_view, std::size_t, error_code&) { return true; }
  bool on_string(string_view, std::size_t, error_code&) { return true; }
  bool on_key_part(string_view s, std::size_t, error_code&) {
    // The parser may deliver one key in several pieces, with the last going to on_key. Comparing
    // single pieces would miss or invent duplicates.
    key.append(s.data(), s.size());
    return true;
  }
  bool on_key(string_view s, std::size_t, error_code& ec) {
    key.append(s.data(), s.size());
    if (!keys.back().insert(key).second) return Fail("the key \"" + key + "\" appears twice in one row", ec);
    // Without this the next key would be appended to this one.
    key.clear();
    return true;
  }
  bool on_number_part(string_view, error_code&) { return true; }
  bool on_int64(int64_t, string_view, error_code&) { return true; }
  bool on_uint64(uint64_t, string_view, error_code&) { return true; }
  bool on_double(double d, string_view, error_code& ec) { return std::isfinite(d) || Fail("a number does not fit a double", ec); }
  bool on_bool(bool, error_code&) { return true; }
  bool on_null(error_code&) { return true; }
  bool on_comment_part(string_view, error_code&) { return true; }
  bool on_comment(string_view, error_code&) { return true; }
};

void CheckJson(const std::string& text, const std::string& path) {
  boost::json::basic_parser<JsonChecker> p(boost::json::parse_options{});
  boost::json::error_code ec;
  // false tells the parser that no more text follows this buffer.
  p.write_some(false, text.data(), text.size(), ec);
  // A plain syntax error passes silently here, because ReadJsonTable's own parse meets it again
  // and reports it.
  if (ec && !p.handler().problem.empty()) throw std::runtime_error(path + ": " + p.handler().problem);
}

// Walks the text one character at a time; quoted decides whether commas and line breaks are data
// or separators. Records may differ in width here.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text, const std::string& path) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  // fieldStarted is set by a field's first character or opening quote, so a quote after it is an
  // error: 1"x" is refused.
  bool quoted = false, fieldStarted = false;
  int line = 1;
  auto endField = [&] {
    record.push_back(std::move(field));
    // A moved-from string has an unspecified value, so it is cleared before reuse.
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
        // Inside quotes a doubled quote is one literal quote: both characters are consumed and the
        // field stays open.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        // Line breaks inside quotes count too, so that later errors name the right line of the
        // file.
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
  // Handles a last line without a line break. For "3,c," the field is empty but record already
  // holds two values, so the third, empty one is still added. After a final line break nothing is
  // pending and no record is made.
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
    // Arrays and objects end here. The message lacks the file and column, which ReadJsonTable
    // adds.
    default: throw std::runtime_error("a value is not text, a number or a flag");
  }
}

// Guarantees what WriteMasterFile builds its SQL on: at least one column, distinct names, and as
// many values in a row as there are placeholders.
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
  std::string text = ReadAll(path);
  CheckUtf8(text, path);
  auto records = ParseCsv(text, path);
  MasterTable t;
  t.name = fs::path(path).stem().string();
  if (records.empty()) throw std::runtime_error(path + ": no header line");
  t.columns = std::move(records[0]);
  // Skips the header record and moves the others instead of copying their texts.
  t.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
  return t;
}

MasterTable ReadJsonTable(const std::string& path) {
  std::string text = ReadAll(path);
  CheckUtf8(text, path);
  // Must come before the parse, whose result no longer shows that a key was repeated.
  CheckJson(text, path);
  boost::system::error_code ec;
  boost::json::value doc = boost::json::parse(text, ec);
  if (ec) throw std::runtime_error(path + ": " + ec.message());
  if (!doc.is_array()) throw std::runtime_error(path + ": not an array of rows");
  MasterTable t;
  t.name = fs::path(path).stem().string();
  // A first pass gathers the columns, since a later row may bring a new key; only then can rows be
  // given their full width. An empty array yields no columns, which Validate refuses.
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
    // Needs no check, as the first pass has refused rows that are not objects.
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
  std::error_code ec;
  // With an error code a missing path gives false instead of throwing, and the reader then reports
  // it.
  if (fs::is_directory(path, ec))
    throw std::runtime_error(path + ": a folder, not a table; give its table files (TABLE.csv or TABLE.json)");
  std::string ext = fs::path(path).extension().string();
  // The comparison is case-sensitive: ".CSV" is refused.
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
  std::error_code kind;
  if (fs::is_directory(out, kind)) throw std::runtime_error(outPath + ": is a folder, not a file to write");
  // A bare file name has an empty parent path, which is no folder to create.
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  fs::path temp = out;
  // Appends to the name itself, so "md" becomes "md.building" in the same folder and the rename
  // stays within one file system.
  temp += ".building";
  // A leftover of an interrupted run would still hold its tables, and "create table" would fail on
  // them.
  fs::remove(temp);
  try {
    // Scoped to the try block, so the database object is destroyed before the file is renamed or,
    // on an error, removed.
    SqliteDatabase db(temp.string());
    db.BeginTransaction();
    for (const auto& t : tables) {
      // SQL cannot bind identifiers as parameters, so names are quoted into the statement; the
      // values are bound.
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
    // The error-code form does not throw, so the original exception is the one passed on.
    fs::remove(temp, ec);
    throw;
  }
  std::error_code moved;
  fs::rename(temp, out, moved);
  if (moved) {
    // A separate code, because moved is still needed for the message.
    std::error_code ec;
    fs::remove(temp, ec);
    throw std::runtime_error(outPath + ": cannot be written: " + moved.message());
  }
}

}  // namespace Ludra::mdbuild
