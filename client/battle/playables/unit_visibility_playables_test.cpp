#include <gtest/gtest.h>

#include "client/battle/playables/unit_visibility_playables.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"

using namespace Ludra;

namespace {
struct FakeUnit : ICharacter3dDirectionUnit {
  bool dead = false, inDirection = true;
  std::vector<std::string> calls;
  bool IsDead() const override { return dead; }
  bool IsPlayDirection() const override { return inDirection; }
  void Set3dObjectEnabled(bool on) override { calls.push_back(on ? "show" : "hide"); }
  void SuspendChargeEffec() override { calls.push_back("suspend"); }
  void SetScenePositionAndEuler(const engine::Vector3& p, const engine::Vector3& e) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "pose %g,%g,%g %g,%g,%g", p.x, p.y, p.z, e.x, e.y, e.z);
    calls.push_back(buf);
  }
  void SetShadowCastEnabled(bool on) override { calls.push_back(on ? "shadow on" : "shadow off"); }
};
// The director: binds "Player1" to its unit, counts what it was asked.
class FakeDirector : public engine::MonoBehaviour, public ICharacter3dTrackBinder {
 public:
  FakeUnit* unit = nullptr;
  int32_t mode = 0;
  std::vector<std::string> asked;
  ICharacter3dDirectionUnit* BindTrackUnit(const std::string& group, Presentation::UnitSideType) override {
    asked.push_back(group);
    return unit;
  }
  int32_t PlayingDirectorMode() const override { return mode; }
};

class CutscenePlayables : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("Cinema");
    fake = go->AddComponent<FakeDirector>();
    fake->unit = &unit;
    director = go->AddComponent<engine::PlayableDirector>();
    director->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
  }
  // One clip at [0.1, 0.3) on a track in group `group`, played through and past its end.
  void PlayThrough(std::shared_ptr<engine::TrackAsset> track, std::shared_ptr<engine::PlayableAsset> clip,
                   const std::string& group = "Player1") {
    auto t = std::make_shared<engine::TimelineAsset>();
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(group);
    track->AddClip(clip, 0.1, 0.2);
    g->AddChild(track);
    t->AddRootTrack(g);
    director->Play(t);
    for (double time : {0.0, 0.05, 0.15, 0.25, 0.4}) {
      director->SetTime(time);
      director->Evaluate();
      if (time == 0.05) {
        EXPECT_TRUE(unit.calls.empty()) << "before the clip";
      }
    }
  }
  FakeUnit unit;  // outlives the world, whose teardown destroys the playables bound to it
  engine::TestWorld world;
  FakeDirector* fake = nullptr;
  engine::PlayableDirector* director = nullptr;
};

TEST_F(CutscenePlayables, InvisibleHidesForTheClipAndSuspendsChargeOnlyInOverdrive) {
  struct Case {
    int32_t mode;
    bool dead, inDirection;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {0, false, true, {"hide", "show"}},              // an attack: charge effect untouched
      {1, false, true, {"hide", "show", "suspend"}},   // Overdrive
      {11, false, true, {"hide", "show", "suspend"}},  // OverdriveSingle
      {12, false, true, {"hide", "show", "suspend"}},  // OverdriveMulti
      {10, false, true, {"hide", "show"}},
      {0, true, true, {}},           // dead: left as it is
      {1, true, true, {"suspend"}},  // dead in an overdrive: only the charge effect
      {0, false, false, {}},         // not in the direction: not bound at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dead " << c.dead << " in " << c.inDirection);
    unit = FakeUnit{};
    unit.dead = c.dead;
    unit.inDirection = c.inDirection;
    fake->mode = c.mode;
    PlayThrough(std::make_shared<Character3dInvisiblePlayableTrack>(), std::make_shared<Character3dInvisiblePlayableClip>());
    EXPECT_EQ(unit.calls, c.calls);
    director->Stop();
  }
}

// The dynamic unit is shown at the clip's pose without a shadow, and hidden when the clip ends
// even though it was shown before.
TEST_F(CutscenePlayables, DynamicUnitLoadShowsAtPoseAndHidesAtEnd) {
  auto clip = std::make_shared<Character3dDynamicUnitLoadPlayableClip>();
  clip->Position = {1, 2, 3};
  clip->Rotation = {0, 90, 0};
  PlayThrough(std::make_shared<Character3dDynamicUnitLoadPlayableTrack>(), clip, "DynamicUnit1");
  EXPECT_EQ(unit.calls, (std::vector<std::string>{"show", "pose 1,2,3 0,90,0", "shadow off", "hide"}));
  EXPECT_EQ(fake->asked, std::vector<std::string>{"DynamicUnit1"});
}

// A group that names no unit binds nothing and the director is not asked.
TEST_F(CutscenePlayables, UnmatchedGroupBindsNothing) {
  PlayThrough(std::make_shared<Character3dInvisiblePlayableTrack>(), std::make_shared<Character3dInvisiblePlayableClip>(),
              "Camera");
  EXPECT_TRUE(unit.calls.empty());
  EXPECT_TRUE(fake->asked.empty());
}
}  // namespace

namespace {
// The binding is the playable's own: two directors playing one timeline asset each hide their
// own unit, never the unit the other bound.
TEST_F(CutscenePlayables, TwoGraphsOfOneAssetBindTheirOwnUnits) {
  FakeUnit other;
  auto* go2 = engine::GameObject::Create("Cinema2");
  auto* fake2 = go2->AddComponent<FakeDirector>();
  fake2->unit = &other;
  auto* director2 = go2->AddComponent<engine::PlayableDirector>();
  director2->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);

  auto t = std::make_shared<engine::TimelineAsset>();
  auto g = std::make_shared<engine::GroupTrack>();
  g->SetName("Enemy1");
  auto track = std::make_shared<Character3dInvisiblePlayableTrack>();
  track->AddClip(std::make_shared<Character3dInvisiblePlayableClip>(), 0.1, 0.2);
  g->AddChild(track);
  t->AddRootTrack(g);
  director->Play(t);
  director2->Play(t);
  for (auto* d : {director, director2}) {
    d->SetTime(0.15);
    d->Evaluate();
  }
  EXPECT_EQ(unit.calls, std::vector<std::string>{"hide"});
  EXPECT_EQ(other.calls, std::vector<std::string>{"hide"});
  director2->Stop();  // destroys its playables while `other` is alive
  EXPECT_EQ(unit.calls, std::vector<std::string>{"hide"});
  ASSERT_GE(other.calls.size(), 2u);  // stopping leaves the clip and destroys it: both show again
  for (size_t i = 1; i < other.calls.size(); ++i) EXPECT_EQ(other.calls[i], "show");
}
}  // namespace
