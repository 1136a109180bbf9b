#pragma once
// The engine: owns every object, runs frames in a fixed order, and holds the clocks, folders
// and settings of the run. One engine exists at a time.
//
// Order inside one frame:
//   1. clock advance (frame count, scaled and unscaled time)
//   2. Input hooks, then queued messages (SendMessage from any thread)
//   3. scene loads and unloads in progress
//   4. Start of behaviours that became active and enabled and have not started
//   4a. fixed-step passes: as many as the scaled time accumulated since the last one asks
//      (none, one or several), each running FixedUpdate of every active and enabled behaviour
//      and then the FixedUpdate hooks; Time::deltaTime reads Time::fixedDeltaTime inside them
//   5. Update of every active and enabled behaviour, then Director hooks (timelines), then Update hooks
//   6. step sequences whose wait is over
//   7. LateUpdate of every behaviour, then LateUpdate hooks, then Simulation hooks (particle
//      systems and trails step), then PreRender hooks (layout), then Render hooks (the render
//      pass: every enabled camera by depth culls, draws and runs its image effects)
//   8. sequences waiting for the end of the frame, then EndOfFrame hooks
//   9. deferred destruction (with those whose Destroy delay has run out by this frame's time)
//  10. a requested quit: quit notifications, settings saved
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/steps.h"
#include "engine/time.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class Object;

enum class FramePhase {
  Input = 0,
  Update = 1,
  LateUpdate = 2,
  PreRender = 3,
  EndOfFrame = 4,
  FixedUpdate = 5,
  Simulation = 6,
  Render = 7,
  Director = 8
};

struct EngineOptions {
  std::string persistent_data_path;   // empty: $XDG_DATA_HOME/ludra (or ~/.local/share/ludra)
  std::string temporary_cache_path;   // empty: $XDG_CACHE_HOME/ludra (or ~/.cache/ludra)
  std::string streaming_assets_path;  // empty: <persistent>/StreamingAssets
  std::string resources_folder;       // empty: the project's Resources folder
  std::string version = "1.0.0";
  std::string product_name = "ludra";
  std::string identifier = "com.ludra.client";
  int screen_width = 1920;
  int screen_height = 1080;
  int target_frame_rate = 60;
  // Null: a manual clock advanced by RunFrame (tests); the executable passes a SteadyClock.
  std::shared_ptr<MonotonicClock> clock;
  // With a real clock: frames follow one another without waiting, each a 1/target_frame_rate
  // step of game time (or the real time it took, when longer), while the clock (and what it times:
  // requests, Time::realtimeSinceStartup) stays real. A scripted run then spends no time on what
  // only waits for game time to pass, and a slow frame never lets game time fall behind the clock.
  bool frames_without_waiting = false;
  // With frames_without_waiting: while this answers true (work that runs beside the frames, such as
  // a transfer or a worker thread's job, is under way), frames keep the real pace, so that the
  // work spans as many frames and as much game time as it would in a paced run. Null: never.
  std::function<bool()> real_pace_while;
  // With frames_without_waiting: each frame is exactly one 1/target_frame_rate step of game time,
  // however long it took, so that what the game does in game time (a tween, a delay, a movie)
  // takes the same frames on a busy machine as on an idle one. The clock stays real.
  bool fixed_frame_step = false;
  std::shared_ptr<WallClock> wall_clock;               // null: the system clock
  std::function<void(const std::string&)> url_opener;  // null: URLs open nothing
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  // Runs one frame. With a manual clock, `dt` is the frame's real duration; with a real
  // clock, a negative `dt` means "measure it".
  void RunFrame(double dt = -1);
  // Runs frames at the target frame rate until a quit, `max_frames` frames (0: no limit) or
  // `max_seconds` of real time (0: no limit). Returns the exit code. With `quit_at_end` false a
  // run stopped by its limits leaves the objects in place (the quit comes with the engine's end).
  int RunRealtime(int64_t max_frames = 0, double max_seconds = 0, bool quit_at_end = true);

  int AddFrameHook(FramePhase phase, std::function<void()> fn);
  void RemoveFrameHook(int id);
  // Runs before the first scene loads / after it (start-up entry points). State kept in statics
  // that each run starts afresh is an engine::RunResetValue (engine/run_reset_value.h).
  static void AddBeforeSceneLoadHook(std::function<void()> fn);
  static void AddAfterSceneLoadHook(std::function<void()> fn);
  void RunBeforeSceneLoadHooks();
  void RunAfterSceneLoadHooks();

  // Thread-safe: queues a text message to the named object's handler, delivered in phase 2.
  void SendMessage(std::string object_name, std::string method, std::string text);
  // Thread-safe: runs `fn` on the main thread in phase 2 of the next frame.
  void Post(std::function<void()> fn);

  // Starts a step sequence that belongs to no behaviour (the main-thread runner).
  Coroutine StartDetached(Steps steps);

  void RequestQuit(int code);
  bool quitRequested() const;
  bool hasQuit() const;
  // Delivers pause or resume to every live behaviour.
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);

  // Live objects: every game object of every scene, the survivors' scene and template assets.
  size_t objectCount() const;
  size_t behaviourCount() const;
  size_t runningCoroutineCount() const;

  ILogger& logger();
  MonotonicClock& clock();
  WallClock& wallClock();
  const EngineOptions& options() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
