#include "client/characters3d/playables/character_small_playables.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/units/units_test_world.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/characters3d/director/cinema_director.h"
#include "engine/render/renderers.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

using PSide = Presentation::UnitSideType;

class DirectionPlayableCharacter : public UnitsWorld {
 protected:
  void SetUp() override {
    UnitsWorld::SetUp();
    RegisterBattleCameraTemplates();
    cinema_ = engine::GameObject::Create("CinemaDirector")->AddComponent<CinemaDirector>();
    cinema_->_inGameUnitTransformInfo = info_;
    Run(cinema_->Initialize(uiCamera_, canvas_.CanvasRectTransform, engine::GameObject::Create("Root3d")->transform()));
    CreateStage(Players(1), Enemies(1));
    cinema_->RegistCharacter(presenter_->PlayerOrderDic(), presenter_->EnemyOrderDic());
    player_ = cinema_->SortiePlayers().at(0);
    InGameCommandDirectionData d;
    d.SetUseUnitIndex(0);
    d.SetUseUnitSideType(PSide::Player);
    d.SetTargetUnitIndexList({0});
    d.SetTargetUnitSideType(PSide::Enemy);
    cinema_->PlayPlayerAttack(d, 1, nullptr, nullptr);
  }
  // Clips on tracks of group "Player1" of a 1 s timeline.
  void Play(const std::vector<std::pair<std::shared_ptr<engine::TrackAsset>, std::shared_ptr<engine::PlayableAsset>>>& clips) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("ing_test_character");
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName("Player1");
    for (const auto& [track, clip] : clips) {
      track->AddClip(clip, 0.1, 0.4);
      g->AddChild(track);
    }
    t->AddRootTrack(g);
    auto tail = std::make_shared<Character3dShadowCastTrack>();
    tail->AddClip(std::make_shared<Character3dShadowCastClip>(), 0.95, 0.05);
    t->AddRootTrack(tail);
    cinema_->PlayTimeLine(t);
    At(0.0);
  }
  void At(double time) {
    cinema_->_playableDirector->SetTime(time);
    cinema_->_playableDirector->Evaluate();
  }
  // Whether the unit's shaded meshes cast shadows (none of them switched off).
  bool CastsShadow() const {
    for (auto* r : player_->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
      if (r->shadowCastingMode == engine::ShadowCastingMode::Off) return false;
    return true;
  }
  CinemaDirector* cinema_ = nullptr;
  Character3dInGameBasePresenter* player_ = nullptr;
};

// An immediate face clip puts its face back every frame (a face set between frames is replaced);
// the playable's end returns the face to the default. The shadow-cast clip switches the unit's
// shadow; the animation clip sets the end-of-motion pause.
TEST_F(DirectionPlayableCharacter, FaceIsReappliedEveryFrameShadowAndMotionPauseAreSet) {
  auto face = std::make_shared<Character3dFacePlayableClip>();
  face->FaceType = static_cast<int32_t>(FaceType::F02_Attack);
  auto shadow = std::make_shared<Character3dShadowCastClip>();
  shadow->_shadowCastEnabled = false;
  auto motion = std::make_shared<Character3dClipAnimationPlayableClip>();
  motion->AnimationClip = std::make_shared<engine::AnimationClip>();
  motion->AnimationClip->SetLength(0.4f);
  motion->IsEndMotionPause = true;
  player_->SetShadowCastEnabled(true);
  ASSERT_TRUE(CastsShadow());
  Play({{std::make_shared<Character3dFacePlayableTrack>(), face},
        {std::make_shared<Character3dShadowCastTrack>(), shadow},
        {std::make_shared<Character3dClipAnimationPlayableTrack>(), motion}});
  At(0.2);
  EXPECT_EQ(player_->CurrentFace(), FaceType::F02_Attack);
  EXPECT_FALSE(CastsShadow());
  EXPECT_TRUE(player_->IsEndMotionPause());
  player_->ChangeFace(FaceType::F01_CloseEye);
  At(0.3);
  EXPECT_EQ(player_->CurrentFace(), FaceType::F02_Attack);
  At(0.6);
  cinema_->StopTimeLine();
  EXPECT_EQ(player_->CurrentFace(), FaceType::F00_Default);
}

// A gradual face clip reads its blend curve from the timeline document (keys, tangents, wraps).
TEST_F(DirectionPlayableCharacter, AGradualFaceClipReadsItsBlendCurveFromTheDocument) {
  RegisterCharacterSmallPlayableTypes();
  std::string error;
  auto t = engine::TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"ing_test_face","tracks":[
    {"type":"Character3dFacePlayableTrack","name":"Face","clips":[{"start":0,"duration":1,"asset":{
      "type":"Character3dFacePlayableClip","FaceChangeMode":1,"FaceType":2,"ExtendFaceType":3,
      "FaceBlendCurve":{"keys":[{"time":0,"value":0,"inTangent":1,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":1}],
                        "postWrapMode":2}}}]}]})",
                                           &error);
  ASSERT_TRUE(t) << error;
  ASSERT_EQ(t->GetRootTracks().size(), 1u);
  ASSERT_EQ(t->GetRootTracks()[0]->clips().size(), 1u);
  auto* clip = dynamic_cast<const Character3dFacePlayableClip*>(t->GetRootTracks()[0]->clips()[0].asset.get());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->ExtendFaceType, 3);
  const engine::AnimationCurve curve = clip->FaceBlendCurve.ToCurve();
  ASSERT_EQ(curve.length(), 2);
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, 1e-5f);
  EXPECT_EQ(curve.postWrapMode(), engine::WrapMode::Loop);
}

// A character timeline on the battle unit itself (its own director as the owner): the
// character family's shadow-cast clip switches the unit's shadow at the clip's start, for each
// value of the clip; before the clip nothing changes.
TEST_F(DirectionPlayableCharacter, TheCharacterFamilysShadowCastSwitchesABattleUnitsShadow) {
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    player_->SetShadowCastEnabled(!enabled);
    auto* owner = player_->gameObject();
    auto* director = owner->GetComponent<engine::PlayableDirector>();
    if (!director) director = owner->AddComponent<engine::PlayableDirector>();
    auto t = std::make_shared<engine::TimelineAsset>();
    t->SetName("md_test_shadow");
    auto clip = std::make_shared<Character3dMotionShadowCastClip>();
    clip->_shadowCastEnabled = enabled;
    auto track = std::make_shared<Character3dMotionShadowCastTrack>();
    track->AddClip(clip, 0.2, 0.3);
    t->AddRootTrack(track);
    director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
    director->Play(t, engine::DirectorWrapMode::Hold);
    director->SetTime(0.1);
    director->Evaluate();
    EXPECT_EQ(CastsShadow(), !enabled) << "before the clip";
    director->SetTime(0.3);
    director->Evaluate();
    EXPECT_EQ(CastsShadow(), enabled) << "inside the clip";
    director->Stop();
  }
}

}  // namespace
}  // namespace Ludra
