#pragma once
// The layouts of the shared popups that several areas open: the character list's sort menu, the
// scrolling detail popup, the text input popup, the item use or purchase confirmation, the
// consumption confirmation, the item detail popup and the picture viewer. The screen services
// register them for the program.

namespace Ludra {

void RegisterSharedPopupTemplates();

}  // namespace Ludra
