/*
 * Checks how a turn is decided: the acting order drawn from the seeded generator, whether a
 * command is cancelled, and what DecideTurn leaves in its record and in the log. The first fixture
 * builds bare units and mostly calls OrderCommandResults and DecideCancel directly; the second
 * sets players against an enemy and mostly goes through DecideTurn. Both rest on shared state, the
 * calculator's battle state and the random singleton, so tests reset and reseed before a decision
 * they measure. A decision changes the units in place, which is why later checks read HP from the
 * same objects that were passed in.
 */
#include "client/battle/sequence/in_game_turn_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

class BattleSequenceDecide : public ::testing::Test {
 protected:
  void SetUp() override { BattleCommandCalculator::ResetForBattle(); }
  // The name "A" and the id make up the unique id that assertions compare, so id 3 reads "pA3".
  // Speed feeds the order value, while the order id fixes the sequence in which units take their
  // draws.
  std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, int32_t speed, int32_t orderId) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->Speed = speed;
    auto u = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
    u->SetOrderId(orderId);
    return u;
  }
  // The acting unit is the one member of its own side and the other side is empty, which is enough
  // for tests that order commands without calculating them.
  static CommandResultPtr Result(const UnitPtr& u, CommandMode mode = CommandMode::Attack) {
    return InGameOneCommandResultData::ConvertToOneCommandResultData_New(std::make_shared<InGameCommandData>(u, mode), {u}, {});
  }
  static std::vector<std::string> Ids(const std::vector<CommandResultPtr>& l) {
    std::vector<std::string> out;
    for (const auto& r : l) out.push_back(r->CommandData->BattleData->UniqueUnitId());
    return out;
  }

  engine::TestWorld world;
};

// The order recomputed from the published generator: n shuffle draws, then n order-value draws.
std::vector<std::string> ExpectedOrder(int32_t seed, std::vector<std::shared_ptr<PlayerBattleDataModel>> units) {
  // Draws are handed out by OrderId, not by position in the list, so the sort must come before the
  // first draw. The units of the test below, listed 1 to 5, draw as 4, 2, 3, 1, 5.
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a->OrderId < b->OrderId; });
  BattleRandomGenerator g(seed);
  std::vector<std::pair<int32_t, std::shared_ptr<PlayerBattleDataModel>>> keyed;
  // The shuffle takes one draw per unit and finishes before the first order value is drawn. Mixing
  // the two in one loop would give different numbers to the units.
  for (const auto& u : units) keyed.emplace_back(g.InternalSample(), u);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<int32_t, std::shared_ptr<PlayerBattleDataModel>>> valued;
  for (const auto& [k, u] : keyed) {
    float r = static_cast<float>(g.NextRange(95, 106));
    // A total speed of 100 gives a base of 50: a roll of 95 makes 47.5, floored to 47, while rolls
    // of 100 and 101 both make 50 and tie.
    valued.emplace_back(static_cast<int32_t>(std::floor(r / 100.0f * (static_cast<float>(u->TotalSpeed()) * 0.5f))), u);
  }
  // Highest value acts first. The sort has to be stable, because equal values keep the shuffled
  // order from the step above.
  std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (const auto& [v, u] : valued) out.push_back(u->UniqueUnitId());
  return out;
}

TEST_F(BattleSequenceDecide, ActingOrderDrawsShufflesThenOrderValues) {
  // Equal speeds make the order value's draw decide, and ties fall back on the shuffle.
  for (int32_t seed : std::vector<int32_t>{1, 7, INT32_MIN, INT32_MAX}) {
    // Three units share speed 100, so their rolls decide between them, and the order ids differ
    // from the list order to prove that the sort by OrderId happens.
    std::vector<std::shared_ptr<PlayerBattleDataModel>> units{Unit(1, 100, 3), Unit(2, 100, 1), Unit(3, 120, 2), Unit(4, 20, 0),
                                                              Unit(5, 100, 4)};
    InGameRandomSingleton::Instance()->SetUp(seed);
    std::vector<CommandResultPtr> results;
    for (const auto& u : units) results.push_back(Result(u));
    auto ordered = InGameTurnDecision::OrderCommandResults(results);
    EXPECT_EQ(Ids(ordered), ExpectedOrder(seed, units)) << "seed " << seed;
    // Five units take five shuffle draws and five value draws. An extra or missing draw would
    // shift the numbers of whatever is drawn next in the battle, even if this order still came out
    // right.
    EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 10) << "seed " << seed;
    // The same state and list give the same order.
    InGameRandomSingleton::Instance()->SetUp(seed);
    // Seeding again rewinds the generator, and the same result objects are ordered a second time,
    // so the first ordering must not have left anything in them that changes the outcome.
    EXPECT_EQ(Ids(InGameTurnDecision::OrderCommandResults(results)), Ids(ordered));
  }
}

TEST_F(BattleSequenceDecide, SleepersFirstThenChargeAndGuardParalysedLast) {
  // Speeds run against the expected places: the sleeper has 1 and still leads, the paralysed unit
  // has 900 and still ends the list. The group a command falls in therefore outranks speed.
  auto fast = Unit(1, 500, 0), guard = Unit(2, 1, 1), sleeper = Unit(3, 1, 2), paralysed = Unit(4, 900, 3),
       charge = Unit(5, 2, 4);
  sleeper->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Sleep);
  paralysed->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Paralyze);
  InGameRandomSingleton::Instance()->SetUp(3);
  auto ordered = InGameTurnDecision::OrderCommandResults(
      {Result(fast), Result(guard, CommandMode::Guard), Result(sleeper), Result(paralysed), Result(charge, CommandMode::Charge)});
  auto ids = Ids(ordered);
  EXPECT_EQ(ids.front(), "pA3");
  EXPECT_EQ(ids.back(), "pA4");
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.begin() + 3).size(), 2u);
  // By the formula in ExpectedOrder, speed 1 gives the guard 0, and speed 2 gives the charge 0 for
  // rolls below 100 and 1 from 100 up. A tie falls back on the shuffle, so both orders are
  // accepted.
  EXPECT_TRUE((ids[1] == "pA2" && ids[2] == "pA5") || (ids[1] == "pA5" && ids[2] == "pA2"));  // by their drawn order values
  // Even at speed 500 a plain attack waits for the guard and the charge.
  EXPECT_EQ(ids[3], "pA1");
}

TEST_F(BattleSequenceDecide, Cancellation) {
  auto make = [this](int32_t id) { return Unit(id, 100, id); };
  // One row is one unit in one situation: prepare changes the unit or the turn's lists before the
  // decision, and the last three fields are the answer expected from DecideCancel.
  struct Case {
    const char* name;
    std::function<void(PlayerBattleDataModel&, InGameDecidedTurn&)> prepare;
    CommandTypeEnum type;
    bool canceled;
    // Rows that are not cancelled still expect the Abnormal reason with no abnormal type, so the
    // reason carries meaning only when the command is cancelled.
    CancelReasonType reason;
    SkillEnum::AbnormalType abnormal;
  };
  using A = SkillEnum::AbnormalType;
  const Case cases[] = {
      {"acts", [](auto&, auto&) {}, CommandTypeEnum::Normal, false, CancelReasonType::Abnormal, A::None},
      {"dead", [](auto& u, auto&) { u.SetCurrentHp(0); }, CommandTypeEnum::Normal, true, CancelReasonType::Dead, A::None},
      {"dead and asleep: dead first",
       [](auto& u, auto&) {
         // Sleep goes on while the unit still has HP, then the HP drops to 0, so two grounds for
         // cancelling are offered and the reported one shows their priority.
         u.StatusDataGroup.Add2TurnAbnormal(A::Sleep);
         u.SetCurrentHp(0);
       },
       CommandTypeEnum::Normal, true, CancelReasonType::Dead, A::None},
      {"stunned", [](auto& u, auto&) { u.StatusDataGroup.AddStun(); }, CommandTypeEnum::Normal, true, CancelReasonType::Abnormal,
       A::Stun},
      {"asleep", [](auto& u, auto&) { u.StatusDataGroup.Add2TurnAbnormal(A::Sleep); }, CommandTypeEnum::Normal, true,
       CancelReasonType::Abnormal, A::Sleep},
      {"sealed skill", [](auto& u, auto&) { u.StatusDataGroup.Add2TurnAbnormal(A::Sealed); }, CommandTypeEnum::Skill, true,
       CancelReasonType::Sealed, A::None},
      {"sealed attack", [](auto& u, auto&) { u.StatusDataGroup.Add2TurnAbnormal(A::Sealed); }, CommandTypeEnum::Normal, false,
       CancelReasonType::Abnormal, A::None},
      {"recovered from uncontrollable this turn",
       [](auto& u, auto& t) { t.ReturnFromUncontrollableList.insert(u.shared_from_this()); }, CommandTypeEnum::Normal, true,
       CancelReasonType::Abnormal, A::None},
      {"seal ended this turn, skill", [](auto& u, auto& t) { t.ReturnFromSealList.insert(u.shared_from_this()); },
       CommandTypeEnum::Overdrive, true, CancelReasonType::Abnormal, A::None},
      {"seal ended this turn, attack", [](auto& u, auto& t) { t.ReturnFromSealList.insert(u.shared_from_this()); },
       CommandTypeEnum::Normal, false, CancelReasonType::Abnormal, A::None},
  };
  int32_t id = 1;
  for (const auto& c : cases) {
    // A fresh unit per row keeps a status from leaking into the next one. It must be owned by a
    // shared_ptr, since some rows call shared_from_this to put it in a list of the turn.
    auto u = make(id++);
    InGameDecidedTurn turn;
    c.prepare(*u, turn);
    // A normal command is built from its mode, the other types from a skill and a type. The skill
    // is null here, so these rows depend on the command's type and not on skill data.
    auto cmd = c.type == CommandTypeEnum::Normal ? std::make_shared<InGameCommandData>(u, CommandMode::Attack)
                                                 : std::make_shared<InGameCommandData>(u, nullptr, c.type);
    // The result is filled by hand with its command alone; the units of both sides and the effects
    // stay empty, as cancelling is decided before anything is calculated.
    InGameOneCommandResultData r;
    r.CommandData = cmd;
    auto d = InGameTurnDecision::DecideCancel(r, turn);
    EXPECT_EQ(d.IsCanceled, c.canceled) << c.name;
    EXPECT_EQ(d.CancelReason, c.reason) << c.name;
    EXPECT_EQ(d.AbnormalType, c.abnormal) << c.name;
  }
}

TEST_F(BattleSequenceDecide, ASideDownBeforeAnyCommandDecidesNothing) {
  auto p = Unit(1, 100, 0);
  auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{p});
  InGameCommandInputModel input({InGameMode::WorldRaid, false, party});
  InGameRandomSingleton::Instance()->SetUp(1);
  InGameTurnInput in;
  in.Players = {p};
  // The enemy list is empty rather than filled with dead units, and that already counts as a side
  // that is down.
  in.Enemies = {};  // a wave already all down
  auto turn = InGameTurnDecision::DecideTurn(in, input);
  EXPECT_FALSE(turn.IsDecided);
  EXPECT_TRUE(turn.Record.OneCommandResultDataList.empty());
  // No draw may be spent on a turn that is not decided, otherwise the next decided turn would
  // start from a different point of the generator.
  EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 0);
}

// Turns decided over the sequence tests' small master: enemy 2 fells a player with one hit,
// enemy 1 barely scratches one.
class BattleSequenceDecideTurn : public battle_testing::SoloBattleFixture {
 protected:
  // Keeps the units beside the turn, so a test can compare the record with the state the decision
  // left on them and look up their commands by pointer.
  struct Decided {
    InGameDecidedTurn turn;
    std::shared_ptr<PlayerBattleDataModel> player;
    UnitPtr enemy;
  };
  // One player against one enemy; `playerCommand` registers the player's attack.
  Decided Decide(int32_t enemyId, int64_t playerHp, int32_t status, bool playerCommand, int64_t enemyHp = 0,
                 bool isAuto = false) {
    // Reset and reseed come before the units are made, so each call starts from the same state
    // whatever the case before it did.
    BattleCommandCalculator::ResetForBattle();
    InGameRandomSingleton::Instance()->SetUp(1);
    Decided d;
    d.player = Player(1, static_cast<int32_t>(playerHp));
    // A status of 0 means none is added. The check on AddStatus stops a case from passing just
    // because its revival status was refused.
    if (status) {
      EXPECT_TRUE(d.player->StatusDataGroup.AddStatus(SkillOption::Active(status, 1), 0.0f, nullptr));
    }
    auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{d.player});
    d.enemy = EnemyBattleDataModel::Create({enemyId, 10, 1, 0, 0}, {d.player}, 1, false);
    // An enemyHp of 0 keeps the HP the enemy was created with; it does not create a dead enemy.
    if (enemyHp) d.enemy->SetCurrentHp(enemyHp);
    InGameCommandInputModel input({InGameMode::Single, false, party});
    // Without a registered command the player does nothing this turn, which leaves the enemy's
    // command as the one to look at.
    if (playerCommand) input.CurrentCommandRegister(std::make_shared<InGameCommandData>(d.player, CommandMode::Attack));
    InGameTurnInput in;
    // The turn number comes back in the expected log lines as Turn:4, so the two must change
    // together.
    in.Turn = 4;
    in.IsAutoMode = isAuto;
    in.Players = {d.player};
    in.Enemies = {d.enemy};
    d.turn = InGameTurnDecision::DecideTurn(in, input);
    return d;
  }
  // Matches by unit identity and gives null when the unit has no calculated command. Callers
  // assert on the result before they read it.
  static CommandResultPtr CommandOf(const InGameDecidedTurn& turn, const UnitPtr& unit) {
    for (const auto& r : turn.Record.OneCommandResultDataList)
      if (r->CommandData->BattleData == unit) return r;
    return nullptr;
  }
};

TEST_F(BattleSequenceDecideTurn, EachCalculatedCommandCarriesItsRevivalsAndWhatItLeftStanding) {
  using A = InGameOneCommandResultData::AnnihilationInfoType;
  struct Case {
    const char* name;
    int32_t enemyId;
    int32_t status;  // 91 guts, 92 reraise
    bool playerAttacks;
    int64_t enemyHp;
    // Number of entries expected in the enemy command's two revival lists; a case has at most one
    // revival, in one of them.
    size_t gats, reraise;
    int64_t returnHp;  // of the revived player: the status's share of 1000, rounded up
    A enemyCommand, playerCommand;
  };
  // The first three rows let enemy 2 fell the player and differ in the status alone. The last one
  // lowers enemy 1 to 1 HP so that the player's hit ends the wave.
  const Case cases[] = {
      {"guts keeps the felled player at 30 %", 2, 91, false, 0, 1, 0, 300, A::None, A::None},
      {"reraise brings it back with 25 %", 2, 92, false, 0, 0, 1, 250, A::None, A::None},
      {"no revival: the party is down", 2, 0, false, 0, 0, 0, 0, A::PlayerAnnihilation, A::None},
      {"the player's hit fells the wave", 1, 0, true, 1, 0, 0, 0, A::None, A::EnemyAnnihilation},
  };
  for (const auto& c : cases) {
    auto d = Decide(c.enemyId, 1000, c.status, c.playerAttacks, c.enemyHp);
    ASSERT_TRUE(d.turn.IsDecided) << c.name;
    auto byPlayer = CommandOf(d.turn, d.player);
    auto byEnemy = CommandOf(d.turn, d.enemy);
    if (c.playerAttacks) {
      ASSERT_TRUE(byPlayer) << c.name;
      EXPECT_EQ(byPlayer->AnnihilationInfo, c.playerCommand) << c.name;
      // The enemy either acted before (and left both sides standing) or was never calculated.
      if (byEnemy) {
        EXPECT_EQ(byEnemy->AnnihilationInfo, A::None) << c.name;
      }
      // Rows where the player attacks check the annihilation mark and stop here, because the
      // revival checks below concern a felled player.
      continue;
    }
    ASSERT_TRUE(byEnemy) << c.name;
    // Both revival rows expect None although the party's one member fell: the mark is judged on
    // who stands after the revival, not on the fall itself.
    EXPECT_EQ(byEnemy->AnnihilationInfo, c.enemyCommand) << c.name;
    ASSERT_EQ(byEnemy->GatsUnitList.size(), c.gats) << c.name;
    ASSERT_EQ(byEnemy->ReraiseUnitList.size(), c.reraise) << c.name;
    // Generic, because guts and reraise entries have different types with the same fields. A
    // failed ASSERT inside leaves the lambda only, and the loop goes on.
    auto check = [&](const auto& list) {
      ASSERT_EQ(list.size(), 1u) << c.name;
      EXPECT_EQ(list[0].Unit, d.player) << c.name;
      EXPECT_EQ(list[0].ReturnHp, c.returnHp) << c.name;
      // The HP is read after the whole decision, so it also shows that the revived player was not
      // hit or healed again.
      EXPECT_EQ(d.player->CurrentHp(), c.returnHp) << c.name;
      EXPECT_EQ(list[0].ReturnSp, d.player->CurrentSp()) << c.name;
      // A copy of the statuses then, not the unit's own objects.
      ASSERT_EQ(list[0].ReturnStatus.size(), d.player->StatusDataGroup.StatusDataList.size()) << c.name;
      // The pointers are compared, not the contents: a shared object would let later ageing of the
      // unit's statuses rewrite what the record says.
      for (size_t i = 0; i < list[0].ReturnStatus.size(); ++i)
        EXPECT_NE(list[0].ReturnStatus[i], d.player->StatusDataGroup.StatusDataList[i]) << c.name;
    };
    if (c.gats) check(byEnemy->GatsUnitList);
    if (c.reraise) check(byEnemy->ReraiseUnitList);
    if (!c.gats && !c.reraise) {
      EXPECT_TRUE(d.player->IsDead()) << c.name;
    }
  }
}

// The turn's command log line names the player commands only, in acting order, and a turn
// without any writes none.
TEST_F(BattleSequenceDecideTurn, TheCommandLogLineListsThePlayersCommandsOnly) {
  // Matching the prefix at position 0 leaves out other messages that merely contain the words, so
  // a missing line shows as an empty list.
  auto lines = [this] {
    std::vector<std::string> out;
    for (const auto& l : world_->logs())
      if (l.text.rfind("InGameCommand ", 0) == 0) out.push_back(l.text);
    return out;
  };
  struct Case {
    const char* name;
    bool playerCommand, isAuto;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a player's attack, auto off",
       true,
       false,
       {"InGameCommand Turn:4 IsAuto:False Command:PlayerCommand:Unit=>1 Mode=>Attack SkillId=>null,"}},
      {"auto on", true, true, {"InGameCommand Turn:4 IsAuto:True Command:PlayerCommand:Unit=>1 Mode=>Attack SkillId=>null,"}},
      {"only the enemy's command: no line", false, false, {}},
  };
  for (const auto& c : cases) {
    // The log is kept by the world, not by Decide, so without clearing it the lines of earlier
    // rows would be counted again.
    world_->ClearLogs();
    // With 100000 HP the player survives enemy 1, so its command is calculated and logged
    // whichever side acts first.
    Decide(1, 100000, 0, c.playerCommand, 0, c.isAuto);
    EXPECT_EQ(lines(), c.expected) << c.name;
  }
  // Several commands: one entry each, in acting order, charges and guards named by their mode.
  auto a = Player(1, 1000), b = Player(2, 1000);
  // From here DecideTurn is bypassed: the results are built by hand, ordered, and passed straight
  // to CommandLogLine, so nothing is read from the world's log.
  auto enemy = EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, {a, b}, 1, false);
  auto guard = std::make_shared<InGameCommandData>(b, CommandMode::Guard);
  auto attack = std::make_shared<InGameCommandData>(a, CommandMode::Attack);
  InGameRandomSingleton::Instance()->SetUp(1);
  // The attack is listed before the guard on purpose. Ordering moves the guard forward, so the
  // expected text starts with unit 2 and proves that the line follows acting order, not input
  // order.
  auto ordered = InGameTurnDecision::OrderCommandResults(
      {InGameOneCommandResultData::ConvertToOneCommandResultData_New(attack, {a, b}, {enemy}),
       InGameOneCommandResultData::ConvertToOneCommandResultData_New(guard, {a, b}, {enemy}),
       InGameOneCommandResultData::ConvertToOneCommandResultData_New(
           InGameCommandData::CreateEnemyCommandData(std::dynamic_pointer_cast<EnemyBattleDataModel>(enemy), {a, b}, {enemy}, 1),
           {enemy}, {a, b})});
  // The enemy's result is in the list as well and must leave no trace in the text, and each entry
  // keeps its closing comma, the last one too.
  EXPECT_EQ(InGameTurnDecision::CommandLogLine(ordered, 2, false),
            "InGameCommand Turn:2 IsAuto:False Command:PlayerCommand:Unit=>2 Mode=>Guard SkillId=>null,"
            "PlayerCommand:Unit=>1 Mode=>Attack SkillId=>null,");
}

// The 3D presenters the battle scene set on the units, one per side.
class DecidePlayer3d : public IPlayerCharacter3dInGamePresenter {
 public:
  explicit DecidePlayer3d(UnitPtr u) : unit_(std::move(u)) {}
  UnitPtr BaseBattleDataModel() const override { return unit_; }

 private:
  UnitPtr unit_;
};
// Counterpart for the other side; a separate class is needed because enemies take a different
// presenter interface.
class DecideEnemy3d : public IEnemyCharacter3dInGamePresenter {
 public:
  explicit DecideEnemy3d(UnitPtr u) : unit_(std::move(u)) {}
  UnitPtr BaseBattleDataModel() const override { return unit_; }

 private:
  UnitPtr unit_;
};

// Every decided command knows the presenter of the unit that acts, on either side, so that its
// direction stages that unit (not the side's first one).
TEST_F(BattleSequenceDecideTurn, EachCommandResultCarriesItsActingUnitsPresenter) {
  BattleCommandCalculator::ResetForBattle();
  InGameRandomSingleton::Instance()->SetUp(1);
  // HP is set high on both sides so that nobody falls and all three commands are calculated.
  auto a = Player(1, 100000), b = Player(2, 100000);
  auto enemy = EnemyBattleDataModel::Create({1, 10, 1, 0, 0}, {a, b}, 1, false);
  enemy->SetCurrentHp(1000000);
  auto aView = std::make_shared<DecidePlayer3d>(a), bView = std::make_shared<DecidePlayer3d>(b);
  auto enemyView = std::make_shared<DecideEnemy3d>(enemy);
  // The presenters have to be on the units before DecideTurn runs, as the results made there are
  // expected to carry them.
  a->SetCharacter3dInGame(aView);
  b->SetCharacter3dInGame(bView);
  enemy->SetCharacter3dInGame(enemyView);
  auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{a, b});
  InGameCommandInputModel input({InGameMode::Single, false, party});
  input.CurrentCommandRegister(std::make_shared<InGameCommandData>(a, CommandMode::Guard));
  input.CurrentCommandRegister(std::make_shared<InGameCommandData>(b, CommandMode::Attack));
  InGameTurnInput in;
  in.Turn = 1;
  in.Players = {a, b};
  in.Enemies = {enemy};
  auto turn = InGameTurnDecision::DecideTurn(in, input);
  ASSERT_TRUE(turn.IsDecided);
  // Two players with different presenters are what gives the test its force: a result that took
  // the first presenter of the side would pass for the first player and fail for the second.
  const std::vector<std::pair<UnitPtr, std::shared_ptr<ICharacter3dInGameBasePresenter>>> expected{
      {a, aView}, {b, bView}, {enemy, enemyView}};
  for (const auto& [unit, view] : expected) {
    auto r = CommandOf(turn, unit);
    ASSERT_TRUE(r) << unit->UniqueUnitId();
    EXPECT_EQ(r->UsedUnit(), view) << unit->UniqueUnitId();
    EXPECT_EQ(r->UsedUnitBattleModel(), unit) << unit->UniqueUnitId();
  }
}

// Each command records, before it acts, whether its unit stood alone on its side: the last-kill
// direction of abnormal damage reads it. A fallen ally leaves the acting player alone; a
// standing one does not; the lone enemy is always alone on its side.
TEST_F(BattleSequenceDecideTurn, EachCommandRecordsWhetherItsUnitStoodAloneBeforeActing) {
  for (bool allyDown : {true, false}) {
    BattleCommandCalculator::ResetForBattle();
    InGameRandomSingleton::Instance()->SetUp(1);
    auto a = Player(1, 100000), b = Player(2, 100000);
    // The ally falls before the turn begins, so the flag reflects the state found by the command
    // and not a death during the turn.
    if (allyDown) b->SetCurrentHp(0);
    auto enemy = EnemyBattleDataModel::Create({1, 10, 1, 0, 0}, {a, b}, 1, false);
    enemy->SetCurrentHp(1000000);
    auto party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(InGameCommandInputModel::PlayerUnitList{a, b});
    InGameCommandInputModel input({InGameMode::Single, false, party});
    // Just one player command is registered, and it is a guard, so it cannot change who stands
    // before the enemy acts.
    input.CurrentCommandRegister(std::make_shared<InGameCommandData>(a, CommandMode::Guard));
    InGameTurnInput in;
    in.Turn = 1;
    in.Players = {a, b};
    in.Enemies = {enemy};
    auto turn = InGameTurnDecision::DecideTurn(in, input);
    ASSERT_TRUE(turn.IsDecided);
    auto byPlayer = CommandOf(turn, a), byEnemy = CommandOf(turn, enemy);
    ASSERT_TRUE(byPlayer && byEnemy);
    // The expected value is the loop variable itself: true with the ally down, false with it
    // standing. The enemy's flag below stays true in both passes.
    EXPECT_EQ(byPlayer->IsBeforeCommandDeadOrKnockedOutAlly, allyDown) << "ally down: " << allyDown;
    EXPECT_TRUE(byEnemy->IsBeforeCommandDeadOrKnockedOutAlly) << "ally down: " << allyDown;
  }
}

}  // namespace
}  // namespace Ludra
