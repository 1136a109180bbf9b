/*
 * Builds the alpha tweens and the routine that waits for one; weak points are targets destroyed in
 * mid-fade, so the setters test their reference on every update.
 */
#include "client/story/stage/stage_fades.h"

#include <memory>

#include "engine/object.h"

namespace Zel::Adventure::StageFades {

// A killed tween does not set the flag, so without the IsActive test the wait would never end. A
// caller that passes `completed` can tell the two endings apart.
engine::Steps WaitTween(engine::tween::Tween tween, std::shared_ptr<bool> completed) {
  // The flag outlives this routine: the tween may complete after the routine was dropped.
  auto done = completed ? completed : std::make_shared<bool>(false);
  tween.OnComplete([done] { *done = true; });
  while (!*done && tween.IsActive()) co_yield engine::NextFrame{};
}

engine::tween::Tween GraphicAlpha(engine::Graphic* graphic, float from, float to, float time) {
  engine::Ref<engine::Graphic> ref(graphic);
  // Reads the colour anew on each update, so a change to red, green or blue during the fade is
  // kept.
  auto set = [ref](float a) {
    if (!ref) return;
    engine::Color c = ref->color();
    c.a = a;
    ref->SetColor(c);
  };
  return engine::tween::FromTo(from, to, set, time).SetTarget(static_cast<const engine::Object*>(graphic));
}

engine::tween::Tween GroupAlpha(engine::CanvasGroup* group, float to, float time, const engine::AnimationCurve* ease) {
  engine::Ref<engine::CanvasGroup> ref(group);
  auto tween = engine::tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                                 [ref](float a) {
                                   if (ref) ref->SetAlpha(a);
                                 },
                                 to, time)
                   .SetTarget(static_cast<const engine::Object*>(group));
  // Without a curve the tween keeps its default ease.
  if (ease) tween.SetEase(*ease);
  return tween;
}

}  // namespace Zel::Adventure::StageFades
