#pragma once
// The full-screen curtain the scene manager shows while it reloads the main scene (and before the
// first move): a canvas group over one full-screen image, transparent and inactive except between
// the start of a show and the end of a hide. Its tree is the template "FadePresenter".
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {

class FadeView : public engine::MonoBehaviour {
 public:
  FadeView() = default;
  FadeView(const FadeView& o)
      : engine::MonoBehaviour(o), _rootObj(o._rootObj), _canvasGroup(o._canvasGroup), _background(o._background) {}
  engine::Ref<engine::GameObject> _rootObj;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _background;
  void RemapReferences(const engine::CloneMap& map) override;

  // Transparent and inactive.
  void Initialize();
  // A linear tween of the alpha from where it stands to 1 (Show) or 0 (Hide) over `duration`;
  // a duration of 0 or less sets it at once. A newer fade stops the one running.
  engine::Steps ShowEnumerator(float duration);
  engine::Steps HideEnumerator(float duration);
  void SetBackgroundColor(const engine::Color& color);
  // Change-only.
  void SetRootActive(bool active);

  bool IsRootActive() const;
  float Alpha() const { return _canvasGroup ? _canvasGroup->alpha() : 0.0f; }
  std::string DumpState() const;

 private:
  engine::Steps FadeTo(float alpha, float duration);
  engine::tween::Tween tween_;
};

class FadePresenter : public engine::MonoBehaviour {
 public:
  // The curtain's template: this presenter with its view, a black full-screen image on an overlay
  // canvas above every screen, popup and the UI root's own layers.
  static constexpr const char* PrefabPath = "FadePresenter";
  static constexpr int32_t kSortingOrder = 32767;
  engine::Ref<FadeView> _view;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  void Initialize();
  // Activates the curtain, then fades it in.
  engine::Steps ShowEnumerator(float duration);
  // Fades it out, then deactivates it.
  engine::Steps HideEnumerator(float duration);
  void SetBackgroundColor(const engine::Color& color);

  float Alpha() const { return _view ? _view->Alpha() : 0.0f; }
  bool IsShown() const { return _view && _view->IsRootActive(); }
};

// Gives every listed canvas the scene's main camera when the behaviour starts.
class CanvasSetMainCamera : public Zel::Common::MonoBase {
 public:
  CanvasSetMainCamera() = default;
  CanvasSetMainCamera(const CanvasSetMainCamera& o) : MonoBase(o), _canvas(o._canvas) {}
  std::vector<engine::Ref<engine::Canvas>> _canvas;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_canvas); }
  void Start() override;
  std::string DumpState() const;
};

}  // namespace Ludra
