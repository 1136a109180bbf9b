#pragma once
// The one way to the game server: one request at a time, body encrypted and signed, posted
// through the foreground queue, answer decrypted and parsed, result block interpreted, update
// block merged, callbacks called.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/net/http/zel_network_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/messages/envelope.h"
#include "engine/steps.h"

namespace Ludra {

enum class SecurityKeyType : int32_t { Default = 0, Personal = 1 };

class ApiManager : public Zel::Common::Zel_SingletonBehaviour<ApiManager> {
 public:
  static constexpr int32_t ApiInfoRetryStatusLimitCount = 3;
  static constexpr int32_t NetworkErrorLimitCount = 3;

  void Send(std::shared_ptr<IRequestData> requestData);
  engine::Steps SendEnumerator(std::shared_ptr<IRequestData> requestData);
  void RetrySend(std::shared_ptr<IRequestData> requestData);

  std::vector<uint8_t> Crypt(const std::vector<uint8_t>& bytes, const std::string& requestUrl) const;
  // Byte 0 selects the key; the rest is IV + ciphertext. Raises CryptoError.
  std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes, const std::string& requestUrl) const;
  static bool IsUseFixedPersonalKeyApi(const std::string& requestUrl);
  std::string GetSecurityKeyFromUrl(const std::string& requestUrl) const;
  std::string GetSecurityKey(int32_t type) const;
  static bool IsAnalyzeSetInfo(const std::string& endPoint);
  void AnalyzeSetInfo(const ApiSetInfo& setInfo);
  bool AnalyzeInfo(const ApiInfo& info, const std::shared_ptr<IRequestData>& requestData);
  void OnNetWorkError(const std::shared_ptr<IRequestData>& requestData, int32_t code);
  void ModalOn();
  void ModalOff();
  bool IsConnecting() const { return isConnecting; }

  // Maps an error of the request queue to a client code.
  static int32_t NetworkErrorCode(int32_t queueError);

  static bool IsAppUpdate(const std::vector<std::pair<std::string, std::string>>&) { return false; }
  static std::string GetValue(const std::vector<std::string>& list) { return list.empty() ? "" : list.front(); }
  void DelayCallMethod(std::function<void()> action, float seconds);

  std::string LatestMasterDataKey, LatestResourceDataKey;

 protected:
  void OnInitialize() override;

 private:
  struct ParseResult {
    bool ok = false;
    bool decryptFailed = false;
  };
  void OnResult(const std::shared_ptr<IRequestData>& requestData, const std::string& requestUrl,
                const std::shared_ptr<Zel_HttpRequest>& request, const std::shared_ptr<Zel_HttpResponse>& response);
  ParseResult ParseResponseParameter(const std::shared_ptr<IRequestData>& requestData, const std::string& requestUrl,
                                     const std::vector<uint8_t>* body, std::optional<ApiInfo>& info,
                                     std::optional<ApiSetInfo>& setInfo);

  static std::function<void()> RetryAction(const std::shared_ptr<IRequestData>& requestData);

  engine::Ref<Zel_NetworkManager> networkManager;
  bool isConnecting = false;
  int32_t apiInfoRetryStatusCounter = 0;
};

}  // namespace Ludra
