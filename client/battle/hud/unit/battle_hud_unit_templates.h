#pragma once
// The template trees of the battle HUD's unit furniture (gauges, effect texts, number pop-ups,
// status icon grids, target cursor, target arrow), registered with the engine's templates under
// the paths below. Objects are named after the view fields they stand for.
namespace Ludra {

struct BattleHudUnitTemplates {
  static constexpr const char* UnitGauge = "Battle/Hud/Unit/InGameHpSpGauge";
  static constexpr const char* CommandGauge = "Battle/Hud/Unit/InGameCommandHpSpGauge";
  static constexpr const char* WorldRaidBossGauge = "Battle/Hud/Unit/InGameWorldRaidBossHpGauge";
  static constexpr const char* EffectTextContainer = "Battle/Hud/Unit/UnitEffectText";
  static constexpr const char* EffectCommonText = "Battle/Hud/Unit/UnitEffectCommonText";
  static constexpr const char* EffectNumberPopUp = "Battle/Hud/Unit/InGameEffectText";
  static constexpr const char* StatusIconGroup = "Battle/Hud/Unit/UnitStatusIconGroup";
  static constexpr const char* StatusIcon = "Battle/Hud/Unit/UnitStatusIcon";
  static constexpr const char* TargetCursor = "Battle/Hud/Unit/InGameTargetCursor";
  static constexpr const char* TargetArrow = "Battle/Hud/Unit/InGameCommandTargetArrow";
};

// Registers every template of the unit furniture; again is harmless (the factories are replaced).
void RegisterBattleHudUnitTemplates();

}  // namespace Ludra
