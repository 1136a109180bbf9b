#pragma once
// Engine state shared by the engine's own source files; not for code outside engine/.
#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/frame_recorder.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {

class CoroutineState {
 public:
  enum class Wait { None, Frame, Seconds, Realtime, EndOfFrame, Until, While, Custom, Async, Handle };
  Ref<MonoBehaviour> owner_ref;  // null for the owner-less runner
  std::string owner_name;
  Steps root;
  std::vector<Steps> stack;
  Wait wait = Wait::None;
  int64_t wait_frame = 0;
  double wait_target = 0;
  std::function<bool()> predicate;
  std::shared_ptr<CustomYieldInstruction> custom;
  std::shared_ptr<AsyncOperation> async;
  std::shared_ptr<CoroutineState> waiting_on;
  std::vector<std::weak_ptr<CoroutineState>> waiters;
  bool done = false;
  bool running = false;
  bool stop_requested = false;
};

struct SceneData {
  int handle = 0;
  std::string name;
  bool loaded = true;
  int build_index = -1;
  std::vector<GameObject*> roots;
};

struct PendingSceneOp {
  bool unload = false;
  std::string name;
  int handle = 0;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> op;
  int64_t start_frame = 0;
  int stage = 0;
};

struct Engine::Impl {
  EngineOptions options;
  std::shared_ptr<MonotonicClock> clock;
  ManualClock* manual_clock = nullptr;
  std::shared_ptr<WallClock> wall_clock;

  // time
  int64_t frame_count = 0;
  double time = 0, unscaled_time = 0, real_start = 0, level_load_time = 0;
  float delta = 0, unscaled_delta = 0, time_scale = 1, max_delta = 1.0f / 3.0f;
  double last_frame_real = -1;

  // objects
  std::vector<std::unique_ptr<GameObject>> objects;
  std::vector<MonoBehaviour*> behaviours;
  size_t behaviour_live = 0;
  bool behaviours_have_holes = false;
  // Per frame phase (fixed update, update, late update), one bit per place of `behaviours`: set
  // while the behaviour there has started, its OnEnable ran and it takes that phase's call. The
  // loops skip the clear places without touching their behaviours, so the many awoken members of
  // inactive pools and the behaviours without per-frame work cost a frame nothing; at a set place
  // the loops still check the whole condition.
  enum RunPhase : size_t { kRunFixed = 0, kRunUpdate = 1, kRunLate = 2, kRunPhases = 3 };
  std::vector<uint64_t> runnable_bits[kRunPhases];
  std::vector<Ref<MonoBehaviour>> start_queue;
  std::vector<Ref<Object>> destroy_queue;
  int deferred_wake_depth = 0;
  std::vector<Ref<GameObject>> created_while_deferred;  // woken when the build ends
  bool building_asset = false;

  // coroutines
  std::vector<std::shared_ptr<CoroutineState>> coroutines;
  std::vector<std::shared_ptr<CoroutineState>> end_of_frame;

  // hooks and messages
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks;
  int next_hook_id = 1;
  std::mutex posted_mutex;
  std::vector<std::function<void()>> posted;

  // scenes
  std::vector<SceneData> scenes;  // loaded scenes in load order
  int next_scene_handle = 1;
  int active_scene = 0;
  int ddol_scene = 0;
  int asset_scene = -1;
  std::deque<PendingSceneOp> scene_ops;
  std::vector<std::function<void(Scene, LoadSceneMode)>> scene_loaded;
  std::vector<std::function<void(Scene)>> scene_unloaded;

  // application
  bool quit_requested = false, has_quit = false;
  int exit_code = 0;
  bool playing = true;
  std::string persistent, cache, streaming, resources, data_path;
  int target_frame_rate = 60;
  bool run_in_background = true;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int screen_w = 1920, screen_h = 1080;
  bool fullscreen = true;
  int sleep_timeout = Screen::kSystemSetting;
  int quality = 2, vsync = 1;

  // fixed steps and delayed destruction
  float fixed_delta = 0.02f;
  double fixed_time = 0;
  bool in_fixed_step = false;
  struct DelayedDestroy {
    Ref<Object> obj;
    double due = 0;
  };
  std::vector<DelayedDestroy> delayed_destroy;

  // recorded facts of the device
  bool is_editor = false;
  float dpi = 160.0f;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  bool safe_area_set = false;
  Rect safe_area;
  SystemInfo::Facts system_info;
  std::vector<Display> displays;
  std::string copy_buffer;

  // logging
  StderrLogHandler stderr_handler;
  Logger logger{&stderr_handler};

  // the longest frames, kept while a frame report is asked for (null: none)
  std::shared_ptr<FrameRecorder> frame_report;  // shared: a frame keeps its own till its end

  // template assets built from their factories
  std::unordered_map<std::string, GameObject*> template_assets;

  // --- helpers used across the engine's files
  SceneData* FindScene(int handle);
  GameObject* NewGameObject(std::string name, bool rect);
  void RegisterBehaviour(MonoBehaviour* b);
  void UnregisterBehaviour(MonoBehaviour* b);
  void NoteRunnable(MonoBehaviour* b);  // after its started or enabled state changed
  // The first place in [from, end) whose bit of `phase` is set, or `end`.
  size_t NextRunnable(RunPhase phase, size_t from, size_t end) const {
    const std::vector<uint64_t>& bits = runnable_bits[phase];
    while (from < end) {
      const size_t w = from / 64;
      if (const uint64_t word = bits[w] >> (from % 64)) return std::min(end, from + static_cast<size_t>(std::countr_zero(word)));
      from = (w + 1) * 64;
    }
    return end;
  }
  void Wake(MonoBehaviour* b);   // Awake if needed, then OnEnable if active and enabled
  void Sleep(MonoBehaviour* b);  // OnDisable if enabled, stop its sequences
  void WakeTree(GameObject* root);
  void WakeCreated(size_t from);  // wakes the trees of objects created since `from`
  void DestroyAllObjects();
  void SetHierarchyActive(GameObject* root, bool parent_active);
  void DestroyObjectImmediate(Object* obj);
  void DestroyGameObjectImmediate(GameObject* g);
  void DestroyComponentImmediate(Component* c);
  void MarkDestroyPending(GameObject* g);
  void RemoveRoot(GameObject* g);
  void AddRoot(GameObject* g, int scene_handle);
  void SetSceneOfTree(GameObject* g, int scene_handle);
  void ProcessSceneOps();
  void DoLoadScene(const std::string& name, LoadSceneMode mode);
  void DoUnloadScene(int handle);
  void RunHooks(FramePhase phase);
  void RunFixedSteps();     // frame_step.cpp
  void QueueDueDestroys();  // frame_step.cpp
  void RunCoroutines();
  void RunEndOfFrame();
  void DoQuit();
  void Resume(const std::shared_ptr<CoroutineState>& s);
  void Finish(const std::shared_ptr<CoroutineState>& s);
  void Stop(const std::shared_ptr<CoroutineState>& s);
  Coroutine Start(MonoBehaviour* owner, Steps steps);
  // `originals[i]` (when given) is the component `clones[i]` was copied from.
  GameObject* CloneTree(GameObject* src, CloneMap& map, std::vector<Component*>& clones,
                        std::vector<const Component*>* originals = nullptr);
  void CatchAndLog(const char* what, Object* context, const std::function<void()>& fn);
};

Engine::Impl& CurrentImpl();

}  // namespace engine
