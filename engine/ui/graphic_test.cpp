/*
 * Checks the meshes, materials and text layout that graphics produce by reading them back, with no
 * image drawn. The graphic tests create a TestWorld first and put objects under a canvas. They
 * then either tick the world, so that the rebuild pass picks up what is dirty, or call
 * ForceRebuild to build one graphic at once. Expected positions are local to the graphic with its
 * pivot in the centre, so a 100 x 50 rectangle runs from (-50, -25) to (50, 25). Image quads start
 * at the bottom-left corner and text quads at the top-left. The last test works on a bare property
 * block and needs no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/game_object.h"
#include "engine/ui/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Leaves a trace in the mesh and counts its runs, so a test can tell both that modifiers ran after
// the graphic's own vertices and how often a rebuild took place. The vertex belongs to no
// triangle.
class AddMarkerVertex : public BaseMeshEffect {
 public:
  int calls = 0;
  void ModifyMesh(VertexHelper& vh) override {
    ++calls;
    vh.AddVert({999, 999, 0}, Color32{1, 2, 3, 4}, {});
  }
};

// Keeps the material it was handed and returns another, which shows both ends of the material
// chain: what reached this modifier and what the graphic finally draws with.
class SwapMaterial : public MonoBehaviour, public IMaterialModifier {
 public:
  std::shared_ptr<Material> replacement, seen;
  std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) override {
    seen = base;
    return replacement;
  }
};

// The texture is twice the sprite's size each way, so the sprite's uvs run from 0 to 0.5 instead
// of 0 to 1. A mesh that used the uvs of the whole texture by mistake would fail the uv checks.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Vector4 border = {}, const std::string& name = "sprite") {
  auto tex = Texture2D::Create(w * 2, h * 2, TextureFormat::RGBA32, false, name);
  return Sprite::Create(tex, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 100, border);
}

// Holds only for meshes made purely of four-vertex quads; the integer division would hide a stray
// vertex.
int Quads(const Mesh& m) { return static_cast<int>(m.vertices.size()) / 4; }

// Shoelace formula over the four corners, which must follow the outline in order. The absolute
// value makes the winding irrelevant, and a quad with a repeated corner correctly gives the area
// of a triangle.
float QuadArea(const Mesh& m, int q) {
  float a = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector3& p = m.vertices[static_cast<size_t>(q * 4 + i)].position;
    // The modulo closes the outline: after corner 3 comes corner 0 of the same quad.
    const Vector3& n = m.vertices[static_cast<size_t>(q * 4 + (i + 1) % 4)].position;
    a += p.x * n.y - n.x * p.y;
  }
  return std::fabs(a) / 2;
}

}  // namespace

TEST(EngineUiGraphic, RebuildPassRunsMeshThenMaterialModifiersEachFrame) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* im = MakeImage("Image", c->transform(), {}, {40, 20});
  auto* effect = im->gameObject()->AddComponent<AddMarkerVertex>();
  auto* swap = im->gameObject()->AddComponent<SwapMaterial>();
  swap->replacement = Material::Create("UI/Default", "swapped");
  w.Tick();
  ASSERT_EQ(im->mesh().vertices.size(), 5u);  // the quad, then the modifier's vertex
  EXPECT_EQ(im->mesh().vertices[0].position, (Vector3{-20, -10, 0}));
  EXPECT_EQ(im->mesh().vertices[4].position, (Vector3{999, 999, 0}));
  // No mask encloses the image and no material was set on it, so the default material must arrive
  // here unchanged.
  EXPECT_EQ(swap->seen, Graphic::defaultGraphicMaterial());
  EXPECT_EQ(im->materialForRendering(), swap->replacement);
  EXPECT_EQ(im->canvasRenderer()->GetMaterial(0), swap->replacement);
  // Nothing dirty, nothing rebuilt; a size change rebuilds.
  int calls = effect->calls;
  w.Tick();
  // The counter rises only when the mesh is built again, so an equal count proves that the idle
  // frame skipped this graphic.
  EXPECT_EQ(effect->calls, calls);
  im->rectTransform()->SetSizeDelta({60, 20});
  w.Tick();
  EXPECT_EQ(effect->calls, calls + 1);
  EXPECT_EQ(im->mesh().vertices[0].position, (Vector3{-30, -10, 0}));
  // A disabled modifier is skipped.
  effect->SetEnabled(false);
  // Disabling the effect marks the graphic's vertices dirty, so this tick rebuilds without the
  // marker and the count falls from 5 to 4.
  w.Tick();
  EXPECT_EQ(im->mesh().vertices.size(), 4u);
}

// The rebuild pass enters only the subtrees that changed since its last visit; every change that
// decides a graphic's mesh still reaches it, however deep and however long the tree stood idle.
TEST(EngineUiGraphic, AnIdleTreeIsStillRebuiltWhereItChanges) {
  struct Tree {
    Canvas* canvas;
    RectTransform* outer;  // 200 x 100 under the canvas
    GameObject* inner;     // stretched over the outer one
    Image* image;          // stretched over the inner one
  };
  // Inner and image have no size of their own. Anchored to all of their parent they take its size,
  // so the image's first corner is minus half of the outer size: 200 x 100 gives (-100, -50).
  auto make = [] {
    Tree t;
    t.canvas = MakeCanvas("Canvas");
    t.outer = MakeRect("Outer", t.canvas->transform(), {}, {200, 100})->rectTransform();
    t.inner = MakeRect("Inner", t.outer, {}, {0, 0});
    t.image = MakeImage("Image", t.inner->transform(), {}, {0, 0});
    for (RectTransform* rt : {t.inner->rectTransform(), t.image->rectTransform()}) {
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
    }
    // A second branch under the same canvas that none of the changes touch.
    MakeImage("Sibling", t.canvas->transform(), {300, 0}, {10, 10});
    return t;
  };
  // The checked access throws on an empty mesh, so a graphic that was never built fails the test
  // instead of reading past the end.
  auto corner = [](const Image* im) { return im->mesh().vertices.at(0).position; };
  struct Case {
    const char* name;
    // Gets the world as well, because some changes need frames to pass between their steps.
    std::function<void(Tree&, TestWorld&)> change;
    Vector3 corner;
    Color32 color;
  };
  const Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255};
  const Case cases[] = {
      {"an ancestor two levels up resized",
       [](Tree& t, TestWorld&) {
         // Only the outer rectangle is written; the image two levels down has to notice. 60 x 40
         // puts its corner at (-30, -20).
         t.outer->SetSizeDelta({60, 40});
       },
       {-30, -20, 0},
       white},
      {"the graphic's colour",
       [](Tree& t, TestWorld&) {
         t.image->SetColor(Color{1, 0, 0, 1});
       },
       {-100, -50, 0},
       red},
      {"resized while its parent was inactive, then shown",
       [](Tree& t, TestWorld& w) {
         // Both the resize and the colour change happen while the image is inactive and a frame
         // goes by without building it. The pending changes must survive until it is shown: 80 x
         // 20 gives (-40, -10), in red.
         t.inner->SetActive(false);
         w.Tick();
         t.outer->SetSizeDelta({80, 20});
         t.image->SetColor(Color{1, 0, 0, 1});
         w.Tick();
         t.inner->SetActive(true);
       },
       {-40, -10, 0},
       red},
      {"an inner anchor moved",
       [](Tree& t, TestWorld&) {
         // The inner object now covers the left half of the outer one, 100 of 200 wide, so the
         // image's corner moves to x = -50 while y stays at -50.
         t.inner->rectTransform()->SetAnchorMax({0.5f, 1});
       },
       {-50, -50, 0},
       white},
      {"a new graphic parented in from outside the canvas",
       [](Tree& t, TestWorld& w) {
         // The new image lives through a frame without a canvas before it is moved in, so the move
         // itself has to bring it into the rebuild pass. Its anchors then stretch it over the 200
         // x 100 of its new parent.
         Image* other = MakeImage("Other", nullptr, {}, {0, 0});
         other->rectTransform()->SetAnchorMin({0, 0});
         other->rectTransform()->SetAnchorMax({1, 1});
         other->SetColor(Color{1, 0, 0, 1});
         w.Tick();
         Object::DestroyImmediate(t.image->gameObject());
         other->transform()->SetParent(t.inner->transform(), false);
         // The old image is destroyed, so the checks after the change must read the new one.
         t.image = other;
       },
       {-100, -50, 0},
       red},
  };
  for (const auto& c : cases) {
    // Each case gets a new world and tree, so no change leaks into the next case.
    TestWorld w;
    Tree t = make();
    // Several frames let the tree settle and stand idle before the change; the assertion below
    // then fixes the starting corner, so a changed corner can only come from the case itself.
    w.Ticks(3);
    ASSERT_EQ(corner(t.image), (Vector3{-100, -50, 0})) << c.name;
    c.change(t, w);
    w.Tick();
    EXPECT_EQ(corner(t.image), c.corner) << c.name;
    EXPECT_EQ(t.image->mesh().vertices.at(0).color, c.color) << c.name;
  }
}

TEST(EngineUiGraphic, SlicedImageBuildsNineQuadsFromTheBorder) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* im = MakeImage("Image", c->transform(), {}, {100, 50});
  im->SetSprite(MakeSprite(30, 30, {10, 10, 10, 10}));
  im->SetType(Image::Type::Sliced);
  im->ForceRebuild();
  const Mesh& m = im->mesh();
  ASSERT_EQ(Quads(m), 9);
  // Columns at -50, -40, 40, 50 and rows at -25, -15, 15, 25 (the border is 10 at 100 ppu on a
  // canvas of 100 reference pixels per unit).
  EXPECT_EQ(m.vertices[0].position, (Vector3{-50, -25, 0}));
  EXPECT_EQ(m.vertices[2].position, (Vector3{-40, -15, 0}));
  // Quads are counted from 0, so number 4 is the middle one of the 3 x 3 grid and its vertices
  // start at index 16.
  EXPECT_EQ(m.vertices[4 * 4 + 0].position, (Vector3{-40, -15, 0}));  // the centre quad
  EXPECT_EQ(m.vertices[4 * 4 + 2].position, (Vector3{40, 15, 0}));
  EXPECT_FLOAT_EQ(m.vertices[4 * 4 + 0].uv0.x, 10.0f / 60.0f);  // inner uv of a 60-pixel texture
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  im->SetFillCenter(false);
  im->ForceRebuild();
  EXPECT_EQ(Quads(im->mesh()), 8);
  // Borders wider than the rect shrink in proportion.
  im->rectTransform()->SetSizeDelta({10, 50});
  im->ForceRebuild();
  // Two borders of 10 need 20 but the rectangle is 10 wide, so each is halved to 5. The left
  // column then spans -5 to 0 and its right edge lies on the centre.
  EXPECT_EQ(im->mesh().vertices[2].position.x, 0.0f);  // 5 + 5 across 10
}

TEST(EngineUiGraphic, FilledImageMeshes) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* im = MakeImage("Image", c->transform(), {}, {100, 100});
  im->SetSprite(MakeSprite(10, 10));
  im->SetType(Image::Type::Filled);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    int quads;
    float area;  // total, of a 100 x 100 rect
  };
  // Below a small amount nothing is drawn, and a full one is a single plain quad. A partial radial
  // 360 uses one quad per quarter it touches: 0.5 takes two and 0.75 takes three. An amount of
  // 0.125 is a wedge of 45 degrees, a triangle with legs of 50 and 50, hence 50 * 50 / 2 = 1250.
  const Case cases[] = {
      {Image::FillMethod::Radial360, 0, true, 0.0009f, 0, 0},   {Image::FillMethod::Radial360, 0, true, 1.0f, 1, 10000},
      {Image::FillMethod::Radial360, 0, true, 0.5f, 2, 5000},   {Image::FillMethod::Radial360, 0, true, 0.125f, 1, 1250},
      {Image::FillMethod::Radial360, 0, false, 0.75f, 3, 7500}, {Image::FillMethod::Radial180, 0, true, 0.5f, 1, 5000},
      {Image::FillMethod::Radial90, 0, true, 0.5f, 1, 5000},    {Image::FillMethod::Horizontal, 0, true, 0.3f, 1, 3000},
      {Image::FillMethod::Vertical, 1, true, 0.25f, 1, 2500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(k.method)) + " amount " + std::to_string(k.amount));
    im->SetFillMethod(k.method);
    // One image serves all cases, so each case sets every fill value instead of inheriting it from
    // the case before.
    im->SetFillOrigin(k.origin);
    im->SetFillClockwise(k.clockwise);
    im->SetFillAmount(k.amount);
    im->ForceRebuild();
    const Mesh& m = im->mesh();
    ASSERT_EQ(Quads(m), k.quads);
    float area = 0;
    for (int q = 0; q < k.quads; ++q) area += QuadArea(m, q);
    // Radial cuts go through floating-point trigonometry, so the area may be off by a little: 0.5
    // in 10000.
    EXPECT_NEAR(area, k.area, 0.5f);
  }
  // Half a radial 360 from the bottom, clockwise, is the left half.
  im->SetFillMethod(Image::FillMethod::Radial360);
  im->SetFillAmount(0.5f);
  im->ForceRebuild();
  // The area cannot tell one half from the other; the sign of x can, since 0 is the centre.
  for (const auto& v : im->mesh().vertices) EXPECT_LE(v.position.x, 0.0f);
  // Horizontal fill from the right keeps the right part and its uvs.
  im->SetFillMethod(Image::FillMethod::Horizontal);
  im->SetFillOrigin(1);
  im->SetFillAmount(0.3f);
  im->ForceRebuild();
  // 30 percent of 100 is 30, measured back from the right edge at 50, so the quad starts at 20.
  EXPECT_FLOAT_EQ(im->mesh().vertices[0].position.x, 20.0f);
  // The sprite's uvs end at 0.5, and the part that is kept starts after 70 percent of them, at
  // 0.35.
  EXPECT_FLOAT_EQ(im->mesh().vertices[0].uv0.x, 0.5f * 0.7f);
}

TEST(EngineUiGraphic, SimpleTiledAndNativeSize) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* im = MakeImage("Image", c->transform(), {}, {100, 40});
  im->SetSprite(MakeSprite(30, 20));
  // The height is the limit: 40 / 20 scales the sprite by 2, which makes it 60 wide inside the
  // 100.
  im->SetPreserveAspect(true);
  im->ForceRebuild();
  ASSERT_EQ(Quads(im->mesh()), 1);
  EXPECT_EQ(im->mesh().vertices[0].position, (Vector3{-30, -20, 0}));  // 60 x 40 centred
  im->SetType(Image::Type::Tiled);
  im->ForceRebuild();
  // Preserve-aspect is still on here, yet the tiles cover the full 100 x 40 rectangle and not the
  // 60 x 40 of the simple image.
  ASSERT_EQ(Quads(im->mesh()), 8);  // 100 / 30 -> 4 columns, 40 / 20 -> 2 rows
  // The last column is 10 wide and shows a third of the tile (the sprite is half the texture).
  EXPECT_FLOAT_EQ(im->mesh().vertices[3 * 4 + 0].position.x, 40);
  EXPECT_FLOAT_EQ(im->mesh().vertices[3 * 4 + 2].position.x, 50);
  EXPECT_FLOAT_EQ(im->mesh().vertices[3 * 4 + 2].uv0.x, 0.5f / 3);
  im->SetNativeSize();
  EXPECT_EQ(im->rectTransform()->sizeDelta(), (Vector2{30, 20}));
  // Without a sprite: the plain quad over the rect.
  im->SetSprite(nullptr);
  im->ForceRebuild();
  // The type is still Tiled, but without a sprite there is no tile size to repeat.
  EXPECT_EQ(Quads(im->mesh()), 1);
  RawImage* raw = MakeRect("Raw", c->transform())->AddComponent<RawImage>();
  raw->SetTexture(Texture2D::Create(64, 32));
  // The native size counts only the part of the texture that is shown: half of 64 across and all
  // of 32 down gives 32 x 32.
  raw->SetUvRect({0, 0, 0.5f, 1});
  raw->SetNativeSize();
  raw->ForceRebuild();
  EXPECT_EQ(raw->rectTransform()->sizeDelta(), (Vector2{32, 32}));
  EXPECT_FLOAT_EQ(raw->mesh().vertices[2].uv0.x, 0.5f);
}

TEST(EngineUiGraphic, TextMeshHasOneQuadPerUtf16UnitTagsIncluded) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Text* t = MakeRect("Text", c->transform(), {}, {400, 100})->AddComponent<Text>();
  t->SetFontSize(20);
  struct Case {
    std::string text;
    // Every UTF-16 unit of the source string owns a quad, including tags and line breaks, so a
    // quad's index is also the unit's index in the string. Quads with nothing to draw stay in the
    // mesh as placeholders.
    int quads;
    int drawn;
  };
  // The second string counts 11 + 2 + 8 + 1 = 22 units, of which three are drawn. The emoji takes
  // two units, so its string has 4 quads and 3 drawn ones. Its literal is split because a hex
  // escape takes in all hex digits that follow, and the letter b is one.
  const Case cases[] = {
      {"abc", 3, 3},
      {"<color=red>ab</color>c", 22, 3},
      {"<size=40>x</size>", 17, 1},
      {"a\xF0\x9F\x98\x80"
       "b",
       4, 3},  // a, an emoji (drawn on its first unit), b
      {"\xE6\xBC\xA2\xE5\xAD\x97\n<b>x", 7, 3},
      {"<colour=red>", 12, 12},  // not a tag: drawn as text
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    t->SetText(k.text);
    t->ForceRebuild();
    const Mesh& m = t->mesh();
    ASSERT_EQ(static_cast<int>(m.vertices.size()), k.quads * 4);
    int drawn = 0;
    // A drawn quad is recognised by the uv of its first corner. The comparison adds 1 or 0 to the
    // count.
    for (int q = 0; q < k.quads; ++q) drawn += m.vertices[static_cast<size_t>(q * 4)].uv0 == Vector2{0.25f, 0.75f};
    EXPECT_EQ(drawn, k.drawn);
  }
  // Geometry: top-left, top-right, bottom-right, bottom-left, a half-width advance of 10.
  t->SetText("<color=#ff0000>ab</color>");
  t->ForceRebuild();
  const Mesh& m = t->mesh();
  // The opening tag is 15 units long, so the letter a owns quad 15 and b owns quad 16.
  const auto& a = m.vertices[15 * 4];
  const auto& b = m.vertices[16 * 4];
  EXPECT_FLOAT_EQ(a.position.x, -200);
  EXPECT_FLOAT_EQ(a.position.y, 50);
  // Vertex 2 is the bottom-right corner: 10 to the right of -200 and one line height of 20 below
  // 50.
  EXPECT_FLOAT_EQ(m.vertices[15 * 4 + 2].position.x, -190);
  EXPECT_FLOAT_EQ(m.vertices[15 * 4 + 2].position.y, 30);
  EXPECT_FLOAT_EQ(b.position.x, -190);
  EXPECT_EQ(a.color, (Color32{255, 0, 0, 255}));
  // A tag's quad keeps a zero uv, which is what separates it from a drawn one in the count above.
  EXPECT_EQ(m.vertices[0].uv0, Vector2{});
}

TEST(EngineUiGraphic, TextMetricsWrapAndPreferredSize) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Text* t = MakeRect("Text", c->transform(), {}, {100, 100})->AddComponent<Text>();
  t->SetFontSize(20);  // half-width advance 10, full-width 20, line height 20
  struct Case {
    std::string text;
    float width, height;
    int lines;
  };
  // The preferred width is that of the longest line before wrapping, while the height is taken
  // after wrapping to the rectangle's 100. So 11 characters want 110 across but stand on two lines
  // of 20. Six kana of 20 want 120, with five fitting on a line. In the last case the larger
  // letter sets the line height: 20 + 10 wide and 40 high.
  const Case cases[] = {
      {"hello", 50, 20, 1},
      {"hello world", 110, 40, 2},   // wraps between the words
      {"abcdefghijkl", 120, 40, 2},  // a long word breaks between characters
      {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B", 120, 40, 2},  // kana
      {"a\nb", 10, 40, 2},
      {"<size=40>A</size>b", 30, 40, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    t->SetText(k.text);
    EXPECT_FLOAT_EQ(t->preferredWidth(), k.width);
    EXPECT_FLOAT_EQ(t->preferredHeight(), k.height);
    EXPECT_EQ(static_cast<int>(t->Layout().lines.size()), k.lines);
  }
  t->SetLineSpacing(1.5f);
  t->SetText("a\nb");
  // Spacing scales both lines, the last one included: 2 * 20 * 1.5 = 60.
  EXPECT_FLOAT_EQ(t->preferredHeight(), 60);
}

TEST(EngineUiGraphic, RichTextInfoAndVisibleLimit) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  RichText* t = MakeRect("Rich", c->transform(), {}, {200, 100})->AddComponent<RichText>();
  t->SetFontSize(20);
  int changes = 0;
  // The event is shared by all rich texts, so the listener counts only calls for this one. It
  // captures locals by reference, which is why it is removed at the end of the test.
  auto token = RichText::TextChanged().AddListener([&](RichText* r) { changes += r == t; });
  t->SetText("<color=red>ab</color> c<br>de");
  t->ForceMeshUpdate();
  const RichTextInfo& info = t->textInfo();
  // Unlike the plain text mesh, tags take no entry here, but the break tag becomes a character of
  // its own.
  ASSERT_EQ(info.characterCount, 7);  // a b space c line-break d e
  EXPECT_EQ(info.characterInfo[2].isVisible, false);
  EXPECT_EQ(info.characterInfo[3].character, U'c');
  // Only visible characters get vertices: a has 0 to 3, b has 4 to 7 and the space has none, so c
  // starts at 8.
  EXPECT_EQ(info.characterInfo[3].vertexIndex, 8);
  EXPECT_EQ(info.characterInfo[5].lineNumber, 1);
  EXPECT_EQ(info.lineCount, 2);
  EXPECT_FLOAT_EQ(info.lineInfo[0].ascender, 50);
  EXPECT_FLOAT_EQ(info.lineInfo[1].lineHeight, 20);
  // Five visible characters, a, b, c, d and e, with four vertices each.
  EXPECT_EQ(info.meshInfo[0].vertexCount, 20);
  EXPECT_GE(changes, 1);
  t->SetMaxVisibleCharacters(2);
  t->ForceMeshUpdate();
  const auto& m = t->textInfo().meshInfo[0];
  // The limit removes nothing from the arrays. Characters past it keep their vertex slots, so
  // indices stay valid, but turn transparent and collapse to a point.
  EXPECT_EQ(m.colors32[8].a, 0);             // 'c' hidden
  EXPECT_EQ(m.vertices[8], m.vertices[10]);  // at zero size
  EXPECT_EQ(m.colors32[4].a, 255);           // 'b' shown
  // The limit does not change the measured width: the longer line is still four characters of 10.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
  t->SetText("{0:2} of {1}", 1.5f, 3);
  // The number after the colon is the count of decimals, so 1.5 is written as 1.50; without it, 3
  // stays as it is.
  EXPECT_EQ(t->text(), "1.50 of 3");
  RichText::TextChanged().RemoveListener(token);
}

TEST(EngineUiGraphic, MasksGiveStencilMaterialsCountedByUsers) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* outer = MakeImage("Outer", c->transform(), {}, {300, 300});
  outer->gameObject()->AddComponent<Mask>();
  Image* inner = MakeImage("Inner", outer->transform());
  inner->gameObject()->AddComponent<Mask>();
  Image* leaf = MakeImage("Leaf", inner->transform());
  w.Tick();
  // The object's own mask would not count; here both masks sit on parents of the leaf.
  EXPECT_EQ(MaskUtilities::GetStencilDepth(leaf->transform(), c->transform()), 2);
  EXPECT_EQ(leaf->stencilDepth(), 2);
  auto mat = leaf->materialForRendering();
  // Each enclosing mask owns one stencil bit, so a depth of 2 needs bits 1 and 2 together, which
  // is 3. The equal comparison draws the leaf only where both masks have written.
  EXPECT_EQ(mat->GetInt("_Stencil"), 3);
  EXPECT_EQ(mat->GetInt("_StencilComp"), static_cast<int>(CompareFunction::Equal));
  EXPECT_EQ(outer->materialForRendering()->GetInt("_StencilOp"), static_cast<int>(StencilOp::Replace));
  EXPECT_TRUE(outer->canvasRenderer()->hasPopInstruction);
  size_t before = StencilMaterial::entries().size();
  inner->GetComponent<Mask>()->SetEnabled(false);
  w.Tick();
  EXPECT_EQ(leaf->stencilDepth(), 1);
  // The leaf moves from the material for depth 2 to one for depth 1. Entries must be released when
  // their last user leaves, or the cache would grow with each such switch.
  EXPECT_LE(StencilMaterial::entries().size(), before);
}

TEST(EngineUiGraphic, MaterialsCopiesAndShaderFallbacks) {
  TestWorld w;
  auto m = Material::Create("UI/Default", "base");
  m->SetFloat("_Soft", 2.5f);
  m->SetColor(Color{1, 0, 0, 1});
  m->EnableKeyword("SOFT_CLIP");
  // The copy has its own values and keywords but the same shader, so the changes below must not
  // show up in the source.
  auto copy = Material::Copy(*m);
  copy->SetFloat("_Soft", 7);
  copy->DisableKeyword("SOFT_CLIP");
  EXPECT_FLOAT_EQ(m->GetFloat("_Soft"), 2.5f);
  EXPECT_TRUE(m->IsKeywordEnabled("SOFT_CLIP"));
  EXPECT_FLOAT_EQ(copy->GetFloat(Shader::PropertyToID("_Soft")), 7);
  EXPECT_EQ(copy->name(), "base");
  EXPECT_NE(copy->GetInstanceID(), m->GetInstanceID());
  EXPECT_EQ(copy->shader(), m->shader());
  // A plain lookup reports an unknown name as null, while creating a material with one still
  // yields a usable object on the error shader and logs the name.
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  EXPECT_EQ(Shader::FindOrFallback("No/Such", {"UI/Default"})->name(), "UI/Default");
  EXPECT_EQ(Material::Create("No/Such")->shader()->name(), "Hidden/InternalErrorShader");
  EXPECT_TRUE(w.LogContains("No/Such"));
  // The particle shaders that effect materials name are there from the start.
  for (const char* name : {"Particles/Additive", "Particles/AlphaBlended", "Particles/AlphaBlendedPremultiply"}) {
    EXPECT_EQ(Material::Create(name)->shader()->name(), name);
    // A missing log entry confirms that the shader was really found and not replaced by a
    // fallback.
    EXPECT_FALSE(w.LogContains(name)) << name;
  }
  // A renderer's own material is a copy; its property block stays its own.
  auto* r = GameObject::Create("Mesh")->AddComponent<Renderer>();
  r->SetSharedMaterial(m);
  // Asking for the renderer's own material makes the copy, so this write must not reach the shared
  // one it came from.
  r->material()->SetFloat("_Soft", 1);
  EXPECT_FLOAT_EQ(m->GetFloat("_Soft"), 2.5f);
  // Once the copy exists it has taken the place of the shared material in the renderer, so both
  // getters return the same object.
  EXPECT_EQ(r->material(), r->sharedMaterial());
  MaterialPropertyBlock block, read;
  block.SetColor("_Color", Color{0, 1, 0, 1});
  r->SetPropertyBlock(block);
  r->GetPropertyBlock(read);
  EXPECT_EQ(read.GetColor("_Color"), (Color{0, 1, 0, 1}));
  Shader::Register("UI/Default_SoftClip_Custom");
  EXPECT_NE(Shader::Find("UI/Default_SoftClip_Custom"), nullptr);
}

// A float's place sets it without the name while nothing else writes to the block; any other
// write, a copy over the block or a move out of it leaves the place setting nothing.
TEST(Material, AFloatsPlaceHoldsUntilSomethingElseWritesToTheBlock) {
  enum class Then { Nothing, OtherWrite, SameNameByName, Clear, CopiedOver, MovedOut };
  struct Case {
    const char* what;
    Then then;
    bool holds;
  };
  const Case cases[] = {{"nothing", Then::Nothing, true},
                        {"another property", Then::OtherWrite, false},
                        {"the same name by name", Then::SameNameByName, false},
                        {"a clear", Then::Clear, false},
                        {"a copy over it", Then::CopiedOver, false},
                        {"a move out of it", Then::MovedOut, false}};
  for (const Case& c : cases) {
    MaterialPropertyBlock block, other;
    block.SetFloat("_Ratio", 0.25f);
    block.SetColor("_Color", Color{1, 0, 0, 1});
    MaterialPropertyBlock::FloatPlace place = block.PlaceOfFloat("_Ratio");
    // The return value tells whether the write landed; a place that no longer holds returns false
    // and changes nothing.
    ASSERT_TRUE(block.SetFloat(place, 0.5f)) << c.what;
    EXPECT_FLOAT_EQ(block.GetFloat("_Ratio"), 0.5f) << c.what;
    ASSERT_TRUE(block.SetFloat(place, 0.75f)) << "a place outlives its own writes, " << c.what;
    const uint64_t before = block.version();
    switch (c.then) {
      case Then::Nothing: break;
      case Then::OtherWrite: block.SetFloat("_Other", 1); break;
      case Then::SameNameByName: block.SetFloat("_Ratio", 0.1f); break;
      case Then::Clear: block.Clear(); break;
      case Then::CopiedOver:
        // The block receives a float of the same name, but the place was taken from the old
        // contents and must not write into the new ones.
        other.SetFloat("_Ratio", 0.1f);
        block = other;
        break;
      case Then::MovedOut: other = std::move(block); break;
    }
    // The value expected when the place is refused: another property's write leaves 0.75, a
    // cleared block reads as 0, and the write by name and the copy both leave 0.1.
    const float held = c.then == Then::Nothing || c.then == Then::OtherWrite ? 0.75f : c.then == Then::Clear ? 0.0f : 0.1f;
    EXPECT_EQ(block.SetFloat(place, 0.9f), c.holds) << c.what;
    // After a move the values live in the other block. It must still read 0.75, which shows that
    // the stale place did not write 0.9 through to it.
    if (c.then == Then::MovedOut) {
      EXPECT_FLOAT_EQ(other.GetFloat("_Ratio"), 0.75f) << "the moved values are left alone";
      continue;
    }
    EXPECT_FLOAT_EQ(block.GetFloat("_Ratio"), c.holds ? 0.9f : held) << c.what;
    if (c.holds) {
      // Code that watches the version to notice changes would otherwise miss writes made through a
      // place.
      EXPECT_NE(block.version(), before) << "a write through a place is a write";
    }
  }
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color{1, 0, 0, 1});
  MaterialPropertyBlock::FloatPlace none = block.PlaceOfFloat("_Color");
  EXPECT_FALSE(block.SetFloat(none, 1)) << "a colour has no float place";
  none = block.PlaceOfFloat("_Missing");
  EXPECT_FALSE(block.SetFloat(none, 1));
  // A refused write must not create the property as a side effect.
  EXPECT_FALSE(block.HasProperty("_Missing"));
}
