#include "client/screens/ludra_screen_view.h"

#include <memory>

#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

void LudraScreenView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Canvas);
  for (auto& g : CanvasGroups) map.Remap(g);
  for (auto& r : GraphicRaycasterList) map.Remap(r);
  for (auto& c : Cameras) map.Remap(c);
}

void LudraScreenView::SetAllObjectVisible(bool isVisible) {
  SetAllCanvasGroupActive(isVisible);
  SetAll3dObjectAlpha(isVisible ? 1.0f : 0.0f);
}

void LudraScreenView::SetAllCanvasGroupActive(bool isActive) {
  for (auto& g : CanvasGroups) {
    if (engine::CanvasGroup* p = g.get()) {
      p->SetAlpha(isActive ? 1.0f : 0.0f);
      p->SetBlocksRaycasts(isActive);
    }
  }
}

void LudraScreenView::SetAllCanvasGroupAlpha(float alpha) {
  for (auto& g : CanvasGroups)
    if (engine::CanvasGroup* p = g.get()) p->SetAlpha(alpha);
}

void LudraScreenView::SetCanvasGroupAlpha(int index, float alpha) {
  if (index < 0 || index >= static_cast<int>(CanvasGroups.size())) return;
  if (engine::CanvasGroup* p = CanvasGroups[index].get()) p->SetAlpha(alpha);
}

void LudraScreenView::SetAllCanvasRaycasterActive(bool active) {
  for (auto& r : GraphicRaycasterList)
    if (auto* p = r.get()) p->SetEnabled(active);
}

void LudraScreenView::SetCameraDepth(int index, float depth) {
  if (index < 0 || index >= static_cast<int>(Cameras.size())) return;
  if (engine::Camera* c = Cameras[index].get()) c->depth = depth;
}

void LudraScreenView::AlignCameraDepth(float baseDepth) {
  float depth = baseDepth;
  for (int i = 0; i < static_cast<int>(Cameras.size()); ++i) {
    SetCameraDepth(i, depth);
    depth += 0.1f;
  }
}

engine::Steps LudraScreenView::FadeInScreenEnumerator() { return FadeEnumerator(1.0f); }
engine::Steps LudraScreenView::FadeOutScreenEnumerator() { return FadeEnumerator(0.0f); }

engine::Steps LudraScreenView::FadeEnumerator(float to) {
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  for (auto& g : CanvasGroups)
    if (engine::CanvasGroup* p = g.get())
      seq.Insert(0, engine::tween::Fade(p, to, FadeDuration).SetEase(engine::tween::Ease::Linear));
  std::shared_ptr<engine::CustomYieldInstruction> wait = seq.WaitForCompletion();
  co_yield wait;
}

}  // namespace Ludra
