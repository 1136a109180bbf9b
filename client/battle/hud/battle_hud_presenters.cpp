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

// The battle makes its command input model at stage start, after the screen's set-up; the command
// screen takes it the first time it is asked for anything.
bool Bound(InGameCommandInputPresenter* p, InGameBattleModel* battle) {
  if (p->Model()) return true;
  if (!battle->CommandInput) return false;
  p->Initialize(*battle->CommandInput);
  return true;
}

void Register(InGameHudSequenceTable& table, InGameCommandInputPresenter* p, InGameBattleModel* battle) {
  // Each name's steps, once the screen is bound (before, it ends at once).
  auto on = [&table, p, battle](const std::string& name, std::function<engine::Steps()> play) {
    // The screen goes with the battle's canvas; a name played after it ends at once.
    table.Register(name,
                   [screen = engine::Ref<InGameCommandInputPresenter>(p), battle, play = std::move(play)]() -> engine::Steps {
                     if (!screen || !Bound(screen.get(), battle)) return engine::Steps::Empty();
                     return play();
                   });
  };
  auto now = [&on](const std::string& name, std::function<void()> action) {
    on(name, [action = std::move(action)] { return Now(action); });
  };
  on("CommandInput.Show", [p] { return p->ShowEnumerator(FadeDuration); });
  on("CommandInput.Hide", [p]() -> engine::Steps {
    // The decision: the screen stops taking touches and the glow goes out, then it fades.
    p->SetBlockRaycast(false);
    p->StopAttackButtonLight();
    return p->HideEnumerator(FadeDuration);
  });
  // The sequence moves the model's index before it plays a switch.
  on("CommandInput.SwitchUnit", [p] { return p->SwitchUnitEnumerator(true); });
  auto moved = [p](bool next) -> engine::Steps {
    auto* m = p->Model();
    if (m->PrevUnitIndex() == m->CurrentUnitIndex()) return engine::Steps::Empty();
    return p->SwitchEnumerator(m->CurrentUnit(), next);
  };
  on("CommandInput.SwitchNextUnit", [moved] { return moved(true); });
  on("CommandInput.SwitchPrevUnit", [moved] { return moved(false); });
  on("CommandInput.TutorialCommon", [p] { return p->TutorialCommonEumerator(); });
  on("CommandInput.TutorialWave1", [p] { return p->TutorialWave1Eumerator(); });
  on("CommandInput.TutorialWave2", [p] { return p->TutorialWave2Eumerator(); });
  on("CommandInput.TutorialWave3", [p] { return p->TutorialWave3Eumerator(); });
  now("AttackButton.Light", [p] { p->StartAttackButtonLight(); });
  now("AttackButton.LightThin", [p] { p->StartAttackButtonLightThin(); });
  // The co-op command wait plays the name once the server's round has started; the round's end
  // is the battle's (the server's limit time).
  now("CommandInputStartCountDown", [p, battle] { p->StartCountDown(battle->CommandInputLimitTime); });
  now("CommandInputStopCountDown", [p] { p->StopCountDown(); });
  on("CommandSelectWait", [p] { return p->CommandSelectWaitEnumerator(FadeDuration); });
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
      InGameBattleModel* self = &battle;
      if (battle.CommandInput) p->Initialize(*battle.CommandInput);
      p->SetPlayerCommandTargetArrowDelegate = [table, p](const UnitPtr& unit) {
        if (!unit) PlayBehind(*table, p, "TargetArrow.HideAll");
      };
      p->StartTargetCursorLoop = [table, p](const UnitPtr& unit) {
        PlayBehind(*table, p, "TargetCursorLoop(" + unit->UniqueUnitId() + ")");
      };
      p->StopTargetCursorLoop = [table, p](const UnitPtr&) { PlayBehind(*table, p, "Units.StopAllTargetCursorLoop"); };
      Register(*table, p, self);
      engine::Ref<InGameCommandInputPresenter> screen(p);
      table->OverlayShowing.push_back([screen] { return screen && screen->IsShowingTargetSelectUi(); });
      auto wired = std::make_shared<InGameCommandWaitBehaviour*>(nullptr);
      table->CommandWaitTaker = [p, wired, self, table](InGameCommandWaitBehaviour& wait, InGameBattleModel&) {
        if (!Bound(p, self)) return;
        auto* w = &wait;
        if (*wired != w) {
          // One wait serves every turn of a battle: its hooks are wrapped once.
          *wired = w;
          p->OnAttackButtonClickedListener = [w] { w->OnAttackButtonClicked(); };
          p->OnAnyCommandSelectedListener = [w](const CommandPtr& c) { w->OnAnyCommandSelected(c); };
          wait.CanSwitchAnimation = [p] { return p->CanSwitchAnimation(); };
          wait.IsShowingOverlayUi = [table, earlier = wait.IsShowingOverlayUi] {
            return table->IsShowingOverlay() || (earlier && earlier());
          };
        }
        p->SwitchFirstUnitImmediate();
      };
      made.CommandInput = p;
    }
  }
  if (roots.SideMenuUiRoot) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::BattleMenu, roots.SideMenuUiRoot);
    if (auto* menu = go ? go->GetComponent<BattleMenuPresenter>() : nullptr) {
      InGameBattleModel* self = &battle;
      menu->Initialize(battle.Menu);
      if (battle.IsTutorial) menu->AllDisable();
      if (battle.Mode == InGameMode::Multi)
        menu->SwitchToMulti();
      else
        menu->SwitchToSolo();
      menu->MenuButtonsActive = [self] { return self->MenuButtonsActive; };
      engine::Ref<BattleMenuPresenter> shown(menu);
      table->OverlayShowing.push_back([shown] { return shown && shown->IsShowingPopup; });
      // The stage start shows the menu at once (outside the tutorial, where all four are off).
      if (!battle.IsTutorial) menu->StartCoroutine(menu->FadeInEnumerator(0));
      table->Register("BattleMenu.FadeIn",
                      [shown] { return shown ? shown->FadeInEnumerator(FadeDuration) : engine::Steps::Empty(); });
      table->Register("BattleMenu.FadeOut",
                      [shown] { return shown ? shown->FadeOutEnumerator(FadeDuration) : engine::Steps::Empty(); });
      made.BattleMenu = menu;
    }
  }
  if (roots.StampButtonRoot && battle.Mode == InGameMode::Multi) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::StampButton, roots.StampButtonRoot);
    if (auto* stamp = go ? go->GetComponent<InGameStampPresenterPresenter>() : nullptr) {
      // The seam of the same battle (the one the co-op root calls) is bound to it.
      if (auto seam = CurrentBattleHudStamp(); seam && table == CurrentBattleHud().get()) seam->Bind(stamp);
      engine::Ref<InGameStampPresenterPresenter> button(stamp);
      table->OverlayShowing.push_back([button] { return button && button->IsShowing(); });
      // The common start of a co-op command wait shows the stamp panel with the rest of the HUD.
      table->Register("Stamp.Show", [button] { return button ? button->ShowEnumerator(FadeDuration) : engine::Steps::Empty(); });
      made.StampButton = stamp;
    }
  }
  return made;
}

}  // namespace Ludra
