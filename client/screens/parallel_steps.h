#pragma once
// Runs several step sequences side by side on one host behaviour and ends when the last of them
// has ended; each may start after a delay in seconds. A host destroyed on the way ends the wait.
#include <memory>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Ludra {

struct TimedSteps {
  float at = 0;
  engine::Steps steps;
};

engine::Steps RunParallel(engine::MonoBehaviour* host, std::vector<TimedSteps> routines);

// Steps placed at positions (seconds from the start) of one sequence on a host behaviour; steps
// at the same position run side by side. `Play` hands the placed steps to `RunParallel` and gives
// the step that ends when every placed one has ended (at once with none placed).
class ActionSequence {
 public:
  explicit ActionSequence(engine::MonoBehaviour* host) : host_(host) {}
  ActionSequence& Insert(float position, engine::Steps steps) {
    routines_.push_back({position, std::move(steps)});
    return *this;
  }
  engine::Steps Play() { return RunParallel(host_, std::move(routines_)); }

 private:
  engine::MonoBehaviour* host_;
  std::vector<TimedSteps> routines_;
};

// Ends when the tween completes or is killed.
engine::Steps WaitTween(engine::tween::Tween tween);

}  // namespace Ludra
