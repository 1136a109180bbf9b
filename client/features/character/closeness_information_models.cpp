/*
 * Computes how full the closeness gauge is and collects the player's units of one character,
 * joining the player's unit list to the master rows for the character id.
 */
#include "client/features/character/closeness_information_models.h"

#include "client/data/user/data_manager.h"
#include "client/data/user/friendly_level.h"
#include "client/screens/common/sort/sort_setting.h"
#include "client/screens/common/sort/unit_list_sorter.h"

namespace Ludra {

float ClosenessInformationRules::GaugeValue(int32_t friendlyLevel, int32_t friendlyPoint) {
  // Tested first because points no longer count at the maximum: level 17 with 45 points gives 1.0,
  // not 0.45.
  if (friendlyLevel == FriendlyLevelConstants::MaxFriendlyLevel) return 1.0f;
  return static_cast<float>(friendlyPoint) / static_cast<float>(FriendlyLevelConstants::LevelUpNeedPoint);
}

std::vector<std::shared_ptr<UnitModel>> ClosenessInformationRules::AcquiredUnits(int32_t characterId) {
  std::vector<std::shared_ptr<UnitModel>> units;
  const auto& player = DataManager::PlayerData();
  if (!player) return units;
  for (const auto& info : player->UnitList) {
    auto unit = std::make_shared<UnitModel>(info);
    // A unit without a master row has no known character and is left out.
    if (unit->MasterData() && unit->MasterData()->character_id == characterId) units.push_back(std::move(unit));
  }
  const CharacterSortSettings rarityAscending(SortType::Rarity, nullptr, true);
  return UnitListSorter::Sort(rarityAscending, units);
}

}  // namespace Ludra
