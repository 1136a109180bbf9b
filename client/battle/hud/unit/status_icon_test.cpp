// A unit's paged status icons: which effects get a slot, page jumps and ticks, slot fades.
#include <gtest/gtest.h>

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/rules/unit_status.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Gives each test a small icon table and a group of three slots whose page lasts one second. Ticks
// without a step count as 1/60 s, so 60 of them make up one page time.
class BattleHudStatusIcon : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // Shown icons for buffs 101-106 and abnormal 0; a hidden one for buff 200; none for 999.
    std::vector<master_testing::Row> rows;
    int id = 1;
    auto icon = [&](int type, int kind, int shown) {
      rows.push_back({{"icon_id", std::to_string(id++)},
                      {"efect_type", std::to_string(type)},
                      {"kind_id", std::to_string(kind)},
                      {"displayflag", std::to_string(shown)}});
    };
    for (int kind = 101; kind <= 106; ++kind) icon(0, kind, 1);
    icon(0, 200, 0);
    // The row with type 3 and kind 0 lets an abnormal status pass the slot check, which the test
    // for an effect without an icon name relies on.
    icon(3, 0, 1);
    Install({TableOf<MasterIcon>(rows)});
    RegisterBattleHudUnitTemplates();
    world_->Tick();
    canvas = engine::testing::MakeCanvas("Canvas");
    auto* root = engine::InstantiateTemplate(BattleHudUnitTemplates::StatusIconGroup, canvas->transform());
    group = root->GetComponent<UnitStatusIconGroupPresenter>();
    group->Initialize(3, 1, 1.0f);
    testing::GiveTextsAFont(root);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    MasterFixture::TearDown();
  }
  // Each call makes a new object, so comparing Shown(i) with a kept pointer checks for that very
  // effect and not for one with an equal id.
  static UnitStatusPtr Buff(int32_t id, int32_t turns = 3) {
    return std::make_shared<UnitStatusData>(UnitStatusType::Buff, id, 10.0f, turns, 0, 0, 0, 0, 0);
  }
  UnitStatusIconPresenter* Slot(int i) const { return group->_iconList[i]; }
  // Reads the slot's own flag, which is separate from the flag of the icon object inside it: a
  // slot can be active while its icon is hidden.
  bool Active(int i) const { return Slot(i)->gameObject()->activeSelf(); }
  UnitStatusPtr Shown(int i) const { return Slot(i)->Model->Stauts().Value(); }
  float Alpha(int i) const { return Slot(i)->_view->_icon->color().a; }
  std::string Sprite(int i) const { return Slot(i)->_view->_icon->SpriteName(); }

  engine::Canvas* canvas = nullptr;
  UnitStatusIconGroupPresenter* group = nullptr;
};

// Six effects registered twice still leave three children in the grid, so paging and refilling
// reuse the slots made by Initialize.
TEST_F(BattleHudStatusIcon, SlotsAreMadeOnceAndHidden) {
  ASSERT_EQ(group->_iconList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Active(i));
  EXPECT_EQ(group->_view->_grid->constraintCount(), 3);
  std::vector<UnitStatusPtr> many;
  for (int i = 0; i < 6; ++i) many.push_back(Buff(101 + i));
  group->RegisterUnitStatus(many);
  group->ReleaseAllUnitStatus();
  group->RegisterUnitStatus(many);
  EXPECT_EQ(group->_view->_grid->transform()->childCount(), 3);
}

// Pages count from zero, so four effects on three slots give a MaxPage of 1. Both frame rates must
// agree, since the page time is measured in seconds and not in frames.
TEST_F(BattleHudStatusIcon, AFourthEffectJumpsToItsPageAndPageZeroReturnsASecondLater) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    group->ReleaseAllUnitStatus();
    std::vector<UnitStatusPtr> effects{Buff(101), Buff(102), Buff(103), Buff(104)};
    group->RegisterUnitStatus(std::vector<UnitStatusPtr>(effects.begin(), effects.begin() + 3));
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Active(i));
      EXPECT_EQ(Shown(i), effects[i]);
    }
    EXPECT_EQ(Sprite(1), StatusIconNameTable::GetStatusIconName(0, 102).value_or(""));
    // Uses up part of page zero's second before the jump. The checks below then show that the jump
    // starts the time afresh: at 1/60 s, 20 + 59 ticks would otherwise already have turned the
    // page.
    world_->Ticks(20, dt);
    group->RegisterUnitStatus(effects[3]);
    EXPECT_EQ(group->Model->CurrentPage, 1);
    EXPECT_EQ(group->Model->MaxPage, 1);
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Shown(0), effects[3]);
    // A jump switches the slots it leaves empty off at once, unlike a timed page change, which
    // fades them out and keeps them active.
    EXPECT_FALSE(Active(1));
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(Shown(1), nullptr);
    // Stops one tick short of a full second, and the two ticks after it end one tick past it, so
    // rounding in the summed time cannot decide the result.
    world_->Ticks(static_cast<int>(1.0 / dt) - 1, dt);
    EXPECT_EQ(group->Model->CurrentPage, 1);
    world_->Ticks(2, dt);
    EXPECT_EQ(group->Model->CurrentPage, 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(Active(i));
      EXPECT_EQ(Shown(i), effects[i]);
    }
  }
}

// Follows one slot through two timed page changes. The fades last 0.2 s, or 12 ticks, so the
// checks at 13 and 15 ticks see them finished.
TEST_F(BattleHudStatusIcon, AShortPageFadesTheEmptySlotsOutWhileTheyStayActive) {
  std::vector<UnitStatusPtr> effects{Buff(101), Buff(102), Buff(103), Buff(104)};
  group->RegisterUnitStatus(effects);  // page 1 at once
  world_->Ticks(61);                   // page 0, fading in
  ASSERT_EQ(group->Model->CurrentPage, 0);
  world_->Ticks(15);
  EXPECT_NEAR(Alpha(1), 1, 1e-4f);
  // With the 15 ticks before, page zero has now been shown for 61 ticks, just over its second.
  world_->Ticks(46);  // the next tick: page 1 with one effect
  ASSERT_EQ(group->Model->CurrentPage, 1);
  EXPECT_EQ(Shown(0), effects[3]);
  // 0.1 s into the fade, so the alpha must lie strictly between its two ends.
  world_->Ticks(6);
  EXPECT_GT(Alpha(1), 0);
  EXPECT_LT(Alpha(1), 1);
  world_->Ticks(7);  // 0.2 s
  for (int i : {1, 2}) {
    EXPECT_TRUE(Active(i));
    EXPECT_FLOAT_EQ(Alpha(i), 0);
    EXPECT_EQ(Shown(i), nullptr);
  }
  EXPECT_NEAR(Alpha(0), 1, 1e-4f);
  // The next page that fills them fades them in again.
  world_->Ticks(50);
  ASSERT_EQ(group->Model->CurrentPage, 0);
  world_->Ticks(13);
  EXPECT_NEAR(Alpha(1), 1, 1e-4f);
  EXPECT_EQ(Shown(1), effects[1]);
}

// No tick runs in this test, so the page, the slots and the counter must all be right when the
// release call returns.
TEST_F(BattleHudStatusIcon, RemovingTheLastPagesEffectShowsPageZeroAtOnce) {
  std::vector<UnitStatusPtr> effects{Buff(101), Buff(102), Buff(103), Buff(104)};
  group->RegisterUnitStatus(effects);
  ASSERT_EQ(group->Model->CurrentPage, 1);
  group->ReleaseBuffDebuff(Buff(105));  // not registered: nothing
  EXPECT_EQ(group->Model->CurrentPage, 1);
  group->ReleaseBuffDebuff(effects[3]);
  EXPECT_EQ(group->Model->CurrentPage, 0);
  EXPECT_EQ(group->Model->MaxPage, 0);
  EXPECT_EQ(group->Model->PageChangeTimeCounter, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Active(i));
    EXPECT_EQ(Shown(i), effects[i]);
  }
}

TEST_F(BattleHudStatusIcon, WhichEffectsGetASlot) {
  // Writes the passive flag, turns and count straight into the first detail record, because Buff
  // sets only the turns.
  auto passive = [](int32_t turns, int32_t count) {
    auto s = Buff(105);
    s->DetailDataList[0].RemainTurn = turns;
    s->DetailDataList[0].EffectCount = count;
    s->DetailDataList[0].IsPassive = true;
    return s;
  };
  struct Case {
    const char* name;
    UnitStatusPtr status;
    bool slot;
  } cases[] = {
      {"shown icon", Buff(101), true},
      {"icon row without the display flag", Buff(200), false},
      {"no icon row", Buff(999), false},
      {"passive without turns or count", passive(-1, -1), false},
      {"passive with turns", passive(2, -1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied before each case, so that the list size and slot 0 speak for this case alone.
    group->ReleaseAllUnitStatus();
    group->RegisterUnitStatus(c.status);
    EXPECT_EQ(group->Model->StatusList.size(), c.slot ? 1u : 0u);
    EXPECT_EQ(Active(0), c.slot);
  }
  // The same effect twice shows twice; a group registers its list in order.
  group->ReleaseAllUnitStatus();
  UnitStatusDataGroup statuses;
  auto same = Buff(103);
  // The effect in the middle has a hidden icon. It is left out without a gap, so the second copy
  // lands in slot 1 and slot 2 stays off.
  statuses.StatusDataList = {same, Buff(200), same};
  group->RegisterUnitStatus(statuses);
  EXPECT_EQ(Shown(0), same);
  EXPECT_EQ(Shown(1), same);
  EXPECT_FALSE(Active(2));
}

// The status has a displayable icon row and therefore takes a slot, but no sprite name is found
// for it. The slot stays active and only the image inside is switched off.
TEST_F(BattleHudStatusIcon, AnEffectWithoutAnIconNameHidesOnlyTheIcon) {
  auto abnormal = std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 0, 0.0f, 2, 0, 0, 0, 0, 0);
  group->RegisterUnitStatus(abnormal);
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Slot(0)->_view->_icon->gameObject()->activeSelf());
}

// The counter stands at 0.7 s when the group is emptied, stays there for 30 idle ticks and goes on
// after the refill: 42 + 19 ticks are 61, just past the second. With a single page the tick only
// resets the counter.
TEST_F(BattleHudStatusIcon, ReleaseAllKeepsThePageTimer) {
  group->RegisterUnitStatus(std::vector<UnitStatusPtr>{Buff(101), Buff(102)});
  world_->Ticks(42);  // 0.7 s
  group->ReleaseAllUnitStatus();
  world_->Ticks(30);  // an empty grid counts no time
  group->RegisterUnitStatus(std::vector<UnitStatusPtr>{Buff(103)});
  EXPECT_GT(group->Model->PageChangeTimeCounter, 0.6f);
  world_->Ticks(19);  // the tick comes 0.3 s after the refill
  EXPECT_LT(group->Model->PageChangeTimeCounter, 0.1f);
  EXPECT_EQ(group->Model->CurrentPage, 0);
}

TEST_F(BattleHudStatusIcon, SizesAndFades) {
  // This call sets the icon and the grid cell together, while SetIconCellXSize below is checked on
  // the cell alone.
  group->SetIconSize(34, true);
  EXPECT_FLOAT_EQ(Slot(0)->_view->_icon->gameObject()->rectTransform()->sizeDelta().x, 34);
  EXPECT_FLOAT_EQ(group->_view->_grid->cellSize().x, 34);
  group->SetIconCellXSize(50);
  EXPECT_FLOAT_EQ(group->_view->_grid->cellSize().x, 50);
  group->SetGridSpacing(-3.41f, 0);
  EXPECT_FLOAT_EQ(group->_view->_grid->spacing().x, -3.41f);

  auto* canvasGroup = group->_view->_canvasGroup;
  // A fade of zero length must be done by the time StartCoroutine returns, as no tick follows
  // before the check.
  group->StartCoroutine(group->FadeOutEnumerator(0));
  EXPECT_FLOAT_EQ(canvasGroup->alpha(), 0);
  engine::Coroutine run = group->StartCoroutine(group->FadeInEnumerator(0.2f));
  // 6 ticks are half of the 0.2 s fade. The 7 after them bring it to 13, one past its end, where
  // the coroutine must have finished too.
  world_->Ticks(6);
  EXPECT_LT(canvasGroup->alpha(), 1);
  world_->Ticks(7);
  EXPECT_FLOAT_EQ(canvasGroup->alpha(), 1);
  EXPECT_FALSE(run.IsRunning());
}

}  // namespace
}  // namespace Ludra
