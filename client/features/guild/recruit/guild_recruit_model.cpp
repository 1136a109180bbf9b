/*
 * Builds guild search requests, asks the server for the three recruit lists, sends the join,
 * approve, reject and cancel actions, and publishes the lists through reactive properties. List
 * and action requests go through GuildRecruitSend, whose callbacks run only while the model's
 * alive_ token exists, because the list callbacks capture the model by raw pointer. An answer
 * becomes a new const list, level-sorted for the search and requesting lists, and is
 * force-notified to subscribers. The actions change no list or count here; their callers learn the
 * outcome from callbacks. Dispose drops the token first, so answers arriving later are ignored.
 */
#include "client/features/guild/recruit/guild_recruit_model.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"

namespace Ludra {

GuildSearchCondition::GuildSearchCondition(int32_t approvalType, std::optional<int32_t> playerLevelLimit,
                                           bool isAddConditionPlayerLevel, std::vector<int32_t> policyTagIds)
    : approvalType_(approvalType), playerLevelLimit_(playerLevelLimit), isAddConditionPlayerLevel_(isAddConditionPlayerLevel),
      policyTagIds_(std::move(policyTagIds)) {
  // Sorted ids make equality and Hash independent of the order in which tags were picked: {5, 2}
  // and {2, 5} give the same condition.
  std::sort(policyTagIds_.begin(), policyTagIds_.end());
}

bool GuildSearchCondition::IsEmpty() const {
  return approvalType_ == static_cast<int32_t>(GuildSearchApprovalType::All) && !playerLevelLimit_ && policyTagIds_.empty();
}

bool GuildSearchCondition::operator==(const GuildSearchCondition& o) const {
  return approvalType_ == o.approvalType_ && playerLevelLimit_ == o.playerLevelLimit_ && policyTagIds_ == o.policyTagIds_;
}

// Mixes the same three values that operator== compares, so equal conditions hash alike. For
// approval 1, level 30 and tag 2: 33 ^ 30 = 63, then 2 ^ (63 * 33) = 2077. An absent level hashes
// like level 0 although the two compare unequal. Unsigned arithmetic lets the products wrap
// without undefined behaviour.
int32_t GuildSearchCondition::Hash() const {
  uint32_t h = static_cast<uint32_t>(approvalType_) * 33u ^ static_cast<uint32_t>(playerLevelLimit_.value_or(0));
  for (int32_t tag : policyTagIds_) h = static_cast<uint32_t>(tag) ^ (h * 33u);
  return static_cast<int32_t>(h);
}

RequestLegionList BuildGuildSearchRequest(const std::shared_ptr<const GuildSearchCondition>& condition) {
  RequestLegionList r;
  // No condition and an empty one both send the request with its fields as default-constructed.
  if (!condition || condition->IsEmpty()) return r;
  r.ApprovalType = condition->ApprovalType();
  if (condition->IsAddConditionPlayerLevel()) {
    r.AddConditionPlayerLevel = 1;
    r.PlayerLowerLevel = condition->PlayerLevelLimit().value_or(0);
  } else {
    // With the flag off, a level held by the condition is not copied into the request.
    r.AddConditionPlayerLevel = 0;
  }
  r.LegionTagIdList = condition->PolicyTagIds();
  return r;
}

GuildRecruitListScreenModel::GuildRecruitListScreenModel() {
  const auto& data = DataManager::PlayerData();
  // Without player data or notification info the notice is false; the checks run in this order so
  // that neither null pointer is read.
  InvitationNotice.SetValue(data && data->PlayerInfo.LegionNotificationInfo &&
                            data->PlayerInfo.LegionNotificationInfo->IsNotifyInvitationAsBool());
}

void GuildRecruitListScreenModel::Dispose() {
  // The token is gone after the first call, so a second one returns here. Callbacks hold it only
  // weakly, and resetting it before the properties are disposed keeps a late answer from writing
  // to them.
  if (!alive_) return;
  *alive_ = false;
  alive_.reset();
  SearchResult.Dispose();
  InvitedToGuilds.Dispose();
  RequestingGuilds.Dispose();
  RequestingCount.Dispose();
  InvitedCount.Dispose();
  LevelSortDescending.Dispose();
  SearchCondition.Dispose();
  InvitationNotice.Dispose();
}

void GuildRecruitListScreenModel::ChangeLevelSort() {
  const std::optional<bool> now = LevelSortDescending.Value();
  // Cycles from no sort to descending, to ascending, and back to no sort.
  LevelSortDescending.SetValue(!now ? std::optional<bool>(true) : *now ? std::optional<bool>(false) : std::nullopt);
}

// Takes the list by value, so sorting never alters a list already published. No direction leaves
// the order as passed in; std::sort does not promise to keep the order of guilds that compare
// equal.
std::vector<LegionProfileInfo> GuildRecruitListScreenModel::SortedByLevel(std::vector<LegionProfileInfo> list,
                                                                          std::optional<bool> descending) {
  if (descending)
    std::sort(list.begin(), list.end(),
              *descending ? LegionProfileInfo::CompareLevelDescending : LegionProfileInfo::CompareLevelAscending);
  return list;
}

namespace {
// Callers name both types explicitly, since Response cannot be deduced from a lambda. The weak
// copy of the token does not prolong the model's life; once it expires, success and error are both
// dropped silently.
template <class Request, class Response>
void GuildRecruitSend(Request request, const std::shared_ptr<bool>& aliveNow, std::function<void(const Response&)> onSuccess,
                      std::function<void(int32_t)> onError) {
  std::weak_ptr<bool> alive = aliveNow;
  ApiManager::Instance()->Send(RequestDataFactory::Create<Request, Response>(
      std::move(request),
      [alive, onSuccess](const Response& r) {
        if (!alive.expired() && onSuccess) onSuccess(r);
      },
      [alive, onError](int32_t code) {
        if (!alive.expired()) Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}
bool GuildRecruitBelongs() {
  const auto& data = DataManager::PlayerData();
  return data && data->PlayerInfo.BelongToGuild();
}
GuildRecruitListScreenModel::List GuildRecruitShared(std::vector<LegionProfileInfo> list) {
  return std::make_shared<const std::vector<LegionProfileInfo>>(std::move(list));
}
}  // namespace

void GuildRecruitListScreenModel::RequestSearchGuilds(std::function<void(int32_t)> onError) {
  GuildRecruitSend<RequestLegionList, ResponseLegionList>(
      BuildGuildSearchRequest(SearchCondition.Value()), alive_,
      [this](const ResponseLegionList& r) {
        // The condition is read when sending but the sort direction only here, so a sort changed
        // while waiting still applies. A missing list counts as empty, and subscribers are still
        // notified.
        SearchResult.SetValueAndForceNotify(GuildRecruitShared(
            SortedByLevel(r.LegionProfileInfoList.value_or(std::vector<LegionProfileInfo>{}), LevelSortDescending.Value())));
        RequestingCount.SetValue(r.PlayerRequestJoinCount);
      },
      std::move(onError));
}

void GuildRecruitListScreenModel::SortSearchResult() {
  // Reorders the list already held without a new request; before the first answer there is nothing
  // to sort.
  if (SearchResult.Value())
    SearchResult.SetValueAndForceNotify(GuildRecruitShared(SortedByLevel(*SearchResult.Value(), LevelSortDescending.Value())));
}

void GuildRecruitListScreenModel::RequestInvitedToGuilds(std::function<void(int32_t)> onError) {
  GuildRecruitSend<RequestLegionInvitationInviteelist, ResponseLegionInvitationInviteelist>(
      RequestLegionInvitationInviteelist{}, alive_,
      [this](const ResponseLegionInvitationInviteelist& r) {
        auto list = r.LegionProfileInfoList.value_or(std::vector<LegionProfileInfo>{});
        // The count is set before the list, so a subscriber to the list already reads the matching
        // count. This list keeps the order of the answer.
        InvitedCount.SetValue(static_cast<int32_t>(list.size()));
        InvitedToGuilds.SetValueAndForceNotify(GuildRecruitShared(std::move(list)));
      },
      std::move(onError));
  // The invitation notice is read as soon as the list is asked for.
  if (InvitationNotice.Value()) {
    RequestLegionOffnotify off;
    off.TypeList = std::vector<int32_t>{3};
    ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionOffnotify, ResponseLegionOffnotify>(
        std::move(off), nullptr, nullptr, true, nullptr));
    // Cleared without waiting for either answer, so the next call does not send the off request
    // again.
    InvitationNotice.SetValue(false);
  }
}

void GuildRecruitListScreenModel::RequestRequestingGuilds(std::function<void(int32_t)> onError) {
  GuildRecruitSend<RequestLegionApplyMemberList, ResponseLegionApplyMemberList>(
      RequestLegionApplyMemberList{}, alive_,
      [this](const ResponseLegionApplyMemberList& r) {
        auto list =
            SortedByLevel(r.LegionProfileInfoList.value_or(std::vector<LegionProfileInfo>{}), LevelSortDescending.Value());
        // Must precede the std::move below, which leaves the list unfit for counting.
        RequestingCount.SetValue(static_cast<int32_t>(list.size()));
        RequestingGuilds.SetValueAndForceNotify(GuildRecruitShared(std::move(list)));
      },
      std::move(onError));
}

void GuildRecruitListScreenModel::SortRequestingGuilds() {
  if (RequestingGuilds.Value())
    RequestingGuilds.SetValueAndForceNotify(
        GuildRecruitShared(SortedByLevel(*RequestingGuilds.Value(), LevelSortDescending.Value())));
}

void GuildRecruitListScreenModel::RequestJoinGuild(int32_t guildId, std::function<void(bool)> onSuccess,
                                                   std::function<void(int32_t)> onError) {
  RequestLegionApplyMemberRequest r;
  r.LegionId = guildId;
  GuildRecruitSend<RequestLegionApplyMemberRequest, ResponseLegionApplyMemberRequest>(
      std::move(r), alive_,
      [onSuccess](const ResponseLegionApplyMemberRequest&) { Zel::Common::SafeCall(onSuccess, GuildRecruitBelongs()); },
      std::move(onError));
}

void GuildRecruitListScreenModel::RequestApproveInvitation(int32_t guildId, std::function<void(bool)> onSuccess,
                                                           std::function<void(int32_t)> onError) {
  RequestLegionInvitationAccept r;
  r.LegionId = guildId;
  GuildRecruitSend<RequestLegionInvitationAccept, ResponseLegionInvitationAccept>(
      std::move(r), alive_,
      [onSuccess](const ResponseLegionInvitationAccept&) { Zel::Common::SafeCall(onSuccess, GuildRecruitBelongs()); },
      std::move(onError));
}

void GuildRecruitListScreenModel::RequestRejectInvitation(int32_t guildId, std::function<void()> onSuccess,
                                                          std::function<void(int32_t)> onError) {
  RequestLegionInvitationReject r;
  r.LegionId = guildId;
  GuildRecruitSend<RequestLegionInvitationReject, ResponseLegionInvitationReject>(
      std::move(r), alive_, [onSuccess](const ResponseLegionInvitationReject&) { Zel::Common::SafeCall(onSuccess); },
      std::move(onError));
}

void GuildRecruitListScreenModel::RequestCancel(int32_t guildId, std::function<void()> onSuccess,
                                                std::function<void(int32_t)> onError) {
  RequestLegionApplyMemberCancel r;
  r.LegionId = guildId;
  GuildRecruitSend<RequestLegionApplyMemberCancel, ResponseLegionApplyMemberCancel>(
      std::move(r), alive_, [onSuccess](const ResponseLegionApplyMemberCancel&) { Zel::Common::SafeCall(onSuccess); },
      std::move(onError));
}

}  // namespace Ludra
