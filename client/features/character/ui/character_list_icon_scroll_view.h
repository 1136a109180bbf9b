#pragma once
// The one character icon list the list screens share: a grid of unit icons that outlives the
// screens (the interface cache holds it) and is filled again by each list screen. A cell shows the
// unit's level, rarity, icon, its party marks, the value sorted by and its event bonus; greyed
// cells take no tap, long presses and releases always reach the list's listeners.
#include <functional>
#include <string>

#include "client/features/character/ui/character_icon_list.h"
#include "client/ui/common/icons/icons.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

namespace Ludra {

// What both character icon lists' cells do with their icon: make it once from its template under
// the cell (null without the template) with its click, long-press and release events wired, and
// show a unit's level, rarity and image.
struct CharacterListCellIcon {
  static CharacterIcon* Make(const std::string& prefab, engine::Transform* parent, std::function<void()> clicked,
                             std::function<void()> longPressed, std::function<void()> up);
  static void ShowUnit(CharacterIcon* icon, const UnitModel* unit, engine::GameObject* dependant);
  // The empty list's message, sized for a full-screen list.
  static void SetupNotFound(NotFoundView* view);
};

class CharacterListIconScrollViewCell : public ScrollView::LudraResourceManageScrollViewCell<CharacterListIconScrollCellData> {
  using Base = ScrollView::LudraResourceManageScrollViewCell<CharacterListIconScrollCellData>;

 public:
  CharacterListIconScrollViewCell() = default;
  CharacterListIconScrollViewCell(const CharacterListIconScrollViewCell& o)
      : Base(o), _characterIconPrefab(o._characterIconPrefab) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(CharacterIcon);
  }

  // The icon's template name.
  std::string _characterIconPrefab;
  engine::Ref<::Ludra::CharacterIcon> CharacterIcon;
  std::function<void(CharacterListIconScrollViewCell*)> OnIconButtonClickedListener, OnIconButtonLongPressedListener,
      OnIconButtonUpListener;

  void OnAwake() override;
  void SetupData(const CharacterListIconScrollCellData& data) override;
  // The light set-up: level, rarity and the icon image only.
  void MinimumSetupData(const CharacterListIconScrollCellData& data);
  // The value of the cell's sort type under the icon.
  void SetParameterText();

  void OnIconButtonClicked();
  void OnIconButtonLongPressed();
  void OnIconButtonUp();

 private:
  // Makes the icon from its template under the cell, or keeps the one made before.
  void EnsureIcon();
  void SetupIconImage(const CharacterListIconScrollCellData& data);
};

class CharacterListIconScrollView
    : public ScrollView::LudraResourceManageScrollView<CharacterListIconScrollViewCell, CharacterListIconScrollCellData> {
  using Base = ScrollView::LudraResourceManageScrollView<CharacterListIconScrollViewCell, CharacterListIconScrollCellData>;

 public:
  static constexpr const char* NotFoundKey = "CharacterList_NotFound";
  CharacterListIconScrollView() = default;
  CharacterListIconScrollView(const CharacterListIconScrollView& o) : Base(o) {}

  std::function<void(CharacterListIconScrollViewCell*)> OnCellIconButtonClickedListener, OnCellIconButtonLongPressedListener,
      OnCellIconButtonUpListener;

  // Every cell forwards to this list's listeners; the not-found view shows exactly for an empty list.
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  using Base::Activate;
  void ClearListeners();
  // The shown cells holding data.
  std::vector<CharacterListIconScrollViewCell*> ShownCells() const;
  CharacterListIconScrollViewCell* FindCell(int32_t unitId) const;
  bool IsNotFoundShown() const;

 protected:
  void OnHostAwake() override;
  void SetTheContents(CharacterListIconScrollViewCell* cell, int32_t index, const CharacterListIconScrollCellData& data) override;

 private:
  void BindCell(CharacterListIconScrollViewCell* cell);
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
