/*
 * Builds the memory text from the system's page count and page size.
 */
#include "client/core/util/text_constants.h"

#include <unistd.h>

namespace Zel::Common {

int64_t MemorySizeText::SystemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page <= 0) return 0;
  // Widened first, so the product in bytes cannot overflow a 32-bit long.
  return static_cast<int64_t>(pages) * page / (1024 * 1024);
}

const std::string& MemorySizeText::Text() {
  static const std::string text = std::string(kPrefix) + std::to_string(SystemMemorySize()) + std::string(kSuffix);
  return text;
}

}  // namespace Zel::Common
