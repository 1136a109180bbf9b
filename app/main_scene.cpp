/*
 * Registers the main scene with a builder that creates one object, whose behaviour logs a line on
 * start.
 */
#include "app/main_scene.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace ludra_app {
namespace {

class MainSceneBehaviour : public engine::MonoBehaviour {
 public:
  void Start() override { engine::Debug::Log("main scene started"); }
};

}  // namespace

void RegisterMainScene() {
  // The lambda captures nothing, so it stays valid after this function returns.
  engine::SceneManager::RegisterScene(kMainSceneName,
                                      [] { engine::GameObject::Create("Main")->AddComponent<MainSceneBehaviour>(); });
}

}  // namespace ludra_app
