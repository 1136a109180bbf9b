/*
 * Runs a small world frame by frame and checks which behaviour hooks run and in what order. The
 * recording behaviours append to one shared list, g_events, so the order is visible across objects
 * and not just within one. Tests set up objects, clear the list to drop the set-up entries, tick,
 * and compare the list with the expected one. Callbacks placed in on_update make changes in the
 * middle of an update pass. Further tests cover templates and clones, exceptions in a hook, and
 * messages sent from another thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace engine {
namespace {

std::vector<std::string> g_events;

// Logs each hook as tag_name plus the hook's name. on_update runs after the Update entry has been
// pushed, so whatever the callback triggers is listed behind that entry.
class Recorder : public MonoBehaviour {
 public:
  std::string tag_name = "r";
  std::function<void()> on_update;
  void Awake() override { g_events.push_back(tag_name + ".Awake"); }
  void OnEnable() override { g_events.push_back(tag_name + ".OnEnable"); }
  void Start() override { g_events.push_back(tag_name + ".Start"); }
  void Update() override {
    g_events.push_back(tag_name + ".Update");
    if (on_update) on_update();
  }
  void LateUpdate() override { g_events.push_back(tag_name + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(tag_name + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(tag_name + ".OnDestroy"); }
  void OnApplicationQuit() override { g_events.push_back(tag_name + ".Quit"); }
  void OnApplicationPause(bool p) override { g_events.push_back(tag_name + (p ? ".Pause" : ".Resume")); }
};

// On an active object the first Awake and OnEnable are therefore logged under the default "r". On
// an inactive one they wait for activation and appear under the given name.
Recorder* Add(GameObject* g, const std::string& name) {
  // Awake runs inside AddComponent, before the name is set: name the object instead.
  auto* r = g->AddComponent<Recorder>();
  r->tag_name = name;
  return r;
}

class EngineLifecycle : public ::testing::Test {
 protected:
  // The list is global and outlives a test, so entries of the previous test must go before whole
  // lists are compared.
  void SetUp() override { g_events.clear(); }
  TestWorld w;
};

TEST_F(EngineLifecycle, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Recorder>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_events.clear();
  // Two frames are needed to show that Start runs once, ahead of the first Update, and not again
  // in the second frame.
  w.Tick();
  w.Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

// The free AddComponentTo serves code that names game objects only by pointer (the managers'
// singleton template); it must add, wake and clone as the member template does.
TEST_F(EngineLifecycle, AddComponentToWakesAtOnceAndIsCopiedWithAClone) {
  GameObject* g = GameObject::Create("g");
  Recorder* r = AddComponentTo<Recorder>(*g);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(g->GetComponent<Recorder>(), r);
  r->tag_name = "x";
  GameObject* copy = Instantiate(g);
  auto* c = copy->GetComponent<Recorder>();
  ASSERT_NE(c, nullptr) << "a clone carries a copy of the component";
  EXPECT_NE(c, r);
  EXPECT_EQ(c->tag_name, "x");
}

TEST_F(EngineLifecycle, ObjectsCreatedAndDestroyedDuringAFrame) {
  GameObject* g = GameObject::Create("g");
  Recorder* a = Add(g, "a");
  Recorder* b = Add(GameObject::Create("h"), "b");
  w.Tick();
  g_events.clear();
  // a creates c during its update; c is not updated this frame, starts next frame.
  // a also destroys b (deferred): b must not be updated again in this frame.
  Ref<GameObject> hb(b->gameObject());
  a->on_update = [&] {
    a->on_update = nullptr;
    Add(GameObject::Create("c"), "c");
    // The hooks of b run after the late updates of this frame, yet b already gets no Update or
    // LateUpdate in it.
    Object::Destroy(hb.get());
  };
  w.Tick();
  // (c's first two hooks run before its name is set, under the default "r")
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"a.Update", "r.Awake", "r.OnEnable", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  // A Ref tests false once its object has been destroyed, so it can be held across the frame where
  // a plain pointer would dangle.
  EXPECT_FALSE(hb);
  g_events.clear();
  w.Tick();
  // c.Start comes before a.Update: pending starts run ahead of the whole update pass, not just
  // before the behaviour's own first update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(EngineLifecycle, ImmediateDestroyDuringUpdatePassSkipsTheVictim) {
  Recorder* a = Add(GameObject::Create("a"), "a");
  Recorder* b = Add(GameObject::Create("b"), "b");
  w.Tick();
  g_events.clear();
  // a was added first and so updates first, which destroys b before its turn. Unlike the deferred
  // Destroy, the hooks of b run inside this call and are listed before a.LateUpdate.
  a->on_update = [&] { Object::DestroyImmediate(b->gameObject()); };
  w.Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(EngineLifecycle, ActivationChangesAndDeferredAwake) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  Add(child, "c");
  EXPECT_TRUE(g_events.empty()) << "no Awake while the hierarchy is inactive";
  // The first activation runs the Awake held back until now. Later activations give OnEnable only,
  // as the last list of this test shows.
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_events.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable"}));
  // activeSelf is the object's own flag and stays true, while activeInHierarchy also takes the
  // parent into account.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  g_events.clear();
  w.Tick();
  EXPECT_TRUE(g_events.empty()) << "inactive objects are not started nor updated";
  parent->SetActive(true);
  w.Tick();
  // Start was still pending from the first activation, since no frame ran while the object was
  // active. It runs now, after OnEnable.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(EngineLifecycle, DisabledBehaviourIsAwokenButNotEnabledOrUpdated) {
  GameObject* g = GameObject::Create("g");
  g->SetActive(false);
  Recorder* r = Add(g, "r");
  // Disabled before its object is first activated. Awake depends only on the object being active,
  // while OnEnable, Start and Update also wait for the enabled flag.
  r->SetEnabled(false);
  g->SetActive(true);
  w.Tick();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake"}));
  r->SetEnabled(true);
  w.Tick();
  // The list was not cleared after the first check, so the single r.Awake is still at its head and
  // proves that enabling does not wake again.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

// Past the first hundred behaviours, with some disabled, inactive or destroyed: a behaviour
// enabled again during the update pass is still updated in it when its turn comes, and the
// places taken again after a destruction keep the order.
TEST_F(EngineLifecycle, UpdatesFollowEnablingInsideThePassAndAfterTheListCloses) {
  std::vector<Recorder*> r;
  // Names equal the indices 0 to 129, in the order of creation, which is also the order of
  // updating.
  for (int i = 0; i < 130; ++i) r.push_back(Add(GameObject::Create("g" + std::to_string(i)), std::to_string(i)));
  w.Tick();
  r[70]->SetEnabled(false);
  // Number 70 is switched off by its own flag and 128 through its game object, so both ways of
  // leaving the pass are covered.
  r[128]->gameObject()->SetActive(false);
  r[0]->on_update = [&] {
    r[0]->on_update = nullptr;
    // Number 70 comes after 0 in the order, so enabling it here still gives it an update in this
    // pass. In the same way 129 is disabled and 1 destroyed before their turns.
    r[70]->SetEnabled(true);
    r[129]->SetEnabled(false);
    Object::DestroyImmediate(r[1]->gameObject());
  };
  // Reduces the log to the names that got an Update. The suffix ".Update" has 7 characters, so
  // "70.Update" gives "70", while "70.LateUpdate" does not match because its last 7 characters are
  // "eUpdate".
  auto updates = [] {
    std::vector<std::string> out;
    for (const auto& e : g_events)
      if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e.substr(0, e.size() - 7));
    return out;
  };
  // Expands inclusive ranges into names: {0, 0} and {2, 4} give "0", "2", "3", "4".
  auto names = [](std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> out;
    for (auto [from, to] : ranges)
      for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
  };
  g_events.clear();
  w.Tick();
  // Missing are 1 (destroyed), 128 (object inactive) and 129 (disabled during the pass), while 70
  // is back.
  EXPECT_EQ(updates(), names({{0, 0}, {2, 127}}));
  r[129]->SetEnabled(true);
  r[128]->gameObject()->SetActive(true);
  g_events.clear();
  w.Tick();
  // 128 and 129 return to their old places at the end, although 129 was enabled before 128 was
  // activated.
  EXPECT_EQ(updates(), names({{0, 0}, {2, 129}}));
}

// Records only the three per-frame hooks.
class PhaseRecorder : public MonoBehaviour {
 public:
  std::string tag_name = "p";
  std::function<void()> on_update;
  void FixedUpdate() override { g_events.push_back(tag_name + ".Fixed"); }
  void Update() override {
    g_events.push_back(tag_name + ".Update");
    if (on_update) on_update();
  }
  void LateUpdate() override { g_events.push_back(tag_name + ".Late"); }
};

// A behaviour gets the per-frame hooks it takes and no others; a change made during the update
// pass reaches a later place in that same pass, and a clone takes the hooks of its original.
TEST_F(EngineLifecycle, BehavioursGetOnlyTheFrameCallsTheyTake) {
  auto add = [](const std::string& name, unsigned calls) {
    auto* r = GameObject::Create(name)->AddComponent<PhaseRecorder>();
    r->tag_name = name;
    // The mask holds one bit per frame hook, joined with |, and 0 asks for none of them.
    r->SetFrameCalls(calls);
    return r;
  };
  PhaseRecorder* a = add("a", MonoBehaviour::kAllFrameCalls);
  PhaseRecorder* b = add("b", MonoBehaviour::kLateUpdateCall);
  PhaseRecorder* c = add("c", 0);
  EXPECT_EQ(c->frameCalls(), 0u);
  w.Tick(0.02);  // Start, and one fixed step per frame of 20 ms
  g_events.clear();
  w.Tick(0.02);
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Fixed", "a.Update", "a.Late", "b.Late"}));

  // b and c stand after a in the order, so a's update can change what they get later in the same
  // frame.
  a->on_update = [&] {
    b->SetFrameCalls(MonoBehaviour::kUpdateCall);
    c->SetFrameCalls(MonoBehaviour::kFixedUpdateCall | MonoBehaviour::kLateUpdateCall);
    a->on_update = nullptr;  // last: this ends the closure
  };
  g_events.clear();
  w.Tick(0.02);
  // b gained Update in time for its turn and lost LateUpdate. c gets LateUpdate but no FixedUpdate
  // yet, because the fixed step had already run before the mask changed.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Fixed", "a.Update", "b.Update", "a.Late", "c.Late"}));

  GameObject* copy = Instantiate(c->gameObject());
  auto* cc = copy->GetComponent<PhaseRecorder>();
  ASSERT_NE(cc, nullptr);
  EXPECT_EQ(cc->frameCalls(), MonoBehaviour::kFixedUpdateCall | MonoBehaviour::kLateUpdateCall);
  cc->tag_name = "cc";
  a->SetFrameCalls(0);
  w.Tick(0.02);  // the clone starts
  g_events.clear();
  w.Tick(0.02);
  // a is silent with a mask of 0. The clone follows c in both of its passes, and the hooks go
  // phase by phase over all behaviours, not behaviour by behaviour.
  EXPECT_EQ(g_events, (std::vector<std::string>{"c.Fixed", "cc.Fixed", "b.Update", "c.Late", "cc.Late"}));
}

TEST_F(EngineLifecycle, QuitThenPauseReachEveryLiveBehaviour) {
  Add(GameObject::Create("a"), "a");
  Add(GameObject::Create("b"), "b");
  w.Tick();
  g_events.clear();
  w.engine().SetApplicationPause(true);
  w.engine().SetApplicationPause(false);
  // The request takes effect at the end of the next frame: that frame still runs Update and
  // LateUpdate before the quit hooks.
  w.engine().RequestQuit(0);
  w.Tick();
  // Both behaviours get Quit before either is torn down, and teardown then finishes a, with
  // OnDisable and OnDestroy, before it starts on b.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a.Pause", "b.Pause", "a.Resume", "b.Resume", "a.Update", "b.Update",
                                                "a.LateUpdate", "b.LateUpdate", "a.Quit", "b.Quit", "a.OnDisable", "a.OnDestroy",
                                                "b.OnDisable", "b.OnDestroy"}));
  EXPECT_TRUE(w.engine().hasQuit());
}

class Thrower : public MonoBehaviour {
 public:
  void Update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(EngineLifecycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  // Added before a, so the exception is thrown ahead of a's turn and would cost a its update if it
  // ended the pass.
  GameObject::Create("t")->AddComponent<Thrower>();
  Add(GameObject::Create("a"), "a");
  w.Ticks(2);
  EXPECT_TRUE(w.LogContains("boom in update"));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "a.Update"), 2);
}

// A view wired by its template factory: Awake must see the wiring.
class View : public MonoBehaviour {
 public:
  Ref<Transform> label;
  bool label_seen_in_awake = false;
  void Awake() override { label_seen_in_awake = static_cast<bool>(label); }
  // Points label at the clone's own copy of the label object. The checks below that compare each
  // label with its own root's child depend on this.
  void RemapReferences(const CloneMap& map) override { map.Remap(label); }
};

TEST_F(EngineLifecycle, TemplatesWakeAfterWiringAndClonesPointIntoThemselves) {
  Templates::Register("Test/View", [] {
    GameObject* root = GameObject::Create("View");
    GameObject* label = GameObject::Create("Label", root->transform());
    auto* v = root->AddComponent<View>();
    // Set after AddComponent, where Awake would normally have run already. Inside a template
    // factory it has not: Awake runs on the instantiated clone, which is how it can see this
    // reference.
    v->label = label->transform();
    return root;
  });
  GameObject* asset = Resources::LoadTemplate("Test/View");
  ASSERT_NE(asset, nullptr);
  EXPECT_FALSE(asset->GetComponent<View>()->awoken()) << "a template asset never runs";
  GameObject* a = Instantiate(asset);
  View* va = a->GetComponent<View>();
  EXPECT_TRUE(va->label_seen_in_awake);
  EXPECT_EQ(va->label.get(), a->transform()->Find("Label"));

  // Cloning a live object: the clone's reference points into the clone.
  a->transform()->Find("Label")->SetLocalPosition({3, 0, 0});
  // The x of 3 was set on the live label of a, so finding it in b shows that a clone takes the
  // current state and not the template's.
  GameObject* b = Instantiate(a);
  View* vb = b->GetComponent<View>();
  EXPECT_TRUE(vb->awoken());
  EXPECT_EQ(vb->label.get(), b->transform()->Find("Label"));
  EXPECT_NE(vb->label.get(), va->label.get());
  EXPECT_FLOAT_EQ(vb->label->localPosition().x, 3.0f);
  // An unregistered name gives null rather than an exception, so callers have to test the result.
  EXPECT_EQ(Resources::LoadTemplate("Test/Missing"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Binds a message name to a handler in Awake, so the object can receive as soon as AddComponent
// returns. The sender addresses it by the game object's name, here "Picker".
class Receiver : public MonoBehaviour {
 public:
  std::vector<std::string> got;
  void Awake() override {
    RegisterMessage("OnPicked", [this](const std::string& text) { got.push_back(text); });
  }
};

TEST(EngineMessages, MessagesFromAnyThreadArriveOnTheMainThreadNextFrame) {
  TestWorld w;
  Receiver* r = GameObject::Create("Picker")->AddComponent<Receiver>();
  std::thread t([&] { w.engine().SendMessage("Picker", "OnPicked", "2026-12-31"); });
  // Joined before the check, so an empty list means the message is waiting for the next frame and
  // not that it has yet to be sent.
  t.join();
  EXPECT_TRUE(r->got.empty());
  w.Tick();
  EXPECT_EQ(r->got, (std::vector<std::string>{"2026-12-31"}));
  // An unknown object and an unknown message name are both logged with the name in question.
  // Neither throws nor reaches the handler, so the count stays at 1.
  w.engine().SendMessage("Nobody", "OnPicked", "x");
  w.engine().SendMessage("Picker", "OnUnknown", "x");
  w.Tick();
  EXPECT_EQ(r->got.size(), 1u);
  EXPECT_TRUE(w.LogContains("Nobody"));
  EXPECT_TRUE(w.LogContains("OnUnknown"));
}

}  // namespace
}  // namespace engine
