/*
 * Turns the player's units into the cells of the character lists and settles what a tap on the
 * select screen does. Units are sorted first and wrapped into cells afterwards, so the cell order
 * is the display order and the hand-over lists can be read straight from the cells. The select
 * screen also drops the unit being replaced and marks cells against the edited party. Those marks
 * have to be set before a cell is drawn or tapped, since greying and refusal read them. The
 * touched slot, the party and the chosen unit pass through PartyEditSwapModel.
 */
#include "client/features/character/ui/character_icon_list.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/screens/common/icons/character_list_cell_icon.h"
#include "client/screens/common/party/party_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/sort/party_edit_swap_model.h"
#include "client/screens/common/sort/unit_list_sorter.h"

namespace Ludra {

// The answer depends on the screen, the unit and the same-character mark; the edit mark plays no
// part in it.
bool CharacterListIconScrollCellData::IsOverlay() const {
  return CharacterListCellIcon::IsGreyOut(screenName_, unit_.get(), isEqualCharacterIdEdited_);
}

bool CharacterListIconScrollCellData::IsClickable() const {
  return CharacterListCellIcon::IsClickable(screenName_, unit_.get(), isEqualCharacterIdEdited_);
}

CharacterListCells CharacterListIconScrollCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<UnitModel>>& units, ::Ludra::ScreenName screenName) {
  CharacterListCells cells;
  cells.reserve(units.size());
  // A null unit gets a cell too, so cell i belongs to unit i.
  for (const auto& unit : units) cells.emplace_back(unit, screenName);
  return cells;
}

// The braces fill the flags by position, so reordering the fields of CharacterListSortFlags would
// change what each screen asks for.
std::optional<CharacterListSortFlags> CharacterIconListRules::SortFlags(ScreenName screen) {
  switch (screen) {
    case ScreenName::CharacterListScreen:
    case ScreenName::CharacterSkillStrengthenListScreen: return CharacterListSortFlags{};
    case ScreenName::CharacterStrengthenListScreen: return CharacterListSortFlags{false, false, false, true};
    case ScreenName::CharacterSelectScreen: return CharacterListSortFlags{true, false, true, false};
    default: return std::nullopt;
  }
}

std::vector<std::shared_ptr<UnitModel>> CharacterIconListRules::PlayerUnits() {
  std::vector<std::shared_ptr<UnitModel>> units;
  const auto& player = DataManager::PlayerData();
  if (!player) return units;
  units.reserve(player->UnitList.size());
  // Every call builds new models, so units from different calls must be compared by UnitId and not
  // by pointer.
  for (const auto& info : player->UnitList) units.push_back(std::make_shared<UnitModel>(info));
  return units;
}

CharacterListCells CharacterIconListRules::Fill(const CharacterSortSettings& settings, ScreenName screen) {
  return Fill(settings, screen, PlayerUnits());
}

CharacterListCells CharacterIconListRules::Fill(const CharacterSortSettings& settings, ScreenName screen,
                                                const std::vector<std::shared_ptr<UnitModel>>& units) {
  CharacterListCells cells =
      CharacterListIconScrollCellData::CreateScrollViewCellDataList(UnitListSorter::Sort(settings, units), screen);
  // New cells start at `Level`, so the type sorted by has to be written over it.
  SetParameterSortType(cells, settings.SortType());
  return cells;
}

void CharacterIconListRules::SetParameterSortType(CharacterListCells& cells, SortType sortType) {
  for (auto& cell : cells) cell.SetSortType(sortType);
}

std::vector<std::shared_ptr<UnitModel>> CharacterIconListRules::InformationList(const CharacterListCells& cells) {
  std::vector<std::shared_ptr<UnitModel>> out;
  out.reserve(cells.size());
  // Nothing is skipped, so this list is as long as the cells, unlike StrengthenList.
  for (const auto& cell : cells) out.push_back(cell.UnitInfoModel());
  return out;
}

std::vector<std::shared_ptr<UnitModel>> CharacterIconListRules::StrengthenList(const CharacterListCells& cells) {
  std::vector<std::shared_ptr<UnitModel>> out;
  // Cells without a unit are left out as well: units A, B at its final cap, and C give A, C.
  for (const auto& cell : cells)
    if (cell.UnitInfoModel() && !cell.UnitInfoModel()->IsLimitBreakMaxLevelMax()) out.push_back(cell.UnitInfoModel());
  return out;
}

CharacterListCells CharacterSelectRules::Fill(const CharacterSortSettings& settings) {
  return Fill(settings, CharacterIconListRules::PlayerUnits(), PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel(),
              PartyEditSwapModel::GetEditPartyInfoModel());
}

// `units` is taken by value because the replaced unit is erased from it before sorting.
CharacterListCells CharacterSelectRules::Fill(const CharacterSortSettings& settings,
                                              std::vector<std::shared_ptr<UnitModel>> units,
                                              const std::shared_ptr<UnitModel>& swapSource,
                                              const std::shared_ptr<PartyModel>& party) {
  // The unit already in the touched slot is not offered for it.
  if (swapSource) std::erase_if(units, [&](const std::shared_ptr<UnitModel>& u) { return u && u->UnitId == swapSource->UnitId; });
  CharacterListCells cells = CharacterListIconScrollCellData::CreateScrollViewCellDataList(UnitListSorter::Sort(settings, units),
                                                                                           ScreenName::CharacterSelectScreen);
  CheckUnitIsEdit(cells, swapSource, party);
  CharacterIconListRules::SetParameterSortType(cells, settings.SortType());
  return cells;
}

void CharacterSelectRules::CheckUnitIsEdit(CharacterListCells& cells, const std::shared_ptr<UnitModel>& swapSource,
                                           const std::shared_ptr<PartyModel>& party) {
  // Without a party the cells keep the marks they came with.
  if (!party) return;
  std::vector<int32_t> unitIds, characterIds;
  const auto& slots = party->PartySlotInfoList();
  for (size_t i = 0; i < slots.size(); ++i) {
    // A slot whose unit the player does not hold counts as empty (0, 0).
    PartySlotInfoModel slot(slots[i], static_cast<int32_t>(i));
    unitIds.push_back(slot.UnitInfoModel() ? slot.UnitInfoModel()->UnitId : 0);
    characterIds.push_back(slot.UnitInfoModel() ? slot.UnitInfoModel()->CharacterId : 0);
  }
  // Id 0 stands for an empty slot in both lists, so it must not match anything.
  auto contains = [](const std::vector<int32_t>& ids, int32_t id) { return id != 0 && std::ranges::find(ids, id) != ids.end(); };
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    const auto& unit = it->UnitInfoModel();
    if (!unit) continue;
    // The unit itself is checked first, because a member's character is also in `characterIds` and
    // the member would otherwise be marked as refused.
    if (contains(unitIds, unit->UnitId)) {
      it->SetIsEdit(true);
    } else if (contains(characterIds, unit->CharacterId)) {
      // Say the party holds unit 11 of character 5 and unit 22 of character 7, and the slot of 22
      // was touched. Unit 12 of character 5 gets the mark, while unit 23 of character 7 does not,
      // as it would take the place of 22.
      it->SetIsEqualCharacterIdEdited(!(swapSource && swapSource->CharacterId == unit->CharacterId));
    }
  }
}

bool CharacterSelectRules::OnCellTapped(const CharacterListIconScrollCellData& cell, const std::function<void()>& back) {
  if (cell.IsEqualCharacterIdEdited()) {
    Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(NotSelectTitleKey));
      p->SetText(Localization::Get(NotSelectTextKey));
      p->SetOkButton(nullptr, Localization::Get(NotSelectOkKey));
      p->SetOkButtonFrameType(ButtonFrameType::Positive);
    });
    // The tap is refused even when no popup could be made.
    if (popup) popup->Open();
    return false;
  }
  // The choice is stored before `back` runs, so it is in place when the party screen returns.
  PartyEditSwapModel::SetSwapDestinationUnitInfoModel(cell.UnitInfoModel());
  if (back) back();
  return true;
}

}  // namespace Ludra
