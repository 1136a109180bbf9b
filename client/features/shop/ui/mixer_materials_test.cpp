// The mixer's material selection: the mixer list by priority with the player's holdings, the sale
// list by open time and holdings, counts bounded by possession and the steps left, the footer's
// button and texts, a held button repeating each frame, and the request's five lists.
#include "client/features/shop/ui/mixer_materials.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// GoogleTest builds a new fixture for each test, but the master data, localization table and
// player data set here are reached through static calls and outlive it. SetUp therefore writes its
// own values and TearDown clears the player data and master environment again.
class MixerMaterials : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    // Group 1 accepts upgrade material 1 (60 points, priority 1) and limit-break material 1004
    // (30 points, priority 5). For sale: skill upgrade 3 (50 gold, open), skill limit-break 2013
    // (no open time) and upgrade 1 (opens in 2099).
    mdbuild::WriteMasterFile(
        {TableOf<MasterVorrelMixerMaterial>(
             {{{"material_group", "1"}, {"item_type", "10"}, {"item_id", "1"}, {"priority", "1"}, {"item_point", "60"}},
              {{"material_group", "1"}, {"item_type", "11"}, {"item_id", "1004"}, {"priority", "5"}, {"item_point", "30"}},
              {{"material_group", "2"}, {"item_type", "13"}, {"item_id", "3"}, {"priority", "9"}, {"item_point", "1"}}}),
         TableOf<MasterVorrelSell>(
             {{{"item_type", "13"}, {"item_id", "3"}, {"sell_gold", "50"}, {"open_time", "1"}},
              {{"item_type", "14"}, {"item_id", "2013"}, {"sell_gold", "10"}, {"open_time", ""}},
              {{"item_type", "10"}, {"item_id", "1"}, {"sell_gold", "5"}, {"open_time", "2099-01-01 00:00:00"}}}),
         TableOf<MasterUnitUpgradeMaterial>({{{"unit_upgrade_material_id", "1"}, {"name", "Seed"}}}),
         TableOf<MasterUnitLimitBreakMaterial>({{{"unit_limit_break_material_id", "1004"}, {"name", "Shard"}}}),
         TableOf<MasterUnitLimitBreakCrystal>({{{"unit_limit_break_crystal_id", "1"}, {"name", "Crystal"}}}),
         TableOf<MasterUnitSkillUpgradeMaterial>({{{"unit_skill_upgrade_material_id", "3"}, {"name", "Scroll"}}}),
         TableOf<MasterUnitSkillLimitBreakMaterial>({{{"unit_skill_limit_break_material_id", "2013"}, {"name", "Tome"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    Localization::LoadTable("Japanese", "Key,Japanese\nDailyShopScreenMixerStepFormat,{0}/{1}\n");
    auto& p = DataManager::MutablePlayerData();
    // With no gold, any mix that costs something is unaffordable, which lets the first test tell
    // the opening of the footer from a count change.
    p.PlayerInfo.Money = 0;
    UnitUpgradeMaterialInfo seed;
    seed.UnitUpgradeMaterialId = 1;
    seed.Count = 3;
    // Three pieces of upgrade material 1 and five of skill upgrade material 3 are the whole stock.
    // Material 1004 is left out on purpose of this stock, so its cell appears with a possession of
    // 0.
    p.UnitUpgradeMaterialList = {seed};
    UnitSkillUpgradeMaterialInfo scroll;
    scroll.UnitSkillUpgradeMaterialId = 3;
    scroll.Count = 5;
    p.UnitSkillUpgradeMaterialList = {scroll};
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI("Mixer", engine::testing::MakeCanvas("Canvas")->transform());
    // The view is wired by hand with the fields these tests read, rather than through
    // BuildDailyShopMixerView. The mixer list, the effect, the base point text and the panel's
    // text are not assigned here.
    view = root->AddComponent<DailyShopMixerView>();
    view->_materialList = BuildDailyShopMixerMaterialListScrollView(root->transform());
    engine::GameObject* button = MakeRect("FooterButton", root->transform(), {0, -400}, {200, 60});
    button->AddComponent<engine::Image>();
    view->_footerButton = button->AddComponent<LudraColorTintButton>();
    view->_footerCurrentPoint = MakeText("CurrentPoint", root->transform(), {}, {200, 40});
    view->_footerRequiredMoneyText = MakeText("RequiredMoney", root->transform(), {}, {200, 40});
    view->_footerReceiveMoneyText = MakeText("ReceiveMoney", root->transform(), {}, {200, 40});
    view->_footerStepText = MakeText("Step", root->transform(), {}, {200, 40});
    view->_noneMaterialPanel = MakeRect("NoneMaterial", root->transform(), {}, {400, 100});
    world.Tick();
  }
  // Runs before the fixture's members are destroyed, so the world still exists while the
  // singletons are removed.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Taps the plus button, or the minus button when `up` is false, and expects the tap to succeed.
  // The ASSERT leaves only this helper, so a test goes on after a missing cell.
  void Tap(int32_t type, int32_t id, bool up = true) {
    auto* cell = view->CellOf(type, id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(engine::testing::Tap((up ? cell->_button : cell->_minusButton)));
  }
  // A tap where a cell's disabled button lies.
  void TapWhereItLies(int32_t type, int32_t id) {
    auto* cell = view->CellOf(type, id);
    ASSERT_NE(cell, nullptr);
    engine::InputSimulator::Tap(cell->_button->gameObject());
  }
  // The material must have a cell in the current list, since the result of CellOf is used without
  // a check.
  int32_t Count(int32_t type, int32_t id) { return view->CellOf(type, id)->Material()->Count; }
  Zel::UI::testing::GameWorld world;
  // Points at the component created in SetUp; the fixture does not delete it.
  DailyShopMixerView* view = nullptr;
};

TEST_F(MixerMaterials, TwoStepsLeftTakeA60PointPieceOver150StoredPointsThenNoMore) {
  // 100 points a step, 1,000 gold a step, two steps left of five.
  view->InitializedFooter(7, 150, 100, 500, 1000, 1, 2, 5);
  // The footer has to be initialized first, because the list takes its material group from it.
  // Group 1 gives two rows; skill upgrade 3 belongs to group 2 and stays out although five are
  // held.
  view->CreateMaterialRecycleList();
  EXPECT_TRUE(view->_footerButton->interactable()) << "a full step stored: enabled on opening though the money is short";
  ASSERT_EQ(view->Materials().size(), 2u);
  EXPECT_EQ(view->Materials()[0]->Id, 1004) << "priority 5 first";
  EXPECT_EQ(view->Materials()[1]->Possession, 3);
  EXPECT_EQ(view->Materials()[1]->Name, "Seed");

  // 150 stored points plus 60 make 210, which is two full steps of 100. Two steps at 1,000 gold
  // give the 2,000 shown, against a purse of 0.
  Tap(10, 1);
  EXPECT_EQ(Count(10, 1), 1);
  EXPECT_EQ(view->Footer().TotalPoint(), 210);
  EXPECT_EQ(view->Footer().CurrentStep, 2);
  EXPECT_EQ(view->_footerStepText->text(), "2/2");
  EXPECT_EQ(view->_footerRequiredMoneyText->text(), "2,000");
  EXPECT_FALSE(view->_footerButton->interactable()) << "the first count change checks the money";
  // Only one of three held pieces is chosen, so the possession is not what refuses this one: the
  // two full steps already equal the two steps left.
  Tap(10, 1);
  EXPECT_EQ(Count(10, 1), 1) << "no piece after the full steps reached the steps left";
  EXPECT_TRUE(view->CellOf(10, 1)->_minusButton->gameObject()->activeSelf());

  // Not held: no minus button, taps ignored.
  auto* shard = view->CellOf(11, 1004);
  // The row is listed even though none is held, and with a possession of 0 its count can never
  // rise.
  EXPECT_FALSE(shard->_minusButton->gameObject()->activeSelf());
  TapWhereItLies(11, 1004);
  EXPECT_EQ(Count(11, 1004), 0);

  // Back down: the points fall and the count stays at 0 or above.
  Tap(10, 1, false);
  // The minus button's handler alone: it hides at 0, and a tap there reaches the piece's icon.
  view->CellOf(10, 1)->_minusButton->onClick.Invoke();
  // The tap took the count from 1 to 0, and the direct call would have made it -1. That step is
  // refused, so the total also stays at the stored 150 points.
  EXPECT_EQ(Count(10, 1), 0);
  EXPECT_EQ(view->Footer().TotalPoint(), 150);
}

TEST_F(MixerMaterials, TheFooterGaugeIsFullAtAnExactMultipleAndEmptyAtZero) {
  // 200 points are exactly two steps with a remainder of 0, yet the gauge reads 100, a full step,
  // instead of 0. Only a total of 0 shows an empty gauge.
  view->InitializedFooter(7, 200, 100, 500, 1000, 1, 5, 5);
  EXPECT_EQ(view->Footer().CurrentPoint, 100);
  EXPECT_EQ(view->Footer().CurrentStep, 2);
  view->InitializedFooter(7, 0, 100, 500, 1000, 1, 5, 5);
  EXPECT_EQ(view->Footer().CurrentPoint, 0);
  EXPECT_FALSE(view->_footerButton->interactable());
}

TEST_F(MixerMaterials, SellingThreePiecesOfA50GoldMaterialShows150) {
  // The footer button's callback holds this local by reference, so it must not run after the test
  // body ends.
  int confirmations = 0;
  view->SetMaterialSellList([&] { ++confirmations; });
  // Three pieces of upgrade material 1 are held as well, so its opening time in 2099 alone keeps
  // it off the list.
  ASSERT_EQ(view->Materials().size(), 1u) << "no open time and a later open time are not listed; only held ones are";
  EXPECT_EQ(view->Materials()[0]->Id, 3);
  EXPECT_FALSE(view->_noneMaterialPanel->activeSelf());
  EXPECT_FALSE(view->_footerButton->interactable());
  EXPECT_FALSE(view->CellOf(13, 3)->_pointObject->activeSelf()) << "no points in the sale list";
  // Three taps at 50 gold a piece make 150, within the possession of 5.
  for (int i = 0; i < 3; ++i) Tap(13, 3);
  EXPECT_EQ(view->_footerReceiveMoneyText->text(), "150");
  EXPECT_TRUE(view->_footerButton->interactable());
  EXPECT_TRUE(engine::testing::Tap(view->_footerButton));
  EXPECT_EQ(confirmations, 1);

  // The request is built from the counts as they stand now, so it has to come before the taps that
  // bring them back to 0. It carries the chosen 3, not the 5 held.
  auto body = view->CreateRequestRecycleMixerBody<RequestRecycleMixerSell>();
  ASSERT_TRUE(body.UnitSkillUpgradeMaterialInfoList.has_value());
  ASSERT_EQ(body.UnitSkillUpgradeMaterialInfoList->size(), 1u);
  EXPECT_EQ(body.UnitSkillUpgradeMaterialInfoList->at(0).Count, 3);
  // The five lists have different element types and cannot share one braced list, so the other
  // empty ones are checked one by one.
  for (const auto* list : {&body.UnitUpgradeMaterialInfoList})
    EXPECT_TRUE(list->has_value() && list->value().empty()) << "empty lists are sent too";
  EXPECT_TRUE(body.UnitLimitBreakMaterialInfoList.has_value() && body.UnitLimitBreakMaterialInfoList->empty());
  EXPECT_TRUE(body.UnitLimitBreakCrystalInfoList.has_value() && body.UnitLimitBreakCrystalInfoList->empty());
  EXPECT_TRUE(body.UnitSkillLimitBreakMaterialInfoList.has_value() && body.UnitSkillLimitBreakMaterialInfoList->empty());

  for (int i = 0; i < 3; ++i) Tap(13, 3, false);
  EXPECT_EQ(view->_footerReceiveMoneyText->text(), "0");
  EXPECT_FALSE(view->_footerButton->interactable());
}

// A handler test: the long press and release raised frame by frame, so that each step is seen (a
// simulated hold runs all its frames at once).
TEST_F(MixerMaterials, AHeldButtonHandlerRepeatsEachFrameUpToThePossession) {
  // The footer button is not tapped in this test, so no confirmation is needed.
  view->SetMaterialSellList(nullptr);
  auto* cell = view->CellOf(13, 3);
  cell->_button->onLongPress.Invoke();
  // Two frames give a count of 2, so the steps come from the frames and the press itself adds
  // none.
  world.Ticks(2);
  EXPECT_EQ(Count(13, 3), 2);
  // From 2, three frames reach the possession of 5 and the fourth is refused; the remaining ones
  // change nothing.
  world.Ticks(10);
  EXPECT_EQ(Count(13, 3), 5) << "stops at the possession";
  EXPECT_FALSE(cell->_longPressEvent) << "the refused step ended the press";
  EXPECT_FALSE(cell->_button->interactable());
  cell->_minusButton->onLongPress.Invoke();
  // Two frames down from 5 leave 3, and the release below keeps it there through three more
  // frames.
  world.Ticks(2);
  EXPECT_EQ(Count(13, 3), 3);
  cell->_minusButton->onPointerUp.Invoke();
  world.Ticks(3);
  EXPECT_EQ(Count(13, 3), 3) << "released";
}

TEST_F(MixerMaterials, NothingHeldToSellShowsTheNoMaterialPanel) {
  // The stock must be emptied before the list is built, as holdings are read at that moment. Skill
  // upgrade 3 was the only row both open and held.
  DataManager::MutablePlayerData().UnitSkillUpgradeMaterialList.clear();
  view->SetMaterialSellList(nullptr);
  EXPECT_TRUE(view->Materials().empty());
  EXPECT_TRUE(view->_noneMaterialPanel->activeSelf());
}

}  // namespace
}  // namespace Ludra
