#include "client/boot/battle/battle_return.h"

#include "client/boot/battle/battle_rejoin.h"

#include <memory>

#include "client/battle/screen/in_game_resume_ui.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/steps.h"

namespace Ludra {
namespace {

constexpr int32_t kInGameScreen = 1, kMyPageScreen = 3;

// A co-op rejoin enters the battle screen with the co-op start record; every other move is the
// installed one's.
std::function<void(const ResumeScreenMove&)> WithCoopStart(std::function<void(const ResumeScreenMove&)> installed) {
  return [installed](const ResumeScreenMove& move) {
    if (move.Screen != kInGameScreen || !move.MultiStartData) {
      if (installed) installed(move);
      return;
    }
    ResumeScreenMove record = move;
    LudraTransitionScreenManager::Instance()->MoveScreen<InGameScreenPresenter>(
        ScreenName::InGameScreen, {.dispose = true,
                                   .loading = static_cast<LoadingConst::Type>(move.LoadingType),
                                   .sendParam = [record](InGameScreenPresenter* s) {
                                     if (!s || !s->ScreenModel()) return;
                                     s->ScreenModel()->ReturnType = static_cast<InGameQuestStageData::ReturnType>(record.Type);
                                     s->ScreenModel()->MultiStartData = record.MultiStartData;
                                   }});
  };
}

// Runs the resume check; its moves home become the return check's home move (reported through
// `resumed` false), every other move goes to the installed screen move.
engine::Steps Resume(bool isMultiSuspendMode, bool isRestoreCheck, bool& resumed) {
  // The open quests the login reported decide first (each used once); without a login answer the
  // check asks the server.
  if (auto& solo = WakeUpProcessManageRegist::QuestPlayingInfoFromLogin()) {
    QuestResumeManager::QuestPlayingInfoFromLogin = solo;
    solo.reset();
  }
  if (auto& multi = WakeUpProcessManageRegist::MultiQuestPlayingInfoFromLogin()) {
    QuestResumeManager::MultiQuestPlayingInfoFromLogin = multi;
    multi.reset();
  }
  auto& ui = QuestResumeManager::Ui();
  auto installed = ui.MoveScreen;
  auto wentHome = std::make_shared<bool>(false);
  auto movedOn = std::make_shared<bool>(false);
  ui.MoveScreen = [installed, wentHome, movedOn](const ResumeScreenMove& move) {
    if (move.Screen == kMyPageScreen && !*movedOn) {
      *wentHome = true;
      return;
    }
    *movedOn = true;
    if (installed) installed(move);
  };
  {
    engine::Steps check = QuestResumeManager::ReturnEnumerator(isMultiSuspendMode, isRestoreCheck);
    co_yield check;
  }
  QuestResumeManager::Ui().MoveScreen = installed;
  resumed = !*wentHome;
}

}  // namespace

void InstallBattleReturn() {
  InGameScreenPresenter::RegisterTemplate();
  InGameResumeUi::Install();
  QuestResumeManager::Ui().MoveScreen = WithCoopStart(QuestResumeManager::Ui().MoveScreen);
  InstallBattleRejoin();
  QuestResumeManager::PurchaseRestoreHook() = [] {
    return LudraIAPManager::SettlePendingEnumerator(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime);
  };
  BattleReturnCheck::ResumerHook() = [](bool isMultiSuspendMode, bool isRestoreCheck, bool& resumed) {
    return Resume(isMultiSuspendMode, isRestoreCheck, resumed);
  };
}

}  // namespace Ludra
