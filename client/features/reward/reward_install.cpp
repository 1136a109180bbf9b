#include "client/features/reward/reward_install.h"

#include "client/data/user/player_data_accessor.h"
#include "client/features/reward/achievement_bonus_calculator.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/present_all_receive_popup.h"
#include "client/features/reward/present_box_screen.h"
#include "client/features/reward/reward_popups.h"

namespace Ludra {

void InstallReward() {
  RegisterRewardPopupTemplates();
  RegisterMissionAllReceivePopupTemplate();
  RegisterPresentAllReceivePopupTemplate();
  RegisterPresentBoxTemplates();
  // The player data's bonus queries (and through them the battle data) sum the owned titles.
  PlayerDataAccessorHooks::AchievementBonusEffectValue() = [](int32_t effectType, int32_t effectStatus) {
    return AchievementBonusCalculator::GetAchievementBonusEffectValue(effectType, effectStatus);
  };
}

}  // namespace Ludra
