// The story screens' mirror: its sway, the preload into its cache, the cross-fade with the
// reflection's sweep, a picture asked for before its load, the fade of its renderers and the
// camera controller following the targets of its command.
#include "client/features/quest/ui/quest_mirror_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// Builds the mirror by hand with one renderer, no animator and no camera, so each test adds just
// what it needs. The resources folder holds two pictures of different widths, 16 for place (1, 1)
// and 24 for place (2, 1), which lets a test tell them apart.
class QuestMirrorTest : public master_testing::MasterFixture {
 protected:
  // The process id in the folder's name keeps test processes running side by side apart; a folder
  // left over under the same id is removed before the pictures are written.
  engine::EngineOptions Options() override {
    folder_ = std::filesystem::temp_directory_path() / ("quest_mirror_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    for (auto [location, situation, width] : {std::tuple{1, 1, 16}, std::tuple{2, 1, 24}})
      Zel::ResourceControl::testing::WriteAll(
          (folder_ / (ResourcePathUtility::GetQuestMirrorBackgroundPath(location, situation) + ".png")).string(),
          Zel::ResourceControl::testing::MakePng(width, 8));
    engine::EngineOptions o;
    o.resources_folder = folder_.string();
    return o;
  }
  void SetUp() override {
    MasterFixture::SetUp();
    auto* go = engine::GameObject::Create("QuestMirror");
    mirror = go->AddComponent<QuestMirrorView>();
    // The renderer, its material and the list entry are in place before Initialize, and the tests
    // read the material's offsets straight after this set-up, without a tick in between.
    mirror->_mirrorRenderer = go->AddComponent<engine::MeshRenderer>();
    mirror->_mirrorRenderer->SetSharedMaterial(
        engine::Material::Create(engine::Shader::Register("Ludra/QuestMirror"), "mt_mirror"));
    mirror->_rendererList.emplace_back(mirror->_mirrorRenderer.get());
    mirror->Initialize(nullptr);
  }
  void TearDown() override {
    MasterFixture::TearDown();
    std::filesystem::remove_all(folder_);
  }
  // Asks the renderer anew on each call, so a test sees the material it holds at that moment.
  std::shared_ptr<engine::Material> Glass() { return mirror->_mirrorRenderer->material(); }
  // Runs the preload as a coroutine and ticks the world, at most 120 times, until it reports its
  // end. Place (1, 1) is listed twice on purpose, so a duplicate goes through too. A failed ASSERT
  // here leaves only this helper, so the calling test must still check its pictures.
  void Preload() {
    bool done = false;
    // The lambda captures nothing and takes its pointers as parameters: the closure dies with this
    // statement, while the parameters are copied into the coroutine's frame and live as long as it
    // does.
    mirror->StartCoroutine([](QuestMirrorView* m, bool* d) -> engine::Steps {
      engine::Steps load = m->LoadAssetMirrorTextureEnumerator({{1, 1}, {2, 1}, {1, 1}});
      co_yield load;
      *d = true;
    }(mirror, &done));
    ASSERT_TRUE(world_->TickUntil([&] { return done; }, 120));
  }
  std::filesystem::path folder_;
  QuestMirrorView* mirror = nullptr;
};

// With a length of 0.24 the value rises up to t = 0.24, falls back to 0 at 0.48 and starts over:
// 0.3 gives 0.48 - 0.3 = 0.18, and 0.5 gives 0.5 - 0.48 = 0.02.
TEST(QuestMirrorPingPong, GoesUpToItsLengthAndBack) {
  struct Case {
    float t, want;
  } cases[] = {{0, 0}, {0.1f, 0.1f}, {0.24f, 0.24f}, {0.3f, 0.18f}, {0.48f, 0}, {0.5f, 0.02f}};
  for (const Case& c : cases) EXPECT_NEAR(QuestMirrorView::PingPong(c.t, 0.24f), c.want, 1e-5) << c.t;
}

TEST_F(QuestMirrorTest, QuestMirrorSwaysBetweenItsBoundsAndStartsTheReflectionAtItsStart) {
  EXPECT_EQ(QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kReflectionTextureProperty),
            (engine::Vector2{-0.4f, -0.4f}));
  // Both start outside the sway's range, so the first sample replaces them.
  float lowest = 1, highest = -1;
  // A tick of 0.1 s moves the sway by 0.005, so the samples nearest to a turning point miss it by
  // less than the 0.01 allowed below.
  for (int i = 0; i < 600; ++i) {
    world_->Tick(0.1);
    const engine::Vector2 at = QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kMainTextureProperty);
    EXPECT_FLOAT_EQ(at.y, 0);
    lowest = std::min(lowest, at.x);
    highest = std::max(highest, at.x);
  }
  // 60 s at 0.05 a second covers the 0.24 range more than once each way.
  EXPECT_NEAR(lowest, -0.12f, 0.01f);
  EXPECT_NEAR(highest, 0.12f, 0.01f);
  mirror->StopMirrorUVScroll();
  const engine::Vector2 stopped = QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kMainTextureProperty);
  // A running sway would travel 0.05 in this second.
  world_->Ticks(10, 0.1);
  EXPECT_EQ(QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kMainTextureProperty), stopped);
}

TEST_F(QuestMirrorTest, QuestMirrorCrossFadesToTheNewPictureWhileTheReflectionSweeps) {
  Preload();
  auto first = mirror->GetMirrorTexture(1, 1), second = mirror->GetMirrorTexture(2, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->width(), 16);
  int called = 0;
  // The first picture is set without a fade: the callback has run by the time the call returns,
  // and both texture slots hold the same picture, so the blend value makes no difference to what
  // is seen.
  mirror->SetInitialMirrorTexture(1, 1, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Glass()->GetTexture(QuestMirrorView::kMainTextureProperty), first);
  EXPECT_EQ(Glass()->GetTexture(QuestMirrorView::kBlendTextureProperty), first);
  // The place already shown fades again, the full 0.25 s.
  for (auto [location, picture] : {std::pair{1, first}, std::pair{2, second}}) {
    called = 0;
    mirror->ChangeMirrorTexture(location, 1, [&] { ++called; });
    EXPECT_EQ(Glass()->GetTexture(QuestMirrorView::kBlendTextureProperty), picture);
    EXPECT_FLOAT_EQ(Glass()->GetFloat(QuestMirrorView::kBlendProperty), 0);
    // 0.12 s of a 0.25 s fade is about half way; the wide bounds of 0.2 and 0.8 leave room for
    // easing.
    world_->Ticks(6, 0.02);  // 0.12 s
    EXPECT_GT(Glass()->GetFloat(QuestMirrorView::kBlendProperty), 0.2f);
    EXPECT_LT(Glass()->GetFloat(QuestMirrorView::kBlendProperty), 0.8f);
    const engine::Vector2 sweep = QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kReflectionTextureProperty);
    EXPECT_GT(sweep.x, -0.4f);
    EXPECT_LT(sweep.x, 0.4f);
    EXPECT_FLOAT_EQ(sweep.x, sweep.y);
    EXPECT_EQ(called, 0);
    // Another 0.2 s makes 0.32 s in all, past the end of the fade, and the callback must have run
    // exactly once.
    world_->Ticks(10, 0.02);
    EXPECT_EQ(called, 1) << location;
    EXPECT_FLOAT_EQ(Glass()->GetFloat(QuestMirrorView::kBlendProperty), 1);
    EXPECT_EQ(QuestMirrorView::TextureOffset(*Glass(), QuestMirrorView::kReflectionTextureProperty),
              (engine::Vector2{0.4f, 0.4f}));
  }
  // A finished fade rests at blend 1 with the new picture in the blend slot; the main slot keeps
  // the one shown before it.
  EXPECT_EQ(Glass()->GetTexture(QuestMirrorView::kMainTextureProperty), first) << "the picture blended in before";
}

TEST_F(QuestMirrorTest, QuestMirrorPictureAskedForBeforeItsLoadIsLoggedAndNotShown) {
  // No tick follows this call, so the load is still under way when the picture is asked for. The
  // callback must run all the same, or a caller waiting for it would never go on.
  mirror->LoadAssetMirrorTexture({{1, 1}});
  EXPECT_TRUE(mirror->IsLoading("quest_mirror_1_1"));
  int called = 0;
  mirror->SetInitialMirrorTexture(1, 1, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Glass()->GetTexture(QuestMirrorView::kMainTextureProperty), nullptr);
  EXPECT_TRUE(world_->LogContains("quest mirror: no picture quest_mirror_1_1"));
}

TEST_F(QuestMirrorTest, QuestMirrorVisibilityKeepsTheColourAndSetsTheAlpha) {
  // Three different colour channels, so that a channel lost or swapped by the fade would show.
  Glass()->SetColor(engine::Color{0.5f, 0.25f, 1, 1});
  mirror->SetVisible(false);
  EXPECT_EQ(Glass()->color(), (engine::Color{0.5f, 0.25f, 1, 0}));
  mirror->SetVisible(true);
  EXPECT_EQ(Glass()->color(), (engine::Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(QuestMirrorTest, QuestMirrorCameraFollowsTheTargetsOfItsCommandAndLoopLeavesItAlone) {
  auto* root = engine::GameObject::Create("CameraRig");
  auto* controller = root->AddComponent<OutGame3dCameraController>();
  auto* camera = engine::GameObject::Create("Camera3d")->AddComponent<engine::Camera>();
  // A position target carries the field of view in the z of its local scale, which is how 30 and
  // 50 reach the camera below. The look-at targets carry just 1 there.
  auto target = [&](const char* name, engine::Vector3 at, float fov) {
    auto* t = engine::GameObject::Create(name, root->transform())->transform();
    t->SetLocalPosition(at);
    t->SetLocalScale({1, 1, fov});
    return t;
  };
  controller->_cameraInPosSyncTarget = target("InPos", {0, 1, -5}, 30);
  controller->_cameraInLookAtTarget = target("InLook", {0, 1, 0}, 1);
  controller->_cameraOutPosSyncTarget = target("OutPos", {3, 2, -8}, 50);
  controller->_cameraOutLookAtTarget = target("OutLook", {3, 0, 0}, 1);
  mirror->_3dCameraController = controller;
  mirror->Initialize(camera);
  // A position that none of the targets has, so any following would show.
  camera->transform()->SetPosition({9, 9, 9});
  world_->Ticks(3);
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{9, 9, 9})) << "Loop leaves the camera alone";
  bool in = false;
  mirror->StartCoroutine([](QuestMirrorView* m, bool* d) -> engine::Steps {
    engine::Steps s = m->CameraInEnumerator();
    co_yield s;
    *d = true;
  }(mirror, &in));
  ASSERT_TRUE(world_->TickUntil([&] { return in; }, 10)) << "no animator: the command ends after its frame";
  // The camera is checked one tick after the command has ended, which gives the controller a frame
  // to bring it to the target.
  world_->Tick();
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{0, 1, -5}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30);
  // From (0, 1, -5) to the look-at target at (0, 1, 0) the direction is (0, 0, 1), so the dot
  // product with it is 1.
  EXPECT_NEAR(engine::Vector3::Dot(camera->transform()->forward(), {0, 0, 1}), 1, 1e-4) << "looks at its target";
  int out = 0;
  mirror->StartCoroutine(mirror->CameraOutEnumerator([&] { ++out; }));
  ASSERT_TRUE(world_->TickUntil([&] { return out == 1; }, 10));
  world_->Tick();
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{3, 2, -8}));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
}

// The built mirror's entrance lasts its clip: the wait on "MirrorIn" ends only once it has played
// through, and the loop follows; stopping the animation freezes it.
TEST_F(QuestMirrorTest, QuestMirrorEntranceOfTheBuiltMirrorLastsItsClipThenLoops) {
  engine::Camera* camera = nullptr;
  QuestMirrorView* built = QuestMirrorView::Build(nullptr, &camera);
  ASSERT_NE(built->_mirrorAnimator.get(), nullptr);
  built->Initialize(camera);
  world_->Ticks(3);
  bool in = false;
  built->StartCoroutine([](QuestMirrorView* m, bool* d) -> engine::Steps {
    engine::Steps s = m->MirrorInEnumerator();
    co_yield s;
    *d = true;
  }(built, &in));
  constexpr double kDt = 0.02;
  world_->Ticks(20, kDt);  // 0.4 s of the 0.5 s entrance
  EXPECT_FALSE(in);
  EXPECT_TRUE(built->_mirrorAnimator->GetCurrentAnimatorStateInfo(0).IsName("MirrorIn"));
  world_->Ticks(10, kDt);  // 0.6 s
  EXPECT_TRUE(in);
  EXPECT_TRUE(built->_mirrorAnimator->GetCurrentAnimatorStateInfo(0).IsName("MirrorLoop"));
  // Stopping shows as a speed of 0 on the animator.
  built->StopMirrorAnimation();
  EXPECT_FLOAT_EQ(built->_mirrorAnimator->speed(), 0.f);
}

// The built camera's flights last their clips: the waits on "CameraIn" (0.8 s) and "CameraOut"
// (0.4 s) end only once the targets have flown through, and the camera ends where they end:
// in at (0, 1, -5) with a field of view of 35, out at (0, 1, -2.5) with 30.
TEST_F(QuestMirrorTest, QuestMirrorCameraFlightsOfTheBuiltMirrorLastTheirClips) {
  engine::Camera* camera = nullptr;
  QuestMirrorView* built = QuestMirrorView::Build(nullptr, &camera);
  OutGame3dCameraController* controller = built->_3dCameraController.get();
  // These are ASSERTs because the lines after them dereference the pointers.
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->_animator.get(), nullptr);
  EXPECT_TRUE(controller->_animator->GetCurrentAnimatorStateInfo(0).IsName("Loop")) << "at rest until a flight";
  built->Initialize(camera);
  world_->Ticks(3);
  bool in = false;
  built->StartCoroutine([](QuestMirrorView* m, bool* d) -> engine::Steps {
    engine::Steps s = m->CameraInEnumerator();
    co_yield s;
    *d = true;
  }(built, &in));
  constexpr double kDt = 0.02;
  world_->Ticks(35, kDt);  // 0.7 s of the 0.8 s flight in
  EXPECT_FALSE(in);
  EXPECT_GT(camera->fieldOfView, 35.f) << "still flying in from 45";
  world_->Ticks(10, kDt);  // 0.9 s
  EXPECT_TRUE(in);
  // One more tick, so that the camera has taken over the pose in which the targets ended.
  world_->Tick(kDt);
  // The targets get here by playing a clip, so positions are compared within a tolerance and not
  // exactly, as they are for the fixed targets of the hand-built mirror.
  auto near = [](engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b) < 1e-3f; };
  EXPECT_TRUE(near(camera->transform()->position(), {0, 1, -5}));
  EXPECT_NEAR(camera->fieldOfView, 35, 1e-3);
  EXPECT_NEAR(engine::Vector3::Dot(camera->transform()->forward(), {0, 0, 1}), 1, 1e-4) << "looks at the mirror";

  int out = 0;
  built->StartCoroutine(built->CameraOutEnumerator([&] { ++out; }));
  world_->Ticks(15, kDt);  // 0.3 s of the 0.4 s flight out
  EXPECT_EQ(out, 0);
  // 25 ticks of 0.02 s in all, so the flight out has ended and its callback has run once.
  world_->Ticks(10, kDt);  // 0.5 s
  EXPECT_EQ(out, 1);
  world_->Tick(kDt);
  EXPECT_TRUE(near(camera->transform()->position(), {0, 1, -2.5f}));
  EXPECT_NEAR(camera->fieldOfView, 30, 1e-3);
}

}  // namespace
}  // namespace Ludra
