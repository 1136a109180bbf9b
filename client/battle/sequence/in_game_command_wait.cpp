/*
 * Runs one turn's command input, from entering the state until the player's units have their
 * commands. The common start refreshes the defaults and the target cursor, brings up the HUD and,
 * outside the tutorial, leaves two polling coroutines running: one feeds touches to the tap
 * detector, the other watches for auto mode or a full set of choices. That watcher and the attack
 * button both start the same decision sequence, which fills in missing commands and, outside
 * co-op, moves the progress on. `commandDecideStart` blocks further input from the decision until
 * the next common start clears it.
 */
#include "client/battle/sequence/in_game_command_wait.h"

#include <optional>

#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/skill_option.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "engine/ui/input.h"

namespace Ludra {

namespace {
// A task that has already ended is not yielded on, so the caller continues at once.
engine::Steps Wait(engine::Coroutine task) {
  if (task.IsRunning()) co_yield task;
}
}  // namespace

InGameCommandWaitBehaviour::InGameCommandWaitBehaviour(InGameProgressBasePresenter* presenter,
                                                       std::shared_ptr<InGameBattleModel> model, InGameSeams seams)
    : InGameBehaviourBase(presenter, Progress::CommandWait), m_(std::move(model)), s_(std::move(seams)) {
  charaTap.OnClickedListener = [this](const UnitPtr& u) { OnUnitTapped(u); };
  // Enemies have no detail view. During a hold, sliding from a player unit onto an enemy therefore
  // keeps the detail already shown.
  auto detail = [this](const UnitPtr& u) {
    if (u && !u->CastToEnemy()) ShowUnitDetail(u);
  };
  charaTap.OnLongTapStartListener = detail;
  charaTap.OnLongTapChangedListener = detail;
  charaTap.OnTapEndListener = [this] { HideUnitDetail(); };
}

engine::Steps InGameCommandWaitBehaviour::Hud(const std::string& name) { return s_.Hud->PlayEnumerator(name); }

// Compares unique ids, not pointers, so another object for the same unit also matches.
bool InGameCommandWaitBehaviour::IsMyUnit(const UnitPtr& unit) const {
  if (!unit) return false;
  for (const auto& u : m_->CommandInput->MyUnitList())
    if (u->UniqueUnitId() == unit->UniqueUnitId()) return true;
  return false;
}

// The end callback is left unnamed and never called: this state is left through the progress
// change at the end of the decision.
engine::Steps InGameCommandWaitBehaviour::BehaviourEnumerator(std::function<void()>) {
  m_->Visited.push_back(OwnProgress());
  engine::Steps flow = m_->IsTutorial ? TutorialBehaviourEnumerator() : SoloBehaviourEnumerator();
  co_yield flow;
  // The player's side of the input (the HUD's buttons, taps) from here on.
  if (m_->Seams.PlayerInput) {
    m_->Seams.PlayerInput(*this);
    co_return;
  }
  // Without one: the command source's choices, then the attack button for the rest (the
  // tutorial is decided by the attack button only).
  if (commandDecideStart) co_return;
  // Goes through SelectCommand like a player's choice, so the same registration and HUD steps run.
  // A unit for which the source returns null stays unselected.
  if (m_->Seams.CommandSource)
    for (const auto& u : m_->CommandInput->UnselectMyUnitList())
      if (auto chosen = m_->Seams.CommandSource(*m_, u)) SelectCommand(chosen);
  // When every unit has a command outside the tutorial, the watcher starts the decision by itself.
  // The tutorial has no watcher, so it always needs this click.
  if (m_->IsTutorial || !m_->CommandInput->IsMyUnitCommandSelected()) OnAttackButtonClicked();
}

engine::Steps InGameCommandWaitBehaviour::SoloBehaviourEnumerator() {
  engine::Steps start = CommonCommandWaitStartEnumerator();
  co_yield start;
}

// The flag is used up here, so a wiped party turns the previous commands into attacks for one
// refresh only.
void InGameCommandWaitBehaviour::RefreshCommand() {
  auto& input = *m_->CommandInput;
  if (m_->PrevTurnWipedParty)
    input.RefreshPrevCommandToAttack();
  else
    input.RefreshCommandList();
  m_->PrevTurnWipedParty = false;
}

// Keeps last turn's cursor while its enemy can still be aimed at, otherwise moves it to the first
// enemy that is neither dead nor knocked out. With the cursor on a petrified first enemy and a
// healthy second, it goes to the second. When no enemy qualifies, neither cursor nor default
// commands are shown.
void InGameCommandWaitBehaviour::RefreshTargetCursor() {
  auto& input = *m_->CommandInput;
  // The defaults (last turn's commands, skills as attacks) over the units, not yet chosen.
  auto showDefaults = [this, &input] {
    if (const auto& defaults = input.PrevCommandList())
      for (const auto& c : *defaults)
        if (c && c->BattleData) StartTask(Hud("CommandTextDisabled(" + c->BattleData->UniqueUnitId() + ")"));
  };
  if (const auto& cursor = input.CurrentTargetCursorBattleData(); cursor && !cursor->IsDeadOrKnockedOut()) {
    StartTask(Hud("TargetCursorLoop(" + cursor->UniqueUnitId() + ")"));
    showDefaults();
    return;
  }
  if (InGameTurnDecision::IsAnnihilated(m_->CurrentWaveEnemyBattleModelList)) return;
  for (const auto& e : m_->CurrentWaveEnemyBattleModelList)
    if (!e->IsDeadOrKnockedOut()) {
      input.SetCurrentTargetCursorBattleData(e);
      StartTask(Hud("TargetCursorLoop(" + e->UniqueUnitId() + ")"));
      showDefaults();
      return;
    }
}

engine::Steps InGameCommandWaitBehaviour::CommonCommandWaitStartEnumerator() {
  commandDecideStart = false;
  auto& input = *m_->CommandInput;
  // CurrentWave counts from 1 while Waves is indexed from 0, so wave 1 reads Waves[0]. On a boss
  // wave the default command camera is skipped; elsewhere the start waits for it.
  if (!m_->Waves[m_->CurrentWave - 1].IsBoss) {
    engine::Steps camera = s_.Director->PlayEnumerator("ing_cam_mot_cmd_def_loop");
    co_yield camera;
  }
  // The commands come before the cursor, because the cursor step also shows the texts of the
  // previous-command list.
  RefreshCommand();
  RefreshTargetCursor();
  if (m_->BattleLogShowing) StartTask(Hud("RefreshBattleLog"));
  input.SwitchFirstIndex();
  // Outside the tutorial the player's input shows the first unit once this flow has ended; the
  // tutorial's lesson waits within the flow for a command of that unit, so it is shown here.
  if (input.IsTutorialMode()) StartTask(Hud("CommandInput.SwitchFirstUnit"));
  // Remembered for the watcher, whose first pass compares it with the menu's value to notice a
  // switch made in between.
  m_->IsAutoMode = m_->Menu->IsAutoMode().Value();
  // The HUD fades in without being waited for; the command input only when it is needed.
  bool multi = m_->Mode == InGameMode::Multi;
  // Co-op always shows the input. Elsewhere it stays hidden in auto mode or when all commands are
  // already chosen.
  if (multi || (!m_->IsAutoMode && !input.IsMyUnitCommandSelected())) {
    isCommandInputShowing_ = true;
    StartTask(Hud("CommandInput.Show"));
  }
  StartTask(Hud("WaveTurnCounter.FadeIn"));
  StartTask(Hud("DropItemCounter.FadeIn"));
  StartTask(Hud("Units.FadeInGauges"));
  if (multi) StartTask(Hud("Stamp.Show"));
  if (m_->IsFirstTurnOrWaveStart() || m_->IsFirstReturnInGameTurn) StartTask(Hud("EnemySkillCountReposition"));
  StartTask(Hud("DoEnemySkillCountDown"));
  // The tutorial stops here, before the tap and auto coroutines start, so neither unit taps nor
  // auto mode can interfere with the lesson.
  if (input.IsTutorialMode()) co_return;
  if (m_->CurrentTurn > 1) StartTask(Hud("AttackButton.LightThin"));
  m_->MenuButtonsActive = !m_->Menu->IsAutoMode().Value() && !input.IsMyUnitCommandSelected();
  // The handles are kept so that StopCheckTasks can end both coroutines when the decision starts.
  tapTask = _progressPresenter->StartCoroutine(CharacterTapSwitchEnumerator());
  co_yield engine::NextFrame{};
  autoCheckTask = _progressPresenter->StartCoroutine(AutoBehaviourChangeEnumerator());
}

// Checks once a frame, auto mode first and then whether all commands are chosen; either one starts
// the decision and ends the loop. Auto mode must come first because it discards the player's
// choices, while a complete set is kept as it is.
engine::Steps InGameCommandWaitBehaviour::AutoBehaviourChangeEnumerator() {
  for (bool first = true;; first = false) {
    bool prev = m_->IsAutoMode;
    m_->IsAutoMode = m_->Menu->IsAutoMode().Value();
    if (m_->IsAutoMode) {
      // My chosen commands are dropped so every unit of mine gets its automatic command.
      m_->CommandInput->CancelMyCommandData();
      // The decision runs as a coroutine of its own because it stops this watcher through
      // StopCheckTasks; run inside the watcher, it would be stopped with it.
      decideTask = _progressPresenter->StartCoroutine(CommandDecideEnumerator(false));
      engine::Steps wait = Wait(decideTask);
      co_yield wait;
      co_return;
    }
    if (m_->CommandInput->IsMyUnitCommandSelected()) {
      decideTask = _progressPresenter->StartCoroutine(CommandDecideEnumerator(false));
      engine::Steps wait = Wait(decideTask);
      co_yield wait;
      co_return;
    }
    // Only the first pass can find the input still hidden by auto mode: later passes are reached
    // only with auto mode already off.
    if (first && prev) {
      // Auto mode went off between the common start and this frame: the input comes up now.
      isCommandInputShowing_ = true;
      StartTask(Hud("CommandInput.Show"));
      m_->MenuButtonsActive = true;
    }
    co_yield engine::NextFrame{};
  }
}

// Reads the first touch once a frame and passes its phase to the tap detector. While an overlay is
// showing nothing is passed on, so a hold gains no time. A touch cancelled by the system is
// handled as a normal end.
engine::Steps InGameCommandWaitBehaviour::CharacterTapSwitchEnumerator() {
  for (;;) {
    if (engine::Input::touchCount() > 0 && !(IsShowingOverlayUi && IsShowingOverlayUi())) {
      engine::Touch t = engine::Input::GetTouch(0);
      engine::Camera* camera = InGame3dCamera();
      engine::Vector3 point{t.position.x, t.position.y, 0};
      switch (t.phase) {
        case engine::TouchPhase::Began: charaTap.OnTapStart(camera, point, t.fingerId); break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: charaTap.OnTapping(camera, point, t.fingerId); break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: charaTap.OnTapEnd(camera, point, t.fingerId); break;
      }
    }
    co_yield engine::NextFrame{};
  }
}

engine::Steps InGameCommandWaitBehaviour::TutorialBehaviourEnumerator() {
  engine::Steps common = Hud("CommandInput.TutorialCommon");
  co_yield common;
  engine::Steps start = CommonCommandWaitStartEnumerator();
  co_yield start;
  // The first unit is the one the player commands; the others guard unless told otherwise.
  const auto& party = *m_->Party;
  for (size_t i = 1; i < party.size(); ++i) {
    // Registered as a previous command, not a current one: the unit still counts as unselected,
    // and CreateUnselectMyUnitCommand picks the guard up at the decision if nothing else was
    // chosen.
    m_->CommandInput->PrevCommandRegister(std::make_shared<InGameCommandData>(party[i], CommandMode::Guard));
    StartTask(Hud("CommandText(" + party[i]->UniqueUnitId() + ")"));
  }
  // Only waves 1 to 3 have a lesson; on a later wave the flow ends here.
  if (m_->CurrentWave >= 1 && m_->CurrentWave <= 3) {
    engine::Steps wave = Hud("CommandInput.TutorialWave" + std::to_string(m_->CurrentWave));
    co_yield wave;
  }
}

void InGameCommandWaitBehaviour::SelectCommand(const CommandPtr& command) {
  if (commandDecideStart) return;  // the input stops catching touches once the decision starts
  // Registered before the HUD reacts, since the sequence asks whether all commands are now chosen
  // and which unit comes next.
  m_->CommandInput->CurrentCommandRegister(command);
  OnAnyCommandSelected(command);
}

void InGameCommandWaitBehaviour::OnAnyCommandSelected(const CommandPtr& command) {
  StartTask(OnAnyCommandSelectedEnumerator(command));
}

// The command is taken by value so that the coroutine's frame owns a copy; a reference could be
// gone once the sequence resumes after its wait.
engine::Steps InGameCommandWaitBehaviour::OnAnyCommandSelectedEnumerator(CommandPtr command) {
  if (m_->CommandInput->IsMyUnitCommandSelected()) {
    StartTask(Hud("AttackButton.Light"));
    StartTask(s_.Director->PlayEnumerator("ing_cam_mot_cmd_def_loop"));
  }
  const bool mine = command && IsMyUnit(command->BattleData);
  if (mine) PlayCommandSelectCursorAnimation(command);
  if (mine) {
    // The index moves first, so the HUD switch that follows finds the next unit without a command.
    m_->CommandInput->SwitchToUnselectIndex();
    engine::Steps next = Hud("CommandInput.SwitchUnit");
    co_yield next;
  }
  if (command && command->BattleData) StartTask(Hud("CommandText(" + command->BattleData->UniqueUnitId() + ")"));
}

// Works out which units the chosen command is aimed at and plays the selection marker on each. An
// ordinary attack marks its one target, or every enemy when the unit's default attack hits all.
// Guard and charge mark the unit itself, and skills follow the target and range of their primary
// option. A single-target command without a selected target marks nobody.
void InGameCommandWaitBehaviour::PlayCommandSelectCursorAnimation(const CommandPtr& command) {
  if (!command || !command->BattleData) return;
  UnitList units;
  const UnitList& enemies = m_->CurrentWaveEnemyBattleModelList;
  auto skill = command->SkillDataForCalculation();
  auto option = skill ? skill->PrimaryOption() : nullptr;
  auto effect = option ? option->EffectParameter() : nullptr;
  const bool skillCommand = command->CommandType == CommandTypeEnum::Skill || command->CommandType == CommandTypeEnum::Overdrive;
  // Empty for anything but a skill or overdrive. An empty optional equals no target value, so the
  // skill branches below are then passed over.
  const std::optional<SkillEnum::Target> target =
      skillCommand && effect ? std::optional<SkillEnum::Target>(effect->Target()) : std::nullopt;
  // A random range marks the whole side, because the command names no particular unit for it.
  const bool wholeSide = effect && (effect->Range() == SkillEnum::Range::All || effect->Range() == SkillEnum::Range::Random);
  if (command->Mode == CommandMode::Attack) {
    if (command->BattleData->GetDefaultAttackType() == DefaultAttackType::All)
      units = enemies;
    else if (command->SelectedTargetBattleData)
      units = {command->SelectedTargetBattleData};
  } else if (command->Mode == CommandMode::Guard || command->Mode == CommandMode::Charge || target == SkillEnum::Target::MySelf) {
    units = {command->BattleData};
  } else if (target == SkillEnum::Target::Ally || target == SkillEnum::Target::Buddy) {
    if (wholeSide)
      units = m_->PlayerBattleModelList();
    else if (command->SelectedTargetBattleData)
      units = {command->SelectedTargetBattleData};
  } else if (target == SkillEnum::Target::Enemy) {
    if (wholeSide)
      units = enemies;
    else if (command->SelectedTargetBattleData)
      units = {command->SelectedTargetBattleData};
  }
  // An enemy's marker stays lit when it is the input's current target; a player unit's fades.
  const UnitPtr cursor = m_->CommandInput->CurrentTargetCursorBattleData();
  for (const auto& u : units) {
    if (!u) continue;
    const bool enemy = u->CastToEnemy() != nullptr;
    // The sides differ: a petrified enemy gets no marker, but a petrified ally does, as it can
    // still receive a skill. The dead are skipped on both sides.
    if (enemy ? u->IsDeadOrKnockedOut() : u->IsDead()) continue;
    // With the cursor on enemy A, an attack on all plays A with `stay` and the others with `fade`.
    // Without a cursor every marker fades.
    const bool fade = !enemy || !cursor || cursor->UniqueUnitId() != u->UniqueUnitId();
    StartTask(Hud("TargetCursorSelected(" + u->UniqueUnitId() + (fade ? ",fade)" : ",stay)")));
  }
}

// Units without a command do not block the attack: the decision fills them in.
void InGameCommandWaitBehaviour::OnAttackButtonClicked() {
  if (commandDecideStart) return;
  decideTask = _progressPresenter->StartCoroutine(CommandDecideEnumerator(false));
}

// Left selects the previous unit and right the next; other directions do nothing. The index
// changes before the HUD plays the matching switch.
void InGameCommandWaitBehaviour::OnCharacterImageFlicked(MoveDirection direction) {
  if (commandDecideStart || !CanSwitch()) return;
  auto& input = *m_->CommandInput;
  if (direction == MoveDirection::Left) {
    input.SwitchPrevIndex();
    StartTask(Hud("CommandInput.SwitchPrevUnit"));
  } else if (direction == MoveDirection::Right) {
    input.SwitchNextIndex();
    StartTask(Hud("CommandInput.SwitchNextUnit"));
  }
}

// A tap on one of the player's units brings up its command input, but only while some unit still
// lacks a command. A tap on an enemy moves the target cursor, which needs the input to be showing.
void InGameCommandWaitBehaviour::OnUnitTapped(const UnitPtr& unit) {
  if (commandDecideStart || !unit) return;
  auto& input = *m_->CommandInput;
  if (!unit->CastToEnemy()) {
    if (IsMyUnit(unit) && CanSwitch() && !input.IsMyUnitCommandSelected()) {
      input.SwitchIndexWithUnit(unit);
      StartTask(Hud("CommandInput.SwitchUnit"));
    }
    return;
  }
  // A fallen or knocked-out enemy cannot be aimed at.
  if (!isCommandInputShowing_ || unit->IsDeadOrKnockedOut()) return;
  input.SetCurrentTargetCursorBattleData(unit);
  StartTask(Hud("TargetCursorLoop(" + unit->UniqueUnitId() + ")"));
}

void InGameCommandWaitBehaviour::ShowUnitDetail(const UnitPtr& unit) {
  // Only death prevents the detail; a knocked-out unit can still be inspected.
  if (!unit || unit->IsDead()) return;
  m_->ShownUnitDetail = unit;
  StartTask(Hud("UnitDetail.Show(" + unit->UniqueUnitId() + ")"));
}

// Runs after a plain tap as well as after a hold, because the detector reports the end of both.
void InGameCommandWaitBehaviour::HideUnitDetail() {
  m_->ShownUnitDetail = nullptr;
  StartTask(Hud("UnitDetail.Hide"));
}

// Clearing the handles makes a second call harmless, and several paths do call this more than
// once.
void InGameCommandWaitBehaviour::StopCheckTasks() {
  if (tapTask) _progressPresenter->StopCoroutine(tapTask);
  if (autoCheckTask) _progressPresenter->StopCoroutine(autoCheckTask);
  tapTask = {};
  autoCheckTask = {};
}

// A cancelled touch no longer reports its end, so the detail must be hidden here or it would stay
// on screen.
void InGameCommandWaitBehaviour::LongTapCancel() {
  charaTap.LongTapCancel();
  HideUnitDetail();
}

// Closes the input, completes the commands, and only then changes the progress, so the next state
// finds a command for each of the player's units. `isTimeOut` also discards choices already made.
engine::Steps InGameCommandWaitBehaviour::CommandDecideEnumerator(bool isTimeOut) {
  // Set before anything else so no second decision starts in this turn.
  commandDecideStart = true;
  StopCheckTasks();
  LongTapCancel();
  m_->MenuButtonsActive = false;
  if (m_->Mode == InGameMode::Multi && isTimeOut) {
    // This goes through the menu's setter, so auto mode is also stored and stays on for later
    // battles.
    m_->Menu->SetAutoMode(true);
    StartTask(Hud("Notification(InGameSwitchedAutoMessage)"));
  }
  {
    engine::Steps defaults = CommandDecideSubroutineEnumerator(isTimeOut);
    co_yield defaults;
  }
  StartTask(s_.Director->PlayEnumerator("ing_cam_mot_battle_def"));
  if (m_->Mode == InGameMode::Multi) co_return;  // the co-op result handling sets the state
  // Catches a polling task whose handle was stored only after the first call; with empty handles
  // it does nothing.
  StopCheckTasks();
  _progressPresenter->BaseModel().SetProgress(Progress::CommandDecide);
}

engine::Steps InGameCommandWaitBehaviour::CommandDecideSubroutineEnumerator(bool isTimeOut) {
  if (isTimeOut) m_->CommandInput->CancelMyCommandData();
  // Taken before the commands are created, because afterwards these units no longer count as
  // unselected and their texts would not be refreshed.
  auto unselected = m_->CommandInput->UnselectMyUnitList();
  CreateUnselectMyUnitCommand(isTimeOut);
  for (const auto& u : unselected) StartTask(Hud("CommandText(" + u->UniqueUnitId() + ")"));
  co_return;
}

// Gives each unit without a choice a command by the first rule that fits: an uncontrollable unit
// gets a plain command without a mode, auto mode or a co-op timeout an automatic one, and
// otherwise last turn's command is repeated. A unit with no previous command attacks.
void InGameCommandWaitBehaviour::CreateUnselectMyUnitCommand(bool isTimeOut) {
  auto& input = *m_->CommandInput;
  for (const auto& u : input.UnselectMyUnitList()) {
    CommandPtr command;
    if (u->IsUncontrollable()) {
      command = std::make_shared<InGameCommandData>(u);
    } else if (m_->IsAutoMode || (m_->Mode == InGameMode::Multi && isTimeOut)) {
      command = InGameCommandData::CreatePlayerAutoCommand(u, m_->PlayerBattleModelList(), m_->CurrentWaveEnemyBattleModelList);
    } else {
      for (const auto& c : *input.PrevCommandList())
        if (c->BattleData && c->BattleData->UniqueUnitId() == u->UniqueUnitId()) command = c;
      if (!command) {
        // Two separate objects are made, so the remembered default and this turn's command do not
        // share state.
        input.PrevCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Attack));
        command = std::make_shared<InGameCommandData>(u, CommandMode::Attack);
      }
    }
    input.CurrentCommandRegister(command);
  }
}

// Unlike the player's own units, these always get an automatic command, whatever the auto setting.
void InGameCommandWaitBehaviour::CreateUnselectOtherUnitCommand() {
  auto& input = *m_->CommandInput;
  for (const auto& u : input.UnselectOtherUnitList())
    input.CurrentCommandRegister(
        InGameCommandData::CreatePlayerAutoCommand(u, m_->PlayerBattleModelList(), m_->CurrentWaveEnemyBattleModelList));
}

engine::Steps InGameCommandWaitBehaviour::OnChangeNextBehaviourEnumerator(Progress) {
  // Repeated here so that the polling also ends when the state is left without this behaviour's
  // own decision, as when co-op sets the state.
  StopCheckTasks();
  engine::Steps hide = HideUiForCommandDecideEnumerator();
  co_yield hide;
}

engine::Steps InGameCommandWaitBehaviour::HideUiForCommandDecideEnumerator() {
  StartTask(Hud("TargetArrow.HideAll"));
  StartTask(Hud("Units.StopAllTargetCursorLoop"));
  if (m_->ShownUnitDetail) StartTask(Hud("UnitDetail.Hide"));
  StartTask(Hud("Units.FadeOutEnemySkillCount"));
  // Cleared before the wait, so a tap on an enemy is refused while the input is still closing.
  isCommandInputShowing_ = false;
  // Only this animation is waited for; the other HUD changes run on alongside the change of state.
  engine::Steps hide = Hud("CommandInput.Hide");
  co_yield hide;
}

}  // namespace Ludra
