#include <gtest/gtest.h>

#include <sstream>

#include "engine/anim/animation_clip.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderers.h"
#include "engine/render/virtual_camera.h"
#include "engine/test_world.h"
#include "engine/camera/camera.h"
#include "engine/ui/ui_query.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> UnitBox(const std::string& name = "box") {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  m->bounds = Bounds({0, 0, 0}, {1, 1, 1});
  return m;
}

MeshRenderer* MakeBox(const std::string& name, Vector3 pos, int layer = 0) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  g->SetLayer(layer);
  g->AddComponent<MeshFilter>()->sharedMesh = UnitBox();
  return g->AddComponent<MeshRenderer>();
}

Camera* MakeCamera(const std::string& name, Vector3 pos, float depth, bool ortho = false) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  auto* c = g->AddComponent<Camera>();
  c->orthographic = ortho;
  c->depth = depth;
  return c;
}

// Notes which camera was rendering whenever its object's renderer was about to be drawn.
class WillRenderProbe : public MonoBehaviour, public IRenderCallbacks {
 public:
  std::vector<std::string> seen;
  void OnWillRenderObject() override { seen.push_back(Camera::current() ? Camera::current()->name() : "-"); }
};

class CameraOrderProbe : public MonoBehaviour, public IRenderCallbacks {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPreCull() override { log->push_back(name() + ":cull"); }
  void OnPreRender() override { log->push_back(name() + ":pre"); }
  void OnPostRender() override { log->push_back(name() + ":post"); }
};

// The bloom as content writes it: down-samples by halves into up to `iteration` levels, adds
// them back up, then combines.
class Bloom : public MonoBehaviour, public IImageEffect {
 public:
  int iteration = 7;
  bool debug = false;
  std::shared_ptr<Material> material = Material::Create(Shader::Register("Hidden/Bloom"));
  RenderTexturePtr slots[30];
  void OnRenderImage(const RenderTexturePtr& source, const RenderTexturePtr& destination) override {
    const float threshold = 1.7f, knee = threshold * 0.4f;
    material->SetVector("_Filter", {threshold, threshold - knee, 2 * knee, 0.25f / (knee + 0.00001f)});
    material->SetFloat("_Intensity", 1);
    material->SetTexture("_SourceTex", source);
    RenderTexturePtr current = source;
    int w = source->width(), h = source->height(), levels = 0;
    for (int i = 0; i < iteration; ++i) {
      if (w < 4 || h < 4) break;
      w /= 2;
      h /= 2;
      slots[i] = RenderTexture::GetTemporary(w, h, 0, source->format());
      Graphics::Blit(current, slots[i], material, i == 0 ? 0 : 1);
      current = slots[i];
      ++levels;
    }
    for (int j = levels - 2; j >= 0; --j) {
      RenderTexturePtr next = slots[j];
      Graphics::Blit(current, next, material, 2);
      slots[j] = nullptr;
      RenderTexture::ReleaseTemporary(current);
      current = next;
    }
    Graphics::Blit(current, destination, material, debug ? 4 : 3);
    if (levels > 0) RenderTexture::ReleaseTemporary(current);
  }
};

class LeakyEffect : public MonoBehaviour, public IImageEffect {
 public:
  void OnRenderImage(const RenderTexturePtr& source, const RenderTexturePtr& destination) override {
    auto t = RenderTexture::GetTemporary(64, 64);
    Graphics::Blit(source, t);
    Graphics::Blit(t, destination);
  }
};

class CopyEffect : public MonoBehaviour, public IImageEffect {
 public:
  void OnRenderImage(const RenderTexturePtr& source, const RenderTexturePtr& destination) override {
    Graphics::Blit(source, destination);
  }
};

// The visibility probe of a 3D character: told whether the target camera drew it in the
// previous frame.
class VisibilityProbe : public MonoBehaviour, public IRenderCallbacks {
 public:
  Camera* target = nullptr;
  bool rendered = false;
  bool visible = false;
  void Update() override {
    visible = rendered;
    rendered = false;
  }
  void OnWillRenderObject() override {
    if (Camera::current() == target) rendered = true;
  }
};

std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
  std::vector<std::string> out;
  for (auto* r : rs) out.push_back(r->name());
  return out;
}

}  // namespace

TEST(EngineRenderMath, TransformedBoundsAndFrustum) {
  // A unit box turned 45 degrees about y and scaled 2: its world box is 2*sqrt(2) wide.
  Bounds b({0, 0, 0}, {1, 1, 1});
  Bounds w = b.Transformed(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {2, 2, 2}));
  EXPECT_NEAR(w.size().x, 2 * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(w.size().y, 2, 1e-5f);
  EXPECT_NEAR(w.center.z, 3, 1e-5f);

  Plane planes[6];
  GeometryUtility::CalculateFrustumPlanes(PerspectiveMatrix(60, 1, 0.3f, 100), planes);
  struct Case {
    Vector3 centre;
    bool inside;
  };
  const Case cases[] = {{{0, 0, 10}, true},     // straight ahead
                        {{0, 0, -10}, false},   // behind
                        {{0, 0, 150}, false},   // past the far plane
                        {{5.5f, 0, 10}, true},  // half-way off the right edge (tan 30 * 10 = 5.77)
                        {{7, 0, 10}, false},    // off to the right
                        {{0, -7, 10}, false}};  // below
  for (const auto& c : cases)
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.centre, {1, 1, 1})), c.inside)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z;

  float d = 0;
  EXPECT_TRUE(b.IntersectRay({0, 0, -5}, {0, 0, 1}, &d));
  EXPECT_FLOAT_EQ(d, 4.5f);
  EXPECT_FALSE(b.IntersectRay({0, 2, -5}, {0, 0, 1}, &d));
}

TEST(EngineRenderCamera, ViewportAndProjection) {
  TestWorld w;
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, 0);
  Vector3 v = cam->WorldToViewportPoint({0, 0, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  EXPECT_NEAR(v.z, 10, 1e-5f);
  Vector3 back = cam->ViewportToWorldPoint({0.25f, 0.75f, 10});
  Vector3 again = cam->WorldToViewportPoint(back);
  EXPECT_NEAR(again.x, 0.25f, 1e-5f);
  EXPECT_NEAR(again.y, 0.75f, 1e-5f);
  // The projection agrees with the screen mapping: a point at the top edge lands on clip y = 1.
  Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
  Vector3 clip = cam->cullingMatrix().MultiplyPoint(top);
  EXPECT_NEAR(clip.y, 1, 1e-4f);
  Ray r = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  EXPECT_NEAR(r.direction.z, 1, 1e-5f);
  // A target texture sets the pixel size.
  cam->targetTexture = RenderTexture::Create(256, 128);
  EXPECT_EQ(cam->pixelWidth(), 256);
  EXPECT_EQ(cam->pixelHeight(), 128);
}

TEST(EngineRenderPass, CullsByMaskAndFrustumPerCameraInDepthOrder) {
  TestWorld w;
  LayerMask::SetLayerName(8, "Hidden3D");
  Camera* front = MakeCamera("Front", {0, 0, 0}, 1);
  front->cullingMask = ~LayerMask::GetMask({"Hidden3D"});
  Camera* side = MakeCamera("Side", {100, 0, 0}, -1, true);
  std::vector<std::string> order;
  for (Camera* c : {front, side}) c->gameObject()->AddComponent<CameraOrderProbe>()->log = &order;

  MeshRenderer* ahead = MakeBox("Ahead", {0, 0, 10});
  MeshRenderer* behind = MakeBox("Behind", {0, 0, -10});
  MeshRenderer* masked = MakeBox("Masked", {0, 0, 10}, 8);
  MakeBox("NearSide", {100, 0, 5});
  MeshRenderer* off = MakeBox("Off", {0, 0, 10});
  off->SetEnabled(false);
  auto* probe = ahead->gameObject()->AddComponent<WillRenderProbe>();
  w.Tick();

  EXPECT_EQ(Names(front->drawnRenderers()), (std::vector<std::string>{"Ahead"}));
  EXPECT_EQ(Names(side->drawnRenderers()), (std::vector<std::string>{"NearSide"}));
  // Lower depth renders first; each camera's call-backs run in cull, pre, post order.
  EXPECT_EQ(order, (std::vector<std::string>{"Side:cull", "Side:pre", "Side:post", "Front:cull", "Front:pre", "Front:post"}));
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"Front"}));
  EXPECT_TRUE(ahead->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(masked->isVisible());
  EXPECT_FALSE(off->isVisible());
  EXPECT_EQ(Camera::current(), nullptr);

  // The side camera now sees the box too; then it leaves both views and is invisible from the
  // next pass on.
  side->transform()->SetPosition({0, 0, 0});
  w.Tick();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"Front", "Side", "Front"}));
  ahead->transform()->SetPosition({0, 50, 10});
  EXPECT_TRUE(ahead->isVisible());  // still the last pass's answer
  w.Tick();
  EXPECT_FALSE(ahead->isVisible());
  EXPECT_TRUE(front->drawnRenderers().empty());

  // Template assets stand outside every scene: neither their cameras nor their renderers draw.
  Templates::Register("Test/Prop", [] {
    GameObject* g = GameObject::Create("TemplateProp");
    g->transform()->SetPosition({0, 0, 10});
    g->AddComponent<MeshFilter>()->sharedMesh = UnitBox();
    g->AddComponent<MeshRenderer>();
    GameObject::Create("TemplateCam", g->transform())->AddComponent<Camera>();
    return g;
  });
  GameObject* prop = Resources::LoadTemplate("Test/Prop");
  ASSERT_TRUE(prop);
  order.clear();
  w.Tick();
  EXPECT_FALSE(prop->GetComponent<MeshRenderer>()->isVisible());
  EXPECT_EQ(prop->transform()->GetChild(0)->gameObject()->GetComponent<Camera>()->drawnFrame, -1);

  // An inactive camera draws nothing and is skipped.
  front->gameObject()->SetActive(false);
  order.clear();
  w.Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"Side:cull", "Side:pre", "Side:post"}));
}

TEST(EngineRenderPass, VisibilityProbeFollowsTheTargetCameraOneFrameLate) {
  TestWorld w;
  Camera* target = MakeCamera("CharCam", {0, 0, 0}, 0);
  Camera* other = MakeCamera("Other", {0, 0, 100}, 1);
  other->transform()->SetEulerAngles({0, 180, 0});  // looks back at the character
  MeshRenderer* body = MakeBox("Probe", {0, 0, 10});
  auto* probe = body->gameObject()->AddComponent<VisibilityProbe>();
  probe->target = target;
  w.Tick();
  EXPECT_FALSE(probe->visible);  // published before the first pass
  w.Tick();
  EXPECT_TRUE(probe->visible);
  // Out of the target camera's view (still in the other's): false one frame later.
  target->transform()->SetEulerAngles({0, 180, 0});
  w.Tick();
  EXPECT_TRUE(probe->visible);
  w.Tick();
  EXPECT_FALSE(probe->visible);
  EXPECT_TRUE(other->Drew(body));
  target->transform()->SetEulerAngles({0, 0, 0});
  w.Ticks(2);
  EXPECT_TRUE(probe->visible);
  // A renderer switched off is never drawn.
  body->SetEnabled(false);
  w.Ticks(2);
  EXPECT_FALSE(probe->visible);
  EXPECT_FALSE(body->isVisible());
}

TEST(EngineRenderPass, BloomRecordsEveryLevelAndReturnsEveryTemporary) {
  TestWorld w;
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 0);
  auto* bloom = cam->gameObject()->AddComponent<Bloom>();
  w.Tick();
  const auto& passes = RenderRecorder::passes();
  ASSERT_EQ(passes.size(), 14u);  // 7 down, 6 up, the combine
  const int sizes[7][2] = {{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}, {15, 8}};
  EXPECT_EQ(passes[0].source.width, 1920);
  EXPECT_GT(passes[0].source.temporaryId, 0);
  for (int i = 0; i < 7; ++i) {
    const auto& p = passes[static_cast<size_t>(i)];
    EXPECT_EQ(p.destination.width, sizes[i][0]) << i;
    EXPECT_EQ(p.destination.height, sizes[i][1]) << i;
    EXPECT_EQ(p.pass, i == 0 ? 0 : 1);
    EXPECT_EQ(p.shader, "Hidden/Bloom");
    EXPECT_EQ(p.camera, "Main Camera");
    EXPECT_EQ(p.effect, "Bloom on Main Camera");
  }
  for (int j = 0; j < 6; ++j) {
    const auto& p = passes[static_cast<size_t>(7 + j)];
    EXPECT_EQ(p.pass, 2);
    EXPECT_EQ(p.source.width, sizes[6 - j][0]);
    EXPECT_EQ(p.destination.width, sizes[5 - j][0]);
  }
  EXPECT_EQ(passes[13].pass, 3);
  EXPECT_EQ(passes[13].source.width, 960);
  EXPECT_TRUE(passes[13].destination.screen);
  EXPECT_NEAR(passes[13].values.GetColor("_Filter").r, 1.7f, 1e-6f);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);
  const size_t pool = RenderTexture::temporaryPoolSize();

  // Later frames reuse the pool; the debug combine uses pass 4.
  bloom->debug = true;
  w.Ticks(3);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), pool);
  EXPECT_EQ(RenderRecorder::passes().back().pass, 4);

  // Below 4 pixels no level is made: the source goes straight through the combine.
  cam->targetTexture = RenderTexture::Create(3, 3, 0, RenderTextureFormat::Default, "tiny");
  w.Tick();
  ASSERT_EQ(RenderRecorder::passes().size(), 1u);
  EXPECT_EQ(RenderRecorder::passes()[0].source.width, 3);
  EXPECT_EQ(RenderRecorder::passes()[0].destination.name, "tiny");
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);
}

TEST(EngineRenderPass, EffectsChainAndLeaksAreReclaimed) {
  TestWorld w;
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, 0);
  cam->gameObject()->AddComponent<LeakyEffect>();
  cam->gameObject()->AddComponent<CopyEffect>();
  w.Tick();
  const auto& p = RenderRecorder::passes();
  ASSERT_EQ(p.size(), 3u);
  // The first effect writes into a temporary that is the second effect's source; the second
  // writes to the screen.
  EXPECT_FALSE(p[1].destination.screen);
  EXPECT_EQ(p[2].source.temporaryId, p[1].destination.temporaryId);
  EXPECT_TRUE(p[2].destination.screen);
  EXPECT_EQ(p[2].effect, "CopyEffect on Cam");
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);
  EXPECT_TRUE(w.LogContains("LeakyEffect on Cam did not release 1 temporary render target"));
  const size_t pool = RenderTexture::temporaryPoolSize();
  w.Ticks(5);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), pool);
}

namespace {

// Adds a will-render probe to an object when its camera is about to cull.
class ProbeAdder : public MonoBehaviour, public IRenderCallbacks {
 public:
  GameObject* target = nullptr;
  WillRenderProbe* added = nullptr;
  void OnPreCull() override {
    if (target && !added) added = target->AddComponent<WillRenderProbe>();
  }
};

}  // namespace

// Call-back and effect behaviours that come, go or are switched off between passes or inside one
// are what the pass serves the next time it looks; a cloned camera brings its own effects.
TEST(EngineRenderPass, CallbacksAndEffectsThatComeAndGoAreServedFromTheirFirstPass) {
  TestWorld w;
  Camera* cam = MakeCamera("Cam", {0, 0, 0}, 0);
  MeshRenderer* box = MakeBox("Box", {0, 0, 10});
  auto* adder = cam->gameObject()->AddComponent<ProbeAdder>();
  adder->target = box->gameObject();
  w.Tick();
  // Added during the camera's pre-cull, the probe hears of the box's drawing in the same pass.
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->seen, (std::vector<std::string>{"Cam"}));
  adder->added->SetEnabled(false);
  w.Tick();
  EXPECT_EQ(adder->added->seen, (std::vector<std::string>{"Cam"}));

  EXPECT_TRUE(RenderRecorder::passes().empty());
  auto* copy = cam->gameObject()->AddComponent<CopyEffect>();
  w.Tick();
  ASSERT_EQ(RenderRecorder::passes().size(), 1u);
  EXPECT_EQ(RenderRecorder::passes()[0].effect, "CopyEffect on Cam");
  copy->SetEnabled(false);
  w.Tick();
  EXPECT_TRUE(RenderRecorder::passes().empty());
  Object::DestroyImmediate(copy);
  w.Tick();
  EXPECT_TRUE(RenderRecorder::passes().empty());

  Templates::Register("Test/EffectCam", [] {
    GameObject* g = GameObject::Create("EffectCam");
    g->AddComponent<Camera>();
    g->AddComponent<CopyEffect>();
    return g;
  });
  GameObject* clone = InstantiateTemplate("Test/EffectCam");
  ASSERT_TRUE(clone);
  w.Tick();
  ASSERT_EQ(RenderRecorder::passes().size(), 1u);
  EXPECT_EQ(RenderRecorder::passes()[0].camera, clone->name());
}

TEST(EngineRenderRenderers, SkinnedBoundsFollowTheRootWithinOneCall) {
  TestWorld w;
  GameObject* root = GameObject::Create("Model");
  GameObject* geo = GameObject::Create("geo", root->transform());
  GameObject* hips = GameObject::Create("hips", root->transform());
  auto* smr = geo->AddComponent<SkinnedMeshRenderer>();
  auto mesh = UnitBox("body");
  mesh->bounds = Bounds({0, 0.75f, 0.1f}, {0.6f, 1.5f, 0.8f});
  smr->SetSharedMesh(mesh);
  smr->rootBone = hips->transform();
  root->transform()->SetPosition({5, 0, 7});
  root->transform()->SetEulerAngles({0, 90, 0});

  // Moving the root to the origin and measuring at once gives the pose-free extents.
  Vector3 p = root->transform()->position();
  Quaternion q = root->transform()->rotation();
  root->transform()->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
  float nose = smr->bounds().max().z, back = -smr->bounds().min().z;
  root->transform()->SetPositionAndRotation(p, q);
  EXPECT_NEAR(nose, 0.5f, 1e-5f);
  EXPECT_NEAR(back, 0.3f, 1e-5f);
  // Turned 90 degrees, the depth lies along x.
  EXPECT_NEAR(smr->bounds().max().x, 5.5f, 1e-5f);
}

TEST(EngineRenderRenderers, ClipDrivesTheRenderersMaterialValues) {
  TestWorld w;
  GameObject* root = GameObject::Create("Char");
  GameObject* body = GameObject::Create("Body", root->transform());
  auto* r = body->AddComponent<MeshRenderer>();
  auto mat = Material::Create("UI/Default");
  mat->SetColor("_RimColor", {0.1f, 0.2f, 0.3f, 1});
  r->SetSharedMaterial(mat);
  AnimationClip clip("rim");
  clip.SetCurve("Body", "material._RimColor.g", AnimationCurve::Linear(0, 0, 1, 1));
  clip.SetCurve("Body", "material._AlphaLevel", AnimationCurve::Linear(0, 1, 1, 0));
  clip.SampleAnimation(root, 0.25f);
  MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_RimColor"), (Color{0.1f, 0.25f, 0.3f, 1}));  // other channels from the material
  EXPECT_FLOAT_EQ(block.GetFloat("_AlphaLevel"), 0.75f);
  EXPECT_EQ(mat->GetColor("_RimColor").g, 0.2f);  // the shared material is untouched
}

TEST(EngineRenderLayers, NamesMasksAndSettingsStartAfreshEachRun) {
  {
    TestWorld w;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(10, "OutGame3D");
    EXPECT_EQ(LayerMask::GetMask({"UI", "OutGame3D", "Nope"}), (1 << 5) | (1 << 10));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    GameObject* a = GameObject::Create("A");
    GameObject::Create("B", a->transform());
    SetLayerRecursively(a, 10);
    EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->layer(), 10);
  }
  TestWorld w2;
  EXPECT_EQ(LayerMask::NameToLayer("OutGame3D"), -1);
  EXPECT_FALSE(RenderSettings::fog());
}

TEST(EngineRenderDump, DescribesRenderersCamerasAndBlendLists) {
  TestWorld w;
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, 2);
  MeshRenderer* box = MakeBox("Box", {0, 0, 0});
  box->shadowCastingMode = ShadowCastingMode::Off;
  GameObject* rig = GameObject::Create("Rig");
  auto* bl = rig->AddComponent<BlendListCamera>();
  GameObject* vc = GameObject::Create("VCam1");
  bl->instructions = {{vc, 1, 0.5f}, {vc, 2, 0.25f}, {nullptr, 5, 5}};
  bl->follow = box->transform();
  EXPECT_FLOAT_EQ(bl->Duration(), 3.75f);
  w.Tick();
  (void)cam;
  std::ostringstream out;
  DumpUiTree(out);
  const std::string s = out.str();
  EXPECT_NE(s.find("Camera(depth=2 drew=1)"), std::string::npos) << s;
  EXPECT_NE(s.find("MeshRenderer(visible mesh=\"box\" bounds=(0,0,0 1x1x1) shadows=off)"), std::string::npos) << s;
  EXPECT_NE(s.find("BlendListCamera(entries=3 duration=3.75 follow=\"Box\")"), std::string::npos) << s;
}
