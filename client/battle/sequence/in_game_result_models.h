#pragma once
// The quest end result every result panel reads: one accepted quest-end answer (any of its five
// kinds) with the battle's stage facts, and the episode as it stood before and after the battle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_questend_models.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/episode_info_models.h"

namespace Ludra {

enum class InGameMode : int32_t;

// The stage facts the result reads.
struct InGameResultStage {
  int32_t QuestType = 0;
  InGameMode Mode{};
  bool IsMultiMode = false;
  bool IsHost = true;
  int32_t EpisodeId = 0;
};

// A tutorial episode as the player's record shows it (no master row behind it).
class TutorialEpisodeInfoModel : public EpisodeInfoModelBase {
 public:
  explicit TutorialEpisodeInfoModel(std::optional<TutorialEpisodeInfo> info) : info_(std::move(info)) {}
  std::string Title() const override { return ""; }
  EpisodeType Type() const override { return EpisodeType::Tutorial; }
  int32_t EpisodeId() const override { return info_ ? info_->TutorialEpisodeId : 0; }
  std::vector<int32_t> EvaluationIdList() const override { return {}; }
  std::vector<bool> EvaluationIdClearFlgList() const override {
    return {info_ && info_->EvaluationId1ClearFlg == 1, info_ && info_->EvaluationId2ClearFlg == 1,
            info_ && info_->EvaluationId3ClearFlg == 1};
  }
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const override { return nullptr; }
  Ludra::QuestStatus QuestStatus() const override { return IsClear() ? Ludra::QuestStatus::Complete : Ludra::QuestStatus::None; }
  int32_t EnemyManageId() const override { return 0; }
  int32_t RecommendedLevel() const override { return 0; }
  int32_t ConsumeStamina() const override { return 0; }
  bool IsInfo() const override { return info_.has_value(); }
  bool IsClear() const override { return info_ && info_->FirstClearTime != 0; }

 private:
  std::optional<TutorialEpisodeInfo> info_;
};

class QuestEndResultModel {
 public:
  QuestEndResultModel(std::shared_ptr<const ResponseQuestendModelBase> response, InGameResultStage stage);

  const InGameResultStage& StageData() const { return stage_; }
  const ResponseQuestendModelBase& Response() const { return *response_; }
  QuestendModelType GetQuestendModelType() const { return response_->GetQuestendModelType(); }
  int32_t QuestType() const { return stage_.QuestType; }
  InGameMode Mode() const { return stage_.Mode; }

  // Built on first read from the response's record of the quest's kind and kept; none (not
  // kept) for a kind without one.
  std::shared_ptr<EpisodeInfoModelBase> BeforeEpisodeInfoModel() const;
  std::shared_ptr<EpisodeInfoModelBase> AfterEpisodeInfoModel() const;

  std::optional<PlayerInfo> BeforePlayerInfo() const { return response_->BeforePlayerInfo(); }
  QuestendList<UnitInfo> BeforeUnitList() const { return response_->BeforeUnitList(); }
  QuestendList<UnitInfo> AfterUnitList() const { return response_->AfterUnitList(); }
  QuestendList<CharacterInfo> BeforeCharacterList() const { return response_->BeforeCharacterList(); }
  QuestendList<CharacterInfo> AfterCharacterList() const { return response_->AfterCharacterList(); }
  QuestendList<UpCharacterFriendlyInfo> UpCharacterFriendlyList() const { return response_->UpCharacterFriendlyList(); }
  QuestendList<::Ludra::LuckRewardMap> LuckRewardMap() const { return response_->LuckRewardMap(); }
  QuestendList<MultiLuckRewardMapInfo> MultiLuckRewardMap() const { return response_->MultiLuckRewardMap(); }
  QuestendList<LimitedEventPointRewardInfo> EventPointRewardList() const { return response_->EventPointRewardList(); }
  std::optional<LimitedEventEpisodeRewardInfo> EventEpisodeRewardInfo() const { return response_->EventEpisodeRewardInfo(); }
  QuestendList<RewardInfo> CampaignRewardList() const { return response_->CampaignRewardList(); }
  // Only a flag the answer sets: an absent one (the record's -1) is no notice.
  bool IsEventEpisodeRewardNotReceived() const { return response_->IsEventEpisodeRewardNotReceived() == 1; }
  QuestendList<RewardInfo> EnemyDropRewardList() const { return response_->EnemyDropRewardList(); }
  int32_t GetClearGold() const { return response_->GetClearGold(); }
  int32_t GetClearFriendPoint() const { return response_->GetClearFriendPoint(); }
  bool IsRewardLimitOver() const { return response_->IsRewardLimitOver() == 1; }
  int32_t TotalEventPoint() const { return response_->EventPoint(); }
  int32_t AddEventPoint() const { return response_->CalcEventPoint(); }
  int32_t EventPointHostBonusRate() const { return response_->EventPointHostBonusRate(); }
  int32_t EventPointPartyBonusRate() const { return response_->EventPointPartyBonusRate(); }
  int32_t EventBasePoint() const { return response_->EventBasePoint(); }
  int32_t EventPartyBonusPoint() const { return response_->EventPartyBonusPoint(); }
  int32_t EventHostBonusPoint() const { return response_->EventHostBonusPoint(); }
  QuestendList<std::string> FriendlyMaxPlayerNameList() const { return response_->FriendlyMaxPlayerNameList(); }
  int32_t FriendlyMaxCount() const { return response_->FriendlyMaxCount(); }
  QuestendList<OtherMemberInfo> OtherMemberList() const { return response_->OtherMemberList(); }
  QuestendList<RewardInfo> WorldRaidApRewardList() const { return response_->WorldRaidApRewardList(); }
  QuestendList<RewardInfo> WorldRaidDefeatRewardList() const { return response_->WorldRaidDefeatRewardList(); }
  bool HasWorldRaidDefeatReward() const;
  // Medals (item type 25) over the enemy drops, the AP rewards and the defeat rewards.
  int32_t WorldRaidTotalGotCoin() const;
  std::optional<int32_t> WorldRaidMedalId() const { return response_->WorldRaidMedalId(); }
  QuestendList<RaidPointRewardInfo> WorldRaidPointRewardList() const { return response_->WorldRaidPointRewardList(); }
  int32_t WorldRaidNextRewordEventPointDiff() const { return response_->WorldRaidNextRewordEventPointDiff(); }
  bool IsPlayerResultPerformance() const { return !stage_.IsMultiMode || stage_.IsHost; }
  bool IsFriendResultPerformance() const { return stage_.IsMultiMode; }

  std::optional<CharacterInfo> GetBeforeCharacterInfo(int32_t characterId) const;
  std::optional<CharacterInfo> GetAfterCharacterInfo(int32_t characterId) const;

  // Whether the player had cleared the episode before this battle, from the player's current
  // records (read before the quest end updates them). A raid quest counts as cleared.
  static bool IsEpisodeClear(int32_t questType, int32_t episodeId);

 private:
  std::shared_ptr<EpisodeInfoModelBase> Build(bool after) const;
  std::shared_ptr<const ResponseQuestendModelBase> response_;
  InGameResultStage stage_;
  mutable std::shared_ptr<EpisodeInfoModelBase> before_, after_;
};

// The result presenter's model: the quest end result and the unit whose win voice plays.
class InGameResultModel {
 public:
  const std::shared_ptr<QuestEndResultModel>& RequestQuestEndModel() const { return questEnd_; }
  void SetRequestQuestEndModel(std::shared_ptr<QuestEndResultModel> m) { questEnd_ = std::move(m); }
  const std::shared_ptr<const MasterUnit>& WinVoiceUnit() const { return winVoice_; }
  void SetWinVoiceUnit(std::shared_ptr<const MasterUnit> unit) { winVoice_ = std::move(unit); }

 private:
  std::shared_ptr<QuestEndResultModel> questEnd_;
  std::shared_ptr<const MasterUnit> winVoice_;
};

}  // namespace Ludra
