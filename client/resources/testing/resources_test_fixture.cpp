/*
 * Builds the images and bundles that tests publish, and plays the server's side of a download. A
 * fetch waits some frames, reads the published file under the hash of its key and writes it to the
 * local path; the bundle request then decodes that local file with the same key MakeBundle packed
 * it with. Counters on the logic let tests see how often and how much in parallel fetches ran.
 */
#include "client/resources/testing/resources_test_fixture.h"

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"
#pragma GCC diagnostic pop

namespace Zel::ResourceControl::testing {

std::vector<uint8_t> MakePng(int w, int h) {
  // Four bytes per pixel, all 200, so the image is one even, slightly transparent grey.
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // The writer may deliver the PNG in several pieces, so each is appended.
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        auto* b = static_cast<uint8_t*>(data);
        o->insert(o->end(), b, b + size);
      },
      &out, w, h, 4, px.data(), w * 4);
  return out;
}

std::vector<uint8_t> MakeBundle(const std::string& assetName, const std::string& text, bool withTexture) {
  BundleBuilder b;
  BundleAssetRecord t;
  t.name = assetName;
  t.type = "text";
  b.AddAsset(t, std::vector<uint8_t>(text.begin(), text.end()));
  if (withTexture) {
    BundleAssetRecord tex;
    tex.name = assetName + "_tex";
    tex.type = "texture";
    // Two 8×8 areas side by side fill the 16×8 image made below; changing one size means changing
    // the other.
    BundleSpriteRecord s0{"s0", {0, 0, 8, 8}, {}, 100, {}};
    BundleSpriteRecord s1{"s1", {8, 0, 8, 8}, {0, 0}, 50, {}};
    tex.sprites = {s0, s1};
    b.AddAsset(tex, MakePng(16, 8));
  }
  return b.Build(TestBundleKey());
}

engine::Steps FixtureLogic::GetServerFileAndUpdateLocalAssetData(ServerAssetPtr s, std::string key, QuePtr,
                                                                 DownloadProgressHandler progress) {
  // Counted before anything can fail, so a fetch without server data counts too.
  ++fetches[key];
  ++running;
  maxRunning = std::max(maxRunning, running);
  for (int i = 0; i < fetchFrames; ++i) {
    if (progress) progress(i, fetchFrames);
    co_yield engine::NextFrame{};
  }
  // Lowered before the early return, or a missing entry would leave the count of running fetches
  // too high.
  --running;
  if (!s) co_return;
  auto data = ReadAll(serverDir + "/" + Ludra::Sha1HashUtility::GetSha1Hash(key));
  // The erase comes first and uses up the mark, so the next fetch of this key delivers whole
  // bytes. Flipping the middle byte keeps the length and changes the hash.
  if (corruptOnce.erase(key) && !data.empty()) data[data.size() / 2] ^= 0xFF;
  std::string dest = local.GetFilePath(key);
  WriteAll(dest, data);
  if (progress) progress(fetchFrames, fetchFrames);
}

engine::Steps FixtureLogic::GetAssetBundleCreateRequest(std::string, std::string path,
                                                        std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) {
  auto plain = BundleCodec::Decode(ReadAll(path), TestBundleKey());
  // A file that cannot be decoded reaches the callback as null, within the same step.
  cb(plain ? AssetBundle::LoadFromMemoryAsync(std::move(*plain)) : nullptr);
  co_return;
}

void DeclareSize(std::vector<uint8_t>& zip, const std::string& entry, uint32_t size) {
  // Looks for central directory records, whose fixed part is 46 bytes with the name right after
  // it.
  for (size_t i = 0; i + 46 <= zip.size(); ++i) {
    if (zip[i] != 'P' || zip[i + 1] != 'K' || zip[i + 2] != 1 || zip[i + 3] != 2) continue;
    size_t nameLength = zip[i + 28] | (zip[i + 29] << 8);
    if (std::string(zip.begin() + i + 46, zip.begin() + i + 46 + nameLength) != entry) continue;
    // ZIP stores the size lowest byte first: 300 becomes 44, 1, 0, 0.
    for (int b = 0; b < 4; ++b) zip[i + 24 + b] = static_cast<uint8_t>(size >> (8 * b));
    return;
  }
  FAIL() << entry << " not found";
}

}  // namespace Zel::ResourceControl::testing
