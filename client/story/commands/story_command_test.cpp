// The framework's commands played frame by frame on the framework's ready manager (0.125 s
// frames): waits, tweens, the colour mask, window visibility, choices, backgrounds, text, taps.
#include <gtest/gtest.h>

#include "client/story/testing/story_command_test_world.h"
#include "client/story/commands/zel_adventure_framework_commands.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure {
namespace {

using Ludra::StoryScriptBuilder;
using testing::StoryCommandWorld;
using Cells = StoryScriptBuilder::Cells;

// Counts the steps of `inner` until it ends.
engine::Steps Counted(engine::Steps inner, std::shared_ptr<int> steps) {
  // The count goes up before MoveNext, so the step in which `inner` ends is counted too: a routine
  // that never yields gives 1, one that yields four times gives 5.
  for (;;) {
    ++*steps;
    if (!inner.MoveNext()) break;
    co_yield engine::NextFrame{};
  }
}

// Parses a script of this one command with the manager's own parser and hands back its first
// command without starting it. The parsed list replaces `w.commands`, so a command from an earlier
// call lives on only if the caller still holds its pointer.
std::shared_ptr<Zel_AdventureCommand> First(StoryCommandWorld& w, const std::string& keyword, const Cells& cells) {
  w.commands = w.manager->CommandParser()->Parse(
      Zel_AdventureCsvParser::ParseStringData(StoryScriptBuilder().Command(keyword, cells).Build()));
  return w.commands.front();
}

// A wait compares the accumulated time before it yields, so its first step sees 0. For 0.3 the
// steps see 0, 0.125, 0.25 and 0.375, and the fourth ends it. An empty, zero, negative or
// unreadable time ends in the first step without costing a frame.
TEST(StoryCommandWait, EndsInTheStepItsTimeIsReached) {
  struct Case {
    std::string time;
    int steps;
  };
  // 0.5 s at 0.125 s frames: the fifth step finds the accumulated 0.5 no longer below it.
  for (const Case& c : std::vector<Case>{{"0.5", 5}, {"0.3", 4}, {"", 1}, {"0", 1}, {"-1", 1}, {"soon", 1}}) {
    StoryCommandWorld w;
    auto wait = First(w, "Wait", {{"Time", c.time}});
    auto steps = std::make_shared<int>(0);
    w.manager->StartCoroutine(Counted(wait->Execute(), steps));
    // Eight frames are more than the longest case needs, so a wait that overran would show as a
    // higher count rather than pass unnoticed.
    w.Tick(8);
    EXPECT_EQ(*steps, c.steps) << c.time;
  }
}

// Checks the numbers that a tween command takes from its row without running the tween: the script
// only puts the view on stage, and each command under test is parsed on its own and asked for its
// hash.
TEST(StoryCommandTween, ArgumentsFromTheRowWithTheirDefaults) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder().Command("CH", {{"Arg1", "hero"}, {"Position", "[0,0]"}}).Build());
  w.Tick(3);
  Zel_AdventureView* hero = w.manager->GraphicManager()->GetObjectByName("hero");
  ASSERT_NE(hero, nullptr);
  // The shake's amplitude comes from the size of the view, so a fixed size gives round numbers:
  // one unit of amount is 500 / 25 = 20 across and 250 / 25 = 10 up.
  hero->CachedRectTransform()->SetSizeDelta({500, 250});

  // Adds the target's name to a copy of the cells. The view must already be on stage under that
  // name, as shake and move values are worked out from its size and its layer.
  auto hash = [&](const std::string& keyword, const Cells& cells) {
    Cells all = cells;
    all.push_back({"Arg1", "hero"});
    auto command = std::dynamic_pointer_cast<Zel_AdventureCommand_TweenBase>(First(w, keyword, all));
    return command->GetTweenHash();
  };
  auto shake = hash("Shake", {{"Arg2", "2"}, {"Time", "0.5"}});
  EXPECT_FLOAT_EQ(shake.value.x, 40);  // 2 x 500 / 25
  EXPECT_FLOAT_EQ(shake.value.y, 20);  // 2 x 250 / 25
  EXPECT_FLOAT_EQ(shake.time, 0.5f);
  EXPECT_FALSE(shake.orientToPath);
  auto badShake = hash("Shake", {{"Arg2", "much"}, {"Time", "later"}});
  EXPECT_FLOAT_EQ(badShake.value.x, 20);  // amount 1
  EXPECT_FLOAT_EQ(badShake.time, 1.0f);   // DEFAULT_TWEEN_TIME
  // An unreadable argument falls back to the value that changes nothing: 1 for a scale, and 0 for
  // the rotation below.
  EXPECT_FLOAT_EQ(hash("Scale", {{"Arg2", "x"}}).value.y, 1);
  EXPECT_FLOAT_EQ(hash("Scale", {{"Arg2", "1.5"}}).value.z, 1.5f);
  EXPECT_FLOAT_EQ(hash("Rotate", {{"Arg2", "x"}}).value.z, 0);
  EXPECT_FLOAT_EQ(hash("Rotate", {{"Arg2", "-30"}}).value.z, -30);
  // Positions run from -100 to 100 on both axes, so x 50 is (50 + 100) / 200 = 0.75 of the width.
  // The row names neither ease nor time, which brings in the defaults checked at the end.
  auto move = hash("Move", {{"Position", "[50,100]"}});
  // x 50 is three quarters across the character layer, y 100 its top edge.
  engine::Rect area = hero->AreaRectTransform()->rect();
  EXPECT_FLOAT_EQ(move.value.x, area.xMin() + area.width * 0.75f);
  EXPECT_FLOAT_EQ(move.value.y, area.yMax());
  EXPECT_EQ(move.ease, engine::tween::Ease::OutQuint);
  EXPECT_FLOAT_EQ(move.time, 1.0f);
}

// A running tween keeps the input locked and holds up the Block behind it, so the script reaches
// Input only after the move. A tap made during the move must be lost, not kept for that Input.
TEST(StoryCommandTween, HoldsTheInputAndItsBlockUntilTheTweenEnds) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder()
             .Command("CH", {{"Arg1", "hero"}, {"Position", "[0,0]"}})
             .Command("Move", {{"Arg1", "hero"}, {"Position", "[100,0]"}, {"Time", "1"}})
             .Command("Block")
             .Command("Input")
             .Build());
  w.Tick(2);  // the character is shown; the move starts
  EXPECT_TRUE(w.manager->InputManager()->IsLocked());
  w.Tick(4);
  EXPECT_TRUE(w.manager->InputManager()->IsLocked());
  w.Tap();  // dropped: the move holds the input
  // The cap of 40 turns a lock that is never released into a failed check instead of an endless
  // loop. A 1 s move takes 8 frames and at least four have gone by, so about four are left; 6
  // allows for the frames in which it starts and ends.
  int frames = 0;
  while (w.manager->InputManager()->IsLocked() && frames < 40) w.Tick(), ++frames;
  EXPECT_LE(frames, 6);  // a 1 s tween at 0.125 s frames
  Zel_AdventureView* hero = w.manager->GraphicManager()->GetObjectByName("hero");
  ASSERT_NE(hero, nullptr);
  // Position x 100 is (100 + 100) / 200 = 1 of the width, the right edge of the character layer,
  // which lies at 667 here.
  EXPECT_FLOAT_EQ(hero->CachedRectTransform()->localPosition().x, 667);
  // These two frames give Input time to act on the earlier tap, had it been kept. Without them the
  // check below would prove little.
  w.Tick(2);
  EXPECT_TRUE(w.Running()) << "the earlier tap reached nothing";
  w.Tap();
  EXPECT_LE(w.TicksToEnd(3), 3);
}

// Samples the offset on each frame of the shake and compares the largest values with the amplitude
// that the row and the view's size give, then checks that the view comes back to rest.
TEST(StoryCommandTween, ShakeMovesTheViewWithinItsAmplitudeAndBack) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder()
             .Command("CH", {{"Arg1", "hero"}, {"Position", "[0,0]"}})
             .Command("Shake", {{"Arg1", "hero"}, {"Arg2", "2"}, {"Time", "1"}})
             .Command("Block")
             .Build());
  // One frame only: the character has to exist, but its size has to be set before the shake reads
  // it. With 500 x 250 the bounds are 2 x 500 / 25 = 40 across and 2 x 250 / 25 = 20 up.
  w.Tick(1);
  Zel_AdventureView* hero = w.manager->GraphicManager()->GetObjectByName("hero");
  ASSERT_NE(hero, nullptr);
  hero->CachedRectTransform()->SetSizeDelta({500, 250});
  float widest = 0, tallest = 0;
  int frames = 0;
  while (w.Running() && frames < 40) {
    w.Tick(), ++frames;
    // The offset is read from the shake target, an object apart from the rect that Position
    // places, so it is measured from 0 wherever the character stands.
    engine::Vector3 p = hero->ShakeTargetGameObject()->transform()->localPosition();
    widest = std::max(widest, std::abs(p.x));
    tallest = std::max(tallest, std::abs(p.y));
  }
  EXPECT_FALSE(w.Running());
  // Without this check a shake that never moved the view would pass both upper bounds.
  EXPECT_GT(widest, 0);
  // The extra 0.001 only absorbs float rounding at the full amplitude.
  EXPECT_LE(widest, 40.001f);
  EXPECT_LE(tallest, 20.001f);
  engine::Vector3 end = hero->ShakeTargetGameObject()->transform()->localPosition();
  EXPECT_FLOAT_EQ(end.x, 0);
  EXPECT_FLOAT_EQ(end.y, 0);
}

// A tween on a name that no view has logs the command, the column and the name, then ends. Had it
// kept the input locked, the Input behind it could never take the tap and the script would hang.
TEST(StoryCommandTween, AMissingViewIsAScriptErrorThatFreesTheInput) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder().Command("Scale", {{"Arg1", "nobody"}, {"Arg2", "2"}}).Command("Input").Build());
  w.Tick(2);
  EXPECT_TRUE(w.world.LogContains("Scale Arg1: no view named \"nobody\""));
  EXPECT_FALSE(w.manager->InputManager()->IsLocked());
  w.Tap();
  EXPECT_LE(w.TicksToEnd(3), 3);
}

// The scale is started without a Block after it, so the second BG runs beside it and takes its
// view away. The command must notice that and end, because the Block that follows waits for it.
TEST(StoryCommandTween, AViewRemovedMidTweenEndsItsCommand) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder()
             .Command("BG", {{"Arg1", "bg/first"}})
             .Command("Block")
             .Command("Scale", {{"Arg1", "bg/first"}, {"Arg2", "2"}, {"Time", "2"}})
             .Command("BG", {{"Arg1", "bg/second"}})  // removes the first at once
             .Command("Block")
             .Command("Input")
             .Build());
  w.Tick(6);  // the loads, then far less than the 2 s (16 frames) scale
  EXPECT_EQ(w.manager->GraphicManager()->GetObjectByName("bg/first"), nullptr);
  // At most 6 of the scale's 16 frames have passed, so the input is free because the view went
  // away, not because the tween ran its course.
  EXPECT_FALSE(w.manager->InputManager()->IsLocked());
  w.Tap();
  EXPECT_LE(w.TicksToEnd(3), 3);
}

engine::Color MaskColor(StoryCommandWorld& w) { return w.manager->ColorMaskManager()->CurrentColor(); }

// `end` is the mask's colour once the command is over. Row parts run from 0 to 255 and the result
// from 0 to 1, so 255 reads as 1. An Arg1 that cannot be read gives transparent black, while an
// unreadable Arg2 leaves the mask at Arg1.
TEST(StoryCommandColorMask, ColoursAndTimes) {
  struct Case {
    std::string arg1, arg2, time;
    engine::Color end;
  };
  const std::vector<Case> cases = {
      {"0,0,0,255", "0,0,0,0", "1", {0, 0, 0, 0}},        // opaque black to clear
      {"0,0,0,255", "0,0,0,0", "0", {0, 0, 0, 1}},        // time 0: Arg1 at once, Arg2 ignored
      {"0,0,0,255", "255,0,0,255", "", {0, 0, 0, 1}},     // no time: Arg2 ignored
      {"255,255,255", "", "0", {0, 0, 0, 0}},             // three parts: transparent black
      {"255,x,0,0", "", "0", {0, 0, 0, 0}},               // a bad part fails the whole colour
      {" 255 , 0 , 0 , 255 ", "", "0", {1, 0, 0, 1}},     // parts are trimmed
      {"0,0,0,255", "0,0,300,255", "0.5", {0, 0, 0, 1}},  // Arg2 unreadable: to Arg1
  };
  for (const Case& c : cases) {
    StoryCommandWorld w;
    w.Play(StoryScriptBuilder().Command("CMask", {{"Arg1", c.arg1}, {"Arg2", c.arg2}, {"Time", c.time}}).Build());
    // The longest fade here is 1 s, or 8 frames, so 20 frames reach the end in every case.
    w.TicksToEnd(20);
    engine::Color m = MaskColor(w);
    EXPECT_FLOAT_EQ(m.r, c.end.r) << c.arg1 << " / " << c.arg2 << " / " << c.time;
    EXPECT_FLOAT_EQ(m.g, c.end.g) << c.arg1 << " / " << c.arg2 << " / " << c.time;
    EXPECT_FLOAT_EQ(m.b, c.end.b) << c.arg1 << " / " << c.arg2 << " / " << c.time;
    EXPECT_FLOAT_EQ(m.a, c.end.a) << c.arg1 << " / " << c.arg2 << " / " << c.time;
  }
}

TEST(StoryCommandColorMask, FadesOverItsTimeAndDropsTapsMeanwhile) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder()
             .Command("CMask", {{"Arg1", "0,0,0,255"}, {"Arg2", "0,0,0,0"}, {"Time", "1"}})
             .Command("Input")
             .Build());
  // No frame has been played yet: starting the script already runs the first step of CMask, so the
  // scene is covered before anything else can be drawn.
  EXPECT_FLOAT_EQ(MaskColor(w).a, 1);  // set to the start colour at once
  // Four frames are 0.5 s of the 1 s fade. The bounds are wide on purpose: they show that alpha is
  // on its way down, without fixing the exact frame on which the fade began.
  w.Tick(4);
  EXPECT_GT(MaskColor(w).a, 0.3f);
  EXPECT_LT(MaskColor(w).a, 0.8f);
  EXPECT_TRUE(w.manager->InputManager()->IsLocked());
  w.Tap();  // dropped
  // Together with the four frames above this makes 12, four more than the fade takes, so Input is
  // already waiting when the lock is checked.
  w.Tick(8);
  EXPECT_FLOAT_EQ(MaskColor(w).a, 0);
  EXPECT_FALSE(w.manager->InputManager()->IsLocked());
  EXPECT_TRUE(w.Running()) << "the tap during the fade reached nothing";
  w.Tap();
  EXPECT_LE(w.TicksToEnd(3), 3);
}

// The cast gives null for a main window that does not derive from the standard base, so the
// world's UI manager must hold one that does.
Zel_AdventureViewTextManagerStandardBase* MainWindow(StoryCommandWorld& w) {
  return dynamic_cast<Zel_AdventureViewTextManagerStandardBase*>(w.manager->UIManager()->MainTextManager());
}
Zel_AdventureViewTextManager* OverlayWindow(StoryCommandWorld& w) { return w.manager->UIManager()->OverlayTextManager(); }

TEST(StoryCommandWindow, MessageVisibleOpensOnlyForOnExactly) {
  for (const auto& [arg, shown] :
       std::vector<std::pair<std::string, bool>>{{"on", true}, {"ON", false}, {"On", false}, {"", false}}) {
    StoryCommandWorld w;
    // The window starts in the opposite state, so each case has to change it; a command that did
    // nothing would fail all four.
    MainWindow(w)->SetVisible(!shown);
    w.Play(StoryScriptBuilder().Command("MessageVisible", {{"Arg1", arg}}).Command("Block").Build(), true);
    w.TicksToEnd(10);
    EXPECT_EQ(MainWindow(w)->Visible(), shown) << arg;
  }
}

TEST(StoryCommandWindow, AHideRightAfterAShowClosesFromOpen) {
  StoryCommandWorld w;
  auto* window = MainWindow(w);
  // Both in one block: the show starts, the hide replaces it in the same frame.
  w.Play(StoryScriptBuilder()
             .Command("MessageVisible", {{"Arg1", "on"}, {"Time", "0.3"}})
             .Command("TextHide", {{"Time", "0.3"}})
             .Build(),
         true);
  w.Tick();
  float first = window->gameObject()->transform()->localScale().x;
  // One frame (0.125 of 0.3 s) into a hide from 1 to 0 under the library's default ease (out-quad):
  // 1 - (1 - (1 - 5/12)^2) = 0.3403; from the show's start value 0 it would stay 0.
  EXPECT_NEAR(first, 0.3403f, 1e-3f) << "the hide runs from 1 down, not from the show's 0";
  // Adds the frame already played to the remaining ones. 0.3 s is 2.4 frames, so the hide ends on
  // the third, and 4 leaves one to spare.
  int frames = 1 + w.TicksToEnd(10);
  EXPECT_LE(frames, 4);  // 0.3 s
  EXPECT_FALSE(window->Visible());
  EXPECT_FLOAT_EQ(window->gameObject()->transform()->localScale().x, 0);
}

// Runs three scripts in turn on the same world, each played to its end before the next starts, so
// the overlay hide works on the window that the first script opened.
TEST(StoryCommandWindow, OverlayShowShowsAndOverlayHideHides) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder().Command("OTextShow").Build());
  w.TicksToEnd(5);
  EXPECT_TRUE(OverlayWindow(w)->Visible());
  w.Play(StoryScriptBuilder().Command("OTextHide").Build());
  w.TicksToEnd(5);
  EXPECT_FALSE(OverlayWindow(w)->Visible());
  w.Play(StoryScriptBuilder().Command("TextShow", {{"Time", "0.25"}}).Build());
  // 0.25 s is exactly two frames, so the number of ticks can be checked for equality.
  EXPECT_EQ(w.TicksToEnd(10), 2);
  EXPECT_TRUE(MainWindow(w)->Visible());
}

// Select rows that follow one another without a Block wait side by side as one set of choices.
// Taking one ends them all, marks only that command as selected and jumps to the label in its
// Arg1.
TEST(StoryCommandSelect, ChoicesShareABlockSitBottomToTopAndTheTakenOneJumps) {
  StoryCommandWorld w;
  StoryScriptBuilder script;
  script.Command("Select", {{"Text", "A"}, {"Arg1", "*a"}})
      .Command("Select", {{"Text", "B"}, {"Arg1", "*b"}})
      .Command("Select", {{"Text", "C"}, {"Arg1", "*c"}});
  // Each label closes with End, so a jump runs just its own background. Without it, label a would
  // run on into b and c, and the last background would no longer tell which choice was taken.
  for (std::string label : {"a", "b", "c"}) script.Label(label).Command("BG", {{"Arg1", "bg_" + label}}).Command("End");
  w.Play(script.Build());
  w.Tick(2);
  auto* selection = w.manager->UIManager()->AdventureSelectionManager();
  ASSERT_EQ(selection->ViewSelectionList().size(), 3u);
  // The 700 x 500 area: -50, 0 and 50 on the scale.
  const float ys[] = {-125, 0, 125};
  // The first row sits lowest. On the -100 to 100 scale, -50 is a quarter of the height, 125 up
  // from the bottom edge at -250, which gives -125.
  for (size_t i = 0; i < 3; ++i) {
    auto* view = selection->ViewSelectionList()[i].get();
    EXPECT_FLOAT_EQ(view->gameObject()->rectTransform()->anchoredPosition().y, ys[i]) << i;
    EXPECT_FLOAT_EQ(view->gameObject()->rectTransform()->anchoredPosition().x, 0) << i;
  }
  // The index counts from 0 in row order, so 1 takes choice B.
  selection->Select(1);
  EXPECT_LE(w.TicksToEnd(10), 10);
  auto* first = dynamic_cast<Zel_AdventureCommand_Select*>(w.commands[0].get());
  auto* second = dynamic_cast<Zel_AdventureCommand_Select*>(w.commands[1].get());
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(first->IsSelected());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_TRUE(selection->ViewSelectionList().empty());
  const auto& backgrounds = w.manager->GraphicManager()->BackgroundManager()->ViewDic();
  EXPECT_EQ(backgrounds.size(), 1u);
  EXPECT_EQ(backgrounds.count("bg_b"), 1u);
}

TEST(StoryCommandBackground, ALaterBackgroundReplacesAndOffLeavesNone) {
  StoryCommandWorld w;
  // A reference to the live map, not a copy: the checks below see what each script did to it
  // without fetching it again.
  const auto& views = w.manager->GraphicManager()->BackgroundManager()->ViewDic();
  w.Play(StoryScriptBuilder().Command("BG", {{"Arg1", "x"}, {"Arg2", "Off"}}).Command("Block").Build());
  // Taking off a background that was never shown does nothing, and must not hold up the Block
  // behind it.
  EXPECT_LE(w.TicksToEnd(5), 2);
  EXPECT_TRUE(views.empty());
  w.Play(StoryScriptBuilder()
             .Command("BG", {{"Arg1", "bg/first"}})
             .Command("Block")
             .Command("BG", {{"Arg1", "bg/second"}})
             .Command("Input")
             .Build());
  w.Tick(4);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.begin()->first, "bg/second");
  EXPECT_TRUE(views.begin()->second->gameObject()->activeSelf());
  // Lets the waiting Input go so that this script ends before the next one is played.
  w.Tap();
  w.TicksToEnd(5);
  // Here the word is in lower case and above it was \"Off\": its case does not matter, unlike the
  // exact \"on\" of MessageVisible.
  w.Play(StoryScriptBuilder().Command("BG", {{"Arg1", "bg/second"}, {"Arg2", "off"}}).Command("Block").Build());
  w.TicksToEnd(5);
  EXPECT_TRUE(views.empty());
}

// A refused key still gets its view, entered under that same key, so later commands can name it;
// only the image load is left out, and the script goes on. In \"bg/../../secret\" the first \"..\"
// undoes \"bg\" and the second climbs out of the tree, so looking at the start of a key is not
// enough.
TEST(StoryCommandBackground, KeysLeavingTheAssetTreeLoadNothing) {
  struct Case {
    std::string key;
    bool loads;
  };
  for (const Case& c :
       std::vector<Case>{{"bg/ok", true}, {"../secret", false}, {"bg/../../secret", false}, {"/etc/passwd", false}}) {
    StoryCommandWorld w;
    w.Play(StoryScriptBuilder().Command("BG", {{"Arg1", c.key}}).Command("Input").Build());
    w.Tick(3);
    auto* view = dynamic_cast<Zel_AdventureBackgroundViewBase*>(w.manager->GraphicManager()->GetObjectByName(c.key));
    ASSERT_NE(view, nullptr) << c.key;
    // The image has a loading id exactly when a load was asked for, and the log line must appear
    // in exactly the other cases, so a key cannot be dropped silently.
    EXPECT_EQ(view->imageCustom->LoadingId().empty(), !c.loads) << c.key;
    EXPECT_EQ(w.world.LogContains("story asset key outside the asset tree, not loaded"), !c.loads) << c.key;
    w.Tap();
    EXPECT_LE(w.TicksToEnd(3), 3) << c.key;
  }
}

TEST(StoryCommandCharacter, PlacedAtItsPositionShownAndRemovedByOff) {
  StoryCommandWorld w;
  const auto& characters = w.manager->GraphicManager()->CharacterManager()->ViewDic();
  w.Play(StoryScriptBuilder()
             .Command("CH", {{"Arg1", "hero"}, {"Position", "[-50,0]"}})
             .Command("Input")
             .Command("CH", {{"Arg1", "hero"}, {"Arg2", "OFF"}})
             .Build());
  w.Tick(3);
  ASSERT_EQ(characters.count("hero"), 1u);
  // A plain pointer into the map's entry. It must not be used after the tap, because the command
  // that then runs takes the entry out.
  auto* hero = characters.at("hero").get();
  engine::Rect area = hero->AreaRectTransform()->rect();
  // Position x -50 is (-50 + 100) / 200 = 0.25 of the layer's width, counted from its left edge.
  EXPECT_FLOAT_EQ(hero->CachedRectTransform()->anchoredPosition().x, area.xMin() + area.width * 0.25f);
  EXPECT_TRUE(hero->imageCustom->enabled());
  w.Tap();
  EXPECT_LE(w.TicksToEnd(5), 5);
  EXPECT_TRUE(characters.empty());
}

// A missing name and one made of spaces both stand for the default label, so the second row writes
// to the label of the first. The three rows therefore leave two labels, the default one and
// \"sign\".
TEST(StoryCommandGraphicText, BlankNamesShareTheDefaultLabel) {
  StoryCommandWorld w;
  const auto& labels = w.manager->GraphicManager()->TextViewManager()->ViewDic();
  w.Play(StoryScriptBuilder()
             .Command("GText", {{"Text", "first"}})
             .Command("GText", {{"Arg1", " "}, {"Text", "second"}})
             .Command("GText", {{"Arg1", "sign"}, {"Text", "other"}})
             .Command("Block")
             .Build());
  w.TicksToEnd(5);
  EXPECT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels.count("sign"), 1u);
}

TEST(StoryCommandText, FirstTapCompletesTheTypingTheSecondMovesOn) {
  for (const std::string keyword : {"Text", "OText"}) {
    StoryCommandWorld w;
    Zel_AdventureViewTextManager* window = keyword == "Text" ? MainWindow(w) : OverlayWindow(w);
    // Hidden beforehand, so that the visibility check below shows the command itself opened the
    // window.
    window->SetVisible(false);
    w.Play(StoryScriptBuilder().Command(keyword, {{"Text", "A rather long line that types for a while"}}).Build());
    w.Tick();
    EXPECT_TRUE(window->Visible()) << keyword;
    auto* text = dynamic_cast<Zel_AdventureCommand_TextBase*>(w.commands[0].get());
    ASSERT_NE(text, nullptr) << keyword;
    w.Tap();    // still typing: shown whole, the command goes on
    w.Tick(2);  // the feed finishes with the next mesh update
    EXPECT_FALSE(text->IsEndShowText()) << keyword;
    EXPECT_TRUE(w.Running()) << keyword;
    // ShowAllText returns false when nothing was left to reveal, which shows that the first tap
    // had completed the line.
    EXPECT_FALSE(window->ShowAllText()) << keyword << ": already whole";
    w.Tap();
    EXPECT_LE(w.TicksToEnd(3), 3) << keyword;
    EXPECT_TRUE(text->IsEndShowText()) << keyword;
  }
}

// If End let the rest run, the background would appear in the map and the second Input would wait
// for another tap, so the script would not be over within two frames.
TEST(StoryCommandFlow, InputWaitsForATapAndEndSkipsTheRest) {
  StoryCommandWorld w;
  w.Play(StoryScriptBuilder().Command("Input").Command("End").Command("BG", {{"Arg1", "never"}}).Command("Input").Build());
  w.Tick(5);
  EXPECT_TRUE(w.Running());
  w.Tap();
  EXPECT_LE(w.TicksToEnd(5), 2);
  EXPECT_TRUE(w.manager->GraphicManager()->BackgroundManager()->ViewDic().empty());
}

}  // namespace
}  // namespace Zel::Adventure
