#pragma once
// The story player in `ludra`: the story templates, the story screen and its seam into the
// battle, the story observer's `see:` lines, and the play script's `story NAME`.
#include <string>

#include "engine/steps.h"

namespace ludra_app {

// Registers the story templates and the story screen before the first scene loads, and writes
// the story observer's lines from then on.
void InstallStory();

// The play script's `story NAME [BLOCK] [episode=ID]`: from the screen that stands, the play
// confirmation for the scenario NAME (referrer Quest); play moves to the story screen (Black) and
// plays it (from BLOCK's rows when given) as a story-only episode, whose end moves back (Black);
// skip ends with the read report. A main episode (`mainEpisodeId` above 0) gives the scene its
// chapter and story texts, as the quest screens do before a main story plays; a scene with a title
// card needs them. Runs by itself: the lines after it (taps, waits) play the scene.
void StartStory(const std::string& name, const std::string& block = "", int mainEpisodeId = 0);

}  // namespace ludra_app
