#pragma once
// Runs several step sequences side by side on one host behaviour and ends when the last of them
// has ended; each may start after a delay in seconds. A host destroyed on the way ends the wait.
#include <memory>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Ludra {

struct TimedSteps {
  float at = 0;
  engine::Steps steps;
};

engine::Steps RunParallel(engine::MonoBehaviour* host, std::vector<TimedSteps> routines);

// Ends when the tween completes or is killed.
engine::Steps WaitTween(engine::tween::Tween tween);

}  // namespace Ludra
