#pragma once
// Step sequences started for a behaviour, with a host that outlives every behaviour: a sequence
// started for no behaviour runs on the engine's own runner (detached), so it goes on whatever
// screen or battle object is destroyed meanwhile.
#include "engine/game_object.h"
#include "engine/steps.h"

namespace Zel::Common {

struct TaskExtensions {
  // Starts `task` on `mono`, or on the engine's runner when there is no behaviour; the running
  // sequence.
  static engine::Coroutine StartTask(engine::Steps task, engine::MonoBehaviour* mono = nullptr);
  // Stops `running` on `mono` when it is set, and clears it.
  static void StopTask(engine::Coroutine& running, engine::MonoBehaviour* mono);
};

}  // namespace Zel::Common
