/*
 * Holds the rules behind selling equipment. A list of models becomes cells, a tap goes through
 * OnEquipIconClicked, and that changes the cell's mark, the pick map and the gold model together.
 * TotalPrice and ConfirmationText read the map alone. Initialize and UpdateDataList leave the gold
 * model untouched, so after replacing the pick the caller has to set the gold from TotalPrice. The
 * recommended sale does not use the pick: it filters the player's own equipment and groups it by
 * name.
 */
#include "client/features/equipment/equip_sell_model.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/features/equipment/equip_utility.h"

namespace Ludra {

bool EquipIconCellData::IsGrayout() const {
  if (!PlayerEquipDataModel) return false;
  const auto& m = *PlayerEquipDataModel;
  switch (ScreenName) {
    case ::Ludra::ScreenName::EquipSellScreen: return IsNotSellable(m, IsEdit);
    // IsEdit plays no part here, so being worn does not grey a piece on this screen.
    case ::Ludra::ScreenName::EquipRebirthScreen: return IsNotReinforceBase(m);
    default: return false;
  }
}

bool EquipIconCellData::IsSelectFrame() const { return ScreenName == ::Ludra::ScreenName::EquipSellScreen && IsSellTarget; }

bool EquipIconCellData::IsClickable() const {
  // The sell screen's grey pieces still reach it (it refuses them itself).
  return ScreenName != ::Ludra::ScreenName::EquipRebirthScreen || !IsGrayout();
}

std::shared_ptr<EquipIconCellData> EquipIconCellData::CreateScrollViewCellData(std::shared_ptr<EquipmentInfoModel> model,
                                                                               ::Ludra::ScreenName screen) {
  return std::make_shared<EquipIconCellData>(std::move(model), screen);
}

// Gives one cell for each model in the same order, so an index fits both lists. New cells start
// with IsEdit and IsSellTarget false; whoever builds the list has to set the marks.
std::vector<std::shared_ptr<EquipIconCellData>> EquipIconCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<EquipmentInfoModel>>& models, ::Ludra::ScreenName screen) {
  std::vector<std::shared_ptr<EquipIconCellData>> out;
  out.reserve(models.size());
  for (const auto& m : models) out.push_back(CreateScrollViewCellData(m, screen));
  return out;
}

// The entries are shared cells, not copies of them. The old pick is emptied before data is read,
// so data must not point at this director's own map.
void EquipSellDirector::Initialize(const EquipSellPickMap* data) {
  sellDataList.clear();
  if (data) sellDataList.insert(data->begin(), data->end());
}

bool EquipSellDirector::CheckSelectedEquip(const std::string& uniqueEquipId) const {
  return EquipSelection::Contains(sellDataList, uniqueEquipId);
}

void EquipSellDirector::UpdateDataList(const std::vector<std::shared_ptr<EquipIconCellData>>& cells) {
  EquipSelection::Repoint(sellDataList, cells);
}

// The cell's mark, not the map, decides whether a tap adds or removes, so mark, map and gold must
// agree beforehand. For a piece priced 320 the first tap takes the gold from 0 to 320 and the
// second back to 0.
bool EquipSellDirector::OnEquipIconClicked(const std::shared_ptr<EquipIconCellData>& cell, EquipSellGoldModel& gold) {
  if (!cell || !cell->PlayerEquipDataModel) return false;
  const auto& m = *cell->PlayerEquipDataModel;
  // Must come before the flip, so that a refused tap leaves mark, map and gold as they were.
  if (m.IsLock() || cell->IsEdit) return false;  // grey: nothing to pick
  cell->IsSellTarget = !cell->IsSellTarget;
  if (cell->IsSellTarget) {
    sellDataList[m.UniqueEquipId()] = cell;
    gold.AddSellGold(m.Price());
  } else {
    sellDataList.erase(m.UniqueEquipId());
    gold.AddSellGold(-m.Price());
  }
  return true;
}

int32_t EquipSellDirector::TotalPrice() const {
  // Summed in 64 bits, since several int32 prices can pass the int32 range: two of 2,000,000,000
  // make 4,000,000,000, which is returned as 2,147,483,647.
  int64_t total = 0;
  for (const auto& [id, cell] : sellDataList)
    if (cell && cell->PlayerEquipDataModel) total += cell->PlayerEquipDataModel->Price();
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

std::string EquipSellDirector::ConfirmationText() const {
  std::vector<std::shared_ptr<EquipmentInfoModel>> picked;
  for (const auto& [id, cell] : sellDataList)
    if (cell) picked.push_back(cell->PlayerEquipDataModel);
  std::string body = Localization::Format("EquipSellConfirmationText", static_cast<int32_t>(sellDataList.size()),
                                          Zel::Common::StringUtility::Get3digitSeparatorString(TotalPrice()));
  // A result of 0 means that no picked piece calls for a warning, and the body stays as it is.
  if (int32_t rarity = EquipUtility::HighestCautionRarity(picked))
    body += Localization::Format("EquipSellConfirmationTextAlert", EquipUtility::RarityStarString(rarity));
  return body;
}

std::vector<EquipSellRecommendedSellCellData> EquipSellRecommendedSellCellData::CreateEquipSellRecommendedSellScrollViewCellData(
    const std::vector<std::shared_ptr<EquipmentInfoModel>>& candidates) {
  std::vector<std::shared_ptr<EquipmentInfoModel>> ordered;
  for (const auto& c : candidates)
    if (c) ordered.push_back(c);
  // Sorting comes before grouping because a row stands where its first piece falls. If one name
  // occurs at rarity 5 and at rarity 2, both count in a single row at the rarity 5 place.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    if (a->Rarity() != b->Rarity()) return a->Rarity() > b->Rarity();
    return a->EquipId() < b->EquipId();
  });
  std::vector<EquipSellRecommendedSellCellData> rows;
  for (const auto& m : ordered) {
    const std::string name = m->EquipName();
    // Searches all rows, not just the last, because pieces with equal names need not be neighbours
    // after the sort.
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.EquipName == name; });
    if (row == rows.end())
      rows.push_back({name, 1});
    else
      ++row->Count;
  }
  return rows;
}

std::vector<std::shared_ptr<EquipmentInfoModel>> EquipSellRecommendedSellCellData::Candidates() {
  // Collected once before the loop, so each piece is checked against the same set of worn
  // equipment.
  const auto worn = EquipUtility::GetPartyUnitEquipmentList();
  std::vector<std::shared_ptr<EquipmentInfoModel>> out;
  for (const auto& m : EquipUtility::CreatePlayerEquipDataModelList())
    if (m && m->IsSellMaterial() && !m->IsLock() && !EquipUtility::IsEquipEdit(m->UniqueEquipId(), worn)) out.push_back(m);
  return out;
}

}  // namespace Ludra
