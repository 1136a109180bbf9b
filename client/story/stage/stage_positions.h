#pragma once
// Where a row's Position text puts a view: the story player's position manager answers, in the
// local space of the view's area.
#include <string>

#include "engine/transform.h"

namespace Zel::Adventure {

class Zel_IAdventureManager;

engine::Vector3 StagePosition(Zel_IAdventureManager* manager, engine::RectTransform* area, const std::string& text);

}  // namespace Zel::Adventure
