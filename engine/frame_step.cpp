// The fixed-step pass, delayed destruction, object look-up over every scene and the recorded
// facts of the device.
#include <algorithm>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/internal.h"

namespace engine {

namespace {
// Scaled time is a sum of single-precision frame steps, so a fixed step that falls due exactly
// on a frame (0.1 s after six frames of 1/60 s) may sit a rounding error above it; this much
// early still counts as due.
constexpr double kDueSlack = 1e-6;
}  // namespace

// Catches fixed_time up with the scaled clock one step at a time, so a long frame runs several
// passes and a short one may run none. The step length is read once: a FixedUpdate that changes it
// affects the next call, not this one.
void Engine::Impl::RunFixedSteps() {
  const double step = fixed_delta;
  // The clock already advanced this frame; run the steps whose start time it has passed.
  while (fixed_time + step <= time + kDueSlack) {
    // The step's time is set before the callbacks, so they read the time of the step they are in
    // and not of the one before.
    fixed_time += step;
    in_fixed_step = true;
    // The count is taken once per pass, so a behaviour appended by a callback waits for the next
    // pass. The list is indexed anew each time because it may grow meanwhile.
    for (size_t n = behaviours.size(), i = NextRunnable(kRunFixed, 0, n); i < n; i = NextRunnable(kRunFixed, i + 1, n)) {
      MonoBehaviour* b = behaviours[i];
      // Checked at the moment of the call, since an earlier callback in the same pass may have
      // disabled or destroyed this one.
      if (!b || !b->state_.started || b->destroy_pending_ || !b->state_.enable_called) continue;
      try {
        b->FixedUpdate();
      } catch (const std::exception& e) {
        // One failing behaviour does not stop the pass. It may have destroyed itself before
        // throwing, so it is named in the log only while alive.
        logger.LogException(e, IsAlive(b) ? b : nullptr);
      }
    }
    RunHooks(FramePhase::FixedUpdate);
    in_fixed_step = false;
    // A quit during the step ends the catch-up, but only after in_fixed_step is down again.
    if (has_quit) return;
  }
}

void Engine::Impl::QueueDueDestroys() {
  if (delayed_destroy.empty()) return;
  // Entries still waiting keep their order at the front. The tail gets those that are due and
  // those whose object is already gone, and both kinds leave the queue.
  auto due = std::stable_partition(delayed_destroy.begin(), delayed_destroy.end(),
                                   [this](const DelayedDestroy& e) { return e.obj && e.due > time + kDueSlack; });
  // The queue is trimmed before the first Destroy call, so nothing walks it while objects are
  // being destroyed.
  std::vector<Ref<Object>> now;
  for (auto it = due; it != delayed_destroy.end(); ++it)
    if (it->obj) now.push_back(it->obj);
  delayed_destroy.erase(due, delayed_destroy.end());
  for (auto& r : now) Object::Destroy(r.get());
}

// The delay runs on scaled time: at a time scale of 0.5, 0.1 s lasts 12 frames of 1/60 s. Zero or
// less is a plain Destroy.
void Object::Destroy(Object* obj, float seconds) {
  if (seconds <= 0) {
    Destroy(obj);
    return;
  }
  if (!IsAlive(obj) || !Engine::Exists()) return;
  auto& d = CurrentImpl();
  d.delayed_destroy.push_back({Ref<Object>(obj), d.time + static_cast<double>(seconds)});
}

std::vector<GameObject*> detail::SceneObjects(bool include_inactive) {
  std::vector<GameObject*> out;
  if (!Engine::Exists()) return out;
  auto& d = CurrentImpl();
  std::vector<GameObject*> stack;
  for (const SceneData& sd : d.scenes) {
    if (!sd.loaded) continue;
    // Pushed in reverse, so the first root comes off the stack first. The result lists a parent
    // before its children and siblings in their order.
    for (auto it = sd.roots.rbegin(); it != sd.roots.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Skips the whole subtree, as nothing below an inactive object is active in the hierarchy.
      if (!include_inactive && !g->activeInHierarchy()) continue;
      out.push_back(g);
      auto& ch = g->transform()->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
  }
  return out;
}

float Time::fixedDeltaTime() { return CurrentImpl().fixed_delta; }
void Time::SetFixedDeltaTime(float step) {
  // A step of zero would never move fixed_time on, and RunFixedSteps would not end.
  if (step > 0) CurrentImpl().fixed_delta = step;
}
float Time::fixedTime() { return static_cast<float>(CurrentImpl().fixed_time); }
double Time::fixedTimeAsDouble() { return CurrentImpl().fixed_time; }
bool Time::inFixedTimeStep() { return CurrentImpl().in_fixed_step; }

// ----------------------------------------------------------------------------- device facts

bool Application::isEditor() { return Engine::Exists() && CurrentImpl().is_editor; }
void Application::SetIsEditor(bool v) { CurrentImpl().is_editor = v; }

float Screen::dpi() { return CurrentImpl().dpi; }
void Screen::SetDpi(float dpi) { CurrentImpl().dpi = dpi; }
ScreenOrientation Screen::orientation() { return CurrentImpl().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { CurrentImpl().orientation = o; }
// Until one is set, the safe area is worked out from the current screen size at each call, so it
// follows a change of resolution.
Rect Screen::safeArea() {
  auto& d = CurrentImpl();
  if (d.safe_area_set) return d.safe_area;
  return {0, 0, static_cast<float>(d.screen_w), static_cast<float>(d.screen_h)};
}
void Screen::SetSafeArea(const Rect& r) {
  auto& d = CurrentImpl();
  d.safe_area = r;
  d.safe_area_set = true;
}
void Screen::ClearSafeArea() { CurrentImpl().safe_area_set = false; }

// The reference points into the engine's own data, so a kept one shows the values of a later
// SetFacts.
const SystemInfo::Facts& SystemInfo::facts() { return CurrentImpl().system_info; }
void SystemInfo::SetFacts(const Facts& f) { CurrentImpl().system_info = f; }
const std::string& SystemInfo::deviceModel() { return facts().deviceModel; }
const std::string& SystemInfo::deviceName() { return facts().deviceName; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return facts().deviceUniqueIdentifier; }
const std::string& SystemInfo::operatingSystem() { return facts().operatingSystem; }
int32_t SystemInfo::systemMemorySize() { return facts().systemMemorySize; }
const std::string& SystemInfo::graphicsDeviceName() { return facts().graphicsDeviceName; }
const std::string& SystemInfo::graphicsDeviceVendor() { return facts().graphicsDeviceVendor; }
int32_t SystemInfo::graphicsMemorySize() { return facts().graphicsMemorySize; }
int32_t SystemInfo::processorCount() { return facts().processorCount; }
const std::string& SystemInfo::processorType() { return facts().processorType; }
bool SystemInfo::supportsGyroscope() { return facts().supportsGyroscope; }
bool SystemInfo::supportsAccelerometer() { return facts().supportsAccelerometer; }
bool SystemInfo::supportsLocationService() { return facts().supportsLocationService; }

std::vector<Display> Display::displays() {
  auto& d = CurrentImpl();
  // The result is never empty: without recorded displays one is made from the screen size, which
  // lets main() take the front unchecked.
  if (!d.displays.empty()) return d.displays;
  Display m;
  m.systemWidth = m.renderingWidth = d.screen_w;
  m.systemHeight = m.renderingHeight = d.screen_h;
  return {m};
}
Display Display::main() { return displays().front(); }
const std::string& GUIUtility::systemCopyBuffer() { return CurrentImpl().copy_buffer; }
void GUIUtility::SetSystemCopyBuffer(std::string text) { CurrentImpl().copy_buffer = std::move(text); }

void Display::SetDisplays(std::vector<Display> displays) { CurrentImpl().displays = std::move(displays); }

}  // namespace engine
