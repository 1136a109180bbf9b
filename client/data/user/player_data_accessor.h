#pragma once
// The read side of the player's data: currencies, counts and tickets, and the arithmetic of
// points that recover over time.
#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/messages/shared.records.h"

namespace Ludra {

// Points that recover one per `_recoverSecPer1pts` seconds. Times are 64-bit throughout; only
// the wire carries 32-bit values.
class RecoveryPointCalculator {
 public:
  void SetRecoverSecPer1pts(int32_t s) { _recoverSecPer1pts = s; }
  int32_t RecoverSecPer1pts() const { return _recoverSecPer1pts; }
  // nowPts plus the points recovered since lastHealTime, clamped to 0..maxPts; 0 without a rate.
  int64_t GetPts(int64_t nowPts, int64_t maxPts, int64_t serverClock, int64_t lastHealTime) const;
  // Seconds until the next point; -1 without a rate.
  int64_t GetPtsUpRemainTime(int64_t serverClock, int64_t lastHealTime) const;
  // Seconds until full; 0 when already full or past.
  int64_t GetAllPtsUpRemainTime(int64_t nowPts, int64_t maxPts, int64_t serverClock, int64_t lastHealTime) const;
  static int64_t GetRangeCheckPts(int64_t val, int64_t max);

 private:
  int32_t _recoverSecPer1pts = 0;
};

// A raid event's view of one main episode record of the player.
struct RaidEventEpisodeInfoModel {
  int32_t EpisodeId = -1;
};

class PlayerDataAccessor {
 public:
  static constexpr int32_t _APMax = 6;
  bool HasExpBoost = false;  // set by the login

  // Plain reads of the player's info (neutral values before any).
  std::string PlayerName() const;
  int32_t Level() const;  // -1 without player info
  int32_t Money() const;
  int32_t FriendPoint() const;
  int32_t Stone() const;  // paid + free, 0 without stones
  int32_t VipClass() const;
  int64_t ExpBoostExpireTime() const;
  bool IsExpBoosting() const;
  // 1..3 as held, otherwise 99.
  int32_t AgeType() const;

  int32_t GetGachaTicketCountFromTicketId(int32_t id) const;
  int32_t GetEventGachaTicketCountFromTicketId(int32_t id) const;
  int32_t GoldTicketCount() const { return GetGachaTicketCountFromTicketId(3); }
  int32_t SilverTicketCount() const { return GetGachaTicketCountFromTicketId(2); }
  int32_t BronzeTicketCount() const { return GetGachaTicketCountFromTicketId(1); }
  int32_t GetQuestKeyCount(int32_t id) const;
  int32_t GetApRecoverItemCount(int32_t itemId) const;
  bool IsGotAchievement(int32_t id) const;

  bool ItemExists(ItemType type, int32_t id) const;
  int64_t GetHaveCount(ItemType type, int32_t id) const;

  // One model per main episode record of the player, in list order.
  static std::vector<RaidEventEpisodeInfoModel> GetRaidEventEpisodeInfoModelList();
};

}  // namespace Ludra
