#pragma once
// A game manager that opts into scene switching: it owns the current scene base and collapses
// requests made while a change runs, so the running change is cancelled once and only the last
// requested scene is loaded after it.
#include <string>

#include "client/boot/scene/zel_scene_loader.h"
#include "client/core/app/zel_singleton.h"

namespace Zel::GameManager {

template <class T>
class Zel_GameManagerBase : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  using SceneBase = Zel::SceneControl::Zel_SceneBase;

  virtual Zel::SceneControl::Zel_SceneLoaderBase* sceneLoader() = 0;
  virtual void ChangeScene(const std::string& sceneName) { this->StartCoroutine(ChangeSceneTask(sceneName)); }
  virtual void OnSceneLoaded(SceneBase* loadedScene, bool isCancel) {
    (void)isCancel;
    currentScene = loadedScene;
  }

  bool isSceneLoading() const { return !nowLoadingSceneName.empty(); }
  const std::string& NowLoadingSceneName() const { return nowLoadingSceneName; }
  const std::string& LoadingWaitSceneName() const { return loadingWaitSceneName; }
  SceneBase* CurrentScene() const { return currentScene.get(); }

 protected:
  engine::Ref<SceneBase> currentScene;
  std::string nowLoadingSceneName;
  std::string loadingWaitSceneName;

 private:
  engine::Steps ChangeSceneTask(std::string sceneName) {
    if (isSceneLoading()) {
      bool wasEmpty = loadingWaitSceneName.empty();
      loadingWaitSceneName = sceneName;
      if (!wasEmpty) co_return;  // an earlier waiting request picks the new name up
      sceneLoader()->ChangeSceneCancel();
    }
    while (isSceneLoading()) co_yield nullptr;
    if (!loadingWaitSceneName.empty()) sceneName = loadingWaitSceneName;
    nowLoadingSceneName = sceneName;
    loadingWaitSceneName.clear();
    engine::Steps change = sceneLoader()->ChangeSceneAsync(
        currentScene.get(), sceneName, [this](SceneBase* scene, bool cancel) { OnSceneLoaded(scene, cancel); });
    while (change.MoveNext()) co_yield nullptr;
    nowLoadingSceneName.clear();
  }
};

}  // namespace Zel::GameManager
