#pragma once
// The scene file of `ludra-cutscene` (JSON, docs/cutscenes.md):
//   {"timeline": "<asset key of the timeline>",
//    "master": "<folder of master CSV files, relative to the scene file>",
//    "party": {<as ludra-battle's --party>}, "quest": {<as ludra-battle's --quest: the waves>}}
// The party's order is the players' order index, the enemies' "position" theirs; their models are
// the party units' "variationId" and the enemy rows' "variation_id".
#include <filesystem>
#include <string>

#include "tools/battle/battle_input.h"

namespace Ludra::cutscene_tool {

struct CutsceneScene {
  std::string Timeline;
  std::filesystem::path MasterFolder;
  battle_tool::PartyInput Party;
  battle_tool::QuestInput Quest;
};

// Raises battle_tool::InputError naming the file and what is wrong (unreadable, not JSON, no
// timeline, no master folder, an empty party or no waves, a bad party or quest field).
CutsceneScene ReadCutsceneScene(const std::string& path);

}  // namespace Ludra::cutscene_tool
