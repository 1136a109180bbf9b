#pragma once
// The common shape of API client operations. The waiting form returns a step sequence that ends
// once the call has ended; the fire-and-forget form returns at once and only its callbacks
// report the end.
//
// The waiting form always completes: a result code of 1 or more reaches the caller's failure
// handler (or, without one, simply ends the wait) instead of leaving the sequence waiting.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_manager.h"
#include "client/protocol/messages/envelope.h"
#include "engine/steps.h"

namespace Ludra {

struct ApiClientPattern {
  struct Options {
    bool isShowModal = true;
    bool isHideLoading = false;
    std::function<void()> onFinish;
  };

  // `onFailure` receives the result code; the back-spot path (a server error dialog of status 2
  // or 8 that closed) reaches it with 0.
  template <class TReq, class TRes>
  static engine::Steps RequestEnumerator(TReq request, std::function<void(const TRes&)> onSuccess,
                                         std::function<void(int32_t)> onFailure, Options options = {}) {
    struct Completion {
      bool isComplete = false;
    };
    auto completion = std::make_shared<Completion>();
    auto rd = RequestDataFactory::Create<TReq, TRes>(
        std::move(request),
        [completion, onSuccess](const TRes& response) {
          Zel::Common::SafeCall(onSuccess, response);
          completion->isComplete = true;
        },
        [completion, onFailure](int32_t code) {
          Zel::Common::SafeCall(onFailure, code);
          completion->isComplete = true;
        },
        options.isShowModal,
        [completion, onFailure] {
          Zel::Common::SafeCall(onFailure, 0);
          completion->isComplete = true;
        });
    rd->SetIsHideLoading(options.isHideLoading);
    if (options.onFinish) rd->SetOnFinishCallback(options.onFinish);
    ApiManager::Instance()->Send(rd);
    while (!completion->isComplete) co_yield engine::NextFrame{};
  }

  template <class TReq, class TRes>
  static void Request(TReq request, std::function<void(const TRes&)> onSuccess, std::function<void(int32_t)> onFailure,
                      Options options = {}) {
    auto rd = RequestDataFactory::Create<TReq, TRes>(
        std::move(request), std::move(onSuccess), onFailure, options.isShowModal,
        [onFailure] { Zel::Common::SafeCall(onFailure, 0); });
    rd->SetIsHideLoading(options.isHideLoading);
    if (options.onFinish) rd->SetOnFinishCallback(options.onFinish);
    ApiManager::Instance()->Send(rd);
  }
};

}  // namespace Ludra
