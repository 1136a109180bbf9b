/*
 * Looks up single master rows by id: each call builds an equality predicate, hands it to the
 * shared database's FetchOne and keeps no result of its own.
 */
#include "client/features/gacha/gacha_master.h"

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/db/master_query_predicate.h"

namespace Ludra {

std::shared_ptr<const MasterGachaSeries> GachaMasterRepository::GetGachaSeries(int32_t seriesId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterGachaSeries>(*MasterQueryPredicate::Equal("series_id", seriesId, true));
}

std::shared_ptr<const MasterBanner> GachaMasterRepository::GetBanner(int32_t bannerId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterBanner>(*MasterQueryPredicate::Equal("banner_id", bannerId, true));
}

}  // namespace Ludra
