#pragma once
// The character area's one installer: its screen templates, called once from the app.

namespace Ludra {

void InstallCharacter();

}  // namespace Ludra
