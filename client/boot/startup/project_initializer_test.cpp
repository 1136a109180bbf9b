/*
 * Runs the start-up sequence and the title reset in a test world and checks what each leaves
 * behind: the order of the sixteen steps, which log level reaches crash reporting, which
 * singletons outlive a reset and which popups get the back key. The `StartUp` fixture collects
 * step numbers through the initializer's observer; the back key and scene tests do without it.
 * Order matters in the tests: templates are registered before start-up runs, and references are
 * taken before the reset they are meant to outlast.
 */
#include "client/boot/startup/project_initializer.h"

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"

#include <chrono>
#include <functional>
#include <thread>

#include "client/boot/startup/startup_managers.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/net/messages/shared_record_services.h"
#include "client/core/log/logger_manager.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/widgets/tap_slide_effect.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/input.h"
#include "sdk/crashreport/crash_report.h"
#include "sdk/tracking/attribution_tracking.h"

using namespace Ludra;
using Zel::Common::Zel_Logger;
using Zel::ResourceControl::Zel_ResourceManager;

namespace {

// Ticks until `done` holds. The title reset waits for a worker thread (the unused-file cleaner),
// so frames are paced by a short sleep rather than counted.
bool Until(engine::TestWorld& w, const std::function<bool()>& done, int = 0) {
  // Gives up after 5000 frames with at least a millisecond of sleep after each, so a reset that
  // hangs fails the test after five seconds or more instead of blocking it. The condition is read
  // after the tick, so at least one frame runs even if it already holds.
  for (int i = 0; i < 5000; ++i) {
    w.Tick();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// A manager nobody keeps: it is made again on its next access after a reset.
class ScratchManager : public Zel::Common::Zel_SingletonBehaviour<ScratchManager> {
 public:
  // Static, so the count outlives each instance and can show that a second one was initialised.
  static inline int initialized = 0;

 protected:
  void OnInitialize() override { ++initialized; }
};

// Derives from a kept manager; the keep-list matches exact types, so it goes.
class DerivedLocalPushManager : public LocalPushManager {};

// The plain singleton beside the behaviour above, so that the reset is checked for both kinds of
// base class.
class ScratchSingleton : public Zel::Common::Zel_Singleton<ScratchSingleton> {};

struct StartUp : ::testing::Test {
  engine::TestWorld w;
  std::vector<int32_t> steps;
  void SetUp() override {
    // Tracking state is static and would carry over from an earlier test, which would spoil the
    // count of "start" records.
    sdk::tracking::AttributionTracking::ResetForTest();
    LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
    Zel::UI::RegisterUiFrameworkTemplates();
    // The list keeps growing when start-up runs again, so a test that compares it does so after
    // the first run.
    ProjectInitializer::StepObserver() = [this](int32_t n, const std::string&) { steps.push_back(n); };
  }
};

TEST_F(StartUp, RunsTheSixteenStepsInOrderAndLeavesTheirEffects) {
  ProjectInitializer::RegisterStartUpTemplates();
  ProjectInitializer::InitializeBeforeSceneLoad();
  std::vector<int32_t> expected;
  for (int32_t i = 1; i <= 16; ++i) expected.push_back(i);
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(sdk::tracking::AttributionTracking::IsStarted());
  EXPECT_TRUE(CrashReportServiceBehaviour::IsRunning());
  EXPECT_NE(Zel_ResourceManager::Instance()->Logic(), nullptr);
  EXPECT_TRUE(EventSystemManager::Exist());
  EXPECT_NE(engine::EventSystem::current(), nullptr);
  EXPECT_TRUE(AndroidBackKeyManager::Exist());
  EXPECT_EQ(Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath(), LudraPopupStoringObject::PREFAB_PATH_NAME);
  EXPECT_EQ(ProjectInitializer::SkinWeightsPerVertex(), 4);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_GT(ResolutionQualitySetting::InitialDisplaySystemResolution().width, 0);
  EXPECT_EQ(ResolutionQualitySetting::InitialResolution().width, engine::Screen::width());
  EXPECT_TRUE(TapSlideEffect::Exist());
  // The messages read their texts from the loaded table, not their keys.
  Localization::LoadTable("English", "Key,English\nGuildRoleLeader,Leader\n");
  EXPECT_EQ(GuildRoleNames::RoleTypeAsString(1), "Leader");

  // The tracking service starts once per process, even when start-up runs again.
  ProjectInitializer::InitializeBeforeSceneLoad();
  // `IsStarted` reads true after one start or two; only the records can tell them apart.
  EXPECT_EQ(std::count(sdk::tracking::AttributionTracking::Records().begin(), sdk::tracking::AttributionTracking::Records().end(),
                       "start"),
            1);
}

TEST_F(StartUp, MissingCrashReportTemplateLogsAnErrorAndGoesOn) {
  // Unregistering, rather than just not registering, gives the missing state even if another test
  // registered the template earlier.
  engine::Templates::Unregister(ProjectInitializer::kCrashReportTemplatePath);
  ProjectInitializer::InitializeBeforeSceneLoad();
  EXPECT_TRUE(w.LogContains(ProjectInitializer::kCrashReportMissingError));
  EXPECT_EQ(steps.size(), 16u);
  EXPECT_FALSE(CrashReportServiceBehaviour::IsRunning());
  // An error is the level that would be forwarded, so an empty entry list shows that nothing is
  // listening.
  Zel_Logger::Instance()->LogError("after start-up");
  EXPECT_TRUE(sdk::crashreport::CrashReport::Entries().empty()) << "no service, nothing forwarded";
}

TEST_F(StartUp, OnlyErrorLevelLogsReachTheCrashReportService) {
  ProjectInitializer::RegisterStartUpTemplates();
  ProjectInitializer::InitializeBeforeSceneLoad();
  ProjectInitializer::InitializeBeforeSceneLoad();  // the listener is added once, not twice
  Zel_Logger* log = Zel_Logger::Instance();
  log->Log("debug line");
  log->LogInfo("info line");
  log->LogWarning("warning line");
  log->LogAssertion("assertion line");
  log->LogError("broken thing");
  const auto& entries = sdk::crashreport::CrashReport::Entries();
  // A listener added twice would give two entries, and a lower level let through would add one of
  // its own. The assert stops the test here, because the next check reads index 0.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], std::string("[Error] ") + ProjectInitializer::kCrashReportErrorPrefix + "broken thing");
}

TEST_F(StartUp, TitleResetKeepsExactlyTheKeptTypes) {
  ProjectInitializer::RegisterStartUpTemplates();
  ProjectInitializer::InitializeBeforeSceneLoad();
  // A subclass of a kept type takes the kept type's slot; made before the real one exists.
  LocalPushManager::RemoveInstance();
  engine::GameObject::Create("Derived")->AddComponent<DerivedLocalPushManager>();
  ASSERT_TRUE(LocalPushManager::Exist());
  // Held as a `Ref` so that `alive()` can still be asked after the reset, whatever became of the
  // object.
  engine::Ref<TapSlideEffect> tapEffect(TapSlideEffect::Instance());
  // Zeroed before the first access: the `Instance()` call below brings it to 1, and the one after
  // the reset to 2.
  ScratchManager::initialized = 0;
  ScratchManager* before = ScratchManager::Instance();
  ScratchSingleton::Instance();
  // The address is kept because `Exist()` alone would also be true for a logger made afresh.
  Zel_Logger* logger = Zel_Logger::Instance();
  engine::Ref<Zel_ResourceManager> resources(Zel_ResourceManager::Instance());
  engine::Ref<LudraLoggerManager> loggerManager(LudraLoggerManager::Instance());
  engine::Ref<AndroidBackKeyManager> backKey(AndroidBackKeyManager::Instance());
  EnsurePlayerManager();
  // Exactly one entry means that index 0 below is the player manager just ensured.
  ASSERT_EQ(DataManager::DataModelManagers().size(), 1u);
  engine::Ref<PlayerManagerBehaviour> oldPlayerManager(
      dynamic_cast<PlayerManagerBehaviour*>(DataManager::DataModelManagers()[0]));
  bool headerCleared = false;
  ProjectInitializer::ResetHooks().clearHeaderData = [&] { headerCleared = true; };

  engine::Steps reset = ProjectInitializer::ResetTitleEnumerator();
  engine::Coroutine run = engine::Engine::Current().StartDetached(reset);
  ASSERT_TRUE(Until(
      w, [&] { return !run.IsRunning(); }, 600));

  EXPECT_FALSE(LocalPushManager::Exist()) << "the derived manager is not the kept type";
  EXPECT_TRUE(tapEffect.alive());
  EXPECT_FALSE(ScratchManager::Exist());
  EXPECT_FALSE(ScratchSingleton::Exist());
  EXPECT_TRUE(Zel_Logger::Exist());
  EXPECT_EQ(Zel_Logger::Instance(), logger);
  EXPECT_TRUE(resources.alive());
  EXPECT_TRUE(loggerManager.alive());
  EXPECT_TRUE(backKey.alive());
  EXPECT_TRUE(headerCleared);
  // The player manager goes with the data model managers and a fresh one takes its place.
  ASSERT_EQ(DataManager::DataModelManagers().size(), 1u);
  // A destroyed object stays until its frame ends, so one more tick is needed before the old
  // manager can be expected gone.
  w.Tick();
  EXPECT_FALSE(oldPlayerManager.alive());
  EXPECT_NE(dynamic_cast<PlayerManagerBehaviour*>(DataManager::DataModelManagers()[0]), nullptr);
  // The local file list is absent here, so the file lists are not marked ready.
  EXPECT_FALSE(Zel_ResourceManager::Instance()->Logic()->IsServerFileManagerReady());

  ScratchManager* after = ScratchManager::Instance();
  EXPECT_NE(after, nullptr);
  (void)before;
  EXPECT_EQ(ScratchManager::initialized, 2) << "made again, initialised again";
}

// Counts the back key instead of closing.
class BackCountingPopup : public LudraPopupBase {
 public:
  // Each case makes its own popup, so the count starts at zero every time.
  int backs = 0;
  void AndroidBack() override { ++backs; }
};

TEST(StartUpBackKey, TheKeyReachesPopupsThroughTheManagerUnlessInputIsBlocked) {
  Zel::UI::testing::GameWorld world;
  Zel::UI::testing::RegisterGamePopupTemplate<BackCountingPopup>("BackCountingPopup");
  bool downloading = false;
  // The flag is captured by reference, so each case changes the answer by assigning it, without
  // installing the routes again.
  InstallBackKeyRoutes([&] { return downloading; });
  AndroidBackKeyManager::Instance();
  struct Case {
    DepthPriority priority;
    bool rootModal, downloadingShown;
    int backs;
  };
  // A normal popup gets the key only when neither the modal nor the download display is up; a
  // front popup gets it in spite of either. The expected counts are therefore 1, 0, 0, 1, 1.
  for (Case c : {Case{DepthPriority::Normal, false, false, 1}, Case{DepthPriority::Normal, true, false, 0},
                 Case{DepthPriority::Normal, false, true, 0}, Case{DepthPriority::Front, true, false, 1},
                 Case{DepthPriority::Front, false, true, 1}}) {
    SCOPED_TRACE(std::string(c.priority == DepthPriority::Front ? "front" : "normal") + (c.rootModal ? " modal" : "") +
                 (c.downloadingShown ? " downloading" : ""));
    engine::Ref<BackCountingPopup> p = LudraPopupManager::CreateOncePopup<BackCountingPopup>("BackCountingPopup");
    ASSERT_TRUE(p);
    p->SetDepthPriority(c.priority);
    p->Open();
    // The popup is fully open before the key is pressed, so a count of 0 means blocked and not
    // still opening.
    ASSERT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 200, 0.05));
    UIRootManager::Instance()->SetActiveModal(c.rootModal);
    downloading = c.downloadingShown;
    engine::InputSimulator::PressBack();
    world.Ticks(3);
    EXPECT_EQ(p->backs, c.backs);
    // The root manager is shared by the cases, so a modal left on would block the next one.
    UIRootManager::Instance()->SetActiveModal(false);
    p->DestroyPopup();
    world.Ticks(3);
  }
  // The routes refer to the local `downloading`, so they are emptied before it goes out of scope.
  AndroidBackKeyManager::Routes() = {};
}

}  // namespace

// The scene table is open: its one value reads "Main", is the same value however it is reached,
// and a name it does not list is still one shared value of its own.
TEST(StartUpProjectScene, MainIsOneSharedValueNamedMain) {
  const Ludra::ProjectScene& main = Ludra::ProjectScene::Main();
  EXPECT_EQ(main.ToString(), "Main");
  EXPECT_EQ(&Ludra::ProjectScene::Parse("Main"), &main);
  EXPECT_TRUE(Ludra::ProjectScene::IsDefined("Main"));
  EXPECT_FALSE(Ludra::ProjectScene::IsDefined("Battle"));
  EXPECT_EQ(&Ludra::ProjectScene::GetValue("Battle"), &Ludra::ProjectScene::GetValue("Battle"));
  // Asked after "Battle" was fetched, so it also shows that fetching an unlisted name does not add
  // it to the list.
  EXPECT_EQ(Ludra::ProjectScene::GetNames(), std::vector<std::string>{"Main"});
}
