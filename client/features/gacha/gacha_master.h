#pragma once
// The gacha's reads of the master: its series rows and the banners they name.
#include <cstdint>
#include <memory>

#include "client/data/master/tables/config.records.h"

namespace Ludra {

class GachaMasterRepository {
 public:
  // Null without a row.
  static std::shared_ptr<const MasterGachaSeries> GetGachaSeries(int32_t seriesId);
  static std::shared_ptr<const MasterBanner> GetBanner(int32_t bannerId);
};

}  // namespace Ludra
