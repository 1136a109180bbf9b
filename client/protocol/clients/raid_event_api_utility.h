#pragma once
// Raid event and marathon end points. Callbacks hear only of success; every sequence ends on
// every outcome (the raid information and ranking once the exchange has finished).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "client/data/user/data_manager.h"
#include "client/data/user/episode_info_models.h"
#include "client/net/messages/event.records.h"
#include "engine/steps.h"

namespace Ludra {

class RaidEventApiUtility {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  static engine::Steps RequestLimitedEventRaidTopEnumerator(Callback<ResponseRaidTop> callback);
  static engine::Steps RequestRaidStart(int32_t useBP, int32_t rank, int32_t partyNo, Callback<ResponseRaidStart> callback);
  static engine::Steps RequestRaidEnd(int64_t damage, BattleInfo battleInfo, Callback<ResponseRaidEnd> callback);
  static engine::Steps RequestLimitedEventRaidInfoEnumerator(Callback<ResponseRaidInfo> callback);
  static engine::Steps RequestLimitedEventRaidRankingEnumerator(Callback<ResponseRaidRanking> callback);
  static engine::Steps RequestReadRankingReward(int32_t raidId, int32_t rank, Callback<ResponseReadRankingReward> callback);
  static engine::Steps RequestRaidReadJoinReward(int32_t rank, Callback<ResponseRaidReadJoinReward> callback);
  static engine::Steps RequestRaidPlaying(Callback<ResponseRaidPlaying> callback);
  // The first of the player's raid episode models for `episodeId`, or null.
  static std::shared_ptr<RaidEventEpisodeInfoModel> GetEpisodeInfo(int32_t episodeId);
};

class MarathonRankingApi {
 public:
  static engine::Steps RequestLimitedEventMarathonTopEnumerator(
      int32_t limitedEventId, std::function<void(const ResponseLimitedEventMarathonTop&)> callback);
  static engine::Steps RequestLimitedEventMarathonRankingEnumerator(
      int32_t limitedEventId, std::function<void(const ResponseLimitedEventMarathonRanking&)> callback);
};

}  // namespace Ludra
