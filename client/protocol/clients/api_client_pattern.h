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
#include <optional>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_manager.h"
#include "client/net/messages/envelope.h"
#include "engine/steps.h"

namespace Ludra {

// How one API client operation shows and ends (outside the pattern so that its member defaults
// can serve as default arguments inside it).
struct ApiClientOptions {
  bool isShowModal = true;
  bool isHideLoading = false;
  std::function<void()> onFinish;
  // Checked on every waiting frame; once it answers true the wait ends and later handlers do
  // nothing. For operations that watch the stored result block for one code.
  std::function<bool()> endWhen;
};

struct ApiClientPattern {
  using Options = ApiClientOptions;

  // `onFailure` receives the result code; the back-spot path (a server error dialog of status 2
  // or 8 that closed) reaches it with 0.
  template <class TReq, class TRes>
  static engine::Steps RequestEnumerator(TReq request, std::function<void(const TRes&)> onSuccess,
                                         std::function<void(int32_t)> onFailure, Options options = {}) {
    struct Completion {
      bool isComplete = false;
    };
    auto completion = std::make_shared<Completion>();
    // The callbacks go to the API manager, which answers on its own time; they often write into
    // the caller's sequence (a captured reference to its answer). A sequence destroyed before the
    // answer (its owner gone) takes them with it: a later answer finds them ended.
    struct EndWithSequence {
      std::shared_ptr<Completion> completion;
      ~EndWithSequence() { completion->isComplete = true; }
    };
    EndWithSequence endWithSequence{completion};
    auto rd = RequestDataFactory::Create<TReq, TRes>(
        std::move(request),
        [completion, onSuccess](const TRes& response) {
          if (completion->isComplete) return;
          completion->isComplete = true;
          Zel::Common::SafeCall(onSuccess, response);
        },
        [completion, onFailure](int32_t code) {
          if (completion->isComplete) return;
          completion->isComplete = true;
          Zel::Common::SafeCall(onFailure, code);
        },
        options.isShowModal,
        [completion, onFailure] {
          if (completion->isComplete) return;
          completion->isComplete = true;
          Zel::Common::SafeCall(onFailure, 0);
        });
    rd->SetIsHideLoading(options.isHideLoading);
    if (options.onFinish) rd->SetOnFinishCallback(options.onFinish);
    ApiManager::Instance()->Send(rd);
    std::function<bool()> endWhen = std::move(options.endWhen);
    while (!completion->isComplete) {
      if (endWhen && endWhen()) {
        completion->isComplete = true;
        break;
      }
      co_yield engine::NextFrame{};
    }
  }

  // callback(response) on success only; a result code or a closed server dialog ends the wait
  // without it.
  template <class TReq, class TRes>
  static engine::Steps SuccessOnly(TReq request, std::function<void(const TRes&)> callback, Options options = {}) {
    return RequestEnumerator<TReq, TRes>(
        std::move(request), std::move(callback), [](int32_t) {}, std::move(options));
  }

  // callback(response) on success, callback(none) on a result code or a closed server dialog.
  template <class TReq, class TRes>
  static engine::Steps OrNone(TReq request, std::function<void(const std::optional<TRes>&)> callback, Options options = {}) {
    return RequestEnumerator<TReq, TRes>(
        std::move(request), [callback](const TRes& r) { Zel::Common::SafeCall(callback, std::optional<TRes>(r)); },
        [callback](int32_t) { Zel::Common::SafeCall(callback, std::optional<TRes>()); }, std::move(options));
  }

  // callback(response) on success, errorCallback(code) on a result code; a closed server dialog
  // ends the wait without either.
  template <class TReq, class TRes>
  static engine::Steps WithError(TReq request, std::function<void(const TRes&)> callback,
                                 std::function<void(int32_t)> errorCallback, Options options = {}) {
    return RequestEnumerator<TReq, TRes>(
        std::move(request), std::move(callback),
        [errorCallback](int32_t code) {
          if (code != 0) Zel::Common::SafeCall(errorCallback, code);
        },
        std::move(options));
  }

  template <class TReq, class TRes>
  static void Request(TReq request, std::function<void(const TRes&)> onSuccess, std::function<void(int32_t)> onFailure,
                      Options options = {}) {
    auto rd = RequestDataFactory::Create<TReq, TRes>(std::move(request), std::move(onSuccess), onFailure, options.isShowModal,
                                                     [onFailure] { Zel::Common::SafeCall(onFailure, 0); });
    rd->SetIsHideLoading(options.isHideLoading);
    if (options.onFinish) rd->SetOnFinishCallback(options.onFinish);
    ApiManager::Instance()->Send(rd);
  }
};

}  // namespace Ludra
