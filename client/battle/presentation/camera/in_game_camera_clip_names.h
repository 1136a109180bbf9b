#pragma once
// The battle camera's clips: their folders and names, and how the common camera drives each
// common clip (`InGameAnimNameDic`, in the order the camera loads them).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Ludra {

// How the common camera treats a playing clip (the numbers are the content's).
enum class DirectorType : int32_t {
  None = 0,
  Normal = 1,
  CamAndAimTracking = 2,
  AimTracking = 3,
  Effect = 4,
  Overdrive = 5,
  SwitchPlayerUnit = 6,
};

struct InGameCameraClipNames {
  InGameCameraClipNames() = delete;
  static constexpr const char* CameraAnimClipPathRoot = "InGameCameraClip/";
  static constexpr const char* CameraCommonAnimClipPath = "InGameCameraClip/Common/";
  static constexpr const char* CameraEffectAnimClipPath = "InGameCameraClip/Effect/";
  static constexpr int32_t InputCameraEffectIndex = 2;

  static constexpr const char* LongAttackIn = "ing_cam_mot_attack_l_in";
  static constexpr const char* LongAttackLoop = "ing_cam_mot_attack_l_loop";
  static constexpr const char* ShortAttackIn = "ing_cam_mot_attack_s_in";
  static constexpr const char* ShortAttackLoop = "ing_cam_mot_attack_s_loop";
  static constexpr const char* PlayerShortSkillIn = "ing_cam_mot_player_skill_s_in";
  static constexpr const char* PlayerShortSkillLoop = "ing_cam_mot_player_skill_s_loop";
  static constexpr const char* PlayerLongSkillIn = "ing_cam_mot_player_skill_l_in";
  static constexpr const char* PlayerLongSkillLoop = "ing_cam_mot_player_skill_l_loop";
  static constexpr const char* EnemyShortSkillIn = "ing_cam_mot_enemy_skill_s_in";
  static constexpr const char* EnemyShortSkillLoop = "ing_cam_mot_enemy_skill_s_loop";
  static constexpr const char* EnemyLongSkillIn = "ing_cam_mot_enemy_skill_l_in";
  static constexpr const char* EnemyLongSkillLoop = "ing_cam_mot_enemy_skill_l_loop";
  static constexpr const char* BattleDefaultPosition = "ing_cam_mot_battle_def";
  static constexpr const char* PlayerCommandDefaultPosition = "ing_cam_mot_cmd_def_loop";
  static constexpr const char* FirstPlayerCommandPosition = "ing_cam_mot_cmd_char_01";
  static constexpr const char* SecondPlayerCommandPosition = "ing_cam_mot_cmd_char_02";
  static constexpr const char* ThirdPlayerCommandPosition = "ing_cam_mot_cmd_char_03";
  static constexpr const char* FourthPlayerCommandPosition = "ing_cam_mot_cmd_char_04";
  static constexpr const char* InGameStartIn = "ing_cam_mot_start_in";
  static constexpr const char* InGameWaveIn = "ing_cam_mot_wave_in";
  static constexpr const char* InGameWaveOut = "ing_cam_mot_wave_out";
  static constexpr const char* InGameResult = "ing_cam_mot_result_in";
  static constexpr const char* InGameBossIn = "ing_cam_mot_boss_in";

  using Entry = std::pair<std::string_view, DirectorType>;
  // The common clips: the battle-wide clips and the command default look straight at the field,
  // the command positions switch between the player units with the short blend, the attacks aim
  // at the target's height and the skills also move the camera with its anchor.
  static constexpr std::array<Entry, 23> InGameAnimNameDic = {{
      {InGameStartIn, DirectorType::Normal},
      {InGameWaveIn, DirectorType::Normal},
      {InGameWaveOut, DirectorType::Normal},
      {InGameResult, DirectorType::Normal},
      {FirstPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {SecondPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {ThirdPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {FourthPlayerCommandPosition, DirectorType::SwitchPlayerUnit},
      {PlayerCommandDefaultPosition, DirectorType::Normal},
      {LongAttackIn, DirectorType::AimTracking},
      {LongAttackLoop, DirectorType::AimTracking},
      {ShortAttackIn, DirectorType::AimTracking},
      {ShortAttackLoop, DirectorType::AimTracking},
      {PlayerShortSkillIn, DirectorType::CamAndAimTracking},
      {PlayerShortSkillLoop, DirectorType::CamAndAimTracking},
      {PlayerLongSkillIn, DirectorType::CamAndAimTracking},
      {PlayerLongSkillLoop, DirectorType::CamAndAimTracking},
      {EnemyShortSkillIn, DirectorType::CamAndAimTracking},
      {EnemyShortSkillLoop, DirectorType::CamAndAimTracking},
      {EnemyLongSkillIn, DirectorType::CamAndAimTracking},
      {EnemyLongSkillLoop, DirectorType::CamAndAimTracking},
      {BattleDefaultPosition, DirectorType::Normal},
      {InGameBossIn, DirectorType::Normal},
  }};

  // The table's type of a common clip; none for a name outside it.
  static constexpr std::optional<DirectorType> FindDirectorType(std::string_view clipName) {
    for (const auto& [name, type] : InGameAnimNameDic)
      if (name == clipName) return type;
    return std::nullopt;
  }
};

}  // namespace Ludra
