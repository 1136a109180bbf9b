#include "client/ui/framework/text/rich_text_escape.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace Ludra {
namespace {

// The characters a rich text shows (tags left out), and the colour of the first one.
std::string RichTextEscapeShown(const std::string& text, engine::Color32* firstColour = nullptr) {
  engine::TextSettings settings;
  settings.richTextSyntax = true;
  settings.wrap = false;
  settings.truncate = false;
  settings.rect = {0, 0, 10000, 100};
  const std::u16string u = engine::text_metrics::ToUtf16(text);
  engine::TextLayout layout = engine::LayoutText(u, settings);
  std::u16string shown;
  for (size_t i = 0; i < u.size(); ++i) {
    auto kind = layout.units[i].kind;
    if (kind == engine::TextLayout::Kind::Tag) continue;
    if (shown.empty() && firstColour) *firstColour = layout.units[i].color;
    shown += u[i];
  }
  return engine::text_metrics::ToUtf8(shown);
}

TEST(RichTextEscape, TypedTagsAreShownAsTyped) {
  const struct {
    const char* typed;
  } cases[] = {{"<color=red>hi</color>"}, {"a</noparse><b>b"}, {"</noparse></noparse>"}, {"plain"}, {""}, {"<br>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    engine::Color32 colour;
    EXPECT_EQ(RichTextEscapeShown(RichTextEscape::Escape(c.typed), &colour), c.typed);
  }
  // Unescaped, the tag works (the text is red); escaped it is text in the default colour.
  engine::Color32 red, plain;
  EXPECT_EQ(RichTextEscapeShown("<color=red>hi</color>", &red), "hi");
  RichTextEscapeShown(RichTextEscape::Escape("<color=red>hi"), &plain);
  EXPECT_NE(red, plain);
  // Around an escaped part the text's own tags still work.
  EXPECT_EQ(RichTextEscapeShown("<b>" + RichTextEscape::Escape("<i>x") + "</b>"), "<i>x");
}

}  // namespace
}  // namespace Ludra
