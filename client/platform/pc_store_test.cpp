/*
 * Checks how launch arguments become session values, that the session keeper runs a single timer,
 * and that the game window is fixed and later released. The parser is tested on its own with plain
 * vectors, while the keeper and the window are tested through the SDK's static state, which the
 * tests set or read directly. Those tests create an engine::TestWorld first.
 */
#include "client/platform/pc_store.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "sdk/pcstore/pcstore.h"

namespace Ludra {
namespace {
using Args = PcStoreSessionKeeper::PcStoreLaunchArguments;

TEST(PcStore, LaunchArgumentsAreReadByPrefixAndKey) {
  const std::vector<std::string> none = {"-velk_viewer_id=only-the-program-path"};
  EXPECT_FALSE(Args::Parse(&none, "-velk_")) << "fewer than two arguments";
  EXPECT_FALSE(Args::Parse(nullptr, "-velk_"));

  // Element 0 has a matching prefix and key, so an empty ViewerId shows that reading starts at
  // element 1.
  const std::vector<std::string> pathOnly = {"-velk_viewer_id=path", "--windowed"};
  auto parsed = Args::Parse(&pathOnly, "-velk_");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ViewerId, "") << "the program path is never read";

  const std::vector<std::string> args = {"ludra.exe",      "-velk_viewer_id=v-1",    "-velk_onetime_token=t-1",
                                         "--other",        "-velk_access_token=a-1", "-velk_onetime_token=t-2",
                                         "-velk_unknown=x"};
  parsed = Args::Parse(&args, "-velk_");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ViewerId, "v-1");
  EXPECT_EQ(parsed->AccessToken, "a-1");
  EXPECT_EQ(parsed->OnetimeToken, "t-2") << "a later argument replaces an earlier one";
}

TEST(PcStore, TheKeeperTakesTheLaunchTokenAndRunsOneTimer) {
  engine::TestWorld world;
  EXPECT_EQ(PcStoreSessionKeeper::OnetimeToken(), "") << "no launch arguments";
  sdk::pcstore::LaunchArguments::Set({"ludra.exe", "-velk_viewer_id=v-9", "-velk_onetime_token=t-9"});
  // The same call gave an empty string before Set, so an earlier empty answer must not be kept.
  EXPECT_EQ(PcStoreSessionKeeper::OnetimeToken(), "t-9");
  EXPECT_EQ(PcStoreSessionKeeper::ViewerId(), "v-9");

  PcStoreSessionKeeper::Start();
  PcStoreSessionKeeper::Start();
  EXPECT_TRUE(PcStoreSessionKeeper::IsRunning());
  PcStoreSessionKeeper::Stop();
  EXPECT_FALSE(PcStoreSessionKeeper::IsRunning()) << "one stop ends the one timer";
}

TEST(PcStore, TheWindowIsFixedWhenMadeAndRestoredAtQuit) {
  engine::TestWorld world;
  auto* adjust = engine::GameObject::Create("Screen")->AddComponent<ScreenAdjust>();
  const auto& state = sdk::pcstore::Window::State();
  // AddComponent alone has to fix the window; no tick runs before these checks.
  EXPECT_TRUE(state.fixed);
  EXPECT_EQ(state.width, 1334);
  EXPECT_EQ(state.height, 750);
  EXPECT_EQ(state.minWidth, 480);
  EXPECT_EQ(state.minHeight, 270);
  adjust->OnApplicationQuit();
  // State is read afresh here rather than through the earlier reference.
  EXPECT_FALSE(sdk::pcstore::Window::State().fixed);
}

}  // namespace
}  // namespace Ludra
