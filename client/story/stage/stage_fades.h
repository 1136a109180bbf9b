#pragma once
// Fades of the stage views: a tween of an alpha from a start to an end value, and a routine that
// waits for it frame by frame. The routines yield only single frames, so they serve both the
// engine's runner and a block player stepping them by hand (MoveNext).
#include <functional>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Zel::Adventure::StageFades {

// Steps `inner` to its end, one frame per step it takes.
#define LUDRA_STAGE_RUN(inner)                                                         \
  for (auto stage_run_ = (inner); stage_run_.MoveNext();) co_yield engine::NextFrame { \
    }

// Waits until the tween completes or is killed (its target destroyed included); `completed`,
// when given, turns true only on completion.
engine::Steps WaitTween(engine::tween::Tween tween, std::shared_ptr<bool> completed = nullptr);
// Alpha of `graphic` from `from` to `to` during `time` (tweening default ease), colour kept.
engine::tween::Tween GraphicAlpha(engine::Graphic* graphic, float from, float to, float time);
// Alpha of `group` from its current value to `to` during `time`, eased by the curve `ease` when given.
engine::tween::Tween GroupAlpha(engine::CanvasGroup* group, float to, float time, const engine::AnimationCurve* ease = nullptr);

}  // namespace Zel::Adventure::StageFades
