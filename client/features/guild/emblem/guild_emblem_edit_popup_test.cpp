// The emblem picker: cells from the allowed rows, the preview and the toggles following the
// current values both ways, and decide.
#include "client/features/guild/emblem/guild_emblem_edit_popup.h"

#include <gtest/gtest.h>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Gives each test a fresh popup filled with two frames, two symbols and two colours from small
// master tables.
class GuildEmblemEditPopupTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    using master_testing::TableOf;
    // The ids are crossed on purpose: frame 3 displays colour 2 (blue) and frame 4 displays colour
    // 1 (red). A frame's own colour can thus be told apart from the chosen one. The tables go in
    // first because the retrievals below read them.
    Install({TableOf<MasterLegionEmblemColor>({{{"legion_emblem_color_id", "1"}, {"hex_color_code", "FF0000"}},
                                               {{"legion_emblem_color_id", "2"}, {"hex_color_code", "0000FF"}}}),
             TableOf<MasterLegionEmblemFrame>({{{"legion_emblem_frame_id", "3"}, {"display_color_id", "2"}, {"name", "Round"}},
                                               {{"legion_emblem_frame_id", "4"}, {"display_color_id", "1"}, {"name", "Shield"}}}),
             TableOf<MasterLegionEmblemSymbol>({{{"legion_emblem_symbol_id", "6"}}, {{"legion_emblem_symbol_id", "7"}}})});
    // The template has to be registered before it can be instantiated by its path.
    GuildEmblemEditPopup::RegisterTemplate();
    engine::GameObject* g = engine::InstantiateTemplate(GuildEmblemEditPopup::PrefabPath);
    popup_ = g->GetComponent<GuildEmblemEditPopup>();
    // Frame 4 is passed before frame 3, so a list sorted by id would fail the order check.
    popup_->SetAvailableFrames({*MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(4),
                                *MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(3)});
    popup_->SetAvailableSymbols({*MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId(6),
                                 *MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId(7)});
    popup_->SetAvailableColors({*MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(1),
                                *MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(2)});
    world_->Tick();
  }
  GuildEmblemEditPopup* popup_ = nullptr;
};

// Cell 0 must be Shield (id 4) and cell 1 Round (id 3), as passed in. Cell 1 must be blue through
// its display colour 2, although no colour has been chosen yet.
TEST_F(GuildEmblemEditPopupTest, CellsFollowTheGivenOrderAndAFramePreviewKeepsItsOwnColour) {
  ASSERT_EQ(popup_->FrameCells().size(), 2u);
  EXPECT_EQ(popup_->FrameCells()[0]->nameText->text(), "Shield");
  EXPECT_EQ(popup_->FrameCells()[1]->nameText->text(), "Round");
  EXPECT_EQ(popup_->FrameCells()[1]->preview->FrameBackgroundKey(), "2d/guild/emblem/frame_bg_3");
  EXPECT_EQ(popup_->FrameCells()[1]->preview->backImages[0]->color(), (engine::Color{0, 0, 1, 1})) << "frame 3 shows colour 2";
  ASSERT_EQ(popup_->ColorCells().size(), 2u);
  EXPECT_EQ(popup_->ColorCells()[0]->colorImage->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(popup_->SymbolCells()[1]->preview->SymbolKey(), "2d/guild/emblem/symbol_7");
}

// The toggles' and decide's handlers alone: the popup is made here, never opened.
TEST_F(GuildEmblemEditPopupTest, CurrentValuesAndToggleHandlersFollowEachOtherAndDecideIsRaised) {
  // First direction: values set from code must reach both the preview and the toggles.
  popup_->CurrentFrame().SetValue(MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(3));
  popup_->CurrentSymbol().SetValue(MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId(6));
  popup_->CurrentColor().SetValue(MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(1));
  // The same pointer is read again after the taps, so the preview has to redraw this object in
  // place and not replace it.
  GuildEmblemSymbol* drawn = popup_->preview->Symbol();
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->FrameForegroundKey(), "2d/guild/emblem/frame_fg_3");
  EXPECT_EQ(drawn->SymbolKey(), "2d/guild/emblem/symbol_6");
  // Red is the chosen colour 1. Frame 3's display colour is blue, so this would fail if the
  // preview took its colour from the frame.
  EXPECT_EQ(drawn->backImages[0]->color(), (engine::Color{1, 0, 0, 1}));
  // Setting the row also selected its id in the group, and the matching toggle is cell 1 because
  // frame 3 was passed second.
  EXPECT_EQ(popup_->frameGroup->SelectedValue().Value(), 3);
  EXPECT_TRUE(popup_->FrameCells()[1]->toggle->State().Value());

  // Tapping the other frame and the other colour makes their rows current and redraws.
  popup_->FrameCells()[0]->toggle->Button()->onClick.Invoke();
  // Cell 1 of the colours is id 2, so this tap moves the choice from red to blue.
  popup_->ColorCells()[1]->toggle->Button()->onClick.Invoke();
  // Stops the test here on null, since the next line dereferences the value.
  ASSERT_NE(popup_->CurrentFrame().Value(), nullptr);
  EXPECT_EQ(popup_->CurrentFrame().Value()->legion_emblem_frame_id, 4);
  EXPECT_EQ(popup_->CurrentColor().Value()->legion_emblem_color_id, 2);
  EXPECT_EQ(drawn->FrameForegroundKey(), "2d/guild/emblem/frame_fg_4");
  // Blue again tells the two sources apart: the new frame 4 would display red by itself, while the
  // chosen colour is now 2.
  EXPECT_EQ(drawn->backImages[0]->color(), (engine::Color{0, 0, 1, 1}));
  EXPECT_FALSE(popup_->FrameCells()[1]->toggle->State().Value()) << "one frame at a time";

  int decided = 0;
  // The comparison adds 1 only when the event carries this very popup, so the count checks both
  // the argument and the number of calls.
  popup_->OnDecide.Add([&](GuildEmblemEditPopup* p) { decided += p == popup_; });
  popup_->decideButton->onClick.Invoke();
  EXPECT_EQ(decided, 1);
}

}  // namespace
}  // namespace Ludra
