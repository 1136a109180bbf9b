// The enemy popups: the status info popup's blocks and lists for a wave (an enemy down in the
// middle keeps the others at their indexes; a fifth enemy finds no list), and the enemy detail
// popup's names and icons.
#include "client/battle/presentation/panels/enemy_status_popups.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;
using Zel::UI::Popup::PopupState;

// The status has one detail entry with turns left, so what a list shows of it depends on the type
// and id passed in.
UnitStatusPtr Shown(UnitStatusType type, int32_t id) {
  auto s = std::make_shared<UnitStatusData>();
  s->UnitStatus = type;
  s->StatusId = id;
  UnitStatusDetailData d;
  d.RemainTurn = 3;
  d.RemainDisplayTurn = 2;
  d.EffectValue = 1000;
  s->DetailDataList.push_back(d);
  return s;
}

// Counts the data rows behind the scroll view and not the cells on screen, so the result does not
// depend on scrolling or on the viewport's height.
size_t Rows(const UnitStatusDetailPresenter* p) { return p->ScrollView()->DataSortList().size(); }

TEST_F(BattlePresentationPanels, EnemyStatusInfoFillsABlockAndAListPerEnemyAtItsIndex) {
  auto e3 = EnemyBattleDataModel::Create({3001, 2, 3, 0, 0}, players, 1, false);
  // Two statuses go in but one row is expected below. Id 100 gives a row by itself in the next
  // test, so 101 is the one left out.
  e1->StatusDataGroup.StatusDataList = {Shown(UnitStatusType::Buff, 100), Shown(UnitStatusType::Buff, 101)};
  e3->StatusDataGroup.StatusDataList = {Shown(UnitStatusType::Debuff, 150)};
  // These values are set before Show and are the ones the first block's gauge model is compared
  // with.
  e1->SetCurrentHp(1234);
  e1->SetCurrentSp(5);
  e2->SetCurrentHp(0);  // down earlier in the wave
  // The callback writes into this vector by reference, so it has to live until the popup has made
  // its last call, the "gone" one.
  std::vector<std::string> calls;
  engine::Ref<EnemyStatusInfoMenuPopup> popup =
      EnemyStatusInfoMenuPopup::Show({e1, e2, e3}, [&](bool s) { calls.push_back(s ? "showing" : "gone"); });
  ASSERT_TRUE(popup);
  // The popup reference is tested first in the condition because it turns false once the object is
  // destroyed.
  ASSERT_TRUE(Settle([&] { return popup && popup->CurrentState() == PopupState::Active; }));
  world_->Ticks(3);
  // Three frames after the popup became active there is still exactly one entry, so a repeated
  // "showing" call would fail here.
  EXPECT_EQ(calls, (std::vector<std::string>{"showing"}));

  const auto& blocks = popup->_enemyStatusInfoViewList;
  const auto& lists = popup->UnitStatusDetailList();
  // The sizes are asserted, not just expected, because the code below reads indexes up to 3.
  ASSERT_EQ(blocks.size(), 4u);
  ASSERT_EQ(lists.size(), 4u);
  for (const auto& l : lists) EXPECT_TRUE(l->IsShowing()) << "the lists stay open for the popup's life";

  EXPECT_EQ(blocks[0]->_canvasGroup->alpha(), 1);
  EXPECT_EQ(blocks[0]->_enemyNameText->text(), "E3001");
  EXPECT_EQ(blocks[0]->_enemyTribalText->text(), "Beast");
  EXPECT_FALSE(blocks[0]->_enemyNoneText->gameObject()->activeSelf());
  // The cast gives null for any other gauge class, so the assertion has to pass before the model
  // is dereferenced.
  auto* gauge = dynamic_cast<EnemyStatusGaugeStandIn*>(blocks[0]->_inGameHpSpGaugePresenter);
  ASSERT_TRUE(gauge && gauge->Model());
  const InGameHpSpGaugeModel& m = *gauge->Model();
  EXPECT_EQ(m.Hp, 1234);
  EXPECT_EQ(m.HpLimit, e1->HpLimit());
  EXPECT_EQ(m.Sp, 5);
  EXPECT_EQ(m.SpLimit, e1->CurrentLevelSpLimit());
  EXPECT_EQ(m.Mp, e1->CurrentMp());
  EXPECT_EQ(m.Role, e1->Role());
  EXPECT_EQ(m.UnitType, static_cast<int32_t>(e1->GetUnitType()));
  EXPECT_EQ(gauge->ShownTribe(), Tribe::Beast);
  EXPECT_EQ(Rows(lists[0].get()), 1u) << "only the status with a displayed icon";

  // Index 1 is the enemy with 0 HP and index 3 had no entry in the vector of three; both must look
  // equally empty.
  for (size_t empty : {1u, 3u}) {
    EXPECT_EQ(blocks[empty]->_canvasGroup->alpha(), 0) << empty;
    EXPECT_EQ(blocks[empty]->_enemyNameText->text(), "") << empty;
    EXPECT_TRUE(blocks[empty]->_enemyNoneText->gameObject()->activeSelf()) << empty;
    EXPECT_EQ(Rows(lists[empty].get()), 0u) << empty;
  }
  EXPECT_EQ(blocks[2]->_enemyNameText->text(), "E3001") << "the third enemy keeps its own index";
  // This row comes from the debuff with id 150. Had the list been packed after dropping the second
  // enemy, it would sit at index 1.
  EXPECT_EQ(Rows(lists[2].get()), 1u);
  EXPECT_TRUE(world_->LogContains("EnemyStatusInfoView3"));

  popup->Close();
  // Closing takes some frames. The reference turning false marks the end, and only then is the
  // last callback entry read.
  ASSERT_TRUE(Settle([&] { return !popup; }));
  EXPECT_EQ(calls.back(), "gone");
}

TEST_F(BattlePresentationPanels, EnemyStatusInfoShowsAtMostFourAndNothingWithoutData) {
  // All five share the first id and differ in the third value, 1 to 5. Each carries one displayed
  // status, so each of the four lists must have one row.
  std::vector<std::shared_ptr<EnemyBattleDataModel>> five;
  for (int i = 0; i < 5; ++i) {
    five.push_back(EnemyBattleDataModel::Create({3001, 1, i + 1, 0, 0}, players, 1, false));
    five.back()->StatusDataGroup.StatusDataList = {Shown(UnitStatusType::Buff, 100)};
  }
  // The callback is optional: with null the popup must still open and close.
  engine::Ref<EnemyStatusInfoMenuPopup> popup = EnemyStatusInfoMenuPopup::Show(five, nullptr);
  ASSERT_TRUE(Settle([&] { return popup && popup->CurrentState() == PopupState::Active; }));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(popup->_enemyStatusInfoViewList[i]->_canvasGroup->alpha(), 1) << i;
    EXPECT_EQ(Rows(popup->UnitStatusDetailList()[i].get()), 1u) << i;
  }
  popup->Close();
  ASSERT_TRUE(Settle([&] { return !popup; }));

  // Opened without view data: the blocks stay cleared, the lists empty.
  engine::Ref<EnemyStatusInfoMenuPopup> bare =
      LudraPopupManager::CreateOncePopup<EnemyStatusInfoMenuPopup>(EnemyStatusInfoMenuPopup::kPrefabPath);
  bare->Open();
  ASSERT_TRUE(Settle([&] { return bare && bare->CurrentState() == PopupState::Active; }));
  for (const auto& b : bare->_enemyStatusInfoViewList) EXPECT_EQ(b->_canvasGroup->alpha(), 0);
  for (const auto& l : bare->UnitStatusDetailList()) EXPECT_EQ(Rows(l.get()), 0u);
}

TEST_F(BattlePresentationPanels, EnemyDetailShowsTypeAndTribeAndClosesOnItsButton) {
  for (bool prevClose : {true, false}) {
    SCOPED_TRACE(prevClose);
    // The callback hands over the flag, type and tribe before Open is called. Both flag values
    // must lead to the same result, a popup closed by its button.
    engine::Ref<EnemyDetailPopup> p =
        LudraPopupManager::CreateOncePopup<EnemyDetailPopup>(EnemyDetailPopup::kPrefabPath, [prevClose](EnemyDetailPopup* q) {
          q->IsPrevPopupClose = prevClose;
          q->Initialize(UnitType::Power, Tribe::Beast);
        });
    p->Open();
    ASSERT_TRUE(Settle([&] { return p && p->CurrentState() == PopupState::Active; }));
    EXPECT_EQ(p->_typeLabel->text(), "Power");
    EXPECT_EQ(p->_tribeLabel->text(), "Beasts");
    // The expected names come from the same utility, so this pins the arguments the popup uses,
    // not the literal sprite names.
    EXPECT_EQ(p->_typeImage->SpriteName(), SpriteNameUtility::GetUnitTypeSpriteName(UnitType::Power, false));
    EXPECT_EQ(p->_tribeImage->SpriteName(), SpriteNameUtility::GetTribeSpriteName(Tribe::Beast));
    EXPECT_TRUE(engine::testing::Tap(p->_button));
    // The first pass's popup must be gone before the loop creates the next one.
    ASSERT_TRUE(Settle([&] { return !p; })) << "the button closes it";
  }
  // A unit type outside the known ones shows the shared UI's fallback sprite.
  engine::Ref<EnemyDetailPopup> odd = EnemyDetailPopup::Show(static_cast<UnitType>(99), Tribe::Beast);
  ASSERT_TRUE(Settle([&] { return odd && odd->CurrentState() == PopupState::Active; }));
  EXPECT_EQ(odd->_typeImage->SpriteName(), SpriteNameUtility::GetUnitTypeSpriteName(static_cast<UnitType>(99), false));
  // Needed beside the comparison above, which two empty names would also satisfy.
  EXPECT_FALSE(odd->_typeImage->SpriteName().empty());
}

}  // namespace
}  // namespace Ludra
