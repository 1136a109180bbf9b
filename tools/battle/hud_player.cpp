#include "tools/battle/hud_player.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "client/battle/hud/battle_hud_field.h"
#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/in_game_continue_popup.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/hud/result/player_level_up_popup.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/presentation/directions/stage_fail_panel_hud.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace Ludra::battle_tool {

namespace {

class Player : public engine::MonoBehaviour {};

int32_t Slot(const std::string& mode) { return mode == "attack" ? 0 : mode == "charge" ? 1 : 2; }

void Tap(const engine::Component* c) { engine::InputSimulator::Tap(c->gameObject()); }

// Whether the turn is all "auto" over my living units; exits 2 on a per-unit "auto".
bool AllAuto(const InGameBattleModel& m, int32_t turn, const CommandsInput& commands) {
  auto t = commands.find(turn);
  if (t == commands.end()) return false;
  bool anyAuto = false, allAuto = true;
  std::string autoUnit;
  for (const auto& u : m.CommandInput->MyUnitList()) {
    if (u->IsDeadOrKnockedOut()) continue;
    auto e = t->second.find(u->UniqueUnitId());
    const bool isAuto = e != t->second.end() && e->second == "auto";
    if (isAuto && autoUnit.empty()) autoUnit = u->UniqueUnitId();
    anyAuto |= isAuto;
    allAuto &= isAuto;
  }
  if (anyAuto && !allAuto) {
    std::cerr << "ludra-battle: turn " << turn << ": \"auto\" for unit " << autoUnit
              << " beside other commands cannot be played on the HUD (only a whole turn of \"auto\")\n";
    std::fflush(nullptr);
    std::_Exit(2);
  }
  return anyAuto && allAuto;
}

engine::Steps Frames(int n) {
  for (int i = 0; i < n; ++i) co_yield engine::NextFrame{};
}

// One command wait played from the turn's entries.
engine::Steps PlayTurn(InGameCommandWaitBehaviour* wait, InGameBattleModel* m, BattleHudPresenters hud,
                       const CommandsInput* commands) {
  auto* p = hud.CommandInput;
  const int32_t turn = m->CurrentTurn;
  // The screen takes taps once it has faded in and the unit's parts are there.
  auto idle = [p, wait] {
    if (wait->CommandDecideStarted()) return true;
    auto* v = p->View();
    return !p->IsSwitchAnimationPlaying && !p->IsShowingTargetSelectUi() && v->canvasGroup->alpha() >= 1.0f &&
           v->canvasGroup->blocksRaycasts() && v->attackButtonCanvasGroup->blocksRaycasts() &&
           p->commandButtonGroupPresenter->view->canvasGroup->blocksRaycasts();
  };
  while (!idle()) co_yield engine::NextFrame{};
  engine::Steps settle = Frames(2);
  co_yield settle;
  if (wait->CommandDecideStarted()) co_return;
  auto t = commands->find(turn);
  if (t != commands->end())
    for (const auto& u : m->CommandInput->MyUnitList()) {
      auto e = t->second.find(u->UniqueUnitId());
      if (e == t->second.end() || e->second == "auto" || u->IsDeadOrKnockedOut() || wait->CommandDecideStarted()) continue;
      if (e->second == "overdrive") {
        std::cerr << "ludra-battle: turn " << turn << ": \"overdrive\" for unit " << u->UniqueUnitId()
                  << " cannot be played on the HUD (give it without --hud real)\n";
        std::fflush(nullptr);
        std::_Exit(2);
      }
      auto current = m->CommandInput->CurrentUnit();
      if (!current || current->UniqueUnitId() != u->UniqueUnitId()) {
        // What the figure's tap reports.
        wait->OnUnitTapped(u);
        engine::Steps s = Frames(1);
        co_yield s;
        while (!idle()) co_yield engine::NextFrame{};
      }
      Tap(p->commandButtonGroupPresenter->commandButtonArray[Slot(e->second)]->view->Button);
      engine::Steps s = Frames(3);
      co_yield s;
      while (!idle()) co_yield engine::NextFrame{};
    }
  if (!wait->CommandDecideStarted()) Tap(p->View()->AttackButton);
}

// The popups and result screens the battle shows after its turns, answered by their buttons: the
// continue offer (its continue button once, when `continues`, else its retire button), any other
// popup by its close button (the player level-up popup by its one button), then each result page's skip and next buttons,
// and a lost battle's defeat panel by its tap.
engine::Steps PressPopupsAndResults(bool continues) {
  bool continued = false;
  for (;;) {
    const engine::GameObject* press = nullptr;
    for (auto* p : engine::FindObjectsOfType<LudraPopupBase>()) {
      if (press || p->CurrentState() != Zel::UI::Popup::PopupState::Active) continue;
      if (auto* offer = dynamic_cast<InGameContinuePopup*>(p)) {
        const bool take = continues && !continued;
        continued = continued || take;
        if (auto* b = take ? offer->ContinueButton.get() : offer->RetireButton.get()) press = b->gameObject();
      } else if (auto* levelUp = dynamic_cast<PlayerLevelUpPopup*>(p); levelUp && levelUp->_button) {
        press = levelUp->_button->gameObject();
      } else if (p->IsCloseButtonExist()) {
        press = p->_closeButton->gameObject();
      }
    }
    if (!press)
      for (auto* root : engine::FindObjectsOfType<InGameResultPresenter>()) {
        auto* page = root->performanceBase.get();
        if (page && page->View && page->View->IsNextButtonActive())
          press = page->View->NextButton->gameObject();
        else if (root->View() && root->View()->IsSkipButtonActive())
          press = root->View()->skipButton->gameObject();
      }
    // A lost battle's defeat panel, which waits for the player's tap.
    if (!press)
      for (auto* panel : engine::FindObjectsOfType<InGameStageFailPresenter>())
        if (panel->_view && panel->_view->Button && panel->_view->Button->interactable())
          press = panel->_view->Button->gameObject();
    if (!press) {
      co_yield engine::NextFrame{};
      continue;
    }
    engine::InputSimulator::Tap(press);
    engine::Steps s = Frames(3);
    co_yield s;
  }
}

}  // namespace

std::shared_ptr<InGameHudSequenceTable> MakeHudTable(InGameSeams& seams, bool overRealField) {
  auto table = std::make_shared<InGameHudSequenceTable>(overRealField ? nullptr : seams.Hud);
  seams.Hud = table;
  return table;
}

void InstallHudPlayer(InGameSeams& seams, const std::shared_ptr<InGameHudSequenceTable>& table,
                      const std::shared_ptr<InGameBattleModel>& model, const CommandsInput& commands, bool continues) {
  engine::InputSimulator::SetAutoRun(false);
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  auto* canvasObject = engine::GameObject::CreateUI("HudCanvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  BattleHudRoots roots;
  engine::Transform* canvas = canvasObject->transform();
  roots.CommandInputUiRoot = roots.SideMenuUiRoot = roots.DropItemCountRoot = roots.FaderRoot = canvas;
  roots.StageTitleUiRoot = roots.WaveCountRoot = roots.WaveCountCutInUiRoot = roots.TurnCountCutInUiRoot = canvas;
  roots.BattleLogRoot = roots.SecretCutInRoot = canvas;
  roots.Popups = true;
  BattleHudPresenters hud = CreateBattleHudPresenters(roots, *model, table.get());
  JoinBattleHudToField(hud, seams, table.get());
  // Over the real field the end panels and the finish banner stand in front of the HUD: they go on
  // the tool's canvas as the battle screen puts them under its roots.
  if (auto* panels = dynamic_cast<StageFailPanelHud*>(seams.Hud.get())) {
    panels->PlaceOn(canvas);
    panels->PlaceFinishOn(canvas);
    panels->PlaceSkillNameOn(canvas);
  }
  // Over the real field the wave change's gradation is the field's piece, made here on the tool's
  // canvas as the battle screen makes it under its wave cut-in root.
  if (BattlePresentationField::Of(seams)) {
    if (!engine::Templates::Has(WaveChangeGradationTemplate::TemplatePath)) RegisterWaveChangeGradationTemplate();
    engine::GameObject* go = engine::InstantiateTemplate(WaveChangeGradationTemplate::TemplatePath, canvas);
    engine::Ref<WaveChangeGradationPresenter> gradation(go ? go->GetComponent<WaveChangeGradationPresenter>() : nullptr);
    if (auto* g = gradation.get()) g->Initialize();
    RegisterWaveGradation(*table, [gradation] { return gradation.get(); });
  }
  RegisterTurnEndDirection(*table, *model, seams, hud.DropItemCount);
  auto* player = engine::GameObject::Create("HudPlayer")->AddComponent<Player>();
  // The command screen takes each wait; the player then plays the turn on it. Auto mode is set
  // by the auto button before the next command wait starts (its watcher decides at once).
  auto taker = table->CommandWaitTaker;
  InGameBattleModel* m = model.get();
  table->CommandWaitTaker = [taker, player, hud, m, &commands](InGameCommandWaitBehaviour& wait, InGameBattleModel& b) {
    if (taker) taker(wait, b);
    player->StartCoroutine(PlayTurn(&wait, m, hud, &commands));
  };
  model->Seams.PlayerInput = [table, m](InGameCommandWaitBehaviour& wait) { table->TakeCommandWait(wait, *m); };
  model->Seams.CommandSource = nullptr;
  // The real results under the tool's canvas (the canvas lives as long as the run).
  engine::Ref<engine::Transform> resultRoot(canvasObject->transform());
  model->Seams.IngameResultTemplate = [resultRoot]() -> std::shared_ptr<IInGameResultPresenter> {
    return MakeInGameResultPresenter(resultRoot.get());
  };
  player->StartCoroutine(PressPopupsAndResults(continues));
  // Auto mode follows the coming turn: its button is tapped during the turn before.
  player->StartCoroutine([](InGameBattleModel* m, BattleHudPresenters hud, const CommandsInput* commands) -> engine::Steps {
    int32_t seen = 0;
    for (;;) {
      if (m->CommandInput && m->CurrentTurn != seen) {
        seen = m->CurrentTurn;
        const bool wanted = AllAuto(*m, seen, *commands);
        if (wanted != m->Menu->IsAutoMode().Value() && hud.BattleMenu) Tap(hud.BattleMenu->view->AutoButton);
      }
      co_yield engine::NextFrame{};
    }
  }(m, hud, &commands));
}

}  // namespace Ludra::battle_tool
