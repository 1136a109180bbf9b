#include "client/core/util/csv_utility.h"

#include <algorithm>

namespace Zel::Common {
namespace {

bool IsCrLf(char c) { return c == '\r' || c == '\n'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The fields of one record: split at commas outside quotes.
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields;
  std::string current;
  bool quoted = false;
  for (char c : record) {
    if (c == '"') quoted = !quoted;  // a doubled quote toggles twice and stays inside
    if (c == ',' && !quoted) {
      fields.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  fields.push_back(std::move(current));
  for (auto& f : fields) {
    f = Trim(f);
    if (!f.empty() && f.front() == '"') {
      f = f.size() >= 2 ? f.substr(1, f.size() - 2) : std::string();
      size_t pos = 0;
      while ((pos = f.find("\"\"", pos)) != std::string::npos) f.replace(pos++, 2, "\"");
    }
  }
  return fields;
}

}  // namespace

std::vector<std::vector<std::string>> CsvUtility::CsvToList(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && IsCrLf(text[b])) ++b;
  while (e > b && IsCrLf(text[e - 1])) --e;
  std::vector<std::vector<std::string>> out;
  if (b == e) return out;
  std::string body = text.substr(b, e - b);
  std::string record;
  size_t quotes = 0;  // quote marks in the pending record, counted once per line read
  size_t pos = 0;
  while (pos <= body.size()) {
    size_t nl = body.find('\n', pos);
    size_t end = nl == std::string::npos ? body.size() : nl + 1;
    quotes += static_cast<size_t>(
        std::count(body.begin() + static_cast<std::ptrdiff_t>(pos), body.begin() + static_cast<std::ptrdiff_t>(end), '"'));
    record.append(body, pos, end - pos);
    pos = nl == std::string::npos ? body.size() + 1 : nl + 1;
    // An odd number of quote marks: a quoted field goes on in the next line.
    if (quotes % 2 == 1 && pos <= body.size()) continue;
    while (!record.empty() && IsCrLf(record.back())) record.pop_back();
    out.push_back(Fields(record));
    record.clear();
    quotes = 0;
  }
  return out;
}

int32_t CsvUtility::CountString(const std::string& text, const std::string& find) {
  if (find.empty()) return 0;
  int32_t n = 0;
  for (size_t pos = text.find(find); pos != std::string::npos; pos = text.find(find, pos + 1)) ++n;
  return n;
}

}  // namespace Zel::Common
