/*
 * Each routine runs as its own coroutine on the host and lowers a shared count when it ends; the
 * caller's step waits for that count to reach zero.
 */
#include "client/screens/parallel_steps.h"

namespace Ludra {
namespace {

engine::Steps Delayed(float at, engine::Steps steps, std::shared_ptr<int> running) {
  if (at > 0) co_yield engine::WaitForSeconds{at};
  if (steps.Valid()) co_yield steps;
  --*running;
}

}  // namespace

engine::Steps RunParallel(engine::MonoBehaviour* host, std::vector<TimedSteps> routines) {
  engine::Ref<engine::MonoBehaviour> h = host;
  auto running = std::make_shared<int>(0);
  for (auto& r : routines) {
    // An empty step without a delay adds nothing to wait for; one placed at 2 seconds still holds
    // the wait open that long.
    if (!r.steps.Valid() && r.at <= 0) continue;
    ++*running;
    host->StartCoroutine(Delayed(r.at, std::move(r.steps), running));
  }
  engine::WaitUntil done{[h, running] { return !h || !h->isActiveAndEnabled() || *running <= 0; }};
  co_yield done;
}

engine::Steps WaitTween(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}

}  // namespace Ludra
