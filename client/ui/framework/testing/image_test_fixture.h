#pragma once
// Images load their containers from bundles made at test time, through the real resource
// manager and a folder "server" (the resources layer's own fixture logic).
#include <memory>
#include <string>
#include <vector>

#include "client/resources/testing/resources_test_fixture.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"

namespace Zel::UI::testing {

class ImageWorld : public FrameworkWorld {
 public:
  ImageWorld() {
    logic = std::make_shared<ResourceControl::testing::FixtureLogic>(dataDir() + "/res");
    ResourceControl::Zel_ResourceManager::Instance()->Initialize(logic);
  }
  ~ImageWorld() { logic.reset(); }

  // Publishes a bundle at `key` holding one sprite container named after the key's file name:
  // a 64 x 32 texture with sprites "s0" (left half) and "s1" (right half, border 4 on each side).
  void PublishContainer(const std::string& key, const std::string& subTextureAssetKey = {}, bool withAlpha = false) {
    using namespace ResourceControl;
    std::string name = key.substr(key.find_last_of('/') + 1);
    BundleBuilder b;
    BundleAssetRecord rec;
    rec.name = name;
    rec.type = "sprite_container";
    rec.subTextureAssetKey = subTextureAssetKey;
    rec.sprites = {BundleSpriteRecord{"s0", {0, 0, 32, 32}, {}, 100, {}},
                   BundleSpriteRecord{"s1", {32, 0, 32, 32}, {}, 100, {4, 4, 4, 4}}};
    if (withAlpha) {
      rec.alphaEntry = "assets/" + name + "_alpha";
      b.AddEntry(rec.alphaEntry, ResourceControl::testing::MakePng(64, 32));
    }
    b.AddAsset(rec, ResourceControl::testing::MakePng(64, 32));
    logic->Publish(key, b.Build(ResourceControl::testing::TestBundleKey()));
  }
  // Ticks until `done`, with real time between frames for the loader's worker threads.
  bool Until(const std::function<bool()>& done, int maxFrames = 3000);

  std::shared_ptr<ResourceControl::testing::FixtureLogic> logic;
};

}  // namespace Zel::UI::testing
