#include "client/features/character/ui/character_select_icon_scroll_view.h"

#include "client/ui/common/sort/unit_list_sorter.h"
#include "engine/application.h"

namespace Ludra {

std::vector<CharacterSelectIconScrollCellData> CharacterSelectIconScrollCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<UnitModel>>& units) {
  std::vector<CharacterSelectIconScrollCellData> out;
  out.reserve(units.size());
  for (const auto& u : units) out.push_back({u});
  return out;
}

void CharacterSelectIconScrollViewCell::OnAwake() {
  Base::OnAwake();
  EnsureIcon();
}

void CharacterSelectIconScrollViewCell::EnsureIcon() {
  if (CharacterIcon) return;
  engine::Ref<CharacterSelectIconScrollViewCell> self(this);
  CharacterIcon = CharacterListCellIcon::Make(
      _characterIconPrefab, transform(),
      [self] {
        if (self) self->OnIconButtonClicked();
      },
      [self] {
        if (self) self->OnIconButtonLongPressed();
      },
      nullptr);
  if (CharacterIcon) CharacterIcon->transform()->SetAsFirstSibling();
}

void CharacterSelectIconScrollViewCell::SetupData(const CharacterSelectIconScrollCellData& data) {
  Base::SetupData(data);
  EnsureIcon();
  _isDoIconButtonClickedEvent = !data.IsEqualCharacterIdEdited;
  if (!CharacterIcon) return;
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel.get(), nullptr);
  CharacterIcon->SetEditOverlayActive(data.IsEdit);
  CharacterIcon->SetOverlapOverlayActive(data.IsEqualCharacterIdEdited);
  if (data.UnitInfoModel)
    CharacterIcon->SetParameterText(static_cast<int32_t>(data.SortType), unit_sort_detail::ReadKeys(*data.UnitInfoModel));
  CharacterIcon->SetOverlay(data.IsEqualCharacterIdEdited, false);
  CharacterIcon->SetBonusActive(false, 0);
  if (data.UnitInfoModel)
    if (auto bonus = data.UnitInfoModel->ActiveEventBonus()) CharacterIcon->SetBonusActive(true, bonus->BonusEffectRate());
}

void CharacterSelectIconScrollViewCell::OnIconButtonClicked() {
  if (_isDoIconButtonClickedEvent && OnIconButtonClickedListener) OnIconButtonClickedListener(this);
}
void CharacterSelectIconScrollViewCell::OnIconButtonLongPressed() {
  if (OnIconButtonLongPressedListener) OnIconButtonLongPressedListener(this);
}

void CharacterSelectIconScrollView::OnHostAwake() {
  Base::OnHostAwake();  // the not-found view starts hidden
  if (engine::Application::isPlaying()) CharacterListCellIcon::SetupNotFound(NotFoundView.get());
}

void CharacterSelectIconScrollView::BindCell(CharacterSelectIconScrollViewCell* cell) {
  if (!cell) return;
  engine::Ref<CharacterSelectIconScrollView> self(this);
  cell->OnIconButtonClickedListener = [self](CharacterSelectIconScrollViewCell* c) {
    if (self && self->OnCellIconButtonClickedListener) self->OnCellIconButtonClickedListener(c);
  };
  cell->OnIconButtonLongPressedListener = [self](CharacterSelectIconScrollViewCell* c) {
    if (self && self->OnCellIconButtonLongPressedListener) self->OnCellIconButtonLongPressedListener(c);
  };
}

void CharacterSelectIconScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  const bool empty = !list || list->empty();
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  for (CharacterSelectIconScrollViewCell* c : this->CellList()) BindCell(c);
  SetActiveNotFound(empty);
  if (empty) {
    SetActiveNotFoundMessage(true);
    SetActiveBackgroundImage(true);
  }
}

void CharacterSelectIconScrollView::SetTheContents(CharacterSelectIconScrollViewCell* cell, int32_t index,
                                                   const CharacterSelectIconScrollCellData& data) {
  BindCell(cell);
  Base::SetTheContents(cell, index, data);
}

CharacterSelectIconScrollViewCell* CharacterSelectIconScrollView::FindCell(int32_t unitId) const {
  for (CharacterSelectIconScrollViewCell* c : this->CellList())
    if (c && c->CellData && c->gameObject()->activeSelf() && c->CellData->UnitInfoModel &&
        c->CellData->UnitInfoModel->UnitId == unitId)
      return c;
  return nullptr;
}

}  // namespace Ludra
