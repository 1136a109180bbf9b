#include "client/resources/files/texture_memory_analyser.h"
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/ui/image.h"
#include "engine/ui/renderer.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"

namespace Zel::ResourceControl {
namespace {

using A = TextureMemoryAnalyser;
using F = A::Format;

TEST(TextureMemoryAnalyser, BitsPerPixelByFormat) {
  const std::pair<int32_t, int32_t> cases[] = {
      {1, 8},  {2, 16}, {3, 24}, {4, 32}, {5, 32}, {7, 16}, {10, 4}, {12, 8}, {13, 16}, {14, 32}, {30, 2}, {31, 2},
      {32, 4}, {33, 4}, {34, 4}, {35, 4}, {36, 8}, {63, 0}, {0, 0},  {6, 0},  {-1, 0},  {999, 0},  // every other format counts 0
  };
  for (auto [format, bits] : cases) EXPECT_EQ(A::GetBitsPerPixel(format), bits) << "format " << format;
}

TEST(TextureMemoryAnalyser, SizeFollowsMipsPvrtcSquaringAndKind) {
  struct Case {
    const char* what;
    A::Kind kind;
    int32_t w, h;
    F format;
    int32_t mips;
    int32_t bytes;
  };
  const Case cases[] = {
      {"256 RGBA32, one level", A::Kind::Texture2D, 256, 256, F::RGBA32, 1, 262144},
      {"256 RGBA32, full chain of 9", A::Kind::Texture2D, 256, 256, F::RGBA32, 9, 349524},
      {"PVRTC 4-bit 256 x 128 squared to 256", A::Kind::Texture2D, 256, 128, F::PVRTC_RGBA4, 1, 32768},
      {"ETC 256 x 128 is not squared", A::Kind::Texture2D, 256, 128, F::ETC_RGB4, 1, 16384},
      {"DXT1 5 x 3, three levels, integer steps", A::Kind::Texture2D, 5, 3, F::DXT1, 3, 7 + 1 + 0},
      {"cube map 64 RGBA32, mips ignored", A::Kind::Cubemap, 64, 64, F::RGBA32, 7, 98304},
      {"other kinds", A::Kind::Other, 64, 64, F::RGBA32, 1, 0},
      {"8192 RGBA32 with mips fits 32 bits", A::Kind::Texture2D, 8192, 8192, F::RGBA32, 14, 357913940},
  };
  for (const Case& c : cases) {
    A::TextureDetail d;
    d.kind = c.kind;
    d.width = c.w;
    d.height = c.h;
    d.format = static_cast<int32_t>(c.format);
    d.mipmapCount = c.mips;
    EXPECT_EQ(A::CalculateTextureSizeBytes(d), c.bytes) << c.what;
  }
}

class CubeHolder : public engine::MonoBehaviour, public A::ITextureReferrer {
 public:
  std::vector<A::TextureDetail> ReferencedTextures() const override {
    A::TextureDetail cube;
    cube.identity = this;
    cube.kind = A::Kind::Cubemap;
    cube.width = cube.height = 32;
    cube.format = static_cast<int32_t>(F::RGB24);
    return {cube};
  }
};

TEST(TextureMemoryAnalyser, SumsEveryTextureOfATreeOnce) {
  engine::TestWorld w;
  EXPECT_EQ(A::GetMemorySize({}), 0);
  auto shared = engine::Texture2D::Create(64, 64, engine::TextureFormat::RGBA32, false, "shared");  // 16384
  auto other = engine::Texture2D::Create(32, 32, engine::TextureFormat::Alpha8, false, "other");    // 1024
  auto material = engine::Material::Create("Standard");
  material->SetMainTexture(shared);
  material->SetTexture("_Mask", other);
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* body = engine::GameObject::Create("body", root->transform());
  body->AddComponent<engine::Renderer>()->SetSharedMaterials({material, material});
  body->SetActive(false);  // hidden parts still hold their memory
  engine::GameObject* icon = engine::GameObject::CreateUI("icon", root->transform());
  icon->AddComponent<engine::Image>()->SetSprite(engine::Sprite::CreateFromTexture(shared));
  root->AddComponent<CubeHolder>();  // 32 x 32 x 24 x 6 / 8 = 18432

  std::vector<A::TextureDetail> list;
  A::AnalyzeMemory(root, list);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(A::GetMemorySize({root}), 18432 + 16384 + 1024);
  EXPECT_EQ(A::GetMemorySize({root, shared.get()}), 18432 + 16384 + 1024);  // the texture itself, already counted
  EXPECT_EQ(A::GetMemorySize({other.get()}), 1024);
  EXPECT_EQ(A::GetMemorySize({nullptr}), 0);
}

TEST(TextureMemoryAnalyser, ASumBeyond32BitsSaturates) {
  engine::TestWorld w;
  std::vector<std::shared_ptr<engine::Texture2D>> keep;
  std::vector<const engine::Object*> targets;
  class Big : public engine::MonoBehaviour, public A::ITextureReferrer {
   public:
    int n = 0;
    std::vector<A::TextureDetail> ReferencedTextures() const override {
      std::vector<A::TextureDetail> out;
      for (int i = 0; i < n; ++i) {
        A::TextureDetail d;
        d.identity = reinterpret_cast<const void*>(static_cast<uintptr_t>(i + 1));
        d.width = d.height = 8192;
        d.format = static_cast<int32_t>(F::RGBA32);  // 256 MiB each
        out.push_back(d);
      }
      return out;
    }
  };
  auto* b = engine::GameObject::Create("big")->AddComponent<Big>();
  b->n = 9;  // 2.25 GiB
  EXPECT_EQ(A::GetMemorySize({b->gameObject()}), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace Zel::ResourceControl
