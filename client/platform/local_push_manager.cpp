/*
 * Turns the remaining times given by the stamina, raid and investigation sources into
 * notifications with fixed ids. Once a setter has its inputs it cancels its id before scheduling
 * again, so an outdated fire time does not survive when nothing should fire any more. Raid windows
 * and investigation slots are matched to their ids by index alone, so the order of those lists
 * matters. Update gathers frame time and, after more than a second, runs a check that reschedules
 * the AP notification when the AP changed and withdraws those with two seconds or less to go.
 */
#include "client/platform/local_push_manager.h"

#include <algorithm>
#include <numeric>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/platform/android_local_notification.h"
#include "client/net/messages/investigation.records.h"
#include "engine/run_reset_value.h"
#include "engine/time.h"
#include "sdk/push/push.h"

namespace Ludra {
using Zel::Common::DateTime;
using Zel::Common::TimeSpan;

namespace {
// The position in this list is the window's index in GetRaidOpenRemainTime(), so both must follow
// the same order.
std::vector<int32_t>& RaidOpenIds() {
  static engine::RunResetValue<std::vector<int32_t>> ids;
  return *ids;
}

const SettingSaveData& LocalPushSettings() { return LudraLocalSaveManager::LocalData().SettingData; }

// Points into the stored player data, or is null while there is none; fetch it again rather than
// keeping it.
const PlayerInfo* LocalPushPlayerInfo() {
  const auto& p = DataManager::PlayerData();
  return p ? &p->PlayerInfo : nullptr;
}

// The device's and the server's clocks as absolute instants, in milliseconds since the epoch.
int64_t LocalPushDeviceNowMs() { return ServerTimeUtility::GetUnixTimeAtMillisecond(); }
int64_t LocalPushServerNowMs() { return int64_t{ServerTimeUtility::GetCurrentUnixTime()} * 1000; }

// Adds the remaining time to the epoch in ticks. The clock part stays in integers; only the
// remaining seconds pass through double and are cut to whole ticks. For example, 1,600,000,000,000
// ms and 21,000 s give the instant 1,600,021,000 s after the epoch.
DateTime LocalPushFireTime(int64_t nowMs, double remainSeconds) {
  return AndroidLocalNotification::Jan1st1970.AddTicks(nowMs * TimeSpan::TicksPerMillisecond +
                                                       static_cast<int64_t>(remainSeconds * TimeSpan::TicksPerSecond));
}

void LocalPushSchedule(int32_t id, const char* titleKey, const std::string& body, const DateTime& time) {
  NotificationScheduleOption o;
  o.id = id;
  o.title = Localization::Get(titleKey);
  o.body = body;
  o.time = time;
  o.smallIconName = LocalPushDefinition::PushNotificationIconName;
  o.channelId = LocalPushDefinition::PushChannelId;
  AndroidLocalNotification::SetSchedule(o);
}
}  // namespace

// ---- definitions ----

void LocalPushDefinition::SetRaidOpenLocalId(const std::vector<int32_t>& idList) { RaidOpenIds() = idList; }
// Appends, where the list overload replaces. To rebuild the list one id at a time, call
// InitLocalIdRaidOpenList() first, or the old ids keep the front indices.
void LocalPushDefinition::SetRaidOpenLocalId(int32_t id) { RaidOpenIds().push_back(id); }
void LocalPushDefinition::InitLocalIdRaidOpenList() { RaidOpenIds().clear(); }
const std::vector<int32_t>& LocalPushDefinition::RaidOpenLocalIdList() { return RaidOpenIds(); }
int32_t LocalPushDefinition::GetRaidOpenLocalId(int32_t index) {
  const auto& ids = RaidOpenIds();
  return index >= 0 && index < static_cast<int32_t>(ids.size()) ? ids[index] : 0;
}
// Slots 0, 1 and 2 give 110, 111 and 112; another index gives 0, which CancelSchedule and the
// setters skip.
int32_t LocalPushDefinition::GetInvestigationLocalId(int32_t index) { return index >= 0 && index <= 2 ? 110 + index : 0; }

// ---- manager ----

void LocalPushManager::Initialize() {
  sdk::push::LocalPush::Initialize();
  NotificationChannelOption channel;
  channel.channelId = LocalPushDefinition::PushChannelId;
  channel.channelName = Localization::Get("PushChannelName");
  AndroidLocalNotification::CreateNotificationChannel(channel);
}

void LocalPushManager::CancelSchedule(int32_t id) {
  if (id < 1) return;  // a window or slot without an id
  if (AndroidLocalNotification::GetSchedule(id)) AndroidLocalNotification::CancelSchedule(id);
}

void LocalPushManager::SetStaminaRecoveryPushSchedule() {
  constexpr int32_t id = LocalPushDefinition::LocalIdStaminaRecoveryMax;
  // The switch is tested before the master data, so turning the notification off cancels it even
  // while the data is not ready. The return below leaves a pending notification as it is.
  if (LocalPushSettings().StaminaRecoverNotificationFlag != 1) return CancelSchedule(id);
  if (!MasterDataDatabase::IsReadyFlag()) return;  // the maximum comes from the master data
  auto& player = PlayerManager::PlayerModel();
  if (LocalPushPlayerInfo() && player.Stamina() < player.StaminaMax()) {
    const int32_t remain = StaminaCalculator::GetAllStaminaUpRemainTime();
    CancelSchedule(id);
    if (remain < 0) return;  // unknown: nothing to tell
    // Recovery is a duration, so it is counted from the device's clock; raid starts, windows and
    // returns are server instants and are counted from the server's.
    LocalPushSchedule(id, "LocalPush_StaminaRecoveryTitle", Localization::Get("LocalPush_StaminaRecoveryText"),
                      LocalPushFireTime(LocalPushDeviceNowMs(), remain));
    return;
  }
  CancelSchedule(id);
}

void LocalPushManager::SetAPRecoveryPushSchedule() {
  constexpr int32_t id = LocalPushDefinition::LocalIdAPRecoveryMax;
  if (LocalPushSettings().ApRecoverNotificationFlag != 1) return CancelSchedule(id);
  if (!MasterDataDatabase::IsReadyFlag()) return;  // the raids come from the master data
  auto& player = PlayerManager::PlayerModel();
  if (player.AP() < player.APMax()) {
    const int64_t remain = RaidApCalculator::GetAllAPUpRemainTime();
    CancelSchedule(id);
    // The old notification is already gone here, so without a current raid none stays pending. AP
    // that fills exactly at the raid's end is still announced; with 1200 s to go and a raid ending
    // in 600 s nothing is scheduled.
    auto raid = RaidEventMasterRepository::GetCurrentRaidData();
    if (!raid || remain < 0) return;
    // The raid's end is a server time: compare on the server clock, whatever the device's says.
    if (int64_t{ServerTimeUtility::GetCurrentUnixTime()} + remain > raid->EndUnixtime()) return;
    LocalPushSchedule(id, "LocalPush_APRecoveryTitle", Localization::Get("LocalPush_APRecoveryText"),
                      LocalPushFireTime(LocalPushDeviceNowMs(), static_cast<double>(remain)));
    return;
  }
  CancelSchedule(id);
}

void LocalPushManager::SetRaidStartPushSchedule() {
  constexpr int32_t id = LocalPushDefinition::LocalIdRaidStart;
  if (LocalPushSettings().RaidStartNotificationFlag != 1) {
    CancelSchedule(id);
    return;
  }
  if (!MasterDataDatabase::IsReadyFlag()) return;
  const int32_t remain = RaidApCalculator::GetRaidStartRemainTime();
  CancelSchedule(id);
  if (remain < 0) return;  // -60: no raid starts later
  LocalPushSchedule(id, "LocalPush_RaidStartTitle", Localization::Get("LocalPush_RaidStartText"),
                    LocalPushFireTime(LocalPushServerNowMs(), remain));
}

void LocalPushManager::SetRaidOpenPushSchedule() {
  if (!MasterDataDatabase::IsReadyFlag()) return;
  const auto remains = RaidApCalculator::GetRaidOpenRemainTime();
  // Kept as a value instead of returning early: when the switch is off, the loop must still run to
  // cancel each window's id.
  const bool on = LocalPushSettings().RaidOpenNotificationFlag == 1;
  for (size_t i = 0; i < remains.size(); ++i) {
    const int32_t id = LocalPushDefinition::GetRaidOpenLocalId(static_cast<int32_t>(i));
    if (id < 1) continue;
    CancelSchedule(id);
    if (!on || remains[i] < 0) continue;
    LocalPushSchedule(id, "LocalPush_RaidOpenTitle", Localization::Get("LocalPush_RaidOpenText"),
                      LocalPushFireTime(LocalPushServerNowMs(), remains[i]));
  }
}

void LocalPushManager::SetInvestigationPushSchedule() {
  const auto returns = ResponseInvestigationTop::InvestigationReturnTimeList();
  if (returns.empty()) return;
  // Read once and used both to get the remaining seconds and to rebuild the fire time, so the two
  // cancel out and the notification lands on the return time itself.
  const int64_t nowMs = LocalPushServerNowMs();
  std::vector<InvestigationPushTextInfo> infos;
  for (int64_t t : returns)
    infos.push_back(
        {t == ResponseInvestigationTop::kMinTime ? -1.0 : static_cast<double>(t) - static_cast<double>(nowMs) / 1000.0, ""});
  // Holds slot indices ordered by return time, ties in slot order. Returns in 4000, 60 and 1000 s
  // give {1, 2, 0}: slots 1 and 0 get the first text, slot 2 the second. Empty and returned slots
  // are ranked too, so they also shift the alternation.
  std::vector<size_t> rank(infos.size());
  std::iota(rank.begin(), rank.end(), size_t{0});
  std::stable_sort(rank.begin(), rank.end(), [&](size_t a, size_t b) { return infos[a].RemainTime < infos[b].RemainTime; });
  for (size_t r = 0; r < rank.size(); ++r)
    infos[rank[r]].PushText =
        Localization::Get(r % 2 == 0 ? "LocalPush_InvestigationReturnText" : "LocalPush_InvestigationReturnText2");
  const bool on = LocalPushSettings().InvestigationNofiticationFlag == 1;
  for (size_t i = 0; i < infos.size(); ++i) {
    const int32_t id = LocalPushDefinition::GetInvestigationLocalId(static_cast<int32_t>(i));
    if (id < 1) continue;
    CancelSchedule(id);
    // A slot that is empty or already back has had its old notification cancelled above and gets
    // no new one.
    if (!on || infos[i].RemainTime <= 0) continue;
    LocalPushSchedule(id, "LocalPush_InvestigationReturnTitle", infos[i].PushText, LocalPushFireTime(nowMs, infos[i].RemainTime));
  }
}

void LocalPushManager::Update() {
  _updateTimer += engine::Time::deltaTime();
  // Exactly one second is not enough. The timer then restarts from zero, without carrying over the
  // excess.
  if (_updateTimer <= CheckInterval) return;
  _updateTimer = 0;
  CheckDueNotifications();
}

void LocalPushManager::CheckDueNotifications() {
  // Every input reads the master data: nothing runs before it is ready (during start-up and the
  // first download the master file may not exist yet).
  if (!MasterDataDatabase::IsReadyFlag()) return;
  const PlayerInfo* info = LocalPushPlayerInfo();
  // latestAP starts at 0, so the first check with any other AP also sets the schedule.
  if (info && info->BP != latestAP) {
    SetAPRecoveryPushSchedule();
    latestAP = info->BP;
  }
  auto& player = PlayerManager::PlayerModel();
  if (info) {
    const int32_t next = StaminaCalculator::GetStaminaUpRemainTime();
    // Full is about to be reached only when a single point is missing and that point is due within
    // two seconds. With two points missing, the next one does not fill the bar and the
    // notification stays.
    if (next >= 0 && player.StaminaMax() == player.Stamina() + 1 && next <= 2)
      CancelSchedule(LocalPushDefinition::LocalIdStaminaRecoveryMax);
    const int32_t nextAp = RaidApCalculator::GetAPUpRemainTime();
    if (nextAp >= 0 && player.APMax() == player.AP() + 1 && nextAp <= 2)
      CancelSchedule(LocalPushDefinition::LocalIdAPRecoveryMax);
  }
  const int32_t start = RaidApCalculator::GetRaidStartRemainTime();
  // The lower bound keeps out the negative value that means no raid starts later.
  if (start >= 0 && start <= 2) CancelSchedule(LocalPushDefinition::LocalIdRaidStart);
  const auto opens = RaidApCalculator::GetRaidOpenRemainTime();
  // A window without an id yields 0 here, which CancelSchedule ignores.
  for (size_t i = 0; i < opens.size(); ++i)
    if (opens[i] >= 0 && opens[i] <= 2) CancelSchedule(LocalPushDefinition::GetRaidOpenLocalId(static_cast<int32_t>(i)));
  const auto returns = ResponseInvestigationTop::InvestigationReturnTimeList();
  const double now = static_cast<double>(ServerTimeUtility::GetCurrentUnixTime());
  for (size_t i = 0; i < returns.size(); ++i) {
    if (returns[i] == ResponseInvestigationTop::kMinTime) continue;
    const double remain = static_cast<double>(returns[i]) - now;
    // Being strict, the limit of 3 takes in the whole seconds 0, 1 and 2, the same range as the
    // checks above.
    if (remain >= 0 && remain < LocalPushDefinition::AppActiveMonitoringSecond)
      CancelSchedule(LocalPushDefinition::GetInvestigationLocalId(static_cast<int32_t>(i)));
  }
}

}  // namespace Ludra
