/*
 * Runs step sequences, which are C++ coroutines whose yielded values say what to wait for.
 * Starting one creates a shared state, lists it with both the engine and its owner, and runs it at
 * once up to its first wait. Resume drives a stack of nested sequences until one yields a real
 * wait; RunCoroutines polls those waits once a frame, while end-of-frame waits have their own
 * list. Finish releases everything a state holds and resumes the sequences waiting on it. Stopping
 * a sequence from inside itself only sets a flag, which Resume acts on at the next yield.
 */
#include <algorithm>

#include "engine/internal.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

// ----------------------------------------------------------------------------- Steps

bool Steps::MoveNext() {
  if (!frame_ || !frame_->handle || frame_->handle.done()) return false;
  auto h = frame_->handle;
  h.resume();
  if (h.promise().error) {
    auto e = h.promise().error;
    // Cleared before rethrowing, so one failure is reported once and not again on a later call.
    h.promise().error = nullptr;
    std::rethrow_exception(e);
  }
  return !h.done();
}

// The reference points into the coroutine frame, so it holds only until the sequence moves on or
// its frame goes. An empty sequence yields the shared default value.
const YieldValue& Steps::Current() const {
  static const YieldValue none;
  if (!frame_ || !frame_->handle) return none;
  return frame_->handle.promise().current;
}

bool Steps::Done() const { return !frame_ || !frame_->handle || frame_->handle.done(); }

Steps Steps::Empty() { co_return; }

bool Coroutine::IsRunning() const { return state_ && !state_->done; }

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
  if (!cb) return;
  // An operation that is already done calls back at once, inside this call, so a late subscriber
  // is not left waiting.
  if (done_)
    cb(*this);
  else
    completed_.push_back(std::move(cb));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // done_ is already set and the list is moved out, so a callback that subscribes again is called
  // directly and cannot disturb this loop.
  auto cbs = std::move(completed_);
  completed_.clear();
  for (auto& cb : cbs) cb(*this);
}

// ----------------------------------------------------------------------------- runner

Coroutine Engine::Impl::Start(MonoBehaviour* owner, Steps steps) {
  if (!steps.Valid()) return {};
  auto s = std::make_shared<CoroutineState>();
  if (owner) {
    s->owner_ref.Reset(owner);
    s->owner_name = owner->name();
    auto& list = owner->state_.coroutines;
    // Finish does not touch the owner's list, so finished entries are dropped here, whenever the
    // owner starts another sequence.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return c->done; }), list.end());
    list.push_back(s);
  }
  // The root stays behind for StopCoroutine(const Steps&) to compare with, since the stack changes
  // as sequences nest and end.
  s->root = steps;
  s->stack.push_back(std::move(steps));
  coroutines.push_back(s);
  // The first step runs before Start returns, so the returned handle may already be done.
  Resume(s);
  return Coroutine(s);
}

void Engine::Impl::Finish(const std::shared_ptr<CoroutineState>& s) {
  s->done = true;
  s->wait = CoroutineState::Wait::None;
  s->stack.clear();
  s->root = Steps{};  // a finished routine's frame goes unless its caller kept the routine
  s->predicate = nullptr;
  s->custom.reset();
  s->async.reset();
  s->waiting_on.reset();
  // Moved out first, because a resumed waiter runs arbitrary steps. The checks below skip waiters
  // that were destroyed, stopped or have since moved on to another wait.
  auto waiters = std::move(s->waiters);
  s->waiters.clear();
  for (auto& w : waiters) {
    auto ws = w.lock();
    if (ws && !ws->done && !ws->running && ws->wait == CoroutineState::Wait::Handle && ws->waiting_on == s) Resume(ws);
  }
}

void Engine::Impl::Stop(const std::shared_ptr<CoroutineState>& s) {
  if (s->done) return;
  s->stop_requested = true;
  // A running sequence cannot have its frame released under it. The flag makes Resume finish it
  // once the current step returns.
  if (!s->running) Finish(s);
}

void Engine::Impl::Resume(const std::shared_ptr<CoroutineState>& s) {
  using W = CoroutineState::Wait;
  // The running check stops a sequence from being resumed again by its own step.
  if (s->done || s->running) return;
  s->running = true;
  s->wait = W::None;
  s->predicate = nullptr;
  s->custom.reset();
  s->async.reset();
  s->waiting_on.reset();
  bool finished = false;
  while (true) {
    Steps& top = s->stack.back();
    bool alive = false;
    try {
      // An exception from a nested sequence ends the whole stack; the enclosing sequences are not
      // resumed to handle it.
      alive = top.MoveNext();
    } catch (const std::exception& e) {
      Object* ctx = s->owner_ref.get();
      logger.Log(LogType::Exception, std::string("step sequence of '") + s->owner_name + "' ended by an exception: " + e.what(),
                 ctx);
      finished = true;
      break;
    } catch (...) {
      logger.Log(LogType::Exception, "step sequence of '" + s->owner_name + "' ended by an exception", s->owner_ref.get());
      finished = true;
      break;
    }
    if (s->stop_requested) {
      finished = true;
      break;
    }
    if (!alive) {
      s->stack.pop_back();
      if (s->stack.empty()) {
        finished = true;
        break;
      }
      continue;  // the enclosing sequence resumes in the same frame
    }
    const auto& v = top.Current().value;
    // RunCoroutines skips states whose wait_frame is the current frame, so a wait begun in frame
    // 10 is first polled in frame 11.
    s->wait_frame = frame_count;
    if (auto* nested = std::get_if<Steps>(&v)) {
      if (!nested->Valid()) {
        s->wait = W::Frame;
        break;
      }
      s->stack.push_back(*nested);
      continue;  // the nested sequence's first step runs now
    }
    if (auto* wu = std::get_if<WaitUntil>(&v)) {
      // A condition that already holds costs no frame: the loop goes straight on to the next step.
      if (!wu->predicate || wu->predicate()) continue;
      s->wait = W::Until;
      s->predicate = wu->predicate;
      break;
    }
    if (auto* ww = std::get_if<WaitWhile>(&v)) {
      if (!ww->predicate || !ww->predicate()) continue;
      s->wait = W::While;
      s->predicate = ww->predicate;
      break;
    }
    if (auto* cy = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&v)) {
      if (!*cy || !(*cy)->keepWaiting()) continue;
      s->wait = W::Custom;
      s->custom = *cy;
      break;
    }
    if (auto* co = std::get_if<Coroutine>(&v)) {
      auto target = co->state();
      // An empty, finished or own handle would never wake this sequence, so it is not waited for.
      if (!target || target->done || target == s) continue;
      s->wait = W::Handle;
      s->waiting_on = target;
      target->waiters.push_back(s);
      break;
    }
    if (auto* ao = std::get_if<std::shared_ptr<AsyncOperation>>(&v)) {
      // Even an operation that is already done waits for a later frame here, since isDone is first
      // asked in RunCoroutines.
      s->wait = W::Async;
      s->async = *ao;
      break;
    }
    if (auto* ws = std::get_if<WaitForSeconds>(&v)) {
      s->wait = W::Seconds;
      // Counts scaled game time: at time 2.0 a wait of 0.5 ends in the first polled frame with
      // time at 2.5 or more. The realtime variant below ignores the time scale.
      s->wait_target = time + ws->seconds;
      break;
    }
    if (auto* wr = std::get_if<WaitForSecondsRealtime>(&v)) {
      s->wait = W::Realtime;
      s->wait_target = (clock->Now() - real_start) + wr->seconds;
      break;
    }
    if (std::holds_alternative<WaitForEndOfFrame>(v)) {
      s->wait = W::EndOfFrame;
      end_of_frame.push_back(s);
      break;
    }
    s->wait = W::Frame;  // NextFrame, null
    break;
  }
  s->running = false;
  if (finished) Finish(s);
}

namespace {
// "steps of Ludra::HomeScreen on 'Home'"; the owner-less runner's sequences are "detached steps".
std::string StepsLabel(const CoroutineState& s) {
  if (MonoBehaviour* owner = s.owner_ref.get()) return FrameRecorder::Describe("steps", owner);
  if (!s.owner_name.empty()) return "steps of '" + s.owner_name + "' (its behaviour destroyed in them)";
  return "detached steps";
}
}  // namespace

void Engine::Impl::RunCoroutines() {
  using W = CoroutineState::Wait;
  const int64_t frame = frame_count;
  const double real = clock->Now() - real_start;
  // The count is fixed up front and entries are reached by index, because a resumed sequence may
  // start others and grow the vector.
  for (size_t i = 0, n = coroutines.size(); i < n; ++i) {
    CoroutineState* s = coroutines[i].get();
    if (s->done || s->running || s->wait_frame >= frame) continue;
    bool ready = false;
    switch (s->wait) {
      case W::None:
      case W::Frame: ready = true; break;
      case W::Seconds: ready = time >= s->wait_target; break;
      case W::Realtime: ready = real >= s->wait_target; break;
      case W::Until: ready = !s->predicate || s->predicate(); break;
      case W::While: ready = !s->predicate || !s->predicate(); break;
      case W::Custom: ready = !s->custom || !s->custom->keepWaiting(); break;
      case W::Async: ready = !s->async || s->async->isDone(); break;
      case W::Handle: ready = !s->waiting_on || s->waiting_on->done; break;
      // Left to RunEndOfFrame, which resumes these after the render hooks.
      case W::EndOfFrame: ready = false; break;
    }
    if (!ready) continue;
    // An own copy, since a reference into the vector would dangle if the resumed step started
    // another sequence.
    std::shared_ptr<CoroutineState> ready_state(coroutines[i]);
    MeasureWork(
        frame_report.get(), [&] { Resume(ready_state); }, [&] { return StepsLabel(*ready_state); });
  }
  coroutines.erase(std::remove_if(coroutines.begin(), coroutines.end(), [](auto& s) { return s->done; }), coroutines.end());
}

void Engine::Impl::RunEndOfFrame() {
  // A sequence that yields WaitForEndOfFrame again joins the emptied list and so runs next frame,
  // not in this loop.
  auto list = std::move(end_of_frame);
  end_of_frame.clear();
  for (auto& s : list)
    if (!s->done && s->wait == CoroutineState::Wait::EndOfFrame)
      MeasureWork(
          frame_report.get(), [&] { Resume(s); }, [&] { return StepsLabel(*s); });
}

Coroutine Engine::StartDetached(Steps steps) { return impl_->Start(nullptr, std::move(steps)); }

// ----------------------------------------------------------------------------- MonoBehaviour

Coroutine MonoBehaviour::StartCoroutine(Steps steps) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!", this);
    return {};
  }
  return CurrentImpl().Start(this, std::move(steps));
}

void MonoBehaviour::StopCoroutine(const Coroutine& c) {
  if (!c) return;
  auto& list = state_.coroutines;
  auto it = std::find(list.begin(), list.end(), c.state());
  if (it == list.end()) return;
  auto s = *it;
  // Taken off the list before stopping, because Stop can resume waiters whose steps may change
  // this list.
  list.erase(it);
  CurrentImpl().Stop(s);
}

void MonoBehaviour::StopCoroutine(const Steps& steps) {
  auto& list = state_.coroutines;
  for (auto it = list.begin(); it != list.end(); ++it) {
    // Matches the sequence that was started, not one nested in it, and stops only the first match.
    if ((*it)->root == steps) {
      auto s = *it;
      list.erase(it);
      CurrentImpl().Stop(s);
      return;
    }
  }
}

void MonoBehaviour::StopAllCoroutines() {
  auto list = std::move(state_.coroutines);
  state_.coroutines.clear();
  for (auto& s : list) CurrentImpl().Stop(s);
}

namespace {
// Parameters are taken by value, so they live in the coroutine frame across the wait.
Steps InvokeAfter(std::function<void()> fn, float seconds) {
  co_yield WaitForSeconds{seconds};
  if (fn) fn();
}
}  // namespace

// The delay runs in scaled time, and the call is dropped if the coroutine is stopped first, for
// example when the object is deactivated.
Coroutine MonoBehaviour::Invoke(std::function<void()> fn, float seconds) {
  return StartCoroutine(InvokeAfter(std::move(fn), seconds));
}

}  // namespace engine
