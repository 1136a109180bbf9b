/*
 * Builds the select list's cell data and shows each unit with its overlays, sort value and event
 * bonus. SetupData also decides whether the cell accepts taps, and OnIconButtonClicked merely
 * obeys that decision.
 */
#include "client/features/character/ui/character_select_icon_scroll_view.h"

#include "client/screens/common/sort/unit_list_sorter.h"

namespace Ludra {

std::vector<CharacterSelectIconScrollCellData> CharacterSelectIconScrollCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<UnitModel>>& units) {
  std::vector<CharacterSelectIconScrollCellData> out;
  out.reserve(units.size());
  // One entry per unit in the given order, null pointers included; only the unit is passed here.
  for (const auto& u : units) out.push_back({u});
  return out;
}

void CharacterSelectIconScrollViewCell::SetupData(const CharacterSelectIconScrollCellData& data) {
  Base::SetupData(data);
  EnsureIcon();
  CharacterListCellIcon::NameCell(this->gameObject(), data.UnitInfoModel.get());
  // Decided before the icon test, so it holds even without an icon. IsEdit alone does not block
  // taps; only an equal character id does.
  _isDoIconButtonClickedEvent = !data.IsEqualCharacterIdEdited;
  if (!CharacterIcon) return;
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel.get(), nullptr);
  CharacterIcon->SetEditOverlayActive(data.IsEdit);
  CharacterIcon->SetOverlapOverlayActive(data.IsEqualCharacterIdEdited);
  // ReadKeys takes the unit by reference, so a null unit must not get that far.
  if (data.UnitInfoModel)
    CharacterIcon->SetParameterText(static_cast<int32_t>(data.SortType), unit_sort_detail::ReadKeys(*data.UnitInfoModel));
  CharacterIcon->SetOverlay(data.IsEqualCharacterIdEdited, false);
  // Cleared first, so a cell filled again does not keep the previous unit's bonus.
  CharacterIcon->SetBonusActive(false, 0);
  if (data.UnitInfoModel)
    if (auto bonus = data.UnitInfoModel->ActiveEventBonus()) CharacterIcon->SetBonusActive(true, bonus->BonusEffectPercentage());
}

void CharacterSelectIconScrollViewCell::OnIconButtonClicked() {
  if (_isDoIconButtonClickedEvent && OnIconButtonClickedListener) OnIconButtonClickedListener(this);
}
void CharacterSelectIconScrollViewCell::OnIconButtonLongPressed() {
  if (OnIconButtonLongPressedListener) OnIconButtonLongPressedListener(this);
}

CharacterSelectIconScrollViewCell* CharacterSelectIconScrollView::FindCell(int32_t unitId) const {
  for (CharacterSelectIconScrollViewCell* c : ShownCells())
    if (c->CellData->UnitInfoModel && c->CellData->UnitInfoModel->UnitId == unitId) return c;
  return nullptr;
}

}  // namespace Ludra
