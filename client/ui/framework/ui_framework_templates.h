#pragma once
// The built-in templates of the UI framework ("Zel_Modal", "Zel_PopupStoringObject", the game's
// managers and storing object) and the dump describers of its components. The executable and
// the tests call this once before they create popups.
namespace Zel::UI {
void RegisterUiFrameworkTemplates();
}  // namespace Zel::UI
