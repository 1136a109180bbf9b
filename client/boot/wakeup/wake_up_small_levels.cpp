/*
 * Implements four short wake-up levels and registers their makers with the manager. A level runs
 * as a coroutine that yields while it waits and then hands its outcome to the callback; the log
 * level ends without calling it. Name entry and the cue-sheet load reach the outside through hooks
 * kept in one shared struct, which must be set before the run gets there. An unset opener lets
 * name entry succeed at once, while an unset loader makes the cue-sheet load fail.
 */
#include "client/boot/wakeup/wake_up_small_levels.h"

#include <memory>

#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/logger_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
struct Hooks {
  engine::Hook<WakeUpProcessInputName::Opener> opener;
  engine::Hook<int32_t()> tutorialStep;
  engine::Hook<WakeUpProcessCueSheetLoad::BytesLoader> loader;
};
// A function-local static is built on first use, so the hooks do not depend on the order in which
// files set up their globals.
Hooks& H() {
  static engine::RunResetValue<Hooks> h;
  return *h;
}
}  // namespace

engine::Steps WakeUpProcessPlatformGametServicesLogin::ExecuteTask(Callback callback) {
  callback(true, kWakeUpScreenNone);
  co_return;
}

auto WakeUpProcessInputName::OpenerHook() -> engine::Hook<Opener>& { return H().opener; }
auto WakeUpProcessInputName::TutorialStepSource() -> engine::Hook<int32_t()>& { return H().tutorialStep; }

engine::Steps WakeUpProcessInputName::ExecuteTask(Callback callback) {
  // An unset source counts as step 0, which is not 790, so the popup stays closed.
  const int32_t step = H().tutorialStep ? H().tutorialStep() : 0;
  if (step != NotGiveNameGoalEffect || !H().opener) {
    callback(true, kWakeUpScreenNone);
    co_return;
  }
  // Shared with the popup's callback, which may answer after this coroutine has been dropped; a
  // plain local would be gone by then.
  auto complete = std::make_shared<bool>(false);
  H().opener([complete](const std::string&) { *complete = true; });
  while (!*complete) co_yield nullptr;
  callback(true, kWakeUpScreenNone);
}

auto WakeUpProcessCueSheetLoad::BytesLoaderHook() -> engine::Hook<BytesLoader>& { return H().loader; }

engine::Steps WakeUpProcessCueSheetLoad::ExecuteTask(Callback callback) {
  struct State {
    std::string csvText;
    bool loaded = false;  // bytes came (an empty table is still a failed load)
    bool isComplete = false;
  };
  // Shared for the same reason as the flag in name entry. The loader may also answer inside its
  // own call: the flag is then set before the wait loop and no frame is lost.
  auto st = std::make_shared<State>();
  if (H().loader)
    H().loader(LudraSoundManager::CueSheetAssetKey, [st](std::optional<std::vector<uint8_t>> bytes) {
      if (bytes) st->csvText.assign(bytes->begin(), bytes->end());
      st->loaded = bytes.has_value();
      st->isComplete = true;
    });
  else
    st->isComplete = true;
  while (!st->isComplete) co_yield nullptr;
  if (st->csvText.empty()) {
    Zel::Common::DebugLog::LogError("キューシートの読み込みに失敗しました");
    // A table that did not arrive is told as the other downloads tell theirs: without it the
    // player would only see the title again. The run still ends false, and the next tap on
    // the title starts it over.
    if (!st->loaded) {
      engine::Steps ask = WakeUpProcessSqliteDbDownloadBase::AskRetry(false);
      while (ask.MoveNext()) co_yield nullptr;
    }
    callback(false, kWakeUpScreenNone);
    co_return;
  }
  // Reached only with text in hand, so a failed load leaves the present dictionary as it was.
  if (auto* m = LudraSoundManager::Instance()) m->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(st->csvText));
  callback(true, kWakeUpScreenNone);
}

engine::Steps WakeUpProcessLogger::ExecuteTask(Callback) {
  if (auto* l = LudraLoggerManager::Instance()) l->WritePlayerAccountInfo(false);
  co_return;
}

// The makers build a new process on each call, so a level carries no members over from one run to
// the next.
void InstallSmallWakeUpLevels() {
  using L = WakeUpManager::Level;
  WakeUpManager::SetProcessFactory(L::PlatformGametServicesLogin,
                                   [] { return std::make_unique<WakeUpProcessPlatformGametServicesLogin>(); });
  WakeUpManager::SetProcessFactory(L::InputName, [] { return std::make_unique<WakeUpProcessInputName>(); });
  WakeUpManager::SetProcessFactory(L::CueSheetLoad, [] { return std::make_unique<WakeUpProcessCueSheetLoad>(); });
  WakeUpManager::SetProcessFactory(L::Logger, [] { return std::make_unique<WakeUpProcessLogger>(); });
}

}  // namespace Ludra
