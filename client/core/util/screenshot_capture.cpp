#include "client/core/util/screenshot_capture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/engine.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb/stb_image_write.h"
#pragma GCC diagnostic pop

namespace Zel::Common {
namespace {

namespace fs = std::filesystem;

void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(ctx);
  auto* p = static_cast<uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// Writes next to the target and renames, so that a poller never sees a half-written file.
bool WriteFrame(const std::string& path) {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(&AppendBytes, &png, w, h, 3, pixels.data(), w * 3)) return false;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  fs::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) return false;
  }
  fs::rename(temp, target, ec);
  if (ec) fs::remove(temp, ec);
  return fs::is_regular_file(target, ec);
}

engine::Steps CaptureAtEndOfFrame(std::string path, std::shared_ptr<ScreenshotCapture::Request> request) {
  co_yield engine::WaitForEndOfFrame{};
  request->succeeded = WriteFrame(path);
  request->done = true;
}

}  // namespace

std::shared_ptr<const ScreenshotCapture::Request> ScreenshotCapture::CaptureScreenshot(const std::string& path) {
  auto request = std::make_shared<Request>();
  engine::Engine::Current().StartDetached(CaptureAtEndOfFrame(path, request));
  return request;
}

engine::Steps ScreenshotCapture::Exec(std::string fileName, std::function<void(const std::string& path)> onFinished) {
  if (fileName.empty()) {
    DebugLog::LogError("ScreenshotCapture: no file name given");
    ActionExtensions::SafeCall(onFinished, std::string());
    co_return;
  }
  const std::string path = engine::Application::persistentDataPath() + "/" + fileName;
  std::error_code ec;
  fs::remove(path, ec);
  if (fs::exists(path, ec)) {  // e.g. a folder of that name: never report it as the capture
    DebugLog::LogError("ScreenshotCapture: could not remove " + path);
    ActionExtensions::SafeCall(onFinished, std::string());
    co_return;
  }
  auto request = CaptureScreenshot(path);
  while (!fs::exists(path, ec)) {
    if (request->done && !request->succeeded) {
      DebugLog::LogError("ScreenshotCapture: could not write " + path);
      ActionExtensions::SafeCall(onFinished, std::string());
      co_return;
    }
    co_yield engine::WaitForSeconds{kPollSeconds};
  }
  ActionExtensions::SafeCall(onFinished, path);
}

}  // namespace Zel::Common
