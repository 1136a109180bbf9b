#include <gtest/gtest.h>

#include <sstream>

#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/test_world.h"
#include "engine/ui/ui_query.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(const std::string& name, Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 10;
  ps->emission.rateOverTime = 0;
  return ps;
}

}  // namespace

TEST(EngineParticlesEmission, RateCountsAndTimePerFrameAt30And60Fps) {
  struct Case {
    int fps;
    int frame;
    int count;
  };
  // Rate 10 per second: one particle every sixth frame at 60 fps, every third at 30 fps.
  const Case cases[] = {{60, 1, 0},   {60, 5, 0}, {60, 6, 1}, {60, 11, 1},  {60, 12, 2}, {60, 60, 10},
                        {60, 61, 10}, {30, 2, 0}, {30, 3, 1}, {30, 30, 10}, {30, 31, 10}};
  for (int fps : {60, 30}) {
    TestWorld w;
    ParticleSystem* ps = MakeSystem("Rate");
    ps->emission.rateOverTime = 10;
    const double dt = 1.0 / fps;
    int frame = 0;
    for (const auto& c : cases) {
      if (c.fps != fps) continue;
      while (frame < c.frame) {
        w.Tick(dt);
        ++frame;
      }
      EXPECT_EQ(ps->particleCount(), c.count) << fps << " fps, frame " << frame;
      // Looping with the default duration of 5 s: the time is the frames so far.
      EXPECT_NEAR(ps->time(), frame * dt, 1e-5) << fps << " fps, frame " << frame;
    }
  }
}

TEST(EngineParticlesEmission, BurstsLifetimesAndTheNonLoopingEnd) {
  for (int fps : {60, 30}) {
    TestWorld w;
    ParticleSystem* ps = MakeSystem("Burst");
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {{0, 5, 1, 0.01f}, {0.5f, 3, 2, 0.25f}};  // at 0; at 0.5 and 0.75
    const double dt = 1.0 / fps;
    const int perSecond = fps;
    std::vector<int> counts;
    std::vector<bool> alive;
    for (int f = 1; f <= perSecond * 2; ++f) {
      w.Tick(dt);
      counts.push_back(ps->particleCount());
      alive.push_back(ps->IsAlive());
    }
    auto at = [&](double seconds) { return counts[static_cast<size_t>(seconds * perSecond) - 1]; };
    const int half = perSecond / 2, quarter = perSecond / 4;
    EXPECT_EQ(counts[0], 5) << fps;
    EXPECT_EQ(counts[static_cast<size_t>(half - 1)], 5) << fps;  // frame n/2: the first five still live
    // In the frame starting at 0.5 s the first five end and the second burst fires.
    EXPECT_EQ(counts[static_cast<size_t>(half)], 3) << fps;
    EXPECT_EQ(counts[static_cast<size_t>(half + quarter)], 6) << fps;  // the repeat at 0.75 s
    EXPECT_EQ(at(1.0), 6) << fps;
    EXPECT_FALSE(ps->isEmitting()) << fps;                        // the duration is over
    EXPECT_EQ(counts[static_cast<size_t>(perSecond)], 3) << fps;  // the 0.5 s burst has ended
    // The last particle (born at 0.75 s) dies at 1.25 s: then the system is stopped.
    const size_t last = static_cast<size_t>(perSecond + quarter);
    EXPECT_EQ(counts[last - 1], 3) << fps;
    EXPECT_EQ(counts[last], 0) << fps;
    EXPECT_TRUE(alive[last - 1]) << fps;
    EXPECT_FALSE(alive[last]) << fps;
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FLOAT_EQ(ps->time(), 0);
  }
}

TEST(EngineParticlesEmission, LoopingBurstsFireOncePerLoop) {
  for (int fps : {60, 30}) {
    TestWorld w;
    ParticleSystem* ps = MakeSystem("Loop");
    ps->main.duration = 0.5f;
    ps->emission.bursts = {{0, 2, 1, 0.01f}, {0.25f, 1, 1, 0.01f}};
    const int half = fps / 2;
    w.Ticks(half - 1, 1.0 / fps);
    EXPECT_EQ(ps->particleCount(), 3) << fps;
    w.Tick(1.0 / fps);  // the loop's end: the time wraps to 0
    EXPECT_NEAR(ps->time(), 0, 1e-5) << fps;
    EXPECT_EQ(ps->particleCount(), 3) << fps;
    w.Tick(1.0 / fps);  // the burst at 0 of the second loop
    EXPECT_EQ(ps->particleCount(), 5) << fps;
    w.Ticks(half * 3, 1.0 / fps);
    EXPECT_EQ(ps->particleCount(), 14) << fps;  // four whole loops of three, and the fifth begun with two
    EXPECT_TRUE(ps->isEmitting());
  }
}

TEST(EngineParticlesControl, PauseStopClearAndSimulate) {
  TestWorld w;
  ParticleSystem* ps = MakeSystem("Ctl");
  ps->emission.rateOverTime = 60;  // one per frame at 60 fps
  w.Ticks(10);
  ASSERT_EQ(ps->particleCount(), 10);
  // Pause holds count and time; play resumes from there.
  ps->Pause();
  float t = ps->time();
  w.Ticks(5);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FLOAT_EQ(ps->time(), t);
  EXPECT_TRUE(ps->IsAlive());
  ps->Play();
  w.Tick();
  EXPECT_EQ(ps->particleCount(), 11);
  EXPECT_NEAR(ps->time(), 11 / 60.0, 1e-5);

  // Stop emitting: the live particles run out (lifetime 10 s), nothing new is made.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  w.Ticks(3);
  EXPECT_EQ(ps->particleCount(), 11);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_FALSE(ps->isStopped());
  // Stop with clear: nothing left, stopped at once.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());

  // Simulate from a fresh start leaves the system paused at that time; without restart it
  // goes on from there.
  ps->Simulate(0.5f);
  EXPECT_TRUE(ps->isPaused());
  EXPECT_NEAR(ps->time(), 0.5f, 1e-5);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Simulate(0.25f, true, false);
  EXPECT_NEAR(ps->time(), 0.75f, 1e-5);
  EXPECT_EQ(ps->particleCount(), 45);
  ps->Simulate(0, true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0);
  ps->Clear();
  ps->Play();
  w.Tick();
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST(EngineParticlesControl, ChildrenFollowTheParent) {
  TestWorld w;
  ParticleSystem* parent = MakeSystem("Effect");
  ParticleSystem* child = MakeSystem("Sparks", parent->transform());
  parent->emission.rateOverTime = 0;
  child->emission.rateOverTime = 60;
  w.Ticks(3);
  EXPECT_TRUE(parent->IsAlive());
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->isStopped());
  EXPECT_FALSE(parent->IsAlive());
  parent->Play(false);
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(child->isStopped());
  parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  w.Ticks(2);
  EXPECT_EQ(child->particleCount(), 2);
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_TRUE(parent->IsAlive(false));  // emitting, though it holds no particle
  parent->Pause();
  EXPECT_TRUE(child->isPaused());
}

TEST(EngineParticlesMotion, WorldAndLocalSpaceWhenTheEmitterMoves) {
  TestWorld w;
  ParticleSystem* local = MakeSystem("Local");
  ParticleSystem* world = MakeSystem("World");
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->main.startSpeed = 6;
    ps->transform()->SetPosition({10, 0, 0});
    ps->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
    ps->Emit(1);
  }
  w.Ticks(2, 0.25);  // moves 3 along the emitter's forward
  for (ParticleSystem* ps : {local, world}) ps->transform()->SetPosition({20, 0, 0});
  std::vector<Particle> buf(1);
  ASSERT_EQ(local->GetParticles(buf), 1);
  EXPECT_NEAR(buf[0].position.z, 3, 1e-5f);  // local: along its own forward
  Vector3 lw = local->transform()->TransformPoint(buf[0].position);
  EXPECT_NEAR(lw.x, 23, 1e-4f);  // carried along with the emitter
  ASSERT_EQ(world->GetParticles(buf), 1);
  EXPECT_NEAR(buf[0].position.x, 13, 1e-4f);  // world: stays where it flew
  EXPECT_NEAR(buf[0].velocity.x, 6, 1e-4f);
  // The renderer's bounds follow the live particles.
  auto* r = world->gameObject()->AddComponent<ParticleSystemRenderer>();
  EXPECT_NEAR(r->bounds().center.x, 13, 1e-4f);
}

TEST(EngineParticlesMotion, FirstParticleRotationRoundTrip) {
  TestWorld w;
  ParticleSystem* ps = MakeSystem("Ring");
  ps->main.startRotation = 15;
  ps->Simulate(0, true, true);
  ps->Play();
  ps->Emit(3);
  std::vector<Particle> one(1);
  ASSERT_EQ(ps->GetParticles(one), 1);
  EXPECT_FLOAT_EQ(one[0].rotation, 15);
  one[0].rotation = 270;
  ps->SetParticles(one.data(), 1);
  EXPECT_EQ(ps->particleCount(), 1);  // writing back one particle keeps one
  w.Tick();
  ASSERT_EQ(ps->GetParticles(one), 1);
  EXPECT_FLOAT_EQ(one[0].rotation, 270);
}

TEST(EngineParticlesMotion, DeterministicStartValuesAndPlayOnAwakeOff) {
  TestWorld w;
  auto run = [&](uint32_t seed) {
    ParticleSystem* ps = MakeSystem("Seeded");
    ps->randomSeed = seed;
    ps->main.startLifetime = MinMaxCurve(1, 3);
    ps->Emit(4);
    std::vector<Particle> b(4);
    ps->GetParticles(b);
    std::vector<float> out;
    for (const auto& p : b) {
      EXPECT_GE(p.startLifetime, 1);
      EXPECT_LE(p.startLifetime, 3);
      out.push_back(p.startLifetime);
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
  ParticleSystem* off = MakeSystem("Off");
  off->main.playOnAwake = false;
  off->emission.rateOverTime = 60;
  w.Tick();
  EXPECT_TRUE(off->isStopped());
  EXPECT_EQ(off->particleCount(), 0);
}

TEST(EngineParticlesTrail, KeepsTheLastSecondsOfPositions) {
  TestWorld w;
  GameObject* g = GameObject::Create("Comet");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.1f;
  for (int f = 1; f <= 60; ++f) {
    g->transform()->SetPosition({static_cast<float>(f), 0, 0});
    w.Tick();
  }
  // Points of the last 0.5 s (31 frames: the oldest is exactly 0.5 s old).
  EXPECT_EQ(trail->positionCount(), 31);
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 30);
  EXPECT_FLOAT_EQ(trail->GetPosition(30).x, 60);
  // Standing still adds nothing; the trail then runs out.
  w.Ticks(40);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->autodestruct = true;
  g->transform()->SetPosition({0, 0, 0});
  w.Tick();
  EXPECT_EQ(trail->positionCount(), 1);
  w.Ticks(40);
  EXPECT_EQ(w.Find("Comet"), nullptr);
}

TEST(EngineParticlesDump, DescribesSystems) {
  TestWorld w;
  ParticleSystem* ps = MakeSystem("Fx");
  ps->emission.rateOverTime = 60;
  w.Ticks(25, 1.0 / 60);
  std::ostringstream out;
  DumpUiTree(out);
  EXPECT_NE(out.str().find("Fx ParticleSystem(playing t=0.42 n=25)"), std::string::npos) << out.str();
}
