/*
 * Turns the text cells of a script row into numbers, and image paths into asset names. The number
 * readers must consume the whole trimmed text, or they throw through Fail with the column and the
 * text.
 */
#include "client/story/stage/stage_cells.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "client/story/script/story_script_error.h"

namespace Zel::Adventure::StageCells {
namespace {

// The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Fail(std::string_view column, const std::string& text, const char* what) {
  throw StoryScriptError(std::string(column), std::string(what) + " \"" + text + "\"");
}

}  // namespace

// from_chars takes a minus but no plus, so the plus is dropped by hand: " +12 " gives 12. "12x"
// fails because parsing stops at the x, and 2147483648 because it overflows.
int32_t Int(const std::string& text, std::string_view column) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) Fail(column, text, "not an integer:");
  return value;
}

// The fixed format stops at an exponent, so "1e3" fails; "inf" and "nan" do parse and are refused
// by the isfinite test.
float Float(const std::string& text, std::string_view column) {
  std::string_view s = Trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value)) {
    Fail(column, text, "not a number:");
  }
  return value;
}

// "1,2" has too few parts. "1,2," has three, but the empty last one fails in Float.
engine::Vector3 Vector(const std::string& text, std::string_view column) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3) Fail(column, text, "not a vector x,y,z:");
  return {Float(parts[0], column), Float(parts[1], column), Float(parts[2], column)};
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string AssetNameOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace Zel::Adventure::StageCells
