#include "client/features/character/character_install.h"

namespace Ludra {

// The character screens reach other areas only by screen moves so far; their templates and hooks
// are registered here as they land.
void InstallCharacter() {}

}  // namespace Ludra
