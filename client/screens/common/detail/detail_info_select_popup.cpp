/*
 * Shows a mixed list of units and equipment as icons in two scroll views, one for each kind.
 * SetData splits the list by item type, 2 for units and 3 for equipment, and hands each view its
 * share. Each cell makes an icon the first time it needs that kind and keeps it for later entries.
 */
#include "client/screens/common/detail/detail_info_select_popup.h"

#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// Makes an icon under the icon root, or under the cell itself when there is none. Returns null
// without a prefab, and callers check for that.
IconBase* DetailInfoSelectScrollViewCell::MakeIcon(IconBase* prefab) {
  if (!prefab) return nullptr;
  engine::GameObject* made = engine::Instantiate(prefab->gameObject(), _iconRoot ? _iconRoot.get() : transform(), false);
  made->SetActive(true);
  made->transform()->SetLocalScale({IconScale, IconScale, IconScale});
  auto* icon = made->GetComponent<IconBase>();
  if (!icon) return nullptr;
  icon->Initialize();
  engine::Ref<DetailInfoSelectScrollViewCell> self = this;
  // The entry is read at the moment of the tap, not when the icon is made, so a reused cell opens
  // the entry it shows now. The Ref is tested first in case the cell has gone.
  icon->OnIconButtonClickedListener = [self](IconBase*) {
    if (self && self->CellData)
      CommonPopupUtility::OpenUnitAndEquipDetailInfoPopup(self->CellData->ItemType, self->CellData->ItemId, true);
  };
  return icon;
}

void DetailInfoSelectScrollViewCell::SetupData(const DetailInfoSelectCellData& data) {
  Base::SetupData(data);
  IconBase* shown = nullptr;
  if (data.ItemType == 2) {
    if (!_characterIcon) _characterIcon = static_cast<CharacterIcon*>(MakeIcon(_characterIconPrefab.get()));
    if (_characterIcon) {
      _characterIcon->IconImageLoadWeight = 1;
      // Without a master row the rarity is left alone, but the image is still requested by id.
      if (auto unit = MasterUnitAccessor::GetUnit(data.ItemId)) _characterIcon->SetRarity(unit->rarity);
      _characterIcon->SetupCharacterIconImageByUnitId(data.ItemId);
      shown = _characterIcon.get();
    }
  } else if (data.ItemType == 3) {
    if (!_equipIcon) _equipIcon = static_cast<EquipIcon*>(MakeIcon(_equipIconPrefab.get()));
    if (_equipIcon) {
      if (auto equip = EquipmentMasterAccessor::GetEquipment(data.ItemId)) _equipIcon->SetRarity(equip->rarity);
      if (_equipIcon->iconImage) _equipIcon->iconImage->SetLoadWeight(1);
      _equipIcon->LoadEquipImage(data.ItemId);
      shown = _equipIcon.get();
    }
  }
  // An entry of neither kind leaves shown null, which hides both icons.
  if (_characterIcon) _characterIcon->gameObject()->SetActive(shown == _characterIcon.get());
  if (_equipIcon) _equipIcon->gameObject()->SetActive(shown == _equipIcon.get());
  if (data.SpecialFrameActive && shown && !_specialFrame && shown->IconButtonTransform()) {
    _specialFrame = engine::InstantiateTemplate(AssetPathTable::GetSpecialFramePrefab(), shown->IconButtonTransform());
    if (_specialFrame) {
      _specialFrame->transform()->SetLocalScale({SpecialFrameScale, SpecialFrameScale, 1});
      // First among its siblings, so the button's other children are drawn over the frame.
      _specialFrame->transform()->SetAsFirstSibling();
    }
  }
  // A reused cell keeps its frame but shows it only for an entry that has one.
  if (_specialFrame) _specialFrame->SetActive(data.SpecialFrameActive);
}

// Entries of other item types are dropped. Both views are activated even when their share is
// empty.
void DetailInfoSelectPopupL::SetData(const std::vector<DetailInfoSelectCellData>& list) {
  auto units = std::make_shared<std::vector<DetailInfoSelectCellData>>();
  auto equips = std::make_shared<std::vector<DetailInfoSelectCellData>>();
  for (const auto& d : list) {
    if (d.ItemType == 2)
      units->push_back(d);
    else if (d.ItemType == 3)
      equips->push_back(d);
  }
  if (_unitScrollView) _unitScrollView->Activate(units, 0, false, true);
  if (_equipScrollView) _equipScrollView->Activate(equips, 0, false, true);
}

void DetailInfoSelectPopupL::SetGachaInfo(int32_t viewType, int32_t rewardType) {
  // Both conditions must hold: view type 8 with reward 2 gives three icons a row, while 8 with
  // reward 4, or another view type with reward 2, gives four.
  const bool rare = viewType == DiscountWithSpecifiedRareGacha && rewardType >= 1 && rewardType <= 3;
  for (DetailInfoSelectScrollView* v : {_unitScrollView.get(), _equipScrollView.get()}) {
    if (!v) continue;
    v->SetMaxSubCellCount(rare ? 3 : 4);
    v->SetCellPadding(rare ? engine::Vector2{78.5f, 60} : engine::Vector2{15, 15});
  }
}

}  // namespace Ludra
