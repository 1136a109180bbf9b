#pragma once
// Key stories (side stories opened with a key item) and their key episodes.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/db/master_data_database.h"

namespace Ludra {

enum class MultiSoloType : int32_t { Solo = 1, Multi = 2, Both = 3 };
enum class PlayerableType : int32_t { None = 0, DailyOnce = 1 };

struct MasterKeyStory : MasterData<MasterKeyStory> {
  static constexpr const char* kTableName = "master_key_story";
  int32_t key_story_id = 0;
  int32_t story_no = 0;
  std::string name;
  int32_t character_id = 0;
  int32_t variation_id = 0;
  int32_t episode_cubism_set_id = 0;
  std::string serif;
  int32_t unlock_key_item_id = 0;
  std::string start_date;
  std::string end_date;
  ENGINE_RECORD(MasterKeyStory, key_story_id, story_no, name, character_id, variation_id, episode_cubism_set_id, serif, unlock_key_item_id, start_date, end_date)

  int32_t KeyStoryId() const { return key_story_id; }
  int32_t StoryNo() const { return story_no; }
  const std::string& Name() const { return name; }
  int32_t CharacterId() const { return character_id; }
  int32_t VariationId() const { return variation_id; }
  int32_t EpisodeCubismSetId() const { return episode_cubism_set_id; }
  const std::string& Serif() const { return serif; }
  int32_t UnlockKeyItemId() const { return unlock_key_item_id; }
  const std::string& StartDate() const { return start_date; }
  const std::string& EndDate() const { return end_date; }
};

struct MasterKeyEpisode : MasterData<MasterKeyEpisode> {
  static constexpr const char* kTableName = "master_key_episode";
  int32_t key_episode_id = 0;
  int32_t key_story_id = 0;
  std::string name;
  int32_t boss_flg = 0;
  std::string boss_name;
  std::string boss_title;
  int32_t bg_model_id = 0;
  int32_t multi_solo_type = 0;
  int32_t playable_type = 0;
  int32_t grade = 0;
  int32_t consume_stamina = 0;
  int32_t recommended_level = 0;
  int32_t exp = 0;
  int32_t gold = 0;
  int32_t enemy_manage_id = 0;
  int32_t evaluation_reward_type = 0;
  int32_t evaluation_reward_id = 0;
  int32_t evaluation_reward_count = 0;
  int32_t evaluation_id1 = 0;
  int32_t evaluation_id2 = 0;
  int32_t evaluation_id3 = 0;
  int32_t luck_reward_id = 0;
  int32_t daily_episode_drop_unit_type_material_id = 0;
  int32_t daily_episode_drop_unit_role_material_id = 0;
  int32_t battle_bgm_no = 0;
  int32_t boss_bgm_no = 0;
  ENGINE_RECORD(MasterKeyEpisode, key_episode_id, key_story_id, name, boss_flg, boss_name, boss_title, bg_model_id, multi_solo_type, playable_type, grade, consume_stamina, recommended_level, exp, gold, enemy_manage_id, evaluation_reward_type, evaluation_reward_id, evaluation_reward_count, evaluation_id1, evaluation_id2, evaluation_id3, luck_reward_id, daily_episode_drop_unit_type_material_id, daily_episode_drop_unit_role_material_id, battle_bgm_no, boss_bgm_no)

  int32_t KeyEpisodeId() const { return key_episode_id; }
  int32_t KeyStoryId() const { return key_story_id; }
  const std::string& Name() const { return name; }
  int32_t BossFlg() const { return boss_flg; }
  const std::string& BossName() const { return boss_name; }
  const std::string& BossTitle() const { return boss_title; }
  int32_t BgModelId() const { return bg_model_id; }
  int32_t MultiSoloType() const { return multi_solo_type; }
  int32_t PlayableType() const { return playable_type; }
  int32_t Grade() const { return grade; }
  int32_t ConsumeStamina() const { return consume_stamina; }
  int32_t RecommendedLevel() const { return recommended_level; }
  int32_t Exp() const { return exp; }
  int32_t Gold() const { return gold; }
  int32_t EnemyManageId() const { return enemy_manage_id; }
  int32_t EvaluationRewardType() const { return evaluation_reward_type; }
  int32_t EvaluationRewardId() const { return evaluation_reward_id; }
  int32_t EvaluationRewardCount() const { return evaluation_reward_count; }
  int32_t EvaluationId1() const { return evaluation_id1; }
  int32_t EvaluationId2() const { return evaluation_id2; }
  int32_t EvaluationId3() const { return evaluation_id3; }
  int32_t LuckRewardId() const { return luck_reward_id; }
  int32_t DailyEpisodeDropUnitTypeMaterialId() const { return daily_episode_drop_unit_type_material_id; }
  int32_t DailyEpisodeDropUnitRoleMaterialId() const { return daily_episode_drop_unit_role_material_id; }
  int32_t BattleBgmNo() const { return battle_bgm_no; }
  int32_t BossBgmNo() const { return boss_bgm_no; }

  bool IsBossFlg() const { return boss_flg == 1; }
};

class KeyStoryMasterRepository {
 public:
  // Reads every key story and key episode into the database's cache.
  static void PreCache();
  static RecordList<MasterKeyStory> GetAllKeyStory();
  static RecordList<MasterKeyEpisode> GetAllKeyEpisode();
  // The first row with the id, or null.
  static std::shared_ptr<const MasterKeyStory> GetKeyStory(int32_t id);
  static std::shared_ptr<const MasterKeyEpisode> GetKeyEpisode(int32_t id);
};

}  // namespace Ludra
