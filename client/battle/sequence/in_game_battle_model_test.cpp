/*
 * Checks the battle model directly, without running a battle: a test puts party, waves, turns or
 * HP into a fresh model and reads back what the model derives from them. The first fixture
 * supplies master tables, a party of three and two waves. The second builds on it with the
 * player's own records, which the static party builders look up. GoogleTest makes a new fixture
 * object for each test, so changes to `model` do not carry over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"

namespace Ludra {
namespace {

using namespace battle_testing;

// The progress model's own reads and writes: the derived party and wave lists, the party's total
// damage, the quest end's last parameters and the parties of a solo and a tutorial start.
class BattleSequenceModel : public SoloBattleFixture {
 protected:
  // Master rows are queued in `extra` before the base set-up, while the party and the enemies are
  // created only after it. New tables belong above that call.
  void SetUp() override {
    // Units 11 and 12 of characters 110 and 120, 1,000 HP each (for the parties built from
    // the player's records).
    auto unit = [](int32_t id, int32_t character) {
      return Row{{"unit_id", S(id)}, {"character_id", S(character)}, {"hp_min", "1000"}, {"hp_max", "1000"}};
    };
    extra.push_back(TableOf<MasterUnit>({unit(11, 110), unit(12, 120)}));
    // Equipment 501 adds 300 HP.
    extra.push_back(TableOf<MasterEquipment>({{{"equipment_id", "501"}, {"hp_min", "300"}, {"hp_max", "300"}}}));
    SoloBattleFixture::SetUp();
    model.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, 500), Player(2, 500), Player(3, 500)});
    // Two waves, the first with two enemies and the second with one. The model therefore starts on
    // a wave that is not the last, and a single SetNextWave reaches the last one.
    model.Waves = {{{{1, 1, 1, 0, 0}, {1, 1, 2, 0, 0}}}, {{{1, 1, 1, 0, 0}}}};
    // Fills CurrentWaveEnemyBattleModelList from the wave the model stands on, here the two
    // enemies of the first.
    model.MakeWaveEnemies();
  }
  // Adds a petrify status and leaves HP alone, which gives a unit that counts as knocked out but
  // not as dead. The tests rely on that difference.
  static void KnockOut(const UnitPtr& unit) {
    unit->StatusDataGroup.StatusDataList.push_back(std::make_shared<UnitStatusData>(
        UnitStatusType::Abnormal, static_cast<int32_t>(SkillEnum::AbnormalType::Petrify), 0.0f, 3, 0, 0, 0, 0, 0));
  }
  std::shared_ptr<PlayerBattleDataModel> Party(size_t i) const { return (*model.Party)[i]; }
  InGameBattleModel model;
};

TEST_F(BattleSequenceModel, TheDeadListHoldsTheDeadAndTheKnockedOutListBothInPartyOrder) {
  EXPECT_TRUE(model.DeadPlayerUniqueUnitIdList().empty());
  EXPECT_TRUE(model.KnockedOutPlayerUniqueUnitIdList().empty());
  // The units go down in the order 2, 1, 0, so a list kept in order of falling would fail the
  // expectations below.
  Party(2)->SetCurrentHp(0);
  KnockOut(Party(1));
  Party(0)->SetCurrentHp(0);
  EXPECT_EQ(model.DeadPlayerUniqueUnitIdList(), (std::vector<std::string>{Party(0)->UniqueUnitId(), Party(2)->UniqueUnitId()}));
  EXPECT_EQ(model.KnockedOutPlayerUniqueUnitIdList(),
            (std::vector<std::string>{Party(0)->UniqueUnitId(), Party(1)->UniqueUnitId(), Party(2)->UniqueUnitId()}));
}

TEST_F(BattleSequenceModel, TheUnknownTargetIsTheFirstEnemyNotDeadAKnockedOutOneIncluded) {
  const auto& enemies = model.CurrentWaveEnemyBattleModelList;
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(model.UnknownTargetEnemy(), enemies[0]);
  enemies[0]->SetCurrentHp(0);
  // Enemy 0 is dead and enemy 1 is petrified with HP left, so a search that skipped knocked-out
  // units would find nobody here.
  KnockOut(enemies[1]);
  EXPECT_EQ(model.UnknownTargetEnemy(), enemies[1]);
  enemies[1]->SetCurrentHp(0);
  EXPECT_EQ(model.UnknownTargetEnemy(), nullptr);
}

TEST_F(BattleSequenceModel, OnlyThePlayerSidesDamageCountsTowardsTheTotal) {
  // Side 0 is the player's: 120 + 30 = 150, and the 5000 of side 1 is left out.
  model.AddTotalDamage(0, 120);
  model.AddTotalDamage(1, 5000);
  model.AddTotalDamage(0, 30);
  EXPECT_EQ(model.PlayerSideTotalDamage(), 150);
}

TEST_F(BattleSequenceModel, TheCurrentTurnsRecordIsTheFirstDecidedOneOfThatTurn) {
  EXPECT_EQ(model.CurrentTurnCommandResultData(), nullptr);
  InGameDecidedTurn undecided;  // a side was down before any command
  undecided.Record.Turn = 1;
  model.Turns.push_back(undecided);
  EXPECT_EQ(model.CurrentTurnCommandResultData(), nullptr);
  for (int i = 0; i < 2; ++i) {
    InGameDecidedTurn decided;
    decided.IsDecided = true;
    decided.Record.Turn = 1;
    model.Turns.push_back(decided);
  }
  // Turns now holds an undecided entry at index 0 and decided ones at 1 and 2, all for turn 1.
  // Comparing addresses proves that index 1 is chosen, which equal contents could not show. The
  // pointer refers into the vector, so adding to Turns may invalidate it.
  EXPECT_EQ(model.CurrentTurnCommandResultData(), &model.Turns[1]);
  model.SetNextTurn();
  EXPECT_EQ(model.CurrentTurnCommandResultData(), nullptr) << "the turn moved on";
}

TEST_F(BattleSequenceModel, TheLastParametersAreWrittenOnTheLastWaveOnly) {
  Party(1)->IsMyCollectUnit = false;  // a partner's unit
  Party(0)->SetCurrentHp(321);
  // With turn 5 current, the quest end is expected to report 4, the turn before it.
  model.CurrentTurn = 5;
  // The model is still on the first of two waves, so this call must leave LastParameter null.
  model.SetLastParameter();
  EXPECT_EQ(model.LastParameter, nullptr);

  model.SetNextWave();
  ASSERT_TRUE(model.IsLastWave());
  model.SetLastParameter();
  ASSERT_NE(model.LastParameter, nullptr);
  EXPECT_EQ(model.LastParameter->QuestEndTurn, 4);
  // Finds a unit's values by id, so these checks do not depend on the order of UnitJudgeList. A
  // missing id is recorded with ADD_FAILURE and answered with default values, because the ASSERT
  // macros cannot be used in a function that returns a value.
  auto unit = [&](const std::string& id) {
    for (const auto& u : model.LastParameter->UnitJudgeList)
      if (u.UniqueId == id) return u;
    ADD_FAILURE() << "no last values for " << id;
    return UnitJudgeData{};
  };
  const UnitJudgeData first = unit(Party(0)->UniqueUnitId());
  // Owner 1 marks a unit of the player's own, and 2 a partner's, chosen by IsMyCollectUnit.
  EXPECT_EQ(first.UnitOwner, 1);
  EXPECT_EQ(first.LastHp, 321);
  EXPECT_EQ(first.CurrentHpLimit, Party(0)->HpLimit());
  EXPECT_EQ(unit(Party(1)->UniqueUnitId()).UnitOwner, 2);
  // What the quest end reports: the values written then, not the units' later state.
  Party(0)->SetCurrentHp(1);
  BattleInfo info = model.CreateBattleInfo();
  EXPECT_EQ(info.LastTurn, 4);
  // The pointer is tested before the size, and ASSERT ends the test before the list is
  // dereferenced below.
  ASSERT_TRUE(info.UnitBattleInfoList && info.UnitBattleInfoList->size() >= 3u);
  EXPECT_EQ((*info.UnitBattleInfoList)[0].HpLast, 321);
  EXPECT_EQ((*info.UnitBattleInfoList)[1].UnitOwner, 2);
}

// Gives the player units 11 and 12, one piece of equipment with id E1, and a character record for
// 120 only. Unit 12 thus has everything it can look up, while unit 11 has no character record,
// which lets one party cover both the found and the missing case.
class BattleSequenceStartParty : public BattleSequenceModel {
 protected:
  void SetUp() override {
    BattleSequenceModel::SetUp();
    auto& data = DataManager::MutablePlayerData();
    data.UnitList.clear();
    for (int32_t id : {11, 12}) {
      UnitInfo u;
      u.UnitId = id;
      u.Level = 1;
      data.UnitList.push_back(u);
    }
    EquipmentInfo e;
    e.PlayerEquipmentId = "E1";
    e.EquipmentId = 501;
    e.Level = 1;
    data.EquipmentList = {e};
    CharacterInfo c;
    c.CharacterId = 120;
    c.FriendlyLevel = 17;
    data.CharacterList = {c};
    AchievementInfo a;
    a.AchievementId = 7;
    data.AchievementList = {a};
  }
  static PartySlotInfo Slot(int32_t unitId, std::optional<std::string> equipment = std::nullopt) {
    PartySlotInfo s;
    s.UnitId = unitId;
    s.PlayerEquipmentId = std::move(equipment);
    return s;
  }
};

TEST_F(BattleSequenceStartParty, TheSoloPartyTakesThePlayersUnitsInSlotOrderTheFirstSlotLeading) {
  // Four slots cover the cases: 12 with owned equipment, an empty slot, unit 99 that the player
  // lacks, and 11 with equipment that does not exist. An unknown unit drops its slot, but unknown
  // equipment only leaves the unit without the bonus.
  auto party = InGameBattleModel::CreateSoloParty({Slot(12, "E1"), Slot(0), Slot(99), Slot(11, "E9")}, "P1");
  ASSERT_EQ(party.size(), 2u) << "the empty slot and the unit the player lacks are left out";
  EXPECT_TRUE(Logged("CreateSoloParty: the party's unit 99 is not the player's"));
  EXPECT_EQ(party[0]->UnitId(), 12);
  // Unit 11 comes from the fourth slot yet stands at index 1, as skipped slots leave no gap.
  EXPECT_EQ(party[1]->UnitId(), 11);
  EXPECT_TRUE(party[0]->IsLeaderUnit);
  EXPECT_FALSE(party[1]->IsLeaderUnit);
  for (const auto& u : party) {
    EXPECT_TRUE(u->IsMyCollectUnit);
    EXPECT_TRUE(u->IsMyControlUnit);
    EXPECT_EQ(u->PlayerCode, "P1");
  }
  // The slot's equipment, when the player has it.
  EXPECT_EQ(party[0]->EquipHp(), 300);
  EXPECT_EQ(party[1]->EquipHp(), 0) << "no equipment E9";
  // The friendship level comes from the unit's character record (17 is the highest).
  EXPECT_TRUE(party[0]->IsCharacterFriendlyLevelMax());
  EXPECT_FALSE(party[1]->IsCharacterFriendlyLevelMax()) << "no record of character 110";
}

TEST_F(BattleSequenceStartParty, TheTutorialPartyIsItsFixedUnitsTheFirstLeadingWithTheTutorialsSp) {
  std::vector<TutorialUnitInfo> units(2);
  units[0].UnitId = 12;
  units[0].Level = 1;
  units[0].Sp = 40;
  units[1].UnitId = 11;
  units[1].Level = 1;
  // A different value from the leader's 40, so SP given to the wrong unit would show.
  units[1].Sp = 70;
  DataManager::MutablePlayerData().UnitList.clear();  // a tutorial's units need not be the player's
  auto party = InGameBattleModel::CreateTutorialParty(units, "P1");
  ASSERT_EQ(party.size(), 2u);
  EXPECT_EQ(party[0]->UnitId(), 12);
  EXPECT_TRUE(party[0]->IsLeaderUnit);
  EXPECT_FALSE(party[1]->IsLeaderUnit);
  EXPECT_EQ(party[0]->CurrentSp(), 40);
  EXPECT_EQ(party[1]->CurrentSp(), 0) << "only the first unit takes the tutorial's SP";
  EXPECT_FALSE(party[0]->IsCharacterFriendlyLevelMax()) << "friendship level 1, not the character record's";
}

}  // namespace
}  // namespace Ludra
