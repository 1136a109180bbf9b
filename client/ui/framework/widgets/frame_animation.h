#pragma once
// The framed-window animation shared by game popups and screen panels: four frame parts, a
// background and an inner canvas group grow from a thin bar (100 x 5) to full size when shown
// and shrink back when hidden, with the times and curves of UiAnimationManager's popup data.
#include <array>
#include <functional>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace Ludra {

struct FrameAnimation {
  static constexpr int PopupFrameMax = 4;
  static constexpr float OpenFrameWidth = 100;
  static constexpr float OpenFrameHeight = 5;
  // Frame parts are the rect transforms (the root included) named this prefix followed by
  // their index 0-3; a later one with the same index replaces an earlier one.
  static constexpr const char* kFramePartsPrefix = "FrameParts";

  using Frames = std::array<engine::Ref<engine::RectTransform>, PopupFrameMax>;
  using FrameTweens = std::array<engine::tween::Tween, PopupFrameMax>;

  // What is animated: the full sizes and the parts (any may be missing).
  struct Targets {
    engine::RectTransform* background = nullptr;
    float backgroundWidth = 0;   // full width
    float backgroundHeight = 0;  // full (extended) height
    const Frames* frames = nullptr;
    float frameWidth = 0;  // full width of a frame part
    engine::CanvasGroup* inner = nullptr;
  };
  struct Tweens {
    engine::tween::Tween& backgroundWidth;
    engine::tween::Tween& backgroundHeight;
    FrameTweens& frames;
    engine::tween::Tween& inner;
  };

  // Returns how many of the four parts were found.
  static int FindFrameParts(engine::GameObject* root, Frames& out);
  // Full or collapsed sizes (the canvas groups are left to the caller).
  static void SetSizes(const Targets& t, bool full);
  // An open completes when the inner fade ends, a close when the background width ends; a
  // missing part that would end it completes the animation at once.
  static void Start(const Targets& t, Tweens tw, bool isOpen, std::function<void()> complete);
  static void Stop(Tweens tw);
};

}  // namespace Ludra
