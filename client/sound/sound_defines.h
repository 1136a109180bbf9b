/*
 * Holds plain data for the sound system: numbered ids for music, effects and voices, and the
 * option structs passed along when a sound is played. The numbers matter beyond this header,
 * because cue names are built from them, so existing values have to stay as they are. The structs
 * carry defaults, so a caller sets only what differs.
 */
#pragma once
// Play options and the id enumerations of the sound system.
#include <cstdint>
#include <functional>

namespace Ludra {

namespace BgmDefine {
// The value is the number in the cue name, so Title is "bgm_0001". There are gaps, such as 10, 11
// and 14, so counting from the first to the last member meets values without a name.
enum class Bgm : int32_t {
  Title = 1,
  MyPage = 2,
  Battle = 3,
  BossBattle = 4,
  LastWave = 5,
  Result = 6,
  Quest = 7,
  MultiRoom = 8,
  GachaPerformance = 9,
  ChaosBossBattle = 12,
  MultiQuest = 13,
  Event = 15,
  BigBossBattle = 16,
  GachaTop = 17,
  Adv18 = 18,
  Adv20 = 20,
  Adv21 = 21,
  Adv22 = 22,
  Adv23 = 23,
  Adv26 = 26,
  Adv27 = 27,
  Adv30 = 30,
  Adv32 = 32,
  Adv33 = 33,
  Adv35 = 35,
};
}  // namespace BgmDefine

namespace SeDefine {
// The common system sound effects; the cue name is built from the number.
enum class System : int32_t {
  None = 0,
  // Tap, Ok, Cancel and Popup (1, 2, 3 and 6) are the numbers in
  // SoundAssetNaming::BuiltInSystemSeNames, which puts them in a category of their own.
  Tap = 1,
  Ok = 2,
  Cancel = 3,
  Select = 4,
  Slide = 5,
  Popup = 6,
  Add = 7,
  Minus = 8,
  ItemViewEffect = 9,
  Receive = 10,
  Portion = 11,
  SummonsButton = 12,
  MatchingAdd = 13,
  MatchingComplete = 14,
  Sortie = 15,
  UpgradeEffect = 16,
  ExpGauge = 17,
  CharacterLevelUp = 18,
  LimitBreakEffect = 19,
  MaterialLightBall = 20,
  MaterialAbsorption = 21,
  Success = 22,
  GreatSuccess = 23,
  SuperSuccess = 24,
  MagicCircleOpen = 25,
  CharacterEmergence = 26,
  EquipmentEmergence = 27,
  ConditionsAchieved_1 = 28,
  ConditionsAchieved_2 = 29,
  Result_TreasureBoxOpen = 30,
  Result_TreasureBoxShake = 31,
  Result_AddPoint = 32,
  Result_TreasureBoxOpen_1 = 33,
  LoadingComplete = 34,
  LevelUp = 35,
  QuestClear = 36,
  LimitBreakSet = 37,
};
// Numbered separately from System: 1 is Wave here and Tap there, so a bare number does not tell
// which effect is meant.
enum class InGame : int32_t {
  None = 0,
  Wave = 1,
  TURN = 2,
  ActionSelect = 3,
  ActionStart = 4,
  defaultSkill = 5,
  BattleStart = 6,
  BossAlert = 7,
  Finish = 8,
  Lose = 9,
  Haiban_1 = 10,
  BossEntry = 11,
  Haiban_2 = 12,
  OverDriveCutIn = 13,
  Damage = 14,
  GivenDamageCritical = 15,
  TakenDamageCritical = 16,
  Charge = 17,
  Buff = 18,
  Debuff = 19,
  Poison = 20,
  Sleep = 21,
  Sealed = 22,
  Paralyze = 23,
  Petrify = 24,
  Stun = 25,
  Heal = 26,
  Revival = 27,
  Dead = 28,
  UnableToFight = 29,
  Drop = 30,
  // The numbering jumps from 30 to 37; without the explicit value this would become 31.
  Bleeding = 37,
  Burn = 38,
  Frozen = 39,
  Curse = 40,
};
}  // namespace SeDefine

namespace VoiceDefine {
// Zero is a real voice here, as in UnitPrefix and SysemPrefix, so it can't stand for "none".
enum class TypePrefix : int32_t {
  Outgame_Matching_01 = 0,
  Outgame_Powerup_01 = 1,
  Outgame_Powerup_02 = 2,
  Outgame_Limitbreak_01 = 3,
  Outgame_Limitbreak_02 = 4,
  Outgame_Limitbreak_03 = 5,
  Outgame_Limitbreak_04 = 6,
  Ingame_Start = 7,
  Ingame_Damage_01 = 8,
  Ingame_Damage_02 = 9,
  Ingame_Win = 10,
  Ingame_Death = 11,
  Ingame_Command = 12,
  Ingame_Sortie = 13,
  Ingame_Attack_01 = 14,
  Ingame_Boss_Attack = 15,
  Ingame_Skill_010 = 16,
  Ingame_Skill_020 = 17,
  Ingame_Skill_030 = 18,
  Ingame_Skill_040 = 19,
  Ingame_Skill_050 = 20,
  Ingame_Skill_060 = 21,
  Ingame_Skill_070 = 22,
  Ingame_Recover_01 = 23,
  Gacha_Greet_01 = 24,
  Mypage_Tap = 25,
  Mypage_Tap_01 = 26,
  Mypage_Tap_02 = 27,
  Mypage_Tap_03 = 28,
  Mypage_Tap_04 = 29,
  Mypage_Tap_05 = 30,
};
enum class UnitPrefix : int32_t { Gacha_Get = 0, Od_Tap = 1, Od_Tl_01 = 2, Od = 3, Gacha_Greet_02 = 4, Unique_Skill = 5 };
enum class SysemPrefix : int32_t {
  Title_Call = 0,
  Achieve = 1,
  Mission = 2,
  Shop = 3,
  Dailyshop_01 = 4,
  Dailyshop_02 = 5,
  Dailyshop_03 = 6,
  Extra_Top = 7,
  Treasure_House = 8,
  Story_Recollection = 9,
  // GetSytemVoiceName returns an empty name for values above 10, so a member added after this one
  // needs that limit raised too.
  Loginbonus = 10,
};
enum class Type : int32_t {
  Attack = 0,
  AttackSkillorDebuff = 1,
  BufforHeal = 2,
  SpecialSkill = 3,
  Damage = 4,
  Death = 5,
  Intro = 6
};
// The battle voices by speaker and action, 1 to 27 in this order.
enum class Voice : int32_t {
  // The members below count up from here: Man1 has 1 to 6, Worman1 7 to 12, Worman2 13 to 18,
  // Monster 19 to 22 and Boss 23 to 27. The last two blocks are shorter, so a fixed step of six
  // per speaker holds only for the first three.
  None = 0,
  Man1_Attack,
  Man1_Skill,
  Man1_Buff,
  Man1_SpecialSkill,
  Man1_Damage,
  Man1_Death,
  Worman1_Attack,
  Worman1_Skill,
  Worman1_Buff,
  Worman1_SpecialSkill,
  Worman1_Damage,
  Worman1_Death,
  Worman2_Attack,
  Worman2_Skill,
  Worman2_Buff,
  Worman2_SpecialSkill,
  Worman2_Damage,
  Worman2_Death,
  Monster_Attack,
  Monster_Buff,
  Monster_Damage,
  Monster_Death,
  Boss_Attack,
  Boss_Buff,
  Boss_Damage,
  Boss_Intro,
  Boss_Death,
};
// Stops the build when a member is added or removed above and shifts the numbers; two members
// changing places would go unnoticed.
static_assert(static_cast<int32_t>(Voice::Boss_Death) == 27);
enum class InGameTutorialVoiceType : int32_t { Step1 = 1, Step2 = 2, Step3 = 3 };
// As a suffix, 12 is padded to three digits: GetSytemVoiceName with Mission gives
// "voice_sys_mission_012". There is no 15.
enum class MissionVoiceSuffix : int32_t { DailyComplete = 12, WeeklyComplete = 13, RankComplete = 14, LimitedComplete = 16 };
// The lower-case member names that cue names are built from.
const char* LowerName(TypePrefix p);
// The scoped enum type picks the overload, so a plain integer must be cast to the right prefix
// first.
const char* LowerName(UnitPrefix p);
const char* LowerName(SysemPrefix p);
}  // namespace VoiceDefine

// Also filled by position, as in BgmPlayOption{0, 0, 0, 1, false}; swapping two of the floats
// would still compile but change what such callers ask for.
struct BgmPlayOption {
  float FadeInTime = 0.5f;
  float FadeOutTime = 0.5f;
  float SeekTime = 0;
  float Volume = 1;
  bool IsCrossFade = false;
};

// Options of one sound effect.
struct SoundPlaySetting {
  // Empty by default, and calling an empty std::function throws, so test it before the call.
  std::function<void()> Finish;                    // the sound has ended
  std::function<void(float, float)> PlayingSound;  // elapsed and length in seconds, every frame
  bool IsLoop = false;
  float Volume = 1;
  int32_t Priority = 1;
};

// Options of one voice.
struct SoundPlayOption {
  std::function<void()> Finish;
  std::function<void(float, float)> PlayingSound;
  float Volume = 1;
  bool IsExclusivePlay = false;
  // Differs from the 1 in SoundPlaySetting, so a voice and an effect left at their defaults don't
  // have equal priority.
  int32_t Priority = 100;
};

}  // namespace Ludra
