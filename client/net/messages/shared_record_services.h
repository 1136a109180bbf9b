#pragma once
// What the shared records need from the rest of the client. The defaults stand in until the
// localisation table, the server clock and the guild chat are wired in.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/hook.h"

namespace Ludra {

struct SharedRecordServices {
  // Localisation key -> display text (default: the key itself).
  static engine::Hook<std::string(const std::string&)>& Localize();
  // The server's current Unix time in seconds (default: the device clock).
  static engine::Hook<int64_t()>& CurrentServerUnixTime();
  // Told after each profile merge whether the player belongs to a guild (true: connect the
  // guild chat, false: close it). Default: nothing.
  static engine::Hook<void(bool)>& GuildChatConnect();
};

struct GuildRoleNames {
  // The localised name of a guild member role (1 leader ... 5 rookie); no text for any other value.
  static std::string RoleTypeAsString(int32_t roleType);
};

// What the chat messages read of the guild chat client, set by the guild feature.
struct ChatMember;
struct ChatMessage;
struct ChatMessageServices {
  // The member of a message's player code (the client adds one from the message when unknown).
  // Default: the message's own appearance.
  static engine::Hook<ChatMember(const ChatMessage&)>& Member();
  // The own player's code (default: none, so no message is an own post).
  static engine::Hook<std::string()>& OwnPlayerCode();
  // How a player's name goes into a system line's rich text (default: as it is).
  static engine::Hook<std::string(const std::string&)>& EscapePlayerText();
};

}  // namespace Ludra

namespace Ludra {

// Master rows the messages hand out; defined by the master-data layer.
struct MasterLegionMission;
struct MasterLegionMissionDetail;
struct MasterPlayerBoostItem;
struct MasterShopPackage;

// The master lookups the messages' behaviour needs, as hooks the master-data layer sets (the
// protocol library does not depend on it). Defaults find nothing.
struct MessageMasterServices {
  // The points a raid point reward needs (`MasterRaidLimitedEventPointReward` by raid and
  // reward id), or none.
  static engine::Hook<std::optional<int32_t>(int32_t raidId, int32_t raidPointRewardId)>& RaidPointRewardRequirePoint();
  // The held VIP's expiry time (the player's `VipInfo.LimitTime`), or -1 when none is held.
  static engine::Hook<int64_t()>& HeldVipLimitTime();
  // The guild mission row of an id (`MasterLegionMission`), or null.
  static engine::Hook<std::shared_ptr<const MasterLegionMission>(int32_t legionMissionId)>& LegionMission();
  // The guild mission detail row of a mission id and level (`MasterLegionMissionDetail`), or null.
  static engine::Hook<std::shared_ptr<const MasterLegionMissionDetail>(int32_t legionMissionId, int32_t level)>&
  LegionMissionDetail();
  // The mission row's title and description (only called with a row).
  static engine::Hook<std::string(const MasterLegionMission&)>& LegionMissionTitle();
  static engine::Hook<std::string(const MasterLegionMission&)>& LegionMissionDescription();
  // The boost item whose "boost_item_id" is the given id (`MasterPlayerBoostItem`), or null.
  static engine::Hook<std::shared_ptr<const MasterPlayerBoostItem>(int32_t boostItemId)>& PlayerBoostItem();
  // The shop package whose "shop_package_id" is the given id (`MasterShopPackage`), or null.
  static engine::Hook<std::shared_ptr<const MasterShopPackage>(int32_t shopPackageId)>& ShopPackage();
};

}  // namespace Ludra
