#pragma once
// How the game's canvases meet the screen. Every screen, popup, header, footer and overlay is laid
// out on a 1920 x 1080 canvas; a lower graphics quality renders the client at a smaller size
// (1138 x 641, 800 x 450 from a 1920 x 1080 start), and a device may have another shape. The root
// canvas of each template therefore scales with the screen size so that the whole layout fits
// (`Expand`: the smaller of the width's and the height's ratio), and every control stays on the
// screen and under the player's finger whatever the resolution.
namespace engine {
class CanvasScaler;
class GameObject;
}  // namespace engine

namespace Ludra {

struct CanvasScreenFit {
  static constexpr float kLayoutWidth = 1920;
  static constexpr float kLayoutHeight = 1080;

  // Gives the canvas on `canvasObject` the game's scaling (a scaler already there is set anew);
  // null for a null object. Nested canvases take their root's scale, so a template that may also
  // be placed inside another canvas loses nothing by having it.
  static engine::CanvasScaler* Add(engine::GameObject* canvasObject);
};

}  // namespace Ludra
