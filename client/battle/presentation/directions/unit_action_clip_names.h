#pragma once
// The camera clips and texts of the unit directions that the battle camera's clip table names
// (docs/battle.md "Unit action directions"). The lead-in of a skill lasts as long as its in-clip,
// the focus of a command slot is a clip per slot, and an overdrive closes on the default position.
namespace Ludra::UnitActionClips {

inline constexpr const char* AttackShortIn = "ing_cam_mot_attack_s_in";
inline constexpr const char* AttackShortLoop = "ing_cam_mot_attack_s_loop";
inline constexpr const char* AttackLongIn = "ing_cam_mot_attack_l_in";
inline constexpr const char* AttackLongLoop = "ing_cam_mot_attack_l_loop";
inline constexpr const char* BattleDefault = "ing_cam_mot_battle_def";
inline constexpr const char* PlayerSkillShortIn = "ing_cam_mot_player_skill_s_in";
inline constexpr const char* PlayerSkillShortLoop = "ing_cam_mot_player_skill_s_loop";
inline constexpr const char* EnemySkillShortIn = "ing_cam_mot_enemy_skill_s_in";
inline constexpr const char* EnemySkillShortLoop = "ing_cam_mot_enemy_skill_s_loop";
inline constexpr const char* PlayerSkillLongIn = "ing_cam_mot_player_skill_l_in";
inline constexpr const char* PlayerSkillLongLoop = "ing_cam_mot_player_skill_l_loop";
inline constexpr const char* EnemySkillLongIn = "ing_cam_mot_enemy_skill_l_in";
inline constexpr const char* EnemySkillLongLoop = "ing_cam_mot_enemy_skill_l_loop";
inline constexpr const char* StartIn = "ing_cam_mot_start_in";
inline constexpr const char* WaveOut = "ing_cam_mot_wave_out";
inline constexpr const char* WaveIn = "ing_cam_mot_wave_in";
inline constexpr const char* BossIn = "ing_cam_mot_boss_in";
inline constexpr const char* ResultIn = "ing_cam_mot_result_in";

// The clips a skill's lead-in lasts as long as: the camera's in-clip of the skill's kind, for a
// player's user or an enemy's (the camera clip table's names).
inline constexpr const char* PlayerShortSkillIn = PlayerSkillShortIn;
inline constexpr const char* EnemyShortSkillIn = EnemySkillShortIn;
inline constexpr const char* PlayerLongSkillIn = PlayerSkillLongIn;
inline constexpr const char* EnemyLongSkillIn = EnemySkillLongIn;
// The command focus of party slots 0 to 3.
inline constexpr const char* FocusClips[4] = {"ing_cam_mot_cmd_char_01", "ing_cam_mot_cmd_char_02", "ing_cam_mot_cmd_char_03",
                                              "ing_cam_mot_cmd_char_04"};
// The clip an overdrive closes on.
inline constexpr const char* OverdriveEnd = "ing_cam_mot_battle_def";

}  // namespace Ludra::UnitActionClips
