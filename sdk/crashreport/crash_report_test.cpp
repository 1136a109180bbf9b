#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "sdk/crashreport/crash_report.h"

using sdk::crashreport::CrashReport;

TEST(SdkCrashReport, RecordsAndLogsAndStartsEmptyEachRun) {
  {
    engine::TestWorld w;
    CrashReport::SetUserId("1234567");
    CrashReport::SetValue("api", "https://127.0.0.1:4433");
    CrashReport::Log("Err something");
    EXPECT_EQ(CrashReport::Values().size(), 1u);
    EXPECT_TRUE(w.LogContains("crash-report: api = https://127.0.0.1:4433"));
    EXPECT_TRUE(w.LogContains("crash-report: Err something"));
    // A breadcrumb that ends its own line is kept as it is and mirrored as one log line.
    CrashReport::Log("step:Home\n");
    EXPECT_EQ(CrashReport::Entries().back(), "step:Home\n");
    ASSERT_FALSE(w.logs().empty());
    EXPECT_EQ(w.logs().back().text, "crash-report: step:Home");
  }
  engine::TestWorld w2;
  EXPECT_TRUE(CrashReport::UserId().empty());
  EXPECT_TRUE(CrashReport::Entries().empty());
}
