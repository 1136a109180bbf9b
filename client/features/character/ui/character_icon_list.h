#pragma once
// The character icon lists (the character list, the strengthen and skill strengthen lists, the
// character select of the party edit): what one listed unit carries, which flags each screen asks
// of the sort, how a list is filled from the player's units, the marks of the select screen, which
// cells are greyed or take a tap, and which units each list hands to the screen a tap opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/sort/sort_setting.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

namespace Ludra {

class PartyModel;

// One unit of a list that shows units only (the closeness screen's acquired characters).
struct CharacterListIconCellData {
  explicit CharacterListIconCellData(std::shared_ptr<UnitModel> unitInfoModel) : UnitInfoModel(std::move(unitInfoModel)) {}
  std::shared_ptr<UnitModel> UnitInfoModel;
};

// One listed unit. The list framework hands the holder of run-time objects in through the base.
class CharacterListIconScrollCellData : public ScrollView::ResourceManageCellData {
 public:
  CharacterListIconScrollCellData(std::shared_ptr<UnitModel> unitInfoModel, ::Ludra::ScreenName screenName,
                                  ::Ludra::SortType sortType = ::Ludra::SortType::Level, bool isEdit = false,
                                  bool isEqualCharacterIdEdited = false)
      : unit_(std::move(unitInfoModel)), screenName_(screenName), sortType_(sortType), isEdit_(isEdit),
        isEqualCharacterIdEdited_(isEqualCharacterIdEdited) {}

  const std::shared_ptr<UnitModel>& UnitInfoModel() const { return unit_; }
  ::Ludra::ScreenName ScreenName() const { return screenName_; }
  ::Ludra::SortType SortType() const { return sortType_; }
  bool IsEdit() const { return isEdit_; }
  bool IsEqualCharacterIdEdited() const { return isEqualCharacterIdEdited_; }
  void SetSortType(::Ludra::SortType sortType) { sortType_ = sortType; }
  void SetIsEdit(bool isEdit) { isEdit_ = isEdit; }
  void SetIsEqualCharacterIdEdited(bool v) { isEqualCharacterIdEdited_ = v; }

  // Greyed: on the strengthen list a unit at its final cap, elsewhere a unit whose character
  // already stands in another slot of the edited party.
  bool IsOverlay() const;
  // Whether a tap reaches the screen (long press and release always do).
  bool IsClickable() const;

  // One cell per unit, in list order: sort type `Level`, both marks off.
  static std::vector<CharacterListIconScrollCellData> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<UnitModel>>& units, ::Ludra::ScreenName screenName);

 private:
  std::shared_ptr<UnitModel> unit_;
  ::Ludra::ScreenName screenName_;
  ::Ludra::SortType sortType_;
  bool isEdit_;
  bool isEqualCharacterIdEdited_;
};

using CharacterListCells = std::vector<CharacterListIconScrollCellData>;

// The flags a list screen hands its sort tab with the saved choice.
struct CharacterListSortFlags {
  bool IsPartyEditedCheck = false;
  bool IsAsCendingPartyEdited = false;
  bool IsPartyEditing = false;
  bool IsLimitBreakMaxLevelMaxLowPriority = false;
  bool operator==(const CharacterListSortFlags&) const = default;
};

struct CharacterIconListRules {
  // The strengthen list puts the fully grown last, the select screen the edited party first;
  // none for a screen that is not a character icon list.
  static std::optional<CharacterListSortFlags> SortFlags(ScreenName screen);

  // One model per unit of the player's list, in list order.
  static std::vector<std::shared_ptr<UnitModel>> PlayerUnits();

  // The list of a list screen: the player's units sorted by `settings`, every cell showing the
  // value sorted by.
  static CharacterListCells Fill(const CharacterSortSettings& settings, ScreenName screen);
  static CharacterListCells Fill(const CharacterSortSettings& settings, ScreenName screen,
                                 const std::vector<std::shared_ptr<UnitModel>>& units);
  // Every cell shows the value of `sortType` under its icon.
  static void SetParameterSortType(CharacterListCells& cells, SortType sortType);

  // The units in the order shown: the information screen pages through them.
  static std::vector<std::shared_ptr<UnitModel>> InformationList(const CharacterListCells& cells);
  // The same without the fully grown, which the strengthen screen cannot take.
  static std::vector<std::shared_ptr<UnitModel>> StrengthenList(const CharacterListCells& cells);
};

// The character select screen of the party edit.
struct CharacterSelectRules {
  static constexpr const char* NotSelectTitleKey = "PartyEditNotSelectEqualCharacterPopupTitleText";
  static constexpr const char* NotSelectTextKey = "PartyEditNotSelectEqualCharacterPopupText";
  static constexpr const char* NotSelectOkKey = "ConfirmText";
  // The background of co-operative preparation, else the common one.
  static int32_t BackgroundId(bool isMulti) { return isMulti ? 16 : 1; }

  // The list: the player's units without the one in the touched slot, the edited party's members
  // first in slot order, then the marks.
  static CharacterListCells Fill(const CharacterSortSettings& settings);
  static CharacterListCells Fill(const CharacterSortSettings& settings, std::vector<std::shared_ptr<UnitModel>> units,
                                 const std::shared_ptr<UnitModel>& swapSource, const std::shared_ptr<PartyModel>& party);
  // A member of the party gets the edit mark; another unit of a member's character the
  // same-character mark, unless the touched slot holds that character (a unit may be replaced by
  // another of its character).
  static void CheckUnitIsEdit(CharacterListCells& cells, const std::shared_ptr<UnitModel>& swapSource,
                              const std::shared_ptr<PartyModel>& party);

  // A tap: a cell of a character already in another slot opens the refusal popup and changes
  // nothing; any other unit goes to the touched slot (swapping when it is already in the party)
  // and `back` returns to the party screen. Returns whether the unit was chosen.
  static bool OnCellTapped(const CharacterListIconScrollCellData& cell, const std::function<void()>& back);
};

}  // namespace Ludra
