#pragma once
// The template trees of the command screen (the screen with its roots, the ally list and its
// cell, the co-op time limit), registered with the engine's templates under the paths below.
// Objects are named after the view fields they stand for.
namespace Ludra {

struct BattleHudCommandTemplates {
  static constexpr const char* CommandInput = "Battle/Hud/InGameCommandInput";
  static constexpr const char* TargetSelect = "Battle/Hud/InGameTargetSelect";
  static constexpr const char* TargetSelectCell = "Battle/Hud/InGameTargetSelectCell";
  static constexpr const char* TimeLimit = "Battle/Hud/InGameCommandTimeLimit";
  static constexpr const char* CommandButtonGroup = "Battle/Hud/InGameCommandButtonGroup";
  static constexpr const char* CommandButton = "Battle/Hud/InGameCommandButton";
  static constexpr const char* SpCommandButton = "Battle/Hud/InGameSpCommandButton";
  static constexpr const char* SkillDetail = "Battle/Hud/InGameSkillDetail";
  static constexpr const char* BattleMenu = "Battle/Hud/BattleMenu";
  static constexpr const char* StampButton = "Battle/Hud/InGameStampPresenter";
};

// Registers the command screen's templates and those of the unit furniture it uses, and the
// tree dump's describers; again is harmless.
void RegisterBattleHudCommandTemplates();

}  // namespace Ludra
