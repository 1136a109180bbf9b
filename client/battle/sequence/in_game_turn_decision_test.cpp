#include "client/battle/sequence/in_game_turn_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

class BattleSequenceDecide : public ::testing::Test {
 protected:
  void SetUp() override { BattleCommandCalculator::ResetForBattle(); }
  std::shared_ptr<PlayerBattleDataModel> Unit(int32_t id, int32_t speed, int32_t orderId) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->Speed = speed;
    auto u = PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
    u->OrderId = orderId;
    return u;
  }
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
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a->OrderId < b->OrderId; });
  BattleRandomGenerator g(seed);
  std::vector<std::pair<int32_t, std::shared_ptr<PlayerBattleDataModel>>> keyed;
  for (const auto& u : units) keyed.emplace_back(g.InternalSample(), u);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<int32_t, std::shared_ptr<PlayerBattleDataModel>>> valued;
  for (const auto& [k, u] : keyed) {
    float r = static_cast<float>(g.NextRange(95, 106));
    valued.emplace_back(static_cast<int32_t>(std::floor(r / 100.0f * (static_cast<float>(u->TotalSpeed()) * 0.5f))), u);
  }
  std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (const auto& [v, u] : valued) out.push_back(u->UniqueUnitId());
  return out;
}

TEST_F(BattleSequenceDecide, ActingOrderDrawsShufflesThenOrderValues) {
  // Equal speeds make the order value's draw decide, and ties fall back on the shuffle.
  for (int32_t seed : std::vector<int32_t>{1, 7, INT32_MIN, INT32_MAX}) {
    std::vector<std::shared_ptr<PlayerBattleDataModel>> units{Unit(1, 100, 3), Unit(2, 100, 1), Unit(3, 120, 2), Unit(4, 20, 0),
                                                              Unit(5, 100, 4)};
    InGameRandomSingleton::Instance()->SetUp(seed);
    std::vector<CommandResultPtr> results;
    for (const auto& u : units) results.push_back(Result(u));
    auto ordered = InGameTurnDecision::OrderCommandResults(results);
    EXPECT_EQ(Ids(ordered), ExpectedOrder(seed, units)) << "seed " << seed;
    EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 10) << "seed " << seed;
    // The same state and list give the same order.
    InGameRandomSingleton::Instance()->SetUp(seed);
    EXPECT_EQ(Ids(InGameTurnDecision::OrderCommandResults(results)), Ids(ordered));
  }
}

TEST_F(BattleSequenceDecide, SleepersFirstThenChargeAndGuardParalysedLast) {
  auto fast = Unit(1, 500, 0), guard = Unit(2, 1, 1), sleeper = Unit(3, 1, 2), paralysed = Unit(4, 900, 3), charge = Unit(5, 2, 4);
  sleeper->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Sleep);
  paralysed->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Paralyze);
  InGameRandomSingleton::Instance()->SetUp(3);
  auto ordered = InGameTurnDecision::OrderCommandResults(
      {Result(fast), Result(guard, CommandMode::Guard), Result(sleeper), Result(paralysed), Result(charge, CommandMode::Charge)});
  auto ids = Ids(ordered);
  EXPECT_EQ(ids.front(), "pA3");
  EXPECT_EQ(ids.back(), "pA4");
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.begin() + 3).size(), 2u);
  EXPECT_TRUE((ids[1] == "pA2" && ids[2] == "pA5") || (ids[1] == "pA5" && ids[2] == "pA2"));  // by their drawn order values
  EXPECT_EQ(ids[3], "pA1");
}

TEST_F(BattleSequenceDecide, Cancellation) {
  auto make = [this](int32_t id) { return Unit(id, 100, id); };
  struct Case {
    const char* name;
    std::function<void(PlayerBattleDataModel&, InGameDecidedTurn&)> prepare;
    CommandTypeEnum type;
    bool canceled;
    CancelReasonType reason;
    SkillEnum::AbnormalType abnormal;
  };
  using A = SkillEnum::AbnormalType;
  const Case cases[] = {
      {"acts", [](auto&, auto&) {}, CommandTypeEnum::Normal, false, CancelReasonType::Abnormal, A::None},
      {"dead", [](auto& u, auto&) { u.SetCurrentHp(0); }, CommandTypeEnum::Normal, true, CancelReasonType::Dead, A::None},
      {"dead and asleep: dead first", [](auto& u, auto&) { u.StatusDataGroup.Add2TurnAbnormal(A::Sleep); u.SetCurrentHp(0); },
       CommandTypeEnum::Normal, true, CancelReasonType::Dead, A::None},
      {"stunned", [](auto& u, auto&) { u.StatusDataGroup.AddStun(); }, CommandTypeEnum::Normal, true, CancelReasonType::Abnormal, A::Stun},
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
    auto u = make(id++);
    InGameDecidedTurn turn;
    c.prepare(*u, turn);
    auto cmd = c.type == CommandTypeEnum::Normal ? std::make_shared<InGameCommandData>(u, CommandMode::Attack)
                                                 : std::make_shared<InGameCommandData>(u, nullptr, c.type);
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
  in.Enemies = {};  // a wave already all down
  auto turn = InGameTurnDecision::DecideTurn(in, input);
  EXPECT_FALSE(turn.IsDecided);
  EXPECT_TRUE(turn.Record.OneCommandResultDataList.empty());
  EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), 0);
}

}  // namespace
}  // namespace Ludra
