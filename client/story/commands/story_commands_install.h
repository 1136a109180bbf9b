#pragma once
// The story commands' part of the story managers' trees: the game manager's position manager
// (the game's stage positions and coordinate names). Called from RegisterStoryTemplates.
namespace Ludra {

void InstallStoryCommandParts();

}  // namespace Ludra
