/*
 * Makes the rows of the two lists, draws their cells and turns taps into listener calls. In both
 * lists Activate has the grid base make the cells, then draws them, then settles the not-found
 * message. The sort type and the worn flag must be set on the rows before Activate, since that is
 * when the icons are drawn from them.
 */
#include "client/features/equipment/ui/equip_choice_icon_lists.h"

namespace Ludra {

namespace {
// What every cell of these lists draws of its piece.
void EquipChoiceListDrawPiece(EquipIcon* icon, const EquipmentInfoModel& m, int32_t sortType) {
  icon->LoadEquipImage(m.EquipId());
  icon->SetLevel(m.CurrentLevel());
  icon->SetRarity(m.Rarity());
  icon->SwitchItemInfo(sortType, m);
  icon->SetIconLockActive(m.IsLock());
  icon->SetBonusActive(m.ActiveEventBonus().get());
}
}  // namespace

// ---- the base choice ----

std::shared_ptr<EquipRebirthIconCellData> EquipRebirthIconCellData::CreateScrollViewCellData(
    std::shared_ptr<::Ludra::EquipmentInfoModel> playerEquipDataModel) {
  return std::make_shared<EquipRebirthIconCellData>(std::move(playerEquipDataModel));
}

std::vector<std::shared_ptr<EquipRebirthIconCellData>> EquipRebirthIconCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<::Ludra::EquipmentInfoModel>>& playerEquipDataModelList) {
  std::vector<std::shared_ptr<EquipRebirthIconCellData>> out;
  out.reserve(playerEquipDataModelList.size());
  for (const auto& m : playerEquipDataModelList) out.push_back(CreateScrollViewCellData(m));
  return out;
}

// Decides both the grey overlay and whether a tap is passed on, so the two cannot disagree.
// Without data or a piece the answer is false.
bool EquipRebirthIconScrollViewCell::CanBeBase() const {
  return Data && Data->EquipmentInfoModel && !EquipIconCellData::IsNotReinforceBase(*Data->EquipmentInfoModel);
}

void EquipRebirthIconScrollViewCell::SetupData() {
  if (!EquipIcon_ || !Data || !Data->EquipmentInfoModel) return;
  EquipChoiceListDrawPiece(EquipIcon_.get(), *Data->EquipmentInfoModel, Data->SortType);
  EquipIcon_->SetOverlay(!CanBeBase(), false);
}

void EquipRebirthIconScrollView::Initialize() {
  if (NotFoundText) NotFoundText->SetText(Localization::Get(NotFoundKey));
}

void EquipRebirthIconScrollView::Activate(const std::vector<std::shared_ptr<EquipRebirthIconCellData>>& rows) {
  // Cells come first: the drawing walks them, and the message shows when none was made, which is
  // also the case when there are rows but none carries a piece.
  BuildCells(rows);
  for (const auto& c : Cells())
    if (c) c->SetupData();
  ShowNotFound(NotFoundKey);
}

void EquipRebirthIconScrollView::OnGridCellClicked(EquipRebirthIconScrollViewCell* cell) {
  if (cell && cell->CanBeBase() && OnEquipIconClickedListener) OnEquipIconClickedListener(cell);
}

// ---- the sell pick ----

std::vector<std::shared_ptr<EquipSellIconCellData>> EquipSellIconCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<EquipmentInfoModel>>& models) {
  std::vector<std::shared_ptr<EquipSellIconCellData>> out;
  out.reserve(models.size());
  for (const auto& m : models) out.push_back(std::make_shared<EquipSellIconCellData>(m));
  return out;
}

void EquipSellIconScrollViewCell::SetupData(const EquipSellDirector* director) {
  if (!EquipIcon_ || !Data || !Data->PlayerEquipDataModel) return;
  const auto& m = *Data->PlayerEquipDataModel;
  EquipChoiceListDrawPiece(EquipIcon_.get(), m, Data->SortType);
  EquipIcon_->SetEditOverlayActive(Data->IsEdit);
  EquipIcon_->SetOverlay(EquipIconCellData::IsNotSellable(m, Data->IsEdit), false);
  // The frame follows the director's pick, not what an earlier tap left on the icon; without a
  // director no piece is framed.
  EquipIcon_->SetSelectFrame(director && director->CheckSelectedEquip(m.UniqueEquipId()));
}

void EquipSellIconScrollView::Activate(const std::vector<std::shared_ptr<EquipSellIconCellData>>& rows) {
  BuildCells(rows);
  for (const auto& c : Cells())
    if (c) c->SetupData(equipSellDirector.get());
  ShowNotFound(NotFoundKey);
}

void EquipSellIconScrollView::OnGridCellClicked(EquipSellIconScrollViewCell* cell) {
  // IsGrayout reads the overlay that SetupData put on the icon, so a tap is refused by what the
  // player sees.
  if (!cell || !cell->EquipIcon_ || !cell->Data || !cell->Data->PlayerEquipDataModel || cell->IsGrayout()) return;
  const int32_t price = cell->Data->PlayerEquipDataModel->Price();
  // The flip returns the new state: a piece priced 300 reports +300 on the first tap and -300 on
  // the second, so a listener can add the amounts up.
  const bool selected = cell->EquipIcon_->SwitchSelectFrame();
  if (OnAddSellGoldListener) OnAddSellGoldListener(selected ? price : -price);
}

}  // namespace Ludra
