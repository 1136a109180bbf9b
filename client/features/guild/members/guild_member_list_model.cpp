/*
 * Loads three lists of players over the API, sorts them and publishes each through a reactive
 * property. Requests made through Send share one busy flag, and a list answer is copied, sorted by
 * that list's current type and direction, then force-notified. Cancelling, accepting or rejecting
 * a player drops the one row locally, while a role change asks for the whole member list again.
 * The last member list received is also kept in a static vector, and the static role-limit checks
 * count seats there, so they are as fresh as the last successful member request.
 */
#include "client/features/guild/members/guild_member_list_model.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/info/guild_info_model.h"
#include "client/net/api/api_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
constexpr int32_t kGuildMemberLeader = 1, kGuildMemberSubLeader = 2, kGuildMemberElite = 3, kGuildMemberMember = 4;

// Sorts in place. An empty comparer leaves the order as it is.
template <class Record>
void GuildMemberListSort(std::vector<Record>& list, const GuildMemberComparer& comparer) {
  if (!comparer) return;
  // The three-way result becomes std::sort's less-than: only a negative number puts a before b, so
  // equal rows answer false both ways, as a strict weak ordering needs. std::sort is not stable,
  // so equal rows may change places between two sorts.
  std::sort(list.begin(), list.end(), [&comparer](const Record& a, const Record& b) {
    return comparer(IGuildMemberScrollCellCommonData::From(a), IGuildMemberScrollCellCommonData::From(b)) < 0;
  });
}

// Edits the shared vector itself, so whoever holds the same list pointer sees the row go too. The
// pointer does not change, which is why the notification is forced. A row without a player code
// matches nothing, and a list that has not arrived yet is left null.
template <class Record>
void GuildMemberListRemove(engine::rx::ReactiveProperty<GuildMemberListScreenModel::List<Record>>& property,
                           const std::string& code) {
  auto list = property.Value();
  if (!list) return;
  list->erase(std::remove_if(list->begin(), list->end(), [&code](const Record& r) { return r.PlayerCode == code; }), list->end());
  property.SetValueAndForceNotify(list);
}

// Goes straight to ApiManager with no callbacks, not through Send: the busy flag stays untouched
// and nobody hears whether it worked.
void GuildMemberListOffNotify(int32_t type) {
  RequestLegionOffnotify off;
  off.TypeList = std::vector<int32_t>{type};
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionOffnotify, ResponseLegionOffnotify>(
      std::move(off), nullptr, nullptr, true, nullptr));
}

// Without player data or a guild the lookup uses level 0. The callers take a null row to mean that
// no limited position is free.
std::shared_ptr<const MasterLegionLevel> GuildMemberListLevelRow() {
  const auto& data = DataManager::PlayerData();
  const int32_t level = data && data->PlayerInfo.LegionInfo ? data->PlayerInfo.LegionInfo->Level : 0;
  return MasterLegionLevelRepository::RetrieveByLegionLevel(level);
}

// Counts in the static copy, not in a model's MemberList, so it is 0 until a first member list has
// arrived.
int32_t GuildMemberListCount(int32_t role) {
  const auto& members = GuildMemberListScreenModel::LegionMemberInfos();
  return static_cast<int32_t>(
      std::count_if(members.begin(), members.end(), [role](const LegionMemberInfo& m) { return m.RoleType == role; }));
}
}  // namespace

GuildMemberListScreenModel::GuildMemberListScreenModel() {
  const auto& data = DataManager::PlayerData();
  // The two branches have different types, so this is a temporary optional copied from the player
  // data, kept alive by the reference. The notices are read once here; later changes to the player
  // data do not reach this model.
  const auto& notices = data ? data->PlayerInfo.LegionNotificationInfo : std::nullopt;
  InvitationNotice.SetValue(notices && notices->IsNotifyInvitationAsBool());
  ApplyMemberNotice.SetValue(notices && notices->IsNotifyApplyMemberAsBool());
}

// The destructor calls this again after an explicit Dispose; the empty alive_ then ends the second
// call at once.
void GuildMemberListScreenModel::Dispose() {
  if (!alive_) return;
  *alive_ = false;
  // Send's callbacks hold a weak_ptr to this flag, so dropping the one shared_ptr makes expired()
  // true for answers still on their way.
  alive_.reset();
  for (auto* p :
       {&isRequesting_, &AuthorizableRole, &AcceptableRequest, &memberAscending_, &invitingAscending_, &requestedAscending_})
    p->Dispose();
  MaxInvitingCount.Dispose();
  MaxRequestedCount.Dispose();
  MemberSortTypeValue.Dispose();
  InvitingSortType.Dispose();
  RequestedSortType.Dispose();
  MemberList.Dispose();
  InvitingList.Dispose();
  PendingMembers.Dispose();
}

// In this file only a successful RequestMemberList writes here. A refused one leaves the former
// rows, and the role limits keep counting them.
std::vector<LegionMemberInfo>& GuildMemberListScreenModel::LegionMemberInfos() {
  static engine::RunResetValue<std::vector<LegionMemberInfo>> members;
  return *members;
}

// Wraps a request with the busy flag and a lifetime check. The callbacks capture a raw this, so
// they must test alive before touching any member.
template <class Request, class Response, class Success>
void GuildMemberListScreenModel::Send(Request request, Success onSuccess, OnError onError) {
  isRequesting_.SetValue(true);
  std::weak_ptr<bool> alive = alive_;
  ApiManager::Instance()->Send(RequestDataFactory::Create<Request, Response>(
      std::move(request),
      [this, alive, onSuccess](const Response& r) {
        if (alive.expired()) return;
        // Lowered before onSuccess runs, because that callback may start another request, as a
        // role change does with its reload. In the other order the flag would read false while the
        // reload runs.
        isRequesting_.SetValue(false);
        onSuccess(r);
      },
      [this, alive, onError](int32_t code) {
        if (alive.expired()) return;
        isRequesting_.SetValue(false);
        Zel::Common::SafeCall(onError, code);
      },
      true, nullptr));
}

void GuildMemberListScreenModel::RequestMemberList(OnError onError) {
  RequestLegionMemberList request;
  LegionInfoConverter::SetSelfGuildId(request);
  Send<RequestLegionMemberList, ResponseLegionMemberList>(
      std::move(request),
      [this](const ResponseLegionMemberList& r) {
        // Both rights are set before the list is published, since the screen picks the kind of row
        // from AuthorizableRole when the list arrives.
        AuthorizableRole.SetValue(r.IsMemberAuthorizerAsBool());
        AcceptableRequest.SetValue(r.IsRequestJoinApproverAsBool());
        auto list =
            std::make_shared<std::vector<LegionMemberInfo>>(r.LegionMemberInfoList.value_or(std::vector<LegionMemberInfo>{}));
        GuildMemberListSort(*list, GetSortComparer(MemberSortTypeValue.Value(), memberAscending_.Value()));
        // Refreshed before the notification, so role menus opened from the new rows count the new
        // roles.
        LegionMemberInfos() = *list;
        MemberList.SetValueAndForceNotify(list);
      },
      [this, onError](int32_t code) {
        // An empty list rather than null, because the screen's start waits until MemberList is not
        // null and would otherwise wait for ever after a refusal.
        MemberList.SetValueAndForceNotify(std::make_shared<std::vector<LegionMemberInfo>>());
        Zel::Common::SafeCall(onError, code);
      });
}

// Unlike the member list, a refused request leaves InvitingList as it was, null included.
void GuildMemberListScreenModel::RequestInvitingList(OnError onError) {
  Send<RequestLegionInvitationInviterlist, ResponseLegionInvitationInviterlist>(
      RequestLegionInvitationInviterlist{},
      [this](const ResponseLegionInvitationInviterlist& r) {
        auto list = std::make_shared<std::vector<LegionInvitationInviterInfo>>(
            r.InviterInfoList.value_or(std::vector<LegionInvitationInviterInfo>{}));
        GuildMemberListSort(*list, GetSortComparer(InvitingSortType.Value(), invitingAscending_.Value()));
        // The maximum first: the count shown with the list reads both.
        MaxInvitingCount.SetValue(r.InvitationMaxCount);
        InvitingList.SetValueAndForceNotify(list);
      },
      std::move(onError));
  // The notice is cleared as soon as the request is sent, without waiting for its answer. With the
  // flag down, later calls send no second clearing.
  if (InvitationNotice.Value()) {
    GuildMemberListOffNotify(3);
    InvitationNotice.SetValue(false);
  }
}

void GuildMemberListScreenModel::RequestRequestedList(OnError onError) {
  Send<RequestLegionMemberPendingList, ResponseLegionMemberPendingList>(
      RequestLegionMemberPendingList{},
      [this](const ResponseLegionMemberPendingList& r) {
        auto list = std::make_shared<std::vector<LegionPendingMemberInfo>>(
            r.LegionPendingMemberInfoList.value_or(std::vector<LegionPendingMemberInfo>{}));
        GuildMemberListSort(*list, GetSortComparer(RequestedSortType.Value(), requestedAscending_.Value()));
        MaxRequestedCount.SetValue(r.RequestJoinCountMax);
        PendingMembers.SetValueAndForceNotify(list);
      },
      std::move(onError));
  if (ApplyMemberNotice.Value()) {
    GuildMemberListOffNotify(4);
    ApplyMemberNotice.SetValue(false);
  }
}

void GuildMemberListScreenModel::RequestCancelInviting(const std::string& playerCode, OnError onError) {
  RequestLegionInvitationCancel request;
  request.TargetPlayerCode = playerCode;
  Send<RequestLegionInvitationCancel, ResponseLegionInvitationCancel>(
      std::move(request),
      [this, playerCode](const ResponseLegionInvitationCancel&) { GuildMemberListRemove(InvitingList, playerCode); },
      std::move(onError));
}

// The accepted player only leaves the pending list here; they show up among the members with the
// next RequestMemberList.
void GuildMemberListScreenModel::RequestAcceptPendingMember(const std::string& playerCode, OnError onError) {
  RequestLegionApplyMemberAccept request;
  request.RequestPlayerCode = playerCode;
  Send<RequestLegionApplyMemberAccept, ResponseLegionApplyMemberAccept>(
      std::move(request),
      [this, playerCode](const ResponseLegionApplyMemberAccept&) { GuildMemberListRemove(PendingMembers, playerCode); },
      std::move(onError));
}

void GuildMemberListScreenModel::RequestRejectPendingMember(const std::string& playerCode, OnError onError) {
  RequestLegionApplyMemberRefuse request;
  request.RequestPlayerCode = playerCode;
  Send<RequestLegionApplyMemberRefuse, ResponseLegionApplyMemberRefuse>(
      std::move(request),
      [this, playerCode](const ResponseLegionApplyMemberRefuse&) { GuildMemberListRemove(PendingMembers, playerCode); },
      std::move(onError));
}

void GuildMemberListScreenModel::RequestUpdateAuthority(const std::string& playerCode, int32_t roleType, OnError onError) {
  RequestLegionMemberUpdateAuthority request;
  request.TargetPlayerCode = playerCode;
  request.TargetRoleType = roleType;
  // The same onError serves both steps, so it hears a refused role change as well as a reload that
  // fails afterwards.
  Send<RequestLegionMemberUpdateAuthority, ResponseLegionMemberUpdateAuthority>(
      std::move(request), [this, onError](const ResponseLegionMemberUpdateAuthority&) { RequestMemberList(onError); }, onError);
}

// Switching the direction or type does not sort by itself; one of these sort methods has to
// follow. A list that has not arrived yet is skipped.
void GuildMemberListScreenModel::SortMemberList() {
  if (auto list = MemberList.Value()) {
    GuildMemberListSort(*list, GetSortComparer(MemberSortTypeValue.Value(), memberAscending_.Value()));
    MemberList.SetValueAndForceNotify(list);
  }
}
void GuildMemberListScreenModel::SortInvitingMembers() {
  if (auto list = InvitingList.Value()) {
    GuildMemberListSort(*list, GetSortComparer(InvitingSortType.Value(), invitingAscending_.Value()));
    InvitingList.SetValueAndForceNotify(list);
  }
}
void GuildMemberListScreenModel::SortPendingMembers() {
  if (auto list = PendingMembers.Value()) {
    GuildMemberListSort(*list, GetSortComparer(RequestedSortType.Value(), requestedAscending_.Value()));
    PendingMembers.SetValueAndForceNotify(list);
  }
}

bool GuildMemberListScreenModel::CanChangeMemberSubLeader() {
  const auto row = GuildMemberListLevelRow();
  // Strictly fewer: with a maximum of 1 and one sub-leader, 1 < 1 is false and the seat is closed.
  return row && GuildMemberListCount(kGuildMemberSubLeader) < row->LegionPos1Max();
}

bool GuildMemberListScreenModel::CanChangeMemberElite() {
  const auto row = GuildMemberListLevelRow();
  return row && GuildMemberListCount(kGuildMemberElite) < row->LegionPos2Max();
}

// Example with current role 4, the sub-leader seat taken and an elite seat free: 1, 3 and 4 are
// collected, then 4 moves to the front, giving 4, 1, 3.
std::vector<int32_t> GuildMemberListScreenModel::GetPullDownRollType(int32_t currentRole) {
  std::vector<int32_t> offered;
  for (int32_t role : {kGuildMemberLeader, kGuildMemberSubLeader, kGuildMemberElite, kGuildMemberMember}) {
    if (role == kGuildMemberSubLeader && role != currentRole && !CanChangeMemberSubLeader()) continue;
    if (role == kGuildMemberElite && role != currentRole && !CanChangeMemberElite()) continue;
    offered.push_back(role);
  }
  // The current role first, the rest in their order.
  auto it = std::find(offered.begin(), offered.end(), currentRole);
  // Rotating by one element keeps the others in order, where a swap would not: 1, 2, 3, 4 with 4
  // current becomes 4, 1, 2, 3. A rookie's role is not in the list, so nothing moves.
  if (it != offered.end()) std::rotate(offered.begin(), it, it + 1);
  return offered;
}

}  // namespace Ludra
