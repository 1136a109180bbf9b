#pragma once
// How a player is described on the profile popups: the signed-in player's own profile (built from
// the player data), another player's built from a supporter record, a party member of a finished
// quest, and the observable record the information popup shows. The guild, raid and ranking
// lists build these too, so they sit apart from the friend screens.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/data_manager.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/supporter.records.h"

namespace Ludra {

struct FriendDisplayConst {
  static constexpr int32_t RecommendUserShowMax = 4;
  static constexpr float SupportEffectInTime = 0.1f;
  static constexpr float SupportEffectOutTime = 0.3f;
};

class PlayerSummaryData {
 public:
  virtual ~PlayerSummaryData() = default;
  std::string PlayerCode;
  int32_t UnitId = 0;
  std::string Name;
  int32_t Level = 0;
  uint64_t Exp = 0;
  uint64_t NextExp = 0;
  std::string Comment;
  int32_t AchievementId = 0;
  std::string AchievementName;
  int32_t MissionPlateRank = 0;
  bool IsVip = false;
  int32_t VipClass = 0;
  std::optional<Ludra::LegionInfo> LegionInfo;

  // 0 when the level's end is unknown (no level row).
  float ExpValue() const { return NextExp == 0 ? 0.f : static_cast<float>(Exp) / static_cast<float>(NextExp); }
  // Every player but the signed-in one.
  bool IsFriend() const;

 protected:
  // `NextExp` (the level row's `exp_max`) and the title's name for `Level` and `AchievementId`.
  void FillFromMaster();
};

// The signed-in player's own profile.
class PlayerProfileModel : public PlayerSummaryData {
 public:
  explicit PlayerProfileModel(const PlayerData& player);
  int32_t UnitCount = 0, FriendCount = 0, FriendMaxCount = 0;
  std::string QuestProgressText;
  int32_t TotalLoginCount = 0;
  Ludra::VipInfo VipInfo;

  // The localised keys of the quest progress line: every main episode cleared, or
  // "chapter {0} (kanji numerals), story {1}".
  static constexpr const char* kAllClearedKey = "PlayerProfileQuestProgressAllCleared";
  static constexpr const char* kProgressFormatKey = "PlayerProfileQuestProgressFormat";
};

// Another player's profile from a supporter record; a read-only profile shows no trust and no
// friend or guild actions, whatever the record says.
class PlayerInformationModel : public PlayerSummaryData {
 public:
  PlayerInformationModel(const SupporterInfo& info, bool readOnly);
  FriendState State = FriendState::Other;
  Ludra::InviteeStatus InviteeStatus = Ludra::InviteeStatus::Impossible;
  bool IsBanishable = false;
  std::string LastLoginTime;
  int32_t UnitCount = 0, FriendCount = 0, FriendMaxCount = 0;
  int32_t Trust = 0, MaxTrust = 0;
  bool IsTrustMax = false;

  float TrustValue() const;
  // The localised last-login format ({0}: the elapsed time).
  static constexpr const char* kLastLoginKey = "PlayerInformationLastLoginFormat";
};

// A member of a finished quest's party, for the result's friend view.
class OtherMemberInfoModel {
 public:
  explicit OtherMemberInfoModel(OtherMemberInfo info) : info_(std::move(info)) {}
  int32_t Status() const { return info_.Status; }
  int32_t LeaderUnitId() const { return info_.LeaderUnitId; }
  int32_t LeaderUnitLevel() const { return info_.LeaderUnitLevel; }
  std::string Comment() const { return info_.Comment.value_or(""); }
  std::string PlayerName() const { return info_.PlayerName.value_or(""); }
  std::string PlayerCode() const { return info_.PlayerCode.value_or(""); }
  int32_t Level() const { return info_.Level; }
  int32_t FriendlyPoint() const { return info_.FriendlyPoint; }
  int32_t AchievementId() const { return info_.AchievementId; }
  bool IsFriend() const;
  int32_t BeforeFriendlyPoint() const;
  int32_t AfterFriendlyPoint() const;
  int32_t AddFriendlyPoint() const { return AfterFriendlyPoint() - BeforeFriendlyPoint(); }
  // A point value against the trust maximum (config `SupporterFriendlyMaxValue`).
  static float GetFriendlyPointRate(int32_t point);
  static bool IsFriendlyPointMax(int32_t point);
  const OtherMemberInfo& Info() const { return info_; }

 private:
  OtherMemberInfo info_;
};

// The record the information popup shows; storing one tells the observers, even the same again.
class CommonInformationModel {
 public:
  using Observer = std::function<void(const PlayerSummaryData&)>;
  const PlayerSummaryData& PlayerInformationData() const { return *data_; }
  void SetPlayerInformationData(std::shared_ptr<const PlayerSummaryData> data);
  void Subscribe(Observer observer) { observers_.push_back(std::move(observer)); }

 private:
  std::shared_ptr<const PlayerSummaryData> data_ = std::make_shared<PlayerSummaryData>();
  std::vector<Observer> observers_;
};

}  // namespace Ludra
