#pragma once
// The device notifications the game schedules: stamina full, raid AP full, raid start, each raid
// battle window's opening and each investigation's return. Every fire time is an absolute
// instant (the clock's Unix time plus the remaining seconds), so the same moment whatever zone
// the device is set to. Once a second, while the game runs, a notification about to fire is
// withdrawn so that the player is not told what the game already shows.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"

namespace Ludra {

class LocalPushDefinition {
 public:
  static constexpr int32_t LocalIdStaminaRecoveryMax = 100;
  static constexpr int32_t LocalIdAPRecoveryMax = 101;
  static constexpr int32_t LocalIdRaidStart = 102;
  static constexpr int32_t AppActiveMonitoringSecond = 3;
  static constexpr const char* PushChannelId = "ludra_push_channel_id";
  static constexpr const char* PushNotificationIconName = "notification_icon";

  static void SetRaidOpenLocalId(const std::vector<int32_t>& idList);
  static void SetRaidOpenLocalId(int32_t id);
  static void InitLocalIdRaidOpenList();
  // 0 for a window or slot without an id (nothing is scheduled or cancelled for it).
  static int32_t GetRaidOpenLocalId(int32_t index);
  static int32_t GetInvestigationLocalId(int32_t index);
  static const std::vector<int32_t>& RaidOpenLocalIdList();
};

class LocalPushManager : public Zel::Common::Zel_SingletonBehaviour<LocalPushManager> {
 public:
  static constexpr float CheckInterval = 1.0f;

  struct InvestigationPushTextInfo {
    double RemainTime = 0;
    std::string PushText;
  };

  int32_t latestAP = 0;

  // Creates the notification channel; once, during start-up.
  void Initialize();
  void SetStaminaRecoveryPushSchedule();
  void SetAPRecoveryPushSchedule();
  void SetRaidStartPushSchedule();
  void SetRaidOpenPushSchedule();
  void SetInvestigationPushSchedule();
  // Cancels notification `id` only when the device reports it pending.
  static void CancelSchedule(int32_t id);

  void Update() override;

 private:
  void CheckDueNotifications();
  float _updateTimer = 0;
};

}  // namespace Ludra
