/*
 * Fills the callback slots of the command screen and the stamp seam with lambdas that reach the
 * battle field's 3D units, and registers the sequence names that need those units or the wave
 * gradation. The hooks carry a source function, not a presenter, so the units are looked up afresh
 * on every call. JoinBattleHudToField is the entry point: it takes a weak reference to the field
 * from the seams, builds the source on it and hands that to the other joins. The screen's arrow
 * hook has to be set before RegisterArrowHideAll runs.
 */
#include "client/battle/hud/battle_hud_field.h"

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/ui/framework/widgets/ui_tracking_object.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

// An empty source, a missing field and a null unit all end in null here, so callers test one
// pointer. The lookup goes by unique id, not by object identity.
PlayerCharacter3dInGamePresenter* PlayerOf(const BattleHudUnitsSource& units, const UnitPtr& unit) {
  auto* field = units ? units() : nullptr;
  return field && unit ? field->GetPlayerCharacter3dPresenter(unit->UniqueUnitId()) : nullptr;
}

EnemyCharacter3dInGamePresenter* EnemyOf(const BattleHudUnitsSource& units, const UnitPtr& unit) {
  auto* field = units ? units() : nullptr;
  return field && unit ? field->GetEnemyCharacter3dPresenter(unit->UniqueUnitId()) : nullptr;
}

// The arrow piece's presenter (none when the furniture is the recording stand-in's).
InGameCommandTargetArrowPresenter* ArrowOf(const PlayerCharacter3dInGamePresenter* player) {
  // The conditional yields a temporary, and binding it to a const reference keeps it alive until
  // the function returns.
  const auto& piece = player ? player->CommandTargetArrowPresenter : nullptr;
  engine::GameObject* object = piece ? piece->Object() : nullptr;
  return object ? object->GetComponent<InGameCommandTargetArrowPresenter>() : nullptr;
}

// The sweep out, then the gradation put away until the next wave change.
engine::Steps GradationHiddenThenOff(engine::Ref<WaveChangeGradationPresenter> gradation) {
  // The steps sit in a named local so that they live in the coroutine's frame for as long as it is
  // suspended on them.
  engine::Steps hide = gradation->HideEnumerator();
  co_yield hide;
  // The gradation may be destroyed during the sweep, so the reference is tested again after the
  // wait.
  if (gradation) gradation->gameObject()->SetActive(false);
}

}  // namespace

void JoinCommandInputToUnits(InGameCommandInputPresenter& screen, BattleHudUnitsSource units) {
  screen.RefreshUnitGauge = [units](const InGameCommandInputPresenter::PlayerPtr& unit) {
    auto* player = PlayerOf(units, unit);
    // A presenter is found only for a non-null unit, so `unit` can be read below without a test of
    // its own.
    if (!player || !player->HpSpGaugePresenter) return;
    player->HpSpGaugePresenter->SetHp(unit->CurrentHp());
    player->HpSpGaugePresenter->SetSp(unit->CurrentSp());
  };
  screen.SetPlayerCommandTargetArrowDelegate = [units](const UnitPtr& unit) {
    auto* field = units ? units() : nullptr;
    if (!field) return;
    // One pass both shows and hides: with the second of three units commanded, the first hides,
    // the second shows and the third hides. A null unit matches nobody, so every arrow takes the
    // hide branch.
    for (auto* player : field->PlayerOrderList()) {
      auto* arrow = ArrowOf(player);
      // An arrow without its view counts as no arrow, which keeps both branches below from calling
      // it.
      if (arrow && !arrow->view) arrow = nullptr;
      const auto& data = player->BaseBattleDataModel();
      if (unit && data && data->UniqueUnitId() == unit->UniqueUnitId()) {
        // Only the show depends on the arrow; a matching unit without one still gets the camera's
        // focus.
        if (arrow) arrow->ShowTargetArrow();
        // The camera turns to the unit being commanded as its arrow comes up.
        if (auto* director = field->CinemaDirector()) director->PlayPlayerFocusDirection(player);
      } else if (arrow) {
        arrow->HideTargetArrow();
      }
    }
  };
  screen.StartTargetCursorLoop = [units](const UnitPtr& enemy) {
    if (auto* e = EnemyOf(units, enemy); e && e->TargetCursorPresenter) e->TargetCursorPresenter->StartLoopAnimation();
  };
  screen.StopTargetCursorLoop = [units](const UnitPtr& enemy) {
    if (auto* e = EnemyOf(units, enemy); e && e->TargetCursorPresenter) e->TargetCursorPresenter->StopLoopAnimation();
  };
}

void RegisterArrowHideAll(InGameHudSequenceTable& table, const InGameCommandInputPresenter& screen) {
  std::weak_ptr<InGameHudPresenters> behind = table.Unregistered();
  // The hook is copied now, so one set on the screen later is not seen here. The hook that
  // CreateBattleHudPresenters installs plays this same name behind the table; copying that one
  // would send the name there twice.
  table.Register("TargetArrow.HideAll", [arrows = screen.SetPlayerCommandTargetArrowDelegate, behind] {
    if (arrows) arrows(nullptr);
    auto hud = behind.lock();
    return hud ? hud->PlayEnumerator("TargetArrow.HideAll") : engine::Steps::Empty();
  });
}

void RegisterWaveGradation(InGameHudSequenceTable& table, std::function<WaveChangeGradationPresenter*()> gradation) {
  std::weak_ptr<InGameHudPresenters> behind = table.Unregistered();
  auto passOn = [behind](const char* name) {
    auto hud = behind.lock();
    return hud ? hud->PlayEnumerator(name) : engine::Steps::Empty();
  };
  table.Register("WaveGradation.Show", [gradation, passOn]() -> engine::Steps {
    auto* g = gradation ? gradation() : nullptr;
    if (!g) return passOn("WaveGradation.Show");
    // The hide leaves the object inactive, so without this a later show would sweep unseen.
    g->gameObject()->SetActive(true);
    return g->ShowEnumerator();
  });
  table.Register("WaveGradation.Hide", [gradation, passOn]() -> engine::Steps {
    auto* g = gradation ? gradation() : nullptr;
    if (!g) return passOn("WaveGradation.Hide");
    return GradationHiddenThenOff(engine::Ref<WaveChangeGradationPresenter>(g));
  });
}

void JoinStampToUnits(BattleHudStampSeam& stamp, BattleHudUnitsSource units) {
  stamp.LeaderAnchor = [units](const UnitPtr& leader) -> engine::Transform* {
    auto* player = PlayerOf(units, leader);
    return player && player->UiTrackingObject ? player->UiTrackingObject->transform() : nullptr;
  };
  stamp.StampShown = [units](const UnitPtr& leader, engine::CanvasGroup* group) {
    if (auto* player = PlayerOf(units, leader)) player->RegisterStampGroup(group);
  };
}

void JoinBattleHudToField(const BattleHudPresenters& presenters, const InGameSeams& seams, InGameHudSequenceTable* table) {
  std::weak_ptr<BattlePresentationField> field = BattlePresentationField::Of(seams);
  if (field.expired()) return;
  // The lock is dropped on return, so hooks use the pointer at once and ask again next time.
  BattleHudUnitsSource units = [field]() -> InGame3dUnitPresenter* {
    auto f = field.lock();
    return f ? f->UnitPresenter() : nullptr;
  };
  if (presenters.CommandInput) {
    JoinCommandInputToUnits(*presenters.CommandInput, units);
    if (table) RegisterArrowHideAll(*table, *presenters.CommandInput);
  }
  // The cast gives null both for an empty seam and for another kind of stamp presenter, and the
  // join is then skipped.
  if (auto* stamp = dynamic_cast<BattleHudStampSeam*>(seams.StampPresenter.get())) JoinStampToUnits(*stamp, units);
  // The field makes its gradation with the battle canvas, maybe after this part: found when played.
  if (table)
    RegisterWaveGradation(*table, [field]() -> WaveChangeGradationPresenter* {
      auto f = field.lock();
      return f ? f->WaveChangeGradation() : nullptr;
    });
}

}  // namespace Ludra
