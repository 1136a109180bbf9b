#include <gtest/gtest.h>

#include <memory>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace engine {
namespace {

struct Counts {
  int fixed = 0;
  int update = 0;
  std::vector<std::string> order;
  std::vector<float> fixed_deltas;
};

class Stepper : public MonoBehaviour {
 public:
  Counts* c = nullptr;
  void FixedUpdate() override {
    ++c->fixed;
    c->order.push_back("fixed");
    c->fixed_deltas.push_back(Time::deltaTime());
  }
  void Update() override {
    ++c->update;
    c->order.push_back("update");
  }
};

Stepper* AddStepper(Counts& c, const std::string& name = "s") {
  auto* s = GameObject::Create(name)->AddComponent<Stepper>();
  s->c = &c;
  return s;
}

TEST(FixedStep, SixtyFramesOfOneSixtiethRunFiftyStepsInAFixedPattern) {
  TestWorld w;
  Counts c;
  AddStepper(c);
  ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  // Steps of 0.02 s fall due at 0.02, 0.04, ...; frames end at n/60 s, so every six frames
  // (0.1 s) hold five steps: none in the first, one in each of the next five.
  std::vector<int> per_frame;
  for (int f = 0; f < 60; ++f) {
    const int before = c.fixed;
    w.Tick(1.0 / 60.0);
    per_frame.push_back(c.fixed - before);
  }
  std::vector<int> expected;
  for (int k = 0; k < 10; ++k) expected.insert(expected.end(), {0, 1, 1, 1, 1, 1});
  EXPECT_EQ(per_frame, expected);
  EXPECT_EQ(c.fixed, 50);
  EXPECT_EQ(c.update, 60);
  EXPECT_NEAR(Time::fixedTimeAsDouble(), 1.0, 1e-6);
  for (float d : c.fixed_deltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);  // outside the pass: the frame's step
}

TEST(FixedStep, PassesRunBeforeUpdateAsOftenAsTheFrameAsks) {
  {
    TestWorld w;
    Counts c;
    AddStepper(c);
    w.Tick(0.001);  // Start; no step is due yet
    c = {};
    w.Tick(0.1);  // five steps in one long frame, then one Update
    EXPECT_EQ(c.order, (std::vector<std::string>{"fixed", "fixed", "fixed", "fixed", "fixed", "update"}));
  }
  struct Case {
    float scale, fixed_step;
    double dt;
    int frames, steps;
  };
  const Case cases[] = {
      {1.0f, 0.02f, 1.0 / 30, 30, 50},   // 30 fps: one or two per frame
      {0.5f, 0.02f, 1.0 / 60, 60, 25},   // scaled time drives the steps
      {0.0f, 0.02f, 1.0 / 60, 60, 0},    // paused: none
      {1.0f, 0.01f, 1.0 / 60, 60, 100},  // a smaller step
      {1.0f, 0.02f, 1.0, 3, 50},         // a long frame is cut to the maximum delta (1/3 s)
  };
  for (const Case& k : cases) {
    TestWorld w2;
    Counts c2;
    AddStepper(c2);
    Time::SetTimeScale(k.scale);
    Time::SetFixedDeltaTime(k.fixed_step);
    for (int f = 0; f < k.frames; ++f) w2.Tick(k.dt);
    EXPECT_EQ(c2.fixed, k.steps) << "scale " << k.scale << " step " << k.fixed_step << " dt " << k.dt;
  }
}

TEST(FixedStep, HooksRunInEveryPassAndStepRefusesNonPositive) {
  TestWorld w;
  int hooks = 0;
  w.engine().AddFrameHook(FramePhase::FixedUpdate, [&] {
    EXPECT_TRUE(Time::inFixedTimeStep());
    ++hooks;
  });
  Time::SetFixedDeltaTime(0);
  Time::SetFixedDeltaTime(-1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  w.Ticks(6);
  EXPECT_EQ(hooks, 5);
  EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST(DelayedDestroy, GoesAtTheEndOfTheFrameInWhichTheDelayRunsOut) {
  TestWorld w;
  Counts c;
  Stepper* s = AddStepper(c, "doomed");
  Ref<GameObject> g(s->gameObject());
  w.Tick();                        // frame 1 ends at 1/60 s
  Object::Destroy(g.get(), 0.5f);  // due at 1/60 + 0.5 = 31/60 s
  for (int frame = 2; frame <= 30; ++frame) {
    w.Tick();
    ASSERT_TRUE(g) << "frame " << frame;
  }
  const int updates = c.update;
  w.Tick();  // frame 31: it still updates, then goes at the end of the frame
  EXPECT_EQ(c.update, updates + 1);
  EXPECT_FALSE(g);
}

TEST(DelayedDestroy, FollowsScaledTimeAndSurvivesEarlierDestruction) {
  TestWorld w;
  Ref<GameObject> slow(GameObject::Create("slow"));
  Ref<GameObject> gone(GameObject::Create("gone"));
  Ref<GameObject> now(GameObject::Create("now"));
  Time::SetTimeScale(0.5f);
  Object::Destroy(slow.get(), 0.1f);  // 0.1 s of scaled time: 12 frames at half speed
  Object::Destroy(gone.get(), 0.1f);
  Object::Destroy(now.get(), 0.0f);  // as a plain Destroy: end of this frame
  Object::DestroyImmediate(gone.get());
  w.Tick();
  EXPECT_FALSE(now);
  EXPECT_TRUE(slow);
  w.Ticks(10);
  EXPECT_TRUE(slow);
  w.Ticks(1);
  EXPECT_FALSE(slow);
}

class Marker : public MonoBehaviour {};

TEST(FindObjects, ActiveOnlyOrWithInactiveInHierarchyOrderAcrossScenes) {
  TestWorld w;
  GameObject* a = GameObject::Create("a");
  auto* ma = a->AddComponent<Marker>();
  GameObject* hidden = GameObject::Create("hidden", a->transform());
  auto* mh = hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  GameObject* b = GameObject::Create("b");
  auto* mb = b->AddComponent<Marker>();
  mb->SetEnabled(false);  // a disabled behaviour on an active object still counts
  GameObject* keep = GameObject::Create("keep");
  auto* mk = keep->AddComponent<Marker>();
  SceneManager::DontDestroyOnLoad(keep);
  Templates::Register("T/Marked", [] {
    GameObject* t = GameObject::Create("tmpl");
    t->AddComponent<Marker>();
    return t;
  });
  ASSERT_NE(Resources::LoadTemplate("T/Marked"), nullptr);  // a template asset is no scene object

  EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{ma, mb, mk}));
  EXPECT_EQ(FindObjectsOfType<Marker>(true), (std::vector<Marker*>{ma, mh, mb, mk}));
  EXPECT_EQ(FindObjectOfType<Marker>(), ma);
  EXPECT_EQ(FindObjectsOfType<Transform>().size(), 3u);  // a, b, keep
  a->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Marker>(), mb);
}

TEST(DeviceFacts, DefaultsSettableAndFreshEachRun) {
  {
    TestWorld w;
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1920, 1080}));
    Screen::SetResolution(1280, 720, false);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));  // follows the resolution until set
    EXPECT_EQ(Display::main().renderingWidth, 1280);

    Application::SetIsEditor(true);
    Screen::SetDpi(440);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetSafeArea({0, 34, 1280, 652});
    SystemInfo::Facts f;
    f.deviceModel = "Pixel 7";
    f.operatingSystem = "Android OS 14 / API-34";
    f.systemMemorySize = 7800;
    f.graphicsDeviceName = "Mali-G710";
    SystemInfo::SetFacts(f);
    Display d;
    d.systemWidth = 2400;
    d.systemHeight = 1080;
    Display::SetDisplays({d, d});
    EXPECT_TRUE(Application::isEditor());
    EXPECT_FLOAT_EQ(Screen::dpi(), 440.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 34, 1280, 652}));
    EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
    EXPECT_EQ(SystemInfo::systemMemorySize(), 7800);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Mali-G710");
    EXPECT_EQ(Display::displays().size(), 2u);
    EXPECT_EQ(Display::main().systemWidth, 2400);
  }
  TestWorld w;
  EXPECT_FALSE(Application::isEditor());
  EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
  EXPECT_EQ(SystemInfo::deviceModel(), SystemInfo::Facts{}.deviceModel);
  EXPECT_EQ(Display::displays().size(), 1u);
}

// A real clock that stands still while the frames run: what a frame measures comes from it.
class StillClock : public MonotonicClock {
 public:
  double Now() const override { return 100.0; }
};

TEST(FramesWithoutWaiting, EachFrameIsASixtiethOfGameTimeWhileTheClockStaysReal) {
  for (bool without_waiting : {true, false}) {
    EngineOptions options;
    options.clock = std::make_shared<StillClock>();
    options.frames_without_waiting = without_waiting;
    Engine eng(options);
    const int frames = without_waiting ? 121 : 5;
    eng.RunRealtime(frames, 0, false);
    EXPECT_EQ(Time::frameCount(), frames);
    EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), 0.0) << "the clock did not move";
    if (without_waiting) {
      // The first frame has no frame before it; each after it steps a 60th of a second.
      EXPECT_NEAR(Time::unscaledTimeAsDouble(), 2.0, 1e-9);
      EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
    } else {
      EXPECT_EQ(Time::unscaledTimeAsDouble(), 0.0) << "a waiting frame measures the real clock";
    }
  }
}

// A frame that took half a second of the clock: without waiting it counts the real time it took;
// with a fixed step it is one step of game time while the clock stays real.
TEST(FramesWithoutWaiting, ASlowFrameCountsTheRealTimeItTookOrOneFixedStep) {
  struct SetClock : MonotonicClock {
    double now = 100.0;
    double Now() const override { return now; }
  };
  struct Case {
    bool fixed;
    float slowDelta;
    double timeAfter;
  };
  for (const Case& c : {Case{false, 0.5f, 0.5 + 1.0 / 60}, Case{true, 1.0f / 60, 2.0 / 60}}) {
    SCOPED_TRACE(c.fixed ? "fixed step" : "real time");
    auto clock = std::make_shared<SetClock>();
    EngineOptions options;
    options.clock = clock;
    options.frames_without_waiting = true;
    options.fixed_frame_step = c.fixed;
    Engine eng(options);
    eng.RunFrame();  // the first frame
    clock->now = 100.5;
    eng.RunFrame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.slowDelta) << "half a second went by";
    if (c.fixed) {
      EXPECT_FLOAT_EQ(Time::deltaTime(), c.slowDelta);
    }
    eng.RunFrame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60) << "no time went by: one step";
    EXPECT_NEAR(Time::unscaledTimeAsDouble(), c.timeAfter, 1e-9);
    if (c.fixed) {
      EXPECT_NEAR(Time::timeAsDouble(), c.timeAfter, 1e-6);
      EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 0.5, 1e-9) << "the clock stays real";
    }
  }
}

TEST(FramesWithoutWaiting, FramesKeepTheRealPaceWhileWorkBesideThemIsUnderWay) {
  // Asked after each frame: six frames with work under way take at least five 60ths of a second
  // of real time; once it has ended, the frames go on without waiting.
  auto clock = std::make_shared<SteadyClock>();
  int asked = 0;
  EngineOptions options;
  options.clock = clock;
  options.frames_without_waiting = true;
  options.real_pace_while = [&asked] { return ++asked <= 6; };
  Engine eng(options);
  const double start = clock->Now();
  eng.RunRealtime(6, 0, false);
  EXPECT_GE(clock->Now() - start, 5.0 / 60) << "the frames waited for the real pace";
  EXPECT_EQ(asked, 5) << "asked after each frame but the last";
  eng.RunRealtime(121, 0, false);
  EXPECT_EQ(asked, 125);
  EXPECT_EQ(Time::frameCount(), 127);
}

}  // namespace
}  // namespace engine
