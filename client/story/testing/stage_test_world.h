#pragma once
// A frame-stepped run with the story stage built (LudraAdventureStageLayout) and a resource
// manager whose "server" is a folder, for the stage's tests. Routines are stepped by hand after
// each frame, as the block player steps a command's phases.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/story/script/zel_adventure_universal_data.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_stage_layout.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace Zel::Adventure::testing {

// A row with the standard columns; cells given by column name.
inline std::shared_ptr<Zel_AdventureUniversalData> Row(std::initializer_list<std::pair<const char*, std::string>> cells) {
  std::vector<std::string> keys, values;
  for (auto& [k, v] : cells) {
    keys.emplace_back(k);
    values.push_back(v);
  }
  return std::make_shared<Zel_AdventureUniversalData>("row_1", keys, values);
}

class StageWorld : public engine::TestWorld {
 public:
  StageWorld() {
    logic = std::make_shared<ResourceControl::testing::FixtureLogic>(dataDir() + "/res");
    ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
    Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    graphic = LudraAdventureStageLayout::Build(canvas->transform());
    graphic->SetUp(nullptr);
  }
  ~StageWorld() { logic.reset(); }

  // Publishes a sprite container at `key` (a 64 x 32 texture and one sprite over it), both named
  // after the key's file name in lower case.
  void PublishImage(const std::string& key) {
    using namespace ResourceControl;
    std::string name = key.substr(key.find_last_of('/') + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    BundleBuilder b;
    BundleAssetRecord rec;
    rec.name = name;
    rec.type = "sprite_container";
    rec.sprites = {BundleSpriteRecord{name, {0, 0, 64, 32}, {}, 100, {}}};  // one sprite, named as the image
    b.AddAsset(rec, ResourceControl::testing::MakePng(64, 32));
    logic->Publish(key, b.Build(ResourceControl::testing::TestBundleKey()));
  }

  // Steps `s` once now and once after each frame of `dt` until it ends; the frames it took.
  int Run(engine::Steps s, double dt = 0.25, int maxFrames = 1000) {
    int frames = 0;
    if (!s.MoveNext()) return 0;
    while (frames < maxFrames) {
      Tick(dt);
      ++frames;
      if (!s.MoveNext()) return frames;
    }
    return -1;
  }
  // As Run, with real time between frames for the loader's worker threads (frame count free).
  bool RunLoad(engine::Steps s, int maxFrames = 3000) {
    if (!s.MoveNext()) return true;
    for (int i = 0; i < maxFrames; ++i) {
      Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (!s.MoveNext()) return true;
    }
    return false;
  }

  std::shared_ptr<ResourceControl::testing::FixtureLogic> logic;
  engine::Canvas* canvas = nullptr;
  LudraAdventureGraphicManager* graphic = nullptr;
};

}  // namespace Zel::Adventure::testing
