#pragma once
// The turn-end direction: after a turn's command directions, what the turn-end settlement did to
// the units is shown — regeneration heals, MP refreshes, abnormal-state damage with the deaths,
// guts and reraise revivals and treasures it causes, the MP gauges, the barriers, the HP and SP
// gauges, the status icons — and the drop counter is set to the battle's drop list. It reads the
// last decided turn and the current unit values and changes no battle data. The battle plays it
// by the HUD name "TurnEndDirection".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/battle/sequence/in_game_seams.h"
#include "client/core/app/coroutine_sequence.h"

namespace engine {
class MonoBehaviour;
}

namespace Ludra {

class InGame3dUnitPresenter;
class InGameBattleModel;
class InGameDropItemCountPresenter;

// What the direction reaches besides the battle's units (who carry their own presenters).
struct InGameTurnEndDirectionContext {
  // The behaviour its sequences run on.
  engine::MonoBehaviour* Runner = nullptr;
  // The last kill's effect; none skips it.
  std::shared_ptr<ICinemaDirector> Director;
  // The names played behind the HUD (the barrier update of the field's units); none skips them.
  std::shared_ptr<InGameHudPresenters> Hud;
  // The field's unit presenter (icon and look updates) and the drop counter, asked when needed.
  std::function<InGame3dUnitPresenter*()> Units;
  std::function<InGameDropItemCountPresenter*()> DropCounter;
};

class InGameTurnEndDirection {
 public:
  // The pause after heals and refreshes, the moment a lethal damage step shows its outcome, and
  // the pause between one unit's abnormal states.
  static constexpr float RecoverWaitSeconds = 1.0f;
  static constexpr float DeadDirectionSeconds = 1.0f;
  static constexpr float AbnormalDamageIntervalSeconds = 0.5f;

  InGameTurnEndDirection(InGameTurnEndDirectionContext context, InGameBattleModel& battle);

  // The whole direction.
  engine::Steps EndTurnDirectionUpdateEnumerator();
  // False only when the last wave has just been won and no player took turn-end damage: then
  // only the drop counter is updated.
  bool IsUpdateUnitEndTurnDirection() const;
  engine::Steps EndTurnUnitDirection();
  engine::Steps RegeneHealUnitDirectionEnumerator(const InGameTurnCommandResultData& turn);
  engine::Steps RefreshRecoverUnitDirectionEnumerator(const InGameTurnCommandResultData& turn);
  engine::Steps AbnormalDamageUnitDirectionEnumerator(const InGameTurnCommandResultData& turn);
  engine::Steps UpdateGaugeEnumerator();
  void UpdateUnitBuffDebuffIcon();
  bool IsCurrentQuestMaxWaveAndEnemyAnnihilation() const;

  // The decided turn shown (none before the first, or when the last turn was not calculated).
  const InGameTurnCommandResultData* PrevTurnCommandResultData() const;
  // The chest values of enemies killed by turn-end damage in the last abnormal-damage direction.
  const std::vector<int32_t>& Treasures() const { return _treasures; }

 private:
  using SequencePtr = std::shared_ptr<Zel::Common::CoroutineSequence>;
  SequencePtr NewSequence();
  int32_t PrevTurnWave() const;
  int32_t QuestMaxWave() const;
  bool IsExistBoss() const;

  InGameTurnEndDirectionContext _context;
  InGameBattleModel& _battle;
  std::vector<SequencePtr> _parts;
  std::vector<int32_t> _treasures;
  bool _isEnemyAbnormalDamageDead = false;
};

// A fresh direction over the battle each time it is played, kept alive by its steps.
engine::Steps PlayTurnEndDirection(InGameTurnEndDirectionContext context, InGameBattleModel& battle);

}  // namespace Ludra
