/*
 * Builds and runs the sort menu, from its layout to the confirmed choice. AddSortMenuPopupParts
 * creates the widgets of a template, copying and RemapReferences carry them to a clone, and
 * Initialize then registers the buttons, wires their clicks and shows the starting choice. Clicks
 * change only the menu's own state; the decide listener is the point where a caller reads the sort
 * type and filters. The two button lists drive lookup, highlighting and the filter result, while
 * the all button stays outside them. OnFinalize removes the click listeners that wiring recorded.
 */
#include "client/screens/common/sort/sort_menu_popup.h"

#include <algorithm>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/sort/bonus_event_hold.h"
#include "client/screens/common/sort/sort_types.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra::Popups {

namespace {
// Used only to name the filter objects, for example "PowerFilterButton". The final return covers a
// value outside the enum.
const char* AttributeName(UnitType type) {
  switch (type) {
    case UnitType::None: return "None";
    case UnitType::Power: return "Power";
    case UnitType::Technic: return "Technic";
    case UnitType::Speed: return "Speed";
    case UnitType::Wisdom: return "Wisdom";
    case UnitType::Heart: return "Heart";
    case UnitType::Strength: return "Strength";
  }
  return "Unknown";
}
const engine::Color kAllOffColor{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

void SortOrderButton::SetButtonText(SortType type) {
  // The text is stored even when there is no text widget, so ShownText still reports it.
  // SortType::Level looks up the key "SortMenuButton_Level".
  shownText_ = Localization::Get(std::string(SortMenuTexts::ButtonKeyPrefix) + SortTypes::Name(type));
  if (_buttonText) _buttonText->SetText(shownText_);
}

void SortFilterButton::Initialize(UnitType unitType, bool isAll) {
  if (ToggleButton) ToggleButton->UpdateColorObjectsInfo();
  SetButtonImage(unitType, isAll);
}

void SortFilterButton::SetButtonImage(UnitType unitType, bool isAll) {
  if (_buttonImage) _buttonImage->SetSpriteName(SpriteNameUtility::GetUnitTypeSpriteName(unitType, isAll));
}

void SortFilterButton::SetButtonColor(const engine::Color& color) {
  if (_buttonImage) _buttonImage->SetColor(color);
}

// Copies only the widget references. The button lists, current selection, click tokens and decide
// listener start empty, so a clone needs its own Initialize call.
SortMenuBasePopup::SortMenuBasePopup(const SortMenuBasePopup& o)
    : LudraPopupBase(o), LevelButton(o.LevelButton), GetButton(o.GetButton), RarityButton(o.RarityButton), HpButton(o.HpButton),
      OffenseButton(o.OffenseButton), DefenseButton(o.DefenseButton), SpeedButton(o.SpeedButton),
      EventBonusButton(o.EventBonusButton), _resetButton(o._resetButton), _decideButton(o._decideButton),
      SortFilterRoot(o.SortFilterRoot), SortFilterPrefab(o.SortFilterPrefab) {}

// After a copy the references still point at the source's widgets; remapping moves them to the
// clone's. A new widget reference has to be added both here and in the copy constructor.
void SortMenuBasePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* b :
       {&LevelButton, &GetButton, &RarityButton, &HpButton, &OffenseButton, &DefenseButton, &SpeedButton, &EventBonusButton})
    map.Remap(*b);
  map.Remap(_resetButton);
  map.Remap(_decideButton);
  map.Remap(SortFilterRoot);
  map.Remap(SortFilterPrefab);
}

// Returns null when this kind of menu has no such button, for example Luck on the equipment menu.
SortOrderButton* SortMenuBasePopup::SortButtonOf(SortType type) const {
  for (const auto& [t, b] : _sortButtons)
    if (t == type) return b.get();
  return nullptr;
}

SortFilterButton* SortMenuBasePopup::AttributeButtonOf(UnitType type) const {
  for (const auto& [t, b] : _attributeButtonDictionary)
    if (t == type) return b.get();
  return nullptr;
}

// Both button lists must be filled first, because wiring, texts, highlighting and filter selection
// all work from them. The steps are virtual, so the character and equipment kinds add their own
// buttons along the way.
void SortMenuBasePopup::Initialize(SortType sortType, const UnitTypeList& attributeList) {
  InitSortButtonDictionary();
  InitAttributeButtonDictionary();
  SetEvents();
  SetSortButtonText();
  SetSortType(sortType);
  SetSelectedAttributeList(attributeList);
}

// An empty result means that no attribute is picked, the state in which the all button is lit. The
// all button is not in the list walked here, so UnitType::None is not returned for it.
UnitTypeListPtr SortMenuBasePopup::GetFilterAttributeList() const {
  auto list = std::make_shared<UnitTypeList>();
  for (const auto& [type, button] : _attributeButtonDictionary)
    if (button && button->IsOn()) list->push_back(type);
  return list;
}

// A null button is ignored and gets no entry. Adding a type again replaces its button in place, so
// the order stays as it was and lookups find one entry per type.
void SortMenuBasePopup::AddSortButton(SortType type, SortOrderButton* button) {
  if (!button) return;
  for (auto& entry : _sortButtons)
    if (entry.first == type) {
      entry.second = button;
      return;
    }
  _sortButtons.emplace_back(type, button);
}

void SortMenuBasePopup::InitSortButtonDictionary() {
  AddSortButton(SortType::Level, LevelButton.get());
  AddSortButton(SortType::Get, GetButton.get());
  AddSortButton(SortType::Rarity, RarityButton.get());
  AddSortButton(SortType::Hp, HpButton.get());
  AddSortButton(SortType::Offense, OffenseButton.get());
  AddSortButton(SortType::Defense, DefenseButton.get());
  AddSortButton(SortType::Speed, SpeedButton.get());
  AddSortButton(SortType::EventBonus, EventBonusButton.get());
}

void SortMenuBasePopup::InitAttributeButtonDictionary() {
  if (!SortFilterPrefab || !SortFilterRoot) return;
  engine::GameObject* all = engine::Instantiate(SortFilterPrefab->gameObject(), SortFilterRoot.get(), false);
  all->SetActive(true);
  all->SetName("AllFilterButton");
  // The all button is kept apart from the attribute list; inside it, it would count as a picked
  // attribute in UpdateAllButton and GetFilterAttributeList.
  _allFilterButton = all->GetComponent<SortFilterButton>();
  if (_allFilterButton) _allFilterButton->Initialize(UnitType::None, true);
  // Strength gets no button, so a Strength entry passed to SetSelectedAttributeList has no effect.
  for (UnitType t : {UnitType::Power, UnitType::Technic, UnitType::Speed, UnitType::Wisdom, UnitType::Heart})
    AddFilterDictionary(t);
}

void SortMenuBasePopup::AddFilterDictionary(UnitType type) {
  // The template is inactive, so each clone has to be activated. The caller has already checked
  // the template and the root for null.
  engine::GameObject* g = engine::Instantiate(SortFilterPrefab->gameObject(), SortFilterRoot.get(), false);
  g->SetActive(true);
  g->SetName(std::string(AttributeName(type)) + "FilterButton");
  SortFilterButton* button = g->GetComponent<SortFilterButton>();
  if (!button) return;
  button->Initialize(type, type == UnitType::None);
  _attributeButtonDictionary.emplace_back(type, button);
}

void SortMenuBasePopup::SetEvents() {
  SetEventsDecideResetButton();
  SetEventsSortButton();
  SetEventsFilterButton();
}

void SortMenuBasePopup::SetEventsDecideResetButton() {
  // The listeners hold a reference they can test instead of a bare this, so a click that arrives
  // after the popup is gone does nothing.
  engine::Ref<SortMenuBasePopup> self = this;
  if (_resetButton)
    _wired.emplace_back(_resetButton.get(), _resetButton->AddClickListener([self] {
      if (self) self->OnResetButtonClicked();
    }));
  if (_decideButton)
    _wired.emplace_back(_decideButton.get(), _decideButton->AddClickListener([self] {
      if (self) self->OnDecideButtonClicked();
    }));
}

void SortMenuBasePopup::WireSortButton(SortOrderButton* button, SortType type) {
  if (!button || !button->_button) return;
  engine::Ref<SortMenuBasePopup> self = this;
  _wired.emplace_back(button->_button.get(), button->_button->AddClickListener([self, type] {
    if (self) self->OnAnySortButtonClicked(type);
  }));
}

void SortMenuBasePopup::SetEventsSortButton() {
  WireSortButton(LevelButton.get(), SortType::Level);
  WireSortButton(GetButton.get(), SortType::Get);
  WireSortButton(RarityButton.get(), SortType::Rarity);
  WireSortButton(HpButton.get(), SortType::Hp);
  WireSortButton(OffenseButton.get(), SortType::Offense);
  WireSortButton(DefenseButton.get(), SortType::Defense);
  WireSortButton(SpeedButton.get(), SortType::Speed);
  // The bonus event is checked once, when the clicks are wired. Without one, the button is hidden
  // and unwired but stays in the sort button list, so SetSortType can still find it.
  const bool bonusHeld = sort_detail::HoldingBonusEvent();
  if (EventBonusButton) EventBonusButton->gameObject()->SetActive(bonusHeld);
  if (bonusHeld) WireSortButton(EventBonusButton.get(), SortType::EventBonus);
}

void SortMenuBasePopup::SetEventsFilterButton() {
  engine::Ref<SortMenuBasePopup> self = this;
  if (_allFilterButton && _allFilterButton->ToggleButton)
    _wired.emplace_back(_allFilterButton->ToggleButton.get(), _allFilterButton->ToggleButton->AddClickListener([self] {
      if (self) self->OnAllButtonClicked();
    }));
  for (const auto& [type, button] : _attributeButtonDictionary) {
    if (type == UnitType::None || !button || !button->ToggleButton) continue;
    _wired.emplace_back(button->ToggleButton.get(), button->ToggleButton->AddClickListener([self] {
      if (self) self->OnAnyAttributeButtonClicked();
    }));
  }
}

void SortMenuBasePopup::SetSortButtonText() {
  for (const auto& [type, button] : _sortButtons)
    if (type != SortType::Luck && button) button->SetButtonText(type);
}

void SortMenuBasePopup::SetSortType(SortType sortType) {
  _sortType = sortType;
  // The old button is switched off before the new one is switched on. In this order, picking the
  // current type again ends with its button lit; the reverse would leave it dark.
  if (_currentSelectingSortButton)
    if (auto* image = _currentSelectingSortButton->GetComponent<LudraImageCustom>())
      image->SetSpriteName(SpriteNameUtility::GetSortMenuOffSpriteName());
  if (SortOrderButton* b = SortButtonOf(sortType)) {
    _currentSelectingSortButton = b->_button;
  } else {
    // A type without a button is logged, and the previous button, if there is one, gets its on
    // sprite back below.
    Zel::Common::DebugLog::LogError(SortMenuTexts::UnknownSortType);
  }
  if (_currentSelectingSortButton)
    if (auto* image = _currentSelectingSortButton->GetComponent<LudraImageCustom>())
      image->SetSpriteName(SpriteNameUtility::GetSortMenuOnSpriteName());
}

void SortMenuBasePopup::OnAnySortButtonClicked(SortType type) { SetSortType(type); }

void SortMenuBasePopup::SetSelectedAttributeList(const UnitTypeList& list) {
  // Clearing every toggle first makes the list the whole selection rather than an addition to it.
  // Types without a button are skipped, and a repeated type changes nothing more.
  for (const auto& entry : _attributeButtonDictionary)
    if (entry.second && entry.second->ToggleButton) entry.second->ToggleButton->SetIsOn(false, true);
  for (UnitType type : list)
    if (SortFilterButton* b = AttributeButtonOf(type))
      if (b->ToggleButton) b->ToggleButton->SetIsOn(true, true);
  UpdateAllButton();
}

void SortMenuBasePopup::OnAnyAttributeButtonClicked() { UpdateAllButton(); }

// Clears the attributes but leaves the all toggle alone, because the click itself has turned that
// one on.
void SortMenuBasePopup::OnAllButtonClicked() {
  for (const auto& entry : _attributeButtonDictionary)
    if (entry.second && entry.second->ToggleButton) entry.second->ToggleButton->SetIsOn(false, true);
}

// Lights the all button exactly when no attribute is on: with Power and Heart on it is off, and it
// comes back once both are off. The toggles must already hold their new state when this runs. The
// equipment kind has no attribute buttons and returns at once.
void SortMenuBasePopup::UpdateAllButton() {
  if (_attributeButtonDictionary.empty()) return;
  const bool anyOn = std::any_of(_attributeButtonDictionary.begin(), _attributeButtonDictionary.end(),
                                 [](const auto& e) { return e.second && e.second->IsOn(); });
  if (_allFilterButton && _allFilterButton->ToggleButton) _allFilterButton->ToggleButton->SetIsOn(!anyOn, false);
}

void SortMenuBasePopup::Update() {
  LudraPopupBase::Update();
  if (!_allFilterButton) return;
  const bool on = _allFilterButton->IsOn();
  _allFilterButton->SetButtonColor(on ? engine::Color::white() : kAllOffColor);
  // Interactable should be the opposite of on, so equal values mean it is out of date. When the
  // button turns on while interactable, both are true and it is disabled; on the next frame they
  // differ and the setter is not called again.
  if (_allFilterButton->ToggleButton && _allFilterButton->ToggleButton->interactable() == on)
    _allFilterButton->ToggleButton->SetInteractable(!on);
}

// Goes back to Level with no filters, which also lights the all button. The menu stays open, and
// the caller hears nothing until the decide button is clicked.
void SortMenuBasePopup::OnResetButtonClicked() {
  SetSortType(SortType::Level);
  SetSelectedAttributeList({});
}

void SortMenuBasePopup::OnDecideButtonClicked() {
  engine::Ref<SortMenuBasePopup> self = this;
  // The listener runs before closing so that it can still read the choice from the popup. It may
  // also destroy the popup, hence the check of self before Close.
  if (OnDecideButtonClickedListtener) OnDecideButtonClickedListtener();
  if (self) Close();
}

void SortMenuBasePopup::OnFinalize() {
  // A button may already be gone by now, so each reference is tested before its listener is
  // removed.
  for (auto& [button, token] : _wired)
    if (button) button->RemoveClickListener(token);
  _wired.clear();
  LudraPopupBase::OnFinalize();
}

void CharacterSortMenuPopup::InitSortButtonDictionary() {
  SortMenuBasePopup::InitSortButtonDictionary();
  // Added after the shared buttons, so Luck comes last in the button order.
  AddSortButton(SortType::Luck, LuckButton.get());
}

void CharacterSortMenuPopup::SetEventsSortButton() {
  SortMenuBasePopup::SetEventsSortButton();
  WireSortButton(LuckButton.get(), SortType::Luck);
}

void EquipSortMenuPopup::InitSortButtonDictionary() {
  SortMenuBasePopup::InitSortButtonDictionary();
  AddSortButton(SortType::Reinforce, ReinforceButton.get());
  AddSortButton(SortType::Sell, SellButton.get());
}

void EquipSortMenuPopup::SetEventsSortButton() {
  // The base call wires the shared sorts and settles the event bonus button; an override that left
  // it out would leave those buttons dead.
  SortMenuBasePopup::SetEventsSortButton();
  WireSortButton(ReinforceButton.get(), SortType::Reinforce);
  WireSortButton(SellButton.get(), SortType::Sell);
}

// Changes visibility only. Both buttons stay registered and wired, so they work again as soon as
// they are shown.
void EquipSortMenuPopup::SetActiveReinforceAndSellSortButton(bool isActive) {
  for (SortOrderButton* b : {ReinforceButton.get(), SellButton.get()})
    if (b) b->gameObject()->SetActive(isActive);
}

std::function<SortOrderButton*(const char*)> AddSortMenuPopupParts(SortMenuBasePopup* popup, engine::Transform* inner) {
  using PopupLayout::MakeRect;
  // The counter is shared by all copies of the maker, so buttons added by the caller continue the
  // grid. The eight shared buttons take 0 to 7; the next has index 8, column 2 and row 2, and
  // lands at x = -150 + 300 = 150, y = 200 - 140 = 60.
  auto index = std::make_shared<int>(0);
  // The maker keeps inner as a plain pointer, so it may be called only while that transform
  // exists.
  std::function<SortOrderButton*(const char*)> sortButton = [inner, index](const char* name) {
    const int at = (*index)++;
    engine::GameObject* g = MakeRect(name, inner, {-150.0f + 150 * (at % 3), 200.0f - 70 * (at / 3)}, {140, 60});
    // The image has to sit on the same object as the button, because SetSortType looks it up there
    // to swap the on and off sprites.
    g->AddComponent<LudraImageCustom>();
    auto* button = g->AddComponent<LudraColorTintButton>();
    auto* sort = g->AddComponent<SortOrderButton>();
    sort->_button = button;
    sort->_buttonText = MakeRect("Text", g->transform(), {}, {140, 40})->AddComponent<LudraTextMeshProText>();
    return sort;
  };
  popup->LevelButton = sortButton("LevelButton");
  popup->GetButton = sortButton("GetButton");
  popup->RarityButton = sortButton("RarityButton");
  popup->HpButton = sortButton("HpButton");
  popup->OffenseButton = sortButton("OffenseButton");
  popup->DefenseButton = sortButton("DefenseButton");
  popup->SpeedButton = sortButton("SpeedButton");
  popup->EventBonusButton = sortButton("EventBonusButton");
  auto button = [inner](const char* name, engine::Vector2 pos) {
    engine::GameObject* g = MakeRect(name, inner, pos, {200, 60});
    g->AddComponent<LudraImageCustom>();
    return g->AddComponent<LudraColorTintButton>();
  };
  popup->_resetButton = button("ResetButton", {-120, -180});
  popup->_decideButton = button("DecideButton", {120, -180});
  // The attribute filters: the all button and five attributes in a row, made from a hidden
  // template toggle (a toggle flips only with its press effect on).
  engine::GameObject* filterRow = MakeRect("SortFilterRoot", inner, {0, -100}, {400, 60});
  filterRow->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(8);
  popup->SortFilterRoot = filterRow->transform();
  // The template is placed beside the filter row, not in it, so the row holds only the clones that
  // InitAttributeButtonDictionary makes.
  engine::GameObject* filter = MakeRect("SortFilterPrefab", inner, {}, {60, 60});
  filter->SetActive(false);
  auto* filterButton = filter->AddComponent<SortFilterButton>();
  filterButton->_buttonImage = filter->AddComponent<LudraImageCustom>();
  filterButton->ToggleButton = filter->AddComponent<LudraColorToggleButton>();
  filterButton->ToggleButton->_isScalable = true;
  popup->SortFilterPrefab = filterButton;
  return sortButton;
}

}  // namespace Ludra::Popups
