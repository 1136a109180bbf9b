#pragma once
// What a player without a guild searches, is invited to and has asked to join: the search
// condition, the three lists of the recruit screen with their counts and level sort, one cell
// model per listed guild, and the requests behind them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/features/guild/info/guild_info_model.h"
#include "client/net/messages/guild.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

// Approval as the search asks for it: the guild kinds plus "any".
enum class GuildSearchApprovalType : int32_t { Manual = 0, Auto = 1, All = 2 };

class GuildSearchCondition {
 public:
  GuildSearchCondition(int32_t approvalType, std::optional<int32_t> playerLevelLimit, bool isAddConditionPlayerLevel,
                       std::vector<int32_t> policyTagIds);
  int32_t ApprovalType() const { return approvalType_; }
  const std::optional<int32_t>& PlayerLevelLimit() const { return playerLevelLimit_; }
  bool IsAddConditionPlayerLevel() const { return isAddConditionPlayerLevel_; }
  const std::vector<int32_t>& PolicyTagIds() const { return policyTagIds_; }  // ascending
  // Any approval, no level and no tags (whether the level takes part is not looked at).
  bool IsEmpty() const;
  // Approval, level and tags; whether the level takes part is not compared.
  bool operator==(const GuildSearchCondition& o) const;
  // approval × 33 XOR level (0 without one), then tag XOR (h × 33) per tag, wrapping at 32 bits.
  int32_t Hash() const;

 private:
  int32_t approvalType_;
  std::optional<int32_t> playerLevelLimit_;
  bool isAddConditionPlayerLevel_;
  std::vector<int32_t> policyTagIds_;
};

// The search request of a condition. No condition (or an empty one) asks for every guild.
RequestLegionList BuildGuildSearchRequest(const std::shared_ptr<const GuildSearchCondition>& condition);

class GuildRecruitCellModel {
 public:
  using Action = std::function<void(GuildRecruitCellModel*)>;
  GuildRecruitCellModel(LegionProfileInfo info, GuildRelation relation) : ProfileInfo(std::move(info)), Relation(relation) {}
  LegionProfileInfo ProfileInfo;
  engine::rx::ReactiveProperty<GuildRelation> Relation;
  Action CellClick, Request, Approve, Reject, Cancel;
  void OnCellClicked() { Run(CellClick); }
  void OnRequestButtonClicked() { Run(Request); }
  void OnApproveButtonClicked() { Run(Approve); }
  void OnRejectButtonClicked() { Run(Reject); }
  void OnCancelButtonClicked() { Run(Cancel); }

 private:
  void Run(const Action& a) {
    if (a) a(this);
  }
};

class GuildRecruitListScreenModel : public ScreenModelBase {
 public:
  using List = std::shared_ptr<const std::vector<LegionProfileInfo>>;
  static constexpr int32_t kCountMax = 5;

  GuildRecruitListScreenModel();
  ~GuildRecruitListScreenModel() override { Dispose(); }

  engine::rx::ReactiveProperty<List> SearchResult, InvitedToGuilds, RequestingGuilds;
  engine::rx::ReactiveProperty<int32_t> RequestingCount{0}, InvitedCount{0};
  engine::rx::ReactiveProperty<std::optional<bool>> LevelSortDescending;
  engine::rx::ReactiveProperty<std::shared_ptr<const GuildSearchCondition>> SearchCondition;
  engine::rx::ReactiveProperty<bool> InvitationNotice{false};

  // Stored and notified even when equal.
  void SetSerchCondition(std::shared_ptr<const GuildSearchCondition> condition) {
    SearchCondition.SetValueAndForceNotify(std::move(condition));
  }
  // None → descending → ascending → none.
  void ChangeLevelSort();
  void RequestSearchGuilds(std::function<void(int32_t)> onError);
  void SortSearchResult();
  void RequestInvitedToGuilds(std::function<void(int32_t)> onError);
  void RequestRequestingGuilds(std::function<void(int32_t)> onError);
  void SortRequestingGuilds();
  // `onSuccess` learns whether the player now belongs to a guild.
  void RequestJoinGuild(int32_t guildId, std::function<void(bool)> onSuccess, std::function<void(int32_t)> onError);
  void RequestApproveInvitation(int32_t guildId, std::function<void(bool)> onSuccess, std::function<void(int32_t)> onError);
  void RequestRejectInvitation(int32_t guildId, std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  void RequestCancel(int32_t guildId, std::function<void()> onSuccess, std::function<void(int32_t)> onError);
  // By level only, in the direction set; no sort set leaves the order.
  static std::vector<LegionProfileInfo> SortedByLevel(std::vector<LegionProfileInfo> list, std::optional<bool> descending);

  void Dispose();

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Ludra
