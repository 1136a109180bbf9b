/*
 * Keeps a use count for each of the three material sizes and recomputes the preview after every
 * accepted change. Add and Remove change a count first and then call OnClickCount, which either
 * takes the change back or sums the exp and hands it to UpdatePreview. The walk through the level
 * rows there also sets useUpgradeItemCount_, the limit that the next OnClickCount checks, so the
 * order of count, check and preview matters. Rows and owned counts are read once at construction,
 * the player's money at each preview update.
 */
#include "client/features/character/skill_strengthen_selection.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

SkillStrengthenSkillState SkillStrengthenSkillState::Of(const SkillInfoModel& skill) {
  return {skill.SkillLevel(), skill.CurrentExp(), skill.ExpRate(), skill.CurrentLevelMax()};
}

SkillStrengthenMaterialSelection::SkillStrengthenMaterialSelection(const SkillStrengthenSkillState& skill) : skill_(skill) {
  if (auto rows = SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterialTypeList(MaterialType)) {
    for (const auto& row : *rows) {
      if (row.size < 1 || row.size > 3) {
        Zel::Common::DebugLog::LogError("CharacterSkillStrengthenPopup : not Size Material");
        continue;
      }
      const size_t i = static_cast<size_t>(row.size - 1);
      if (rows_[i]) continue;  // the first row of a size serves
      rows_[i] = std::make_shared<const MasterUnitSkillUpgradeMaterial>(row);
      have_[i] = GetHaveMaterialCount(row.unit_skill_upgrade_material_id);
    }
  }
  // With 0 exp the preview shows the skill as it stands, so Preview() is valid before the first
  // click.
  UpdatePreview(0);
}

int32_t SkillStrengthenMaterialSelection::GetHaveMaterialCount(int32_t materialId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return 0;
  for (const auto& owned : player->UnitSkillUpgradeMaterialList)
    if (owned.UnitSkillUpgradeMaterialId == materialId) return owned.Count;
  return 0;
}

int32_t SkillStrengthenMaterialSelection::GetMaterialId(const std::vector<MasterUnitSkillUpgradeMaterial>& rows, int32_t size) {
  for (const auto& row : rows)
    if (row.size == size) return row.unit_skill_upgrade_material_id;
  return 0;
}

int32_t SkillStrengthenMaterialSelection::MaterialId(int32_t size) const {
  if (size < 1 || size > 3 || !rows_[size - 1]) return 0;
  return rows_[size - 1]->unit_skill_upgrade_material_id;
}

int32_t SkillStrengthenMaterialSelection::HaveCount(int32_t size) const { return size >= 1 && size <= 3 ? have_[size - 1] : 0; }
int32_t SkillStrengthenMaterialSelection::UseCount(int32_t size) const { return size >= 1 && size <= 3 ? use_[size - 1] : 0; }

int32_t SkillStrengthenMaterialSelection::SizeIndexOf(int32_t materialId) const {
  for (int32_t i = 0; i < 3; ++i)
    if (rows_[i] && rows_[i]->unit_skill_upgrade_material_id == materialId) return i;
  return -1;
}

bool SkillStrengthenMaterialSelection::Add(int32_t materialId) {
  const int32_t i = SizeIndexOf(materialId);
  // The index is -1 for an id that isn't among the three rows and has to be ruled out before it is
  // used as a subscript.
  if (i < 0 || use_[i] >= have_[i]) return false;
  ++use_[i];
  return OnClickCount(materialId);
}

bool SkillStrengthenMaterialSelection::Remove(int32_t materialId) {
  const int32_t i = SizeIndexOf(materialId);
  if (i < 0 || use_[i] <= 0) return false;
  --use_[i];
  return OnClickCount(materialId);
}

bool SkillStrengthenMaterialSelection::OnClickCount(int32_t materialId) {
  const int32_t total = use_[0] + use_[1] + use_[2];
  // The total already includes the item just added: when 5 items reached the cap, a sixth makes 6
  // and is undone. A removal doesn't end up here, since it lowers a total that was within the
  // limit, and a skill already at its cap never keeps an item that could be removed.
  if (total > useUpgradeItemCount_ || skill_.SkillLevel >= skill_.CurrentLevelMax) {
    --use_[SizeIndexOf(materialId)];
    return false;
  }
  int32_t exp = 0;
  for (size_t i = 0; i < 3; ++i)
    if (rows_[i]) exp += use_[i] * rows_[i]->exp;
  UpdatePreview(exp);
  return true;
}

void SkillStrengthenMaterialSelection::UpdatePreview(int32_t exp) {
  SkillStrengthenPreview p;
  p.Exp = exp;
  p.AfterLevelMax = skill_.CurrentLevelMax;
  if (exp == 0) {
    p.AfterLevel = skill_.SkillLevel;
    p.CurrentRate = skill_.ExpRate;
    p.RiseRate = 0.0f;
  } else {
    int32_t e = skill_.CurrentExp + exp;
    int32_t level = skill_.SkillLevel;
    float rate = 0.0f;
    // Each pass spends one level's need and ends below a full gauge or at the cap. Take level 1
    // with 30 exp, a need of 100 per level and a cap of 3: 70 more make exactly 100, so the level
    // becomes 2 and the next pass gives rate 0; 170 more end at level 3 with rate 1.
    for (;;) {
      auto row = UnitSkillLevelMasterRepository::GetMasterData(level);
      const int32_t expMax = row ? row->exp_max : 0;
      // A level without its row (or without a need) counts as full, as the division would.
      rate = expMax > 0 ? static_cast<float>(e) / static_cast<float>(expMax) : 1.0f;
      if (rate < 1.0f) {
        useUpgradeItemCount_ = NoCapReached;
        break;
      }
      e -= expMax;
      ++level;
      rate = 1.0f;
      if (level >= skill_.CurrentLevelMax) {
        // The number of items that reached the cap becomes the limit; exp left over in e isn't
        // shown.
        useUpgradeItemCount_ = use_[0] + use_[1] + use_[2];
        break;
      }
    }
    p.AfterLevel = level;
    p.RiseRate = rate;
    // After a level-up the held exp no longer belongs to the level shown, so the current bar is
    // empty and only the rise bar is left.
    p.CurrentRate = level == skill_.SkillLevel ? skill_.ExpRate : 0.0f;
  }
  p.Money = GetUseMoney();
  p.ShowAfterLevel = p.AfterLevel != skill_.SkillLevel;
  const int32_t money = DataManager::PlayerData() ? DataManager::PlayerData()->PlayerInfo.Money : 0;
  // Holding exactly the cost is enough. A shortage doesn't refuse the item, it only bars OK.
  p.MoneyCaution = money < p.Money;
  p.OkInteractable = exp != 0 && !p.MoneyCaution;
  preview_ = p;
}

int32_t SkillStrengthenMaterialSelection::GetUseMoney() const {
  int32_t money = 0;
  for (size_t i = 0; i < 3; ++i)
    if (rows_[i]) money += use_[i] * rows_[i]->money;
  return money;
}

std::vector<UnitSkillUpgradeMaterialInfo> SkillStrengthenMaterialSelection::GetUseUpgradeMaterialInfo() const {
  std::vector<UnitSkillUpgradeMaterialInfo> out;
  for (size_t i = 0; i < 3; ++i) {
    if (use_[i] == 0 || !rows_[i]) continue;
    UnitSkillUpgradeMaterialInfo info;
    info.UnitSkillUpgradeMaterialId = rows_[i]->unit_skill_upgrade_material_id;
    info.Count = use_[i];
    out.push_back(info);
  }
  return out;
}

}  // namespace Ludra
