#pragma once
// The one character icon list the list screens share: a grid of unit icons that outlives the
// screens (the interface cache holds it) and is filled again by each list screen. A cell shows the
// unit's level, rarity, icon, its party marks, the value sorted by and its event bonus; greyed
// cells take no tap, long presses and releases always reach the list's listeners.
#include <functional>
#include <string>

#include "client/features/character/ui/character_icon_list.h"
#include "client/screens/common/icons/character_list_cell_icon.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"
#include "engine/application.h"

namespace Ludra {

// The part both lists share: listeners for the cells' events, every cell forwarding to them, and
// the not-found view shown exactly for an empty list.
template <class BaseList, class Cell>
class CharacterIconListViewBase : public BaseList {
 public:
  using DataList = typename BaseList::DataList;
  CharacterIconListViewBase() = default;
  CharacterIconListViewBase(const CharacterIconListViewBase& o) : BaseList(o) {}

  std::function<void(Cell*)> OnCellIconButtonClickedListener, OnCellIconButtonLongPressedListener, OnCellIconButtonUpListener;

  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override {
    const bool empty = !list || list->empty();
    BaseList::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
    for (Cell* c : this->CellList()) BindCell(c);
    this->SetActiveNotFound(empty);
    if (empty) {
      this->SetActiveNotFoundMessage(true);
      this->SetActiveBackgroundImage(true);
    }
  }
  using BaseList::Activate;
  void ClearListeners() {
    OnCellIconButtonClickedListener = nullptr;
    OnCellIconButtonLongPressedListener = nullptr;
    OnCellIconButtonUpListener = nullptr;
  }
  // The shown cells holding data.
  std::vector<Cell*> ShownCells() const {
    std::vector<Cell*> out;
    for (Cell* c : this->CellList())
      if (c && c->CellData && c->gameObject()->activeSelf()) out.push_back(c);
    return out;
  }
  bool IsNotFoundShown() const { return this->NotFoundView && this->NotFoundView->gameObject()->activeSelf(); }

 protected:
  void OnHostAwake() override {
    BaseList::OnHostAwake();  // the not-found view starts hidden
    if (engine::Application::isPlaying()) CharacterListCellIcon::SetupNotFound(this->NotFoundView.get());
  }
  void SetTheContents(Cell* cell, int32_t index, const typename Cell::DataType& data) override {
    BindCell(cell);  // cells made after the activation forward too
    BaseList::SetTheContents(cell, index, data);
  }

 private:
  void BindCell(Cell* cell) {
    if (!cell) return;
    engine::Ref<CharacterIconListViewBase> self(this);
    cell->OnIconButtonClickedListener = [self](Cell* c) {
      if (self && self->OnCellIconButtonClickedListener) self->OnCellIconButtonClickedListener(c);
    };
    cell->OnIconButtonLongPressedListener = [self](Cell* c) {
      if (self && self->OnCellIconButtonLongPressedListener) self->OnCellIconButtonLongPressedListener(c);
    };
    if constexpr (requires { cell->OnIconButtonUpListener; })
      cell->OnIconButtonUpListener = [self](Cell* c) {
        if (self && self->OnCellIconButtonUpListener) self->OnCellIconButtonUpListener(c);
      };
  }
};

class CharacterListIconScrollViewCell
    : public CharacterIconCellBase<ScrollView::LudraResourceManageScrollViewCell<CharacterListIconScrollCellData>> {
  using Base = CharacterIconCellBase<ScrollView::LudraResourceManageScrollViewCell<CharacterListIconScrollCellData>>;

 public:
  CharacterListIconScrollViewCell() = default;
  CharacterListIconScrollViewCell(const CharacterListIconScrollViewCell& o) : Base(o) {}

  std::function<void(CharacterListIconScrollViewCell*)> OnIconButtonClickedListener, OnIconButtonLongPressedListener,
      OnIconButtonUpListener;

  void SetupData(const CharacterListIconScrollCellData& data) override;
  // The light set-up: level, rarity and the icon image only.
  void MinimumSetupData(const CharacterListIconScrollCellData& data);
  // The value of the cell's sort type under the icon.
  void SetParameterText();

  void OnIconButtonClicked() override;
  void OnIconButtonLongPressed() override;
  void OnIconButtonUp() override;
};

class CharacterListIconScrollView
    : public CharacterIconListViewBase<
          ScrollView::LudraResourceManageScrollView<CharacterListIconScrollViewCell, CharacterListIconScrollCellData>,
          CharacterListIconScrollViewCell> {
  using Base = CharacterIconListViewBase<
      ScrollView::LudraResourceManageScrollView<CharacterListIconScrollViewCell, CharacterListIconScrollCellData>,
      CharacterListIconScrollViewCell>;

 public:
  static constexpr const char* NotFoundKey = CharacterListCellIcon::NotFoundKey;
  CharacterListIconScrollView() = default;
  CharacterListIconScrollView(const CharacterListIconScrollView& o) : Base(o) {}
  CharacterListIconScrollViewCell* FindCell(int32_t unitId) const;
};

// Holds the shared list and sets up its scroll rectangle once.
class CharacterListIconScrollViewDirector : public engine::MonoBehaviour {
 public:
  CharacterListIconScrollViewDirector() = default;
  CharacterListIconScrollViewDirector(const CharacterListIconScrollViewDirector& o)
      : engine::MonoBehaviour(o), CharacterListIconScrollView(o.CharacterListIconScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(CharacterListIconScrollView); }

  engine::Ref<::Ludra::CharacterListIconScrollView> CharacterListIconScrollView;
  void Initialize();
  // The list of the interface cache (made on first use); null without the cache or its template.
  static ::Ludra::CharacterListIconScrollView* Shared();

 private:
  bool initialized_ = false;
};

// The list's director and the character icon the cells make.
void RegisterCharacterListIconScrollViewTemplates();

}  // namespace Ludra
