#include "client/battle/playables/character_small_playables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/testing/units_test_world.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/battle/playables/camera_playables.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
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

// A character track's unit index comes from its parent group through the owner's director: in a
// player attack an enemy group binds the target ("Enemy3" still gives target 0), a player group
// its own number; a track outside a direction's timeline gives the acting unit (-1).
TEST_F(DirectionPlayableCharacter, ATracksUnitIndexReadsItsGroupThroughTheOwnersDirector) {
  struct Case {
    const char* group;
    PSide side;
    bool withDirector;
    int32_t want;
  };
  const Case cases[] = {
      {"Enemy3", PSide::Enemy, true, 0},
      {"Player2", PSide::Player, true, 1},
      {"Player2", PSide::Player, false, -1},
  };
  for (const Case& c : cases) {
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(c.group);
    auto track = std::make_shared<Character3dFacePlayableTrack>();
    g->AddChild(track);
    engine::GameObject* owner = c.withDirector ? cinema_->gameObject() : engine::GameObject::Create("Elsewhere");
    EXPECT_EQ(track->GetUnitIndex(owner, UnitTrackNameTable::Entry{"", c.side}), c.want) << c.group;
  }
}

// Authoring the length of a clip from its animation: cut to milliseconds (1.23456 s -> 1.234 s);
// the shader parameter clips of both families leave a length of 0 alone, the animation and camera
// clips take it; a clip without an animation, or no timeline clip, changes nothing.
TEST(DirectionPlayableTrackLength, AnimationClipsCutTheirLengthToMilliseconds) {
  using Update = std::function<void(engine::TimelineClip*, std::shared_ptr<engine::AnimationClip>)>;
  const std::pair<const char*, Update> kinds[] = {
      {"animation clip",
       [](engine::TimelineClip* t, std::shared_ptr<engine::AnimationClip> a) {
         Character3dClipAnimationPlayableClip c;
         c.AnimationClip = std::move(a);
         c.UpdateTrackLength(t);
       }},
      {"shader parameter clip",
       [](engine::TimelineClip* t, std::shared_ptr<engine::AnimationClip> a) {
         Character3dSharderParamClipPlayableClip c;
         c._sharderParamClip = std::move(a);
         c.UpdateTrackLength(t);
       }},
      {"character shader parameter clip",
       [](engine::TimelineClip* t, std::shared_ptr<engine::AnimationClip> a) {
         Character3dMotionSharderParamClipPlayableClip c;
         c._sharderParamClip.asset = std::move(a);
         c.UpdateTrackLength(t);
       }},
      {"camera clip",
       [](engine::TimelineClip* t, std::shared_ptr<engine::AnimationClip> a) {
         CameraClipPlayableClip c;
         c.AnimationClip = std::move(a);
         c.UpdateTrackLength(t);
       }},
  };
  struct Case {
    const char* what;
    bool hasAnimation;
    float animationLength;
    double wantAnimation, wantShader;  // from a duration of 5
  };
  const Case cases[] = {
      {"1.23456 s", true, 1.23456f, 1.234, 1.234},
      {"0.9999 s", true, 0.9999f, 0.999, 0.999},
      {"length 0", true, 0.0f, 0.0, 5.0},
      {"no animation", false, 0.0f, 5.0, 5.0},
  };
  for (const auto& [kind, update] : kinds) {
    const bool shader = std::string(kind).find("shader") != std::string::npos;
    for (const Case& c : cases) {
      std::shared_ptr<engine::AnimationClip> animation;
      if (c.hasAnimation) {
        animation = std::make_shared<engine::AnimationClip>("anim");
        animation->SetLength(c.animationLength);
      }
      engine::TimelineClip timelineClip;
      timelineClip.duration = 5.0;
      update(&timelineClip, animation);
      EXPECT_DOUBLE_EQ(timelineClip.duration, shader ? c.wantShader : c.wantAnimation) << kind << ", " << c.what;
      update(nullptr, animation);  // no timeline clip: nothing to set
    }
  }
}

}  // namespace
}  // namespace Ludra
