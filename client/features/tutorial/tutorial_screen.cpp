/*
 * Runs the story part of the tutorial as one coroutine, started when the move onto this screen has
 * ended. The sequence is a chain of blocks, each guarded by the tutorial step, so a player who
 * arrives at step 500 starts with scene 3. Scenes, downloads and the movie report their end by
 * callback, which sets a shared flag that the coroutine waits on. The battle and the summon end
 * the sequence, and the step found on the next arrival decides where it goes on. A confirmed full
 * skip sets `skipped_`, which the sequence checks after each scene and before each later block.
 */
#include "client/features/tutorial/tutorial_screen.h"

#include <charconv>

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/boot/download/downloading_display_view.h"
#include "client/core/log/debug_log.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/movie_display.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/common_popup_utility.h"

namespace Ludra {

namespace {

constexpr float kTutorialMovieBgmFade = 0.5f;

// Read afresh by each block of the sequence: the requests between them are what moves the step on,
// so a value kept from the start would skip blocks.
int32_t TutorialScreenStep() { return TutorialStateHelper::GetTutorialStep(); }

MovieDisplayPresenter* TutorialMovieDisplay() {
  // While the app is quitting, the root is used only if it already exists. Callers must expect
  // null.
  return UIRootManager::Exist() || !UIRootManager::isQuitting() ? UIRootManager::Instance()->GetMovieDisplayPresenter() : nullptr;
}

void TutorialMoveScreen(ScreenName screen, LoadingConst::Type loading) {
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(screen, {.dispose = true, .loading = loading});
}

}  // namespace

std::map<std::string, std::string> TutorialScreenPresenter::CharacterChoiceJumps(int32_t choiceId) {
  // One entry whose value is the prefix with the number appended: choice 3 gives the prefix
  // followed by "3".
  return {{kCharacterChoiceJumpKey, std::string(kCharacterChoiceJumpPrefix) + std::to_string(choiceId)}};
}

std::vector<std::string> TutorialScreenPresenter::GetDownloadingFirstAssetList() {
  std::vector<std::string> keys;
  auto* files = LudraServerFileManager::Instance();
  if (!files) return keys;
  // First-download assets come before the tutorial ones. Null entries are dropped, but an asset in
  // both lists appears twice.
  for (const auto& list : {files->GetFirstDownloadList(), files->GetTutorialDownloadList()})
    for (const auto& a : list)
      if (a) keys.push_back(a->key);
  return keys;
}

void TutorialScreenPresenter::PlayAdventure(TutorialScreenPresenter* owner, TutorialAdv tutorialAdvNo, bool isSkip,
                                            std::function<void()> ended, const std::map<std::string, std::string>& outsideJumps) {
  auto* manager = LudraAdventureManager::Instance();
  if (!manager) {
    // Without a manager the scene counts as ended at once; otherwise a coroutine waiting for
    // `ended` would never go on.
    Zel::Common::SafeCall(ended);
    return;
  }
  manager->InitilizeAdventure(true, "", true);
  for (const auto& [key, value] : outsideJumps) manager->AddOutsideJump(key, value);
  manager->SetSkipButtionActive(isSkip);
  // The skip button can be pressed long after this call, so the handler tests the reference before
  // using the screen.
  engine::Ref<TutorialScreenPresenter> self(owner);
  manager->SetSkipButtonClickedAction([self] {
    if (self) self->OpenFullSkipQuestion();
  });
  manager->StartAdventure(AssetPathTable::GetTutorialAdvScenario(static_cast<int32_t>(tutorialAdvNo)),
                          [ended = std::move(ended)](const std::string&) { Zel::Common::SafeCall(ended); });
}

// The jumps are taken by value because the coroutine keeps its own copy: the caller may pass a
// temporary map that is gone before the body reads it.
engine::Steps TutorialScreenPresenter::PlayAdventureEnumerator(TutorialAdv no, std::map<std::string, std::string> outsideJumps) {
  // Shared with the callback, so the flag stays valid whichever of the callback and this coroutine
  // lives longer.
  auto done = std::make_shared<bool>(false);
  PlayAdventure(
      this, no, true, [done] { *done = true; }, outsideJumps);
  engine::WaitUntil ended{[done] { return *done; }};
  co_yield ended;
}

engine::Steps TutorialScreenPresenter::UpdateStepEnumerator(int32_t step) {
  // No response callback is passed, so the caller learns whether the step moved only by reading it
  // again; the guards of the following blocks do just that.
  engine::Steps request = TutorialApiClient::RequestTutorialUpdateStepEnumerator(step, nullptr);
  co_yield request;
}

void TutorialScreenPresenter::OpenFullSkipQuestion() {
  engine::Ref<TutorialScreenPresenter> self(this);
  // The answer arrives later, so the screen is tested again then. A refusal does nothing and the
  // scene goes on.
  CommonPopupUtility::OpenTutorialFullSkipPopup([self](bool ok) {
    if (ok && self) self->StartCoroutine(self->FullSkipEnumerator());
  });
}

engine::Steps TutorialScreenPresenter::FullSkipEnumerator() {
  // Set before the request, so the sequence running alongside stops at its next check even while
  // the answer is still on its way.
  skipped_ = true;
  auto answered = std::make_shared<bool>(false);
  engine::Steps request =
      TutorialApiClient::RequestTutorialSkipEnumerator([answered](const ResponseTutorialSkip&) { *answered = true; });
  co_yield request;
  // The scene is reloaded only if the response callback ran.
  if (*answered && LudraSceneManager::Instance())
    LudraSceneManager::Instance()->ReloadScene(LudraSceneManager::ReloadType::ToBetweenTitleToMypage);
}

engine::Steps TutorialScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Started on its own rather than yielded, so the screen's move finishes without waiting for the
  // whole tutorial.
  StartCoroutine(TutorialSequence());
}

engine::Steps TutorialScreenPresenter::DownloadFirstAssetEnumerator(std::function<void()> ended) {
  auto done = std::make_shared<bool>(false);
  const DownloadingDisplayHooks downloading = DownloadingDisplayBehaviour::Hooks();
  DownloadUtility::SimpleDownloadAssets(
      GetDownloadingFirstAssetList(),
      [downloading](int32_t now, int32_t max) {
        // Progress goes to both displays, since either may be showing: the movie's bar during
        // playback, the downloading display if the movie ended first or the download is resumed.
        if (auto* display = TutorialMovieDisplay()) display->SetProgress(static_cast<float>(now), static_cast<float>(max));
        if (downloading.setProgress) downloading.setProgress(now, max);
      },
      [done](int32_t) { *done = true; });
  engine::WaitUntil downloaded{[done] { return *done; }};
  co_yield downloaded;
  Zel::Common::SafeCall(ended);
}

engine::Steps TutorialScreenPresenter::PlayOpeningMovieEnumerator(std::function<void()> ended) {
  // While this is set, the back key goes to the movie's skip button instead of the adventure's.
  isMoviePlay = true;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->StopBgm(kTutorialMovieBgmFade);
  MovieDisplayPresenter* display = TutorialMovieDisplay();
  auto done = std::make_shared<bool>(false);
  if (display) {
    display->Show();
    // The first download runs under the movie, so its bar shows here until the download's end
    // hides it.
    display->SetProgressRootActive(true);
    display->PlayMovie(
        MoviePathUtility::GetMovePath(ResourcePathUtility::GetOpeningMovie()), [done] { *done = true; }, nullptr);
  } else {
    *done = true;
  }
  engine::WaitUntil played{[done] { return *done; }};
  co_yield played;
  isMoviePlay = false;
  Zel::Common::SafeCall(ended);
}

engine::Steps TutorialScreenPresenter::TutorialSequence() {
  const DownloadingDisplayHooks downloading = DownloadingDisplayBehaviour::Hooks();
  // Scene 1.
  if (TutorialScreenStep() == 100) {
    engine::Steps scene = PlayAdventureEnumerator(TutorialAdv::Adv1);
    co_yield scene;
    if (skipped_) co_return;
    engine::Steps update = UpdateStepEnumerator(200);
    co_yield update;
  }
  // The opening movie over the first download.
  if (TutorialScreenStep() == 200 && !skipped_) {
    // The movie itself is fetched first, since it has to play while the rest downloads.
    engine::Steps movieAsset =
        DownloadUtility::DownloadAssetsWithLoadingEnumerator({ResourcePathUtility::GetOpeningMovie()}, nullptr);
    co_yield movieAsset;
    struct Race {
      bool downloaded = false, downloadEnded = false, movieEnded = false;
    };
    auto race = std::make_shared<Race>();
    // Runs at the same time as the movie. The movie's skip button is switched on only here, once
    // the download has ended.
    StartCoroutine(DownloadFirstAssetEnumerator([race] {
      if (auto* display = TutorialMovieDisplay()) {
        display->SetSkipButtonActive(true);
        display->SetProgressRootActive(false);
      }
      race->downloaded = true;
      race->downloadEnded = true;
    }));
    StartCoroutine(PlayOpeningMovieEnumerator([race, downloading] {
      // The movie finished first, so the downloading display takes over until the assets are in.
      if (!race->downloaded && downloading.show) downloading.show();
      race->movieEnded = true;
    }));
    // Step 300 is requested only after both have ended, in whichever order.
    engine::WaitUntil both{[race] { return race->downloadEnded && race->movieEnded; }};
    co_yield both;
    if (downloading.hide) downloading.hide();
    if (auto* display = TutorialMovieDisplay()) display->Hide();
    engine::Steps update = UpdateStepEnumerator(300);
    co_yield update;
  }
  // A first download cut off in an earlier run goes on before scene 2.
  if (TutorialScreenStep() >= 300 && TutorialModel() && TutorialModel()->IsDownloadCheckFlag && !skipped_) {
    // This list only decides whether to download; the download itself is handed the full list
    // again.
    const std::vector<std::string> missing = ServerAssetUtility::GetDownloadRequiredAssetList(GetDownloadingFirstAssetList());
    if (!missing.empty()) {
      if (downloading.show) downloading.show();
      engine::Steps download = DownloadFirstAssetEnumerator(nullptr);
      co_yield download;
      if (downloading.hide) downloading.hide();
    }
    TutorialModel()->IsDownloadCheckFlag = false;
  }
  // Scene 2: the player's name and choice.
  if (const int32_t step = TutorialScreenStep(); step >= 300 && step <= 310 && !skipped_) {
    engine::Steps scene = PlayAdventureEnumerator(TutorialAdv::Adv2);
    co_yield scene;
    if (skipped_) co_return;
    int32_t choice = 0;
    const auto& selected = LudraAdventureManager::Instance()->SelectStringDataList();
    const std::string text = selected.empty() ? std::string() : selected.front();
    // The whole text must be a number: "2" gives 2, while "2a" stops at the "a", short of the end,
    // and is refused, as are empty text and numbers out of range.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), choice);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
      Zel::Common::DebugLog::LogError("[Tutorial] scene 2 ended without a readable choice: \"" + text + "\"");
      // Needed because a partly read text such as "2a" has already written 2 here.
      choice = 0;
    }
    // Scene 3 asks for the choice with the same 400, so the two calls must agree.
    engine::Steps request = TutorialApiClient::RequestTutorialSetChoiceEnumerator(400, choice, nullptr);
    co_yield request;
  }
  // The tutorial battle.
  if (TutorialScreenStep() == 400 && !skipped_) {
    // Stays empty unless a response arrives, in which case there is no battle to move to. The
    // move's callback shares it, so the data outlives this coroutine.
    auto start = std::make_shared<std::optional<InGameSingleStartData>>();
    engine::Steps request = QuestApi::RequestTutorialQuestStartEnumerator(
        [start](const ResponseTutorialQueststart& response) { *start = InGameStartData::FromTutorialQuestStart(response); });
    co_yield request;
    if (!*start) co_return;
    LudraTransitionScreenManager::Instance()->MoveScreen<InGameScreenPresenter>(
        ScreenName::InGameScreen,
        {.dispose = true, .loading = LoadingConst::Type::Tips, .sendParam = [start](InGameScreenPresenter* screen) {
           if (screen && screen->ScreenModel()) screen->ScreenModel()->SingleStartData = **start;
         }});
    // The battle replaces this screen; scene 3 waits for a later arrival with step 500.
    co_return;
  }
  // Scene 3, which jumps to the part of the character chosen.
  if (TutorialScreenStep() == 500 && !skipped_) {
    // Stays 0 if no response comes, and scene 3 then gets the jump for choice 0.
    auto choice = std::make_shared<int32_t>(0);
    engine::Steps request = TutorialApiClient::RequestTutorialGetChoiceEnumerator(
        400, [choice](const ResponseTutorialGetChoice& r) { *choice = r.ChoiceId; });
    co_yield request;
    engine::Steps scene = PlayAdventureEnumerator(TutorialAdv::Adv3, CharacterChoiceJumps(*choice));
    co_yield scene;
    if (skipped_) co_return;
    engine::Steps update = UpdateStepEnumerator(600);
    co_yield update;
  }
  // The tutorial summon.
  if (TutorialScreenStep() == 600 && !skipped_) {
    auto summoned = std::make_shared<bool>(false);
    engine::Steps request = TutorialApiClient::RequestTutorialSummonEnumerator([summoned](const ResponseTutorialSummon& r) {
      // Stored in the response callback, so the result is in place before the move to the
      // performance screen.
      LudraScreenManager::GachaStorageModel().TutorialSummonSave(r);
      *summoned = true;
    });
    co_yield request;
    if (*summoned) TutorialMoveScreen(ScreenName::GachaPerformanceScreen, LoadingConst::Type::Black);
    co_return;
  }
  // Scene 4.
  if (TutorialScreenStep() == 700 && !skipped_) {
    engine::Steps scene = PlayAdventureEnumerator(TutorialAdv::Adv4);
    co_yield scene;
    if (skipped_) co_return;
    // Step 900 has no block of its own here; the last check below takes it home.
    engine::Steps update = UpdateStepEnumerator(900);
    co_yield update;
  }
  // Home carries every later step on (the name entry at 790, the guides at 900 and 910, the end at
  // 990); any such step reached here moves there rather than leaving an empty screen.
  if (!skipped_ && TutorialScreenStep() >= kHomeStepFrom) TutorialMoveScreen(ScreenName::MyPageScreen, LoadingConst::Type::Black);
}

void TutorialScreenPresenter::AndroidBack() {
  if (isMoviePlay) {
    MovieDisplayPresenter* display = TutorialMovieDisplay();
    if (display && display->IsActiveSkipButton() && display->View()) display->View()->OnSkipButtonClicked();
    // The key is used up while the movie plays, even when its skip button is hidden, so it never
    // reaches the adventure below.
    return;
  }
  // Tested before `Instance()`, so a back press with no adventure does nothing.
  if (!LudraAdventureManager::Exist()) return;
  auto* ui = dynamic_cast<LudraAdventureUIManager*>(LudraAdventureManager::Instance()->UIManager());
  if (ui && ui->IsSkipButtonActive()) ui->OnSkipButtonClicked();
}

void TutorialScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::TutorialScreen));
  // The builder holds its own copy of the name, as it can run after this function has returned.
  engine::Templates::Register(name, [name] {
    TutorialScreenView* view = nullptr;
    return BuildScreenTemplateRoot<TutorialScreenPresenter>(name, view);
  });
}

}  // namespace Ludra
