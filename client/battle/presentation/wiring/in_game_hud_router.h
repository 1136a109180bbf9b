#pragma once
// The battle's HUD seam with the field in front of it: the sequence asks for HUD work by name,
// and the names of the field's units and panels go to the real presenters, every other name to
// the HUD given.
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

class BattlePresentationField;

class InGameHudRouter : public InGameHudPresenters {
 public:
  InGameHudRouter(std::shared_ptr<BattlePresentationField> field, std::shared_ptr<InGameHudPresenters> hud)
      : field_(std::move(field)), hud_(std::move(hud)) {}
  // "Units.…", "EnemySkillCountReposition", "DoEnemySkillCountDown", "TargetCursorLoop(id)",
  // "TargetArrow.HideAll", "CommandText(id)", "CommandTextDisabled(id)": the unit presenter (a name it does not act on ends
  // at once). "UnitDetail.Show(id)", "UnitDetail.Hide": the unit detail panel (none outside
  // co-op: they end at once). "Notification(key)": the banner, with the key's text. Anything
  // else: the HUD.
  engine::Steps PlayEnumerator(const std::string& name) override;
  static bool IsUnitName(const std::string& name);
  const std::shared_ptr<BattlePresentationField>& Field() const { return field_; }
  const std::shared_ptr<InGameHudPresenters>& Hud() const { return hud_; }

 private:
  std::shared_ptr<BattlePresentationField> field_;
  std::shared_ptr<InGameHudPresenters> hud_;
};

}  // namespace Ludra
