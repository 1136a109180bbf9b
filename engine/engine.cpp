/*
 * Runs one engine at a time, reached through a global pointer, from construction through its
 * frames to quitting. RunFrame fixes the order of a frame: clock, input and posted calls, scene
 * changes, Start, fixed steps, Update, step sequences, LateUpdate, rendering hooks, end of frame,
 * then deferred destruction. Game objects are owned by one vector, while behaviours sit in a list
 * of plain pointers with bit sets marking which need a call in which phase. Since a callback may
 * destroy anything, loops hold Ref handles and check them again after calls. The Time, Application
 * and Screen functions at the end read and write the same engine state.
 */
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/hierarchy_version.h"
#include "engine/internal.h"
#include "engine/prefs.h"
#include "engine/run_end_wait.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {
// Set by the constructor and cleared last in the destructor, so callbacks during teardown still
// find the engine.
Engine* g_current = nullptr;

// A static inside a function is built on first use, so hooks can be added during static
// initialization. The list outlives an engine and serves the next one too.
std::vector<std::function<void()>>& BeforeSceneHooks() {
  static std::vector<std::function<void()>> v;
  return v;
}
struct RunReset {
  void (*reset)(void*);
  void* self;
};
std::vector<RunReset>& RunResets() {
  static std::vector<RunReset> v;
  return v;
}
// A value may be first reached on a worker thread (a file path read by a background load) while
// the main thread reaches another: the list of resets is guarded, and a value that two threads
// reached at once is entered once.
std::mutex& RunResetsMutex() {
  static std::mutex m;
  return m;
}
// Null means there is no background work to wait for when the engine ends.
std::atomic<void (*)()> g_run_end_wait{nullptr};

std::vector<std::function<void()>>& AfterSceneHooks() {
  static std::vector<std::function<void()>> v;
  return v;
}

// An empty variable counts as unset. With XDG_DATA_HOME=/data the result is /data/ludra; without
// it and with HOME=/home/u it is /home/u/.local/share/ludra; with neither, /tmp takes the place of
// the home folder.
std::string EnvOr(const char* var, const std::string& fallback_under_home) {
  if (const char* v = std::getenv(var); v && *v) return std::string(v) + "/ludra";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + fallback_under_home + "/ludra";
}
}  // namespace

namespace detail {
void AddRunReset(void (*reset)(void*), void* self) {
  std::lock_guard<std::mutex> lock(RunResetsMutex());
  auto& resets = RunResets();
  // Entries are told apart by self alone, so a second call for the same holder changes nothing.
  if (std::any_of(resets.begin(), resets.end(), [self](const RunReset& r) { return r.self == self; })) return;
  resets.push_back({reset, self});
}
}  // namespace detail

Engine::Impl& CurrentImpl() {
  if (!g_current) throw std::logic_error("no engine is running");
  return g_current->impl();
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
bool Engine::Exists() { return g_current != nullptr; }

Engine::Engine(EngineOptions options) : impl_(std::make_unique<Impl>()) {
  if (g_current) throw std::logic_error("an engine is already running");
  // Set before the rest of the setup, so that the resets run below can reach this engine through
  // CurrentImpl.
  g_current = this;
  auto& d = *impl_;
  d.options = std::move(options);
  if (d.options.clock) {
    d.clock = d.options.clock;
  } else {
    auto m = std::make_shared<ManualClock>();
    // Non-null only when the caller gave no clock. RunFrame then moves time forward itself and
    // RunRealtime does not sleep.
    d.manual_clock = m.get();
    d.clock = m;
  }
  d.wall_clock = d.options.wall_clock ? d.options.wall_clock : std::make_shared<SystemWallClock>();
  // The zero point for realtimeSinceStartup and for realtime waits.
  d.real_start = d.clock->Now();
  d.persistent = d.options.persistent_data_path.empty() ? EnvOr("XDG_DATA_HOME", ".local/share") : d.options.persistent_data_path;
  d.cache = d.options.temporary_cache_path.empty() ? EnvOr("XDG_CACHE_HOME", ".cache") : d.options.temporary_cache_path;
  // The default lies under the persistent folder, so that path must be settled first.
  d.streaming = d.options.streaming_assets_path.empty() ? d.persistent + "/StreamingAssets" : d.options.streaming_assets_path;
#ifdef LUDRA_DEFAULT_RESOURCES_DIR
  d.resources = d.options.resources_folder.empty() ? LUDRA_DEFAULT_RESOURCES_DIR : d.options.resources_folder;
#else
  d.resources = d.options.resources_folder;
#endif
  d.data_path = d.resources;
  std::error_code ec;
  // The error_code overload reports failure without throwing, so a folder that cannot be created
  // does not stop the engine from starting.
  std::filesystem::create_directories(d.persistent, ec);
  std::filesystem::create_directories(d.cache, ec);
  d.screen_w = d.options.screen_width;
  d.screen_h = d.options.screen_height;
  d.target_frame_rate = d.options.target_frame_rate;

  // The scene that holds objects before the first load, and the survivors' scene.
  SceneData untitled;
  untitled.handle = d.next_scene_handle++;
  untitled.name = "Untitled";
  // AddRoot falls back to the active scene, so one must exist before any object is made.
  d.active_scene = untitled.handle;
  d.scenes.push_back(untitled);
  SceneData ddol;
  ddol.handle = d.next_scene_handle++;
  ddol.name = "DontDestroyOnLoad";
  d.ddol_scene = ddol.handle;
  d.scenes.push_back(ddol);
  PlayerPrefs::Reload();
  // By index: a value made at the run start may construct another holder, which joins the end.
  // Each reset runs outside the lock, since what it makes enters the list itself.
  for (size_t i = 0;; ++i) {
    RunReset r;
    {
      std::lock_guard<std::mutex> lock(RunResetsMutex());
      if (i >= RunResets().size()) break;
      r = RunResets()[i];
    }
    r.reset(r.self);
  }
}

Engine::~Engine() {
  auto& d = *impl_;
  // Quitting sends the quit notifications, destroys the objects and saves the settings. It is
  // skipped if a frame has already done it.
  if (!d.has_quit) d.DoQuit();
  d.playing = false;
  // Takes whatever was created after the quit, while callbacks can still reach the engine.
  d.DestroyAllObjects();
  // Background work may still post to the run or hold what it made: the run ends when it is done.
  if (auto wait = g_run_end_wait.load()) wait();
  d.coroutines.clear();
  d.end_of_frame.clear();
  d.objects.clear();
  g_current = nullptr;
}

// Keeps an exception in user code from ending the frame. The context is checked only after fn has
// thrown, because fn may have destroyed it.
void Engine::Impl::CatchAndLog(const char* what, Object* context, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logger.LogException(e, IsAlive(context) ? context : nullptr);
  } catch (...) {
    logger.Log(LogType::Exception, std::string("unknown exception in ") + what, IsAlive(context) ? context : nullptr);
  }
}

// ----------------------------------------------------------------------------- objects

SceneData* Engine::Impl::FindScene(int handle) {
  // The result points into scenes, so look it up again after scenes are added or removed instead
  // of keeping it.
  for (auto& s : scenes)
    if (s.handle == handle) return &s;
  return nullptr;
}

GameObject* Engine::Impl::NewGameObject(std::string name, bool rect) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* g = owned.get();
  // Records the object's slot, which lets DestroyGameObjectImmediate remove it without a search.
  g->engine_index_ = objects.size();
  objects.push_back(std::move(owned));
  std::unique_ptr<Transform> t;
  if (rect)
    t = std::make_unique<RectTransform>();
  else
    t = std::make_unique<Transform>();
  g->ReplaceTransform(std::move(t));
  // While a build defers waking, new objects are noted here and WakeCreated wakes them later.
  // Assets are left out.
  if (deferred_wake_depth > 0 && !building_asset) created_while_deferred.emplace_back(g);
  if (building_asset) {
    // An asset gets the asset scene's handle but joins no scene's root list.
    g->is_asset_ = true;
    g->scene_handle_ = asset_scene;
  } else {
    AddRoot(g, active_scene);
  }
  return g;
}

void Engine::Impl::AddRoot(GameObject* g, int handle) {
  if (g->is_asset_) {
    g->scene_handle_ = asset_scene;
    return;
  }
  SceneData* sd = FindScene(handle);
  // An unknown handle falls back to the active scene. That lookup is not checked, so active_scene
  // must name an existing scene.
  if (!sd) sd = FindScene(active_scene);
  sd->roots.push_back(g);
  SetSceneOfTree(g, sd->handle);
}

void Engine::Impl::RemoveRoot(GameObject* g) {
  // Finds the list through the object's own handle, so call this before giving the object another
  // scene.
  if (SceneData* sd = FindScene(g->scene_handle_)) {
    auto& r = sd->roots;
    r.erase(std::remove(r.begin(), r.end(), g), r.end());
  }
}

void Engine::Impl::SetSceneOfTree(GameObject* g, int handle) {
  g->scene_handle_ = handle;
  for (Transform* c : g->transform()->children()) SetSceneOfTree(c->gameObject(), handle);
}

void Engine::Impl::RegisterBehaviour(MonoBehaviour* b) {
  if (b->state_.registered) return;
  b->state_.registered = true;
  b->state_.index = behaviours.size();
  behaviours.push_back(b);
  // Each word covers 64 behaviours: the 65th gives 65 > 64 and adds a second word to every phase.
  // This must come before NoteRunnable, which writes the new bit.
  if (behaviours.size() > runnable_bits[0].size() * 64)
    for (auto& bits : runnable_bits) bits.push_back(0);
  NoteRunnable(b);
  ++behaviour_live;
}

void Engine::Impl::UnregisterBehaviour(MonoBehaviour* b) {
  if (!b->state_.registered) return;
  const size_t i = b->state_.index;
  // Index 70, for example, is bit 6 of word 1.
  for (auto& bits : runnable_bits) bits[i / 64] &= ~(uint64_t{1} << (i % 64));
  b->state_.registered = false;
  // Leaves a hole instead of erasing, so the indices of the others and the loops in RunFrame stay
  // valid. The holes are closed at the end of the frame.
  behaviours[i] = nullptr;
  behaviours_have_holes = true;
  --behaviour_live;
}

// Must be called after each change to started, enable_called or the frame calls, since RunFrame
// picks the behaviours to visit from these bits alone.
void Engine::Impl::NoteRunnable(MonoBehaviour* b) {
  if (!b->state_.registered) return;
  const size_t i = b->state_.index;
  const uint64_t bit = uint64_t{1} << (i % 64);
  const bool runs = b->state_.started && b->state_.enable_called;
  static constexpr unsigned kCallOf[kRunPhases] = {MonoBehaviour::kFixedUpdateCall, MonoBehaviour::kUpdateCall,
                                                   MonoBehaviour::kLateUpdateCall};
  for (size_t phase = 0; phase < kRunPhases; ++phase) {
    if (runs && (b->frame_calls_ & kCallOf[phase]))
      runnable_bits[phase][i / 64] |= bit;
    else
      runnable_bits[phase][i / 64] &= ~bit;
  }
}

void MonoBehaviour::SetFrameCalls(unsigned calls) {
  calls &= kAllFrameCalls;
  if (calls == frame_calls_) return;
  frame_calls_ = calls;
  // An unregistered behaviour just stores the mask; RegisterBehaviour turns it into bits later.
  if (state_.registered && Engine::Exists()) CurrentImpl().NoteRunnable(this);
}

// Brings a behaviour up: Awake once, OnEnable if it is enabled, then a place in the start queue.
// Each flag is set before its callback, so a nested Wake does not repeat the call.
void Engine::Impl::Wake(MonoBehaviour* b) {
  GameObject* g = b->gameObject();
  if (!g->activeInHierarchy() || g->destroying_) return;
  Ref<MonoBehaviour> keep(b);
  if (!b->state_.awoken) {
    b->state_.awoken = true;
    RegisterBehaviour(b);
    CatchAndLog("Awake", b, [b] { b->Awake(); });
    // Awake may have destroyed the behaviour or deactivated its object. In the latter case
    // OnEnable waits for the next Wake, which skips Awake.
    if (!keep || !g->activeInHierarchy()) return;
  }
  if (b->enabled() && !b->state_.enable_called) {
    b->state_.enable_called = true;
    NoteRunnable(b);
    CatchAndLog("OnEnable", b, [b] { b->OnEnable(); });
    if (!keep) return;
    if (!b->state_.started && !b->state_.start_queued) {
      b->state_.start_queued = true;
      // Start does not run here but in the start step of a frame, after the scene changes.
      start_queue.emplace_back(b);
    }
  }
}

void Engine::Impl::Sleep(MonoBehaviour* b) {
  // OnDisable answers an earlier OnEnable; a behaviour that was never enabled gets none.
  if (b->state_.enable_called) {
    b->state_.enable_called = false;
    NoteRunnable(b);
    CatchAndLog("OnDisable", b, [b] { b->OnDisable(); });
  }
  // A copy, because stopping a sequence can resume waiters that change the owner's list.
  auto list = b->state_.coroutines;
  for (auto& s : list) Stop(s);
  b->state_.coroutines.clear();
}

// Collects the behaviours of the active part of the tree first, parents before children and
// siblings in order, then wakes them. For a root with children A and B, where A has a child A1,
// the order is root, A, A1, B.
void Engine::Impl::WakeTree(GameObject* root) {
  if (!root->activeInHierarchy()) return;
  std::vector<Ref<MonoBehaviour>> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) order.emplace_back(b);
    auto& ch = g->transform()->children();
    // Pushed in reverse so that the first child is popped first.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  for (auto& r : order)
    if (MonoBehaviour* b = r.get()) Wake(b);
}

void Engine::Impl::WakeCreated(size_t from) {
  if (deferred_wake_depth > 0) return;  // an enclosing build wakes them when it ends
  std::vector<Ref<GameObject>> created(created_while_deferred.begin() + static_cast<long>(from), created_while_deferred.end());
  // Entries before from stay in the list. The new ones are taken out before waking, since Awake
  // may create more objects.
  created_while_deferred.resize(from);
  std::vector<GameObject*> roots;
  for (auto& r : created) {
    GameObject* g = r.get();
    if (!g) continue;
    GameObject* root = g->transform()->root()->gameObject();
    // Several objects created in one tree share a root, which is woken once.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (GameObject* root : roots)
    if (IsAlive(root)) WakeTree(root);
}

void Engine::Impl::SetHierarchyActive(GameObject* root, bool parent_active) {
  // First settle the flags of the whole subtree, then notify in hierarchy order.
  std::vector<Ref<GameObject>> changed;
  // Computes each flag from the object's own setting and its parent's new state, and notes only
  // objects whose flag flips. A child that is itself switched off stays inactive and gets no
  // notification.
  std::function<void(GameObject*, bool)> walk = [&](GameObject* g, bool pa) {
    bool now = g->active_self_ && pa;
    bool was = g->active_in_hierarchy_;
    g->active_in_hierarchy_ = now;
    if (now != was) changed.emplace_back(g);
    for (Transform* c : g->transform()->children()) walk(c->gameObject(), now);
  };
  walk(root, parent_active);
  for (auto& r : changed) {
    GameObject* g = r.get();
    if (!g) continue;
    std::vector<Ref<MonoBehaviour>> bs;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) bs.emplace_back(b);
    for (auto& br : bs) {
      MonoBehaviour* b = br.get();
      // A live behaviour also means g is still there, as g owns its components. This check
      // therefore comes before g is read again.
      if (!b) continue;
      // The flag is read anew for every behaviour, because an earlier callback may have switched
      // the object again. During a deferred build nothing is woken here.
      if (g->active_in_hierarchy_ && deferred_wake_depth == 0)
        Wake(b);
      else if (!g->active_in_hierarchy_)
        Sleep(b);
    }
  }
}

// Only sets flags, down the whole subtree. The objects live on until destroyed, but RunFrame skips
// Update and LateUpdate for their behaviours.
void Engine::Impl::MarkDestroyPending(GameObject* g) {
  g->destroy_pending_ = true;
  for (auto& c : g->components_) c->destroy_pending_ = true;
  for (Transform* t : g->transform()->children()) MarkDestroyPending(t->gameObject());
}

void Engine::Impl::DestroyObjectImmediate(Object* obj) {
  if (auto* g = dynamic_cast<GameObject*>(obj))
    DestroyGameObjectImmediate(g);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentImmediate(c);
}

void Engine::Impl::DestroyComponentImmediate(Component* c) {
  if (dynamic_cast<Transform*>(c)) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.", c);
    return;
  }
  GameObject* g = c->gameObject();
  Ref<Component> keep(c);
  if (auto* b = dynamic_cast<MonoBehaviour*>(c)) {
    Sleep(b);
    if (!keep) return;
    // OnDestroy goes only to behaviours that had their Awake.
    if (b->state_.awoken) CatchAndLog("OnDestroy", b, [b] { b->OnDestroy(); });
    if (!keep) return;
    // Must come before the erase below, or the behaviour list would keep a pointer to a freed
    // component.
    UnregisterBehaviour(b);
  }
  auto& comps = g->components_;
  g->MarkChanged();
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);  // destroys the component and frees its slot
  NoteHierarchyChanged();
}

// Tears a tree down in stages: mark, disable every behaviour, send OnDestroy, detach the root,
// then free. No object of the tree is freed until all notifications are out, so callbacks can
// still reach their siblings and parents.
void Engine::Impl::DestroyGameObjectImmediate(GameObject* root) {
  if (root->destroying_) return;
  auto collect = [](GameObject* r) {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      out.push_back(g);
      auto& ch = g->transform()->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    return out;
  };
  std::vector<GameObject*> tree = collect(root);
  // Makes Wake refuse these objects and turns a nested destroy call on any of them into a no-op.
  for (GameObject* g : tree) g->destroying_ = true;
  std::vector<Ref<MonoBehaviour>> bs;
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) bs.emplace_back(b);
  for (auto& r : bs)
    if (MonoBehaviour* b = r.get()) Sleep(b);
  for (auto& r : bs)
    if (MonoBehaviour* b = r.get(); b && b->state_.awoken) CatchAndLog("OnDestroy", b, [b] { b->OnDestroy(); });
  // Objects created under the tree by those notifications go with it.
  tree = collect(root);
  NoteHierarchyChanged();
  Transform* t = root->transform();
  if (t->parent_) {
    // Detaching comes after the notifications, so during them the root still has its parent.
    t->parent_->gameObject()->MarkChanged();
    auto& c = t->parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), t), c.end());
    t->parent_ = nullptr;
  } else {
    RemoveRoot(root);
  }
  // The tree lists parents before children, so walking it backwards frees children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<MonoBehaviour*>(c.get())) UnregisterBehaviour(b);
    for (auto& [path, asset] : template_assets)
      if (asset == g) asset = nullptr;
    g->transform()->children_.clear();
    g->transform()->parent_ = nullptr;
    // Components go in reverse order, the transform last.
    while (!g->components_.empty()) g->components_.pop_back();
    g->transform_ = nullptr;
    size_t idx = g->engine_index_;
    if (idx < objects.size() && objects[idx].get() == g) {
      // Removes by swapping with the last entry. Taking B out of [A, B, C, D] gives [A, D, C], and
      // D's stored index becomes 1. The order of objects is therefore not the order of creation.
      std::swap(objects[idx], objects.back());
      objects[idx]->engine_index_ = idx;
      objects.pop_back();
    }
  }
}

// ----------------------------------------------------------------------------- frame

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  int id = impl_->next_hook_id++;
  impl_->hooks.push_back({id, phase, std::move(fn)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  // The entry stays with an empty function, so a hook can remove itself or another while RunHooks
  // is looping. RunFrame erases empty entries at its end.
  for (auto& h : impl_->hooks)
    if (h.id == id) h.fn = nullptr;
}

namespace {
const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "Input hook";
    case FramePhase::Update: return "Update hook";
    case FramePhase::LateUpdate: return "LateUpdate hook";
    case FramePhase::PreRender: return "PreRender hook";
    case FramePhase::EndOfFrame: return "EndOfFrame hook";
    case FramePhase::FixedUpdate: return "FixedUpdate hook";
    case FramePhase::Simulation: return "Simulation hook";
    case FramePhase::Render: return "Render hook";
    case FramePhase::Director: return "Director hook";
  }
  return "frame hook";
}
}  // namespace

void Engine::Impl::RunHooks(FramePhase phase) {
  // The size is read on every pass, so a hook added during a phase for that same phase still runs
  // in it.
  for (size_t i = 0; i < hooks.size(); ++i) {
    if (hooks[i].phase != phase || !hooks[i].fn) continue;
    // A copy, because the call may add hooks and move the vector, or remove this very hook.
    auto fn = hooks[i].fn;
    MeasureWork(
        frame_report.get(), [&] { CatchAndLog("frame hook", nullptr, fn); },
        [&] { return FrameRecorder::Describe(PhaseName(phase), fn.target_type()); });
  }
}

void SetRunEndWait(void (*wait)()) { g_run_end_wait = wait; }
void Engine::AddBeforeSceneLoadHook(std::function<void()> fn) { BeforeSceneHooks().push_back(std::move(fn)); }
void Engine::AddAfterSceneLoadHook(std::function<void()> fn) { AfterSceneHooks().push_back(std::move(fn)); }
void Engine::RunBeforeSceneLoadHooks() {
  for (auto& h : BeforeSceneHooks()) impl_->CatchAndLog("before-scene-load hook", nullptr, h);
}
void Engine::RunAfterSceneLoadHooks() {
  for (auto& h : AfterSceneHooks()) impl_->CatchAndLog("after-scene-load hook", nullptr, h);
}

void Engine::SendMessage(std::string object_name, std::string method, std::string text) {
  // The strings move into the closure and the object is looked up by name only when the posted
  // call runs, so it may be created or renamed in between.
  Post([object_name = std::move(object_name), method = std::move(method), text = std::move(text)] {
    GameObject* g = GameObject::Find(object_name);
    if (!g) {
      Debug::LogWarning("SendMessage: object " + object_name + " not found");
      return;
    }
    if (!g->SendMessage(method, text)) Debug::LogWarning("SendMessage " + method + " has no receiver on " + object_name);
  });
}

void Engine::Post(std::function<void()> fn) {
  // The lock lets other threads hand work to the thread that runs frames. Calls run in the order
  // in which they were posted.
  std::lock_guard<std::mutex> lock(impl_->posted_mutex);
  impl_->posted.push_back(std::move(fn));
}

// Advances the engine by one frame. A negative dt asks for a step chosen here: one target frame on
// the manual clock, otherwise the time since the last frame. A dt of zero or more is used as
// given.
void Engine::RunFrame(double dt) {
  auto& d = *impl_;
  if (d.has_quit) return;
  // 1. clock
  if (d.manual_clock) {
    if (dt < 0) dt = 1.0 / (d.target_frame_rate > 0 ? d.target_frame_rate : 60);
    d.manual_clock->Advance(dt);
  } else {
    double now = d.clock->Now();
    // The first frame has no predecessor to measure from, so it takes no time.
    if (dt < 0 && d.last_frame_real < 0) {
      dt = 0.0;
    } else if (dt < 0) {
      dt = now - d.last_frame_real;
      // Never slower than the clock: a frame that took longer than its step counts what it took.
      if (d.options.frames_without_waiting) {
        const double step = 1.0 / (d.target_frame_rate > 0 ? d.target_frame_rate : 60);
        // At 60 frames a second the step is about 0.0167 s. A frame that took 0.005 s counts as
        // 0.0167 and one that took 0.05 s as 0.05, unless fixed_frame_step makes both 0.0167.
        dt = d.options.fixed_frame_step ? step : std::max(dt, step);
      }
    }
    d.last_frame_real = now;
  }
  ++d.frame_count;
  // A report started or stopped inside this frame takes effect from the next one.
  const std::shared_ptr<FrameRecorder> kept_report = d.frame_report;
  FrameRecorder* const report = kept_report.get();
  if (report) report->BeginFrame(d.frame_count);
  d.unscaled_delta = static_cast<float>(dt);
  // Limited first, then scaled: with a limit of 0.25 and a scale of 0.5, a dt of 1.0 gives 0.125.
  // Unscaled time still moves by the full 1.0.
  d.delta = std::min(static_cast<float>(dt), d.max_delta) * d.time_scale;
  d.unscaled_time += dt;
  d.time += static_cast<double>(d.delta);

  // 2. input and queued messages
  d.RunHooks(FramePhase::Input);
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(d.posted_mutex);
    // Swapped out under the lock and run without it, so a posted call may itself post. What it
    // posts runs in the next frame.
    posted.swap(d.posted);
  }
  for (auto& fn : posted)
    MeasureWork(
        report, [&] { d.CatchAndLog("posted call", nullptr, fn); },
        [&] { return FrameRecorder::Describe("posted call", fn.target_type()); });

  // 3. scenes
  if (report && !d.scene_ops.empty()) {
    std::string names;
    for (const PendingSceneOp& op : d.scene_ops) names += (names.empty() ? "" : ", ") + op.name;
    report->Measure([&] { d.ProcessSceneOps(); }, [&] { return "scene loads and unloads (" + names + ")"; });
  } else {
    d.ProcessSceneOps();
  }

  // 4. start
  auto starts = std::move(d.start_queue);
  d.start_queue.clear();
  for (auto& r : starts) {
    MonoBehaviour* b = r.get();
    if (!b) continue;
    // Cleared even if the behaviour is skipped below, so that one disabled before its Start is
    // queued again by its next Wake.
    b->state_.start_queued = false;
    if (b->state_.started || !b->isActiveAndEnabled()) continue;
    b->state_.started = true;
    d.NoteRunnable(b);
    // The label is built from a Ref, since Start may destroy its own behaviour.
    MeasureWork(
        report, [&] { d.CatchAndLog("Start", b, [b] { b->Start(); }); },
        [&, alive = Ref<MonoBehaviour>(b)] { return FrameRecorder::Describe("Start", alive.get()); });
  }

  // 4a. fixed steps
  MeasureWork(
      report, [&] { d.RunFixedSteps(); }, [] { return std::string("fixed steps"); });

  // 5. update
  for (size_t n = d.behaviours.size(), i = d.NextRunnable(Impl::kRunUpdate, 0, n); i < n;
       i = d.NextRunnable(Impl::kRunUpdate, i + 1, n)) {
    MonoBehaviour* b = d.behaviours[i];
    // Checked again because an earlier Update in this loop may have disabled, unregistered or
    // doomed this one. Behaviours added during the loop lie beyond n and wait for the next frame.
    if (!b || !b->state_.started || b->destroy_pending_ || !b->state_.enable_called) continue;
    auto run = [&] {
      try {
        b->Update();
      } catch (const std::exception& e) {
        d.logger.LogException(e, IsAlive(b) ? b : nullptr);
      }
    };
    if (report)
      report->Measure(run, [&, alive = Ref<MonoBehaviour>(b)] { return FrameRecorder::Describe("Update", alive.get()); });
    else
      run();
  }
  d.RunHooks(FramePhase::Director);
  d.RunHooks(FramePhase::Update);

  // 6. step sequences
  d.RunCoroutines();

  // 7. late update
  for (size_t n = d.behaviours.size(), i = d.NextRunnable(Impl::kRunLate, 0, n); i < n;
       i = d.NextRunnable(Impl::kRunLate, i + 1, n)) {
    MonoBehaviour* b = d.behaviours[i];
    // The same checks as for Update; step sequences have run in between and may have changed any
    // of these flags.
    if (!b || !b->state_.started || b->destroy_pending_ || !b->state_.enable_called) continue;
    auto run = [&] {
      try {
        b->LateUpdate();
      } catch (const std::exception& e) {
        d.logger.LogException(e, IsAlive(b) ? b : nullptr);
      }
    };
    if (report)
      report->Measure(run, [&, alive = Ref<MonoBehaviour>(b)] { return FrameRecorder::Describe("LateUpdate", alive.get()); });
    else
      run();
  }
  d.RunHooks(FramePhase::LateUpdate);
  d.RunHooks(FramePhase::Simulation);
  d.RunHooks(FramePhase::PreRender);
  d.RunHooks(FramePhase::Render);

  // 8. end of frame
  d.RunEndOfFrame();
  d.RunHooks(FramePhase::EndOfFrame);

  // 9. deferred destruction
  MeasureWork(
      report,
      [&] {
        d.QueueDueDestroys();
        // Moved out, so objects queued by the destroy callbacks themselves wait for the next
        // frame.
        auto doomed = std::move(d.destroy_queue);
        d.destroy_queue.clear();
        for (auto& r : doomed)
          if (Object* o = r.get()) d.DestroyObjectImmediate(o);
      },
      [] { return std::string("deferred destruction"); });
  // Closes the holes here, after the loops over the list. Order is kept: [A, empty, C] becomes [A,
  // C] and C's index drops from 2 to 1.
  if (d.behaviours_have_holes) {
    size_t w = 0;
    for (size_t i = 0; i < d.behaviours.size(); ++i) {
      if (MonoBehaviour* b = d.behaviours[i]) {
        b->state_.index = w;
        d.behaviours[w++] = b;
      }
    }
    d.behaviours.resize(w);
    d.behaviours_have_holes = false;
    // Indices have moved, so the bits are rebuilt from nothing. The word count rounds up: 64
    // behaviours need one word, 65 need two.
    for (auto& bits : d.runnable_bits) bits.assign((w + 63) / 64, 0);
    for (MonoBehaviour* b : d.behaviours) d.NoteRunnable(b);
  }
  d.hooks.erase(std::remove_if(d.hooks.begin(), d.hooks.end(), [](auto& h) { return !h.fn; }), d.hooks.end());

  // 10. quit
  if (d.quit_requested && !d.has_quit)
    MeasureWork(
        report, [&] { d.DoQuit(); }, [] { return std::string("the quit"); });
  if (report) report->EndFrame();
}

// Runs frames until a quit or a limit; a limit of zero or less means none. Limits are tested after
// the frame, so at least one runs unless the engine has already quit.
int Engine::RunRealtime(int64_t max_frames, double max_seconds, bool quit_at_end) {
  auto& d = *impl_;
  double start = d.clock->Now();
  int64_t frames = 0;
  while (!d.has_quit) {
    double frame_start = d.clock->Now();
    RunFrame();
    ++frames;
    if (max_frames > 0 && frames >= max_frames) break;
    if (max_seconds > 0 && d.clock->Now() - start >= max_seconds) break;
    int fps = d.target_frame_rate > 0 ? d.target_frame_rate : 60;
    // What is left of the frame's time: at 60 frames a second, a frame that took 0.004 s leaves
    // about 0.0127 s to sleep.
    double budget = 1.0 / fps - (d.clock->Now() - frame_start);
    bool paced = !d.options.frames_without_waiting || (d.options.real_pace_while && d.options.real_pace_while());
    if (budget > 0 && !d.manual_clock && paced) std::this_thread::sleep_for(std::chrono::duration<double>(budget));
  }
  if (!d.has_quit && quit_at_end) d.DoQuit();
  return d.exit_code;
}

void Engine::Impl::DestroyAllObjects() {
  // Destroy callbacks may create new objects, which need another pass. The bound ends the loop
  // even if each pass makes more.
  for (int pass = 0; pass < 4 && !objects.empty(); ++pass) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects)
      if (!o->transform()->parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
      if (GameObject* g = r.get()) DestroyGameObjectImmediate(g);
  }
}

// Quit notifications reach every live behaviour first; then every object goes, with its
// disable and destroy notifications, and the stored settings are saved.
void Engine::Impl::DoQuit() {
  // Set first, so callbacks see isQuitting as true.
  has_quit = true;
  std::vector<Ref<MonoBehaviour>> all;
  for (MonoBehaviour* b : behaviours)
    if (b) all.emplace_back(b);
  for (auto& r : all)
    if (MonoBehaviour* b = r.get()) CatchAndLog("OnApplicationQuit", b, [b] { b->OnApplicationQuit(); });
  DestroyAllObjects();
  // Saved last, so settings written by the quit and destroy callbacks are included.
  PlayerPrefs::Save();
}

void Engine::RequestQuit(int code) {
  // Only a request: the quit happens at the end of the frame, and a later call replaces the exit
  // code.
  impl_->quit_requested = true;
  impl_->exit_code = code;
}
bool Engine::quitRequested() const { return impl_->quit_requested; }
bool Engine::hasQuit() const { return impl_->has_quit; }

void Engine::SetApplicationPause(bool paused) {
  // Taken as a list of Refs, because callbacks may add or destroy behaviours. Disabled behaviours
  // are told as well.
  std::vector<Ref<MonoBehaviour>> all;
  for (MonoBehaviour* b : impl_->behaviours)
    if (b) all.emplace_back(b);
  for (auto& r : all)
    if (MonoBehaviour* b = r.get()) impl_->CatchAndLog("OnApplicationPause", b, [b, paused] { b->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
  std::vector<Ref<MonoBehaviour>> all;
  for (MonoBehaviour* b : impl_->behaviours)
    if (b) all.emplace_back(b);
  for (auto& r : all)
    if (MonoBehaviour* b = r.get()) impl_->CatchAndLog("OnApplicationFocus", b, [b, focused] { b->OnApplicationFocus(focused); });
}

size_t Engine::objectCount() const { return impl_->objects.size(); }
size_t Engine::behaviourCount() const { return impl_->behaviour_live; }
// Counts by flag, because finished states stay in the list until the next RunCoroutines.
size_t Engine::runningCoroutineCount() const {
  size_t n = 0;
  for (auto& s : impl_->coroutines)
    if (!s->done) ++n;
  return n;
}
ILogger& Engine::logger() { return impl_->logger; }
MonotonicClock& Engine::clock() { return *impl_->clock; }
WallClock& Engine::wallClock() { return *impl_->wall_clock; }
const EngineOptions& Engine::options() const { return impl_->options; }

// ----------------------------------------------------------------------------- Time

int64_t Time::frameCount() { return CurrentImpl().frame_count; }
float Time::deltaTime() {
  auto& d = CurrentImpl();
  // Inside a fixed step callers get the fixed length, so the same movement code works in both
  // kinds of update.
  return d.in_fixed_step ? d.fixed_delta : d.delta;
}
float Time::unscaledDeltaTime() { return CurrentImpl().unscaled_delta; }
// Kept as a double and narrowed only here; timeAsDouble avoids the precision a float loses as the
// run grows long.
float Time::time() { return static_cast<float>(CurrentImpl().time); }
float Time::unscaledTime() { return static_cast<float>(CurrentImpl().unscaled_time); }
double Time::timeAsDouble() { return CurrentImpl().time; }
double Time::unscaledTimeAsDouble() { return CurrentImpl().unscaled_time; }
double Time::realtimeSinceStartupAsDouble() {
  auto& d = CurrentImpl();
  // Reads the clock at the call, so unlike time() it can move on within a frame. The manual clock
  // moves only when it is advanced.
  return d.clock->Now() - d.real_start;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
float Time::timeSinceLevelLoad() {
  auto& d = CurrentImpl();
  return static_cast<float>(d.time - d.level_load_time);
}
float Time::timeScale() { return CurrentImpl().time_scale; }
// Negative scales become 0, which halts scaled time and WaitForSeconds, while realtime waits go
// on.
void Time::SetTimeScale(float s) { CurrentImpl().time_scale = s < 0 ? 0 : s; }
float Time::maximumDeltaTime() { return CurrentImpl().max_delta; }
void Time::SetMaximumDeltaTime(float v) { CurrentImpl().max_delta = v; }

double SteadyClock::Now() const {
  // The steady clock has an arbitrary start, so only differences between two readings mean
  // anything.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::UnixMilliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int32_t SystemWallClock::UtcOffsetSeconds() const {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // The reentrant form fills a local struct, not one shared between threads. The offset is in
  // seconds east of UTC, so UTC+2 gives 7200.
  localtime_r(&t, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

// ----------------------------------------------------------------------------- Application

const std::string& Application::persistentDataPath() { return CurrentImpl().persistent; }
const std::string& Application::temporaryCachePath() { return CurrentImpl().cache; }
const std::string& Application::streamingAssetsPath() { return CurrentImpl().streaming; }
const std::string& Application::dataPath() { return CurrentImpl().data_path; }
RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }
const std::string& Application::version() { return CurrentImpl().options.version; }
const std::string& Application::productName() { return CurrentImpl().options.product_name; }
const std::string& Application::identifier() { return CurrentImpl().options.identifier; }
// Tests for an engine first, so it can be asked at any time; isQuitting throws when there is none.
bool Application::isPlaying() { return Engine::Exists() && CurrentImpl().playing; }
bool Application::isQuitting() { return CurrentImpl().has_quit; }
int Application::targetFrameRate() { return CurrentImpl().target_frame_rate; }
void Application::SetTargetFrameRate(int fps) { CurrentImpl().target_frame_rate = fps; }
bool Application::runInBackground() { return CurrentImpl().run_in_background; }
void Application::SetRunInBackground(bool v) { CurrentImpl().run_in_background = v; }
NetworkReachability Application::internetReachability() { return CurrentImpl().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { CurrentImpl().reachability = r; }
void Application::Quit(int code) { Engine::Current().RequestQuit(code); }
int Application::exitCode() { return CurrentImpl().exit_code; }
void Application::OpenURL(const std::string& url) {
  auto& d = CurrentImpl();
  // Without an opener in the options the call does nothing.
  if (d.options.url_opener) d.options.url_opener(url);
}

int Screen::width() { return CurrentImpl().screen_w; }
int Screen::height() { return CurrentImpl().screen_h; }
void Screen::SetResolution(int w, int h, bool fullscreen) {
  auto& d = CurrentImpl();
  d.screen_w = w;
  d.screen_h = h;
  d.fullscreen = fullscreen;
}
bool Screen::fullScreen() { return CurrentImpl().fullscreen; }
int Screen::sleepTimeout() { return CurrentImpl().sleep_timeout; }
void Screen::SetSleepTimeout(int v) { CurrentImpl().sleep_timeout = v; }

int QualitySettings::GetQualityLevel() { return CurrentImpl().quality; }
// The second argument is ignored.
void QualitySettings::SetQualityLevel(int level, bool) { CurrentImpl().quality = level; }
int QualitySettings::vSyncCount() { return CurrentImpl().vsync; }
void QualitySettings::SetVSyncCount(int v) { CurrentImpl().vsync = v; }

}  // namespace engine
