#pragma once
// The member list screen's model: the guild's members, the players it invited and those who asked
// to join, each list with its own sort; the requests that change roles, take back invitations and
// answer join requests; and the role menu's rules under the level's position limits.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/features/guild/members/guild_member_sort.h"
#include "client/net/messages/guild.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GuildMemberListScreenModel : public ScreenModelBase {
 public:
  template <class T>
  using List = std::shared_ptr<std::vector<T>>;

  GuildMemberListScreenModel();
  ~GuildMemberListScreenModel() override { Dispose(); }

  const engine::rx::ReactiveProperty<bool>& IsRequesting() const { return isRequesting_; }
  engine::rx::ReactiveProperty<bool> AuthorizableRole{false}, AcceptableRequest{false};
  engine::rx::ReactiveProperty<int32_t> MaxInvitingCount{0}, MaxRequestedCount{0};
  engine::rx::ReactiveProperty<MemberSortType> MemberSortTypeValue{MemberSortType::RoleType};
  engine::rx::ReactiveProperty<MemberSortType> InvitingSortType{MemberSortType::GuildPoint};
  engine::rx::ReactiveProperty<MemberSortType> RequestedSortType{MemberSortType::GuildPoint};
  const engine::rx::ReactiveProperty<bool>& MemberSortAscending() const { return memberAscending_; }
  const engine::rx::ReactiveProperty<bool>& InvitingSortAscending() const { return invitingAscending_; }
  const engine::rx::ReactiveProperty<bool>& RequestedSortAscending() const { return requestedAscending_; }
  // Each keeps (and gives a new subscriber) its latest list; null until the first arrives.
  engine::rx::ReactiveProperty<List<LegionMemberInfo>> MemberList;
  engine::rx::ReactiveProperty<List<LegionInvitationInviterInfo>> InvitingList;
  engine::rx::ReactiveProperty<List<LegionPendingMemberInfo>> PendingMembers;
  engine::rx::ReactiveProperty<bool> InvitationNotice{false}, ApplyMemberNotice{false};

  using OnError = std::function<void(int32_t)>;
  // A refused member list leaves an empty one before the error is told.
  void RequestMemberList(OnError onError);
  void RequestInvitingList(OnError onError);
  void RequestRequestedList(OnError onError);
  void RequestCancelInviting(const std::string& playerCode, OnError onError);
  void RequestAcceptPendingMember(const std::string& playerCode, OnError onError);
  void RequestRejectPendingMember(const std::string& playerCode, OnError onError);
  // Reloads the members once the server has changed the role.
  void RequestUpdateAuthority(const std::string& playerCode, int32_t roleType, OnError onError);
  void SwitchMemberSortAscending() { memberAscending_.SetValue(!memberAscending_.Value()); }
  void SwitchInvitingSortAscending() { invitingAscending_.SetValue(!invitingAscending_.Value()); }
  void SwitchRequestedSortAscending() { requestedAscending_.SetValue(!requestedAscending_.Value()); }
  void SortMemberList();
  void SortInvitingMembers();
  void SortPendingMembers();
  static GuildMemberComparer GetSortComparer(MemberSortType type, bool ascending) {
    return GuildMemberComparers::GetSortComparer(static_cast<int32_t>(type), ascending);
  }
  void Dispose();

  // The last member list received, for the role limits (outlives the screen).
  static std::vector<LegionMemberInfo>& LegionMemberInfos();
  // Fewer sub-leaders (elites) than the guild level's `LegionPos1Max` (`LegionPos2Max`).
  static bool CanChangeMemberSubLeader();
  static bool CanChangeMemberElite();
  // The roles a member's menu offers: the current one first, then leader, sub-leader, elite,
  // member (never rookie), without a full position unless it is the current one.
  static std::vector<int32_t> GetPullDownRollType(int32_t currentRole);
  // Only the last row of a list of four or more opens its menu upwards.
  static bool IsLastCell(size_t index, size_t count) { return index > 2 && index + 1 == count; }

 private:
  template <class Request, class Response, class Success>
  void Send(Request request, Success onSuccess, OnError onError);
  engine::rx::ReactiveProperty<bool> isRequesting_{false};
  engine::rx::ReactiveProperty<bool> memberAscending_{false}, invitingAscending_{false}, requestedAscending_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Ludra
