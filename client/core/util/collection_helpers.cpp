/*
 * Creates the helpers' shared generator on first use, seeded from std::random_device.
 */
#include "client/core/util/collection_helpers.h"

namespace Zel::Common {

std::mt19937_64& RandomUtility::Generator() {
  static std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

}  // namespace Zel::Common
