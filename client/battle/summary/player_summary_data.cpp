/*
 * Turns player records into the values a profile view shows. One constructor reads the signed-in
 * player's own data, another the record of a different player; both copy the raw fields first and
 * then call FillFromMaster, which looks up the next level's experience and the title. Missing
 * numbers become 0 and missing texts empty. CommonInformationModel holds the summary on display
 * and passes each new one to its observers.
 */
#include "client/battle/summary/player_summary_data.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {
namespace {

// Server records mark a missing number with -1; a profile shows it as 0.
int32_t SummaryCount(int32_t value) { return std::max(value, 0); }

// The VIP class of a rank (1–5) and level (1–3) of another player's record; 0 outside them.
int32_t SummaryVipClass(int32_t rank, int32_t level) {
  // The classes run from 1 to 15, three to a rank: rank 2, level 3 gives (2 - 1) * 3 + 3 = 6.
  if (rank < 1 || rank > 5 || level < 1 || level > 3) return 0;
  return (rank - 1) * 3 + level;
}

std::string SummaryQuestProgress(int32_t openedStoryId) {
  // Checked first, because a player who has cleared the last episode gets a fixed text instead of
  // a chapter and story number. Otherwise a story or chapter not found in the master counts as
  // number 0.
  if (MainStoryMasterRepository::IsClearLastEpisode()) return Localization::Get(PlayerProfileModel::kAllClearedKey);
  auto story = MainStoryMasterRepository::GetMainStory(openedStoryId);
  auto chapter = story ? MainStoryMasterRepository::GetMainChapter(story->main_chapter_id) : nullptr;
  const int32_t chapterNo = chapter ? chapter->chapter_no : 0;
  const int32_t storyNo = story ? story->story_no : 0;
  return Localization::Format(PlayerProfileModel::kProgressFormatKey, Zel::Common::StringUtility::NumToKanjiNum(chapterNo),
                              storyNo);
}

}  // namespace

// Compares player codes only: true for any code but the signed-in player's own, whatever the
// friend state.
bool PlayerSummaryData::IsFriend() const { return PlayerCode != DataManager::MutablePlayerData().PlayerCode.Get(); }

// Reads Level and AchievementId, so both must be set before the call.
void PlayerSummaryData::FillFromMaster() {
  auto level = PlayerLevelMasterUtility::GetPlayerLevel(Level);
  // The clamp comes before the cast, since a negative value would turn into a huge unsigned one.
  NextExp = level ? static_cast<uint64_t>(std::max(level->exp_max, 0)) : 0;
  auto title = AchievementId > 0 ? AchievementMasterCache::GetAchievement(AchievementId) : nullptr;
  AchievementName = title ? title->name : std::string();
}

PlayerProfileModel::PlayerProfileModel(const PlayerData& player) {
  const Ludra::PlayerInfo& info = player.PlayerInfo;
  if (!player.PartyList.empty()) {
    const auto& slots = player.PartyList.front().PartySlotInfoList;
    // The unit shown is the one in the first slot of the first party; without a party or slots
    // UnitId keeps its default.
    if (slots && !slots->empty()) UnitId = slots->front().UnitId;
  }
  Name = info.PlayerName.value_or("");
  Level = info.Level;
  Exp = static_cast<uint64_t>(SummaryCount(info.Exp));
  Comment = info.Comment.value_or("");
  TotalLoginCount = SummaryCount(info.LoginAccumCount);
  AchievementId = info.AchievementId;
  FillFromMaster();
  UnitCount = static_cast<int32_t>(player.UnitList.size());
  FriendCount = SummaryCount(info.SupporterCount);
  FriendMaxCount = GameConfigRepository::FriendCountMax();
  PlayerCode = player.PlayerCode.Get();
  QuestProgressText = SummaryQuestProgress(info.OpenedStoryId);
  MissionPlateRank = info.MissionRank;
  VipInfo = player.VipInfo;
  if (VipInfo.IsAssigned()) {
    VipClass = SummaryCount(VipInfo.VipClass);
    // The class stays set even when the time check fails; only IsVip turns false.
    IsVip = VipClass != 0 && !ServerTimeUtility::CheckOverCurrentTime(VipInfo.LimitTime);
  }
  LegionInfo = info.LegionInfo;
}

PlayerInformationModel::PlayerInformationModel(const SupporterInfo& info, bool readOnly) {
  PlayerCode = info.PlayerCode.value_or("");
  Name = info.PlayerName.value_or("");
  Level = info.Level;
  Exp = static_cast<uint64_t>(SummaryCount(info.Exp));
  UnitId = info.LeaderUnitId;
  Comment = info.Comment.value_or("");
  AchievementId = info.AchievementId;
  FillFromMaster();
  UnitCount = SummaryCount(info.UnitCount);
  FriendCount = SummaryCount(info.SupporterCount);
  FriendMaxCount = GameConfigRepository::FriendCountMax();
  LegionInfo = info.LegionInfo;
  State = static_cast<FriendState>(info.Status);
  LastLoginTime = ServerTimeUtility::GetLastLoginTimeText(info.LastLoginUnixTime, kLastLoginKey);
  MaxTrust = GameConfigRepository::FriendTrustMax();
  if (readOnly) {
    // Replaces the state just read from the record. Trust, invitee status and the right to banish
    // keep their defaults in this case.
    State = FriendState::ReadOnly;
  } else {
    Trust = SummaryCount(info.FriendlyPoint);
    IsTrustMax = Trust >= MaxTrust;
    InviteeStatus = info.InviteeStatusAsEnum();
    const auto& own = DataManager::MutablePlayerData().PlayerInfo.LegionInfo;
    // Needs three things: the signed-in player belongs to a legion, the other player is in the
    // same one, and the signed-in player is its leader.
    IsBanishable = own && own->LegionId != Ludra::PlayerInfo::LegionIdNotBelong && LegionInfo &&
                   LegionInfo->LegionId == own->LegionId &&
                   own->RoleType == static_cast<int32_t>(GuildMemberRoleTypeEnum::Leader);
  }
  MissionPlateRank = info.MissionRank;
  VipClass = SummaryVipClass(info.VipRank, info.VipLevel);
  // No time limit is checked for another player's record, so the class alone decides.
  IsVip = VipClass != 0;
}

float PlayerInformationModel::TrustValue() const {
  // The state wins over the points, so TrustMax gives a full 1. Otherwise 50 of 200 points give
  // 0.25, and a maximum of 0 or less gives 0 instead of a division by zero.
  if (State == FriendState::TrustMax) return 1.f;
  return MaxTrust <= 0 ? 0.f : static_cast<float>(Trust) / static_cast<float>(MaxTrust);
}

bool OtherMemberInfoModel::IsFriend() const {
  return info_.Status == static_cast<int32_t>(FriendState::Friend) || info_.Status == static_cast<int32_t>(FriendState::TrustMax);
}
int32_t OtherMemberInfoModel::BeforeFriendlyPoint() const { return info_.FriendlyInfo ? info_.FriendlyInfo->BeforePoint : 0; }
int32_t OtherMemberInfoModel::AfterFriendlyPoint() const { return info_.FriendlyInfo ? info_.FriendlyInfo->AfterPoint : 0; }

float OtherMemberInfoModel::GetFriendlyPointRate(int32_t point) {
  const int32_t max = GameConfigRepository::FriendTrustMax();
  return max <= 0 ? 0.f : static_cast<float>(point) / static_cast<float>(max);
}
bool OtherMemberInfoModel::IsFriendlyPointMax(int32_t point) { return point >= GameConfigRepository::FriendTrustMax(); }

void CommonInformationModel::SetPlayerInformationData(std::shared_ptr<const PlayerSummaryData> data) {
  // Null becomes an empty summary, so observers can be handed a reference. The data is stored
  // before they are called, in the order of the list.
  data_ = data ? std::move(data) : std::make_shared<PlayerSummaryData>();
  for (const auto& o : observers_) o(*data_);
}

}  // namespace Ludra
