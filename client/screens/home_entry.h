#pragma once
// How a screen that leads back home chooses where the home camera starts without linking the home
// area: home installs the turn to its centre view point, which a move's set-up hands the entering
// home presenter. Unset: home starts at the view point it last kept. Reset each engine run.
#include "engine/hook.h"

namespace Ludra {

class ScreenPresenterBase;

struct HomeEntryServices {
  engine::Hook<void(ScreenPresenterBase* home)> centerViewPoint;

  static HomeEntryServices& Get();
};

}  // namespace Ludra
