#pragma once
// Screenshots into the persistent data folder. The headless engine draws nothing, so the
// captured frame is the screen-sized cleared frame buffer (opaque black), written as PNG.
#include <functional>
#include <memory>
#include <string>

#include "engine/steps.h"

namespace Zel::Common {

class ScreenshotCapture {
 public:
  static constexpr float kPollSeconds = 0.5f;

  // The state of one capture request, finished at the end of the frame it was made in.
  struct Request {
    bool done = false;
    bool succeeded = false;
  };

  // Removes any file at <persistent data>/<fileName>, asks for a capture to it and checks every
  // kPollSeconds (scaled time) until the file exists. `onFinished` is answered once: with the
  // file's path, or with an empty text (and an error on the console) when the name is empty or
  // the capture failed.
  static engine::Steps Exec(std::string fileName, std::function<void(const std::string& path)> onFinished = {});

  // The engine's capture: at the end of the current frame writes the frame as a PNG of
  // Screen::width() x Screen::height() to `path`. The file appears complete or not at all.
  static std::shared_ptr<const Request> CaptureScreenshot(const std::string& path);
};

}  // namespace Zel::Common
