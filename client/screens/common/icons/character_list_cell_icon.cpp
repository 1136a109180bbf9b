/*
 * Builds a list cell's character icon from a template, wires its events and paints a unit on it.
 * Nothing is stored here: the caller keeps the icon and passes in the screen, the unit and the
 * marks each time. The grey-out and the tap rule are answered separately, and the caller hands the
 * grey-out to the marks. A missing icon, unit or view is skipped.
 */
#include "client/screens/common/icons/character_list_cell_icon.h"

#include "client/core/log/localization.h"
#include "client/data/user/battle_unit_models.h"
#include "client/screens/icon_scroll_view_const.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

CharacterIcon* CharacterListCellIcon::Make(const std::string& prefab, engine::Transform* parent) {
  engine::GameObject* g = engine::InstantiateTemplate(prefab, parent);
  // A missing template and a template without the icon component both end in null, so callers have
  // one case to check.
  auto* icon = g ? g->GetComponent<CharacterIcon>() : nullptr;
  if (!icon) return nullptr;
  g->SetActive(true);
  icon->Initialize();
  icon->SetLevelTextActive(true);
  return icon;
}

void CharacterListCellIcon::Bind(CharacterIcon* icon, std::function<void()> clicked, std::function<void()> longPressed,
                                 std::function<void()> up) {
  if (!icon) return;
  // The wrapper tests the action before the call, because calling an empty std::function throws. A
  // cell without a release event passes an empty one.
  icon->OnIconButtonClickedListener = [clicked](IconBase*) {
    if (clicked) clicked();
  };
  icon->OnIconButtonLongPressListener = [longPressed](IconBase*) {
    if (longPressed) longPressed();
  };
  icon->OnIconButtonUpListener = [up](IconBase*) {
    if (up) up();
  };
}

void CharacterListCellIcon::ShowUnit(CharacterIcon* icon, const UnitModel* unit, engine::GameObject* dependant) {
  if (!icon || !unit) return;
  icon->SetLevel(unit->Level);
  icon->SetRarity(unit->Rarity);
  icon->SetupCharacterIconImageByUnitId(unit->UnitId, dependant);
}

void CharacterListCellIcon::ShowMarks(CharacterIcon* icon, const UnitModel* unit, bool isEdit, bool isEqualCharacterIdEdited,
                                      int32_t sortType, bool greyOut) {
  if (!icon) return;
  icon->SetEditOverlayActive(isEdit);
  icon->SetOverlapOverlayActive(isEqualCharacterIdEdited);
  if (unit) icon->SetParameterText(sortType, unit_sort_detail::ReadKeys(*unit));
  icon->SetOverlay(greyOut, false);
  // The badge is hidden before the bonus is looked up, so an icon shown again for another unit
  // does not keep the earlier percentage.
  icon->SetBonusActive(false, 0);
  if (unit)
    if (auto bonus = unit->ActiveEventBonus()) icon->SetBonusActive(true, bonus->BonusEffectPercentage());
}

bool CharacterListCellIcon::IsGreyOut(ScreenName screen, const UnitModel* unit, bool isEqualCharacterIdEdited) {
  // On the strengthen list the same-character mark has no say in the grey-out, and a missing unit
  // is not grey.
  if (screen == ScreenName::CharacterStrengthenListScreen) return unit && unit->IsLimitBreakMaxLevelMax();
  return isEqualCharacterIdEdited;
}

bool CharacterListCellIcon::IsClickable(ScreenName screen, const UnitModel* unit, bool isEqualCharacterIdEdited) {
  // Unlike the grey-out, the same-character mark still counts on the strengthen list: a marked
  // unit below its maximum is not grey there, yet takes no tap.
  if (screen == ScreenName::CharacterStrengthenListScreen && unit && unit->IsLimitBreakMaxLevelMax()) return false;
  return !isEqualCharacterIdEdited;
}

void CharacterListCellIcon::NameCell(engine::GameObject* cell, const UnitModel* unit) {
  if (cell && unit) cell->SetName("Unit" + std::to_string(unit->UnitId));
}

void CharacterListCellIcon::SetupNotFound(NotFoundView* view) {
  if (!view) return;
  view->SetNotFoundMessage(Localization::Get(NotFoundKey));
  view->SetSizeAutoReferenceByScrollBar(IconScrollViewConst::BgImgLeftSidePosFullScreen,
                                        IconScrollViewConst::BgImgOffsetFullScreen);
}

}  // namespace Ludra
