/*
 * Builds tweens for the colour, alpha and spacing of UI components. Getter and setter capture a
 * Ref instead of the raw pointer and look the component up at each step, so once it is gone reads
 * give a default and writes are skipped. Float properties share one template that takes the
 * accessors as member pointers. The component is also set as the tween's target, so the tween can
 * be found or killed through it.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace engine::tween {

namespace {
// A float property of a component, read and written through the component while it lives.
template <class T>
Tween FloatProperty(T* obj, float (T::*get)() const, void (T::*set)(float), float end, float duration) {
  // Null gives an empty handle, and no tween is made.
  if (!obj) return Tween();
  Ref<T> ref(obj);
  return To(
             [ref, get]() -> float {
               T* p = ref.get();
               return p ? (p->*get)() : 0.0f;
             },
             [ref, set](float v) {
               if (T* p = ref.get()) (p->*set)(v);
             },
             end, duration)
      .SetTarget(static_cast<const Object*>(obj));
}
}  // namespace

Tween GraphicColor(Graphic* g, Color to, float duration) {
  if (!g) return Tween();
  Ref<Graphic> ref(g);
  return To(
             [ref]() -> Color {
               Graphic* p = ref.get();
               return p ? p->color() : Color{};
             },
             [ref](Color c) {
               if (Graphic* p = ref.get()) p->SetColor(c);
             },
             to, duration)
      .SetTarget(static_cast<const Object*>(g));
}

Tween Fade(Graphic* g, float alpha, float duration) {
  if (!g) return Tween();
  Ref<Graphic> ref(g);
  // Animates alpha alone: the other channels are read again at each step, so a colour set during
  // the fade is kept.
  return ToAlpha(
             [ref]() -> Color {
               Graphic* p = ref.get();
               return p ? p->color() : Color{};
             },
             [ref](Color c) {
               if (Graphic* p = ref.get()) p->SetColor(c);
             },
             alpha, duration)
      .SetTarget(static_cast<const Object*>(g));
}

Tween Fade(CanvasGroup* group, float alpha, float duration) {
  return FloatProperty(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween CharacterSpacing(RichText* text, float to, float duration) {
  return FloatProperty(text, &RichText::characterSpacing, &RichText::SetCharacterSpacing, to, duration);
}

Tween LayoutSpacing(HorizontalOrVerticalLayoutGroup* group, float to, float duration) {
  return FloatProperty(group, &HorizontalOrVerticalLayoutGroup::spacing, &HorizontalOrVerticalLayoutGroup::SetSpacing, to,
                       duration);
}

}  // namespace engine::tween
