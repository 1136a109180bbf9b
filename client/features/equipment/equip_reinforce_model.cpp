/*
 * Holds the state of reinforcing a piece: the base, the chosen materials, the cost and the
 * predicted result. The materials sit in one collection keyed by unique id, which the director
 * edits and the screen model reads for the cost and the prediction. The director's edits do not
 * recompute anything, so UpdateAfterEquipModel has to follow them;
 * RemoveLockSelectMaterialDataList calls it by itself. SetBaseEquip starts over with a prediction
 * equal to the base.
 */
#include "client/features/equipment/equip_reinforce_model.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/equipment/equip_utility.h"

namespace Ludra {

std::vector<std::shared_ptr<EquipReinforceIconCellData>> EquipReinforceIconCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<EquipmentInfoModel>>& playerEquipDataModelList) {
  // Fetched once for the whole list. A null model still gets a cell, so cells and models keep the
  // same indexes.
  const auto worn = EquipUtility::GetPartyUnitEquipmentList();
  std::vector<std::shared_ptr<EquipReinforceIconCellData>> out;
  out.reserve(playerEquipDataModelList.size());
  for (const auto& m : playerEquipDataModelList) {
    bool inParty = m && std::find(worn.begin(), worn.end(), m->UniqueEquipId()) != worn.end();
    out.push_back(CreateScrollViewCellData(m, inParty));
  }
  return out;
}

std::shared_ptr<EquipReinforceIconCellData> EquipReinforceIconCellData::CreateScrollViewCellData(
    std::shared_ptr<EquipmentInfoModel> model, bool isPartyEquip) {
  auto data = std::make_shared<EquipReinforceIconCellData>();
  data->PlayerEquipDataModel = std::move(model);
  data->IsEdit = isPartyEquip;
  return data;
}

void EquipReinforceScreenModel::SetBaseEquip(std::shared_ptr<EquipmentInfoModel> model) {
  // Base and prediction are the same object until UpdateAfterEquipModel makes a separate one.
  SelectedBaseEquipModel = AfterEquipModel = model;
  missingLevelLogged_ = false;
  if (EquipmentList.empty()) return;
  // The list entry is replaced too, so browsing back shows the new state. The range check matters
  // because the index can be -1 after the step down below.
  if (EquipmentIndex >= 0 && EquipmentIndex < static_cast<int32_t>(EquipmentList.size())) EquipmentList[EquipmentIndex] = model;
  if (model && model->IsLimitBreakMaxLevelMax()) {
    // Fully grown: it leaves the browse list, and the next step forward lands on its follower.
    std::vector<std::shared_ptr<EquipmentInfoModel>> kept;
    for (const auto& e : EquipmentList)
      if (!e || !e->IsLimitBreakMaxLevelMax()) kept.push_back(e);
    EquipmentList = std::move(kept);
    // With the base at index 2 of four and only that piece removed, the index becomes 1 and a step
    // forward reaches 2, where the former fourth piece now stands.
    --EquipmentIndex;
  }
}

// EquipmentList and EquipmentIndex are not taken over, so this model keeps its own browse list and
// position.
void EquipReinforceScreenModel::SetModel(const EquipReinforceScreenModel& other) {
  costGold_.SetValue(other.costGold_.Value());
  CurrentSortSettings = other.CurrentSortSettings;
  materialDataList_ = other.materialDataList_;
  SelectedBaseEquipModel = other.SelectedBaseEquipModel;
  AfterEquipModel = other.AfterEquipModel;
  isAboveLimitBreakMaxAfterReinforce_ = other.isAboveLimitBreakMaxAfterReinforce_;
  SuccessStatus = other.SuccessStatus;
}

void EquipReinforceScreenModel::SetCostGold(int32_t cost) {
  costGold_.SetValue(cost);
  NotifyChanged();
}

int32_t EquipReinforceScreenModel::GetCostCalc() const {
  // Summed in 64 bits and capped at INT32_MAX on return, so a large selection cannot wrap to a
  // negative cost.
  int64_t cost = 0;
  for (const auto& [id, data] : *materialDataList_) {
    if (!data || !data->PlayerEquipDataModel) continue;
    const auto& m = *data->PlayerEquipDataModel;
    // A material without a row for its type and rarity adds nothing to the cost.
    if (auto row = EquipmentMasterAccessor::GetEquipmentTypeRarity(m.Type(), m.Rarity())) cost += row->upgrade_cost;
  }
  return static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX));
}

int32_t EquipReinforceScreenModel::GetLimitBreakCountMaterial(const EquipmentInfoModel& target,
                                                              const EquipmentInfoModel& material) {
  // Only a material with the base's equipment id counts, and it brings its own whole limit break:
  // a base at 1 with a material at 2 comes to 3.
  return material.EquipId() == target.EquipId() ? material.LimitBreak() : 0;
}

bool EquipReinforceScreenModel::IsOverLimitBreakMaterial(int32_t addLimitBreakMaterialCount) const {
  if (!SelectedBaseEquipModel) return false;
  // Landing exactly on the maximum is not over it: with a maximum of 5, 3 + 2 gives false and 3 +
  // 3 gives true.
  return SelectedBaseEquipModel->LimitBreak() + addLimitBreakMaterialCount > SelectedBaseEquipModel->LimitBreakMax();
}

bool EquipReinforceScreenModel::IsLevelMaxCurrentBaseEquipLimit() const {
  if (!AfterEquipModel || !SelectedBaseEquipModel) return false;
  // Measured against the base's cap, not the prediction's, whose limit break may already be
  // higher.
  return AfterEquipModel->CurrentLevel() >= SelectedBaseEquipModel->LevelLimit();
}

void EquipReinforceScreenModel::UpdateAfterEquipModel() {
  const auto& base = SelectedBaseEquipModel;
  if (!base) return;
  if (materialDataList_->empty()) {
    AfterEquipModel = base;
    return;
  }
  // Starts from what the base holds within its present level; the loop below spends the sum level
  // by level.
  int32_t exp = base->Experience();
  int32_t add = 0;
  for (const auto& [id, data] : *materialDataList_) {
    if (!data || !data->PlayerEquipDataModel) continue;
    exp += data->PlayerEquipDataModel->UpgradeExp();
    add += GetLimitBreakCountMaterial(*base, *data->PlayerEquipDataModel);
  }
  // Judged on the full sum before it is cut. A base at 3 of 5 with 4 added sets the flag, and the
  // addition then becomes 2.
  isAboveLimitBreakMaxAfterReinforce_ = IsOverLimitBreakMaterial(add);
  if (isAboveLimitBreakMaxAfterReinforce_) add = base->LimitBreakMax() - base->LimitBreak();

  // The cap of the base's present limit break; what the materials add raises it only after the
  // server has answered.
  int32_t level = base->CurrentLevel();
  const int32_t cap = base->LevelLimit();
  // At 100 a level, level 3 with 20 held and 250 added has 270: level 4 leaves 170, level 5 leaves
  // 70, and there it stops. At the cap, unspent experience stays in the result.
  while (level < cap) {
    auto row = EquipmentMasterAccessor::GetEquipmentRarityLevel(base->Rarity(), level);
    if (!row || row->exp_max <= 0) {
      // Without a positive requirement the walk could never end: it ends here.
      if (!missingLevelLogged_)
        Zel::Common::DebugLog::LogError("no experience requirement for equipment rarity " + std::to_string(base->Rarity()) +
                                        " level " + std::to_string(level));
      // Stays set until SetBaseEquip, so recomputing for the same base does not log the error
      // again.
      missingLevelLogged_ = true;
      break;
    }
    // Exactly the required amount is enough: 100 of 100 gives 1.0 and the level rises.
    if (static_cast<float>(exp) / static_cast<float>(row->exp_max) < 1.0f) break;
    exp -= row->exp_max;
    ++level;
  }
  // A new object, so the base keeps its values while the prediction changes.
  AfterEquipModel = std::make_shared<EquipmentInfoModel>(base->EquipId(), level, base->LimitBreak() + add, exp);
}

void EquipReinforceScreenModel::RemoveLockSelectMaterialDataList() {
  if (!materialDataList_ || materialDataList_->empty()) return;
  // The removal works on the collection in place, so a changed size is the sign that the
  // prediction must be recomputed.
  size_t before = materialDataList_->size();
  EquipUtility::RemoveLocklEquipDataList(*materialDataList_);
  if (materialDataList_->size() != before) UpdateAfterEquipModel();
}

bool EquipReinforceDirector::CheckSelectedEquip(const std::string& uniqueEquipId) const {
  // The director's queries answer false and its edits do nothing while no model is set.
  return EquipReinforceModel && EquipSelection::Contains(EquipReinforceModel->MaterialDataList(), uniqueEquipId);
}

bool EquipReinforceDirector::IsLimitBreakMaterial(int32_t equipId) const {
  // The same test on the equipment id that GetLimitBreakCountMaterial uses, so both agree on which
  // pieces can add limit breaks.
  return EquipReinforceModel && EquipReinforceModel->SelectedBaseEquipModel &&
         EquipReinforceModel->SelectedBaseEquipModel->EquipId() == equipId;
}

bool EquipReinforceDirector::IsLimitBreakMaxTargetEquip() const {
  return EquipReinforceModel && EquipReinforceModel->SelectedBaseEquipModel &&
         EquipReinforceModel->SelectedBaseEquipModel->IsLimitBreakMax();
}

void EquipReinforceDirector::AddMaterialDataList(const std::string& uniqueEquipId,
                                                 std::shared_ptr<EquipReinforceIconCellData> data) {
  // An entry already held under this id stays as it is; emplace does not replace it.
  if (EquipReinforceModel) EquipReinforceModel->MaterialDataList().emplace(uniqueEquipId, std::move(data));
}

void EquipReinforceDirector::RemoveMaterialDataList(const std::string& uniqueEquipId) {
  if (EquipReinforceModel) EquipReinforceModel->MaterialDataList().erase(uniqueEquipId);
}

void EquipReinforceDirector::UpdateDataList(const std::vector<std::shared_ptr<EquipReinforceIconCellData>>& cellList) {
  // CreateScrollViewCellDataList makes new cell objects on each call, so an earlier selection
  // still holds cells of the former list; Repoint is given both.
  if (EquipReinforceModel) EquipSelection::Repoint(EquipReinforceModel->MaterialDataList(), cellList);
}

}  // namespace Ludra
