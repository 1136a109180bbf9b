/*
 * Turns rewards into the cells of the drop item list, wrapping each in a model made for its cell.
 */
#include "client/battle/presentation/models/in_game_small_models.h"

namespace Ludra {

std::vector<std::shared_ptr<ResultDropItemCellData>> ResultDropItemCellData::CreateScrollViewCellDataList(
    const std::vector<RewardInfo>& rewards) {
  std::vector<std::shared_ptr<ResultDropItemCellData>> cells;
  // Reserving avoids regrowth; no rewards give an empty list.
  cells.reserve(rewards.size());
  for (const RewardInfo& reward : rewards)
    cells.push_back(std::make_shared<ResultDropItemCellData>(std::make_shared<Ludra::RewardInfoModel>(reward)));
  return cells;
}

}  // namespace Ludra
