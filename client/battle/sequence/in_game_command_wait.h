#pragma once
// The command wait of each turn: the common start (defaults refreshed, the target cursor, the
// HUD shown), then either the solo flow (a watcher that decides the turn once auto mode is on or
// every unit of mine has a command, taps on the 3D units, the attack button) or the tutorial's
// guided flow; and the decision itself, which gives every unit still without a command its
// default (uncontrollable, automatic, last turn's, or a plain attack) before `CommandDecide`.
#include <functional>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_behaviour_base.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/steps.h"

namespace Ludra {

class InGameBattleModel;

class InGameCommandWaitBehaviour : public InGameBehaviourBase {
 public:
  // The flick directions of the UI event system.
  enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3 };

  InGameCommandWaitBehaviour(InGameProgressBasePresenter* presenter, std::shared_ptr<InGameBattleModel> model, InGameSeams seams);

  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
  engine::Steps OnChangeNextBehaviourEnumerator(Progress next) override;

  // ---- the inputs (the HUD and the tap recogniser raise them) ----
  void OnAttackButtonClicked();
  // A command the command input already registered as current.
  void OnAnyCommandSelected(const CommandPtr& command);
  // Registers `command` as the input would, then reacts to it.
  void SelectCommand(const CommandPtr& command);
  void OnCharacterImageFlicked(MoveDirection direction);
  void OnUnitTapped(const UnitPtr& unit);
  void ShowUnitDetail(const UnitPtr& unit);
  void HideUnitDetail();

  // ---- the decision (co-op calls these too) ----
  engine::Steps CommandDecideEnumerator(bool isTimeOut);
  // The default commands of the units left without one, finished in one step.
  engine::Steps CommandDecideSubroutineEnumerator(bool isTimeOut);
  void CreateUnselectMyUnitCommand(bool isTimeOut);
  void CreateUnselectOtherUnitCommand();
  void StopCheckTasks();
  void LongTapCancel();

  InGameCommandWaitCharacterTap& CharaTap() { return charaTap; }
  bool CommandDecideStarted() const { return commandDecideStart; }
  bool IsCommandInputShowing() const { return isCommandInputShowing_; }
  // A popup of the battle menu, the target selection or the stamp panel is up: touches are not followed.
  std::function<bool()> IsShowingOverlayUi;
  // A switch animation or the target selection is running: the input cannot move to another unit.
  std::function<bool()> CanSwitchAnimation;

 private:
  engine::Steps SoloBehaviourEnumerator();
  engine::Steps TutorialBehaviourEnumerator();
  engine::Steps CommonCommandWaitStartEnumerator();
  engine::Steps AutoBehaviourChangeEnumerator();
  engine::Steps CharacterTapSwitchEnumerator();
  engine::Steps OnAnyCommandSelectedEnumerator(CommandPtr command);
  // Flashes the markers of the units a chosen command acts on (its target, its side, or the
  // acting unit itself).
  void PlayCommandSelectCursorAnimation(const CommandPtr& command);
  engine::Steps HideUiForCommandDecideEnumerator();
  void RefreshCommand();
  void RefreshTargetCursor();
  engine::Steps Hud(const std::string& name);
  bool IsMyUnit(const UnitPtr& unit) const;
  bool CanSwitch() const { return !CanSwitchAnimation || CanSwitchAnimation(); }

  std::shared_ptr<InGameBattleModel> m_;
  InGameSeams s_;
  InGameCommandWaitCharacterTap charaTap;
  engine::Coroutine tapTask, autoCheckTask, decideTask;
  bool commandDecideStart = false;
  bool isCommandInputShowing_ = false;
};

}  // namespace Ludra
