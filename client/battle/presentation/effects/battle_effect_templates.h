#pragma once
// The unit effects' templates: the count-skill counter and group and the value pop-up and its
// director (code factories, with their editor values), the effect components that bundle
// templates name, and what the object tree dump shows of the barrier and the counters. The
// barrier, trail and effect templates themselves come from the asset bundles. Idempotent.
namespace Ludra {

struct BattleEffectTemplates {
  static constexpr const char* CountSkillUi = "InGameCountSkillUi";
  static constexpr const char* CountSkillUiGroup = "InGameCountSkillUiGroup";
  static constexpr const char* ValueEffectObject = "InGameValueEffectObject";
  static constexpr const char* ValueEffectDirector = "InGameValueEffectDirector";
};

void RegisterBattleEffectTemplates();

}  // namespace Ludra
