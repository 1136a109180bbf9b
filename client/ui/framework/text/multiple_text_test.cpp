#include "client/ui/framework/text/multiple_text.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/image.h"

using namespace engine;

namespace {

TEST(Zel_MultipleTextTest, SetsWhicheverTextItHolds) {
  TestWorld world;
  auto* rich = GameObject::CreateUI("Rich")->AddComponent<Zel::UI::Text::Zel_TextMeshProText>();
  auto* plain = GameObject::CreateUI("Plain")->AddComponent<Ludra::LudraText>();
  auto* image = GameObject::CreateUI("Image")->AddComponent<Image>();

  Ludra::Zel_MultipleText field(rich);
  field.SetText("rich");  // straight to the renderer, even before a font container
  EXPECT_EQ(rich->text(), "rich");
  EXPECT_TRUE(rich->IsSetted());
  ASSERT_TRUE(field.Set(plain));
  field.SetText("plain");
  EXPECT_EQ(plain->text(), "plain");
  EXPECT_TRUE(plain->IsSetted());
  EXPECT_FALSE(field.Set(image));  // not an accepted type: the field keeps what it holds
  EXPECT_EQ(field.Get(), plain);
  Ludra::Zel_MultipleText empty;
  empty.SetText("nothing");  // holds nothing: no effect

  // A key set in the editor does not overwrite a text set by code, unless forced.
  plain->SetLocalizationKey("SomeKey", false);
  EXPECT_EQ(plain->text(), "plain");
}

}  // namespace
