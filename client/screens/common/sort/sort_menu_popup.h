#pragma once
// The sort menu: the player picks one sort type and any number of attribute filters and confirms
// with the decide button. The direction is not part of the menu. The character kind adds the
// luck sort; the equipment kind adds reinforce and sell and has no attribute buttons.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/screens/common/sort/sort_setting.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"

namespace Ludra::Popups {

struct SortMenuTexts {
  // The key of a sort button's text: this prefix and the sort type's member name.
  static constexpr const char* ButtonKeyPrefix = "SortMenuButton_";
  static constexpr const char* UnknownSortType = "設定されていないソートタイプです";
};

class SortOrderButton : public engine::MonoBehaviour {
 public:
  SortOrderButton() = default;
  SortOrderButton(const SortOrderButton& o) : engine::MonoBehaviour(o), _button(o._button), _buttonText(o._buttonText) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_button);
    map.Remap(_buttonText);
  }
  engine::Ref<LudraColorTintButton> _button;
  engine::Ref<LudraTextMeshProText> _buttonText;

  void SetButtonText(SortType type);
  // The text as last set (a rich text holds it back until its font has arrived).
  const std::string& ShownText() const { return shownText_; }

 private:
  std::string shownText_;
};

class SortFilterButton : public engine::MonoBehaviour {
 public:
  SortFilterButton() = default;
  SortFilterButton(const SortFilterButton& o)
      : engine::MonoBehaviour(o), ToggleButton(o.ToggleButton), _buttonImage(o._buttonImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(ToggleButton);
    map.Remap(_buttonImage);
  }
  engine::Ref<LudraColorToggleButton> ToggleButton;
  engine::Ref<LudraImageCustom> _buttonImage;

  void Initialize(UnitType unitType, bool isAll);
  void SetButtonImage(UnitType unitType, bool isAll);
  void SetButtonColor(const engine::Color& color);
  bool IsOn() const { return ToggleButton && ToggleButton->IsOn(); }
};

class SortMenuBasePopup : public LudraPopupBase {
 public:
  SortMenuBasePopup() = default;
  SortMenuBasePopup(const SortMenuBasePopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<SortOrderButton> LevelButton, GetButton, RarityButton, HpButton, OffenseButton, DefenseButton, SpeedButton,
      EventBonusButton;
  engine::Ref<LudraColorTintButton> _resetButton, _decideButton;
  engine::Ref<engine::Transform> SortFilterRoot;
  engine::Ref<SortFilterButton> SortFilterPrefab;

  std::function<void()> OnDecideButtonClickedListtener;
  SortFilterButton* AllFilterButton() const { return _allFilterButton.get(); }
  // The sort buttons of this kind, in the order they were added.
  const std::vector<std::pair<SortType, engine::Ref<SortOrderButton>>>& SortButtonDictionary() const { return _sortButtons; }
  const std::vector<std::pair<UnitType, engine::Ref<SortFilterButton>>>& AttributeButtons() const {
    return _attributeButtonDictionary;
  }
  SortOrderButton* SortButtonOf(SortType type) const;
  SortFilterButton* AttributeButtonOf(UnitType type) const;
  LudraColorTintButton* CurrentSelectingSortButton() const { return _currentSelectingSortButton.get(); }

  // Builds the buttons, wires them and shows `sortType` and `attributeList` as picked.
  using LudraPopupBase::Initialize;
  virtual void Initialize(SortType sortType, const UnitTypeList& attributeList);
  SortType GetSortType() const { return _sortType; }
  // The attributes whose button is on, in button order (not click order).
  UnitTypeListPtr GetFilterAttributeList() const;

  virtual void InitSortButtonDictionary();
  virtual void InitAttributeButtonDictionary();
  virtual void SetEvents();
  virtual void SetEventsDecideResetButton();
  virtual void SetEventsSortButton();
  virtual void SetEventsFilterButton();
  virtual void OnDecideButtonClicked();
  virtual void OnResetButtonClicked();
  virtual void OnAnySortButtonClicked(SortType type);
  virtual void SetSortType(SortType sortType);
  virtual void SetSortButtonText();
  virtual void SetSelectedAttributeList(const UnitTypeList& list);
  virtual void UpdateAllButton();
  void OnAllButtonClicked();
  void OnAnyAttributeButtonClicked();

  // The all-attributes button is white while on and grey while off, and takes clicks only while
  // off, so it cannot be switched off by itself.
  void Update() override;

 protected:
  void AddSortButton(SortType type, SortOrderButton* button);
  void AddFilterDictionary(UnitType type);
  // Wires a sort button's click to pick `type`.
  void WireSortButton(SortOrderButton* button, SortType type);
  void OnFinalize() override;

 private:
  SortType _sortType = SortType::Level;
  engine::Ref<SortFilterButton> _allFilterButton;
  engine::Ref<LudraColorTintButton> _currentSelectingSortButton;
  std::vector<std::pair<UnitType, engine::Ref<SortFilterButton>>> _attributeButtonDictionary;
  std::vector<std::pair<SortType, engine::Ref<SortOrderButton>>> _sortButtons;
  std::vector<std::pair<engine::Ref<LudraButton>, int64_t>> _wired;
};

class CharacterSortMenuPopup : public SortMenuBasePopup {
 public:
  static constexpr const char* PrefabPath = "CharacterSortMenuPopup";
  CharacterSortMenuPopup() = default;
  CharacterSortMenuPopup(const CharacterSortMenuPopup& o) : SortMenuBasePopup(o), LuckButton(o.LuckButton) {}
  void RemapReferences(const engine::CloneMap& map) override {
    SortMenuBasePopup::RemapReferences(map);
    map.Remap(LuckButton);
  }
  engine::Ref<SortOrderButton> LuckButton;

  void InitSortButtonDictionary() override;
  void SetEventsSortButton() override;
};

// The equipment kind: reinforce and sell sorts (offered only on the equipment screens), no
// attribute buttons.
class EquipSortMenuPopup : public SortMenuBasePopup {
 public:
  static constexpr const char* PrefabPath = "EquipSortMenuPopup";
  EquipSortMenuPopup() = default;
  EquipSortMenuPopup(const EquipSortMenuPopup& o)
      : SortMenuBasePopup(o), ReinforceButton(o.ReinforceButton), SellButton(o.SellButton) {}
  void RemapReferences(const engine::CloneMap& map) override {
    SortMenuBasePopup::RemapReferences(map);
    map.Remap(ReinforceButton);
    map.Remap(SellButton);
  }
  engine::Ref<SortOrderButton> ReinforceButton, SellButton;

  void InitSortButtonDictionary() override;
  void InitAttributeButtonDictionary() override {}
  void SetEventsSortButton() override;
  void SetEventsFilterButton() override {}
  void SetActiveReinforceAndSellSortButton(bool isActive);
};

// Fills a sort menu popup's layout under `inner`: the sort buttons every list has (level, get,
// rarity, HP, offense, defense, speed, event bonus) three a row, the reset and decide buttons and
// the filter row's root. Returns the maker of the list's own sort buttons, placed after them.
std::function<SortOrderButton*(const char* name)> AddSortMenuPopupParts(SortMenuBasePopup* popup, engine::Transform* inner);

}  // namespace Ludra::Popups
