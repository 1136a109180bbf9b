#pragma once
// What wraps every exchange with the game server: the base of every request message, the
// record that carries a request with its callbacks into the API manager, and the response
// envelope with its result block and update block.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/action_extensions.h"
#include "client/net/messages/envelope.records.h"
#include "engine/json.h"

namespace Ludra {

// The base of every request message. The three bookkeeping members are not serialised.
class RequestBase {
 public:
  virtual ~RequestBase() = default;
  // The end point's path, beginning with "/".
  virtual std::string EndPoint() const = 0;
  // Whether a transport failure may be re-sent automatically.
  virtual bool NetworkErrorRetryEnebled() const { return true; }
  void ClearNetworkErrorRetryCount() { NetworkErrorRetryCount = 0; }

  int32_t NetworkErrorRetryCount = 0;
  std::string LastHttpReqId;
  bool IsRetry = false;
};

// The whole decrypted response body.
template <class T>
struct ResponseMain {
  std::optional<T> Response;
  std::optional<ApiInfo> Info;
  std::optional<ApiSetInfo> SetInfo;
  ENGINE_RECORD(ResponseMain, Response, Info, SetInfo)
};

// Parses a decrypted body as the envelope of response type T, then treats nested records that
// carried nothing as absent. Raises engine::json::JsonError on malformed or mistyped JSON.
template <class T>
ResponseMain<T> ParseResponseMain(std::string_view json) {
  ResponseMain<T> main = engine::json::FromJson<ResponseMain<T>>(json);
  ServerRecords::PruneUnassigned(main);
  return main;
}

// A request on its way through the API manager, seen without its message types.
class IRequestData {
 public:
  virtual ~IRequestData() = default;
  virtual RequestBase& Request() = 0;
  virtual std::string SerializeRequest() const = 0;
  // Parses the decrypted body; on success the parsed response is held for InvokeSuccess.
  virtual void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) = 0;
  virtual void InvokeSuccess() = 0;
  virtual void InvokeError(int32_t code) = 0;
  virtual bool HasErrorCallback() const = 0;
  virtual void InvokeBackSpot() = 0;
  virtual void InvokeOnFinish() = 0;
  virtual bool IsShowModal() const = 0;
  virtual bool IsHideLoading() const = 0;
};

template <class TReq, class TRes>
class RequestData : public IRequestData {
 public:
  using SuccessFn = std::function<void(const TRes&)>;
  using ErrorFn = std::function<void(int32_t)>;
  using BackSpotFn = std::function<void()>;

  RequestData(TReq request, SuccessFn success, ErrorFn error, bool isShowModal, BackSpotFn backSpot)
      : request_(std::move(request)), success_(std::move(success)), error_(std::move(error)), backSpot_(std::move(backSpot)),
        isShowModal_(isShowModal) {}

  TReq& Message() { return request_; }
  RequestBase& Request() override { return request_; }
  const SuccessFn& SuccessCallback() const { return success_; }
  const ErrorFn& ErrorCallback() const { return error_; }
  const BackSpotFn& BackSpotCallback() const { return backSpot_; }
  const std::function<void()>& OnFinishCallback() const { return onFinish_; }
  void SetOnFinishCallback(std::function<void()> fn) { onFinish_ = std::move(fn); }
  bool IsShowModal() const override { return isShowModal_; }
  void SetIsShowModal(bool v) { isShowModal_ = v; }
  bool IsHideLoading() const override { return isHideLoading_; }
  void SetIsHideLoading(bool v) { isHideLoading_ = v; }

  std::string SerializeRequest() const override { return engine::json::ToJson(request_); }
  void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) override {
    ResponseMain<TRes> main = ParseResponseMain<TRes>(json);
    response_ = std::move(main.Response);
    info = std::move(main.Info);
    setInfo = std::move(main.SetInfo);
  }
  // A response without a body (or one that carried nothing) reaches the callback as an
  // unassigned message.
  void InvokeSuccess() override { Zel::Common::SafeCall(success_, response_ ? *response_ : TRes{}); }
  void InvokeError(int32_t code) override { Zel::Common::SafeCall(error_, code); }
  bool HasErrorCallback() const override { return static_cast<bool>(error_); }
  void InvokeBackSpot() override { Zel::Common::SafeCall(backSpot_); }
  void InvokeOnFinish() override { Zel::Common::SafeCall(onFinish_); }

 private:
  TReq request_;
  SuccessFn success_;
  ErrorFn error_;
  BackSpotFn backSpot_;
  std::function<void()> onFinish_;
  bool isShowModal_ = true;
  bool isHideLoading_ = false;
  std::optional<TRes> response_;
};

struct RequestDataFactory {
  template <class TReq, class TRes>
  static std::shared_ptr<RequestData<TReq, TRes>> Create(TReq request, typename RequestData<TReq, TRes>::SuccessFn success,
                                                         typename RequestData<TReq, TRes>::ErrorFn error, bool isShowModal,
                                                         typename RequestData<TReq, TRes>::BackSpotFn onBackSpot) {
    return std::make_shared<RequestData<TReq, TRes>>(std::move(request), std::move(success), std::move(error), isShowModal,
                                                     std::move(onBackSpot));
  }
};

}  // namespace Ludra
