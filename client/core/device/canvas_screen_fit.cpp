/*
 * Finds or adds the scaler on a canvas object and sets it for the 1920 x 1080 layout.
 */
#include "client/core/device/canvas_screen_fit.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace Ludra {

engine::CanvasScaler* CanvasScreenFit::Add(engine::GameObject* canvasObject) {
  if (!canvasObject) return nullptr;
  auto* scaler = canvasObject->GetComponent<engine::CanvasScaler>();
  if (!scaler) scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kLayoutWidth, kLayoutHeight};
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  // Called once the settings above are in place; on a 1138 x 641 screen, Expand takes 1138 / 1920
  // = 0.5927 over 641 / 1080 = 0.5935.
  scaler->Handle();
  return scaler;
}

}  // namespace Ludra
