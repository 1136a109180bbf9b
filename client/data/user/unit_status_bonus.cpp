/*
 * Adds achievement, skill and closeness bonuses to running totals that the caller passes by
 * reference. The totals are only ever added to, so the caller seeds them with the unit's base
 * values and runs each step once. Where a list or record is given as null, the player's own data
 * is used, and without player data that bonus is nothing.
 */
#include "client/data/user/unit_status_bonus.h"

#include <algorithm>
#include <cmath>

#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {

int32_t UnitStatusBonusCalculator::GetAchievementBonusEffectValue(int32_t effectType, int32_t effectStatus,
                                                                  const std::vector<AchievementInfo>* achievementList) {
  if (!achievementList) {
    const auto& player = DataManager::PlayerData();
    if (!player) return 0;
    achievementList = &player->AchievementList;
  }
  int32_t sum = 0;
  // An achievement listed twice counts twice. The master row is tested before its effect is read,
  // so an id without a row adds nothing.
  for (const auto& a : *achievementList) {
    const MasterAchievementModel master(a.AchievementId);
    if (master.MasterData() && master.EffectType() == effectType && master.EffectStatus() == effectStatus)
      sum += master.BonusEffectCount();
  }
  return sum;
}

// Scans the list once per status.
void UnitStatusBonusCalculator::AddAchievementPartyLeaderBonusUnitStatus(const std::vector<AchievementInfo>* achievementList,
                                                                         int32_t& hp, int32_t& offense, int32_t& defense,
                                                                         int32_t& speed) {
  hp += GetAchievementBonusEffectValue(StatusUp, HpUp, achievementList);
  offense += GetAchievementBonusEffectValue(StatusUp, AtkUp, achievementList);
  defense += GetAchievementBonusEffectValue(StatusUp, DefenseUp, achievementList);
  speed += GetAchievementBonusEffectValue(StatusUp, SpeedUp, achievementList);
}

void UnitStatusBonusCalculator::AddSkillBonusUnitStatus(const UnitStatusValues& bonus, int32_t& hp, int32_t& offense,
                                                        int32_t& defense, int32_t& speed) {
  hp += bonus.Hp;
  offense += bonus.Offebse;
  defense += bonus.Defense;
  speed += bonus.Speed;
}

void UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(int32_t characterId, const UnitModel& unit, int32_t& offense,
                                                              int32_t& defense, const CharacterInfo* characterInfo) {
  if (!characterInfo) {
    const auto& player = DataManager::PlayerData();
    if (!player) return;
    const auto& characters = player->CharacterList;
    auto it =
        std::find_if(characters.begin(), characters.end(), [&](const CharacterInfo& c) { return c.CharacterId == characterId; });
    if (it == characters.end()) return;
    // Points into the player's list, so it holds only while that list is unchanged.
    characterInfo = &*it;
  }
  if (characterInfo->FriendlyLevel != kCharacterFriendlyLevelMax) return;
  if (MasterCharacterModel(characterInfo->CharacterId).IsFriendship() != 1) return;
  const float p = static_cast<float>(GameConfigRepository::CharacterFriendlyLevelMaxStatusBonus());
  // Each status is rounded down by itself: at 10 percent, 1234 gives 123.4 and adds 123, and 999
  // gives 99.9 and adds 99.
  offense += static_cast<int32_t>(std::floor(p / 100.0f * static_cast<float>(unit.Offense)));
  defense += static_cast<int32_t>(std::floor(p / 100.0f * static_cast<float>(unit.Defense)));
}

}  // namespace Ludra
