#pragma once
// The skill id a skill timeline carries in its asset name: "skill_player_time_10023" is skill
// 10023. Lives beside the sound tracks, which read it for the skill sound clips, so that the
// battle presentation above and the sound below share one parse.
#include <cstdint>
#include <string>

namespace Ludra {

class SkillTimelineAssetName {
 public:
  SkillTimelineAssetName() = delete;
  static constexpr const char* PlayerSkillTimelineAssetHeadName = "skill_player_time_";
  static constexpr const char* EnemySkillTimelineAssetHeadName = "skill_enemy_time_";

  // The integer after the player head, when it reads as one other than 0; else the one after
  // the enemy head; 0 when neither reads.
  static int32_t GetSkillIdFromAssetName(const std::string& assetHeadName);
  // The integer that the whole text after the first `targetSkillAssetHeadName` reads as (an
  // optional sign, then decimal digits, within 32 bits); 0 without the head or when the rest
  // holds anything else.
  static int32_t GetParseSkillIdFormAssetName(const std::string& playableAssetName, const std::string& targetSkillAssetHeadName);
};

}  // namespace Ludra
