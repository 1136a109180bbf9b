// Bytes as a downloaded asset bundle after deciphering: opened, every asset loaded (so the
// image, sprite, clip and timeline readers see their entries), then unloaded with everything it
// made. Seeds: ludra-fuzz-seeds' bundle/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "client/resources/manager/asset_bundle.h"
#include "engine/test_world.h"

namespace {
engine::TestWorld* world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  std::atexit([] { delete world; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Zel::ResourceControl;
  auto bundle = AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t>(data, data + size))->assetBundle;
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) (void)bundle->LoadAssetWithSubAssetsAsync(name, &IsAnyAsset);
  (void)bundle->LoadAllAssetsAsync(&IsAnyAsset);
  bundle->Unload(true);
  world->Tick();  // destroyed objects go at the end of the frame
  return 0;
}
