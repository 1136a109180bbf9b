#include "client/battle/presentation/camera/in_game_common_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "client/battle/presentation/testing/camera_test_world.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {
using camera_testing::CameraClip;
using camera_testing::CameraWorld;
using engine::Vector3;
using Names = InGameCameraClipNames;

// The fixture clips (one second each unless said): the default battle view pans right and zooms
// out, the attack and skill clips move towards their target, the command default and the first
// unit's command position hold still.
const CameraClip kBattleDefault{Names::BattleDefaultPosition, {0, 2, -10}, {6, 2, -10}, {0, 1, 0}, {0, 1.5f, 0}, 30, 40, 10};
const CameraClip kAttack{Names::ShortAttackIn, {1, 2, -8}, {1, 2, -4}, {0, 1, 0}, {0, 2, 0}, 30, 30, 0};
const CameraClip kSkill{Names::PlayerShortSkillIn, {0, 1, -5}, {0, 1, -3}, {0, 1, 0}, {0, 2, 0}, 30, 30, 0};
const CameraClip kCommandDefault{
    Names::PlayerCommandDefaultPosition, {0, 4, -12}, {0, 4, -12}, {0, 0, 0}, {0, 0, 0}, 50, 50, 0, 3};
const CameraClip kFirstUnit{Names::FirstPlayerCommandPosition, {2, 3, -6}, {2, 3, -6}, {2, 1, 0}, {2, 1, 0}, 35, 35, 0, 2};

void PublishFixtureClips(CameraWorld& w) {
  for (const auto& c : {kBattleDefault, kAttack, kSkill, kCommandDefault, kFirstUnit}) w.PublishCommonClip(c);
}

// The blend curve as written: 0.5·(2r)^4 below the middle, 1 − 0.5·(2r − 2)^4 above.
float Quart(float r) { return 2 * r < 1 ? 0.5f * std::pow(2 * r, 4.0f) : 1 - 0.5f * std::pow(2 * r - 2, 4.0f); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

void ExpectNear(Vector3 got, Vector3 want, const std::string& where, float tol = 2e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << where;
  EXPECT_NEAR(got.y, want.y, tol) << where;
  EXPECT_NEAR(got.z, want.z, tol) << where;
}
// The camera looks from where it stands at `aim`.
void ExpectLooksAt(engine::Camera* camera, Vector3 aim, const std::string& where) {
  Vector3 p = camera->transform()->position();
  Vector3 d = aim - p;
  float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  ExpectNear(camera->transform()->forward(), d * (1 / len), where + " (looking)", 1e-3f);
}

struct PoseCase {
  const char* name;
  CameraClip clip;
  DirectorType type;
  bool turnedAnchor;  // the camera anchor's unit is turned 90 degrees about y
  // Where the camera stands and where it aims at clip time t, anchors at (5, 0, 0) and (-3, 0, 4).
  std::function<Vector3(float)> camera;
  std::function<Vector3(float)> aim;
};

class BattlePresentationCameraPose : public ::testing::TestWithParam<double> {};

// Frame by frame, at 60 and 30 fps: each director type copies the clip's markers its own way,
// the camera stands at the write marker, looks at the write aim, rolls with the aim and takes the
// clip's field of view.
TEST_P(BattlePresentationCameraPose, FollowsEachDirectorTypeFrameByFrame) {
  const double dt = GetParam();
  std::vector<PoseCase> cases = {
      {"Normal: world copies, anchors ignored", kBattleDefault, DirectorType::Normal, false,
       [](float t) {
         return Vector3{6 * t, 2, -10};
       },
       [](float t) {
         return Vector3{0, 1 + 0.5f * t, 0};
       }},
      {"AimTracking: camera world copy, aim at the aim anchor at the clip's height", kAttack, DirectorType::AimTracking, false,
       [](float t) {
         return Vector3{1, 2, -8 + 4 * t};
       },
       [](float t) {
         return Vector3{-3, 1 + t, 4};
       }},
      {"CamAndAimTracking: camera relative to its anchor", kSkill, DirectorType::CamAndAimTracking, false,
       [](float t) {
         return Vector3{5, 1, -5 + 2 * t};
       },
       [](float t) {
         return Vector3{-3, 1 + t, 4};
       }},
      // Turned 90 degrees about y, the anchor maps (x, y, z) to (z, y, -x): (0, 1, -5 + 2t) lies
      // at (-5 + 2t, 1, 0) from it.
      {"CamAndAimTracking: camera turned with its anchor", kSkill, DirectorType::CamAndAimTracking, true,
       [](float t) {
         return Vector3{2 * t, 1, 0};
       },
       [](float t) {
         return Vector3{-3, 1 + t, 4};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CameraWorld w(dt);
    PublishFixtureClips(w);
    w.MakeRig();
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->transform()->SetPosition({5, 0, 0});
    if (c.turnedAnchor) unit->transform()->SetEulerAngles({0, 90, 0});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({-3, 0, 4});
    w.presenter->SetTargetCameraPosition(unit->transform());
    w.presenter->SetTargetAimPosition(target->transform());

    int ends = 0;
    w.presenter->PlayInGameCommonCamera(c.clip.name, false, [&] { ++ends; });
    EXPECT_EQ(w.view->PlayingDirectorType, c.type);
    int frames = static_cast<int>(std::lround(1.0 / dt));
    for (int n = 1; n <= frames; ++n) {
      w.Tick();
      float t = static_cast<float>(n * dt);
      std::string at = "frame " + std::to_string(n);
      ExpectNear(w.camera->transform()->position(), c.camera(t), at);
      ExpectLooksAt(w.camera, c.aim(t), at);
      EXPECT_NEAR(w.camera->fieldOfView, c.clip.fov0 + (c.clip.fov1 - c.clip.fov0) * t, 2e-3f) << at;
      EXPECT_NEAR(w.camera->transform()->localEulerAngles().z, c.clip.roll, 1e-2f) << at;
    }
    // The clip's end is reported once and the camera holds its last pose.
    w.Ticks(3);
    EXPECT_EQ(ends, 1);
    ExpectNear(w.camera->transform()->position(), c.camera(1), "after the end");
  }
}

INSTANTIATE_TEST_SUITE_P(BattlePresentationCamera, BattlePresentationCameraPose, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

class BattlePresentationCameraBlend : public ::testing::TestWithParam<double> {};

// Blends ease in-out quart from the camera's pose into the clip: 0.5 s in general, 0.24 s into a
// unit's command position; the end callback comes once, in the frame the blend time is reached.
TEST_P(BattlePresentationCameraBlend, EasesInOutQuartAndCallsBackOnceAtItsEnd) {
  const double dt = GetParam();
  struct Case {
    CameraClip clip;
    float length;
    std::function<Vector3(float)> camera;
    std::function<Vector3(float)> aim;
    std::function<float(float)> fov;
  };
  std::vector<Case> cases = {
      {kBattleDefault, 0.5f,
       [](float t) {
         return Vector3{6 * t, 2, -10};
       },
       [](float t) {
         return Vector3{0, 1 + 0.5f * t, 0};
       },
       [](float t) { return 30 + 10 * t; }},
      {kFirstUnit, 0.24f,
       [](float) {
         return Vector3{2, 3, -6};
       },
       [](float) {
         return Vector3{2, 1, 0};
       },
       [](float) { return 35.0f; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip.name);
    CameraWorld w(dt);
    PublishFixtureClips(w);
    w.MakeRig();
    // The camera stands at the command default: (0, 4, -12), aiming at the origin, field of view 50.
    w.presenter->PlayInGameCommonCamera(Names::PlayerCommandDefaultPosition, false, nullptr);
    w.Ticks(3);
    ExpectNear(w.camera->transform()->position(), {0, 4, -12}, "before");

    int ends = 0;
    int endFrame = 0;
    int frame = 0;
    int normalEnds = 0;
    w.presenter->OnEndNormalAnimationListener = [&] { ++normalEnds; };
    w.presenter->PlayInGameCommonCamera(c.clip.name, true, [&] {
      ++ends;
      endFrame = frame;
    });
    EXPECT_TRUE(w.view->IsTransition);
    // The blend ends in the first frame whose summed time reaches its length.
    int wantEnd = static_cast<int>(std::ceil(c.length / dt - 1e-4));
    for (frame = 1; frame <= wantEnd + 5; ++frame) {
      w.Tick();
      float t = static_cast<float>(frame * dt);
      float e = Quart(std::min(t / c.length, 1.0f));
      std::string at = "frame " + std::to_string(frame);
      ExpectNear(w.camera->transform()->position(), Lerp({0, 4, -12}, c.camera(t), e), at);
      ExpectLooksAt(w.camera, Lerp({0, 0, 0}, c.aim(t), e), at);
      EXPECT_NEAR(w.camera->fieldOfView, 50 + (c.fov(t) - 50) * e, 2e-3f) << at;
      EXPECT_EQ(w.view->IsTransition, frame < wantEnd) << at;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFrame, wantEnd);
    // The blend's callback is not the clip end's: the command default's listener stays in place.
    EXPECT_EQ(normalEnds, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BattlePresentationCamera, BattlePresentationCameraBlend, ::testing::Values(1.0 / 60.0, 1.0 / 30.0));

// During a blend into an aim-tracking clip the aim follows the new aim marker at once; only the
// camera's place and field of view blend.
TEST(BattlePresentationCamera, BlendIntoAimTrackingDoesNotSlideTheAim) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({-3, 0, 4});
  w.presenter->SetTargetAimPosition(target->transform());
  w.presenter->PlayInGameCommonCamera(Names::PlayerCommandDefaultPosition, false, nullptr);
  w.Ticks(2);
  w.presenter->PlayInGameCommonCamera(Names::ShortAttackIn, true, nullptr);
  for (int n = 1; n <= 10; ++n) {
    w.Tick();
    float t = n / 60.0f;
    float e = Quart(t / 0.5f);
    ExpectNear(w.camera->transform()->position(), Lerp({0, 4, -12}, {1, 2, -8 + 4 * t}, e), "frame " + std::to_string(n));
    ExpectLooksAt(w.camera, {-3, 1 + t, 4}, "frame " + std::to_string(n));
  }
}

// The field-of-view offset of the display: 12 at 4:3, none at 16:9 or wider, a proportional part
// between (the fraction (16/9 - w/h) / 0.44444442 of 12).
TEST(BattlePresentationCamera, FieldOfViewWidensOnNarrowScreens) {
  struct Case {
    int width, height;
    float offset;
  } cases[] = {{1024, 768, 12}, {2048, 1536, 12}, {1920, 1080, 0}, {2436, 1125, 0}, {1280, 800, 4.8f}, {1500, 1000, 7.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    CameraWorld w(1.0 / 60.0, c.width, c.height);
    w.PublishCommonClip(kFirstUnit);
    w.MakeRig();
    EXPECT_NEAR(w.view->FieldOfViewOffset(), c.offset, 1e-4f);
    w.presenter->PlayInGameCommonCamera(Names::FirstPlayerCommandPosition, false, nullptr);
    w.Tick();
    EXPECT_NEAR(w.camera->fieldOfView, 35 + c.offset, 1e-4f);
    // The placement for another camera uses the same offset.
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* cam = other->AddComponent<engine::Camera>();
    engine::Transform* pos = engine::GameObject::Create("Pos")->transform();
    pos->SetLocalScale({1, 1, 20});
    engine::Transform* aim = engine::GameObject::Create("Aim")->transform();
    aim->SetPosition({0, 0, 5});
    w.view->SetFovLookAtAnglesToCamera(cam, pos, aim);
    EXPECT_NEAR(cam->fieldOfView, 20 + c.offset, 1e-4f);
  }
}

// Loading goes through every name of the table: a clip that does not come is logged with its
// path and the load goes on with the next; the loaded ones keep the table's order.
TEST(BattlePresentationCamera, ClipLoadLogsMissingClipsAndGoesOn) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  std::vector<std::string> names;
  for (const auto& c : w.presenter->InGameCameraAnimClipList) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{Names::FirstPlayerCommandPosition, Names::PlayerCommandDefaultPosition,
                                             Names::ShortAttackIn, Names::PlayerShortSkillIn, Names::BattleDefaultPosition}));
  EXPECT_EQ(w.Errors("ロードしたアニメーションクリップが見つかりません:InGameCameraClip/Common/"), 23u - 5u);
  EXPECT_EQ(w.Errors("ロードしたアニメーションクリップが見つかりません:InGameCameraClip/Common/ing_cam_mot_start_in"), 1u);
  EXPECT_FLOAT_EQ(w.presenter->GetClipLengthInGameCameraAnim(Names::PlayerCommandDefaultPosition), 3);
  // A clip that did not load plays as an unknown name and has no length.
  EXPECT_EQ(w.presenter->GetClipLengthInGameCameraAnim(Names::InGameStartIn), 0);
  EXPECT_EQ(w.Errors("no camera clip named ing_cam_mot_start_in"), 1u);
}

// An unknown name changes nothing: the previous clip plays on and its callback still comes.
TEST(BattlePresentationCamera, UnknownClipLeavesThePreviousPlay) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  int first = 0, second = 0;
  w.presenter->PlayInGameCommonCamera(Names::BattleDefaultPosition, false, [&] { ++first; });
  w.Ticks(6);
  w.presenter->PlayInGameCommonCamera("ing_cam_mot_nope", false, [&] { ++second; });
  w.presenter->PlayInGameCommonCamera("ing_cam_mot_nope", true, [&] { ++second; });
  EXPECT_EQ(w.Errors("no camera clip named ing_cam_mot_nope"), 2u);
  EXPECT_EQ(w.presenter->PlayingClip()->name(), Names::BattleDefaultPosition);
  EXPECT_FALSE(w.view->IsTransition);
  w.Tick();
  ExpectNear(w.camera->transform()->position(), {6 * 7 / 60.0f, 2, -10}, "frame 7");
  w.Ticks(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// A clip's end callback may play the next clip: that clip plays on (the end's stop of the clip
// player applies to the clip that ended only).
TEST(BattlePresentationCamera, EndCallbackMayChainTheNextClip) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  int loops = 0;
  w.presenter->PlayInGameCommonCamera(Names::BattleDefaultPosition, false, [&] {
    w.presenter->PlayInGameCommonCamera(Names::PlayerShortSkillIn, false, [&] { ++loops; });
  });
  w.Ticks(61);
  EXPECT_EQ(w.presenter->PlayingClip()->name(), Names::PlayerShortSkillIn);
  EXPECT_TRUE(w.presenter->_playableApiControllerBase->IsPlaying());
  w.Ticks(30);
  // Half-way through the skill clip: camera anchor at the origin, so (0, 1, -5 + 2t).
  EXPECT_NEAR(w.camera->transform()->position().z, -5 + 2 * 0.5f, 0.05f);
  w.Ticks(40);
  EXPECT_EQ(loops, 1);
}

// Switched off, the camera keeps its last pose while something else moves it; the next play
// drives it again.
TEST(BattlePresentationCamera, DisabledDirectionLeavesTheCameraAlone) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  w.presenter->PlayInGameCommonCamera(Names::BattleDefaultPosition, false, nullptr);
  w.Ticks(10);
  EXPECT_NE(engine::DescribeComponent(*w.view).find("InGameCommonCameraView(director=1 blend=off fov=31.6"), std::string::npos)
      << engine::DescribeComponent(*w.view);
  w.presenter->SetEnabledCameraDirection(false);
  EXPECT_EQ(w.view->PlayingDirectorType, DirectorType::None);
  w.camera->transform()->SetPosition({9, 9, 9});
  w.Ticks(5);
  ExpectNear(w.camera->transform()->position(), {9, 9, 9}, "left alone");
  w.presenter->SetEnabledCameraDirection(true);
  w.Ticks(2);
  ExpectNear(w.camera->transform()->position(), {9, 9, 9}, "still alone");
  w.presenter->PlayInGameCommonCamera(Names::FirstPlayerCommandPosition, false, nullptr);
  w.Tick();
  ExpectNear(w.camera->transform()->position(), {2, 3, -6}, "driven again");
}

// The anchors follow the unit they are given and move by the tweens the directions place.
TEST(BattlePresentationCamera, AnchorsTakeTheUnitsPlaceAndTween) {
  CameraWorld w;
  PublishFixtureClips(w);
  w.MakeRig();
  engine::GameObject* unit = engine::GameObject::Create("Unit");
  unit->transform()->SetPosition({1, 2, 3});
  w.presenter->SetTargetAimPosition(unit->transform());
  ExpectNear(w.view->AimTargetTransform()->localPosition(), {1, 2, 3}, "aim anchor");
  auto t = w.presenter->GetDOLocalMoveTargetCamera({0, 0, 4}, 0.5f).SetEase(engine::tween::Ease::Linear);
  w.Ticks(15);
  ExpectNear(w.view->CameraTargetTrasform()->localPosition(), {0, 0, 2}, "half-way");
  w.presenter->ResetLocalPositionTargetAim();
  ExpectNear(w.view->AimTargetTransform()->localPosition(), {0, 0, 0}, "aim reset");
}

}  // namespace
}  // namespace Ludra
