#include "client/core/util/screenshot_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"
#pragma GCC diagnostic pop

#include "engine/application.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

namespace fs = std::filesystem;

engine::EngineOptions SmallScreen() {
  engine::EngineOptions o;
  o.screen_width = 64;
  o.screen_height = 36;
  return o;
}

struct Answers {
  int calls = 0;
  std::string path;
  auto Callback() {
    return [this](const std::string& p) {
      ++calls;
      path = p;
    };
  }
};

TEST(CoreExtraScreenshotCapture, WritesScreenSizedImageAndAnswersOnce) {
  engine::TestWorld world(SmallScreen());
  const std::string expected = engine::Application::persistentDataPath() + "/shot.png";
  std::ofstream(expected) << "stale";
  Answers a;
  world.engine().StartDetached(ScreenshotCapture::Exec("shot.png", a.Callback()));
  EXPECT_FALSE(fs::exists(expected));  // the stale file went at once
  world.Tick();
  EXPECT_EQ(a.calls, 0);  // the next check comes half a second later
  ASSERT_TRUE(world.TickUntil([&] { return a.calls > 0; }, 60));
  world.Ticks(60);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.path, expected);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(expected.c_str(), &w, &h, &n, 0);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 36);
  stbi_image_free(px);
}

TEST(CoreExtraScreenshotCapture, FailuresAnswerEmptyOnce) {
  engine::TestWorld world(SmallScreen());
  const std::string data = engine::Application::persistentDataPath();
  std::ofstream(data + "/blocker") << "a file where a folder is needed";
  fs::create_directories(data + "/folder/inside");
  for (const char* name : {"", "blocker/shot.png", "folder"}) {
    SCOPED_TRACE(name);
    Answers a;
    world.engine().StartDetached(ScreenshotCapture::Exec(name, a.Callback()));
    world.Ticks(90);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.path, "");
  }
  EXPECT_TRUE(fs::is_directory(data + "/folder/inside"));
  EXPECT_TRUE(world.LogContains("ScreenshotCapture"));
}

}  // namespace
}  // namespace Zel::Common
