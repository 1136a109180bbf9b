#pragma once
// The banners of a gacha's link popup: the series' comma-separated banner ids that are numbers
// with a master row, in their period (start and end as Unix-second texts; a date that is not a
// number drops the banner) or friend banners whatever their period, highest priority first
// (equal priorities keep the series' order).
#include <memory>
#include <vector>

#include "client/data/master/tables/config.records.h"

namespace Ludra {

enum class GachaLinkType : int32_t { Event = 5, Shop = 6, Friend = 14 };

std::vector<std::shared_ptr<const MasterBanner>> GachaLinkBanners(const MasterGachaSeries& series);

}  // namespace Ludra
