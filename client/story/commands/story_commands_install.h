#pragma once
// The story commands' part of the story managers' trees: the game manager's position manager
// (the game's stage positions and coordinate names) and the story movie (a movie view and
// LudraAdventureMovieManager on the Movie layer). Called from RegisterStoryTemplates.
namespace Ludra {

void InstallStoryCommandParts();

}  // namespace Ludra
