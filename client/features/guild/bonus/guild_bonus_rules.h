#pragma once
// What the guild bonus popups show: the threshold rows of the player or the guild with how many
// are reached and where the list's scroll bar starts, and a received reward list split into its
// coins (summed) and the other rewards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/guild.records.h"
#include "client/net/messages/guild_chat.records.h"

namespace Ludra {

struct GuildBonusInfoRow {
  LegionBonusInfo info;
  std::shared_ptr<const MasterLegionBonus> mLegionBonus;  // none when the id has no row
  int64_t havePoint = 0;
  bool IsGuildOrSelf = false;  // true: a guild row
  bool IsReached() const { return mLegionBonus && havePoint >= mLegionBonus->bonus_value; }
};

struct GuildBonusRows {
  std::vector<GuildBonusInfoRow> rows;
  int32_t reached = 0;
  float scrollBarValue = 0;  // where the list starts
};

struct GuildBonusRules {
  // The row of one bonus id (the master's "legion_bonus_id"), or none.
  static std::shared_ptr<const MasterLegionBonus> BonusRow(int32_t legionBonusId);
  // Rows in server order; the scroll bar at (N - reached) / (N - 1).
  static GuildBonusRows BuildRows(const std::vector<LegionBonusInfo>& list, int64_t havePoint, bool isGuild);
  // targetIndex / (maxCount - 1), 0 when maxCount - 1 is below 1, kept within 0 to 1.
  static float ScrollBarValue(int32_t targetIndex, int32_t maxCount);

  struct Received {
    int64_t coins = 0;                      // the summed `Money` (4) entries
    std::vector<LegionRewardInfo> rewards;  // every other entry, in order
    std::string CoinText() const;           // "{0:N0}"; shown only when coins > 0
  };
  static Received SplitRewards(const std::vector<LegionRewardInfo>& list);
};

}  // namespace Ludra
