/*
 * Checks the ruby cutter on its own and then the views in a running scene. The first test compares
 * the stripped text and the recorded positions for a table of strings. The other two build a
 * RubyScene inside a world, hand the stripped text to the feed or straight to the text, and tick
 * before reading the views, because views are placed only after a mesh rebuild.
 */
#include "client/ui/framework/text/ruby_text.h"

#include <gtest/gtest.h>

#include "client/ui/framework/text/character_feed.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using Ludra::LudraAutoText;
using Ludra::RubyData;
using Ludra::RubyText;

namespace {

TEST(RubyTextTest, CuttingStripsTheMarkupAndRecordsTheBase) {
  struct Case {
    const char* text;
    const char* stripped;
    std::vector<std::array<int32_t, 3>> rubies;  // start, end, prefix length
  };
  // In the second case the base stands at 10 and 11, behind the nine units of "<size=20>" and the
  // "a". Its length of 19 is 9 + 1 + 2 plus the seven units of the "</size>" that follows the
  // base.
  const Case cases[] = {
      {"<ruby>漢字:かんじ</ruby>です", "漢字です", {{0, 1, 2}}},
      {"<size=20>a<ruby>漢字:かんじ</ruby></size>", "<size=20>a漢字</size>", {{10, 11, 19}}},
      {"<ruby>今:いま</ruby>と<ruby>昔:むかし</ruby>", "今と昔", {{0, 0, 1}, {2, 2, 3}}},
      // A pair without ':' ends the cutting: it and everything after it stay.
      {"<ruby>漢字</ruby><ruby>字:じ</ruby>", "<ruby>漢字</ruby><ruby>字:じ</ruby>", {}},
      // A stray end tag in front of the first start tag is text; the pair behind it is cut.
      {"</ruby>a<ruby>漢:かん</ruby>", "</ruby>a漢", {{8, 8, 9}}},
      {"a<ruby>漢:かん", "a<ruby>漢:かん", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<RubyData> list;
    EXPECT_EQ(RubyText::CutRuby(list, c.text, true), c.stripped);
    ASSERT_EQ(list.size(), c.rubies.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].StartIndex, c.rubies[i][0]);
      EXPECT_EQ(list[i].EndIndex, c.rubies[i][1]);
      EXPECT_EQ(list[i].EndIndexTextLength, c.rubies[i][2]);
    }
    // With isAddList false the list stays untouched, even for strings that hold valid rubies.
    std::vector<RubyData> none;
    RubyText::CutRuby(none, c.text, false);
    EXPECT_TRUE(none.empty());
  }
}

struct RubyScene {
  Text* text;
  RubyText* ruby;
  LudraAutoText* feed;
  RubyScene() {
    Canvas* canvas = engine::testing::MakeCanvas("Canvas");
    GameObject* g = engine::testing::MakeRect("Text", canvas->transform(), {}, {1000, 100});
    text = g->AddComponent<Text>();
    text->SetFontSize(30);
    ruby = g->AddComponent<RubyText>();
    feed = g->AddComponent<LudraAutoText>();
    feed->SetSendCharacterNumThreshold(60);
  }
  // The pointer is null when the ruby has no view; at() throws when there is no such ruby.
  Ludra::RubyView* View(size_t i) const { return ruby->RubyDataList().at(i).RubyView.get(); }
};

TEST(RubyTextTest, RubyIsShownOverItsBaseOnceAllOfItIsDrawn) {
  Zel::UI::testing::FrameworkWorld world;
  RubyScene s;
  world.Tick();
  s.feed->SetText(s.ruby->CreateRubyObject("<ruby>漢字:かんじ</ruby>です"));
  EXPECT_EQ(s.feed->AllText(), "漢字です");
  Ludra::RubyView* view = s.View(0);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform()->parent(), s.ruby->transform());
  EXPECT_EQ(view->_text.get()->text(), "かんじ");
  // 18 is the default of _rubyFontSize; the base text's own size of 30 plays no part.
  EXPECT_EQ(view->_text.get()->fontSize(), 18);
  s.feed->StartCharacterFeed();
  world.Tick();  // one character drawn
  EXPECT_EQ(s.text->text(), "漢");
  // One of the two base characters is not enough to show the reading.
  EXPECT_FALSE(view->IsCanvasGroupActive());
  world.Tick();  // both
  EXPECT_TRUE(view->IsCanvasGroupActive());
  // Centred over characters 0 and 1 (30 units wide each), at their top.
  const std::vector<UIVertex> v = s.text->mesh().vertices;
  // Vertex 6 is the third corner of the second quad (vertices 4 to 7), so it gives the right edge
  // of character 1.
  const float left = v[0].position.x, right = v[6].position.x;  // four vertices a quad: TL, TR, BR, BL
  EXPECT_NEAR(view->transform()->localPosition().x, (left + right) / 2, 1e-3);
  EXPECT_NEAR(right - left, 60, 1e-3);
  EXPECT_NEAR(view->transform()->localPosition().y, v[0].position.y, 1e-3);
}

TEST(RubyTextTest, AddingKeepsTheEarlierViewsAndDisablingRemovesThem) {
  Zel::UI::testing::FrameworkWorld world;
  RubyScene s;
  s.text->SetText(s.ruby->CreateRubyObject("<ruby>今:いま</ruby>と"));
  world.Tick();
  Ludra::RubyView* first = s.View(0);
  ASSERT_TRUE(first->IsCanvasGroupActive());
  const Vector3 firstPlace = first->transform()->localPosition();
  const std::string added = s.ruby->AddRubyObject("<ruby>昔:むかし</ruby>");
  EXPECT_EQ(added, "昔");
  // AddRubyObject returns just the stripped new part, so the caller appends it. "今と" + "昔" puts
  // the new base at index 2, two characters of 30 units right of the first, hence the 60 below.
  s.text->SetText(s.text->text() + added);
  world.Tick();
  ASSERT_EQ(s.ruby->RubyDataList().size(), 2u);
  EXPECT_EQ(s.View(0), first);
  EXPECT_EQ(first->transform()->localPosition().x, firstPlace.x);
  EXPECT_TRUE(s.View(1)->IsCanvasGroupActive());
  EXPECT_NEAR(s.View(1)->transform()->localPosition().x - firstPlace.x, 60, 1e-3);

  // The Ref is taken while the view still exists; it turns false once the object is destroyed,
  // whereas the raw pointer could no longer be used.
  Ref<GameObject> view = first->gameObject();
  s.ruby->SetEnabled(false);
  world.Tick();
  EXPECT_FALSE(view);
  EXPECT_TRUE(s.ruby->RubyDataList().empty());
}

}  // namespace
