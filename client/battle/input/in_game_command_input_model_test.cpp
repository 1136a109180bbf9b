/*
 * Exercises the command-input model through its public calls, with small parties built in memory
 * so that a test decides who is own, stunned, knocked out or dead. A test builds units, hands them
 * to a model, registers commands or changes unit state, then reads the lists and indexes back.
 * Test and model share the same unit objects, so a state change made after the model exists shows
 * in its next derived read. Expected ids are "p", the player code and the unit id: unit 1 of
 * player A is pA1.
 */
#include "client/battle/input/in_game_command_input_model.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

// A party of player units built without master data: no skills, 1000 HP.
class BattleHudCommandInput : public ::testing::Test {
 protected:
  // `own` feeds the second argument of `Create`, the control flag. The first argument stays true
  // even for a partner's unit, so these tests split own units from partner units by control alone.
  std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, bool own = true, std::string player = "A") {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    return PlayerBattleDataModel::Create(true, own, false, std::move(player), m, nullptr, 0, 0, {});
  }
  // Keeps the list in `party` so that a test can compare it by pointer with the list in the model.
  // A second call replaces `party`, so such a comparison has to come before the next model is
  // built.
  InGameCommandInputModel Model(std::vector<std::shared_ptr<PlayerBattleDataModel>> units, InGameMode mode = InGameMode::Single) {
    party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(std::move(units));
    return InGameCommandInputModel({mode, false, party});
  }
  // Leaves the 1000 HP in place: the unit is knocked out without being dead, a difference the
  // selection tests depend on.
  static void KnockOut(PlayerBattleDataModel& u) { u.StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify); }
  static void Kill(PlayerBattleDataModel& u) { u.SetCurrentHp(0); }
  static CommandPtr Cmd(const UnitPtr& u, CommandMode mode = CommandMode::Attack) {
    return std::make_shared<InGameCommandData>(u, mode);
  }
  // Keeps the list's order, so comparing with its result checks the order of registration as well
  // as the members. The list and the unit of each command must not be null.
  static std::vector<std::string> Ids(const InGameCommandInputModel::CommandList& l) {
    std::vector<std::string> out;
    for (const auto& c : *l) out.push_back(c->BattleData->UniqueUnitId());
    return out;
  }

  std::shared_ptr<InGameCommandInputModel::PlayerUnitList> party;
};

TEST_F(BattleHudCommandInput, NewModelDefaultsOwnUnitsToAttackAndSharesTheUnitList) {
  auto a = Unit(1), b = Unit(2, false, "B"), c = Unit(3);
  auto m = Model({a, b, c});
  EXPECT_EQ(m.UnitList(), party);  // the caller's list itself
  ASSERT_EQ(m.PrevCommandList()->size(), 2u);
  EXPECT_EQ(Ids(m.PrevCommandList()), (std::vector<std::string>{"pA1", "pA3"}));
  for (const auto& cmd : *m.PrevCommandList()) {
    EXPECT_EQ(cmd->CommandType, CommandTypeEnum::Normal);
    EXPECT_EQ(cmd->Mode, CommandMode::Attack);
    EXPECT_EQ(cmd->Mp(), 0);
  }
  EXPECT_TRUE(m.CurrentCommandList()->empty());
  EXPECT_TRUE(m.ReceivedCommandList()->empty());
  EXPECT_FALSE(m.IsMultiMode());
  EXPECT_TRUE(Model({a}, InGameMode::Multi).IsMultiMode());
  // The fallback mode counts as not multi, because `IsMultiMode` compares with `Multi` alone.
  EXPECT_FALSE(Model({a}, InGameMode::MultiFallback).IsMultiMode());
}

TEST_F(BattleHudCommandInput, RegisteringReplacesTheUnitsCommandAndPutsANewList) {
  auto a = Unit(1), b = Unit(2);
  auto m = Model({a, b});
  m.CurrentCommandRegister(Cmd(a));
  m.CurrentCommandRegister(Cmd(b));
  auto taken = m.CurrentCommandList();
  auto guard = Cmd(a, CommandMode::Guard);
  m.CurrentCommandRegister(guard);
  // The unit's old command leaves its place and the new one goes to the back: [pA1, pA2] becomes
  // [pA2, pA1].
  EXPECT_EQ(Ids(m.CurrentCommandList()), (std::vector<std::string>{"pA2", "pA1"}));
  EXPECT_EQ(m.CurrentCommandList()->back(), guard);
  EXPECT_EQ(Ids(taken), (std::vector<std::string>{"pA1", "pA2"}));  // an earlier reader keeps its contents

  auto other = Cmd(b);
  // The command belongs to an own unit but is flagged as another player's. Cancelling goes by that
  // flag, not by the unit's owner, so this command stays while the guard of unit 1 goes.
  other->IsOthersCommand = true;
  m.CurrentCommandRegister(other);
  m.CancelMyCommandData();
  ASSERT_EQ(m.CurrentCommandList()->size(), 1u);
  EXPECT_EQ(m.CurrentCommandList()->front(), other);
}

TEST_F(BattleHudCommandInput, RefreshCarriesNormalCommandsAndTurnsSkillsIntoAttacks) {
  auto a = Unit(1), b = Unit(2), partner = Unit(3, false, "B"), stunnedPartner = Unit(4, false, "B"), stunned = Unit(5);
  auto m = Model({a, b, partner, stunnedPartner, stunned});
  auto skill = std::make_shared<InGameCommandData>(a, nullptr, CommandTypeEnum::Skill);
  auto charge = Cmd(b, CommandMode::Charge);
  m.CurrentCommandRegister(skill);
  m.CurrentCommandRegister(charge);
  m.CurrentCommandRegister(Cmd(partner, CommandMode::Guard));
  m.CurrentCommandRegister(Cmd(stunnedPartner));
  m.CurrentCommandRegister(Cmd(stunned));
  m.ReceivedCommandRegister(Cmd(partner));
  // The stuns come after the commands were registered, so the refresh has to judge the units as
  // they are at that moment and not by the commands they hold.
  stunnedPartner->StatusDataGroup.AddStun();
  stunned->StatusDataGroup.AddStun();

  m.RefreshCommandList();
  const auto& prev = *m.PrevCommandList();
  ASSERT_EQ(prev.size(), 5u);
  EXPECT_EQ(prev[0]->CommandType, CommandTypeEnum::Normal);  // the skill became an attack
  EXPECT_EQ(prev[0]->Mode, CommandMode::Attack);
  EXPECT_NE(prev[0], skill);
  EXPECT_EQ(prev[1], charge);  // kept as it was
  EXPECT_EQ(prev[2]->Mode, CommandMode::Guard);
  EXPECT_EQ(prev[3]->CommandType, CommandTypeEnum::Uncontrollable);
  EXPECT_EQ(prev[4]->CommandType, CommandTypeEnum::Uncontrollable);
  // Only the own uncontrollable unit is already commanded for the new turn, by a command of its own.
  ASSERT_EQ(m.CurrentCommandList()->size(), 1u);
  EXPECT_EQ(Ids(m.CurrentCommandList()), (std::vector<std::string>{"pA5"}));
  EXPECT_NE(m.CurrentCommandList()->front(), prev[4]);
  EXPECT_TRUE(m.ReceivedCommandList()->empty());
}

TEST_F(BattleHudCommandInput, RefreshOfAnEmptyTurnAndAfterAWipeOut) {
  auto a = Unit(1), stunned = Unit(2), stunnedPartner = Unit(3, false, "B");
  stunned->StatusDataGroup.AddStun();
  stunnedPartner->StatusDataGroup.AddStun();
  {
    auto m = Model({a, stunned, stunnedPartner});
    // A null list has to pass as a turn without commands. The defaults are rebuilt from it, which
    // leaves entries just for the two units that cannot act.
    m.SetCurrentCommandList(nullptr);
    m.RefreshCommandList();
    EXPECT_EQ(Ids(m.PrevCommandList()), (std::vector<std::string>{"pA2", "pB3"}));  // a's default attack is gone
    EXPECT_EQ(Ids(m.CurrentCommandList()), (std::vector<std::string>{"pA2"}));
  }
  {
    auto m = Model({a, stunned, stunnedPartner});
    // After a wipe-out the unit that used its overdrive gets a plain attack as its default, so the
    // defaults hold three entries here against two in the block above.
    m.CurrentCommandRegister(std::make_shared<InGameCommandData>(a, nullptr, CommandTypeEnum::Overdrive));
    m.ReceivedCommandRegister(Cmd(stunnedPartner));
    m.RefreshPrevCommandToAttack();
    const auto& prev = *m.PrevCommandList();
    ASSERT_EQ(prev.size(), 3u);
    EXPECT_EQ(prev[0]->Mode, CommandMode::Attack);
    EXPECT_EQ(prev[1]->CommandType, CommandTypeEnum::Uncontrollable);
    EXPECT_EQ(prev[2]->CommandType, CommandTypeEnum::Uncontrollable);
    EXPECT_EQ(Ids(m.CurrentCommandList()), (std::vector<std::string>{"pA2"}));
    EXPECT_TRUE(m.ReceivedCommandList()->empty());
  }
}

TEST_F(BattleHudCommandInput, DerivedListsAndSelectionState) {
  auto a = Unit(1), dead = Unit(2), ko = Unit(3), partner = Unit(4, false, "B");
  Kill(*dead);
  KnockOut(*ko);
  auto m = Model({a, dead, ko, partner});
  // Four units: three own (standing, dead, knocked out) and one partner. The two that are down
  // stay in the own list and are missing from `ArriveUnitList`, hence 3 and 2.
  EXPECT_EQ(m.MyUnitList().size(), 3u);
  EXPECT_EQ(m.OtherUnitList().size(), 1u);
  EXPECT_EQ(m.ArriveUnitList().size(), 2u);
  EXPECT_EQ(m.MyDeadOrKnockedOutUnitList().size(), 2u);
  EXPECT_EQ(m.UnselectMyUnitList().size(), 1u);
  EXPECT_EQ(m.UnselectOtherUnitList().size(), 1u);
  EXPECT_EQ(m.FirstUnitIndex(), 0);
  EXPECT_EQ(m.LastUnitIndex(), 0);
  m.CurrentCommandRegister(Cmd(a));
  // The dead unit needs nothing; the knocked-out one, HP left, still does.
  EXPECT_FALSE(m.IsMyUnitCommandSelected());
  m.CurrentCommandRegister(Cmd(ko));
  EXPECT_TRUE(m.IsMyUnitCommandSelected());
  EXPECT_EQ(m.CurrentMyUnitCommandList().size(), 2u);
  EXPECT_FALSE(m.IsAllMyUnitUncontrollbale());
  // The model is not told of this death; the next read finds it because the derived values are
  // computed anew.
  Kill(*a);
  EXPECT_TRUE(m.IsAllMyUnitUncontrollbale());  // dead or (knocked out) uncontrollable
  // With no units the condition holds for want of a counterexample, and there is no first index,
  // so -1 stands for none.
  EXPECT_TRUE(Model({}).IsAllMyUnitUncontrollbale());
  EXPECT_EQ(Model({}).FirstUnitIndex(), -1);
}

TEST_F(BattleHudCommandInput, BuddyExitsOnlyWhenAnotherUnitStands) {
  auto a = Unit(1), b = Unit(2);
  auto m = Model({a, b});
  EXPECT_TRUE(m.IsBuddyExit());
  // With two units, one knocked out is enough to turn the answer false, though it still has HP.
  KnockOut(*b);
  EXPECT_FALSE(m.IsBuddyExit());
  Kill(*a);
  EXPECT_FALSE(m.IsBuddyExit());
}

TEST_F(BattleHudCommandInput, SwitchingWrapsOverCommandableOwnUnits) {
  // own 0, partner 1, own 2 (stunned), own 3, own 4 knocked out
  auto u0 = Unit(1), p1 = Unit(2, false, "B"), s2 = Unit(3), u3 = Unit(4), k4 = Unit(5);
  s2->StatusDataGroup.AddStun();
  KnockOut(*k4);
  auto m = Model({u0, p1, s2, u3, k4});
  EXPECT_EQ(m.FirstUnitIndex(), 0);
  EXPECT_EQ(m.LastUnitIndex(), 3);
  m.SwitchNextIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 3);  // over the partner's unit and the stunned one
  m.SwitchNextIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 0);  // wraps to the first
  // The index just left, 3, is kept as the previous one even when the step wraps round to 0.
  EXPECT_EQ(m.PrevUnitIndex(), 3);
  m.SwitchPrevIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 3);  // wraps to the last
  m.SwitchPrevIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 0);  // back over the stunned unit and the partner's
  // Setting the index directly does not ask whether the unit can be commanded; slot 4 holds the
  // knocked-out unit. The step that follows has to recover from there.
  m.SetCurrentUnitIndex(4);
  m.SwitchNextIndex();  // past the last: to the first, never past the list's end
  EXPECT_EQ(m.CurrentUnitIndex(), 0);

  // The unit is in the party but cannot be commanded, so the switch is refused as a whole: the
  // current index stays 0 and the previous one stays 4 from the step before.
  m.SwitchIndexWithUnit(k4);
  EXPECT_EQ(m.CurrentUnitIndex(), 0);
  EXPECT_EQ(m.PrevUnitIndex(), 4);  // untouched
  m.SwitchIndexWithUnit(u3);
  EXPECT_EQ(m.CurrentUnitIndex(), 3);
  m.SwitchIndexWithUnit(Unit(9));  // not in the party
  EXPECT_EQ(m.CurrentUnitIndex(), 3);
  m.SwitchFirstIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 0);
}

TEST_F(BattleHudCommandInput, NoCommandableUnitLeavesTheIndexInsideTheList) {
  auto a = Unit(1), b = Unit(2);
  KnockOut(*a);
  KnockOut(*b);
  auto m = Model({a, b});
  m.SetCurrentUnitIndex(1);
  // The four operations run one after another on the same model through member pointers. With both
  // units down no index is right, so the test asks just for one inside the list, 0 or 1.
  for (auto step : {&InGameCommandInputModel::SwitchNextIndex, &InGameCommandInputModel::SwitchPrevIndex,
                    &InGameCommandInputModel::SwitchFirstIndex, &InGameCommandInputModel::SwitchToUnselectIndex}) {
    (m.*step)();
    EXPECT_GE(m.CurrentUnitIndex(), 0);
    EXPECT_LT(m.CurrentUnitIndex(), 2);
  }
}

TEST_F(BattleHudCommandInput, SwitchToUnselectWalksToTheUnitWithoutACommand) {
  auto a = Unit(1), b = Unit(2), c = Unit(3);
  auto m = Model({a, b, c});
  m.CurrentCommandRegister(Cmd(a));
  m.CurrentCommandRegister(Cmd(c));
  // From index 2 the walk wraps to 0, finds that unit already commanded and goes on to 1. The
  // previous index of 0 is the trace of that middle step.
  m.SetCurrentUnitIndex(2);
  m.SwitchToUnselectIndex();
  EXPECT_EQ(m.CurrentUnitIndex(), 1);
  EXPECT_EQ(m.PrevUnitIndex(), 0);  // through index 0
  m.CurrentCommandRegister(Cmd(b));
  m.SwitchToUnselectIndex();  // all chosen: nothing moves
  EXPECT_EQ(m.CurrentUnitIndex(), 1);

  // An own unit needing a command that can never be made current ends the walk instead of hanging.
  auto stuck = Unit(4);
  // The stunned unit has no command, so the selection is not complete, yet stepping passes over
  // it. The walk from index 0 therefore comes back to 0 and has to stop there.
  stuck->StatusDataGroup.AddStun();
  auto n = Model({a, stuck});
  n.CurrentCommandRegister(Cmd(a));
  n.SwitchToUnselectIndex();
  EXPECT_EQ(n.CurrentUnitIndex(), 0);
}

}  // namespace
}  // namespace Ludra
