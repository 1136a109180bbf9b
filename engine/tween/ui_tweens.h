#pragma once
// Tween shortcuts for UI parts: graphic colour and alpha (images and texts alike), canvas-group
// alpha, rich-text character spacing and layout-group spacing. Each tween's target is the component, so kills and queries by
// target find it, and it ends quietly once the component is destroyed.
#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class CanvasGroup;
class RichText;
class HorizontalOrVerticalLayoutGroup;
}  // namespace engine

namespace engine::tween {

Tween GraphicColor(Graphic* g, Color to, float duration);
// Only the alpha moves; the colour channels are read afresh at every step.
Tween Fade(Graphic* g, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);
// The text's characterSpacing (hundredths of the character size).
Tween CharacterSpacing(RichText* text, float to, float duration);
// The spacing between a layout group's children; they move in the next UI pass.
Tween LayoutSpacing(HorizontalOrVerticalLayoutGroup* group, float to, float duration);

}  // namespace engine::tween
