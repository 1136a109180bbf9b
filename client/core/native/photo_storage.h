#pragma once
// Saves a screenshot into the device's photo gallery: captured into a temporary folder of the
// persistent data, moved into the gallery folder the native plug-in names, registered there by
// the plug-in, and reported to the caller by key.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/core/app/zel_singleton.h"

namespace sdk::native {
class PhotoStorage;
}

namespace Zel::Common {

class PhotoStorage : public Zel_SingletonBehaviour<PhotoStorage> {
 public:
  static constexpr const char* TmpDir = "/tmpscreenshot";
  static constexpr const char* Suffix = ".png";
  enum class Result : int32_t { Success = 0, Failure = 1 };

  PhotoStorage();
  ~PhotoStorage() override;

  static std::string SaveDir();
  void Save(float timeoutSec);
  // Returns the key the result is reported under: "img" + local time "yyyyMMddHHmmssfff"
  // (a later millisecond when two saves fall into the same one).
  std::string Save(std::function<void(Result)> callback, float timeoutSec);
  void CancelCallback(const std::string& key);
  void DeleteTmpFileByKey(const std::string&) {}
  static void DeleteSaveDir();
  static bool CreateDirectory();
  static bool DeleteFile(const std::string& path);
  static bool MoveFile(const std::string& from, const std::string& to);
  // "<key>,Success" or "<key>,Failure"; any other result raises std::invalid_argument.
  void callbackFromNative(const std::string& message);

 protected:
  void OnInitialize() override;

 private:
  engine::Steps SaveSequence(std::string key, float timeoutSec);
  std::string NewKey();
  void Report(const std::string& key, Result result);

  std::unique_ptr<sdk::native::PhotoStorage> native_;
  std::map<std::string, std::function<void(Result)>> callbacks_;
  std::string lastKey_;
};

}  // namespace Zel::Common
