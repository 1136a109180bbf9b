/*
 * Turns the server's bonus ids and the points held into display rows with their reached count and
 * scroll start, and splits received rewards into a coin sum and the rest. The functions keep no
 * state; only BonusRow reads outside data, from the master database.
 */
#include "client/features/guild/bonus/guild_bonus_rules.h"

#include <algorithm>

#include "client/core/util/string_format.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/db/master_query_predicate.h"

namespace Ludra {

namespace {
constexpr int32_t kGuildBonusMoneyType = 4;  // ItemType::Money
}  // namespace

std::shared_ptr<const MasterLegionBonus> GuildBonusRules::BonusRow(int32_t legionBonusId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLegionBonus>(
      *MasterQueryPredicate::Equal("legion_bonus_id", legionBonusId, true));
}

GuildBonusRows GuildBonusRules::BuildRows(const std::vector<LegionBonusInfo>& list, int64_t havePoint, bool isGuild) {
  GuildBonusRows out;
  for (const LegionBonusInfo& info : list) {
    GuildBonusInfoRow row{info, BonusRow(info.MasterLegionBonusId), havePoint, isGuild};
    // A row without a master entry is never reached but still counts in the list size below.
    if (row.IsReached()) ++out.reached;
    out.rows.push_back(std::move(row));
  }
  const int32_t n = static_cast<int32_t>(list.size());
  out.scrollBarValue = ScrollBarValue(n - out.reached, n);
  return out;
}

float GuildBonusRules::ScrollBarValue(int32_t targetIndex, int32_t maxCount) {
  // Zero or one row leaves nothing to scroll, and the divisor below would be -1 or 0.
  if (maxCount - 1 < 1) return 0;
  // With none of 3 reached, 3 / 2 = 1.5 is cut to 1; with 2 reached, 1 / 2 = 0.5.
  return std::clamp(static_cast<float>(targetIndex) / static_cast<float>(maxCount - 1), 0.0f, 1.0f);
}

GuildBonusRules::Received GuildBonusRules::SplitRewards(const std::vector<LegionRewardInfo>& list) {
  Received out;
  for (const LegionRewardInfo& r : list) {
    if (r.ItemType == kGuildBonusMoneyType) {
      out.coins += r.Count;
    } else {
      out.rewards.push_back(r);
    }
  }
  return out;
}

std::string GuildBonusRules::Received::CoinText() const { return Zel::Common::FormatNumber(coins, "N0"); }

}  // namespace Ludra
