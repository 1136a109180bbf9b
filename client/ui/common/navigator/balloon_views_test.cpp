/*
 * Drives both balloon components through a ticking test world. Their work happens in Update, so
 * each test sets a text, ticks, and only then checks the outcome.
 */
#include "client/ui/common/navigator/balloon_views.h"

#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

TEST(NavigatorBalloonTest, TheShowAllListenerRunsOnceWhenTheLineIsFullyShown) {
  engine::TestWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* g = engine::testing::MakeRect("Balloon", canvas->transform(), {}, {400, 100});
  auto* text = g->AddComponent<engine::Text>();
  auto* feed = g->AddComponent<LudraAutoText>();
  auto* view = g->AddComponent<StandCharacterBalloonView>();
  view->_autoText = feed;
  view->_backgroundRectTransform = g->rectTransform();
  int shown = 0;
  view->OnShowAllTextListener = [&] { ++shown; };
  world.Tick();

  view->SetText("hello<br>there");
  // Feeding starts inside SetText itself, before any tick.
  EXPECT_TRUE(view->IsCharacterFeeding());
  // Two ticks are too few to feed the line, so the listener must still be silent.
  world.Ticks(2);
  EXPECT_EQ(shown, 0) << "still feeding";
  feed->ShowAllText();
  // One Update is enough to notice the full line; the further ticks prove that the listener does
  // not run again.
  world.Ticks(3);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(text->text(), "hello\nthere") << "new-line marks become line breaks";
  EXPECT_FALSE(view->IsCharacterFeeding());

  view->SetSize({465, 183});
  EXPECT_FLOAT_EQ(g->rectTransform()->sizeDelta().x, 465);
  EXPECT_FLOAT_EQ(g->rectTransform()->sizeDelta().y, 183);
}

TEST(NavigatorBalloonTest, AFittingBalloonTakesTheTextHeightPlusItsMarginAndKeepsItsWidth) {
  engine::TestWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  engine::GameObject* balloon = engine::testing::MakeRect("Balloon", canvas->transform(), {}, {300, 50});
  engine::GameObject* textObject = engine::testing::MakeRect("Text", balloon->transform(), {}, {280, 40});
  auto* text = textObject->AddComponent<engine::RichText>();
  auto* fit = balloon->AddComponent<TextBalloonFitSize>();
  fit->_balloonRectTransform = balloon->rectTransform();
  fit->_text = text;
  world.Tick();

  fit->SetTextAndAjustSize("one\ntwo\nthree");
  // The height changes in Update, so without this tick the balloon would still be 50 high.
  world.Tick();
  EXPECT_EQ(text->text(), "one\ntwo\nthree");
  EXPECT_FLOAT_EQ(balloon->rectTransform()->sizeDelta().x, 300);
  // The 30 is DefaultMargin, which the test leaves in place.
  EXPECT_FLOAT_EQ(balloon->rectTransform()->sizeDelta().y, text->preferredHeight() + 30);
  // Rules out a text with no height, for which the check above would pass with a bare margin.
  EXPECT_GT(text->preferredHeight(), 0);
}

}  // namespace
}  // namespace Ludra
