#pragma once
// Every master record of the schema files, for code that walks all tables.
#include <tuple>
#include <utility>

#include "client/data/master/tables/battle_enum.records.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/key_story.records.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/tables/unit.records.h"

namespace Ludra {

using AllMasterTables = decltype(std::tuple_cat(
    std::declval<ItemMasterTables>(), std::declval<KeyStoryMasterTables>(), std::declval<StoryMasterTables>(),
    std::declval<SkillMasterTables>(), std::declval<UnitMasterTables>(), std::declval<EnemyMasterTables>(),
    std::declval<EventMasterTables>(), std::declval<MissionMasterTables>(), std::declval<ShopMasterTables>(),
    std::declval<GuildMasterTables>(), std::declval<ConfigMasterTables>()));

}  // namespace Ludra
