#pragma once
// The client's entry point. Start-up creates the core managers in a fixed order before the first
// scene loads and then hands the screen system the move to the title. Every title entry (the
// first included) tears the client down to a clean state through `ResetTitleEnumerator`, keeping
// the managers that must survive: those are matched by their exact type, so a subclass of a kept
// manager is removed all the same.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/core/util/partial_enum.h"
#include "engine/component.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// The table of scene names, open to more: a scene named anywhere is one shared value.
class ProjectScene : public Zel::Common::PartialEnum<ProjectScene> {
 public:
  static constexpr std::array Names{"Main"};
  static const ProjectScene& Main() { return GetValue("Main"); }
};

// Hosts the crash-reporting service while it runs; made from its template at start-up.
class CrashReportServiceBehaviour : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnDestroy() override;
  static bool IsRunning();
};

class ProjectInitializer : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCrashReportTemplatePath = "Services/CrashReportService";
  static constexpr const char* kCrashReportMissingError = "crash report service template is missing";
  static constexpr const char* kCrashReportErrorPrefix = "client error: ";
  static constexpr const char* kTextTablePath = "Japanese";
  static constexpr int32_t kSkinWeights = 4;

  // Registers the templates start-up instantiates (the crash-report service). Once per run,
  // before `InitializeBeforeSceneLoad`.
  static void RegisterStartUpTemplates();
  static void InitializeBeforeSceneLoad();
  // Moves the screen system to the title (a first move of type `ToTitle`).
  static void InitializeAfterSceneLoad();
  static void InitializeQuarn() {}

  static engine::Steps ResetTitleEnumerator();
  static void ResetSingletonBehaviour();
  static void ResetSingletonBase();
  // The 13 singleton behaviours a reset keeps, by type name, in their stated order.
  static const std::vector<std::string>& KeepSingletonBehaviourTypes();
  // Bone weights per vertex the engine skins with (set at start-up).
  static int32_t SkinWeightsPerVertex();

  // What the reset asks of areas this library does not link; each may stay empty. Reset each run.
  struct TitleResetHooks {
    engine::Hook<void()> clearHeaderData;  // the UI root's header model
    engine::Hook<void()> warmUpUiCache;    // the UI cache manager
    engine::Hook<void()> closeGuildChat;   // the guild chat client
  };
  static TitleResetHooks& ResetHooks();

  // Sees each start-up step (1 to 16) as it runs; for logs and tests. Unset: the steps run unseen.
  static engine::Hook<void(int32_t step, const std::string& what)>& StepObserver();
};

}  // namespace Ludra
