#pragma once
// Settings and constants of the server transport. The built-in texts (the fixed client key and
// the server addresses) are deployment settings: the defaults below are what the loopback
// server shares with the client, and a deployment replaces them before the first request.
#include <cstdint>
#include <string>
#include <vector>

namespace Ludra {

struct ApiConfig {
  // The fixed client key of the session-less end points (its UTF-8 bytes form the AES key).
  static const std::string& DefaultSecureKey();
  static void SetDefaultSecureKey(std::string key);
  static const std::string& KeySystemClientIdKey();
  static void SetKeySystemClientIdKey(std::string key);
  static constexpr const char* kDefaultSecureKeyDefault = "Ludra-Fixed-Key1";
  static constexpr const char* kKeySystemClientIdKeyDefault = "Ludra-ClientIdK1";

  static double ConnectTimeout();
  static void SetConnectTimeout(double s);
  static double RequestTimeout();
  static void SetRequestTimeout(double s);
  static constexpr double RetryWaitTime = 1.0;
  static constexpr int32_t RetryCountMax = 3;

  // The page of the point store opened by the balance-shortage dialog.
  static const std::string& VelkPointPurchaseUrl();
  static void SetVelkPointPurchaseUrl(std::string url);

  // Back to the built-in values.
  static void Reset();
};

struct ApiConst {
  static constexpr const char* HttpReqCode = "Http-Req-Code";
  static constexpr const char* HttpReqUnique = "Http-Req-Unique";
  static constexpr const char* HttpReqOnetimeToken = "Http-Req-Onetime-Token";
  static constexpr const char* HttpReqId = "Http-Req-Id";
  static constexpr const char* HttpReqSession = "Http-Req-Session";
  static constexpr const char* HttpReqAppVersion = "Http-Req-App-Version";
  static constexpr const char* HttpReqOs = "Http-Req-Os";
  static constexpr const char* HttpReqOsVersion = "Http-Req-Os-Version";
  static constexpr const char* HttpReqModelName = "Http-Req-Model-Name";
  static constexpr const char* HttpReqMasterTag = "Http-Req-Master-Tag";
  static constexpr int32_t IsStateValue = 1;
  static constexpr int32_t IsEquipmentLimitOver = 1;
  static constexpr const char* LoginEndPoint = "/manage/login";
};

// End points encrypted with the fixed key because they run before a session exists (a URL
// matches when it ends with the path).
const std::vector<std::string>& UseFixedPersonalKeyEndPoints();
// End points whose update block is never merged (exact match).
const std::vector<std::string>& ExclusionSetInfoEndPoints();
// End points sent without the session headers.
bool IsSessionLessEndPoint(const std::string& endPoint);

enum class ConnectServer : int32_t {
  None = 0,
  Dev11,
  Dev12,
  Dev13,
  Dev14,
  Dev15,
  Dev16,
  Dev17,
  Dev18,
  Dev19,
  Dev20,
  LocalHost,
  Max
};
enum class ConnectMultiServer : int32_t { None = 0, Dev11, Dev12, Dev13, Dev14, Dev15, Dev16, Dev17, Dev18, Dev19, Dev20, Max };

// The server addresses.
struct ServerData {
  std::string ManageCheckHost;
  int32_t ManageCheckHostType = -1;
  std::string ApiDefaultServerUrl = "https://api.ludra.invalid";
  std::string ApiHostSuffix = ".ludra.invalid";
  std::string MasterDataServerUrl = "https://master.ludra.invalid";
  std::string ResourceDataServerUrl = "https://resource.ludra.invalid";
  // The handed-out host followed by the suffix; the default URL while no host was handed out.
  std::string ApiServerUrl() const {
    return ManageCheckHost.empty() ? ApiDefaultServerUrl : "https://" + ManageCheckHost + ApiHostSuffix;
  }
  // Accepts a host handed out by the server check only when it is a host name (letters,
  // digits, '-' and '.'); returns false, logs and keeps the old value otherwise. An empty host
  // means none was handed out: the default URL serves (true, nothing logged).
  bool SetManageCheckHost(const std::string& host, int32_t hostType);
  static bool IsHostName(const std::string& host);
};

// Where the game's web pages are served: settings of the build (the app points the bases at the
// server it talks to). The page paths are `WebViewPaths`.
struct WebPageUrlConfig {
  // Put between a handed-out host and an API page's path.
  std::string WevViewHostSuffix = ".ludra.invalid/";
  std::string StaticWevViewUrl_Release = "https://web.ludra.invalid/";
  std::string ApiServerUrl_Release = "https://api.ludra.invalid/";
  std::string PublisherPrivacyPath = "https://publisher.ludra.invalid/privacy";
  std::string OfficialSiteUrl = "https://www.ludra.invalid/";
  // The OS name of the static pages' addresses.
  std::string OsString = "android";

  // The one configuration of this run (back to the defaults at every engine run).
  static WebPageUrlConfig& Current();
};

// Relative web pages.
struct WebViewPaths {
  static constexpr const char* PrivacyPolicyPath = "terms/index.html?id=privacy";
  static constexpr const char* LawPath = "terms/index.html?id=specialcommerciallaw";
  static constexpr const char* PaymentPath = "terms/index.html?id=settlementlaw";
  static constexpr const char* ServicePath = "terms/index.html?id=termsofservice";
  static constexpr const char* HelpPath = "help/index.html";
  static constexpr const char* HelpQAPath = "help/index.html#QA";
  static constexpr const char* GachaProvidingPath = "webview/gacha/rate";
  static constexpr const char* InformationTopPath = "webview/information/list";
  static constexpr const char* InformationDetailPath = "webview/information/detail";
  static constexpr const char* VipTrialPath = "help/index.html#vip";
};

}  // namespace Ludra
