#pragma once
// The full-screen backgrounds behind the screens: one loaded background per picture path, cloned
// from one original, faded in and out and released when the transition manager leaves it behind;
// an optional effect template on top, and the one dark mask that party screens lay over it.
#include <map>
#include <optional>
#include <string>

#include "client/core/app/zel_singleton.h"
#include "client/screens/screen_setting.h"
#include "engine/transform.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {
class MeshRenderer;
class ParticleSystemRenderer;
}  // namespace engine

namespace Ludra {

struct BackgroundPathUtility {
  // The background picture's asset key and its effect template's of a background id.
  static std::string GetBackgroundImagePath(BackgroundId id);
  static std::string GetBackgroundPrefabPath(BackgroundId id);
};

// The animated effect on top of a background: its particle renderers (set in the template) and
// every mesh renderer below it fade through their own property blocks' tint, so that changing one
// background's effect touches no other instance of the same materials.
class BackgroundEffectView : public engine::MonoBehaviour {
 public:
  BackgroundEffectView() = default;
  BackgroundEffectView(const BackgroundEffectView& o) : MonoBehaviour(o), _effectRendererList(o._effectRendererList) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Collects the mesh renderers below and copies each renderer's material tint into its block.
  void Initialize();
  // Every renderer's tint alpha to 1 or 0 at once (colour channels kept).
  void SetVisble(bool isVisible);
  // Every renderer's tint alpha to `toAlpha` in 0.5 s, side by side; ends when all have.
  engine::Steps FadeEnumerator(float toAlpha);
  engine::Steps ShowEnumerator() { return FadeEnumerator(1); }
  engine::Steps HideEnumerator() { return FadeEnumerator(0); }
  // The alpha last set or faded to.
  float Alpha() const { return alpha_; }

  std::vector<engine::Ref<engine::ParticleSystemRenderer>> _effectRendererList;
  const std::vector<engine::Ref<engine::MeshRenderer>>& MeshRendererList() const { return _meshRendererList; }

 private:
  std::vector<engine::Renderer*> Renderers() const;
  std::vector<engine::Ref<engine::MeshRenderer>> _meshRendererList;
  float alpha_ = 1;
};

// The effect instance's presenter; a template without a view of its own gets one on the
// presenter's object.
class BackgroundEffectPresenter : public engine::MonoBehaviour {
 public:
  BackgroundEffectPresenter() = default;
  BackgroundEffectPresenter(const BackgroundEffectPresenter& o) : MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  void Initialize();
  void SetVisble(bool isVisible);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  BackgroundEffectView* View() const { return _view.get(); }

  engine::Ref<BackgroundEffectView> _view;
};

class BackgroundModel {};

class BackgroundPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float FadeDuration = 0.5f;
  BackgroundPresenter() = default;
  BackgroundPresenter(const BackgroundPresenter& o)
      : MonoBehaviour(o), _camera(o._camera), _rootCanvasGroup(o._rootCanvasGroup), _background(o._background),
        _rootPrefab(o._rootPrefab) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_camera);
    map.Remap(_rootCanvasGroup);
    map.Remap(_background);
    map.Remap(_rootPrefab);
  }

  // Alpha 0 and inactive, a fresh model.
  void Initialize();
  // Loads the picture by asset key into the background image; ends when the load has answered
  // (a failure included: the image then shows no picture).
  engine::Steps LoadEnumerator(std::string bgPath);
  // Loads and places the effect template; nothing when the path is empty or one exists.
  engine::Steps LoadPrefabEnumerator(std::string prefabPath);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void SetVisible(bool isVisible);
  // Tints the background picture.
  void SetColor(const engine::Color& color);
  void SetCameraDepth(float depth);
  void SetLayer(int layer);
  void SetCullingMask(int mask);
  void DestroyBgPrefab();
  engine::Camera* Camera() const { return _camera.get(); }
  // The rectangle of the background picture (quest screens scale and blur it).
  engine::RectTransform* BGRectTransform() const;
  const std::string& PicturePath() const { return picturePath_; }
  BackgroundEffectPresenter* BgPrefabObject() const { return _bgPrefabObject.get(); }
  float Alpha() const { return _rootCanvasGroup ? _rootCanvasGroup->alpha() : 0; }
  bool IsRootActive() const;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Transform> _rootPrefab;

 private:
  engine::Steps FadeEnumerator(float to);
  engine::Ref<BackgroundEffectPresenter> _bgPrefabObject;
  std::optional<BackgroundModel> model_;
  std::string picturePath_;
};

class BackGroundMaskModel {
 public:
  engine::rx::ReactiveProperty<bool> _isMask{false};
  bool IsMask() const { return _isMask.Value(); }
  bool IsMaskChanged = false;
};

// The dark mask that party screens lay over the background: a canvas (drawn by the current
// background's camera) with a canvas group over the top and bottom mask images.
class BackGroundMaskView : public engine::MonoBehaviour {
 public:
  static constexpr float FadeTime = 0.33f;
  BackGroundMaskView() = default;
  BackGroundMaskView(const BackGroundMaskView& o)
      : MonoBehaviour(o), _rootCanvasGroup(o._rootCanvasGroup), _canvas(o._canvas), _topMaskImage(o._topMaskImage),
        _bottomMaskImage(o._bottomMaskImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_rootCanvasGroup);
    map.Remap(_canvas);
    map.Remap(_topMaskImage);
    map.Remap(_bottomMaskImage);
  }

  // Transparent and inactive.
  void Initialize();
  // Fade of the canvas group to 1 (activated first) or 0 in FadeTime.
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void SetRenderCamera(engine::Camera* camera);
  engine::Camera* RenderCamera() const { return _canvas ? _canvas->worldCamera() : nullptr; }
  engine::CanvasGroup* RootCanvasGroup() const { return _rootCanvasGroup.get(); }

  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Image> _topMaskImage, _bottomMaskImage;

 private:
  engine::Steps FadeEnumerator(float to);
};

class BackGroundMaskPresenter : public engine::MonoBehaviour {
 public:
  BackGroundMaskPresenter() = default;
  BackGroundMaskPresenter(const BackGroundMaskPresenter& o) : MonoBehaviour(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

  void Initialize();
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void SetRenderCamera(engine::Camera* camera);
  // Activates or deactivates the mask's own object, only on a change.
  void SetActiveSafe(bool isActive);
  BackGroundMaskModel& Model() { return model_; }
  const BackGroundMaskModel& Model() const { return model_; }
  BackGroundMaskView* View() const { return _view.get(); }

  engine::Ref<BackGroundMaskView> _view;

 private:
  BackGroundMaskModel model_;
};

class BackgroundManager : public Zel::Common::Zel_SingletonBehaviour<BackgroundManager> {
 public:
  static constexpr float MaskFadeTime = BackGroundMaskView::FadeTime;

  engine::Steps LoadEnumerator(std::string bgPath, std::optional<std::string> prefabPath);
  engine::Steps ShowEnumerator(std::string bgPath);
  engine::Steps HideEnumerator(std::string bgPath);
  BackgroundPresenter* GetBackgroundPresenter(const std::string& bgPath) const;
  void SetCameraDepth(const std::string& bgPath, float depth);
  // The background's objects go on `layer`; its camera draws only that layer.
  void SetLayerAndCullingMask(const std::string& bgPath, int layer);
  void SetVisible(const std::string& bgPath, bool isVisible);
  void SetColor(const std::string& bgPath, const engine::Color& color);
  void DestroyBgPrefab(const std::string& bgPath);
  void RemoveBackgroundPresenter(const std::string& bgPath);
  // Drops every loaded background (a scene reload starts without them).
  void Clear();
  size_t LoadedCount() const { return presenterDic_.size(); }
  engine::Camera* OriginalBackgroundCamera() const;

  bool IsMask() const { return MaskModel().IsMask(); }
  const BackGroundMaskModel& MaskModel() const;
  void SetMask(bool isMask);
  void ShowMask();
  void HideMask();
  engine::Steps MaskEnumerator();
  void SetMaskRenderCamera(engine::Camera* camera);
  engine::Camera* MaskRenderCamera() const;
  engine::CanvasGroup* MaskCanvasGroup() const;

 protected:
  void OnInitialize() override;

 private:
  void Build();
  engine::Ref<BackgroundPresenter> original_;
  engine::Ref<engine::Transform> root_;
  std::map<std::string, engine::Ref<BackgroundPresenter>> presenterDic_;
  engine::Ref<BackGroundMaskPresenter> _maskPresenter;
};

}  // namespace Ludra
