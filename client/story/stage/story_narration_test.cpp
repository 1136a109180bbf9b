/*
 * Runs the narration text manager on a frame-stepped stage and checks the views it keeps by name.
 * A narration row goes to SetText, SetVisible, GetLudraView or RemoveView, and the test then reads
 * the resulting view's alpha, underline or registration. Fades are routines, so they move on only
 * when a test ticks the world and steps them.
 */
#include <gtest/gtest.h>

#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_graphic_text_view_manager.h"
#include "client/story/testing/stage_test_world.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
using testing::Row;

std::shared_ptr<Zel_AdventureUniversalData> Line(const std::string& name, const std::string& text, const std::string& arg2 = "",
                                                 const std::string& time = "1") {
  return Row({{"Command", "Narration"}, {"Text", text}, {"Time", time}, {"Arg1", name}, {"Arg2", arg2}});
}

class StoryNarrationTest : public ::testing::Test {
 protected:
  LudraAdventureGraphicTextViewManager* texts() { return world.graphic->GraphicTextViewManager(); }
  // Run returns 0 only for a routine that ends in its first step, so this also checks that setting
  // a text takes no frame, although the row carries Time 1.
  void Set(const std::shared_ptr<Zel_AdventureUniversalData>& row) { EXPECT_EQ(world.Run(texts()->SetText(*row)), 0); }
  testing::StageWorld world;
};

TEST_F(StoryNarrationTest, NamesAreTrimmedAndBlankNamesShareTheDefaultView) {
  Set(Line("  title ", "One"));
  auto* view = texts()->FindView("title");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(texts()->GetLudraView(*Line("title", "")), view);
  EXPECT_EQ(world.graphic->GetObjectByName(" title"), view);
  // An empty name and a name of spaces must reach one view, so with "title" the dictionary holds
  // two entries, not three.
  Set(Line("", "Two"));
  Set(Line("   ", "Three"));
  EXPECT_EQ(texts()->ViewDic().size(), 2u);
  std::string defaultName = texts()->DefaultObjectName();
  EXPECT_TRUE(defaultName.starts_with("LudraAdventureGraphicTextViewManager_")) << defaultName;
  EXPECT_EQ(texts()->FindView(""), texts()->FindView(defaultName));
  EXPECT_EQ(texts()->FindView("")->gameObject()->name(), defaultName);
  // A new scene: the views are gone, the default name stays.
  world.graphic->SetUp(nullptr);
  EXPECT_TRUE(texts()->ViewDic().empty());
  EXPECT_EQ(texts()->FindView(""), nullptr);
  EXPECT_EQ(texts()->DefaultObjectName(), defaultName);
}

TEST_F(StoryNarrationTest, OffInAnyCaseHidesAndAnythingElseShows) {
  struct Case {
    const char* arg2;
    float alpha;
  };
  // The cases share one view and each starts from the alpha the last one left, so "" after "Off"
  // must bring it back from 0 to 1. "of" guards against matching only part of the word.
  for (const Case& c : {Case{"off", 0}, Case{"OFF", 0}, Case{"Off", 0}, Case{"", 1}, Case{"on", 1}, Case{"of", 1}}) {
    Set(Line("n", "text", c.arg2));
    EXPECT_EQ(texts()->FindView("n")->Alpha(), c.alpha) << c.arg2;
  }
}

TEST_F(StoryNarrationTest, TheUnderlineIsTheTextsWidthPlus80) {
  // 20 half-width characters at size 30 advance 15 each: 300 wide.
  auto* view = texts()->GetLudraView(*Line("n", ""));
  auto* rich = dynamic_cast<engine::RichText*>(view->textView.Get());
  ASSERT_NE(rich, nullptr);
  // The size must be set before the text, because the underline is measured when the text is set.
  rich->SetFontSize(30);
  Set(Line("n", "abcdefghijklmnopqrst"));
  EXPECT_EQ(view->GetTextPreferredWidth(), 300);
  EXPECT_EQ(view->underlineRectTransform->sizeDelta().x, 380);
  // A plain text serves as well; without either the width is 0 and the underline 80.
  auto* plainObject = engine::GameObject::CreateUI("Plain", view->transform());
  auto* plain = plainObject->AddComponent<Ludra::LudraText>();
  // Ten half-width characters at size 20 advance 10 each: 100 wide, and 180 with the 80 added.
  plain->SetFontSize(20);
  view->textView.Set(plain);
  view->SetUnderliningText("0123456789");
  EXPECT_EQ(view->underlineRectTransform->sizeDelta().x, 180);
  view->textView = Ludra::Zel_MultipleText();
  view->SetUnderliningText("anything");
  EXPECT_EQ(view->underlineRectTransform->sizeDelta().x, 80);
}

TEST_F(StoryNarrationTest, FadesRunFromTheCurrentAlphaAlongTheLinearCurve) {
  Set(Line("n", "text"));
  auto* view = texts()->FindView("n");
  view->canvasGroup->SetAlpha(0.4f);
  auto fade = texts()->SetVisible(*Line("n", "", "on", "1"));
  ASSERT_TRUE(fade.MoveNext());
  // Two frames are half of the one second: 0.4 + 0.6 * 0.5 = 0.7. The routine is stepped once for
  // both, so progress must follow elapsed time, not the number of steps.
  world.Ticks(2, 0.25);
  EXPECT_TRUE(fade.MoveNext());
  EXPECT_FLOAT_EQ(view->Alpha(), 0.7f);
  world.Ticks(2, 0.25);
  EXPECT_FALSE(fade.MoveNext());
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
  // Out: stays registered.
  EXPECT_EQ(world.Run(texts()->SetVisible(*Line("n", "", "OFF", "0.5"))), 2);
  EXPECT_EQ(view->Alpha(), 0);
  EXPECT_EQ(texts()->FindView("n"), view);
  // The bad time throws from the call itself; the routine is never stepped here.
  EXPECT_THROW(texts()->SetVisible(*Line("n", "", "on", "1s")), StoryScriptError);
}

TEST_F(StoryNarrationTest, RemoveViewLeavesNothingBehind) {
  Set(Line("a", "text"));
  texts()->RemoveView(*Line("a", ""));
  EXPECT_EQ(texts()->FindView("a"), nullptr);
  texts()->RemoveView(*Line("never", ""));  // made and removed at once
  EXPECT_TRUE(texts()->ViewDic().empty());
  // No frame runs after RemoveView, so the objects must already be out of the hierarchy when it
  // returns.
  EXPECT_EQ(world.Find("Canvas/Stage/GraphicText/never"), nullptr);
  EXPECT_EQ(world.Find("Canvas/Stage/GraphicText/a"), nullptr);
}

}  // namespace
}  // namespace Zel::Adventure
