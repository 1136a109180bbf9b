/*
 * Fills the cells of the shared unit icon list, finds a cell by unit and registers the list's
 * template. SetupData names the cell, ensures its icon, shows the unit and then adds the marks,
 * while input goes out through listeners bound by the list's base class. Screens get the list
 * through Shared, which takes the director from the interface cache and runs its one-time setup.
 */
#include "client/features/character/ui/character_list_icon_scroll_view.h"

#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/icon_scroll_view_const.h"
#include "client/screens/common/icons/icon_list_scroll_view_template.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// ---- the cell ----

void CharacterListIconScrollViewCell::MinimumSetupData(const CharacterListIconScrollCellData& data) {
  CharacterListCellIcon::NameCell(this->gameObject(), data.UnitInfoModel().get());
  // The icon has to exist before the next call, which is handed its pointer.
  EnsureIcon();
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel().get(), data.DependantGameObject());
}

// The marks come last because they are drawn on the icon that MinimumSetupData ensures.
void CharacterListIconScrollViewCell::SetupData(const CharacterListIconScrollCellData& data) {
  Base::SetupData(data);
  MinimumSetupData(data);
  CharacterListCellIcon::ShowMarks(CharacterIcon.get(), data.UnitInfoModel().get(), data.IsEdit(),
                                   data.IsEqualCharacterIdEdited(), static_cast<int32_t>(data.SortType()), data.IsOverlay());
}

// Works from the data the cell already holds, so it can refresh the value alone; before any data
// or icon is set it does nothing.
void CharacterListIconScrollViewCell::SetParameterText() {
  if (!CharacterIcon || !CellData || !CellData->UnitInfoModel()) return;
  CharacterIcon->SetParameterText(static_cast<int32_t>(CellData->SortType()),
                                  unit_sort_detail::ReadKeys(*CellData->UnitInfoModel()));
}

void CharacterListIconScrollViewCell::OnIconButtonClicked() {
  if (!CellData || !CellData->IsClickable()) return;
  if (OnIconButtonClickedListener) OnIconButtonClickedListener(this);
}
void CharacterListIconScrollViewCell::OnIconButtonLongPressed() {
  if (OnIconButtonLongPressedListener) OnIconButtonLongPressedListener(this);
}
void CharacterListIconScrollViewCell::OnIconButtonUp() {
  if (OnIconButtonUpListener) OnIconButtonUpListener(this);
}

// ---- the list ----

CharacterListIconScrollViewCell* CharacterListIconScrollView::FindCell(int32_t unitId) const {
  // ShownCells returns only active cells with data, so CellData needs no test here. Null can
  // therefore mean that the unit is not on show, not that the list lacks it.
  for (CharacterListIconScrollViewCell* c : ShownCells())
    if (c->CellData->UnitInfoModel() && c->CellData->UnitInfoModel()->UnitId == unitId) return c;
  return nullptr;
}

// ---- the director ----

void CharacterListIconScrollViewDirector::Initialize() {
  if (initialized_ || !CharacterListIconScrollView) return;
  // Set only once the list is present, so a call made too early can be repeated later.
  initialized_ = true;
  // Six icons to a row over the full-screen grid.
  CharacterListIconScrollView->SetMaxSubCellCount(6);
}

// Calls Initialize on every request, which is cheap because its flag lets the setup through once.
// Inside the class the member hides the type of the same name, so the returned value is the
// director's reference.
CharacterListIconScrollView* CharacterListIconScrollViewDirector::Shared() {
  auto* cache = UICacheManager::Instance();
  engine::GameObject* g = cache ? cache->CharacterListIconScrollView() : nullptr;
  auto* director = g ? g->GetComponent<CharacterListIconScrollViewDirector>() : nullptr;
  if (!director) return nullptr;
  director->Initialize();
  return director->CharacterListIconScrollView.get();
}

// ---- templates ----

void RegisterCharacterListIconScrollViewTemplates() {
  RegisterCharacterIconTemplate();
  const std::string path = AssetPathTable::GetCharacterListIconScrollViewDirector();
  // The path is captured by value because the builder outlives this function's locals.
  engine::Templates::Register(path, [path] {
    auto built = BuildIconListScrollViewTemplate<CharacterListIconScrollViewDirector, CharacterListIconScrollView>(
        path, "CharacterListIconScrollView", "IconCell",
        [](CharacterListIconScrollViewCell& cell) { cell._characterIconPrefab = AssetPathTable::GetCharacterIconPrefab(); });
    // Clones of the template get this reference redirected to their own list by RemapReferences.
    built.director->CharacterListIconScrollView = built.list;
    return built.root;
  });
}

}  // namespace Ludra
