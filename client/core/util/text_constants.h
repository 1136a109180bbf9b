#pragma once
// Fixed texts: the device memory line and the constant texts kept in the client.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zel::Common {

// "<prefix><physical memory in MB><suffix>", made once on first use.
class MemorySizeText {
 public:
  static constexpr std::string_view kPrefix = "Memory: ";
  static constexpr std::string_view kSuffix = " MB";
  static const std::string& Text();
  // The device's physical memory in whole megabytes (0 when the system does not say).
  static int64_t SystemMemorySize();
};

// Constant texts kept in the client; their wording belongs to the code that reads them.
struct EncipheredTextConstants {
  static constexpr std::string_view Text0 = "Text0";
  static constexpr std::string_view Text1 = "Text1";
  static constexpr std::string_view Text2 = "Text2";
  static constexpr std::string_view Text3 = "Text3";
  static constexpr std::string_view Text4 = "Text4";
  static constexpr std::string_view Text5 = "Text5";
  static constexpr std::string_view Text6 = "Text6";
};

struct SingleTextConstant {
  static constexpr std::string_view Text = "SingleText";
};

}  // namespace Zel::Common
