/*
 * Builds the raid and marathon requests and returns steps that send them. Most go through
 * ApiClientPattern::SuccessOnly, while raid information and raid ranking run the API manager's
 * send sequence through the local Nested helper. The one function that sends nothing is the
 * episode lookup, which searches the player data already held by the client.
 */
#include "client/protocol/clients/raid_event_api_utility.h"

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_manager.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {
namespace {

// Runs the API manager's own send sequence nested: ends when the exchange has finished,
// whatever its result.
template <class TReq, class TRes>
engine::Steps Nested(std::function<void(const TRes&)> callback) {
  // The callback is wrapped so that the handler owns a copy of it. The request is default-built,
  // so this helper suits only messages that need no arguments.
  auto rd = RequestDataFactory::Create<TReq, TRes>(
      TReq{}, [callback](const TRes& r) { Zel::Common::SafeCall(callback, r); }, nullptr, true, nullptr);
  // Both the request data and the send steps are locals of this coroutine, so they stay alive in
  // its frame while it is suspended at the yield below.
  engine::Steps send = ApiManager::Instance()->SendEnumerator(rd);
  co_yield send;
}

}  // namespace

// Unlike the information and ranking requests, this one takes the shared success-only route and
// not Nested.
engine::Steps RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator(Callback<ResponseRaidTop> callback) {
  return ApiClientPattern::SuccessOnly<RequestRaidTop, ResponseRaidTop>({}, std::move(callback));
}

engine::Steps RaidEventApiUtility::RequestRaidStart(int32_t useBP, int32_t rank, int32_t partyNo,
                                                    Callback<ResponseRaidStart> callback) {
  // The Ludra:: prefix is needed: inside this class the plain name finds the member function
  // RequestRaidStart, not the message type. The other qualified request types below are written so
  // for the same reason.
  Ludra::RequestRaidStart request;
  // The caller's useBP is sent as the cost of the start, unchanged and without a check against
  // what the player has.
  request.CostBP = useBP;
  request.Rank = rank;
  request.PartyNo = partyNo;
  return ApiClientPattern::SuccessOnly<Ludra::RequestRaidStart, ResponseRaidStart>(std::move(request), std::move(callback));
}

// Damage is a 64-bit parameter, so a total such as 3,000,000,000, which is above the 32-bit limit
// of 2,147,483,647, reaches this function intact.
engine::Steps RaidEventApiUtility::RequestRaidEnd(int64_t damage, BattleInfo battleInfo, Callback<ResponseRaidEnd> callback) {
  Ludra::RequestRaidEnd request;
  request.Damage = damage;
  request.BattleInfo = std::move(battleInfo);
  return ApiClientPattern::SuccessOnly<Ludra::RequestRaidEnd, ResponseRaidEnd>(std::move(request), std::move(callback));
}

engine::Steps RaidEventApiUtility::RequestLimitedEventRaidInfoEnumerator(Callback<ResponseRaidInfo> callback) {
  return Nested<RequestRaidInfo, ResponseRaidInfo>(std::move(callback));
}

engine::Steps RaidEventApiUtility::RequestLimitedEventRaidRankingEnumerator(Callback<ResponseRaidRanking> callback) {
  return Nested<RequestRaidRanking, ResponseRaidRanking>(std::move(callback));
}

// The reward is named by raid id and rank together, while the join reward below is asked for by
// rank alone.
engine::Steps RaidEventApiUtility::RequestReadRankingReward(int32_t raidId, int32_t rank,
                                                            Callback<ResponseReadRankingReward> callback) {
  Ludra::RequestReadRankingReward request;
  request.RaidId = raidId;
  request.Rank = rank;
  return ApiClientPattern::SuccessOnly<Ludra::RequestReadRankingReward, ResponseReadRankingReward>(std::move(request),
                                                                                                   std::move(callback));
}

engine::Steps RaidEventApiUtility::RequestRaidReadJoinReward(int32_t rank, Callback<ResponseRaidReadJoinReward> callback) {
  Ludra::RequestRaidReadJoinReward request;
  request.Rank = rank;
  return ApiClientPattern::SuccessOnly<Ludra::RequestRaidReadJoinReward, ResponseRaidReadJoinReward>(std::move(request),
                                                                                                     std::move(callback));
}

engine::Steps RaidEventApiUtility::RequestRaidPlaying(Callback<ResponseRaidPlaying> callback) {
  return ApiClientPattern::SuccessOnly<Ludra::RequestRaidPlaying, ResponseRaidPlaying>({}, std::move(callback));
}

// A linear search in list order, so with duplicate episode ids the earlier model wins. Entries are
// dereferenced without a test, so the list must hold no null models. The caller shares ownership
// of the result and must handle null when the id is not found.
std::shared_ptr<RaidEventEpisodeInfoModel> RaidEventApiUtility::GetEpisodeInfo(int32_t episodeId) {
  for (auto& model : PlayerDataAccessor::GetRaidEventEpisodeInfoModelList())
    if (model->EpisodeId() == episodeId) return model;
  return nullptr;
}

// The limited event id comes from the caller and is not checked here, so an id that does not fit
// is left for the server to refuse.
engine::Steps MarathonRankingApi::RequestLimitedEventMarathonTopEnumerator(
    int32_t limitedEventId, std::function<void(const ResponseLimitedEventMarathonTop&)> callback) {
  RequestLimitedEventMarathonTop request;
  request.LimitedEventId = limitedEventId;
  return ApiClientPattern::SuccessOnly<RequestLimitedEventMarathonTop, ResponseLimitedEventMarathonTop>(std::move(request),
                                                                                                        std::move(callback));
}

// Success is the sole outcome passed on, so a caller that must react to a failed ranking request
// has to notice that its callback did not run by the time the steps ended.
engine::Steps MarathonRankingApi::RequestLimitedEventMarathonRankingEnumerator(
    int32_t limitedEventId, std::function<void(const ResponseLimitedEventMarathonRanking&)> callback) {
  RequestLimitedEventMarathonRanking request;
  request.LimitedEventId = limitedEventId;
  return ApiClientPattern::SuccessOnly<RequestLimitedEventMarathonRanking, ResponseLimitedEventMarathonRanking>(
      std::move(request), std::move(callback));
}

}  // namespace Ludra
