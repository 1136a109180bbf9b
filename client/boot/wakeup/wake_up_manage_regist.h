#pragma once
// The account level: server check and login, then the terms question when the server asks for
// agreement to changed terms. The level reports true only for a login whose terms stand agreed.
#include <functional>
#include <optional>

#include "client/boot/wakeup/wake_up_manager.h"
#include "client/net/messages/account.records.h"
#include "engine/hook.h"

namespace Ludra {

class WakeUpProcessManageRegist : public WakeUpProcessBase {
 public:
  engine::Steps ExecuteTask(Callback callback) override;
  // After a login whose terms stand agreed, a player past the tutorial registers for push
  // notifications (once a run); during the tutorial the home screen does it.
  void OnEndProcess() override;

  // The solo and co-op quests the login reports as still being played (the title's resume check).
  static std::optional<QuestPlayingInfo>& QuestPlayingInfoFromLogin();
  static std::optional<MultiQuestPlayingInfo>& MultiQuestPlayingInfoFromLogin();
  // Prepares the in-app purchase manager's store connection (no finish callback, the product list
  // updated by force). The level calls it once the terms stand agreed, whether or not the login
  // succeeded; the purchase area's installer fills it (InstallTitlePurchaseHooks).
  static engine::Hook<void()>& InitializePurchase();

 private:
  bool _isSuccess = false;
};

// Registers the account level's maker with the wake-up manager.
void InstallManageRegistWakeUpLevel();

}  // namespace Ludra
