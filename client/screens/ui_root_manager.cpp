/*
 * Builds the UI root's parts on demand and hands them out: the UI camera, the modal layer, the
 * loading displays, the header and the footer. Most ways in call Build first, so the parts exist
 * whichever is asked for first and repeated calls add nothing. The camera comes first in Build
 * because the modal canvas, header and footer are given it. The movie display and the chat window
 * stay outside Build and are made when first asked for. The framework reaches the same root
 * through the function installed at program start.
 */
#include "client/screens/ui_root_manager.h"

#include "client/core/device/canvas_screen_fit.h"
#include "client/screens/canvas_list.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/screens/canvas_list.h"
#include "client/screens/chat_view_controller.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/screen_setting.h"
#include "client/screens/screen_view_templates.h"
#include "client/sound/movie_display.h"
#include "engine/engine.h"
#include "engine/application.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
// The UI framework's popups and modal queue reach the root through its provider; installed as the
// program starts, so that a popup made before any screen still finds (and makes) the root.
[[maybe_unused]] const bool kUIRootInstalled = [] {
  // Hands over a function instead of the instance, so registering does not itself need a root at
  // this point.
  UIRootAccess::Install([]() -> IUIRoot* { return UIRootManager::Instance(); });
  return true;
}();
}  // namespace

auto UIRootManager::ModalCameraHook() -> engine::Hook<void(engine::Camera*)>& {
  // A function-local static is constructed on the first call, so the hook can be set from another
  // file's static initialiser whatever the link order.
  static engine::RunResetValue<engine::Hook<void(engine::Camera*)>> hook;
  return *hook;
}

void UIRootManager::OnInitialize() {
  // Build must run before the hook, which is handed the camera that Build makes.
  Build();
  if (auto& hook = ModalCameraHook()) hook(uiCamera_.get());
}

LoadingPresenter* UIRootManager::GetLoadingPresenter() {
  Build();
  return loading_.get();
}
LoadingBarPresenter* UIRootManager::GetLoadingBarPresenter() {
  Build();
  return loadingBar_.get();
}
NewFooterPresenter* UIRootManager::GetFooterPresenter() {
  Build();
  return footer_.get();
}

void UIRootManager::DisplayFooterMenu(bool isDisplay) {
  // Makes sure footer_ and header_ are set; both are used below without a null check.
  Build();
  footer_->SetFooterActive(isDisplay);
  header_->SwitchMenuButtonImage(isDisplay);
}

HeaderPresenter* UIRootManager::GetHeaderPresenter() {
  Build();
  return header_.get();
}
LoadingEffectPresenter* UIRootManager::GetLoadingEffectPresenter() {
  Build();
  return loadingEffect_.get();
}

void UIRootManager::CreateLocalModalLayer() {
  // Build calls this every time, so an existing layer ends it here.
  if (modalLayer_) return;
  // A canvas above every screen, the header and the footer with one transparent full-screen hit
  // target. It stays on the screens' layer, below the popups: a popup command queue keeps it on
  // while its popups play, and those popups must still take their taps.
  engine::GameObject* canvasObj = engine::GameObject::CreateUI("UIRootModalCanvas", transform());
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->SetSortingLayerName("Default");
  canvas->SetSortingOrder(32767);
  CanvasScreenFit::Add(canvasObj);
  // Needs uiCamera_, which is why Build makes the camera before it calls this method.
  CanvasList::SetRenderCamera({canvas}, uiCamera_.get());
  canvasObj->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* layer = engine::GameObject::CreateUI("UIRootModalLayer", canvasObj->transform());
  engine::RectTransformUtility::StretchToParent(layer->rectTransform());
  auto* img = layer->AddComponent<engine::Image>();
  img->SetColor(engine::Color::clear());
  // Takes the remembered flag, not plain false: a layer made again after the old one was destroyed
  // comes back in the state last asked for.
  layer->SetActive(isActiveModal_);
  modalLayer_ = layer;
}

// Each block is guarded by a reference that reads null once its object is destroyed, so a later
// call makes that part again. The three loading displays form one group behind loading_ alone.
void UIRootManager::Build() {
  if (!uiCamera_) {
    engine::GameObject* cam = engine::GameObject::Create("UICamera", transform());
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->depth = kUICameraDepth;
    uiCamera_ = c;
  }
  CreateLocalModalLayer();
  if (!loading_) {
    // Registers the screen templates only when this path is still unknown, so a template put there
    // earlier is kept.
    if (!engine::Templates::Has(LoadingBarPresenter::PrefabPath)) RegisterScreenViewTemplates();
    engine::GameObject* bar = engine::InstantiateTemplate(LoadingBarPresenter::PrefabPath, transform());
    loadingBar_ = bar ? bar->GetComponent<LoadingBarPresenter>() : nullptr;
    if (!loadingBar_) {
      // The count still works without a face: requests keep their loading bookkeeping.
      Zel::Common::DebugLog::LogError("UIRootManager: the loading bar template has no LoadingBarPresenter");
      // The rejected instance is removed before the plain replacement is made, so two loading bars
      // do not stand under the root.
      if (bar) engine::Object::DestroyImmediate(bar);
      loadingBar_ = engine::GameObject::CreateUI("LoadingBar", transform())->AddComponent<LoadingBarPresenter>();
    }
    loadingBar_->Initialize();
    loading_ = engine::GameObject::CreateUI("Loading", transform())->AddComponent<LoadingPresenter>();
    loading_->Initialize();
    loadingEffect_ = engine::GameObject::CreateUI("LoadingEffect", transform())->AddComponent<LoadingEffectPresenter>();
    loadingEffect_->Initialize();
  }
  if (!header_) {
    header_ = engine::GameObject::CreateUI("Header", transform())->AddComponent<HeaderPresenter>();
    header_->Initialize();
    header_->SetHeaderRenderCamera(uiCamera_.get());
  }
  if (!footer_) {
    footer_ = engine::GameObject::CreateUI("Footer", transform())->AddComponent<NewFooterPresenter>();
    footer_->Initialize();
    footer_->SetFooterRenderCamera(uiCamera_.get());
    // The shown footer lies over the header, whose overlay (the touch outside the open menu
    // that closes it) spans the whole screen: the footer's own buttons take their taps.
    footer_->SetFooterOrderInLayer(1);
  }
}

engine::Camera* UIRootManager::UICamera() {
  Build();
  return uiCamera_.get();
}

// The modal state is a single flag, not a count: one call with false turns the layer off however
// many calls with true came before. On a first call Build makes the layer in the old state, and
// the comparison below then switches it.
void UIRootManager::SetActiveModal(bool isActive) {
  Build();
  isActiveModal_ = isActive;
  if (modalLayer_ && modalLayer_->activeSelf() != isActive) modalLayer_->SetActive(isActive);
}

engine::Hook<engine::GameObject*()>& UIRootManager::DownloadingDisplayObject() {
  static engine::RunResetValue<engine::Hook<engine::GameObject*()>> hook;
  return *hook;
}

MovieDisplayPresenter* UIRootManager::GetMovieDisplayPresenter() {
  // A destroyed display reads as null here and is made again on the next request.
  if (!movieDisplay_) movieDisplay_ = MovieDisplayPresenter::Create(transform());
  return movieDisplay_.get();
}

ChatViewController* UIRootManager::OpenChatView() {
  if (!chatView_) {
    if (!engine::Templates::Has(ChatViewController::PrefabPath)) ChatViewController::RegisterTemplate();
    engine::GameObject* go = engine::InstantiateTemplate(ChatViewController::PrefabPath, transform());
    ChatViewController* chat = go ? go->GetComponent<ChatViewController>() : nullptr;
    // chatView_ is still unset on this path, so the next call tries the template again instead of
    // keeping a broken window.
    if (!chat) {
      Zel::Common::DebugLog::LogError("OpenChatView: the chat window template has no ChatViewController");
      if (go) engine::Object::Destroy(go);
      return nullptr;
    }
    // UICamera() runs Build, so the chat can be opened before anything else has asked the root for
    // a part.
    chat->SetUICamera(UICamera());
    chatView_ = chat;
  }
  // Covers a window hidden by CloseChatView as well as a new one whose template is inactive.
  if (!chatView_->gameObject()->activeSelf()) chatView_->gameObject()->SetActive(true);
  return chatView_.get();
}

void UIRootManager::CloseChatView() {
  // Works only on an existing window; closing never creates one.
  if (chatView_ && chatView_->gameObject()->activeSelf()) chatView_->gameObject()->SetActive(false);
}

bool UIRootManager::IsChatOpenView() const { return chatView_ && chatView_->gameObject()->activeSelf(); }

void UIRootManager::OnApplicationQuit() {
  Zel_SingletonBehaviour<UIRootManager>::OnApplicationQuit();
  Zel::Common::SafeCall(GuildChatHooks::Close());
}

// Divides the size by the screen's aspect relative to the design's. With size 5 and a screen half
// as wide in proportion, a / b is 0.5 and the result is 10; at twice the proportion 5 / 2 gives
// 2.5 and max keeps 5. A zero or negative dimension returns the size unchanged, which also avoids
// dividing by zero.
float CameraOrthographicSizeChanger::AdjustedSize(float size, float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return size;
  const float a = screenWidth / screenHeight;
  const float b = ScreenSettingConst::BaseWidth / ScreenSettingConst::BaseHeight;
  return std::max(size, size / (a / b));
}

// Works on the size the camera already has, so it must run once per camera: at a ratio of 0.5 a
// second run would turn 10 into 20. A later change of screen size is not followed.
void CameraOrthographicSizeChanger::Awake() {
  if (auto* cam = gameObject()->GetComponent<engine::Camera>())
    cam->orthographicSize = AdjustedSize(cam->orthographicSize, static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
}

}  // namespace Ludra
