/*
 * Checks the window log and that a new engine run forgets what the last one stored.
 */
#include "sdk/pcstore/pcstore.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"

using namespace sdk::pcstore;

TEST(SdkPcStore, RecordsTheWindowAndStartsAfreshEachRun) {
  {
    // The inner scope ends this world before the next is made.
    engine::TestWorld w;
    LaunchArguments::Set({"ludra.exe", "--x"});
    Window::Set(1334, 750, 480, 270);
    EXPECT_TRUE(Window::State().fixed);
    Window::Reset();
    EXPECT_FALSE(Window::State().fixed);
    EXPECT_EQ(Window::Records(), (std::vector<std::string>{"set 1334x750 min 480x270", "reset"}));
  }
  engine::TestWorld next;
  EXPECT_TRUE(LaunchArguments::Get().empty());
  EXPECT_TRUE(Window::Records().empty());
}
