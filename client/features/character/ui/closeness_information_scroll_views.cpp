/*
 * Binds entries to the cells of three scroll lists (voice lines, stories and units) and sends taps
 * back up. A list's `Activate` passes the entries to its base, then points each cell's listener at
 * the list's own. A tap thus runs from the button through the cell to whoever set the list's
 * listener, and either listener may be unset. `SetupData` may run on a cell that already showed
 * another entry, so it has to overwrite or reset what the last one left. The `FindCell` methods
 * search the active cells by the entry bound to them, not the whole entry list.
 */
#include "client/features/character/ui/closeness_information_scroll_views.h"

#include <string>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/item_models.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

constexpr const char* kClosenessScrollSetupError = "SetupData Error";
// Same text as the presenter's `UnlockConditionKey`; the two have to change together.
constexpr const char* kClosenessScrollUnlockConditionKey = "ClosenessCharacterInfo_unlockCondition";

// A null reference is skipped, so a cell may lack any of its optional parts. `SetActive` is called
// only on a real change of state.
void ClosenessScrollShow(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// Switches the text's whole game object, so anything placed under it shows and hides with it.
void ClosenessScrollShow(const engine::Ref<engine::Text>& text, bool active) {
  if (text) ClosenessScrollShow(engine::Ref<engine::GameObject>(text->gameObject()), active);
}

// The blank length of a position-fit list: its height less one cell and the cell padding.
float ClosenessScrollBlankSize(engine::RectTransform* rect, engine::Vector2 padding, float cellSize) {
  // With a height of 800, a vertical padding of 10 and a cell of 120 this gives 800 - (10 + 120) =
  // 670. The result is not clamped: a rect lower than one cell plus padding gives a negative
  // length. Without a rect it is 0.
  return rect ? rect->rect().height - (padding.y + cellSize) : 0;
}

}  // namespace

// ---- voices ----

ClosenessCharacterInformationVoiceScrollViewCell::ClosenessCharacterInformationVoiceScrollViewCell(
    const ClosenessCharacterInformationVoiceScrollViewCell& o)
    : Base(o), _grayMask(o._grayMask), _lockIcon(o._lockIcon), _button(o._button), _unlockConditionText(o._unlockConditionText),
      _newIconText(o._newIconText), _voiceNameText(o._voiceNameText), _buttonFrameImage(o._buttonFrameImage) {}

// After the copy constructor the references still point at the source cell's parts; the map turns
// them to the clone's own. A new part reference has to be added both there and here, or a clone
// would go on drawing into its source.
void ClosenessCharacterInformationVoiceScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_grayMask);
  map.Remap(_lockIcon);
  map.Remap(_button);
  map.Remap(_unlockConditionText);
  map.Remap(_newIconText);
  map.Remap(_voiceNameText);
  map.Remap(_buttonFrameImage);
}

void ClosenessCharacterInformationVoiceScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  // The listener is registered once, while `OnClickedListener` is read at the moment of the click.
  // The list can therefore set or replace it later without touching the button.
  engine::Ref<ClosenessCharacterInformationVoiceScrollViewCell> self(this);
  _button->AddClickListener([self] {
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

// The playing state is polled from the bound entry on every update, so the frame follows a change
// of `IsPlaying` there without another `SetupData`.
void ClosenessCharacterInformationVoiceScrollViewCell::Update() {
  Base::Update();
  if (!CellData || !_buttonFrameImage) return;
  const char* sprite = CellData->IsPlaying ? PlayingVoiceButtonSpriteName : NormalVoiceButtonSpriteName;
  // Compared first so that the sprite is set only when the state flips, not on every update.
  if (_buttonFrameImage->SpriteName() != sprite) _buttonFrameImage->SetSpriteName(sprite);
}

// A null entry is logged and the cell stays as it was, still showing its former entry.
void ClosenessCharacterInformationVoiceScrollViewCell::SetupData(const ClosenessVoiceCellData* data) {
  if (!data) {
    Zel::Common::DebugLog::LogError(kClosenessScrollSetupError);
    return;
  }
  SetupData(*data);
}

void ClosenessCharacterInformationVoiceScrollViewCell::SetupData(const ClosenessVoiceCellData& data) {
  Base::SetupData(data);
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(data.VoiceId));
  // Back to the plain look before the status is applied. Without this, a cell going from a locked
  // entry to a new one would keep its mask, lock and condition text.
  ClosenessScrollShow(_grayMask, false);
  ClosenessScrollShow(_newIconText, false);
  ClosenessScrollShow(_lockIcon, false);
  ClosenessScrollShow(_unlockConditionText, false);
  // Left empty unless the entry is locked, so the text written after the switch also wipes the
  // condition of an earlier locked entry.
  _stringBuilder.clear();
  if (_button) _button->SetInteractable(true);
  switch (data.VoiceStatus) {
    case VoiceStatusType::Locked:
      ClosenessScrollShow(_lockIcon, true);
      // An `UnlockLevel` of 5 puts 5 into the localized condition. The button is disabled as well,
      // so a locked line gives no feedback as a pressable one.
      _stringBuilder = Localization::Format(kClosenessScrollUnlockConditionKey, data.UnlockLevel);
      ClosenessScrollShow(_unlockConditionText, true);
      if (_button) _button->SetInteractable(false);
      ClosenessScrollShow(_grayMask, true);
      break;
    case VoiceStatusType::New: ClosenessScrollShow(_newIconText, true); break;
    // A line already heard needs nothing beyond the reset above: no mark, no mask and an enabled
    // button.
    case VoiceStatusType::Played: break;
  }
  if (_unlockConditionText) _unlockConditionText->SetText(_stringBuilder);
  if (_voiceNameText) _voiceNameText->SetText(data.Text);
}

float ClosenessCharacterInformationVoiceScrollView::GetMaxCellSize() {
  return ClosenessScrollBlankSize(this->CachedRectTransform(), this->PaddingCellPosition(), MinCellSize);
}

// The unnamed last argument is ignored and the base gets false in its place. Listeners are
// attached after the base call so that cells it adds are covered too.
void ClosenessCharacterInformationVoiceScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, false);
  engine::Ref<ClosenessCharacterInformationVoiceScrollView> self(this);
  for (ClosenessCharacterInformationVoiceScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnClickedListener = [self](ClosenessCharacterInformationVoiceScrollViewCell* c) {
        if (self && self->OnAnyCellClickedListener) self->OnAnyCellClickedListener(c);
      };
}

// Rebinds the entries at the current scroll position. It calls the base directly and attaches no
// listeners, so it relies on an earlier `Activate` for the taps.
void ClosenessCharacterInformationVoiceScrollView::Refresh(DataList list) {
  Base::Activate(std::move(list), this->GetScrollPosition(), false);
}

// Null when no active cell is bound to this voice, even if the list has an entry for it. The cell
// found stands for the voice only until it is set up with another entry.
ClosenessCharacterInformationVoiceScrollViewCell* ClosenessCharacterInformationVoiceScrollView::FindCell(int32_t voiceId) const {
  for (ClosenessCharacterInformationVoiceScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && cell->CellData->VoiceId == voiceId) return cell;
  return nullptr;
}

// ---- stories ----

ClosenessCharacterInformationStoryScrollViewCell::ClosenessCharacterInformationStoryScrollViewCell(
    const ClosenessCharacterInformationStoryScrollViewCell& o)
    : Base(o), _button(o._button), _frameImage(o._frameImage), _characterIconImage(o._characterIconImage), _lockRoot(o._lockRoot),
      _storyRubyText(o._storyRubyText), _storyTitleText(o._storyTitleText) {}

// Covers the same references as the copy constructor; keep the two in step.
void ClosenessCharacterInformationStoryScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_frameImage);
  map.Remap(_characterIconImage);
  map.Remap(_lockRoot);
  map.Remap(_storyRubyText);
  map.Remap(_storyTitleText);
}

void ClosenessCharacterInformationStoryScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<ClosenessCharacterInformationStoryScrollViewCell> self(this);
  _button->AddClickListener([self] {
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

// Unit story 12 gives the prefix followed by "12", while a character story gives the prefix and
// "Character" whatever its character. Both `SetupData` and `FindCell` use this, so the object's
// name and the search key cannot drift apart.
std::string ClosenessCharacterInformationStoryScrollViewCell::CellName(const ClosenessStoryCellData& data) {
  return kCellNamePrefix + (data.Type == ClosenessStoryCellData::StoryType::CharacterStory ? std::string("Character")
                                                                                           : std::to_string(data.UnitStoryId));
}

void ClosenessCharacterInformationStoryScrollViewCell::SetupData(const ClosenessStoryCellData* data) {
  if (!data) {
    Zel::Common::DebugLog::LogError(kClosenessScrollSetupError);
    return;
  }
  SetupData(*data);
}

void ClosenessCharacterInformationStoryScrollViewCell::SetupData(const ClosenessStoryCellData& data) {
  Base::SetupData(data);
  this->gameObject()->SetName(CellName(data));
  // Lock and button are both written from the flag on every call, so no separate reset is needed
  // for a reused cell.
  ClosenessScrollShow(_lockRoot, data.IsLocked);
  if (_storyTitleText) _storyTitleText->SetText(data.TitleText);
  if (_storyRubyText) _storyRubyText->SetText(data.RubyText);
  if (_button) _button->SetInteractable(!data.IsLocked);
  // A unit story shows the unit it belongs to; a character story has no unit of its own and
  // borrows the character's default one. If the master has no such unit, the icon image is left
  // untouched.
  std::shared_ptr<const MasterUnit> unit = data.Type == ClosenessStoryCellData::StoryType::UnitStory
                                               ? MasterUnitAccessor::GetUnit(data.UnitId)
                                               : MasterUnitAccessor::GetDefaultUnitFromCharacterId(data.CharacterId);
  if (_characterIconImage && unit) _characterIconImage->LoadAsset(ResourcePathUtility::GetCharacterIcon(unit->variation_id));
  if (_frameImage)
    _frameImage->SetSpriteName(data.Type == ClosenessStoryCellData::StoryType::UnitStory ? SpriteNameUtility::GetFrameDarkGray()
                                                                                         : SpriteNameUtility::GetFrameDarkRed());
}

// The list holds a part reference of its own besides those of its cells, so it needs remapping too
// when the list is cloned.
void ClosenessCharacterInformationStoryScrollView::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_noStoryText);
}

float ClosenessCharacterInformationStoryScrollView::GetMaxCellSize() {
  return ClosenessScrollBlankSize(this->CachedRectTransform(), this->PaddingCellPosition(), MinCellSize);
}

// Unlike the voice list, `isFirst` is handed on to the base unchanged.
void ClosenessCharacterInformationStoryScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<ClosenessCharacterInformationStoryScrollView> self(this);
  for (ClosenessCharacterInformationStoryScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnClickedListener = [self](ClosenessCharacterInformationStoryScrollViewCell* c) {
        if (self && self->OnAnyCellClickedListener) self->OnAnyCellClickedListener(c);
      };
}

// With a count of 0 the content is hidden and the notice shown; from 1 on it is the reverse. The
// count comes from the caller and is not read from the list.
void ClosenessCharacterInformationStoryScrollView::SetNoStoryTextActive(size_t count) {
  if (engine::RectTransform* content = this->content()) content->gameObject()->SetActive(count > 0);
  ClosenessScrollShow(_noStoryText, count < 1);
}

ClosenessCharacterInformationStoryScrollViewCell* ClosenessCharacterInformationStoryScrollView::FindCell(
    const std::string& name) const {
  // `name` must be the full cell name with its prefix. It is compared with the name built from the
  // bound entry, not with the game object's.
  for (ClosenessCharacterInformationStoryScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData &&
        ClosenessCharacterInformationStoryScrollViewCell::CellName(*cell->CellData) == name)
      return cell;
  return nullptr;
}

// ---- acquired units ----

ClosenessCharacterInformationCharacterScrollViewCell::ClosenessCharacterInformationCharacterScrollViewCell(
    const ClosenessCharacterInformationCharacterScrollViewCell& o)
    : Base(o), _itemIconLoaderSO(o._itemIconLoaderSO), _characterIconInstantiatePlace(o._characterIconInstantiatePlace) {}

// `_itemIconLoaderSO` is copied but not remapped, so clones share the source's loader. The copy
// constructor does not take over `_characterIcon` either, which lets each clone create its own.
void ClosenessCharacterInformationCharacterScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_characterIconInstantiatePlace);
}

void ClosenessCharacterInformationCharacterScrollViewCell::OnDestroy() {
  // The button belongs to the created icon, so the click listener is taken off by the token kept
  // from `SetupData`. This is skipped when no icon was ever made.
  if (_characterIcon && _characterIcon->iconButton) _characterIcon->iconButton->RemoveClickListener(clickToken_);
  Base::OnDestroy();
}

void ClosenessCharacterInformationCharacterScrollViewCell::SetupData(const CharacterListIconCellData* data) {
  if (!data) {
    Zel::Common::DebugLog::LogError(kClosenessScrollSetupError);
    return;
  }
  SetupData(*data);
}

void ClosenessCharacterInformationCharacterScrollViewCell::SetupData(const CharacterListIconCellData& data) {
  Base::SetupData(data);
  // The base has already bound the entry here, so a cell can be bound without a unit model. It
  // then keeps its former name and icon, and `FindCell` has to test the model itself.
  if (!data.UnitInfoModel) {
    Zel::Common::DebugLog::LogError("UnitInfoModel Null Error");
    return;
  }
  const UnitModel& unit = *data.UnitInfoModel;
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(unit.UnitId));
  // The icon is created once, on the first entry with a unit model, and reused afterwards. Adding
  // the listeners inside this block keeps a reused cell from answering one tap several times.
  if (!_characterIcon && _itemIconLoaderSO) {
    ItemIconData icon(static_cast<int32_t>(ItemType::Unit), unit.UnitId, 1, unit.Level, unit.Rarity, unit.Type);
    // Without a dedicated place the icon goes directly under the cell.
    engine::Transform* place = _characterIconInstantiatePlace ? _characterIconInstantiatePlace.get() : this->transform();
    // The cast gives null when the loader returns another kind of icon; the cell then stops before
    // the updates below.
    _characterIcon = dynamic_cast<CharacterIcon*>(_itemIconLoaderSO->CreateIcon(place, icon, false));
    if (_characterIcon) {
      _characterIcon->SetLevelTextActive(true);
      _characterIcon->SetIconButtonInteractable(true);
      _characterIcon->SetSize(IconBase::IconSize::M);
      engine::Ref<ClosenessCharacterInformationCharacterScrollViewCell> self(this);
      if (_characterIcon->iconButton) {
        clickToken_ = _characterIcon->iconButton->AddClickListener([self] {
          if (self && self->OnClickedListener) self->OnClickedListener(self.get());
        });
        longPressToken_ = _characterIcon->iconButton->AddLongPressListener([self] {
          if (self && self->OnButtonLongPressListener) self->OnButtonLongPressListener(self.get());
        });
      }
    }
  }
  if (!_characterIcon) return;
  // Runs for new and reused icons alike: a cell going from a level 10 unit to a level 45 one keeps
  // its icon and only has rarity, level and picture replaced.
  _characterIcon->SetRarity(unit.Rarity);
  _characterIcon->SetLevel(unit.Level);
  _characterIcon->SetupCharacterIconImageByUnitId(unit.UnitId, this->gameObject());
}

void ClosenessCharacterInformationCharacterScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit,
                                                                bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<ClosenessCharacterInformationCharacterScrollView> self(this);
  for (ClosenessCharacterInformationCharacterScrollViewCell* cell : this->CellList()) {
    if (!cell) continue;
    // Tap and long press are forwarded through separate listeners, so the owner of the list can
    // set either one alone.
    cell->OnClickedListener = [self](ClosenessCharacterInformationCharacterScrollViewCell* c) {
      if (self && self->OnAnyCellClickedListener) self->OnAnyCellClickedListener(c);
    };
    cell->OnButtonLongPressListener = [self](ClosenessCharacterInformationCharacterScrollViewCell* c) {
      if (self && self->OnAnyCellLongPressedListner) self->OnAnyCellLongPressedListner(c);
    };
  }
}

ClosenessCharacterInformationCharacterScrollViewCell* ClosenessCharacterInformationCharacterScrollView::FindCell(
    int32_t unitId) const {
  // The model test comes before the id is read because `SetupData` can leave a cell bound to an
  // entry without one.
  for (ClosenessCharacterInformationCharacterScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && cell->CellData->UnitInfoModel &&
        cell->CellData->UnitInfoModel->UnitId == unitId)
      return cell;
  return nullptr;
}

}  // namespace Ludra
