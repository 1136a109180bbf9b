#pragma once
// The icon templates the item icon factory makes its icons from: the money, stone, friend point
// and item icons registered under their asset paths beside the character and equipment icons'
// own, and a factory whose template trees are made from them under a holder of the caller's
// (a popup's or a view's layout), so they live and go with it.
#include <memory>

#include "client/ui/common/icons/item_icon_loader.h"

namespace Ludra {

// Registers every icon template the factory below needs that is not registered yet.
void RegisterItemIconTemplates();

// An icon factory over inactive template trees made under `holder` (in an inactive child
// "IconTemplates"): units, equipment, money, friend points, the three stones and the plain item
// types.
std::shared_ptr<ItemIconLoaderScriptableObject> CreateItemIconLoaderFromTemplates(engine::Transform* holder);

}  // namespace Ludra
