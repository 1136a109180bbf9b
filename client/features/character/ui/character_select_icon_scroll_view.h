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

class CharacterSelectIconScrollViewCell : public ScrollView::LudraScrollViewCell<CharacterSelectIconScrollCellData> {
  using Base = ScrollView::LudraScrollViewCell<CharacterSelectIconScrollCellData>;

 public:
  CharacterSelectIconScrollViewCell() = default;
  CharacterSelectIconScrollViewCell(const CharacterSelectIconScrollViewCell& o)
      : Base(o), _characterIconPrefab(o._characterIconPrefab) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(CharacterIcon);
  }

  std::string _characterIconPrefab;
  engine::Ref<::Ludra::CharacterIcon> CharacterIcon;
  std::function<void(CharacterSelectIconScrollViewCell*)> OnIconButtonClickedListener, OnIconButtonLongPressedListener;

  void OnAwake() override;
  void SetupData(const CharacterSelectIconScrollCellData& data) override;
  void OnIconButtonClicked();
  void OnIconButtonLongPressed();
  bool IsDoIconButtonClickedEvent() const { return _isDoIconButtonClickedEvent; }

 private:
  void EnsureIcon();
  bool _isDoIconButtonClickedEvent = true;
};

class CharacterSelectIconScrollView
    : public ScrollView::LudraScrollView<CharacterSelectIconScrollViewCell, CharacterSelectIconScrollCellData> {
  using Base = ScrollView::LudraScrollView<CharacterSelectIconScrollViewCell, CharacterSelectIconScrollCellData>;

 public:
  CharacterSelectIconScrollView() = default;
  CharacterSelectIconScrollView(const CharacterSelectIconScrollView& o) : Base(o) {}

  std::function<void(CharacterSelectIconScrollViewCell*)> OnCellIconButtonClickedListener, OnCellIconButtonLongPressedListener;

  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  using Base::Activate;
  CharacterSelectIconScrollViewCell* FindCell(int32_t unitId) const;
  bool IsNotFoundShown() const { return NotFoundView && NotFoundView->gameObject()->activeSelf(); }

 protected:
  void OnHostAwake() override;
  void SetTheContents(CharacterSelectIconScrollViewCell* cell, int32_t index, const CharacterSelectIconScrollCellData& data) override;

 private:
  void BindCell(CharacterSelectIconScrollViewCell* cell);
};

}  // namespace Ludra
