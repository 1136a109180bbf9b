/*
 * Carries a list of asset keys from the caller to a finished download and then leaves the screen.
 * Initialisation makes the model, SetData fills it, and the end of the move into the screen starts
 * the download as a coroutine of its own. That coroutine works in rounds: it starts the
 * downloader, waits for the ended callback, and either leaves the loop or waits for Retry. The
 * callbacks and the coroutine talk only through a small shared state, and the device is kept awake
 * from before the first round until after the last.
 */
#include "client/boot/download/download_screen.h"

#include <memory>

#include "client/boot/download/downloading_display_view.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/core/app/device_managers.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/debug_log.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Ludra {

auto DownloadScreenPresenter::DownloaderHook() -> engine::Hook<DownloadScreenPresenter::Downloader>& {
  static engine::RunResetValue<engine::Hook<Downloader>> hook;
  return *hook;
}

// Before OnInitialize has made the model, the list is dropped without a word, so the call has to
// come after it.
void DownloadScreenPresenter::SetData(std::vector<std::string> assetKeyList) {
  if (model_) model_->AssetKeyList = std::move(assetKeyList);
}

engine::Steps DownloadScreenPresenter::OnInitialize() {
  // The template asks for camera space, but the camera belongs to the running UI root, so it can
  // only be joined here.
  if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(UIRootManager::Instance()->UICamera());
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  model_ = std::make_unique<DownloadScreenModel>();
}

engine::Steps DownloadScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Started separately instead of yielded, so the move into this screen can finish while the
  // download goes on. Without a model the list is empty.
  StartCoroutine(ExecuteDownloadEnumerator(model_ ? model_->AssetKeyList : std::vector<std::string>{}));
}

engine::Steps DownloadScreenPresenter::ExecuteDownloadEnumerator(std::vector<std::string> assetKeyList) {
  DownloadingDisplayBehaviour* display = DownloadingDisplayBehaviour::OfUiRoot();
  // The display may be destroyed during a long download. The reference then reads as null, and the
  // callbacks and the final Hide skip it.
  engine::Ref<DownloadingDisplayBehaviour> displayRef = display;
  LudraSleepManager::Instance()->SetNeverSleepActive(LudraSleepManager::SleepType::Downloading, true);
  struct State {
    bool complete = false;
    int32_t failed = 0;
    bool retry = false;
  };
  // Held jointly by the coroutine, the ended callback and the error dialog, so a late callback
  // still writes to live memory even if the coroutine is gone.
  auto st = std::make_shared<State>();
  while (true) {
    // Cleared before the downloader is called, because it may call ended before it returns.
    // Clearing it afterwards would wipe that answer and the wait below would never end.
    st->complete = false;
    const Downloader& hook = DownloaderHook();
    (hook ? hook : Downloader(DownloadUtility::SimpleDownloadAssets))(
        assetKeyList,
        [displayRef](int32_t downloadedCount, int32_t downloadMaxCount) {
          DownloadingDisplayBehaviour* d = displayRef.get();
          if (!d) return;
          if (!d->Presenter().IsViewAcive()) d->Presenter().Show();
          d->Presenter().SetProgress(downloadedCount, downloadMaxCount);
        },
        [st](int32_t failedCount) {
          st->failed = failedCount;
          st->complete = true;
        });
    while (!st->complete) co_yield nullptr;
    if (st->failed == 0) break;
    // Files that did not arrive: the player is asked, and Retry fetches what is still missing
    // (the resource manager skips what is already on the device).
    Zel::Common::DebugLog::LogError("Download Error: " + std::to_string(st->failed) + " files did not arrive");
    // An earlier round leaves this true. Without the reset, a second failure would start again
    // without waiting for the player.
    st->retry = false;
    WakeUpProcessSqliteDbDownloadBase::ShowResourceDownloadErrorDialog(false, [st] { st->retry = true; });
    while (!st->retry) co_yield nullptr;
  }
  if (DownloadingDisplayBehaviour* d = displayRef.get()) d->Presenter().Hide();
  LudraSleepManager::Instance()->SetNeverSleepActive(LudraSleepManager::SleepType::Downloading, false);
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
}

void RegisterDownloadScreenTemplate() {
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::DownloadScreen)), [] {
    engine::GameObject* root = engine::GameObject::CreateUI(std::string(ScreenNameText(ScreenName::DownloadScreen)));
    auto* canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->AddComponent<engine::GraphicRaycaster>();
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* presenter = root->AddComponent<DownloadScreenPresenter>();
    presenter->_view = root->AddComponent<DownloadScreenView>();
    return root;
  });
}

}  // namespace Ludra
