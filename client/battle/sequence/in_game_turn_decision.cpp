/*
 * Works out a whole turn before anything is shown. `DecideTurn` registers the enemies' commands
 * beside the players', wraps each command in a result and has `OrderCommandResults` fix the acting
 * order. It then takes them one by one: `DecideCancel` stops a command, or it is calculated and
 * settled by `OnOneCommandEnd`. Calculation and settlement change the units in place, so every
 * decision depends on the commands before it. Ordering also consumes shared random numbers, so
 * adding or moving a draw changes the battle's outcome.
 */
#include "client/battle/sequence/in_game_turn_decision.h"

#include <algorithm>

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "engine/log.h"

namespace Ludra {

// An empty list counts as annihilated, because `all_of` is true when there is nothing to test.
bool InGameTurnDecision::IsAnnihilated(const UnitList& units) {
  return std::all_of(units.begin(), units.end(), [](const UnitPtr& u) { return u->IsDeadOrKnockedOut(); });
}

// For example, with order values A attack 50, C attack 40 but asleep, D attack 30 and B guard 20,
// sorting gives A, C, D, B; moving guards forward gives B, A, C, D; pulling sleepers out gives C,
// B, A, D.
std::vector<CommandResultPtr> InGameTurnDecision::OrderCommandResults(std::vector<CommandResultPtr> results) {
  auto user = [](const CommandResultPtr& r) { return r->CommandData->BattleData; };
  // Gives the shuffle a fixed starting order, so with distinct ids the same random numbers lead to
  // the same result however the commands were registered.
  std::stable_sort(results.begin(), results.end(),
                   [&](const auto& a, const auto& b) { return user(a)->OrderId < user(b)->OrderId; });
  results = InGameRandomSingleton::Instance()->Shuffle(results);
  // Descending order value: sort ascending by the negated key so the stable helper keeps ties.
  std::vector<int32_t> keys;
  keys.reserve(results.size());
  // Each key is computed once, before sorting, because it draws a random number; doing so inside
  // the comparison would make both the draws and the ordering unpredictable.
  for (const auto& r : results) keys.push_back(BattleCommandCalculator::CalcOrderValue(*user(r)));
  std::vector<size_t> idx(results.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // Sorts positions, highest key first: keys 30, 50, 50, 20 give 1, 2, 0, 3, with the tied pair
  // staying in shuffled order.
  std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return keys[a] > keys[b]; });
  std::vector<CommandResultPtr> byValue;
  for (size_t i : idx) byValue.push_back(results[i]);

  std::vector<CommandResultPtr> chargeGuard, others;
  for (const auto& r : byValue) {
    auto m = r->CommandData->Mode;
    (m == CommandMode::Charge || m == CommandMode::Guard ? chargeGuard : others).push_back(r);
  }
  std::vector<CommandResultPtr> passFour = chargeGuard;
  passFour.insert(passFour.end(), others.begin(), others.end());

  // This split comes last and so outranks the previous one: a sleeping unit's guard goes with the
  // sleepers, not with the guards. Within each group the earlier order is kept.
  std::vector<CommandResultPtr> sleeping, acting, uncontrollable;
  for (const auto& r : passFour) {
    if (!user(r)->IsUncontrollable())
      acting.push_back(r);
    else if (user(r)->StatusDataGroup.IsSleep())
      sleeping.push_back(r);
    else
      uncontrollable.push_back(r);
  }
  std::vector<CommandResultPtr> out = sleeping;
  out.insert(out.end(), acting.begin(), acting.end());
  out.insert(out.end(), uncontrollable.begin(), uncontrollable.end());
  return out;
}

// The first matching case wins, so a dead unit is reported as dead even if it is also sealed. The
// last two cases cover units freed earlier in the same turn: their present state no longer blocks
// them, but the turn's lists still do. These two set no reason.
CommandCancelData InGameTurnDecision::DecideCancel(const InGameOneCommandResultData& result, const InGameDecidedTurn& turn) {
  CommandCancelData c;
  const auto& unit = result.CommandData->BattleData;
  if (unit->IsDead()) {
    c.IsCanceled = true;
    c.CancelReason = CancelReasonType::Dead;
  } else if (unit->IsUncontrollable()) {
    c.IsCanceled = true;
    c.CancelReason = CancelReasonType::Abnormal;
    if (auto s = unit->StatusDataGroup.GetLastUncontrollableAbnormal()) c.AbnormalType = s->ToAbnormal();
  } else if (result.IsSealedCommand()) {
    c.IsCanceled = true;
    c.CancelReason = CancelReasonType::Sealed;
  } else if (turn.ReturnFromUncontrollableList.count(unit)) {
    c.IsCanceled = true;
  } else if (turn.ReturnFromSealList.count(unit)) {
    auto t = result.CommandData->CommandType;
    // A unit freed from a seal loses only a skill or overdrive; its other commands go ahead.
    c.IsCanceled = t == CommandTypeEnum::Skill || t == CommandTypeEnum::Overdrive;
  }
  return c;
}

namespace {

// The units of `result`'s dead list whose statuses after the command hold guts (or reraise):
// each is brought back and recorded as the direction will show it.
template <class ReturnData>
std::vector<ReturnData> ReviveDead(const InGameOneCommandResultData& result, bool gats) {
  std::vector<ReturnData> out;
  // Taken once before the loop, so reviving a unit does not alter the list being searched.
  auto dead = result.DeadUnitList();
  for (const auto& [unit, temp] : result.StatusCacheDic) {
    bool has = std::any_of(temp.AfterStatusList.begin(), temp.AfterStatusList.end(),
                           [gats](const UnitStatusPtr& s) { return gats ? s->IsGats() : s->IsReraise(); });
    // Holding the status is not enough, as survivors may hold it too; the unit must also be on the
    // dead list. Revivals come out in `StatusCacheDic` order.
    if (!has || std::find(dead.begin(), dead.end(), unit) == dead.end()) continue;
    if (gats)
      unit->Gats();
    else
      unit->Reraise();
    // Recorded after the revival, so the data describes the unit as brought back.
    out.push_back(ReturnData::Of(unit));
  }
  return out;
}

template <class ReturnData>
UnitList UnitsOf(const std::vector<ReturnData>& list) {
  UnitList out;
  for (const auto& d : list) out.push_back(d.Unit);
  return out;
}

}  // namespace

// The order matters: deaths update the triggers first, then guts, then reraise, each followed by
// its own trigger update. Annihilation is judged last, so a side whose fallen unit has just been
// revived is not counted as lost.
void InGameTurnDecision::OnOneCommandEnd(InGameDecidedTurn& turn, InGameOneCommandResultData& result,
                                         const InGameTurnInput& input) {
  const auto& user = result.CommandData->BattleData;
  if (!result.IsStunByCounterDamage()) user->ReleaseStun();
  // Each call passes exactly one list and leaves the other two null, so triggers can tell which
  // event caused the update. Both sides are updated every time.
  auto reevaluate = [&](const UnitList* dead, const UnitList* reraise, const UnitList* gats) {
    BattleCommandCalculator::CalcTriggerStatus(input.Players, dead, reraise, gats);
    BattleCommandCalculator::CalcTriggerStatus(input.Enemies, dead, reraise, gats);
  };
  auto dead = result.DeadUnitList();
  reevaluate(&dead, nullptr, nullptr);
  result.GatsUnitList = GatsCheckOneCommandEnd(result);
  auto gats = UnitsOf(result.GatsUnitList);
  reevaluate(nullptr, nullptr, &gats);
  result.ReraiseUnitList = ReraiseCheckOneCommandEnd(result);
  auto reraise = UnitsOf(result.ReraiseUnitList);
  reevaluate(nullptr, &reraise, nullptr);
  using Annihilation = InGameOneCommandResultData::AnnihilationInfoType;
  // Players are checked first: if both sides fall to the same command, it counts as the players'
  // defeat. With both still standing the field is left as it was.
  if (IsAnnihilated(input.Players))
    result.AnnihilationInfo = Annihilation::PlayerAnnihilation;
  else if (IsAnnihilated(input.Enemies))
    result.AnnihilationInfo = Annihilation::EnemyAnnihilation;
  if (result.CommandData->Mode == CommandMode::Charge) turn.ChargedUnitList.push_back(user);
}

std::vector<InGameGatsReturnData> InGameTurnDecision::GatsCheckOneCommandEnd(const InGameOneCommandResultData& result) {
  return ReviveDead<InGameGatsReturnData>(result, true);
}

std::vector<InGameReraiseReturnData> InGameTurnDecision::ReraiseCheckOneCommandEnd(const InGameOneCommandResultData& result) {
  return ReviveDead<InGameReraiseReturnData>(result, false);
}

void InGameTurnDecision::WriteCommandToLocalLog(const std::vector<CommandResultPtr>& ordered, int32_t turn, bool isAutoMode) {
  if (auto line = CommandLogLine(ordered, turn, isAutoMode); !line.empty()) engine::Debug::Log(line);
}

// An attack by unit 11 without a skill adds `PlayerCommand:Unit=>11`, its mode and
// `SkillId=>null`, followed by a comma; the last entry keeps its comma as well.
std::string InGameTurnDecision::CommandLogLine(const std::vector<CommandResultPtr>& ordered, int32_t turn, bool isAutoMode) {
  std::string commands;
  for (const auto& r : ordered) {
    const auto& c = *r->CommandData;
    if (c.GetUnitSide() != UnitSide::Player) continue;
    auto skill = c.SkillDataForCalculation();
    commands += "PlayerCommand:Unit=>" + std::to_string(c.BattleData->UnitId()) + " Mode=>" + CommandModeName(c.Mode) +
                " SkillId=>" + (skill ? std::to_string(skill->Id()) : std::string("null")) + ",";
  }
  if (commands.empty()) return "";
  return "InGameCommand Turn:" + std::to_string(turn) + " IsAuto:" + (isAutoMode ? "True" : "False") + " Command:" + commands;
}

InGameDecidedTurn InGameTurnDecision::DecideTurn(const InGameTurnInput& input, InGameCommandInputModel& commandInput,
                                                 const std::function<void()>& beforeCalc) {
  InGameDecidedTurn turn;
  turn.Record.Wave = input.Wave;
  turn.Record.Turn = input.Turn;
  // A side already down before any command (a raid boss whose reported damage reached its limit)
  // leaves nothing to decide.
  if (IsAnnihilated(input.Players) || IsAnnihilated(input.Enemies)) return turn;
  // Set only past the check above; an undecided turn returns with its wave and turn numbers but no
  // results.
  turn.IsDecided = true;
  for (const auto& e : input.Enemies) {
    if (e->IsDeadOrKnockedOut()) continue;
    auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(e);
    if (enemy)
      commandInput.CurrentCommandRegister(
          InGameCommandData::CreateEnemyCommandData(enemy, input.Players, input.Enemies, input.TurnCountFromWaveStart));
  }
  // Stored for both sides before the first calculation, so the values are those from the start of
  // the turn.
  for (const auto& u : input.Players) u->StorePrevParameter();
  for (const auto& u : input.Enemies) u->StorePrevParameter();

  // Each result carries the acting unit's 3D presenter: the directions find the unit on stage by
  // it, and without it every command would be staged on the side's first unit.
  std::vector<CommandResultPtr> results;
  for (const auto& c : *commandInput.CurrentCommandList()) {
    bool player = c->GetUnitSide() == UnitSide::Player;
    std::shared_ptr<IPlayerCharacter3dInGamePresenter> player3d;
    std::shared_ptr<IEnemyCharacter3dInGamePresenter> enemy3d;
    if (player) {
      if (auto p = std::dynamic_pointer_cast<PlayerBattleDataModel>(c->BattleData)) player3d = p->Player3d();
    } else if (auto e = std::dynamic_pointer_cast<EnemyBattleDataModel>(c->BattleData)) {
      enemy3d = e->Enemy3d();
    }
    // The acting unit's own side goes first and its opponents second, so the lists swap for enemy
    // commands.
    results.push_back(InGameOneCommandResultData::ConvertToOneCommandResultData_New(
        c, player3d, enemy3d, player ? input.Players : input.Enemies, player ? input.Enemies : input.Players));
  }
  results = OrderCommandResults(std::move(results));
  // Gathered before any command is calculated, so units knocked out during this turn are not
  // included.
  for (const auto* side : {&input.Players, &input.Enemies})
    for (const auto& u : *side)
      if (u->IsKnockedOut()) turn.ReturnFromKnockedOutList.push_back(u);
  WriteCommandToLocalLog(results, input.Turn, input.IsAutoMode);

  for (auto& r : results) {
    r->SetBeforeCommandDeadOrKnockedOutAlly();
    r->CancelData = DecideCancel(*r, turn);
    const auto& user = r->CommandData->BattleData;
    if (r->CancelData.IsCanceled) {
      // A cancelled command skips `OnOneCommandEnd`, so its user's stun is released here, and it
      // is still recorded.
      r->CanceledCommandUnitList.push_back(user);
      user->ReleaseStun();
      turn.Record.OneCommandResultDataList.push_back(r);
      continue;
    }
    // Placed after the cancel check: once a side is down, cancelled commands are still recorded
    // while those able to act are dropped. If the second of four commands fells the last enemy, a
    // living player's third is left out and a dead enemy's fourth is recorded as cancelled.
    if (IsAnnihilated(input.Players) || IsAnnihilated(input.Enemies)) continue;  // the turn is already decided
    if (beforeCalc) beforeCalc();
    // The bonus applies to player commands only and must be set before the calculation.
    if (user->GetUnitSide() == UnitSide::Player) r->AttackBounusRate = input.AttackBounusRate;
    auto calculated = BattleCommandCalculator::CalcCommandResult(r);
    for (const auto& e : calculated->EffectResultList) {
      // These sets are what `DecideCancel` reads for the commands still to come, so they have to
      // be filled before the next pass.
      turn.ReturnFromUncontrollableList.insert(e->ReturnFromUncontrollableList.begin(), e->ReturnFromUncontrollableList.end());
      turn.ReturnFromSealList.insert(e->ReturnFromSealList.begin(), e->ReturnFromSealList.end());
    }
    OnOneCommandEnd(turn, *calculated, input);
    turn.Record.OneCommandResultDataList.push_back(calculated);
  }
  return turn;
}

}  // namespace Ludra
