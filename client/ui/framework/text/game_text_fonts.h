#pragma once
// The game's font for the texts that name no font container of their own (the templates built in
// code): the title font's container, installed once a run by start-up, and by the unit worlds that
// build the game's templates, so that their texts show once it has loaded.
namespace Ludra {

void InstallGameTextFonts();

}  // namespace Ludra
