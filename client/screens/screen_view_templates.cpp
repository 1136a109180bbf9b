/*
 * Builds the object trees of the fade curtain, the loading bar and the spinning indicator in code
 * and registers them under the paths by which they are instantiated. Each builder makes a root,
 * puts the view component on it, creates the children and stores their components in the view's
 * fields, which the view later works through. For the fade and the bar a presenter is added last
 * and given the finished view. RegisterScreenViewTemplates hands over the builders without running
 * them, so no object exists until a template is asked for.
 */
#include "client/screens/screen_view_templates.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/screens/fade_view.h"
#include "client/screens/loading_views.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/ui_query.h"

namespace Ludra {
namespace {

engine::GameObject* MakeRect(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetAnchoredPosition(pos);
  g->rectTransform()->SetSizeDelta(size);
  return g;
}

// The view and presenter sit on the outer object, while _rootObj is the child that gets switched
// on and off. Switching that child therefore leaves the components that run the fade active. The
// black image fills the child, whose CanvasGroup gives one alpha for all that lies under it.
engine::GameObject* BuildFade() {
  engine::GameObject* root = engine::GameObject::CreateUI(FadePresenter::PrefabPath);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingLayerName("Front");
  canvas->SetSortingOrder(FadePresenter::kSortingOrder);
  CanvasScreenFit::Add(root);
  auto* view = root->AddComponent<FadeView>();
  engine::GameObject* curtain = engine::GameObject::CreateUI("Root", root->transform());
  engine::RectTransformUtility::StretchToParent(curtain->rectTransform());
  view->_rootObj = curtain;
  view->_canvasGroup = curtain->AddComponent<engine::CanvasGroup>();
  engine::GameObject* background = engine::GameObject::CreateUI("Background", curtain->transform());
  engine::RectTransformUtility::StretchToParent(background->rectTransform());
  view->_background = background->AddComponent<engine::Image>();
  view->_background->SetColor(engine::Color::black());
  root->AddComponent<FadePresenter>()->_view = view;
  return root;
}

engine::GameObject* BuildLoadingBar() {
  engine::GameObject* root = engine::GameObject::CreateUI("LoadingBar");
  auto* view = root->AddComponent<LoadingBarView>();
  engine::GameObject* icon = MakeRect("LoadingRoot", root->transform(), {560, -300}, {120, 120});
  view->_rootCanvasGroup = icon->AddComponent<engine::CanvasGroup>();
  view->_loadingIconImage = MakeRect("LoadingIcon", icon->transform(), {}, {96, 96})->AddComponent<engine::Image>();
  // The bar hangs under the icon's object, so switching the icon's object off takes the bar with
  // it, while the bar's own CanvasGroup lets it be hidden alone.
  engine::GameObject* bar = MakeRect("BarRoot", icon->transform(), {-460, 0}, {600, 40});
  view->_barRootCanvasGroup = bar->AddComponent<engine::CanvasGroup>();
  auto* gauge = MakeRect("Gauge", bar->transform(), {0, 0}, {500, 16})->AddComponent<engine::Image>();
  // The fill amount cuts the image only in Filled mode; in another mode the gauge would stay at
  // full width.
  gauge->SetType(engine::Image::Type::Filled);
  gauge->SetFillMethod(engine::Image::FillMethod::Horizontal);
  view->_gaugeView = gauge;
  engine::GameObject* percent = MakeRect("Percent", bar->transform(), {280, 0}, {60, 30});
  for (int i = 0; i < LoadingBarPresenter::PercentDigits; ++i) {
    // Digits run from right to left: index 0 is the ones at x 0, index 1 the tens at -16, index 2
    // the hundreds at -32. _percentImages keeps that order, so 42 percent is stored as 2, then 4.
    engine::GameObject* digit = MakeRect(("Digit" + std::to_string(i)).c_str(), percent->transform(), {-16.0f * i, 0}, {16, 24});
    view->_percentImages.emplace_back(digit->AddComponent<engine::Image>());
  }
  root->AddComponent<LoadingBarPresenter>()->_view = view;
  return root;
}

engine::GameObject* BuildIndicator() {
  engine::GameObject* root = engine::GameObject::CreateUI(LoadingIndicatorView::PrefabPath);
  root->rectTransform()->SetSizeDelta({64, 64});
  auto* view = root->AddComponent<LoadingIndicatorView>();
  engine::GameObject* image = engine::GameObject::CreateUI("Image", root->transform());
  engine::RectTransformUtility::StretchToParent(image->rectTransform());
  view->_image = image->AddComponent<engine::Image>();
  return root;
}

}  // namespace

void RegisterScreenViewTemplates() {
  engine::Templates::Register(FadePresenter::PrefabPath, BuildFade);
  engine::Templates::Register(LoadingBarPresenter::PrefabPath, BuildLoadingBar);
  engine::Templates::Register(LoadingIndicatorView::PrefabPath, BuildIndicator);
  engine::RegisterComponentDescriber<FadeView>([](const FadeView& v) { return v.DumpState(); });
  // CanvasSetMainCamera gets a describer but no template, since it is added to trees built
  // elsewhere.
  engine::RegisterComponentDescriber<CanvasSetMainCamera>([](const CanvasSetMainCamera& c) { return c.DumpState(); });
  engine::RegisterComponentDescriber<LoadingBarView>([](const LoadingBarView& v) { return v.DumpState(); });
  engine::RegisterComponentDescriber<LoadingIndicatorView>([](const LoadingIndicatorView& v) { return v.DumpState(); });
}

}  // namespace Ludra
