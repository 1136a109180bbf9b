/*
 * Follows singletons through creation, lookup, removal and remaking, for scene managers, plain
 * services and data model managers. The test classes count or log their initialize and finalize
 * calls in statics and globals, which outlive the instances, so the fixture resets them before
 * each test. The registries are checked beside the counts, since an instance and its list entry
 * must come and go together.
 */
#include "client/core/app/zel_singleton.h"

#include <gtest/gtest.h>

#include "client/core/app/data_model_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/test_world.h"

namespace Zel::Common {
namespace {

struct Counters {
  int init = 0, fin = 0;
};

// Has no template path, so its first access registers the bare component on a new object named
// after the class.
class PlainManager : public Zel_SingletonBehaviour<PlainManager> {
 public:
  static inline Counters c;
  void OnInitialize() override { ++c.init; }
  void OnFinalize() override { ++c.fin; }
};

class TemplatedManager : public Zel_SingletonBehaviour<TemplatedManager> {
 public:
  static inline Counters c;
  std::string PrefabPath() const override { return "TemplatedManager"; }
  void OnInitialize() override { ++c.init; }
  void OnFinalize() override { ++c.fin; }
};

void RegisterTemplate() {
  // The registered name must equal PrefabPath(), or the manager would find no template to
  // instantiate.
  engine::Templates::Register("TemplatedManager", [] {
    engine::GameObject* root = engine::GameObject::Create("TemplatedManagerTemplate");
    engine::GameObject::Create("Canvas", root->transform());
    // The root carries the manager itself: its Awake in the instantiated copy is what fills the
    // instance while the bare carrier waits.
    root->AddComponent<TemplatedManager>();
    return root;
  });
}

class Singletons : public ::testing::Test {
 protected:
  void SetUp() override {
    PlainManager::c = {};
    TemplatedManager::c = {};
    ResetCountsOfOtherSingletons();
    RegisterTemplate();
  }
  // Defined at the end of the file, after the classes and logs it resets.
  static void ResetCountsOfOtherSingletons();
  engine::TestWorld w;
};

TEST_F(Singletons, TemplateManagerIsTheInstantiatedTemplateAndSurvivesSceneLoads) {
  // A bare carrier named "TemplatedManager" wakes first, sets prefabLoaded and instantiates the
  // template. The copy wakes during that call, finds the flag set and registers; the carrier then
  // destroys its own object. Hence one initialize call and one list entry.
  TemplatedManager* m = TemplatedManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject()->name(), "TemplatedManagerTemplate");
  EXPECT_NE(m->gameObject()->transform()->Find("Canvas"), nullptr);
  EXPECT_EQ(TemplatedManager::c.init, 1);
  EXPECT_EQ(Zel_SingletonBehaviourBase::SingletonBehaviourList().size(), 1u);
  EXPECT_EQ(w.Find("TemplatedManager"), nullptr) << "the bare carrier is gone";
  EXPECT_EQ(m->gameObject()->scene(), engine::SceneManager::DontDestroyOnLoadScene());
  EXPECT_EQ(TemplatedManager::Instance(), m);

  engine::SceneManager::RegisterScene("S", [] {});
  // The manager's object sits in the scene that is kept across loads, so the same pointer must
  // come back.
  engine::SceneManager::LoadScene("S");
  EXPECT_EQ(TemplatedManager::Instance(), m);

  // The reference turns empty when its object is destroyed, so it can be tested after Remove, when
  // `m` may no longer be used.
  engine::Ref<TemplatedManager> first(m);
  m->Remove();
  EXPECT_FALSE(first);
  EXPECT_FALSE(TemplatedManager::Exist());
  EXPECT_EQ(TemplatedManager::c.fin, 1);
  // The flag has to fall with the instance; left set, the next access would register a bare
  // carrier instead of loading the template.
  EXPECT_FALSE(TemplatedManager::prefabLoaded());
  TemplatedManager* again = TemplatedManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(engine::Ref<TemplatedManager>(again), first);
  EXPECT_EQ(TemplatedManager::c.init, 2);
}

TEST_F(Singletons, ASecondCopyIsDestroyedAtOnceAndLeavesTheRegistryAlone) {
  PlainManager* m = PlainManager::Instance();
  EXPECT_EQ(m->gameObject()->name(), "PlainManager");
  engine::GameObject* dup = engine::GameObject::Create("dup");
  engine::Ref<engine::GameObject> dup_ref(dup);
  // Awake runs inside AddComponent, sees another live instance and destroys its own object before
  // the call returns. The copy is marked first, so its OnDestroy leaves the finalizer and the
  // registry untouched.
  dup->AddComponent<PlainManager>();
  EXPECT_FALSE(dup_ref);
  EXPECT_EQ(PlainManager::Instance(), m);
  EXPECT_EQ(PlainManager::c.init, 1);
  EXPECT_EQ(PlainManager::c.fin, 0);
  EXPECT_EQ(Zel_SingletonBehaviourBase::SingletonBehaviourList().size(), 1u);
}

TEST_F(Singletons, DestroyedByTheEngineMeansAbsentAndIsMadeAgain) {
  PlainManager* m = PlainManager::Instance();
  // Here the engine takes the object without Remove; OnDestroy alone must finalize, unlist and
  // clear the instance during the tick.
  engine::Object::Destroy(m->gameObject());
  w.Tick();
  EXPECT_FALSE(PlainManager::Exist());
  EXPECT_EQ(PlainManager::c.fin, 1);
  EXPECT_NE(PlainManager::Instance(), nullptr);
  EXPECT_EQ(PlainManager::c.init, 2);
}

TEST_F(Singletons, AfterQuitNoInstanceAndNoFinalize) {
  PlainManager::Instance();
  TemplatedManager::Instance();
  // The quit hook sets isQuitting, after which OnDestroy skips finalizing and unlisting, and
  // Instance() creates nothing.
  w.engine().RequestQuit(0);
  w.Tick();
  EXPECT_EQ(PlainManager::Instance(), nullptr);
  EXPECT_EQ(TemplatedManager::Instance(), nullptr);
  PlainManager::RemoveInstance();
  // The entries are still listed but their objects are gone, so this only erases empty references.
  Zel_SingletonBehaviourBase::RemoveAllSingleton();
  EXPECT_EQ(PlainManager::c.fin, 0);
  EXPECT_EQ(TemplatedManager::c.fin, 0);
}

std::vector<std::string> g_removed;
// Each N is a type of its own with its own instance, though the hosts share the object name
// "Numbered" because template arguments are cut from it.
template <int N>
class Numbered : public Zel_SingletonBehaviour<Numbered<N>> {
 protected:
  void OnFinalize() override { g_removed.push_back(std::to_string(N)); }
};

TEST_F(Singletons, RemoveAllGoesFromTheLastEntry) {
  Numbered<1>::Instance();
  Numbered<2>::Instance();
  Numbered<3>::Instance();
  // The list holds 1, 2, 3 at indices 0 to 2; walking from index 2 down logs "3", "2", "1".
  Zel_SingletonBehaviourBase::RemoveAllSingleton();
  EXPECT_EQ(g_removed, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_TRUE(Zel_SingletonBehaviourBase::SingletonBehaviourList().empty());
}

class Service : public Zel_Singleton<Service> {
 public:
  static inline int inits = 0, finals = 0;
  void OnInitialize() override { ++inits; }
  void OnFinalize() override { ++finals; }
};

TEST_F(Singletons, PlainSingletonIsRemadeAfterRemove) {
  Service* a = Service::Instance();
  EXPECT_EQ(Service::Instance(), a);
  EXPECT_EQ(Zel_SingletonBase::SingletonList().size(), 1u);
  // Remove unlists the service, finalizes it and releases the held pointer, so `a` must not be
  // used from here on. The remake is proved by the count, since a new object could get the same
  // address.
  Service::RemoveInstance();
  EXPECT_EQ(Service::finals, 1);
  EXPECT_TRUE(Zel_SingletonBase::SingletonList().empty());
  Service::Instance();
  EXPECT_EQ(Service::inits, 2);
  EXPECT_EQ(Zel_SingletonBase::SingletonList().size(), 1u);
}

std::vector<std::string> g_cleared;
class ModelManager : public Ludra::DataModelManagerBase<ModelManager> {
 protected:
  // Logs before the base finalizer runs, so g_cleared shows the order in which teardown reached
  // the managers.
  void OnFinalize() override {
    g_cleared.push_back("model");
    DataModelManagerBase::OnFinalize();
  }
};
class OtherModelManager : public Ludra::DataModelManagerBase<OtherModelManager> {
 protected:
  void OnFinalize() override {
    g_cleared.push_back("other");
    DataModelManagerBase::OnFinalize();
  }
};
// Tears itself down once more when its object goes, after its registration has ended.
class SelfTearingManager : public Ludra::DataModelManagerBase<SelfTearingManager> {
 public:
  void OnDestroy() override {
    DataModelManagerBase::OnDestroy();
    DestroyInstance();
  }
};

TEST_F(Singletons, DataModelManagersListThemselvesAndAreClearedLastFirst) {
  OtherModelManager::Instance();
  ModelManager::Instance();
  // The reference stays good through the clearing, which swaps the vector's contents and not the
  // vector itself.
  auto& list = Ludra::DataModelManagerList::DataModelManagers();
  ASSERT_EQ(list.size(), 2u);
  Ludra::DataModelManagerList::ClearDataModelManagers();
  EXPECT_EQ(g_cleared, (std::vector<std::string>{"model", "other"})) << "the last registered goes first";
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(ModelManager::Exist());
  EXPECT_FALSE(OtherModelManager::Exist());

  // Its second DestroyInstance comes when no instance is registered any more, and must not create
  // one just to destroy it.
  SelfTearingManager::Instance();
  Ludra::DataModelManagerList::ClearDataModelManagers();
  EXPECT_FALSE(SelfTearingManager::Exist()) << "destroying never makes a new manager";
  // A manager made anew would have a host object of this name.
  EXPECT_EQ(w.Find("SelfTearingManager"), nullptr);
}

void Singletons::ResetCountsOfOtherSingletons() {
  Service::inits = Service::finals = 0;
  g_removed.clear();
  g_cleared.clear();
}

}  // namespace
}  // namespace Zel::Common
