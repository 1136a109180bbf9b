/*
 * Captures the screen to a temporary file, moves it into the gallery folder and has the native
 * plug-in scan it there. Save files the callback under a fresh key and starts SaveSequence, a
 * coroutine that waits across frames for the capture to appear. Failures before the scan are
 * reported directly; after it, the outcome comes back through callbackFromNative with the same
 * key. Both routes end in Report, which drops the callback before running it.
 */
#include "client/core/native/photo_storage.h"

#include <filesystem>
#include <stdexcept>

#include "client/core/native/date_time.h"
#include "client/core/util/screenshot_capture.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {

namespace fs = std::filesystem;

PhotoStorage::PhotoStorage() = default;
PhotoStorage::~PhotoStorage() = default;

void PhotoStorage::OnInitialize() {
  native_ = std::make_unique<sdk::native::PhotoStorage>();
  RegisterMessage("callbackFromNative", [this](const std::string& m) { callbackFromNative(m); });
}

std::string PhotoStorage::SaveDir() { return engine::Application::persistentDataPath() + TmpDir; }

std::string PhotoStorage::NewKey() {
  DateTime now = DateTime::Now();
  std::string key = "img" + now.ToString("yyyyMMddHHmmssfff");
  // Two saves in one millisecond would share a key, and the first would never hear back.
  while (key <= lastKey_ || callbacks_.count(key)) {
    // Fixed-width digits make string order time order, so adding milliseconds steps past lastKey_:
    // with ...123 already used, the next save gets ...124, even if the clock has gone back.
    now = now + TimeSpan::FromMilliseconds(1);
    key = "img" + now.ToString("yyyyMMddHHmmssfff");
  }
  lastKey_ = key;
  return key;
}

void PhotoStorage::Save(float timeoutSec) { Save(nullptr, timeoutSec); }

std::string PhotoStorage::Save(std::function<void(Result)> callback, float timeoutSec) {
  std::string key = NewKey();
  // Must come before StartCoroutine: a folder failure is reported before Save returns, and would
  // find no callback.
  if (callback) callbacks_[key] = std::move(callback);
  StartCoroutine(SaveSequence(key, timeoutSec));
  return key;
}

void PhotoStorage::CancelCallback(const std::string& key) { callbacks_.erase(key); }

engine::Steps PhotoStorage::SaveSequence(std::string key, float timeoutSec) {
  if (!CreateDirectory()) {
    Report(key, Result::Failure);
    co_return;
  }
  const std::string fileName = key + Suffix;
  const std::string fullPath = SaveDir() + "/" + fileName;
  ScreenshotCapture::CaptureScreenshot(fullPath);
  float elapsed = 0;
  std::error_code ec;
  while (!fs::exists(fullPath, ec)) {
    // A timeout of zero or less gives up at once unless the file is already there.
    if (elapsed >= timeoutSec) {
      Report(key, Result::Failure);
      co_return;
    }
    co_yield engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  const std::string target = native_->getGallaryPath() + "/" + fileName;
  if (!MoveFile(fullPath, target)) {
    Report(key, Result::Failure);
    co_return;
  }
  native_->scan(key, gameObject()->name(), target);
}

void PhotoStorage::DeleteSaveDir() {
  std::error_code ec;
  if (fs::exists(SaveDir(), ec)) fs::remove_all(SaveDir(), ec);
}

bool PhotoStorage::CreateDirectory() {
  std::error_code ec;
  fs::create_directories(SaveDir(), ec);
  return !ec && fs::is_directory(SaveDir(), ec);
}

bool PhotoStorage::DeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

bool PhotoStorage::MoveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Another file system: copy, then remove the original.
  ec.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  // A leftover original does not count as a failure, since the copy is already in place.
  fs::remove(from, ec);
  return true;
}

void PhotoStorage::callbackFromNative(const std::string& message) {
  const size_t comma = message.find(',');
  // Without a comma, npos makes the whole message the key and leaves the text empty, which raises
  // below.
  const std::string key = message.substr(0, comma);
  const std::string text = comma == std::string::npos ? "" : message.substr(comma + 1);
  Result result;
  if (text == "Success")
    result = Result::Success;
  else if (text == "Failure")
    result = Result::Failure;
  else
    throw std::invalid_argument("サポートしていない文字列 : " + text);
  Report(key, result);
}

void PhotoStorage::Report(const std::string& key, Result result) {
  auto it = callbacks_.find(key);
  if (it == callbacks_.end()) return;
  auto cb = std::move(it->second);
  // Erased before the call, so a second answer finds nothing and the callback may change
  // callbacks_ without upsetting this iterator.
  callbacks_.erase(it);
  try {
    if (cb) cb(result);
  } catch (const std::invalid_argument&) {
    // The caller's own argument errors end here, as they always have.
  }
}

}  // namespace Zel::Common
