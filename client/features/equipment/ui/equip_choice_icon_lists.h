#pragma once
// Two self-contained equipment icon lists that no screen of this build places (the rebirth and
// sell screens show the shared icon list): one for choosing a reinforcement's base, one for
// picking pieces to sell, each with the same rules as its screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/equipment/equip_sell_model.h"
#include "client/features/equipment/ui/equip_icon_grid_list.h"

namespace Ludra {

struct EquipRebirthIconCellData {
  explicit EquipRebirthIconCellData(std::shared_ptr<::Ludra::EquipmentInfoModel> model) : EquipmentInfoModel(std::move(model)) {}
  std::shared_ptr<::Ludra::EquipmentInfoModel> EquipmentInfoModel;
  int32_t SortType = 0;  // the sort whose value the icon shows
  void SetSortType(int32_t v) { SortType = v; }
  static std::shared_ptr<EquipRebirthIconCellData> CreateScrollViewCellData(
      std::shared_ptr<::Ludra::EquipmentInfoModel> playerEquipDataModel);
  static std::vector<std::shared_ptr<EquipRebirthIconCellData>> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<::Ludra::EquipmentInfoModel>>& playerEquipDataModelList);
};

class EquipRebirthIconScrollViewCell : public EquipIconGridCell<EquipRebirthIconCellData> {
 public:
  // Image, level, rarity, the sort's value, the protection and event-bonus marks; grey when the
  // piece cannot be a base.
  void SetupData();
  bool CanBeBase() const;
};

// A tap reaches `OnEquipIconClickedListener` only for a piece that can be a base; a long press
// always reaches `OnEquipIconLongPressedListener`.
class EquipRebirthIconScrollView : public EquipIconGridList<EquipRebirthIconScrollViewCell> {
 public:
  static constexpr const char* NotFoundKey = "Equip_NotFoundReinforceItem";
  EquipRebirthIconScrollView() = default;
  EquipRebirthIconScrollView(const EquipRebirthIconScrollView&) = default;
  std::function<void(EquipRebirthIconScrollViewCell*)> OnEquipIconClickedListener, OnEquipIconLongPressedListener;

  void Initialize();
  void Activate(const std::vector<std::shared_ptr<EquipRebirthIconCellData>>& rows);

 protected:
  const EquipmentInfoModel* PieceOf(const EquipRebirthIconScrollViewCell& cell) const override {
    return cell.Data ? cell.Data->EquipmentInfoModel.get() : nullptr;
  }
  void OnGridCellClicked(EquipRebirthIconScrollViewCell* cell) override;
  void OnGridCellLongPressed(EquipRebirthIconScrollViewCell* cell) override {
    if (OnEquipIconLongPressedListener) OnEquipIconLongPressedListener(cell);
  }
};

struct EquipSellIconCellData {
  explicit EquipSellIconCellData(std::shared_ptr<EquipmentInfoModel> model) : PlayerEquipDataModel(std::move(model)) {}
  std::shared_ptr<EquipmentInfoModel> PlayerEquipDataModel;
  int32_t SortType = 0;
  bool IsEdit = false;  // worn in a party
  void SetSortType(int32_t v) { SortType = v; }
  void SetIsEdit(bool v) { IsEdit = v; }
  static std::vector<std::shared_ptr<EquipSellIconCellData>> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<EquipmentInfoModel>>& models);
};

class EquipSellIconScrollViewCell : public EquipIconGridCell<EquipSellIconCellData> {
 public:
  // Image, level, rarity, the sort's value, the protection, worn and event-bonus marks; grey when
  // protected or worn; framed when the director (if any) holds the piece.
  void SetupData(const EquipSellDirector* director);
};

// A tap on a piece that can be sold flips its frame and reports +price or −price to
// `OnAddSellGoldListener`; grey pieces take no tap. A long press goes to its listener.
class EquipSellIconScrollView : public EquipIconGridList<EquipSellIconScrollViewCell> {
 public:
  static constexpr const char* NotFoundKey = "Equip_NotFoundSellItem";
  EquipSellIconScrollView() = default;
  EquipSellIconScrollView(const EquipSellIconScrollView&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    EquipIconGridList::RemapReferences(map);
    map.Remap(equipSellDirector);
  }
  engine::Ref<EquipSellDirector> equipSellDirector;
  std::function<void(int32_t)> OnAddSellGoldListener;
  std::function<void(EquipSellIconScrollViewCell*)> OnEquipIconLongPressedListener;

  void Activate(const std::vector<std::shared_ptr<EquipSellIconCellData>>& rows);

 protected:
  const EquipmentInfoModel* PieceOf(const EquipSellIconScrollViewCell& cell) const override {
    return cell.Data ? cell.Data->PlayerEquipDataModel.get() : nullptr;
  }
  void OnGridCellClicked(EquipSellIconScrollViewCell* cell) override;
  void OnGridCellLongPressed(EquipSellIconScrollViewCell* cell) override {
    if (OnEquipIconLongPressedListener) OnEquipIconLongPressedListener(cell);
  }
};

}  // namespace Ludra
