// The framework's story managers and views, on the ready manager's template: backgrounds,
// graphic texts and their look-up, the colour mask, the text window transitions and choices.
#include <gtest/gtest.h>

#include "client/story/testing/story_play_testing.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {
namespace {

using Ludra::testing::StoryWorld;

// Turns column/value pairs into a row, with keys and values index for index. The id is "row_1" for
// each row made here, so rows differ by their cells alone.
std::shared_ptr<Zel_AdventureUniversalData> Row(const std::vector<std::pair<std::string, std::string>>& cells) {
  std::vector<std::string> keys, values;
  for (const auto& [k, v] : cells) keys.push_back(k), values.push_back(v);
  return std::make_shared<Zel_AdventureUniversalData>("row_1", keys, values);
}

// Takes one step, then ticks one frame, so dt passes between steps; no tick follows the step that
// ends the sequence. The cap of 100 keeps a sequence that never ends from hanging the run: the
// expectations after the call then fail instead.
void RunSteps(engine::Steps steps, StoryWorld& w, double dt = 0.1) {
  for (int i = 0; i < 100 && steps.MoveNext(); ++i) w.world().Tick(dt);
}

// The aliases below put this one fixture behind three suite names. The world is a member, so it
// exists before the constructor body instantiates the template.
class StoryManagerBases : public ::testing::Test {
 protected:
  StoryManagerBases() {
    root = engine::InstantiateTemplate(std::string(Zel_AdventureManagerStandard::PrefabPath));
    manager = root->GetComponent<Zel_AdventureManagerStandard>();
    // Zel_AdventureManager::Awake switches this object off and Run switches it on. These tests
    // start no story, so the fixture does both Run's activation and the set-up calls below by
    // hand.
    manager->AdventureObject()->SetActive(true);
    manager->GraphicManager()->SetUp(manager);
    manager->UIManager()->SetUp(manager);
    manager->ColorMaskManager()->SetUp(manager);
  }
  StoryWorld w;
  engine::GameObject* root = nullptr;
  Zel_AdventureManagerStandard* manager = nullptr;
};

using StoryBackgroundManagerBase = StoryManagerBases;
using StoryWindowBase = StoryManagerBases;
using StoryCommandManagers = StoryManagerBases;

// The same "off" row is tried with nothing shown and, further down, in lower case with a view to
// take down. In between, a second background must replace the first.
TEST_F(StoryBackgroundManagerBase, ReplacementOffAndUnsafeKeys) {
  auto* backgrounds = manager->GraphicManager()->BackgroundManager();
  // "off" with nothing shown: at once, nothing mapped.
  auto off = Row({{"Command", "BG"}, {"Arg1", "room"}, {"Arg2", "OFF"}});
  engine::Steps load = backgrounds->Load(*off);
  EXPECT_FALSE(load.MoveNext());
  engine::Steps set = backgrounds->SetBackGround(*off);
  EXPECT_FALSE(set.MoveNext());
  EXPECT_TRUE(backgrounds->ViewDic().empty());

  auto first = Row({{"Command", "BG"}, {"Arg1", "bg/room"}});
  auto second = Row({{"Command", "BG"}, {"Arg1", "bg/street"}});
  RunSteps(backgrounds->Load(*first), w);
  RunSteps(backgrounds->SetBackGround(*first), w);
  RunSteps(backgrounds->Load(*second), w);
  RunSteps(backgrounds->SetBackGround(*second), w);
  // One entry means the first view left the map when the second came in; hiding it would have left
  // two.
  ASSERT_EQ(backgrounds->ViewDic().size(), 1u);
  EXPECT_EQ(backgrounds->ViewDic().begin()->first, "bg/street");
  EXPECT_EQ(backgrounds->CurrentView(), backgrounds->GetObjectByName("bg/street"));
  EXPECT_TRUE(backgrounds->CurrentView()->gameObject()->activeSelf());
  EXPECT_EQ(backgrounds->GetObjectByName("bg/room"), nullptr);

  RunSteps(backgrounds->SetBackGround(*Row({{"Command", "BG"}, {"Arg1", "bg/street"}, {"Arg2", "off"}})), w);
  EXPECT_TRUE(backgrounds->ViewDic().empty());
  // The current view has to be reset along with the map, or it would still point at the view just
  // taken down.
  EXPECT_EQ(backgrounds->CurrentView(), nullptr);

  // A key that would leave the asset tree loads nothing.
  auto unsafe = Row({{"Command", "BG"}, {"Arg1", "../../etc/passwd"}});
  // The refusal is told through the log. An exception from Load would come out of RunSteps and
  // fail the test here.
  RunSteps(backgrounds->Load(*unsafe), w);
  EXPECT_TRUE(w.world().LogContains("story asset key outside the asset tree, not loaded: ../../etc/passwd"));
}

// Look-up order (backgrounds, characters, texts) and the graphic texts' default name.
TEST_F(StoryBackgroundManagerBase, GraphicLookUpAndDefaultTextName) {
  auto* graphic = manager->GraphicManager();
  // These rows have no Command cell: the managers are called directly, and the arguments are
  // enough for them. A background and a character share the name "same" so that the look-up has to
  // choose.
  RunSteps(graphic->BackgroundManager()->SetBackGround(*Row({{"Arg1", "same"}})), w);
  RunSteps(graphic->CharacterManager()->SetCharacter(*Row({{"Arg1", "same"}, {"Position", "[50,0]"}})), w);
  // Position counts from the layer's centre as a percentage of half its width: 50 of 667 is 333.5,
  // which is 1334 * 0.25.
  RunSteps(graphic->CharacterManager()->SetCharacter(*Row({{"Arg1", "hero"}, {"Position", "[50,0]"}})), w);
  EXPECT_EQ(graphic->GetObjectByName("same"), graphic->BackgroundManager()->GetObjectByName("same"));
  Zel_AdventureView* hero = graphic->GetObjectByName("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero, graphic->CharacterManager()->GetObjectByName("hero"));
  // [50,0] on the 1334-wide character layer: three quarters across.
  EXPECT_FLOAT_EQ(hero->CachedRectTransform()->anchoredPosition().x, 1334 * 0.25f);
  EXPECT_EQ(graphic->GetObjectByName("nobody"), nullptr);

  auto* texts = graphic->TextViewManager();
  // A blank name and an empty one both fall back to the default name, so "two" lands on the same
  // view as "one" and the map keeps a single entry.
  RunSteps(texts->SetText(*Row({{"Text", "one"}, {"Arg1", " "}})), w);
  RunSteps(texts->SetText(*Row({{"Text", "two"}, {"Arg1", ""}})), w);
  ASSERT_EQ(texts->ViewDic().size(), 1u);
  EXPECT_EQ(texts->ViewDic().begin()->second->GetComponent<engine::Text>()->text(), "two");
  EXPECT_EQ(texts->ViewDic().begin()->first, texts->DefaultObjectName());
  // With Arg1 empty, "off" aims at the default name too.
  RunSteps(texts->SetText(*Row({{"Arg1", ""}, {"Arg2", "off"}})), w);
  EXPECT_TRUE(texts->ViewDic().empty());
  // A new set-up removes every view.
  manager->GraphicManager()->SetUp(manager);
  EXPECT_TRUE(graphic->CharacterManager()->ViewDic().empty());
  EXPECT_TRUE(graphic->BackgroundManager()->ViewDic().empty());
}

TEST_F(StoryCommandManagers, ColorMaskFades) {
  auto* mask = manager->ColorMaskManager();
  EXPECT_EQ(mask->CurrentColor(), (engine::Color{0, 0, 0, 0}));
  // The end actions add 1, 1, 10 and 100, so the sum tells which of them ran: 1 + 1 + 10 = 12
  // means the last did not.
  int ends = 0;
  mask->ColorFade({0, 0, 0, 1}, 0, [&] { ++ends; });  // at once
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(mask->IsTasking());
  EXPECT_EQ(mask->CurrentColor(), (engine::Color{0, 0, 0, 1}));

  // This overload names the start colour. Each tick of 0.25 s takes a quarter off the alpha: 1,
  // 0.75, 0.5 after two ticks, and 0 after the two further down.
  mask->ColorFade({0, 0, 0, 1}, {0, 0, 0, 0}, 1, [&] { ++ends; });
  EXPECT_TRUE(mask->IsTasking());
  w.world().Tick(0.25);  // made between frames: moves from the next one on
  w.world().Tick(0.25);
  EXPECT_NEAR(mask->CurrentColor().a, 0.5f, 1e-5);  // linear
  w.world().Ticks(2, 0.25);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(mask->CurrentColor(), (engine::Color{0, 0, 0, 0}));

  // A new fade finishes the running one first; stopping drops the end action.
  mask->ColorFade({1, 1, 1, 1}, 1, [&] { ends += 10; });
  mask->ColorFade({1, 0, 0, 1}, 1, [&] { ends += 100; });
  EXPECT_EQ(ends, 12);
  mask->SetIsTasking(false);
  // Six ticks make 1.5 s, longer than the 1 s fade, so a fade still running would have added its
  // 100 by now.
  w.world().Ticks(6, 0.25);
  EXPECT_EQ(ends, 12);
  std::vector<std::string> masks;
  for (const auto& line : w.lines())
    if (line.find("see: mask") != std::string::npos) masks.push_back(line.substr(line.find("see:")));
  // A line stands for a fade that reached its colour. White is there because the red fade finished
  // it early; red was stopped and has no line.
  EXPECT_EQ(masks, (std::vector<std::string>{"see: mask 0,0,0,255", "see: mask 0,0,0,0", "see: mask 255,255,255,255"}));
}

TEST_F(StoryWindowBase, ShowThenHideAndHideAtOnce) {
  // The cast is unchecked; it holds because BuildUIManager puts a Zel_AdventureViewMainTextManager
  // there.
  auto* window = static_cast<Zel_AdventureViewTextManagerStandardBase*>(manager->UIManager()->MainTextManager());
  EXPECT_FALSE(window->Visible());
  engine::Steps hideNow = window->Hide(0);
  EXPECT_FALSE(hideNow.MoveNext());
  EXPECT_FALSE(window->Visible());

  // Frames of 0.125 s over transitions of 0.25 s, the library's default ease (out-quad).
  engine::Steps show = window->Show(0.25f);
  EXPECT_TRUE(show.MoveNext());
  w.world().Tick(0.125);  // half-way: 1 - (1 - 0.5)^2
  EXPECT_FLOAT_EQ(window->transform()->localScale().x, 0.75f);
  // The hide stops the opening and runs from its own start value, 1, down to 0.
  engine::Steps hide = window->Hide(0.25f);
  EXPECT_TRUE(hide.MoveNext());
  // The opening has to notice by itself that the hide took over, or two sequences would go on
  // driving one scale.
  EXPECT_FALSE(show.MoveNext());  // the opening ended, window not shown
  w.world().Tick(0.125);
  EXPECT_FLOAT_EQ(window->transform()->localScale().x, 0.25f);  // 1 - 0.75, not 0.75 - 0.75 * 0.75
  // Starts at 1 for the tick already made above. The loop adds one more, and 2 * 0.125 s is the
  // whole 0.25 s transition.
  int frames = 1;
  while (hide.MoveNext()) {
    w.world().Tick(0.125);
    ++frames;
  }
  EXPECT_EQ(frames, 2);
  EXPECT_FALSE(window->Visible());
  EXPECT_EQ(window->transform()->localScale().x, 0);
}

TEST_F(StoryWindowBase, ThreeChoicesBottomToTopAndOneCallbackEach) {
  auto* selection = manager->UIManager()->AdventureSelectionManager();
  std::vector<std::string> picked;
  // The lambda copies the pointer to a string literal, which stays valid when the loop variable is
  // gone; picked is held by reference and outlives the calls.
  for (const char* text : {"low", "middle", "high"})
    selection->AddSelection(Row({{"Text", text}}), [&picked, text](bool chosen) {
      if (chosen) picked.push_back(text);
    });
  EXPECT_TRUE(selection->ViewSelectionList().empty());  // shown a frame later, all together
  w.world().Tick();
  ASSERT_EQ(selection->ViewSelectionList().size(), 3u);
  EXPECT_TRUE(selection->Visible());
  // y = -50, 0, 50 of the 500-high area.
  std::vector<float> ys;
  // Half the area's height is 250, and 50 per cent of that is 125. The list keeps the order of
  // adding, so the first choice is the lowest. The floats compare exactly because these values
  // have no rounding.
  for (const auto& view : selection->ViewSelectionList()) ys.push_back(view->gameObject()->rectTransform()->anchoredPosition().y);
  EXPECT_EQ(ys, (std::vector<float>{-125, 0, 125}));
  auto* label = selection->ViewSelectionList()[2]->GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "high");
  // The index counts from 0 in adding order, so 1 is "middle". No tick follows: the callback has
  // run by the time Select returns.
  selection->Select(1);
  EXPECT_EQ(picked, (std::vector<std::string>{"middle"}));
  bool closed = false;
  // Close also finishes inside the call, with its end action run and the list emptied.
  selection->Close([&] { closed = true; });
  EXPECT_TRUE(closed);
  EXPECT_TRUE(selection->ViewSelectionList().empty());
  EXPECT_FALSE(selection->Visible());
  std::vector<std::string> seen;
  // No filter here, unlike the mask test: a line without "see:" would make substr throw, and
  // another "see:" line would break the comparison. The two lines must be the whole log.
  for (const auto& line : w.lines()) seen.push_back(line.substr(line.find("see:")));
  EXPECT_EQ(seen, (std::vector<std::string>{"see: choice \"low\" | \"middle\" | \"high\"", "see: chose \"middle\""}));
}

}  // namespace
}  // namespace Zel::Adventure
