#pragma once
// The character icon the unit lists' cells carry (the character lists and the investigation's
// party list): made once from its template under the cell, with its click, long-press and release
// events forwarded, showing a unit's level, rarity and image; and the lists' empty-list message.
#include <functional>
#include <string>

#include "client/screens/screen_name.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/common/not_found_view.h"

namespace Ludra {

struct UnitModel;

// What both character icon lists' cells do with their icon: make it once from its template under
// the cell (null without the template) with its click, long-press and release events wired, and
// show a unit's level, rarity and image.
struct CharacterListCellIcon {
  static constexpr const char* NotFoundKey = "CharacterList_NotFound";
  static CharacterIcon* Make(const std::string& prefab, engine::Transform* parent);
  // Points the icon's click, long-press and release events at the given actions (replacing any
  // earlier ones, as those of an icon cloned with its cell).
  static void Bind(CharacterIcon* icon, std::function<void()> clicked, std::function<void()> longPressed,
                   std::function<void()> up);
  static void ShowUnit(CharacterIcon* icon, const UnitModel* unit, engine::GameObject* dependant);
  // The full cell's marks over the unit: edit and same-character marks, the value of `sortType`
  // under the icon, the grey-out, and the event bonus badge (hidden, then shown with the bonus
  // percentage when the unit has an active event bonus).
  static void ShowMarks(CharacterIcon* icon, const UnitModel* unit, bool isEdit, bool isEqualCharacterIdEdited, int32_t sortType,
                        bool greyOut);
  // Greyed: on the strengthen list a unit whose limit break and level are at their maximum,
  // elsewhere a unit marked as another of an edited character.
  static bool IsGreyOut(ScreenName screen, const UnitModel* unit, bool isEqualCharacterIdEdited);
  // A tap reaches the screen unless the unit is maxed on the strengthen list or marked as
  // another of an edited character (long presses and releases always do).
  static bool IsClickable(ScreenName screen, const UnitModel* unit, bool isEqualCharacterIdEdited);
  // Names a cell after the unit it shows ("Unit<UnitId>"), so a tap can find it by name.
  static void NameCell(engine::GameObject* cell, const UnitModel* unit);
  // The empty list's message, sized for a full-screen list.
  static void SetupNotFound(NotFoundView* view);
};

// The part both character icon lists' cells share: the icon made once from its template under
// the cell, its events forwarded to the cell's handlers (the release only where the list has one),
// optionally first among the cell's children.
template <class BaseCell>
class CharacterIconCellBase : public BaseCell {
 public:
  CharacterIconCellBase() = default;
  // A clone keeps the icon cloned with it (its own copy, once the references are mapped) and binds
  // it to itself at its wake.
  CharacterIconCellBase(const CharacterIconCellBase& o)
      : BaseCell(o), _characterIconPrefab(o._characterIconPrefab), CharacterIcon(o.CharacterIcon) {}
  void RemapReferences(const engine::CloneMap& map) override {
    BaseCell::RemapReferences(map);
    map.Remap(CharacterIcon);
  }
  // The icon's template name.
  std::string _characterIconPrefab;
  engine::Ref<::Ludra::CharacterIcon> CharacterIcon;

  void OnAwake() override {
    BaseCell::OnAwake();
    EnsureIcon();
  }
  virtual void OnIconButtonClicked() = 0;
  virtual void OnIconButtonLongPressed() = 0;
  virtual void OnIconButtonUp() {}

 protected:
  virtual bool HasReleaseEvent() const { return true; }
  virtual bool IsIconFirst() const { return false; }
  // Makes the icon, or keeps the one made before; either way its events reach this cell.
  void EnsureIcon() {
    if (CharacterIcon && iconBound_) return;
    if (!CharacterIcon)
      CharacterIcon = CharacterListCellIcon::Make(_characterIconPrefab, this->transform());
    else
      CharacterIcon->Initialize();  // the cloned button still calls the icon it was cloned from
    if (!CharacterIcon) return;
    engine::Ref<CharacterIconCellBase> self(this);
    std::function<void()> up;
    if (HasReleaseEvent())
      up = [self] {
        if (self) self->OnIconButtonUp();
      };
    CharacterListCellIcon::Bind(
        CharacterIcon.get(),
        [self] {
          if (self) self->OnIconButtonClicked();
        },
        [self] {
          if (self) self->OnIconButtonLongPressed();
        },
        std::move(up));
    iconBound_ = true;
    if (IsIconFirst()) CharacterIcon->transform()->SetAsFirstSibling();
  }

 private:
  bool iconBound_ = false;
};

}  // namespace Ludra
