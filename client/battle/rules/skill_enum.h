#pragma once
// The status and skill enumerations of the battle rules. Their numbers are stored in master rows,
// saves and co-op messages, so every value is explicit.
#include <cstdint>

namespace Ludra::SkillEnum {

enum class SkillType : int32_t { Active = 0, Passive = 1, Overdrive = 2 };
enum class UnitStatusType : int32_t { Buff = 0, Debuff = 1, Advantage = 2, Abnormal = 3 };
enum class Target : int32_t { Ally = 0, Enemy = 1, MySelf = 2, Buddy = 3, MySelf_CanSuicide = 4 };
enum class Range : int32_t { Single = 0, All = 1, Random = 2 };
enum class EffectParamType : int32_t {
  Damage = 0, Recover = 1, Buff = 2, Debuff = 3, Advantage = 4, Abnormal = 5, Hate = 6, Steal = 7,
  ElementCharge = 8, ElementBurst = 9, Dispel = 10,
};

enum class BuffType : int32_t {
  None = -1,
  AttackUpAll = 100, AttackUpPhysics = 101, AttackUpMagic = 102,
  SkillAttackUpAll = 110, SkillAttackUpPhysics = 111, SkillAttackUpMagic = 112,
  DefenseUpAll = 150, DefenseUpPhysics = 151, DefenseUpMagic = 152,
  SpeedUp = 160, AllStatusUp = 190, HealUp = 200, CriticalUp = 210, HitUp = 220, AvoidanceUp = 230,
  FlameResistanceUp = 240, WindResistanceUp = 241, EarthResistanceUp = 242, WaterResistanceUp = 243,
  IceResistanceUp = 244, ShiningResistanceUp = 245, ThunderResistanceUp = 246, DarkResistanceUp = 247,
  PoisonResistanceUp = 248,
  SupporterBonus = 250,
  PowerTypeUp = 300, TechnicTypeUp = 301, SpeedTypeUp = 302, WisdomTypeUp = 304, HeartTypeUp = 305,
  FlameUp = 340, WindUp = 341, EarthUp = 342, WaterUp = 343, IceUp = 344, ShiningUp = 345, ThunderUp = 346,
  DarkUp = 347, PoisonUp = 348,
  HumanKiller1 = 370, DollKiller2 = 371, DemiHumanKiller3 = 372, ImmortalityKiller4 = 373, DemonKiller5 = 374,
  InsectKiller6 = 375, BeastKiller7 = 376, VariantKiller8 = 377, DragonKiller9 = 378, AngelKiller10 = 379,
  SpiritKiller11 = 380, SlimeKiller12 = 381, ChaosKiller13 = 382,
  SpUp = 390, FirstSpUp = 391,
  GoldUp = 400, PlayerExpUp = 401, UnitExpUp = 402, FriendPointUp = 403,
  PoisonExploit = 450, SealedExploit = 451, SleepExploit = 452, ParalyzeExploit = 453, StunExploit = 454,
  BleedingExploit = 455, AllAbnormalExploit = 460,
};

// A debuff id equals the id of the buff it mirrors.
enum class DebuffType : int32_t {
  None = -1,
  AttackDownAll = 100, AttackDownPhysics = 101, AttackDownMagic = 102,
  SkillAttackDownAll = 110, SkillAttackDownPhysics = 111, SkillAttackDownMagic = 112,
  DefenseDownAll = 150, DefenseDownPhysics = 151, DefenseDownMagic = 152,
  SpeedDown = 160, AllStatusDown = 190, HealDown = 200, CriticalDown = 210, HitDown = 220, AvoidanceDown = 230,
  FlameResistanceDown = 240, WindResistanceDown = 241, EarthResistanceDown = 242, WaterResistanceDown = 243,
  IceResistanceDown = 244, ShiningResistanceDown = 245, ThunderResistanceDown = 246, DarkResistanceDown = 247,
  PoisonResistanceDown = 248,
};

// Each resistance advantage has the id of the abnormal it resists.
enum class AdvantageType : int32_t {
  None = -1,
  Regene = 100, HighRegene = 110, Refresh = 150,
  ResistPoizon = 200, ResistSealed = 205, ResistSleep = 210, ResistParalyze = 215, ResistPetrify = 220,
  ResistBleeding = 225, ResistBurn = 230, ResistFrozen = 240, ResistCurse = 250, ResistAll = 290,
  Counter = 300, ParryCounter = 301, Provocation = 330, Protection = 340, Reraise = 500, Gats = 510,
  DamageCutAll = 700, DamageCutPhysics = 701, DamageCutMagic = 702,
  NoEffectPhysics = 710, NoEffectMagic = 711, NoEffectAbnormal = 720,
};

enum class AbnormalType : int32_t {
  None = -1,
  Poison = 200, Sealed = 205, Sleep = 210, Paralyze = 215, Petrify = 220, Bleeding = 225, Burn = 230,
  Frozen = 240, Curse = 250, Stun = 500,
};

// What a healing effect cures.
enum class HealType : int32_t {
  Hp = 100, Poison = 200, Sealed = 205, Sleep = 210, Paralyze = 215, Bleeding = 225, Burn = 230, Frozen = 240,
  Curse = 250, AllAbnormal = 290, SpBoost = 300,
};

// What a dispel effect may remove.
enum class DispelType : int32_t { None = -1, Buff = 100, Debuff = 200, Advantage = 300, BuffAdvantage = 400, All = 500 };

}  // namespace Ludra::SkillEnum
