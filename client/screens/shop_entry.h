#pragma once
// How the home screen and the common shop meet without linking each other: the shop installs the
// merchant's entry (the daily shop tab, marked as entered from the merchant); home installs its
// current background id (the shop's daily-shop background follows it) and the return from a shop
// entered through the merchant (the view point `Left` and the daily-shop return flag). Unset: the
// entry opens the shop as it is, the background id is −1 (none) and the return is a plain move.
// Home also hands over the merchant's lineup it keeps from its top answer (the daily shop shows it
// and writes its purchases back); unset: no lineup.
// Reset each engine run.
#include <cstdint>
#include <functional>

namespace Ludra {

class ScreenPresenterBase;
struct MerchantInfo;

struct ShopEntryServices {
  std::function<void(ScreenPresenterBase* shop)> merchantEntry;
  std::function<int32_t()> homeBackgroundId;
  std::function<void(ScreenPresenterBase* home)> returnFromMerchant;
  std::function<MerchantInfo*()> merchantInfo;

  static ShopEntryServices& Get();
};

}  // namespace Ludra
