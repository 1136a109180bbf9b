/*
 * Runs the command input screen: it builds the child widgets, switches between the player's units,
 * turns a tapped button into a registered command with a target, and plays the tutorial lessons.
 * One of the two Initialize overloads has to run first, since it sets the model pointer and calls
 * Build. A tap comes from the button group, passes the availability and target rules, is stored in
 * the model and is then reported to the owner. Most steps are coroutines, and the ones that belong
 * together run side by side through Parallel. Child widgets that could not be created stay null
 * and are skipped, whereas view is needed throughout.
 */
#include "client/battle/hud/command/in_game_command_input_presenter.h"

#include <cstdio>

#include "client/battle/hud/command/in_game_command_button_group.h"
#include "client/battle/hud/command/in_game_command_input_view.h"
#include "client/battle/hud/command/in_game_skill_detail.h"
#include "client/battle/hud/command/in_game_command_time_limit.h"
#include "client/battle/hud/command/in_game_target_select.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/skill_option.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/battle_unit_models.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// First values for the gauge; ChangeUiWithUnit replaces role and type with those of the shown
// unit.
constexpr int32_t RoleAttacker = 1;
constexpr int32_t UnitTypeNone = 0;

// Compares ids and not pointers. If either side is null the result is false, so two nulls don't
// count as the same unit.
bool SameUnit(const UnitPtr& a, const UnitPtr& b) { return a && b && a->UniqueUnitId() == b->UniqueUnitId(); }

// Returns null if the prefab name is empty, the instantiation fails or the component is missing,
// which is why Build tests each result. Without a root the object goes under the fallback parent.
template <class T>
T* Make(const std::string& prefab, engine::RectTransform* root, engine::Transform* fallback) {
  if (prefab.empty()) return nullptr;
  auto* go = engine::InstantiateTemplate(prefab, root ? static_cast<engine::Transform*>(root) : fallback);
  return go ? go->GetComponent<T>() : nullptr;
}

LudraSoundManager* SoundManager() { return LudraSoundManager::Exist() ? LudraSoundManager::Instance() : nullptr; }

}  // namespace

// The presenter owns this model through ownModel; the model pointer used everywhere else only
// refers to it.
void InGameCommandInputPresenter::Initialize(const InGameCommandInputInitializeParam& param) {
  ownModel = std::make_shared<InGameCommandInputModel>(param);
  model = ownModel.get();
  Build();
}

// Only the address is kept, so the caller's model must outlive this presenter.
void InGameCommandInputPresenter::Initialize(InGameCommandInputModel& battleModel) {
  model = &battleModel;
  Build();
}

void InGameCommandInputPresenter::Build() {
  hpSpGaugePresenter = Make<InGameHpSpGaugePresenter>(hpSpGaugePrefab, view->HpSpGaugeRoot, transform());
  if (hpSpGaugePresenter) {
    hpSpGaugePresenter->Initialize(
        std::make_shared<InGameHpSpGaugeModel>(RoleAttacker, UnitTypeNone, InitialHp, InitialHp, 0, InitialSpLimit, InitialMp));
    hpSpGaugePresenter->OnInfoButtonClickedListener = [this] {
      if (OnUnitStatusInfoButtonClickedListener) OnUnitStatusInfoButtonClickedListener();
    };
  }
  targetSelectPresenter = Make<InGameTargetSelectPresenter>(targetSelectPrefab, view->TargetSelectRoot, transform());
  if (targetSelectPresenter) {
    targetSelectPresenter->Initialize();
    targetSelectPresenter->gameObject()->SetActive(false);
  }
  // The window a long press on a skill shows; its object comes up with the first press.
  skillDetailPresenter = Make<InGameSkillDetailPresenter>(skillDetailPrefab, view->SkillDetailRoot, transform());
  if (skillDetailPresenter) {
    skillDetailPresenter->Initialize();
    skillDetailPresenter->gameObject()->SetActive(false);
  }
  unitStatusIconGroupPresenter = Make<UnitStatusIconGroupPresenter>(unitStatusIconGroupPrefab, view->UnitStatusRoot, transform());
  if (unitStatusIconGroupPresenter) {
    unitStatusIconGroupPresenter->Initialize(StatusIconRows, StatusIconColumns, StatusIconInterval);
    unitStatusIconGroupPresenter->SetIconSize(StatusIconSize, false);
    unitStatusIconGroupPresenter->SetIconCellXSize(StatusIconCellWidth);
  }
  commandButtonGroupPresenter =
      Make<InGameCommandButtonGroupPresenter>(commandButtonGroupPrefab, view->CommandButtonGroupRoot, transform());
  if (auto* group = commandButtonGroupPresenter) {
    group->Initialize();
    // Must come after the group's Initialize, which creates its model, and before the first unit
    // is shown, because the tinting reads this flag.
    group->SetTutorialMode(model->IsTutorialMode());
    if (model->UnitList()) group->SetUnitList(*model->UnitList());
    group->OnAnyCommandSelectedListener = [this](const CommandPtr& c) { OnAnyCommandSelected(c); };
    group->OnAnyCommandLongTapStartListener = [this](const CommandPtr& c) { OnAnyCommandButtonLongTapStart(c); };
    group->OnAnyCommandLongTapEndListener = [this](const CommandPtr& c) { OnAnyCommandButtonLongTapEnd(c); };
  }
  const bool multi = model->Mode() == InGameMode::Multi;
  if (multi) {
    // Created for multi mode alone; in other modes the pointer stays unset by this method and the
    // countdown calls do nothing.
    timeLimitPresenter = Make<InGameCommandTimeLimitPresenter>(timeLimitPrefab, view->TimeLimitRoot, transform());
    if (timeLimitPresenter) timeLimitPresenter->Initialize();
  }
  if (view->AttackButton) view->AttackButton->AddClickListener([this] { OnAttackButtonClicked(); });
  // The screen starts closed to input; ShowEnumerator opens it.
  view->SetBlockRaycast(false);
  view->SetBlocking(false, nullptr);
  view->InitializeAnimation();
  if (!model->IsTutorialMode()) {
    // Outside the tutorial its objects always go, and the multi objects go too unless the mode is
    // multi. In the tutorial, below, only the multi objects can go.
    StartCoroutine(DestroyNextFrame(!multi, true));
  } else {
    if (!multi) StartCoroutine(DestroyNextFrame(true, false));
    // Both the current unit and its unit data may be missing at this point, and then no portrait
    // is set.
    if (auto first = model->CurrentUnit(); first && first->Unit()) view->SetTutorialCharacterImage(first->Unit()->VariationId);
    if (hpSpGaugePresenter) hpSpGaugePresenter->SetActiveInfoButton(false);
  }
}

engine::Steps InGameCommandInputPresenter::DestroyNextFrame(bool multiObject, bool tutorialObjects) {
  // The wait lets Build finish before the objects disappear.
  co_yield engine::NextFrame{};
  if (multiObject) view->DestroyMultiObject();
  if (tutorialObjects) {
    view->DestroyTutorialObject();
    if (commandButtonGroupPresenter) commandButtonGroupPresenter->DestroyTutorialObject();
  }
}

// Starts all steps first and then waits for them one after another, so the whole takes as long as
// the slowest: parts of 0.2, 0.5 and 0.3 seconds end after 0.5. An empty list ends at once. The
// vector is taken by value because the steps have to live on after the caller returns.
engine::Steps InGameCommandInputPresenter::Parallel(std::vector<engine::Steps> steps) {
  std::vector<engine::Coroutine> running;
  running.reserve(steps.size());
  for (auto& s : steps) running.push_back(StartCoroutine(std::move(s)));
  for (auto& c : running) co_yield c;
}

// ---- display phases ----------------------------------------------------------------------------

engine::Steps InGameCommandInputPresenter::ShowEnumerator(float duration) {
  engine::Steps show = view->ShowEnumerator(duration);
  co_yield show;
  // Input opens when the show animation is over; HideEnumerator closes it before its animation
  // begins.
  view->SetBlockRaycast(true);
}

engine::Steps InGameCommandInputPresenter::HideEnumerator(float duration) {
  view->SetBlockRaycast(false);
  engine::Steps hide = view->HideEnumerator(duration);
  co_yield hide;
}

// This is a plain function that collects the steps and hands them to Parallel, so the widgets are
// tested when it is called and not when the steps run.
engine::Steps InGameCommandInputPresenter::ShowUnitUiEnumerator(float duration) {
  std::vector<engine::Steps> parts;
  if (hpSpGaugePresenter) parts.push_back(hpSpGaugePresenter->FadeInEnumerator(duration));
  if (unitStatusIconGroupPresenter) parts.push_back(unitStatusIconGroupPresenter->FadeInEnumerator(duration));
  if (commandButtonGroupPresenter) parts.push_back(commandButtonGroupPresenter->FadeInEnumerator(duration));
  return Parallel(std::move(parts));
}

engine::Steps InGameCommandInputPresenter::HideUnitUiEnumerator(float duration, bool) {
  std::vector<engine::Steps> parts;
  if (hpSpGaugePresenter) parts.push_back(hpSpGaugePresenter->FadeOutEnumerator(duration));
  if (unitStatusIconGroupPresenter) parts.push_back(unitStatusIconGroupPresenter->FadeOutEnumerator(duration));
  if (commandButtonGroupPresenter) parts.push_back(commandButtonGroupPresenter->FadeOutEnumerator(duration));
  return Parallel(std::move(parts));
}

engine::Steps InGameCommandInputPresenter::CommandSelectStartEnumerator(float duration) {
  // Set at the moment of the call, because this function is not itself a coroutine. Code that runs
  // straight after the call already sees the new value.
  IsShowingUi = true;
  std::vector<engine::Steps> parts;
  parts.push_back(view->HideCommandWaitUiEnumerator(duration));
  parts.push_back(view->ShowAttackButtonEnumerator(duration));
  parts.push_back(ShowUnitUiEnumerator(duration));
  parts.push_back(view->ShowBackgroundEnumerator(duration));
  return Parallel(std::move(parts));
}

engine::Steps InGameCommandInputPresenter::CommandSelectEndEnumerator(float duration, bool flag) {
  // With the flag cleared, the next SwitchEnumerator opens the whole command screen again and not
  // just the unit's widgets.
  IsShowingUi = false;
  std::vector<engine::Steps> parts;
  parts.push_back(HideUnitUiEnumerator(duration, flag));
  parts.push_back(view->ShowAttackButtonEnumerator(duration));
  parts.push_back(view->HideBackgroundEnumerator(duration));
  parts.push_back(view->HideCommandWaitUiEnumerator(duration));
  return Parallel(std::move(parts));
}

engine::Steps InGameCommandInputPresenter::CommandSelectWaitEnumerator(float duration, bool flag) {
  std::vector<engine::Steps> parts;
  parts.push_back(HideUnitUiEnumerator(duration, flag));
  parts.push_back(view->HideBackgroundEnumerator(duration));
  parts.push_back(view->HideAttackButtonEnumerator(duration));
  if (commandButtonGroupPresenter) parts.push_back(commandButtonGroupPresenter->FadeOutEnumerator(duration));
  parts.push_back(view->ShowCommandWaitUiEnumerator(duration));
  parts.push_back(HideTargetSelectEnumerator());
  return Parallel(std::move(parts));
}

void InGameCommandInputPresenter::StartAttackButtonLightThin() { view->StartAttackButtonLightThin(); }
void InGameCommandInputPresenter::StartAttackButtonLight() { view->StartAttackButtonLight(); }
void InGameCommandInputPresenter::StopAttackButtonLight() { view->StopAttackButtonLight(); }
void InGameCommandInputPresenter::SetBlockRaycast(bool block) { view->SetBlockRaycast(block); }
void InGameCommandInputPresenter::SetBlocking(bool active, std::function<void()> onTap) {
  view->SetBlocking(active, std::move(onTap));
}

void InGameCommandInputPresenter::StartCountDown(int32_t targetTime) {
  if (timeLimitPresenter) timeLimitPresenter->StartCountDown(targetTime, nullptr);
}

void InGameCommandInputPresenter::StopCountDown() {
  if (timeLimitPresenter) timeLimitPresenter->StopCountDown(false);
}

// ---- unit switching ----------------------------------------------------------------------------

void InGameCommandInputPresenter::ChangeUiWithUnit(const PlayerPtr& unit) {
  // With a null unit nothing changes and the listener is not called either.
  if (!unit) return;
  if (hpSpGaugePresenter) {
    hpSpGaugePresenter->SetHp(unit->CurrentHp(), unit->HpLimit());
    hpSpGaugePresenter->SetMp(unit->CurrentMp());
    hpSpGaugePresenter->SetSp(unit->CurrentSp(), unit->CurrentLevelSpLimit());
    hpSpGaugePresenter->SetRole(unit->Role(), false);
    hpSpGaugePresenter->SetUnitType(static_cast<int32_t>(unit->GetUnitType()));
    if (unit->Unit()) hpSpGaugePresenter->SetCharacterImage(unit->Unit()->VariationId);
  }
  // Refills and tints the command buttons for this unit through the group's subscription.
  if (commandButtonGroupPresenter) commandButtonGroupPresenter->SetCurrentUnit(unit);
  if (unitStatusIconGroupPresenter) {
    // The previous unit's icons must be released first, or they would remain beside the new ones.
    unitStatusIconGroupPresenter->ReleaseAllUnitStatus();
    unitStatusIconGroupPresenter->RegisterUnitStatus(unit->StatusDataGroup);
  }
  // Called last, so the owner finds the widgets already showing the new unit.
  if (OnChangeUiWithUnitListener) OnChangeUiWithUnitListener();
}

void InGameCommandInputPresenter::SwitchFirstUnitImmediate() {
  // Own units left but none commandable (all knocked out) is treated as all uncontrollable:
  // there is no unit to show.
  if (model->IsAllMyUnitUncontrollbale() || model->FirstUnitIndex() < 0) return;
  // The zero duration makes the button group set its alpha directly instead of fading.
  StartCoroutine(CommandSelectStartEnumerator(0));
  // The index has to move before CurrentUnit is read below, as the model answers from that index.
  model->SwitchFirstIndex();
  auto unit = model->CurrentUnit();
  ChangeUiWithUnit(unit);
  if (RefreshUnitGauge) RefreshUnitGauge(unit);
  if (SetPlayerCommandTargetArrowDelegate) SetPlayerCommandTargetArrowDelegate(unit);
}

// Expects the model's index to have been moved already. The unit is taken by value, so it stays
// alive through the waits.
engine::Steps InGameCommandInputPresenter::SwitchEnumerator(PlayerPtr unit, bool isCharacterMoveRight) {
  // A cached cue means that an overdrive voice may still be playing. It is cut only if the unit
  // switched to already has a command in the list; otherwise the line plays on.
  if (!model->OverdriveButtonClickViceCache().empty()) {
    bool commanded = false;
    for (const auto& c : *model->CurrentCommandList())
      if (c && c->BattleData.get() == unit.get()) commanded = true;
    if (commanded) {
      if (auto* sound = SoundManager()) sound->StopVoice(model->OverdriveButtonClickViceCache());
      model->SetOverdriveButtonClickViceCache("");
    }
  }
  // Stays true across both animations, so CanSwitchAnimation refuses another switch until this one
  // is done.
  IsSwitchAnimationPlaying = true;
  if (SetPlayerCommandTargetArrowDelegate) SetPlayerCommandTargetArrowDelegate(model->CurrentUnit());
  engine::Steps hide = HideUnitUiEnumerator(SwitchDuration, isCharacterMoveRight);
  co_yield hide;
  // The contents are exchanged between the hide and the show, while the widgets are faded out.
  ChangeUiWithUnit(unit);
  if (RefreshUnitGauge) RefreshUnitGauge(unit);
  // If the screen is already open only the unit's widgets return. If it was closed, the background
  // and the attack button are brought up with them.
  engine::Steps show = IsShowingUi ? ShowUnitUiEnumerator(SwitchDuration) : CommandSelectStartEnumerator(SwitchDuration);
  co_yield show;
  IsSwitchAnimationPlaying = false;
}

engine::Steps InGameCommandInputPresenter::SwitchNextUnitEnumerator() {
  model->SwitchNextIndex();
  // Equal indices mean the model found no other unit to move to, so there is nothing to animate.
  if (model->PrevUnitIndex() == model->CurrentUnitIndex()) co_return;
  engine::Steps sw = SwitchEnumerator(model->CurrentUnit(), true);
  co_yield sw;
}

engine::Steps InGameCommandInputPresenter::SwitchPrevUnitEnumerator() {
  model->SwitchPrevIndex();
  if (model->PrevUnitIndex() == model->CurrentUnitIndex()) co_return;
  engine::Steps sw = SwitchEnumerator(model->CurrentUnit(), false);
  co_yield sw;
}

engine::Steps InGameCommandInputPresenter::SwitchUnitEnumerator(bool moved) {
  // Once the player's units have their commands there is no unit to switch to. The arrow is
  // cleared and the cursor loop stops instead.
  if (model->IsMyUnitCommandSelected()) {
    if (SetPlayerCommandTargetArrowDelegate) SetPlayerCommandTargetArrowDelegate(nullptr);
    if (StopTargetCursorLoop && model->CurrentTargetCursorBattleData())
      StopTargetCursorLoop(model->CurrentTargetCursorBattleData());
    co_return;
  }
  // When moved is true the caller has already set the index, and moving it again would skip a
  // unit.
  if (!moved) model->SwitchToUnselectIndex();
  engine::Steps sw = SwitchEnumerator(model->CurrentUnit(), true);
  co_yield sw;
}

engine::Steps InGameCommandInputPresenter::SwitchUnitEnumerator(const PlayerPtr& unit, bool moved) {
  if (!unit) co_return;
  // The current unit before the sequence moved the index (it moves it before playing the switch).
  const auto current = moved ? (model->UnitList() && model->PrevUnitIndex() >= 0 &&
                                        model->PrevUnitIndex() < static_cast<int32_t>(model->UnitList()->size())
                                    ? (*model->UnitList())[model->PrevUnitIndex()]
                                    : nullptr)
                             : model->CurrentUnit();
  // Another unit is accepted only if it is neither dead nor knocked out.
  const bool other = !SameUnit(unit, current) && !unit->IsDeadOrKnockedOut();
  // Reopens the screen on the same unit after the commands are complete. If unit A is current, its
  // command is chosen and the screen is closed, then a request for A gives other = false and again
  // = true, and the switch goes on.
  const bool again = SameUnit(unit, current) && model->IsMyUnitCommandSelected() && !IsShowingUi;
  if (!other && !again) co_return;
  if (!moved) model->SwitchIndexWithUnit(unit);
  engine::Steps sw = SwitchEnumerator(model->CurrentUnit(), true);
  co_yield sw;
  // The other overload stops this loop when the commands are complete, so coming back to a unit
  // has to start it again.
  if (StartTargetCursorLoop && model->CurrentTargetCursorBattleData())
    StartTargetCursorLoop(model->CurrentTargetCursorBattleData());
}

void InGameCommandInputPresenter::OnAttackButtonClicked() {
  if (auto* sound = SoundManager()) sound->PlaySeInGame(SeDefine::InGame::ActionStart);
  if (OnAttackButtonClickedListener) OnAttackButtonClickedListener();
}

// ---- tutorial guidance ---------------------------------------------------------------------------

engine::Steps InGameCommandInputPresenter::TutorialCommonEumerator() {
  AttackButtonTutorialDisable();
  // Makes the function a coroutine that ends at once, so it can be yielded like the lessons.
  co_return;
}

engine::Steps InGameCommandInputPresenter::TutorialWave1Eumerator() {
  return TutorialLessonEnumerator("InGameTutorialStep1", 1, 1);
}
engine::Steps InGameCommandInputPresenter::TutorialWave2Eumerator() {
  return TutorialLessonEnumerator("InGameTutorialStep2", 2, 2);
}
engine::Steps InGameCommandInputPresenter::TutorialWave3Eumerator() {
  return TutorialLessonEnumerator("InGameTutorialStep3", 3, 3);
}

// Plays one lesson: the portrait and the dark background appear, the balloon and the voice run
// together, everything is hidden, and then one button is unlocked. The voice argument picks the
// spoken line and the lesson argument picks the button: 1 for attack, 2 for the first skill, 3 for
// overdrive.
engine::Steps InGameCommandInputPresenter::TutorialLessonEnumerator(std::string balloonKey, int32_t voice, int32_t lesson) {
  engine::Steps in = view->FadeTutorialCharacterImageEnumerator(true, TutorialFadeDuration);
  co_yield in;
  co_yield engine::WaitForSeconds{TutorialLessonDelay};
  engine::Steps dark = view->ShowTutorialBackgroundEnumerator();
  co_yield dark;
  view->SetTutorialBalloonText(Localization::Get(balloonKey));
  // Shared between this coroutine and both callbacks, so the flag stays valid for whichever of
  // them lives longest.
  auto finished = std::make_shared<bool>(false);
  // A tap only stops the voice and doesn't set the flag; that is left to onFinish.
  view->SetBlocking(true, [finished] {
    if (!*finished && LudraSoundManager::Exist()) LudraSoundManager::Instance()->StopAllVoice();
  });
  // The sound may finish after this presenter is gone. The weak copy shows whether the view,
  // captured as a bare pointer, may still be used.
  std::weak_ptr<bool> screen = alive;
  auto onFinish = [finished, screen, v = view] {
    *finished = true;
    if (screen.lock()) v->SetBlocking(false, nullptr);
  };
  if (auto* sound = SoundManager()) {
    SoundPlayOption o;
    // The lesson waits for this callback, so without it the loop further down would not end.
    o.Finish = onFinish;
    sound->PlayVoiceTutorial(voice, o);
  } else {
    // No sound: the line has nothing to wait for.
    onFinish();
  }
  engine::Steps balloon = view->ShowTutorialBalloonEnumerator();
  co_yield balloon;
  while (!*finished) co_yield engine::NextFrame{};
  // Reached when the line has finished and the balloon is fully shown, whichever takes longer.
  std::vector<engine::Steps> out;
  out.push_back(view->HideTutorialBalloonEnumerator());
  out.push_back(view->FadeTutorialCharacterImageEnumerator(false, TutorialFadeDuration));
  out.push_back(view->HideTutorialBackgroundEnumerator());
  engine::Steps hide = Parallel(std::move(out));
  co_yield hide;
  // Unlocking comes after the hide, so the highlight doesn't start beneath the dark background.
  if (auto* group = commandButtonGroupPresenter) {
    if (lesson == 1) group->EnableAttackCommandButton();
    if (lesson == 2) group->EnableSkill1CommandButton();
    if (lesson == 3) group->EnableOverdriveButton();
  }
  while (model->CurrentCommandList()->empty()) co_yield engine::NextFrame{};
  // Reached only once the model's list holds a command, so the lesson doesn't unlock the attack
  // button before the player has chosen something.
  co_yield engine::WaitForSeconds{TutorialAttackLightDelay};
  AttackButtonTutorialEnable();
}

void InGameCommandInputPresenter::AttackButtonTutorialEnable() {
  if (view->AttackButton) view->AttackButton->SetInteractable(true);
  view->StartAttackButtonLightThin();
  // Uses the button group's light and finger, so this call also takes the highlight off the
  // command button. The 200 by 200 circle rests at 120 by 120 and grows to 144 by 144.
  if (commandButtonGroupPresenter && view->AttackButton)
    commandButtonGroupPresenter->view->StartTutorialHighLight(view->AttackButton->transform()->position(), {200, 200},
                                                              InGameCommandButtonGroupView::TutorialLightType::Circle,
                                                              InGameCommandButtonGroupView::FingerType::Up);
}

void InGameCommandInputPresenter::AttackButtonTutorialDisable() {
  if (view->AttackButton) view->AttackButton->SetInteractable(false);
  view->StopAttackButtonLight();
  // The images are shared, so this hides a highlight on a command button as well.
  if (commandButtonGroupPresenter) commandButtonGroupPresenter->view->StopTutorialHighLight();
}

// Refuses a switch during a running one and while the target list is showing.
bool InGameCommandInputPresenter::CanSwitchAnimation() const { return !IsSwitchAnimationPlaying && !IsShowingTargetSelectUi(); }

bool InGameCommandInputPresenter::IsShowingTargetSelectUi() const {
  return targetSelectPresenter && targetSelectPresenter->IsShowing();
}

// ---- command selection ---------------------------------------------------------------------------

void InGameCommandInputPresenter::OnAnyCommandSelected(const CommandPtr& command) {
  StartCoroutine(OnAnyCommandSelectEnumerator(command));
}

// The voice comes first, so an overdrive cue is already cached when the owner's listener runs.
// There is no wait in here; co_return only makes it a coroutine.
engine::Steps InGameCommandInputPresenter::Register(CommandPtr command) {
  PlayCommandSelectVoice(command);
  model->CurrentCommandRegister(command);
  if (OnAnyCommandSelectedListener) OnAnyCommandSelectedListener(command);
  co_return;
}

// Filters the tap, then sets a target on the command and registers it. The cases that need a pick
// leave early, because TargetSelectEnumerator does its own registration.
engine::Steps InGameCommandInputPresenter::OnAnyCommandSelectEnumerator(CommandPtr command) {
  if (!command) co_return;
  // Greyed buttons can still be tapped outside the tutorial, so availability is decided here and
  // not by the tint.
  if (!BattleCommandCalculator::IsAvailableCommand(command.get(), model->IsBuddyExit(), true)) co_return;
  const auto current = model->CurrentUnit();
  // Without a current unit an overdrive is refused as well.
  if (command->CommandType == CommandTypeEnum::Overdrive && (!current || current->CurrentSp() < OverdriveMinSp)) co_return;
  if (command->CommandType == CommandTypeEnum::Normal) {
    // Charge and guard act on the unit itself, whereas attack takes the enemy under the cursor.
    if (command->Mode == CommandMode::Charge || command->Mode == CommandMode::Guard)
      command->SelectedTargetBattleData = current;
    else if (command->Mode == CommandMode::Attack)
      command->SelectedTargetBattleData = model->CurrentTargetCursorBattleData();
  } else {
    auto skill = command->SkillDataForCalculation();
    auto option = skill ? skill->PrimaryOption() : nullptr;
    auto effect = option ? option->EffectParameter() : nullptr;
    // If the skill, its option or its effect is missing, the command is treated as aimed at a
    // single enemy and gets the cursor's target.
    const auto target = effect ? effect->Target() : SkillEnum::Target::Enemy;
    const auto range = effect ? effect->Range() : SkillEnum::Range::Single;
    if (target == SkillEnum::Target::Ally && range == SkillEnum::Range::Single) {
      // No candidate list is given, so the picker offers all arrived units, the acting one
      // included.
      engine::Steps pick = TargetSelectEnumerator(command, std::nullopt);
      co_yield pick;
      co_return;
    }
    if (target == SkillEnum::Target::Buddy && range == SkillEnum::Range::Single) {
      // The acting unit is left out. With A, B and C arrived and A acting, the player picks from B
      // and C; with A alone there is no list, and the command is registered with a null target.
      PlayerUnitList buddies;
      for (const auto& u : model->ArriveUnitList())
        if (!SameUnit(u, current)) buddies.push_back(u);
      if (!buddies.empty()) {
        engine::Steps pick = TargetSelectEnumerator(command, buddies);
        co_yield pick;
        co_return;
      }
      command->SelectedTargetBattleData = nullptr;
    } else if (range != SkillEnum::Range::Single) {
      // A range other than Single has no one target to store. The field is set to null because the
      // same command object may be tapped again with an old target in it.
      command->SelectedTargetBattleData = nullptr;
    } else if (target == SkillEnum::Target::Enemy) {
      command->SelectedTargetBattleData = model->CurrentTargetCursorBattleData();
    } else if (target == SkillEnum::Target::MySelf) {
      command->SelectedTargetBattleData = current;
    } else {
      Zel::Common::DebugLog::LogError(std::string(UnexpectedTargetLog) + (skill ? skill->Name() : std::string()));
    }
  }
  engine::Steps reg = Register(command);
  co_yield reg;
}

// Opens the target list and waits for a unit to be picked or for a cancel. Only a pick leads to
// registration; after a cancel the command is left as it was.
engine::Steps InGameCommandInputPresenter::TargetSelectEnumerator(CommandPtr command, std::optional<PlayerUnitList> candidates) {
  auto state = std::make_shared<Selection>();
  // Kept in the member as well, so that HideTargetSelectEnumerator can cancel the selection from
  // outside. The callbacks hold their own copy and stay tied to this selection.
  selection = state;
  // A tap on the blocker counts as a cancel.
  view->SetBlocking(true, [state] { state->cancelled = true; });
  if (targetSelectPresenter) {
    // The click only records the unit. The waiting loop below notices it, so a click made during
    // the opening animation is kept.
    targetSelectPresenter->OnAnyCellClickedListener = [state](InGameTargetSelectCellPresenter* cell) {
      if (cell && cell->Model()) state->chosen = cell->Model()->Unit();
    };
    targetSelectPresenter->gameObject()->SetActive(true);
  }
  std::vector<engine::Steps> open;
  open.push_back(view->ShowTargetSelectBackgroundEnumerator());
  if (targetSelectPresenter)
    open.push_back(targetSelectPresenter->ShowEnumerator(candidates ? *candidates : model->ArriveUnitList()));
  engine::Steps opening = Parallel(std::move(open));
  co_yield opening;
  while (!state->chosen && !state->cancelled) co_yield engine::NextFrame{};
  // Closing marks the selection as cancelled only if nothing was chosen, so the pick survives this
  // call.
  engine::Steps closing = HideTargetSelectEnumerator();
  co_yield closing;
  // A newer selection may have taken the member's place meanwhile, and it must not be cleared from
  // here.
  if (selection == state) selection = nullptr;
  // A cancel wins even if a unit was also clicked.
  if (state->cancelled || !state->chosen) co_return;
  // The target must be set before the registration, so that the model and the listener receive a
  // complete command.
  command->SelectedTargetBattleData = state->chosen;
  model->CurrentCommandRegister(command);
  if (OnAnyCommandSelectedListener) OnAnyCommandSelectedListener(command);
  PlayCommandSelectVoice(command);
}

// Can also run when no list is open: the object's hide animation is added only if it is active,
// and the other steps just restore the closed state.
engine::Steps InGameCommandInputPresenter::HideTargetSelectEnumerator() {
  // A selection still open when the list is closed from outside (the co-op waiting phase) ends as
  // cancelled, so its wait ends and nothing is registered.
  if (selection && !selection->chosen) selection->cancelled = true;
  std::vector<engine::Steps> close;
  close.push_back(view->HideTargetSelectBackgroundEnumerator());
  if (targetSelectPresenter && targetSelectPresenter->gameObject()->activeSelf())
    close.push_back(targetSelectPresenter->HideEnumerator());
  engine::Steps closing = Parallel(std::move(close));
  co_yield closing;
  if (targetSelectPresenter) {
    // Done after the animation, since an object that is switched off earlier could not be seen
    // fading out.
    targetSelectPresenter->gameObject()->SetActive(false);
    targetSelectPresenter->OnAnyCellClickedListener = nullptr;
  }
  // Removes the blocker along with its callback, so a later tap can't cancel a selection that has
  // ended.
  view->SetBlocking(false, nullptr);
}

void InGameCommandInputPresenter::OnAnyCommandButtonLongTapStart(const CommandPtr& command) {
  StartCoroutine(OnAnyCommandLongTapEnumerator(true, command));
}

void InGameCommandInputPresenter::OnAnyCommandButtonLongTapEnd(const CommandPtr& command) {
  StartCoroutine(OnAnyCommandLongTapEnumerator(false, command));
}

// Handles both ends of a long press. Normal commands are turned away here because the group's
// OnEnter forwards them too.
engine::Steps InGameCommandInputPresenter::OnAnyCommandLongTapEnumerator(bool started, CommandPtr command) {
  if (!command || command->CommandType == CommandTypeEnum::Normal || !skillDetailPresenter) co_return;
  if (started) {
    auto skill = command->SkillDataForCalculation();
    // The object must be active before its show animation starts, as Build leaves it inactive.
    skillDetailPresenter->gameObject()->SetActive(true);
    engine::Steps show = skillDetailPresenter->ShowEnumerator(skill ? skill->Model() : nullptr);
    co_yield show;
    co_return;
  }
  engine::Steps hide = skillDetailPresenter->HideEnumerator();
  co_yield hide;
  // Switched off only after the hide animation has finished.
  skillDetailPresenter->gameObject()->SetActive(false);
}

void InGameCommandInputPresenter::LongTapCancel() { StartCoroutine(LongTapCancelEnumerator()); }

engine::Steps InGameCommandInputPresenter::LongTapCancelEnumerator() {
  // The group is told first, so the finger's later release doesn't start a second hide. This
  // happens even when no window is open.
  if (commandButtonGroupPresenter) commandButtonGroupPresenter->LongTapCancel();
  if (!skillDetailPresenter || !skillDetailPresenter->gameObject()->activeSelf()) co_return;
  // Unlike a long press's end, the window's object stays active.
  engine::Steps hide = skillDetailPresenter->HideEnumerator();
  co_yield hide;
}

void InGameCommandInputPresenter::SetEnemyTargetCursor(const UnitPtr& enemy, const std::vector<UnitPtr>& others) {
  // A null or defeated enemy leaves the present cursor target unchanged.
  if (!enemy || enemy->IsDeadOrKnockedOut()) return;
  model->SetCurrentTargetCursorBattleData(enemy);
  // The others stop before the enemy's loop starts, so a stop that reaches every cursor (the
  // field's "stop all") leaves the new one looping.
  for (const auto& o : others)
    if (o && o.get() != enemy.get() && StopTargetCursorLoop) StopTargetCursorLoop(o);
  if (StartTargetCursorLoop) StartTargetCursorLoop(enemy);
}

// Pads the id with zeros to eight digits, so 10203 gives a name ending in _00010203. The buffer
// holds any 32-bit value: at most eleven characters and the terminator.
std::string InGameCommandInputPresenter::OverdriveTapCue(int32_t variationId) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08d", variationId);
  return std::string("voice_unit_") + VoiceDefine::LowerName(VoiceDefine::UnitPrefix::Od_Tap) + "_" + digits;
}

void InGameCommandInputPresenter::PlayCommandSelectVoice(const CommandPtr& command) {
  if (!command) return;
  // The cast gives null if the command belongs to something other than a player's unit, and then
  // no voice is played.
  auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(command->BattleData);
  const auto& unitModel = player ? player->Unit() : nullptr;
  auto skill = command->SkillDataForCalculation();
  auto option = skill ? skill->PrimaryOption() : nullptr;
  auto* sound = SoundManager();
  // Attack, charge, guard and ordinary skills play the general command voice, chosen by character
  // and voice type, and leave the cached cue alone.
  if (!option || !option->IsOverdrive()) {
    if (sound && unitModel)
      sound->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Command, unitModel->CharacterId, unitModel->VoiceType);
    return;
  }
  if (!unitModel) return;
  // Remembered so that SwitchEnumerator can stop this voice by name if the player moves on to a
  // unit that already has a command.
  model->SetOverdriveButtonClickViceCache(OverdriveTapCue(unitModel->VariationId));
  if (!sound) return;
  SoundPlayOption o;
  std::weak_ptr<bool> screen = alive;
  // Clears the cached cue when the voice ends by itself. The weak check is needed because the
  // model is a bare pointer here and may be owned by this presenter.
  o.Finish = [screen, m = model] {
    if (screen.lock()) m->SetOverdriveButtonClickViceCache("");
  };
  sound->PlayVoiceUnit(VoiceDefine::UnitPrefix::Od_Tap, unitModel->CharacterId, unitModel->VariationId, o);
}

}  // namespace Ludra
