/*
 * Runs whole battle commands through the calculator on small made-up master tables and checks what
 * comes back: hits, covers, cancellations, MP paid and deaths. The fixtures queue table rows,
 * install them, then seed the shared generator and reset the calculator; units and commands are
 * built after that. A command is joined with both sides' unit lists into a result object, which
 * the calculator fills in, while the units' HP, MP and statuses change in place. Other tests look
 * at what surrounds that path, such as the automatic choice of a command, a partner's messages,
 * status texts and presenters.
 */
#include <gtest/gtest.h>

#include <climits>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/core/log/localization.h"
#include "client/battle/rules/testing/battle_master.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using Calc = BattleCommandCalculator;

// Skills 11 to 13 deal damage, 14 and 15 heal. A skill is spread over three rows: the active row
// gives its name and cost, the detail row ties it to a parameter row and a value, and the
// parameter row says whom it reaches. A new skill needs all three, queued before
// InstallBattleMaster.
class BattleRulesCommand : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // The maximum counts all hits of the skill, the plain ones included: 2 hits with a maximum of
    // 5 can gain three more.
    auto damage = [this](int32_t id, int32_t target, int32_t range, int32_t hits, int32_t maxBonus, int32_t bonusRate) {
      damages.push_back({{"parameter_id", S(id)},
                         {"target_id", "0"},
                         {"target", S(target)},
                         {"range", S(range)},
                         {"genre", "1"},
                         {"hit_rate", "10000"},
                         {"hit_number", S(hits)},
                         {"max_bonus_hit_number", S(maxBonus)},
                         {"bonus_hit_rate", S(bonusRate)}});
    };
    damage(1, 1, 0, 2, 5, 10000);  // skill 11: always every bonus hit
    damage(2, 1, 0, 2, 5, 0);      // skill 12: never
    damage(3, 3, 0, 1, 0, 0);      // skill 13: a buddy-target hit
    // A detail lists its own id, the skill, the parameter row and the value, so {4, 14,
    // 200'000'001, 50} gives skill 14 the first heal row with a value of 50.
    AddDetail({1, 11, 1, 100});
    AddDetail({2, 12, 2, 100});
    AddDetail({3, 13, 3, 100});
    // The two heal rows differ in their range alone: 0 reaches one ally, 1 reaches all of them.
    // The automatic choice of a command tells the skills apart by this.
    recovers.push_back({{"parameter_id", "200000001"}, {"kind", "100"}, {"target_id", "2"}, {"target", "0"}, {"range", "0"}});
    recovers.push_back({{"parameter_id", "200000002"}, {"kind", "100"}, {"target_id", "2"}, {"target", "0"}, {"range", "1"}});
    AddDetail({4, 14, 200'000'001, 50});
    AddDetail({5, 15, 200'000'002, 50});
    for (int32_t s : {11, 12, 13, 14, 15})
      actives.push_back({{"skill_id", S(s)}, {"name", "S" + S(s)}, {"cost", s == 13 ? "4" : "2"}});
    actives.push_back({{"skill_id", "10000011"}, {"name", "AI"}, {"cost", "0"}});  // an AI's skill action
    AddDetail({6, 10000011, 1, 100});
    // The enemy holds the buddy-target skill 13 so that a test with a lone enemy has a skill that
    // can find no target.
    extra.push_back(
        TableOf<MasterEnemy>({PlainEnemyRow({{"hate_threshold", "1000"}, {"skill_1", "13"}, {"skill_1_turn", "1"}})}));
    // AI group 5: a skill action, an attack, and a skill action naming no skill (dropped).
    extra.push_back(TableOf<MasterEnemyAi>({{{"id", "1"}, {"group_id", "5"}, {"action_id", "10000011"}, {"percentage", "-1"}},
                                            {{"id", "2"}, {"group_id", "5"}, {"action_id", "9000"}, {"percentage", "-1"}},
                                            {{"id", "3"}, {"group_id", "5"}, {"action_id", "10000099"}, {"percentage", "-1"}}}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
    InGameRandomSingleton::Instance()->SetUp(5);
    Calc::ResetForBattle();
  }
  // The unit has 1000 HP and starts with 10 MP, the number from which the cost checks below count.
  std::shared_ptr<PlayerBattleDataModel> Player(int32_t id, std::vector<int32_t> skills = {}) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    m->Offense = 500;
    m->Defense = 300;
    m->Speed = 100;
    m->HateLimit = 100;
    for (int32_t s : skills) m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(id, s, 1, 0, 0));
    return PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
  }
  std::shared_ptr<EnemyBattleDataModel> Enemy(const UnitList& players, int32_t position = 1) {
    return EnemyBattleDataModel::Create({1, 1, position, 0, 0}, players, 1, false);
  }
  // The acting unit's side goes first: for an enemy's command the enemies are the own list and the
  // players the other one. Swapped lists would turn allies and foes around for target selection.
  static CommandResultPtr Run(const CommandPtr& c, const UnitList& own, const UnitList& other) {
    return Calc::CalcCommandResult(InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, own, other));
  }
};

TEST_F(BattleRulesCommand, BonusHitsAreDrawnForEveryFurtherHit) {
  auto p = Player(1, {11, 12});
  UnitList players{p};
  auto e = Enemy(players);
  UnitList enemies{e};
  auto sure = Run(std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[0]), players, enemies);
  EXPECT_EQ(sure->LottedAttackCount, 5);
  EXPECT_EQ(sure->MaxBonusHitCount, 5);
  EXPECT_EQ(sure->EffectResultList[0]->DamageUnitDataList[0].DamageList.size(), 5u);
  // The five hits above have worn the enemy down, and HP carries over between commands. Full HP
  // lets the second skill meet the same target as the first.
  e->SetCurrentHp(e->HpLimit());
  // A bonus rate of 0 is no bonus hit at all: no draws, no drawn count, the two plain hits.
  auto never = Run(std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[1]), players, enemies);
  EXPECT_FALSE(never->LottedAttackCount);
  ASSERT_EQ(never->EffectResultList.size(), 1u);
  EXPECT_EQ(never->EffectResultList[0]->DamageUnitDataList[0].DamageList.size(), 2u);
  // 10 - 2 - 2 = 6: the bonus hits of the first skill add nothing to its cost.
  EXPECT_EQ(p->CurrentMp(), 6);  // two skills of cost 2
}

TEST_F(BattleRulesCommand, FrozenDamageBeforeASkillCancelsIt) {
  auto p = Player(1, {11});
  UnitList players{p};
  auto e = Enemy(players);
  UnitList enemies{e};
  p->StatusDataGroup.AddManualStatus(std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 240, 10000.0f, 3, 0, 0, 0, 0, 0));
  // The frozen damage comes before the cost and the effects. It kills the user here, so the
  // command stops with the reason Dead, its MP stays at 10 and no effect is recorded.
  auto r = Run(std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[0]), players, enemies);
  EXPECT_TRUE(r->CancelData.IsCanceled);
  EXPECT_EQ(r->CancelData.CancelReason, CancelReasonType::Dead);
  ASSERT_EQ(r->AbnormalDamageList.size(), 1u);
  EXPECT_TRUE(r->AbnormalDamageList[0].IsDeadByThisDamage);
  // The dead are gathered from the abnormal damage as well as from the effects; this result has no
  // effect that could have listed the unit.
  EXPECT_EQ(r->DeadUnitList(), (UnitList{p}));
  EXPECT_TRUE(r->EffectResultList.empty());
  EXPECT_EQ(p->CurrentMp(), 10);
}

TEST_F(BattleRulesCommand, AnEnemySkillWithoutTargetsBecomesANormalAttack) {
  auto p = Player(1);
  UnitList players{p};
  auto e = Enemy(players);
  UnitList enemies{e};
  // The buddy-target skill of a lone enemy finds no one.
  auto r = Run(std::make_shared<InGameCommandData>(e, e->LudraUnitActiveSkillDataList.at(0)), enemies, players);
  // The result's command now reads as a normal attack. Code that runs after the calculation has to
  // take type and mode from the result instead of relying on the skill it started with.
  EXPECT_EQ(r->CommandData->CommandType, CommandTypeEnum::Normal);
  EXPECT_EQ(r->CommandData->Mode, CommandMode::Attack);
  ASSERT_EQ(r->EffectResultList.size(), 1u);
  EXPECT_EQ(r->EffectResultList[0]->DamageUnitDataList.at(0).DamagedUnit, p);
  EXPECT_EQ(e->CurrentMp(), 10);  // no cost paid
}

TEST_F(BattleRulesCommand, CoverDrawsDecideTheProtector) {
  auto p = Player(1);
  UnitList players{p};
  auto target = Enemy(players, 1), guard = Enemy(players, 2);
  UnitList enemies{target, guard};
  // The rate counts in ten-thousandths: 10000 covers at every draw, 0 at none. A turn count of -1
  // keeps the status from running out by turns.
  auto protect = [](float rate) {
    return std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 340, rate, -1, -1, 0, 0, 0, 0);
  };
  guard->StatusDataGroup.AddManualStatus(protect(10000.0f));
  auto c = std::make_shared<InGameCommandData>(p, CommandMode::Attack);
  c->SelectedTargetBattleData = target;
  auto r = Run(c, players, enemies);
  ASSERT_TRUE(r->ProtectionInfo.ProtectionActive);
  EXPECT_EQ(r->ProtectionInfo.Protector->Target, guard);
  // A cover moves the damage but not the target list: TargetUnitList still names the chosen target
  // while DamagedUnit names the guard. Code that pairs the two has to allow for different units.
  EXPECT_EQ(r->EffectResultList[0]->DamageUnitDataList.at(0).DamagedUnit, guard);
  EXPECT_TRUE(r->TargetUnitList.at(0)->IsHit);  // a normal attack marks the listed target
  EXPECT_EQ(target->CurrentHp(), target->HpLimit());
  // The sure cover must be gone before the failing one is added, or it would go on protecting the
  // target.
  guard->StatusDataGroup.AllCancel();
  guard->StatusDataGroup.AddManualStatus(protect(0.0f));  // the only candidate, but its draw always fails
  for (int i = 0; i < 10; ++i) {
    // Each round gets its own command, because a calculation can leave a result's command changed,
    // as with the enemy skill that became an attack.
    auto again = std::make_shared<InGameCommandData>(p, CommandMode::Attack);
    again->SelectedTargetBattleData = target;
    EXPECT_FALSE(Run(again, players, enemies)->ProtectionInfo.ProtectionActive);
  }
}

TEST_F(BattleRulesCommand, AutoCommandPrefersHealsByTheNumberOfWoundedAllies) {
  auto healer = Player(1, {14, 15, 11});
  auto a = Player(2), b = Player(3);
  UnitList players{healer, a, b};
  auto e = Enemy(players);
  UnitList enemies{e};
  // The choice is made anew at each call from the units as they stand, so the HP and statuses set
  // between the calls steer it.
  auto pick = [&] { return InGameCommandData::CreatePlayerAutoCommand(healer, players, enemies); };
  auto c = pick();
  EXPECT_EQ(c->SkillData->Id(), 11);  // nobody wounded: the attack skill
  EXPECT_EQ(c->SelectedTargetBattleData, e);
  a->SetCurrentHp(400);
  c = pick();
  EXPECT_EQ(c->SkillData->Id(), 14);  // one wounded: the single heal, on the weakest
  EXPECT_EQ(c->SelectedTargetBattleData, a);
  b->SetCurrentHp(300);
  c = pick();
  EXPECT_EQ(c->SkillData->Id(), 15);  // two wounded: the heal of all
  // Even the heal of all carries one selected target, the ally with the lowest HP: 300 for b
  // against 400 for a.
  EXPECT_EQ(c->SelectedTargetBattleData, b);
  // The two wounded allies are still there, so the heal of all would be picked again if the seal
  // did not rule skills out.
  healer->StatusDataGroup.AddManualStatus(
      std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 205, 0.0f, 2, 0, 0, 0, 0, 0));
  c = pick();
  EXPECT_EQ(c->CommandType, CommandTypeEnum::Normal);  // sealed: a normal attack on the first living enemy
  EXPECT_EQ(c->SelectedTargetBattleData, e);
  EXPECT_EQ(c->TargetType(), SkillEnum::Target::Enemy);
}

TEST_F(BattleRulesCommand, AvailabilityTargetsAndStatusTexts) {
  auto p = Player(1, {13});
  UnitList players{p};
  auto e = Enemy(players);
  UnitList enemies{e};
  auto skill = std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[0]);
  EXPECT_TRUE(Calc::IsAvailableCommand(skill.get(), true));
  EXPECT_FALSE(Calc::IsAvailableCommand(skill.get(), false));  // its only option needs a buddy
  // 10 - 7 leaves 3 MP against a cost of 4. The next check passes true for the buddy again, so
  // that the MP alone refuses the skill.
  p->DownMp(7);
  EXPECT_FALSE(Calc::IsAvailableCommand(skill.get(), true));  // cost 4, MP 3
  auto attack = std::make_shared<InGameCommandData>(p, CommandMode::Attack);
  p->StatusDataGroup.AddManualStatus(std::make_shared<UnitStatusData>(UnitStatusType::Abnormal, 205, 0.0f, 2, 0, 0, 0, 0, 0));
  EXPECT_TRUE(Calc::IsAvailableCommand(attack.get(), false));  // a sealed unit may still attack
  auto result = InGameOneCommandResultData::ConvertToOneCommandResultData_New(attack, players, enemies);
  EXPECT_TRUE(Calc::ExistsCommandTarget(result.get(), nullptr));
  e->Damage(e->HpLimit());
  // The same result object finds no target any more: the units are looked at as they are now, not
  // as they were when the result was built.
  EXPECT_FALSE(Calc::ExistsCommandTarget(result.get(), nullptr));
  // Status texts: an active status for 3 turns shows 3; a counted one its count; an infinite one nothing.
  UnitStatusData turns(UnitStatusType::Buff, 100, 1, 3, 0, 0, 0, 0, 0),
      counted(UnitStatusType::Advantage, 300, 1, -1, 2, 0, 0, 0, 0);
  // In these constructors the fourth argument is the number of turns, with -1 for no end, and the
  // fifth the number of uses. The last two are the overlap count and the step count.
  EXPECT_EQ(Calc::GetUnitStatusTurnString(turns), "3");
  EXPECT_EQ(Calc::GetUnitStatusTurnString(counted), "2");
  EXPECT_TRUE(Calc::IsTurnInfinity(counted));
  EXPECT_FALSE(Calc::IsTurnInfinity(turns));
  UnitStatusData curse(UnitStatusType::Abnormal, 250, 1, -1, 4, 0, 0, 0, 0);
  EXPECT_EQ(Calc::GetUnitStatusTurnString(curse), "");
  // The curse puts its 4 in the centre text and leaves the turn text empty, while the counter
  // status puts its 2 in the turn text. Which text carries a count depends on the status, so both
  // have to be asked.
  EXPECT_EQ(Calc::GetUnitStatusCenterCountString(curse), "4");
  EXPECT_EQ(Calc::GetUnitStatusCenterCountString(turns), "");
  UnitStatusData overlapped(UnitStatusType::Advantage, 340, 1, 2, 0, 0, 0, 2, 3),
      stepped(UnitStatusType::Buff, 100, 1, 2, 0, 0, 0, 0, 3);
  EXPECT_EQ(Calc::GetUnitStatusOverrapCountString(&overlapped), "x2");  // the overlap count wins
  EXPECT_EQ(Calc::GetUnitStatusOverrapCountString(&stepped), "+3");
  EXPECT_EQ(Calc::GetUnitStatusOverrapCountString(&turns), "");
  EXPECT_EQ(Calc::GetUnitStatusOverrapCountString(nullptr), "");
}

TEST_F(BattleRulesCommand, IconNamesAndTutorialUnits) {
  EXPECT_EQ(Calc::GetRoleIconName(4), "icon_role_healer");
  EXPECT_EQ(Calc::GetGrayRoleIconName(0), "icon_role_none_gray");
  EXPECT_EQ(Calc::GetRoleIconName(5), "icon_role_{0}");  // an unknown role: the format itself
  EXPECT_EQ(Calc::GetGrayRoleIconName(-1), "icon_role_{0}_gray");
  auto p = Player(1, {11});
  const BattleSkill* skill = p->LudraUnitActiveSkillDataList[0].get();
  // The icon needs both the mode None and a skill. The two checks after this one take away one
  // condition each and get an empty name.
  EXPECT_EQ(Calc::GetCommandIconName(kCommandModeNone, skill),
            Calc::GetGrayRoleIconName(static_cast<int32_t>(skill->Model()->RoleType())));
  EXPECT_EQ(Calc::GetCommandIconName(CommandMode::Attack, skill), "");
  EXPECT_EQ(Calc::GetCommandIconName(kCommandModeNone, nullptr), "");
  TutorialUnitInfo t;
  t.UnitId = 7;
  t.Level = 12;
  t.Skill3Exp = 40;
  t.Skill5LimitBreak = 2;
  t.OverDriveLevel = 3;
  t.GetTime = 99;
  t.Sp = 50;
  // The numbers set above all differ, so a value copied into a neighbouring field would show.
  auto u = Calc::ConvertToUnitInfo(t);
  EXPECT_EQ(u.UnitId, 7);
  EXPECT_EQ(u.Level, 12);
  EXPECT_EQ(u.Skill3Exp, 40);
  EXPECT_EQ(u.Skill5LimitBreak, 2);
  EXPECT_EQ(u.OverDriveLevel, 3);
  EXPECT_EQ(u.GetTime, 99);
}

TEST_F(BattleRulesCommand, DisplayCountsRunDownInOneStep) {
  auto p = Player(1);
  auto& g = p->StatusDataGroup;
  g.AddManualStatus(std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 300, 0.0f, -1, 3, 0, 0, 0, 0));  // counter
  g.AddManualStatus(std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 701, 0.0f, -1, 3, 0, 0, 0, 0));  // physical cut
  g.AddManualStatus(std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 702, 0.0f, -1, 3, 0, 0, 0, 0));  // magic cut
  auto shown = [&g](int32_t id) { return g.First(UnitStatusType::Advantage, id)->DetailDataList[0].EffectDisplayCount; };
  auto hit = [](bool avoided) {
    // The genre stays at its default, which the physical cut answers to. The null in the pair
    // means the hit carries no counter record; the counter status is counted down for it all the
    // same.
    auto d = std::make_shared<OneDamageDetailData>();
    d->Damage = 10;
    d->IsAvoided = avoided;
    return HitDamageData{d, nullptr};
  };
  UnitDamageData data{p, {hit(false), hit(true), hit(false)}};
  auto steps = Calc::UpdateEffectDisplayCount(data);
  EXPECT_EQ(shown(300), 3);  // nothing before the first step
  ASSERT_TRUE(steps.MoveNext());
  // Two physical hits landed: two of the counter and of the physical cut; the avoided one and
  // the magic cut count nothing. The counts themselves stay.
  EXPECT_EQ(shown(300), 1);
  EXPECT_EQ(shown(701), 1);
  EXPECT_EQ(shown(702), 3);
  EXPECT_EQ(g.First(UnitStatusType::Advantage, 300)->DetailDataList[0].EffectCount, 3);
  // The first MoveNext counts all three hits and stops at the frame's wait, so the second one
  // finds nothing left to do.
  EXPECT_FALSE(steps.MoveNext());
}

TEST_F(BattleRulesCommand, CoopMessagesBecomeCommandsWithoutCost) {
  auto p = Player(1, {11});
  UnitList players{p};
  auto e = Enemy(players);
  IngameCmdPlayerParam skill;
  skill.CommandType = 1;
  skill.Mode = -1;
  skill.Id = 11;
  InGameCommandData c(p, e, skill);
  EXPECT_TRUE(c.IsOthersCommand);
  // The message's Id is looked up among the unit's own skills, and the command shares that object.
  // Skill 11 costs 2, yet Mp() is 0 because the command came from a partner.
  EXPECT_EQ(c.SkillData, p->LudraUnitActiveSkillDataList[0]);
  EXPECT_EQ(c.SelectedTargetBattleData, e);
  EXPECT_EQ(c.Mp(), 0);
  EXPECT_EQ(c.CommandName(), "S11");
  Localization::LoadTable("English", "Key,English\nBattle_Command_Guard,Guard\n");
  IngameCmdPlayerParam guardMessage;
  guardMessage.Mode = 2;
  InGameCommandData guard(p, nullptr, guardMessage);
  EXPECT_EQ(guard.Mode, CommandMode::Guard);
  EXPECT_EQ(guard.CommandName(), "Guard");  // the localised text, fixed when the command is made
  // The table outlives this test, so it is emptied again; tests that run later would otherwise
  // read the Guard text.
  Localization::LoadTable("English", "Key,English\n");
  EXPECT_EQ(guard.TargetType(), SkillEnum::Target::MySelf);
}

TEST_F(BattleRulesCommand, AnAiGroupNamesTheSkillsOfItsSkillActions) {
  EnemyAiGroupModel group(5);
  // The third row falls away because skill 10000099 is in no table. Action 9000 keeps its place in
  // the group but names no skill, so the skill lists below hold one entry, not two.
  ASSERT_EQ(group.aiList.size(), 2u);
  EXPECT_EQ(group.GetAiSkillIdList(), std::vector<int32_t>{10000011});
  auto skills = group.GetAiSkillModelList(1);
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(skills[0]->Id(), 10000011);
  EXPECT_EQ(skills[0]->Name(), "AI");
  // A group id without rows gives an empty group, not an error, so callers get empty lists.
  EXPECT_TRUE(EnemyAiGroupModel(6).GetAiSkillIdList().empty());
  EXPECT_TRUE(EnemyAiGroupModel(6).GetAiSkillModelList(1).empty());
}

TEST_F(BattleRulesCommand, TheSkillModelCastsOnlyToItsOwnType) {
  auto p = Player(1, {11});
  InGameCommandData skill(p, p->LudraUnitActiveSkillDataList[0]);
  // The cast asks for the exact type of the model. An ordinary dynamic cast would also succeed for
  // the base type, which is refused below.
  auto unitSkill = skill.GetCastSkillData<LudraUnitActiveSkillModel>();
  ASSERT_NE(unitSkill, nullptr);
  EXPECT_EQ(unitSkill, p->LudraUnitActiveSkillDataList[0]->Model());
  // Its base type and another kind are not its own type.
  EXPECT_EQ(skill.GetCastSkillData<LudraActiveSkillModel>(), nullptr);
  EXPECT_EQ(skill.GetCastSkillData<LudraPassiveSkillModel>(), nullptr);
  InGameCommandData attack(p, CommandMode::Attack);
  EXPECT_EQ(attack.GetCastSkillData<LudraUnitActiveSkillModel>(), nullptr);
}

namespace {
// A presenter with nothing behind it but its unit. It owns that unit, while the unit and the
// result refer back to it without owning it; that is why resetting the test's own pointer is
// enough to make it vanish. Owning references both ways would keep the pair alive for good.
class FakePlayer3d : public IPlayerCharacter3dInGamePresenter {
 public:
  explicit FakePlayer3d(UnitPtr u) : unit_(std::move(u)) {}
  UnitPtr BaseBattleDataModel() const override { return unit_; }

 private:
  UnitPtr unit_;
};
}  // namespace

TEST_F(BattleRulesCommand, CommandResultsKnowTheirPresenterLogLineAndAllies) {
  auto p = Player(1, {11});
  auto q = Player(2);
  UnitList players{p, q};
  auto e = Enemy(players);
  UnitList enemies{e};
  auto view = std::make_shared<FakePlayer3d>(p);
  p->SetCharacter3dInGame(view);
  auto r = InGameOneCommandResultData::ConvertToOneCommandResultData_New(
      std::make_shared<InGameCommandData>(p, CommandMode::Attack), view, nullptr, players, enemies);
  EXPECT_EQ(r->UsedUnit(), view);
  EXPECT_EQ(r->UsedUnitBattleModel(), p);
  EXPECT_EQ(p->Character3dInGame(), view);
  // The side's presenter view: a player presenter set on an enemy is no enemy presenter.
  EXPECT_EQ(p->Player3d(), view);
  EXPECT_EQ(q->Player3d(), nullptr);
  e->SetCharacter3dInGame(view);
  EXPECT_EQ(e->Enemy3d(), nullptr);
  EXPECT_EQ(e->Character3dTransform(), nullptr);
  e->SetCharacter3dInGame(nullptr);
  EXPECT_EQ(r->GetLogText(), "[Player] " + p->UnitName() + " : Normal Attack ;");
  // The partner stands: not the last one. Once it is down, the acting unit is alone.
  r->SetBeforeCommandDeadOrKnockedOutAlly();
  EXPECT_FALSE(r->IsBeforeCommandDeadOrKnockedOutAlly);
  q->Damage(q->CurrentHp());
  // The flag is a stored answer, so it has to be set again after the partner falls; a command must
  // set it before its own damage changes who stands.
  r->SetBeforeCommandDeadOrKnockedOutAlly();
  EXPECT_TRUE(r->IsBeforeCommandDeadOrKnockedOutAlly);
  // The presenter is the scene's: once it is gone the result names none, and the calculator
  // still finds the acting unit.
  view.reset();
  EXPECT_EQ(r->UsedUnit(), nullptr);
  EXPECT_EQ(r->UsedUnitBattleModel(), nullptr);
  // There are two ways to the acting unit. UsedUnitBattleModel goes through the presenter and is
  // lost with it; ActingUnit is not, so rules that must work without a scene need this one.
  EXPECT_EQ(r->ActingUnit(), p);
  auto skill = InGameOneCommandResultData::ConvertToOneCommandResultData_New(
      std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList[0]), players, enemies);
  EXPECT_EQ(skill->GetLogText(), "[Player] " + p->UnitName() + " : Skill S11 ;");
  EXPECT_FALSE(skill->IsSteal());
  // A command made from a unit alone, without mode or skill, is logged as Uncontrollable. The
  // enemy acts here, so the enemies are passed first.
  auto idle =
      InGameOneCommandResultData::ConvertToOneCommandResultData_New(std::make_shared<InGameCommandData>(e), enemies, players);
  EXPECT_EQ(idle->GetLogText(), "[Enemy] " + e->UnitName() + " : Uncontrollable ;");
  EXPECT_EQ(idle->UsedUnit(), nullptr);
}

TEST_F(BattleRulesCommand, TurnListsGatherTheCommandsAndRevivalsKeepTheirOwnStatuses) {
  auto p = Player(1);
  auto e = Enemy({p});
  auto first = std::make_shared<InGameOneCommandResultData>();
  auto second = std::make_shared<InGameOneCommandResultData>();
  first->EffectResultList.push_back(std::make_shared<InGameOneEffectResultData>());
  first->EffectResultList[0]->ReturnFromSealList.insert(p);
  first->EffectResultList[0]->StealDataList.push_back({1, 3, 7, true, false});
  second->EffectResultList.push_back(std::make_shared<InGameOneEffectResultData>());
  second->EffectResultList[0]->ReturnFromSealList.insert(e);
  second->EffectResultList[0]->ReturnFromUncontrollableList.insert(e);
  InGameTurnCommandResultData turn(2, 5);
  turn.OneCommandResultDataList = {first, second};
  // The turn merges the lists of its commands into one set, so a unit that returns in two commands
  // appears once.
  EXPECT_EQ(turn.ReturnFromSealList(), (std::set<UnitPtr>{p, e}));
  EXPECT_EQ(turn.ReturnFromUncontrollableList(), (std::set<UnitPtr>{e}));
  EXPECT_FALSE(turn.ChargeSuccessUnitList);
  ASSERT_TRUE(first->GetStealData());
  // PositionId is the second of the steal entry's five values. GetStealData looks through the
  // command's effects, and its result has to be tested first, since a command without a steal
  // gives none.
  EXPECT_EQ(first->GetStealData()->PositionId, 3);
  EXPECT_FALSE(second->GetStealData());

  p->Stun();
  // The record takes copies of the statuses as they are now. Were they shared, later changes to
  // the unit's stun would reach the record too.
  auto revived = InGameReraiseReturnData::Of(p);
  ASSERT_EQ(revived.ReturnStatus.size(), 1u);
  EXPECT_NE(revived.ReturnStatus[0], p->StatusDataGroup.StatusDataList[0]);  // a copy, not the unit's own
  p->ReleaseStun();
  EXPECT_EQ(revived.ReturnStatus.size(), 1u);
  EXPECT_EQ(revived.ReturnHp, p->CurrentHp());
  EXPECT_EQ(BuffDebuffLimitData(999).LimitValue(), 100);  // no such row
}

// A damage option aimed at its own user: it never brings the user below 1 HP unless its row
// says it may (target 4), and the user's own damage cut does not lower it.
class BattleRulesSelfDamage : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    auto damage = [this](int32_t id, int32_t target, int32_t calc) {
      damages.push_back({{"parameter_id", S(id)},
                         {"target_id", S(calc)},
                         {"target", S(target)},
                         {"range", "0"},
                         {"genre", "1"},
                         {"hit_rate", "10000"},
                         {"hit_number", "1"}});
    };
    damage(1, 2, 2);  // the user, an absolute amount
    damage(2, 4, 2);  // the user, who may fall
    damage(3, 2, 1);  // the user, a share of its current HP
    // Skills 31 to 34 share row 1 and differ in their amount, and 35 and 36 use the row that may
    // kill. The 10000 of skill 37 is a share in ten-thousandths, so it stands for the whole
    // current HP.
    const Detail details[] = {{31, 31, 1, 400},  {32, 32, 1, 1000}, {33, 33, 1, 5000}, {34, 34, 1, 10},
                              {35, 35, 2, 1000}, {36, 36, 2, 400},  {37, 37, 3, 10000}};
    for (const Detail& d : details) {
      AddDetail(d);
      actives.push_back({{"skill_id", S(d.skill)}, {"name", "S" + S(d.skill)}, {"cost", "1"}});
    }
    extra.push_back(TableOf<MasterEnemy>({PlainEnemyRow()}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    InstallBattleMaster();
    InGameRandomSingleton::Instance()->SetUp(11);
    Calc::ResetForBattle();
  }
};

TEST_F(BattleRulesSelfDamage, TheUserKeepsOneHpUnlessTheSkillMayKillIt) {
  struct Case {
    const char* name;
    int32_t skill;
    int64_t hpBefore;
    bool damageCut;
    int64_t hpAfter;
    bool dead;
    bool counter = false;  // the user holds a counter (50 %, two uses)
  };
  const Case cases[] = {
      {"400 of 1000", 31, 1000, false, 600, false},
      {"exactly the HP leaves 1", 32, 1000, false, 1, false},
      {"more than the HP leaves 1", 33, 1000, false, 1, false},
      {"at 1 HP the hit does nothing", 34, 1, false, 1, false},
      {"a skill that may kill: to 0", 35, 1000, false, 0, true},
      {"a skill that may kill, short of the HP", 36, 1000, false, 600, false},
      // ceil(10000 x 0.0001 x 1000) = 1000, at least the HP: 999.
      {"the whole current HP as a share leaves 1", 37, 1000, false, 1, false},
      {"the user's damage cut of 50 % does not apply", 31, 1000, true, 600, false},
      // No counter of its own hit: neither 50 % of 5000 back nor a use of the counter.
      {"a user holding a counter still keeps 1 HP", 33, 1000, false, 1, false, true},
      {"a user holding a counter loses only its hit", 31, 1000, false, 600, false, true},
  };
  // Each case builds its own units, so no HP, status or used-up count passes from one to the next.
  for (const Case& c : cases) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 1;
    m->Hp = 1000;
    m->Offense = 500;
    m->Defense = 300;
    m->Speed = 100;
    m->HateLimit = 100;
    m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(1, c.skill, 1, 0, 0));
    auto p = PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
    UnitList players{p};
    UnitList enemies{EnemyBattleDataModel::Create({1, 1, 1, 0, 0}, players, 1, false)};
    p->SetCurrentHp(c.hpBefore);
    if (c.damageCut)
      p->StatusDataGroup.AddManualStatus(
          std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 700, 5000.0f, 3, 2, 0, 0, 0, 0));
    if (c.counter)
      p->StatusDataGroup.AddManualStatus(
          std::make_shared<UnitStatusData>(UnitStatusType::Advantage, 300, 50.0f, 3, 2, 0, 0, 0, 0));
    auto r = Calc::CalcCommandResult(InGameOneCommandResultData::ConvertToOneCommandResultData_New(
        std::make_shared<InGameCommandData>(p, p->LudraUnitActiveSkillDataList.at(0)), players, enemies));
    // For skill 33 the hit of 5000 against 1000 HP is cut to 999, which leaves 1. For skill 34 at
    // 1 HP the hit of 10 is cut to 0, and the damage list still gets its entry.
    EXPECT_EQ(p->CurrentHp(), c.hpAfter) << c.name;
    EXPECT_EQ(p->IsDead(), c.dead) << c.name;
    EXPECT_EQ(r->DeadUnitList(), c.dead ? UnitList{p} : UnitList{}) << c.name;
    ASSERT_EQ(r->EffectResultList.size(), 1u) << c.name;
    const auto& damaged = r->EffectResultList[0]->DamageUnitDataList;
    ASSERT_EQ(damaged.size(), 1u) << c.name;
    EXPECT_EQ(damaged[0].DamagedUnit, p) << c.name;
    // The recorded damage is what the user lost.
    EXPECT_EQ(damaged[0].DamageList.at(0).DamageData->Damage, c.hpBefore - c.hpAfter) << c.name;
    // Both statuses start with two uses and must still have them. A cut that applied would have
    // turned 400 into 200, left 800 HP and spent a use.
    for (auto [kept, id] : {std::pair{c.damageCut, 700}, {c.counter, 300}}) {
      if (kept) {
        EXPECT_EQ(p->StatusDataGroup.First(UnitStatusType::Advantage, id)->DetailDataList.at(0).EffectCount, 2) << c.name;
      }
    }
    // The counter record is present even though no counter took place, so IsCounterHappened
    // decides here, not a null test.
    EXPECT_FALSE(damaged[0].DamageList.at(0).CountDamageData->IsCounterHappened) << c.name;
  }
}

// A partner's command arrives as numbers: only the four command types and the three modes (or
// none) make a command.
TEST(BattleRulesCoopCommand, OnlyKnownTypesAndModesAreAccepted) {
  struct Case {
    int32_t type, mode;
    bool known;
  };
  // Known types run from 0 to 3 and known modes from -1 to 2; the cases sit on these limits and
  // just past them. The two extreme numbers would catch a check that does arithmetic before it
  // compares, where the value could overflow.
  for (auto c :
       {Case{0, 0, true}, Case{0, 2, true}, Case{1, -1, true}, Case{2, -1, true}, Case{3, 1, true}, Case{4, 0, false},
        Case{-1, 0, false}, Case{0, 3, false}, Case{0, -2, false}, Case{INT32_MAX, 0, false}, Case{0, INT32_MIN, false}}) {
    IngameCmdPlayerParam m;
    m.CommandType = c.type;
    m.Mode = c.mode;
    EXPECT_EQ(InGameCommandData::IsKnownCommandMessage(m), c.known) << c.type << "/" << c.mode;
  }
}

}  // namespace
}  // namespace Ludra
