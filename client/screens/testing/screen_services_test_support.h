#pragma once
// What the transport-side tests need of the popup side, in plain values (the two sides' headers
// cannot share a file).
#include <memory>
#include <optional>
#include <string>

#include "engine/test_world.h"

namespace Ludra::testing {

// An engine run set up as the game's start-up sets it (framework templates, the game's popup
// storing object, the logger on the console).
std::unique_ptr<engine::TestWorld> MakeGameWorld();

struct ShownPopup {
  std::string title, text, okLabel, noLabel;
  bool noShown = false, front = false;
};
// The first simple popup that is fully open, if any.
std::optional<ShownPopup> ActivePopup();
// Taps the open popup's OK (or Yes) button; false when none is open.
bool TapActivePopupOk();
// Runs the open popup's OK button as a click would (past any modal layer in front of it).
bool PressActivePopupOk();
bool AnyPopupLeft();

}  // namespace Ludra::testing
