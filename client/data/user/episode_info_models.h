#pragma once
// Episode info models: one uniform view of an episode the player has been given, joining the
// server's progress record (clear flags, challenges, first clear) with the master episode
// (title, level, stamina, evaluations, battle). Models are snapshots built on demand from the
// current records; the master models are made on first use and kept.
//
// A model may be made without a record: then only `IsInfo` (false) and `Type` mean anything; the
// other reads answer neutral values (0, "", empty, `None`) instead of failing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

enum class EpisodeType : int32_t {
  MainEpisode = 0,
  CharacterEpisode = 1,
  LimitedEventEpisode = 2,
  RotationEventEpisode = 3,
  Tutorial = 4,
  KeyReleaseEpisode = 5,
  Advent = 6,
  Raid = 7,
};

// The state shown on episode cells and clear signs.
enum class QuestStatus : int32_t {
  None = 0,  // played but not cleared
  StaminaConsumeZero = 1,
  New = 2,
  Clear = 3,     // cleared with an evaluation mission still open
  Complete = 4,  // cleared with every evaluation, or a story-only episode read
};

class EpisodeInfoModelBase {
 public:
  virtual ~EpisodeInfoModelBase() = default;
  virtual std::string Title() const = 0;
  virtual EpisodeType Type() const = 0;
  virtual int32_t EpisodeId() const = 0;
  virtual std::vector<int32_t> EvaluationIdList() const = 0;
  virtual std::vector<bool> EvaluationIdClearFlgList() const = 0;
  virtual std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const = 0;
  virtual Ludra::QuestStatus QuestStatus() const = 0;
  virtual int32_t EnemyManageId() const = 0;  // 0: the episode has no battle
  virtual int32_t RecommendedLevel() const = 0;
  virtual int32_t ConsumeStamina() const = 0;
  virtual bool IsInfo() const = 0;
  virtual bool IsClear() const = 0;

  bool IsNoneBattleEpisode() const { return EnemyManageId() == 0; }
  // Whether the episode counts as cleared for the story flow: main, character and limited-event
  // episodes when any of the player's episodes of the same story and number is cleared (normal
  // and hard share them), advent when any advent episode with the id is, raid always, rotation
  // and key episodes by their own clear; any other type logs an error and gives false.
  bool IsEpisodeClear() const;

  // The status of an episode, first rule that applies: a story-only episode is Complete once
  // cleared, else New; a daily-once episode StaminaConsumeZero; never challenged New; never
  // cleared None; an open evaluation Clear; else Complete.
  static Ludra::QuestStatus GetEpisodeQuestStatus(PlayerableType playableType, int32_t challengeCount,
                                                  const std::vector<bool>& clearFlags, int32_t firstClearTime,
                                                  bool isNoneBattleEpisode);
};

// `PlayerableType` (None, DailyOnce: a master value of rotation-event episodes) comes with the
// key story records.

// What every record-backed model shares: the record, its flags, and the master model made from
// the episode id on first use.
template <class Record, class Master, int32_t Record::*IdField>
class RecordEpisodeInfoModel : public EpisodeInfoModelBase {
 public:
  explicit RecordEpisodeInfoModel(std::optional<Record> info) : info_(std::move(info)) {}

  const std::optional<Record>& Info() const { return info_; }
  int32_t EpisodeId() const override { return info_ ? (*info_).*IdField : 0; }
  bool EvaluationId1ClearFlg() const { return info_ && info_->EvaluationId1ClearFlg == 1; }
  bool EvaluationId2ClearFlg() const { return info_ && info_->EvaluationId2ClearFlg == 1; }
  bool EvaluationId3ClearFlg() const { return info_ && info_->EvaluationId3ClearFlg == 1; }
  std::vector<bool> EvaluationIdClearFlgList() const override {
    return {EvaluationId1ClearFlg(), EvaluationId2ClearFlg(), EvaluationId3ClearFlg()};
  }
  int32_t ChallengeCount() const { return info_ ? info_->ChallengeCount : 0; }
  int32_t FirstClearTime() const { return info_ ? info_->FirstClearTime : 0; }
  bool IsTodayChallenge() const { return info_ && info_->IsTodayChallenge == 1; }
  bool IsInfo() const override { return info_.has_value(); }
  bool IsClear() const override { return FirstClearTime() != 0; }
  Ludra::QuestStatus QuestStatus() const override {
    if (!info_) return Ludra::QuestStatus::None;
    return GetEpisodeQuestStatus(StatusPlayableType(), ChallengeCount(), EvaluationIdClearFlgList(), FirstClearTime(),
                                 IsNoneBattleEpisode());
  }

  std::vector<int32_t> EvaluationIdList() const override { return Episode().EvaluationIdList(); }
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const override { return Episode().EvaluationRewardInfoModel(); }
  int32_t EnemyManageId() const override { return Episode().EnemyManageId(); }
  int32_t RecommendedLevel() const override { return Episode().RecommendedLevel(); }
  int32_t ConsumeStamina() const override { return Episode().ConsumeStamina(); }

 protected:
  virtual PlayerableType StatusPlayableType() const { return PlayerableType::None; }
  const Master& Episode() const {
    if (!master_) master_.emplace(EpisodeId());
    return *master_;
  }

 private:
  std::optional<Record> info_;
  mutable std::optional<Master> master_;
};

class MainEpisodeInfoModel
    : public RecordEpisodeInfoModel<MainEpisodeInfo, Ludra::MasterMainEpisodeModel, &MainEpisodeInfo::MainEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Title(); }
  EpisodeType Type() const override { return EpisodeType::MainEpisode; }
  const Ludra::MasterMainEpisodeModel& MasterMainEpisodeModel() const { return Episode(); }
  const MainStoryMasterModel& MasterMainStoryModel() const { return Episode().MasterMainStoryModel(); }
  const Ludra::MasterMainChapterModel& MasterMainChapterModel() const { return Episode().MasterMainChapterModel(); }
  int32_t StoryId() const { return Episode().StoryId(); }
  int32_t EpisodeNo() const { return Episode().EpisodeNo(); }
  // The server's current time is past the master episode's start.
  bool IsOverStartTime() const;
};

class KeyEpisodeInfoModel
    : public RecordEpisodeInfoModel<KeyEpisodeInfo, Ludra::MasterKeyEpisodeModel, &KeyEpisodeInfo::KeyEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Name(); }
  EpisodeType Type() const override { return EpisodeType::KeyReleaseEpisode; }
  int32_t KeyEpisodeId() const { return EpisodeId(); }
  const Ludra::MasterKeyEpisodeModel& MasterKeyEpisodeModel() const { return Episode(); }
  // Half the cost, rounded down, while the rookie stamina bonus runs.
  int32_t ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }
};

class LimitedEventEpisodeInfoModel : public RecordEpisodeInfoModel<LimitedEventEpisodeInfo, Ludra::MasterLimitedEventEpisodeModel,
                                                                   &LimitedEventEpisodeInfo::LimitedEventEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Name(); }
  EpisodeType Type() const override { return EpisodeType::LimitedEventEpisode; }
  const std::optional<LimitedEventEpisodeInfo>& EpisodeInfo() const { return Info(); }
  const Ludra::MasterLimitedEventEpisodeModel& MasterLimitedEventEpisodeModel() const { return Episode(); }
  const Ludra::MasterLimitedEventStoryModel& MasterLimitedEventStoryModel() const;
  int32_t StoryId() const { return Episode().LimitedEventStoryId(); }
  int32_t EpisodeNo() const { return Episode().EpisodeNo(); }
  int32_t LimitedEventEpisodeUnlockId() const { return Episode().LimitedEventEpisodeUnlockId(); }
  bool IsBeforeAdv() const { return Episode().BeforeAdv() == 1; }
  bool IsAfterAdv() const { return Episode().AfterAdv() == 1; }

 private:
  mutable std::optional<Ludra::MasterLimitedEventStoryModel> story_;
};

class RotationEventEpisodeInfoModel
    : public RecordEpisodeInfoModel<RotationEventEpisodeInfo, Ludra::MasterRotationEventEpisodeModel,
                                    &RotationEventEpisodeInfo::RotationEventEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Name(); }
  EpisodeType Type() const override { return EpisodeType::RotationEventEpisode; }
  const Ludra::MasterRotationEventEpisodeModel& MasterRotationEventEpisodeModel() const { return Episode(); }

 protected:
  PlayerableType StatusPlayableType() const override { return static_cast<PlayerableType>(Episode().PlayableType()); }
};

class CharacterEpisodeInfoModel : public RecordEpisodeInfoModel<CharacterEpisodeInfo, Ludra::MasterCharacterEpisodeModel,
                                                                &CharacterEpisodeInfo::CharacterEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Name(); }
  EpisodeType Type() const override { return EpisodeType::CharacterEpisode; }
  const Ludra::MasterCharacterEpisodeModel& MasterCharacterEpisodeModel() const { return Episode(); }
  const Ludra::MasterCharacterStoryModel& MasterCharacterStoryModel() const;
  int32_t StoryId() const { return MasterCharacterStoryModel().StoryId(); }
  int32_t CharacterId() const { return MasterCharacterStoryModel().CharacterId(); }
  int32_t StoryNo() const { return MasterCharacterStoryModel().StoryNo(); }
  int32_t EpisodeNo() const { return Episode().EpisodeNo(); }
  int32_t Difficulty() const { return Episode().Difficulty(); }

 private:
  mutable std::optional<Ludra::MasterCharacterStoryModel> story_;
};

// A raid battle's episode: one main episode record of the player, played as the raid. Its
// master is the limited-event episode of the same id (title, level, stamina); the raid sets its
// own enemies and keeps no clear or evaluations, so those reads stay at their neutral values.
class RaidEventEpisodeInfoModel : public EpisodeInfoModelBase {
 public:
  explicit RaidEventEpisodeInfoModel(MainEpisodeInfo info) : info_(std::move(info)) {}

  const MainEpisodeInfo& EpisodeInfo() const { return info_; }
  const Ludra::MasterLimitedEventEpisodeModel& MasterModel() const {
    if (!master_) master_.emplace(EpisodeId());
    return *master_;
  }
  std::string Title() const override { return MasterModel().Name(); }
  EpisodeType Type() const override { return EpisodeType::Raid; }
  int32_t EpisodeId() const override { return info_.MainEpisodeId; }
  int32_t RecommendedLevel() const override { return MasterModel().RecommendedLevel(); }
  int32_t ConsumeStamina() const override { return MasterModel().ConsumeStamina(); }
  std::vector<int32_t> EvaluationIdList() const override { return {}; }
  std::vector<bool> EvaluationIdClearFlgList() const override { return {}; }
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const override { return nullptr; }
  Ludra::QuestStatus QuestStatus() const override { return Ludra::QuestStatus::None; }
  int32_t EnemyManageId() const override { return 0; }
  bool IsInfo() const override { return false; }
  bool IsClear() const override { return false; }

 private:
  MainEpisodeInfo info_;
  mutable std::optional<Ludra::MasterLimitedEventEpisodeModel> master_;
};

// The master advent episode of an id (neutral values without a row).
class AdventEpisodeModel {
 public:
  explicit AdventEpisodeModel(int32_t adventEpisodeId);
  const std::shared_ptr<const MasterAdventEpisode>& MasterData() const { return row_; }
  int32_t AdventEpisodeId() const { return row_ ? row_->advent_episode_id : 0; }
  int32_t AdventStoryId() const { return row_ ? row_->advent_story_id : 0; }
  std::string Name() const { return row_ ? row_->name : ""; }
  int32_t Grade() const { return row_ ? row_->grade : 0; }
  int32_t ConsumeStamina() const { return row_ ? row_->consume_stamina : 0; }
  int32_t RecommendedLevel() const { return row_ ? row_->recommended_level : 0; }
  int32_t EnemyManageId() const { return row_ ? row_->enemy_manage_id : 0; }
  std::vector<int32_t> EvaluationIdList() const {
    if (!row_) return {0, 0, 0};
    return {row_->evaluation_id1, row_->evaluation_id2, row_->evaluation_id3};
  }
  std::shared_ptr<RewardInfoModel> EvaluationRewardInfoModel() const;
  bool IsMasterNull() const { return !row_; }
  bool IsBossFlg() const { return row_ && row_->boss_flg == 1; }
  std::string BossName() const { return row_ ? row_->boss_name : ""; }
  std::string BossTitle() const { return row_ ? row_->boss_title : ""; }
  int32_t BgModelId() const { return row_ ? row_->bg_model_id : 0; }
  int32_t Exp() const { return row_ ? row_->exp : 0; }
  int32_t Gold() const { return row_ ? row_->gold : 0; }
  int32_t EvaluationRewardType() const { return row_ ? row_->evaluation_reward_type : 0; }
  int32_t EvaluationRewardId() const { return row_ ? row_->evaluation_reward_id : 0; }
  int32_t EvaluationRewardCount() const { return row_ ? row_->evaluation_reward_count : 0; }
  int32_t EvaluationId1() const { return row_ ? row_->evaluation_id1 : 0; }
  int32_t EvaluationId2() const { return row_ ? row_->evaluation_id2 : 0; }
  int32_t EvaluationId3() const { return row_ ? row_->evaluation_id3 : 0; }
  int32_t LuckRewardId() const { return row_ ? row_->luck_reward_id : 0; }
  int32_t BattleBgmNo() const { return row_ ? row_->battle_bgm_no : 0; }
  int32_t BossBgmNo() const { return row_ ? row_->boss_bgm_no : 0; }
  // Half the cost, rounded down, while the rookie stamina bonus runs.
  int32_t ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }

 private:
  std::shared_ptr<const MasterAdventEpisode> row_;
  mutable std::shared_ptr<RewardInfoModel> reward_;
};

class AdventEpisodeInfoModel
    : public RecordEpisodeInfoModel<AdventEpisodeInfo, AdventEpisodeModel, &AdventEpisodeInfo::AdventEpisodeId> {
 public:
  using RecordEpisodeInfoModel::RecordEpisodeInfoModel;
  std::string Title() const override { return Episode().Name(); }
  EpisodeType Type() const override { return EpisodeType::Advent; }
  int32_t AdventEpisodeId() const { return EpisodeId(); }
  const AdventEpisodeModel& MasterAdvenrEpisodeModel() const { return Episode(); }
};

}  // namespace Ludra
