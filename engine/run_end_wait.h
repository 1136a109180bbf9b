#pragma once
// The end of a run waits for the background work still going: once the run's objects are
// destroyed and before the engine goes (its destructor), `wait` runs, so that none of a run's
// work goes on after it. The worker pool sets it when it is first used; unset: nothing to wait
// for.

namespace engine {

void SetRunEndWait(void (*wait)());

}  // namespace engine
