/*
 * Turns a unit's situation into a command and answers questions about the record of what that
 * command did. A command comes from a chosen skill or mode, from the automatic choice for players,
 * from the enemy's judgement or from a partner's message, and it fixes a name, reading and MP cost
 * that the display getters fall back on. ConvertToOneCommandResultData_New then wraps it in a
 * result and moves the unit's turn mode on, so the command must exist first and be converted once.
 * The result's effect, damage and SP lists are the shared state: the query methods walk them on
 * each call and cache nothing, so their answers grow as the lists do.
 */
#include "client/battle/rules/battle_result.h"

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_arithmetic.h"
#include "client/battle/rules/battle_constants.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/skill_master.h"

namespace Ludra {

using EPT = SkillEnum::EffectParamType;
using SkillEnum::Target;

// ---- commands ----

InGameCommandData::InGameCommandData(UnitPtr unit, BattleSkillPtr skill, CommandTypeEnum type)
    : SkillData(std::move(skill)), BattleData(std::move(unit)), CommandType(type) {
  // The parameters were moved from, so the body reads the members. Without a skill the name and
  // reading stay empty and the cost stays 0.
  if (!SkillData) return;
  name_ = SkillData->Name();
  ruby_ = SkillData->Ruby();
  mp_ = SkillData->Cost();
  if (SkillData->IsElementBurstSkill())
    for (const auto& o : SkillData->OptionList()) {
      // Builds one skill per charge level in advance, carrying over this skill's level, experience
      // and limit break, so that SkillDataForCalculation only has to look it up. If two options
      // name the same level, emplace keeps the first.
      auto e = o->EffectParameter();
      if (!e || e->EffectParamType() != EPT::ElementBurst) continue;
      auto s =
          BattleSkill::Active(BattleData ? BattleData->UnitId() : 0, e->ElementBurstEffectiveActiveSkillId(),
                              SkillData->SkillLevel(), SkillData->Model()->CurrentExp(), SkillData->Model()->LimitBreakCount());
      s->SetIsElementBurstSkillEffectiveSkill(true);
      BurstSkills.emplace(e->ElementBurstLevel(), s);
    }
}
InGameCommandData::InGameCommandData(UnitPtr unit, CommandMode mode)
    : BattleData(std::move(unit)), CommandType(CommandTypeEnum::Normal), Mode(mode), name_(GetNormalCommandName(mode)) {}
InGameCommandData::InGameCommandData(UnitPtr unit)
    : BattleData(std::move(unit)), CommandType(CommandTypeEnum::Uncontrollable), name_(GetUncontrollableCommandName()) {}
InGameCommandData::InGameCommandData(UnitPtr unit, const EnemyAiGroupModel::JudgeData& judge)
    : BattleData(std::move(unit)), AiJudgeData(judge) {
  Mode = judge.Ai->Mode();
  if (judge.Ai->IsSkillAction()) {
    CommandType = CommandTypeEnum::Skill;
    SkillData = judge.Ai->SkillData;
    name_ = SkillData->Name();
    ruby_ = SkillData->Ruby();
  } else {
    CommandType = CommandTypeEnum::Normal;
    name_ = GetNormalCommandName(Mode);
  }
}

// The casts trust the message's numbers, so IsKnownCommandMessage has to run before this. A skill
// id the unit does not resolve leaves SkillData null and the name empty.
InGameCommandData::InGameCommandData(UnitPtr unit, UnitPtr target, const IngameCmdPlayerParam& message)
    : BattleData(std::move(unit)), CommandType(static_cast<CommandTypeEnum>(message.CommandType)),
      Mode(static_cast<CommandMode>(message.Mode)), IsOthersCommand(true), SelectedTargetBattleData(std::move(target)) {
  switch (CommandType) {
    case CommandTypeEnum::Normal: name_ = GetNormalCommandName(Mode); break;
    case CommandTypeEnum::Skill: SkillData = BattleData->GetActiveSkill(message.Id); break;
    case CommandTypeEnum::Overdrive: SkillData = BattleData->UnitOverdrive(); break;
    case CommandTypeEnum::Uncontrollable: name_ = GetUncontrollableCommandName(); break;
    default: break;
  }
  if (SkillData) {
    name_ = SkillData->Name();
    ruby_ = SkillData->Ruby();
  }
}

// Compares the raw integers before any cast to the enums. Both checks are ranges: a command type
// from Normal (0) to Uncontrollable (3) passes and a 4 is refused. A value added to either enum
// outside these bounds would be refused until the bounds move.
bool InGameCommandData::IsKnownCommandMessage(const IngameCmdPlayerParam& message) {
  bool type = message.CommandType >= static_cast<int32_t>(CommandTypeEnum::Normal) &&
              message.CommandType <= static_cast<int32_t>(CommandTypeEnum::Uncontrollable);
  bool mode = message.Mode >= static_cast<int32_t>(kCommandModeNone) && message.Mode <= static_cast<int32_t>(CommandMode::Guard);
  return type && mode;
}

std::string InGameCommandData::GetNormalCommandName(CommandMode mode) {
  switch (mode) {
    case CommandMode::Attack: return Localization::Get("Battle_Command_Attack");
    case CommandMode::Charge: return Localization::Get("Battle_Command_Charge");
    case CommandMode::Guard: return Localization::Get("Battle_Command_Guard");
    default: return "";
  }
}
// Kept out of the header's GetCastSkillData template so that the header needs no log include. The
// names come from typeid and may be mangled, depending on the compiler.
void InGameCommandData::LogInvalidSkillCast(const char* held, const char* wanted) {
  Zel::Common::DebugLog::LogError(std::string("InvalidCast: the command's skill model is ") + held + ", not " + wanted);
}
std::string InGameCommandData::GetUncontrollableCommandName() { return Localization::Get("Battle_Command_Uncontrollable"); }

// A charge skill looks one level ahead, a burst skill at the level itself: at level 1 the first
// shows its level 2 counter skill and the second its level 1 skill. Null tells the getters below
// to use the stored values.
BattleSkillPtr InGameCommandData::ShownSkill(int32_t level) const {
  if (!SkillData) return nullptr;
  if (SkillData->IsElementChargeSkill()) return SkillData->GetElementChargeCounterActiveSkill(level + 1);
  if (SkillData->IsElementBurstSkill()) return SkillData->GetElementBurstEffectiveSkill(level);
  return nullptr;
}
std::string InGameCommandData::CommandName() const {
  auto s = ShownSkill(BattleData ? BattleData->ElementChargeLevel : 0);
  return s ? s->Name() : name_;
}
std::string InGameCommandData::CommandRuby() const {
  auto s = ShownSkill(BattleData ? BattleData->ElementChargeLevel : 0);
  return s ? s->Ruby() : ruby_;
}
int32_t InGameCommandData::Mp() const {
  auto s = ShownSkill(BattleData ? BattleData->ElementChargeLevel : 0);
  return s ? s->Cost() : mp_;
}
// Reads the previous level because the unit's charge level may have changed by the time the
// command has acted; the current level could then name a different skill.
std::string InGameCommandData::UsedCommandName() const {
  auto s = ShownSkill(BattleData ? BattleData->PrevElementChargeLevel : 0);
  return s ? s->Name() : name_;
}
std::string InGameCommandData::UsedCommandRuby() const {
  auto s = ShownSkill(BattleData ? BattleData->PrevElementChargeLevel : 0);
  return s ? s->Ruby() : ruby_;
}

// The level is read at the time of the call, so the answer can change if the unit's charge level
// changes in between. A level with no entry logs an error and falls back to the burst skill
// itself. A burst skill needs a non-null BattleData here.
BattleSkillPtr InGameCommandData::SkillDataForCalculation() const {
  if (SkillData && SkillData->IsElementBurstSkill()) {
    auto it = BurstSkills.find(BattleData->ElementChargeLevel);
    if (it != BurstSkills.end()) return it->second;
    Zel::Common::DebugLog::LogError("No burst skill for the charge level of skill " + std::to_string(SkillData->Id()));
  }
  return SkillData;
}

// Skill and overdrive commands take the target from the skill used for calculation, so a burst may
// aim differently at each level. Charge, guard and uncontrollable commands target the unit itself,
// as does a skill command without a skill.
Target InGameCommandData::TargetType() const {
  if (CommandType == CommandTypeEnum::Skill || CommandType == CommandTypeEnum::Overdrive) {
    auto s = SkillDataForCalculation();
    return s ? s->TargetType() : Target::MySelf;
  }
  if (CommandType == CommandTypeEnum::Normal && Mode == CommandMode::Attack) return Target::Enemy;
  return Target::MySelf;
}

namespace {
UnitList LivingOf(const UnitList& list) {
  UnitList out;
  for (const auto& u : list)
    if (u && !u->IsDeadOrKnockedOut()) out.push_back(u);
  return out;
}
// Null when the skill, its primary option or that option's effect is missing, so callers test one
// pointer.
std::shared_ptr<SkillEffectParameterBase> PrimaryEffect(const BattleSkillPtr& s) {
  auto p = s ? s->PrimaryOption() : nullptr;
  return p ? p->EffectParameter() : nullptr;
}
}  // namespace

// Tries choices in a fixed order and returns the first that applies: uncontrollable, plain attack
// when sealed, overdrive, heal, damage skill, plain attack. Moving a step changes which action
// wins when several are possible. A dead or knocked out unit also gets the uncontrollable command.
CommandPtr InGameCommandData::CreatePlayerAutoCommand(const UnitPtr& executer, const UnitList& allies, const UnitList& enemies) {
  if (executer->IsUncontrollable() || executer->IsDeadOrKnockedOut()) return std::make_shared<InGameCommandData>(executer);
  UnitList livingEnemies = LivingOf(enemies), livingAllies = LivingOf(allies);
  int32_t lowHp = 0;
  UnitPtr weakest;
  // An ally at exactly 50 percent counts as low. The strict comparison keeps the earlier ally on a
  // tie: with 40, 40 and 70 percent, lowHp is 2 and weakest is the first ally.
  for (const auto& a : livingAllies) {
    if (a->RemainHpPercentage() <= 50.0f) ++lowHp;
    if (!weakest || a->RemainHpPercentage() < weakest->RemainHpPercentage()) weakest = a;
  }
  auto firstEnemy = livingEnemies.empty() ? nullptr : livingEnemies.front();
  // The fallback attack. Its target is null when no enemy is living.
  auto normal = [&] {
    auto c = std::make_shared<InGameCommandData>(executer, CommandMode::Attack);
    c->SelectedTargetBattleData = firstEnemy;
    return c;
  };
  // Has to come before the overdrive and skill choices, since IsSealedCommand treats both as
  // blocked for a sealed unit.
  if (executer->IsSealed()) return normal();
  if (executer->CurrentSp() >= 100 && executer->HasOverdrive()) {
    auto c = std::make_shared<InGameCommandData>(executer, executer->UnitOverdrive(), CommandTypeEnum::Overdrive);
    auto e = PrimaryEffect(executer->UnitOverdrive());
    // A healing overdrive is held back while no ally is low; control then falls through to the
    // ordinary skills. A heal that is not single or random gets no selected target.
    if (e && e->EffectParamType() == EPT::Recover) {
      if (lowHp > 0) {
        if (e->IsSingleOrRandomHeal()) c->SelectedTargetBattleData = weakest;
        return c;
      }
    } else if (e && e->Range() == SkillEnum::Range::Single) {
      switch (e->Target()) {
        // The first living ally can be the acting unit itself; the Buddy case below is the one
        // that excludes it.
        case Target::Ally: c->SelectedTargetBattleData = livingAllies.empty() ? nullptr : livingAllies.front(); break;
        case Target::Buddy:
          for (const auto& a : livingAllies)
            if (a != executer) {
              c->SelectedTargetBattleData = a;
              break;
            }
          // The break inside the loop leaves only the loop, so this one is needed to end the case.
          // With no other living ally the target stays null.
          break;
        case Target::Enemy: c->SelectedTargetBattleData = firstEnemy; break;
        default: c->SelectedTargetBattleData = executer; break;
      }
      return c;
    } else {
      // Overdrives that are not single range, or have no primary effect, go out without a selected
      // target.
      return c;
    }
  }
  std::vector<BattleSkillPtr> candidates;
  for (const auto& s : executer->LudraUnitActiveSkillDataList)
    if (s->Cost() <= executer->CurrentMp()) candidates.push_back(s);
  // Replaces a burst skill by the skill it stands for at the current charge level. With level
  // skills 11, 12 and 13 and the unit at the level of 12, the burst, 11 and 13 are removed; 12
  // stays only if it is already among the affordable candidates. If no skill is found for the
  // level, noted is 0 and the other levels' skills go as well.
  for (const auto& s : candidates) {
    if (!s->IsElementBurstSkill()) continue;
    auto effective = s->GetElementBurstEffectiveSkill(executer->ElementChargeLevel);
    int32_t noted = effective ? effective->Id() : 0;
    std::vector<int32_t> drop;
    for (const auto& o : s->OptionList())
      if (auto e = o->EffectParameter();
          e && e->EffectParamType() == EPT::ElementBurst && e->ElementBurstEffectiveActiveSkillId() != noted)
        drop.push_back(e->ElementBurstEffectiveActiveSkillId());
    // A copy is needed because s refers to an element of candidates, which erase_if shifts while
    // it still compares against the burst.
    BattleSkillPtr burst = s;
    std::erase_if(candidates, [&](const BattleSkillPtr& c) {
      return c == burst || std::find(drop.begin(), drop.end(), c->Id()) != drop.end();
    });
    // The erase invalidates the loop's iterators, so the loop must end here. Only the first burst
    // skill found is handled.
    break;
  }
  if (candidates.empty()) return normal();
  // Together with the stable sort by cost this settles ties in favour of the skill listed later.
  // Skills A, B and C costing 10, 20 and 20 become C, B, A, and C is taken.
  std::reverse(candidates.begin(), candidates.end());
  auto byCostDesc = [](std::vector<BattleSkillPtr>& v) {
    std::stable_sort(v.begin(), v.end(), [](const BattleSkillPtr& a, const BattleSkillPtr& b) { return a->Cost() > b->Cost(); });
  };
  std::vector<BattleSkillPtr> allHeals, singleHeals;
  // At half HP or more, heals that reach only the user are left out, even if another ally is low.
  // With a limit of 1001 the half is 500.5, so 500 HP counts as below it.
  bool halfHp = static_cast<float>(executer->CurrentHp()) >= static_cast<float>(executer->HpLimit()) / 2.0f;
  for (const auto& s : candidates) {
    auto e = PrimaryEffect(s);
    if (!e || e->EffectParamType() != EPT::Recover) continue;
    if (e->Range() == SkillEnum::Range::All)
      allHeals.push_back(s);
    else if (!(halfHp && e->Target() == Target::MySelf))
      singleHeals.push_back(s);
  }
  byCostDesc(allHeals);
  byCostDesc(singleHeals);
  BattleSkillPtr heal;
  // Two or more low allies prefer a heal for all, a single low ally prefers a single heal, and
  // each falls back to the other kind. With no low ally heal stays null and the choice moves on to
  // attacks.
  if (lowHp >= 2)
    heal = !allHeals.empty() ? allHeals.front() : (!singleHeals.empty() ? singleHeals.front() : nullptr);
  else if (lowHp == 1)
    heal = !singleHeals.empty() ? singleHeals.front() : (!allHeals.empty() ? allHeals.front() : nullptr);
  if (heal) {
    auto c = std::make_shared<InGameCommandData>(executer, heal);
    // A heal is chosen only when lowHp is at least 1, so weakest is set here. It is also noted for
    // a heal with range All.
    c->SelectedTargetBattleData = weakest;
    return c;
  }
  std::vector<BattleSkillPtr> allAttacks, singleAttacks;
  for (const auto& s : candidates) {
    // Any skill that passes the damage check is a candidate, but the range is read from its
    // primary effect. A skill without one is treated as single.
    if (!s->CheckSkillOptionByType(EPT::Damage)) continue;
    auto e = PrimaryEffect(s);
    if (e && e->Range() == SkillEnum::Range::All)
      allAttacks.push_back(s);
    else
      singleAttacks.push_back(s);
  }
  byCostDesc(allAttacks);
  byCostDesc(singleAttacks);
  BattleSkillPtr attack;
  // Mirrors the heal choice by the number of living enemies. With none, attack stays null even if
  // damage skills are affordable, and the normal attack is returned without a target.
  if (livingEnemies.size() >= 2)
    attack = !allAttacks.empty() ? allAttacks.front() : (!singleAttacks.empty() ? singleAttacks.front() : nullptr);
  else if (livingEnemies.size() == 1)
    attack = !singleAttacks.empty() ? singleAttacks.front() : (!allAttacks.empty() ? allAttacks.front() : nullptr);
  if (attack) {
    auto c = std::make_shared<InGameCommandData>(executer, attack);
    c->SelectedTargetBattleData = firstEnemy;
    return c;
  }
  return normal();
}

// Picks in order an ended count skill, an AI judgement, then a normal mode, and registers the
// choice in RecastModel before returning it. An uncontrollable enemy returns first and registers
// nothing.
CommandPtr InGameCommandData::CreateEnemyCommandData(const std::shared_ptr<EnemyBattleDataModel>& enemy, const UnitList& players,
                                                     const UnitList& enemies, int32_t turnCount) {
  if (enemy->IsUncontrollable()) return std::make_shared<InGameCommandData>(enemy);
  if (!enemy->IsSealed()) {
    // Comes before the AI judgement, so an ended count skill wins and the AI is not judged in this
    // call. A sealed enemy skips both and goes to the normal modes.
    if (auto ended = enemy->CountSkillGroup.CurrentCountEndSkill()) {
      enemy->RecastModel.Register(CommandCategory::CountSkill, BattleLimitConstants::AiRecastInfinity, -1);
      return std::make_shared<InGameCommandData>(enemy, ended->SkillData);
    }
    if (auto judge = enemy->AiGroup.Judge(*enemy, players, enemies, turnCount)) {
      // Uses the row's own recast limit and id, so each AI row is registered separately, whereas
      // the other categories pass -1 as the id.
      enemy->RecastModel.Register(CommandCategory::Ai, judge->Ai->Row()->recast_limit, judge->Ai->Row()->id);
      return std::make_shared<InGameCommandData>(enemy, *judge);
    }
  }
  CommandMode mode = enemy->SelectNormalCommandMode();
  switch (mode) {
    case CommandMode::Guard:
      enemy->RecastModel.Register(CommandCategory::Gurad, BattleLimitConstants::GuradRecastLimit, -1);
      break;
    case CommandMode::Charge:
      enemy->RecastModel.Register(CommandCategory::Charge, BattleLimitConstants::ChargeRecastLimit, -1);
      break;
    case CommandMode::Attack:
      enemy->RecastModel.Register(CommandCategory::Attack, BattleLimitConstants::AiRecastInfinity, -1);
      break;
    default: break;
  }
  return std::make_shared<InGameCommandData>(enemy, mode);
}

// ---- results ----

bool InGameOneEffectResultData::IsDrainEffect() const {
  auto e = Option ? Option->EffectParameter() : nullptr;
  auto recover = e ? e->ToActiveRecover() : nullptr;
  return recover && recover->IsDrain();
}
// Looks only at StatusList, so statuses from an element charge counter, kept in their own list,
// are not returned. Avoided and no-effect entries are skipped.
std::vector<UnitStatusPtr> InGameOneEffectResultData::GetAddedStatusList(const std::string& uniqueId) const {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : StatusList)
    if (s.Target && s.Target->UniqueUnitId() == uniqueId && s.IsHit()) out.push_back(s.UnitStatusData);
  return out;
}

bool InGameOneEffectResultData::IsBarrierEffect() const {
  auto e = Option ? Option->EffectParameter() : nullptr;
  // The effect type is checked first because the status kind is a plain number that is cast to
  // AdvantageType below; for another effect type it would be misread.
  if (!e || e->EffectParamType() != EPT::Advantage) return false;
  using A = SkillEnum::AdvantageType;
  auto kind = static_cast<A>(e->IUnitStatus()->StatusKind());
  return kind == A::NoEffectPhysics || kind == A::NoEffectMagic || kind == A::NoEffectAbnormal;
}

namespace {
// Makes new status objects rather than sharing the pointers, so later changes to the unit's live
// statuses do not alter the snapshot.
std::vector<UnitStatusPtr> CopyStatuses(const UnitPtr& unit) {
  std::vector<UnitStatusPtr> out;
  for (const auto& s : unit->StatusDataGroup.StatusDataList) out.push_back(std::make_shared<UnitStatusData>(*s));
  return out;
}
}  // namespace

template <class Kind>
InGameUnitReturnData<Kind> InGameUnitReturnData<Kind>::Of(const UnitPtr& unit) {
  return {unit, unit->CurrentHp(), unit->CurrentSp(), CopyStatuses(unit)};
}
// The header declares these two instantiations extern and Of is defined only here, so a new kind
// needs its own line in both places or it will not link.
template struct InGameUnitReturnData<ReraiseReturnKind>;
template struct InGameUnitReturnData<GatsReturnKind>;

BuffDebuffLimitData::BuffDebuffLimitData(int32_t id) {
  // If the lookup finds no row, the default limit of 100 from the header stays.
  if (auto row = SkillMasterRepository::GetBuffDebuffLimitValue(id)) limit_ = row->limit_value;
}

CommandResultPtr InGameOneCommandResultData::ConvertToOneCommandResultData_New(
    const CommandPtr& command, const std::shared_ptr<IPlayerCharacter3dInGamePresenter>& player3d,
    const std::shared_ptr<IEnemyCharacter3dInGamePresenter>& enemy3d, const UnitList& players, const UnitList& enemies) {
  // The other overload does the real work, including the turn modes; this one only adds the
  // presenter. Just the pointer for the acting side is set, and the other stays empty.
  auto r = ConvertToOneCommandResultData_New(command, players, enemies);
  if (command->BattleData->GetUnitSide() == UnitSide::Player)
    r->UsedPlayerUnit = player3d;
  else
    r->UsedEnemyUnit = enemy3d;
  return r;
}
// Locking gives null once the presenter has been destroyed, so callers must check the result even
// if one was set at creation.
std::shared_ptr<ICharacter3dInGameBasePresenter> InGameOneCommandResultData::UsedUnit() const {
  if (!CommandData || !CommandData->BattleData) return nullptr;
  if (CommandData->BattleData->GetUnitSide() == UnitSide::Player) return UsedPlayerUnit.lock();
  return UsedEnemyUnit.lock();
}
UnitPtr InGameOneCommandResultData::UsedUnitBattleModel() const {
  auto p = UsedUnit();
  return p ? p->BaseBattleDataModel() : nullptr;
}
// The set drops units freed by several effects. It is ordered by address, so the order must not be
// used for anything that has to be repeatable.
std::set<UnitPtr> InGameOneCommandResultData::ReturnFromUncontrollableList() const {
  std::set<UnitPtr> out;
  for (const auto& e : EffectResultList)
    out.insert(e->ReturnFromUncontrollableList.begin(), e->ReturnFromUncontrollableList.end());
  return out;
}
std::set<UnitPtr> InGameOneCommandResultData::ReturnFromSealList() const {
  std::set<UnitPtr> out;
  for (const auto& e : EffectResultList) out.insert(e->ReturnFromSealList.begin(), e->ReturnFromSealList.end());
  return out;
}
bool InGameOneCommandResultData::IsSteal() const {
  if (!CommandData) return false;
  auto t = CommandData->CommandType;
  if (t != CommandTypeEnum::Skill && t != CommandTypeEnum::Overdrive) return false;
  auto skill = CommandData->SkillDataForCalculation();
  if (!skill || !skill->IsValidSkill()) return false;
  return skill->CheckSkillOptionByType(EPT::Steal);
}
// Steals are taken in effect order; the first effect with an entry decides, whether or not that
// attempt hit.
std::optional<InGameStealData> InGameOneCommandResultData::GetStealData() const {
  for (const auto& e : EffectResultList)
    if (!e->StealDataList.empty()) return e->StealDataList.front();
  return std::nullopt;
}
// Relies on PlayerUnitList holding the acting unit's own side, which the caller ensures when
// converting. A unit that is alone on its side also sets the flag. The flag is never cleared here.
void InGameOneCommandResultData::SetBeforeCommandDeadOrKnockedOutAlly() {
  auto acting = ActingUnit();
  bool anyAlive = std::any_of(PlayerUnitList.begin(), PlayerUnitList.end(),
                              [&acting](const UnitPtr& u) { return u && u != acting && !u->IsDeadOrKnockedOut(); });
  if (!anyAlive) IsBeforeCommandDeadOrKnockedOutAlly = true;
}
const char* CommandModeName(CommandMode mode) {
  switch (mode) {
    case CommandMode::Attack: return "Attack";
    case CommandMode::Charge: return "Charge";
    case CommandMode::Guard: return "Guard";
    default: return "None";
  }
}

// Gives for example "[Player] name : Normal Guard ;". The skill name comes from the skill used for
// calculation, so a name overwritten by SetUsedCommandName does not appear.
std::string InGameOneCommandResultData::GetLogText() const {
  auto unit = ActingUnit();
  if (!CommandData || !unit) return "";
  std::string text = unit->GetUnitSide() == UnitSide::Player ? "[Player] " : "[Enemy] ";
  text += unit->UnitName() + " : ";
  switch (CommandData->CommandType) {
    case CommandTypeEnum::Normal: {
      text += std::string("Normal ") + CommandModeName(CommandData->Mode);
      break;
    }
    case CommandTypeEnum::Uncontrollable: text += "Uncontrollable"; break;
    case CommandTypeEnum::Skill:
    case CommandTypeEnum::Overdrive: {
      auto skill = CommandData->SkillDataForCalculation();
      text += CommandData->CommandType == CommandTypeEnum::Skill ? "Skill " : "Overdrive ";
      text += skill ? skill->Name() : "";
      break;
    }
    default: break;
  }
  return text + " ;";
}

std::set<UnitPtr> InGameTurnCommandResultData::ReturnFromUncontrollableList() const {
  std::set<UnitPtr> out;
  for (const auto& c : OneCommandResultDataList) {
    auto s = c->ReturnFromUncontrollableList();
    out.insert(s.begin(), s.end());
  }
  return out;
}
std::set<UnitPtr> InGameTurnCommandResultData::ReturnFromSealList() const {
  std::set<UnitPtr> out;
  for (const auto& c : OneCommandResultDataList) {
    auto s = c->ReturnFromSealList();
    out.insert(s.begin(), s.end());
  }
  return out;
}

CommandResultPtr InGameOneCommandResultData::ConvertToOneCommandResultData_New(const CommandPtr& command, const UnitList& players,
                                                                               const UnitList& enemies) {
  auto r = std::make_shared<InGameOneCommandResultData>();
  r->CommandData = command;
  r->PlayerUnitList = players;
  r->EnemyUnitList = enemies;
  auto& unit = *command->BattleData;
  // The current mode must be saved before it is overwritten below. A second conversion for the
  // same unit would push the first one's mode into the previous slot.
  unit.SetPrevTurnMode(unit.CurrentTurnMode);
  // IsSealedCommand reads CommandData, so that has to be set first. A sealed unit that guarded
  // last turn and now tries a skill ends with previous mode Guard and current mode none, while a
  // normal command keeps its mode under seal.
  bool idle = unit.IsUncontrollable() || unit.IsDeadOrKnockedOut() || r->IsSealedCommand();
  unit.SetCurrentTurnMode(idle ? kCommandModeNone : command->Mode);
  return r;
}
// Lists each unit once, effect deaths first and abnormal damage deaths after. The linear search
// keeps that order, which a set would lose.
UnitList InGameOneCommandResultData::DeadUnitList() const {
  UnitList out;
  auto add = [&out](const UnitPtr& u) {
    if (std::find(out.begin(), out.end(), u) == out.end()) out.push_back(u);
  };
  for (const auto& e : EffectResultList)
    for (const auto& u : e->DeadUnitList) add(u);
  for (const auto& a : AbnormalDamageList)
    if (a.IsDeadByThisDamage) add(a.Unit);
  return out;
}
bool InGameOneCommandResultData::IsStunByCounterDamage() const {
  return std::any_of(EffectResultList.begin(), EffectResultList.end(),
                     [](const EffectPtr& e) { return e->IsStunByCounterDamage; });
}
// Reads the seal at the time of the call, so the answer can change once the unit is freed. Normal
// commands are not blocked by seal.
bool InGameOneCommandResultData::IsSealedCommand() const {
  auto t = CommandData->CommandType;
  return (t == CommandTypeEnum::Skill || t == CommandTypeEnum::Overdrive) && CommandData->BattleData->IsSealed();
}
// Sums only DamageData of each hit; CountDamageData, abnormal damage and element charge counter
// damage are not included. A hit without damage data counts as 0.
int64_t InGameOneCommandResultData::TotalDamage() const {
  int64_t sum = 0;
  for (const auto& e : EffectResultList)
    for (const auto& u : e->DamageUnitDataList)
      for (const auto& h : u.DamageList) sum += h.DamageData ? h.DamageData->Damage : 0;
  return sum;
}
int32_t InGameOneCommandResultData::GetUnitGetSp(const UnitPtr& unit) const {
  for (const auto& s : SpDataList)
    if (s.Target == unit) return s.GetSp;
  return 0;
}
// Records the gain without touching the unit's SP. Each call rounds up on its own: at a rate of
// 1.25, two gains of 5 add 7 and 7 for 14, while one gain of 10 adds 13. Enemies and null units
// are ignored.
void InGameOneCommandResultData::RegistOrAddSp(const UnitPtr& unit, int32_t sp) {
  if (!unit || unit->GetUnitSide() == UnitSide::Enemy) return;
  float rate = SpGauge::GetSpRateFromOverdriveLevel(unit->OverdriveLevel()) + unit->StatusDataGroup.GetUpSpRate();
  int32_t gain = BattleArithmetic::ToInt32(std::ceil(static_cast<float>(sp) * rate));
  // Adding to an existing entry keeps one record per unit, which GetUnitGetSp relies on because it
  // returns the first match.
  for (auto& s : SpDataList)
    if (s.Target == unit) {
      s.GetSp += gain;
      return;
    }
  SpDataList.push_back({unit, gain});
}
// Both the kind and the count must match exactly; a lower count is not used as a substitute. If
// several options match, the one added first is returned.
std::shared_ptr<SkillOption> InGameOneCommandResultData::GetOverrapStatus(int32_t statusKind, int32_t overrapCount) const {
  for (const auto& o : OverrapStatusOptionList) {
    auto v = o->EffectParameter() ? o->EffectParameter()->IOverrapStatus() : nullptr;
    if (v && v->StatusKind() == statusKind && v->OverrapCount() == overrapCount) return o;
  }
  return nullptr;
}

}  // namespace Ludra
