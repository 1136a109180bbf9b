#pragma once
// The layouts of the shared popups that several areas open: the character list's sort menu, the
// scrolling detail popup, the text input popup, the item use or purchase confirmation, the
// consumption confirmation, the item detail popup, the picture viewer, the gacha's pick-up list and
// the unit and equipment detail popup with its detail cells. The screen services register them for
// the program.

namespace Ludra {

void RegisterSharedPopupTemplates();

}  // namespace Ludra
