#pragma once
// The base of every screen view: the screen's canvas groups, input receivers and cameras, and the
// fades, visibility switches and camera depths the transition manager uses while two screens are
// on show, and the navigator's speech balloon.
#include <functional>
#include <string>
#include <vector>

#include "client/ui/common/navigator/balloon_views.h"
#include "client/ui/common/navigator/navigator_talk_data.h"

#include "engine/transform.h"
#include "engine/steps.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {
class MeshRenderer;
class ParticleSystemRenderer;
}  // namespace engine

namespace Ludra {

class LudraScreenView : public engine::MonoBehaviour {
 public:
  static constexpr float FadeDuration = 0.5f;

  LudraScreenView() = default;
  LudraScreenView(const LudraScreenView& o)
      : MonoBehaviour(o), Canvas(o.Canvas), CanvasGroups(o.CanvasGroups), GraphicRaycasterList(o.GraphicRaycasterList),
        Cameras(o.Cameras), FadeMeshRendererList(o.FadeMeshRendererList), FadeParticleRendererList(o.FadeParticleRendererList),
        _balloonRoot(o._balloonRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  virtual void SetAllObjectVisible(bool isVisible);
  void SetAllCanvasGroupActive(bool isActive);
  void SetAllCanvasGroupAlpha(float alpha);
  void SetCanvasGroupAlpha(int index, float alpha);
  void SetAllCanvasRaycasterActive(bool active);
  // The screen's 3D objects take `alpha`: each mesh renderer's material colour, and the tint of
  // each particle renderer's property block (colour channels kept).
  void SetAll3dObjectAlpha(float alpha);
  float All3dObjectAlpha() const { return objectAlpha3d_; }
  void SetCameraDepth(int index, float depth);
  // Cameras in list order get `baseDepth`, +0.1, +0.2 ... (a single-precision running sum).
  void AlignCameraDepth(float baseDepth);

  // Every canvas group tweened from its alpha to 1 (or 0) in 0.5 s, linear, all at once.
  engine::Steps FadeInScreenEnumerator();
  engine::Steps FadeOutScreenEnumerator();
  // The 3D objects faded to `alpha` in 0.5 s: the mesh renderers' material colours, then the
  // particle renderers' tints through one shared property block; ends when all are done.
  engine::Steps FadeMeshRenderersEnumerator(float alpha);

  // Makes a new balloon from the built-in template under `_balloonRoot`: sized to the data,
  // empty and hidden, reporting its fully shown text to `OnBalloonShowAllTextListener`. Only the
  // newest balloon is kept (one per view); an earlier one is removed.
  void CreateBalloon(const CharacterBalloonData& data);
  // The built-in balloon (background and a character-feed line), registered when no other is.
  static void RegisterBalloonTemplate();
  // Shows the balloon with `text`; an empty text hides it.
  void SetBalloonText(const std::string& text);
  void SetBalloonActive(bool active);
  StandCharacterBalloonView* BalloonView() const { return _balloonView.get(); }

  engine::Ref<engine::Canvas> Canvas;
  std::vector<engine::Ref<engine::CanvasGroup>> CanvasGroups;
  std::vector<engine::Ref<engine::GraphicRaycaster>> GraphicRaycasterList;
  std::vector<engine::Ref<engine::Camera>> Cameras;
  std::vector<engine::Ref<engine::MeshRenderer>> FadeMeshRendererList;
  std::vector<engine::Ref<engine::ParticleSystemRenderer>> FadeParticleRendererList;
  // Parent of the balloon (the view's own transform when unset).
  engine::Ref<engine::Transform> _balloonRoot;
  std::function<void()> OnBalloonShowAllTextListener;

 private:
  engine::Steps FadeEnumerator(float to);
  float objectAlpha3d_ = 1;
  engine::Ref<StandCharacterBalloonView> _balloonView;
};

}  // namespace Ludra
