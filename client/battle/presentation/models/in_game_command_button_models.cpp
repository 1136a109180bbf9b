/*
 * Answers whether a command can be entered and how many SP gauge segments are full, by handing the
 * models' current values to the battle rules.
 */
#include "client/battle/presentation/models/in_game_command_button_models.h"

#include <algorithm>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/skill_option.h"

namespace Ludra {

bool ExistsLivingBuddy(const PlayerUnitList& units, const PlayerBattleDataModel* current) {
  // Null entries are skipped; an empty party, or one where only `current` can act, gives false.
  return std::any_of(units.begin(), units.end(),
                     [&](const PlayerUnitPtr& u) { return u && u.get() != current && !u->IsDeadOrKnockedOut(); });
}

bool InGameCommandButtonModel::IsAvailableCommand() const {
  return BattleCommandCalculator::IsAvailableCommand(commandData.Value().get(), IsBuddyExit(), false);
}

void InGameSpCommandButtonModel::SetSplevel(int32_t sp) { splevel.SetValue(SpGauge::GetSpGaugeCount(static_cast<float>(sp))); }

}  // namespace Ludra
