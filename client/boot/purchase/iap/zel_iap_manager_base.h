#pragma once
// The purchase framework's state machine, driven by the game's purchase manager (T). It sets the
// store up when the catalogue changed, waits until purchases are enabled, starts one purchase or
// one pending product at a time, and hands every store result to T one frame after it arrived
// (OnPurchaseComplete / OnPurchaseFail), so game handlers never run inside a store callback. T
// finishes each result with FinishPurchase.
//
// States: NotInitialized -> Initializing -> InitializeSucceeded -> Idle; Initializing ->
// InitializeFailed / InitializeTimedout -> NotInitialized (the waiting caller hears false once);
// Idle -> Started -> Finished -> WaitingForClientFinish -> Idle (FinishPurchase); any enabled
// state -> CheckPending (a restore takes one pending product) -> Idle (FinishPurchase).
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/boot/purchase/iap/zel_iap_store_listener.h"
#include "client/boot/purchase/iap/zel_iap_types.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"
#include "engine/steps.h"
#include "engine/time.h"

namespace Zel::IAP {

enum class PurchasingState : int32_t {
  NotInitialized = 0,
  Initializing = 1,
  InitializeSucceeded = 2,
  InitializeFailed = 3,
  InitializeTimedout = 4,
  CheckPending = 5,
  Idle = 6,
  Started = 7,
  Finished = 8,
  WaitingForClientFinish = 9,
};

template <class T>
class Zel_IAPManagerBase : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  using PurchasingState = Zel::IAP::PurchasingState;

  // ---- shared by every instance, fresh each engine run ----
  static PurchasingState processState() { return (*Shared()).processState; }
  static Zel_IAPResult purchaseResult() { return (*Shared()).purchaseResult; }

  const std::string& GetTransactionId() const { return transactionId; }
  int32_t WaitForTimeoutByIdleTime() const { return waitForTimeoutByIdleTime; }
  void SetWaitForTimeoutByIdleTime(int32_t ms) { waitForTimeoutByIdleTime = ms; }
  int32_t WaitForInitializeIAPTime() const { return waitForInitializeIAPTime; }
  void SetWaitForInitializeIAPTime(int32_t ms) { waitForInitializeIAPTime = ms; }
  Zel_IAPInitializeFailedReason LatestInitializeFailedReason() const { return latestInitializeFailedReason; }
  bool IsInitializedIAPOnce() const { return isInitializedIAPOnce; }
  std::vector<PendingProduct> GetPendingProducts() const {
    auto* l = Listener();
    return l ? l->GetPendingProducts() : std::vector<PendingProduct>{};
  }
  bool HasPendingProducts() const {
    auto* l = Listener();
    return l && l->HasPendingProducts();
  }

  // Reports true at once when purchases are enabled (also with forceUpdate); otherwise sets the
  // store up (when the network is there) and reports once it answered, failed or timed out.
  // An enabled store whose catalogue has gained a product since its set-up is set up again while
  // no purchase runs: one set up before the master brought its products (a new player's login)
  // would otherwise refuse every product for the rest of the run.
  void Initialize(std::function<void(bool)> onFinish, bool forceUpdate) {
    const bool catalogueGrew = processState() == PurchasingState::Idle && HasDifferenceInProductList();
    if (IsPurchaseEnable() && !catalogueGrew) {
      if (onFinish) onFinish(true);
      return;
    }
    if (!CheckNetworkBeforeCallingIAP(Zel_IAPNetworkErrorTiming::IAPNetworkErrorTiming_Initialize)) {
      if (onFinish) onFinish(false);
      return;
    }
    this->StartCoroutine(WaitForInitialize(std::move(onFinish), forceUpdate));
  }

  void StartPurchase(const std::string& productId, const std::string& payload) {
    WarnProductListDifference();
    if (!CheckNetworkBeforeCallingIAP(Zel_IAPNetworkErrorTiming::IAPNetworkErrorTiming_StartPurchase)) return;
    this->StartCoroutine(WaitForEnablePurchase(Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForPurchase, [productId, payload] {
      (*Shared()).processState = PurchasingState::Started;
      if (auto* l = Listener()) l->StartPurchase(productId, payload);
    }));
  }

  // Takes the oldest pending product (one per call) to T's handlers, or calls onNoPendingProduct.
  void StartRestore(std::function<void()> onNoPendingProduct) {
    WarnProductListDifference();
    if (!CheckNetworkBeforeCallingIAP(Zel_IAPNetworkErrorTiming::IAPNetworkErrorTiming_Restore)) return;
    this->StartCoroutine(WaitForEnablePurchase(Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForRestore,
                                               [this, onNoPendingProduct = std::move(onNoPendingProduct)] {
                                                 auto* l = Listener();
                                                 if (!l || !l->HasPendingProducts()) {
                                                   if (onNoPendingProduct) onNoPendingProduct();
                                                   return;
                                                 }
                                                 StartProcessPendingProduct(l->GetPendingProducts().front());
                                               }));
  }

  void FinishPurchase(const std::string& finishedTransactionId) {
    auto* l = Listener();
    if (!l) return;
    l->FinishPurchase(finishedTransactionId);
    (*Shared()).processState = PurchasingState::Idle;
  }

  void EnablePurchaseCallback(bool enable) {
    auto* l = Listener();
    if (!l) {
      engine::Debug::LogError("IAPの初期化をせずにコールバックの制御をしようとしています");
      return;
    }
    if (enable) {
      l->SetPurchaseFinishCallBack([](const std::string& id, Zel_IAPResult result) {
        if (T::Exist()) static_cast<Zel_IAPManagerBase*>(T::Instance())->OnFinishPurchase(id, result);
      });
    } else {
      l->ClearPurchaseFinishCallback();
    }
  }

  static bool IsPurchaseEnable() {
    return static_cast<int32_t>(processState()) >= static_cast<int32_t>(PurchasingState::CheckPending);
  }

  std::string GetLastPurchaseFailureDescription() const {
    auto* l = Listener();
    return l ? l->GetLastPurchaseFailureDescription() : "";
  }
  std::string GetLastStoreSpecificpurchaseErrorCode() const {
    auto* l = Listener();
    return l ? l->GetLastStoreSpecificpurchaseErrorCode() : "";
  }

  static bool HasNetworkReachability() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  }
  bool CheckNetworkBeforeCallingIAP(Zel_IAPNetworkErrorTiming timing) {
    if (HasNetworkReachability()) return true;
    OnNoNetworkReachability(timing);
    return false;
  }

  // Whether the catalogue holds an id the store was not set up with (removed ids do not count).
  bool HasDifferenceInProductList() {
    for (const auto& id : GetProductIdList())
      if (std::find(reservedProductIdList.begin(), reservedProductIdList.end(), id) == reservedProductIdList.end()) return true;
    return false;
  }

  // The listener's finish callback: the result is handed to T on the next frame.
  void OnFinishPurchase(const std::string& finishedTransactionId, Zel_IAPResult result) {
    transactionId = finishedTransactionId;
    (*Shared()).purchaseResult = result;
    (*Shared()).processState = PurchasingState::Finished;
  }

  void Update() override {
    if (!Zel_IAPStoreListener::Exist()) return;
    auto& shared = *Shared();
    switch (shared.processState) {
      case PurchasingState::InitializeSucceeded: {
        auto cb = std::move(onInitializeFinished);
        onInitializeFinished = nullptr;
        shared.processState = PurchasingState::Idle;
        if (cb) cb(true);
        break;
      }
      case PurchasingState::InitializeFailed:
      case PurchasingState::InitializeTimedout: {
        auto cb = std::move(onInitializeFinished);
        onInitializeFinished = nullptr;
        shared.processState = PurchasingState::NotInitialized;
        if (cb) cb(false);
        OnTimedOutWaitingIAPEnable(Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForInitialize);
        break;
      }
      case PurchasingState::Finished: {
        shared.processState = PurchasingState::WaitingForClientFinish;
        // A result without a transaction (a refusal, a failure before any charge) belongs to no
        // pending product: handing it the oldest one would let T finish a purchase it never credited.
        PendingProduct product = transactionId.empty() ? PendingProduct{} : Listener()->GetPendingProduct(transactionId);
        if (shared.purchaseResult == Zel_IAPResult::IAPResult_Completed) {
          OnPurchaseComplete(product, shared.purchaseResult, false);
        } else {
          OnPurchaseFail(product, shared.purchaseResult);
        }
        break;
      }
      default: break;
    }
  }

 protected:
  // ---- what T supplies ----
  virtual std::vector<uint8_t> GooglePlayTangleBytes() { return {}; }
  virtual std::vector<uint8_t> AppleTangleBytes() { return {}; }
  virtual void OnPurchaseComplete(const PendingProduct& product, Zel_IAPResult result, bool isRestore) = 0;
  virtual void OnPurchaseFail(const PendingProduct& product, Zel_IAPResult result) = 0;
  virtual void OnNoNetworkReachability(Zel_IAPNetworkErrorTiming timing) = 0;
  virtual void OnTimedOutWaitingIAPEnable(Zel_IAPTimeoutTiming timing) = 0;
  virtual std::vector<std::string> GetProductIdList() = 0;
  virtual void OnInitialized() {
    (*Shared()).processState = PurchasingState::InitializeSucceeded;
    isInitializedIAPOnce = true;
  }
  virtual void OnInitializeFailed(int32_t storeReason) {
    engine::Debug::LogError("IAP Initialize failed with reason " + std::to_string(storeReason));
    (*Shared()).processState = PurchasingState::InitializeFailed;
    latestInitializeFailedReason = ConvertFailureReason(storeReason);
  }

  void OnFinalize() override {
    (*Shared()).processState = PurchasingState::NotInitialized;
    (*Shared()).purchaseResult = Zel_IAPResult::IAPResult_None;
  }

  static Zel_IAPStoreListener* Listener() { return (*Shared()).iapInstance.get(); }

  std::string processingTransactionId;
  std::function<void(bool)> onInitializeFinished;
  Zel_IAPInitializeFailedReason latestInitializeFailedReason = Zel_IAPInitializeFailedReason::PurchasingUnavailable;
  std::string transactionId;
  bool isInitializedIAPOnce = false;
  int32_t waitForTimeoutByIdleTime = 3000;
  int32_t waitForInitializeIAPTime = 5000;
  std::vector<std::string> reservedProductIdList;

 private:
  struct SharedState {
    PurchasingState processState = PurchasingState::NotInitialized;
    Zel_IAPResult purchaseResult = Zel_IAPResult::IAPResult_None;
    engine::Ref<Zel_IAPStoreListener> iapInstance;
  };
  static engine::RunResetValue<SharedState>& Shared() {
    static engine::RunResetValue<SharedState> s;
    return s;
  }
  static std::mutex& Locker() {
    static std::mutex m;
    return m;
  }

  static double NowMs() { return engine::Time::realtimeSinceStartupAsDouble() * 1000.0; }

  void WarnProductListDifference() {
    if (HasDifferenceInProductList())
      engine::Debug::LogWarning(
          "商品リストに更新があるようですが、再初期化が行われていません。 "
          "\n商品を有効にするには、IAPManagerのインスタンスを作り直すか、Initializeを再度実行してください。");
  }

  engine::Steps WaitForInitialize(std::function<void(bool)> onFinish, bool forceUpdate) {
    bool waited = false;
    if (!forceUpdate) {
      while (processState() == PurchasingState::Initializing) {
        waited = true;
        co_yield engine::NextFrame{};
      }
    }
    if (waited && IsPurchaseEnable()) {
      if (onFinish) onFinish(true);
      co_return;
    }
    MayUpdateProductList(std::move(onFinish), forceUpdate);
  }

  void MayUpdateProductList(std::function<void(bool)> onFinish, bool forceUpdate) {
    if (!isInitializedIAPOnce) reservedProductIdList.clear();
    // A store never set up is set up even for an empty catalogue: otherwise purchases would never
    // be enabled and every restore would wait for its time-out.
    if (forceUpdate || !isInitializedIAPOnce || HasDifferenceInProductList()) {
      onInitializeFinished = std::move(onFinish);
      reservedProductIdList = GetProductIdList();
      InitializeIAPServiceAfterProductUpdated();
    } else if (onFinish) {
      onFinish(true);
    }
  }

  void InitializeIAPServiceAfterProductUpdated() {
    {
      std::lock_guard<std::mutex> lock(Locker());
      auto& shared = *Shared();
      shared.processState = PurchasingState::Initializing;
      if (!shared.iapInstance) shared.iapInstance = engine::Ref<Zel_IAPStoreListener>(Zel_IAPStoreListener::Instance());
      if (auto* l = shared.iapInstance.get()) {
        l->SetInitializeCallback(
            [] {
              if (T::Exist()) static_cast<Zel_IAPManagerBase*>(T::Instance())->OnInitialized();
            },
            [](int32_t reason) {
              if (T::Exist()) static_cast<Zel_IAPManagerBase*>(T::Instance())->OnInitializeFailed(reason);
            });
        l->SetupIAP(reservedProductIdList);
      }
    }
    this->StartCoroutine(ObserveInitializeTimeout());
  }

  engine::Steps ObserveInitializeTimeout() {
    double start = NowMs();
    while (processState() == PurchasingState::NotInitialized || processState() == PurchasingState::Initializing) {
      if (CheckDidTimeout(waitForInitializeIAPTime, NowMs() - start)) {
        (*Shared()).processState = PurchasingState::InitializeTimedout;
        co_return;
      }
      co_yield engine::NextFrame{};
    }
  }

  engine::Steps WaitForEnablePurchase(Zel_IAPTimeoutTiming timing, std::function<void()> action) {
    double start = NowMs();
    while (true) {
      if (IsPurchaseEnable()) {
        if (action) action();
        co_return;
      }
      if (CheckDidTimeout(waitForTimeoutByIdleTime, NowMs() - start)) {
        OnTimedOutWaitingIAPEnable(timing);
        co_return;
      }
      co_yield engine::NextFrame{};
    }
  }

  void StartProcessPendingProduct(PendingProduct product) {
    (*Shared()).processState = PurchasingState::CheckPending;
    this->StartCoroutine(ProcessPendingProduct(std::move(product)));
  }

  engine::Steps ProcessPendingProduct(PendingProduct product) {
    processingTransactionId = product.transactionId;
    if (product.result == Zel_IAPResult::IAPResult_Completed) {
      OnPurchaseComplete(product, Zel_IAPResult::IAPResult_Completed, true);
    } else {
      OnPurchaseFail(product, product.result);
    }
    co_yield engine::NextFrame{};
  }
};

}  // namespace Zel::IAP
