#pragma once
// The sprites of the numbers that pop up over units (one sprite per decimal digit), the battle
// camera's clip names with the way the director treats each common clip, and the number view.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/transform.h"

namespace Ludra {

class LudraImageCustom;

struct EffectNumberFontTable {
  enum class FontType : int32_t {
    Normal = 0,
    Critical = 1,
    Heal = 2,
    Hp = 3,
    HpPinch = 4,
    HpSmall = 5,
    HpPinchSmall = 6,
    MpRecover = 7,
    SpBoost = 8,
    Curse = 9,
    CurseCritical = 10,
  };
  // The digit sprites of a font are its prefix followed by the digit ("..._0" to "..._9").
  static const std::map<FontType, std::string>& FontNumberSpriteNameDic();
  static const std::map<FontType, std::string>& HitSpriteNameDic();
  static const std::map<FontType, std::string>& TotalSpriteNameDic();
  static const std::map<FontType, std::string>& CriticalSpriteNameDic();

  static FontType GetFontType(bool isCritical, bool isCurse);
  // The sprite of the type, or the empty text when the type has none.
  static std::string GetHitSpriteName(FontType fontType);
  static std::string GetTotalSpriteName(FontType fontType);
  static std::string GetCriticalSpriteName(FontType fontType);
};

// How the battle camera's director treats a clip.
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

  // The common clips in the order the camera loads them, each with its director type.
  static const std::vector<std::pair<std::string, DirectorType>>& InGameAnimNameDic();
  // The director type of a common clip; None for a clip outside the table.
  static DirectorType GetDirectorType(const std::string& clipName);
};

// A number drawn with one digit image per decimal digit, image 0 holding the ones digit.
class InGameEffectNumberFontView : public engine::MonoBehaviour {
 public:
  static constexpr float DefaultFontWidthSize = 84.0f;
  void ChangeEffectNumberFont(int64_t number, EffectNumberFontTable::FontType fontType);
  static int32_t CountDigits(int64_t number);

  std::vector<LudraImageCustom*> _numberList;
  engine::RectTransform* _rectTransform = nullptr;
  float _fontWidthSize = DefaultFontWidthSize;
};

class InGameEffectNumberFontPresenter : public engine::MonoBehaviour {
 public:
  void ChangeEffectNumberFont(int64_t number, EffectNumberFontTable::FontType fontType) {
    if (_view) _view->ChangeEffectNumberFont(number, fontType);
  }
  InGameEffectNumberFontView* _view = nullptr;
};

}  // namespace Ludra
