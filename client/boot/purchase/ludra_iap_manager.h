#pragma once
// The game's purchase manager on the purchase framework. It carries one paid product from the
// shop's buy button to the credited stones (age check, server confirmation, registration, the
// store purchase, the server update with the store's signed purchase data, the store
// confirmation, the result popup) and finishes purchases that were paid but not credited
// (restore: at shop entry, on the home screen, on return to a battle and before every purchase).
//
// Contract, failures included:
// - Every Purchase calls its callback exactly once: (true, 0) after a credited purchase (or a
//   restore that credited an earlier one first), (false, code) otherwise.
// - Every CheckRestore reports exactly once (success, isRestorePurchaseComplete).
// - A store transaction is confirmed (consumed) only after the server answered its update, or
//   after the server refused its data for good (2102: bad signature, unreadable data or another
//   product; logged without the data). An update that failed in any other way keeps the device
//   row and leaves the transaction with the store, so the next restore retries it; the server
//   grants an order once however often it is sent.
// - A registration without a transaction id ends the purchase before the store charges.
// - Receipts, purchase data, signatures and tokens never reach a log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/boot/purchase/iap/zel_iap_manager_base.h"
#include "client/net/messages/shared.records.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// What the purchase flow needs of areas above it, installed by them.
struct LudraIAPManagerHooks {
  // Asks the player's age once (the age confirmation popup); the answer is an `AgeType`, 99 when
  // the popup closed without a choice. Unset: the purchase stops (no purchase without the check).
  static engine::Hook<void(std::function<void(int32_t)>)>& AgeConfirm();
  // Back to the title after a restore that kept timing out (the retry popup's second button).
  static engine::Hook<void()>& ReloadToTitle();
};

class LudraIAPManager : public Zel::IAP::Zel_IAPManagerBase<LudraIAPManager> {
 public:
  static constexpr int32_t TimeoutRetryCountMax = 3;
  static constexpr int32_t BaseWaitForTimeoutByIdleTime = 3000;
  static constexpr int32_t NormalRestoreWaitForTimeoutByIdleTime = 5000;
  static constexpr int32_t ShopRestoreWaitForTimeoutByIdleTime = 20000;
  static constexpr int32_t AgeTypeNone = 99;
  // The texts of the age choices, by `AgeType`.
  static const std::map<int32_t, std::string>& AgeTypeTextDictionary();

  // Buys one store product; `endTime` is its end of sale (Unix seconds, 0 for none).
  void Purchase(const std::string& productId, std::function<void(bool, int32_t)> purchaseCallback, int32_t endTime);

  // Prepares the store, credits and finishes every pending purchase, then reports once
  // (success, isRestorePurchaseComplete).
  void CheckRestore(int32_t waitForTimeoutByIdleTime, bool isPurchaseButtonTapRestore,
                    std::function<void(bool, bool)> onNoPendingProductCallback);

  // The same as a sequence that ends once the restore has reported (its flags do not matter);
  // nothing while the application quits.
  static engine::Steps SettlePendingEnumerator(int32_t waitForTimeoutByIdleTime);

  // The store's product ids: every Android store product of the master, in table order; none
  // before the master is ready.
  static std::vector<std::string> ProductIdList();

  // The completion popups (also opened by the shop screens for stone-priced products).
  static void CreatePurchaseCompletePopup(bool isSendPresentBoxFlg, const std::vector<RewardInfo>& rewardList, bool isRestore,
                                          std::function<void()> ended);
  static void CreateRestorePurchaseCompletePopup(const std::vector<RewardInfo>& rewardList, bool isPurchaseButtonTapRestore,
                                                 std::function<void()> ended);
  // The PC store edition's popups (built, not used by this build's payment).
  static void CreatePurchaseInterruptionPopupQuarn(std::function<void()> ended);
  static void CreatePurchaseCancelPopupQuarn(std::function<void()> ended);
  static void CreatePurchaseErrorPopupQuarn(std::function<void()> ended);

  static void SetActiveModal(bool active);
  static void SetLoadingBarActive(bool active);
  void SetWaitForTimeoutByIdleTime(int32_t ms);
  void EndPurchase(bool success, int32_t error);

  bool IsRestorePurchaseComplete() const { return isRestorePurchaseComplete_; }
  bool IsPurchaseButtonTapRestore() const { return isPurchaseButtonTapRestore_; }
  bool IsRestoreInitialize() const { return isRestoreInitialize_; }
  int32_t RestoreTimeoutRetryCount() const { return restoreTimeoutRetryCount_; }

 protected:
  void OnInitialize() override;
  void OnPurchaseComplete(const Zel::IAP::PendingProduct& product, Zel::IAP::Zel_IAPResult result, bool isRestore) override;
  void OnPurchaseFail(const Zel::IAP::PendingProduct& product, Zel::IAP::Zel_IAPResult result) override;
  void OnNoNetworkReachability(Zel::IAP::Zel_IAPNetworkErrorTiming timing) override;
  void OnTimedOutWaitingIAPEnable(Zel::IAP::Zel_IAPTimeoutTiming timing) override;
  std::vector<std::string> GetProductIdList() override { return ProductIdList(); }
  void OnInitialized() override;
  void OnInitializeFailed(int32_t storeReason) override;

 private:
  // Reports a purchase the server confirmed and the store finished to attribution tracking.
  void TrackConfirmedPurchase(const Zel::IAP::PendingProduct& product);
  engine::Steps BeforePurchaseEnumerator(std::string productId, std::string payload, int32_t endTime);
  engine::Steps UpdateEnumerator(Zel::IAP::PendingProduct product, bool isRestore);
  void Restore(int32_t waitForTimeoutByIdleTime);
  void Report(bool success);
  // Ends the run that is going on: a restore reports failure, a purchase ends with (false, 0).
  void EndRunWithFailure();

  int32_t lastWaitForTimeoutByIdleTime_ = NormalRestoreWaitForTimeoutByIdleTime;
  std::function<void(bool, bool)> onNoPendingProductCallback_;
  bool isRestorePurchaseComplete_ = false;
  bool isPurchaseButtonTapRestore_ = false;
  int32_t restoreTimeoutRetryCount_ = 0;
  bool isRestoreInitialize_ = false;
  std::function<void(bool, int32_t)> purchaseCallback_;
};

}  // namespace Ludra
