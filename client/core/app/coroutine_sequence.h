#pragma once
// Composing step sequences: a timeline of steps placed at start times followed by a tail run in
// turn (CoroutineSequence), start and stop helpers guarded against inactive owners, a
// hand-stepped list of sequences (TaskList), a real-time wait and animator-state waits.
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Zel::Common {

struct CoroutineExtensions {
  // With a live behaviour, starts on it; otherwise on the main-thread runner.
  static engine::Coroutine StartCoroutine(engine::Steps task, engine::MonoBehaviour* mono);
  // Stops a set reference on `mono` and clears it.
  static void StopCoroutine(engine::Coroutine& handle, engine::MonoBehaviour* mono);
  static void StopCoroutine(engine::Steps& enumerator, engine::MonoBehaviour* mono);
  // Starts only while the behaviour's own object is active itself (parents aside); otherwise
  // logs an error naming the object and returns no handle.
  static engine::Coroutine StartCoroutineSafeStateCall(engine::MonoBehaviour* monoBehaviour, engine::Steps enumerator);
};

class CoroutineSequence {
 public:
  explicit CoroutineSequence(engine::MonoBehaviour* owner);
  ~CoroutineSequence();
  CoroutineSequence(const CoroutineSequence&) = delete;
  CoroutineSequence& operator=(const CoroutineSequence&) = delete;

  CoroutineSequence& Insert(float atPosition, engine::Steps enumerator);
  CoroutineSequence& InsertCallback(float atPosition, std::function<void()> callback);
  // Pauses the tween now; the step plays it and waits for its completion.
  CoroutineSequence& InsertTween(float atPosition, engine::tween::Tween tween);
  CoroutineSequence& InsertSequence(float atPosition, std::shared_ptr<CoroutineSequence> sequence);
  CoroutineSequence& Append(engine::Steps enumerator);
  CoroutineSequence& AppendCallback(std::function<void()> callback);
  CoroutineSequence& AppendTween(engine::tween::Tween tween);
  CoroutineSequence& AppendSequence(std::shared_ptr<CoroutineSequence> sequence);
  // Waits `seconds` of scaled game time.
  CoroutineSequence& AppendInterval(float seconds);
  // Called once at the end of the run, or at once when already complete.
  CoroutineSequence& OnCompleted(std::function<void()> action);

  engine::Coroutine Play();
  // Stops the run and the children; complete, without the completion callbacks.
  void Stop();
  // As Stop, and forgets every step.
  void StopAndInitialize();
  bool IsComplete() const { return _isComplete; }

  // The run itself (what Play starts; a parent sequence runs a child through it).
  engine::Steps Run();

 private:
  struct CoroutineSequenceStep {
    float _atPosition = 0;
    engine::Steps Enumerator;
  };
  engine::Steps TimelineStep(float atPosition, engine::Steps step, std::shared_ptr<int> remaining);

  std::vector<CoroutineSequenceStep> _insertedEnumerators;
  std::vector<engine::Steps> _appendedEnumerators;
  std::vector<std::function<void()>> OnCompletedAction;
  engine::Ref<engine::MonoBehaviour> _owner;
  std::vector<engine::Coroutine> _coroutines;
  std::vector<std::shared_ptr<CoroutineSequence>> _sequences;
  bool _isComplete = false;
  // Tells a run still held by the engine that this object is gone.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
// The battle's directions call a step sequence a task or step sequence: the same type.
using TaskSequence = CoroutineSequence;
using StepSequence = CoroutineSequence;

// A list of sequences stepped by hand, all side by side or one after another.
class TaskList {
 public:
  explicit TaskList(bool isParallel) : _isParallel(isParallel) {}
  void Add(engine::Steps task) { _taskList.push_back(std::move(task)); }
  // Forgets the process and empties the list.
  void Clear();
  // Advances the process one step; whether it still runs.
  bool StartProcess();

 private:
  std::vector<engine::Steps> _taskList;
  bool _isParallel;
  bool _started = false;
  bool _ended = false;
  size_t _current = 0;
};

struct RealTimeWaitUtility {
  // Ends at the first frame at which the real time has reached its start plus `time`.
  static engine::Steps WaitForSecondsRealTime(float time);
};

}  // namespace Zel::Common
