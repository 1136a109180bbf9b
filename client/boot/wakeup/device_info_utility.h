#pragma once
// What the client tells about the device and the build (this is the Android build): the device
// record, OS and version texts, a per-run UUID, the device-info pairs and their JSON text, the
// addresses, a version comparison, the version code and the storage figures.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zel::Common {

struct DeviceRecord {
  std::string AppVersion;
  std::string Os;
  std::string OsVersion;
  std::string DeviceType;
};

struct IosDeviceModel {
  static const std::vector<std::string>& ModelFamilies();  // "iPhone", "iPad", "iPod"
  explicit IosDeviceModel(const std::string& deviceModel);
  std::optional<std::string> ModelName;
  int32_t MajorVersion = 0;
  int32_t MinorVersion = 0;
};

struct StorageInfo {
  float fullSize = 0;
  float freeSize = 0;
};

class DeviceInfoUtility {
 public:
  static constexpr bool IsAndroid = true;
  static constexpr bool IsIOS = false;
  static constexpr bool IsPC = false;
  static constexpr bool IsEditor = false;
  static constexpr bool IsTablet = false;
  static int32_t GetOs() { return 2; }

  static const DeviceRecord& Device();
  static const std::string& Os();
  // The part before the first "." of the OS text, last space-separated piece ("iOS 14.4" → "14").
  static const std::string& OsVersion();
  static std::string OsVersionOf(const std::string& operatingSystem);
  static const std::string& DeviceType();
  // A random GUID made once per engine run.
  static const std::string& Uuid();
  static const IosDeviceModel& GetIosDeviceModel();
  static std::vector<std::pair<std::string, std::string>> GetDeviceInfo();
  static std::string GetDeviceInfoToJson();
  static std::string GetIpAddress();
  static std::string GetMACAddress();
  // perfectMatching: the first three numbers equal. Otherwise true when the client is older:
  // lower at the first of the first three positions where the two differ.
  static bool CompairVersion(const std::vector<std::string>& clientVersion, const std::vector<std::string>& statusVersion,
                             bool perfectMatching);
};

class AppVersionUtility {
 public:
  // The package's version code (the stand-in's value; 1 unless set).
  static int32_t GetAndroidVersionCode();
  static void SetAndroidVersionCode(int32_t code);
  static std::optional<std::string> GetIOSBuildNumber() { return std::nullopt; }
  static std::optional<std::string> GetQuarnBuildNumber() { return std::nullopt; }
  static int32_t GetAmazonVersionCode() { return 0; }
};

class AndroidStorageInfo {
 public:
  // Megabytes of the app's data folder's file system; (999, 99) in the editor.
  static StorageInfo GetStorageInfo();
};

}  // namespace Zel::Common
