#pragma once
// The preview of a reinforcement before it is sent: the gold it costs and the level, experience
// and limit break the base will have. The server decides the real outcome; the preview follows
// the same rules. The material list's cells reach the selection only through the director.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_presenter_base.h"
#include "client/screens/common/sort/sort_setting.h"
#include "engine/component.h"
#include "engine/rx/rx.h"

namespace Ludra {

// One row of the material list.
class EquipReinforceIconCellData {
 public:
  std::shared_ptr<EquipmentInfoModel> PlayerEquipDataModel;
  int32_t SortType = 0;
  bool IsEdit = false;  // worn in one of the player's parties
  bool IsLimitBreakMaterial = false;

  void SetIsEdit(bool v) { IsEdit = v; }
  void SetIsLimitBreakMaterial(bool v) { IsLimitBreakMaterial = v; }
  void SetSortType(int32_t v) { SortType = v; }

  static std::vector<std::shared_ptr<EquipReinforceIconCellData>> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<EquipmentInfoModel>>& playerEquipDataModelList);
  static std::shared_ptr<EquipReinforceIconCellData> CreateScrollViewCellData(std::shared_ptr<EquipmentInfoModel> model,
                                                                              bool isPartyEquip);
};

using EquipReinforceMaterialMap = std::map<std::string, std::shared_ptr<EquipReinforceIconCellData>>;

class EquipReinforceScreenModel : public ScreenModelBase {
 public:
  enum class SuccessStatusType : int32_t { Success = 1, GreatSuccess = 2, SuperSuccess = 3 };

  std::optional<::Ludra::SortSetting> CurrentSortSettings;
  std::shared_ptr<EquipmentInfoModel> SelectedBaseEquipModel;
  std::shared_ptr<EquipmentInfoModel> AfterEquipModel;
  std::vector<std::shared_ptr<EquipmentInfoModel>> EquipmentList;
  int32_t SuccessStatus = 1;
  int32_t EquipmentIndex = 0;

  const engine::rx::ReactiveProperty<int32_t>& CostGold() const { return costGold_; }
  // The selection; the same map object travels with the model (see SetModel).
  EquipReinforceMaterialMap& MaterialDataList() { return *materialDataList_; }
  const EquipReinforceMaterialMap& MaterialDataList() const { return *materialDataList_; }
  bool IsAboveLimitBreakMaxAfterReinforce() const { return isAboveLimitBreakMaxAfterReinforce_; }

  void SetBaseEquip(std::shared_ptr<EquipmentInfoModel> model);
  void SetModel(const EquipReinforceScreenModel& other);
  void ChangeCostGold(int32_t cost) { SetCostGold(cost); }
  void SetCostGold(int32_t cost);
  void NotifyChanged() { costGold_.SetValueAndForceNotify(costGold_.Value()); }
  bool IsSelectedLevelMax() const { return SelectedBaseEquipModel && SelectedBaseEquipModel->IsCurrentLevelMax(); }
  int32_t GetCostCalc() const;
  void UpdateAfterEquipModel();
  static int32_t GetLimitBreakCountMaterial(const EquipmentInfoModel& target, const EquipmentInfoModel& material);
  bool IsOverLimitBreakMaterial(int32_t addLimitBreakMaterialCount) const;
  bool IsLevelMaxCurrentBaseEquipLimit() const;
  void RemoveLockSelectMaterialDataList();

 private:
  engine::rx::ReactiveProperty<int32_t> costGold_{0};
  std::shared_ptr<EquipReinforceMaterialMap> materialDataList_ = std::make_shared<EquipReinforceMaterialMap>();
  bool isAboveLimitBreakMaxAfterReinforce_ = false;
  bool missingLevelLogged_ = false;  // once per base
};

// The material list's way to the selection of the reinforce screen's model.
class EquipReinforceDirector : public engine::MonoBehaviour {
 public:
  std::shared_ptr<EquipReinforceScreenModel> EquipReinforceModel;

  bool CheckSelectedEquip(const std::string& uniqueEquipId) const;
  bool IsLimitBreakMaterial(int32_t equipId) const;
  bool IsLimitBreakMaxTargetEquip() const;
  // Adds a selection entry; a key already selected keeps its entry.
  void AddMaterialDataList(const std::string& uniqueEquipId, std::shared_ptr<EquipReinforceIconCellData> data);
  void RemoveMaterialDataList(const std::string& uniqueEquipId);
  // After the list was rebuilt, points the selection at the new rows of the pieces it holds.
  void UpdateDataList(const std::vector<std::shared_ptr<EquipReinforceIconCellData>>& cellList);
};

}  // namespace Ludra
