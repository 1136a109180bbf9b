/*
 * Keeps the party being formed and the flags that the character list shows for it. `BuildCells`
 * sorts the units and marks those not allowed or away; `Tap` checks a cell's flags, changes the
 * model through `SelectCharacter`, then has `SelectEditCharacter` bring all cells into line. The
 * model stores its own cells, apart from the list, so a rebuilt list shows no selection until
 * `ReapplySelection` has run on it.
 */
#include "client/features/investigation/investigation_party_formation_model.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/screens/common/sort/unit_list_sorter.h"

namespace Ludra {
namespace {

// An id of 0 never matches, even if the list holds zeros for empty places.
bool InvestigationIdIn(const std::vector<int32_t>& ids, int32_t id) {
  return id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

InvestigationCharacterCellData InvestigationCharacterCellData::CreateScrollViewCellData(std::shared_ptr<UnitModel> unit,
                                                                                        ::Ludra::ScreenName screen) {
  InvestigationCharacterCellData cell;
  cell.UnitInfoModel = std::move(unit);
  cell.ScreenName = screen;
  return cell;
}

std::vector<InvestigationCharacterCellData> InvestigationCharacterCellData::CreateScrollViewCellDataList(
    const std::vector<std::shared_ptr<UnitModel>>& units, ::Ludra::ScreenName screen) {
  std::vector<InvestigationCharacterCellData> cells;
  cells.reserve(units.size());
  for (const auto& u : units) cells.push_back(CreateScrollViewCellData(u, screen));
  return cells;
}

InvestigationCellStateIcons InvestigationStateIconsOf(const InvestigationCharacterCellData& cell) {
  InvestigationCellStateIcons icons;
  icons.tapGuard = cell.IsInvestigationTapGuard() || cell.IsDontSelect;
  icons.away = cell.IsInvestigationProcess;
  // Being away hides the other two reasons: a unit both away and not allowed shows only the away
  // icon.
  icons.sameCharacter = cell.IsInvestigationSameSelect && !cell.IsInvestigationProcess;
  icons.notCondition = cell.IsInvestigationNotCondition && !cell.IsInvestigationProcess;
  icons.inParty = cell.IsInvestigationEdit;
  return icons;
}

// Works as a toggle by unit id. Membership is tested before the limit, so a member of a full party
// can still be removed.
InvestigationPartyFormationModel::SelectResult InvestigationPartyFormationModel::SelectCharacter(
    const InvestigationCharacterCellData& cell) {
  for (const auto& m : SelectUnitInfoModels)
    if (m.UnitId() == cell.UnitId()) {
      // The removal changes the vector this loop walks, so the loop has to be left at once.
      RemoveTeamCharacter(cell);
      return Removed;
    }
  // The limit of four also stands in the padding of `GetPartyIdList` and in the `MemberCount() >
  // 3` tests below; they have to change together.
  if (MemberCount() >= 4) return Full;
  AddTeamCharacter(cell);
  return Added;
}

void InvestigationPartyFormationModel::RemoveTeamCharacter(const InvestigationCharacterCellData& cell) {
  std::erase_if(SelectUnitInfoModels, [&](const InvestigationCharacterCellData& m) { return m.UnitId() == cell.UnitId(); });
}

std::vector<int32_t> InvestigationPartyFormationModel::GetPartyIdList() const {
  std::vector<int32_t> ids;
  for (const auto& m : SelectUnitInfoModels) ids.push_back(m.UnitId());
  // Pads to four places without ever cutting: {101, 102} becomes {101, 102, 0, 0}.
  ids.resize(std::max<size_t>(ids.size(), 4), 0);
  return ids;
}

std::vector<InvestigationCharacterCellData> InvestigationPartyFormationRules::BuildCells(
    const CharacterSortSettings& settings, const std::vector<std::shared_ptr<UnitModel>>& units,
    const std::vector<int32_t>& allowedUnitIds, const std::vector<int32_t>& awayUnitIds) {
  auto cells = InvestigationCharacterCellData::CreateScrollViewCellDataList(UnitListSorter::Sort(settings, units),
                                                                            ScreenName::CharacterListScreen);
  for (auto& c : cells) {
    // An empty allowed list therefore marks every unit as not allowed.
    c.IsInvestigationNotCondition = !InvestigationIdIn(allowedUnitIds, c.UnitId());
    c.IsInvestigationProcess = InvestigationIdIn(awayUnitIds, c.UnitId());
    c.SetSortType(settings.SortType());
  }
  // Allowed units come first and, within each half, those at home before those away; the stable
  // sort keeps the player's chosen order inside each group.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const InvestigationCharacterCellData& a, const InvestigationCharacterCellData& b) {
                     if (a.IsInvestigationNotCondition != b.IsInvestigationNotCondition) return !a.IsInvestigationNotCondition;
                     return !a.IsInvestigationProcess && b.IsInvestigationProcess;
                   });
  return cells;
}

void InvestigationPartyFormationRules::SelectEditCharacter(std::vector<InvestigationCharacterCellData>& cells,
                                                           const UnitModel& unit, bool isEdit, bool isMaxSelect) {
  for (auto& c : cells) {
    // Set on every cell, not just the tapped one, so removing the fourth member opens the whole
    // list again.
    c.IsDontSelect = isMaxSelect;
    if (c.UnitId() == unit.UnitId)
      c.IsInvestigationEdit = isEdit;
    else if (c.CharacterId() == unit.CharacterId)
      c.IsInvestigationSameSelect = isEdit;
  }
}

// Only sets flags and clears none, so it suits newly built cells; with an empty party it changes
// nothing.
void InvestigationPartyFormationRules::ReapplySelection(std::vector<InvestigationCharacterCellData>& cells,
                                                        const InvestigationPartyFormationModel& model) {
  for (const auto& m : model.SelectUnitInfoModels)
    if (m.UnitInfoModel) SelectEditCharacter(cells, *m.UnitInfoModel, true, model.MemberCount() > 3);
}

std::optional<InvestigationPartyFormationModel::SelectResult> InvestigationPartyFormationRules::Tap(
    std::vector<InvestigationCharacterCellData>& cells, InvestigationPartyFormationModel& model,
    const InvestigationCharacterCellData& cell) {
  if (cell.IsInvestigationNotCondition || cell.IsInvestigationSameSelect || cell.IsInvestigationProcess) return std::nullopt;
  // A member can always be tapped off, also when the party is full.
  if (cell.IsDontSelect && !cell.IsInvestigationEdit) return std::nullopt;
  const auto result = model.SelectCharacter(cell);
  // A `Full` result left the party as it was, so the flags must stay too.
  if (cell.UnitInfoModel && result != InvestigationPartyFormationModel::Full)
    SelectEditCharacter(cells, *cell.UnitInfoModel, result == InvestigationPartyFormationModel::Added, model.MemberCount() > 3);
  return result;
}

// `member` is a copy because it may come from the model's own list, where the removal would shift
// another member under a reference. It must be in the party, since `SelectCharacter` would
// otherwise add it.
void InvestigationPartyFormationRules::RemoveFromSlot(std::vector<InvestigationCharacterCellData>& cells,
                                                      InvestigationPartyFormationModel& model,
                                                      InvestigationCharacterCellData member) {
  model.SelectCharacter(member);
  if (member.UnitInfoModel) SelectEditCharacter(cells, *member.UnitInfoModel, false, model.MemberCount() > 3);
}

// Zero and negative counts both give the "none" text.
std::string InvestigationPartyFormationRules::BonusCountText(int32_t n) {
  return n >= 1 ? Localization::Format(BonusCountKey, n) : Localization::Format(BonusNoneKey, 0);
}

}  // namespace Ludra
