#pragma once
// Key stories (side stories opened with a key item) and their key episodes.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/key_story.records.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/tables/master_time.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {

class KeyStoryMasterRepository {
 public:
  // Reads every key story and key episode into the database's cache.
  static void PreCache();
  static RecordList<MasterKeyStory> GetAllKeyStory();
  static RecordList<MasterKeyEpisode> GetAllKeyEpisode();
  // The key stories within their term, tested as the sequence is read.
  static FilteredRows<MasterKeyStory> GetWithinTermKeyStories();
  // The first row with the id, or null.
  static std::shared_ptr<const MasterKeyStory> GetKeyStory(int32_t id);
  static std::shared_ptr<const MasterKeyEpisode> GetKeyEpisode(int32_t id);
};

// A key episode for the quest screens. Without a row every value is 0, "" or empty.
class MasterKeyEpisodeModel {
 public:
  explicit MasterKeyEpisodeModel(int32_t keyEpisodeId) : row_(KeyStoryMasterRepository::GetKeyEpisode(keyEpisodeId)) {}
  explicit MasterKeyEpisodeModel(std::shared_ptr<const MasterKeyEpisode> row) : row_(std::move(row)) {}
  const std::shared_ptr<const MasterKeyEpisode>& MasterData() const { return row_; }
  bool IsMasterNull() const { return row_ == nullptr; }
  int32_t KeyEpisodeId() const { return row_ ? row_->key_episode_id : 0; }
  int32_t KeyStoryId() const { return row_ ? row_->key_story_id : 0; }
  std::string Name() const { return row_ ? row_->name : ""; }
  std::string BossName() const { return row_ ? row_->boss_name : ""; }
  std::string BossTitle() const { return row_ ? row_->boss_title : ""; }
  int32_t BgModelId() const { return row_ ? row_->bg_model_id : 0; }
  int32_t MultiSoloType() const { return row_ ? row_->multi_solo_type : 0; }
  int32_t PlayableType() const { return row_ ? row_->playable_type : 0; }
  int32_t Grade() const { return row_ ? row_->grade : 0; }
  int32_t ConsumeStamina() const { return row_ ? row_->consume_stamina : 0; }
  int32_t RecommendedLevel() const { return row_ ? row_->recommended_level : 0; }
  int32_t Exp() const { return row_ ? row_->exp : 0; }
  int32_t Gold() const { return row_ ? row_->gold : 0; }
  int32_t EnemyManageId() const { return row_ ? row_->enemy_manage_id : 0; }
  int32_t EvaluationRewardType() const { return row_ ? row_->evaluation_reward_type : 0; }
  int32_t EvaluationRewardId() const { return row_ ? row_->evaluation_reward_id : 0; }
  int32_t EvaluationRewardCount() const { return row_ ? row_->evaluation_reward_count : 0; }
  int32_t EvaluationId1() const { return row_ ? row_->evaluation_id1 : 0; }
  int32_t EvaluationId2() const { return row_ ? row_->evaluation_id2 : 0; }
  int32_t EvaluationId3() const { return row_ ? row_->evaluation_id3 : 0; }
  int32_t LuckRewardId() const { return row_ ? row_->luck_reward_id : 0; }
  int32_t DailyEpisodeDropUnitTypeMaterialId() const { return row_ ? row_->daily_episode_drop_unit_type_material_id : 0; }
  int32_t DailyEpisodeDropUnitRoleMaterialId() const { return row_ ? row_->daily_episode_drop_unit_role_material_id : 0; }
  int32_t BattleBgmNo() const { return row_ ? row_->battle_bgm_no : 0; }
  int32_t BossBgmNo() const { return row_ ? row_->boss_bgm_no : 0; }
  bool IsBossFlg() const { return row_ && row_->IsBossFlg(); }
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // Fetched by id on first use and kept; a missing row is fetched again on the next use.
  std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitRoleMaterial> MasterDailyEpisodeDropUnitRoleMaterial() const;
  std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitTypeMaterial> MasterDailyEpisodeDropUnitTypeMaterial() const;
  // The unit role and unit type of the two material rows (0 without a row).
  int32_t DropRoleType() const;
  int32_t DropUnitType() const;

 private:
  std::shared_ptr<const MasterKeyEpisode> row_;
  mutable std::shared_ptr<RewardInfoModel> reward_;
  mutable std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitRoleMaterial> role_;
  mutable std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitTypeMaterial> type_;
};

}  // namespace Ludra
