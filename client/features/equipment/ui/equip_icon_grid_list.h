#pragma once
// The equipment screens' own icon lists (reinforce materials, the select screen's list, the
// stand-alone rebirth and sell lists): every row a cell on a grid, made afresh on each activation,
// each cell with one equipment icon (size L, level shown, named after its piece so that play
// scripts find it) whose tap and long press reach the list's handlers, and the not-found message
// exactly when there is no row.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/features/equipment/ui/equip_icon_list_screen.h"
#include "client/screens/common/icons/icons.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace Ludra {

// One cell of such a list: its icon and the row it shows.
template <class Row>
class EquipIconGridCell : public engine::MonoBehaviour {
 public:
  engine::Ref<EquipIcon> EquipIcon_;
  std::shared_ptr<Row> Data;
  bool IsGrayout() const { return EquipIcon_ && EquipIcon_->GrayoutMask() && EquipIcon_->GrayoutMask()->activeSelf(); }
  bool IsSelected() const { return EquipIcon_ && EquipIcon_->IsSelect(); }
};

template <class Cell>
class EquipIconGridList : public engine::MonoBehaviour {
 public:
  EquipIconGridList() = default;
  EquipIconGridList(const EquipIconGridList&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(Content);
    map.Remap(NotFoundText);
  }
  engine::Ref<engine::Transform> Content;
  engine::Ref<engine::Text> NotFoundText;
  std::string equipIconPrefab;

  const std::vector<engine::Ref<Cell>>& Cells() const { return cells_; }
  Cell* FindCell(const std::string& uniqueEquipId) const {
    for (const auto& c : cells_)
      if (c && PieceOf(*c) && PieceOf(*c)->UniqueEquipId() == uniqueEquipId) return c.get();
    return nullptr;
  }
  bool IsNotFoundShown() const { return NotFoundText && NotFoundText->gameObject()->activeSelf(); }

 protected:
  // The piece a cell shows (null when it shows none).
  virtual const EquipmentInfoModel* PieceOf(const Cell& cell) const = 0;
  virtual void OnGridCellClicked(Cell* cell) = 0;
  virtual void OnGridCellLongPressed(Cell* cell) = 0;

  // Destroys the cells of the last activation, then makes one for each row with a piece: the
  // holder on the grid, the cell holding the row, its icon wired to this list.
  template <class Row>
  void BuildCells(const std::vector<std::shared_ptr<Row>>& rows) {
    for (auto& c : cells_)
      if (c) engine::Object::Destroy(c->gameObject());
    cells_.clear();
    engine::Transform* parent = Content ? Content.get() : transform();
    engine::Ref<EquipIconGridList> self(this);
    for (const auto& row : rows) {
      engine::GameObject* holder = engine::GameObject::CreateUI("EquipIconCell", parent);
      holder->rectTransform()->SetAnchoredPosition(EquipIconGridPosition(cells_.size()));
      auto* cell = holder->template AddComponent<Cell>();
      cell->Data = row;
      const EquipmentInfoModel* piece = PieceOf(*cell);
      if (!piece) {
        engine::Object::Destroy(holder);
        continue;
      }
      engine::GameObject* g = engine::InstantiateTemplate(equipIconPrefab, holder->transform());
      if (auto* icon = g ? g->GetComponent<EquipIcon>() : nullptr) {
        g->SetActive(true);
        g->transform()->SetAsFirstSibling();
        icon->Initialize();
        icon->SetSize(IconBase::IconSize::L);
        icon->SetLevelTextActive(true);
        g->SetName(EquipListIconScrollViewCell::IconObjectName(piece->UniqueEquipId()));
        engine::Ref<Cell> cellRef(cell);
        icon->OnIconButtonClickedListener = [self, cellRef](IconBase*) {
          if (self && cellRef) self->OnGridCellClicked(cellRef.get());
        };
        icon->OnIconButtonLongPressListener = [self, cellRef](IconBase*) {
          if (self && cellRef) self->OnGridCellLongPressed(cellRef.get());
        };
        cell->EquipIcon_ = icon;
      }
      cells_.emplace_back(cell);
    }
  }
  // The not-found message with its text, shown exactly for an empty list.
  void ShowNotFound(const std::string& key) {
    if (!NotFoundText) return;
    NotFoundText->gameObject()->SetActive(cells_.empty());
    if (cells_.empty()) NotFoundText->SetText(Localization::Get(key));
  }

 private:
  std::vector<engine::Ref<Cell>> cells_;
};

}  // namespace Ludra
