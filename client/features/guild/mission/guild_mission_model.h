#pragma once
// The guild mission screen's model: the missions the guild works on, each with its level, target,
// progress, best contributor and reward; their order on the screen; receiving one reward or all;
// and the notices the screen switches off.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "client/data/master/tables/guild.records.h"
#include "client/net/messages/guild.records.h"
#include "client/net/messages/guild_chat.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

enum class GuildMissionTyp : int32_t { SubjugationOrQuest = 0, Collection = 1, Consumption = 2, Strengthening = 3 };

// How a mission reaches its screen model.
class IGuildMissionParent {
 public:
  virtual ~IGuildMissionParent() = default;
  virtual int32_t CurrentSequence() const = 0;
  virtual int32_t CurrentExpiredTime() const = 0;
  virtual void RequestRewardReceive(int32_t sequence, int32_t missionId) = 0;
};

class GuildMissionModel {
 public:
  // The master text of a mission without an end date.
  static constexpr const char* kNoEndDate = "0";

  GuildMissionModel(IGuildMissionParent* parent, LegionMissionInfo info) : MissionInfo(std::move(info)), parent_(parent) {}
  LegionMissionInfo MissionInfo;

  // Fetched on first use and kept (null without a row).
  std::shared_ptr<const MasterLegionMission> MissionMaster() const;
  std::shared_ptr<const MasterLegionMissionDetail> DetailMaster() const;

  bool IsEvent() const;
  int32_t MissionValue() const;
  // Progress over the level's target, not clamped; 0 for a target of 0.
  float MissionProgress() const;
  int32_t MissionProgressRatio() const;
  int32_t MissionMvpProgressRatio() const;
  // The detail row at the guild level's `LegionMissionLevelMax` (null without one).
  std::shared_ptr<const MasterLegionMissionDetail> LastLevelDetailMaster() const;
  // That row's level; without one, the mission's current level is its last.
  int32_t GetMissionLastLevel() const;
  bool IsLastLevelClear() const;
  bool IsNowAllComplete() const { return IsLastLevelClear(); }
  bool IsAllComplete() const;
  bool IsMissionComplete() const;
  bool IsShowQuestLimitText() const;
  bool IsLevelUpped() const;
  bool IsChallengableButton() const;
  void RequestReceive();

 private:
  IGuildMissionParent* parent_;
  mutable std::optional<std::shared_ptr<const MasterLegionMission>> master_;
  mutable std::optional<std::shared_ptr<const MasterLegionMissionDetail>> detail_;
};

using GuildMissionList = std::shared_ptr<std::vector<std::shared_ptr<GuildMissionModel>>>;

// One row of the single-receive reward popup.
struct GuildMissionRewardRow {
  int32_t MissionId = 0, Level = 0;
  int64_t Gold = 0, FriendPoint = 0, GuildExp = 0, GuildPoint = 0;
  std::shared_ptr<const MasterLegionMission> MissionMaster() const;

 private:
  mutable std::optional<std::shared_ptr<const MasterLegionMission>> master_;
};

struct GuildMissionRewardSums {
  int64_t gold = 0, friendPoint = 0, guildExp = 0, guildPoint = 0;
};

class GuildMissionScreenModel : public ScreenModelBase, public IGuildMissionParent {
 public:
  static constexpr int32_t kItemMoney = 4, kItemFriendPoint = 5, kItemGuildExp = 44, kItemGuildPoint = 45;
  static constexpr int32_t kReceivedMark = 100;  // any received time but -1 counts as received
  using UpdateAction = std::function<void()>;

  ~GuildMissionScreenModel() override { Dispose(); }

  int32_t CurrentSequence() const override { return currentSequence_; }
  int32_t CurrentExpiredTime() const override { return currentExpiredTime_; }
  engine::rx::ReactiveProperty<GuildMissionList> MissionInfoList;
  engine::rx::ReactiveProperty<int32_t> ExpiredTime{0};
  engine::rx::Subject<std::pair<ResponseLegionMissionReceive, UpdateAction>> OnRewardReceived;
  engine::rx::Subject<std::pair<ResponseLegionMissionBulkReceive, UpdateAction>> OnRewardBulkReceived;

  void RequestMissionList();
  void RequestRewardReceive(int32_t sequence, int32_t missionId) override;
  void RequestBulkReceive();
  // The level-up notices of the player's guild missions, when there are any.
  void RequestNotifiDisable();
  // The mission notice, only once nothing is left to receive.
  void RequestMissionNotiOff();
  bool AnyReceivable() const;

  // Event missions first, each group by `SortMissionList`. A mission without its detail row is
  // left out (logged).
  static std::vector<std::shared_ptr<GuildMissionModel>> ConvertMissionList(
      const std::vector<std::shared_ptr<GuildMissionModel>>& list);
  // Stable: receivable first, then achieved time, progress (highest first), not all complete
  // first, received time.
  static std::vector<std::shared_ptr<GuildMissionModel>> SortMissionList(std::vector<std::shared_ptr<GuildMissionModel>> list);
  static GuildMissionRewardSums CountRewardInfo(const std::vector<LegionRewardInfo>& list);
  void Dispose();

 private:
  // Past its receive limit a mission leaves the list, otherwise it is no longer receivable.
  void ExpireOrClear(const std::function<bool(const GuildMissionModel&)>& which);
  UpdateAction MakeUpdate();
  int32_t currentSequence_ = 0, currentExpiredTime_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Ludra
