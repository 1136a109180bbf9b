// 500 images switching between two sprites, then the UI pass (layout and rebuild): custom
// images whose containers are loaded switch by sprite name; engine images are given the same
// sprites directly. The custom image's cost over the engine's is the name lookup in its
// container, the material choice and the refresh; the target is at most twice the engine's.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/resources/manager/assets.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace {

using namespace engine;
using Zel::ResourceControl::AssetStore;
using Zel::ResourceControl::Zel_SpriteContainer;

constexpr int kImages = 500;

struct Screen500 {
  TestWorld world;
  Canvas* canvas = nullptr;
  Zel_SpriteContainer* container = nullptr;
  std::shared_ptr<Sprite> a, b;
  Screen500() {
    GameObject* g = GameObject::CreateUI("Canvas");
    canvas = g->AddComponent<Canvas>();
    g->AddComponent<GraphicRaycaster>();
    container = AssetStore::Create<Zel_SpriteContainer>("icons");
    auto tex = Texture2D::Create(64, 32);
    AssetStore::Adopt(tex);
    container->mainTexture = tex.get();
    a = Sprite::Create(tex, {0, 0, 32, 32});
    a->SetName("a");
    b = Sprite::Create(tex, {32, 0, 32, 32}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
    b->SetName("b");
    container->sprites.emplace_back(AssetStore::Adopt(a));
    container->sprites.emplace_back(AssetStore::Adopt(b));
    world.Tick();
  }
  RectTransform* Cell(int i) {
    GameObject* cell = GameObject::CreateUI("Cell" + std::to_string(i), canvas->transform());
    RectTransform* rt = cell->rectTransform();
    rt->SetSizeDelta({40, 40});
    rt->SetAnchoredPosition({static_cast<float>(i % 25) * 40 - 500, static_cast<float>(i / 25) * 40 - 400});
    return rt;
  }
};

void BM_CustomImages500SwitchSpriteName(benchmark::State& state) {
  Screen500 s;
  std::vector<Ludra::LudraImageCustom*> images;
  for (int i = 0; i < kImages; ++i) {
    auto* im = s.Cell(i)->gameObject()->AddComponent<Ludra::LudraImageCustom>();
    im->SetType(i % 2 ? Image::Type::Sliced : Image::Type::Simple);
    im->SetSprite(s.container, "a");
    images.push_back(im);
  }
  Canvas::ForceUpdateCanvases();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    for (auto* im : images) im->SetSpriteName(flip ? "b" : "a");
    Canvas::ForceUpdateCanvases();
  }
  state.counters["images"] = kImages;
}
BENCHMARK(BM_CustomImages500SwitchSpriteName)->Unit(benchmark::kMicrosecond);

void BM_EngineImages500SetSprite(benchmark::State& state) {
  Screen500 s;
  std::vector<Image*> images;
  for (int i = 0; i < kImages; ++i) {
    auto* im = s.Cell(i)->gameObject()->AddComponent<Image>();
    im->SetType(i % 2 ? Image::Type::Sliced : Image::Type::Simple);
    im->SetSprite(s.a);
    images.push_back(im);
  }
  Canvas::ForceUpdateCanvases();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    for (auto* im : images) im->SetSprite(flip ? s.b : s.a);
    Canvas::ForceUpdateCanvases();
  }
  state.counters["images"] = kImages;
}
BENCHMARK(BM_EngineImages500SetSprite)->Unit(benchmark::kMicrosecond);

}  // namespace
