#pragma once
// The sell screen's state and rules apart from its views: the pick (unique id -> cell of the
// list), the gold total, the confirmation text with its high-rarity warning, and the rows of the
// recommended sale (every sell material neither protected nor worn).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_name.h"
#include "client/screens/screen_presenter_base.h"
#include "client/screens/common/sort/sort_setting.h"
#include "engine/component.h"
#include "engine/rx/rx.h"

namespace Ludra {

// One cell of the equipment icon lists (the list, rebirth and sell screens): the piece, the
// screen that shows it (its look and tap rules follow the screen), the sort shown under the icon,
// and the sell screen's marks. Shared by the list's rows and the sell pick, so a mark set through
// one shows through the other.
class EquipIconCellData {
 public:
  EquipIconCellData() = default;
  EquipIconCellData(std::shared_ptr<EquipmentInfoModel> model, ::Ludra::ScreenName screen)
      : PlayerEquipDataModel(std::move(model)), ScreenName(screen) {}

  std::shared_ptr<EquipmentInfoModel> PlayerEquipDataModel;
  ::Ludra::ScreenName ScreenName = ::Ludra::ScreenName::None;
  int32_t SortType = 0;
  bool IsEdit = false;        // worn in a party
  bool IsSellTarget = false;  // in the sell pick

  void SetSortType(int32_t v) { SortType = v; }
  void SetIsEdit(bool v) { IsEdit = v; }
  void SetSellTarget(bool v) { IsSellTarget = v; }

  // The grey overlay: on the sell screen protected or worn pieces, on the rebirth screen pieces
  // that cannot be a base (reinforce or sell material, or fully grown); elsewhere none.
  bool IsGrayout() const;
  // The sell screen's pick frame.
  bool IsSelectFrame() const;
  // Whether a tap reaches the screen: on the rebirth screen not for a piece that cannot be a base.
  bool IsClickable() const;
  // A reinforce or sell material, or a piece fully grown: never a reinforcement's base.
  static bool IsNotReinforceBase(const EquipmentInfoModel& m) {
    return m.IsReinforceMaterial() || m.IsSellMaterial() || m.IsLimitBreakMaxLevelMax();
  }
  // Protected or worn in a party: never sold.
  static bool IsNotSellable(const EquipmentInfoModel& m, bool isEdit) { return m.IsLock() || isEdit; }

  static std::shared_ptr<EquipIconCellData> CreateScrollViewCellData(std::shared_ptr<EquipmentInfoModel> model,
                                                                     ::Ludra::ScreenName screen);
  static std::vector<std::shared_ptr<EquipIconCellData>> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<EquipmentInfoModel>>& models, ::Ludra::ScreenName screen = ::Ludra::ScreenName::None);
};

using EquipSellPickMap = std::map<std::string, std::shared_ptr<EquipIconCellData>>;

// The empty base of the equipment screens' models.
class EquipScreenModelBase : public ScreenModelBase {};

class EquipSellGoldModel : public EquipScreenModelBase {
 public:
  std::optional<::Ludra::SortSetting> CurrentSortSettings;
  const engine::rx::ReactiveProperty<int32_t>& SellGold() const { return sellGold_; }
  // Both notify even when the value stays.
  void AddSellGold(int32_t amount) { sellGold_.SetValueAndForceNotify(sellGold_.Value() + amount); }
  void SetSellGold(int32_t amount) { sellGold_.SetValueAndForceNotify(amount); }

 private:
  engine::rx::ReactiveProperty<int32_t> sellGold_{0};
};

class EquipSellDirector : public engine::MonoBehaviour {
 public:
  // Empties the pick, then copies the given entries into it.
  void Initialize(const EquipSellPickMap* data = nullptr);
  bool CheckSelectedEquip(const std::string& uniqueEquipId) const;
  // Points the pick at the cells of the list now shown.
  void UpdateDataList(const std::vector<std::shared_ptr<EquipIconCellData>>& cells);
  // A tap on a cell: protected or worn pieces change nothing (false); otherwise the cell's pick
  // flips and `gold` follows by its price.
  bool OnEquipIconClicked(const std::shared_ptr<EquipIconCellData>& cell, EquipSellGoldModel& gold);
  EquipSellPickMap& SellDataList() { return sellDataList; }
  const EquipSellPickMap& SellDataList() const { return sellDataList; }
  int32_t TotalPrice() const;
  // The confirmation's body: the count and gold, and the warning naming the highest of rarities 3
  // to 5 in the pick.
  std::string ConfirmationText() const;

 private:
  EquipSellPickMap sellDataList;
};

// One row of the recommended sale.
struct EquipSellRecommendedSellCellData {
  std::string EquipName;
  int32_t Count = 0;
  // Rows by name, in the order of rarity (high first) then equipment id; equal names are one row.
  static std::vector<EquipSellRecommendedSellCellData> CreateEquipSellRecommendedSellScrollViewCellData(
      const std::vector<std::shared_ptr<EquipmentInfoModel>>& candidates);
  // The player's sell materials neither protected nor worn, in list order.
  static std::vector<std::shared_ptr<EquipmentInfoModel>> Candidates();
};

}  // namespace Ludra
