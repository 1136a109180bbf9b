/*
 * Fills the hooks of `QuestResumeManager::Ui()` with popups and screen moves, so the resume check
 * can ask, inform and leave without knowing the screen system. The popups act when they are
 * destroyed, not when a button is pressed, so a follow-up move starts after the popup is gone. A
 * move to the battle screen also hands the start record to that screen's model, which the battle
 * set-up reads later.
 */
#include "client/battle/screen/in_game_resume_ui.h"

#include <memory>

#include "client/battle/multi/in_game_multi_battle.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/core/log/localization.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

namespace {
using Popup = Popups::LudraSimplePopup;

void MoveScreen(ScreenName screen, int32_t loading) {
  LudraTransitionScreenManager::Instance()->MoveScreen(screen,
                                                       {.dispose = true, .loading = static_cast<LoadingConst::Type>(loading)});
}

// A one-button popup whose end (however it closes) runs `then`.
void OpenOk(const char* title, const char* text, const char* ok, bool closeButton, std::function<void()> then) {
  // Everything is captured by copy because the callbacks outlive this call: `then` runs only when
  // the popup is destroyed. The three text keys are copied as bare pointers, so callers must pass
  // strings that live that long, such as literals.
  auto* p = CommonPopupUtility::CreateLudraSimplePopupS([=](Popup* q) {
    q->SetTitleText(Localization::Get(title));
    q->SetText(Localization::Get(text));
    q->SetOkButton(nullptr, Localization::Get(ok));
    q->SetCloseButtonActive(closeButton);
    q->SetDestroyedAction(then);
  });
  if (p) p->Open();
}

void Ask(const ResumeQuestion& question, std::function<void(bool)> answer) {
  // The choice takes effect when the popup is gone; a popup closed otherwise counts as no.
  auto choice = std::make_shared<bool>(false);
  // The buttons and the destroyed action share `choice` through the shared pointer. Pressing yes
  // sets it to true, and the destroyed action then reads true and passes it to `answer`.
  auto* p = CommonPopupUtility::CreateLudraSimplePopupS([question, answer, choice](Popup* q) {
    q->SetTitleText(Localization::Get(question.TitleKey));
    q->SetText(Localization::Get(question.TextKey));
    q->SetYesNoButton([choice] { *choice = true; }, [choice] { *choice = false; }, Localization::Get(question.YesKey),
                      Localization::Get(question.NoKey));
    q->SetCloseButtonActive(false);
    if (question.IsBackKeyIgnored) q->SetAndroidBack(false);
    q->SetDestroyedAction([answer, choice] {
      if (answer) answer(*choice);
    });
  });
  // Without a popup no destroyed action will ever run, so the answer is given here as no and the
  // asker is not left waiting.
  if (p)
    p->Open();
  else if (answer)
    answer(false);
}

// Ends once the popup manager reports that the popups are closed. The flag is shared by the
// callback and the wait, so it stays valid whichever of them is released last, and a callback that
// fires at once is still seen by the wait.
engine::Steps CloseAllPopups() {
  auto closed = std::make_shared<bool>(false);
  LudraPopupManager::Instance()->CloseAllPopup(
      nullptr, [closed] { *closed = true; }, PopupInstanceExistanceMode::Temporary);
  engine::WaitUntil done{[closed] { return *closed; }};
  co_yield done;
}

void Move(const ResumeScreenMove& move) {
  auto screen = static_cast<ScreenName>(move.Screen);
  if (screen != ScreenName::InGameScreen) {
    MoveScreen(screen, move.LoadingType);
    return;
  }
  // A copy for the lambda below, which may run after the caller's `move` is gone.
  ResumeScreenMove record = move;
  LudraTransitionScreenManager::Instance()->MoveScreen<InGameScreenPresenter>(
      screen, {.dispose = true,
               .loading = static_cast<LoadingConst::Type>(move.LoadingType),
               .sendParam = [record](InGameScreenPresenter* s) {
                 // Without a screen or its model the record is dropped and the screen starts with
                 // no start data from here.
                 if (!s || !s->ScreenModel()) return;
                 auto* model = s->ScreenModel();
                 model->ReturnType = static_cast<InGameQuestStageData::ReturnType>(record.Type);
                 // The start records are passed on as they are, set or empty. The battle screen
                 // picks one: a fallback record wins over a world raid record, and that one over a
                 // solo record.
                 model->SingleStartData = record.SingleStartData;
                 model->WorldRaidStartData = record.WorldRaidStartData;
                 model->MultiFallbackStartData = record.FallbackStartData;
               }});
}
}  // namespace

void InGameResumeUi::Install() {
  InGameMultiBattle::RegisterPopupTemplates();
  auto& ui = QuestResumeManager::Ui();
  // Existence is checked first so that asking does not touch a manager that is not there; without
  // one, no screen is changing.
  ui.IsScreenChanging = [] {
    return LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging();
  };
  ui.CloseAllPopups = CloseAllPopups;
  ui.Ask = Ask;
  ui.OpenAlteredPopup = [] {
    OpenOk("AlteredPopupTitle", "AlteredPopupText", "AlteredPopupOkButton", true,
           [] { MoveScreen(ScreenName::MyPageScreen, 0); });
  };
  ui.CreateBattleEndPopup = [] {
    OpenOk("InGameBattleEndPopupTitle", "InGameBattleEndPopupText", "InGameBattleEndPopupOk", true, [] {
      // The saved battle is deleted as the popup ends and before the move home, so it is still
      // stored while the popup is open.
      InGameSnapshotStore::Delete();
      MoveScreen(ScreenName::MyPageScreen, 1);
    });
  };
  // Opened without the close button that the two popups above show.
  ui.CreateBlankMultiQuestFallbackPopup = [] {
    OpenOk("MultiFallbackLostPopupTitle", "MultiFallbackLostPopupText", "MultiFallbackLostPopupOk", false,
           [] { MoveScreen(ScreenName::MyPageScreen, 0); });
  };
  ui.MoveScreen = Move;
}

}  // namespace Ludra
