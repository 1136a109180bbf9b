#pragma once
// Tween shortcuts for UI parts: graphic colour and alpha (images and texts alike) and canvas-group
// alpha. Each tween's target is the component, so kills and queries by target find it, and it
// ends quietly once the component is destroyed.
#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
class CanvasGroup;
}  // namespace engine

namespace engine::tween {

Tween GraphicColor(Graphic* g, Color to, float duration);
// Only the alpha moves; the colour channels are read afresh at every step.
Tween Fade(Graphic* g, float alpha, float duration);
Tween Fade(CanvasGroup* group, float alpha, float duration);

}  // namespace engine::tween
