#pragma once
// The header, footer and popup side of the scenario tests, in plain values (the transport's
// headers and the screens' cannot share a file).
#include <string>

namespace Ludra::testing {

// Makes the UI root, its header and footer; `saleMark` puts the footer's stone-sale mark on.
void MakeHud(bool saleMark);
void PressHeaderStoneButton();
// Closes the open stone shop popup; false when none is open.
bool CloseStoneShopPopup();
bool StoneShopPopupOpen();

}  // namespace Ludra::testing
