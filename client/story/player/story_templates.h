#pragma once
// Registers the story templates with engine::Templates: the framework's ready manager
// "Adventure/Zel_AdventureManagerStandard" and the game's "LudraAdventureManager". Call once per
// engine run (tests, tools and the game's start-up) before instantiating either.
//
// Each story area installs its part of the managers' trees (AdventureSceneParts) from here: add
// your area's install call to RegisterStoryTemplates in story_templates.cpp.
namespace Ludra {

void RegisterStoryTemplates();

}  // namespace Ludra
