/*
 * Brings the client up and tears it back down for the title. InitializeBeforeSceneLoad works
 * through 16 steps in a fixed order, telling an optional observer after each one;
 * InitializeAfterSceneLoad then starts the move to the title as a coroutine. ResetTitleEnumerator
 * removes the singletons not meant to survive, cancels and unloads resources, deletes unused
 * assets and ensures a player manager. State that outlasts a call, such as the hooks and the error
 * listener, sits in one struct reached through S().
 */
#include "client/boot/startup/project_initializer.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "client/boot/startup/startup_managers.h"
#include "client/platform/attribution_tracker.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/core/app/zel_singleton.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/data/user/data_manager.h"
#include "client/net/messages/shared_record_services.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/ui/framework/image/ludra_common_loadings_setting.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/widgets/tap_slide_effect.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/input.h"
#include "engine/run_reset_value.h"
#include "sdk/crashreport/crash_report.h"
#include "sdk/tracking/attribution_tracking.h"
#include "engine/hook.h"

namespace Ludra {
namespace {

using Zel::Common::DebugLog;
using Zel::Common::Zel_Logger;
using Zel::Common::Zel_LogLevel;
using Zel::ResourceControl::Zel_ResourceManager;

struct State {
  engine::Hook<void(int32_t, const std::string&)> observer;
  ProjectInitializer::TitleResetHooks hooks;
  int32_t skinWeights = 0;
  // A count, not a flag: with two services alive, destroying one leaves 1 and IsRunning stays
  // true.
  int32_t crashServices = 0;
  // The error-forwarding listener, made on first use, and the logger it was added to.
  std::shared_ptr<std::function<void(Zel_LogLevel, std::string)>> errorListener;
  const void* listenedLogger = nullptr;
};
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

// Called once a step's work is done, so an observer that sees 5 knows that the event system's
// Initialize has returned.
void Step(int32_t n, const std::string& what) {
  if (S().observer) S().observer(n, what);
}

// Errors are the one level passed on, and those logged while no crash service runs are dropped,
// not queued. An error "x" is sent as "[Error] client error: x".
const std::function<void(Zel_LogLevel, std::string)>& ErrorListener() {
  if (!S().errorListener)
    S().errorListener =
        std::make_shared<std::function<void(Zel_LogLevel, std::string)>>([](Zel_LogLevel level, const std::string& message) {
          if (level != Zel_LogLevel::Err || !CrashReportServiceBehaviour::IsRunning()) return;
          sdk::crashreport::CrashReport::Log(std::string("[Error] ") + ProjectInitializer::kCrashReportErrorPrefix + message);
        });
  return *S().errorListener;
}

}  // namespace

void CrashReportServiceBehaviour::Awake() {
  ++S().crashServices;
  // The service must outlive the scene it was made in; destroyed with that scene, it would lower
  // the count and could stop the forwarding.
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}
void CrashReportServiceBehaviour::OnDestroy() { --S().crashServices; }
bool CrashReportServiceBehaviour::IsRunning() { return S().crashServices > 0; }

void ProjectInitializer::RegisterStartUpTemplates() {
  engine::Templates::Register(kCrashReportTemplatePath, [] {
    engine::GameObject* g = engine::GameObject::Create("CrashReportService");
    g->AddComponent<CrashReportServiceBehaviour>();
    return g;
  });
}

int32_t ProjectInitializer::SkinWeightsPerVertex() { return S().skinWeights; }
ProjectInitializer::TitleResetHooks& ProjectInitializer::ResetHooks() { return S().hooks; }
auto ProjectInitializer::StepObserver() -> engine::Hook<void(int32_t step, const std::string& what)>& { return S().observer; }

void ProjectInitializer::InitializeBeforeSceneLoad() {
  AttributionTracker::InitializeOnlyOnce();  // once per process: a second start does nothing
  Step(1, "attribution tracking");

  // A missing template does not stop start-up: the error is logged, step 2 is still reported, and
  // ErrorListener drops messages for as long as no service runs.
  if (engine::Templates::Has(kCrashReportTemplatePath)) {
    engine::InstantiateTemplate(kCrashReportTemplatePath);
  } else {
    DebugLog::LogError(kCrashReportMissingError);
  }
  Step(2, "crash report");

  LudraLoggerManager::Instance()->InitLogger();
  Step(3, "logger");

  Zel_ResourceManager::Instance()->Initialize(std::make_shared<LudraResourceManagerLogic>());
  Step(4, "resource manager");

  EventSystemManager::Instance()->Initialize();
  Step(5, "event system");

  Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
  Step(6, "popup container");

  S().skinWeights = kSkinWeights;
  Step(7, "skin weights");

  Localization::Load(kTextTablePath);
  // The messages' texts (room comments, guild role names) come from the same table.
  SharedRecordServices::Localize() = [](const std::string& key) { return Localization::Get(key); };
  Step(8, "localization");

  LocalPushManager::Instance()->Initialize();
  Step(9, "local push");

  LudraImageCustom::SetLudraCommonLoadingSetting(std::make_shared<LudraCommonLoadingsSetting>());
  Step(10, "image loading setting");

  engine::Input::SetMultiTouchEnabled(false);
  Step(11, "multi-touch off");

  AndroidBackKeyManager::Instance()->Initilize();
  Step(12, "back key");

  engine::Display main = engine::Display::main();
  ResolutionQualitySetting::SetInitialDisplaySystemResolution(main.systemWidth, main.systemHeight);
  Step(13, "display resolution");

  ResolutionQualitySetting::SetInitialResolution(engine::Screen::width(), engine::Screen::height());
  Step(14, "screen resolution");

  TapSlideEffect::Instance()->WarmUp();
  Step(15, "tap effect");

  Zel_Logger* logger = Zel_Logger::Instance();
  // A second start with the same logger must not add the listener again, or each error would be
  // forwarded twice; a different logger object gets it anew. As this is the last step, errors
  // logged during the first pass through steps 1 to 15 are not forwarded.
  if (S().listenedLogger != logger) {
    S().listenedLogger = logger;
    logger->OnLoggingEvent.Add(ErrorListener());
  }
  Step(16, "error forwarding");
}

void ProjectInitializer::InitializeAfterSceneLoad() {
  EnsurePlayerManager();
  LudraSceneManager* scenes = LudraSceneManager::Instance();
  // The host must be a manager the reset keeps; ResetSingletonBehaviour would otherwise remove it
  // while the move is running.
  scenes->StartCoroutine(scenes->MoveFirstScreen(LudraSceneManager::ReloadType::ToTitle));
}

// Matched as text against the name taken from typeid, so renaming one of these classes without
// changing its string makes the reset remove it.
const std::vector<std::string>& ProjectInitializer::KeepSingletonBehaviourTypes() {
  static const std::vector<std::string> keep = {"Zel_AssetBundleLoader",
                                                "Zel_ResourceManager",
                                                "Zel_AssetBundleManager",
                                                "EventSystemManager",
                                                "TapSlideEffect",
                                                "LudraSceneManager",
                                                "LudraTransitionScreenManager",
                                                "UIRootManager",
                                                "UICacheManager",
                                                "AndroidBackKeyManager",
                                                "LocalPushManager",
                                                "LudraLoggerManager",
                                                "RemotePushManager"};
  return keep;
}

void ProjectInitializer::ResetSingletonBehaviour() {
  // Data model managers leave through the data manager's own list first.
  DataManager::ClearDataModelManagers();
  const auto& keep = KeepSingletonBehaviourTypes();
  // Removing one erases it from the list; walk a copy from the last index down.
  std::vector<engine::Ref<Zel::Common::Zel_SingletonBehaviourBase>> list =
      Zel::Common::Zel_SingletonBehaviourBase::SingletonBehaviourList();
  // The test reads i before lowering it, so a list of 3 visits 2, 1 and 0 and an empty list is
  // never entered; testing i >= 0 on this unsigned index would never end.
  for (size_t i = list.size(); i-- > 0;) {
    Zel::Common::Zel_SingletonBehaviourBase* entry = list[i].get();
    if (!entry) continue;
    std::string type = Zel::Common::detail::SimpleTypeName(typeid(*entry));
    if (std::find(keep.begin(), keep.end(), type) != keep.end()) continue;
    entry->Remove();
  }
}

// The copy shares ownership, so an entry stays alive until this function returns even when Remove
// takes it off the live list.
void ProjectInitializer::ResetSingletonBase() {
  std::vector<std::shared_ptr<Zel::Common::Zel_SingletonBase>> list = Zel::Common::Zel_SingletonBase::SingletonList();
  for (size_t i = list.size(); i-- > 0;) {
    Zel::Common::Zel_SingletonBase* entry = list[i].get();
    // The logger stays, and with it the error listener added in step 16. The test is on the exact
    // type, so a subclass of Zel_Logger is removed.
    if (typeid(*entry) == typeid(Zel_Logger)) continue;
    entry->Remove();
  }
}

// Everything before the asset deletion runs in the first step without a yield, so no frame passes
// between the removals. The hooks and the new player manager wait until the deletion has ended, so
// a caller must step this to its end.
engine::Steps ProjectInitializer::ResetTitleEnumerator() {
  ResetSingletonBehaviour();
  bool ready = ServerAssetUtility::IsLocalFileDatabase() && ServerAssetUtility::IsServerFileDatabase();
  LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(ready);
  if (Zel_ResourceManager::Exist()) {
    Zel_ResourceManager* rm = Zel_ResourceManager::Instance();
    // The queue is emptied before the unload, so no waiting load is left to bring resources back.
    rm->CancelAllQue();
    rm->ForceUnloadAll();
  }
  ResetSingletonBase();
  engine::Steps deleting = ServerAssetUtility::DeleteUnusedAssetEnumerator();
  while (deleting.MoveNext()) co_yield nullptr;
  const TitleResetHooks& hooks = S().hooks;
  if (hooks.clearHeaderData) hooks.clearHeaderData();
  if (hooks.warmUpUiCache) hooks.warmUpUiCache();
  if (hooks.closeGuildChat) hooks.closeGuildChat();
  // The player manager went with the data model managers; the next player needs a fresh one.
  EnsurePlayerManager();
}

}  // namespace Ludra
