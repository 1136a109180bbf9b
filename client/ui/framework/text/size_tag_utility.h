#pragma once
// Turns size tags given in percent of a base font size ("<size=50%>") into absolute ones.
#include <cstdint>
#include <string>

namespace Zel::UI {

struct SizeTagUtility {
  // The tag pattern: group 1 the opening "<size=", group 2 the percent number, group 3 "%",
  // group 4 the closing ">".
  static constexpr const char* kPercentSizeTagPattern = "(<size=)(\\d+)(%)(>)";
  // Each percent tag becomes opening + percent x base / 100 (whole numbers, truncated) +
  // closing. A percent too large for an int32 leaves its tag unchanged.
  static std::string ReplacePercentSizeTagToSizeTag(int32_t baseFontSize, const std::string& text);
};

}  // namespace Zel::UI
