/*
 * Runs the image effects and the visibility probe in a TestWorld and checks what came of it,
 * mostly through the recorded render passes: how many there are, their shader and pass number, the
 * sizes of their targets and the material values. No pixels are compared. The usual path is to
 * make a camera, add the component, set it up, tick the world and read RenderRecorder::passesOf.
 * That lookup goes by the camera's name, so cameras within one test need different names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <variant>

#include "client/characters3d/postprocess/bloom_post_effect.h"
#include "client/characters3d/postprocess/post_effect_resources.h"
#include "client/characters3d/postprocess/postprocessing.h"
#include "client/characters3d/postprocess/radial_blur.h"
#include "client/characters3d/postprocess/visible_is_target_camera.h"
#include "engine/game_object.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/ui_query.h"

namespace Ludra {
namespace {

using engine::RenderPassRecord;
using engine::RenderRecorder;
using engine::RenderTexture;
using Param = PostprocessingSetting::PostProcessingParam;

// A camera at z = -10 looking along +z: the world origin is the screen's centre. The
// orthographic one shows 5 units above and below the centre, 5 × 16 / 9 to either side.
engine::Camera* MakeCamera(const std::string& name = "Main Camera", bool ortho = false) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->transform()->SetPosition({0, 0, -10});
  auto* c = g->AddComponent<engine::Camera>();
  c->orthographic = ortho;
  return c;
}

// A missing name gives -1000 and a value of another type -2000. Both lie far outside the numbers
// the tests expect, so a failed comparison also tells which of the two happened.
int IntValue(const RenderPassRecord& r, const std::string& name) {
  auto it = r.values.values().find(name);
  if (it == r.values.values().end()) return -1000;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : -2000;  // set as something other than an integer
}

// Reads a vector through the colour getter, with r, g, b, a standing for x, y, z, w. The values
// may be negative or above 1, as a direction of -1 or the bloom's filter shows.
engine::Vector4 VectorValue(const RenderPassRecord& r, const std::string& name) {
  engine::Color c = r.values.GetColor(name);
  return {c.r, c.g, c.b, c.a};
}

// Both conditions are needed: the zoom blur also records pass -1, but with a shader name, and must
// not count as a copy.
bool PlainCopy(const RenderPassRecord& r) { return r.shader.empty() && r.pass == -1; }

// ---- radial blur of the directions ------------------------------------------------------------

struct RadialCase {
  // How often the screen size is halved for the working image: 0 keeps 1920 × 1080, 1 gives 960 ×
  // 540, 2 gives 480 × 270.
  int downSampleFactor;
  // Pairs of blur steps, one over the width and one over the height.
  int rate;
  int workW, workH;
};

class PostProcessRadialBlurPasses : public ::testing::TestWithParam<RadialCase> {};

TEST_P(PostProcessRadialBlurPasses, ReducesBlursInAlternatingStepsAndCopiesBack) {
  const RadialCase c = GetParam();
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera();
  auto* blur = cam->gameObject()->AddComponent<PostprocessingRadialBlur>();
  blur->downSampleFactor = c.downSampleFactor;
  blur->raidalBlurRate = c.rate;
  blur->SetParam(Param{});
  w.Tick();

  const auto passes = RenderRecorder::passesOf("Main Camera");
  // One copy in, two steps per rate and one copy out: rate 3 gives 8 passes, rate 0 just the two
  // copies. It is an ASSERT because the indexing below relies on the count.
  ASSERT_EQ(passes.size(), static_cast<size_t>(2 + 2 * c.rate));
  // The camera's image into the reduced working image, as a plain copy.
  EXPECT_TRUE(PlainCopy(passes[0]));
  EXPECT_EQ(passes[0].source.width, 1920);
  EXPECT_EQ(passes[0].destination.width, c.workW);
  EXPECT_EQ(passes[0].destination.height, c.workH);
  EXPECT_EQ(passes[0].effect, "PostprocessingRadialBlur on Main Camera");
  // The working image is followed by its id, since the second temporary image has the same size
  // and could not be told apart by that.
  const int work = passes[0].destination.temporaryId;
  // Factors 1, 2, 3, ... times the base step, the odd ones over the width, the even over the height.
  for (int i = 0; i < 2 * c.rate; ++i) {
    const RenderPassRecord& p = passes[static_cast<size_t>(1 + i)];
    // Even i reads the working image and writes the second one, odd i goes the other way. The
    // number of steps is even, so the result always ends in the working image, from which the last
    // copy reads.
    const bool there = i % 2 == 0;
    EXPECT_EQ(p.shader, "PostEffect/RadialBlur");
    EXPECT_EQ(p.pass, 0);
    EXPECT_EQ(p.destination.width, c.workW);
    EXPECT_EQ(there ? p.source.temporaryId : p.destination.temporaryId, work) << i;
    // The blur factor of 2 in texels, turned into texture coordinates. At 960 × 540, i = 0 expects
    // 1 × 2 / 960 = 0.00208 and i = 1 expects 2 × 2 / 540 = 0.00741.
    const float step = 2.0f / static_cast<float>(there ? c.workW : c.workH);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurFactor"), static_cast<float>(i + 1) * step) << i;
    EXPECT_FLOAT_EQ(p.values.GetFloat("_NoBlurRadius"), 0.1f);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_SoftBlurRadius"), 0.3f);
    EXPECT_EQ(IntValue(p, "_raidalSampleRate"), c.rate);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_Aspect"), 1920.0f / 1080.0f);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_XYRatio"), 1);
    EXPECT_FLOAT_EQ(VectorValue(p, "_BlurCenter").x, 0.5f);
    EXPECT_FLOAT_EQ(VectorValue(p, "_BlurCenter").y, 0.5f);
  }
  // Back at the reduced resolution into the screen; every temporary is returned.
  EXPECT_TRUE(PlainCopy(passes.back()));
  EXPECT_EQ(passes.back().source.temporaryId, work);
  EXPECT_EQ(passes.back().source.width, c.workW);
  EXPECT_TRUE(passes.back().destination.screen);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PostProcessRadialBlurPasses,
                         ::testing::Values(RadialCase{1, 3, 960, 540}, RadialCase{2, 2, 480, 270}, RadialCase{1, 0, 960, 540},
                                           RadialCase{0, 1, 1920, 1080}));

// The parameter is the frame time in seconds. The expected values do not depend on it: the effect
// has to follow the progress it is given, not the clock.
class PostProcessRadialBlur : public ::testing::TestWithParam<double> {};

// Frame by frame as the camera post-process clip drives it: SetParam with the moving position,
// then the curves at the clip's progress; the render pass draws with what was set.
TEST_P(PostProcessRadialBlur, CentreFollowsTheWorldUnlessLockedUntilEnabledAgain) {
  const double dt = GetParam();
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera("Main Camera", true);
  auto* blur = cam->gameObject()->AddComponent<PostprocessingRadialBlur>();
  Param param;
  param.radialBlur.blurFactor = engine::AnimationCurve::Linear(0, 0, 1, 4);
  param.radialBlur.noBlurRadius = engine::AnimationCurve::Linear(0, 0.2f, 1, 0.6f);
  param.radialBlur.softBlurRadius = engine::AnimationCurve::Constant(0, 1, 0.5f);
  param.radialBlur.xyRatio = engine::AnimationCurve::Constant(0, 1, 2);
  // About 8.89 units. A position x appears at 0.5 + 0.5 × x / 8.89 of the screen's width, so x = 2
  // gives 0.6125.
  const float halfWidth = 5.0f * 1920.0f / 1080.0f;

  // Plays one frame of the clip and returns pass 1, the first blur step. Pass 0 is the plain copy
  // and carries no blur values; the first step has factor 1 over the width, so its _BlurFactor is
  // simply the curve's value divided by 960.
  auto frame = [&](float x, float t) {
    param.generic.PosInWord = {x, 1, 0};
    blur->SetParam(param);
    blur->GetValueFromCurve(t);
    w.Tick(dt);
    return RenderRecorder::passesOf("Main Camera").at(1);
  };

  // Unlocked: the centre is the position's screen point in every frame.
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i);
    const RenderPassRecord p = frame(x, 0.25f * static_cast<float>(i));
    EXPECT_NEAR(VectorValue(p, "_BlurCenter").x, 0.5f + 0.5f * x / halfWidth, 1e-5f) << i;
    // The position's y stays 1, of the 5 units seen above the centre: 0.5 + 0.5 × 1 / 5 = 0.6.
    EXPECT_NEAR(VectorValue(p, "_BlurCenter").y, 0.6f, 1e-5f);
    // The curve climbs from 0 to 4, so the second frame, at progress 0.25, has a factor of 1 and
    // expects 1 / 960.
    EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurFactor"), 0.25f * static_cast<float>(i) * 4 / 960.0f);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_NoBlurRadius"), 0.2f + 0.1f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(p.values.GetFloat("_SoftBlurRadius"), 0.5f);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_XYRatio"), 2);
  }

  // Locked: the centre of the first frame after enabling stays while the position moves.
  param.radialBlur.IsBlurCenterLock = true;
  // Enabling again clears isBlurCenterSet, so the centre left from the unlocked frames is not the
  // one that gets locked. The lock flag itself reaches the effect with the SetParam in the next
  // frame.
  blur->SetEnabled(false);
  blur->SetEnabled(true);
  EXPECT_FALSE(blur->isBlurCenterSet);
  for (int i = 0; i < 3; ++i) {
    // The position runs through 4, 5 and 6, but the expected centre stays at that of 4: 0.5 + 0.5
    // × 4 / 8.89 = 0.725.
    const RenderPassRecord p = frame(4.0f + static_cast<float>(i), 0.5f);
    EXPECT_NEAR(VectorValue(p, "_BlurCenter").x, 0.5f + 0.5f * 4.0f / halfWidth, 1e-5f) << i;
  }
  // Enabled again: worked out anew from where the position is now.
  blur->SetEnabled(false);
  blur->SetEnabled(true);
  EXPECT_NEAR(VectorValue(frame(-2, 0.5f), "_BlurCenter").x, 0.5f - 0.5f * 2.0f / halfWidth, 1e-5f);
  // The position is now 6, yet the centre is still the 0.3875 that -2 gave one frame earlier, so
  // the lock holds again after being worked out anew.
  EXPECT_NEAR(VectorValue(frame(6, 0.5f), "_BlurCenter").x, 0.5f - 0.5f * 2.0f / halfWidth, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Fps, PostProcessRadialBlur, ::testing::Values(1.0 / 30.0, 1.0 / 60.0));

// ---- chromatic aberration ---------------------------------------------------------------------

struct AngleCase {
  // Degrees for red, green and blue. The direction of an angle is (sine, cosine), so 0 points
  // along y and 90 along x; 30 gives (0.5, 0.866).
  engine::Vector3 angles;
  engine::Vector2 r, g, b;
};

class PostProcessChromaticAberrationDirections : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PostProcessChromaticAberrationDirections, AnglesTurnIntoSineCosineDirectionsOnEverySetParam) {
  const AngleCase c = GetParam();
  engine::TestWorld w;
  auto* ca = MakeCamera()->gameObject()->AddComponent<PostprocessingChromaticAberration>();
  Param param;
  param.chromaticAberration.AngleRGB = c.angles;
  // No frame is run in this test: SetParam alone has to fill in the three directions.
  ca->SetParam(param);
  const std::pair<engine::Vector2, engine::Vector2> got[] = {{ca->directionR, c.r}, {ca->directionG, c.g}, {ca->directionB, c.b}};
  for (const auto& [dir, want] : got) {
    EXPECT_NEAR(dir.x, want.x, 1e-6f);
    EXPECT_NEAR(dir.y, want.y, 1e-6f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, PostProcessChromaticAberrationDirections,
                         ::testing::Values(AngleCase{{0, 90, 180}, {0, 1}, {1, 0}, {0, -1}},
                                           AngleCase{{270, 45, -90}, {-1, 0}, {0.70710678f, 0.70710678f}, {-1, 0}},
                                           AngleCase{{30, 360, 135}, {0.5f, 0.8660254f}, {0, 1}, {0.70710678f, -0.70710678f}}));

// Takes one component through both distortion types and then an unnamed one. The order of the
// parts matters, because the later checks look at values the earlier part left in the component.
TEST(PostProcessChromaticAberration, EachDistortionTypeDrawsItsOwnPassAndValues) {
  engine::TestWorld w;
  auto* ca = MakeCamera()->gameObject()->AddComponent<PostprocessingChromaticAberration>();
  Param param;
  param.chromaticAberration.DistortionType = PostprocessingDefine::DistortionType::AssignedDirection;
  param.chromaticAberration.AngleRGB = {0, 90, 180};
  param.chromaticAberration.RFactor = engine::AnimationCurve::Linear(0, 0, 1, 1);
  param.chromaticAberration.GFactor = engine::AnimationCurve::Linear(0, 0, 1, 2);
  param.chromaticAberration.BFactor = engine::AnimationCurve::Linear(0, 0, 1, 3);
  param.generic.FactorCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.8f);
  param.generic.PosInScreenUV = {0.25f, 0.75f};
  ca->SetParam(param);
  // Halfway along the curves that end at 1, 2 and 3, the channel strengths are 0.5, 1 and 1.5.
  ca->GetValueFromCurve(0.5f);
  w.Tick();
  auto passes = RenderRecorder::passesOf("Main Camera");
  ASSERT_EQ(passes.size(), 1u);
  const RenderPassRecord& a = passes[0];
  EXPECT_EQ(a.shader, "PostEffect/ChromaticAberration");
  EXPECT_EQ(a.pass, 1);
  EXPECT_TRUE(a.destination.screen);
  EXPECT_FLOAT_EQ(a.values.GetFloat("_RDistortFactor"), 0.5f);
  EXPECT_FLOAT_EQ(a.values.GetFloat("_GDistortFactor"), 1.0f);
  EXPECT_FLOAT_EQ(a.values.GetFloat("_BDistortFactor"), 1.5f);
  // Green's 90 degrees give (1, 0) and blue's 180 give (0, -1), so one component of each is enough
  // to tell them apart.
  EXPECT_NEAR(VectorValue(a, "_DirG").x, 1, 1e-6f);
  EXPECT_NEAR(VectorValue(a, "_DirB").y, -1, 1e-6f);
  EXPECT_FLOAT_EQ(a.values.GetFloat("_Distort"), 1);
  // FactorCurve would have given 0.4 at this progress, so 0 shows that it was not applied.
  EXPECT_FLOAT_EQ(ca->distortFactor, 0);  // the radial strength is left alone in this mode

  // Radial: its own strength curve, the screen centre and the channel order.
  param.chromaticAberration.DistortionType = PostprocessingDefine::DistortionType::Radial;
  param.chromaticAberration.InvertRGBOrder = true;
  ca->SetParam(param);
  // A quarter of the way to 0.8 is 0.2. Red's own curve would give 0.25 here, so the 0.5 checked
  // below proves that the channel curves were not evaluated in radial mode.
  ca->GetValueFromCurve(0.25f);
  w.Tick();
  passes = RenderRecorder::passesOf("Main Camera");
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0].pass, 0);
  EXPECT_FLOAT_EQ(passes[0].values.GetFloat("_DistortFactor"), 0.2f);
  EXPECT_FLOAT_EQ(VectorValue(passes[0], "_Center").x, 0.25f);
  EXPECT_FLOAT_EQ(VectorValue(passes[0], "_Center").y, 0.75f);
  EXPECT_EQ(IntValue(passes[0], "_InvertRGBOrder"), 1);
  EXPECT_FLOAT_EQ(ca->rDistortFactor, 0.5f);  // the channel strengths keep their last values

  // Any other type draws nothing.
  param.chromaticAberration.DistortionType = static_cast<PostprocessingDefine::DistortionType>(2);
  ca->SetParam(param);
  w.Tick();
  // Not even a plain copy is recorded for the camera.
  EXPECT_TRUE(RenderRecorder::passesOf("Main Camera").empty());
}

// ---- bloom -------------------------------------------------------------------------------------

struct BloomCase {
  int width, height;  // the camera's image (its target texture's, other than the screen)
  int iteration;
  bool debug;
  // Expected size of each level, largest first. Sides are halved with the remainder dropped, as in
  // 135 to 67, and a level with a side below 2 is not made.
  std::vector<std::pair<int, int>> levels;
};

class PostProcessBloom : public ::testing::TestWithParam<BloomCase> {};

TEST_P(PostProcessBloom, HalvesIntoLevelsAddsThemBackAndCombines) {
  const BloomCase c = GetParam();
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera();
  // The screen is 1920 × 1080. Other image sizes are reached by giving the camera a target
  // texture, which then takes the final combine in place of the screen.
  if (c.width != 1920 || c.height != 1080)
    cam->targetTexture = RenderTexture::Create(c.width, c.height, 0, engine::RenderTextureFormat::Default, "target");
  auto* bloom = cam->gameObject()->AddComponent<BloomPostEffect>();
  bloom->_iteration = c.iteration;
  bloom->_debug = c.debug;
  w.Tick();

  const auto passes = RenderRecorder::passesOf("Main Camera");
  const size_t n = c.levels.size();
  // Adding back starts at the smallest level and ends at the first, so it needs one step fewer
  // than there are levels. Seven levels give 7 + 6 + 1 = 14 passes. The condition keeps the
  // unsigned subtraction from wrapping when there are no levels.
  const size_t ups = n >= 2 ? n - 1 : 0;
  ASSERT_EQ(passes.size(), n + ups + 1);
  // The id of the camera's image, kept because the combine must get that same image again as
  // _SourceTex.
  const int source = passes[0].source.temporaryId;
  for (size_t i = 0; i < n; ++i) {
    const RenderPassRecord& p = passes[i];
    EXPECT_EQ(p.shader, "PostEffect/BloomPostEffect");
    // Only the first halving uses the prefilter pass, so the threshold is applied once and not
    // again at each level.
    EXPECT_EQ(p.pass, i == 0 ? 0 : 1) << i;
    EXPECT_EQ(p.destination.width, c.levels[i].first) << i;
    EXPECT_EQ(p.destination.height, c.levels[i].second) << i;
    if (i > 0) {
      EXPECT_EQ(p.source.temporaryId, passes[i - 1].destination.temporaryId);
    }
  }
  for (size_t j = 0; j < ups; ++j) {
    const RenderPassRecord& p = passes[n + j];
    EXPECT_EQ(p.pass, 2);
    // With levels 960, 480 and 240 wide, j = 0 goes from 240 to 480 and j = 1 from 480 to 960.
    EXPECT_EQ(p.source.width, c.levels[n - 1 - j].first);
    EXPECT_EQ(p.destination.width, c.levels[n - 2 - j].first);
  }
  const RenderPassRecord& combine = passes.back();
  EXPECT_EQ(combine.pass, c.debug ? 4 : 3);
  if (n == 0) {
    EXPECT_EQ(combine.source.temporaryId, source);  // the camera's image straight through
  } else {
    // The combine reads the first level, in which the whole chain has been added up by then.
    EXPECT_EQ(combine.source.width, c.levels[0].first);
  }
  EXPECT_EQ(combine.destination.screen, !cam->targetTexture);
  // Filter: threshold, threshold - knee, 2 knee, 0.25 / (knee + 0.00001) with knee = 1.7 × 0.4.
  const engine::Vector4 filter = VectorValue(combine, "_Filter");
  EXPECT_NEAR(filter.x, 1.7f, 1e-6f);
  EXPECT_NEAR(filter.y, 1.02f, 1e-6f);
  EXPECT_NEAR(filter.z, 1.36f, 1e-6f);
  // In numbers the knee is 0.68, so the four are 1.7, 1.02, 1.36 and about 0.3676. The small term
  // keeps the division finite when the soft threshold is 0.
  EXPECT_NEAR(filter.w, 0.25f / 0.68001f, 1e-6f);
  EXPECT_FLOAT_EQ(combine.values.GetFloat("_Intensity"), 1);
  // The count check comes first because at() throws for a name that was never set. The cast leaves
  // null if the texture is not a render texture, which the ASSERT below catches.
  auto sourceTex = std::dynamic_pointer_cast<RenderTexture>(
      combine.values.values().count("_SourceTex")
          ? std::get<std::shared_ptr<engine::Texture>>(combine.values.values().at("_SourceTex"))
          : nullptr);
  ASSERT_TRUE(sourceTex);
  EXPECT_EQ(sourceTex->temporaryId(), source);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);

  // Later frames take the same targets from the pool again.
  const size_t pool = RenderTexture::temporaryPoolSize();
  // A target that was not given back, or one asked for in a different size each time, would make
  // the pool grow over these frames.
  w.Ticks(3);
  EXPECT_EQ(RenderTexture::temporaryPoolSize(), pool);
}

// The cases end the chain in different ways: by the iteration limit (3, and 7 at full size), by
// the size (8 × 8 stops at 2 × 2), with a single level and so no adding back (7 × 100, whose next
// width would be 1), and with no level at all, once by the limit 0 and once because 3 halves to 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PostProcessBloom,
    ::testing::Values(
        BloomCase{1920, 1080, 7, false, {{960, 540}, {480, 270}, {240, 135}, {120, 67}, {60, 33}, {30, 16}, {15, 8}}},
        BloomCase{1920, 1080, 3, true, {{960, 540}, {480, 270}, {240, 135}}}, BloomCase{1920, 1080, 0, false, {}},
        BloomCase{3, 3, 7, false, {}}, BloomCase{8, 8, 7, false, {{4, 4}, {2, 2}}}, BloomCase{7, 100, 7, true, {{3, 50}}}));

TEST(PostProcessBloomMaterial, AssignedMaterialServesAndWithoutAnyTheBloomRemovesItself) {
  engine::TestWorld w;
  // Withheld before any bloom exists, so an attempt to load the built-in material in this test
  // yields null and an error in the log.
  PostEffectResources::WithholdForTest(BloomPostEffect::MATERIAL_PATH);
  // Assigned in its template: used, the built-in one is not asked for.
  engine::Templates::Register("Test/BloomCamera", [] {
    engine::Camera* cam = MakeCamera("Bloom Camera");
    auto* bloom = cam->gameObject()->AddComponent<BloomPostEffect>();
    // Set inside the template, so the material is there before the instance wakes, which is when
    // the bloom decides whether to stay. The shader has a name of its own, so the passes show
    // which material drew.
    bloom->_material = engine::Material::Create(engine::Shader::Register("Test/Bloom"));
    return cam->gameObject();
  });
  engine::GameObject* assigned = engine::InstantiateTemplate("Test/BloomCamera");
  ASSERT_NE(assigned, nullptr);
  // Neither assigned nor built in: gone at the end of the frame, having drawn nothing.
  engine::Camera* cam = MakeCamera();
  cam->gameObject()->AddComponent<BloomPostEffect>();
  w.Tick();
  // The component is looked up afresh on the camera, since a pointer kept from AddComponent would
  // be of no use once it has removed itself.
  EXPECT_EQ(cam->GetComponent<BloomPostEffect>(), nullptr);
  EXPECT_TRUE(RenderRecorder::passesOf("Main Camera").empty());
  EXPECT_TRUE(w.LogContains("no built-in material at PostEffect/BloomPostEffect"));
  ASSERT_NE(assigned->GetComponent<BloomPostEffect>(), nullptr);
  const auto passes = RenderRecorder::passesOf("Bloom Camera");
  ASSERT_FALSE(passes.empty());
  EXPECT_EQ(passes.back().shader, "Test/Bloom");
  engine::Templates::Unregister("Test/BloomCamera");
}

// ---- the screens' zoom blur --------------------------------------------------------------------

struct ZoomCase {
  // Draws that follow the first one; 0 still draws once through the material.
  int iterations;
  // Divides the screen's sides: 4 gives 480 × 270 and 2 gives 960 × 540, while 0 leaves the full
  // size.
  int rate;
  int w, h;
};

class PostProcessZoomBlur : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PostProcessZoomBlur, DrawsThroughTheMaterialOncePlusOncePerIterationAtTheSamplingRate) {
  const ZoomCase c = GetParam();
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera();
  auto* blur = cam->gameObject()->AddComponent<RadialBlur>();
  blur->SetBlurIterations(c.iterations);
  blur->SetRenderTextureSamplingRate(c.rate);
  w.Tick();
  const auto passes = RenderRecorder::passesOf("Main Camera");
  // The first draw, one per iteration and the final copy: 3 iterations make 5 passes.
  ASSERT_EQ(passes.size(), static_cast<size_t>(c.iterations + 2));
  for (int i = 0; i <= c.iterations; ++i) {
    const RenderPassRecord& p = passes[static_cast<size_t>(i)];
    EXPECT_EQ(p.shader, RadialBlur::ShaderPath);
    EXPECT_EQ(p.pass, -1);  // every pass of the material
    EXPECT_EQ(p.destination.width, c.w);
    EXPECT_EQ(p.destination.height, c.h);
    // Each draw goes into a fresh target; the one it read goes back to the pool.
    if (i > 0) {
      EXPECT_EQ(p.source.temporaryId, passes[static_cast<size_t>(i - 1)].destination.temporaryId);
      // A draw cannot read the target it writes, so the two ids must differ even though the sizes
      // are equal.
      EXPECT_NE(p.destination.temporaryId, p.source.temporaryId);
    }
  }
  EXPECT_EQ(passes[0].source.width, 1920);
  EXPECT_TRUE(PlainCopy(passes.back()));
  EXPECT_TRUE(passes.back().destination.screen);
  EXPECT_EQ(RenderTexture::temporaryInUse(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PostProcessZoomBlur,
                         ::testing::Values(ZoomCase{1, 4, 480, 270}, ZoomCase{0, 4, 480, 270}, ZoomCase{3, 2, 960, 540},
                                           ZoomCase{1, 0, 1920, 1080}));

TEST(PostProcessZoomBlur, PropertiesReachTheMaterialInTheFrameTheyAreSet) {
  engine::TestWorld w;
  auto* blur = MakeCamera()->gameObject()->AddComponent<RadialBlur>();
  // The first frame runs with nothing set, so the values checked next are the component's
  // defaults.
  w.Tick();
  RenderPassRecord p = RenderRecorder::passesOf("Main Camera").at(0);
  EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurDist"), 1);
  EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurStrength"), 2.2f);
  EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurPosX"), 0.5f);
  EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurPosY"), 0.5f);
  EXPECT_EQ(p.values.GetColor("_BlurColor"), engine::Color::white());
  EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurColorStrength"), 0.01f);
  const auto material = blur->GetMaterial();

  // A screen tweening the strength: each frame draws with that frame's value, same material.
  for (int i = 1; i <= 3; ++i) {
    // The strength goes 1.7, 1.2, 0.7 and the position 0.1, 0.2, 0.3, so a frame that drew with
    // the previous values would fail.
    blur->SetBlurStrength(2.2f - 0.5f * static_cast<float>(i));
    blur->SetBlurPosX(0.1f * static_cast<float>(i));
    blur->SetBlurColor({1, 0, 0, 1});
    w.Tick();
    p = RenderRecorder::passesOf("Main Camera").at(0);
    EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurStrength"), 2.2f - 0.5f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(p.values.GetFloat("_BlurPosX"), 0.1f * static_cast<float>(i));
    EXPECT_EQ(p.values.GetColor("_BlurColor"), (engine::Color{1, 0, 0, 1}));
  }
  // The setters have to write into the material the component already holds; making a new one for
  // each change would show up here as a different pointer.
  EXPECT_EQ(blur->GetMaterial(), material);
}

// ---- built-in materials ------------------------------------------------------------------------

TEST(PostProcessMaterials, ShadersComeWithEveryRunAndMaterialsAreOneAssetPerRun) {
  {
    engine::TestWorld w;
    auto* a = MakeCamera("A")->gameObject()->AddComponent<PostprocessingRadialBlur>();
    auto* b = MakeCamera("B")->gameObject()->AddComponent<PostprocessingRadialBlur>();
    ASSERT_NE(a->material, nullptr);
    // Two components on different cameras get the same object, so a value written to the material
    // by one is also there for the other.
    EXPECT_EQ(a->material, b->material);
    EXPECT_EQ(a->material->shader()->name(), "PostEffect/RadialBlur");
    // Missing from the built-in resources: logged, left empty, and nothing is drawn.
    a->LoadMaterial("PostEffect/Missing");
    EXPECT_EQ(a->material, nullptr);
    EXPECT_TRUE(w.LogContains("no built-in material at PostEffect/Missing"));
    w.Tick();
    EXPECT_TRUE(RenderRecorder::passesOf("A").empty());
    // B still holds the cached material, so emptying A's pointer has no effect on it.
    EXPECT_FALSE(RenderRecorder::passesOf("B").empty());
    // The zoom blur's shader has no material asset of its own.
    EXPECT_EQ(PostEffectResources::LoadMaterial(RadialBlur::ShaderPath), nullptr);
  }
  // The first world ended with the block above, and this one begins a new run. No component is
  // made and Install is not called here, so the shaders can only come from the registration at the
  // run's start.
  engine::TestWorld w;
  for (const auto& s : PostEffectResources::Builtins()) EXPECT_NE(engine::Shader::Find(s.name), nullptr) << s.name;
}

// ---- visibility probe --------------------------------------------------------------------------

class PostProcessVisibleProbe : public ::testing::TestWithParam<double> {};

// Works through showing, moving away, coming back, switching off and switching on. Each change is
// followed by one frame that still reports the old state and one that reports the new. The
// parameter is the frame time, which must make no difference.
TEST_P(PostProcessVisibleProbe, TellsWhatTheTargetCameraDrewOneFrameLate) {
  const double dt = GetParam();
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera();
  engine::Camera* blind = MakeCamera("Blind Camera");
  // An empty mask selects no layer, so this camera does not draw the body even though it stands
  // where the main camera does.
  blind->cullingMask = 0;
  engine::GameObject* body = engine::GameObject::Create("body");
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->bounds = engine::Bounds({0, 0, 0}, {1, 1, 1});
  body->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto* renderer = body->AddComponent<engine::MeshRenderer>();
  auto* probe = body->AddComponent<VisibleIsTargetCamera>();
  probe->_skinnedMesh = engine::Ref<engine::Renderer>(renderer);
  probe->Initialize(cam);
  std::vector<bool> seen;
  engine::rx::Disposable sub = probe->IsVisible().Subscribe([&](const bool& v) { seen.push_back(v); });

  // Makes the change, runs one frame and returns what the probe published in it, which tells of
  // the drawing in the frame before.
  auto after = [&](auto&& change) {
    change();
    w.Tick(dt);
    return probe->IsVisible().Value();
  };
  auto none = [] {};
  EXPECT_FALSE(after(none));  // published before the first pass
  EXPECT_TRUE(after(none));
  EXPECT_TRUE(after([&] { body->transform()->SetPosition({1000, 0, 0}); }));  // drawn in the frame before
  EXPECT_FALSE(after(none));
  EXPECT_FALSE(after([&] { body->transform()->SetPosition({0, 0, 0}); }));
  EXPECT_TRUE(after(none));
  // Switching off the renderer counts as not being drawn, with the same delay as moving out of
  // view.
  EXPECT_TRUE(after([&] { probe->SetObserverEnabled(false); }));
  EXPECT_FALSE(after(none));
  EXPECT_FALSE(after([&] { probe->SetObserverEnabled(true); }));
  EXPECT_TRUE(after(none));
  // Ten frames leave only six entries: the false it starts with and then one per change, as a
  // repeated value is not passed on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true}));

  // Another camera drawing it does not count; a fresh observable starts at false.
  probe->Initialize(blind);
  EXPECT_FALSE(probe->IsVisible().Value());
  // The main camera can still see the body in these two frames, so the value stays false only
  // because the target is now the blind camera. One frame would prove little, since the first is
  // false in either case.
  EXPECT_FALSE(after(none));
  EXPECT_FALSE(after(none));
  sub.Dispose();

  // Without a renderer switching is an error that changes nothing.
  auto* bare = engine::GameObject::Create("bare")->AddComponent<VisibleIsTargetCamera>();
  // Neither _skinnedMesh nor a renderer on the object is set here, so there is nothing to switch.
  bare->SetObserverEnabled(false);
  EXPECT_TRUE(w.LogContains("VisibleIsTargetCamera: no renderer to switch on or off"));
}

INSTANTIATE_TEST_SUITE_P(Fps, PostProcessVisibleProbe, ::testing::Values(1.0 / 30.0, 1.0 / 60.0));

// ---- dump --------------------------------------------------------------------------------------

TEST(PostProcessDump, EffectsAndTheProbeShowTheirState) {
  engine::TestWorld w;
  engine::Camera* cam = MakeCamera();
  auto* blur = cam->gameObject()->AddComponent<PostprocessingRadialBlur>();
  Param param;
  param.radialBlur.IsBlurCenterLock = true;
  blur->SetParam(param);
  auto* ca = cam->gameObject()->AddComponent<PostprocessingChromaticAberration>();
  param.chromaticAberration.DistortionType = PostprocessingDefine::DistortionType::AssignedDirection;
  ca->SetParam(param);
  ca->rDistortFactor = 0.5f;
  // Switching it off leaves its values in place: the dump still shows r=0.5, with the word
  // disabled ahead of the describer's text.
  ca->SetEnabled(false);
  cam->gameObject()->AddComponent<BloomPostEffect>()->_debug = true;
  cam->gameObject()->AddComponent<RadialBlur>();
  auto* probe = engine::GameObject::Create("probe")->AddComponent<VisibleIsTargetCamera>();
  probe->Initialize(cam);
  // The parameter's position was left at its default, which falls on the screen's centre, hence
  // center=(0.5,0.5) in the expected line. The probe has no renderer to be drawn, hence
  // notVisible.
  w.Tick();
  std::ostringstream out;
  engine::DumpUiTree(out);
  // Each expected line is searched for anywhere in the dump, so the order and indentation of the
  // tree do not matter; on a failure the whole dump is printed.
  const std::string s = out.str();
  for (const char* line : {
           "Ludra::PostprocessingRadialBlur(material=\"RadialBlur\" blurFactor=2 noBlurRadius=0.1 softBlurRadius=0.3 rate=3 "
           "center=(0.5,0.5) locked)",
           "Ludra::PostprocessingChromaticAberration(disabled material=\"ChromaticAberration\" directions r=0.5 g=0 b=0)",
           "Ludra::BloomPostEffect(iteration=7 threshold=1.7 softThreshold=0.4 intensity=1 debug)",
           "Ludra::RadialBlur(strength=2.2 dist=1 iterations=1 pos=(0.5,0.5) rate=4)",
           "Ludra::VisibleIsTargetCamera(notVisible camera=\"Main Camera\")",
       })
    EXPECT_NE(s.find(line), std::string::npos) << line << "\n" << s;
}

}  // namespace
}  // namespace Ludra
