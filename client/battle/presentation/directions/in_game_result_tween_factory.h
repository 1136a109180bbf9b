#pragma once
// How every group of the battle result screens enters and leaves: sliding in from the right while
// fading in, sliding out to the left while fading out, tuned by the UI animation manager's
// `InGameResultAnimationData` (its defaults without a manager).
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace Ludra {

struct InGameResultTweenFactory {
  // The reference screen width: groups are placed at this local x before they show, and leave to
  // its negative.
  static constexpr float ReferenceScreenWidth = 1334;
  // The local x to `positionX` and the alpha from the first alpha to 1, together.
  static engine::tween::Sequence CreateInGameShowSequence(engine::Transform* transform, engine::CanvasGroup* group,
                                                          float positionX);
  // The local x to minus the screen width and the alpha to the first alpha, then 0, together.
  static engine::tween::Sequence CreateInGameHideSequence(engine::Transform* transform, engine::CanvasGroup* group);
  static engine::tween::Sequence CreateInGameShowSequence(const InGameResultAnimationDataScriptableObject& data,
                                                          engine::Transform* transform, engine::CanvasGroup* group,
                                                          float positionX);
  static engine::tween::Sequence CreateInGameHideSequence(const InGameResultAnimationDataScriptableObject& data,
                                                          engine::Transform* transform, engine::CanvasGroup* group);
  static const InGameResultAnimationDataScriptableObject& Data();
};

}  // namespace Ludra
