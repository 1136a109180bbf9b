#pragma once
// Records that many responses share: the player's profile with the records nested in it, and the
// reward records of draws, quest results, presents and exchanges.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/protocol/messages/server_record.h"

namespace Ludra {

enum class ItemType : int32_t {
  Unit = 2, Equipment = 3, Money = 4, FriendPoint = 5, FreeStone = 6, PaidStone = 7, MainEpisode = 8,
  Stamina = 9, UnitUpgradeMaterial = 10, UnitLimitBreakMaterial = 11, UnitLimitBreakCrystal = 12,
  SkillUpgradeMaterial = 13, SkillLimitBreakMaterial = 14, GachaTicket = 15, EquipmentLimitExtend = 16,
  PaidExtraStone = 17, Vip = 18, Achevement = 19, CharacterEpisode = 21, LimitedEventPointItem = 23, Medal = 25,
  QuestUnlockKeyItem = 26, EventGachaTicket = 35, ExpBoost = 36, InvestigationItem = 38, ExchangeTicket = 39,
  GuildEmbremFrame = 40, GuildEmbremColor = 41, GuildEmbremSymbol = 42, GuildStamp = 43, GuildExp = 44,
  GuildPoint = 45
};
enum class AgeType : int32_t { Under16 = 1, Over16AndUnder20 = 2, Over20 = 3, None = 99 };
enum class GuildMemberRoleTypeEnum : int32_t { Leader = 1, SubLeader = 2, Elite = 3, Member = 4, Rookie = 5 };

// What these records need from the rest of the client. The defaults stand in until the
// localisation table, the server clock and the guild chat are wired in.
struct SharedRecordServices {
  // Localisation key -> display text (default: the key itself).
  static std::function<std::string(const std::string&)>& Localize();
  // The server's current Unix time in seconds (default: the device clock).
  static std::function<int64_t()>& CurrentServerUnixTime();
  // Told after each profile merge whether the player belongs to a guild (true: connect the
  // guild chat, false: close it). Default: nothing.
  static std::function<void(bool)>& GuildChatConnect();
};

// One message of the single-quest button: quest type, event id and its period.
struct MypageButtonMessageNew : IServerRecord {
  int32_t QuestType = -1;
  int32_t EventId = -1;
  int32_t StartTime = -1;
  int32_t EndTime = -1;

  ENGINE_RECORD(MypageButtonMessageNew, QuestType, EventId, StartTime, EndTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The quest type and end time shown on the single-quest button of the home screen.
struct MypageButtonMessage : IServerRecord {
  int32_t QuestType = -1;
  int32_t EndTime = -1;

  ENGINE_RECORD(MypageButtonMessage, QuestType, EndTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// An item of the player that can carry a badge on the home screen.
struct TicketInfo : IServerRecord {
  int32_t ItemType = -1;
  int32_t ItemId = -1;
  int32_t IsBadge = -1;

  bool IsShowBadge() const { return IsBadge == 1; }
  ENGINE_RECORD(TicketInfo, ItemType, ItemId, IsBadge)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The player's own guild membership as the server sees it: guild id, emblem frame, colour and symbol ids,
// guild name and level, the player's role, whether the player may invite, the player's weekly and total
// guild points, the guild's total points, inviter status and the time the player joined.
struct LegionInfo : IServerRecord {
  int32_t LegionId = -1;
  int32_t LegionEmblemFrameId = -1;
  int32_t LegionEmblemColorId = -1;
  int32_t LegionEmblemSymbolId = -1;
  std::optional<std::string> Name;
  int32_t Level = -1;
  int32_t RoleType = -1;
  int32_t IsInvitationAuthorizer = -1;
  int64_t PlayerLegionPoint = -1;
  int64_t PlayerTotalPoint = -1;
  int64_t LegionTotalPoint = -1;
  int32_t InviterStatus = -1;
  int32_t JoinTime = -1;

  static constexpr int32_t GUILD_DELETE_NOT_PENALTY_DAY = 14;
  static constexpr int32_t GUILD_CREATED_LEVEL = 20;
  // The localised name of a member role; another value logs an error and gives "".
  static std::string GetGuildRoleNameByType(int32_t roleType);
  // True once 14 days have passed between joining and the current server time.
  bool IsGuildDeleteNotPenalty() const;
  ENGINE_RECORD(LegionInfo, LegionId, LegionEmblemFrameId, LegionEmblemColorId, LegionEmblemSymbolId, Name, Level, RoleType, IsInvitationAuthorizer, PlayerLegionPoint, PlayerTotalPoint, LegionTotalPoint, InviterStatus, JoinTime)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// One guild mission that levelled up: its sequence number and master mission id.
struct NotificationMissionLevelUpInfo : IServerRecord {
  int32_t Sequence = -1;
  int32_t MasterLegionMissionId = -1;

  ENGINE_RECORD(NotificationMissionLevelUpInfo, Sequence, MasterLegionMissionId)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Guild-mission notices: whether a mission reward waits, and the missions that levelled up.
struct LegionNotificationMissionInfo : IServerRecord {
  int32_t IsNotifyMissionReward = -1;
  std::optional<std::vector<NotificationMissionLevelUpInfo>> LevelUpInfoList;

  ENGINE_RECORD(LegionNotificationMissionInfo, IsNotifyMissionReward, LevelUpInfoList)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Pending guild notices of the player: level up, invitation, application, application accepted, banishment,
// guild deleted, and guild missions.
struct LegionNotificationInfo : IServerRecord {
  int32_t IsNotifyLevelUp = -1;
  int32_t IsNotifyInvitation = -1;
  int32_t IsNotifyApplyMember = -1;
  int32_t IsNotifyApplyMemberAccept = -1;
  int32_t IsNotifyBanish = -1;
  int32_t IsNotifyDelete = -1;
  std::optional<LegionNotificationMissionInfo> MissionInfo;

  bool IsNotifyLevelUpAsBool() const { return IsNotifyLevelUp == 1; }
  bool IsNotifyInvitationAsBool() const { return IsNotifyInvitation == 1; }
  bool IsNotifyApplyMemberAsBool() const { return IsNotifyApplyMember == 1; }
  bool IsNotifyApplyMemberAcceptAsBool() const { return IsNotifyApplyMemberAccept == 1; }
  bool IsNotifyBanishAsBool() const { return IsNotifyBanish == 1; }
  bool IsNotifyDeleteAsBool() const { return IsNotifyDelete == 1; }
  bool IsNotifyMission() const { return MissionInfo && MissionInfo->IsNotifyMissionReward == 1; }
  ENGINE_RECORD(LegionNotificationInfo, IsNotifyLevelUp, IsNotifyInvitation, IsNotifyApplyMember, IsNotifyApplyMemberAccept, IsNotifyBanish, IsNotifyDelete, MissionInfo)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The player's profile and counters (player data record; single, no key). `BP` is the raid battle point
// gauge (read also as `AP`) and `BPUpdateTime` the time from which its refill is counted; `Stamina` and
// `StaminaUpdateTime` the same for stamina.
struct PlayerInfo : PlayerInfoBase<PlayerInfo> {
  int32_t Money = -1;
  int32_t FriendPoint = -1;
  int32_t Exp = -1;
  int32_t ExpBoostExpireTime = -1;
  int32_t Level = -1;
  int32_t MissionRank = -1;
  int32_t Stamina = -1;
  int32_t StaminaUpdateTime = -1;
  int32_t RegisterTime = -1;
  int32_t LoginAccumCount = -1;
  int32_t LoginContinueCount = -1;
  int32_t TutorialPassTime = -1;
  int32_t TutorialStep = -1;
  int32_t OpenedStoryId = -1;
  int32_t EquipmentLimit = -1;
  int32_t PurchaseEquipmentLimit = -1;
  int32_t SupporterCount = -1;
  int32_t UnitCount = -1;
  std::optional<std::string> PlayerName;
  int32_t AchievementId = -1;
  int32_t LastUsedLeaderUnitId = -1;
  std::optional<std::string> Comment;
  int32_t AgeType = -1;
  int32_t AgeTypeLastConfirm = -1;
  int32_t BP = -1;
  int32_t BPUpdateTime = -1;
  int32_t PresentCount = -1;
  int32_t PresentFirstPeriodTime = -1;
  int32_t InformationUpdateTime = -1;
  int32_t MissionStatus = -1;
  int32_t MessageUnreadCount = -1;
  int32_t MessageFirstPeriodTime = -1;
  int32_t IsNotifyMessage = -1;
  int32_t StoneSaleFlg = -1;
  int32_t SupporterNoticeFlag = -1;
  std::optional<std::vector<MypageButtonMessageNew>> SingleQuestButtonMessageInfoList;
  std::optional<MypageButtonMessage> SingleQuestButtonMessageInfo;
  std::optional<std::vector<TicketInfo>> TicketInfoList;
  std::optional<Ludra::LegionInfo> LegionInfo;
  std::optional<Ludra::LegionNotificationInfo> LegionNotificationInfo;

  static constexpr int32_t LegionIdNotBelong = -1;
  int32_t AP() const { return BP; }
  int32_t NotiCount() const { return PresentCount + MessageUnreadCount; }
  bool IsMissionStatus() const { return MissionStatus > 0; }
  bool IsStoneSale() const { return StoneSaleFlg == 1; }
  bool IsFriendNotice() const { return SupporterNoticeFlag != 0; }
  bool BelongToGuild() const { return LegionInfo && LegionInfo->LegionId != LegionIdNotBelong; }
  std::optional<std::string> BelongGuildName() const {
    return LegionInfo ? LegionInfo->Name : std::nullopt;
  }
  bool IsShowBadgeByItem(int32_t itemType, int32_t itemId) const;
  bool ExistsShowBadgeItem() const;
  // Merges a newer record into this one (see the .cpp for the order of the rules).
  void Set(const PlayerInfo& newer);
  ENGINE_RECORD(PlayerInfo, Money, FriendPoint, Exp, ExpBoostExpireTime, Level, MissionRank, Stamina, StaminaUpdateTime, RegisterTime, LoginAccumCount, LoginContinueCount, TutorialPassTime, TutorialStep, OpenedStoryId, EquipmentLimit, PurchaseEquipmentLimit, SupporterCount, UnitCount, PlayerName, AchievementId, LastUsedLeaderUnitId, Comment, AgeType, AgeTypeLastConfirm, BP, BPUpdateTime, PresentCount, PresentFirstPeriodTime, InformationUpdateTime, MissionStatus, MessageUnreadCount, MessageFirstPeriodTime, IsNotifyMessage, StoneSaleFlg, SupporterNoticeFlag, SingleQuestButtonMessageInfoList, SingleQuestButtonMessageInfo, TicketInfoList, LegionInfo, LegionNotificationInfo)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// One reward: item type, item id, count and send type.
struct RewardInfo : IServerRecord {
  int32_t ItemType = -1;
  int32_t ItemId = -1;
  int32_t Count = -1;
  int32_t SendType = -1;

  RewardInfo() = default;
  RewardInfo(int32_t itemType, int32_t itemId, int32_t count, int32_t sendType)
      : ItemType(itemType), ItemId(itemId), Count(count), SendType(sendType) {}
  ENGINE_RECORD(RewardInfo, ItemType, ItemId, Count, SendType)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// An item and a count, used inside lineups and investigation rewards.
struct ItemInfo : IServerRecord {
  int32_t ItemId = -1;
  int32_t ItemType = -1;
  int32_t Count = -1;

  ENGINE_RECORD(ItemInfo, ItemId, ItemType, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A character whose closeness rose: character id, levels gained, points added and the rewards of the new
// levels.
struct UpCharacterFriendlyInfo : IServerRecord {
  int32_t CharacterId = -1;
  int32_t UpLevel = -1;
  int32_t AddPoint = -1;
  std::optional<std::vector<RewardInfo>> RewardList;

  ENGINE_RECORD(UpCharacterFriendlyInfo, CharacterId, UpLevel, AddPoint, RewardList)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit whose luck rose from a duplicate: unit id, luck before and luck added.
struct UpLuckInfo : IServerRecord {
  int32_t UnitId = -1;
  int32_t BeforeLuck = -1;
  int32_t UpLuck = -1;

  ENGINE_RECORD(UpLuckInfo, UnitId, BeforeLuck, UpLuck)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// A unit whose overdrive level rose from a duplicate: unit id, level before and levels added.
struct UpOverDriveLevelInfo : IServerRecord {
  int32_t UnitId = -1;
  int32_t BeforeOverDriveLevel = -1;
  int32_t UpOverDriveLevel = -1;

  ENGINE_RECORD(UpOverDriveLevelInfo, UnitId, BeforeOverDriveLevel, UpOverDriveLevel)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// Limit-break crystals given in place of a duplicate unit: unit id, crystal id and count.
struct GetUnitLimitBreakCrystalInfo : IServerRecord {
  int32_t UnitId = -1;
  int32_t UnitLimitBreakCrystalId = -1;
  int32_t Count = -1;

  ENGINE_RECORD(GetUnitLimitBreakCrystalInfo, UnitId, UnitLimitBreakCrystalId, Count)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

}  // namespace Ludra
