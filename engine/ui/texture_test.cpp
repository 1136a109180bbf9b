/*
 * Tests image decoding on files encoded in memory, then the UI queries that find objects, read
 * their visible state and dump the tree as text. The decoding test also damages encoded PNGs by
 * hand to check that oversized or truncated ones are refused. The query tests build a small scene
 * under a TestWorld and compare exact screen rectangles, effective alpha and dump lines, so a
 * change to the dump's wording or spacing shows up here.
 */
#include <gtest/gtest.h>

#include <sstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "engine/game_object.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace engine::testing;

namespace {
// Write callback for the encoders. They may deliver an image in several pieces, so each piece is
// added to the end of the vector passed as ctx.
void Append(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* p = static_cast<uint8_t*>(data);
  v->insert(v->end(), p, p + size);
}

// An image whose top-left pixel is red and the rest blue, encoded as PNG or JPEG.
std::vector<uint8_t> Encode(int w, int h, bool png) {
  std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3), 0);
  // Sets every pixel's blue byte; the two lines after it turn pixel 0, the top-left one, from blue
  // to red.
  for (int i = 0; i < w * h; ++i) rgb[static_cast<size_t>(i * 3 + 2)] = 255;
  rgb[0] = 255;
  rgb[2] = 0;
  std::vector<uint8_t> out;
  if (png)
    stbi_write_png_to_func(Append, &out, w, h, 3, rgb.data(), w * 3);
  else
    stbi_write_jpg_to_func(Append, &out, w, h, 3, rgb.data(), 95);
  return out;
}
}  // namespace

TEST(EngineUiTexture, DecodesRealPngAndJpegBytes) {
  TestWorld w;
  struct Case {
    bool png;
    int w, h;
  };
  // The PNG's odd, unequal sides would expose swapped dimensions or a wrong row length.
  for (Case k : {Case{true, 5, 3}, Case{false, 16, 8}}) {
    SCOPED_TRACE(k.png ? "png" : "jpeg");
    auto bytes = Encode(k.w, k.h, k.png);
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto tex = Texture2D::Decode(bytes, "picture", &error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->width(), k.w);
    EXPECT_EQ(tex->height(), k.h);
    EXPECT_EQ(tex->format(), TextureFormat::RGBA32);
    const int64_t bytes_estimate = tex->byteSizeEstimate();
    EXPECT_EQ(bytes_estimate, static_cast<int64_t>(k.w) * k.h * 4);
    // Exact colours are checked for PNG only, as JPEG is lossy.
    if (k.png) {
      // Rows are stored bottom first: the file's top-left pixel is at (0, height - 1).
      Color tl = tex->GetPixel(0, k.h - 1);
      EXPECT_FLOAT_EQ(tl.r, 1);
      EXPECT_FLOAT_EQ(tl.b, 0);
      // The pixel at (1, 0) is in the file's bottom row, so it is blue.
      EXPECT_FLOAT_EQ(tex->GetPixel(1, 0).b, 1);
    }
    auto sprite = Sprite::CreateFromTexture(tex);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, static_cast<float>(k.w), static_cast<float>(k.h)}));
    // The sprite takes its name from the texture, which got it from Decode.
    EXPECT_EQ(sprite->name(), "picture");
  }
  std::string error;
  EXPECT_EQ(Texture2D::Decode({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, "bad", &error), nullptr);
  EXPECT_FALSE(error.empty());
  // A header claiming a picture far larger than any texture is refused before decoding.
  auto huge = Encode(1, 1, true);
  // Bytes 16 to 19 follow the 8-byte signature and the chunk's 4-byte length and 4-byte type. The
  // chunk lengths stay valid, so the refusal comes from the decoder's limit of 16384 a side.
  huge[16] = 0;
  huge[17] = 1;
  huge[18] = 0;
  huge[19] = 0;  // width 65536 in the IHDR chunk
  EXPECT_EQ(Texture2D::Decode(huge, "huge", &error), nullptr);
  // A chunk declaring more data than the image holds is refused before the decoder allocates
  // for it (the decoder would grow its buffer to the declared gigabyte first).
  auto truncated = Encode(2, 2, true);
  // Walks the chunks from behind the signature; each takes 12 bytes (length, type, checksum) plus
  // its data.
  for (size_t i = 8; i + 8 <= truncated.size();
       i += 12 + ((truncated[i] << 24) | (truncated[i + 1] << 16) | (truncated[i + 2] << 8) | truncated[i + 3]))
    if (std::string(truncated.begin() + i + 4, truncated.begin() + i + 8) == "IDAT") {
      truncated[i] = 0x3F;  // 1 GiB - 1 of data declared, a few bytes there
      truncated[i + 1] = truncated[i + 2] = truncated[i + 3] = 0xFF;
      break;
    }
  EXPECT_EQ(Texture2D::Decode(truncated, "truncated", &error), nullptr);
  // The exact message shows that the chunk check refused the image, not the decoder.
  EXPECT_EQ(error, "a PNG chunk runs past the end of the image");
  // A failed load must leave the existing size in place.
  auto kept = Texture2D::Create(2, 2);
  EXPECT_FALSE(kept->LoadImage({1, 2, 3}));
  EXPECT_EQ(kept->width(), 2);
  EXPECT_EQ(Texture2D::Create(256, 256, TextureFormat::RGBA32, true)->mipmapCount(), 9);
  // Nine levels hold 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 4 + 1 = 87381 pixels, at 4
  // bytes each.
  EXPECT_EQ(Texture2D::Create(256, 256, TextureFormat::RGBA32, true)->byteSizeEstimate(), 349524);
}

TEST(EngineUiInspect, FindReadAndDumpTheTree) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas", "Popup", 2);
  GameObject* panel = MakeRect("Panel", c->transform(), {0, 0}, {400, 200});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* icon = MakeImage("Icon", panel->transform(), {-100, 0}, {50, 50});
  icon->SetSprite(Sprite::CreateFromTexture(Texture2D::Create(8, 8, TextureFormat::RGBA32, false, "star")));
  icon->SetColor({1, 1, 1, 0.8f});
  Text* label = MakeRect("Label", panel->transform(), {50, 0}, {200, 40})->AddComponent<Text>();
  label->SetText("Hello");
  GameObject* hidden = MakeRect("Hidden", panel->transform());
  hidden->SetActive(false);
  w.Tick();

  EXPECT_EQ(FindUiObject("Canvas/Panel/Icon"), icon->gameObject());
  // A bare name finds an object at any depth, inactive ones included unless the second argument is
  // false.
  EXPECT_EQ(FindUiObject("Hidden"), hidden);
  EXPECT_EQ(FindUiObject("Hidden", false), nullptr);
  UiVisibleState s = ReadVisibleState(icon->gameObject());
  EXPECT_TRUE(s.visible);
  // The icon's own 0.8 times the panel group's 0.5.
  EXPECT_FLOAT_EQ(s.alpha, 0.4f);
  EXPECT_EQ(s.sprite, "star");
  // The centre of the 1920 x 1080 screen is (960, 540). The icon sits 100 to the left, at 860, and
  // half its size of 50 is taken off both: 835 and 515.
  EXPECT_EQ(s.screenRect, (Rect{835, 515, 50, 50}));
  EXPECT_EQ(ReadVisibleState(label->gameObject()).text, "Hello");
  EXPECT_FALSE(ReadVisibleState(hidden).activeSelf);
  // A zero alpha on the group hides the icon while its own colour stays as it was, which the dump
  // below relies on.
  panel->GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_FALSE(ReadVisibleState(icon->gameObject()).visible);

  std::ostringstream out;
  DumpUiTree(out);
  std::string d = out.str();
  EXPECT_NE(d.find("  Canvas rect=(0,0 1920x1080) Canvas(layer=Popup order=2)"), std::string::npos) << d;
  EXPECT_NE(d.find("    Panel rect=(760,440 400x200) CanvasGroup(alpha=0)"), std::string::npos) << d;
  // The colour is the icon's own, where 0.8 alpha is CC, while alpha=0 is the effective value
  // after the group. The leading spaces are part of the match and show the depth in the tree.
  EXPECT_NE(d.find("      Icon rect=(835,515 50x50) Image(color=#FFFFFFCC alpha=0 hidden sprite=\"star\")"), std::string::npos)
      << d;
  EXPECT_NE(d.find("Text(color=#323232FF alpha=0 hidden text=\"Hello\")"), std::string::npos) << d;
  EXPECT_NE(d.find("      Hidden [inactive]"), std::string::npos) << d;
}

namespace {
struct DescribedBase : MonoBehaviour {
  int level = 3;
};
// Adds nothing of its own, so that a dump of it shows whether the base type's describer is applied
// as well.
struct DescribedChild : DescribedBase {};
}  // namespace

TEST(EngineUiQuery, ComponentDescribersAddTheirStateToDumpLines) {
  TestWorld w;
  RegisterComponentDescriber<DescribedBase>([](const DescribedBase& b) { return "level=" + std::to_string(b.level); });
  RegisterComponentDescriber<DescribedChild>([](const DescribedChild&) { return std::string("child"); });
  // Registering a type again replaces its describer instead of adding a second text.
  RegisterComponentDescriber<DescribedBase>([](const DescribedBase& b) { return "lv=" + std::to_string(b.level); });
  GameObject* a = GameObject::Create("A");
  a->AddComponent<DescribedBase>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<DescribedChild>()->level = 7;
  std::ostringstream out;
  DumpUiTree(out);
  std::string d = out.str();
  EXPECT_NE(d.find("DescribedBase(lv=3)"), std::string::npos) << d;
  // A derived component gets the base's text first, then its own, inside one pair of brackets.
  EXPECT_NE(d.find("DescribedChild(lv=7 child)"), std::string::npos) << d;
  // As registering replaces, a null describer takes the place of each lambda when the test ends.
  RegisterComponentDescriber(std::type_index(typeid(DescribedBase)), nullptr);
  RegisterComponentDescriber(std::type_index(typeid(DescribedChild)), nullptr);
}
