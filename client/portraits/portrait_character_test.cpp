// One portrait: its load and placement by size, fades, grey-out, silhouette, lip sync, emotion
// marks and its three motion layers, over the fixture portrait of portrait_test_fixture.h.
#include <gtest/gtest.h>

#include <cmath>

#include "client/characters3d/testing/portrait_test_fixture.h"
#include "client/core/util/scene_components.h"
#include "engine/component_describer.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"

namespace Ludra {
namespace {

using portrait_testing::Parameter;

// Loads single portraits under a canvas built for the purpose and checks what reaches the model,
// its renderers, materials and animation layers. Most tests load through one helper, call the
// presenter, advance the world by frames and read the result back from the view below it. Fades
// and loads are step sequences: starting one runs it up to its first wait, so some checks come
// before any tick. Portraits load hidden but opaque, so tests that need a visible one activate it
// or run a show fade first.
class PortraitCharacterTest : public portrait_testing::PortraitFixture {
 protected:
  // A rectangle of the given size with a canvas scaler on it (no canvas: its size stays) and an
  // object under it to load into; without a size, a root canvas as big as the screen.
  engine::Transform* CanvasOf(std::optional<engine::Vector2> size = std::nullopt) {
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    if (!size) canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // The size is set only where there is no canvas component, since a root canvas takes the
    // screen's size on the next tick.
    if (size) canvas->rectTransform()->SetSizeDelta(*size);
    engine::GameObject* parent = engine::GameObject::CreateUI("Parent", canvas->transform());
    // A layer of its own, so that finding 9 on the model proves it was passed down from the
    // parent.
    parent->SetLayer(9);
    return parent->transform();
  }
  CharacterCubismPresenter* Loaded(int32_t characterId = 25) {
    InstallPortrait(characterId, 1);
    CharacterCubismPresenter* p = Load(CanvasOf(), characterId, 1, true);
    EXPECT_TRUE(p && p->View()->IsLoaded());
    return p;
  }
  // Counts everything logged since the last clearing, so tests that want the errors of one call
  // clear the logs just before it.
  size_t Errors() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }
  // Runs a step sequence to its end, one frame of `dt` at a time; the frames it took.
  int RunToEnd(engine::Steps steps, double dt) {
    engine::Coroutine c = Run(std::move(steps));
    int frames = 0;
    // The limit of 600 frames, ten seconds at 60 fps, keeps a sequence that never finishes from
    // hanging the test. One that is over at its start takes 0 frames.
    while (c.IsRunning() && frames < 600) {
      world_->Tick(dt);
      ++frames;
    }
    return frames;
  }
};

TEST_F(PortraitCharacterTest, PlacementBySizeAndTheScreenAspect) {
  // Characters 21..24 and 26: S, M, L, no master row (taken as M), and an unknown size 4.
  InstallSizes({{21, 1}, {22, 2}, {23, 3}, {26, 4}});
  // About 0.75. With the size factors, S comes to 0.937 (times 1.25), M to 0.900 (times 1.2), and
  // L stays at 0.750. The last case turns the aspect off: the scale is then plainly 1, without the
  // 1.25 either, while the height of 172 for S remains.
  const float reduction = 1000.0f / 1334.0f;  // the 1000 x 750 screen against 1334 x 750
  struct Case {
    int32_t character;
    bool aspect;
    CubismSize size;
    float y, scale;
  } cases[] = {{21, true, CubismSize::S, 172, reduction * 1.25f},
               {22, true, CubismSize::M, 254, reduction * 1.2f},
               {23, true, CubismSize::L, 400, reduction},
               {24, true, CubismSize::M, 254, reduction * 1.2f},
               {26, true, static_cast<CubismSize>(4), 0, reduction},
               {21, false, CubismSize::S, 172, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    // Character 21 occurs twice, with and without the aspect, and its container is registered only
    // the first time.
    if (!engine::Templates::Has(ResourcePathUtility::GetAdvChrPack(c.character, 1))) InstallPortrait(c.character, 1);
    engine::Transform* parent = CanvasOf();
    CharacterCubismPresenter* p = Load(parent, c.character, 1, c.aspect);
    ASSERT_TRUE(p);
    CharacterCubismView* v = p->View();
    ASSERT_TRUE(v->IsLoaded());
    EXPECT_EQ(v->Size(), c.size);
    engine::Transform* model = v->CubismModel()->transform();
    EXPECT_EQ(model->parent(), v->RootObj->transform());
    EXPECT_FLOAT_EQ(model->localPosition().x, 0) << "the template's own position is reset";
    EXPECT_FLOAT_EQ(model->localPosition().y, c.y);
    EXPECT_NEAR(model->localScale().x, c.scale, 1e-5f);
    EXPECT_NEAR(model->localScale().y, c.scale, 1e-5f);
    EXPECT_EQ(p->transform()->parent(), parent);
    EXPECT_EQ(v->CubismModel()->gameObject()->layer(), 9) << "the parent's layer, down to the model";
    EXPECT_FALSE(v->RootObj->activeSelf()) << "a loaded portrait starts hidden";
    // It is the inactive root that hides a freshly loaded portrait, not its opacity.
    EXPECT_FLOAT_EQ(p->Alpha(), 1);
  }
}

TEST_F(PortraitCharacterTest, ReductionScaleByTheNearestCanvasScaler) {
  struct Case {
    // The scale is the width against 1334 at this height, never above 1: 667 gives 0.5, while 2000
    // would give about 1.5 and is held at 1. A width of 0 also yields 1, so an unsized canvas does
    // not shrink the portrait to nothing.
    float width, height, scale;
  } cases[] = {{1000, 750, 1000.0f / 1334.0f}, {667, 750, 0.5f}, {1334, 750, 1}, {2000, 750, 1}, {0, 750, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(PortraitScreenAspect::GetReductionScaleByScreenAspect(CanvasOf(engine::Vector2{c.width, c.height})), c.scale,
                1e-6f)
        << c.width;
  engine::Transform* onScreen = CanvasOf();
  world_->Tick();  // the root canvas takes the screen's size
  EXPECT_NEAR(PortraitScreenAspect::GetReductionScaleByScreenAspect(onScreen), 1000.0f / 1334.0f, 1e-6f)
      << "a root canvas: the screen's 1000 x 750";
  // With no scaler above it there is nothing to measure, and the scale is left at 1.
  EXPECT_EQ(PortraitScreenAspect::GetReductionScaleByScreenAspect(engine::GameObject::Create("Bare")->transform()), 1.0f);
}

TEST_F(PortraitCharacterTest, CanvasScalerSizeIsTheNearestScalersRect) {
  float w = -1, h = -1;
  EXPECT_TRUE(PortraitScreenAspect::GetCanvasScalerRectTransformSize(CanvasOf(engine::Vector2{667, 750}), w, h));
  EXPECT_EQ(w, 667);
  EXPECT_EQ(h, 750);
  // The search starts at the given transform itself, so a scaler sitting on it counts as the
  // nearest.
  engine::Transform* scalerItself = CanvasOf(engine::Vector2{300, 200})->parent();
  EXPECT_TRUE(PortraitScreenAspect::GetCanvasScalerRectTransformSize(scalerItself, w, h));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  // Reset to values no rectangle has, so the zeros below show that a failed search still writes
  // both outputs.
  w = h = -1;
  EXPECT_FALSE(PortraitScreenAspect::GetCanvasScalerRectTransformSize(engine::GameObject::Create("Bare")->transform(), w, h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_FALSE(PortraitScreenAspect::GetCanvasScalerRectTransformSize(nullptr, w, h));
}

TEST_F(PortraitCharacterTest, TheFirstFrameAfterTheContainerDrawsAlmostTransparent) {
  InstallPortrait(25, 1);
  int calls = 0;
  engine::Ref<CharacterCubismPresenter> got;
  Run(CubismCharacterUtility::LoadCubismCharacter(CanvasOf(), 25, 1, false, [&](CharacterCubismPresenter* p) {
    got = p;
    ++calls;
  }));
  engine::Ref<sdk::portrait::RenderController> controller;
  // Stops on the first frame the model's controller exists, which is the only frame that draws at
  // the reduced opacity.
  ASSERT_TRUE(world_->TickUntil(
      [&] {
        auto all = engine::FindObjectsOfType<sdk::portrait::RenderController>(true);
        if (!all.empty()) controller = all[0];
        return static_cast<bool>(controller);
      },
      10));
  EXPECT_FLOAT_EQ(controller->Opacity(), CharacterCubismView::LoadAfterOpacity);
  // The caller hears of the portrait only once it is opaque, one frame later.
  EXPECT_EQ(calls, 0);
  world_->Tick();
  EXPECT_FLOAT_EQ(controller->Opacity(), 1);
  EXPECT_EQ(calls, 1);
  // Further frames must not bring a second callback.
  world_->Ticks(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(PortraitCharacterTest, AMissingContainerIsLoggedAndThePortraitStaysEmptyAndHidden) {
  int calls = 0;
  CharacterCubismPresenter* p = Load(CanvasOf(), 77, 1, true, &calls);
  ASSERT_TRUE(p);
  // The callback comes even though nothing was loaded, so a caller waiting for it does not wait
  // forever.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(world_->LogContains("CharacterCubismView: no portrait container adv/chr/77/1/pack"));
  EXPECT_FALSE(p->View()->IsLoaded());
  EXPECT_FALSE(p->IsActive());
  // Driven as a loaded one: its opacity fades, its root stays hidden, motions are kept.
  RunToEnd(p->ShowEnumerator(0.1f), 1.0 / 60);
  EXPECT_FLOAT_EQ(p->Alpha(), 1);
  EXPECT_FALSE(p->IsActive());
  p->PlayBodyAnimation(3, false);
  // The id is stored although there is no animation to play it.
  EXPECT_EQ(p->View()->CurrentMotions().BodyMotionId, 3);
  p->SetSortingOrder(5);  // nothing to sort before a model: no crash, nothing logged
  // The one error is the container's. The fade, the motion and the sorting order added none.
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(PortraitCharacterTest, FadesRunOnTheTweenClockAt30And60Fps) {
  CharacterCubismPresenter* p = Loaded();
  for (double fps : {30.0, 60.0}) {
    SCOPED_TRACE(fps);
    const double dt = 1.0 / fps;
    // Gives the body layer a playable, whose speed is read below while the fade runs.
    p->PlayBodyAnimation(101, false);
    // Checked without a tick: starting the sequence already activates the portrait, makes it
    // transparent and pauses the layers.
    engine::Coroutine show = Run(p->ShowEnumerator(0.5f));
    EXPECT_TRUE(p->IsActive());
    EXPECT_FLOAT_EQ(p->Alpha(), 0);
    const CharacterCubismMultipleAnimationController* c = p->View()->_multipleAnimationController.get();
    EXPECT_FLOAT_EQ(static_cast<float>(c->currentPlayable(0).GetSpeed()), 0) << "the layers pause for the fade";
    // The library's default easing (out-quad): 1 - (1 - t / 0.5)^2, 0.64 at 0.2 s.
    world_->Ticks(static_cast<int>(std::lround(0.2 * fps)), dt);
    EXPECT_NEAR(p->Alpha(), 0.64f, 0.005f);
    ASSERT_TRUE(world_->TickUntil([&] { return !show.IsRunning(); }, 60, dt));
    EXPECT_FLOAT_EQ(p->Alpha(), 1);

    engine::Coroutine hide = Run(p->HideEnumerator(0.5f));
    EXPECT_FLOAT_EQ(p->Alpha(), 1);
    world_->Ticks(static_cast<int>(std::lround(0.2 * fps)), dt);
    // The same easing in reverse: 1 - 0.64 after 0.2 s.
    EXPECT_NEAR(p->Alpha(), 0.36f, 0.005f);
    // It has to stay active through the fade, or it would vanish at once instead of fading.
    EXPECT_TRUE(p->IsActive());
    ASSERT_TRUE(world_->TickUntil([&] { return !hide.IsRunning(); }, 60, dt));
    EXPECT_FLOAT_EQ(p->Alpha(), 0);
    EXPECT_FALSE(p->IsActive()) << "hidden when the fade is over";
  }
  // Shown in no time from hidden: fully opaque.
  RunToEnd(p->ShowEnumerator(0), 1.0 / 60);
  EXPECT_FLOAT_EQ(p->Alpha(), 1);
  EXPECT_TRUE(p->IsActive());
}

TEST_F(PortraitCharacterTest, GreyOutSortingAndOpacityReachEveryRenderer) {
  CharacterCubismPresenter* p = Loaded();
  // Grey goes into the three colour channels and leaves the colour's alpha at 1; opacity is a
  // separate value on each renderer, so the two do not disturb each other.
  p->SetGrayout(0.4f);
  p->SetSortingOrder(100);
  p->SetOpacity(0.5f);
  std::map<std::string, int> orders;
  for (sdk::portrait::DrawableRenderer* r : p->View()->CubismModel()->Renderers()) {
    EXPECT_EQ(r->color, (engine::Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(r->opacity(), 0.5f);
    orders[r->gameObject()->name()] = r->sortingOrder;
  }
  // Each drawable keeps its own place on top of the base order: 100 plus 1, 2 or 3. The silhouette
  // canvas takes the base itself and so sorts below them all.
  EXPECT_EQ(orders, (std::map<std::string, int>{{"D_arm", 103}, {"D_face", 102}, {"Emotion", 101}}));
  EXPECT_EQ(p->View()->_silhouetteCanvas->sortingOrder(), 100);
  p->SetSortingLayer("Front");
  EXPECT_EQ(p->View()->RenderController()->SortingLayer(), "Front");
}

TEST_F(PortraitCharacterTest, SilhouetteSetUpCyclesStencilsAndSwapsMaterials) {
  // Size S fixes the middle stops that are checked further down.
  InstallSizes({{25, 1}});
  // A drawable with a material of its own: logged, kept.
  InstallPortrait(25, 1, R"(,{"name":"D_glow","components":[{"type":"PortraitDrawable","fields":{"id":"D_glow"}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"Custom/Glow"}]}}]})");
  std::vector<int32_t> stencils;
  // One more portrait than there are stencil values. They run from 1 to 10 and then start again at
  // 1, so 0 is never handed out.
  for (int i = 0; i < 11; ++i) {
    CharacterCubismPresenter* p = Load(CanvasOf(), 25, 1, true);
    ASSERT_TRUE(p);
    CharacterCubismView* v = p->View();
    // Cleared so that the message about the foreign material must come from setting the silhouette
    // colours and not from the load.
    world_->ClearLogs();
    p->SetSilhouetteColor(engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 0.5f});
    stencils.push_back(v->SilhouetteStencilRef());
    // The later portraits only add their stencil value; the full check is done on the first.
    if (i > 0) continue;
    EXPECT_TRUE(
        world_->LogContains("CharacterCubismView: the material 'Custom/Glow' of drawable D_glow is not a portrait material"));
    // As a child of the model, the silhouette follows its position and scale.
    EXPECT_EQ(v->_silhouetteImageRoot->transform()->parent(), v->CubismModel()->transform());
    std::map<std::string, std::string> materials;
    for (sdk::portrait::DrawableRenderer* r : v->CubismModel()->Renderers()) {
      auto m = r->sharedMaterial();
      materials[r->gameObject()->name()] = m->name();
      if (r->gameObject()->name() == "D_glow") {
        // A foreign material has no stencil property, so this drawable takes no part in the
        // stencil the others share.
        EXPECT_FALSE(m->HasProperty(CharacterCubismView::StencilRefName));
      } else {
        EXPECT_FLOAT_EQ(m->GetFloat(CharacterCubismView::StencilRefName), 1);
      }
    }
    EXPECT_EQ(materials, (std::map<std::string, std::string>{{"D_arm", "material/character2d/unlit_multiply"},
                                                             {"D_face", "material/character2d/unlit"},
                                                             {"D_glow", "Custom/Glow"},
                                                             {"Emotion", "material/character2d/mask"}}));
    engine::Material* image = v->SilhouetteImageMaterial();
    ASSERT_TRUE(image);
    EXPECT_EQ(v->_silhouetteImage->material().get(), image);
    // The image carries the same value as this portrait's drawables, which ties the silhouette to
    // them and not to a neighbour with another value.
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::StencilRefName), 1);
    // Colours set, opacity 0 from the set-up: the set colours at full alpha until shown.
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorTopName), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorMiddleBottomName), (engine::Color{0, 0, 1, 0.5f}));
    // Size S: middle stops 0.84 and 0.37, moved by (0.5, -0.5): 1 at most and 0 at least.
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleTopRateName), 0.84f);
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleBottomRateName), 0.37f);
    // 0.84 + 0.5 = 1.34 is held at 1, and 0.37 - 0.5 = -0.13 at 0.
    p->SetSilhouetteColorAddMiddleRate(0.5f, -0.5f);
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleTopRateName), 1);
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleBottomRateName), 0);
    // The offset is added to the size's own stops, not to the last result: 0.84 + 0.1 = 0.94 and
    // 0.37 + 0.1 = 0.47. Built on the clamped 1 and 0, it would give 1 and 0.1.
    p->SetSilhouetteColorAddMiddleRate(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleTopRateName), 0.94f);
    EXPECT_FLOAT_EQ(image->GetFloat(CharacterCubismView::MiddleBottomRateName), 0.47f);

    // Shown: the stored colours' alphas times the silhouette's opacity; the channels stay.
    EXPECT_FALSE(v->_silhouetteImageRoot->activeSelf());
    engine::Coroutine show = Run(p->ShowSilhouetteEnumerator(0.25f));
    EXPECT_TRUE(v->_silhouetteImageRoot->activeSelf());
    // Before the first tick the opacity is 0, so the alpha is 1 x 0 while the red stays.
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorMiddleTopName), (engine::Color{1, 0, 0, 0}));
    ASSERT_TRUE(world_->TickUntil([&] { return !show.IsRunning(); }, 60));
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorTopName), (engine::Color{1, 0, 0, 1}));
    // At full opacity the bottom colour returns to its own alpha, 0.5 x 1, not to 1.
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorBottomName), (engine::Color{0, 0, 1, 0.5f}));
    RunToEnd(p->HideSilhouetteEnumerator(0.25f), 1.0 / 30);
    EXPECT_FALSE(v->_silhouetteImageRoot->activeSelf());
    EXPECT_EQ(image->GetColor(CharacterCubismView::ColorBottomName), (engine::Color{0, 0, 1, 0}));
  }
  EXPECT_EQ(stencils, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1})) << "the eleventh gets 1 again";
}

TEST_F(PortraitCharacterTest, SilhouetteMiddleStopsBySize) {
  struct Case {
    CubismSize size;
    float top, bottom;
  } cases[] = {{CubismSize::S, 0.84f, 0.37f},
               {CubismSize::M, 0.86f, 0.19f},
               {CubismSize::L, 0.86f, 0.03f},
               {static_cast<CubismSize>(0), 1, 0}};
  // An unknown size, here 0, gets the stops 1 and 0, the two ends of the range.
  for (const Case& c : cases) {
    auto [top, bottom] = CharacterCubismView::SilhouetteMiddleRate(c.size);
    EXPECT_FLOAT_EQ(top, c.top);
    EXPECT_FLOAT_EQ(bottom, c.bottom);
  }
}

TEST_F(PortraitCharacterTest, ThreeLayersDriveTheModelsParameters) {
  CharacterCubismPresenter* p = Loaded();
  CharacterCubismView* v = p->View();
  const CharacterCubismMultipleAnimationController* c = v->_multipleAnimationController.get();
  EXPECT_EQ(p->GetBodyAnimationName(101), "body_101");
  EXPECT_EQ(p->GetMouthAnimationName(12), "mouth_12");
  EXPECT_TRUE(p->IsBodyAnimation(101));
  // Ids belong to a layer: there is a mouth clip 12 but no eye clip 12.
  EXPECT_FALSE(p->IsEyeAnimation(12));
  p->SetCharacterActive(true);
  p->PlayBodyAnimation(101, false);
  p->PlayEyeAnimation(11);
  p->PlayMouthAnimation(12);
  world_->Ticks(30);  // half a second
  const sdk::portrait::Model* m = v->CubismModel();
  EXPECT_NEAR(Parameter(m, "ParamBody"), 5, 0.2f);
  EXPECT_FLOAT_EQ(Parameter(m, "ParamEyeOpen"), 0);
  EXPECT_NEAR(Parameter(m, "ParamMouthOpen"), 0.5f, 0.02f);

  // A negative eye id changes nothing; the body always plays (here: cross-fades, 0.3 s).
  p->PlayEyeAnimation(-1);
  // The negative id neither stops the eye clip nor replaces it.
  EXPECT_EQ(c->GetCurrentPlayableClip(1)->name(), "eye_11");
  p->PlayBodyAnimation(102, false);
  EXPECT_EQ(c->GetCurrentPlayableClip(0)->name(), "body_102");
  // The outgoing clip stays beside the new one so that the two can be blended.
  EXPECT_EQ(c->prePlayable(0).GetAnimationClip()->name(), "body_101");
  world_->Ticks(24);  // 0.4 s: the fade is over, ParamBody is body_102's -5
  // Compared exactly, because after the fade no share of body_101 is left in the value.
  EXPECT_FLOAT_EQ(Parameter(m, "ParamBody"), -5);

  // The body clip's end plays the end set when the model asks for it.
  p->SetEndAnimationMotion({101, -1, 11});
  // This flag is what makes the end of body_102 start the set stored above.
  p->Model()->IsPlayMotionOnEndAnimation = true;
  ASSERT_TRUE(world_->TickUntil([&] { return p->EndAnimationCount() > 0; }, 60));
  EXPECT_EQ(c->GetCurrentPlayableClip(0)->name(), "body_101");
  EXPECT_EQ(c->GetCurrentPlayableClip(1)->name(), "eye_11");
  EXPECT_EQ(c->GetCurrentPlayableClip(2)->name(), "mouth_11");
  EXPECT_EQ(engine::DescribeComponent(*p), "PortraitCharacter(char=25 var=1 body=101 opacity=1)");
}

// The fixture's pair shows the rule: 11, ending in 1, is the still mouth, and 12, ending in 2, the
// talking one. Lip sync is possible when the current mouth clip has its talking partner, and
// stopping it goes back from 12 to 11.
TEST_F(PortraitCharacterTest, LipSyncFollowsTheMouthClipsLastDigit) {
  CharacterCubismPresenter* p = Loaded();
  const CharacterCubismMultipleAnimationController* c = p->View()->_multipleAnimationController.get();
  EXPECT_FALSE(p->CanLipSynching()) << "no mouth clip yet";
  p->PlayMouthAnimation(11);
  EXPECT_TRUE(p->CanLipSynching()) << "mouth_12 is there";
  EXPECT_FALSE(p->IsLipSynching());
  p->StopLipSynching();
  EXPECT_EQ(c->GetCurrentPlayableClip(2)->name(), "mouth_11") << "a still mouth stays";
  p->PlayMouthAnimation(12);
  EXPECT_TRUE(p->IsLipSynching());
  p->StopLipSynching();
  EXPECT_EQ(c->GetCurrentPlayableClip(2)->name(), "mouth_11");
  // The stored id changes along with the clip, so whoever reads the current motions sees the still
  // mouth.
  EXPECT_EQ(p->View()->CurrentMotions().MouthMotionId, 11);
  EXPECT_FALSE(p->IsLipSynching());
}

TEST_F(PortraitCharacterTest, TheEmotionMarkFollowsItsDrawable) {
  // Registered under the path that belongs to emotion 3, which is where the mark is looked up.
  const std::string key = ResourcePathUtility::GetAdvEmotionPrefab(3);
  engine::Templates::Register(key, [] {
    // A looping effect: the mark stays until it is removed.
    engine::GameObject* go = engine::GameObject::Create("Mark");
    go->AddComponent<engine::ParticleSystem>();
    go->AddComponent<engine::MeshRenderer>();
    return go;
  });
  registered.push_back(key);
  CharacterCubismPresenter* p = Loaded();
  CharacterCubismView* v = p->View();
  p->SetCharacterActive(true);
  p->AddEmotion(3, 40);
  // The mark is not there when the call returns, so the test waits for it.
  ASSERT_TRUE(world_->TickUntil([&] { return v->EmotionObject() != nullptr; }, 30));
  engine::GameObject* mark = v->EmotionObject();
  EXPECT_EQ(mark->transform()->parent(), v->EmotionRootTransform.get());
  EXPECT_EQ(mark->GetComponent<engine::MeshRenderer>()->sortingOrder, 40);
  EXPECT_TRUE(mark->GetComponent<Zel::Common::DestroyEffect>());
  // The mark belongs at (30, 120) in the model's own space. Going through the model's transform
  // takes in its scale and offset, so the check holds for any placement.
  const engine::Vector3 anchor = v->CubismModel()->transform()->TransformPoint({30, 120, 0});
  EXPECT_NEAR(mark->transform()->position().x, anchor.x, 1e-3f);
  EXPECT_NEAR(mark->transform()->position().y, anchor.y, 1e-3f);

  v->CubismModel()->transform()->SetLocalPosition({200, 300, 0});
  // The mark catches up during the frame, not at the moment the model is moved.
  world_->Tick();
  const engine::Vector3 moved = v->CubismModel()->transform()->TransformPoint({30, 120, 0});
  EXPECT_NEAR(mark->transform()->position().x, moved.x, 1e-3f);
  EXPECT_NEAR(mark->transform()->position().y, moved.y, 1e-3f);

  // A new mark replaces the old; removing it leaves none.
  engine::Ref<engine::GameObject> first(mark);
  p->AddEmotion(3, 41);
  // The old mark may still be there for a while, so waiting for just any mark could end too early.
  ASSERT_TRUE(world_->TickUntil([&] { return v->EmotionObject() && v->EmotionObject() != first.get(); }, 30));
  world_->Tick();
  EXPECT_FALSE(first);
  p->RemoveEmotion();
  // No tick in between: removing takes effect at once for the view.
  EXPECT_EQ(v->EmotionObject(), nullptr);
}

TEST_F(PortraitCharacterTest, AModelWithoutTheEmotionDrawableGetsNoMark) {
  std::string doc = portrait_testing::ModelDocument();
  // Renames every use of the drawable. The 9 characters include both quotes, so longer names that
  // merely contain the word are left alone, and the loop ends because the new name no longer
  // matches.
  for (size_t at; (at = doc.find("\"Emotion\"")) != std::string::npos;) doc.replace(at, 9, "\"Cheek\"");
  // Two documents are needed: the container, found by the path of character 30, refers to the
  // model by this name.
  Register("model_cheek", doc);
  Register(ResourcePathUtility::GetAdvChrPack(30, 1), portrait_testing::ContainerDocument("model_cheek"));
  CharacterCubismPresenter* p = Load(CanvasOf(), 30, 1, true);
  ASSERT_TRUE(p && p->View()->IsLoaded());
  // Leaves only what adding the mark logs, so exactly one error can be expected.
  world_->ClearLogs();
  p->AddEmotion(3, 40);
  // Marks arrive late, so some frames must pass before their absence means anything.
  world_->Ticks(5);
  EXPECT_EQ(p->View()->EmotionObject(), nullptr);
  EXPECT_EQ(Errors(), 1u);
  EXPECT_TRUE(world_->LogContains("CharacterCubismView: the portrait has no drawable named Emotion"));
}

}  // namespace
}  // namespace Ludra
