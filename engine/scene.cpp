/*
 * Keeps the registry of named scene builders and turns load, unload and lookup requests into
 * changes of the engine's scene list. LoadScene goes straight to DoLoadScene, while the async
 * calls queue a PendingSceneOp that ProcessSceneOps later carries out, in order, through the same
 * DoLoadScene and DoUnloadScene. A Scene holds just a handle that is looked up again on each
 * query, so one whose scene is gone gives empty answers. The survivors' scene, ddol_scene, sits in
 * the same list, and unloading, counting and lookup by name or index pass over it.
 */
#include "engine/scene.h"

#include <algorithm>
#include <map>

#include "engine/game_object.h"
#include "engine/internal.h"

namespace engine {

namespace {
struct Registered {
  SceneManager::Builder builder;
  int build_index;
};
// Built on first use and independent of any engine instance, so scenes can be registered before an
// engine exists and stay registered after it is gone.
std::map<std::string, Registered>& Registry() {
  static std::map<std::string, Registered> r;
  return r;
}
}  // namespace

bool Scene::IsValid() const { return Engine::Exists() && CurrentImpl().FindScene(handle) != nullptr; }
std::string Scene::name() const {
  auto* s = Engine::Exists() ? CurrentImpl().FindScene(handle) : nullptr;
  return s ? s->name : std::string();
}
bool Scene::isLoaded() const {
  auto* s = Engine::Exists() ? CurrentImpl().FindScene(handle) : nullptr;
  return s && s->loaded;
}
int Scene::rootCount() const {
  auto* s = Engine::Exists() ? CurrentImpl().FindScene(handle) : nullptr;
  return s ? static_cast<int>(s->roots.size()) : 0;
}
// Returns a copy of the list, so a caller may create or destroy roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  auto* s = Engine::Exists() ? CurrentImpl().FindScene(handle) : nullptr;
  return s ? s->roots : std::vector<GameObject*>{};
}
int Scene::buildIndex() const {
  auto* s = Engine::Exists() ? CurrentImpl().FindScene(handle) : nullptr;
  return s ? s->build_index : -1;
}

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  auto& r = Registry();
  // A new name takes the registry size as its index, so the third scene registered gets 2. A known
  // name keeps its index and only has its builder replaced.
  int index = static_cast<int>(r.size());
  if (auto it = r.find(name); it != r.end()) index = it->second.build_index;
  r[name] = {std::move(builder), index};
}

bool SceneManager::IsRegistered(const std::string& name) { return Registry().count(name) != 0; }

void Engine::Impl::DoUnloadScene(int handle) {
  SceneData* sd = FindScene(handle);
  if (!sd || handle == ddol_scene) return;
  // Works on weak copies because destroying a root can change sd->roots, and can also take other
  // roots with it; those then read as null and are skipped.
  std::vector<Ref<GameObject>> roots(sd->roots.begin(), sd->roots.end());
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyGameObjectImmediate(g);
  Scene gone{handle};
  // Callbacks run after the roots are destroyed but before the entry is erased, so the handle they
  // receive can still be asked for its name.
  for (auto& cb : scene_unloaded) cb(gone);
  scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [handle](auto& s) { return s.handle == handle; }), scenes.end());
  if (active_scene == handle) {
    active_scene = 0;
    for (auto& s : scenes)
      if (s.handle != ddol_scene) {
        active_scene = s.handle;
        break;
      }
  }
}

// The name must be registered, as the iterator is used unchecked. Entries are never removed, so
// the test made when an async load was queued still holds when it runs.
void Engine::Impl::DoLoadScene(const std::string& name, LoadSceneMode mode) {
  auto& reg = Registry();
  auto it = reg.find(name);
  SceneData sd;
  sd.handle = next_scene_handle++;
  sd.name = name;
  sd.build_index = it->second.build_index;
  // Handles are collected before the new scene joins the list, which keeps it out of the
  // unloading, and because DoUnloadScene erases from the list being walked here.
  std::vector<int> old;
  if (mode == LoadSceneMode::Single)
    for (auto& s : scenes)
      if (s.handle != ddol_scene) old.push_back(s.handle);
  scenes.push_back(sd);
  int previous_active = active_scene;
  if (mode == LoadSceneMode::Single) active_scene = sd.handle;
  for (int h : old) DoUnloadScene(h);
  // Build with the new scene as the target of new objects; wake once everything exists.
  active_scene = sd.handle;
  size_t mark = created_while_deferred.size();
  ++deferred_wake_depth;
  CatchAndLog("scene builder", nullptr, it->second.builder);
  --deferred_wake_depth;
  // An additive load gives the active role back before objects wake, unless the earlier scene has
  // gone in the meantime; then the new scene stays active.
  if (mode == LoadSceneMode::Additive && FindScene(previous_active)) active_scene = previous_active;
  WakeCreated(mark);
  level_load_time = time;
  // Iterates over a copy, since a callback may call AddSceneLoaded and reallocate the original. A
  // callback added that way first runs at the next load.
  auto cbs = scene_loaded;
  for (auto& cb : cbs) cb(Scene{sd.handle}, mode);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  CurrentImpl().DoLoadScene(name, mode);
  return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto& d = CurrentImpl();
  auto op = std::make_shared<SceneLoadOperation>();
  PendingSceneOp p;
  p.name = name;
  p.mode = mode;
  p.op = op;
  p.start_frame = d.frame_count;
  d.scene_ops.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  auto& d = CurrentImpl();
  SceneData* sd = d.FindScene(scene.handle);
  if (!sd || scene.handle == d.ddol_scene) return nullptr;
  if (sceneCount() <= 1) {
    Debug::LogWarning("Unloading the last loaded scene is not supported");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  PendingSceneOp p;
  p.unload = true;
  p.handle = scene.handle;
  p.op = op;
  p.start_frame = d.frame_count;
  d.scene_ops.push_back(std::move(p));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

// Runs queued operations strictly in order. One requested in frame 5 is passed over while
// frame_count is 5 and runs in frame 6.
void Engine::Impl::ProcessSceneOps() {
  while (!scene_ops.empty()) {
    PendingSceneOp& p = scene_ops.front();
    if (p.start_frame >= frame_count) return;  // an operation takes effect from the next frame
    if (p.unload) {
      // What is needed is copied out first, because pop_front destroys the element p refers to.
      auto op = p.op;
      int h = p.handle;
      scene_ops.pop_front();
      DoUnloadScene(h);
      op->Complete();
      continue;
    }
    // The stage makes the 0.9 a one-time step. If activation is already allowed, the load goes on
    // to finish in this same call.
    if (p.stage == 0) {
      p.stage = 1;
      p.op->SetProgress(0.9f);
    }
    if (!p.op->allowSceneActivation()) return;  // later operations wait behind this one
    auto op = p.op;
    std::string name = p.name;
    LoadSceneMode mode = p.mode;
    scene_ops.pop_front();
    DoLoadScene(name, mode);
    op->Complete();
  }
}

Scene SceneManager::GetActiveScene() { return Scene{CurrentImpl().active_scene}; }

bool SceneManager::SetActiveScene(Scene scene) {
  auto& d = CurrentImpl();
  if (!d.FindScene(scene.handle) || scene.handle == d.ddol_scene) return false;
  d.active_scene = scene.handle;
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : CurrentImpl().scenes)
    if (s.name == name && s.handle != CurrentImpl().ddol_scene) return Scene{s.handle};
  return Scene{};
}

int SceneManager::sceneCount() {
  auto& d = CurrentImpl();
  return static_cast<int>(std::count_if(d.scenes.begin(), d.scenes.end(), [&](auto& s) { return s.handle != d.ddol_scene; }));
}

Scene SceneManager::GetSceneAt(int index) {
  auto& d = CurrentImpl();
  int i = 0;
  for (auto& s : d.scenes) {
    if (s.handle == d.ddol_scene) continue;
    // The counter moves only for counted scenes: with the survivors' scene, A and B in the list,
    // index 1 gives B. A negative or too large index ends in the default Scene.
    if (i++ == index) return Scene{s.handle};
  }
  return Scene{};
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
  if (!IsAlive(obj)) return;
  auto& d = CurrentImpl();
  if (obj->isTemplateAsset()) return;
  Transform* root = obj->transform()->root();
  GameObject* g = root->gameObject();
  if (g->scene().handle == d.ddol_scene) return;
  d.RemoveRoot(g);
  d.AddRoot(g, d.ddol_scene);
}

Scene SceneManager::DontDestroyOnLoadScene() { return Scene{CurrentImpl().ddol_scene}; }

void SceneManager::AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> cb) {
  CurrentImpl().scene_loaded.push_back(std::move(cb));
}
void SceneManager::AddSceneUnloaded(std::function<void(Scene)> cb) { CurrentImpl().scene_unloaded.push_back(std::move(cb)); }

}  // namespace engine
