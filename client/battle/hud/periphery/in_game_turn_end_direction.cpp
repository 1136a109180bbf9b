/*
 * Builds and plays the steps that show what a turn's end did to the units, from the last decided
 * turn and the units' current values. EndTurnDirectionUpdateEnumerator leads: first the unit
 * directions, then the HP and SP gauges and the icons, and last the drop counter, which is set
 * even when the unit part is skipped. The directions fill coroutine sequences with small wrapper
 * steps that check their presenter or gauge when they run, so one that is gone by then just ends
 * its step. Chest values and the last-kill flag gather in the object, and PlayTurnEndDirection
 * makes a new object for each play.
 */
#include "client/battle/hud/periphery/in_game_turn_end_direction.h"

#include <algorithm>

#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/sequence/in_game_behaviour_base.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

using TurnEndPresenter = Character3dInGameBasePresenter;
using TurnEndPresenterRef = engine::Ref<Character3dInGameBasePresenter>;

// The field's presenter of a unit (none for a unit shown by the stand-in, or by nothing).
TurnEndPresenter* TurnEndPresenterOf(const UnitPtr& unit) {
  if (!unit) return nullptr;
  auto handle = unit->Character3dInGame();
  // The cast gives null both for an empty handle and for another type of presenter, so callers
  // need only one null check.
  return dynamic_cast<TurnEndPresenter*>(handle.get());
}

// Made only when it runs, on a presenter that still exists then.
engine::Steps TurnEndOnPresenter(TurnEndPresenterRef ref, std::function<engine::Steps(TurnEndPresenter&)> make) {
  // The Ref is read when the step runs, because earlier steps can take seconds and the presenter
  // may be gone by then.
  TurnEndPresenter* p = ref.get();
  if (!p) co_return;
  // The inner steps are a named local so that they, like the callable that made them, live in this
  // coroutine's frame until they finish.
  engine::Steps steps = make(*p);
  co_yield steps;
}
// A unit's gauge: the HUD's own gauge presenter when the field's furniture is the HUD's (its
// animated steps), else the gauge piece the field was given (a stand-in's steps).
using TurnEndGaugeStep = std::function<engine::Steps(InGameHpSpGaugePresenter*, IInGameHpSpGauge&)>;
engine::Steps TurnEndOnGauge(TurnEndPresenterRef ref, TurnEndGaugeStep make) {
  TurnEndPresenter* p = ref.get();
  if (!p || !p->HpSpGaugePresenter) co_return;
  // This shared pointer keeps the gauge alive while its steps run, even if the presenter is given
  // another gauge meanwhile.
  std::shared_ptr<IInGameHpSpGauge> gauge = p->HpSpGaugePresenter;
  engine::GameObject* go = gauge->Object();
  // A gauge with no object, or an object without the HUD component, leaves hud null, and the
  // callable then uses the plain interface.
  auto* hud = go ? go->GetComponent<InGameHpSpGaugePresenter>() : nullptr;
  engine::Steps steps = make(hud, *gauge);
  co_yield steps;
}
// Puts off calling make until the sequence reaches this step, so the callable sees the state of
// that moment and not that of the build.
engine::Steps TurnEndLazy(std::function<engine::Steps()> make) {
  engine::Steps steps = make();
  co_yield steps;
}
// Takes the sequence by value so that the frame shares its ownership for the whole run.
engine::Steps TurnEndRun(std::shared_ptr<Zel::Common::CoroutineSequence> sequence) {
  engine::Steps run = sequence->Run();
  co_yield run;
}

int32_t TurnEndCount(const std::vector<int32_t>& values, int32_t v) {
  return static_cast<int32_t>(std::count(values.begin(), values.end(), v));
}

// Starts a step on the runner without waiting for it.
void TurnEndStart(engine::MonoBehaviour* runner, engine::Steps steps) {
  Zel::Common::CoroutineExtensions::StartCoroutine(std::move(steps), runner);
}

}  // namespace

// The battle is held by reference, so it must outlive this object and the steps made from it.
InGameTurnEndDirection::InGameTurnEndDirection(InGameTurnEndDirectionContext context, InGameBattleModel& battle)
    : _context(std::move(context)), _battle(battle) {}

InGameTurnEndDirection::SequencePtr InGameTurnEndDirection::NewSequence() {
  auto s = std::make_shared<Zel::Common::CoroutineSequence>(_context.Runner);
  // The share kept here lets each sequence, nested ones included, live as long as the direction,
  // past the function that built it.
  _parts.push_back(s);
  return s;
}

const InGameTurnCommandResultData* InGameTurnEndDirection::PrevTurnCommandResultData() const {
  return _battle.PrevTurnCommandResultData();
}

// The turn's own wave comes first, because the battle may already have moved on to the next wave
// when the turn's end is shown.
int32_t InGameTurnEndDirection::PrevTurnWave() const {
  const auto* turn = PrevTurnCommandResultData();
  return turn ? turn->Wave : _battle.CurrentWave;
}
int32_t InGameTurnEndDirection::QuestMaxWave() const { return static_cast<int32_t>(_battle.Waves.size()); }
bool InGameTurnEndDirection::IsExistBoss() const {
  return std::any_of(_battle.Waves.begin(), _battle.Waves.end(), [](const InGameWaveData& w) { return w.IsBoss; });
}

// With three waves, a turn of wave 3 that wiped out the enemies gives true, the same on wave 2
// gives false, and so does having no decided turn.
bool InGameTurnEndDirection::IsCurrentQuestMaxWaveAndEnemyAnnihilation() const {
  const auto* turn = PrevTurnCommandResultData();
  return turn && PrevTurnWave() == QuestMaxWave() && turn->IsEnemyAnnihilation;
}

bool InGameTurnEndDirection::IsUpdateUnitEndTurnDirection() const {
  const auto* turn = PrevTurnCommandResultData();
  if (!turn || !turn->IsEnemyAnnihilation || PrevTurnWave() != QuestMaxWave()) return true;
  auto hits = [turn](UnitSide side) {
    return std::any_of(turn->AbnormalDamageList.begin(), turn->AbnormalDamageList.end(),
                       [side](const InGameAbnormalDamageData& d) { return d.Unit && d.Unit->GetUnitSide() == side; });
  };
  // One damage entry with a unit of either side is enough to play the unit part after the final
  // win; an entry without a unit does not count.
  return hits(UnitSide::Enemy) || hits(UnitSide::Player);
}

engine::Steps InGameTurnEndDirection::EndTurnDirectionUpdateEnumerator() {
  if (IsUpdateUnitEndTurnDirection()) {
    engine::Steps unit = EndTurnUnitDirection();
    co_yield unit;
    // The heal and damage steps pass amounts to the gauges; this later update passes the units'
    // current values, so it has to come after them.
    engine::Steps gauges = UpdateGaugeEnumerator();
    co_yield gauges;
    UpdateUnitBuffDebuffIcon();
    if (InGame3dUnitPresenter* units = _context.Units ? _context.Units() : nullptr)
      units->UpdateStatusDirectionNotDeadCharacter();
  }
  // The whole battle's drops so far (steals included), whatever the directions counted.
  if (InGameDropItemCountPresenter* counter = _context.DropCounter ? _context.DropCounter() : nullptr)
    if (const auto& model = counter->Model()) {
      const auto& drops = _battle.Settlement.DropList;
      // With drops {1, 1, 3} the counter gets 2, 0 and 1. These are totals, so drops already shown
      // by CollectDropItemsEnumerator are not counted twice.
      model->SetCommonItemCount(TurnEndCount(drops, 1));
      model->SetRareItemCount(TurnEndCount(drops, 2));
      model->SetSuperRareItemCount(TurnEndCount(drops, 3));
    }
}

// The parts are appended, so each waits for the one before: heals, refreshes, abnormal damage,
// each player's MP, then the barriers. Without a decided turn the first three are left out and the
// rest still plays.
engine::Steps InGameTurnEndDirection::EndTurnUnitDirection() {
  auto sequence = NewSequence();
  // Everyone leaves the defence pose (the new wave's enemies may have no presenter yet).
  auto leaveDefense = [](const UnitPtr& u) {
    if (!u || u->IsDead()) return;
    if (TurnEndPresenter* p = TurnEndPresenterOf(u))
      if (auto* state = p->DirectionState()) state->IsDefenseState = false;
  };
  const UnitList players = _battle.PlayerBattleModelList();
  for (const auto& u : players) leaveDefense(u);
  for (const auto& u : _battle.CurrentWaveEnemyBattleModelList) leaveDefense(u);
  if (const auto* turn = PrevTurnCommandResultData()) {
    // These three take the turn by reference and may read it as late as their place in the
    // sequence, so the turn data must stay in place until then.
    sequence->Append(RegeneHealUnitDirectionEnumerator(*turn));
    sequence->Append(RefreshRecoverUnitDirectionEnumerator(*turn));
    sequence->Append(AbnormalDamageUnitDirectionEnumerator(*turn));
  }
  for (const auto& u : players) {
    if (!u) continue;
    TurnEndPresenterRef ref(TurnEndPresenterOf(u));
    // CurrentMp is read inside the callable, so the gauge gets the value of the moment the step
    // runs.
    sequence->Append(TurnEndOnGauge(ref, [u](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
      return hud ? hud->SetMpEnumerator(u->CurrentMp()) : g.SetMpEnumerator(u->CurrentMp());
    }));
  }
  if (_context.Hud) {
    // The copied pointer shares ownership of the HUD presenters, since the barrier update gets
    // only a plain reference to them.
    auto hud = _context.Hud;
    // The barriers one unit after another.
    sequence->Append(TurnEndLazy([hud] { return InGameBehaviourBase::UpdateBarrierDirectionEnumerator(*hud, false); }));
  }
  engine::Steps run = TurnEndRun(sequence);
  co_yield run;
}

engine::Steps InGameTurnEndDirection::RegeneHealUnitDirectionEnumerator(const InGameTurnCommandResultData& turn) {
  const auto list = turn.RegeneHealList;
  for (const auto& heal : list) {
    TurnEndPresenterRef ref(TurnEndPresenterOf(heal.Unit));
    const int64_t value = heal.HealValue;
    // Number and gauge start side by side on the runner and are not waited for, so all healed
    // units animate together.
    TurnEndStart(_context.Runner,
                 TurnEndOnPresenter(ref, [value](TurnEndPresenter& p) { return p.ShowHealCountEnumerator(value, true); }));
    TurnEndStart(_context.Runner, TurnEndOnGauge(ref, [value](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
                   return hud ? hud->HealEnumerator(value) : g.HealEnumerator(value);
                 }));
  }
  // One pause covers the whole list: three heals wait 1 s in total, not 3 s, and an empty list
  // adds no delay.
  if (!list.empty()) co_yield engine::WaitForSeconds{RecoverWaitSeconds};
}

engine::Steps InGameTurnEndDirection::RefreshRecoverUnitDirectionEnumerator(const InGameTurnCommandResultData& turn) {
  const auto list = turn.RefreshRecoverList;
  for (const auto& refresh : list) {
    TurnEndPresenterRef ref(TurnEndPresenterOf(refresh.Unit));
    const int32_t value = refresh.MpRecoverValue;
    TurnEndStart(_context.Runner,
                 TurnEndOnPresenter(ref, [value](TurnEndPresenter& p) { return p.ShowMpRecoverCountEnumerator(value, true); }));
    TurnEndStart(_context.Runner, TurnEndOnGauge(ref, [value](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
                   return hud ? hud->MpRecoverEnumerator(value) : g.MpRecoverEnumerator(value);
                 }));
  }
  // Gives the refresh numbers their time before the damage steps that follow; with no refreshes
  // those start at once.
  if (!list.empty()) co_yield engine::WaitForSeconds{RecoverWaitSeconds};
}

// Builds the whole timeline first and then runs it: one sequence per unit, all inserted at time 0,
// each holding that unit's entries one after another.
engine::Steps InGameTurnEndDirection::AbnormalDamageUnitDirectionEnumerator(const InGameTurnCommandResultData& turn) {
  auto outer = NewSequence();
  if (turn.AbnormalDamageList.empty()) co_return;
  // Grouped by unit, groups in the order of each unit's first entry.
  std::vector<std::pair<UnitPtr, std::vector<const InGameAbnormalDamageData*>>> groups;
  // Entries for units A, B, A give a group A with two entries and a group B with one.
  for (const auto& entry : turn.AbnormalDamageList) {
    auto it = std::find_if(groups.begin(), groups.end(), [&entry](const auto& g) { return g.first == entry.Unit; });
    if (it == groups.end()) {
      groups.push_back({entry.Unit, {}});
      // push_back may move the vector's storage, so the iterator is taken anew.
      it = groups.end() - 1;
    }
    it->second.push_back(&entry);
  }
  const bool lastWaveWon = IsCurrentQuestMaxWaveAndEnemyAnnihilation();
  for (const auto& group : groups) {
    // Named, not bound: the look-ups below capture the unit in lambdas.
    const auto& unit = group.first;
    const auto& entries = group.second;
    auto unitSequence = NewSequence();
    TurnEndPresenterRef ref(TurnEndPresenterOf(unit));
    const bool enemy = unit && unit->GetUnitSide() == UnitSide::Enemy;
    for (const InGameAbnormalDamageData* entry : entries) {
      auto step = NewSequence();
      const auto type = entry->Type;
      step->Insert(
          0, TurnEndOnPresenter(ref, [type](TurnEndPresenter& p) { return p.PlayAbnormalDirectionEnumerator(type, true); }));
      // An entry without damage still plays its state effect but shows no number and leaves the
      // gauge alone.
      if (entry->Damage > 0) {
        const int64_t damage = entry->Damage;
        step->Insert(0,
                     TurnEndOnPresenter(ref, [damage](TurnEndPresenter& p) { return p.ShowDamageOnlyEnumerator(damage, -1); }));
        step->Insert(0, TurnEndOnGauge(ref, [damage](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
                       return hud ? hud->DamageEnumerator(damage) : g.DamageValueEnumerator(damage);
                     }));
      }
      // The outcome is chosen in order: guts, then reraise, and death only if neither list names
      // the unit. A unit in both lists shows guts alone.
      if (entry->IsDeadByThisDamage) {
        auto guts = std::find_if(turn.GatsReturnList.begin(), turn.GatsReturnList.end(),
                                 [&unit](const InGameGatsReturnData& g) { return g.Unit == unit; });
        auto reraise = std::find_if(turn.ReraiseReturnList.begin(), turn.ReraiseReturnList.end(),
                                    [&unit](const InGameReraiseReturnData& r) { return r.Unit == unit; });
        if (guts != turn.GatsReturnList.end()) {
          // Copied by value, because the callable runs a second into the step, long after this
          // loop has moved on.
          const auto g = *guts;
          step->Insert(DeadDirectionSeconds, TurnEndOnPresenter(ref, [g](TurnEndPresenter& p) {
                         return p.GatsAnimationEnumerator(g.ReturnHp, g.ReturnSp, g.ReturnStatus);
                       }));
        } else if (reraise != turn.ReraiseReturnList.end()) {
          const auto r = *reraise;
          step->Insert(DeadDirectionSeconds, TurnEndOnPresenter(ref, [r](TurnEndPresenter& p) {
                         return p.ReraiseAnimationEnumerator(r.ReturnHp, r.ReturnSp, r.ReturnStatus);
                       }));
        } else {
          step->Insert(DeadDirectionSeconds,
                       TurnEndOnPresenter(ref, [](TurnEndPresenter& p) { return p.DeadAnimaitonEnumerator(true); }));
          if (enemy) {
            step->Insert(DeadDirectionSeconds, TurnEndOnPresenter(ref, [](TurnEndPresenter& p) {
                           auto* e = p.AsEnemy();
                           return e ? e->ItemDropEffectEnumerator() : engine::Steps::Empty();
                         }));
            // The chest value is recorded during the build, before anything plays, because the
            // collect step below needs the full list.
            if (const auto* data = unit->CastToEnemy()) _treasures.push_back(data->TreasureBox);
            if (!_isEnemyAbnormalDamageDead && lastWaveWon) {
              // The last kill's effect plays once, for the first enemy that fell this way.
              _isEnemyAbnormalDamageDead = true;
              if (auto director = _context.Director) {
                const bool boss = IsExistBoss();
                step->Insert(DeadDirectionSeconds,
                             TurnEndLazy([director, boss] { return director->LastKillEffectEnumerator(boss); }));
              }
            }
          }
        }
      }
      // The pause follows each entry, the last one too: two entries give step, 0.5 s, step, 0.5 s.
      unitSequence->AppendSequence(step);
      unitSequence->AppendInterval(AbnormalDamageIntervalSeconds);
    }
    outer->InsertSequence(0, unitSequence);
  }
  // Values {0, 2, 2, 3} give bronze 0, silver 2 and gold 1; with nothing but zeros no collect step
  // is added.
  if (std::any_of(_treasures.begin(), _treasures.end(), [](int32_t v) { return v != 0; })) {
    const int32_t bronze = TurnEndCount(_treasures, 1), silver = TurnEndCount(_treasures, 2), gold = TurnEndCount(_treasures, 3);
    auto counter = _context.DropCounter;
    outer->Append(TurnEndLazy([counter, bronze, silver, gold] {
      InGameDropItemCountPresenter* p = counter ? counter() : nullptr;
      return p ? p->CollectDropItemsEnumerator(bronze, silver, gold) : engine::Steps::Empty();
    }));
  }
  engine::Steps run = TurnEndRun(outer);
  co_yield run;
}

engine::Steps InGameTurnEndDirection::UpdateGaugeEnumerator() {
  auto sequence = NewSequence();
  auto update = [&sequence](const UnitPtr& u) {
    if (!u || u->IsDead()) return;
    TurnEndPresenterRef ref(TurnEndPresenterOf(u));
    // HP and SP are taken while the sequence is built, unlike the MP above. Everything is inserted
    // at 0, so all gauges move together.
    const int64_t hp = u->CurrentHp();
    const int32_t sp = u->CurrentSp();
    sequence->Insert(0, TurnEndOnGauge(ref, [hp](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
                       return hud ? hud->UpdateHpEnumerator(hp) : g.UpdateHpEnumerator(hp);
                     }));
    sequence->Insert(0, TurnEndOnGauge(ref, [sp](InGameHpSpGaugePresenter* hud, IInGameHpSpGauge& g) {
                       return hud ? hud->UpdateSpEnumerator(sp) : g.UpdateSpEnumerator(sp);
                     }));
  };
  for (const auto& u : _battle.PlayerBattleModelList()) update(u);
  // A wave just loaded shows its enemies' gauges as they were made.
  const bool isFirstTurnOrWaveStart = _battle.TurnCountFromWaveStart <= 1;
  // At a count of 1 or less only the players are updated; from 2 on the living enemies are too.
  if (!isFirstTurnOrWaveStart)
    for (const auto& u : _battle.CurrentWaveEnemyBattleModelList) update(u);
  engine::Steps run = TurnEndRun(sequence);
  co_yield run;
}

void InGameTurnEndDirection::UpdateUnitBuffDebuffIcon() {
  if (InGame3dUnitPresenter* units = _context.Units ? _context.Units() : nullptr) units->UpdateUnitBuffDebuffIcon();
}

engine::Steps PlayTurnEndDirection(InGameTurnEndDirectionContext context, InGameBattleModel& battle) {
  // The steps reach the direction's members through its this pointer, so the shared pointer in
  // this frame must last until they are done.
  auto direction = std::make_shared<InGameTurnEndDirection>(std::move(context), battle);
  engine::Steps play = direction->EndTurnDirectionUpdateEnumerator();
  co_yield play;
}

}  // namespace Ludra
