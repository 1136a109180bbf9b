#pragma once
// A second character icon list of the select kind, beside the shared one, that no screen fills
// yet: the cells carry no screen, so a cell is greyed and refuses taps exactly when another unit
// of its character stands in the party; its icon goes first among the cell's children, and it has
// no release event. The empty list shows the not-found message, hidden until then.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/character/ui/character_list_icon_scroll_view.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

namespace Ludra {

struct CharacterSelectIconScrollCellData {
  std::shared_ptr<UnitModel> UnitInfoModel;
  bool IsEdit = false;
  bool IsEqualCharacterIdEdited = false;
  ::Ludra::SortType SortType = ::Ludra::SortType::Level;

  // One cell per unit, in list order, both marks off.
  static std::vector<CharacterSelectIconScrollCellData> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<UnitModel>>& units);
};

class CharacterSelectIconScrollViewCell
    : public CharacterIconCellBase<ScrollView::LudraScrollViewCell<CharacterSelectIconScrollCellData>> {
  using Base = CharacterIconCellBase<ScrollView::LudraScrollViewCell<CharacterSelectIconScrollCellData>>;

 public:
  CharacterSelectIconScrollViewCell() = default;
  CharacterSelectIconScrollViewCell(const CharacterSelectIconScrollViewCell& o) : Base(o) {}

  std::function<void(CharacterSelectIconScrollViewCell*)> OnIconButtonClickedListener, OnIconButtonLongPressedListener;

  void SetupData(const CharacterSelectIconScrollCellData& data) override;
  void OnIconButtonClicked() override;
  void OnIconButtonLongPressed() override;
  bool IsDoIconButtonClickedEvent() const { return _isDoIconButtonClickedEvent; }

 protected:
  bool HasReleaseEvent() const override { return false; }
  bool IsIconFirst() const override { return true; }

 private:
  bool _isDoIconButtonClickedEvent = true;
};

class CharacterSelectIconScrollView
    : public CharacterIconListViewBase<
          ScrollView::LudraScrollView<CharacterSelectIconScrollViewCell, CharacterSelectIconScrollCellData>,
          CharacterSelectIconScrollViewCell> {
  using Base =
      CharacterIconListViewBase<ScrollView::LudraScrollView<CharacterSelectIconScrollViewCell, CharacterSelectIconScrollCellData>,
                                CharacterSelectIconScrollViewCell>;

 public:
  CharacterSelectIconScrollView() = default;
  CharacterSelectIconScrollView(const CharacterSelectIconScrollView& o) : Base(o) {}
  CharacterSelectIconScrollViewCell* FindCell(int32_t unitId) const;
};

}  // namespace Ludra
