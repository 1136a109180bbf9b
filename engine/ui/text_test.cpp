#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

// "ab c" at size 20 (advance 10 a character) with extra spacing after each character.
TEST(EngineUiText, CharacterSpacingAddsAdvanceAfterEachCharacter) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  RichText* t = MakeRect("Rich", c->transform(), {}, {200, 100})->AddComponent<RichText>();
  t->SetFontSize(20);
  t->SetText("a<b>b</b> c");
  struct Case {
    float spacing;
    float preferred;  // the spacing after the last character does not count
    float c_left;     // left edge of 'c' from the rect's left edge
  };
  for (const Case& k : {Case{0, 40, 30}, Case{-20, 28, 18}, Case{50, 70, 60}}) {
    SCOPED_TRACE(k.spacing);
    t->SetCharacterSpacing(k.spacing);
    EXPECT_FLOAT_EQ(t->preferredWidth(), k.preferred);
    t->ForceMeshUpdate();
    const RichTextInfo& info = t->textInfo();
    ASSERT_EQ(info.characterCount, 4);
    EXPECT_FLOAT_EQ(info.characterInfo[3].bottomLeft.x, -100 + k.c_left);
    // The glyph keeps its own width.
    EXPECT_FLOAT_EQ(info.characterInfo[3].bottomRight.x - info.characterInfo[3].bottomLeft.x, 10);
    EXPECT_FLOAT_EQ(info.lineInfo[0].width, k.preferred);
  }
  // Wider spacing wraps sooner: 'c' would end at 70 in a 60-wide rect.
  t->rectTransform()->SetSizeDelta({60, 100});
  t->ForceMeshUpdate();
  EXPECT_EQ(t->textInfo().lineCount, 2);
  EXPECT_FLOAT_EQ(t->textInfo().characterInfo[3].bottomLeft.x, -30);
}

}  // namespace
}  // namespace engine
