#pragma once
// The quest area's entry checks, for screens of other areas that start a quest without linking
// the quest area (the co-op lobby): the quest area installs the stamina and item-limit check
// (it shows its confirmations and calls `ok` once the player may go on). Unset, the check lets
// the player go on at once. Reset each engine run.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/hook.h"

namespace engine {
class MonoBehaviour;
class Text;
class Transform;
}  // namespace engine

namespace Ludra {

// The raid battle a sortie of quest type Raid starts: the raid, the AP it spends and the boss
// rank it is fought at.
struct RaidSortieSelection {
  int32_t RaidId = 0;
  int32_t CostBP = 0;
  int32_t Rank = 0;
};

class LineUpImageGroupView;
class EpisodeInfoModelBase;
enum class QuestStatus : int32_t;  // client/data/user/episode_info_models.h

// What an episode cell of another area's list asks of the quest area's badge views.
struct EpisodeCellBadgeSetting {
  bool IsMissionView = false;  // the mission face (the evaluations) instead of the episode face
  bool IsBoss = false;         // the episode face's boss mark
  int32_t Difficulty = 1;      // 1 normal, 2 hard
  float BossQuestTitleSize = 28;
  int32_t RewardType = 0, RewardId = 0, RewardCount = 0;  // the evaluation reward of the common view
  int32_t EpisodeKind = 0;                                // the information popup's episode kind
};

struct QuestEntryServices {
  engine::Hook<void(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok, bool isMulti)>
      staminaAndItemLimitCheck;
  // The raid area's choice for the party select's raid sortie; unset (or none): no raid chosen.
  engine::Hook<std::optional<RaidSortieSelection>()> raidSortieSelection;
  // The quest area's check of a quest's saved limit time: true when it is over (the check opens
  // its own popup). Unset: never over.
  engine::Hook<bool(int32_t limitTime)> questLimitTimeOver;
  // The quest area's start check of an episode (quest type, episode, enemy set, status and story
  // as numbers): for a battle episode the stamina and item-limit confirmations, then `ok`; for an
  // episode without a battle its story scene instead (`ok` unused). Unset: `ok` at once.
  engine::Hook<void(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok, int32_t questType,
                    int32_t episodeId, int32_t enemyManageId, int32_t questStatus, int32_t storyId)>
      questConfirm;
  // Where a character stands on the quest select (other screens place their guides the same way).
  engine::Hook<engine::Vector2(int32_t characterId)> questSelectCharacterPosition;

  // The quest area's signs on a story cell of another area's list: the status label (the quest
  // status's text in its material; hidden for None), and one clear mark per master episode, filled
  // from the last slot backwards with the released episodes' statuses.
  engine::Hook<void(engine::Text* label, QuestStatus status)> questStatusLabel;
  engine::Hook<void(LineUpImageGroupView* marks, int32_t total, int32_t released, const std::vector<QuestStatus>& statuses)>
      episodeClearMarks;
  // The quest area's badge views of an episode cell of another area's list: the common, boss-notice
  // and mission views, made under `root` on first use and set up for the episode.
  engine::Hook<void(engine::Transform* root, const EpisodeInfoModelBase& episode, const EpisodeCellBadgeSetting& setting)>
      episodeCellBadges;

  static QuestEntryServices& Get();
  // Each runs the installed hook; unset, it logs an error naming the hook (once per run) and shows
  // nothing.
  static void ShowQuestStatusLabel(engine::Text* label, QuestStatus status);
  static void ShowEpisodeClearMarks(LineUpImageGroupView* marks, int32_t total, int32_t released,
                                    const std::vector<QuestStatus>& statuses);
  static void ShowEpisodeCellBadges(engine::Transform* root, const EpisodeInfoModelBase& episode,
                                    const EpisodeCellBadgeSetting& setting);
  // Runs the installed check, or `ok` when none is installed.
  static void CheckStaminaAndItemLimit(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok,
                                       bool isMulti);
  // Runs the installed episode start check, or `ok` when none is installed.
  static void CheckQuestConfirm(engine::MonoBehaviour* owner, int32_t consumeStamina, std::function<void()> ok, int32_t questType,
                                int32_t episodeId, int32_t enemyManageId, int32_t questStatus, int32_t storyId);
  // Runs the installed limit-time check; false when none is installed.
  static bool CheckQuestLimitTimeOver(int32_t limitTime);
};

}  // namespace Ludra
