#include "client/battle/hud/battle_hud_presenters.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/periphery/in_game_fader_template.h"
#include "client/battle/hud/periphery/in_game_stage_title.h"
#include "client/battle/rules/battle_info.h"
#include "client/characters3d/director/cinema_director_companions.h"
#include "client/battle/hud/periphery/in_game_turn_end_direction.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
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

// The battle's fader names: "Fader.FadeImmediate" (covered at once), "Fader.FadeIn(s)" (opens),
// "Fader.FadeOut(s)" (closes), "Fader.SetColor(white|black)", "Fader.ShowImmediate(<colour>)" and
// "Fader.HideImmediate(<colour>)" (the colour, then covered or open at once), and the co-op
// root's "FaderOut" (closes in 0.2 s).
void RegisterFaderNames(InGameHudSequenceTable& table, InGameFaderPresenter* fader) {
  engine::Ref<InGameFaderPresenter> f(fader);
  auto colour = [](const std::string& name) -> std::optional<engine::Color> {
    if (name == "white") return engine::Color{1, 1, 1, 1};
    if (name == "black") return engine::Color{0, 0, 0, 1};
    return std::nullopt;
  };
  auto seconds = [](const std::string& argument) -> std::optional<float> {
    char* end = nullptr;
    const float s = std::strtof(argument.c_str(), &end);
    if (argument.empty() || *end != '\0' || s < 0) return std::nullopt;
    return s;
  };
  table.Register("Fader.FadeImmediate", [f] {
    return Now([f] {
      if (f) f->FadeImmediate(true);
    });
  });
  table.Register("FaderOut", [f] { return f ? f->FadeOutEnumerator(0.2f) : engine::Steps::Empty(); });
  table.RegisterCall("Fader.FadeIn", [f, seconds](const std::string& a) {
    auto s = seconds(a);
    return f && s ? f->FadeInEnumerator(*s) : engine::Steps::Empty();
  });
  table.RegisterCall("Fader.FadeOut", [f, seconds](const std::string& a) {
    auto s = seconds(a);
    return f && s ? f->FadeOutEnumerator(*s) : engine::Steps::Empty();
  });
  auto colourThen = [f, colour](std::optional<bool> covered) {
    return [f, colour, covered](const std::string& a) {
      auto c = colour(a);
      return Now([f, c, covered] {
        if (!f || !c) return;
        f->SetColor(*c);
        if (covered) f->FadeImmediate(*covered);
      });
    };
  };
  table.RegisterCall("Fader.SetColor", colourThen(std::nullopt));
  table.RegisterCall("Fader.ShowImmediate", colourThen(true));
  table.RegisterCall("Fader.HideImmediate", colourThen(false));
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
  if (roots.DropItemCountRoot) {
    InGameDropItemCountTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameDropItemCountTemplates::Path, roots.DropItemCountRoot);
    if (auto* counter = go ? go->GetComponent<InGameDropItemCountPresenter>() : nullptr) {
      counter->Initialize(roots.Canvas);
      engine::Ref<InGameDropItemCountPresenter> shown(counter);
      auto fade = [shown](bool in) { return shown ? shown->FadeEnumerator(in, FadeDuration) : engine::Steps::Empty(); };
      table->Register("DropItemCounter.FadeIn", [fade] { return fade(true); });
      table->Register("DropItemCounter.FadeOut", [fade] { return fade(false); });
      // "DropItemCount.Collect(bronze,silver,gold)": the command directions' steals and deaths.
      table->RegisterCall("DropItemCount.Collect", [shown](const std::string& argument) -> engine::Steps {
        int32_t n[3] = {0, 0, 0};
        if (!shown || std::sscanf(argument.c_str(), "%d,%d,%d", &n[0], &n[1], &n[2]) != 3) return engine::Steps::Empty();
        return shown->CollectDropItemsEnumerator(n[0], n[1], n[2]);
      });
      made.DropItemCount = counter;
    }
  }
  if (roots.FaderRoot) {
    InGameFaderTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameFaderTemplates::Path, roots.FaderRoot);
    if (auto* fader = go ? go->GetComponent<InGameFaderPresenter>() : nullptr) {
      fader->Initialize();
      RegisterFaderNames(*table, fader);
      made.Fader = fader;
    }
  }
  if (roots.StageTitleUiRoot) {
    InGameStageTitleTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameStageTitleTemplates::Path, roots.StageTitleUiRoot);
    if (auto* title = go ? go->GetComponent<InGameStageTitlePresenter>() : nullptr) {
      title->Initialize();
      engine::Ref<InGameStageTitlePresenter> t(title);
      std::shared_ptr<InGameQuestStageData> stage = roots.StageData;
      table->Register("StageTitle.Initialize", [t] {
        return Now([t] {
          if (t) t->Initialize();
        });
      });
      // The banner is shown from its own object (the caller activates it; it deactivates itself).
      table->Register("StageTitle", [t, stage]() -> engine::Steps {
        if (!t) return engine::Steps::Empty();
        t->gameObject()->SetActive(true);
        return t->ShowStageTitleEnumerator(stage ? stage->QuestBattleTitle : "", stage ? stage->QuestStoryTitle : "",
                                           stage ? stage->QuestEnglishTitle : "");
      });
      table->Register("BossName", [t, stage]() -> engine::Steps {
        if (!t) return engine::Steps::Empty();
        t->gameObject()->SetActive(true);
        return t->ShowBossNameEnumerator(stage ? stage->BossName : "", stage ? stage->BossTitle : "");
      });
      made.StageTitle = title;
    }
  }
  return made;
}

void RegisterTurnEndDirection(InGameHudSequenceTable& table, InGameBattleModel& battle, const InGameSeams& seams,
                              InGameDropItemCountPresenter* dropCounter) {
  std::weak_ptr<BattlePresentationField> field = BattlePresentationField::Of(seams);
  engine::Ref<InGameDropItemCountPresenter> counter(dropCounter);
  InGameTurnEndDirectionContext context;
  context.Director = seams.Director;
  context.Hud = table.Unregistered();
  context.Units = [field]() -> InGame3dUnitPresenter* {
    auto f = field.lock();
    return f ? f->UnitPresenter() : nullptr;
  };
  context.DropCounter = [counter] { return counter.get(); };
  InGameBattleModel* self = &battle;
  table.Register("TurnEndDirection", [context, self, counter]() mutable -> engine::Steps {
    // The sequences run on the counter while it lives (it goes with the battle canvas).
    context.Runner = counter.get();
    return PlayTurnEndDirection(context, *self);
  });
}

}  // namespace Ludra
