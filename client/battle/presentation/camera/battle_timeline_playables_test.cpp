#include "client/battle/presentation/camera/battle_timeline_playables.h"

#include <gtest/gtest.h>

#include "client/sound/timeline/skill_timeline_asset_name.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {
namespace {

// The skill id after the player head, else after the enemy head; a head followed by anything
// but an integer gives 0 for that head.
TEST(BattlePresentationCamera, SkillIdComesFromTheTextAfterTheHead) {
  struct Case {
    const char* name;
    int32_t id;
  } cases[] = {
      {"skill_player_time_10023", 10023},
      {"skill_enemy_time_20031", 20031},
      {"prefix_skill_player_time_7", 7},
      {"skill_player_time_+42", 42},
      {"skill_player_time_10023_b", 0},
      {"skill_player_time_", 0},
      {"skill_player_time_cutin", 0},
      {"skill_player_time_0", 0},
      {"skill_player_time_99999999999", 0},  // beyond 32 bits
      {"skill_player_time_x skill_enemy_time_55", 55},
      {"skill_10023", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SkillTimelineAssetName::GetSkillIdFromAssetName(c.name), c.id) << c.name;
  EXPECT_EQ(SkillTimelineAssetName::GetParseSkillIdFormAssetName("od_time_-12", "od_time_"), -12);
}

// The skill sound track takes its id from the playing timeline's name through that parse, and its
// suffix from the clip.
TEST(BattlePresentationCamera, SkillSoundTrackReadsTheIdOfThePlayingTimeline) {
  engine::TestWorld w;
  struct Case {
    const char* timeline;
    int32_t id;
  } cases[] = {{"skill_enemy_time_20031", 20031}, {"skill_player_time_cutin", 0}};
  for (const auto& c : cases) {
    engine::GameObject* owner = engine::GameObject::Create("Director");
    owner->AddComponent<LudraCinemaDirector>()->playingTimelineName = c.timeline;
    auto track = std::make_shared<InGameTimelineSkillSEPlayableTrack>();
    InGameTimelineSkillSEPlayableClip clip;
    clip.InGameSkillSeSuffix = 2;
    engine::TimelineClip& tc = track->AddClip(std::make_shared<InGameTimelineSkillSEPlayableClip>(clip), 0, 1);
    engine::PlayableGraph graph = engine::PlayableGraph::Create("t");
    engine::ScriptPlayable<InGameTimelineSkillSEPlayableBehaviour> p(track->CreatePlayable(graph, owner, tc));
    ASSERT_NE(p.GetBehaviour(), nullptr);
    EXPECT_EQ(p.GetBehaviour()->InGameSkillSeId, c.id) << c.timeline;
    EXPECT_EQ(p.GetBehaviour()->InGameSeSuffix, 2);
    graph.Destroy();
  }
}

// The director's side of the overdrive configuration.
class RecordingPlacement : public engine::MonoBehaviour, public IOverdriveSingleTargetPlacement {
 public:
  void SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(bool disableOffset, bool isEnableRotationMatch) override {
    calls.push_back({disableOffset, isEnableRotationMatch});
  }
  std::vector<std::pair<bool, bool>> calls;
};

// The overdrive configuration clip, read from a timeline document, tells the owner's director
// once, in the frame its clip starts, with rotation matching on; it lasts 4 s and has no
// capabilities.
TEST(BattlePresentationCamera, OverdriveConfigurationTellsTheDirectorOnce) {
  engine::TestWorld w;
  RegisterBattleTimelineTypes();
  OverdriveConfigurationPlayableClip plainClip;
  EXPECT_EQ(plainClip.duration(), 4);
  EXPECT_EQ(plainClip.clipCaps(), engine::ClipCaps::None);

  auto timeline = engine::TimelineAsset::FromJson(R"({"format":"ludra-timeline","version":1,"name":"od_time_1","tracks":[
      {"type":"OverdriveConfigurationPlayableTrack","name":"Config","clips":[
        {"start":0.5,"duration":1,"asset":{"type":"OverdriveConfigurationPlayableClip",
          "DisableEnemyPostionOffsetWhenOverdriveAndSingleTarget":true}}]}]})");
  ASSERT_TRUE(timeline);
  engine::GameObject* owner = engine::GameObject::Create("CinemaDirector");
  auto* placement = owner->AddComponent<RecordingPlacement>();
  auto* director = owner->AddComponent<engine::PlayableDirector>();
  director->Play(timeline);
  w.Ticks(20);
  EXPECT_TRUE(placement->calls.empty());
  w.Ticks(20);
  ASSERT_EQ(placement->calls.size(), 1u);
  EXPECT_EQ(placement->calls[0], std::make_pair(true, true));
  // Paused and resumed inside the clip: still once.
  director->Pause();
  w.Tick();
  director->Resume();
  w.Ticks(40);
  EXPECT_EQ(placement->calls.size(), 1u);

  // An owner without a director: the clip plays and tells no one.
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->AddComponent<engine::PlayableDirector>()->Play(timeline);
  w.Ticks(40);
  EXPECT_EQ(placement->calls.size(), 1u);
}

// A blend list of (hold 1, blend 0.5), (hold 2, blend 0.25) and an entry without a camera lasts
// 3.75 s: the cut-in camera is on for that long after a play, follows and looks at the given
// objects, then calls back once and switches itself off; at 60 and 30 fps.
TEST(BattlePresentationCamera, CutinCameraRunsForTheBlendListAndSwitchesItselfOff) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    engine::TestWorld w;
    engine::Templates::Register("test/cutin_camera", [] {
      engine::GameObject* root = engine::GameObject::Create("CutinCameraWork");
      auto* player = root->AddComponent<CutinCameraWorkPlayer>();
      engine::GameObject* camera = engine::GameObject::Create("CutinCamera", root->transform());
      camera->AddComponent<engine::Camera>();
      engine::GameObject* list = engine::GameObject::Create("BlendList", root->transform());
      auto* blend = list->AddComponent<engine::BlendListCamera>();
      engine::GameObject* a = engine::GameObject::Create("A", list->transform());
      engine::GameObject* b = engine::GameObject::Create("B", list->transform());
      blend->instructions = {{a, 1, 0.5f}, {b, 2, 0.25f}, {nullptr, 5, 5}};
      player->_camera = camera;
      player->_cmBlendListCamera = blend;
      return root;
    });
    engine::GameObject* rig = engine::InstantiateTemplate("test/cutin_camera");
    auto* player = rig->GetComponent<CutinCameraWorkPlayer>();
    engine::GameObject* camera = player->_camera.get();
    engine::GameObject* list = player->_cmBlendListCamera->gameObject();
    EXPECT_FLOAT_EQ(player->_duration, 3.75f);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(list->activeSelf());

    engine::GameObject* follow = engine::GameObject::Create("Body");
    engine::GameObject* look = engine::GameObject::Create("Head");
    int finished = 0;
    player->Play(follow, look, [&] { ++finished; });
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(list->activeSelf());
    EXPECT_EQ(player->_cmBlendListCamera->follow.get(), follow->transform());
    EXPECT_EQ(player->_cmBlendListCamera->lookAt.get(), look->transform());
    int on = static_cast<int>(3.7 / dt);
    w.Ticks(on, dt);
    EXPECT_TRUE(camera->activeSelf()) << dt;
    EXPECT_EQ(finished, 0);
    w.Ticks(static_cast<int>(0.05 / dt) + 2, dt);
    EXPECT_FALSE(camera->activeSelf()) << dt;
    EXPECT_FALSE(list->activeSelf()) << dt;
    EXPECT_EQ(finished, 1);

    // Without a character the targets are cleared; the camera work still runs.
    player->Play(static_cast<Character3dBasePresenter*>(nullptr), nullptr);
    EXPECT_FALSE(player->_cmBlendListCamera->follow);
    EXPECT_FALSE(player->_cmBlendListCamera->lookAt);
    EXPECT_TRUE(camera->activeSelf());
    w.Ticks(static_cast<int>(3.75 / dt) + 2, dt);
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(finished, 1);
  }
}

// The overdrive camera plays clips on its animator and switches the animator.
TEST(BattlePresentationCamera, OverdriveCameraDrivesItsAnimator) {
  engine::TestWorld w;
  engine::GameObject* go = engine::GameObject::Create("OverdriveCamera");
  auto* animator = go->AddComponent<engine::Animator>();
  auto* presenter = go->AddComponent<OverdriveCameraPresenter>();
  presenter->_playableApiControllerBase = go->AddComponent<PlayableApiControllerBase>();
  presenter->Initialize(animator);
  auto clip = std::make_shared<engine::AnimationClip>("od_cam");
  clip->SetCurve("", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 2));
  presenter->Play(clip);
  EXPECT_TRUE(presenter->IsPlaying());
  w.Ticks(30);
  EXPECT_NEAR(go->transform()->localPosition().x, 1, 1e-3f);
  presenter->Stop();
  EXPECT_FALSE(presenter->IsPlaying());
  presenter->SetEnabledCamera(false);
  EXPECT_FALSE(animator->enabled());
  presenter->SetAnimatorUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
}  // namespace Ludra
