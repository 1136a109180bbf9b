#include "client/battle/presentation/camera/in_game_camera_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/presentation/testing/camera_test_world.h"
#include "engine/tween/tween.h"

namespace Ludra {
namespace {
using camera_testing::CameraWorld;
using engine::Quaternion;
using engine::Vector3;

// The rig with its camera effects set up (the violent clip published when asked).
struct EffectRig {
  explicit EffectRig(double dt = 1.0 / 60.0, bool withClip = true) : w(dt) {
    if (withClip)
      w.Publish(InGameCameraEffectView::InGameCameraShakeViolentlyEffectClipPath, "clip",
                R"({"name":"ing_cam_mot_loc_critical","length":0.2,"curves":[)" +
                    camera_testing::Curve("", "localPosition.x", 0, 0.4f, 0.2f) + "]}");
    rig = engine::InstantiateTemplate(BattleCameraRig::TemplatePath);
    camera = BattleCameraRig::MainCamera(rig);
    presenter = rig->GetComponentInChildren<InGameCameraEffectPresenter>();
    view = rig->GetComponentInChildren<InGameCameraEffectView>();
    param = BattleCameraRig::EffectParam(rig);
    auto done = std::make_shared<bool>(false);
    presenter->StartCoroutine(CameraWorld::Done(presenter->Initialize(param, camera), done));
    w.Until([done] { return *done; });
  }
  engine::Transform* Shake() const { return param.ShakeEffectRoot->transform(); }
  engine::Transform* Effect() const { return param.EffectRoot->transform(); }
  engine::Transform* Noise() const { return param.PerlinNoiseEffectRoot->transform(); }

  CameraWorld w;
  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
  InGameCameraEffectPresenter* presenter = nullptr;
  InGameCameraEffectView* view = nullptr;
  CameraEffectInitializeParam param;
};

void ExpectZeroPlacement(engine::Transform* t, const std::string& where) {
  EXPECT_NEAR(t->localPosition().x, 0, 1e-6f) << where;
  EXPECT_NEAR(t->localPosition().y, 0, 1e-6f) << where;
  EXPECT_NEAR(t->localPosition().z, 0, 1e-6f) << where;
  Quaternion q = t->localRotation();
  EXPECT_NEAR(std::fabs(q.w), 1, 1e-6f) << where;
}

// A shake of x = 0.1 moves the shake root by up to 0.2 along x only; it ends back at zero.
TEST(BattlePresentationCamera, ShakeMovesUpToTwiceTheStrengthAndEndsAtRest) {
  EffectRig r;
  r.presenter->PlayCameraShakeEffect(0.5f, 0.1f, 0, 0);
  EXPECT_EQ(r.view->ShakeCount(), 1u);
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    r.w.Tick();
    Vector3 p = r.Shake()->localPosition();
    most = std::max(most, std::fabs(p.x));
    EXPECT_LE(std::fabs(p.x), 0.2f + 1e-5f);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
  }
  EXPECT_GT(most, 0.1f);
  r.w.Ticks(2);
  EXPECT_EQ(r.view->ShakeCount(), 0u);
  ExpectZeroPlacement(r.Shake(), "after the shake");
}

// Suppressed with a hold height of 1, the shake root never goes below world height 1.0, at 60
// and 30 fps.
TEST(BattlePresentationCamera, SuppressedShakeHoldsTheHeight) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    int frames = 0;
    {
      EffectRig r(dt);
      r.presenter->PlayCameraShakeEffect(0.5f, 0.2f, 0.5f, 0.2f, true, 1.0f, false, 50, 90);
      float lowest = 10;
      while (r.view->ShakeCount() > 0 && frames < 100) {
        r.w.Tick();
        ++frames;
        if (r.view->ShakeCount() > 0) lowest = std::min(lowest, r.Shake()->position().y);
      }
      EXPECT_GE(lowest, 1.0f - 1e-6f) << dt;
    }
    // Without suppression the same shake goes below.
    EffectRig free(dt);
    free.presenter->PlayCameraShakeEffect(0.5f, 0.2f, 0.5f, 0.2f, false, 1.0f, false, 50, 90);
    float freeLowest = 10;
    for (int i = 0; i < frames - 1; ++i) {
      free.w.Tick();
      freeLowest = std::min(freeLowest, free.Shake()->position().y);
    }
    EXPECT_LT(freeLowest, 0.0f) << dt;
  }
}

// Anchored, the shake root turns against the camera's turn since the start, so the shake keeps
// the axes the camera had; the anchoring ends with the shake.
TEST(BattlePresentationCamera, AnchoredShakeKeepsTheStartAxes) {
  EffectRig r;
  r.camera->transform()->SetLocalEulerAngles({0, 10, 0});
  r.presenter->PlayCameraShakeEffect(0.5f, 0.1f, 0.1f, 0.1f, false, 0, true, 50, 90);
  r.camera->transform()->SetLocalEulerAngles({0, 40, 0});
  r.w.Tick();
  // Inverse(R(40) · Inverse(R(10))) is a turn of -30 degrees about y.
  Vector3 e = r.Shake()->localEulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.y, 330, 1e-3f);
  EXPECT_NEAR(e.z, 0, 1e-3f);
  r.w.Ticks(35);
  EXPECT_EQ(r.view->ShakeCount(), 0u);
  ExpectZeroPlacement(r.Shake(), "after the shake");
  r.camera->transform()->SetLocalEulerAngles({0, 90, 0});
  r.w.Tick();
  ExpectZeroPlacement(r.Shake(), "anchoring ended");
}

// An eased shake is the plain shake's offset scaled by the ease of the shake's own clock (the
// same random draws each engine run, so a plain run and an eased run shake alike).
TEST(BattlePresentationCamera, EasedShakeScalesThePlainShake) {
  const float d = 0.5f;
  std::vector<Vector3> plain;
  {
    EffectRig r;
    r.presenter->PlayCameraShakeEffect(d, 0.3f, 0.2f, 0.1f, false, 0, false, 50, 90);
    for (int i = 0; i < 28; ++i) {
      r.w.Tick();
      plain.push_back(r.Shake()->position());
    }
  }
  auto curve = engine::AnimationCurve::Linear(0, 1, 1, 0);
  struct Case {
    const char* name;
    std::function<void(EffectRig&)> play;
    std::function<float(float)> scale;
  } cases[] = {
      {"InQuad",
       [&](EffectRig& r) {
         r.presenter->PlayCameraShakeEffect(d, 0.3f, 0.2f, 0.1f, false, 0, false, PresetEase::InQuad, 50, 90);
       },
       [](float p) { return p * p; }},
      {"OutCubic",
       [&](EffectRig& r) {
         r.presenter->PlayCameraShakeEffect(d, 0.3f, 0.2f, 0.1f, false, 0, false, PresetEase::OutCubic, 50, 90);
       },
       [](float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }},
      {"curve 1 to 0",
       [&](EffectRig& r) { r.presenter->PlayCameraShakeEffect(d, 0.3f, 0.2f, 0.1f, false, 0, false, curve, 50, 90); },
       [](float p) { return 1 - p; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EffectRig r;
    c.play(r);
    for (size_t i = 0; i < plain.size(); ++i) {
      r.w.Tick();
      float s = c.scale(static_cast<float>(i + 1) / 60.0f / d);
      Vector3 want = plain[i] * s;
      Vector3 got = r.Shake()->position();
      EXPECT_NEAR(got.x, want.x, 1e-4f) << i;
      EXPECT_NEAR(got.y, want.y, 1e-4f) << i;
      EXPECT_NEAR(got.z, want.z, 1e-4f) << i;
    }
  }
}

// The violent clip moves the effect root; its end puts the root back at the world origin. A
// type other than ShakeViolently is logged and plays nothing.
TEST(BattlePresentationCamera, ViolentClipPlaysAndResetsTheEffectRoot) {
  {
    EffectRig r;
    ASSERT_TRUE(r.view->_shakeViolentlyClip);
    r.presenter->PlayCameraEffectForClip(InGameCameraEffectView::EffectType::ShakeViolently);
    r.w.Ticks(6);
    EXPECT_NEAR(r.Effect()->position().x, 0.4f * 6 / 60.0f / 0.2f, 1e-4f);
    r.w.Ticks(12);
    EXPECT_EQ(r.Effect()->position().x, 0);
    EXPECT_FALSE(r.param.CameraEffectApiController->IsPlaying());

    r.presenter->PlayCameraEffectForClip(static_cast<InGameCameraEffectView::EffectType>(1));
    EXPECT_EQ(r.w.Errors("no clip effect of type 1"), 1u);
    EXPECT_FALSE(r.param.CameraEffectApiController->IsPlaying());
  }

  // Without the clip the request is logged and nothing plays.
  EffectRig bare(1.0 / 60.0, false);
  EXPECT_FALSE(bare.view->_shakeViolentlyClip);
  bare.presenter->PlayCameraEffectForClip(InGameCameraEffectView::EffectType::ShakeViolently);
  EXPECT_EQ(bare.w.Errors("ing_cam_mot_loc_critical is not loaded"), 1u);
}

// The resets put each root back, whatever moved it.
TEST(BattlePresentationCamera, ResetsPutTheRootsBack) {
  EffectRig r;
  for (auto* t : {r.Effect(), r.Shake(), r.Noise()}) {
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalEulerAngles({10, 20, 30});
  }
  r.presenter->ResetCameraShakeEffectPosition();
  r.presenter->ResetCameraPerlinNoiseEffectPosAndRot();
  ExpectZeroPlacement(r.Shake(), "shake root");
  ExpectZeroPlacement(r.Noise(), "noise root");
  r.presenter->ResetCameraEffectPosition();
  EXPECT_NEAR(r.Effect()->position().x, 0, 1e-6f);
  EXPECT_NEAR(r.Effect()->position().y, 0, 1e-6f);
  EXPECT_NEAR(r.Effect()->position().z, 0, 1e-6f);
}

}  // namespace
}  // namespace Ludra
