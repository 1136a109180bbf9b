#include "client/features/home/home_install.h"

#include "client/features/home/my_page_screen_presenter.h"
#include "client/screens/screen_setting.h"

namespace Ludra {

void InstallHome() {
  RegisterMyPageScreenTemplate();
  // A link that leads home through the screen table turns the camera to the tree (`Right`).
  auto& setUp = ScreenSettingRepository::LinkTypeSetUpHook();
  setUp = [before = setUp](int32_t linkType, ScreenPresenterBase* target) {
    if (before) before(linkType, target);
    if (auto* home = dynamic_cast<MyPageScreenPresenter*>(target)) home->SetViewPoint(ViewPoint::Right);
  };
}

}  // namespace Ludra
