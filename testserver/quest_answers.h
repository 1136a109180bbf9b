#pragma once
// The quest and stamina answers from what the server keeps of each player, by the rules of the
// master rows the content tool writes beside the master file (the root's tables/*.json: main
// episodes, enemy waves, evaluations, player levels, units, unit and closeness levels):
//   - stamina is settled on the server clock before every change: k = (now - t) / s whole points
//     (s the level's recovery seconds), stored = min(stored + k, max) with t += k * s; t = now
//     once the cap is reached, and above the cap only t = now;
//   - "/quest/start" (main episodes, and the rotation event's daily and time quests): 805 when
//     short of stamina, an unknown episode or a main one not released gets 1, a daily-once
//     rotation episode already challenged this server day (from 00:00 UTC+9) gets 811;
//     otherwise spends, counts the challenge, hands out a token and the waves;
//   - "/quest/end": 809 for a token not handed out; evaluations (1 clear, 2 every unit's
//     `HpLast` above 0, 3 `LastTurn` within the value), the first clear's time and gold, the
//     episodes it releases (`main_episode_unlock_id`), `OpenedStoryId`, the before and after
//     records (main or rotation by the started quest); the episode's `exp` to the player (player
//     level rows) and to each held unit of the started party (its rarity's master_unit_rarity_level
//     rows), and as closeness points to each unit's character once a server day (master_friendly_level
//     rows; `SingleDoneFlg`; a character not met gets its record), with the before and after unit
//     and character lists and the rises; "/quest/retire" drops the token;
//   - "/quest/scenario": a battle-less main episode's first reading is its clear and answers
//     its reward, a later one answers none;
//   - "/quest/extratop": the content's extra stories (quests.json `extraStories`), the master's
//     marathon events with their dates and as the schedule, every key story, the content's
//     advent entries, and `ExtraTopTime` = now;
//   - "/quest/unlock": one free release a server day, else one key (the login's
//     `UnlockKeyItemList`); a release lasts quests.json `keyReleaseSeconds`; 817 while released,
//     820 for a second free release that day, 822 for an `ExtraTopTime` of an earlier server day;
//   - the login answers the kept stamina, stones and episode records.
// The starting values are the login's (content.json `login`). Each change prints a
// `state: quest …` line keyed by the `SetInfo` fields that changed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// Returns the clear of an episode fought elsewhere (the co-op end): what "/quest/end" answers
// and changes for the calling player's `battle` in a main (1) or rotation (21, 22) episode, with
// the same `state: quest` line and the battle's enemy `drops` (RewardInfo records) handed over; a
// record the player lacks is made first; 1 for another type or an episode the master rows do not
// know.
std::function<ApiAnswer(const ApiCall& call, int64_t questType, int64_t episodeId, const boost::json::object& battle,
                        const boost::json::array& drops)>
InstallQuestAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// The enemies' drops by the master rows: each enemy's drop row (master_enemy `enemy_drop_id`,
// master_enemy_drop) and the treasure box each material comes in (its own table's `treasure_box`).
struct EnemyDropRules {
  std::map<int64_t, int64_t> dropOfEnemy;                    // enemy_id -> enemy_drop_id
  std::map<int64_t, MasterRow> drops;                        // by enemy_drop_id
  std::map<std::pair<int64_t, int64_t>, int64_t> boxOfItem;  // (item type, id) -> treasure_box
};
EnemyDropRules ReadEnemyDropRules(const std::string& root);

// The enemies' drops of a started battle. Each enemy of `waves` rolls each filled slot of its drop
// row (the rate a percent chance, `random() % 100` below it); the rewards won go into the list
// returned, in wave, enemy and slot order, and the enemy carries the largest box kind among them
// as its `TreasureBox`: the chest it leaves when it falls. An item without a box column comes in a
// wooden box.
boost::json::array RollEnemyDrops(const EnemyDropRules& rules, boost::json::array& waves,
                                  const std::function<uint64_t()>& random);

// Hands a cleared battle's drops to the player's holdings: the answer's `EnemyDropRewardList` (a
// drop of a kind the record does not keep is logged and left out), each changed list and the
// player's money in the set-info. The caller holds the record's lock.
void GiveEnemyDrops(PlayerRecord& record, const boost::json::array& drops, boost::json::object& response,
                    boost::json::object& setInfo);

// The start answer's `QuestData` for the rows of one enemy manage id (master_enemy_manage), in
// their order; the tutorial's battle shares it.
boost::json::array EnemyManageWaves(const std::vector<MasterRow>& rows);

// The waves of an episode by quest type (main 1, rotation events 21-23) from the root's master
// rows, read once; none for an episode or type it does not know. The co-op start answers these.
std::function<boost::json::array(int64_t questType, int64_t episodeId)> EpisodeWavesOfRoot(const std::string& root);

// The `difficulty` column of the same episodes; 0 for one it does not know.
std::function<int64_t(int64_t questType, int64_t episodeId)> EpisodeDifficultyOfRoot(const std::string& root);

// The settlement above, exposed for its tests: `stored` and `time` are updated in place.
void SettleStamina(int64_t now, int64_t secondsPerPoint, int64_t max, int64_t& stored, int64_t& time);

}  // namespace Ludra::testserver
