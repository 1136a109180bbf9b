/*
 * Clones the popup container from a cached template and keeps the popups placed under it.
 * CreateObject() resets the clone's transform, then registers the destroy callback and sets the
 * camera depth. AddPopupObject() then lists each popup, parents it and hands its canvas the
 * container's camera. OnDestroy() empties the container before it runs the callbacks.
 */
#include "client/ui/framework/popup/zel_popup_storing_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Zel::UI::Popup {
namespace {
struct StoringStatics {
  std::string path = "Zel_PopupStoringObject";  // a setting of the program: kept from run to run
  // Reset between runs, so a new run loads the template again instead of using an object of the
  // last one.
  engine::RunResetValue<engine::Ref<engine::GameObject>> cached;
};
StoringStatics& Statics() {
  static StoringStatics s;
  return s;
}
}  // namespace

std::string& Zel_PopupStoringObjectBase::TemplatePath() { return Statics().path; }

engine::GameObject* Zel_PopupStoringObjectBase::CachedOriginalStroingObject() {
  auto& s = Statics();
  auto& cached = *s.cached;
  // Loads only while nothing is cached, so a path changed after the first load has no effect as
  // long as that template lives.
  if (!cached) cached = engine::Resources::LoadTemplate(s.path);
  return cached.get();
}

Zel_PopupStoringObjectBase* Zel_PopupStoringObjectBase::CreateObject(
    int32_t cameraDepth, std::function<void(Zel_PopupStoringObjectBase*)> destroyObjectCallback) {
  engine::GameObject* original = CachedOriginalStroingObject();
  if (!original) return nullptr;
  engine::GameObject* clone = engine::Instantiate(original);
  auto* storing = clone ? clone->GetComponent<Zel_PopupStoringObjectBase>() : nullptr;
  if (!storing) return nullptr;
  clone->transform()->SetLocalRotation(engine::Quaternion::identity());
  clone->transform()->SetLocalScale({1, 1, 1});
  clone->transform()->SetLocalPosition({0, 0, 0});
  storing->RegisterDestroyObjectCallback(std::move(destroyObjectCallback));
  storing->SetCameraDepth(cameraDepth);
  return storing;
}

engine::Transform* Zel_PopupStoringObjectBase::CachedTransform() {
  if (!cachedTransform) cachedTransform = transform();
  return cachedTransform.get();
}

void Zel_PopupStoringObjectBase::RegisterDestroyObjectCallback(std::function<void(Zel_PopupStoringObjectBase*)> cb) {
  if (cb) destroyObjectCallback.push_back(std::move(cb));
}

void Zel_PopupStoringObjectBase::SetCameraDepth(int32_t cameraDepth) {
  if (popupCamera) popupCamera->depth = static_cast<float>(cameraDepth);
}

void Zel_PopupStoringObjectBase::AddPopupObject(Zel_PopupBase* popupInstance) {
  if (!popupInstance) return;
  // A popup added twice is listed once, but its parent, camera and placement are set again.
  bool listed = std::any_of(currentPopupList.begin(), currentPopupList.end(),
                            [&](const engine::Ref<Zel_PopupBase>& p) { return p && p.get() == popupInstance; });
  if (!listed) currentPopupList.emplace_back(popupInstance);
  // False keeps the local values instead of the world placement; scale and position are then reset
  // below.
  popupInstance->CachedTransform()->SetParent(CachedTransform(), false);
  if (auto* canvas = popupInstance->CachedCanves()) canvas->SetWorldCamera(popupCamera.get());
  popupInstance->CachedTransform()->SetLocalScale({1, 1, 1});
  popupInstance->CachedTransform()->SetLocalPosition({0, 0, 0});
}

void Zel_PopupStoringObjectBase::RemovePopupList(Zel_PopupBase* popup) {
  if (!popup) return;
  for (auto it = currentPopupList.begin(); it != currentPopupList.end(); ++it)
    if (it->get() == popup) {
      // The erase invalidates the iterator, so the loop must end here.
      currentPopupList.erase(it);
      return;
    }
}

void Zel_PopupStoringObjectBase::OnDestroy() {
  currentPopupList.clear();
  popupCamera = nullptr;
  // Moved out first, so a callback that registers another one doesn't change the vector being
  // walked.
  auto callbacks = std::move(destroyObjectCallback);
  destroyObjectCallback.clear();
  for (auto& cb : callbacks) cb(this);
}

}  // namespace Zel::UI::Popup
