// Behaviour of the generated server messages and records.
#include <array>

#include "client/net/messages/account.records.h"
#include "client/net/messages/event.records.h"
#include "client/core/native/date_time_utility.h"
#include "client/core/native/server_time_utility.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/guild_chat.records.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/room_comment_keys.h"
#include "client/net/messages/quest.records.h"

namespace Ludra {

namespace {
// A lookup that finds nothing: the answer type's empty value (no points, no row, no text).
template <class R, class... A>
engine::Hook<R(A...)> FindsNothing() {
  // R() is an empty optional, a null pointer or an empty string, depending on the answer type, so
  // callers can use the hook before a real lookup is installed.
  return [](A...) { return R(); };
}
}  // namespace

// The hook lives in a static inside the function and is handed out by reference, so assigning to
// the result replaces the lookup for every later caller. The static is built on first use, which
// keeps it independent of the order in which other files set up their globals. The accessors below
// work the same way.
auto MessageMasterServices::RaidPointRewardRequirePoint() -> engine::Hook<std::optional<int32_t>(int32_t, int32_t)>& {
  static auto fn = FindsNothing<std::optional<int32_t>, int32_t, int32_t>();
  return fn;
}
auto MessageMasterServices::HeldVipLimitTime() -> engine::Hook<int64_t()>& {
  // With -1 as the limit, IsAllBought treats the VIP period as over for any server time from 0 up.
  static engine::Hook<int64_t()> fn = [] { return int64_t{-1}; };
  return fn;
}
auto MessageMasterServices::LegionMission() -> engine::Hook<std::shared_ptr<const MasterLegionMission>(int32_t)>& {
  static auto fn = FindsNothing<std::shared_ptr<const MasterLegionMission>, int32_t>();
  return fn;
}
auto MessageMasterServices::LegionMissionDetail()
    -> engine::Hook<std::shared_ptr<const MasterLegionMissionDetail>(int32_t, int32_t)>& {
  static auto fn = FindsNothing<std::shared_ptr<const MasterLegionMissionDetail>, int32_t, int32_t>();
  return fn;
}
// The hook takes the row by reference, so a caller has to rule out a null row first, as
// GetMissionTitle does.
auto MessageMasterServices::LegionMissionTitle() -> engine::Hook<std::string(const MasterLegionMission&)>& {
  static auto fn = FindsNothing<std::string, const MasterLegionMission&>();
  return fn;
}
auto MessageMasterServices::LegionMissionDescription() -> engine::Hook<std::string(const MasterLegionMission&)>& {
  static auto fn = FindsNothing<std::string, const MasterLegionMission&>();
  return fn;
}
auto MessageMasterServices::PlayerBoostItem() -> engine::Hook<std::shared_ptr<const MasterPlayerBoostItem>(int32_t)>& {
  static auto fn = FindsNothing<std::shared_ptr<const MasterPlayerBoostItem>, int32_t>();
  return fn;
}
auto MessageMasterServices::ShopPackage() -> engine::Hook<std::shared_ptr<const MasterShopPackage>(int32_t)>& {
  static auto fn = FindsNothing<std::shared_ptr<const MasterShopPackage>, int32_t>();
  return fn;
}

// OsType is a plain number from the server; one that matches no listed platform gives an empty
// name.
std::string ResponseDatalinkIdpasswordQuarncheck::DatalinkedPlatformName() const {
  switch (static_cast<OSType>(OsType)) {
    case OSType::IOS: return "iOS";
    case OSType::ANDROID: return "Android";
    case OSType::OTHER: return "Other";
    case OSType::QUARN: return "Quarn";
    case OSType::AMAZON: return "Amazon";
    case OSType::VELK: return "Velk";
    case OSType::ALL: return "All";
    default: return "";
  }
}

// Zeros are written out field by field, because an untouched number in these records may stand at
// -1, which means nothing was carried. The two fields set to -1 keep that meaning.
ResponseMypageTop ResponseMypageTop::CreateDummyData() {
  ResponseMypageTop top;
  top.PresentCount = 0;
  top.PresentFirstPeriodTime = 0;
  top.InformationUpdateTime = 0;
  top.SupporterNoticeFlag = 0;
  top.ComeBackDays = 0;
  top.MissionStatus = 0;
  top.MessageUnreadCount = 0;
  top.MessageFirstPeriodTime = 0;
  top.IsNotifyMessage = 0;
  top.StoneSaleFlg = 0;
  top.NewGachaFlg = -1;
  top.LegionChatLastMessageId = -1;
  return top;
}

// Copies field by field, so a field added to both types reaches the playing info only when it is
// added here too.
QuestPlayingInfo ResponseQuestPlaying::CreateQuestPlayingInfo() const {
  QuestPlayingInfo info;
  info.Token = Token;
  info.QuestData = QuestData;
  info.PartySlotInfoList = PartySlotInfoList;
  info.PartyNo = PartyNo;
  info.EpisodeId = EpisodeId;
  info.QuestType = QuestType;
  info.ContinueTurn = ContinueTurn;
  return info;
}

MultiQuestPlayingInfo ResponseMultiquestPlayingnew::CreateMultiQuestPlayingInfo() const {
  MultiQuestPlayingInfo info;
  info.QuestData = QuestData;
  info.EpisodeId = EpisodeId;
  info.QuestType = QuestType;
  info.RoomPlayerInfoList = RoomPlayerInfoList;
  return info;
}

namespace {
// The localisation keys of the room comments, by value (0 has none).
constexpr std::array<const char*, 18> kRoomCommentKeys = {"",
                                                          "RoomSettingSeriousCaptureText",
                                                          "RoomSettingAnyoneWelcomeText",
                                                          "RoomSettingSortieFourPersonText",
                                                          "RoomSettingTwoOrMorePersonText",
                                                          "RoomSettingHelpText",
                                                          "RoomSettingMaxLuckText",
                                                          "RoomSettingMacthTypeText",
                                                          "RoomSettingEventText",
                                                          "RoomSettingKillerText",
                                                          "RoomSettingHealerText",
                                                          "RoomSettingAssistantText",
                                                          "RoomSettingSpilitTypeText",
                                                          "RoomSettingTechniqueTypeText",
                                                          "RoomSettingPhysicalTypeText",
                                                          "RoomSettingNegativeTypeText",
                                                          "RoomSettingPositiveTypeText",
                                                          "RoomSettingBonusTypeText"};

std::string RoomCommentText(int32_t value) {
  std::string key = MultiRoomCommentKey(value);
  // Value 0 and unknown values have no key, and the localisation hook is not asked for them.
  return key.empty() ? "" : SharedRecordServices::Localize()(key);
}
}  // namespace

// The value is the position in the table, so the order of the keys must not change. With 18
// entries, 1 to 17 are valid: 5 gives RoomSettingHelpText, and 0, 18 or a negative number gives an
// empty key. The size is cast to a signed type so that the comparison stays signed.
std::string MultiRoomCommentKey(int32_t value) {
  if (value <= 0 || value >= static_cast<int32_t>(kRoomCommentKeys.size())) return "";
  return kRoomCommentKeys[value];
}

std::string MultiRoominfo::Comment1Text() const { return RoomCommentText(Comment1); }
std::string MultiRoominfo::Comment2Text() const { return RoomCommentText(Comment2); }

int32_t RaidPointRewardInfo::RequirePoint() const {
  // Without a matching row the answer is -1, which callers must tell apart from a real number of
  // points.
  return MessageMasterServices::RaidPointRewardRequirePoint()(RaidId, RaidPointRewardId).value_or(-1);
}

// True when nothing is left to buy. A missing or empty list counts as all bought. A VIP package
// counts as bought while the VIP period runs, that is while its limit lies strictly after the
// server time.
bool ShopTopitemInfo::IsAllBought(int64_t vipLimitTime, int64_t serverNow) const {
  if (!ShopPackageList) return true;
  bool vipActive = vipLimitTime > serverNow;
  for (const ShopPackageInfo& package : *ShopPackageList) {
    if (package.IsVipCategory()) {
      if (!vipActive) return false;
    } else if (!(package.LimitBuyRemain == 0 && package.LimitBuy != 0)) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const MasterPlayerBoostItem> ShopPlayerExpBoostItemInfo::GetExpBoostMasterInfo() const {
  return MessageMasterServices::PlayerBoostItem()(ShopPackageId);
}
std::shared_ptr<const MasterShopPackage> ShopPlayerExpBoostItemInfo::GetExpBoostShopInfo() const {
  return MessageMasterServices::ShopPackage()(ShopPackageId);
}

// The first answer is kept, even when it is null: the outer optional records that the lookup was
// made, the pointer inside whether a row was found. A later change of MasterLegionMissionId or of
// the hook is therefore not noticed by this object.
std::shared_ptr<const MasterLegionMission> LegionPickupMissionInfo::GetMasterLegionMissionData() const {
  if (!missionMaster_) missionMaster_ = MessageMasterServices::LegionMission()(MasterLegionMissionId);
  return *missionMaster_;
}
std::shared_ptr<const MasterLegionMissionDetail> LegionPickupMissionInfo::DetailMaster() const {
  // Level is read only at this first lookup, and the row found for it stays.
  if (!detailMaster_) detailMaster_ = MessageMasterServices::LegionMissionDetail()(MasterLegionMissionId, Level);
  return *detailMaster_;
}
std::string LegionPickupMissionInfo::GetMissionTitle() const {
  auto row = GetMasterLegionMissionData();
  return row ? MessageMasterServices::LegionMissionTitle()(*row) : std::string();
}
std::string LegionPickupMissionInfo::GetMissionDescription() const {
  auto row = GetMasterLegionMissionData();
  return row ? MessageMasterServices::LegionMissionDescription()(*row) : std::string();
}

// Turns the stored form of a message into the one shown in the chat. The time is converted at once
// here, while a message made without it is converted by SentTime when first needed.
ChatMessage ChatMessage::Convert(const LegionChatMessageInfo& info) {
  ChatMessage m;
  m.id = info.id;
  m.type = info.type;
  m.player_code = info.player_code;
  m.player_name = info.player_name;
  m.leader_unit_id = info.leader_unit_id;
  m.role_type = info.role_type;
  m.comment = info.comment;
  m.sent_at = info.sent_at;
  m.multi_room_info = info.multi_room_info;
  m.legion_stamp_id = info.legion_stamp_id;
  // The server's wall clock, as every other chat time and the saved last-seen time.
  m.SentDateTime = ServerTimeUtility::ConvertToDateTime(info.sent_at);
  return m;
}

// The three chat hooks start out empty, unlike the master data hooks above, so each caller tests
// the hook before calling it and has its own fallback.
auto ChatMessageServices::Member() -> engine::Hook<ChatMember(const ChatMessage&)>& {
  static engine::Hook<ChatMember(const ChatMessage&)> fn;
  return fn;
}

auto ChatMessageServices::OwnPlayerCode() -> engine::Hook<std::string()>& {
  static engine::Hook<std::string()> fn;
  return fn;
}

auto ChatMessageServices::EscapePlayerText() -> engine::Hook<std::string(const std::string&)>& {
  static engine::Hook<std::string(const std::string&)> fn;
  return fn;
}

// Makes an entry that carries only a time. It has no player code, so isMyPost cannot claim it.
ChatMessage ChatMessage::CreateTimeMessage(int32_t sendAt) {
  ChatMessage m;
  m.id = 0;
  m.type = static_cast<int32_t>(MessageType::Time);
  m.sent_at = sendAt;
  m.SentDateTime = ServerTimeUtility::ConvertToDateTime(sendAt);
  return m;
}

ChatMessage ChatMessage::CreateNoMoreMessage() {
  ChatMessage m;
  m.id = 0;
  m.type = static_cast<int32_t>(MessageType::NoMore);
  m.sent_at = 99999;
  // The text is localised once, at creation, so a later change of language does not reach an entry
  // already made.
  m.comment = SharedRecordServices::Localize()(kNoMoreKey);
  return m;
}

// Converts sent_at on the first call and keeps the result, which is why this method and those
// built on it are not const. Changing sent_at afterwards has no effect on the time shown.
const Zel::Common::DateTime& ChatMessage::SentTime() {
  if (!SentDateTime) SentDateTime = ServerTimeUtility::ConvertToDateTime(sent_at);
  return *SentDateTime;
}

std::string ChatMessage::SendAtText() { return SentTime().ToString("HH:mm"); }
std::string ChatMessage::DayText() { return SentTime().ToString("yyyy/MM/dd"); }
std::string ChatMessage::DayTextForChack() { return SentTime().ToString("yyyyMMdd"); }

// An installed hook decides alone. The fallback is built from what the message itself carries, so
// it may show the name and unit from the time of sending.
ChatMember ChatMessage::Member() const {
  if (auto& member = ChatMessageServices::Member()) return member(*this);
  ChatMember m;
  m.player_code = player_code;
  m.player_name = player_name;
  m.leader_unit_id = leader_unit_id;
  m.sent_at = sent_at;
  return m;
}

// Only the four types listed can be the player's own post; the rest are refused before the codes
// are compared.
bool ChatMessage::isMyPost() const {
  switch (Type()) {
    case MessageType::Player:
    case MessageType::GetGachaRare:
    case MessageType::QuestHelp:
    case MessageType::PlayerPostStamp: break;
    default: return false;
  }
  auto& own = ChatMessageServices::OwnPlayerCode();
  const std::string code = own ? own() : std::string();
  // An unknown own code is empty and must not match a message whose player code is empty as well.
  return !code.empty() && player_code && *player_code == code;
}

namespace {
bool ChatMessageIsSystemType(int32_t t) { return t == 0 || (t >= 4 && t <= 9); }
}  // namespace

// Builds the text to show. Text of types other than 0 and 4 to 9 is returned unchanged, and so is
// empty text. For the system types the player's name is put in place of the placeholder and the
// time of sending goes in front.
std::string ChatMessage::Comment() {
  const std::string text = comment.value_or("");
  if ((!ChatMessageIsSystemType(type) && type != 899) || text.empty() || type == 899) return text;
  // The name is looked for in the member, then in the message, then in a localised text for
  // unknown players. Only an absent name moves on to the next source; an empty one is used as it
  // is.
  std::optional<std::string> name = Member().player_name;
  if (!name) name = player_name;
  if (!name) name = SharedRecordServices::Localize()(kUnknownNameKey);
  // Only the name is escaped, and before it is inserted, so the markup of the surrounding text
  // stays intact.
  if (auto& escape = ChatMessageServices::EscapePlayerText()) name = escape(*name);
  std::string shown = text;
  const std::string placeholder = kNamePlaceholder;
  // The search goes on behind the inserted name. A name that itself contains the placeholder would
  // otherwise be replaced again without end. With a placeholder at 0 and a name of 3 bytes, the
  // next search starts at 3.
  for (size_t at = shown.find(placeholder); at != std::string::npos; at = shown.find(placeholder, at + name->size()))
    shown.replace(at, placeholder.size(), *name);
  return SendAtText() + kSystemSeparator + shown;
}

bool ShopTopitemInfo::IsAllBought() const {
  return IsAllBought(MessageMasterServices::HeldVipLimitTime()(), SharedRecordServices::CurrentServerUnixTime()());
}

}  // namespace Ludra
