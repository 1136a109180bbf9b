/*
 * Checks the memory text against the kernel's own figure, and how ExEngineEvent adds, calls and
 * removes listeners.
 */
#include "client/core/util/text_constants.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client/core/util/editor_attributes.h"
#include "client/core/util/ex_engine_event.h"

namespace Zel::Common {
namespace {

TEST(CoreExtraSmallTypes, MemorySizeTextAgreesWithTheKernel) {
  // /proc/meminfo gives MemTotal in kB: the usable memory, a little below the physical size.
  std::ifstream info("/proc/meminfo");
  std::string key;
  int64_t kb = 0;
  while (info >> key && key != "MemTotal:") info.ignore(256, '\n');
  info >> kb;
  ASSERT_GT(kb, 0);
  const int64_t mb = MemorySizeText::SystemMemorySize();
  // The bounds are loose because both sides round down to whole megabytes and MemTotal leaves out
  // reserved memory.
  EXPECT_GE(mb, kb / 1024 - 1);
  EXPECT_LE(mb, kb / 1024 * 2);
  EXPECT_EQ(MemorySizeText::Text(), "Memory: " + std::to_string(mb) + " MB");
  // The same address twice shows that the text is kept and not built again per call.
  EXPECT_EQ(&MemorySizeText::Text(), &MemorySizeText::Text());
  static_assert(!EncipheredTextConstants::Text6.empty() && !SingleTextConstant::Text.empty());
}

TEST(CoreExtraSmallTypes, ExEngineEventCarriesFourArguments) {
  ExEngineEvent<int32_t, std::string, float, bool> e;
  std::string seen;
  int64_t first = e.AddListener([&](int32_t i, std::string s, float f, bool b) {
    seen += std::to_string(i) + s + std::to_string(static_cast<int>(f)) + (b ? "T" : "F") + ";";
  });
  e.AddListener([&](int32_t, std::string, float, bool) { seen += "second;"; });
  // An empty listener is refused with 0 and must not add to the count checked below.
  EXPECT_EQ(e.AddListener({}), 0);
  e.Invoke(1, "a", 2.0f, true);
  // Listeners run in the order they were added, and 2.0f is cast to 2.
  EXPECT_EQ(seen, "1a2T;second;");
  e.RemoveListener(first);
  EXPECT_EQ(e.GetListenerCount(), 1);
  e.RemoveAllListeners();
  e.Invoke(0, "", 0, false);
  // Unchanged text proves that no listener ran after the removal.
  EXPECT_EQ(seen, "1a2T;second;");
}

}  // namespace
}  // namespace Zel::Common
