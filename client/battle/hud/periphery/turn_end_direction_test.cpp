// The turn-end direction on units whose presenters note what they are asked (with the time),
// over a small battle: two waves, the last one a boss wave, the decided turn's record written by
// each test.
#include <gtest/gtest.h>

#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/periphery/in_game_turn_end_direction.h"
#include "client/battle/presentation/testing/command_direction_test_world.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra::direction_testing {
namespace {

using Abnormal = SkillEnum::AbnormalType;

// Plays the turn-end direction over a hand-written turn record and compares the times and order of
// what the units, the HUD, the director and the drop counter note in one shared log. The fixture
// sets up the battle, each test adds units and fills the record, and PlayTurnEnd then runs the
// direction to its end. The director here notes the last kill and holds for one second, and its
// other calls do nothing, so any last-kill entry comes from the direction.
class TurnEndCinema : public ICinemaDirector {
 public:
  explicit TurnEndCinema(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  void SetInGameBehaviour(InGameBehaviourBase*) override {}
  engine::Steps PlayEnumerator(const std::string&) override { return engine::Steps::Empty(); }
  engine::Steps LastKillEffectEnumerator(bool isBossWave) override {
    return HoldFor(log_, std::string("Director.LastKill(") + (isBossWave ? "boss" : "normal") + ")", 1.0f);
  }

 private:
  std::shared_ptr<EventLog> log_;
};

class BattleHudTurnEnd : public DirectionWorld {
 protected:
  void SetUp() override {
    DirectionWorld::SetUp();
    battle_.Waves.resize(2);
    battle_.Waves[1].IsBoss = true;
    // Waves count from 1, so 2 means Waves[1], the last wave and the boss one. Turn 3 of the wave
    // keeps it from counting as just loaded.
    battle_.CurrentWave = 2;
    battle_.TurnCountFromWaveStart = 3;
    battle_.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    // The template must be registered before it can be instantiated by its path.
    InGameDropItemCountTemplates::Register();
    counter_ = engine::InstantiateTemplate(InGameDropItemCountTemplates::Path)->GetComponent<InGameDropItemCountPresenter>();
    counter_->Initialize(nullptr);
    // Every change of the counts, noted.
    auto log = log_;
    // The log is captured as a shared pointer of its own, so the subscription does not depend on
    // the fixture to keep it alive.
    counter_->Model()->CommonItemCount().Subscribe([log](int32_t n) { log->Note("Drops.Common(" + std::to_string(n) + ")"); });
    counter_->Model()->SuperRareItemCount().Subscribe(
        [log](int32_t n) { log->Note("Drops.SuperRare(" + std::to_string(n) + ")"); });
    cinema_ = std::make_shared<TurnEndCinema>(log_);
  }
  std::shared_ptr<PlayerBattleDataModel> AddPlayer(int32_t id) {
    auto p = Player(id);
    // The party's size before the push is the new unit's place, so players stand in the order they
    // are added.
    Show(p, static_cast<int32_t>(battle_.Party->size()));
    battle_.Party->push_back(p);
    return p;
  }
  // The box is the chest the enemy carries: 0 for none, then 1, 2 and 3, which the counter takes
  // as common, rare and super rare.
  std::shared_ptr<EnemyBattleDataModel> AddEnemy(int32_t position, int32_t box = 0) {
    auto e = Enemy(position, box);
    Show(e, position);
    battle_.CurrentWaveEnemyBattleModelList.push_back(e);
    return e;
  }
  // Adds a decided turn for the current wave and hands out its record to be filled in. The
  // reference points into the vector, so a second call may move the records and leave the first
  // reference dangling.
  InGameTurnCommandResultData& Turn(bool enemyAnnihilation = false) {
    InGameDecidedTurn t;
    t.IsDecided = true;
    t.Record = InGameTurnCommandResultData(battle_.CurrentWave, 3);
    t.Record.IsEnemyAnnihilation = enemyAnnihilation;
    battle_.Turns.push_back(std::move(t));
    return battle_.Turns.back().Record;
  }
  InGameTurnEndDirectionContext Context() {
    InGameTurnEndDirectionContext c;
    c.Runner = runner_;
    c.Director = cinema_;
    c.Hud = hud_;
    // The counter is looked up when the direction asks for it. The lambda holds this, so the
    // context must not outlive the fixture.
    c.DropCounter = [this] { return counter_; };
    return c;
  }
  // Plays the direction from now until it ends; false when it never does.
  bool PlayTurnEnd(InGameTurnEndDirection& d, int maxFrames = 3000) {
    // The clock starts before the coroutine does, so whatever the direction does ahead of its
    // first wait is noted at exactly 0.
    log_->Start();
    engine::Coroutine c = runner_->StartCoroutine(d.EndTurnDirectionUpdateEnumerator());
    // The cap turns a direction that never ends into a false result: 3000 frames are 50 s at 60
    // frames a second and 100 s at 30.
    for (int i = 0; i < maxFrames && c.IsRunning(); ++i) world_->Tick(Dt());
    log_->Note("End");
    return !c.IsRunning();
  }

  InGameBattleModel battle_;
  InGameDropItemCountPresenter* counter_ = nullptr;
  std::shared_ptr<TurnEndCinema> cinema_;
};

// Checks the order of the unit part: heals at 0 s, the refresh at 1 s, the MP gauges at 2 s, then
// the barriers, then HP and SP. The tolerance grows from two frames to three because each wait may
// end a little late.
TEST_P(BattleHudTurnEnd, HealsAndRefreshesShowTogetherThenGaugesAndTheBarrierUpdate) {
  auto a = AddPlayer(1), b = AddPlayer(2);
  auto e = AddEnemy(0);
  a->SetCurrentMp(7);
  b->SetCurrentMp(4);
  auto& turn = Turn();
  turn.RegeneHealList = {{a, 120}, {b, 80}};
  turn.RefreshRecoverList = {{b, 3}};
  InGameTurnEndDirection d(Context(), battle_);
  ASSERT_TRUE(PlayTurnEnd(d));
  const float f = Frame();
  const std::string ia = a->UniqueUnitId(), ib = b->UniqueUnitId();
  EXPECT_EQ(log_->At(ia + ".Heal(120)"), 0);
  EXPECT_EQ(log_->At(ib + ".Heal(80)"), 0);
  // The refresh waits the heal's second; the MP gauges another second later, in party order.
  EXPECT_NEAR(log_->At(ib + ".MpRecover(3)"), 1.0f, 2 * f);
  EXPECT_NEAR(log_->At(ia + ".SetMp(7)"), 2.0f, 3 * f);
  // Entries noted in the same frame share one time, so the order within it is checked by index.
  EXPECT_LT(log_->IndexOf(ia + ".SetMp(7)"), log_->IndexOf(ib + ".SetMp(4)"));
  EXPECT_LT(log_->IndexOf(ib + ".SetMp(4)"),
            log_->IndexOf("Hud." + std::string(InGameBehaviourBase::kUpdateBarrierDirectionOneByOne)));
  // HP and SP of the living of both sides after the barriers, all at once.
  const float gauges = log_->At(ia + ".UpdateHp(1000)");
  EXPECT_GT(log_->IndexOf(ia + ".UpdateHp(1000)"),
            log_->IndexOf("Hud." + std::string(InGameBehaviourBase::kUpdateBarrierDirectionOneByOne)));
  // Exact equality is meant here: the gauges of both sides have to be updated in one and the same
  // frame.
  EXPECT_EQ(log_->At(e->UniqueUnitId() + ".UpdateHp(" + std::to_string(e->CurrentHp()) + ")"), gauges);
  EXPECT_EQ(log_->At(ib + ".UpdateSp(0)"), gauges);
}

TEST_P(BattleHudTurnEnd, AWaveJustLoadedLeavesItsEnemiesGaugesAlone) {
  auto a = AddPlayer(1);
  auto e = AddEnemy(0);
  // On the first turn of a wave the enemies' gauges are left out, while the player's HP gauge is
  // still updated once.
  battle_.TurnCountFromWaveStart = 1;
  Turn();
  InGameTurnEndDirection d(Context(), battle_);
  ASSERT_TRUE(PlayTurnEnd(d));
  EXPECT_EQ(log_->Count(a->UniqueUnitId() + ".UpdateHp(1000)"), 1u);
  EXPECT_EQ(log_->Count(e->UniqueUnitId() + ".UpdateHp(" + std::to_string(e->CurrentHp()) + ")"), 0u);
}

TEST_P(BattleHudTurnEnd, TwoPoisonedUnitsTogetherAndOneUnitsTwoStatesHalfASecondApart) {
  auto a = AddPlayer(1);
  auto x = AddEnemy(0), y = AddEnemy(1);
  auto& turn = Turn();
  // Both poison entries fall on different units and so play in one step. Unit x appears again with
  // a burn, and its second state has to wait for the next step.
  turn.AbnormalDamageList = {{Abnormal::Poison, x, 10, false}, {Abnormal::Poison, y, 30, false}, {Abnormal::Burn, x, 20, false}};
  InGameTurnEndDirection d(Context(), battle_);
  ASSERT_TRUE(PlayTurnEnd(d));
  const std::string ix = x->UniqueUnitId(), iy = y->UniqueUnitId();
  const float first = log_->At(ix + ".DamageOnly(10)");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(log_->At(iy + ".DamageOnly(30)"), first);
  EXPECT_EQ(log_->At(iy + ".DamageValue(30)"), first);
  EXPECT_EQ(log_->At(ix + ".Abnormal(" + std::to_string(static_cast<int32_t>(Abnormal::Poison)) + ",turnEnd)"), first);
  // The first step ends in its first frames, then the half-second pause.
  EXPECT_NEAR(log_->At(ix + ".DamageOnly(20)"), 0.5f, 3 * Frame());
  // Neither unit dies from its damage, so there is neither a last kill nor a treasure.
  EXPECT_EQ(log_->Count("Director.LastKill(boss)"), 0u);
  EXPECT_TRUE(d.Treasures().empty());
}

TEST_P(BattleHudTurnEnd, APoisonedEnemyWithReraiseRisesAtOneSecondWithoutATreasure) {
  AddPlayer(1);
  auto x = AddEnemy(0, 2), y = AddEnemy(1);
  auto& turn = Turn();
  // The flag marks the damage as deadly. The reraise entry for the same unit turns the death into
  // a return with 450 HP, which is why no Dead note may appear.
  turn.AbnormalDamageList = {{Abnormal::Poison, x, 900, true}};
  turn.ReraiseReturnList.emplace_back(x, 450, 0, std::vector<UnitStatusPtr>{});
  // The settlement put the chest into the drop list all the same.
  battle_.Settlement.DropList = {2};
  InGameTurnEndDirection d(Context(), battle_);
  ASSERT_TRUE(PlayTurnEnd(d));
  EXPECT_NEAR(log_->At(x->UniqueUnitId() + ".Reraise(450)"), 1.0f, 2 * Frame());
  EXPECT_EQ(log_->Count(x->UniqueUnitId() + ".Dead"), 0u);
  EXPECT_TRUE(d.Treasures().empty());
  // The count comes from the settlement's drop list and not from the treasures of this direction,
  // which are empty here.
  EXPECT_EQ(counter_->Model()->RareItemCount().Value(), 1);
  (void)y;
}

TEST_P(BattleHudTurnEnd, TheLastEnemyOfTheLastWaveDyingOfPoisonPlaysTheLastKillOnce) {
  AddPlayer(1);
  auto x = AddEnemy(0, 1), y = AddEnemy(1, 3);
  // Two enemies die in the same step, and still the last kill plays once, in its boss form because
  // wave 2 is the boss wave.
  auto& turn = Turn(true);
  turn.AbnormalDamageList = {{Abnormal::Poison, x, 900, true}, {Abnormal::Poison, y, 900, true}};
  battle_.Settlement.DropList = {1, 3, 1};  // the first 1 came from a steal earlier
  InGameTurnEndDirection d(Context(), battle_);
  ASSERT_TRUE(d.IsCurrentQuestMaxWaveAndEnemyAnnihilation());
  ASSERT_TRUE(PlayTurnEnd(d));
  EXPECT_EQ(log_->Count("Director.LastKill(boss)"), 1u);
  EXPECT_NEAR(log_->At("Director.LastKill(boss)"), 1.0f, 2 * Frame());
  EXPECT_NEAR(log_->At(x->UniqueUnitId() + ".Dead"), 1.0f, 2 * Frame());
  EXPECT_EQ(log_->At(y->UniqueUnitId() + ".Dead"), log_->At(x->UniqueUnitId() + ".Dead"));
  // Only the chests of the enemies that died here, in the order of the damage list. The drop list
  // also holds the one stolen earlier.
  EXPECT_EQ(d.Treasures(), (std::vector<int32_t>{1, 3}));
  // The collection (no effect templates here: logged, numbers still added) after both deaths,
  // then the whole battle's counts.
  const float collected = log_->At("Drops.SuperRare(1)");
  EXPECT_GE(collected, 1.5f);
  EXPECT_TRUE(Logged(InGameDropItemCountView::kMissingEffect));
  // Collecting the two chests alone would give one common item. The final count from {1, 3, 1}
  // gives two common and one super rare.
  EXPECT_EQ(counter_->Model()->CommonItemCount().Value(), 2);
  EXPECT_EQ(counter_->Model()->SuperRareItemCount().Value(), 1);
}

TEST_P(BattleHudTurnEnd, TheLastWaveFallenToACommandOnlyUpdatesTheDropCounter) {
  auto a = AddPlayer(1);
  AddEnemy(0);
  // The wave is wiped out and the record has no turn-end damage, so there is nothing for the unit
  // part to show.
  Turn(true);
  battle_.Settlement.DropList = {1, 1, 3};
  InGameTurnEndDirection d(Context(), battle_);
  EXPECT_FALSE(d.IsUpdateUnitEndTurnDirection());
  ASSERT_TRUE(PlayTurnEnd(d));
  EXPECT_EQ(log_->Count(a->UniqueUnitId() + ".SetMp(0)"), 0u);
  EXPECT_EQ(log_->Count(a->UniqueUnitId() + ".UpdateHp(1000)"), 0u);
  EXPECT_EQ(log_->Count("Hud." + std::string(InGameBehaviourBase::kUpdateBarrierDirectionOneByOne)), 0u);
  // Without the unit part there is no wait at all: the direction ends inside the call that starts
  // it.
  EXPECT_EQ(log_->At("End"), 0);
  EXPECT_EQ(counter_->Model()->CommonItemCount().Value(), 2);
  EXPECT_EQ(counter_->Model()->SuperRareItemCount().Value(), 1);
}

TEST_P(BattleHudTurnEnd, WhenTheUnitPartPlays) {
  // No decided turn, a wave not wiped out, an enemy hit, an earlier wave: the unit part plays;
  // the last wave won plays it only when a player took turn-end damage.
  auto a = AddPlayer(1);
  auto x = AddEnemy(0);
  struct Case {
    const char* name;
    bool decided, annihilation;
    int32_t wave;
    std::vector<InGameAbnormalDamageData> damage;
    bool expected;
  };
  // Each of the first five rows changes one fact of the last row, the only one where the unit part
  // is skipped, so a wrong answer points to a single condition.
  const Case cases[] = {
      {"no decided turn", false, true, 2, {}, true},
      {"wave not wiped out", true, false, 2, {}, true},
      {"an enemy took damage", true, true, 2, {{Abnormal::Poison, x, 1, false}}, true},
      {"an earlier wave", true, true, 1, {}, true},
      {"a player took damage", true, true, 2, {{Abnormal::Poison, a, 1, false}}, true},
      {"the last wave won", true, true, 2, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves just this case's turn in the battle. Its wave goes into the record while the battle
    // itself stays at wave 2, so the earlier wave is told from the record.
    battle_.Turns.clear();
    InGameDecidedTurn t;
    t.IsDecided = c.decided;
    t.Record = InGameTurnCommandResultData(c.wave, 2);
    t.Record.IsEnemyAnnihilation = c.annihilation;
    t.Record.AbnormalDamageList = c.damage;
    battle_.Turns.push_back(t);
    EXPECT_EQ(InGameTurnEndDirection(Context(), battle_).IsUpdateUnitEndTurnDirection(), c.expected);
  }
}

// Frame() and Dt() keep the tolerances and the steps in line with the rate, so the same checks
// hold at 60 and at 30.
INSTANTIATE_TEST_SUITE_P(Fps, BattleHudTurnEnd, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra::direction_testing
