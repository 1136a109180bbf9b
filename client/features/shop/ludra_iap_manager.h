#pragma once
// The game's purchase manager, as far as it is used today: finishing store purchases that were
// paid but never credited (the restore run at the title's resume check, at shop entry and before
// a purchase). A pending purchase is credited on the game server first (registered, then updated
// with the store's receipt) and only then finished with the store, so a paid purchase is never
// consumed without its stones; one the server did not credit stays pending for the next restore.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/steps.h"

namespace Ludra {

class LudraIAPManager : public Zel::Common::Zel_SingletonBehaviour<LudraIAPManager> {
 public:
  static constexpr int32_t NormalRestoreWaitForTimeoutByIdleTime = 5000;
  static constexpr int32_t ShopRestoreWaitForTimeoutByIdleTime = 20000;

  // Prepares the store, credits and finishes every pending purchase, then reports once
  // (success, isRestorePurchaseComplete). A store that does not answer within
  // `waitForTimeoutByIdleTime` milliseconds of real time, or a purchase the server did not
  // credit, reports (false, …).
  void CheckRestore(int32_t waitForTimeoutByIdleTime, bool isPurchaseButtonTapRestore,
                    std::function<void(bool, bool)> onNoPendingProductCallback);

  // The same as a sequence that ends once the restore has reported (its flags do not matter);
  // nothing while the application quits.
  static engine::Steps SettlePendingEnumerator(int32_t waitForTimeoutByIdleTime);

  // The store's product ids: every Android store product of the master, in table order.
  static std::vector<std::string> GetProductIdList();

  bool IsRestorePurchaseComplete() const { return isRestorePurchaseComplete_; }
  bool IsPurchaseButtonTapRestore() const { return isPurchaseButtonTapRestore_; }
  bool IsRestoreInitialize() const { return isRestoreInitialize_; }

 private:
  engine::Steps RestoreEnumerator(int32_t waitForTimeoutByIdleTime);
  void Report(bool success);

  std::function<void(bool, bool)> onNoPendingProductCallback_;
  bool isRestorePurchaseComplete_ = false;
  bool isPurchaseButtonTapRestore_ = false;
  bool isRestoreInitialize_ = false;
  int32_t lastWaitForTimeoutByIdleTime_ = NormalRestoreWaitForTimeoutByIdleTime;
};

}  // namespace Ludra
