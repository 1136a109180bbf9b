#pragma once
// The purchase of one stone pack from the stone shop: the confirmation shows the pack, and its OK
// buys the pack's store product through the purchase manager before the pack's sale ends.
#include <functional>

#include "client/net/messages/gacha_shop.records.h"

namespace Ludra {

// Opens the confirmation of `pack`; `ended` runs exactly once: true after a purchase the server
// credited, false when the player backed out, the pack has no store product or the purchase failed.
void OpenStonePackPurchase(const ShopPackageInfo& pack, std::function<void(bool purchased)> ended);

// Lends the stone shop popup its stone list request and the purchase above.
void InstallStoneShopServices();

}  // namespace Ludra
