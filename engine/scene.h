#pragma once
// Scenes: registered by name, loaded single or additive, synchronously or over frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/steps.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A value naming one loaded (or once loaded) scene.
struct Scene {
  int handle = 0;
  bool IsValid() const;
  std::string name() const;
  bool isLoaded() const;
  int rootCount() const;
  std::vector<GameObject*> GetRootGameObjects() const;
  int buildIndex() const;
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

// The operation of a scene load. Loading reaches a progress of 0.9 and then waits until
// `allowSceneActivation` is set; activation builds the scene and completes the operation.
class SceneLoadOperation : public AsyncOperation {};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  // A builder creates the scene's objects; they land in the scene being loaded.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Loads at once. Single unloads every other scene (objects marked to survive stay).
  // Returns false (and logs) when no scene of that name is registered.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over the following frames; null when no such scene is registered.
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  static Scene GetSceneByName(const std::string& name);
  static int sceneCount();  // loaded scenes, the survivors' scene not counted
  static Scene GetSceneAt(int index);

  // Marks a root object (or the root of the given object) to survive scene loads.
  static void DontDestroyOnLoad(GameObject* obj);
  // The scene that holds the objects marked to survive.
  static Scene DontDestroyOnLoadScene();

  static void AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> cb);
  static void AddSceneUnloaded(std::function<void(Scene)> cb);
};

}  // namespace engine
