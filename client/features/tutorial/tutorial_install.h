#pragma once

namespace Ludra {

// The tutorial area's hooks: the help pages' popup behind `TutorialStateHelper`'s openings.
void InstallTutorial();

}  // namespace Ludra
