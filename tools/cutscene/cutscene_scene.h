#pragma once
// The scene file of `ludra-cutscene` (JSON, docs/cutscenes.md):
//   {"timeline": "<asset key of the timeline>",
//    "master": "<folder of master CSV files, relative to the scene file>",
//    "party": {<as ludra-battle's --party>}, "quest": {<as ludra-battle's --quest: the waves>},
//    "stage": <optional: the stage model id the battle field stands on>,
//    "cueSheet": <optional: the cue sheet table, a CSV file relative to the scene file>,
//    "play": {<optional: which of the director's play operations starts the timeline>}}
// "play" holds "operation" ("timeline", the default: the timeline alone; "playerAttack",
// "enemyAttack", "buffSkill", "shortSkill", "longSkill", "escape" (an enemy's), "overdrive" (its
// resources pre-loaded first): the unit action of that name with its direction data and command
// result), "user" (the actor's order index on its side, default 0),
// "targets" (order indices on the other side, default [0]; for the buff skill, the actor's own),
// "attackRange" (1 near, 2 far; default 1) and "hits" (per target, the damage of each hit of the
// command result; default one hit of 0 per target).
// The party's order is the players' order index, the enemies' "position" theirs; their models are
// the party units' "variationId" and the enemy rows' "variation_id".
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/battle/battle_input.h"

namespace Ludra::cutscene_tool {

struct CutscenePlay {
  std::string Operation = "timeline";
  int32_t User = 0;
  std::vector<int32_t> Targets{0};
  int32_t AttackRange = 1;
  std::vector<std::vector<int64_t>> Hits;  // by target; empty: one hit of 0 each

  bool IsEnemyActor() const { return Operation == "enemyAttack" || Operation == "escape"; }
  bool IsUnitAction() const { return Operation != "timeline"; }
};

struct CutsceneScene {
  std::string Timeline;
  std::filesystem::path MasterFolder;
  battle_tool::PartyInput Party;
  battle_tool::QuestInput Quest;
  CutscenePlay Play;
  int32_t Stage = 0;  // 0: none of the scene's own (the battle's stage id stays unset)
  // The cue sheet table (the game's "text/cuesheet" CSV: sheet, cue a line); empty: none.
  std::filesystem::path CueSheet;
};

// Raises battle_tool::InputError naming the file and what is wrong (unreadable, not JSON, no
// timeline, no master folder, an empty party or no waves, a bad party or quest field).
CutsceneScene ReadCutsceneScene(const std::string& path);

}  // namespace Ludra::cutscene_tool
