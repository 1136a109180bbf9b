#pragma once
// Small bases beside the screen tree, for pieces that are not screens: a presenter, view and
// model triple for a UI piece that draws through its own camera, and a scene behaviour that
// initialises itself when it is created.
#include <memory>

#include "client/core/app/mono_base.h"
#include "engine/camera/camera.h"
#include "engine/component.h"

namespace Ludra {

// The data of a UI piece; empty here, a derived presenter keeps its own.
class UIModel {
 public:
  virtual ~UIModel() = default;
};

// Shows a UI piece through the camera set in its template.
class UIView : public Zel::Common::MonoBase {
 public:
  UIView() = default;
  UIView(const UIView& o) : Zel::Common::MonoBase(o), _uiCamera(o._uiCamera) {}
  engine::Ref<engine::Camera> _uiCamera;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_uiCamera); }

  // Null when the template set none or it was destroyed.
  engine::Camera* UICamera() const { return _uiCamera.get(); }
  // The camera's place in the draw order (cameras draw by depth); nothing without a camera.
  void SetUICameraDepth(float depth);
};

class UIPresenter : public Zel::Common::MonoBase {
 public:
  UIPresenter() = default;
  UIPresenter(const UIPresenter& o) : Zel::Common::MonoBase(o), _view(o._view) {}
  engine::Ref<UIView> _view;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  // Starts the piece with a fresh model.
  virtual void Initialize() { Model = std::make_shared<UIModel>(); }
  // Hooks of a derived presenter: show the model on the view, wire the view's events.
  virtual void Bind() {}
  virtual void SetEvent() {}

  engine::Camera* UICamera() const { return _view ? _view->UICamera() : nullptr; }
  void SetUICameraDepth(float depth);

  std::shared_ptr<UIModel> Model;
};

// A behaviour of the scene whose creation runs its Initialize (nothing in the base).
class ScenePresenterBase : public engine::MonoBehaviour {
 public:
  void Awake() override { Initialize(); }

 protected:
  virtual void Initialize() {}
};

}  // namespace Ludra
