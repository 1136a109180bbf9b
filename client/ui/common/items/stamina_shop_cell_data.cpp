/*
 * Turns a stamina item's shop info and master record into a cell, then lays out a list of such
 * cells as buttons. The constructor settles texts, limit and recovery values once; Show reads them
 * later and wires each button back to its cell's event.
 */
#include "client/ui/common/items/stamina_shop_cell_data.h"

#include <cstdlib>

#include "client/core/log/localization.h"
#include "client/data/user/player_data_accessor.h"
#include "client/ui/common/items/item_info_utility.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

StaminaShopScrollViewCellData::StaminaShopScrollViewCellData(const ShopStaminaItemInfo& info,
                                                             std::shared_ptr<const MasterStaminaItem> master)
    : StaminaItemId(info.StaminaItemId), LimitTimeUnix(info.LimitTime), _info(info), _master(std::move(master)),
      ProductName(info.Name.value_or("")), HaveCount(info.Count) {
  // A limit time below 1 means no limit, and LimitText stays empty.
  if (info.LimitTime >= 1) LimitText = Localization::Get("RemainText") + ItemInfoUtility::GetLimitTimeText(info.LimitTime);
  if (_master && _master->limit_time_type == kDatedLimitTimeType) {
    IsLimitedTimeItem = true;
    LimitTimeUnix = std::atoi(_master->limit_date.c_str());
  }
  StaminaItemModel model(info.StaminaItemId);
  RecoveryType = model.RecoverType();
  RecoveryCount = model.RecoverCount();
}

// Both parts matter: a ratio of 100 is a full recovery, a fixed amount of 100 is not.
bool StaminaShopScrollViewCellData::IsMaxRecovery() const {
  return RecoveryType == static_cast<int32_t>(Ludra::StaminaRecoverType::Ratio) && RecoveryCount == 100;
}

// An empty list and one of four or more cells both take DefaultWidth.
float StaminaShopCellList::Width(size_t n) {
  switch (n) {
    case 1: return OneCellWidth;
    case 2: return TwoCellWidth;
    case 3: return ThreeCellWidth;
    default: return DefaultWidth;
  }
}

void StaminaShopCellList::Show(const std::vector<std::shared_ptr<StaminaShopScrollViewCellData>>& cells,
                               engine::RectTransform* list, engine::Transform* root,
                               std::vector<engine::Ref<LudraButton>>& buttons) {
  if (list) {
    auto size = list->sizeDelta();
    size.x = Width(cells.size());
    list->SetSizeDelta(size);
  }
  // The old buttons go even when there is no root to build new ones under.
  for (auto& b : buttons)
    if (b) engine::Object::DestroyImmediate(b->gameObject());
  buttons.clear();
  if (!root) return;
  float x = 0;
  // Cells sit 280 apart and are 260 wide, leaving a gap of 20: x is 0, 280, 560. Entries must not
  // be null, as they are read directly.
  for (size_t i = 0; i < cells.size(); ++i, x += 280) {
    // The listener holds the cell weakly, so the caller must keep the cells alive; a click after
    // their release does nothing.
    std::weak_ptr<StaminaShopScrollViewCellData> data = cells[i];
    LudraButton* button = PopupLayout::MakeButton("CellButton", root, {x, 0}, {260, 320});
    PopupLayout::MakeText("Name", button->transform(), {0, 100}, {240, 40})->SetText(cells[i]->ProductName);
    PopupLayout::MakeText("Count", button->transform(), {0, -100}, {240, 40})->SetText(std::to_string(cells[i]->HaveCount));
    button->AddClickListener([data] {
      if (auto d = data.lock()) d->OnButtonEvent();
    });
    buttons.emplace_back(button);
  }
}

}  // namespace Ludra
