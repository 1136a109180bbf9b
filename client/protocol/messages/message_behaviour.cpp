// Behaviour of the generated server messages and records.
#include <array>

#include "client/protocol/messages/account.records.h"
#include "client/protocol/messages/event.records.h"
#include "client/protocol/messages/gacha_shop.records.h"
#include "client/protocol/messages/home.records.h"
#include "client/protocol/messages/multi.records.h"
#include "client/protocol/messages/quest.records.h"

namespace Ludra {

std::function<std::optional<int32_t>(int32_t, int32_t)>& MessageMasterServices::RaidPointRewardRequirePoint() {
  static std::function<std::optional<int32_t>(int32_t, int32_t)> fn = [](int32_t, int32_t) {
    return std::optional<int32_t>();
  };
  return fn;
}
std::function<int64_t()>& MessageMasterServices::HeldVipLimitTime() {
  static std::function<int64_t()> fn = [] { return int64_t{-1}; };
  return fn;
}

std::string ResponseDatalinkIdpasswordQuarncheck::DatalinkedPlatformName() const {
  switch (OsType) {
    case 1: return "iOS";
    case 2: return "Android";
    case 3: return "Other";
    case 4: return "Quarn";
    case 5: return "Amazon";
    case 6: return "Velk";
    case 99: return "All";
    default: return "";
  }
}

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
constexpr std::array<const char*, 18> kRoomCommentKeys = {
    "", "RoomSettingSeriousCaptureText", "RoomSettingAnyoneWelcomeText", "RoomSettingSortieFourPersonText",
    "RoomSettingTwoOrMorePersonText", "RoomSettingHelpText", "RoomSettingMaxLuckText", "RoomSettingMacthTypeText",
    "RoomSettingEventText", "RoomSettingKillerText", "RoomSettingHealerText", "RoomSettingAssistantText",
    "RoomSettingSpilitTypeText", "RoomSettingTechniqueTypeText", "RoomSettingPhysicalTypeText",
    "RoomSettingNegativeTypeText", "RoomSettingPositiveTypeText", "RoomSettingBonusTypeText"};

std::string RoomCommentText(int32_t value) {
  if (value <= 0 || value >= static_cast<int32_t>(kRoomCommentKeys.size())) return "";
  return SharedRecordServices::Localize()(kRoomCommentKeys[value]);
}
}  // namespace

std::string MultiRoominfo::Comment1Text() const { return RoomCommentText(Comment1); }
std::string MultiRoominfo::Comment2Text() const { return RoomCommentText(Comment2); }

int32_t RaidPointRewardInfo::RequirePoint() const {
  return MessageMasterServices::RaidPointRewardRequirePoint()(RaidId, RaidPointRewardId).value_or(-1);
}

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

bool ShopTopitemInfo::IsAllBought() const {
  return IsAllBought(MessageMasterServices::HeldVipLimitTime()(), SharedRecordServices::CurrentServerUnixTime()());
}

}  // namespace Ludra
