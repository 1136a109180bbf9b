#include "client/features/character/character_install.h"

#include "client/features/character/ui/character_top_screen.h"

namespace Ludra {

void InstallCharacter() { RegisterCharacterTopScreenTemplate(); }

}  // namespace Ludra
