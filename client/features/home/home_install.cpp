#include "client/features/home/home_install.h"

#include "client/features/home/my_page_friendship.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/features/home/my_page_scene.h"
#include "client/screens/home_entry.h"
#include "client/screens/screen_setting.h"
#include "client/screens/services/friendship_entry.h"
#include "client/screens/shop_entry.h"
#include "engine/game_object.h"

namespace Ludra {

void InstallHome() {
  RegisterMyPageScreenTemplate();
  // A link that leads home through the screen table turns the camera to the tree (`Right`).
  auto& setUp = ScreenSettingRepository::LinkTypeSetUpHook();
  setUp = [before = setUp](int32_t linkType, ScreenPresenterBase* target) {
    if (before) before(linkType, target);
    if (auto* home = dynamic_cast<MyPageScreenPresenter*>(target)) home->SetViewPoint(ViewPoint::Right);
  };
  // A screen that leads home with the camera at the centre (the guild top's back).
  HomeEntryServices::Get().centerViewPoint = [](ScreenPresenterBase* target) {
    if (auto* home = dynamic_cast<MyPageScreenPresenter*>(target)) home->SetViewPoint(ViewPoint::Center);
  };
  // A shop entered through the merchant comes back to the merchant's side with the daily shop's
  // return turn; the shop's daily-shop background follows the home's background.
  auto& shop = ShopEntryServices::Get();
  shop.returnFromMerchant = [](ScreenPresenterBase* target) {
    auto* home = dynamic_cast<MyPageScreenPresenter*>(target);
    if (!home) return;
    home->SetViewPoint(ViewPoint::Left);
    if (auto* flag = dynamic_cast<DailyShopReturnFlag*>(home->Model())) flag->IsReturnDailyShopFlag = true;
  };
  shop.merchantInfo = [] { return &MyPageScreenPresenter::StaticMerchantInfo(); };
  shop.homeBackgroundId = [] {
    for (MyPage3dBackgroundPresenter* bg : engine::FindObjectsOfType<MyPage3dBackgroundPresenter>(true))
      if (bg->Model.BackgroundId >= 0) return bg->Model.BackgroundId;
    return int32_t{-1};
  };
  // The closeness level-up popup is home's; the character area's closeness results open it too.
  FriendshipEntry::LevelUpPopupHook() = [](const FriendshipLevelUpRequest& request, std::function<void()> closed) {
    MyPageFriendshipLevelUpPopup::Open(request, std::move(closed));
  };
}

}  // namespace Ludra
