/*
 * Tests the guild emblem and the guild item icon, which share the same symbol and ribbon parts.
 * The fixture installs two colour rows and one frame row, so expected tints can be followed from
 * an id through its row to a colour. The emblem tests check that parts are made once, which images
 * take the colour, and what is logged when a template or root is missing. The icon tests check
 * which part each item type shows and which keys and colours it receives.
 */
#include "client/screens/common/icons/guild_emblem.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/guild.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/screens/common/icons/icons.h"
#include "engine/game_object.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// The expected tints of colour rows 1 and 2 below. The rows' codes have six digits and no alpha,
// and the tests expect alpha 1.
const engine::Color kGuildEmblemRed{1, 0, 0, 1};
const engine::Color kGuildEmblemGreen{0, 1, 0, 1};

class GuildEmblemTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // Frame 3 points at colour 2, so a frame icon for id 3 should turn green. Colour 99 is left
    // out on purpose for the missing-row case.
    Install({TableOf<MasterLegionEmblemColor>({{{"legion_emblem_color_id", "1"}, {"hex_color_code", "FF0000"}},
                                               {{"legion_emblem_color_id", "2"}, {"hex_color_code", "00FF00"}}}),
             TableOf<MasterLegionEmblemFrame>({{{"legion_emblem_frame_id", "3"}, {"display_color_id", "2"}}})});
    canvas_ = engine::testing::MakeCanvas("Canvas");
  }
  // Counts the error entries in the test world's log; the comparison adds 1 or 0 for each entry.
  size_t Errors() const {
    size_t n = 0;
    for (const auto& e : world_->logs()) n += e.type == engine::LogType::Error;
    return n;
  }
  engine::Canvas* canvas_ = nullptr;
};

TEST_F(GuildEmblemTest, SymbolBeforeFrameMakesEachPartOnceNamedAfterItsTemplate) {
  GuildEmblem* emblem = GuildEmblem::Build("Emblem", canvas_->transform(), true);
  // One call is enough for both parts: `SetSymbol` makes the symbol part and the ribbon.
  emblem->SetSymbol(7);
  GuildEmblemSymbol* made = emblem->Symbol();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(emblem->Ribbon(), nullptr);
  EXPECT_EQ(made->gameObject()->name(), "GuildEmblemSymbol");
  EXPECT_EQ(emblem->Ribbon()->gameObject()->name(), "GuildEmblemRibbon");
  EXPECT_TRUE(made->gameObject()->activeSelf());
  EXPECT_EQ(made->SymbolKey(), "2d/guild/emblem/symbol_7");

  emblem->SetFrame(4);
  emblem->SetSymbol(8);
  EXPECT_EQ(emblem->Symbol(), made) << "later calls reuse the instance";
  // Two children mean that the three setter calls together added a single clone beside the hidden
  // template.
  EXPECT_EQ(emblem->symbolRoot->childCount(), 2) << "the template and one instance";
  EXPECT_EQ(emblem->ribbonRoot->childCount(), 2);
  EXPECT_EQ(made->FrameForegroundKey(), "2d/guild/emblem/frame_fg_4");
  EXPECT_EQ(made->FrameBackgroundKey(), "2d/guild/emblem/frame_bg_4");
  EXPECT_EQ(made->SymbolKey(), "2d/guild/emblem/symbol_8");

  // The button follows because a symbol part exists by now; before that the call would leave it
  // alone.
  emblem->SetEnableButton(false);
  EXPECT_FALSE(emblem->button->interactable());
}

TEST_F(GuildEmblemTest, ColourTintsOnlyTheFrameBackgroundsAndTheRibbon) {
  GuildEmblem* emblem = GuildEmblem::Build("Emblem", canvas_->transform());
  // Needed before the colour, which goes to parts already made and creates none.
  emblem->SetSymbol(1);
  emblem->SetColor(1);
  GuildEmblemSymbol* s = emblem->Symbol();
  EXPECT_EQ(s->backImages[0]->color(), kGuildEmblemRed);
  EXPECT_EQ(emblem->Ribbon()->backImage->color(), kGuildEmblemRed);
  // The foreground and the symbol keep their initial white, so the tint did not spread to the
  // whole part.
  EXPECT_EQ(s->frontImages[0]->color(), engine::Color::white());
  EXPECT_EQ(s->symbolImage->color(), engine::Color::white());

  emblem->SetColor(99);
  EXPECT_EQ(s->backImages[0]->color(), kGuildEmblemRed) << "a colour id without its row changes nothing";
}

TEST_F(GuildEmblemTest, MissingRootsOrTemplatesAreLoggedAndNothingIsDrawn) {
  GuildEmblem* emblem = GuildEmblem::Build("Emblem", canvas_->transform());
  // Each part lacks a different half, the symbol its template and the ribbon its root, so both
  // conditions of the check are covered.
  emblem->symbolTemplate.Reset(nullptr);
  emblem->ribbonRoot.Reset(nullptr);
  emblem->SetSymbol(2);
  emblem->SetFrame(2);
  emblem->SetColor(1);
  EXPECT_EQ(emblem->Symbol(), nullptr);
  EXPECT_EQ(emblem->Ribbon(), nullptr);
  // `SetSymbol` logs once for the symbol and once for the ribbon, `SetFrame` logs the symbol
  // again, and `SetColor` logs nothing because it makes no parts: 2 + 1 + 0 = 3.
  EXPECT_EQ(Errors(), 3u) << "the symbol twice, the ribbon once";
}

// A guild icon with its three emblem parts, as the icon templates hold one.
GuildIcon* GuildEmblemTestIcon() {
  GuildIcon* icon = icon_testing::MakeIconTemplate<GuildIcon>("GuildIcon");
  engine::Transform* root = icon->transform();
  icon->colorRibbon = GuildEmblemRibbon::Build("Ribbon", root);
  icon->frame = GuildEmblemSymbol::Build("Frame", root);
  icon->symbol = GuildEmblemSymbol::Build("Symbol", root);
  icon->disableFrameObjects.emplace_back(engine::testing::MakeRect("Disable", root));
  root->gameObject()->SetActive(true);
  return icon;
}

// Walks the item types 40 to 45, plus 39 and 46 just outside them, which must hide everything.
// Types 40 to 42 show an emblem part and leave the base icon's key empty, since no base image is
// loaded for them.
TEST_F(GuildEmblemTest, GuildIconShowsOnlyThePartOfItsItemType) {
  struct Case {
    int32_t type;
    bool ribbon, frame, symbol, base;
    std::string key;  // the base icon's image
  } cases[] = {
      {40, false, true, false, false, ""},
      {41, true, false, false, false, ""},
      {42, false, false, true, false, ""},
      {43, false, false, false, true, "2d/guild/chat_stamp/stamp_3"},
      {44, false, false, false, true, "2d/guild/icon/ic_guild_exp"},
      {45, false, false, false, true, "2d/guild/icon/ic_guild_point"},
      {39, false, false, false, false, ""},
      {46, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    GuildIcon* icon = GuildEmblemTestIcon();
    // Every case uses id 3, yet it appears in the stamp's key alone: the guild experience and
    // point pictures do not depend on an id.
    icon->LoadItemImage(c.type, 3);
    EXPECT_EQ(icon->colorRibbon->gameObject()->activeSelf(), c.ribbon);
    EXPECT_EQ(icon->frame->gameObject()->activeSelf(), c.frame);
    EXPECT_EQ(icon->symbol->gameObject()->activeSelf(), c.symbol);
    EXPECT_EQ(icon->iconImage->gameObject()->activeSelf(), c.base);
    EXPECT_EQ(icon->IconAssetKey(), c.key);
  }
}

TEST_F(GuildEmblemTest, GuildIconPartsTakeTheirRows) {
  GuildIcon* icon = GuildEmblemTestIcon();
  icon->LoadItemImage(static_cast<int32_t>(ItemType::GuildEmbremFrame), 3);
  EXPECT_EQ(icon->frame->FrameBackgroundKey(), "2d/guild/emblem/frame_bg_3");
  // Frame 3's row names colour 2, whose code 00FF00 is the green expected here.
  EXPECT_EQ(icon->frame->backImages[0]->color(), kGuildEmblemGreen) << "the frame's own display colour";

  icon->LoadItemImage(static_cast<int32_t>(ItemType::GuildEmbremColor), 1);
  EXPECT_EQ(icon->colorRibbon->backImage->color(), kGuildEmblemRed);
  icon->LoadItemImage(static_cast<int32_t>(ItemType::GuildEmbremSymbol), 5);
  EXPECT_EQ(icon->symbol->SymbolKey(), "2d/guild/emblem/symbol_5");

  // `SetupMember` state is not involved: the listed objects are switched off directly, whatever
  // item is shown.
  icon->SetDisableFrame();
  EXPECT_FALSE(icon->disableFrameObjects[0]->activeSelf());
  icon->ResizeIcon({80, 60});
  EXPECT_EQ(icon->iconImage->rectTransform()->sizeDelta(), (engine::Vector2{80, 60}));
}

}  // namespace
}  // namespace Ludra
