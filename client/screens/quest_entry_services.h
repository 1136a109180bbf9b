#pragma once
// The quest area's entry checks, for screens of other areas that start a quest without linking
// the quest area (the co-op lobby): the quest area installs the stamina and item-limit check
// (it shows its confirmations and calls `ok` once the player may go on). Unset, the check lets
// the player go on at once. Reset each engine run.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/math.h"
#include "engine/hook.h"

namespace engine {
class MonoBehaviour;
}

namespace Ludra {

// The raid battle a sortie of quest type Raid starts: the raid, the AP it spends and the boss
// rank it is fought at.
struct RaidSortieSelection {
  int32_t RaidId = 0;
  int32_t CostBP = 0;
  int32_t Rank = 0;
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

  static QuestEntryServices& Get();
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
