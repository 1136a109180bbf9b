/*
 * Groups the clearing and pre-loading calls of the master repositories, so that the code driving
 * start-up and shutdown need not know each one.
 */
#include "client/data/master/tables/master_caches.h"

#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/skill_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra::master_caches {

void ClearRepositoryCaches() {
  // The configuration and achievement lists are only let go here; their next read fetches them
  // again from the database.
  GameConfigRepository::CacheClear();
  UnitRarityLimitBreakRepository::CacheClear();
  AchievementMasterCache::CacheClear();
}

void PreCacheSkills() {
  SkillMasterRepository::PreCache();
  SkillLimitBreakConditionsRepository::PreCache();
}

void PreCacheStories() {
  CharacterEpisodeMasterCache::PreCache();
  MainStoryMasterRepository::PreCache();
  KeyStoryMasterRepository::PreCache();
}

void OnDatabaseFinalize() { CampaignRewardMasterRepository::ClearCache(); }

}  // namespace Ludra::master_caches
