/*
 * Runs the battle panel's command buttons and its SP button. Each presenter's Initialize creates a
 * model and subscribes to the command it holds; a new command flows through that subscription into
 * the view, which sets texts, sprites and sizes, and a null command deactivates the button. Widget
 * events travel the other way: push, long press and release pass the Ignored test, then drive
 * press coroutines and the owner's callbacks. Tint and scale tweens come back from the views as
 * steps for a coroutine to wait on. The SP view also keeps one endless light sequence, which must
 * be killed before the view goes away.
 */
#include "client/battle/hud/command/in_game_command_button.h"

#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/skill_option.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {

// Takes the tween by value so the handle lives in the coroutine frame for the whole wait; callers
// pass temporaries or locals that are gone by then.
engine::Steps WaitFor(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}

engine::Steps WaitFor(engine::tween::Sequence sequence) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = sequence.WaitForCompletion();
  co_yield wait;
}

// Compares with activeSelf first, so an object already in the wanted state gets no SetActive call.
// A null component is skipped.
void SetActive(const engine::Component* c, bool active) {
  if (c && c->gameObject()->activeSelf() != active) c->gameObject()->SetActive(active);
}

// Changes alpha alone: the colour is read, edited and written back whole, so its red, green and
// blue survive.
void SetAlpha(engine::Graphic* g, float a) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

void SetNameY(LudraTextMeshProText* text, float y) {
  if (!text) return;
  auto* rect = text->gameObject()->rectTransform();
  rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

}  // namespace

// ---- tint and press --------------------------------------------------------------------------------

void CommandButtonTint::GrayOutImmediate() {
  for (auto* g : grayOutUiArray)
    if (g) g->SetColor(grayOutColor);
}

// White is the untinted state. A graphic passed as keep gets keepColor instead, matched by address
// and only if it is in the array. With the default null keep nothing matches, because null entries
// are skipped first.
void CommandButtonTint::ResetGrayOutImmediate(const engine::Graphic* keep, engine::Color keepColor) {
  for (auto* g : grayOutUiArray)
    if (g) g->SetColor(g == keep ? keepColor : engine::Color{1, 1, 1, 1});
}

// An ordinary function, not a coroutine: the sequence is built at the call, and only the waiting
// is left to the returned steps. Every tween is inserted at time 0, so all graphics fade together
// and the whole takes grayOutDuration however many there are.
engine::Steps CommandButtonTint::TintEnumerator(bool gray) {
  auto sequence = engine::tween::Tweens::NewSequence();
  for (auto* g : grayOutUiArray)
    if (g) sequence.Insert(0, engine::tween::GraphicColor(g, gray ? grayOutColor : engine::Color{1, 1, 1, 1}, grayOutDuration));
  return WaitFor(sequence);
}

engine::Steps CommandButtonTint::GrayOutEnumerator() { return TintEnumerator(true); }
engine::Steps CommandButtonTint::ResetGrayOutEnumerator() { return TintEnumerator(false); }

// The scale is an absolute target, not a factor on the current one, so repeated presses do not
// shrink the button further. A null transform gives empty steps, which callers can still yield.
engine::Steps CommandButtonTint::ScaleEnumerator(engine::Transform* t, float scale) {
  if (!t) return engine::Steps::Empty();
  return WaitFor(engine::tween::Scale(t, scale, PressDuration).SetEase(engine::tween::kDefaultEase));
}

// ---- command button view -----------------------------------------------------------------------

std::string InGameCommandButtonView::GetBackgroundName(CommandMode mode) {
  // Attack, Charge and Guard share one sprite, ingame_cmd_btn_normal; kCommandModeNone is how a
  // skill arrives here and gives ingame_cmd_btn_skill.
  std::string part;
  if (mode == kCommandModeNone)
    part = SkillBackgroundPart;
  else if (mode == CommandMode::Attack || mode == CommandMode::Charge || mode == CommandMode::Guard)
    part = NormalBackgroundPart;
  return std::string("ingame_cmd_btn_") + part;
}

std::string InGameCommandButtonView::GetMpName(int32_t mp) { return std::string("ingame_cmd_mp_") + std::to_string(mp); }

void InGameCommandButtonView::SetBackground(CommandMode mode) {
  if (!background) return;
  background->SetSpriteName(GetBackgroundName(mode));
  background->SetNativeSize();
  // Read after SetNativeSize, which fits the image to the new sprite. The root and the button then
  // take the same size, so the touch area follows the artwork when a button switches between
  // normal and skill.
  engine::Vector2 size = background->gameObject()->rectTransform()->sizeDelta();
  gameObject()->rectTransform()->SetSizeDelta(size);
  if (Button) Button->gameObject()->rectTransform()->SetSizeDelta(size);
}

// Three displays: a cost of 0 hides the whole MP root, MpMax shows the text "ALL" without a gauge,
// and other costs show gauge and number. Each visible case sets both parts explicitly, since the
// button is reused and may still show the previous command's state.
void InGameCommandButtonView::SetMp(int32_t mp) {
  if (mp == 0) {
    if (rectTransformMpRoot && rectTransformMpRoot->gameObject()->activeSelf())
      rectTransformMpRoot->gameObject()->SetActive(false);
    return;
  }
  if (rectTransformMpRoot && !rectTransformMpRoot->gameObject()->activeSelf()) rectTransformMpRoot->gameObject()->SetActive(true);
  if (mp == MpMax) {
    SetActive(mpGauge, false);
    SetActive(mpText, true);
    if (mpText) mpText->SetText(MpMaxTextFormat);
    return;
  }
  SetActive(mpGauge, true);
  if (mpGauge) {
    auto* rect = mpGauge->gameObject()->rectTransform();
    // The gauge grows in width and keeps its height: a cost of 3 gives 3 * 12 = 36 units.
    rect->SetSizeDelta({mp * MpScaleUnit, rect->sizeDelta().y});
  }
  SetActive(mpText, true);
  if (mpText) mpText->SetText(std::to_string(mp));
}

void InGameCommandButtonView::SetCommandName(const std::string& text) {
  if (commandNameText) commandNameText->SetText(text);
}

// An empty ruby hides the ruby text, and for a skill it also moves the name to NameYWithoutRuby.
// Commands that are not skills leave the name at its current height.
void InGameCommandButtonView::SetCommandNameRuby(const std::string& ruby, bool isSkill) {
  const bool exists = !ruby.empty();
  if (commandNameRubyText) commandNameRubyText->SetText(ruby);
  if (isSkill) SetNameY(commandNameText, exists ? NameYWithRuby : NameYWithoutRuby);
  SetActive(commandNameRubyText, exists);
}

// The name stays empty unless the mode is kCommandModeNone and the skill has a model, and an empty
// name hides the icon. That also clears the icon left by an earlier skill when the button takes an
// attack or guard.
void InGameCommandButtonView::SetIcon(CommandMode mode, const BattleSkillPtr& skill) {
  std::string name;
  if (mode == kCommandModeNone && skill && skill->Model())
    name = BattleCommandCalculator::GetGrayRoleIconName(static_cast<int32_t>(skill->Model()->RoleType()));
  SetActive(icon, !name.empty());
  if (!icon || name.empty()) return;
  icon->SetSpriteName(name);
  icon->SetColor(IconColor);
}

// The icon's resting colour is IconColor, not white, so it is passed as the graphic to keep.
void InGameCommandButtonView::ResetGrayOutImmediate() { tint.ResetGrayOutImmediate(icon, IconColor); }

engine::Steps InGameCommandButtonView::ButtonScaleDownEnumerator() {
  return CommandButtonTint::ScaleEnumerator(Button ? Button->transform() : nullptr, CommandButtonTint::PressedScale);
}
engine::Steps InGameCommandButtonView::ButtonScaleUpEnumerator() {
  return CommandButtonTint::ScaleEnumerator(Button ? Button->transform() : nullptr, 1.0f);
}

void InGameCommandButtonView::SetBlockRaycast(bool block) {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(block);
}

// ---- command button presenter ------------------------------------------------------------------

void InGameCommandButtonPresenter::Initialize() {
  model = std::make_shared<InGameCommandButtonModel>();
  // Drops the subscription to an earlier model before replacing it, so a second call does not
  // leave two models feeding one view.
  subscription.Dispose();
  subscription = model->CommandData().Subscribe([this](const CommandPtr& c) { OnCommandChanged(c); });
  if (auto* b = view->Button) {
    b->isLongPressEnable = true;
    b->longPressDurationThreshold = LudraButton::LudraLongPressDurationThreshold;
    // Click and enter go straight to the owner's callback. The Ignored test applies to push, long
    // press and release.
    b->AddClickListener([this] {
      if (OnClickedListener) OnClickedListener(this);
    });
    b->AddLongPressListener([this] { OnLongTapStart(); });
    b->AddPushStartListener([this] { OnPushStart(); });
    b->AddPushReleaseListener([this] { OnPushRelease(); });
    b->AddEnterListener([this] {
      if (OnEnterListener) OnEnterListener(this);
    });
  }
}

// Null before Initialize as well as when the model holds no command.
CommandPtr InGameCommandButtonPresenter::CommandData() const { return model ? model->CommandData().Value() : nullptr; }

// Activity is set first, for both cases. With a null command the button is hidden and the view
// left as it was; the next command overwrites its texts, sprites and cost.
void InGameCommandButtonPresenter::OnCommandChanged(const CommandPtr& command) {
  gameObject()->SetActive(command != nullptr);
  if (!command) return;
  view->SetBackground(command->Mode);
  view->SetMp(command->Mp());
  view->SetCommandName(command->CommandName());
  view->SetCommandNameRuby(command->CommandRuby(), command->CommandType == CommandTypeEnum::Skill);
  view->SetIcon(command->Mode, command->SkillDataForCalculation());
}

bool InGameCommandButtonPresenter::IsInteractable() const { return view->Button && view->Button->interactable(); }

// Besides blocking input, this makes Ignored true in tutorial mode, so presses give no feedback
// until TutorailEnable makes the button interactable again.
void InGameCommandButtonPresenter::DisableImmediate() {
  if (view->Button) view->Button->SetInteractable(false);
  view->GrayOutImmediate();
}

void InGameCommandButtonPresenter::TutorailEnable() {
  if (view->Button) view->Button->SetInteractable(true);
  StartCoroutine(view->ResetGrayOutEnumerator());
}

// The tint starts as a separate coroutine and runs beside the shrink; the steps returned here wait
// for the shrink alone. A command that is not available gets no tint but still shrinks.
engine::Steps InGameCommandButtonPresenter::ButtonDownEnumerator() {
  if (model->IsAvailableCommand()) StartCoroutine(view->GrayOutEnumerator());
  engine::Steps down = view->ButtonScaleDownEnumerator();
  co_yield down;
}

// The colour returns only for an available command, so a button greyed because its command cannot
// be used stays grey after the finger lifts.
engine::Steps InGameCommandButtonPresenter::ButtonUpEnumerator() {
  if (model->IsAvailableCommand()) StartCoroutine(view->ResetGrayOutEnumerator());
  engine::Steps up = view->ButtonScaleUpEnumerator();
  co_yield up;
}

void InGameCommandButtonPresenter::OnPushStart() {
  if (Ignored()) return;
  // Stops waiting on the previous press or release before tracking a new one, so pressCoroutine
  // refers to the latest.
  if (pressCoroutine.IsRunning()) StopCoroutine(pressCoroutine);
  pressCoroutine = StartCoroutine(ButtonDownEnumerator());
}

void InGameCommandButtonPresenter::OnLongTapStart() {
  if (Ignored()) return;
  // Remembered so that the release can report the matching end of the long press.
  isLongTapStarted = true;
  if (OnLongTapStartListener) OnLongTapStartListener(this);
}

void InGameCommandButtonPresenter::OnPushRelease() {
  if (Ignored()) return;
  if (isLongTapStarted) {
    // Cleared before the callback, so a release handled from inside it cannot report the end
    // twice.
    isLongTapStarted = false;
    if (OnLongTapEndListener) OnLongTapEndListener(this);
  }
  if (pressCoroutine.IsRunning()) StopCoroutine(pressCoroutine);
  pressCoroutine = StartCoroutine(ButtonUpEnumerator());
}

// ---- SP button view ----------------------------------------------------------------------------

float InGameSpCommandButtonView::LightPause(LightIntervalType type) {
  // Seconds of darkness between two flashes. Normal falls under default.
  switch (type) {
    case LightIntervalType::HighSpeed: return 1.0f;
    case LightIntervalType::MaxSpeed: return 0.5f;
    default: return 2.0f;
  }
}

// The dark resting state, used at start, after a stop and at the end of each loop. The frame's
// scale is reset too, because the fade-out enlarges it.
void InGameSpCommandButtonView::InititalizeLightAnimation() {
  SetAlpha(backgroundLight, 0);
  SetAlpha(frameLight, 0);
  if (frameLight) frameLight->transform()->SetLocalScale({1, 1, 1});
}

// Restarts the light from darkness on each call. One loop is a 1 s fade in, 0.1 s hold, 1 s fade
// out and the pause: 4.1 s for Normal, 3.1 s for HighSpeed and 2.6 s for MaxSpeed.
void InGameSpCommandButtonView::PlayLight(LightIntervalType type) {
  const float pause = LightPause(type);
  // Comes before the null test, so an earlier sequence is ended even when no new one can start.
  // Without it two loops would fight over the same alphas.
  StopLight();
  if (!backgroundLight || !frameLight) return;
  // Built as its own sequence so that its three tweens run together once appended after the hold:
  // both lights fade while the frame grows to 1.6.
  auto fadeOut = engine::tween::Tweens::NewSequence();
  fadeOut.Insert(0, engine::tween::Fade(backgroundLight, 0, LightFadeDuration).SetEase(engine::tween::Ease::Linear))
      .Insert(0, engine::tween::Fade(frameLight, 0, LightFadeDuration).SetEase(engine::tween::Ease::Linear))
      .Insert(
          0,
          engine::tween::Scale(frameLight->transform(), FrameLightScale, LightFadeDuration).SetEase(engine::tween::Ease::Linear));
  lightSequence = engine::tween::Tweens::NewSequence();
  lightSequence
      .Insert(0,
              engine::tween::Fade(backgroundLight, BackgroundLightAlpha, LightFadeDuration).SetEase(engine::tween::Ease::Linear))
      .Insert(0, engine::tween::Fade(frameLight, 1, LightFadeDuration).SetEase(engine::tween::Ease::Linear))
      .AppendInterval(LightHold)
      .Append(fadeOut)
      .AppendInterval(pause)
      .OnStepComplete([this] { InititalizeLightAnimation(); })
      .SetLoops(-1);
}

void InGameSpCommandButtonView::StopLight() {
  if (lightSequence && lightSequence.IsPlaying()) lightSequence.Kill();
  lightSequence = {};
  InititalizeLightAnimation();
}

bool InGameSpCommandButtonView::IsLightPlaying() const { return lightSequence && lightSequence.IsPlaying(); }

void InGameSpCommandButtonView::SetCommandName(const std::string& text) {
  if (commandNameText) commandNameText->SetText(text);
}

// Unlike the command button's version this always moves the name, as the SP button has no case for
// other command types.
void InGameSpCommandButtonView::SetCommandNameRuby(const std::string& ruby) {
  const bool exists = !ruby.empty();
  if (commandNameRubyText) commandNameRubyText->SetText(ruby);
  SetNameY(commandNameText, exists ? NameYWithRuby : NameYWithoutRuby);
  SetActive(commandNameRubyText, exists);
}

void InGameSpCommandButtonView::SetSpCurrentLevelText(int32_t level) {
  if (spLevelText) spLevelText->SetText("Lv." + std::to_string(level));
}

engine::Steps InGameSpCommandButtonView::ButtonScaleDownEnumerator() {
  return CommandButtonTint::ScaleEnumerator(Button ? Button->transform() : nullptr, CommandButtonTint::PressedScale);
}
engine::Steps InGameSpCommandButtonView::ButtonScaleUpEnumerator() {
  return CommandButtonTint::ScaleEnumerator(Button ? Button->transform() : nullptr, 1.0f);
}

// The sequence loops without end and its step callback captures this, so it must not outlive the
// view. Unlike StopLight, this does not touch the graphics.
void InGameSpCommandButtonView::OnDestroy() {
  if (lightSequence) lightSequence.Kill();
  lightSequence = {};
}

// ---- SP button presenter -------------------------------------------------------------------------

void InGameSpCommandButtonPresenter::Initialize() {
  view->Initialize();
  model = std::make_shared<InGameSpCommandButtonModel>();
  // The callback captures this; OnDestroy disposes both subscriptions so that neither can call
  // into a destroyed presenter.
  commandSubscription = model->CommandData().Subscribe([this](const CommandPtr& command) {
    gameObject()->SetActive(command != nullptr);
    if (!command) return;
    view->SetCommandName(command->CommandName());
    view->SetCommandNameRuby(command->CommandRuby());
  });
  levelSubscription = model->Splevel().Subscribe([this](int32_t level) { view->SetSpCurrentLevelText(level); });
  if (auto* b = view->Button) {
    b->isLongPressEnable = true;
    b->longPressDurationThreshold = LudraButton::LudraLongPressDurationThreshold;
    b->AddClickListener([this] {
      if (OnClickedListener) OnClickedListener(this);
    });
    b->AddLongPressListener([this] {
      if (Ignored()) return;
      isLongTapStarted = true;
      if (OnLongTapStartListener) OnLongTapStartListener(this);
    });
    b->AddPushStartListener([this] {
      if (Ignored()) return;
      if (pressCoroutine.IsRunning()) StopCoroutine(pressCoroutine);
      pressCoroutine = StartCoroutine(ButtonDownEnumerator());
    });
    // Same order as the command button: end a started long press first, then swap the running
    // press coroutine for the one that grows the button back.
    b->AddPushReleaseListener([this] {
      if (Ignored()) return;
      if (isLongTapStarted) {
        isLongTapStarted = false;
        if (OnLongTapEndListener) OnLongTapEndListener(this);
      }
      if (pressCoroutine.IsRunning()) StopCoroutine(pressCoroutine);
      pressCoroutine = StartCoroutine(ButtonUpEnumerator());
    });
    b->AddEnterListener([this] {
      if (OnEnterListener) OnEnterListener(this);
    });
  }
}

void InGameSpCommandButtonPresenter::OnDestroy() {
  commandSubscription.Dispose();
  levelSubscription.Dispose();
}

CommandPtr InGameSpCommandButtonPresenter::CommandData() const { return model ? model->CommandData().Value() : nullptr; }

// Null when there is no command or when its battle data is not a PlayerBattleDataModel; callers
// must test the result.
std::shared_ptr<PlayerBattleDataModel> InGameSpCommandButtonPresenter::Actor() const {
  auto command = CommandData();
  return command ? std::dynamic_pointer_cast<PlayerBattleDataModel>(command->BattleData) : nullptr;
}

// Maps SP to flash speed: below 200 is Normal, 200 to 299 HighSpeed, 300 and up MaxSpeed. So 250
// gives a pause of 1 s. OverdriveMinSp is not checked here; the caller decides whether the light
// should run.
void InGameSpCommandButtonPresenter::PlayLight(int32_t sp) {
  using Type = InGameSpCommandButtonView::LightIntervalType;
  view->PlayLight(sp < 200 ? Type::Normal : sp < 300 ? Type::HighSpeed : Type::MaxSpeed);
}

bool InGameSpCommandButtonPresenter::IsInteractable() const { return view->Button && view->Button->interactable(); }

void InGameSpCommandButtonPresenter::DisableImmediate() {
  if (view->Button) view->Button->SetInteractable(false);
  view->GrayOutImmediate();
}

void InGameSpCommandButtonPresenter::TutorialEnable() {
  if (view->Button) view->Button->SetInteractable(true);
  StartCoroutine(view->ResetGrayOutEnumerator());
  // Passing the minimum of 100 selects the Normal interval, whatever SP the actor has.
  PlayLight(OverdriveMinSp);
}

// The grey tint needs a controllable actor with at least OverdriveMinSp: at 99 SP the button just
// shrinks. The state is read when the steps run, not when the push was registered.
engine::Steps InGameSpCommandButtonPresenter::ButtonDownEnumerator() {
  auto actor = Actor();
  if (actor && !actor->IsUncontrollable() && actor->CurrentSp() >= OverdriveMinSp) StartCoroutine(view->GrayOutEnumerator());
  engine::Steps down = view->ButtonScaleDownEnumerator();
  co_yield down;
}

// Tests the actor again, since its SP or condition may have changed during the press. If it fails,
// the button grows back but its colour is left alone.
engine::Steps InGameSpCommandButtonPresenter::ButtonUpEnumerator() {
  auto actor = Actor();
  if (actor && !actor->IsUncontrollable() && !actor->IsSealed() && actor->CurrentSp() >= OverdriveMinSp)
    StartCoroutine(view->ResetGrayOutEnumerator());
  engine::Steps up = view->ButtonScaleUpEnumerator();
  co_yield up;
}

}  // namespace Ludra
