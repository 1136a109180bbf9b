/*
 * Fills six command buttons and one overdrive button for the current unit and forwards their taps
 * and long presses to listeners set by the owner. Initialize must run first: it creates the model,
 * the buttons and the subscription that the setters rely on. SetCurrentUnit publishes the unit to
 * the model, the subscription answers with OnCurrentUnitChanged, and that method builds new
 * commands and tints the buttons. The tutorial flag is read during that refill, so it has to be
 * set before the unit is. The view half runs two endless tweens, a pulsing light and a moving
 * finger, and kills them before it restarts, hides or destroys the images.
 */
#include "client/battle/hud/command/in_game_command_button_group.h"

#include "client/battle/rules/battle_calculator.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {

// Changes the alpha alone and keeps the graphic's colour. Null is accepted because the tutorial
// images may be unassigned, or cleared by DestroyTutorialObject.
void SetGroupGraphicAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

}  // namespace

// ---- view: the tutorial highlight ------------------------------------------------------------

const char* InGameCommandButtonGroupView::LightSpriteName(TutorialLightType type) {
  switch (type) {
    case TutorialLightType::SmallSquare: return "ingame_tutorial_light_square_s";
    case TutorialLightType::MidSquare: return "ingame_tutorial_light_square_m";
    case TutorialLightType::BigSquare: return "ingame_tutorial_light_square_l";
    case TutorialLightType::Circle: return "ingame_tutorial_light_circle";
  }
  // Reached only by a number outside 0 to 3 cast to the enum, since each named value returns
  // above.
  return "";
}

// This scale multiplies the size given to StartTutorialHighLight. A SmallSquare of 300 by 100
// rests at 150 by 100, because only x is halved; Circle shrinks x and y alike and so stays round.
engine::Vector3 InGameCommandButtonGroupView::LightBaseScale(TutorialLightType type) {
  switch (type) {
    case TutorialLightType::SmallSquare: return {0.5f, 1, 1};
    case TutorialLightType::MidSquare: return {0.85f, 1, 1};
    case TutorialLightType::BigSquare: return {1, 1, 1};
    case TutorialLightType::Circle: return {0.6f, 0.6f, 1};
  }
  return {1, 1, 1};
}

// The sequences loop without end, so they have to be killed through these handles before the
// handles are dropped. Clearing them also makes IsHighLighting return false.
void InGameCommandButtonGroupView::KillLoops() {
  if (tutorialLightSequence) tutorialLightSequence.Kill();
  if (tutorialFingerSequence) tutorialFingerSequence.Kill();
  tutorialLightSequence = {};
  tutorialFingerSequence = {};
}

// Takes a world position and a rect size. Light and finger are handled separately, so either image
// may be missing.
void InGameCommandButtonGroupView::StartTutorialHighLight(engine::Vector3 position, engine::Vector2 size,
                                                          TutorialLightType lightType, FingerType fingerType) {
  // A running loop would otherwise keep writing to the same transforms as the new one.
  KillLoops();
  if (tutorialFinger) {
    auto* t = tutorialFinger->transform();
    t->SetPosition(position);
    SetGroupGraphicAlpha(tutorialFinger, 1);
    tutorialFingerSequence = engine::tween::Tweens::NewSequence();
    // Read after SetPosition, so the offsets below are measured from the target point in the
    // parent's local units.
    engine::Vector3 local = t->localPosition();
    if (fingerType == FingerType::Up) {
      t->SetLocalEulerAngles({0, 0, -90});
      // With the constants in the header the finger starts 48 above the target, moves to 32 above
      // it and returns.
      const float y = local.y + FingerUpOffset;
      t->SetLocalPosition({local.x, y, local.z});
      tutorialFingerSequence
          .Append(engine::tween::LocalMoveY(t, y - FingerMove, FingerDuration).SetEase(engine::tween::Ease::Linear))
          .Append(engine::tween::LocalMoveY(t, y, FingerDuration).SetEase(engine::tween::Ease::Linear));
    } else {
      t->SetLocalEulerAngles({0, 0, 0});
      // Here the finger starts 16 to the right of the target, moves onto it and goes back.
      const float x = local.x;
      t->SetLocalPosition({x + FingerMove, local.y, local.z});
      tutorialFingerSequence.Append(engine::tween::LocalMoveX(t, x, FingerDuration).SetEase(engine::tween::Ease::Linear))
          .Append(engine::tween::LocalMoveX(t, x + FingerMove, FingerDuration).SetEase(engine::tween::Ease::Linear));
    }
    tutorialFingerSequence.SetLoops(-1);
  }
  if (tutorialLight) {
    auto* t = tutorialLight->transform();
    tutorialLight->SetSpriteName(LightSpriteName(lightType));
    tutorialLight->SetNativeSize();
    const engine::Vector3 base = LightBaseScale(lightType);
    t->SetLocalScale(base);
    t->SetPosition(position);
    // Has to follow SetNativeSize, which sizes the rect from the sprite and would overwrite the
    // caller's size.
    tutorialLight->gameObject()->rectTransform()->SetSizeDelta(size);
    SetGroupGraphicAlpha(tutorialLight, 1);
    // The callback below holds bare pointers to the image and its transform, so the sequence must
    // be killed before either is destroyed.
    auto* light = tutorialLight;
    tutorialLightSequence = engine::tween::Tweens::NewSequence();
    // Both tweens are inserted at time 0 and run together: a MidSquare grows from (0.85, 1) to
    // (1.02, 1.2) while its alpha falls from 1 to 0.
    tutorialLightSequence
        .Insert(0, engine::tween::Scale(t, engine::Vector3{base.x * LightGrowth, base.y * LightGrowth, base.z}, LightDuration)
                       .SetEase(engine::tween::Ease::Linear))
        .Insert(0, engine::tween::Fade(light, 0, LightDuration).SetEase(engine::tween::Ease::Linear))
        .OnStepComplete([light, t, base] {
          // Runs at the end of each pass and restores the alpha and scale from which the next
          // pulse starts.
          SetGroupGraphicAlpha(light, 1);
          t->SetLocalScale(base);
        })
        .SetLoops(-1);
  }
}

// Hides the images through their alpha and keeps the objects, so a later StartTutorialHighLight
// can show them again.
void InGameCommandButtonGroupView::StopTutorialHighLight() {
  KillLoops();
  SetGroupGraphicAlpha(tutorialFinger, 0);
  SetGroupGraphicAlpha(tutorialLight, 0);
  if (tutorialLight) tutorialLight->transform()->SetLocalScale({1, 1, 1});
}

// Kills the loops before destroying what they animate. With the pointers cleared, later start and
// stop calls find no image and change nothing on screen.
void InGameCommandButtonGroupView::DestroyTutorialObject() {
  KillLoops();
  if (tutorialLight) engine::Object::Destroy(tutorialLight->gameObject());
  if (tutorialFinger) engine::Object::Destroy(tutorialFinger->gameObject());
  tutorialLight = nullptr;
  tutorialFinger = nullptr;
}

void InGameCommandButtonGroupView::OnDestroy() { KillLoops(); }

// ---- presenter -----------------------------------------------------------------------------------

void InGameCommandButtonGroupPresenter::Initialize() {
  SetGroupGraphicAlpha(view->tutorialLight, 0);
  SetGroupGraphicAlpha(view->tutorialFinger, 0);
  model = std::make_shared<InGameCommandButtonGroupModel>();
  engine::Transform* grid = view->CommandButtonGrid ? view->CommandButtonGrid->transform() : transform();
  for (int32_t slot = 0; slot < ButtonCount; ++slot) {
    // If the prefab can't be instantiated or lacks the presenter, the slot stays null. The index
    // keeps its meaning, and the other methods test a slot before using it.
    auto* go = engine::InstantiateTemplate(commandButtonPrefab, grid);
    auto* button = go ? go->GetComponent<InGameCommandButtonPresenter>() : nullptr;
    commandButtonArray[slot] = button;
    if (!button) continue;
    go->SetName("CommandButton" + std::to_string(slot));
    button->Initialize();
    // The command is read when the event fires and not captured here, because each unit change
    // gives the button a new one.
    button->OnClickedListener = [this](InGameCommandButtonPresenter* b) { OnSelected(b->CommandData()); };
    button->OnLongTapStartListener = [this](InGameCommandButtonPresenter* b) { OnLongTapStart(b); };
    button->OnLongTapEndListener = [this](InGameCommandButtonPresenter* b) { OnLongTapEnd(b->CommandData()); };
    button->OnEnterListener = [this](InGameCommandButtonPresenter* b) { OnEnter(b->CommandData()); };
  }
  auto* go =
      engine::InstantiateTemplate(spCommandButtonPrefab, view->SpCommandButtonRoot ? view->SpCommandButtonRoot : transform());
  spCommandButtonPresenter = go ? go->GetComponent<InGameSpCommandButtonPresenter>() : nullptr;
  if (auto* sp = spCommandButtonPresenter) {
    go->SetName("SpCommandButton");
    sp->Initialize();
    sp->OnClickedListener = [this](InGameSpCommandButtonPresenter* b) { OnSelected(b->CommandData()); };
    sp->OnLongTapStartListener = [this](InGameSpCommandButtonPresenter* b) { OnLongTapStart(b); };
    sp->OnLongTapEndListener = [this](InGameSpCommandButtonPresenter* b) { OnLongTapEnd(b->CommandData()); };
    sp->OnEnterListener = [this](InGameSpCommandButtonPresenter* b) { OnEnter(b->CommandData()); };
  }
  // Ends a subscription to the model of an earlier Initialize before the new model is observed.
  subscription.Dispose();
  // A null unit is dropped here because OnCurrentUnitChanged dereferences it unchecked; the
  // buttons then keep their previous commands.
  subscription = model->CurrentUnit().Subscribe([this](const PlayerUnitPtr& unit) {
    if (unit) OnCurrentUnitChanged(unit);
  });
}

// Only stores the flag in the models. The buttons are not tinted again until the next unit change.
void InGameCommandButtonGroupPresenter::SetTutorialMode(bool tutorial) {
  model->IsTutorialMode = tutorial;
  for (auto* b : commandButtonArray)
    if (b) b->Model()->IsTutorialMode = tutorial;
  // The SP button always follows the tutorial rule of press handling (see its presenter).
  if (spCommandButtonPresenter) spCommandButtonPresenter->Model()->IsTutorialMode = true;
}

void InGameCommandButtonGroupPresenter::SetUnitList(const PlayerUnitList& units) {
  model->SetUnitList(units);
  // One copy of the list is made and shared by all the buttons, so later changes to the caller's
  // list don't reach them.
  unitList = std::make_shared<PlayerUnitList>(units);
  for (auto* b : commandButtonArray)
    if (b) b->Model()->SetUnitList(unitList);
}

void InGameCommandButtonGroupPresenter::SetCurrentUnit(const PlayerUnitPtr& unit) {
  // The buttons learn the unit first, so their availability is that of the unit now shown.
  for (auto* b : commandButtonArray)
    if (b) b->Model()->SetCurrentUnit(unit);
  // Leads to OnCurrentUnitChanged through the subscription made in Initialize.
  model->SetCurrentUnit(unit);
}

// Outside the tutorial a greyed button is not made non-interactable here, so its tap can still
// reach the owner, which checks availability again.
void InGameCommandButtonGroupPresenter::TintNormal(InGameCommandButtonPresenter* button, bool usable) {
  if (usable) {
    button->ResetGrayOutImmediate();
    return;
  }
  button->GrayOutImmediate();
  if (model->IsTutorialMode && button->view->Button) button->view->Button->SetInteractable(false);
}

void InGameCommandButtonGroupPresenter::OnCurrentUnitChanged(const PlayerUnitPtr& unit) {
  const bool tutorial = model->IsTutorialMode;
  const CommandMode modes[3] = {CommandMode::Attack, CommandMode::Charge, CommandMode::Guard};
  // The commands are new objects on each change, so a target picked on an earlier command is not
  // carried over.
  for (int32_t slot = 0; slot < 3; ++slot)
    if (auto* b = commandButtonArray[slot]) b->Model()->SetCommandData(std::make_shared<InGameCommandData>(unit, modes[slot]));
  const auto& skills = unit->LudraUnitActiveSkillDataList;
  // With two skills, slots 3 and 4 are filled and slot 5 gets a null command. A fourth skill would
  // have no button.
  for (int32_t i = 0; i < SkillSlotCount; ++i) {
    auto* b = commandButtonArray[3 + i];
    if (!b) continue;
    if (i >= static_cast<int32_t>(skills.size())) {
      b->Model()->SetCommandData(nullptr);
      continue;
    }
    auto command = std::make_shared<InGameCommandData>(unit, skills[i]);
    b->Model()->SetCommandData(command);
    const bool available = BattleCommandCalculator::IsAvailableCommand(command.get(), model->IsBuddyExit(), false);
    // In the tutorial even an available skill stays locked, until one of the Enable methods opens
    // it.
    if (available && !tutorial) {
      b->ResetGrayOutImmediate();
      b->SetBlockRaycast(true);
    } else {
      TintNormal(b, false);
    }
  }
  // Attack, charge and guard depend only on control of the unit and on the tutorial; no
  // availability rule is asked for them here.
  for (int32_t slot = 0; slot < 3; ++slot)
    if (auto* b = commandButtonArray[slot]) TintNormal(b, !unit->IsUncontrollable() && !tutorial);
  if (auto* sp = spCommandButtonPresenter) {
    const bool has = unit->HasOverdrive() && unit->UnitOverdrive();
    sp->gameObject()->SetActive(has);
    if (has) {
      sp->Model()->SetCommandData(std::make_shared<InGameCommandData>(unit, unit->UnitOverdrive(), CommandTypeEnum::Overdrive));
      sp->Model()->SetSplevel(unit->CurrentSp());
      // The threshold itself is enough: 99 SP greys the button and 100 lights it, provided that
      // none of the other conditions holds.
      if (tutorial || unit->IsUncontrollable() || unit->CurrentSp() < OverdriveMinSp || unit->IsSealed()) {
        sp->StopLight();
        sp->GrayOutImmediate();
        if (tutorial && sp->view->Button) sp->view->Button->SetInteractable(false);
      } else {
        sp->PlayLight(unit->CurrentSp());
        sp->ResetGrayOutImmediate();
      }
    } else {
      sp->Model()->SetCommandData(nullptr);
    }
  }
  // The highlight belonged to the previous state of the panel, so a lesson has to call its Enable
  // method after the unit change, not before.
  if (tutorial) view->StopTutorialHighLight();
}

// The sound plays on each forwarded tap, even if the command is null or the owner then rejects it.
void InGameCommandButtonGroupPresenter::OnSelected(const CommandPtr& command) {
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeInGame(SeDefine::InGame::ActionSelect);
  if (OnAnyCommandSelectedListener) OnAnyCommandSelectedListener(command);
}

void InGameCommandButtonGroupPresenter::OnLongTapStart(ICommandButton* button) {
  // A new long press lifts the block left by an earlier LongTapCancel.
  isLongTapCancel = false;
  // Released at once, so the button does not stay pressed while the detail shows.
  StartCoroutine(button->ButtonUpEnumerator());
  auto command = button->CommandData();
  // The release above runs for attack, charge and guard too, but these have no detail to show and
  // so don't start a long-tap state.
  if (!command || command->CommandType == CommandTypeEnum::Normal) return;
  isLongTapping = true;
  if (OnAnyCommandLongTapStartListener) OnAnyCommandLongTapStartListener(command);
}

// While a long press is active, sliding onto another button asks for that button's detail. Normal
// commands are passed on as well; the owner filters them out.
void InGameCommandButtonGroupPresenter::OnEnter(const CommandPtr& command) {
  if (model->IsTutorialMode || isLongTapCancel || !isLongTapping || !command) return;
  if (OnAnyCommandLongTapStartListener) OnAnyCommandLongTapStartListener(command);
}

// After a cancel the finger's release is ignored, since the cancel has already ended the press.
void InGameCommandButtonGroupPresenter::OnLongTapEnd(const CommandPtr& command) {
  if (isLongTapCancel) return;
  isLongTapping = false;
  if (OnAnyCommandLongTapEndListener) OnAnyCommandLongTapEndListener(command);
}

void InGameCommandButtonGroupPresenter::LongTapCancel() {
  isLongTapping = false;
  isLongTapCancel = true;
}

// After a cancel, or with a null button, no release is played.
void InGameCommandButtonGroupPresenter::OnAnyCommandButtonExit(ICommandButton* button) {
  if (!isLongTapCancel && button) StartCoroutine(button->ButtonUpEnumerator());
}

engine::Steps InGameCommandButtonGroupPresenter::FadeInEnumerator(float duration) {
  if (view->CommandButtonGridUiRoot) engine::LayoutRebuilder::MarkLayoutForRebuild(view->CommandButtonGridUiRoot);
  if (view->canvasGroup) {
    if (duration <= 0) {
      view->canvasGroup->SetAlpha(1);
    } else {
      std::shared_ptr<engine::CustomYieldInstruction> wait =
          engine::tween::Fade(view->canvasGroup, 1, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
      co_yield wait;
    }
  }
  // Input opens after the fade, while FadeOutEnumerator closes it before its own fade starts. With
  // a duration of zero or less the alpha is set directly and there is no wait.
  SetBlockRaycast(true);
}

engine::Steps InGameCommandButtonGroupPresenter::FadeOutEnumerator(float duration) {
  SetBlockRaycast(false);
  if (!view->canvasGroup) co_return;
  if (duration <= 0) {
    view->canvasGroup->SetAlpha(0);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(view->canvasGroup, 0, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

// True makes the canvas group catch pointer input, so true means that the buttons can be tapped.
void InGameCommandButtonGroupPresenter::SetBlockRaycast(bool block) {
  if (view->canvasGroup) view->canvasGroup->SetBlocksRaycasts(block);
}

engine::Vector3 InGameCommandButtonGroupPresenter::PositionOf(const engine::Component* c) {
  return c ? c->transform()->position() : engine::Vector3{};
}

// The Enable methods unlock one button and then move the single highlight to it. If the slot is
// null, both steps are skipped.
void InGameCommandButtonGroupPresenter::EnableAttackCommandButton() {
  if (auto* b = commandButtonArray[0]) {
    b->TutorailEnable();
    view->StartTutorialHighLight(PositionOf(b), {300, 100}, TutorialLightType::SmallSquare, FingerType::Left);
  }
}

void InGameCommandButtonGroupPresenter::EnableGuardCommandButton() {
  if (auto* b = commandButtonArray[2]) {
    b->TutorailEnable();
    view->StartTutorialHighLight(PositionOf(b), {300, 100}, TutorialLightType::SmallSquare, FingerType::Left);
  }
}

// Slot 3 holds the first skill. The MidSquare scale makes the 300 wide light rest at 255.
void InGameCommandButtonGroupPresenter::EnableSkill1CommandButton() {
  if (auto* b = commandButtonArray[3]) {
    b->TutorailEnable();
    view->StartTutorialHighLight(PositionOf(b), {300, 100}, TutorialLightType::MidSquare, FingerType::Left);
  }
}

// BigSquare is not scaled at rest, so the light pulses from 270 by 130 up to 324 by 156.
void InGameCommandButtonGroupPresenter::EnableOverdriveButton() {
  if (auto* sp = spCommandButtonPresenter) {
    sp->TutorialEnable();
    view->StartTutorialHighLight(PositionOf(sp), {270, 130}, TutorialLightType::BigSquare, FingerType::Left);
  }
}

}  // namespace Ludra
