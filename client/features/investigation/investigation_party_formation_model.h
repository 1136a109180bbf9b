#pragma once
// The choice of up to four units for one investigation: the character list's entries with their
// investigation states (away, chosen, outside the condition, another unit of a chosen character,
// party full), the chosen members in choice order, and the rules the formation popup applies to
// a tap, a removal and a re-sorted list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/sort/sort_setting.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

namespace Ludra {

struct InvestigationCharacterCellData : ScrollView::ResourceManageCellDataBase {
  std::shared_ptr<UnitModel> UnitInfoModel;
  ::Ludra::ScreenName ScreenName = ScreenName::CharacterListScreen;
  ::Ludra::SortType SortType{};
  bool IsEdit = false;
  bool IsEqualCharacterIdEdited = false;
  bool IsInvestigationProcess = false;
  bool IsInvestigationEdit = false;
  bool IsInvestigationNotCondition = false;
  bool IsInvestigationSameSelect = false;
  bool IsDontSelect = false;

  bool IsInvestigationTapGuard() const {
    return IsInvestigationProcess || IsInvestigationEdit || IsInvestigationSameSelect || IsInvestigationNotCondition;
  }
  void SetSortType(::Ludra::SortType type) { SortType = type; }
  void SetIsEdit(bool edit) { IsEdit = edit; }
  int32_t UnitId() const { return UnitInfoModel ? UnitInfoModel->UnitId : 0; }
  int32_t CharacterId() const { return UnitInfoModel ? UnitInfoModel->CharacterId : 0; }

  static InvestigationCharacterCellData CreateScrollViewCellData(std::shared_ptr<UnitModel> unit, ::Ludra::ScreenName screen);
  static std::vector<InvestigationCharacterCellData> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<UnitModel>>& units, ::Ludra::ScreenName screen);
};

// Which of a cell's five state objects show.
struct InvestigationCellStateIcons {
  bool tapGuard = false, away = false, sameCharacter = false, notCondition = false, inParty = false;
  bool operator==(const InvestigationCellStateIcons&) const = default;
};
InvestigationCellStateIcons InvestigationStateIconsOf(const InvestigationCharacterCellData& cell);

class InvestigationPartyFormationModel {
 public:
  enum SelectResult : int32_t { Added = 0, Removed = 1, Full = 2 };
  std::vector<InvestigationCharacterCellData> SelectUnitInfoModels;

  SelectResult SelectCharacter(const InvestigationCharacterCellData& cell);
  void AddTeamCharacter(const InvestigationCharacterCellData& cell) { SelectUnitInfoModels.push_back(cell); }
  void RemoveTeamCharacter(const InvestigationCharacterCellData& cell);
  // The members' unit ids in choice order, padded with 0 to four.
  std::vector<int32_t> GetPartyIdList() const;
  bool IsNotSelectedParty() const { return SelectUnitInfoModels.empty(); }
  int32_t MemberCount() const { return static_cast<int32_t>(SelectUnitInfoModels.size()); }
};

struct InvestigationPartyFormationRules {
  // Our keys of the bonus item count: one or more, and none.
  static constexpr const char* BonusCountKey = "InvestigationBonusItemCount";
  static constexpr const char* BonusNoneKey = "InvestigationBonusItemNone";

  // The list for one sort-settings report: the sorter's order, then stably the allowed before
  // the others and, inside each, the free before the away.
  static std::vector<InvestigationCharacterCellData> BuildCells(const CharacterSortSettings& settings,
                                                                const std::vector<std::shared_ptr<UnitModel>>& units,
                                                                const std::vector<int32_t>& allowedUnitIds,
                                                                const std::vector<int32_t>& awayUnitIds);
  // Marks `unit` chosen (or not) and the other units of its character blocked (or free).
  static void SelectEditCharacter(std::vector<InvestigationCharacterCellData>& cells, const UnitModel& unit, bool isEdit,
                                  bool isMaxSelect);
  // After a rebuild: the chosen members' marks put back on the fresh entries.
  static void ReapplySelection(std::vector<InvestigationCharacterCellData>& cells, const InvestigationPartyFormationModel& model);
  // A tap on a list entry: ignored (nullopt) for an entry that cannot be chosen, else the model's
  // result with the marks applied.
  static std::optional<InvestigationPartyFormationModel::SelectResult> Tap(std::vector<InvestigationCharacterCellData>& cells,
                                                                           InvestigationPartyFormationModel& model,
                                                                           const InvestigationCharacterCellData& cell);
  // A slot's removal: the member removed and the marks freed.
  // `member` is a copy: it may be one of the model's own entries, which the removal erases.
  static void RemoveFromSlot(std::vector<InvestigationCharacterCellData>& cells, InvestigationPartyFormationModel& model,
                             InvestigationCharacterCellData member);
  // The bonus count text for `n` bonus items (the members less one).
  static std::string BonusCountText(int32_t n);
};

}  // namespace Ludra
