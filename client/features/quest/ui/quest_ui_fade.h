#pragma once
// The fade of a quest screen's whole UI: its canvas group's alpha tweened, then the group made
// active (taps taken) or inactive (taps passed through) at the end.
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/object.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// By value: the step runs on later frames.
inline engine::Steps QuestUiFadeEnumerator(engine::Ref<engine::CanvasGroup> group, float to, float time) {
  if (!group) co_return;
  auto fade = engine::tween::Fade(group.get(), to, time).OnComplete([group, to] {
    if (group) CanvasGroupUtility::SetCanvasGroupActive(group.get(), to > 0);
  });
  auto done = fade.WaitForCompletion();
  co_yield done;
}

}  // namespace Ludra
