#pragma once
// The icon factory: a settings asset that maps item types to icon templates, instantiates the
// right one under a parent and sets it up from an `ItemIconData`. Reward lists, shops, mission
// cells, result screens and confirm popups all make their icons this way.
#include <cstdint>
#include <vector>

#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "engine/resources.h"

namespace Ludra {

class ItemIconLoaderScriptableObject {
 public:
  struct IconObject {
    int32_t iconType = 0;              // an ItemType value
    engine::Ref<IconBase> iconPrefab;  // a live, inactive template tree
  };
  // Set in the asset; the code never changes it.
  std::vector<IconObject> iconObject;

  // The icon of the data's type, set up, or none: no template for the type, a type without an
  // icon kind, or a data whose record is missing (logged; nothing is left behind then).
  IconBase* CreateIcon(engine::Transform* parent, const ItemIconData& data, bool isInteractable) const;

  // The first template of the type instantiated under the parent, not set up; none when there is
  // no such entry. Asking for a kind the template is not is the caller's fault (logged, none).
  template <class T>
  T* CreateIcon(int32_t type, engine::Transform* parent) const {
    IconBase* icon = Instantiate(type, parent);
    if (!icon) return nullptr;
    if (auto* t = dynamic_cast<T*>(icon)) return t;
    WrongKind(icon, type);
    return nullptr;
  }

  // Sets up an existing icon as CreateIcon would, with interaction off. Quest keys to exchange
  // tickets (types 26 to 39) are not set up here and give none.
  IconBase* InitizlizeIcon(IconBase* icon, const ItemIconData& data) const;

 private:
  const IconObject* Find(int32_t type) const;
  IconBase* Instantiate(int32_t type, engine::Transform* parent) const;
  static void WrongKind(IconBase* icon, int32_t type);
  // False when the icon is not of the kind the type needs or the data lacks its record.
  static bool Setup(IconBase* icon, const ItemIconData& data, bool isInteractable);
};

}  // namespace Ludra
