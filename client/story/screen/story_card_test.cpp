// Scene-start title cards: how long each plays, the texts they take from the story objects, the
// card gone after its play, and a card that loads as none skipped.
#include <gtest/gtest.h>

#include "client/story/player/adventure_asset_key_utility.h"
#include "client/story/testing/story_play_testing.h"
#include "client/story/screen/ludra_adventure_prefab_animation.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "tools/story/story_script_builder.h"

namespace Ludra {
namespace {

constexpr double kFrame = 0.05;

class StoryCardTest : public ::testing::Test {
 protected:
  StoryCardTest() : manager(LudraAdventureManager::Instance()) {}
  // Makes the card template `card` the scene-start asset of id `id`.
  static void Card(int id, const char* card) {
    engine::Templates::Register("adv/effect/scene_start_" + std::to_string(id),
                                [card] { return engine::InstantiateTemplate(card); });
  }
  void Play(int id) {
    StoryScriptBuilder b;
    b.Command("SceneStartEffectAnim", {{"Arg1", std::to_string(id)}}).Command("Wait", {{"Time", "0"}});
    story.Write("story/card.csv", b.Build());
    manager->InitilizeAdventure(false, "", false);
    manager->StartAdventure("story/card", [this](const std::string& error) {
      ended = true;
      endError = error;
    });
  }
  bool PlayToEnd(int frames = 2000) {
    return story.world().TickUntil([&] { return ended; }, frames, kFrame);
  }
  // The frame of the first see line that reads `text`; -1 when none.
  int FrameOf(const std::string& text) const {
    for (const auto& line : story.lines()) {
      auto space = line.find(' ');
      if (line.substr(space + 1) == text) return std::stoi(line.substr(0, space));
    }
    return -1;
  }
  LudraAdventurePrefabAnimationViewBase* Shown() const {
    auto* cards = LudraAdventurePrefabAnimationManager::Of(manager);
    return cards ? cards->Current() : nullptr;
  }

  testing::StoryWorld story;
  LudraAdventureManager* manager;
  bool ended = false;
  std::string endError;
};

// Each card's play from its start to its end, on the engine's clock: the chapter card 1 s clear,
// 3 s (the longer of its two tweens), 1 s black; the story title 1 s in, 1 s held, 0.5 s out;
// the story start 5 s held and 3 s black (its 0.1 s clear not waited for); the sample 10 s grow
// and 3 s black.
TEST_F(StoryCardTest, EachCardPlaysForItsTime) {
  struct Case {
    const char* card;
    const char* kind;
    double seconds;
  };
  const Case cases[] = {
      {SceneStartCardTemplate::ChapterTitle, "chapter", 5.0},
      {SceneStartCardTemplate::StoryTitle, "story-title", 2.5},
      {SceneStartCardTemplate::StoryStart, "story-start", 8.0},
      {SceneStartCardTemplate::Sample, "sample", 13.0},
  };
  int id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ended = false;
    story.TakeLines();
    Card(id, c.card);
    Play(id++);
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(endError, "");
    int start = FrameOf(std::string("see: card ") + c.kind + " start");
    int end = FrameOf(std::string("see: card ") + c.kind + " end");
    ASSERT_GE(start, 0);
    ASSERT_GT(end, start);
    const double seconds = (end - start) * kFrame;
    // Each wait may cost the frame it ends in.
    EXPECT_GE(seconds, c.seconds - 1e-6);
    EXPECT_LE(seconds, c.seconds + 4 * kFrame);
  }
}

TEST_F(StoryCardTest, ChapterCardShowsTheStoredTextsAtOrder58AndIsGoneAfter) {
  Card(1, SceneStartCardTemplate::ChapterTitle);
  manager->UpdateAdventureObject("chapter_value", std::string("Chapter 3"));
  manager->UpdateAdventureObject("chapter_title", std::string("The Shore"));
  Play(1);
  ASSERT_TRUE(story.world().TickUntil([&] { return Shown() != nullptr; }, 200, kFrame));
  auto* card = dynamic_cast<LudraAdventurePrefabAnimationChapterTitleView*>(Shown());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_chapter->text(), "Chapter 3");
  EXPECT_EQ(card->_title->text(), "The Shore");
  EXPECT_EQ(card->_canvas->sortingOrder(), 58);
  EXPECT_FLOAT_EQ(card->_title->characterSpacing(), -20);
  EXPECT_FLOAT_EQ(card->_chapterCanvasGroup->alpha(), 0);
  engine::Ref<engine::GameObject> object(card->gameObject());
  // Half-way through the 3 s: the chapter shown whole (1 s), the spacing half open.
  story.world().TickUntil([&] { return FrameOf("see: card chapter start") >= 0; }, 200, kFrame);
  story.world().Ticks(static_cast<int>(2.5 / kFrame), kFrame);
  EXPECT_FLOAT_EQ(card->_chapterCanvasGroup->alpha(), 1);
  EXPECT_NEAR(card->_title->characterSpacing(), -10, 20.0 * 2 * kFrame / 3);
  ASSERT_TRUE(PlayToEnd());
  EXPECT_FALSE(object);
  EXPECT_EQ(Shown(), nullptr);
  // The card ends on a black mask.
  EXPECT_GE(FrameOf("see: mask 0,0,0,255"), FrameOf("see: mask 0,0,0,0"));
}

TEST_F(StoryCardTest, KeysNeverStoredLogAndLeaveTheLabelsEmpty) {
  Card(1, SceneStartCardTemplate::StoryTitle);
  Play(1);
  ASSERT_TRUE(story.world().TickUntil([&] { return Shown() != nullptr; }, 200, kFrame));
  auto* card = dynamic_cast<LudraAdventurePrefabAnimationStoryTitleView*>(Shown());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->_story->text(), "");
  EXPECT_EQ(card->_title->text(), "");
  EXPECT_EQ(card->_englishTitle->text(), "");
  EXPECT_FLOAT_EQ(card->_storyRectTransform->localPosition().x, -200);
  EXPECT_TRUE(story.world().LogContains("LudraAdventureManager GetAdventureObject None ContainsKey"));
  ASSERT_TRUE(PlayToEnd());
}

// A card that loads as none: logged, the load ends, the play ends at once and the scene goes on.
TEST_F(StoryCardTest, ACardThatLoadsAsNoneIsSkipped) {
  Play(9);
  ASSERT_TRUE(PlayToEnd(200));
  EXPECT_EQ(endError, "");
  EXPECT_TRUE(story.world().LogContains("SceneStartEffectAnim 9: no scene-start card adv/effect/scene_start_9"));
  EXPECT_EQ(FrameOf("see: card chapter start"), -1);
  EXPECT_GE(FrameOf("see: story end"), 0);
}

// The story start: once its black has been reached the mask goes clear again in 0.1 s, after the
// card has already ended.
TEST_F(StoryCardTest, StoryStartClearsTheMaskAfterItsEnd) {
  Card(1, SceneStartCardTemplate::StoryStart);
  Play(1);
  ASSERT_TRUE(PlayToEnd());
  int end = FrameOf("see: card story-start end");
  int black = FrameOf("see: mask 0,0,0,255");
  ASSERT_GE(black, 0);
  EXPECT_LE(black, end);
  story.world().Ticks(4, kFrame);
  EXPECT_FLOAT_EQ(manager->ColorMaskManager()->CurrentColor().a, 0);
}

// The story start asks a chapter card for its background sprite's key.
TEST_F(StoryCardTest, TheChapterCardsPredownloadKeyIsItsBackground) {
  Card(1, SceneStartCardTemplate::ChapterTitle);
  Card(2, SceneStartCardTemplate::StoryTitle);
  std::vector<std::string> keys;
  bool done = false;
  engine::Steps gather = AdventureAssetKeyUtility::GetPredownloadInnerResourceAssetKey(
      {"adv/effect/scene_start_1", "adv/effect/scene_start_2"}, manager->gameObject(), [&](std::vector<std::string> k) {
        keys = std::move(k);
        done = true;
      });
  manager->StartCoroutine(gather);
  ASSERT_TRUE(story.world().TickUntil([&] { return done; }, 50, kFrame));
  EXPECT_EQ(keys, std::vector<std::string>{SceneStartCardTemplate::ChapterBackgroundKey});
}

// The stage's graphic manager holds the cards and sets them up with the rest of the stage when a
// scene starts, whether or not the scene shows a card; a scene that ends mid-card leaves none.
TEST_F(StoryCardTest, TheGraphicManagerHoldsTheCardsAndSetsThemUpWithTheScene) {
  auto* graphic = Zel::Adventure::LudraAdventureGraphicManager::Of(manager);
  ASSERT_NE(graphic, nullptr);
  auto* cards = graphic->PrefabAnimationManager();
  ASSERT_NE(cards, nullptr) << "the graphic manager holds no card manager";
  EXPECT_EQ(LudraAdventurePrefabAnimationManager::Of(manager), cards);
  StoryScriptBuilder b;
  b.Command("Wait", {{"Time", "0.5"}});
  story.Write("story/plain.csv", b.Build());
  manager->InitilizeAdventure(false, "", false);
  manager->StartAdventure("story/plain", [this](const std::string&) { ended = true; });
  ASSERT_TRUE(story.world().TickUntil([&] { return cards->AdventureManager != nullptr; }, 20, kFrame))
      << "a scene without a card did not set the cards up";
  EXPECT_EQ(cards->AdventureManager, manager);
  ASSERT_TRUE(PlayToEnd());

  // A scene that is ended while its card plays: the card goes with the scene's end.
  ended = false;
  Card(1, SceneStartCardTemplate::Sample);
  Play(1);
  ASSERT_TRUE(story.world().TickUntil([&] { return Shown() != nullptr; }, 200, kFrame));
  engine::Ref<engine::GameObject> card(Shown()->gameObject());
  manager->StopAdventure();
  ASSERT_TRUE(PlayToEnd(200));
  EXPECT_FALSE(card);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace Ludra
