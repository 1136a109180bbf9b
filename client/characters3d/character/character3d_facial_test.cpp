// Faces: which textures a load asks for, the eyebrow rule, blending and the observable face.
#include <gtest/gtest.h>

#include <set>

#include "client/characters3d/character/character3d_facial.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// Answers the texture loads from sets of what "the server" has, and records every request.
class RecordingFacialView : public Character3dFacialView {
 public:
  // Numbers that count as present. Faces and masks go by face type, but brows goes by colour
  // texture number, so brows = {1} serves faces 2 and 3.
  std::set<int32_t> faces, masks, brows;
  std::vector<std::string> requests;
  std::map<std::string, TexturePtr> made;

  // Makes one texture per request name and returns the same pointer from then on. The tests
  // compare pointers, and a colour texture asked for twice has to come back as the same object.
  TexturePtr Texture(const std::string& name) {
    auto& t = made[name];
    if (!t) t = std::make_shared<engine::Texture2D>(4, 4);
    return t;
  }
  // Takes its arguments by value, since the coroutine runs on after the override that called it
  // has returned.
  engine::Steps Answer(std::string name, bool present, std::function<void(TexturePtr)> cb) {
    requests.push_back(name);
    // Waiting a frame makes every answer arrive later than its request, as a real load would, so
    // the view's waiting is exercised too.
    co_yield engine::NextFrame{};
    cb(present ? Texture(name) : nullptr);
  }
  // The three overrides replace the building of keys and the server check, so the variation id
  // plays no part in the answers.
  engine::Steps LoadCharacterFaceTextureEnumerator(int32_t, FaceType f, std::function<void(TexturePtr)> cb) override {
    const int32_t n = static_cast<int32_t>(f);
    return Answer("face" + std::to_string(n), faces.count(n) != 0, std::move(cb));
  }
  engine::Steps LoadCharacterEyebrowMaskTextureEnumerator(int32_t, FaceType f, std::function<void(TexturePtr)> cb) override {
    const int32_t n = static_cast<int32_t>(f);
    return Answer("mask" + std::to_string(n), masks.count(n) != 0, std::move(cb));
  }
  engine::Steps LoadCharacterEyebrowTextureEnumerator(int32_t, int32_t n, std::function<void(TexturePtr)> cb) override {
    return Answer("brow" + std::to_string(n), brows.count(n) != 0, std::move(cb));
  }
};

// Members are initialised in the order declared, so go has to stay first: the components and the
// child objects of the renderers are made from it.
struct FaceRig {
  engine::GameObject* go = engine::GameObject::Create("Facial");
  Character3dFacialPresenter* presenter = go->AddComponent<Character3dFacialPresenter>();
  RecordingFacialView* view = go->AddComponent<RecordingFacialView>();
  engine::SkinnedMeshRenderer* face = Renderer("face_mesh", "mt_face");
  engine::SkinnedMeshRenderer* eyebrow = Renderer("eyebrow_mesh", "mt_eyebrow");
  bool loaded = false;

  engine::SkinnedMeshRenderer* Renderer(const char* name, const char* material) {
    auto* g = engine::GameObject::Create(name, go->transform());
    auto* r = g->AddComponent<engine::SkinnedMeshRenderer>();
    // Each renderer gets a material of its own, so a write to the eyebrows does not change the
    // version of the face material.
    r->SetSharedMaterial(engine::Material::Create("Ludra/Character/Outline", material));
    return r;
  }
  void Load(engine::TestWorld& world, bool withEyebrow = true) {
    // The view has to be set before Initialize, which passes it the renderers and captures it in
    // the subscription to the model.
    presenter->_view = view;
    presenter->Initialize(face, withEyebrow ? eyebrow : nullptr);
    // The outer coroutine runs on a separate behaviour, while the presenter starts and tracks its
    // own load inside it.
    go->AddComponent<engine::MonoBehaviour>()->StartCoroutine(Run());
    world.TickUntil([&] { return loaded; });
  }
  engine::Steps Run() {
    engine::Steps load = presenter->LoadFacialTextureEnumerator(10010101);
    co_yield load;
    // Reached only once the presenter's steps have ended, so the final switch to F00_Default is
    // already done when Load returns.
    loaded = true;
  }
  engine::Material& faceMaterial() { return *face->sharedMaterial(); }
  engine::Material& browMaterial() { return *eyebrow->sharedMaterial(); }
};

TEST(Character3dFaces, ColourTexturesPairFacesAndSitInHalvesOfTheirV) {
  struct Case {
    FaceType face;
    int32_t number;
    // Worked through: face 5 gives 5 / 2 = 2 and is odd, hence offset 0.0; face 14 gives 7 and is
    // even, hence 0.5. Both offsets are exact in binary, so plain equality is enough.
    float vOffset;
  } cases[] = {{FaceType::F00_Default, 0, 0.5f}, {FaceType::F01_CloseEye, 0, 0.0f}, {FaceType::F04_Death, 2, 0.5f},
               {FaceType::F05_Other, 2, 0.0f},   {FaceType::F14_Other, 7, 0.5f},    {FaceType::F15_Other, 7, 0.0f}};
  for (const auto& c : cases) {
    EXPECT_EQ(EyebrowTextureUtility::ColorEyebrowTextureNumber(c.face), c.number) << static_cast<int>(c.face);
    EXPECT_EQ(EyebrowTextureUtility::ColorEyebrowTextureVOffset(c.face), c.vOffset) << static_cast<int>(c.face);
  }
}

TEST(Character3dFaces, TheLoadAsksForEveryFaceThenEachFacesMaskAndColourTexture) {
  engine::TestWorld world;
  FaceRig rig;
  rig.view->faces = {0, 1, 2};
  rig.view->brows = {1};
  rig.Load(world);
  std::vector<std::string> expected;
  for (int i = 0; i < 16; ++i) expected.push_back("face" + std::to_string(i));
  for (int i = 0; i < 16; ++i) {
    expected.push_back("mask" + std::to_string(i));
    expected.push_back("brow" + std::to_string(i / 2));  // each colour texture twice
  }
  // Comparing whole vectors checks the order as well as the content: 16 faces, then 16 pairs of
  // mask and colour texture, 48 requests in all. Absent textures are requested too, since presence
  // only decides the answer.
  EXPECT_EQ(rig.view->requests, expected);
  EXPECT_EQ(rig.view->FaceTexDictionary().size(), 3u) << "missing textures are skipped";
  EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face0"]) << "the end of the load shows F00_Default";
  EXPECT_EQ(rig.faceMaterial().GetFloat("_ExtendTexBlendRatio"), 0.0f);

  // With a null eyebrow renderer the load ends after the face loop, before the first mask.
  FaceRig plain;
  plain.Load(world, false);
  EXPECT_EQ(plain.view->requests.size(), 16u) << "without an eyebrow renderer only the faces";
}

// Colour texture first, then the mask, else neither.
TEST(Character3dFaces, TheEyebrowRule) {
  engine::TestWorld world;
  FaceRig rig;
  // Colour textures 1 and 2 cover faces 2 to 5, and faces 0 and 1 fall back to their masks. Face 6
  // would need colour texture 3 or mask 6, and has neither.
  rig.view->faces = {0, 1, 2, 3, 4, 5, 6};
  rig.view->masks = {0, 1, 4};
  rig.view->brows = {1, 2};
  rig.Load(world);
  struct Case {
    FaceType face;
    const char* colour;  // the "_ColorTex" expected, or null
    const char* mask;    // the "_AlphaTex" expected, or null (unchecked when a colour is used)
    float enabled;
    float vOffset;
  } cases[] = {
      {FaceType::F00_Default, nullptr, "mask0", 0, 0},   {FaceType::F01_CloseEye, nullptr, "mask1", 0, 0},
      {FaceType::F02_Attack, "brow1", nullptr, 1, 0.5f}, {FaceType::F03_Damage, "brow1", nullptr, 1, 0.0f},
      {FaceType::F04_Death, "brow2", nullptr, 1, 0.5f},  // both exist: the colour texture wins
      {FaceType::F05_Other, "brow2", nullptr, 1, 0.0f},
  };
  for (const auto& c : cases) {
    // The first case sets the face the model already holds, so no change is raised and the checks
    // see what the end of the load put there. The later cases go through the subscription.
    rig.presenter->Model->SetFaceType(c.face);
    const int n = static_cast<int>(c.face);
    EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face" + std::to_string(n)]) << n;
    EXPECT_EQ(rig.browMaterial().GetFloat("_ColorTexEnabled"), c.enabled) << n;
    if (c.colour) {
      EXPECT_EQ(rig.browMaterial().GetTexture("_ColorTex"), rig.view->made[c.colour]) << n;
      // The offset is checked only with a colour texture, because the mask branch does not write
      // it.
      EXPECT_EQ(rig.browMaterial().GetFloat("_ColorTexVOffset"), c.vOffset) << n;
    } else {
      EXPECT_EQ(rig.browMaterial().GetTexture("_AlphaTex"), rig.view->made[c.mask]) << n;
    }
  }
  rig.presenter->Model->SetFaceType(FaceType::F06_Other);
  EXPECT_EQ(rig.browMaterial().GetTexture("_ColorTex"), nullptr) << "neither: both textures cleared";
  EXPECT_EQ(rig.browMaterial().GetTexture("_AlphaTex"), nullptr);

  // A face without a texture changes nothing.
  rig.presenter->Model->SetFaceType(FaceType::F09_Other);
  // Face 9 has no texture, so the view returns before any write and face 6 stays, although the
  // model now holds face 9.
  EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face6"]);
  // Setting the face it already has triggers nothing.
  rig.faceMaterial().SetMainTexture(nullptr);
  rig.presenter->Model->SetFaceType(FaceType::F09_Other);
  EXPECT_EQ(rig.faceMaterial().mainTexture(), nullptr);
}

TEST(Character3dFaces, BlendingMixesTwoFacesButNotTheEyebrows) {
  engine::TestWorld world;
  FaceRig rig;
  // Face 0 is left out, so the switch to F00_Default at the end of the load does nothing and the
  // first blend starts from empty textures.
  rig.view->faces = {2, 3};
  rig.view->brows = {1};
  rig.Load(world);
  rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, 0.25f);
  EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face2"]);
  EXPECT_EQ(rig.faceMaterial().GetTexture("_ExtendTex"), rig.view->made["face3"]);
  EXPECT_EQ(rig.faceMaterial().GetFloat("_ExtendTexBlendRatio"), 0.25f);
  // Face 2 is even and gives 0.5; the extend face 3 shares the colour texture but would have given
  // 0.0, so the offset shows which face the eyebrows followed.
  EXPECT_EQ(rig.browMaterial().GetFloat("_ColorTexVOffset"), 0.5f) << "the eyebrows keep the main face's";

  // Face 3 has a texture and face 7 has not. The main texture staying at face 2 shows that both
  // are looked up before anything is written.
  rig.presenter->BlendFace(FaceType::F03_Damage, FaceType::F07_Other, 0.5f);
  EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face2"]) << "an extend face without texture changes nothing";
  EXPECT_EQ(rig.faceMaterial().GetFloat("_ExtendTexBlendRatio"), 0.25f);

  rig.presenter->ReleaseResource();
  EXPECT_TRUE(rig.view->FaceTexDictionary().empty());
  EXPECT_TRUE(rig.view->EyebrowTexDictionary().empty());
}

// Blending the same two faces frame after frame: each new factor shows, and whatever wrote to
// the materials in between (a face change, a texture set from outside, a copied material taking
// the renderer's place) is put back by the next blend.
TEST(Character3dFaces, RepeatedBlendsKeepUpWithOutsideWrites) {
  engine::TestWorld world;
  FaceRig rig;
  rig.view->faces = {0, 2, 3};
  rig.view->brows = {1};
  rig.Load(world);
  // Checks both materials in full after each blend; the text names what happened just before it,
  // to tell failures apart.
  auto expectBlend = [&](float factor, const char* after) {
    EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face2"]) << after;
    EXPECT_EQ(rig.faceMaterial().GetTexture("_ExtendTex"), rig.view->made["face3"]) << after;
    EXPECT_EQ(rig.faceMaterial().GetFloat("_ExtendTexBlendRatio"), factor) << after;
    EXPECT_EQ(rig.browMaterial().GetTexture("_ColorTex"), rig.view->made["brow1"]) << after;
    EXPECT_EQ(rig.browMaterial().GetFloat("_ColorTexVOffset"), 0.5f) << after;
  };
  // The first factor takes the full path, the repeated 0.25 needs no write, and 0.25 and 0.5 after
  // a different factor change only the ratio.
  for (float factor : {0.0f, 0.25f, 0.25f, 0.5f}) {
    rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, factor);
    expectBlend(factor, "a blend");
  }
  // Face 0 has neither a colour texture nor a mask here, so this also clears the eyebrow textures,
  // which the next blend has to restore.
  rig.view->OnChangeFaceType(FaceType::F00_Default);
  EXPECT_EQ(rig.faceMaterial().mainTexture(), rig.view->made["face0"]);
  // The factor is the same 0.5 as in the last blend, so only the changed material versions can
  // make the view write everything again.
  rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, 0.5f);
  expectBlend(0.5f, "a face change");
  rig.faceMaterial().SetTexture("_ExtendTex", nullptr);
  rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, 0.5f);
  expectBlend(0.5f, "an outside write to the face");
  // Touches the eyebrow material alone: the face's version still matches, and the eyebrow's
  // version has to reveal the write.
  rig.browMaterial().SetFloat("_ColorTexVOffset", 0);
  rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, 0.5f);
  expectBlend(0.5f, "an outside write to the eyebrows");
  // The new material holds none of the blend's textures. It is told apart by its pointer, so the
  // blend must set both faces and not just the new factor.
  rig.face->SetSharedMaterial(engine::Material::Create("Ludra/Character/Outline", "mt_face_copy"));
  rig.presenter->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, 0.75f);
  expectBlend(0.75f, "a new material");
}

}  // namespace
}  // namespace Ludra
