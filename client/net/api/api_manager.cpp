/*
 * Sends API requests one at a time and turns each answer into a callback, a re-send or a dialog.
 * SendEnumerator waits until isConnecting is false, encrypts and posts the body, then waits for
 * the answer. OnResult frees that slot and sorts the outcome: transport errors and HTTP 400 or
 * above go to OnNetWorkError, while other answers are decrypted, parsed and judged by AnalyzeInfo
 * before the session is updated and the request's callback runs. RetrySend puts a request back at
 * the start of this path. Network errors are counted on the request, the server's retry status on
 * the manager.
 */
#include "client/net/api/api_manager.h"

#include "client/core/util/action_extensions.h"
#include "client/net/api/net_log.h"
#include "client/net/api/server_error_popups.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/crypto/response_cipher.h"
#include "client/net/crypto/sha1_hash_utility.h"
#include "client/net/http/zel_network_manager.h"
#include "client/net/messages/api_result_codes.h"
#include "engine/engine.h"

namespace Ludra {
namespace {
// The length test must come first: with 5 characters against a tail of 13, the unsigned
// subtraction would wrap and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
void Log(engine::LogType type, const std::string& format, const std::string& arg) {
  NetLog::LogAutoFormat(type, "ApiManager", "SendEnumerator", format, {arg});
}
}  // namespace

// These timeouts are the network manager's own; SendEnumerator reads ApiConfig again for each
// request, so a later change there still takes effect.
void ApiManager::OnInitialize() {
  Zel_NetworkManager* network = Zel_NetworkManager::Instance();
  networkManager = network;
  network->SetSslValue(true);
  network->SetConnectTimeout(ApiConfig::ConnectTimeout());
  network->SetRequestTimeout(ApiConfig::RequestTimeout());
  isConnecting = false;
}

void ApiManager::Send(std::shared_ptr<IRequestData> requestData) { StartCoroutine(SendEnumerator(std::move(requestData))); }

// The mark must be set before Send: it makes SendEnumerator keep the id of the earlier attempt
// instead of drawing a new one. The body, its encryption and the one-time token are still taken
// afresh.
void ApiManager::RetrySend(std::shared_ptr<IRequestData> requestData) {
  requestData->Request().IsRetry = true;
  Send(std::move(requestData));
}

// Matches by the end of the URL because the caller passes the full address, whose host part
// varies.
bool ApiManager::IsUseFixedPersonalKeyApi(const std::string& requestUrl) {
  for (const auto& path : UseFixedPersonalKeyEndPoints())
    if (EndsWith(requestUrl, path)) return true;
  return false;
}

std::string ApiManager::GetSecurityKeyFromUrl(const std::string& requestUrl) const {
  // The registration runs before any session too: it carries no player token by which a server
  // could find a personal key (and the client has none yet), so it takes the fixed key like the
  // other session-less end points.
  const bool fixed = IsUseFixedPersonalKeyApi(requestUrl) || EndsWith(requestUrl, "/manage/register");
  return fixed ? ApiConfig::DefaultSecureKey() : ApiServices::Session().PersonalKey();
}

// Each type other than Default gives the personal key, unknown numbers included.
std::string ApiManager::GetSecurityKey(int32_t type) const {
  return type == static_cast<int32_t>(SecurityKeyType::Default) ? ApiConfig::DefaultSecureKey()
                                                                : ApiServices::Session().PersonalKey();
}

std::vector<uint8_t> ApiManager::Crypt(const std::vector<uint8_t>& bytes, const std::string& requestUrl) const {
  return AesCryptUtility::EncryptAutoIV(bytes, GetSecurityKeyFromUrl(requestUrl));
}

std::vector<uint8_t> ApiManager::Decrypt(const std::vector<uint8_t>& bytes, const std::string& requestUrl) const {
  (void)requestUrl;  // the answer names its own key
  return ResponseCipher::DecryptBody(bytes, ApiConfig::DefaultSecureKey(), ApiServices::Session().PersonalKey());
}

// Compares the bare end point exactly, unlike the key choice, which looks at the end of a whole
// URL.
bool ApiManager::IsAnalyzeSetInfo(const std::string& endPoint) {
  for (const auto& e : ExclusionSetInfoEndPoints())
    if (endPoint == e) return false;
  return true;
}

void ApiManager::AnalyzeSetInfo(const ApiSetInfo& setInfo) { ApiServices::Session().UpdateBySetInfo(setInfo); }

void ApiManager::ModalOn() { ApiServices::Ui().SetActiveModal(ApiModalKind::Server, true); }
// Lowering the modal also frees the sending slot. OnResult therefore calls this even for requests
// that never raised the modal; without it each later send would wait forever.
void ApiManager::ModalOff() {
  ApiServices::Ui().SetActiveModal(ApiModalKind::Server, false);
  isConnecting = false;
}

void ApiManager::DelayCallMethod(std::function<void()> action, float seconds) {
  // The lambda captures nothing and takes its values as parameters, which are kept in the
  // coroutine's frame. Captures would belong to the temporary lambda, which is gone before the
  // wait ends.
  StartCoroutine([](std::function<void()> a, float s) -> engine::Steps {
    co_yield engine::WaitForSecondsRealtime{s};
    Zel::Common::SafeCall(a);
  }(std::move(action), seconds));
}

// Dialogs may outlive this manager: their re-send goes to whichever manager is current.
std::function<void()> ApiManager::RetryAction(const std::shared_ptr<IRequestData>& requestData) {
  // The captured shared pointer keeps the request alive for as long as the dialog holds the
  // action. With no current manager the action does nothing.
  return [requestData] {
    if (ApiManager* manager = ApiManager::Instance()) manager->RetrySend(requestData);
  };
}

// Translates the request queue's error numbers into the codes the dialogs receive; for example 5
// becomes ErrorAborted, and a number not listed becomes ErrorUndefined.
int32_t ApiManager::NetworkErrorCode(int32_t queueError) {
  switch (queueError) {
    case 4: return ToInt(NetworkError::ErrorNetworkError);
    case 5: return ToInt(NetworkError::ErrorAborted);
    case 6: return ToInt(NetworkError::ErrorConnectionTimedOut);
    case 7: return ToInt(NetworkError::ErrorTimeOut);
    case 999: return ToInt(NetworkError::ErrorHttpError);
    default: return ToInt(NetworkError::ErrorUndefined);
  }
}

// Several sends may wait here at once. There is no yield between the end of this wait and the line
// that sets isConnecting, so the first one resumed takes the slot and the others go on waiting.
engine::Steps ApiManager::SendEnumerator(std::shared_ptr<IRequestData> requestData) {
  while (isConnecting) co_yield engine::NextFrame{};

  IApiSessionData& session = ApiServices::Session();
  RequestBase& request = requestData->Request();
  const std::string endPoint = request.EndPoint();
  ServerData& server = session.GetServerData();
  // The server check always goes to the default address, since its own answer is what hands out
  // the host used by the other end points.
  const std::string baseUrl = endPoint == "/manage/check" ? server.ApiDefaultServerUrl : server.ApiServerUrl();
  const std::string requestUrl = baseUrl + endPoint;

  // The body is built and encrypted before the slot is taken, so that a cipher failure (a
  // personal key of the wrong size, or none) leaves nothing waiting behind it.
  std::vector<uint8_t> body;
  try {
    std::string json = requestData->SerializeRequest();
    body = Crypt(std::vector<uint8_t>(json.begin(), json.end()), requestUrl);
  } catch (const std::exception& e) {
    NetLog::LogAutoFormat(engine::LogType::Error, "ApiManager", "SendEnumerator",
                          "<color=pink>[ERROR] request body could not be encrypted: {0}</color>", {e.what()});
    // This path ends with the dialog alone: none of the request's callbacks runs, and isConnecting
    // is still false, so another waiting send can proceed.
    ServerErrorPopups::OpenSessionErrorPopup();
    co_return;
  }

  isConnecting = true;
  if (requestData->IsShowModal()) ModalOn();
  if (!requestData->IsHideLoading()) ApiServices::Ui().ShowLoading();
  Log(engine::LogType::Log, request.IsRetry ? "API Request Retry URL:{0}" : "API Request Start URL:{0}", requestUrl);

  engine::Ref<ApiManager> self(this);  // the answer may outlive this manager
  // The reference kept since OnInitialize may be empty by now; the current instance then takes its
  // place.
  Zel_NetworkManager* network = networkManager.get();
  if (!network) network = Zel_NetworkManager::Instance();
  auto http = network->CreatePostRequest(
      requestUrl, [self, requestData, requestUrl](std::shared_ptr<Zel_HttpRequest> r, std::shared_ptr<Zel_HttpResponse> res) {
        if (ApiManager* manager = self.get()) manager->OnResult(requestData, requestUrl, r, res);
      });

  // Session-less end points go out without token, request id and signature, as these come from a
  // session they do not have yet.
  if (!IsSessionLessEndPoint(endPoint)) {
    http->AddHeader(ApiConst::HttpReqUnique, session.PlayerToken());
    http->AddHeader(ApiConst::HttpReqOnetimeToken, session.OnetimeToken());
    // The id is the wall clock in milliseconds, with a time before 1970 written as "0". A retry
    // skips this and repeats the id stored on the request.
    if (!request.IsRetry) {
      int64_t ms = engine::Engine::Current().wallClock().UnixMilliseconds();
      request.LastHttpReqId = std::to_string(ms < 0 ? 0 : ms);
    }
    http->AddHeader(ApiConst::HttpReqId, request.LastHttpReqId);
    // The signature is the SHA-1 of the encrypted body followed by the salt, and the salt itself
    // is not sent. It needs a copy of the body, taken before AddField moves the original away.
    std::vector<uint8_t> signed_bytes = body;
    std::string salt = session.ParameterSalt();
    signed_bytes.insert(signed_bytes.end(), salt.begin(), salt.end());
    http->AddHeader(ApiConst::HttpReqSession, Sha1HashUtility::GetSha1Hash(signed_bytes));
  }
  http->AddHeader(ApiConst::HttpReqCode, session.PlayerCode());
  http->AddHeader(ApiConst::HttpReqAppVersion, session.AppVersion());
  http->AddHeader(ApiConst::HttpReqOs, "Android");
  http->AddHeader(ApiConst::HttpReqOsVersion, session.OsVersion());
  http->AddHeader(ApiConst::HttpReqModelName, session.DeviceModel());
  // Without a master tag the header is left out altogether rather than sent empty.
  if (auto tag = session.ClientMasterTag()) http->AddHeader(ApiConst::HttpReqMasterTag, *tag);
  http->AddField(std::move(body));
  http->SetConnectTimeout(ApiConfig::ConnectTimeout());
  http->SetResponseTimeout(ApiConfig::RequestTimeout());
  http->SetKeepAlive(false);
  network->Send(http);

  while (isConnecting) co_yield engine::NextFrame{};
}

void ApiManager::OnResult(const std::shared_ptr<IRequestData>& requestData, const std::string& requestUrl,
                          const std::shared_ptr<Zel_HttpRequest>& request, const std::shared_ptr<Zel_HttpResponse>& response) {
  // Runs once per attempt, so a request that is silently re-sent reports its finish several times.
  // The slot is freed next, before any branch below can start a re-send that would wait for it.
  requestData->InvokeOnFinish();
  ModalOff();
  if (!requestData->IsHideLoading()) ApiServices::Ui().HideLoading();

  if (request->HasError()) {
    OnNetWorkError(requestData, NetworkErrorCode(request->GetError()));
    return;
  }
  // A missing response counts as status 500 and so takes the network-error path, with its
  // re-sends, instead of reaching the parser.
  int32_t status = response ? response->GetStatusCode() : 500;
  if (status >= 400) {
    Log(engine::LogType::Error, "<color=pink>[ERROR] HTTP_STATUS={0}が返された</color>", std::to_string(status));
    OnNetWorkError(requestData, ToInt(NetworkError::ErrorStatusCode400Over));
    return;
  }
  std::optional<ApiInfo> info;
  std::optional<ApiSetInfo> setInfo;
  ParseResult parsed =
      ParseResponseParameter(requestData, requestUrl, response ? response->GetRawData() : nullptr, info, setInfo);
  if (!parsed.ok) {
    Log(engine::LogType::Error, "<color=pink>[ERROR] Responseパラメータ異常</color>{0}", "");
    // A body that cannot be decrypted points to keys that no longer match, so the session dialog
    // opens without a retry action. A short or unparsable body gets a dialog that can send the
    // request again.
    if (parsed.decryptFailed) {
      ServerErrorPopups::OpenSessionErrorPopup();
    } else {
      ServerErrorPopups::OpenUnexpectedErrorPopup(RetryAction(requestData));
    }
    return;
  }
  // False means AnalyzeInfo has already dealt with the answer through a dialog, an error callback
  // or a re-send, so neither the merge nor a second callback may follow.
  if (!AnalyzeInfo(info.value_or(ApiInfo{}), requestData)) return;
  // The merge comes before the callbacks so that they see the updated session. It also happens
  // when the code below turns out to be an error.
  if (IsAnalyzeSetInfo(requestData->Request().EndPoint()) && setInfo) AnalyzeSetInfo(*setInfo);
  // Reads back the info AnalyzeInfo has just stored. Zero and negative codes count as success; 1
  // and above go to the error callback.
  int32_t code = ApiServices::Session().GetApiInfo().Code;
  if (code < 1) {
    Log(engine::LogType::Log, "API Request Success URL:{0}", requestUrl);
    requestData->InvokeSuccess();
  } else {
    requestData->InvokeError(code);
  }
}

// The result holds ok first and decryptFailed second: {false, true} is a cipher failure, {false,
// false} a short body or a parse error. Exceptions from both steps end here, so OnResult only has
// to look at the flags.
ApiManager::ParseResult ApiManager::ParseResponseParameter(const std::shared_ptr<IRequestData>& requestData,
                                                           const std::string& requestUrl, const std::vector<uint8_t>* body,
                                                           std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) {
  // Too short for the key byte, the IV and one block: nothing to decrypt.
  if (!body || body->size() < ResponseCipher::kMinimumBody) return {false, false};
  std::vector<uint8_t> plain;
  try {
    plain = Decrypt(*body, requestUrl);
  } catch (const std::exception&) {
    return {false, true};
  }
  try {
    requestData->ParseResponse(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()), info, setInfo);
  } catch (const std::exception& e) {
    Log(engine::LogType::Error, "<color=pink>[ERROR] ResponseBodyのJsonパースに失敗した</color> {0}", e.what());
    return {false, false};
  }
  return {true, false};
}

// Stores the info first, since OnResult takes the result code from the session. Returning true
// lets the answer go on to the merge and callbacks.
bool ApiManager::AnalyzeInfo(const ApiInfo& info, const std::shared_ptr<IRequestData>& requestData) {
  ApiServices::Session().SetApiInfo(info);
  // The counter belongs to the manager, not to one request: it counts retry answers in a row, and
  // an answer with another status starts it again from zero.
  if (info.Status != ToInt(BehaviorStatusCode::InfoStatusRetry)) apiInfoRetryStatusCounter = 0;
  switch (info.Status) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
      // A login refused because the player was already inherited goes to the caller's error
      // callback if it has one; otherwise it gets the common dialog like the rest.
      if (info.Code == ToInt(ApiError::InfoCodeAlreadyPlayerInherited) && requestData->HasErrorCallback() &&
          requestData->Request().EndPoint() == ApiConst::LoginEndPoint) {
        requestData->InvokeError(info.Code);
        return false;
      }
      ServerErrorPopups::OpenApiErrorPopup(info, [requestData] { requestData->InvokeBackSpot(); });
      return false;
    case 3:
      if (info.Code == ToInt(ApiError::InfoCodeAccountStop)) {
        ServerErrorPopups::OpenAccountStopErrorPopup(requestData->Request().EndPoint(),
                                                     [requestData] { requestData->InvokeBackSpot(); });
        return false;
      }
      // Other codes under this status open no dialog here; OnResult passes a code of 1 or more to
      // the request's error callback.
      return true;
    case 4:
      // Tested before it is raised, so a limit of 3 would allow three re-sends and open the dialog
      // on the fourth retry answer in a row.
      if (apiInfoRetryStatusCounter < ApiInfoRetryStatusLimitCount) {
        ++apiInfoRetryStatusCounter;
        RetrySend(requestData);
      } else {
        ServerErrorPopups::OpenApiErrorServerRetryPopup(RetryAction(requestData));
      }
      return false;
    case 8:
      // The server asks the application to end: it does so once the dialog has gone.
      ServerErrorPopups::OpenApiErrorPopup(info, [] { ApiServices::Ui().QuitApplication(); });
      return false;
    // Unlisted statuses are let through, leaving the result code alone to decide between success
    // and error.
    default: return true;
  }
}

void ApiManager::OnNetWorkError(const std::shared_ptr<IRequestData>& requestData, int32_t code) {
  RequestBase& request = requestData->Request();
  // A request that does not allow network retries gets no re-send at all, only the dialog that
  // leads to the title.
  if (!request.NetworkErrorRetryEnebled()) {
    ServerErrorPopups::OpenNetworkErrorToMoveScreenPopup(code, SceneReloadType::ToTitle);
    return;
  }
  // Raised before the test, so the first failure counts too: a limit of 3 would give two silent
  // re-sends and the dialog on the third failure.
  ++request.NetworkErrorRetryCount;
  if (request.NetworkErrorRetryCount < NetworkErrorLimitCount) {
    RetrySend(requestData);
    return;
  }
  // Cleared before the dialog opens, so that a retry chosen there starts with a full set of
  // automatic re-sends.
  request.NetworkErrorRetryCount = 0;
  ServerErrorPopups::OpenNetworkErrorLimitPopup(code, RetryAction(requestData));
}

}  // namespace Ludra
