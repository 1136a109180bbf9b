/*
 * Fills seven lookup slots with lambdas that query the master tables when a message record asks
 * for a row. Nothing is read during Install, so it may run before the tables are loaded.
 */
#include "client/protocol/master/message_master_lookups.h"

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/other_master.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/shared_record_services.h"

namespace Ludra {

void MessageMasterLookups::Install() {
  // rewardId is matched against the row's group id. A missing row gives nullopt, which keeps it
  // apart from a requirement of 0 points; RaidPointRewardInfo then reports -1.
  MessageMasterServices::RaidPointRewardRequirePoint() = [](int32_t raidId, int32_t rewardId) -> std::optional<int32_t> {
    auto row = RaidPointRewardMasterQuery::RetrieveByRaidIdAndGroupId(raidId, rewardId);
    if (!row) return std::nullopt;
    return row->require_point;
  };
  MessageMasterServices::LegionMission() = [](int32_t id) { return LegionMissionMasterQuery::RetrieveByLegionMissionId(id); };
  MessageMasterServices::LegionMissionDetail() = [](int32_t id, int32_t level) {
    return MasterLegionMissionDetailRepository::RetrieveBylegionMissionIdAndLevel(id, level);
  };
  MessageMasterServices::LegionMissionTitle() = [](const MasterLegionMission& row) { return row.title; };
  MessageMasterServices::LegionMissionDescription() = [](const MasterLegionMission& row) { return row.description; };
  MessageMasterServices::PlayerBoostItem() = [](int32_t id) {
    return master_lookup::One<MasterPlayerBoostItem>(ShopPlayerExpBoostItemInfo::BoostItemIdColumn, id);
  };
  // Takes the same id as the boost item lookup, but under the package column's name, so one id can
  // find a row in both tables.
  MessageMasterServices::ShopPackage() = [](int32_t id) {
    return master_lookup::One<MasterShopPackage>(ShopPlayerExpBoostItemInfo::ShopPackageIdColumn, id);
  };
}

}  // namespace Ludra
