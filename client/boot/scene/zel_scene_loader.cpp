/*
 * Runs a scene change as coroutines stepped by frame: the old scene's deactivation and the next
 * scene's load advance side by side, then the old scene is unloaded and the new one activated.
 * ChangeSceneAsync drives this and reports the scene that ends up current through its callback.
 * LoadScene chooses between a build-in load and a bundle download, and leaves its outcome in
 * lastLoadFailed_. A cancel arrives through isChangeSceneCancel_, which is read only at certain
 * points. Resource loading is narrowed to weight 0 at the start and opened again once activation
 * is done or drags on.
 */
#include "client/boot/scene/zel_scene_loader.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/resources/manager/zel_asset_bundle_manager.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"

namespace Zel::SceneControl {
namespace {

using Zel::ResourceControl::Zel_ResourceManager;

void SetLoadWeight(int32_t weight) {
  if (Zel_ResourceManager* rm = Zel_ResourceManager::Instance()) rm->SetLoadAvaiableWeight(weight);
}

// Urgent loads (weight 0) that the change waits for before it goes on.
bool UrgentLoadsRunning() {
  if (!Zel_ResourceManager::Exist()) return false;
  Zel_ResourceManager* rm = Zel_ResourceManager::Instance();
  // With loading disabled the count is ignored, so the change does not wait on it.
  return rm->isLoadEnable && rm->GetQueExecutingCountByWeight(0) > 0;
}

}  // namespace

// Yields null for each inner step, so a value the inner sequence yields is dropped.
engine::Steps RunToEnd(engine::Steps steps) {
  while (steps.MoveNext()) co_yield nullptr;
}

const std::string& Zel_SceneLoaderBase::currentSceneName() {
  // An empty cache means unknown; UnloadSceneWait empties it when the cached scene goes.
  if (cachedCurrentSceneName_.empty()) cachedCurrentSceneName_ = engine::SceneManager::GetActiveScene().name();
  return cachedCurrentSceneName_;
}

// While the old and the next scene are both loaded, excluding the old one's base is what makes
// this find the next one's. Null when there is no other.
Zel_SceneBase* Zel_SceneLoaderBase::GetSceneBase(Zel_SceneBase* exclude) {
  for (Zel_SceneBase* s : engine::FindObjectsOfType<Zel_SceneBase>())
    if (s != exclude) return s;
  return nullptr;
}

engine::Steps Zel_SceneLoaderBase::LoadSceneBuildIn(std::string sceneName, LoadSceneAyncOperationDelegate loadDelegate) {
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
  if (!op) co_return;  // not in the build: logged by the engine
  // Listed as soon as the load starts, not when it is done.
  loadedSceneNameList_.push_back(sceneName);
  if (loadDelegate) {
    // The delegate gets no progress callback here. The loop on isDone after it covers a delegate
    // that ends early.
    engine::Steps wait = loadDelegate(op, nullptr);
    while (wait.MoveNext()) co_yield nullptr;
  }
  while (!op->isDone()) co_yield nullptr;
}

engine::Steps Zel_SceneLoaderBase::SceneLoadedWaitAndChange(std::string sceneName) {
  engine::Steps load = LoadSceneBuildIn(sceneName, nullptr);
  while (load.MoveNext()) co_yield nullptr;
  Zel_SceneBase* scene = nullptr;
  for (Zel_SceneBase* s : engine::FindObjectsOfType<Zel_SceneBase>())
    if (s->gameObject()->scene().name() == sceneName) scene = s;
  if (!scene) co_return;
  // The reference is tested again each frame, so the wait also ends if the scene goes away before
  // it has started.
  engine::Ref<Zel_SceneBase> ref(scene);
  while (ref && !ref->isStarted()) co_yield nullptr;
}

engine::Steps Zel_SceneLoaderBase::UnloadSceneWait(std::string sceneName) {
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(sceneName);
  // The records are updated before the wait, and even if the engine returned no operation. One
  // entry is erased per call: a name listed twice stays listed once.
  auto& list = loadedSceneNameList_;
  if (auto it = std::find(list.begin(), list.end(), sceneName); it != list.end()) list.erase(it);
  if (cachedCurrentSceneName_ == sceneName) cachedCurrentSceneName_.clear();
  if (!op) co_return;
  while (!op->isDone()) co_yield nullptr;
}

engine::Steps Zel_SceneLoader::LoadSceneAsyncOperationTaskContainer::LoadSceneAyncOperation(
    std::shared_ptr<engine::AsyncOperation> asyncOperation, LoadProcessCallback loadProcessCallback) {
  // Progress is reported only while the load runs; there is no final call once it is done.
  while (asyncOperation && !asyncOperation->isDone()) {
    if (loadProcessCallback) loadProcessCallback(asyncOperation->progress());
    co_yield nullptr;
  }
}

// The name plays no part: in the editor every scene is loaded from the build, elsewhere every
// scene comes from a bundle.
bool Zel_SceneLoader::IsBuildInScene(const std::string&) const { return engine::Application::isEditor(); }

engine::Steps Zel_SceneLoader::UnloadSceneWait(std::string sceneName) {
  engine::Steps unload = Zel_SceneLoaderBase::UnloadSceneWait(std::move(sceneName));
  while (unload.MoveNext()) co_yield nullptr;
}

// Undoes the switch-off done in each camera's Awake. A camera that was disabled before that stays
// disabled.
void Zel_SceneLoader::ActiveSceneCamera(engine::Scene targetScene) {
  for (engine::GameObject* root : targetScene.GetRootGameObjects())
    for (Zel_SceneCameraBase* camera : root->GetComponentsInChildren<Zel_SceneCameraBase>()) camera->BackState();
}

engine::Steps Zel_SceneLoader::LoadScene(std::string sceneName) {
  // Reset per load, so callers must read the flag before another load starts.
  lastLoadFailed_ = false;
  if (IsBuildInScene(sceneName)) {
    LoadSceneAsyncOperationTaskContainer container{sceneName};
    engine::Steps load =
        LoadSceneBuildIn(sceneName, [container](std::shared_ptr<engine::AsyncOperation> op, LoadProcessCallback cb) mutable {
          return container.LoadSceneAyncOperation(std::move(op), std::move(cb));
        });
    while (load.MoveNext()) co_yield nullptr;
    // LoadSceneBuildIn ends quietly when the engine returns no operation, so success is judged by
    // whether the scene is really loaded.
    lastLoadFailed_ = !engine::SceneManager::GetSceneByName(sceneName).isLoaded();
    co_return;
  }
  engine::Steps load = LoadSceneFromBundle(sceneName);
  while (load.MoveNext()) co_yield nullptr;
}

engine::Steps Zel_SceneLoader::LoadSceneFromBundle(std::string sceneName) {
  // arrived is kept apart from path because a failed download also answers, with no path.
  struct Arrival {
    bool arrived = false;
    std::optional<std::string> path;
  };
  // Shared with the callback, which can then still write its answer if this coroutine has been
  // dropped meanwhile.
  auto got = std::make_shared<Arrival>();
  Zel_ResourceManager* rm = Zel_ResourceManager::Instance();
  if (!rm || !rm->Logic()) {
    Zel::Common::DebugLog::LogError("scene download failed (no resource manager): " + sceneName);
    lastLoadFailed_ = true;
    co_return;
  }
  rm->Download(ConvertSceneNameToAssetKey(sceneName), [got](std::optional<std::string> p) {
    got->path = std::move(p);
    got->arrived = true;
  });
  while (!got->arrived) co_yield nullptr;
  if (!got->path || got->path->empty()) {
    Zel::Common::DebugLog::LogError("scene download failed: " + sceneName);
    lastLoadFailed_ = true;
    co_return;
  }
  // The bundle's own load waits on engine operations, so it runs on the bundle manager.
  Zel::ResourceControl::Zel_AssetBundleManager* bundles = Zel::ResourceControl::Zel_AssetBundleManager::Instance();
  engine::Steps open = bundles->LoadScene(*got->path, sceneName, loadSceneMode);
  engine::Coroutine running = bundles->StartCoroutine(open);
  while (running.IsRunning()) co_yield nullptr;
  if (!engine::SceneManager::GetSceneByName(sceneName).isLoaded()) {
    Zel::Common::DebugLog::LogError("scene bundle load failed: " + sceneName);
    lastLoadFailed_ = true;
    co_return;
  }
  // Listed only after the load is confirmed, unlike in LoadSceneBuildIn.
  loadedSceneNameList_.push_back(sceneName);
}

engine::Steps Zel_SceneLoader::ChangeSceneAsync(Zel_SceneBase* currentSceneIn, std::string sceneName,
                                                OnSceneLoadedDelegate onSceneLoaded) {
  isChangeSceneFailed_ = false;
  SetLoadWeight(0);
  // A copy, because the cached name it refers to is cleared and rewritten during the change.
  std::string prev = currentSceneName();
  engine::Ref<Zel_SceneBase> currentScene(currentSceneIn ? currentSceneIn : GetSceneBase(nullptr));

  engine::Ref<Zel_SceneBase> nextScene;
  bool isNextSceneLoaded = false;
  engine::Steps before = OnSceneLoadBefore(currentScene);
  // Capturing by reference works because these locals live in this coroutine's frame, as does
  // next, which calls the lambda.
  engine::Steps next = OnNextSceneLoadBefore(sceneName, currentScene, [&](Zel_SceneBase* scene) {
    nextScene = scene;
    isNextSceneLoaded = true;
  });
  bool beforeRuns = true, nextRuns = true;
  bool cancelled = false;
  // Each pass advances both sequences once, so they take about as long as the longer one: 3 frames
  // of deactivation and 10 of loading take about 10, not 13.
  while (beforeRuns || nextRuns) {
    if (beforeRuns) beforeRuns = before.MoveNext();
    if (nextRuns) nextRuns = next.MoveNext();
    // A cancel takes effect only once the next scene has been reported; until then the load
    // carries on and the request stays pending.
    if (isNextSceneLoaded && isChangeSceneCancel_) {
      cancelled = true;
      break;
    }
    if (!nextRuns && lastLoadFailed_) break;
    if (beforeRuns || nextRuns) co_yield nullptr;
  }

  if (lastLoadFailed_) {
    // Nothing new was loaded: the previous scene stays the current one.
    isChangeSceneFailed_ = true;
    isChangeSceneCancel_ = false;
    SetLoadWeight(kAllWeights);
    // The flag is true as for a cancel; isChangeSceneFailed_ tells the two apart.
    if (onSceneLoaded) onSceneLoaded(currentScene.get(), true);
    co_return;
  }

  if (cancelled) {
    // The order keeps a scene loaded throughout: the previous one goes while the next is there,
    // and the next goes only after the empty one has been loaded.
    engine::Steps unloadPrev = UnloadSceneWait(prev);
    while (unloadPrev.MoveNext()) co_yield nullptr;
    engine::Ref<Zel_SceneBase> current = nextScene;
    // Passing the cancelled scene as the one to exclude lets the search find the empty scene's
    // base; current becomes null if it has none.
    engine::Steps empty = OnNextSceneLoadBefore(EmptySceneName(), current, [&](Zel_SceneBase* scene) { current = scene; });
    while (empty.MoveNext()) co_yield nullptr;
    engine::Steps unloadNext = UnloadSceneWait(sceneName);
    while (unloadNext.MoveNext()) co_yield nullptr;
    cachedCurrentSceneName_ = EmptySceneName();
    isChangeSceneCancel_ = false;
    if (onSceneLoaded) onSceneLoaded(current.get(), true);
    co_return;
  }

  while (UrgentLoadsRunning()) co_yield nullptr;
  engine::Steps unload = UnloadSceneWait(prev);
  while (unload.MoveNext()) co_yield nullptr;
  // Cameras come back on only after the previous scene is unloaded, so the two scenes are not
  // drawn together.
  engine::Steps after = OnNextSceneLoadAfter(nextScene);
  while (after.MoveNext()) co_yield nullptr;
  cachedCurrentSceneName_ = sceneName;
  // A cancel that came after the loop no longer affects this change; clearing it keeps it from
  // hitting the following one.
  isChangeSceneCancel_ = false;
  if (onSceneLoaded) onSceneLoaded(nextScene.get(), false);
}

engine::Steps Zel_SceneLoader::OnSceneLoadBefore(engine::Ref<Zel_SceneBase> currentScene) {
  engine::Steps a = OnSceneDeactiveLoadingBefore();
  while (a.MoveNext()) co_yield nullptr;
  // Frames pass between the steps, so the scene is tested again before each of its own calls. The
  // loader's hooks run even without a scene.
  if (currentScene) {
    engine::Steps b = currentScene->OnDeactiveBegin();
    while (b.MoveNext()) co_yield nullptr;
  }
  engine::Steps c = OnSceneDeactiveLoading(currentScene.get());
  while (c.MoveNext()) co_yield nullptr;
  if (currentScene) {
    engine::Steps d = currentScene->OnDeactiveEnd();
    while (d.MoveNext()) co_yield nullptr;
  }
  engine::Steps e = OnSceneDeactiveLoadingAfter();
  while (e.MoveNext()) co_yield nullptr;
}

engine::Steps Zel_SceneLoader::OnNextSceneLoadBefore(std::string nextSceneName, engine::Ref<Zel_SceneBase> currentScene,
                                                     std::function<void(Zel_SceneBase*)> onChangeCurrentScene) {
  engine::Steps load = LoadScene(nextSceneName);
  while (load.MoveNext()) co_yield nullptr;
  if (lastLoadFailed_) co_return;
  engine::Ref<Zel_SceneBase> scene(GetSceneBase(currentScene.get()));
  // Reported before activation, so that ChangeSceneAsync can act on a cancel while the scene is
  // still starting. A null scene is reported too.
  if (onChangeCurrentScene) onChangeCurrentScene(scene.get());
  engine::Steps before = OnSceneActiveLoadingBefore();
  while (before.MoveNext()) co_yield nullptr;
  while (UrgentLoadsRunning()) co_yield nullptr;
  if (!scene) {
    SetLoadWeight(kAllWeights);
    co_return;
  }
  // Activation may take long; after a few frames ordinary loads are let through again.
  engine::Steps begin = scene->OnActiveBegin();
  // The test compares 5, 4, 3, 2, 1, 0 and then -1, so the weights open on the seventh pass.
  int32_t frameCount = 5;
  bool runs = begin.MoveNext();
  while (runs) {
    co_yield nullptr;
    if (frameCount-- < 0) SetLoadWeight(kAllWeights);
    // If the scene is gone, its sequence must not be advanced any more.
    runs = scene ? begin.MoveNext() : false;
  }
  // Covers an activation that finished before the loop opened the weights.
  SetLoadWeight(kAllWeights);
}

engine::Steps Zel_SceneLoader::OnNextSceneLoadAfter(engine::Ref<Zel_SceneBase> scene) {
  if (scene) ActiveSceneCamera(scene->gameObject()->scene());
  engine::Steps a = OnSceneActiveLoading(scene.get());
  while (a.MoveNext()) co_yield nullptr;
  if (scene) {
    engine::Steps b = scene->OnActiveEnd();
    while (b.MoveNext()) co_yield nullptr;
  }
  engine::Steps c = OnSceneActiveLoadingAfter();
  while (c.MoveNext()) co_yield nullptr;
  // Comes last, after both loading hooks and the scene's own OnActiveEnd have finished.
  if (scene) scene->OnActivated();
}

}  // namespace Zel::SceneControl
