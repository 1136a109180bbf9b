// The text commands in played scenes: the tap rules of "Message" and "OverlayMessage", auto mode
// on messages, "Input", the skip button and its popup, the text menu, the name entry. Frames of
// 0.25 s; the saved speed is Fast (4 characters a frame).
#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/story/text/ludra_adventure_text_commands.h"
#include "client/story/testing/story_text_testing.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tools/story/story_script_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using testing::StoryTextWorld;
using Zel::UI::Popup::PopupState;

// Adds the Fast message speed to StoryTextWorld, so the tests below can count characters by
// frames: 4 a frame means a page of 12 needs three frames and one of "abcd" a single frame.
struct TextScene : StoryTextWorld {
  TextScene() { LudraLocalSaveManager::LocalData().SettingData.SetAdvMessageSpeedType(0); }
  // Plays the script until its first message has started.
  void PlayUntilText(const std::string& script, LudraAdventureViewTextManager* window) {
    // The assertion in here leaves this method alone when it fails; the calling test still runs
    // on. The text may have typed nothing yet on return, since the wait is for the split pages and
    // not for the label.
    Play(script);
    ASSERT_TRUE(TickUntil([&] { return !window->SeparateText().SeparateDataList.empty(); }, 60));
  }
  // Counts from 0, so a message with two {pause} tags goes through 0, 1 and 2.
  int32_t Page(LudraAdventureViewTextManager* window) const { return window->SeparateText().SeparateTextIndex; }
};

std::string Xs(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Walks a message of three pages through every kind of tap: one on a typing page, one on a
// complete page and one on the complete last page. The log is checked beside the label, because
// both have to follow the same page turns.
TEST(StoryCommandMessage, TapsCompleteAPageThenTurnItAndTheLastEndsTheMessage) {
  TextScene s;
  // Twelve characters take three frames, so a tap made right after the text starts still finds the
  // page typing. A page of four would be complete after one frame and the first tap would turn it
  // instead.
  const std::string a = Xs('a', 12), b = Xs('b', 12), c = Xs('c', 12);
  s.PlayUntilText(StoryScriptBuilder()
                      .Command("Message", {{"Text", a + "{pause}" + b + "{pause}" + c}})
                      .Command("Message", {{"Text", "next"}})
                      .Build(),
                  s.Main());
  // Taken once and read again after later taps: the window has to extend this same entry as pages
  // turn, not put a new one in its place.
  auto entry = s.Main()->LastLogScrollViewData();
  ASSERT_TRUE(entry);
  EXPECT_FALSE(s.Main()->IsShowAllText());
  s.Tap();  // still typing: the page is completed, nothing turns
  // The label is checked after one more frame, which the completed page is given to reach it.
  s.Tick();
  EXPECT_EQ(s.MainLabel(), a);
  EXPECT_EQ(s.Page(s.Main()), 0);
  EXPECT_EQ(entry->Text, a) << "the log holds only what was read";
  s.Tap();  // complete: the next page
  EXPECT_EQ(s.Page(s.Main()), 1);
  // The log already holds the whole second page here although it has just begun to type: the entry
  // grows by a page at the turn, not by the characters shown.
  EXPECT_EQ(entry->Text, a + b);
  s.Tap();  // completes page 2
  s.Tick();
  EXPECT_EQ(s.MainLabel(), a + b);
  s.Tap();
  EXPECT_EQ(s.Page(s.Main()), 2);
  // Page 3 types without a tap this time: 4, 8, then 12 characters, so three frames are just
  // enough.
  s.Tick(3);
  EXPECT_EQ(s.MainLabel(), a + b + c);
  // Three pages still make one log entry; the count goes to 2 when the second message starts.
  EXPECT_EQ(s.ui->AdvLogDataList().size(), 1u);
  s.Tap();  // the complete last page ends the message; the next one starts
  ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "next"; }, 10));
  EXPECT_EQ(s.ui->AdvLogDataList().size(), 2u);
  EXPECT_EQ(s.ui->AdvLogDataList()[0]->Text, a + b + c);
}

// A tap while the first page types: the message skips a pending timed stop (and shows the next
// page whole); the overlay message only completes its page.
TEST(StoryCommandMessage, ATapSkipsATimedStopInAMessageButNotInAnOverlay) {
  // Both keywords get the same text and the same single tap, so a different page index can come
  // only from the command's own tap rule.
  for (bool overlay : {false, true}) {
    SCOPED_TRACE(overlay ? "OverlayMessage" : "Message");
    TextScene s;
    LudraAdventureViewTextManager* window = overlay ? static_cast<LudraAdventureViewTextManager*>(s.Overlay()) : s.Main();
    s.PlayUntilText(
        StoryScriptBuilder().Command(overlay ? "OverlayMessage" : "Message", {{"Text", Xs('a', 12) + "{stop4}bbbb"}}).Build(),
        window);
    s.Tap();
    // The tap lands in the first 12 characters. The message goes straight to page 1, while the
    // overlay stays on page 0 with its a's completed and its stop still ahead.
    EXPECT_EQ(s.Page(window), overlay ? 0 : 1);
    s.Tick();
    EXPECT_EQ(window->messageText->text(), overlay ? Xs('a', 12) : Xs('a', 12) + "bbbb");
    // Each command shows its own window and leaves the other one hidden.
    EXPECT_EQ(s.Main()->Visible(), !overlay);
    EXPECT_EQ(s.Overlay()->Visible(), overlay);
  }
}

// A wait tag is skipped by both: a tap goes straight through it.
TEST(StoryCommandMessage, ATapSkipsAPendingWait) {
  for (const char* keyword : {"Message", "OverlayMessage"}) {
    SCOPED_TRACE(keyword);
    TextScene s;
    // One branch is cast to the shared base type, because the two accessors return different
    // window classes and the conditional needs one common type.
    LudraAdventureViewTextManager* window =
        std::string(keyword) == "Message" ? static_cast<LudraAdventureViewTextManager*>(s.Main()) : s.Overlay();
    s.PlayUntilText(StoryScriptBuilder().Command(keyword, {{"Text", "abcd{wait8}efgh"}}).Build(), window);
    // "abcd" is typed in one frame and the second lets it be seen. The wait lasts 16 frames, so
    // the page turn checked below cannot come from the wait running out.
    s.Tick(2);  // typed and seen: the 4 s wait runs
    s.Tap();
    EXPECT_EQ(s.Page(window), 1);
    s.Tick();
    EXPECT_EQ(window->messageText->text(), "abcdefgh");
  }
}

// The second command has no Text at all. It must still count as a message: it wipes "old" from the
// label and then holds the story until a tap, instead of falling through to the end of the script.
TEST(StoryCommandMessage, AnEmptyTextOpensAndClearsTheWindowAndATapEndsIt) {
  TextScene s;
  s.Play(StoryScriptBuilder().Command("Message", {{"Text", "old"}}).Command("Message").Build());
  ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "old"; }, 60));
  s.Tap();
  s.Tick(2);
  EXPECT_EQ(s.MainLabel(), "");
  // Two frames have passed since the window was cleared and the script has not ended, which shows
  // that the empty message waits.
  EXPECT_EQ(s.ended, 0);
  s.Tap();
  ASSERT_TRUE(s.TickUntil([&] { return s.ended > 0; }, 10));
}

// Auto mode: a complete page waits 2 s (counted from the first frame the story player sees it
// complete), then turns; the last page ends the message the same way.
TEST(StoryAutoModeMessage, AMessageEndsTwoSecondsAfterItsPageIsShownAndATurnRestartsTheCount) {
  TextScene s;
  s.PlayUntilText(
      StoryScriptBuilder().Command("Message", {{"Text", "abcd{pause}efgh"}}).Command("Message", {{"Text", "z"}}).Build(),
      s.Main());
  s.manager->SetIsAutoFlag(true);
  // Stops in the frame where counting begins, so 0.25 s is already on the count when the next line
  // runs.
  ASSERT_TRUE(s.TickUntil([&] { return s.manager->AutoModeWaitTime() > 0; }, 10));
  // Seven more frames bring the count from 0.25 s to 2.0 s and the page still stands; the turn
  // comes in the frame after that.
  s.Tick(7);
  EXPECT_EQ(s.Page(s.Main()), 0);
  s.Tick();
  EXPECT_EQ(s.Page(s.Main()), 1);
  // The count has to be back at zero after the turn, or page 2 would inherit the 2 s and end at
  // once.
  EXPECT_FLOAT_EQ(s.manager->AutoModeWaitTime(), 0);
  ASSERT_TRUE(s.TickUntil([&] { return s.manager->AutoModeWaitTime() > 0; }, 10));
  // With four frames more, 1.25 s is counted at the tap. Left alone, the page would stand for
  // about four frames longer before "z" could even start, so the short limit below tells the tap's
  // ending from the one auto mode would give.
  s.Tick(4);
  s.Tap();  // a tap on the complete last page ends it at once
  ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "z"; }, 4));
}

// Covers a tap in the middle of an auto mode count: it turns the page like any other tap, and the
// time gathered so far is dropped. Three pages are used so that the second one is not the last and
// can be turned by the count again.
TEST(StoryAutoModeMessage, ATapTurnsThePageAndTheCountStartsAgain) {
  TextScene s;
  s.PlayUntilText(StoryScriptBuilder().Command("Message", {{"Text", "abcd{pause}efgh{pause}ij"}}).Build(), s.Main());
  s.manager->SetIsAutoFlag(true);
  ASSERT_TRUE(s.TickUntil([&] { return s.manager->AutoModeWaitTime() > 0; }, 10));
  s.Tick(4);  // 1.25 s counted
  s.Tap();
  EXPECT_EQ(s.Page(s.Main()), 1);
  EXPECT_FLOAT_EQ(s.manager->AutoModeWaitTime(), 0);
  ASSERT_TRUE(s.TickUntil([&] { return s.manager->AutoModeWaitTime() > 0; }, 10));
  // If the 1.25 s from the first page were carried over, the second would reach 2 s within three
  // frames and turn during these seven. It turns on the eighth, as a fresh count does.
  s.Tick(7);
  EXPECT_EQ(s.Page(s.Main()), 1);
  s.Tick();
  EXPECT_EQ(s.Page(s.Main()), 2);
}

// Plays the same script by hand and in auto mode. The arrow stands for the pending wait: while it
// is active the story is held, and when it goes the next message may start.
TEST(StoryCommandInput, TheArrowWaitsForATapOrHalfASecondOfAutoMode) {
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "auto" : "tap");
    TextScene s;
    auto* input = dynamic_cast<LudraAdventureInputManager*>(s.manager->InputManager());
    s.Play(StoryScriptBuilder().Command("Input").Command("Message", {{"Text", "after"}}).Build());
    // Set before the arrow appears, so in the automatic run the half second is counted from the
    // arrow's first frame.
    s.manager->SetIsAutoFlag(automatic);
    ASSERT_TRUE(s.TickUntil([&] { return input->NextArrowRoot()->activeSelf(); }, 60));
    if (automatic) {
      s.Tick();  // 0.25 s
      EXPECT_TRUE(input->NextArrowRoot()->activeSelf());
      s.Tick();  // 0.5 s: the wait of a block without messages
    } else {
      // Eight frames are 2 s, four times what auto mode waits. The arrow outlasting them shows
      // that no timer runs when auto mode is off.
      s.Tick(8);
      EXPECT_TRUE(input->NextArrowRoot()->activeSelf());
      s.Tap();
    }
    EXPECT_FALSE(input->NextArrowRoot()->activeSelf());
    ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "after"; }, 4));
  }
}

// The name is given by a command of its own ahead of the message. Waiting for the message's text
// ensures that both have run before the window's name and the first log entry are read.
TEST(StoryCommandMessageName, TheNameGoesIntoTheWindowAndTheLog) {
  TextScene s;
  s.PlayUntilText(StoryScriptBuilder().Command("MessageName", {{"Text", "Rin"}}).Command("Message", {{"Text", "hello"}}).Build(),
                  s.Main());
  EXPECT_EQ(s.Main()->nameText->text(), "Rin");
  EXPECT_EQ(s.ui->AdvLogDataList()[0]->Name, "Rin");
}

TEST(StoryCommandSkipButton, OnlyAnExactOnShowsTheButton) {
  struct Case {
    const char* arg;
    bool shown;
  };
  // The argument is compared exactly: "On" with a capital hides the button just as "off" and an
  // empty argument do.
  for (Case c : {Case{"on", true}, Case{"On", false}, Case{"off", false}, Case{"", false}}) {
    SCOPED_TRACE(c.arg);
    TextScene s;
    // The first command shows the button in every case, so the false cases prove that the second
    // one hides it and not merely that it was never shown.
    s.Play(StoryScriptBuilder()
               .Command("SkipButtonVisible", {{"Arg1", "on"}})
               .Command("SkipButtonVisible", {{"Arg1", c.arg}})
               .Command("Input")
               .Build());
    // The arrow of "Input" marks the point where both commands before it are done; reading the
    // button earlier could catch the state between them.
    ASSERT_TRUE(s.TickUntil(
        [&] { return dynamic_cast<LudraAdventureInputManager*>(s.manager->InputManager())->NextArrowRoot()->activeSelf(); }, 60));
    EXPECT_EQ(s.ui->IsSkipButtonActive(), c.shown);
  }
}

// The second command differs from the first in two ways: the capital in "On" makes it a close, and
// its time "x" cannot be read as a number.
TEST(StoryCommandOverlayVisible, OnOpensOverItsTimeAnythingElseCloses) {
  TextScene s;
  s.Play(StoryScriptBuilder()
             .Command("OverlayMessageVisible", {{"Arg1", "on"}, {"Time", "0.5"}})
             .Command("Input")
             .Command("OverlayMessageVisible", {{"Arg1", "On"}, {"Time", "x"}})
             .Command("Input")
             .Build());
  ASSERT_TRUE(s.TickUntil([&] { return s.Overlay()->IsTransitionRunning(); }, 60));
  s.Tick();
  // One frame is half of the 0.5 s. An out-quad ease gives 1 - 0.5 x 0.5 = 0.75 there, where a
  // linear fade would give 0.5.
  EXPECT_FLOAT_EQ(s.Overlay()->canvasGroup->alpha(), 0.75f);
  s.Tick();
  EXPECT_TRUE(s.Overlay()->Visible());
  ASSERT_TRUE(s.TickUntil(
      [&] { return dynamic_cast<LudraAdventureInputManager*>(s.manager->InputManager())->NextArrowRoot()->activeSelf(); }, 10));
  s.Tap();
  s.Tick(2);
  EXPECT_FALSE(s.Overlay()->Visible()) << "a time that is no number closes at once";
  EXPECT_FLOAT_EQ(s.Overlay()->canvasGroup->alpha(), 0);
}

// ---- the text menu and the skip button ----------------------------------------------------------

TEST(StoryWindowMenu, AutoTogglesAndLogSwitchesAutoOffAndOpensTheLog) {
  TextScene s;
  // Sets up the UI without playing a script, so the auto flag and the log change through the
  // handlers called here and not through a running message.
  s.SetUpUI();
  LudraAdventureTextMenu* menu = s.ui->TextMenu();
  // The buttons' handlers alone: without a story playing, the window keeps its menu hidden.
  s.ui->AddMessageLog(std::make_shared<AdventureLogScrollViewData>(AdventureLogScrollViewData{"A", "one"}));
  // Two entries make the newest one index 1, which the backlog's scroll target is compared with
  // below; with one entry, first and newest would be the same.
  s.ui->AddMessageLog(std::make_shared<AdventureLogScrollViewData>(AdventureLogScrollViewData{"B", "two"}));
  menu->autoButton->onClick.Invoke();
  EXPECT_TRUE(s.manager->IsAutoFlag());
  EXPECT_EQ(menu->autoButtonBackground->SpriteName(), "adv_button_auto");
  EXPECT_EQ(menu->autoButtonText->color(), engine::Color::black());
  EXPECT_EQ(menu->autoButtonArrow->color(), engine::Color::black());
  EXPECT_TRUE(menu->autoButtonFadeAnimation->IsPlaying());
  menu->logButton->onClick.Invoke();
  EXPECT_FALSE(s.manager->IsAutoFlag());
  EXPECT_EQ(menu->autoButtonBackground->SpriteName(), "adv_button");
  EXPECT_EQ(menu->autoButtonText->color(), engine::Color::white());
  EXPECT_FALSE(menu->autoButtonFadeAnimation->IsPlaying());
  // The fade is stopped part way, so the alpha must be put back to 1; otherwise the button would
  // stay as faint as the animation left it.
  EXPECT_FLOAT_EQ(menu->autoButtonFadeCanvasGroup->alpha(), 1);
  ASSERT_NE(s.ui->messageLogManager->Presenter(), nullptr);
  EXPECT_EQ(s.ui->messageLogManager->Presenter()->ScrollTargetIndex(), 1);
  EXPECT_EQ(s.ui->messageLogManager->canvas->sortingOrder(), 80);
  // A second initialisation binds nothing twice.
  menu->Initialize(s.manager);
  // One press has to switch auto on. Were the handler bound twice, the press would toggle on and
  // straight off again, and the flag would read false.
  menu->autoButton->onClick.Invoke();
  EXPECT_TRUE(s.manager->IsAutoFlag());
  // The order matters as well as the content: auto mode goes off before the log opens, so no page
  // can turn behind the open log.
  EXPECT_EQ(s.Seen(), (std::vector<std::string>{"see: auto on", "see: auto off", "see: log 2", "see: auto on"}));
}

// Waits until the popup is Active, past its opening, since the tests press its button next. The
// result of the wait is not checked here: without a popup the callers get null and assert on it.
Popups::LudraSimplePopup* WaitForSkipPopup(TextScene& s) {
  s.TickUntil([&] { return s.ui->SkipPopup() && s.ui->SkipPopup()->CurrentState() == PopupState::Active; }, 100);
  return s.ui->SkipPopup();
}

// Runs the popup both ways. The label "wait" is never tapped, so the story can end only through
// the popup's OK.
TEST(StoryWindowSkip, OkStopsTheStoryAfterThePopupClosingWithoutOkKeepsIt) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "closed");
    TextScene s;
    // The story is started step by step because the skip button is switched on between the set-up
    // and the start. The script is written with its .csv ending and started by the same path
    // without it.
    s.manager->InitilizeAdventure(true, "", false);
    s.manager->SetSkipButtionActive(true);
    s.Write("story/text.csv", StoryScriptBuilder().Command("Message", {{"Text", "wait"}}).Build());
    s.manager->StartAdventure("story/text", [&](const std::string&) { ++s.ended; });
    ASSERT_TRUE(s.TickUntil([&] { return s.ui->IsSkipButtonActive() && s.MainLabel() == "wait"; }, 60));
    // Switched on so that the tap has something to switch off. It must be off for the closed case
    // too: with auto mode running, the message would end by itself after 2 s and look like a skip.
    s.manager->SetIsAutoFlag(true);
    EXPECT_TRUE(engine::testing::Tap(s.ui->SkipButton()));
    EXPECT_FALSE(s.manager->IsAutoFlag()) << "the skip button turns auto mode off";
    Popups::LudraSimplePopup* popup = WaitForSkipPopup(s);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleText(), "Skip?");
    if (ok)
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    else
      popup->Close();
    // The stop follows the popup's closing, so the test waits until the UI has let go of the popup
    // and gives two more frames before it counts the endings.
    ASSERT_TRUE(s.TickUntil([&] { return s.ui->SkipPopup() == nullptr; }, 100));
    s.Tick(2);
    EXPECT_EQ(s.ended, ok ? 1 : 0);
    EXPECT_EQ(s.manager->IsAdventureRunning(), !ok);
  }
}

// Once a clicked action is set, the tap goes to it alone: it is called once and no popup is built.
TEST(StoryWindowSkip, AListenerTakesTheTapInsteadOfThePopup) {
  TextScene s;
  s.SetUpUI();
  int heard = 0;
  s.manager->SetSkipButtonClickedAction([&] { ++heard; });
  s.ui->SetMenuActive(true);  // shown, as a story shows them
  s.ui->SetSkipButtonActive(true);
  EXPECT_TRUE(engine::testing::Tap(s.ui->SkipButton()));
  // Ten frames leave a popup time to appear, so the null below means that none was asked for.
  s.Tick(10);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(s.ui->SkipPopup(), nullptr);
}

// ---- the name entry ---------------------------------------------------------------------------

struct NameEntryScene : TextScene {
  // Replaces the two calls that would send data with recorders, so a test can compare what was
  // sent and in which order.
  NameEntryScene() {
    PlayerNameEditPopup::SenderHook() = [this](std::string name, std::function<void(bool)> done) {
      names.push_back(name);
      // Reports success before returning, so the popup treats the name as saved; the empty steps
      // leave nothing further to wait for.
      done(true);
      return engine::Steps::Empty();
    };
    LudraAdventureCommandOpenPlayerNameEntryPopup::TutorialStepSenderHook() = [this](int32_t step) {
      steps.push_back(step);
      return engine::Steps::Empty();
    };
  }
  // Searches afresh in every frame, because the popup does not exist until the command has run.
  // Returns null when none appears within the limit, which the callers assert on.
  PlayerNameEditPopup* WaitForPopup() {
    PlayerNameEditPopup* found = nullptr;
    TickUntil([&] {
      auto all = engine::FindObjectsOfType<PlayerNameEditPopup>();
      found = all.empty() ? nullptr : all[0];
      return found && found->CurrentState() == PopupState::Active;
    });
    return found;
  }
  std::vector<std::string> names;
  std::vector<int32_t> steps;
};

TEST(StoryCommandNameEntry, ASavedNameSendsStep310ThenTheStoryGoesOn) {
  NameEntryScene s;
  // Set before the script plays. The test after this one leaves the step alone and expects nothing
  // to be sent, so this value is what makes the difference.
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 300;  // in the tutorial
  s.Play(StoryScriptBuilder().Command("OpenPlayerNameEntryPopup").Command("Message", {{"Text", "welcome"}}).Build());
  PlayerNameEditPopup* popup = s.WaitForPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_titleText->text(), "Your name");
  EXPECT_EQ(popup->_sentenceText->text(), "Enter a name");
  s.Tick(10);
  // The open popup alone must not send a step; it goes out after the name has been saved.
  EXPECT_TRUE(s.steps.empty());
  popup->_inputName->SetText("Aoi");
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "welcome"; }, 100));
  EXPECT_EQ(s.names, std::vector<std::string>{"Aoi"});
  // Whole lists are compared, so a name or step sent twice would fail as surely as a wrong one.
  EXPECT_EQ(s.steps, std::vector<int32_t>{310});
}

// Closing the popup without OK must still finish the command, or the story would hang before
// "later".
TEST(StoryCommandNameEntry, ClosedUnsavedOutsideTheTutorialEndsTheCommandWithoutAStep) {
  NameEntryScene s;
  s.Play(StoryScriptBuilder().Command("OpenPlayerNameEntryPopup").Command("Message", {{"Text", "later"}}).Build());
  PlayerNameEditPopup* popup = s.WaitForPopup();
  ASSERT_NE(popup, nullptr);
  popup->Close();
  ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "later"; }, 100));
  EXPECT_TRUE(s.names.empty());
  EXPECT_TRUE(s.steps.empty());
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Splits a recorded line at its first space into frame number and event: "12 see: auto on" gives
// 12 for "see: auto on". Returns the first match, so an event that repeats is dated by its
// earliest frame, and -1 when it was not seen.
int FrameOf(const std::vector<std::string>& lines, const std::string& seen) {
  for (const std::string& line : lines)
    if (line.substr(line.find(' ') + 1) == seen) return std::stoi(line.substr(0, line.find(' ')));
  return -1;
}

// What a reader sees, frame by frame: a page is reported the frame after its last character is
// typed; a wait of 2 (1 s) counts from that report; a tap ends the message in the next frame,
// where the overlay message starts at once.
TEST(StoryTextPlay, PagesAreSeenOnTheFramesTheirTimingsGive) {
  TextScene s;
  s.Play(StoryScriptBuilder()
             .Command("MessageName", {{"Text", "Rin"}})
             .Command("Message", {{"Text", "abcd{wait2}efgh"}})
             .Command("OverlayMessage", {{"Text", "<color=#ff0000ff>ijkl</color>"}})
             .Build());
  ASSERT_TRUE(s.TickUntil([&] { return FrameOf(s.lines(), "see: message \"efgh\"") >= 0; }, 60));
  const int name = FrameOf(s.lines(), "see: name \"Rin\"");
  const int first = FrameOf(s.lines(), "see: message \"abcd\"");
  EXPECT_EQ(first - name, 2);  // typed in the next frame, seen in the one after
  // With "abcd" reported in frame f, the wait of 1 s covers four frames; "efgh" is typed in f + 4
  // and reported in f + 5.
  EXPECT_EQ(FrameOf(s.lines(), "see: message \"efgh\"") - first, 5);
  s.Tick(3);
  // Read before the tap, so frames that the tap itself may take are part of the difference
  // measured below.
  const int tapped = static_cast<int>(engine::Time::frameCount());
  s.Tap();
  ASSERT_TRUE(s.TickUntil([&] { return FrameOf(s.lines(), "see: overlay \"ijkl\"") >= 0; }, 10));
  // Counted from the tap in frame t: the message ends and the overlay starts in t + 1, its four
  // letters are typed in t + 2 and reported in t + 3. The colour tags take no typing time and are
  // left out of the report.
  EXPECT_EQ(FrameOf(s.lines(), "see: overlay \"ijkl\"") - tapped, 3);
  s.Tap();
  ASSERT_TRUE(s.TickUntil([&] { return s.ended > 0; }, 10));
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Two choices share a block; the one picked with a value adds it to SelectStringDataList, logs
// its text in the choice colour, and its label's jump is taken.
TEST(StoryCommandSelect, ConsecutiveChoicesShowTogetherAndThePickIsLoggedAndKept) {
  for (int pick : {0, 1}) {
    SCOPED_TRACE(pick);
    TextScene s;
    // Only "Left" carries a value in Arg2. The jump to "__end__" closes the left branch, which
    // would otherwise run on into "went right".
    s.Play(StoryScriptBuilder()
               .Command("Message", {{"Text", "Which?"}})
               .Command("Select", {{"Text", "Left"}, {"Arg1", "*left"}, {"Arg2", "L"}})
               .Command("Select", {{"Text", "Right"}, {"Arg1", "*right"}})
               .Label("left")
               .Command("Message", {{"Text", "went left"}})
               .Jump("__end__")
               .Label("right")
               .Command("Message", {{"Text", "went right"}})
               .Build());
    ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == "Which?"; }, 60));
    s.Tap();
    auto* selection = dynamic_cast<LudraAdventureSelectionManager*>(s.ui->AdventureSelectionManager());
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(s.TickUntil([&] { return selection->ViewSelectionList().size() == 2; }, 10));
    EXPECT_FLOAT_EQ(selection->areaRectTransform->sizeDelta().y, 275);  // 175 + 100 for the second
    const auto& views = selection->ViewSelectionList();
    // Y grows upwards, so the smaller value is the lower button.
    EXPECT_LT(views[0]->gameObject()->rectTransform()->anchoredPosition().y,
              views[1]->gameObject()->rectTransform()->anchoredPosition().y)
        << "the first choice is lowest";
    EXPECT_TRUE(views[0]->gameObject()->activeSelf());
    // The buttons carry their options' texts, the first option on the first button.
    for (size_t i = 0; i < 2; ++i) {
      auto* label = dynamic_cast<engine::Text*>(views[i]->text.Get());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), i == 0 ? "Left" : "Right");
    }
    EXPECT_TRUE(engine::testing::Tap(views[static_cast<size_t>(pick)]->button));
    const std::string expected = pick == 0 ? "went left" : "went right";
    ASSERT_TRUE(s.TickUntil([&] { return s.MainLabel() == expected; }, 20));
    // Picking "Right", which has no value, leaves the list empty instead of adding an empty
    // string.
    EXPECT_EQ(s.manager->SelectStringDataList(), pick == 0 ? std::vector<std::string>{"L"} : std::vector<std::string>{});
    // The three entries are the question, the picked choice and the message of its branch; the
    // choice not taken is not logged.
    ASSERT_EQ(s.ui->AdvLogDataList().size(), 3u);
    EXPECT_EQ(s.ui->AdvLogDataList()[1]->Name, "");
    EXPECT_EQ(s.ui->AdvLogDataList()[1]->Text, pick == 0 ? "<color=#ffd074ff>Left</color>" : "<color=#ffd074ff>Right</color>");
    const auto seen = s.Seen();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "see: choice \"Left\" | \"Right\""), seen.end());
    s.Tap();
    ASSERT_TRUE(s.TickUntil([&] { return s.ended > 0; }, 20));
    EXPECT_EQ(s.manager->SelectStringDataList().size(), pick == 0 ? 1u : 0u) << "kept until the next set-up";
  }
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Follows one caption by its name "cap" through its whole life, using the reported events for the
// order and the frames, and a lookup by name for the final state.
TEST(StoryCommandNarration, SetFadeAndDeleteACaption) {
  TextScene s;
  s.Play(StoryScriptBuilder()
             .Command("Narration", {{"Text", "Chapter 1"}, {"Arg1", "cap"}})
             .Command("Wait")  // each row its own block
             .Command("NarrationVisible", {{"Arg1", "cap"}, {"Arg2", "off"}, {"Time", "0.5"}})
             .Command("Wait")
             .Command("NarrationDelete", {{"Arg1", "cap"}})
             .Command("Input")
             .Build());
  auto* input = dynamic_cast<LudraAdventureInputManager*>(s.manager->InputManager());
  ASSERT_TRUE(s.TickUntil([&] { return input->NextArrowRoot()->activeSelf(); }, 60));
  std::vector<std::string> narration;
  // Searching backwards from position 0 can match only at the start of the line, so this keeps the
  // lines that begin with the prefix.
  for (const std::string& line : s.Seen())
    if (line.rfind("see: narration", 0) == 0) narration.push_back(line);
  EXPECT_EQ(narration, (std::vector<std::string>{"see: narration cap in", "see: narration cap out", "see: narration cap gone"}));
  const int in = FrameOf(s.lines(), "see: narration cap in");
  const int out = FrameOf(s.lines(), "see: narration cap out");
  // At 0.25 s a frame the fade needs two frames. The check is a lower bound, since the blocks in
  // between may add frames of their own.
  EXPECT_GE(out - in, 2) << "the fade out takes its 0.5 s";
  EXPECT_EQ(s.manager->GraphicManager()->TextViewManager()->GetObjectByName("cap"), nullptr);
}

}  // namespace
}  // namespace Ludra
