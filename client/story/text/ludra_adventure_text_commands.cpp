/*
 * Runs the story commands that show text or wait for the reader, each as a coroutine that yields a
 * frame at a time until its work is over. A message opens its window, hands over the row's text
 * and loops until EndInput sets isEndShowText; taps reach EndInput through OnInput and auto mode
 * calls it from the loop, so both turn pages by the same path. The page state lives in the
 * window's SeparateText, not in the command. Windows are fetched through checked getters that
 * throw StoryScriptError instead of returning null.
 */
#include "client/story/text/ludra_adventure_text_commands.h"

#include "client/boot/title/player_name_popup.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/story/framework/zel_adventure_views.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/run_reset_value.h"

namespace Ludra {

using namespace Zel::Adventure;

namespace {

// Both arguments are taken by value, so the coroutine's frame keeps the inner sequence and the
// flag alive after the caller has moved on. The flag turns true only once the inner sequence has
// run to its end.
engine::Steps RunThenMark(engine::Steps inner, std::shared_ptr<bool> done) {
  co_yield inner;
  *done = true;
}

// Turns a null part into a StoryScriptError, so callers can use the returned reference without a
// check. The part stays owned by whoever holds it.
template <class T>
T& Need(T* part, const char* what) {
  if (!part) throw StoryScriptError("", std::string("the story has no ") + what);
  return *part;
}

}  // namespace

// ---- bases ------------------------------------------------------------------------------------

LudraAdventureUIManager& LudraAdventureCommandTextBase::LudraUIManager() const {
  // The cast yields null when the story runs under a UI manager of another type, which then ends
  // in the same error as a missing part.
  return Need(dynamic_cast<LudraAdventureUIManager*>(&RequireUIManager()), "game story UI");
}

LudraAdventureViewMainTextManager& LudraAdventureCommandTextBase::LudraMainTextManager() const {
  return Need(LudraUIManager().LudraMainTextManager(), "main text window");
}

LudraAdventureViewOverlayTextManager& LudraAdventureCommandTextBase::OverlayTextManager() const {
  return Need(LudraUIManager().LudraOverlayTextManager(), "overlay text window");
}

LudraAdventureManager* LudraAdventureCommandTextBase::LudraManager() const {
  return dynamic_cast<LudraAdventureManager*>(adventureManager());
}

Zel_AdventureGraphicTextViewManagerBase& LudraAdventureCommandGraphicTextBase::LudraGraphicTextViewManager() const {
  return Need(RequireGraphicManager().TextViewManager(), "narration manager");
}

// ---- messages ---------------------------------------------------------------------------------

engine::Steps LudraAdventureCommandMessageBase::OnExecute() {
  // Null under the framework's manager; the loop below then ends by taps alone.
  LudraAdventureManager* manager = LudraManager();
  if (manager) manager->AddAutoModeInputCommand(this);
  // Cleared before the window opens, so a flag left from an earlier run cannot end this one at
  // once.
  isEndShowText = false;
  OpenWindow();
  LudraAdventureViewTextManager& window = Window();
  IsInputEnable = true;
  // The text must follow OpenWindow, which clears the window and its page list.
  window.SetText(UniversalData()->Text());
  while (true) {
    // Set by a tap's EndInput between two steps; the command notices it here on its next step.
    if (isEndShowText) co_return;
    // EndInput stands last because it acts: it is called only when the auto wait is over. On a
    // page before the last it turns the page and returns false, so the loop goes on; on the last
    // it returns true and the command ends.
    if (manager && manager->IsAutoFlag() && manager->IsFinishAutoModeWaitTime() && EndInput()) co_return;
    // A whole page waiting for the reader: the speakers' mouths close.
    if (window.IsShowAllText() && !window.SeparateText().IsWaitTagWaiting())
      if (auto* graphic = LudraAdventureGraphicManager::Of(adventureManager()))
        if (auto* characters = graphic->CubismCharacterManager()) characters->StopLipSynching();
    co_yield engine::NextFrame{};
  }
}

// A page that ends in a wait tag does not count as finished even when fully typed, since it turns
// by its own timer.
bool LudraAdventureCommandMessageBase::IsAutoModeFinish() {
  const LudraAdventureViewTextManager& window = Window();
  return !window.SeparateText().IsWaitTagWaiting() && window.IsShowAllText();
}

// The auto count restarts with the page, otherwise time spent on the old page would be charged to
// the new one.
void LudraAdventureCommandMessageBase::NextPage() {
  Window().SetSeparateNextText();
  if (LudraAdventureManager* manager = LudraManager()) manager->ResetAutoModeWaitTime();
}

void LudraAdventureCommandMessageBase::OnInput() {
  LudraAdventureViewTextManager& window = Window();
  const AdventureSeparateText& pages = window.SeparateText();
  // pages refers to the window's live list, so each turn changes what the condition sees. With two
  // wait-tag pages before a plain last one, a single tap turns twice and stops at the last, which
  // the next line then completes.
  while (!pages.IsSeparateTextFinish() && (pages.IsWaitTagWaiting() || (SkipsTimedStops() && pages.IsStopTagTimeWaiting())))
    NextPage();
  // A false result means there was nothing left to complete, so the tap counts for the page
  // itself.
  if (!window.ShowAllText()) EndInput();
}

LudraAdventureViewTextManager& LudraAdventureCommandMessage::Window() const { return LudraMainTextManager(); }

void LudraAdventureCommandMessage::OpenWindow() {
  // The other window is hidden first because SetVisible also switches the message buttons both
  // windows share; hiding it last would leave them off.
  OverlayTextManager().SetVisible(false);
  LudraAdventureViewMainTextManager& main = LudraMainTextManager();
  main.SetVisible(true);
  main.ClearText();
}

// Returns true only when the last page is finished. A page with a running timer refuses and is
// left to the window's Update.
bool LudraAdventureCommandMessage::EndInput() {
  const AdventureSeparateText& pages = Window().SeparateText();
  if (pages.IsWaitTagWaiting() || pages.IsStopTagTimeWaiting()) return false;
  if (pages.IsSeparateTextFinish()) {
    if (auto* sound = LudraSoundManager::Instance()) sound->StopAllVoice();
    isEndShowText = true;
    IsInputEnable = false;
    return true;
  }
  // A stop tag ends a spoken pause: the speaker talks again on the next page.
  if (pages.IsStopTagWaiting()) Window().PlaySpeakerMouthAgain();
  // Turned only after the stop-tag test above, which asks about the page being left.
  NextPage();
  return false;
}

LudraAdventureViewTextManager& LudraAdventureCommandOverlayMessage::Window() const { return OverlayTextManager(); }

void LudraAdventureCommandOverlayMessage::OpenWindow() {
  // Same order as in the main window: hide, then show, so that the shared message buttons end up
  // on.
  LudraMainTextManager().SetVisible(false);
  LudraAdventureViewOverlayTextManager& overlay = OverlayTextManager();
  overlay.SetVisible(true);
  overlay.ClearText();
}

bool LudraAdventureCommandOverlayMessage::EndInput() {
  const AdventureSeparateText& pages = Window().SeparateText();
  // Pages that do not wait for input are left alone, so a timed page here runs its full time.
  if (!pages.IsInputWaiting()) return false;
  if (pages.IsSeparateTextFinish()) {
    isEndShowText = true;
    IsInputEnable = false;
    return true;
  }
  NextPage();
  return false;
}

// ---- name, overlay visibility, skip button ----------------------------------------------------

engine::Steps LudraAdventureCommandMessageName::OnExecute() {
  // The window keeps this name and writes it into the log entry of the messages set later, so the
  // name has to run before its message.
  LudraMainTextManager().SetNameText(UniversalData()->Text());
  co_return;
}

Zel_AdventureViewTextManager& LudraAdventureCommandOverlayMessageVisible::TextManager() const {
  auto* ui = dynamic_cast<LudraAdventureUIManager*>(&RequireUIManager());
  return Need(ui ? static_cast<Zel_AdventureViewTextManager*>(ui->LudraOverlayTextManager()) : nullptr, "overlay text window");
}

bool LudraAdventureCommandOverlayMessageVisible::IsShow() const { return UniversalData()->Arg1() == "on"; }

engine::Steps LudraAdventureCommandSkipButtonVisible::OnExecute() {
  LudraAdventureUIManager& ui = LudraUIManager();
  const bool show = UniversalData()->Arg1() == "on";
  // Read before the change, so that Skip is reported only when the state really flips; a second
  // "on" in a row reports nothing.
  const bool was = ui.IsSkipButtonActive();
  ui.SetSkipButtonActive(show);
  if (show != was) StorySee::Skip(show);
  co_return;
}

// ---- narration --------------------------------------------------------------------------------

engine::Steps LudraAdventureCommandNarration::OnExecute() {
  // Stepped by hand, one MoveNext a frame, so the command lasts exactly as long as the caption's
  // own steps.
  engine::Steps caption = LudraGraphicTextViewManager().SetText(*UniversalData());
  while (caption.MoveNext()) co_yield engine::NextFrame{};
}

engine::Steps LudraAdventureCommandNarrationVisible::OnExecute() {
  auto* captions = dynamic_cast<LudraAdventureGraphicTextViewManager*>(&LudraGraphicTextViewManager());
  // A caption manager of another type has no fade to run, so the command ends quietly; a missing
  // one has already thrown above.
  if (!captions) co_return;
  engine::Steps fade = captions->SetVisible(*UniversalData());
  while (fade.MoveNext()) co_yield engine::NextFrame{};
}

engine::Steps LudraAdventureCommandNarrationDelete::OnExecute() {
  Zel_AdventureGraphicTextViewManagerBase& captions = LudraGraphicTextViewManager();
  // The game's manager removes by row, the framework's needs the view looked up first.
  if (auto* ludra = dynamic_cast<LudraAdventureGraphicTextViewManager*>(&captions))
    ludra->RemoveView(*UniversalData());
  else
    captions.RemoveView(captions.GetView(*UniversalData()));
  co_return;
}

// ---- tap wait ---------------------------------------------------------------------------------

engine::Steps LudraAdventureCommandInputWait::OnExecute() {
  // Reset so that a command run a second time waits again.
  IsInputed = false;
  IsInputEnable = true;
  auto* input = dynamic_cast<LudraAdventureInputManager*>(adventureManager() ? adventureManager()->InputManager() : nullptr);
  if (input) input->SetNextArrowRootActive(true);
  LudraAdventureManager* manager = LudraManager();
  while (!IsInputed) {
    // Auto mode ends the wait through the same EndInput as a tap, so the arrow is hidden either
    // way.
    if (manager && manager->IsAutoFlag() && manager->IsFinishAutoModeWaitTime()) {
      EndInput();
      break;
    }
    co_yield engine::NextFrame{};
  }
}

void LudraAdventureCommandInputWait::EndInput() {
  auto* input = dynamic_cast<LudraAdventureInputManager*>(adventureManager() ? adventureManager()->InputManager() : nullptr);
  if (input) input->SetNextArrowRootActive(false);
  IsInputed = true;
  IsInputEnable = false;
}

// ---- choices ----------------------------------------------------------------------------------

void LudraAdventureCommandSelect::OnSelected(const Zel_AdventureUniversalData& data) {
  if (!data.Arg2().empty())
    if (auto* manager = dynamic_cast<LudraAdventureManager*>(adventureManager()))
      manager->SelectStringDataList().push_back(data.Arg2());
  // The choice is logged with an empty speaker name, whether or not it carried an Arg2.
  auto* ui = adventureManager() ? dynamic_cast<LudraAdventureUIManager*>(adventureManager()->UIManager()) : nullptr;
  if (ui)
    ui->AddMessageLog(std::make_shared<AdventureLogScrollViewData>(
        AdventureLogScrollViewData{"", ChoiceLogColorBegin + data.Text() + ChoiceLogColorEnd}));
}

// ---- name entry -------------------------------------------------------------------------------

engine::Hook<LudraAdventureCommandOpenPlayerNameEntryPopup::StepSender>&
LudraAdventureCommandOpenPlayerNameEntryPopup::TutorialStepSenderHook() {
  static engine::RunResetValue<engine::Hook<StepSender>> hook;
  return *hook;
}

engine::Steps LudraAdventureCommandOpenPlayerNameEntryPopup::OnExecute() {
  // Shared with the popup's listeners, which may outlive this command.
  struct State {
    bool saved = false;
    bool gone = false;
  };
  auto state = std::make_shared<State>();
  // During the tutorial the close button is off, so the player can leave only by saving a name.
  const bool closable = !TutorialStateHelper::IsTutorialPlaying();
  PlayerNameEditPopup* popup = LudraPopupManager::CreateOncePopup<PlayerNameEditPopup>(
      PlayerNameEditPopup::TemplatePath, [state, closable](PlayerNameEditPopup* p) {
        p->Initialize(std::string());
        p->SetTitleText(Localization::Get(TitleKey));
        p->SetSentenceText(Localization::Get(SentenceKey));
        p->SetCloseButtonActive(closable);
        p->OnPlayerNameEditSuccessListener = [state](const std::string&) { state->saved = true; };
        p->SetDestroyedAction([state] { state->gone = true; });
      });
  if (!popup) throw StoryScriptError("", "no player name popup");
  popup->Open();
  // saved is tested before gone, so a popup that is destroyed right after a successful save still
  // counts as saved.
  while (!state->saved) {
    // Closed without a name (possible only outside the tutorial): nothing was saved, so no step.
    if (state->gone) co_return;
    co_yield engine::NextFrame{};
  }
  state->saved = false;
  const StepSender& hook = TutorialStepSenderHook();
  // A hook that is set replaces the API request entirely; its steps are run and awaited in the
  // same way.
  engine::Steps send = hook ? hook(TutorialStep) : TutorialApiClient::RequestTutorialUpdateStepEnumerator(TutorialStep, nullptr);
  // The request waits on the network, which a phase stepped by hand would not honour: it runs as
  // a sequence of the story UI's own and the phase waits for its end.
  auto done = std::make_shared<bool>(false);
  engine::Steps marked = RunThenMark(std::move(send), done);
  LudraUIManager().StartCoroutine(marked);
  while (!*done) co_yield engine::NextFrame{};
}

}  // namespace Ludra
