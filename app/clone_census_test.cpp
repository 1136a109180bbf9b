// Every template the app's installers register, cloned as it stands: each reference of a cloned
// component must point into the clone or out of the template, never at the template's own
// objects (a component whose RemapReferences leaves a copied reference out). The references found
// when the census was written stand in app/tests/clone_census_known.txt until they are mended;
// any other fails, and so does a listed one that is gone (its line is then taken out).
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/testing/app_installers.h"
#include "engine/clone_check.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace {

std::set<std::string> CloneCensusKnown() {
  std::set<std::string> known;
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/tests/clone_census_known.txt");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') known.insert(line);
  return known;
}

TEST(CloneCensus, EveryRegisteredTemplateClonesIntoItself) {
  engine::TestWorld world;
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));
  const std::set<std::string> known = CloneCensusKnown();
  ASSERT_FALSE(known.empty()) << "app/tests/clone_census_known.txt is not read";

  const std::vector<std::string> paths = engine::Templates::Paths();
  ASSERT_FALSE(paths.empty());
  std::vector<std::string> unbuilt;
  std::set<std::string> found;
  size_t checked = 0;
  for (const std::string& path : paths) {
    engine::GameObject* asset = engine::Resources::LoadTemplate(path);
    if (!asset) {
      unbuilt.push_back(path);
      continue;
    }
    ++checked;
    for (const engine::KeptReference& kept : engine::CheckCloneOf(asset)) {
      const std::string key = path + ": " + kept.component + " -> " + kept.target;
      found.insert(key);
      if (!known.count(key)) ADD_FAILURE() << path << ": " << kept.Describe();
    }
  }
  for (const std::string& key : known)
    if (!found.count(key)) ADD_FAILURE() << "no longer kept (take the line out of app/tests/clone_census_known.txt): " << key;
  std::cout << "clone census: " << paths.size() << " templates registered, " << checked << " cloned and checked, "
            << unbuilt.size() << " built nothing, " << found.size() << " kept references" << std::endl;
  for (const std::string& path : unbuilt) std::cout << "clone census: built nothing " << path << std::endl;
}

}  // namespace
