#include "engine/tween/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::tween {

Tween GraphicColor(Graphic* g, Color to, float duration) {
  if (!g) return Tween();
  Ref<Graphic> ref(g);
  return To([ref]() -> Color { Graphic* p = ref.get(); return p ? p->color() : Color{}; },
            [ref](Color c) { if (Graphic* p = ref.get()) p->SetColor(c); }, to, duration)
      .SetTarget(static_cast<const Object*>(g));
}

Tween Fade(Graphic* g, float alpha, float duration) {
  if (!g) return Tween();
  Ref<Graphic> ref(g);
  return ToAlpha([ref]() -> Color { Graphic* p = ref.get(); return p ? p->color() : Color{}; },
                 [ref](Color c) { if (Graphic* p = ref.get()) p->SetColor(c); }, alpha, duration)
      .SetTarget(static_cast<const Object*>(g));
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return Tween();
  Ref<CanvasGroup> ref(group);
  return To([ref]() -> float { CanvasGroup* p = ref.get(); return p ? p->alpha() : 0.0f; },
            [ref](float a) { if (CanvasGroup* p = ref.get()) p->SetAlpha(a); }, alpha, duration)
      .SetTarget(static_cast<const Object*>(group));
}

}  // namespace engine::tween
