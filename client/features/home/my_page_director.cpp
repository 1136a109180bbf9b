/*
 * Resets the home's shared lists and arranges the located characters once, as they are set.
 */
#include "client/features/home/my_page_director.h"

#include "client/core/util/collection_helpers.h"
#include "client/features/home/rules/home_rules.h"

namespace Ludra {

void MyPageDirector::Initialize() {
  MypageDropItemInfoList.clear();
  // An empty list, not a missing one, which would leave the old characters in place.
  SetLocatorCharacterList(std::vector<LocateCharacterInfo>{});
  MerchantInfoValue = MerchantInfo{};
}

void MyPageDirector::SetLocatorCharacterList(const std::optional<std::vector<LocateCharacterInfo>>& list) {
  if (!list) return;
  locatorCharacterList_ = HomeRules::ArrangeLocatorCharacters(*list, Zel::Common::RandomUtility::Generator());
}

}  // namespace Ludra
