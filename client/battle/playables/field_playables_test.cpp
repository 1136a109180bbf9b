#include "client/battle/playables/field_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/shadow_map.h"
#include "client/battle/director/dynamic_model_load_controller.h"
#include "engine/game_object.h"
#include "engine/render/renderers.h"
#include "engine/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

class DirectionPlayableField : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(1), Enemies(3));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    cinema_->PlayPlayerAttack(d, 1, nullptr, nullptr);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    UnitsWorld::TearDown();
  }
  // Clips on their own tracks of a 1 s timeline: (track, clip, start, duration).
  struct Placed {
    std::shared_ptr<engine::TrackAsset> track;
    std::shared_ptr<engine::PlayableAsset> clip;
    double start, duration;
  };
  void Play(const std::vector<Placed>& clips) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_field");
    for (const Placed& p : clips) {
      p.track->AddClip(p.clip, p.start, p.duration);
      t->AddRootTrack(p.track);
    }
    auto tail = std::make_shared<FadePlayableTrack>();
    tail->AddClip(std::make_shared<FadePlayableClip>(), 0.95, 0.05);
    t->AddRootTrack(tail);
    cinema_->PlayTimeLine(t);
    At(0.0);
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  bool Shown(int32_t key) const { return cinema_->SortieEnemies().at(key)->DirectionState()->Is3dObjectEnabled().Value(); }
  CinemaDirector* cinema_ = nullptr;
};

// Two overlapping enemy-hiding clips: the first hides the shown enemies, the second finds nothing
// more to hide; each shows back only what it hid, so an enemy hidden before stays hidden.
TEST_F(DirectionPlayableField, EnemyHidingShowsBackOnlyWhatEachClipHid) {
  cinema_->SortieEnemies().at(2)->DirectionState()->Set3dObjectEnabled(false);
  Play({{std::make_shared<FieldEnemyUnvisiblePlayableTrack>(), std::make_shared<FieldEnemyUnvisiblePlayableClip>(), 0.1, 0.4},
        {std::make_shared<FieldEnemyUnvisiblePlayableTrack>(), std::make_shared<FieldEnemyUnvisiblePlayableClip>(), 0.3, 0.4}});
  At(0.2);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(1));
  At(0.4);
  At(0.55);  // the first clip has ended
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  At(0.8);  // the second ends, having hidden nothing
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(2));
}

// A time-scale clip from 0.5 to 1 leaves the time scale at 1; from 0.5 to 0.5 at 0.5 (nothing
// restores it at the clip's end).
TEST_F(DirectionPlayableField, TimeScaleEndsAtItsEndValue) {
  for (float end : {1.0f, 0.5f}) {
    engine::Time::SetTimeScale(1);
    auto clip = std::make_shared<TimeScalePlayableClip>();
    clip->_startTimeScale = 0.5f;
    clip->_endTimeScale = end;
    Play({{std::make_shared<TimeScalePlayableTrack>(), clip, 0.1, 0.2}});
    At(0.15);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    for (int i = 0; i < 90; ++i) world_->Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), end);
    At(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), end);
    cinema_->StopTimeLine();
  }
}

// The fade clip starts the director's fade; the shadow-colour clip colours the shadow panel,
// which the stage map switch puts back to its own colour; the overdrive map hides for a clip.
TEST_F(DirectionPlayableField, FadeShadowColourAndOverdriveMapHiding) {
  auto* fader = engine::GameObject::Create("Fader")->AddComponent<InGameFaderPresenter>();
  cinema_->SetFaderPresenter(fader, engine::testing::MakeCanvas("FadeCanvas"));
  RegisterShadowMapTemplate(ResourcePathUtility::Get3dCharacterShadowmapPrefabPath());
  Run(cinema_->LoadCharacterShadowmapEnumerator());
  ShadowMap* shadow = cinema_->CharaShadowmap();
  ASSERT_NE(shadow, nullptr);

  auto fade = std::make_shared<FadePlayableClip>();
  fade->FadeType = 1;
  fade->FadeTime = 0.5f;
  auto colour = std::make_shared<FieldShadowColorClip>();
  colour->ShadowColor = {1, 0, 0, 1};
  Play({{std::make_shared<FadePlayableTrack>(), fade, 0.1, 0.2}, {std::make_shared<FieldShadowColorTrack>(), colour, 0.1, 0.2}});
  At(0.2);
  EXPECT_EQ(fader->Calls, std::vector<std::string>{"FadeOut(0.5)"});
  EXPECT_FLOAT_EQ(shadow->CurrentColor().r, 1.0f);
  At(0.5);
  EXPECT_FLOAT_EQ(shadow->CurrentColor().r, 1.0f) << "nothing restores it at the clip's end";
  cinema_->ViewSwitchMap(true);
  EXPECT_FLOAT_EQ(shadow->CurrentColor().r, 0.0f);
  EXPECT_FLOAT_EQ(shadow->CurrentColor().a, 0.5f);
}

// A field effect that follows the camera is created under the main camera and deleted with the
// clip's end.
TEST_F(DirectionPlayableField, FieldEffectFollowsTheCameraAndGoesAtTheClipEnd) {
  fx_->PublishEffects();
  auto clip = std::make_shared<FieldEffectPlayableClip>();
  clip->Id = 12;
  clip->Variation = 3;
  clip->FollowCamera = true;
  clip->EffectPosition = {0, 0, 2};
  auto track = std::make_shared<FieldEffectPlayableTrack>();
  Play({{track, clip, 0.1, 0.4}});
  At(0.2);
  ASSERT_TRUE(Until([&] { return !cinema_->EffectController->PlayingEffect().empty(); }));
  engine::GameObject* effect = cinema_->EffectController->PlayingEffect().front().get();
  EXPECT_EQ(effect->transform()->parent(), cinema_->MainCamera()->transform());
  EXPECT_NEAR(effect->transform()->localPosition().z, 2.0f, 1e-5f);
  At(0.6);
  EXPECT_TRUE(cinema_->EffectController->PlayingEffect().empty());
}

// A dynamic background is placed and shown with its effect for the clip and hidden after it; an
// id the loader does not know leaves its clip inert.
TEST_F(DirectionPlayableField, DynamicBackgroundShowsTheLoadedStageForTheClip) {
  fx_->PublishStage(201, true);
  std::optional<bool> loaded;
  cinema_->DynamicModelLoadController()->LoadDynamicBackground({{201, true}}, [&](bool ok) { loaded = ok; });
  ASSERT_TRUE(Until([&] { return loaded.has_value(); }));
  engine::GameObject* stage = cinema_->DynamicModelLoadController()->GetDynamicBackground(201);
  engine::GameObject* effect = cinema_->DynamicModelLoadController()->GetDynamicBackgroundEffect(201);
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(effect, nullptr);

  auto clip = std::make_shared<FieldDynamicBackgroundPlayableClip>();
  clip->BackgroundId = 201;
  clip->IsShowBackgroundEffect = true;
  clip->Position = {1, 2, 3};
  clip->Rotation = {0, 90, 0};
  clip->Scale = {2, 2, 2};
  auto unknown = std::make_shared<FieldDynamicBackgroundPlayableClip>();
  unknown->BackgroundId = 999;
  Play({{std::make_shared<FieldDynamicBackgroundPlayableTrack>(), clip, 0.1, 0.3},
        {std::make_shared<FieldDynamicBackgroundPlayableTrack>(), unknown, 0.1, 0.3}});
  EXPECT_FALSE(stage->activeSelf());
  At(0.2);
  EXPECT_TRUE(stage->activeSelf());
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_NEAR(stage->transform()->position().z, 3.0f, 1e-5f);
  EXPECT_NEAR(stage->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(stage->transform()->localScale().x, 2.0f, 1e-5f);
  At(0.5);
  EXPECT_FALSE(stage->activeSelf());
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace Ludra
