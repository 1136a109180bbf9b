#pragma once
// The container under which the popup manager puts every popup of a scene: cloned from a
// template of the built-in resources, it carries the camera that draws the popups and the list
// of the popups it holds. When it is destroyed (normally with its scene) it tells the manager.
#include <functional>
#include <string>
#include <vector>

#include "client/ui/framework/popup/zel_popup_base.h"
#include "engine/camera/camera.h"

namespace Zel::UI::Popup {

class Zel_PopupStoringObjectBase : public engine::MonoBehaviour {
 public:
  // The template path; an application sets its own before the first popup is made.
  static std::string& TemplatePath();

  Zel_PopupStoringObjectBase() = default;
  Zel_PopupStoringObjectBase(const Zel_PopupStoringObjectBase& o) : engine::MonoBehaviour(o), popupCamera(o.popupCamera) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(popupCamera); }

  static Zel_PopupStoringObjectBase* CreateObject(int32_t cameraDepth,
                                                  std::function<void(Zel_PopupStoringObjectBase*)> destroyObjectCallback);
  void RegisterDestroyObjectCallback(std::function<void(Zel_PopupStoringObjectBase*)> cb);
  void SetCameraDepth(int32_t cameraDepth);
  void AddPopupObject(Zel_PopupBase* popupInstance);
  void RemovePopupList(Zel_PopupBase* popup);
  const std::vector<engine::Ref<Zel_PopupBase>>& CurrentPopupList() const { return currentPopupList; }
  engine::Transform* CachedTransform();

  void OnDestroy() override;

  engine::Ref<engine::Camera> popupCamera;

 protected:
  std::vector<engine::Ref<Zel_PopupBase>> currentPopupList;

 private:
  static engine::GameObject* CachedOriginalStroingObject();
  engine::Ref<engine::Transform> cachedTransform;
  std::vector<std::function<void(Zel_PopupStoringObjectBase*)>> destroyObjectCallback;
};

class Zel_PopupStoringObject : public Zel_PopupStoringObjectBase {
 public:
  using Zel_PopupStoringObjectBase::Zel_PopupStoringObjectBase;
};

}  // namespace Zel::UI::Popup
