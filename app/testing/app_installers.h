#pragma once
// What `ludra` installs before its first scene, in its order, then the scene and what follows it:
// the tests of the app's wiring run the program's own installers through this.
#include <gtest/gtest.h>

#include "app/main_scene.h"
#include "app/project_initializer.h"
#include "app/see_log.h"
#include "app/story_wiring.h"
#include "app/ui_startup.h"
#include "app/web_page_source.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace ludra_app::testing {

inline void RunTheAppsInstallers(engine::TestWorld& world) {
  RegisterMainScene();
  InstallUiStartup();
  InstallProjectInitializer(StartUpOptions{});
  InstallSeeLog();
  InstallWebPageSource("");
  InstallStory();
  world.engine().RunBeforeSceneLoadHooks();
  ASSERT_TRUE(engine::SceneManager::LoadScene(kMainSceneName));
  world.engine().RunAfterSceneLoadHooks();
  world.Tick();
}

}  // namespace ludra_app::testing
