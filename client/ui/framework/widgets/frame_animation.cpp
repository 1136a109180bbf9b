/*
 * Finds the frame parts of a window by name, sets their sizes at once, or tweens them between the
 * thin bar and full size. The functions keep no state: the caller owns the targets and the tween
 * handles and passes both in. Start writes new handles without killing old ones, so an animation
 * still running has to go through Stop first.
 */
#include "client/ui/framework/widgets/frame_animation.h"

#include <charconv>
#include <string>

#include "client/core/util/action_extensions.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace tw = engine::tween;
using Axis = engine::RectTransform::Axis;

// Slots without a match are left as they were, and the count covers every filled slot, including
// those filled before the call.
int FrameAnimation::FindFrameParts(engine::GameObject* root, Frames& out) {
  const std::string prefix = kFramePartsPrefix;
  for (engine::RectTransform* r : root->GetComponentsInChildren<engine::RectTransform>(true)) {
    const std::string& n = r->gameObject()->name();
    if (n.rfind(prefix, 0) != 0) continue;
    int index = -1;
    const char* last = n.data() + n.size();
    auto res = std::from_chars(n.data() + prefix.size(), last, index);
    // The whole rest of the name must be a number in range: "FrameParts2" gives 2, while
    // "FrameParts", "FrameParts2a" and "FrameParts4" are skipped.
    if (res.ec != std::errc() || res.ptr != last || index < 0 || index >= PopupFrameMax) continue;
    out[static_cast<size_t>(index)] = r;
  }
  int found = 0;
  for (auto& f : out) found += f ? 1 : 0;
  return found;
}

void FrameAnimation::SetSizes(const Targets& t, bool full) {
  if (t.background) {
    t.background->SetSizeWithCurrentAnchors(Axis::Horizontal, full ? t.backgroundWidth : OpenFrameWidth);
    t.background->SetSizeWithCurrentAnchors(Axis::Vertical, full ? t.backgroundHeight : OpenFrameHeight);
  }
  if (t.frames)
    for (auto& f : *t.frames)
      if (f) f->SetSizeWithCurrentAnchors(Axis::Horizontal, full ? t.frameWidth : OpenFrameWidth);
}

// Tweens is passed by value but holds references, so clearing its members empties the caller's own
// handles.
void FrameAnimation::Stop(Tweens t) {
  TweenSequenceFactory::KillSafe(t.backgroundWidth);
  TweenSequenceFactory::KillSafe(t.backgroundHeight);
  for (auto& f : t.frames) TweenSequenceFactory::KillSafe(f);
  TweenSequenceFactory::KillSafe(t.inner);
  t.backgroundWidth = t.backgroundHeight = t.inner = {};
  for (auto& f : t.frames) f = {};
}

void FrameAnimation::Start(const Targets& t, Tweens out, bool isOpen, std::function<void()> complete) {
  static const UiAnimationPopupData kDefaults;
  const UiAnimationManager* manager = UiAnimationManager::Instance();  // none without its template
  const UiAnimationPopupData& d = manager ? manager->PopupData : kDefaults;
  // On closing, the frames and the background width wait for this delay while the inner fade
  // starts at once.
  float frameDelay = isOpen ? 0 : d.FrameCloseDelayTime;
  if (t.frames)
    for (size_t i = 0; i < t.frames->size(); ++i) {
      engine::RectTransform* f = (*t.frames)[i].get();
      if (!f) continue;
      out.frames[i] = tw::Width(f, isOpen ? t.frameWidth : OpenFrameWidth, d.FrameAnimationTime)
                          .SetDelay(frameDelay)
                          .SetEase(d.FrameAnimationCurve);
    }
  if (t.background) {
    out.backgroundWidth = tw::Width(t.background, isOpen ? t.backgroundWidth : OpenFrameWidth, d.BackgroundWidthAnimationTime)
                              .SetDelay(frameDelay)
                              .SetEase(d.BackgroundWidthAnimationCurve);
    out.backgroundHeight =
        tw::Height(t.background, isOpen ? t.backgroundHeight : OpenFrameHeight, d.BackgroundHeightAnimationTime)
            .SetDelay(isOpen ? d.BackgroundHeightOpenDelayTime : d.BackgroundHeightCloseDelayTime)
            .SetEase(d.BackgroundHeightAnimationCurve);
    // Only a close ends here; an open waits for the inner fade.
    if (!isOpen) out.backgroundWidth.OnComplete([complete] { Zel::Common::SafeCall(complete); });
  }
  // The callback holds this reference instead of the raw pointer, so a group destroyed during the
  // fade is seen as null.
  engine::Ref<engine::CanvasGroup> inner(t.inner);
  if (inner) {
    out.inner = tw::Fade(inner.get(), isOpen ? 1.0f : 0.0f, d.InnerAlphaAnimationTime)
                    .SetDelay(isOpen ? d.InnerOpenDelayTime : 0)
                    .SetEase(d.InnerAlphaAnimationCurve)
                    .OnComplete([inner, isOpen, complete] {
                      // Runs in both directions, but on a close it does not report completion,
                      // which belongs to the background width.
                      if (inner) CanvasGroupUtility::SetCanvasGroupActive(inner.get(), isOpen);
                      if (isOpen) Zel::Common::SafeCall(complete);
                    });
  }
  // Covers the case where no tween carries the callback. An open without an inner group completes
  // here, before Start returns, although the frame and background tweens are still running.
  if ((isOpen && !inner) || (!isOpen && !t.background)) Zel::Common::SafeCall(complete);
}

}  // namespace Ludra
