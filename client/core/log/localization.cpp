/*
 * Loads a comma-separated table of texts and serves the column of one language by key. LoadTable
 * replaces the whole shared map, and Get, Format and the price helpers read from it, so they
 * return empty or unfilled texts until a load has succeeded. Problems in the table or with a key
 * are logged, not thrown.
 */
#include "client/core/log/localization.h"

#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/text_helpers.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using Zel::Common::DebugLog;
using Zel::Common::Text::ReplaceAll;

// Takes no notice of quote marks. Empty fields are kept, so "a,,b" gives three fields and an empty
// line gives one.
std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t comma = line.find(',', start);
    out.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

}  // namespace

// Built on first use, so it is ready even for callers that run during static initialisation.
std::unordered_map<std::string, std::string>& Localization::Texts() {
  static std::unordered_map<std::string, std::string> texts;
  return texts;
}

std::unordered_set<std::string>& Localization::ReportedMissing() {
  static std::unordered_set<std::string> keys;
  return keys;
}

void Localization::Load(const std::string& language) {
  auto table = engine::Resources::LoadText(kResourceName);
  // A missing resource becomes an empty table, which clears the old texts and logs the header
  // error.
  LoadTable(language, table ? *table : std::string());
}

void Localization::LoadTable(const std::string& language, const std::string& table) {
  auto& texts = Texts();
  texts.clear();
  // Lets a key that is missing from the new table be reported again.
  ReportedMissing().clear();
  std::vector<std::string> lines = Zel::Common::Text::SplitLines(table);
  // A UTF-8 byte order mark would otherwise stick to the first header field and make the title
  // check fail.
  if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF")) lines[0].erase(0, 3);
  std::vector<std::string> header = lines.empty() ? std::vector<std::string>() : SplitCommas(lines[0]);
  if (header.size() < 2 || header[0] != kTitle) {
    DebugLog::LogError("Localization: the table has no valid header");
    return;
  }
  const size_t columns = header.size();
  // Stays 0 when the header does not name the language; each key then gets itself as its text.
  size_t column = 0;
  for (size_t i = 1; i < columns; ++i)
    if (header[i] == language) column = i;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.starts_with(kCommentMarker)) continue;
    std::vector<std::string> fields = SplitCommas(line);
    if (fields.size() < columns) continue;
    // Too many fields suggests commas inside quotes. With three columns, k,"a,b",c splits plainly
    // into four fields and, with quotes respected, into three.
    if (fields.size() > columns) {
      fields.clear();
      if (!GetSplitString(fields, line)) {
        DebugLog::LogError("Localization: loading stopped at line " + std::to_string(n + 1));
        // Rows read before this one stay loaded.
        return;
      }
    }
    // The second split can come out shorter than the header: with three columns, k,"a,b,c" falls
    // from four fields to two, so column 2 does not exist.
    if (column >= fields.size()) {
      DebugLog::LogError("Localization: line " + std::to_string(n + 1) + " has too few fields; skipped");
      continue;
    }
    // A row cannot span lines, so line breaks and tabs are written in the table as \n and \t.
    std::string text = ReplaceAll(ReplaceAll(fields[column], "\\n", "\n"), "\\t", "\t");
    // A key given twice keeps its first text; the rest of the table still loads.
    if (!texts.emplace(fields[0], std::move(text)).second)
      DebugLog::LogError("Localization: duplicate key \"" + fields[0] + "\" at line " + std::to_string(n + 1) +
                         "; the first text is kept");
  }
}

// Appends the fields of one line to the list, treating commas inside a quoted field as text.
// Returns false if a quote is never closed, in which case the list holds only the fields before
// it.
bool Localization::GetSplitString(std::vector<std::string>& list, const std::string& line) {
  size_t pos = 0;
  for (;;) {
    std::string field;
    size_t search_from = pos;
    if (pos < line.size() && line[pos] == '"') {
      size_t q = pos + 1;
      for (;;) {
        q = line.find('"', q);
        if (q == std::string::npos) {
          DebugLog::LogError("Localization: a quoted field is not closed: " + line);
          return false;
        }
        if (q + 1 < line.size() && line[q + 1] == '"') {
          q += 2;  // a doubled quote mark does not end the field
          continue;
        }
        break;
      }
      // The outer quotes are removed; doubled quotes inside stay doubled.
      field = line.substr(pos + 1, q - pos - 1);
      // The search for the comma goes on from the closing quote, which skips the commas inside the
      // field.
      search_from = q;
    }
    size_t comma = line.find(',', search_from);
    // Equal positions mean an unquoted field, since a closing quote always lies after pos.
    if (search_from == pos) field = line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    list.push_back(std::move(field));
    if (comma == std::string::npos) return true;
    pos = comma + 1;
  }
}

std::string Localization::Get(const std::string& key) {
  auto& texts = Texts();
  auto it = texts.find(key);
  if (it != texts.end()) return it->second;
  // Each missing key is logged once per load. Nothing is logged while no texts are loaded, which
  // would otherwise flood the log.
  if (!key.empty() && !texts.empty() && ReportedMissing().insert(key).second)
    DebugLog::LogError("Localization: no text for the key \"" + key + "\"");
  return std::string();
}

std::string Localization::Format(const std::string& key, const std::vector<Zel::Common::FormatArg>& args) {
  return Zel::Common::StringFormatUtility::Fmt(Get(key), args);
}

std::string Localization::Price(int64_t value) {
  return Format(kPriceKey, Zel::Common::StringUtility::Get3digitSeparatorString(value));
}
std::string Localization::PriceOneliner(int64_t value) {
  return Format(kPriceOnelinerKey, Zel::Common::StringUtility::Get3digitSeparatorString(value));
}

}  // namespace Ludra
