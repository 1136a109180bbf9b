#pragma once
// The skill and closeness answers from what the server keeps of each player (the player store):
// the units, the skill materials, the characters met and the money start as the first login's,
// and every login hands out the kept ones (money in `PlayerInfo`; a list the player has nothing
// of is left as the login had it). Rules come from the root's tables/ rows (master_unit, master_unit_rarity,
// master_unit_skill_level, master_unit_skill_limit_break, master_unit_skill_upgrade_material and
// the active and passive skill limit-break conditions).
//   - "/unit/skillupgrade": checked in this order: a unit the player does not hold 900; a sent
//     unit that differs from the kept one 907; a slot without a released skill (outside 1..5, no
//     skill id, level 0) 921; a skill at its current level cap 922; the material lists: a now id
//     twice 901, a use id twice 902, a use id not among the now ids 903, a now id the player does
//     not hold (or no skill upgrade material) 904, a now count that is not the held one 905, a use
//     count of 0 or more than held 906; the sent money not the held one 908; a use money that is
//     not the materials' money 909. The materials' exp raises the skill level by level (the skill
//     level rows' exp_max) up to its current cap (the skill limit-break row of its limit break),
//     where the exp is 0; every upgrade answers the grade Success (1).
//   - "/unit/skilllimitbreak": 900, 907, 921 as above; a skill at its rarity's skill limit-break
//     maximum 923; below its current level cap 924; the use list against the condition row of
//     the skill's limit break: a condition material missing 916, a count not the row's 917, a
//     material the row does not ask for 918; now counts 905, held counts 906, money 908, a use
//     money that is not the row's 909. The skill's limit break rises by one.
//   - "/character/release": a `CharacterInfo` (level 1, points 0, flags 0) for each held unit's
//     character (master_unit) whose friendship_open_date (master_character: Unix seconds, or a
//     "yyyy/MM/dd HH:mm:ss" text of the game's time zone, UTC+9) has passed and which has none.
//   - "/treasurehouse/voice/list": the voice ids heard of the character (none at first);
//     "/treasurehouse/voice/register" adds the sent ids not heard yet. 3500 without a
//     `CharacterInfo` of the character, 3501 for a voice of another character or no voice
//     (master_character_voice).
// A refusal changes nothing. `SetInfo` carries the changed unit, materials and money; each change
// prints a `state: unit …` or `state: character …` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallCharacterAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
