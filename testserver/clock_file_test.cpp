/*
 * Checks the clock file through real files in the temporary directory: how later writes move or
 * keep the offset, and which texts are refused at the start. The fixture gives each write its own
 * modification time, because the clock reads the file again only when its time or size has
 * changed.
 */
#include "testserver/clock_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Ludra::testserver {
namespace {

namespace fs = std::filesystem;

struct ServerClockFile : ::testing::Test {
  fs::path file = fs::temp_directory_path() / ("clock-file-" + std::to_string(::getpid()));
  std::vector<std::string> logged;
  int writes = 0;
  void TearDown() override { fs::remove(file); }
  // Writes `text` with a modification time of its own (the file changes even within a second).
  void Write(const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // The counter puts each write a further second ahead, so two writes of equal length in quick
    // succession still differ in time.
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(++writes));
  }
  static int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};

TEST_F(ServerClockFile, ServerClockFileOffsetsFollowTheFileAndBadWritesKeepTheLast) {
  Write("18000\n");
  ClockFile clock(file.string(), [this](const std::string& l) { logged.push_back(l); });
  std::vector<int64_t> changes;
  clock.SetOnChange([&](int64_t n) { changes.push_back(n); });
  EXPECT_EQ(clock.Offset(), 18000);
  const int64_t now = clock.Now() - SystemNow();
  // When the second turns after Now has read the system clock and before SystemNow does, the
  // difference is 17999.
  EXPECT_TRUE(now == 18000 || now == 17999) << now;
  Write("not a number");
  EXPECT_EQ(clock.Offset(), 18000);
  ASSERT_EQ(logged.size(), 1u);
  Write("  -60 ");
  EXPECT_EQ(clock.Offset(), -60);
  // The file differs and is read again, but the number is the same, so no change is told.
  Write("-60");
  EXPECT_EQ(clock.Offset(), -60);
  EXPECT_EQ(changes, (std::vector<int64_t>{-60})) << "told once per new offset";
}

TEST_F(ServerClockFile, ServerClockFileMissingOrUnreadableAtTheStartIsAnError) {
  EXPECT_THROW(ClockFile(file.string(), nullptr), std::runtime_error) << "missing";
  struct Case {
    const char* text;
    bool ok;
    int64_t offset;
  } cases[] = {{"", false, 0},
               {"12.5", false, 0},
               {"3600s", false, 0},
               {"+3600", true, 3600},
               {"0", true, 0},
               // Offsets the clock cannot add to the system time: refused, not wrapped round.
               {"9223372036854775807", false, 0},
               {"-9223372036854775808", false, 0},
               {"253402300800", false, 0},
               {"-253402300800", false, 0},
               {"253402300799", true, 253402300799},
               {"-253402300799", true, -253402300799}};
  for (const auto& c : cases) {
    // Starts at a value no case expects, so an accepted text must really have written its offset.
    int64_t offset = -1;
    EXPECT_EQ(ParseClockOffset(c.text, offset), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(offset, c.offset) << c.text;
    }
  }
  Write("soon");
  EXPECT_THROW(ClockFile(file.string(), nullptr), std::runtime_error);
}

}  // namespace
}  // namespace Ludra::testserver
