/*
 * Plays each camera track on a real CinemaDirector and checks what reaches the camera. The fixture
 * builds a stage with two units a side, starts a short skill so that a user and a target are
 * known, and then evaluates the playable director by hand at chosen times. Play puts the clip
 * under test on a fresh timeline and stops at time 0; At moves on from there, so crossing 0.1
 * starts the clip and passing 0.5 ends it.
 */
#include "client/battle/playables/camera_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

// cinema_ and camera_ are borrowed pointers: the component belongs to its game object and the
// controller to the director.
class DirectionPlayableCamera : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    // Set ahead of Initialize, so the unit placement data is already there when the director
    // starts up.
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(2), Enemies(2));
    // Has to follow CreateStage, since the order dictionaries it passes come from the presenter of
    // the stage just built.
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    cinema_->SetCharacterDirectorModePostion(CinemaDirectorDefine::DirectorMode::Default);
    camera_ = cinema_->CameraAnimationPlayable.get();
    InGameCommandDirectionData d;
    // The user is player 1 and the target is enemy 1. The post-process test relies on this pair
    // when it compares against SortiePlayers().at(1) and SortieEnemies().at(1).
    d.SetUseUnitIndex(1);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({1});
    d.SetTargetUnitSideType(PSide::Enemy);
    cinema_->PlayShortSkillTimeline(d, nullptr, nullptr);
  }
  // One clip at [0.1, 0.5) on a 1 s timeline.
  template <class Track>
  void Play(std::shared_ptr<engine::PlayableAsset> clip) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_camera");
    auto track = std::make_shared<Track>();
    track->AddClip(clip, 0.1, 0.4);
    t->AddRootTrack(track);
    // The tail runs from 0.9 to 1.0 and stretches the timeline to 1 s, so At(0.6) falls after the
    // tested clip yet still inside the timeline. No test goes past 0.6, so this second shake never
    // starts or adds to the shake count.
    auto tail = std::make_shared<CameraShakePlayableTrack>();
    tail->AddClip(std::make_shared<CameraShakePlayableClip>(), 0.9, 0.1);
    t->AddRootTrack(tail);
    cinema_->PlayTimeLine(t);
    // Evaluating at 0 gives a frame before the clip, so its start is entered by a later At call.
    At(0.0);
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  CinemaDirector* cinema_ = nullptr;
  CinemaDirectorCameraPlayableApiController* camera_ = nullptr;
};

// A camera clip without an animation clip does nothing; with one it plays on the overdrive camera,
// in unscaled time when the time scale is not to act on it.
TEST_F(DirectionPlayableCamera, CameraClipPlaysOnTheOverdriveCameraOnlyWithAClip) {
  Play<CameraClipPlayableTrack>(std::make_shared<CameraClipPlayableClip>());
  At(0.2);
  EXPECT_FALSE(camera_->OverdriveCameraPresenter->IsPlaying());
  // Ends the empty run first, so that IsPlaying further down can only come from the second clip.
  cinema_->StopTimeLine();

  auto clip = std::make_shared<CameraClipPlayableClip>();
  clip->AnimationClip = std::make_shared<engine::AnimationClip>();
  // Matches the 0.4 s that Play gives the clip, so at 0.2 the animation is a quarter of the way
  // through.
  clip->AnimationClip->SetLength(0.4f);
  clip->_isEffectTimeScale = false;
  Play<CameraClipPlayableTrack>(clip);
  At(0.2);
  EXPECT_TRUE(camera_->OverdriveCameraPresenter->IsPlaying());
  EXPECT_EQ(camera_->_cameraAnimtor->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_TRUE(camera_->MainCamera()->enabled());
}

// Every easing type starts one shake at the clip's start.
TEST_F(DirectionPlayableCamera, ShakeStartsOnceAtTheClipStartWhateverItsEasing) {
  InGameCameraEffectView* view = camera_->EffectPresenter()->_view.get();
  for (int32_t easing : {0, 1, 2}) {
    auto clip = std::make_shared<CameraShakePlayableClip>();
    clip->_shakeWidthX = 0.2f;
    clip->_easingType = easing;
    // The preset and the curve are both filled in for every pass, so whichever easing the loop
    // picks has its data.
    clip->_presetEase = 3;
    clip->_animationCurveEase = engine::AnimationCurve::Linear(0, 1, 1, 0);
    // Read anew on each pass because the view keeps counting across the loop; the check is for a
    // rise of exactly one.
    const size_t before = view->ShakeCount();
    Play<CameraShakePlayableTrack>(clip);
    At(0.2);
    // A second frame inside the same clip: a shake started per frame would raise the count by two
    // here.
    At(0.3);
    EXPECT_EQ(view->ShakeCount(), before + 1) << easing;
    cinema_->StopTimeLine();
  }
}

// The sway moves the noise root on every frame of the clip and puts it back at its end.
TEST_F(DirectionPlayableCamera, PerlinNoiseSwaysEveryFrameAndResetsAtTheEnd) {
  auto clip = std::make_shared<CameraPerlinNoisePlayableClip>();
  clip->_cameraPosPerlinNoiseParam = PerlinNoiseParam(1, 2, 3, 10, 1, 1, 1, 1);
  clip->_cameraRotPerlinNoiseParam = PerlinNoiseParam(4, 5, 6, 10, 1, 1, 1, 1);
  engine::Transform* root = camera_->_perlinNoiseEffectRoot->transform();
  Play<CameraPerlinNoisePlayableTrack>(clip);
  // The samples at 0.25 and 0.3 are 0.15 s and 0.2 s into the clip. Comparing them shows that the
  // offset changes over time and is not set once.
  At(0.25);
  const engine::Vector3 a = root->localPosition();
  At(0.3);
  const engine::Vector3 b = root->localPosition();
  EXPECT_GT(a.sqrMagnitude(), 0.0f);
  EXPECT_NE(a, b);
  // 0.6 is past the clip's end at 0.5, so the pause hook has run.
  At(0.6);
  EXPECT_EQ(root->localPosition(), engine::Vector3::zero());
}

// A post-process centred on `PlayerParts` in a player's skill centres on the user's part, on
// `EnemyParts` on the target's; a second clip of the same type reuses the camera's component,
// which is disabled at each clip's end.
TEST_F(DirectionPlayableCamera, PostProcessCentresOnUserOrTargetAndReusesTheComponent) {
  struct Case {
    PostprocessingDefine::CenterType centre;
    Character3dInGameBasePresenter* unit;
  };
  // Same clip settings, different centre: the first case must resolve to the skill's user, the
  // second to its target.
  for (const Case& c : {Case{PostprocessingDefine::CenterType::PlayerParts, cinema_->SortiePlayers().at(1)},
                        Case{PostprocessingDefine::CenterType::EnemyParts, cinema_->SortieEnemies().at(1)}}) {
    auto clip = std::make_shared<CameraPostProcessPlayableClip>();
    clip->CenterType = static_cast<int32_t>(c.centre);
    clip->Part = static_cast<int32_t>(EmissionPoint::Body);
    Play<CameraPostProcessPlayableTrack>(clip);
    At(0.2);
    auto* blur = cinema_->MainCamera()->gameObject()->GetComponent<PostprocessingRadialBlur>();
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->enabled());
    engine::GameObject* part = c.unit->Parts()->GetParts(EmissionPoint::Body);
    ASSERT_NE(part, nullptr);
    const engine::Vector3 centre = blur->Parameter().generic.PosInWord;
    // Only x and z are compared with the part; the height is left unchecked.
    EXPECT_NEAR(centre.x, part->transform()->position().x, 1e-4f);
    EXPECT_NEAR(centre.z, part->transform()->position().z, 1e-4f);
    At(0.6);
    EXPECT_FALSE(blur->enabled());
    // The second pass gives this check its force: a component added per clip would make the count
    // 2.
    EXPECT_EQ(cinema_->MainCamera()->gameObject()->GetComponents<PostprocessingRadialBlur>().size(), 1u);
    cinema_->StopTimeLine();
  }
}

}  // namespace
}  // namespace Ludra
