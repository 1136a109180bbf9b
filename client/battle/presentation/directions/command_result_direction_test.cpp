/*
 * Plays battle command results through the command-result direction with recording doubles, then
 * checks which calls were made, in what order and at what time. A test creates units, gives each a
 * view and a slot with Show, fills a command result, wraps it with Make and runs it with Play;
 * afterwards it asks log_ for the time, index or count of an event. The log, the director, the HUD
 * and the context that points to them are shared fixture state, so a loop over cases has to renew
 * the ones it reads before the next play. Time bounds are written in terms of Frame(), because the
 * playing suites run at 60 and at 30 frames a second. Suites named Tables call helpers directly
 * and check the returned data without ticking frames.
 */
#include <gtest/gtest.h>

#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/testing/command_direction_test_world.h"
#include "client/battle/presentation/directions/install_command_result_direction.h"
#include "client/battle/presentation/directions/in_game_skill_name.h"
#include "engine/resources.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/skill_option.h"
#include "client/data/user/skill_models.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra::direction_testing {
namespace {

using Callback = ICommandResultDirection::Callback;

class BattlePresentationCommandResult : public DirectionWorld {
 protected:
  // The qualified call is needed: an unqualified Logged here would find this same method and
  // recurse without end. It looks for text in the fixture's log lines, which are apart from the
  // events recorded in log_.
  bool Logged(const std::string& text) const { return BattleMasterFixture::Logged(text); }
};

TEST_P(BattlePresentationCommandResult, AnAttackStartsAtOnceAndShowsItsResultFromTheHit) {
  auto player = Player(1);
  auto enemy = Enemy(2);
  Show(player, 0);
  Show(enemy, 1);
  auto r = Command(player, CommandMode::Attack, {enemy});
  // Two hits on one unit show as a single number, so the event expected below is Damage(120), from
  // 50 + 70.
  r->EffectResultList.push_back(Damage(enemy, {50, 70}));
  // An entry with an empty status list for the player, the unit whose Barrier(0) is expected after
  // the action.
  r->EffectResultList.back()->StatusTempDic.push_back({player, {}});
  auto d = Make(r);
  EXPECT_FALSE(d->IsChargeOrGuardDirection());
  ASSERT_TRUE(Play(d));

  const float f = Frame();
  EXPECT_EQ(log_->At("Callback(0)"), 0);
  EXPECT_EQ(log_->At("Director.PlayPlayerAttack"), 0) << "no abnormal damage: the action starts in the first frame";
  // Both events fall at time 0, so their times cannot tell the order; their places in the log can.
  EXPECT_LT(log_->IndexOf("Callback(1)"), log_->IndexOf("Director.PlayPlayerAttack"));
  // The gauges move at the hit (0.4 s into the 1 s timeline), not at its end.
  const float hit = log_->At("Director.Hit");
  EXPECT_NEAR(hit, 0.4f, f);
  // The result may show in the frame of the hit or in the next one, which makes the window one
  // frame wide.
  EXPECT_GE(log_->At(enemy->UniqueUnitId() + ".Damage(120)"), hit);
  EXPECT_LE(log_->At(enemy->UniqueUnitId() + ".Damage(120)"), hit + f);
  // The end-of-command part waits for the action: the barrier and the command text after the end.
  const float end = log_->At("Director.TimelineEnd");
  EXPECT_NEAR(end, 1.0f, f);
  EXPECT_GE(log_->At(player->UniqueUnitId() + ".Barrier(0)"), end);
  EXPECT_GE(log_->At(player->UniqueUnitId() + ".CommandTextColor(off)"), end);
  // The last callback has to be the last event of the log, so nothing may still be shown once the
  // command has reported its end.
  EXPECT_EQ(log_->IndexOf("Callback(2)"), log_->Events().size() - 1);

  ASSERT_EQ(director_->Played.size(), 1u);
  const auto& data = director_->Played[0];
  // These are the slots given to Show, 0 and 1, not the unit ids 1 and 2; the ids differ from the
  // slots so that a mix-up of the two fails here.
  EXPECT_EQ(data.UseUnitIndex(), 0);
  EXPECT_EQ(data.UseUnitSideType(), Presentation::UnitSideType::Player);
  EXPECT_EQ(data.TargetUnitIndexList(), std::vector<int32_t>{1});
  EXPECT_EQ(data.TargetUnitSideType(), Presentation::UnitSideType::Enemy);
  // Compares the pointers: the director has to be given the very result that was played, not a
  // copy of it.
  EXPECT_EQ(data.OneCommandResultData(), r);
}

// A provocation flies a trail from each enemy taking part in the direction to each of its
// targets, with the command's result; an enemy left out of the direction sends none, and an
// effect of another kind none at all.
TEST_P(BattlePresentationCommandResult, AProvocationFliesATrailFromEachEnemyInTheDirection) {
  // The master rows go in before InstallBattleMaster, and that call comes before
  // SkillOption::Active looks the effects up. Manage id 77 leads to a provocation and 78 to a
  // refresh, the effect of another kind that must draw no trail.
  AddAdvantage(battle_testing::AdvantageId(7), static_cast<int32_t>(SkillEnum::AdvantageType::Provocation), 3);
  AddDetail({77, 7001, battle_testing::AdvantageId(7), 300});
  AddAdvantage(battle_testing::AdvantageId(8), static_cast<int32_t>(SkillEnum::AdvantageType::Refresh), 3);
  AddDetail({78, 7002, battle_testing::AdvantageId(8), 300});
  InstallBattleMaster();
  auto player = Player(1);
  auto a = Enemy(1), b = Enemy(2);
  Show(player, 0);
  Show(a, 0);
  auto* left = Show(b, 1);
  ASSERT_NE(left->DirectionState(), nullptr);
  // This unit stays in the result's enemy list below, so the flag alone is what keeps it from
  // sending a trail.
  left->DirectionState()->IsPlayDirection = false;
  auto r = Command(player, CommandMode::Attack, {a});
  r->EnemyUnitList = {a, b};
  for (int32_t manage : {77, 78}) {
    auto e = std::make_shared<InGameOneEffectResultData>();
    e->Option = SkillOption::Active(manage, 1);
    // Stops the test when the master lookup fails. Without an effect parameter the effect would
    // have no kind, and a count of zero trails would then pass for the wrong reason.
    ASSERT_TRUE(e->Option->EffectParameter()) << manage;
    e->TargetUnitList.push_back(std::make_shared<TargetUnitData>(player));
    r->EffectResultList.push_back(e);
  }
  ASSERT_TRUE(Play(Make(r)));
  const std::string trail = player->UniqueUnitId() + ".Provoked(";
  // Two enemies and two effects give four possible trails; one is left, from the enemy that takes
  // part and for the provocation.
  EXPECT_EQ(log_->Count(trail + a->UniqueUnitId() + ")"), 1u) << "one trail for the one provocation";
  EXPECT_EQ(log_->Count(trail + b->UniqueUnitId() + ")"), 0u) << "an enemy out of the direction sends none";
  EXPECT_GE(log_->At(trail + a->UniqueUnitId() + ")"), log_->At("Director.Hit")) << "with the result, at the hit";
}

TEST_P(BattlePresentationCommandResult, WithoutAHitTheResultShowsWhenTheActionEnds) {
  // A negative time makes the director double send no hit, so the end of the timeline is what has
  // to release the result.
  director_->HitSeconds = -1;
  auto enemy = Enemy(1);
  auto player = Player(1);
  Show(enemy, 0);
  Show(player, 2);
  auto r = Command(enemy, CommandMode::Attack, {player});
  r->EffectResultList.push_back(Damage(player, {80}));
  ASSERT_TRUE(Play(Make(r)));
  EXPECT_EQ(log_->At("Director.PlayEnemyAttack"), 0);
  EXPECT_GE(log_->At(player->UniqueUnitId() + ".Damage(80)"), log_->At("Director.TimelineEnd"));
  // An enemy's command leaves the command text alone.
  EXPECT_EQ(log_->Count(enemy->UniqueUnitId() + ".CommandTextColor(off)"), 0u);
}

TEST_P(BattlePresentationCommandResult, AbnormalDamageBeforeTheActionHoldsIt) {
  struct Case {
    SkillEnum::AbnormalType type;
    float number;  // when the damage number shows
  };
  for (Case c : {Case{SkillEnum::AbnormalType::Frozen, 0.55f}, Case{SkillEnum::AbnormalType::Poison, 0.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The director and the HUD are bound to the log given at construction. Replacing the log alone
    // would leave them writing to the previous case's log, so they are made anew and the context
    // is pointed at them before the play.
    log_ = std::make_shared<EventLog>();
    director_ = std::make_shared<TimedDirector>(log_, runner_);
    context_.Director = director_;
    hud_ = std::make_shared<NotingHud>(log_);
    context_.Hud = hud_;
    auto player = Player(1);
    auto enemy = Enemy(1);
    Show(player, 0);
    Show(enemy, 0);
    auto r = Command(player, CommandMode::Attack, {enemy});
    r->AbnormalDamageList.push_back({c.type, player, 30, false});
    ASSERT_TRUE(Play(Make(r)));
    const std::string id = player->UniqueUnitId();
    // The abnormal effect itself comes at 0 for both kinds; for frozen damage just the number and
    // the motion are delayed.
    EXPECT_EQ(log_->At(id + ".Abnormal(" + std::to_string(static_cast<int>(c.type)) + ",turnEnd)"), 0);
    EXPECT_NEAR(log_->At(id + ".DamageValue(30)"), c.number, Frame());
    EXPECT_NEAR(log_->At(id + ".DamageOnly(30)"), c.number, Frame());
    // The damage motion comes at 0.616 s for frozen damage; the action only after the entry.
    const float start = log_->At("Director.PlayPlayerAttack");
    EXPECT_GE(start, c.type == SkillEnum::AbnormalType::Frozen ? 0.616f : 0.0f);
    // At 60 frames a second the frozen case may start up to 0.616 + 4/60, about 0.683 s. The extra
    // 1e-3 absorbs the rounding of summed frame times.
    EXPECT_LE(start, (c.type == SkillEnum::AbnormalType::Frozen ? 0.616f : 0.0f) + 4 * Frame() +
                         1e-3f);  // the wait ends on a frame, then three frames of hand-over
  }
}

TEST_P(BattlePresentationCommandResult, AbnormalDamagesOfOneUnitFollowEachOtherAndOfTwoUnitsRunTogether) {
  auto player = Player(1);
  auto a = Enemy(1), b = Enemy(2);
  Show(player, 0);
  Show(a, 0);
  Show(b, 1);
  auto r = Command(player, CommandMode::Attack, {a});
  // Cancelling removes the attack, so the waits measured below come from the abnormal damages
  // alone.
  r->CancelData.IsCanceled = true;
  // The entries of one unit are split by an entry of the other, so the queue has to be kept per
  // unit; playing the list in plain order would delay the second unit.
  r->AbnormalDamageList = {{SkillEnum::AbnormalType::Frozen, a, 10, false},
                           {SkillEnum::AbnormalType::Frozen, b, 30, false},
                           {SkillEnum::AbnormalType::Frozen, a, 20, false}};
  ASSERT_TRUE(Play(Make(r)));
  // The unit's first number comes at 0.55 s and its motion ends the entry at 0.616 s. After the
  // 0.5 s gap the next entry starts at 1.116 s and shows its number 0.55 s later, at 1.666 s. The
  // two numbers therefore lie 1.116 s apart, which is the sum checked below less one frame.
  const float first = log_->At(a->UniqueUnitId() + ".DamageOnly(10)");
  // Exact equality is meant: the first entries of the two units start in the same frame and have
  // the same delays.
  EXPECT_EQ(log_->At(b->UniqueUnitId() + ".DamageOnly(30)"), first);
  // The second entry of the unit starts 0.5 s after the first has ended (its motion at 0.616 s).
  EXPECT_GE(log_->At(a->UniqueUnitId() + ".DamageOnly(20)") - first, 0.616f - 0.55f + 0.5f + 0.55f - Frame());
  EXPECT_EQ(log_->Count("Director.PlayPlayerAttack"), 0u) << "a cancelled command shows no action";
}

TEST_P(BattlePresentationCommandResult, ChargeAndGuardStartApartWithinTheirDelay) {
  auto p1 = Player(1), p2 = Player(2);
  Show(p1, 0);
  Show(p2, 1);
  auto charge = Make(Command(p1, CommandMode::Charge));
  auto guard = Make(Command(p2, CommandMode::Guard));
  // Known before the direction plays: the battle starts them together without waiting.
  EXPECT_TRUE(charge->IsChargeOrGuardDirection());
  EXPECT_TRUE(guard->IsChargeOrGuardDirection());
  // The count is taken before the play and compared after it. A start delay drawn from the rules'
  // random generator would shift the sequence that later battle rolls use, so the presentation has
  // to get its delay elsewhere. Without an instance there is nothing to compare and the check is
  // skipped.
  const int32_t draws = InGameRandomSingleton::Instance() ? InGameRandomSingleton::Instance()->CurrentCallCount() : 0;
  // Started by hand instead of through Play, because the two directions have to run side by side.
  // The log is started first so that its times count from the moment both coroutines begin.
  log_->Start();
  engine::Coroutine a = runner_->StartCoroutine(charge->PlayEnumerator({}));
  engine::Coroutine b = runner_->StartCoroutine(guard->PlayEnumerator({}));
  // The limit of 100 ticks keeps a direction that does not end from hanging the test.
  for (int i = 0; i < 100 && (a.IsRunning() || b.IsRunning()); ++i) world_->Tick(Dt());
  const float c = log_->At(p1->UniqueUnitId() + ".Charge"), g = log_->At(p2->UniqueUnitId() + ".Guard");
  for (float t : {c, g}) {
    // The lower bound makes sure the event took place; the upper one allows the longest delay plus
    // the frame in which it is noticed.
    EXPECT_GE(t, 0);
    EXPECT_LE(t, CommandResultDirection::ChargeDirectionEndInterval + Frame());
  }
  // Charge and guard are shown by the unit itself, so no cinema data may reach the director.
  EXPECT_EQ(director_->Played.size(), 0u);
  if (InGameRandomSingleton::Instance()) {
    EXPECT_EQ(InGameRandomSingleton::Instance()->CurrentCallCount(), draws);
  }
}

TEST_P(BattlePresentationCommandResult, DeathsRisingsAndDrops) {
  auto player = Player(1);
  // The second argument picks the unit's drop box: 1 wooden, 2 silver, 3 golden, the same numbers
  // as in the steal notices further down.
  auto wooden = Enemy(1, 1), golden = Enemy(2, 3), guarded = Enemy(3, 2);
  Show(player, 0);
  auto* w = Show(wooden, 0);
  Show(golden, 1);
  Show(guarded, 2);
  // One death is made longer than the others, so that waiting for a unit's own death can be told
  // from waiting for the group.
  w->DeadSeconds = 0.8f;
  // The same buff goes on a unit that dies and on the one that survives: the checks at the end
  // want it gone from the first and kept on the second.
  for (const auto& e : {wooden, guarded})
    e->StatusDataGroup.StatusDataList.push_back(
        std::make_shared<UnitStatusData>(UnitStatusType::Buff, 100, 1.0f, 3, -1, 0, 100, 0, 0));
  wooden->ElementCharge(SkillEnum::ElementChargeKind::Flame, 2);
  auto r = Command(player, CommandMode::Attack, {wooden, golden, guarded});
  // The third argument reports the target as dead, for the guarded unit too; what keeps that unit
  // standing is its guts entry below.
  r->EffectResultList = {Damage(wooden, {900}, true), Damage(golden, {900}, true), Damage(guarded, {900}, true)};
  // Guts wins over reraise.
  r->ReraiseUnitList.emplace_back(guarded, 100, 0, std::vector<UnitStatusPtr>{});
  r->GatsUnitList.emplace_back(guarded, 1, 0, std::vector<UnitStatusPtr>{});
  ASSERT_TRUE(Play(Make(r)));

  EXPECT_EQ(log_->Count(guarded->UniqueUnitId() + ".Gats(1)"), 1u);
  EXPECT_EQ(log_->Count(guarded->UniqueUnitId() + ".Reraise(100)"), 0u);
  EXPECT_EQ(log_->Count(guarded->UniqueUnitId() + ".Return"), 0u);
  // One count of the boxes of those that died; the guts unit's box stays.
  EXPECT_EQ(log_->Count("Hud." + CommandDirectionNames::CollectDropItemsName(1, 0, 1)), 1u);
  // This would be the count with the silver box of the surviving unit included; the right one is
  // one wooden, no silver and one golden.
  EXPECT_EQ(log_->Count("Hud.DropItemCount.Collect(1,1,1)"), 0u);
  // Back to their places only after the deaths (the longest 0.8 s) have ended.
  EXPECT_GE(log_->At(wooden->UniqueUnitId() + ".Return"), log_->At(wooden->UniqueUnitId() + ".Dead.End"));
  // Measured against the other unit's death on purpose: a unit whose own death is over still waits
  // for the longest one.
  EXPECT_GE(log_->At(golden->UniqueUnitId() + ".Return"), log_->At(wooden->UniqueUnitId() + ".Dead.End"));
  // The deaths' battle writes: statuses cancelled and charge reset, for the dead only.
  EXPECT_TRUE(wooden->StatusDataGroup.StatusDataList.empty());
  EXPECT_FALSE(wooden->IsElementCharging());
  EXPECT_EQ(guarded->StatusDataGroup.StatusDataList.size(), 1u);
}

TEST_P(BattlePresentationCommandResult, ALastKillByAbnormalDamageOnlyOnTheLastWave) {
  struct Case {
    bool lastWave, boss, guts;
    const char* expected;  // none: no last kill
  };
  // The first two cases differ in the boss flag, which picks the kind of last kill. The third is
  // not on the last wave, and in the fourth the enemy survives through guts, so neither of these
  // shows a last kill.
  for (Case c : {Case{true, false, false, "Director.LastKill(normal)"}, Case{true, true, false, "Director.LastKill(boss)"},
                 Case{false, false, false, nullptr}, Case{true, false, true, nullptr}}) {
    SCOPED_TRACE(::testing::Message() << c.lastWave << c.boss << c.guts);
    log_ = std::make_shared<EventLog>();
    director_ = std::make_shared<TimedDirector>(log_, runner_);
    context_.Director = director_;
    // The progress is set before the direction is made, because the direction is asked for its
    // last-kill answer before it plays.
    progress_.IsLastWave = c.lastWave;
    progress_.IsExistBoss = c.boss;
    auto player = Player(1);
    auto enemy = Enemy(1);
    Show(player, 0);
    Show(enemy, 0);
    // The acting enemy is the one that dies: the poison takes it before its own attack, so the
    // command is cancelled and the damage entry is marked deadly.
    auto r = Command(enemy, CommandMode::Attack, {player});
    r->CancelData.IsCanceled = true;
    r->IsBeforeCommandDeadOrKnockedOutAlly = true;
    r->AbnormalDamageList.push_back({SkillEnum::AbnormalType::Poison, enemy, 900, true});
    if (c.guts) r->GatsUnitList.emplace_back(enemy, 1, 0, std::vector<UnitStatusPtr>{});
    auto d = Make(r);
    // The answer comes from the direction and not from the result's field of the same name, which
    // stays false as checked at the end of the loop.
    EXPECT_EQ(d->IsEnemyLastKillAbnormalDamage(), c.expected != nullptr);
    ASSERT_TRUE(Play(d));
    if (c.expected)
      EXPECT_EQ(log_->Count(c.expected), 1u);
    else
      EXPECT_EQ(log_->Count("Director.LastKill(normal)") + log_->Count("Director.LastKill(boss)"), 0u);
    // The turn record is read, never written.
    EXPECT_FALSE(r->IsEnemyLastKillAbnormalDamage);
  }
}

TEST_P(BattlePresentationCommandResult, StatusGroupsPlayTogetherAndInTheOrderTheirKindFirstOccurs) {
  auto player = Player(1);
  auto a = Enemy(1), b = Enemy(2);
  Show(player, 0);
  Show(a, 0);
  Show(b, 1);
  auto r = Command(player, CommandMode::Attack, {a, b});
  auto e = Damage(a, {10});
  // Builds one status entry; the kind and the id vary between the calls and the other values are
  // the same for all of them.
  auto added = [](const UnitPtr& target, UnitStatusType type, int32_t id) {
    AddedStatusData s;
    s.Target = target;
    s.UnitStatusData = std::make_shared<UnitStatusData>(type, id, 1.0f, 3, -1, 0, 100, 0, 0);
    return s;
  };
  // With the entry appended below, the list reads debuff, buff (avoided), debuff, buff. Played in
  // list order the two debuffs would come apart; grouped by kind they share one start and the buff
  // of the first unit follows.
  e->StatusList = {added(a, UnitStatusType::Debuff, 100), added(b, UnitStatusType::Buff, 101),
                   added(b, UnitStatusType::Debuff, 100)};
  e->StatusList[1].IsAvoided = true;  // an avoided status shows nothing
  e->StatusList.push_back(added(a, UnitStatusType::Buff, 102));
  r->EffectResultList.push_back(e);
  ASSERT_TRUE(Play(Make(r)));
  using M = InGameTextEffectParamTable::TextMaterialType;
  // The log names a status text by its material, so the event names are built from the same table
  // the direction uses.
  const std::string debuff = InGameTextEffectParamTable::MaterialName(M::Debuff),
                    buff = InGameTextEffectParamTable::MaterialName(M::Buff);
  const float da = log_->At(a->UniqueUnitId() + ".Text(" + debuff + ")"),
              db = log_->At(b->UniqueUnitId() + ".Text(" + debuff + ")");
  const float ba = log_->At(a->UniqueUnitId() + ".Text(" + buff + ")");
  // Checked before the equality below, which could otherwise hold for two texts that were not
  // shown at all.
  ASSERT_GE(da, 0);
  EXPECT_EQ(da, db) << "one kind's statuses play together";
  // The second group starts 0.3 s after the first; one frame is allowed for the waits ending on
  // frame borders.
  EXPECT_GE(ba, da + 0.3f - Frame()) << "the next kind's group follows the first";
  EXPECT_EQ(log_->Count(b->UniqueUnitId() + ".Text(" + buff + ")"), 0u);
  // The status part starts after the hit.
  EXPECT_GE(da, log_->At("Director.Hit"));
}

// The counts a status shows follow the hits as they are shown: two hits on a damage cut of three
// uses, both already spent by the rules (one left), take the shown count from 3 down by one hit;
// the second stops there, as an active entry's shown count never runs below its count plus one.
TEST_P(BattlePresentationCommandResult, ShownHitsSpendTheShownUsesOfADamageCut) {
  auto player = Player(1);
  auto enemy = Enemy(2);
  Show(player, 0);
  Show(enemy, 1);
  const auto cutId = static_cast<int32_t>(SkillEnum::AdvantageType::DamageCutAll);
  enemy->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Advantage, cutId, 0.5f, 3, 3, 0, 100, 0, 0));
  // Spends two of the three uses in the rules: EffectCount goes from 3 to 1 while the shown count
  // stays at 3, the state in which a command's hits reach the display.
  for (int i = 0; i < 2; ++i) enemy->StatusDataGroup.ElapseCount(UnitStatusType::Advantage, cutId);
  // Refers to the unit's own entry and not to a copy, so the checks after the play see what the
  // shown hits wrote.
  const UnitStatusData& held = *enemy->StatusDataGroup.AdvantageList().front();
  ASSERT_EQ(held.DetailDataList.front().EffectCount, 1);
  ASSERT_EQ(held.DetailDataList.front().EffectDisplayCount, 3) << "the rules spend the uses, the display not yet";
  auto r = Command(player, CommandMode::Attack, {enemy});
  r->EffectResultList.push_back(Damage(enemy, {40, 30}));
  ASSERT_TRUE(Play(Make(r)));
  EXPECT_EQ(held.DetailDataList.front().EffectDisplayCount, 2);
  EXPECT_EQ(held.DetailDataList.front().EffectCount, 1);
}

TEST_P(BattlePresentationCommandResult, WhatCannotBePlayedEndsTheActionWithItsLines) {
  auto player = Player(1);
  auto enemy = Enemy(1);
  Show(player, 0);
  Show(enemy, 0);
  const std::string path = ResourcePathUtility::GetIngamePlayerAttackPlayableAssetPath(0);
  // The units of this test attack with weapon kind 0, so this is the one timeline path their
  // attack asks for.
  assets_->Missing = {path};
  auto r = Command(player, CommandMode::Attack, {enemy});
  r->EffectResultList.push_back(Damage(enemy, {5}));
  // Play has to succeed even though the timeline is missing: the failure ends the action, not the
  // command, and the later parts still run.
  ASSERT_TRUE(Play(Make(r)));
  EXPECT_TRUE(Logged("サーバーに通常攻撃演出タイムラインがありませんでした"));
  EXPECT_TRUE(Logged("武器種ID:0"));
  EXPECT_EQ(director_->Played.size(), 0u);
  EXPECT_EQ(log_->Count(enemy->UniqueUnitId() + ".Damage(5)"), 1u) << "the status gate opens when the action ends";

  assets_->Missing.clear();
  // The same path moves from Missing to Broken, which gives a different error: the lines now blame
  // the master row and name the variation and the attack range.
  assets_->Broken = {path};
  player->Unit()->VariationId = 104;  // the line names the variation, not the unit id (1)
  ASSERT_TRUE(Play(Make(Command(player, CommandMode::Attack, {enemy}))));
  EXPECT_TRUE(Logged("master_unitの指定されているものが不正です"));
  EXPECT_TRUE(Logged("VariationId:104 AttackRange:"));
  // The director has not been replaced since the start of the test, so this covers both failed
  // plays together.
  EXPECT_EQ(director_->Played.size(), 0u);

  // A command type without a direction: one error line, no action, the rest still shows.
  auto u = Command(player, CommandMode::Attack, {enemy});
  // The type is overwritten on a finished attack command, which leaves everything else valid; the
  // error line prints the type as its number, 3.
  u->CommandData->CommandType = CommandTypeEnum::Uncontrollable;
  u->EffectResultList.push_back(Damage(enemy, {6}));
  ASSERT_TRUE(Play(Make(u)));
  EXPECT_TRUE(Logged("[CommandResultDirection] command type 3 has no direction"));
  EXPECT_EQ(log_->Count(enemy->UniqueUnitId() + ".Damage(6)"), 1u);
}

TEST_P(BattlePresentationCommandResult, ASkillPlaysTheTimelineOfItsCameraWork) {
  struct Case {
    int32_t cameraWork;
    const char* call;
  };
  // Camera work 0 has no timeline of its own and plays the buff timeline, the same as 3.
  for (Case c : {Case{1, "Director.PlayShortSkillTimeline"}, Case{2, "Director.PlayLongSkillTimeline"},
                 Case{3, "Director.PlayBuffSkillTimeline"}, Case{0, "Director.PlayBuffSkillTimeline"}}) {
    SCOPED_TRACE(c.cameraWork);
    log_ = std::make_shared<EventLog>();
    director_ = std::make_shared<TimedDirector>(log_, runner_);
    context_.Director = director_;
    hud_ = std::make_shared<NotingHud>(log_);
    context_.Hud = hud_;
    auto player = Player(1);
    auto enemy = Enemy(1);
    Show(player, 0);
    Show(enemy, 0);
    auto model = std::make_shared<LudraActiveSkillModel>(7001, 1, 0, 0);
    model->SetCameraWork(c.cameraWork);
    // The direction id is kept different from the skill id 7001, so the path check below proves
    // which of the two selects the asset.
    model->SetSkillDirectionId(55);
    auto skill = std::make_shared<BattleSkill>(model);
    // Built by hand, since Command makes attack, charge and guard results, while a skill result
    // needs a BattleSkill in its command data.
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(player, skill, CommandTypeEnum::Skill);
    r->CommandData->SetUsedCommandName("Flare");
    r->CommandData->SetUsedCommandRuby("ふれあ");
    SetUser(*r, player);
    r->TargetUnitList.push_back(std::make_shared<TargetUnitData>(enemy));
    ASSERT_TRUE(Play(Make(r)));
    EXPECT_EQ(log_->Count(c.call), 1u);
    EXPECT_EQ(assets_->Asked.back(), ResourcePathUtility::GetIngamePlayerSkillPlayableAssetPath(55));
    // The banner gets the skill's reading with its name.
    EXPECT_EQ(log_->Count("Hud." + CommandDirectionNames::ShowSkillNameName("Flare", "ふれあ")), 1u);
    // Both events can fall close together, so their order in the log is compared and not their
    // times.
    EXPECT_LT(log_->IndexOf("Director.TimelineEnd"),
              log_->IndexOf(std::string("Hud.") + CommandDirectionNames::kFaderHideImmediate))
        << "the fader is reset once the skill has ended";
  }
}

// An enemy's skill speaks with the effect type of its own skill, or of the skill its AI judged;
// an AI that judged a plain action says nothing.
TEST_P(BattlePresentationCommandResult, AnEnemySkillSpeaksWithTheEffectTypeOfTheSkillItUses) {
  // Skill 7101 lowers a stat (a debuff), skill 7102 heals.
  AddDebuff(battle_testing::DebuffId(71), 150, 2, 1);
  AddDetail({71, 7101, battle_testing::DebuffId(71), 100});
  actives.push_back({{"skill_id", "7101"}, {"name", "Hex"}});
  // The parameter id is the link: the detail row on the next line names 200'000'071 for skill
  // 7102, which is how that skill gets its recovery effect.
  recovers.push_back({{"parameter_id", "200000071"}, {"kind", "100"}, {"target_id", "0"}, {"target", "0"}, {"range", "0"}});
  AddDetail({72, 7102, 200'000'071, 300});
  actives.push_back({{"skill_id", "7102"}, {"name", "Mend"}});
  InstallBattleMaster();
  // The camera work is set to 2, the long skill timeline of the test above.
  auto skillOf = [](int32_t id) {
    auto model = std::make_shared<LudraActiveSkillModel>(id, 1, 0, 0);
    model->SetCameraWork(2);
    return std::make_shared<BattleSkill>(model);
  };
  auto aiRow = [](int32_t actionId) {
    auto row = std::make_shared<MasterEnemyAi>();
    row->action_id = actionId;
    return std::shared_ptr<const MasterEnemyAi>(row);
  };
  enum class Ai { None, Skill, Plain };
  struct Case {
    Ai ai;
    int expectedType;    // -1: no voice
    bool burst = false;  // the command's element burst is skill 7102
  };
  // In turn: the enemy's own skill 7101 gives the debuff type; a skill judged by the AI, 7102,
  // replaces it and gives the recovery type; a judged plain action silences the voice; an element
  // burst with 7102 wins over the enemy's own skill and gives the recovery type again.
  for (Case c : {Case{Ai::None, static_cast<int>(SkillEnum::EffectParamType::Debuff)},
                 Case{Ai::Skill, static_cast<int>(SkillEnum::EffectParamType::Recover)}, Case{Ai::Plain, -1},
                 Case{Ai::None, static_cast<int>(SkillEnum::EffectParamType::Recover), true}}) {
    // Gives each case its own number: 0, 10 and 20 for the three kinds of judgement, and 1 for the
    // burst case, which shares its kind with the first.
    SCOPED_TRACE(static_cast<int>(c.ai) * 10 + c.burst);
    std::vector<std::vector<int32_t>> voices;
    // The recorder belongs to one pass of the loop, so the callback is set again for each case
    // before anything is played.
    context_.PlaySkillCutInVoice = [&voices](int32_t type, int32_t character, int32_t voice) {
      voices.push_back({type, character, voice});
    };
    auto player = Player(1);
    auto enemy = Enemy(1);
    Show(player, 0);
    Show(enemy, 0);
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(enemy, skillOf(7101), CommandTypeEnum::Skill);
    if (c.ai != Ai::None) {
      EnemyAiGroupModel::JudgeData judged;
      // The action id decides: 10000001 stands for a skill and 1 for a plain action. SkillData is
      // filled in for both, so the plain case fails if the direction looks at the skill without
      // checking the action.
      judged.Ai = std::make_shared<EnemyAiDataModel>(aiRow(c.ai == Ai::Skill ? 10000001 : 1));
      judged.Ai->SkillData = skillOf(7102);
      r->CommandData->AiJudgeData = judged;
    }
    if (c.burst) r->ElementBurstEffectiveSkill = skillOf(7102);
    SetUser(*r, enemy);
    r->TargetUnitList.push_back(std::make_shared<TargetUnitData>(player));
    ASSERT_TRUE(Play(Make(r)));
    if (c.expectedType < 0) {
      EXPECT_TRUE(voices.empty());
    } else {
      // Comparing the whole list also proves that the voice was asked for exactly once.
      EXPECT_EQ(voices, (std::vector<std::vector<int32_t>>{{c.expectedType, 31, 2}})) << "with the enemy's character and voice";
    }
  }
}

// Two frame rates, so that a wait counted in frames where seconds are meant breaks one of the
// runs.
INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationCommandResult, ::testing::Values(60, 30));

// ---- tables, no frames ----

class BattlePresentationCommandResultTables : public DirectionWorld {};

TEST_P(BattlePresentationCommandResultTables, TimelineGroupsAreMutedByChargeLevelAndBonusCount) {
  auto player = Player(1);
  auto timeline = std::make_shared<engine::TimelineAsset>();
  std::map<std::string, engine::TrackAsset*> tracks;
  // The set mixes both sides, two charge levels, two bonus groups and a plain group, so that
  // muting too much shows as clearly as muting too little.
  for (const std::string group : {"PlayerElementChargeLv1", "PlayerElementChargeLv2", "EnemyElementChargeLv1", "Player1_Bonus1",
                                  "Player1_Bonus2", "Player1"}) {
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName(group);
    auto t = std::make_shared<engine::TrackAsset>();
    t->SetName(group + "/track");
    // The map holds plain pointers; the group owns the track and the timeline owns the group, so
    // they stay valid while the timeline lives. The mute state is read on the child track, not on
    // the group.
    tracks[group] = t.get();
    g->AddChild(t);
    timeline->AddRootTrack(g);
  }
  // Muted beforehand so that the first pass can show both things: a result without charge or bonus
  // mutes nothing and also unmutes nothing.
  tracks["EnemyElementChargeLv1"]->SetMuted(true);
  auto r = Command(player, CommandMode::Attack);
  CommandResultDirection::SetupElementChargeTimelineIfNeeded(r, timeline.get());
  CommandResultDirection::SetupBonusedAttackTimelineIfNeeded(r, timeline.get());
  for (const auto& [name, t] : tracks) EXPECT_EQ(t->muted(), name == "EnemyElementChargeLv1") << name << ": nothing to choose";

  // The charge selects the player's Lv2 group and the attack count of 2 selects Player1_Bonus2;
  // their siblings are muted. The plain group Player1 matches neither pattern and stays audible,
  // and the enemy's group keeps the mute it had.
  r->ElementCharge = ElementChargeData{SkillEnum::ElementChargeKind::Flame, 1, 2};
  r->LottedAttackCount = 2;
  CommandResultDirection::SetupElementChargeTimelineIfNeeded(r, timeline.get());
  CommandResultDirection::SetupBonusedAttackTimelineIfNeeded(r, timeline.get());
  const std::map<std::string, bool> muted{{"PlayerElementChargeLv1", true}, {"PlayerElementChargeLv2", false},
                                          {"EnemyElementChargeLv1", true},  {"Player1_Bonus1", true},
                                          {"Player1_Bonus2", false},        {"Player1", false}};
  for (const auto& [name, m] : muted) EXPECT_EQ(tracks[name]->muted(), m) << name;
}

TEST_P(BattlePresentationCommandResultTables, DamageIsSummedPerUnitInFirstSeenOrder) {
  auto a = Enemy(1), b = Enemy(2);
  Show(a, 0);
  Show(b, 1);
  // Makes one hit; the parameters are the parts of the detail that the summing reads.
  auto hit = [](int64_t damage, int32_t stages, bool critical, bool weak, Element element, bool curse) {
    auto d = std::make_shared<OneDamageDetailData>();
    d->Damage = damage;
    d->MultiStageCount = stages;
    d->IsCritical = critical;
    d->IsWeakMainElement = weak;
    d->WeakElement = element;
    d->IsCurse = curse;
    return HitDamageData{d, nullptr};
  };
  auto e1 = std::make_shared<InGameOneEffectResultData>();
  // The second enemy is listed first, so it has to come first in the sums: the order is that of
  // first appearance, not that of ids or slots.
  e1->DamageUnitDataList = {
      {b, {hit(10, 1, false, false, Element::Flame, false)}},
      {a, {hit(100, 2, true, false, Element::Water, false), hit(50, 1, false, true, Element::Flame, false)}}};
  auto e2 = std::make_shared<InGameOneEffectResultData>();
  // The second effect adds to units already seen. The empty hit list must neither create a new sum
  // nor add an element.
  e2->DamageUnitDataList = {{a, {hit(7, 0, false, false, Element::Wind, true)}}, {b, {}}};
  auto sums = CommandResultDirection::CalcDamageResult({e1, e2});
  ASSERT_EQ(sums.size(), 2u);
  // The sums are keyed by the unit's presenter, which is why the units are shown first even though
  // nothing is played.
  EXPECT_EQ(sums[0].first, b->Character3dInGame());
  EXPECT_EQ(sums[0].second.Damage, 10);
  EXPECT_EQ(sums[0].second.Elements, std::vector<Element>{Element::Flame});  // the empty entry adds none
  // Traced for this unit: damage 100 + 50 + 7 = 157 and stages 2 + 1 + 0 = 3. A flag is set as
  // soon as one hit has it. Elements are taken once per effect from its first hit, so Water and
  // Wind are listed and the Flame of the second hit is not.
  const auto& s = sums[1].second;
  EXPECT_EQ(s.Damage, 157);
  EXPECT_EQ(s.MultiStageCount, 3);
  EXPECT_TRUE(s.IsCritical);
  EXPECT_TRUE(s.IsWeakMainElement);
  EXPECT_TRUE(s.IsCurse);
  EXPECT_EQ(s.Elements, (std::vector<Element>{Element::Water, Element::Wind}));
}

TEST_P(BattlePresentationCommandResultTables, StealNoticesAndAbnormalTimes) {
  EXPECT_EQ(CommandResultDirection::GetStealSuccessKey(1), CommandDirectionNames::kStealSuccessWoodenKey);
  EXPECT_EQ(CommandResultDirection::GetStealSuccessKey(2), CommandDirectionNames::kStealSuccessSilverKey);
  EXPECT_EQ(CommandResultDirection::GetStealSuccessKey(3), CommandDirectionNames::kStealSuccessGoldenKey);
  // Box numbers outside 1 to 3 have no notice and give an empty string, here 0 for the key and 4
  // for the text.
  EXPECT_EQ(CommandResultDirection::GetStealSuccessKey(0), "");
  EXPECT_EQ(CommandResultDirection::GetStealSuccessText(4), "");
  const auto frozen = CommandResultDirection::SetAbnormalDamageEffectStartTime(SkillEnum::AbnormalType::Frozen);
  EXPECT_EQ(frozen.AbnormalDirection, 0);
  EXPECT_FLOAT_EQ(frozen.DamageMotion, 0.616f);
  EXPECT_FLOAT_EQ(frozen.DamageText, 0.55f);
  EXPECT_EQ(frozen.AbnormalAnimation, 0);
  const auto poison = CommandResultDirection::SetAbnormalDamageEffectStartTime(SkillEnum::AbnormalType::Poison);
  EXPECT_EQ(poison.DamageMotion + poison.DamageText, 0);
  // The name has to end in a number after _Bonus; the next two lines show that a missing number
  // and trailing letters are both refused.
  EXPECT_TRUE(CommandDirectionNames::IsBonusAttackGroupName("Enemy2_Bonus12"));
  EXPECT_FALSE(CommandDirectionNames::IsBonusAttackGroupName("Enemy2_Bonus"));
  EXPECT_FALSE(CommandDirectionNames::IsBonusAttackGroupName("Enemy2_Bonus1x"));
}

// One frame rate is enough, as these tests tick no frames and a second run would repeat the same
// checks.
INSTANTIATE_TEST_SUITE_P(Tables, BattlePresentationCommandResultTables, ::testing::Values(60));

}  // namespace
}  // namespace Ludra::direction_testing

namespace Ludra::direction_testing {
namespace {

class BattlePresentationCinemaData : public DirectionWorld {};

// Checks the data handed to the director for an attack on two enemies: the unit's own default
// attack type, not the number of targets, decides between a single-target and an all-target side.
TEST_P(BattlePresentationCinemaData, ANormalAttackTargetsOneOrAllByTheUnitsAttackType) {
  struct Case {
    int32_t defaultAttackType;
    Presentation::UnitSideType expected;
  };
  for (Case c : {Case{0, Presentation::UnitSideType::Enemy}, Case{1, Presentation::UnitSideType::EnemyAll}}) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 9;
    m->Hp = 100;
    m->DefaultAttackType = c.defaultAttackType;
    // Created directly from the model, so that the default attack type can be chosen for each
    // case.
    auto player = PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
    auto a = Enemy(1), b = Enemy(2);
    Show(player, 3);
    Show(a, 2);
    Show(b, 0);
    // The targets are given as b, then a, which sit in slots 0 and 2. The index list {0, 2} and
    // the presenter list follow that same order, so an index and a presenter at the same place
    // belong to one unit.
    auto r = Command(player, CommandMode::Attack, {b, a});
    auto data = CommandDirectionUtility::CreateCinemaData(r, *director_, UnitSide::Player);
    EXPECT_EQ(data->UseUnitIndex(), 3);
    EXPECT_EQ(data->UseUnitSideType(), Presentation::UnitSideType::Player);
    EXPECT_EQ(data->TargetUnitSideType(), c.expected);
    EXPECT_EQ(data->TargetUnitIndexList(), (std::vector<int32_t>{0, 2}));
    ASSERT_EQ(data->TargetCharacter3dInGameBasePresenterList().size(), 2u);
    EXPECT_EQ(data->TargetCharacter3dInGameBasePresenterList()[0], b->Character3dInGame());
    EXPECT_EQ(data->OneCommandResultData(), r);
    EXPECT_TRUE(data->IsFaceEachOtherSkillDirection());
    EXPECT_FALSE(data->IsBarrierEffectDirection());
  }
}

// The command still names the covered unit as its target; the active protection redirects the aim.
// The protector's slot 3 is the one target left, and the covered unit's slot 1 is kept apart as
// ProtecteeIndex.
TEST_P(BattlePresentationCinemaData, AProtectedAttackAimsAtTheProtectorOnly) {
  auto enemy = Enemy(1);
  auto covered = Player(1), protector = Player(2);
  Show(enemy, 0);
  Show(covered, 1);
  Show(protector, 3);
  auto r = Command(enemy, CommandMode::Attack, {covered});
  r->ProtectionInfo.ProtectionActive = true;
  r->ProtectionInfo.Protector = std::make_shared<TargetUnitData>(protector);
  r->ProtectionInfo.Protectee = std::make_shared<TargetUnitData>(covered);
  auto data = CommandDirectionUtility::CreateCinemaData(r, *director_, UnitSide::Enemy);
  EXPECT_EQ(data->UseUnitIndex(), 0);
  EXPECT_EQ(data->UseUnitSideType(), Presentation::UnitSideType::Enemy);
  EXPECT_EQ(data->TargetUnitSideType(), Presentation::UnitSideType::Player);
  EXPECT_EQ(data->TargetUnitIndexList(), std::vector<int32_t>{3});
  EXPECT_EQ(data->ProtecteeIndex, 1);
  ASSERT_EQ(data->TargetCharacter3dInGameBasePresenterList().size(), 1u);
  EXPECT_EQ(data->TargetCharacter3dInGameBasePresenterList()[0], protector->Character3dInGame());
}

TEST_P(BattlePresentationCinemaData, TheSeamDirectorReadsThePresentersPlace) {
  auto player = Player(1);
  auto enemy = Enemy(1);
  auto* p = Show(player, 0);
  auto* e = Show(enemy, 0);
  // Set to values other than the slot 0 given to Show, so the answers below can come from the
  // presenter and from nowhere else.
  p->OrderIndex = 2;
  e->OrderIndex = 1;
  auto seam = MakeSeamCommandDirector(nullptr);
  EXPECT_EQ(seam->GetCharacterOrderIndex(p, UnitSide::Player), 2);
  EXPECT_EQ(seam->GetCharacterOrderIndex(e, UnitSide::Enemy), 1);
  EXPECT_EQ(seam->GetCharacterOrderIndex(e, UnitSide::Player), -1) << "not on that side";
  // A missing presenter is answered with -1 like one on the wrong side, so a caller has a single
  // value to test for.
  EXPECT_EQ(seam->GetCharacterOrderIndex(nullptr, UnitSide::Player), -1);
}

INSTANTIATE_TEST_SUITE_P(Tables, BattlePresentationCinemaData, ::testing::Values(60));

}  // namespace
}  // namespace Ludra::direction_testing

namespace Ludra::direction_testing {
namespace {

class BattlePresentationCommandResultOverdrive : public DirectionWorld {
 protected:
  // Builds the result of an overdrive by the player on one enemy. The SP spent is written to the
  // player model, as the cut-in reads the charge from there and CutIn expects 150.
  CommandResultPtr Overdrive(const std::shared_ptr<PlayerBattleDataModel>& player,
                             const std::shared_ptr<EnemyBattleDataModel>& enemy) {
    auto skill = std::make_shared<BattleSkill>(std::make_shared<LudraActiveSkillModel>(7001, 1, 0, 0));
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(player, skill, CommandTypeEnum::Overdrive);
    // The rules took 150 SP for the overdrive: the cut-in shows that charge.
    player->LastConsumptionSP = 150;
    SetUser(*r, player);
    r->TargetUnitList.push_back(std::make_shared<TargetUnitData>(enemy));
    // One unit hit by two effects: one total number with the summed damage.
    r->EffectResultList = {Damage(enemy, {60}), Damage(enemy, {40})};
    return r;
  }
  // The cut-in's name: the overdrive, the charge spent and the acting unit.
  static std::string CutIn(const std::shared_ptr<PlayerBattleDataModel>& player) {
    return "Hud.OverdriveCutIn(7001,150," + player->UniqueUnitId() + ")";
  }
  // Filled by the SetPlayingOverDriveEffect callback; a member, so it outlives the loop body that
  // installs the callback and has to be cleared for each case.
  std::vector<std::string> playing_;
};

// The co-op stamp panel: noted as it goes and comes back.
class NotingStamps : public InGameStampPresenter {
 public:
  explicit NotingStamps(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  void Initialize() override {}
  // The steps returned are empty, so the panel takes up no time and the tests can judge it by its
  // place in the log alone.
  engine::Steps ShowEnumerator(float seconds) override {
    log_->Note("Stamp.Show(" + std::to_string(static_cast<int>(seconds)) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps HideEnumerator(float seconds) override {
    log_->Note("Stamp.Hide(" + std::to_string(static_cast<int>(seconds)) + ")");
    return engine::Steps::Empty();
  }
  std::shared_ptr<InGameStamp> CreateStamp(const UnitPtr&, int32_t, std::function<void()>) override { return nullptr; }

 private:
  std::shared_ptr<EventLog> log_;
};

TEST_P(BattlePresentationCommandResultOverdrive, TheCutInOnlyPathFadesInThenShowsTheSummedHits) {
  // Co-op mode selects the path without a timeline: the cut-in, a fade-in and then the summed
  // hits.
  progress_.IsMultiMode = true;
  context_.Stamp = std::make_shared<NotingStamps>(log_);
  context_.FadeViewUnitUi = [this](bool isFadeIn, float seconds) {
    log_->Note(isFadeIn ? "UnitUi(in)" : "UnitUi(out)");
    EXPECT_EQ(seconds, 0.2f);
    return engine::Steps::Empty();
  };
  auto player = Player(1);
  auto enemy = Enemy(1);
  Show(player, 0);
  Show(enemy, 0);
  ASSERT_TRUE(Play(Make(Overdrive(player, enemy))));
  // The two effects of 60 and 40 on the same enemy are added up to one total of 100, shown once.
  const std::string total = enemy->UniqueUnitId() + ".TotalDamage(100)";
  EXPECT_EQ(log_->Count(total), 1u);
  EXPECT_LT(log_->IndexOf(CutIn(player)), log_->IndexOf("Hud.OverdriveCutIn.End"));
  EXPECT_LT(log_->IndexOf("Hud.OverdriveCutIn.End"), log_->IndexOf("Hud." + CommandDirectionNames::FaderFadeInName(0.5f)));
  EXPECT_LT(log_->IndexOf("Hud.Fader.FadeIn(0.5)"), log_->IndexOf(total));
  EXPECT_EQ(log_->Count("Director.PreLoad(ok)"), 0u);
  // Looks through the requested assets, because the missing preload event alone would not show
  // whether the timeline had been asked for.
  EXPECT_TRUE(std::find(assets_->Asked.begin(), assets_->Asked.end(),
                        ResourcePathUtility::GetIngameOverdrivePlayableAssetPath(7001)) == assets_->Asked.end())
      << "co-op never loads the overdrive timeline";
  // The shown SP goes to 0 once, as the overdrive has used up the charge.
  EXPECT_EQ(log_->Count(player->UniqueUnitId() + ".SetSp(0)"), 1u);
  // The units' UI goes as the cut-in comes and is back before the hit effects; the user's own
  // barrier stops once the others' barriers show their statuses.
  EXPECT_LT(log_->IndexOf("UnitUi(out)"), log_->IndexOf(CutIn(player)));
  EXPECT_LT(log_->IndexOf("Hud.Fader.FadeIn(0.5)"), log_->IndexOf("UnitUi(in)"));
  EXPECT_LT(log_->IndexOf("UnitUi(in)"), log_->IndexOf(total));
  EXPECT_EQ(log_->Count(player->UniqueUnitId() + ".StopBarrier(restart)"), 1u);
  EXPECT_LT(log_->IndexOf(CutIn(player)), log_->IndexOf(player->UniqueUnitId() + ".StopBarrier(restart)"));
  // A co-op battle's stamp panel goes with the HUD at once and is back before the hits.
  EXPECT_EQ(log_->Count("Stamp.Hide(0)"), 1u);
  EXPECT_LT(log_->IndexOf("Stamp.Hide(0)"), log_->IndexOf(CutIn(player)));
  EXPECT_EQ(log_->Count("Stamp.Show(0)"), 1u);
  EXPECT_LT(log_->IndexOf("Hud.Fader.FadeIn(0.5)"), log_->IndexOf("Stamp.Show(0)"));
  EXPECT_LT(log_->IndexOf("Stamp.Show(0)"), log_->IndexOf(total));
  // So does the rest of the HUD: every part over 0 s.
  for (const char* part : {"WaveTurnCounter", "BattleLog", "BattleMenu", "DropItemCounter"}) {
    EXPECT_LT(log_->IndexOf(std::string("Hud.") + part + ".FadeOut(0)"), log_->IndexOf(CutIn(player))) << part;
    EXPECT_LT(log_->IndexOf(std::string("Hud.") + part + ".FadeIn(0)"), log_->IndexOf(total)) << part;
  }
  EXPECT_LT(log_->IndexOf("Hud.Units.FadeOutGauges(0)"), log_->IndexOf(CutIn(player)));
  EXPECT_LT(log_->IndexOf("Hud.Units.FadeInGauges(0)"), log_->IndexOf(total));
  // The status part follows the hit effects; the command ends after the 1 s pause.
  EXPECT_GE(log_->At(enemy->UniqueUnitId() + ".Damage(60)"), log_->At(total));
  EXPECT_GE(log_->At("Callback(2)"), log_->At(total) + CommandResultDirection::OverdriveEndWaitSeconds - Frame());
}

// Runs the solo path with a preload that works and with one that fails. After a failure the
// direction falls back to the fade-in, so the summed hits still have a way to be shown.
TEST_P(BattlePresentationCommandResultOverdrive, TheTimelinePlaysAfterTheCutInAndItsPreLoad) {
  for (bool preloadOk : {true, false}) {
    SCOPED_TRACE(preloadOk);
    log_ = std::make_shared<EventLog>();
    director_ = std::make_shared<TimedDirector>(log_, runner_);
    director_->PreloadOk = preloadOk;
    context_.Director = director_;
    hud_ = std::make_shared<NotingHud>(log_);
    context_.Hud = hud_;
    playing_.clear();
    context_.SetPlayingOverDriveEffect = [this](bool on) { playing_.push_back(on ? "on" : "off"); };
    // A panel is supplied although the battle is solo, so the zero count below tests the mode and
    // not the lack of a panel.
    context_.Stamp = std::make_shared<NotingStamps>(log_);
    auto player = Player(1);
    auto enemy = Enemy(1);
    Show(player, 0);
    Show(enemy, 0);
    ASSERT_TRUE(Play(Make(Overdrive(player, enemy))));
    EXPECT_LT(log_->IndexOf(CutIn(player)),
              log_->IndexOf(std::string("Director.PreLoad(") + (preloadOk ? "ok" : "failed") + ")"));
    EXPECT_EQ(log_->Count("Director.PlayOverdriveTimeline"), preloadOk ? 1u : 0u);
    EXPECT_EQ(log_->Count("Hud.Fader.FadeIn(0.5)"), preloadOk ? 0u : 1u);
    EXPECT_EQ(log_->Count("Hud.OverdriveCutIn.End"), 1u);
    // The end signal is sent in both cases. After a failed preload it comes without a start, so
    // whoever listens has to accept an "off" on its own.
    EXPECT_EQ(playing_, preloadOk ? (std::vector<std::string>{"on", "off"}) : std::vector<std::string>{"off"});
    // Whichever path is taken, the camera that was switched off has to be switched on again.
    EXPECT_LT(log_->IndexOf("Director.Camera(off)"), log_->IndexOf("Director.Camera(on)"));
    EXPECT_EQ(log_->Count("Stamp.Hide(0)") + log_->Count("Stamp.Show(0)"), 0u) << "a solo battle has no stamps";
    if (preloadOk) {
      EXPECT_LT(log_->IndexOf("Director.TimelineEnd"), log_->IndexOf(enemy->UniqueUnitId() + ".TotalDamage(100)"));
    }
  }
}

TEST_P(BattlePresentationCommandResultOverdrive, WipingOutTheLastWavePlaysTheLastKillInsteadOfThePause) {
  progress_.IsMultiMode = true;
  // The wave just played equals the quest's last wave; together with the annihilation mark below
  // this makes it the last kill, and the boss flag picks the boss version.
  progress_.PrevTurnWave = progress_.QuestMaxWave = 2;
  progress_.IsBossWave = true;
  auto player = Player(1);
  auto enemy = Enemy(1);
  Show(player, 0);
  Show(enemy, 0);
  auto r = Overdrive(player, enemy);
  // The death is attached to the last effect, so the enemy has taken both hits by then.
  r->EffectResultList.back()->DeadUnitList.push_back(enemy);
  r->AnnihilationInfo = InGameOneCommandResultData::AnnihilationInfoType::EnemyAnnihilation;
  ASSERT_TRUE(Play(Make(r)));
  EXPECT_EQ(log_->Count("Director.LastKill(boss)"), 1u);
  EXPECT_GE(log_->At("Director.LastKill(boss)"), log_->At(enemy->UniqueUnitId() + ".TotalDamage(100)"));
}

// The hit effects shake the camera once per damaged unit; a healed ally thanks with its own
// voice, the overdrive's user only shows its number.
TEST_P(BattlePresentationCommandResultOverdrive, HitsShakeTheCameraPerUnitAndHealedAlliesButNotTheUserSpeak) {
  progress_.IsMultiMode = true;
  std::vector<std::vector<int32_t>> voices;
  context_.PlayVoiceType = [&voices](VoiceDefine::TypePrefix prefix, int32_t character, int32_t voice) {
    voices.push_back({static_cast<int32_t>(prefix), character, voice});
  };
  auto player = Player(1);
  auto ally = Player(2);
  // The ally and the user get different character and voice numbers, so the recorded call tells
  // which of them spoke.
  ally->Unit()->CharacterId = 204;
  ally->Unit()->VoiceType = 3;
  player->Unit()->CharacterId = 101;
  player->Unit()->VoiceType = 1;
  auto enemy = Enemy(1);
  auto other = Enemy(2);
  Show(player, 0);
  Show(ally, 1);
  Show(enemy, 0);
  Show(other, 1);
  // The helper already gives the first enemy two effects; the one added next hits another enemy,
  // which makes three damage effects on two units.
  auto r = Overdrive(player, enemy);
  r->EffectResultList.push_back(Damage(other, {25}));
  auto heals = std::make_shared<InGameOneEffectResultData>();
  heals->HealUnitDataList.push_back({player, {30}, {}});
  heals->HealUnitDataList.push_back({ally, {20, 30}, {}});
  r->EffectResultList.push_back(heals);
  ASSERT_TRUE(Play(Make(r)));
  EXPECT_EQ(log_->Count("Director.CameraEffect(0)"), 2u) << "enemy (hit twice) and other: one shake each";
  // The list must hold this one call: the ally's recovery voice, with no entry for the user
  // although it was healed too.
  EXPECT_EQ(voices,
            (std::vector<std::vector<int32_t>>{{static_cast<int32_t>(VoiceDefine::TypePrefix::Ingame_Recover_01), 204, 3}}));
  EXPECT_EQ(log_->Count(player->UniqueUnitId() + ".HealText(30)"), 1u);
  // The two heals of the ally, 20 and 30, are shown as one number.
  EXPECT_EQ(log_->Count(ally->UniqueUnitId() + ".HealText(50)"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationCommandResultOverdrive, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra::direction_testing

namespace Ludra::direction_testing {
namespace {

class BattlePresentationCommandResultSkillName : public DirectionWorld {
 protected:
  // Makes a banner ready for use. The template has to be registered before it can be instantiated
  // by its path, and Initialize leaves the banner hidden. The pointer is borrowed from the game
  // object that holds the component.
  InGameSkillNamePresenter* MakeBanner() {
    RegisterInGameSkillNameTemplate();
    auto* p = engine::InstantiateTemplate(InGameSkillNameTemplate::TemplatePath)->GetComponent<InGameSkillNamePresenter>();
    p->Initialize();
    return p;
  }
};

TEST_P(BattlePresentationCommandResultSkillName, ANameWithoutRubyIsCentredAndWithRubySitsLower) {
  auto* banner = MakeBanner();
  InGameSkillNameView* view = banner->_view.get();
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  EXPECT_EQ(view->_canvasGroup->alpha(), 0);
  // Without a reading the name stays on the centre line at 0 and the ruby object is switched off;
  // with one the name moves down by 9 to make room above it.
  view->RepositionText("");
  EXPECT_EQ(view->_nameText->transform()->localPosition().y, 0);
  EXPECT_FALSE(view->_rubyText->gameObject()->activeSelf());
  view->RepositionText("ふれあ");
  EXPECT_EQ(view->_nameText->transform()->localPosition().y, -9);
  EXPECT_TRUE(view->_rubyText->gameObject()->activeSelf());
}

TEST_P(BattlePresentationCommandResultSkillName, ASecondNameCutsTheFirstShortAndShowsForItsFullTime) {
  auto* banner = MakeBanner();
  InGameSkillNameView* view = banner->_view.get();
  log_->Start();
  engine::Coroutine first = runner_->StartCoroutine(banner->ShowEnumerator("Flare", ""));
  world_->Tick(Dt());
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(view->_canvasGroup->alpha(), 1) << "visible at once";
  EXPECT_EQ(view->_nameText->text(), "Flare");
  while (engine::Time::time() < 1.0f) world_->Tick(Dt());
  // Started while the first banner is still up, at about 1 s, so two callers compete for the same
  // view.
  engine::Coroutine second = runner_->StartCoroutine(banner->ShowEnumerator("Blizzard", "ぶりざど"));
  const float secondStart = engine::Time::time();
  world_->Tick(Dt());
  EXPECT_FALSE(first.IsRunning()) << "the first caller ends when its banner is cut off";
  EXPECT_EQ(view->_nameText->text(), "Blizzard");
  while (second.IsRunning() && engine::Time::time() < 10) world_->Tick(Dt());
  // Measured from the second call. If the first banner's timer were still running it would hide
  // the second name about a second early, and the lower bound would fail.
  const float shown = engine::Time::time() - secondStart;
  EXPECT_GE(shown, InGameSkillNameView::ShowSeconds);
  // Up to four frames are allowed for the waits and the hand-over between the steps.
  EXPECT_LE(shown, InGameSkillNameView::ShowSeconds + 4 * Frame());
  EXPECT_EQ(view->_canvasGroup->alpha(), 0);
  EXPECT_FALSE(banner->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationCommandResultSkillName, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra::direction_testing

namespace Ludra::direction_testing {
namespace {

// The trail of a provocation: noted with the unit it comes from.
class NotingProvocation : public IUnitProvocationEffect {
 public:
  NotingProvocation(std::shared_ptr<EventLog> log, std::string owner) : log_(std::move(log)), owner_(std::move(owner)) {}
  // This is a plain function and not a coroutine, so the note is made at the moment of the call
  // and the empty steps add no time. The transform's object name identifies the sending enemy; the
  // tests expect it to be the unit's unique id.
  engine::Steps StartAnimationEnumerator(engine::Transform* from, Character3dParts*) override {
    log_->Note(owner_ + ".Provoked(" + (from ? from->gameObject()->name() : std::string("none")) + ")");
    return engine::Steps::Empty();
  }

 private:
  std::shared_ptr<EventLog> log_;
  std::string owner_;
};

class BattlePresentationCommandResultProvocation : public DirectionWorld {
 protected:
  static constexpr int32_t kProvocationManage = 9301;
  // The rows are added before the base SetUp, so they are in place when the fixture prepares its
  // master data and the test does not have to install it again.
  void SetUp() override {
    AddAdvantage(battle_testing::AdvantageId(1), static_cast<int32_t>(SkillEnum::AdvantageType::Provocation), 3);
    AddDetail({kProvocationManage, 93, battle_testing::AdvantageId(1), 0});
    DirectionWorld::SetUp();
  }
};

TEST_P(BattlePresentationCommandResultProvocation, AProvocationDrawsATrailFromEachEnemyOfTheResultToTheProvoker) {
  auto player = Player(1);
  auto first = Enemy(1);
  auto second = Enemy(2);
  auto other = Enemy(3);
  // The trail belongs to the view of the unit that provokes, so the recording effect is put on the
  // player and labelled with the player's id.
  Show(player, 0)->ProvocationEffectPresenter = std::make_shared<NotingProvocation>(log_, player->UniqueUnitId());
  Show(first, 0);
  Show(second, 1);
  Show(other, 2);
  auto r = Command(player, CommandMode::Attack, {first});
  // The third enemy is on the field but left out of this list, which shows that the senders come
  // from the result and not from the units on display.
  r->EnemyUnitList = {first, second};
  auto provocation = std::make_shared<InGameOneEffectResultData>();
  provocation->Option = SkillOption::Active(kProvocationManage, 1);
  // Fails early if the master rows did not resolve; without an effect parameter the effect could
  // not be recognised as a provocation.
  ASSERT_TRUE(provocation->Option && provocation->Option->EffectParameter());
  provocation->TargetUnitList.push_back(std::make_shared<TargetUnitData>(player));
  r->EffectResultList = {Damage(first, {10}), provocation};
  ASSERT_TRUE(Play(Make(r)));
  const auto trail = [&](const std::shared_ptr<EnemyBattleDataModel>& from) {
    return player->UniqueUnitId() + ".Provoked(" + from->UniqueUnitId() + ")";
  };
  EXPECT_EQ(log_->Count(trail(first)), 1u);
  EXPECT_EQ(log_->Count(trail(second)), 1u);
  EXPECT_EQ(log_->Count(trail(other)), 0u) << "only the result's enemies";
  // Side by side, with the result's status part after the hit.
  EXPECT_EQ(log_->At(trail(first)), log_->At(trail(second)));
  EXPECT_GE(log_->At(trail(first)), log_->At("Director.Hit"));
}

INSTANTIATE_TEST_SUITE_P(Fps, BattlePresentationCommandResultProvocation, ::testing::Values(60, 30));

}  // namespace
}  // namespace Ludra::direction_testing
