/*
 * Runs a step sequence on a given behaviour or on the engine's own runner, and empties the
 * caller's handle when it is stopped.
 */
#include "client/core/app/task_extensions.h"

#include "engine/engine.h"

namespace Zel::Common {

engine::Coroutine TaskExtensions::StartTask(engine::Steps task, engine::MonoBehaviour* mono) {
  if (mono) return mono->StartCoroutine(std::move(task));
  return engine::Engine::Current().StartDetached(std::move(task));
}

void TaskExtensions::StopTask(engine::Coroutine& running, engine::MonoBehaviour* mono) {
  if (!running) return;
  if (mono) mono->StopCoroutine(running);
  running = {};
}

}  // namespace Zel::Common
