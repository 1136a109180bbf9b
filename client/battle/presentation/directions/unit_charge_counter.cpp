// Element charge counters (the invoker takes the counter damage, one group per element) and the
// barrier and charge effects of all registered units.
#include <algorithm>

#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/data/user/battle_unit_models.h"
#include "engine/game_object.h"

namespace Ludra {

// Splits the counter's hits into groups by element and plays each group on the invoker in a
// coroutine of its own, which waits for the invoker's hit before it shows anything. The groups
// share that one hit and so run side by side, and the last of them carries the callback for an
// invoker that dies. The sequence has to be started before the hit is raised, because each
// coroutine learns of it through a listener it adds itself. The remaining methods pass barrier and
// charge effect calls on to the registered units of one side or both, skipping empty entries.
std::vector<std::vector<DamageDetailPtr>> InGameCommonUnitActionController::GroupCounterHits(
    const std::vector<DamageDetailPtr>& hits) {
  // Runs parallel to groups: the kind at index i is that of every hit in group i. Groups keep the
  // order in which their kinds first appear, so Flame, NonElemental, Flame gives a group of two
  // Flame hits and then one of a single NonElemental hit.
  std::vector<SkillEnum::ElementChargeKind> kinds;
  std::vector<std::vector<DamageDetailPtr>> groups;
  for (const DamageDetailPtr& hit : hits) {
    if (!hit) continue;
    auto at = std::find(kinds.begin(), kinds.end(), hit->ElementChargeKind);
    if (at == kinds.end()) {
      kinds.push_back(hit->ElementChargeKind);
      groups.push_back({hit});
    } else {
      groups[static_cast<size_t>(at - kinds.begin())].push_back(hit);
    }
  }
  return groups;
}

// Without an invoker nothing starts. With no usable hits there is no group either, so action is
// dropped and just the Hoken coroutine runs; a caller must not count on action as its sole
// completion.
void InGameCommonUnitActionController::InterceptElementChargeCounterSequence(const Args& data,
                                                                             Character3dInGameBasePresenter* invoker,
                                                                             Character3dInGameBasePresenter* counter,
                                                                             std::function<void()> action) {
  if (!invoker) return;
  std::vector<std::vector<DamageDetailPtr>> groups = GroupCounterHits(
      data.OneCommandResultData ? data.OneCommandResultData->ElementChargeCounterDamageList : std::vector<DamageDetailPtr>{});
  // Only the last group gets action, so it can run at most once however many elements there are:
  // of three groups, index 2 has it and the others get null.
  for (size_t i = 0; i < groups.size(); ++i)
    StartCoroutine(ElementChargeCounterCoroutine(data, invoker, counter, groups[i], i + 1 == groups.size() ? action : nullptr));
  StartCoroutine(Hoken(invoker));
}

namespace {

// Every side's unit answers its genre: a player's from its unit, an enemy's from its master row.
int32_t WeaponGenreOf(const UnitPtr& unit) { return unit ? unit->WeaponGenreId() : 0; }

}  // namespace

// The data, group and action are taken by value because the coroutine outlives the caller, whose
// list of groups is a local. The invoker must not be null on entry.
engine::Steps InGameCommonUnitActionController::ElementChargeCounterCoroutine(Args data, Character3dInGameBasePresenter* invoker,
                                                                              Character3dInGameBasePresenter* counter,
                                                                              std::vector<DamageDetailPtr> group,
                                                                              std::function<void()> action) {
  // Units may be destroyed while the coroutine is suspended, so after the hit they are reached
  // through these references and the invoker is tested again after each wait.
  engine::Ref<Character3dInGameBasePresenter> who(invoker), counterRef(counter);
  // Shared with the listener, which may stay registered after the coroutine has ended and must not
  // write into its freed frame. The coroutine waits frame by frame until the flag is set.
  auto hit = std::make_shared<bool>(false);
  invoker->AddJustHitGameCommandListener([hit] { *hit = true; });
  while (!*hit) co_yield nullptr;
  if (!who) co_return;
  // The group is shown as one blow. Hits of 100 at level 1 and 50 critical at level 2 become 150,
  // critical, level 2: damage is summed, flags hold if one hit has them, and the highest level
  // wins.
  int64_t sum = 0;
  bool critical = false, curse = false;
  int32_t level = 0;
  for (const DamageDetailPtr& h : group) {
    sum += h->Damage;
    critical = critical || h->IsCritical;
    curse = curse || h->IsCurse;
    level = std::max(level, h->ElementChargeCounterLevel);
  }
  // Runs on its own, so the gauge moves while the effects below keep their timing.
  if (who->HpSpGaugePresenter) StartCoroutine(who->HpSpGaugePresenter->DamageValueEnumerator(sum));
  for (int i = 0; i < 3; ++i) co_yield nullptr;
  if (!who) co_return;
  // A group made by GroupCounterHits has at least one hit and a single kind, so the first hit
  // speaks for all; an empty group falls back to None.
  SkillEnum::ElementChargeKind kind = group.empty() ? SkillEnum::ElementChargeKind::None : group.front()->ElementChargeKind;
  // A hit without an element has no elemental effect to show, so it takes the look of a weapon
  // blow. The weapon genre comes from the countering unit, failing that from the first unit listed
  // as countered, and failing that from the invoker.
  if (kind == SkillEnum::ElementChargeKind::NonElemental) {
    int32_t genre = 0;
    // The conditional yields a temporary in both cases; binding it to a const reference keeps it
    // alive to the end of the block.
    const UnitList& countered = data.OneCommandResultData ? data.OneCommandResultData->ElementChargeCounterdUnitList : UnitList{};
    if (counterRef)
      genre = WeaponGenreOf(counterRef->BaseBattleDataModel());
    else if (!countered.empty())
      genre = WeaponGenreOf(countered.front());
    else
      genre = WeaponGenreOf(who->BaseBattleDataModel());
    StartCoroutine(who->DamageHitEnumerator(critical, false, genre, ParticleSystemSimulationSpace::World, true, false));
  } else {
    who->PlayChargeCounteredEffect(kind, level);
  }
  // The effect leads by 0.1 s, then the damage motion and the numbers start together.
  co_yield engine::WaitForSeconds{0.1f};
  if (!who) co_return;
  who->PlayMotion(MotionEnum::Damage, true, nullptr);
  StartCoroutine(who->ShowHitAndDamageEnumerator(static_cast<int32_t>(group.size()), sum, critical, curse));
  co_yield engine::WaitForSeconds{1.4f};
  // A surviving invoker does not trigger action, since here it reports the end for a unit that
  // died by this command. The reference is tested first because the death check reads the unit's
  // data.
  if (who && data.IsDeadThisCommand(who->BaseBattleDataModel()) && action) action();
}

// Covers both sides without regard to whether a unit is dead or hidden; ResumeAllChargeEffec walks
// the same maps, so the two calls pair up unit by unit.
void InGameCommonUnitActionController::SuspendAllChargeEffec() {
  for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
    for (const auto& [k, u] : *map)
      if (u) u->SuspendChargeEffec();
}

void InGameCommonUnitActionController::ResumeAllChargeEffec() {
  for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
    for (const auto& [k, u] : *map)
      if (u) u->ResumeChargeEffec();
}

// Units in leaveOut are spared, compared by pointer; a null list spares nobody.
void InGameCommonUnitActionController::StopBarrierAllUnitEffect(bool restart,
                                                                const std::vector<Character3dInGameBasePresenter*>* leaveOut) {
  for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
    for (const auto& [k, u] : *map) {
      if (!u || (leaveOut && std::find(leaveOut->begin(), leaveOut->end(), u) != leaveOut->end())) continue;
      if (u->BarrierEffectPresenter) u->BarrierEffectPresenter->StopBarrierEffect(restart);
    }
}

// Brings the barrier views in line with a command's outcome. Effects are taken in list order, so
// for a unit named by several of them the status of the last one is passed on last.
void InGameCommonUnitActionController::UpdateBarrierViewStatus(const CommandResultPtr& result,
                                                               const std::vector<Character3dInGameBasePresenter*>* leaveOut) {
  if (!result) return;
  for (const EffectPtr& effect : result->EffectResultList) {
    if (!effect) continue;
    for (const auto& [unit, statuses] : effect->StatusTempDic) {
      if (!unit) continue;
      // The result knows units by their battle data, not by side or index, so the presenter is
      // found by comparing data pointers over both maps. Data without a registered presenter is
      // skipped.
      Character3dInGameBasePresenter* presenter = nullptr;
      for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
        for (const auto& [k, u] : *map)
          if (u && u->BaseBattleDataModel() == unit) presenter = u;
      if (!presenter) continue;
      if (leaveOut && std::find(leaveOut->begin(), leaveOut->end(), presenter) != leaveOut->end()) continue;
      if (presenter->BarrierEffectPresenter) presenter->BarrierEffectPresenter->UpdateBarrierViewStatus(statuses.AfterStatusList);
    }
  }
}

// Does nothing before units have been registered. A side that IsPlayerSide does not accept is
// taken as the enemy's.
void InGameCommonUnitActionController::HydeBarrierEffect(Side side) {
  if (!_hasSortie) return;
  for (const auto& [k, u] : IsPlayerSide(side) ? _sortiePlayerDictionay : _sortieEnemyDictionay)
    if (u && u->BarrierEffectPresenter) u->BarrierEffectPresenter->HydeBarrierEffect();
}

void InGameCommonUnitActionController::UnhydeBarrierEffect(Side side) {
  if (!_hasSortie) return;
  for (const auto& [k, u] : IsPlayerSide(side) ? _sortiePlayerDictionay : _sortieEnemyDictionay)
    if (u && u->BarrierEffectPresenter) u->BarrierEffectPresenter->UnhydeBarrierEffect();
}

}  // namespace Ludra
