#include "client/screens/ui_root_manager.h"

#include <algorithm>

#include "client/screens/screen_setting.h"
#include "engine/application.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra {

void UIRootManager::OnInitialize() { Build(); }

void UIRootManager::Build() {
  if (!uiCamera_) {
    engine::GameObject* cam = engine::GameObject::Create("UICamera", transform());
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographic = true;
    c->depth = kUICameraDepth;
    uiCamera_ = c;
  }
  if (!modalLayer_) {
    // An overlay canvas above everything with one transparent full-screen hit target.
    engine::GameObject* canvasObj = engine::GameObject::CreateUI("UIRootModalCanvas", transform());
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Front");
    canvas->SetSortingOrder(32767);
    canvasObj->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* layer = engine::GameObject::CreateUI("UIRootModalLayer", canvasObj->transform());
    engine::RectTransformUtility::StretchToParent(layer->rectTransform());
    auto* img = layer->AddComponent<engine::Image>();
    img->SetColor(engine::Color::clear());
    layer->SetActive(isActiveModal_);
    modalLayer_ = layer;
  }
}

engine::Camera* UIRootManager::UICamera() {
  Build();
  return uiCamera_.get();
}

void UIRootManager::SetActiveModal(bool isActive) {
  Build();
  isActiveModal_ = isActive;
  if (modalLayer_ && modalLayer_->activeSelf() != isActive) modalLayer_->SetActive(isActive);
}

float CameraOrthographicSizeChanger::AdjustedSize(float size, float screenWidth, float screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return size;
  const float a = screenWidth / screenHeight;
  const float b = ScreenSettingConst::BaseWidth / ScreenSettingConst::BaseHeight;
  return std::max(size, size / (a / b));
}

void CameraOrthographicSizeChanger::Awake() {
  if (auto* cam = gameObject()->GetComponent<engine::Camera>())
    cam->orthographicSize = AdjustedSize(cam->orthographicSize, static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
}

}  // namespace Ludra
