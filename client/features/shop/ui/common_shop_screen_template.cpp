// The "CommonShopScreen" template: the container with its row of six tab buttons (each a switch
// button with its plain and selected images), the fund-settlement button and the tab area, a
// canvas group holding the six tab screens, each a screen presenter with its own view.
#include <string>

#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/daily_shop_screen.h"
#include "client/features/shop/ui/exchange_screens.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Shared by the tab row and the settlement button. The image and the button sit on one object, so
// a caller can reach that object through the returned button and add more to it, as the tab
// buttons do.
LudraColorTintButton* CommonShopTintButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                           engine::Vector2 size) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, size);
  g->AddComponent<engine::Image>();
  return g->AddComponent<LudraColorTintButton>();
}

// Builds on the tint button: the switch component joins it on the same object and keeps it in
// `_button`, which is what receives the press. The two images are stacked at the same place and
// size, so showing the selected one only means switching its object on.
SwitchButton* CommonShopTabButton(const std::string& name, engine::Transform* parent, float x) {
  LudraColorTintButton* button = CommonShopTintButton(name, parent, {x, 440}, {280, 90});
  auto* sw = button->gameObject()->AddComponent<SwitchButton>();
  sw->_button = button;
  sw->_defaultImage = PopupLayout::MakeRect("DefaultImage", button->transform(), {}, {280, 90})->AddComponent<LudraImageCustom>();
  sw->_switchImage = PopupLayout::MakeRect("SwitchImage", button->transform(), {}, {280, 90})->AddComponent<LudraImageCustom>();
  // Starts off so that no tab looks selected until the view's `SelectedTab` lights one.
  sw->_switchImage->gameObject()->SetActive(false);
  return sw;
}

// A tab under `parent`; `build` adds its presenter and view (default: a plain view).
template <class Tab>
CommonShopScreenBase* CommonShopTab(engine::Transform* parent, Tab* (*build)(engine::GameObject*) = nullptr) {
  engine::GameObject* g = PopupLayout::MakeRect("Tab", parent, {0, -40}, {1920, 920});
  Tab* tab = nullptr;
  // A builder has to supply both the presenter and its view. Without one, the presenter and a
  // plain view go on the same object and `_view` is linked here by hand.
  if (build) {
    tab = build(g);
  } else {
    tab = g->AddComponent<Tab>();
    tab->_view = g->AddComponent<LudraScreenView>();
  }
  // The name comes from the presenter, so it can be set only once that exists; until then the
  // object is just "Tab".
  g->SetName(std::string(ScreenNameText(tab->GetScreenName())));
  // All six tabs fill the same rectangle, so each starts hidden and only the one brought in is
  // switched on.
  g->SetActive(false);
  return tab;
}

}  // namespace

void RegisterCommonShopScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::CommonShopScreen));
  // The name is captured by copy, because the factory can run after this function has returned.
  engine::Templates::Register(name, [name] {
    CommonShopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CommonShopScreenPresenter>(name, view);
    engine::GameObject* area = PopupLayout::MakeRect("TabArea", root->transform(), {0, -40}, {1920, 920});
    // The group sits on the tab area, not on the root. Fading it therefore changes the tab
    // screens, while the tab buttons and the settlement button, which are children of the root,
    // stay visible.
    view->screenCanvasGroup = area->AddComponent<engine::CanvasGroup>();
    // The first tab also stands for the container's own name.
    CommonShopScreenBase* recommendedTab = CommonShopTab<RecommendedShopScreenPresenter>(area->transform(), &BuildRecommendedTab);
    CommonShopScreenBase* packTab = CommonShopTab<ShopScreenPresenter>(area->transform(), &BuildPackTab);
    // The helper returns the common base. The cast back is valid because the path without a
    // builder has just created exactly this presenter type.
    auto* stoneTab = static_cast<StoneShopScreenPresenter*>(CommonShopTab<StoneShopScreenPresenter>(area->transform()));
    stoneTab->_packListRoot = PopupLayout::MakeRect("StoneList", stoneTab->transform(), {0, 300}, {500, 0})->transform();
    view->shopLudraScreens = {recommendedTab,
                              packTab,
                              stoneTab,
                              CommonShopTab<ExchangeTopScreenPresenter>(area->transform(), &BuildExchangeTopTab),
                              CommonShopTab<DailyShopScreenPresenter>(area->transform(), &BuildDailyShopTab),
                              CommonShopTab<RecycleMixerShopScreenPresenter>(area->transform(), &BuildRecycleMixerTab)};
    // Six buttons 280 wide with centres 300 apart leave gaps of 20; the row runs from -890 to 890,
    // centred on 0.
    view->RecommendedTabButton = CommonShopTabButton("RecommendedTabButton", root->transform(), -750);
    view->PackTabButton = CommonShopTabButton("PackTabButton", root->transform(), -450);
    view->StoneTabButton = CommonShopTabButton("StoneTabButton", root->transform(), -150);
    view->ExchangeTabButton = CommonShopTabButton("ExchangeTabButton", root->transform(), 150);
    view->DailyShopTabButton = CommonShopTabButton("DailyShopTabButton", root->transform(), 450);
    view->RecycleMixerTabButton = CommonShopTabButton("RecycleMixerTabButton", root->transform(), 750);
    view->SettlementButton = CommonShopTintButton("SettlementButton", root->transform(), {800, -480}, {240, 70});
    return root;
  });
}

}  // namespace Ludra
