#include "client/battle/hud/battle_hud_presenters.h"

#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

constexpr float FadeDuration = 0.2f;

engine::Steps Now(std::function<void()> action) {
  action();
  co_return;
}

// Plays a name on the HUD behind the table (the field's router when the presentation is there).
void PlayBehind(InGameHudSequenceTable& table, InGameCommandInputPresenter* p, const std::string& name) {
  p->StartCoroutine(table.Unregistered()->PlayEnumerator(name));
}

void Register(InGameHudSequenceTable& table, InGameCommandInputPresenter* p) {
  table.Register("CommandInput.Show", [p] { return p->ShowEnumerator(FadeDuration); });
  table.Register("CommandInput.Hide", [p]() -> engine::Steps {
    // The decision: the screen stops taking touches and the glow goes out, then it fades.
    p->SetBlockRaycast(false);
    p->StopAttackButtonLight();
    return p->HideEnumerator(FadeDuration);
  });
  // The sequence moves the model's index before it plays a switch.
  table.Register("CommandInput.SwitchUnit", [p] { return p->SwitchUnitEnumerator(true); });
  auto moved = [p](bool next) -> engine::Steps {
    auto* m = p->Model();
    if (m->PrevUnitIndex() == m->CurrentUnitIndex()) return engine::Steps::Empty();
    return p->SwitchEnumerator(m->CurrentUnit(), next);
  };
  table.Register("CommandInput.SwitchNextUnit", [moved] { return moved(true); });
  table.Register("CommandInput.SwitchPrevUnit", [moved] { return moved(false); });
  table.Register("AttackButton.Light", [p] { return Now([p] { p->StartAttackButtonLight(); }); });
  table.Register("AttackButton.LightThin", [p] { return Now([p] { p->StartAttackButtonLightThin(); }); });
  table.Register("CommandInputStopCountDown", [p] { return Now([p] { p->StopCountDown(); }); });
  table.Register("CommandInput.TutorialCommon", [p] { return p->TutorialCommonEumerator(); });
  table.Register("CommandInput.TutorialWave1", [p] { return p->TutorialWave1Eumerator(); });
  table.Register("CommandInput.TutorialWave2", [p] { return p->TutorialWave2Eumerator(); });
  table.Register("CommandInput.TutorialWave3", [p] { return p->TutorialWave3Eumerator(); });
  table.Register("CommandSelectWait", [p] { return p->CommandSelectWaitEnumerator(FadeDuration); });
}

}  // namespace

BattleHudPresenters CreateBattleHudPresenters(const BattleHudRoots& roots, InGameBattleModel& battle,
                                              InGameHudSequenceTable* table) {
  std::shared_ptr<InGameHudSequenceTable> current;
  if (!table) {
    current = CurrentBattleHud();
    table = current.get();
  }
  BattleHudPresenters made;
  if (!table) return made;
  RegisterBattleHudCommandTemplates();
  if (roots.CommandInputUiRoot) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::CommandInput, roots.CommandInputUiRoot);
    auto* p = go ? go->GetComponent<InGameCommandInputPresenter>() : nullptr;
    if (p) {
      p->Initialize(*battle.CommandInput);
      p->SetPlayerCommandTargetArrowDelegate = [table, p](const UnitPtr& unit) {
        if (!unit) PlayBehind(*table, p, "TargetArrow.HideAll");
      };
      p->StartTargetCursorLoop = [table, p](const UnitPtr& unit) {
        PlayBehind(*table, p, "TargetCursorLoop(" + unit->UniqueUnitId() + ")");
      };
      p->StopTargetCursorLoop = [table, p](const UnitPtr&) { PlayBehind(*table, p, "Units.StopAllTargetCursorLoop"); };
      Register(*table, p);
      auto wired = std::make_shared<InGameCommandWaitBehaviour*>(nullptr);
      table->CommandWaitTaker = [p, wired](InGameCommandWaitBehaviour& wait, InGameBattleModel&) {
        auto* w = &wait;
        if (*wired != w) {
          // One wait serves every turn of a battle: its hooks are wrapped once.
          *wired = w;
          p->OnAttackButtonClickedListener = [w] { w->OnAttackButtonClicked(); };
          p->OnAnyCommandSelectedListener = [w](const CommandPtr& c) { w->OnAnyCommandSelected(c); };
          wait.CanSwitchAnimation = [p] { return p->CanSwitchAnimation(); };
          wait.IsShowingOverlayUi = [p, earlier = wait.IsShowingOverlayUi] {
            return p->IsShowingTargetSelectUi() || (earlier && earlier());
          };
        }
        p->SwitchFirstUnitImmediate();
      };
      made.CommandInput = p;
    }
  }
  return made;
}

}  // namespace Ludra
