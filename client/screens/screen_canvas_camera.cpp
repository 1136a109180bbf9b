/*
 * Gives a screen with a root canvas of its own an orthographic camera for the UI layer and ties it
 * to the screen's life. The camera sits on a separate game object, so enabling, disabling and
 * destroying the screen are each passed on by hand.
 */
#include "client/screens/screen_canvas_camera.h"

#include "client/screens/ludra_screen_view.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/render/layers.h"
#include "engine/ui/canvas.h"

namespace Ludra {

void ScreenCanvasCamera::Awake() {
  // A camera made earlier is kept, and template assets get none; only their copies do.
  if (camera_ || gameObject()->isTemplateAsset()) return;
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  // A screen shown inside another one (a shop's tab) is drawn with that screen's canvas.
  if (!canvas || !canvas->isRootCanvas() || canvas->worldCamera()) return;
  engine::GameObject* cam = engine::GameObject::Create(gameObject()->name() + "Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // It draws the screen's canvas alone; the screen's 3D scenes have cameras of their own.
  camera->cullingMask = engine::LayerMask::GetMask({"UI"});
  // Set before Fit, which reads it and would otherwise return without doing anything.
  camera_ = camera;
  Fit();
  canvas->SetWorldCamera(camera);
  if (auto* view = gameObject()->GetComponent<LudraScreenView>())
    view->Cameras.insert(view->Cameras.begin(), engine::Ref<engine::Camera>(camera));
}

void ScreenCanvasCamera::Fit() {
  engine::Camera* c = camera_.get();
  engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
  if (!c || !canvas) return;
  // The size is half the height: on a 1920 by 1080 screen it is 540 and the camera stands at (960,
  // 540), so one unit is one pixel. Values are written only when they differ.
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const engine::Vector3 at{w / 2, h / 2, -canvas->planeDistance()};
  if (c->orthographicSize != h / 2) c->orthographicSize = h / 2;
  if (c->transform()->position() != at) c->transform()->SetPosition(at);
}

void ScreenCanvasCamera::OnEnable() {
  // The reference is empty for a screen drawn with another one's canvas.
  if (engine::Camera* c = camera_.get(); c && !c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
}

void ScreenCanvasCamera::OnDisable() {
  if (engine::Camera* c = camera_.get(); c && c->gameObject()->activeSelf()) c->gameObject()->SetActive(false);
}

void ScreenCanvasCamera::OnDestroy() {
  if (engine::Camera* c = camera_.get()) engine::Object::Destroy(c->gameObject());
}

}  // namespace Ludra
