/*
 * Runs a list of start-up levels one after another in a single coroutine and reports one flag at
 * the end. A start call hands its list to Run, which has GetProcess make each level from its
 * registered factory and then steps the level's Execute frame by frame. The level answers through
 * a callback that sets the result and an optional screen; a false result or a requested screen
 * ends the list early. Factories and hooks sit in one shared struct and must be set before the run
 * that needs them. Only one run can be active at a time.
 */
#include "client/boot/wakeup/wake_up_manager.h"

#include <variant>

#include "engine/time.h"

#include "client/core/log/debug_log.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
// Each entry may be unset: the modal, move and observer calls are then skipped, the tutorial step
// counts as 1000, and a level without a factory ends the run with false.
struct Hooks {
  std::map<WakeUpManager::Level, std::function<std::unique_ptr<WakeUpProcessBase>()>> factories;
  engine::Hook<void(bool)> modal;
  engine::Hook<void(WakeUpScreen)> move;
  engine::Hook<int32_t()> tutorialStep;
  engine::Hook<void(WakeUpManager::Level, bool, bool)> observer;
};
Hooks& H() {
  static engine::RunResetValue<Hooks> h;
  return *h;
}
}  // namespace

// What the task yields is dropped and a plain frame goes out instead, so a task has to pass real
// waits through StepByHand itself. The task must also call its callback: without that OnEndProcess
// does not run, and Run keeps the result of the level before. The lambda holds this, so the
// process has to outlive the sequence.
engine::Steps WakeUpProcessBase::Execute(Callback callback) {
  OnStartProcess();
  engine::Steps task = ExecuteTask([this, callback](bool result, WakeUpScreen screen) {
    OnEndProcess();
    if (callback) callback(result, screen);
  });
  while (task.MoveNext()) co_yield nullptr;
}

engine::Steps StepByHand(engine::Steps steps) {
  while (steps.MoveNext()) {
    // A local copy, so the pointers taken from it below stay valid across the frames spent
    // waiting.
    engine::YieldValue::Variant current = steps.Current().value;
    if (auto* nested = std::get_if<engine::Steps>(&current)) {
      // Recursion flattens any depth: a nested sequence of two plain frames gives two frames here,
      // and the outer one adds none of its own.
      engine::Steps inner = StepByHand(*nested);
      while (inner.MoveNext()) co_yield nullptr;
      continue;  // a finished nested sequence resumes the outer one in the same frame
    }
    // A condition that already holds costs no frame, and an empty predicate counts as met.
    if (auto* until = std::get_if<engine::WaitUntil>(&current)) {
      while (until->predicate && !until->predicate()) co_yield nullptr;
      continue;
    }
    if (auto* whileWait = std::get_if<engine::WaitWhile>(&current)) {
      while (whileWait->predicate && whileWait->predicate()) co_yield nullptr;
      continue;
    }
    if (auto* seconds = std::get_if<engine::WaitForSeconds>(&current)) {
      // The end is fixed once, when the wait is reached: 0.5 seconds met at time 10 yields until
      // time reaches 10.5, and 0 seconds yields no frame.
      const float end = engine::Time::time() + seconds->seconds;
      while (engine::Time::time() < end) co_yield nullptr;
      continue;
    }
    if (auto* op = std::get_if<std::shared_ptr<engine::AsyncOperation>>(&current)) {
      while (*op && !(*op)->isDone()) co_yield nullptr;
      continue;
    }
    if (auto* custom = std::get_if<std::shared_ptr<engine::CustomYieldInstruction>>(&current)) {
      while (*custom && (*custom)->keepWaiting()) co_yield nullptr;
      continue;
    }
    // Whatever is not one of the waits above, a plain null included, becomes one frame.
    co_yield nullptr;
  }
}

const char* WakeUpManager::LevelName(Level level) {
  // Indexed by the enum's value, so the order must follow Level. Complete is 9, the last entry; 10
  // gives an empty string, and so does a negative value, which turns into a huge index.
  static const char* names[] = {"None",
                                "ManageRegist",
                                "PlatformGametServicesLogin",
                                "MasterDataCheck",
                                "ResourceCheck",
                                "FirstDownload",
                                "InputName",
                                "CueSheetLoad",
                                "Logger",
                                "Complete"};
  auto i = static_cast<size_t>(level);
  return i < std::size(names) ? names[i] : "";
}

void WakeUpManager::SetProcessFactory(Level level, std::function<std::unique_ptr<WakeUpProcessBase>()> make) {
  // Setting a level again replaces its maker. A maker is stored instead of a process, so each run
  // can get a fresh one.
  H().factories[level] = std::move(make);
}
auto WakeUpManager::ModalLayer() -> engine::Hook<void(bool on)>& { return H().modal; }
void WakeUpManager::SetModalLayerActive(bool on) {
  if (H().modal) H().modal(on);
}
void InstallWakeUpModalLayer() {
  WakeUpManager::ModalLayer() = [](bool on) {
    if (LudraModalManager* modal = LudraModalManager::Instance()) modal->SetActiveModal(ExtensionModalType::WakeUp, on);
  };
}
auto WakeUpManager::ScreenMove() -> engine::Hook<void(WakeUpScreen)>& { return H().move; }
auto WakeUpManager::TutorialStepSource() -> engine::Hook<int32_t()>& { return H().tutorialStep; }
auto WakeUpManager::LevelObserver() -> engine::Hook<void(Level, bool started, bool result)>& { return H().observer; }

std::unique_ptr<WakeUpProcessBase> WakeUpManager::GetProcess(Level level) {
  const int32_t v = static_cast<int32_t>(level);
  // Accepts ManageRegist (1) to Logger (8). Run skips None and Complete before it gets here, so
  // they reach this error only through a direct call.
  if (v < 1 || v > 8) {
    Zel::Common::DebugLog::LogError("WakeUpManager GetProcess WakeUpProcessLevel TypeError");
    return nullptr;
  }
  auto it = H().factories.find(level);
  // An empty function is treated like a missing entry, since calling it would throw.
  if (it == H().factories.end() || !it->second) {
    Zel::Common::DebugLog::LogError(std::string("WakeUpManager GetProcess: no level made for ") + LevelName(level));
    return nullptr;
  }
  return it->second();
}

void WakeUpManager::StartWakeUp(std::vector<Level> processList, EndCallback endCallback) {
  // A second start leaves the active run alone; only the new caller is told false, inside this
  // call.
  if (running_) {
    Zel::Common::DebugLog::LogError("すでにプロセスは起動中、リクエストは中止、終了させる。");
    if (endCallback) endCallback(false);
    return;
  }
  // Marked running before the first step runs (StartCoroutine runs it inside the call); a run
  // that ends inside that call leaves no handle behind.
  running_ = true;
  engine::Coroutine c = StartCoroutine(Run(std::move(processList), std::move(endCallback)));
  if (running_) run_ = c;
}

void WakeUpManager::StartWakeUp(EndCallback end) {
  // InputName is not part of this list; only the first-download start adds it.
  StartWakeUp({Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck, Level::ResourceCheck,
               Level::FirstDownload, Level::CueSheetLoad, Level::Logger},
              std::move(end));
}
void WakeUpManager::StartWakeUpExcludeFirstDownload(EndCallback end) {
  StartWakeUp({Level::ManageRegist, Level::PlatformGametServicesLogin, Level::MasterDataCheck, Level::ResourceCheck,
               Level::CueSheetLoad, Level::Logger},
              std::move(end));
}
void WakeUpManager::StartWakeUpOnlyFirstDownload(EndCallback end) {
  std::vector<Level> list{Level::FirstDownload};
  // Step 100 gives FirstDownload then InputName, while 1000 or an unset source gives FirstDownload
  // alone.
  const int32_t step = H().tutorialStep ? H().tutorialStep() : 1000;
  if (step < 1000) list.push_back(Level::InputName);
  StartWakeUp(std::move(list), std::move(end));
}
void WakeUpManager::StartWakeUpOnlyCueSheetLoad(EndCallback end) { StartWakeUp({Level::CueSheetLoad}, std::move(end)); }

void WakeUpManager::ResetWakeUp() {
  // Stopping cuts Run off before its last lines, so the stopped run's end callback is not called.
  // Clearing running_ is what lets the next start through.
  if (run_) StopCoroutine(run_);
  run_ = {};
  running_ = false;
}

engine::Steps WakeUpManager::Run(std::vector<Level> list, EndCallback end) {
  if (H().modal) H().modal(true);
  bool processResult = false;
  WakeUpScreen transition = kWakeUpScreenNone;
  for (Level level : list) {
    if (!IsProcessing(level)) continue;
    auto process = GetProcess(level);
    // Overrides the true an earlier level may have left, so a level that cannot be made fails the
    // whole run.
    if (!process) {
      processResult = false;
      break;
    }
    if (H().observer) H().observer(level, true, false);
    // The lambda writes to Run's own locals, which live as long as this coroutine. The process is
    // declared before exec and so is destroyed after it, as Execute needs.
    engine::Steps exec = process->Execute([&](bool result, WakeUpScreen screen) {
      processResult = result;
      transition = screen;
    });
    while (exec.MoveNext()) co_yield nullptr;
    if (H().observer) H().observer(level, false, processResult);
    // A screen request stops the list even after a success; the levels behind it do not run, and
    // the reported flag stays true.
    if (!processResult || transition != kWakeUpScreenNone) break;
  }
  if (H().modal) H().modal(false);
  if (transition != kWakeUpScreenNone && H().move) H().move(transition);
  // Cleared before the end callback, which may start the next run: with running_ still set, that
  // start would be refused.
  run_ = {};
  running_ = false;
  if (end) end(processResult);
}

}  // namespace Ludra
