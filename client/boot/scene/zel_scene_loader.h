#pragma once
// Replaces the current engine scene by another: the next scene is loaded next to the current one
// (from the build in the editor, from an asset bundle otherwise), both scenes' scene bases run
// their deactivation and activation steps in a fixed order, the previous scene is unloaded and
// the new scene base reported back. While a change runs only urgent resource loads (weight 0 or
// less) are admitted.
//
// Every sequence here is advanced by hand, one step per frame, so waits are frame loops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/boot/scene/zel_scene_base.h"
#include "engine/scene.h"
#include "engine/steps.h"

namespace Zel::SceneControl {

using OnSceneLoadedDelegate = std::function<void(Zel_SceneBase* loadedScene, bool isCancel)>;
using LoadProcessCallback = std::function<void(float)>;
using LoadSceneAyncOperationDelegate = std::function<engine::Steps(std::shared_ptr<engine::AsyncOperation>, LoadProcessCallback)>;

class Zel_SceneLoaderBase {
 public:
  static constexpr engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Additive;
  virtual ~Zel_SceneLoaderBase() = default;

  // The active engine scene's name, read once and cached.
  const std::string& currentSceneName();
  const std::vector<std::string>& loadedSceneNameList() const { return loadedSceneNameList_; }
  bool IsChangeSceneCancel() const { return isChangeSceneCancel_; }
  void ChangeSceneCancel() { isChangeSceneCancel_ = true; }
  // Set when the last change ended because the next scene could not be fetched or loaded; that
  // change reported the previous scene back with the cancel flag.
  bool IsChangeSceneFailed() const { return isChangeSceneFailed_; }

  virtual engine::Steps ChangeSceneAsync(Zel_SceneBase* currentScene, std::string sceneName,
                                         OnSceneLoadedDelegate onSceneLoaded) = 0;
  virtual engine::Steps LoadSceneBuildIn(std::string sceneName, LoadSceneAyncOperationDelegate loadDelegate);
  // Loads the scene from the build and waits until its scene base has started.
  virtual engine::Steps SceneLoadedWaitAndChange(std::string sceneName);
  virtual engine::Steps UnloadSceneWait(std::string sceneName);
  virtual void ActiveSceneCamera(engine::Scene targetScene) { (void)targetScene; }

  // The first scene base among the loaded scenes other than `exclude`; null when there is none.
  static Zel_SceneBase* GetSceneBase(Zel_SceneBase* exclude);

 protected:
  std::string cachedCurrentSceneName_;
  std::vector<std::string> loadedSceneNameList_;
  bool isChangeSceneCancel_ = false;
  bool isChangeSceneFailed_ = false;
};

class Zel_SceneLoader : public Zel_SceneLoaderBase {
 public:
  static constexpr int32_t kAllWeights = 2147483647;

  // Reports an engine load operation's progress (0 to 1) each frame until it is done.
  class LoadSceneAsyncOperationTaskContainer {
   public:
    std::string SceneName;
    engine::Steps LoadSceneAyncOperation(std::shared_ptr<engine::AsyncOperation> asyncOperation,
                                         LoadProcessCallback loadProcessCallback);
  };

  engine::Steps ChangeSceneAsync(Zel_SceneBase* currentScene, std::string sceneName,
                                 OnSceneLoadedDelegate onSceneLoaded) override;
  engine::Steps UnloadSceneWait(std::string sceneName) override;
  void ActiveSceneCamera(engine::Scene targetScene) override;

  virtual std::string EmptySceneName() const { return "EmptyScene"; }
  virtual bool IsBuildInScene(const std::string& sceneName) const;
  virtual std::string ConvertSceneNameToAssetKey(const std::string& sceneName) const { return sceneName; }
  // Loads the scene; a scene that could not be downloaded or loaded leaves `lastLoadFailed_` set.
  virtual engine::Steps LoadScene(std::string sceneName);

  virtual engine::Steps OnSceneActiveLoadingBefore() { return engine::Steps::Empty(); }
  virtual engine::Steps OnSceneActiveLoading(Zel_SceneBase* currentScene) {
    (void)currentScene;
    return engine::Steps::Empty();
  }
  virtual engine::Steps OnSceneActiveLoadingAfter() { return engine::Steps::Empty(); }
  virtual engine::Steps OnSceneDeactiveLoadingBefore() { return engine::Steps::Empty(); }
  virtual engine::Steps OnSceneDeactiveLoading(Zel_SceneBase* currentScene) {
    (void)currentScene;
    return engine::Steps::Empty();
  }
  virtual engine::Steps OnSceneDeactiveLoadingAfter() { return engine::Steps::Empty(); }

 protected:
  bool lastLoadFailed_ = false;

 private:
  engine::Steps OnSceneLoadBefore(engine::Ref<Zel_SceneBase> currentScene);
  engine::Steps OnNextSceneLoadBefore(std::string nextSceneName, engine::Ref<Zel_SceneBase> currentScene,
                                      std::function<void(Zel_SceneBase*)> onChangeCurrentScene);
  engine::Steps OnNextSceneLoadAfter(engine::Ref<Zel_SceneBase> scene);
  engine::Steps LoadSceneFromBundle(std::string sceneName);
};

// Runs a sequence to its end by hand, one step per frame.
engine::Steps RunToEnd(engine::Steps steps);

}  // namespace Zel::SceneControl
