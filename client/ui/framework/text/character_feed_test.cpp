/*
 * Checks the character feeds in two ways: the tag-aware prefix and length helpers are called
 * directly, and running feeds are driven by ticking a simulated world and reading what the text
 * shows. Each test creates its world before the objects that live in it. A tick advances 1/60 s,
 * so at the default rate of 60 characters a second one tick reveals one character, and the
 * expected values are plain tick counts. Starting a feed runs its first step inside the call,
 * which is why some results are checked before any tick.
 */
#include "client/ui/framework/text/character_feed.h"

#include <gtest/gtest.h>

#include "client/ui/framework/text/story_message_speed.h"
#include "engine/test_world.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::LudraAutoText;

namespace {

TEST(LudraAutoTextTest, PrefixesKeepTheirTagsClosed) {
  struct Case {
    const char* text;
    int32_t count;
    const char* prefix;
  };
  // The count covers visible characters, not tag text. For "<color=red>ab</color>c" with count 3,
  // a, b and c use it up and both tags are copied for free; with count 1 the cut falls inside the
  // colour, so the end tag is added. Count 0 gives no tags at all.
  for (Case c :
       {Case{"<color=red>ab</color>c", 1, "<color=red>a</color>"}, Case{"<color=red>ab</color>c", 3, "<color=red>ab</color>c"},
        Case{"<color=red>ab</color>c", 0, ""}, Case{"a<size=20>b", 2, "a<size=20>b</size>"},
        Case{"<size=20><color=red>ab", 1, "<size=20><color=red>a</color></size>"},
        Case{"a</size>b", 3, "a</"},                           // an end tag that is not open is plain text
        Case{"a<size=20", 4, "a<si"},                          // a start tag without '>' is plain text
        Case{"漢字です", 2, "漢字"}, Case{"a😀b", 2, "a😀"}}) {  // a surrogate pair is never split
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LudraAutoText::GetRichText(std::string_view(c.text), c.count), c.prefix);
  }
  EXPECT_EQ(LudraAutoText::GetRichTextLength("<color=red>ab</color>c"), 3);
  // Without its '>' the tag is ordinary text, so the 'a' and the eight characters of "<size=20"
  // all count.
  EXPECT_EQ(LudraAutoText::GetRichTextLength("a<size=20"), 9);
  EXPECT_EQ(LudraAutoText::GetRichTextLength("<size=20>a</size></color>"), 1);  // end tags never count
}

// The listener captures this, so a scene must stay at its address for as long as its feed can
// raise the event; the tests keep it as a local and never copy it.
struct FeedScene {
  Text* text;
  LudraAutoText* feed;
  int ends = 0;
  FeedScene() {
    Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {2000, 100});
    text = g->AddComponent<Text>();
    feed = g->AddComponent<LudraAutoText>();
    feed->FeedEndEvent().AddListener([this] { ++ends; });
  }
};

TEST(LudraAutoTextTest, FeedsAtItsRateAndEndsOnce) {
  TestWorld world;
  FeedScene s;
  world.Tick();
  s.feed->SetText("<color=red>" + std::string(30, 'x') + "</color>");
  s.feed->StartCharacterFeed();
  EXPECT_EQ(s.text->text(), "");  // the first step shows nothing yet
  world.Ticks(10);
  EXPECT_EQ(s.text->text(), "<color=red>" + std::string(10, 'x') + "</color>");
  world.Ticks(19);
  EXPECT_EQ(s.ends, 0);
  world.Tick();  // 0.5 s
  EXPECT_EQ(s.ends, 1);
  EXPECT_TRUE(s.feed->IsEndFeed());
  EXPECT_FALSE(s.feed->IsFeedRunning());
  // False means there was nothing left to reveal, and the call raises no second end event.
  EXPECT_FALSE(s.feed->ShowAllText());
  world.Ticks(30);
  EXPECT_EQ(s.ends, 1);

  // Appended text goes on from where the feed stopped.
  s.feed->AddText("yyyyy");
  // Resumes from the last visible count, 30, so the old text is on show at once and the first tick
  // adds a single y.
  s.feed->StartLastCharacterFeed();
  EXPECT_EQ(s.text->text(), "<color=red>" + std::string(30, 'x') + "</color>");
  world.Tick();
  EXPECT_EQ(s.text->text(), "<color=red>" + std::string(30, 'x') + "</color>y");
  EXPECT_TRUE(s.feed->ShowAllText());
  world.Tick();
  EXPECT_EQ(s.text->text(), s.feed->AllText());
  EXPECT_EQ(s.ends, 2);
}

TEST(LudraAutoTextTest, DisablingHoldsTheFeedAndEnablingResumesIt) {
  TestWorld world;
  FeedScene s;
  s.feed->SetText(std::string(30, 'x'));
  s.feed->StartCharacterFeed();
  world.Ticks(6);
  const std::string shown = s.text->text();
  s.feed->gameObject()->SetActive(false);
  world.Ticks(20);
  EXPECT_EQ(s.text->text(), shown);
  s.feed->gameObject()->SetActive(true);  // goes on with its next step at once
  // Compared with the length before disabling: the 20 inactive ticks add nothing, enabling adds
  // one character, and the three ticks after it make four.
  EXPECT_EQ(s.text->text().size(), shown.size() + 1);
  world.Ticks(3);
  EXPECT_EQ(s.text->text().size(), shown.size() + 4);
  world.Ticks(30);
  EXPECT_EQ(s.ends, 1);
}

TEST(Zel_TextCharacterFeedTest, FadesTheVerticesOfHiddenCharacters) {
  TestWorld world;
  Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {2000, 100});
  auto* text = g->AddComponent<Text>();
  text->SetText("a\nbc");
  text->SetColor({1, 1, 1, 0.5f});
  auto* feed = g->AddComponent<Zel::UI::Text::Zel_TextCharacterFeed>();
  // The feed is never started by hand here: this kind starts automatically by default, so the
  // first tick already reveals a character.
  feed->SetSendCharacterNumThreshold(60);  // one character a frame
  int ends = 0;
  feed->FeedEndEvent().AddListener([&] { ++ends; });
  world.Tick();
  // 'a' shown; the line break draws nothing, so it does not use up the count; 'b', 'c' hidden.
  const std::vector<UIVertex>& v = text->mesh().vertices;
  ASSERT_EQ(v.size(), 24u);
  // Six vertices a character: 0-5 are 'a', 6-11 the line break, 12-17 'b' and 18-23 'c'. A shown
  // vertex keeps the text's own alpha, 0.5 or 128 of 255, and a hidden one gets 0.
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].color.a, i < 12 ? 128 : 0) << i;
  world.Tick();
  EXPECT_EQ(text->mesh().vertices[12].color.a, 128);
  EXPECT_EQ(text->mesh().vertices[18].color.a, 0);
  world.Ticks(3);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(feed->IsShowAllText());
  EXPECT_FALSE(feed->ShowAllText());

  // Showing everything switches looping off.
  feed->SetIsLoop(true);
  feed->StartCharacterFeed();
  EXPECT_TRUE(feed->ShowAllText());
  EXPECT_FALSE(feed->IsLoop());
  world.Ticks(2);
  EXPECT_EQ(text->mesh().vertices[23].color.a, 128);
  // One more end event, not a series: with looping off the feed does not start over.
  EXPECT_EQ(ends, 2);
}

}  // namespace

namespace {

using Zel::UI::Text::Zel_TextMeshProCharacterFeed;

struct RichFeedScene {
  RichText* text;
  Zel_TextMeshProCharacterFeed* feed;
  int ends = 0;
  RichFeedScene() {
    Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {2000, 100});
    text = g->AddComponent<RichText>();
    feed = g->AddComponent<Zel_TextMeshProCharacterFeed>();
    feed->FeedEndEvent().AddListener([this] { ++ends; });
  }
};

TEST(Zel_TextMeshProCharacterFeedTest, ThirtyCharactersAtSixtyASecondEndAtHalfASecond) {
  TestWorld world;
  RichFeedScene s;
  world.Tick();
  // The bold tags are markup to the renderer, so 30 characters are visible and the feed ends on
  // tick 30.
  s.text->SetText("<b>" + std::string(30, 'x') + "</b>");
  s.feed->StartCharacterFeed();
  EXPECT_EQ(s.text->maxVisibleCharacters(), 0);
  world.Ticks(29);
  EXPECT_EQ(s.text->maxVisibleCharacters(), 29);
  EXPECT_EQ(s.ends, 0);
  world.Tick();
  EXPECT_EQ(s.ends, 1);
  EXPECT_TRUE(s.feed->IsEndFeed());
  EXPECT_TRUE(s.feed->IsShowAllText());
  EXPECT_FALSE(s.feed->ShowAllText());
  world.Ticks(10);
  EXPECT_EQ(s.ends, 1);

  // An empty text ends in the first step.
  s.text->SetText("");
  s.feed->StartCharacterFeed();
  // No tick is needed: the listener has already run when StartCharacterFeed returns.
  EXPECT_EQ(s.ends, 2);
}

TEST(Zel_TextMeshProCharacterFeedTest, ShowAllTextAndATextSetMidFeedAndResuming) {
  TestWorld world;
  RichFeedScene s;
  world.Tick();
  s.text->SetText(std::string(30, 'x'));
  s.feed->StartCharacterFeed();
  world.Ticks(5);
  s.text->SetText(std::string(40, 'y'));  // picked up without restarting
  world.Ticks(2);
  // Five ticks on the old text and two on the new one: the count carries over when the text is
  // replaced.
  EXPECT_EQ(s.text->maxVisibleCharacters(), 7);
  s.feed->gameObject()->SetActive(false);
  world.Ticks(10);
  s.feed->gameObject()->SetActive(true);
  EXPECT_EQ(s.text->maxVisibleCharacters(), 8);  // goes on from where it stood
  EXPECT_TRUE(s.feed->ShowAllText());
  world.Tick();
  // The full length is that of the new text, 40, not the 30 the feed started with.
  EXPECT_EQ(s.text->maxVisibleCharacters(), 40);
  EXPECT_EQ(s.ends, 1);
}

TEST(LudraAutoTextMeshProTextTest, RateFollowsTheStoryMessageSpeed) {
  TestWorld world;
  for (auto [setting, rate] : {std::pair{0, 16.0f}, std::pair{1, 10.0f}, std::pair{2, 6.0f}}) {
    // Set before the component is added, because the rate is read right after creation, without a
    // tick; each setting therefore gets a new component.
    Ludra::StoryMessageSpeed::SetSetting(setting);
    auto* t = GameObject::CreateUI("T")->AddComponent<Ludra::LudraAutoTextMeshProText>();
    EXPECT_EQ(t->SendCharacterNumThreshold(), rate);
  }
}

}  // namespace
