/*
 * Connects the story player to the engine's scene hooks and runs a single story on request.
 * InstallStory registers templates before the scene loads and sets up the log, sound path and
 * download display after it. StartStory launches a detached coroutine that asks the play question,
 * moves to the story screen and remembers where it came from, so that the scene's end can move
 * back there.
 */
#include "app/story_wiring.h"

#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "client/boot/download/downloading_display_view.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/sound/sound_playback.h"
#include "client/story/player/story_observer.h"
#include "client/story/player/story_templates.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "engine/engine.h"

namespace ludra_app {
namespace {

Ludra::LudraTransitionScreenManager* Transition() { return Ludra::LudraTransitionScreenManager::Instance(); }

// The strings are taken by value because the coroutine runs on after StartStory has returned.
engine::Steps StoryFlow(std::string name, std::string block, int mainEpisodeId) {
  while (Transition()->IsScreenChanging()) co_yield nullptr;
  // Read only after the wait above, so that the way back leads to the screen that finally stands
  // and not to one being left.
  const Ludra::ScreenName origin = Transition()->CurrentScreenName();
  // Shared with the callback, which fills it later. It stays empty if the question ends without an
  // answer, and that counts as a cancel.
  auto answer = std::make_shared<std::optional<std::pair<bool, bool>>>();
  engine::Steps confirm = Ludra::AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
      name,
      [answer](bool isSkip, bool isCancel) {
        *answer = std::pair{isSkip, isCancel};
      },
      Ludra::AdventureType::Quest);
  co_yield confirm;
  // Cancel is tested before skip, so an answer with both flags set ends as cancelled.
  if (!answer->has_value() || (*answer)->second) {
    std::cout << "play: story " << name << " cancelled" << std::endl;
    co_return;
  }
  if ((*answer)->first) {
    std::cout << "play: story " << name << " skipped" << std::endl;
    co_return;
  }
  Transition()->MoveScreen<Ludra::AdventureScreenPresenter>(
      Ludra::ScreenName::AdventureScreen,
      {.dispose = true,
       .loading = Ludra::LoadingConst::Type::Black,
       .sendParam = [name, block, origin, mainEpisodeId](Ludra::AdventureScreenPresenter* screen) {
         if (!screen) return;
         constexpr int32_t kMainQuestType = 1;
         // Set before the scene starts; with the default id of 0 this step is left out.
         if (mainEpisodeId > 0) Ludra::AdventureScreenPresenter::UpdateAdventureObject(kMainQuestType, mainEpisodeId);
         screen->StartNoneBattleAdventureAtBlock(name, block, [origin] {
           // The move into the story screen may still run when a short scene ends.
           engine::Engine::Current().StartDetached([](Ludra::ScreenName back) -> engine::Steps {
             while (Transition()->IsScreenChanging()) co_yield nullptr;
             // `back` is a parameter and not a capture: the coroutine keeps its parameters, while
             // the lambda object is gone before the wait ends.
             Transition()->MoveScreen(back, {.dispose = true, .loading = Ludra::LoadingConst::Type::Black});
           }(origin));
         });
       }});
}

}  // namespace

void InstallStory() {
  engine::Engine::AddBeforeSceneLoadHook([] {
    Ludra::RegisterStoryTemplates();
    Ludra::AdventureScreenPresenter::RegisterTemplate();
  });
  engine::Engine::AddAfterSceneLoadHook([] {
    // Static, because the observer is installed by pointer and must live on after this hook
    // returns.
    static Ludra::StorySeeLog seeLog([](const std::string& line) { std::cout << line << std::endl; });
    Ludra::StorySee::Install(&seeLog);
    // Downloaded sound banks (a story's) are read from where the download put them.
    Ludra::Sound::CueSheetRegistrar::LocalFilePathResolver() = [](const std::string& key) -> std::optional<std::string> {
      auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
      // Without a manager or its logic there is no path to give, so the resolver answers with
      // nothing.
      if (!manager || !manager->Logic()) return std::nullopt;
      return manager->Logic()->GetLocalFilePath(key);
    };
    // A story's assets come down with the downloading display and its bar, as the first
    // download's do.
    auto& view = Ludra::DownloadUtility::View;
    // A loading bar that is already set is kept, along with its progress callback.
    if (!view.ShowLoadingBar) {
      Ludra::DownloadingDisplayHooks display = Ludra::DownloadingDisplayBehaviour::Hooks();
      view.ShowLoadingBar = [display](bool shown) {
        // Either display hook may be empty, so each is tested before its call.
        if (shown && display.show) display.show();
        if (!shown && display.hide) display.hide();
      };
      view.SetLoadingBar = display.setProgress;
    }
  });
}

void StartStory(const std::string& name, const std::string& block, int mainEpisodeId) {
  // Returns at once; the flow goes on with the engine's ticks.
  engine::Engine::Current().StartDetached(StoryFlow(name, block, mainEpisodeId));
}

}  // namespace ludra_app
