#pragma once
// A test world over the resources layer's fixture "server": the resource manager fetches from a
// folder by key, bundles are published there one record each, and the world ticks until a
// condition while the loader's worker threads get real time between frames.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/resources/manager/asset_bundle.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/test_world.h"

namespace Zel::ResourceControl::testing {

class ResourceTestWorld {
 public:
  // `untilFrames`: how many frames `Until` waits at most unless told; `fetchFrames`: the frames a
  // fetch from the server takes.
  ResourceTestWorld(double dt, int untilFrames, int fetchFrames) : dt(dt), untilFrames_(untilFrames) {
    logic = std::make_shared<FixtureLogic>(world.dataDir() + "/res");
    logic->fetchFrames = fetchFrames;
    Zel_ResourceManager::Instance()->Initialize(logic);
  }
  ~ResourceTestWorld() { logic.reset(); }

  // A bundle under `key` holding one record of `type` named after the key's last part, as the
  // loader asks for it.
  void Publish(const std::string& key, const std::string& type, const std::string& document) {
    std::string name = key.substr(key.find_last_of('/') + 1);
    BundleBuilder b;
    BundleAssetRecord rec;
    rec.name = name;
    rec.type = type;
    b.AddAsset(rec, std::vector<uint8_t>(document.begin(), document.end()));
    logic->Publish(key, b.Build(TestBundleKey()));
  }

  void Tick() { world.Tick(dt); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Ticks until `done`, at most `maxFrames` frames (the world's own bound when negative).
  bool Until(const std::function<bool()>& done, int maxFrames = -1) {
    if (maxFrames < 0) maxFrames = untilFrames_;
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  size_t Errors(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& e : world.logs())
      if (e.type == engine::LogType::Error && e.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  engine::TestWorld world;
  double dt;
  std::shared_ptr<FixtureLogic> logic;

 private:
  int untilFrames_;
};

}  // namespace Zel::ResourceControl::testing
