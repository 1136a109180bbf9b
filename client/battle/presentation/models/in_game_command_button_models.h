#pragma once
// The models behind the command buttons: the group of the unit whose command is being entered,
// one command button, and the overdrive (SP) button.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"
#include "engine/rx/rx.h"

namespace Ludra {

using PlayerUnitPtr = std::shared_ptr<PlayerBattleDataModel>;
using PlayerUnitList = std::vector<PlayerUnitPtr>;

// Whether some unit of the party other than `current` can still act (neither dead nor knocked out).
bool ExistsLivingBuddy(const PlayerUnitList& units, const PlayerBattleDataModel* current);

class InGameCommandButtonGroupModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<PlayerUnitPtr> CurrentUnit() const { return currentUnit.AsReadOnly(); }
  // Notifies even when the unit is the one already shown: the group redraws on every switch.
  void SetCurrentUnit(const PlayerUnitPtr& unit) { currentUnit.SetValueAndForceNotify(unit); }
  void SetUnitList(PlayerUnitList list) { unitList = std::move(list); }
  bool IsBuddyExit() const { return ExistsLivingBuddy(unitList, currentUnit.Value().get()); }

  bool IsTutorialMode = false;
  engine::rx::ReactiveProperty<PlayerUnitPtr> currentUnit{nullptr};
  PlayerUnitList unitList;
};

class InGameCommandButtonModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<CommandPtr> CommandData() const { return commandData.AsReadOnly(); }
  void SetCommandData(const CommandPtr& command) { commandData.SetValue(command); }
  void SetCurrentUnit(const PlayerUnitPtr& unit) { currentUnit = unit; }
  void SetUnitList(std::shared_ptr<const PlayerUnitList> list) { unitList = std::move(list); }
  // False without a party list.
  bool IsBuddyExit() const { return unitList && ExistsLivingBuddy(*unitList, currentUnit.get()); }
  bool IsAvailableCommand() const;

  bool IsTutorialMode = false;
  engine::rx::ReactiveProperty<CommandPtr> commandData{nullptr};
  PlayerUnitPtr currentUnit;
  std::shared_ptr<const PlayerUnitList> unitList;
};

class InGameSpCommandButtonModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<CommandPtr> CommandData() const { return commandData.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> Splevel() const { return splevel.AsReadOnly(); }
  void SetCommandData(const CommandPtr& command) { commandData.SetValue(command); }
  // The number of full SP gauge segments of that SP; notifies only when the count changes.
  void SetSplevel(int32_t sp);

  bool IsTutorialMode = false;
  engine::rx::ReactiveProperty<CommandPtr> commandData{nullptr};
  engine::rx::ReactiveProperty<int32_t> splevel{-1};
};

}  // namespace Ludra
