#include "client/net/messages/shared_records.h"

#include <chrono>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"

namespace Ludra {

auto SharedRecordServices::Localize() -> engine::Hook<std::string(const std::string&)>& {
  static engine::Hook<std::string(const std::string&)> fn = [](const std::string& key) { return key; };
  return fn;
}
auto SharedRecordServices::CurrentServerUnixTime() -> engine::Hook<int64_t()>& {
  static engine::Hook<int64_t()> fn = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  return fn;
}
auto SharedRecordServices::GuildChatConnect() -> engine::Hook<void(bool)>& {
  static engine::Hook<void(bool)> fn;
  return fn;
}

std::string GuildRoleNames::RoleTypeAsString(int32_t roleType) {
  static const char* const kKeys[] = {"GuildRoleLeader", "GuildRoleSubLeader", "GuildRoleElite", "GuildRoleMember",
                                      "GuildRoleRookie"};
  if (roleType < 1 || roleType > 5) return "";
  return SharedRecordServices::Localize()(kKeys[roleType - 1]);
}

std::string LegionInfo::GetGuildRoleNameByType(int32_t roleType) {
  if (roleType < 1 || roleType > 5) {
    Zel::Common::DebugLog::LogError("GetGuildRoleNameByType: unknown role type " + std::to_string(roleType));
    return "";
  }
  return GuildRoleNames::RoleTypeAsString(roleType);
}

bool LegionInfo::IsGuildDeleteNotPenalty() const {
  int64_t now = SharedRecordServices::CurrentServerUnixTime()();
  return now - static_cast<int64_t>(JoinTime) >= int64_t{GUILD_DELETE_NOT_PENALTY_DAY} * 24 * 60 * 60;
}

bool PlayerInfo::IsShowBadgeByItem(int32_t itemType, int32_t itemId) const {
  if (!TicketInfoList) return false;
  for (const TicketInfo& t : *TicketInfoList)
    if (t.ItemType == itemType && t.ItemId == itemId) return t.IsShowBadge();
  return false;
}

bool PlayerInfo::ExistsShowBadgeItem() const {
  if (!TicketInfoList) return false;
  for (const TicketInfo& t : *TicketInfoList)
    if (t.IsShowBadge()) return true;
  return false;
}

void PlayerInfo::Set(const PlayerInfo& newer) {
  // Numbers take the newer value unless it was not received; texts unless absent.
  auto numbers = [&](int32_t PlayerInfo::*m) {
    if (newer.*m != -1) this->*m = newer.*m;
  };
  for (auto m : {&PlayerInfo::Money,
                 &PlayerInfo::FriendPoint,
                 &PlayerInfo::Exp,
                 &PlayerInfo::ExpBoostExpireTime,
                 &PlayerInfo::Level,
                 &PlayerInfo::MissionRank,
                 &PlayerInfo::Stamina,
                 &PlayerInfo::StaminaUpdateTime,
                 &PlayerInfo::RegisterTime,
                 &PlayerInfo::LoginAccumCount,
                 &PlayerInfo::LoginContinueCount,
                 &PlayerInfo::TutorialPassTime,
                 &PlayerInfo::TutorialStep,
                 &PlayerInfo::OpenedStoryId,
                 &PlayerInfo::EquipmentLimit,
                 &PlayerInfo::PurchaseEquipmentLimit,
                 &PlayerInfo::SupporterCount,
                 &PlayerInfo::UnitCount,
                 &PlayerInfo::AchievementId,
                 &PlayerInfo::LastUsedLeaderUnitId,
                 &PlayerInfo::AgeType,
                 &PlayerInfo::AgeTypeLastConfirm,
                 &PlayerInfo::BP,
                 &PlayerInfo::BPUpdateTime,
                 &PlayerInfo::PresentCount,
                 &PlayerInfo::PresentFirstPeriodTime,
                 &PlayerInfo::InformationUpdateTime,
                 &PlayerInfo::MissionStatus,
                 &PlayerInfo::MessageUnreadCount,
                 &PlayerInfo::MessageFirstPeriodTime,
                 &PlayerInfo::IsNotifyMessage,
                 &PlayerInfo::StoneSaleFlg,
                 &PlayerInfo::SupporterNoticeFlag})
    numbers(m);
  if (newer.PlayerName) PlayerName = newer.PlayerName;
  if (newer.Comment) Comment = newer.Comment;
  // These follow the newer record even when it has none.
  SingleQuestButtonMessageInfoList = newer.SingleQuestButtonMessageInfoList;
  SingleQuestButtonMessageInfo = newer.SingleQuestButtonMessageInfo;
  LegionInfo = newer.LegionInfo;
  LegionNotificationInfo = newer.LegionNotificationInfo;
  Zel::Common::SafeCall(SharedRecordServices::GuildChatConnect(), BelongToGuild());
  TicketInfoList = newer.TicketInfoList;
}

}  // namespace Ludra
