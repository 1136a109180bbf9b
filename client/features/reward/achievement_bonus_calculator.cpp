/*
 * Turns a list of owned titles into one number by resolving each title to its bonus row and
 * folding the matching effect counts into a sum or a maximum. The integer lookups share one
 * template that filters by effect type and status, so they agree on what matches, and the percent
 * lookup picks one of the two by effect type before dividing. The rest are stateless rules for the
 * heights of the bonus effect blocks and for whether a title may be listed. Player data and server
 * time are read anew on each call, so results follow a change at once.
 */
#include "client/features/reward/achievement_bonus_calculator.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

namespace {

// A null pointer means the player's own titles, while an empty list stays empty. The result is a
// reference, so the static gives it something to refer to when there is no player data; don't keep
// it across a replacement of that data.
const std::vector<AchievementInfo>& AchievementCalcOwned(const std::vector<AchievementInfo>* achievements) {
  static const std::vector<AchievementInfo> none;
  if (achievements) return *achievements;
  const auto& player = DataManager::PlayerData();
  return player ? player->AchievementList : none;
}

// Calls `each` with the effect count of every listed title whose bonus matches.
template <class Each>
void ForEachAchievementCalcMatch(int32_t effectType, int32_t effectStatus, const std::vector<AchievementInfo>* achievements,
                                 Each&& each) {
  // Ids are not deduplicated: a title listed twice is passed on twice and would count double in a
  // sum.
  for (const AchievementInfo& info : AchievementCalcOwned(achievements)) {
    auto title = AchievementMasterCache::GetAchievement(info.AchievementId);
    if (!title) continue;
    auto bonus = AchievementMasterCache::GetAchievementBonus(title->achievement_bonus_id);
    if (!bonus || bonus->effect_type != effectType || bonus->effect_status != effectStatus) continue;
    each(bonus->effect_count);
  }
}

}  // namespace

int32_t AchievementBonusCalculator::GetAchievementBonusEffectValue(int32_t effectType, int32_t effectStatus,
                                                                   const std::vector<AchievementInfo>* achievements) {
  int32_t sum = 0;
  ForEachAchievementCalcMatch(effectType, effectStatus, achievements, [&](int32_t count) { sum += count; });
  return sum;
}

int32_t AchievementBonusCalculator::GetAchievementBonusEffectMaxValue(int32_t effectType, int32_t effectStatus,
                                                                      const std::vector<AchievementInfo>* achievements) {
  int32_t best = 0;
  // The first match replaces the starting 0 instead of being compared with it, so counts of -50
  // and -20 would give -20, not 0.
  bool any = false;
  ForEachAchievementCalcMatch(effectType, effectStatus, achievements, [&](int32_t count) {
    best = any ? std::max(best, count) : count;
    any = true;
  });
  return best;
}

float AchievementBonusCalculator::GetAchievementBonusEffectPercentValue(int32_t effectType, int32_t effectStatus,
                                                                        const std::vector<AchievementInfo>* achievements) {
  // With counts 500 and 800, the stacking types give 1300 / 10000 = 0.13 and the others 800 /
  // 10000 = 0.08. Both sides are cast to float first, as integer division would drop the fraction.
  switch (static_cast<AchievementBonusEffectType>(effectType)) {
    case AchievementBonusEffectType::AttributeUp:
    case AchievementBonusEffectType::TribalKillerBonus:
      return static_cast<float>(GetAchievementBonusEffectValue(effectType, effectStatus, achievements)) /
             static_cast<float>(AchievementBonusRatioDividedValue);
    case AchievementBonusEffectType::LeaderUnitExpGetUp:
    case AchievementBonusEffectType::OtherBonus:
      return static_cast<float>(GetAchievementBonusEffectMaxValue(effectType, effectStatus, achievements)) /
             static_cast<float>(AchievementBonusRatioDividedValue);
    default: break;
  }
  Zel::Common::DebugLog::LogError("AchievementBonusCalculator: effect type " + std::to_string(effectType) +
                                  " has no percent value");
  return 0.0f;
}

std::vector<AchievementBonusEffectCellData> AchievementBonusEffectCellData::CreateCellDataList(bool hasPlayerBonus) {
  std::vector<AchievementBonusEffectCellData> cells{{LeaderBlock}};
  if (hasPlayerBonus) cells.push_back({PlayerBlock});
  return cells;
}

float AchievementBonusEffectCellData::BlockHeight(int32_t type, int32_t rows) {
  // Two rows make a player block 41 + 82 = 123 high and a leader block 278 + 82 + 20 = 380.
  if (type == PlayerBlock) return RowPitch + RowPitch * static_cast<float>(rows);
  return LeaderBaseHeight + RowPitch * static_cast<float>(rows) + (rows > 0 ? LeaderExtraSpace : 0.0f);
}

bool AchievementDisplayRule::IsOpen(const MasterAchievement* achievement) {
  if (!achievement) return false;
  const std::string& date = achievement->OpenDate();
  if (date.empty()) return true;
  int64_t seconds = 0;
  auto [end, error] = std::from_chars(date.data(), date.data() + date.size(), seconds);
  // The number must fill the whole string: "12ab", a leading space or a value too large for 64
  // bits keeps the title closed.
  if (error != std::errc() || end != date.data() + date.size()) return false;
  return static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime()) >= seconds;
}

bool AchievementDisplayRule::CanDisplay(const MasterAchievement* achievement, bool isGot) {
  // This check also rejects null, so it has to come before the dereference below.
  if (!IsOpen(achievement)) return false;
  return achievement->HasDisplayFlg() == 0 || isGot;
}

}  // namespace Ludra
