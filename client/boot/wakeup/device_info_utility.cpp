/*
 * Answers questions about the device and the build from the engine, the C library, /sys and the
 * file system. The OS name, OS version, device type, UUID, device record and model are worked out
 * on first request and kept in one run-scoped cache, so a later change at the source is not seen
 * within that run. Device() is filled through the other getters. The info pairs, addresses and
 * storage figures are read anew at each call, and a failed lookup of an address or of the storage
 * gives a fixed fallback instead of an error.
 */
#include "client/boot/wakeup/device_info_utility.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Zel::Common {
namespace {
// An empty optional means "not asked for yet". Getters hand out references into this object, so a
// caller that needs a value beyond the current run must copy it.
struct Cache {
  std::optional<DeviceRecord> device;
  std::optional<std::string> os, osVersion, deviceType, uuid;
  std::optional<IosDeviceModel> model;
  int32_t versionCode = 1;
};
Cache& C() {
  static engine::RunResetValue<Cache> c;
  return *c;
}

// Accepts a text only as a whole: stoi stops at the first odd character, so `used` tells "12" (2
// of 2 read, gives 12) from "12a" (2 of 3 read, gives 0). Empty and out-of-range texts make stoi
// throw and end as 0 too.
int32_t ToInt(const std::string& s) {
  try {
    size_t used = 0;
    int32_t v = std::stoi(s, &used);
    return used == s.size() ? v : 0;
  } catch (...) {
    return 0;
  }
}
}  // namespace

const std::vector<std::string>& IosDeviceModel::ModelFamilies() {
  static const std::vector<std::string> f = {"iPhone", "iPad", "iPod"};
  return f;
}

// The family is matched as a prefix: "iPhone12,3" leaves "12,3", which the comma cuts into 12 and
// 3. Without a comma the whole rest is the major number and the minor stays 0; an unknown family
// leaves ModelName empty and both numbers 0.
IosDeviceModel::IosDeviceModel(const std::string& deviceModel) {
  for (const auto& f : ModelFamilies())
    if (deviceModel.rfind(f, 0) == 0) {
      ModelName = f;
      std::string rest = deviceModel.substr(f.size());
      const size_t comma = rest.find(',');
      MajorVersion = ToInt(rest.substr(0, comma));
      if (comma != std::string::npos) MinorVersion = ToInt(rest.substr(comma + 1));
      return;
    }
}

const std::string& DeviceInfoUtility::Os() {
  if (!C().os) C().os = "Android";
  return *C().os;
}

// A text without a dot is used whole, and a head without a space is returned as it is.
std::string DeviceInfoUtility::OsVersionOf(const std::string& operatingSystem) {
  std::string head = operatingSystem.substr(0, operatingSystem.find('.'));
  const size_t space = head.find_last_of(' ');
  return space == std::string::npos ? head : head.substr(space + 1);
}

const std::string& DeviceInfoUtility::OsVersion() {
  if (!C().osVersion) C().osVersion = OsVersionOf(engine::SystemInfo::operatingSystem());
  return *C().osVersion;
}

const std::string& DeviceInfoUtility::DeviceType() {
  if (!C().deviceType) C().deviceType = "phone";
  return *C().deviceType;
}

const std::string& DeviceInfoUtility::Uuid() {
  if (!C().uuid) {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    uint64_t a = gen(), b = gen();
    // The masks clear the bits before setting them: the third group then begins with 4 and the
    // fourth with 8, 9, a or b, as a random UUID requires.
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;  // version 4
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;  // variant 1
    // 36 characters and the terminating zero.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff), static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    C().uuid = buf;
  }
  return *C().uuid;
}

const DeviceRecord& DeviceInfoUtility::Device() {
  // The values stand in the order of DeviceRecord's fields; a reordered struct would mix them up
  // without a compile error.
  if (!C().device) C().device = DeviceRecord{engine::Application::version(), Os(), OsVersion(), DeviceType()};
  return *C().device;
}

const IosDeviceModel& DeviceInfoUtility::GetIosDeviceModel() {
  if (!C().model) C().model.emplace(engine::SystemInfo::deviceModel());
  return *C().model;
}

std::vector<std::pair<std::string, std::string>> DeviceInfoUtility::GetDeviceInfo() {
  using engine::SystemInfo;
  return {{"platform", "Android"},
          {"deviceModel", SystemInfo::deviceModel()},
          {"deviceName", SystemInfo::deviceName()},
          {"graphicsDeviceName", SystemInfo::graphicsDeviceName()},
          {"graphicsDeviceVendor", SystemInfo::graphicsDeviceVendor()},
          {"processorType", SystemInfo::processorType()},
          {"graphicsMemorySize", std::to_string(SystemInfo::graphicsMemorySize())},
          {"systemMemorySize", std::to_string(SystemInfo::systemMemorySize())}};
}

std::string DeviceInfoUtility::GetDeviceInfoToJson() {
  boost::json::object o;
  for (auto& [k, v] : GetDeviceInfo()) o[k] = v;  // insertion order is kept
  return boost::json::serialize(o);
}

std::string DeviceInfoUtility::GetIpAddress() {
  char host[256] = {};
  // The length leaves out the last byte of the zeroed buffer, so the name stays terminated even
  // when it is cut.
  if (gethostname(host, sizeof host - 1) == 0) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    addrinfo* res = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &res) == 0 && res) {
      char buf[INET6_ADDRSTRLEN] = {};
      // Only the first entry of the result list is used. The family picks the structure to read,
      // because the address bytes lie at different offsets in the two.
      const void* addr = res->ai_family == AF_INET6
                             ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(res->ai_addr)->sin6_addr)
                             : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr);
      // `addr` points into the result list, so the text is made before the list is freed.
      std::string out = inet_ntop(res->ai_family, addr, buf, sizeof buf) ? buf : "";
      freeaddrinfo(res);
      if (!out.empty()) return out;
    }
  }
  return "0.0.0.0";
}

std::string DeviceInfoUtility::GetMACAddress() {
  std::error_code ec;
  std::vector<std::filesystem::path> names;
  // With `ec` a folder that cannot be opened gives an empty walk, which ends in the zero address
  // below, and not an exception.
  for (auto& e : std::filesystem::directory_iterator("/sys/class/net", ec)) names.push_back(e.path());
  // Directory order is unspecified; sorting makes the choice among the interfaces repeatable.
  std::sort(names.begin(), names.end());
  for (auto& p : names) {
    std::ifstream in(p / "address");
    std::string mac;
    if (in >> mac && !mac.empty()) return mac;
  }
  return "00:00:00:00:00:00";
}

bool DeviceInfoUtility::CompairVersion(const std::vector<std::string>& clientVersion,
                                       const std::vector<std::string>& statusVersion, bool perfectMatching) {
  if (perfectMatching) {
    if (clientVersion.size() < 3 || statusVersion.size() < 3) return false;
    for (size_t i = 0; i < 3; ++i)
      if (ToInt(clientVersion[i]) != ToInt(statusVersion[i])) return false;
    return true;
  }
  // Only positions that both lists have are compared: 1.2 against 1.2.3 is equal over two numbers,
  // so the client does not count as older.
  const size_t n = std::min<size_t>({3, clientVersion.size(), statusVersion.size()});
  for (size_t i = 0; i < n; ++i) {
    const int32_t c = ToInt(clientVersion[i]), s = ToInt(statusVersion[i]);
    if (c != s) return c < s;  // the first differing number decides
  }
  return false;
}

int32_t AppVersionUtility::GetAndroidVersionCode() { return C().versionCode; }
void AppVersionUtility::SetAndroidVersionCode(int32_t code) { C().versionCode = code; }

StorageInfo AndroidStorageInfo::GetStorageInfo() {
  if (engine::Application::isEditor()) return {999, 99};
  std::error_code ec;
  auto sp = std::filesystem::space(engine::Application::persistentDataPath(), ec);
  // A failed query gives the defaults of StorageInfo, 0 for both sizes.
  if (ec) return {};
  constexpr double kMb = 1024.0 * 1024.0;
  return {static_cast<float>(sp.capacity / kMb), static_cast<float>(sp.available / kMb)};
}

}  // namespace Zel::Common
