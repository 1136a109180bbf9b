/*
 * Builds a run out of two lists: inserted steps, each started as its own coroutine on the owner,
 * and appended steps, run in turn once a shared counter of unfinished inserted steps reaches zero.
 * Play starts Run on the owner, while a parent sequence takes the child's Run as one of its steps.
 * Completion callbacks come last, then the complete flag is set. The helpers above it choose where
 * a coroutine runs, and TaskList steps its sequences by direct calls without any owner.
 */
#include "client/core/app/coroutine_sequence.h"

#include "engine/game_object.h"
#include "client/core/log/debug_log.h"
#include "engine/rx/rx.h"
#include "engine/time.h"

namespace Zel::Common {

namespace {

engine::Steps CallbackStep(std::function<void()> callback) {
  if (callback) callback();
  co_return;
}

engine::Steps TweenStep(engine::tween::Tween tween) {
  tween.Play();
  auto wait = tween.WaitForCompletion();
  co_yield wait;
}

engine::Steps IntervalStep(float seconds) {
  engine::WaitForSeconds wait{seconds};
  co_yield wait;
}

// An owner counts as live only while it still has a game object.
bool Live(engine::MonoBehaviour* mono) { return mono && mono->gameObject(); }

}  // namespace

// ---- start and stop helpers -------------------------------------------------------------------

engine::Coroutine CoroutineExtensions::StartCoroutine(engine::Steps task, engine::MonoBehaviour* mono) {
  if (Live(mono)) return mono->StartCoroutine(std::move(task));
  return engine::rx::MainThreadDispatcher::StartCoroutine(std::move(task));
}

void CoroutineExtensions::StopCoroutine(engine::Coroutine& handle, engine::MonoBehaviour* mono) {
  if (!handle) return;
  if (Live(mono)) mono->StopCoroutine(handle);
  // The handle is cleared even when the owner is gone, so a second call returns at the first
  // check.
  handle = engine::Coroutine();
}

void CoroutineExtensions::StopCoroutine(engine::Steps& enumerator, engine::MonoBehaviour* mono) {
  if (!enumerator.Valid()) return;
  if (Live(mono)) mono->StopCoroutine(enumerator);
  enumerator = engine::Steps();
}

engine::Coroutine CoroutineExtensions::StartCoroutineSafeStateCall(engine::MonoBehaviour* monoBehaviour,
                                                                   engine::Steps enumerator) {
  if (!Live(monoBehaviour)) {
    DebugLog::LogError("A step sequence was started on a destroyed behaviour.");
    return {};
  }
  engine::GameObject* go = monoBehaviour->gameObject();
  if (!go->activeSelf()) {
    DebugLog::LogError("A step sequence cannot start on the inactive object \"" + go->name() + "\".", go);
    return {};
  }
  return monoBehaviour->StartCoroutine(std::move(enumerator));
}

// ---- sequence composer ------------------------------------------------------------------------

CoroutineSequence::CoroutineSequence(engine::MonoBehaviour* owner) : _owner(owner) {}

// Clearing the flag also reaches a run that is not in _coroutines, such as one a parent started
// through Run.
CoroutineSequence::~CoroutineSequence() {
  *_alive = false;
  if (engine::MonoBehaviour* owner = _owner.get())
    for (auto& c : _coroutines) owner->StopCoroutine(c);
}

CoroutineSequence& CoroutineSequence::Insert(float atPosition, engine::Steps enumerator) {
  _insertedEnumerators.push_back({atPosition, std::move(enumerator)});
  return *this;
}

CoroutineSequence& CoroutineSequence::InsertCallback(float atPosition, std::function<void()> callback) {
  return Insert(atPosition, CallbackStep(std::move(callback)));
}

CoroutineSequence& CoroutineSequence::InsertTween(float atPosition, engine::tween::Tween tween) {
  // Holds the tween still until TweenStep plays it; a running tween would use up its time before
  // its position is reached.
  tween.Pause();
  return Insert(atPosition, TweenStep(std::move(tween)));
}

CoroutineSequence& CoroutineSequence::InsertSequence(float atPosition, std::shared_ptr<CoroutineSequence> sequence) {
  // The child's Run reads the child's members, so the shared pointer keeps the child alive and
  // lets Stop reach it. The child must not be null.
  _sequences.push_back(sequence);
  return Insert(atPosition, sequence->Run());
}

CoroutineSequence& CoroutineSequence::Append(engine::Steps enumerator) {
  _appendedEnumerators.push_back(std::move(enumerator));
  return *this;
}

CoroutineSequence& CoroutineSequence::AppendCallback(std::function<void()> callback) {
  return Append(CallbackStep(std::move(callback)));
}

CoroutineSequence& CoroutineSequence::AppendTween(engine::tween::Tween tween) {
  tween.Pause();
  return Append(TweenStep(std::move(tween)));
}

CoroutineSequence& CoroutineSequence::AppendSequence(std::shared_ptr<CoroutineSequence> sequence) {
  _sequences.push_back(sequence);
  return Append(sequence->Run());
}

CoroutineSequence& CoroutineSequence::AppendInterval(float seconds) { return Append(IntervalStep(seconds)); }

CoroutineSequence& CoroutineSequence::OnCompleted(std::function<void()> action) {
  if (!action) return *this;
  // Stop sets the flag too, so an action added after a stop runs at once. An action run here is
  // not stored for a later Play.
  if (_isComplete)
    action();
  else
    OnCompletedAction.push_back(std::move(action));
  return *this;
}

engine::Coroutine CoroutineSequence::Play() {
  // Reset before the start, because a run without waits can finish inside the start call and set
  // the flag itself.
  _isComplete = false;
  engine::Coroutine handle = CoroutineExtensions::StartCoroutineSafeStateCall(_owner.get(), Run());
  if (handle) _coroutines.push_back(handle);
  return handle;
}

engine::Steps CoroutineSequence::TimelineStep(float atPosition, engine::Steps step, std::shared_ptr<int> remaining) {
  // A position of zero or below skips the wait, so the step begins in the frame in which the run
  // starts.
  if (atPosition > 0) {
    engine::WaitForSeconds wait{atPosition};
    co_yield wait;
  }
  co_yield step;
  // Reached only after the step has run to its end, which is what lets Run go on to the tail.
  --*remaining;
}

engine::Steps CoroutineSequence::Run() {
  // The coroutine holds its own reference to the flag, so it can still be read after the sequence
  // is destroyed.
  std::shared_ptr<bool> alive = _alive;
  // The full count is set before any step starts, since a step at 0 may finish during its start.
  // Two such steps take it from 2 to 0, and the tail follows without a yield.
  auto remaining = std::make_shared<int>(static_cast<int>(_insertedEnumerators.size()));
  engine::MonoBehaviour* owner = _owner.get();
  if (!owner) co_return;
  for (auto& s : _insertedEnumerators)
    _coroutines.push_back(owner->StartCoroutine(TimelineStep(s._atPosition, s.Enumerator, remaining)));
  while (*remaining >= 1) co_yield nullptr;
  // Checked before any member is read again, as the sequence may have been destroyed during the
  // wait.
  if (!*alive) co_return;
  // Iterates a copy because a step may append to the list or clear it through StopAndInitialize;
  // steps appended from here on are not part of this run.
  const std::vector<engine::Steps> tail = _appendedEnumerators;
  for (const engine::Steps& step : tail) {
    co_yield step;
    if (!*alive) co_return;
  }
  // Copied because a callback may call OnCompleted, which still appends to the list while the flag
  // is false.
  const auto callbacks = OnCompletedAction;
  for (const auto& cb : callbacks)
    if (cb) cb();
  _isComplete = true;
}

void CoroutineSequence::Stop() {
  if (engine::MonoBehaviour* owner = _owner.get())
    for (auto& c : _coroutines) owner->StopCoroutine(c);
  // A child started through Run keeps its inserted steps' coroutines in its own list, so the child
  // has to stop them itself.
  for (auto& child : _sequences) child->Stop();
  _coroutines.clear();
  _sequences.clear();
  _isComplete = true;
}

void CoroutineSequence::StopAndInitialize() {
  if (engine::MonoBehaviour* owner = _owner.get()) {
    for (auto& c : _coroutines) owner->StopCoroutine(c);
    // Stops the steps themselves as well as the coroutines that wrap them. OnCompletedAction is
    // kept, so its actions also apply to a later run.
    for (auto& s : _insertedEnumerators) owner->StopCoroutine(s.Enumerator);
    for (auto& s : _appendedEnumerators) owner->StopCoroutine(s);
  }
  for (auto& child : _sequences) child->Stop();
  _coroutines.clear();
  _sequences.clear();
  _insertedEnumerators.clear();
  _appendedEnumerators.clear();
  _isComplete = true;
}

// ---- task list --------------------------------------------------------------------------------

void TaskList::Clear() {
  _taskList.clear();
  _started = false;
  _ended = false;
  _current = 0;
}

bool TaskList::StartProcess() {
  // Once ended, the list stays ended until Clear, even if a task is added.
  if (_ended) return false;
  _started = true;
  if (_isParallel) {
    bool any = false;
    // Each unfinished task advances once per call; the loop does not stop at the first that still
    // runs.
    for (auto& task : _taskList)
      if (task.Valid() && !task.Done() && task.MoveNext()) any = true;
    if (!any) _ended = true;
    return any;
  }
  while (_current < _taskList.size()) {
    engine::Steps& task = _taskList[_current];
    // A task that finishes here hands over to the next one within the same call, so no step is
    // lost between tasks.
    if (task.Valid() && !task.Done() && task.MoveNext()) return true;
    ++_current;
  }
  _ended = true;
  return false;
}

// ---- real-time wait ---------------------------------------------------------------------------

engine::Steps RealTimeWaitUtility::WaitForSecondsRealTime(float time) {
  // Kept in double because a float near 100000 s can only step by about 0.008 s.
  const double end = engine::Time::realtimeSinceStartupAsDouble() + time;
  while (engine::Time::realtimeSinceStartupAsDouble() < end) co_yield nullptr;
}

}  // namespace Zel::Common
