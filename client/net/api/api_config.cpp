/*
 * Holds the process-wide transport settings and the end-point rules by which a request gets its
 * key, its session headers and the merging of its update block. The settings live in one
 * function-local object that the getters return references into, while the end-point lists are
 * fixed. The host check filters the text that ServerData::ApiServerUrl later joins into a request
 * URL.
 */
#include "client/net/api/api_config.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
// The member initialisers are the built-in values, so Reset() also covers a field added here. Both
// timeouts are in seconds.
struct Settings {
  std::string defaultSecureKey = ApiConfig::kDefaultSecureKeyDefault;
  std::string clientIdKey = ApiConfig::kKeySystemClientIdKeyDefault;
  double connectTimeout = 15.0;
  double requestTimeout = 30.0;
  std::string velkUrl = "https://store.ludra.invalid/point/purchase";
};
Settings& S() {
  static Settings s;
  return s;
}
}  // namespace

// The reference points into the shared settings: a later setter or Reset() changes the text behind
// it, so copy it to keep a value.
const std::string& ApiConfig::DefaultSecureKey() { return S().defaultSecureKey; }
void ApiConfig::SetDefaultSecureKey(std::string key) { S().defaultSecureKey = std::move(key); }
const std::string& ApiConfig::KeySystemClientIdKey() { return S().clientIdKey; }
void ApiConfig::SetKeySystemClientIdKey(std::string key) { S().clientIdKey = std::move(key); }
double ApiConfig::ConnectTimeout() { return S().connectTimeout; }
void ApiConfig::SetConnectTimeout(double s) { S().connectTimeout = s; }
double ApiConfig::RequestTimeout() { return S().requestTimeout; }
void ApiConfig::SetRequestTimeout(double s) { S().requestTimeout = s; }
const std::string& ApiConfig::VelkPointPurchaseUrl() { return S().velkUrl; }
void ApiConfig::SetVelkPointPurchaseUrl(std::string url) { S().velkUrl = std::move(url); }
void ApiConfig::Reset() { S() = Settings{}; }

const std::vector<std::string>& UseFixedPersonalKeyEndPoints() {
  static const std::vector<std::string> v = {"/manage/check",
                                             "/manage/login",
                                             "/inherit/idpassword/execute",
                                             "/inherit/link/iosrestore",
                                             "/inherit/link/androidrestore",
                                             "/inherit/link/check",
                                             "/datalink/idpassword/quarnexecute"};
  return v;
}

const std::vector<std::string>& ExclusionSetInfoEndPoints() {
  static const std::vector<std::string> v = {ApiConst::LoginEndPoint, "/home/agreeterms"};
  return v;
}

// Registration is absent from the fixed-key list and is added by hand here, as in
// ApiManager::GetSecurityKeyFromUrl; keep the two in step.
bool IsSessionLessEndPoint(const std::string& endPoint) {
  const auto& fixed = UseFixedPersonalKeyEndPoints();
  return endPoint == "/manage/register" || std::find(fixed.begin(), fixed.end(), endPoint) != fixed.end();
}

// 253 is the longest DNS name. A port, path or user part is refused through its ':', '/' or '@':
// "a1.b-2" passes, "a1:80" does not.
bool ServerData::IsHostName(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

// The empty case comes first because IsHostName refuses empty text. A refused host leaves both the
// host and its type as they were.
bool ServerData::SetManageCheckHost(const std::string& host, int32_t hostType) {
  if (host.empty()) {  // no host handed out: the default URL serves the session
    ManageCheckHost.clear();
    ManageCheckHostType = hostType;
    return true;
  }
  if (!IsHostName(host)) {
    engine::Debug::LogError("ServerData: the server check handed out a host that is not a host name; the default URL stays");
    return false;
  }
  ManageCheckHost = host;
  ManageCheckHostType = hostType;
  return true;
}

WebPageUrlConfig& WebPageUrlConfig::Current() {
  static engine::RunResetValue<WebPageUrlConfig> config;
  return *config;
}

}  // namespace Ludra
