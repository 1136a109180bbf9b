#pragma once

namespace Ludra {

// The settings area's hooks: the help pages' support mail (the title's support menu included).
void InstallSettings();

}  // namespace Ludra
