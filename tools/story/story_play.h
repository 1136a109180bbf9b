#pragma once
// `ludra-story play` and `ludra-story gen`.
//
// play: plays a script headless on LudraAdventureManager in a world of its own. The script and
// the files of the assets folder are the world's built-in resources (a script key is its path
// under the folder, the script itself "ludra_story_play/<file name>"); other assets load nothing.
// An assets folder holding content.json is a content folder as `ludra-content` reads it: each
// resource is served under its key (files as they are, bundles opened from memory: pictures
// and template entries), its master tables are the installed master file and its cue-sheet
// table reaches the sound manager.
// Every frame lasts `frameTime` seconds; frame 0 is the frame the scene starts in. Prints one
// line per report, "[<frame>] see: …" (the story observer's lines) and "[<frame>] hear: <cue>"
// (each playback start of the sound stand-in), then "[<frame>] ended" or "[<frame>] timeout".
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Ludra {

struct StoryPlayOptions {
  std::string file;
  std::string blockId;
  bool autoMode = false;
  int32_t tapEvery = 0;  // 0: no taps
  // The index taken at each choice, in the frame after it appears; the last repeats (empty: 0),
  // one beyond the choices takes the last.
  std::vector<int32_t> choices;
  std::string assetsDir;
  double seconds = 600;
  double frameTime = 1.0 / 60.0;
};

// 0: the scene ended without an error; 1: the file cannot be read, or the scene ended with an
// error; 3: the scene had not ended within `seconds`.
int PlayStory(const StoryPlayOptions& options, std::ostream& out);

// A mixed script of about `commands` command rows (messages, names, choices with their labels,
// forward jumps, waits, stage and sound rows), the same for the same seed.
std::string GenerateStoryScript(int32_t commands, uint32_t seed);

}  // namespace Ludra
