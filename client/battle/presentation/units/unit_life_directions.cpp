// The life directions of a battle unit: death (animated and at once), revival, reraise (death and
// rising with new values), guts (falling down and getting up), the frozen damage look, and the
// abnormal looks with their refresh and reset.
#include <algorithm>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/util/action_extensions.h"

namespace Ludra {

using Zel::Common::ActionExtensions;
using Zel::Common::CoroutineSequence;

namespace {

// These three types make PlayAbnormalDirection play the Tired motion, and they skip its same-type
// return: Sleep asked for twice in a row plays Tired twice, while Poison asked for twice goes to
// the view once.
bool IsStatic(SkillEnum::AbnormalType t) {
  using A = SkillEnum::AbnormalType;
  return t == A::Sleep || t == A::Paralyze || t == A::Stun;
}

}  // namespace

// ---- shared steps --------------------------------------------------------------------------------

void Character3dInGameBasePresenter::FadeShadow(float alpha) {
  if (Character3dInGameBaseView* v = InGameView()) v->FadeCircleShadow(alpha, kShadowFadeSeconds);
}

// Opens the lock that petrification puts on the shader. Death and rising both call it, because a
// unit can fall while petrified and would otherwise keep the locked shader.
void Character3dInGameBasePresenter::SetShaderUnlocked() {
  if (Character3dShaderControllerPresenter* s = ShaderController()) s->IsNotChange = false;
}

void Character3dInGameBasePresenter::StopNonLoopBuiltInParticles() {
  if (auto* e = EffectPresenter()) e->StopAndNotLoopClearBuiltInParticle();
}

// Death, revival and reraise send true when a part begins and false when that part ends, so a
// listener sees the two in pairs. Guts sends false alone.
void Character3dInGameBasePresenter::TellAlpha(bool fadingOut) {
  ActionExtensions::SafeCall(CharacterAlphaChangeListener, fadingOut);
}

// Releases the old icons before registering, so icons of an earlier list do not stay beside the
// new ones. An empty group therefore just clears the row.
void Character3dInGameBasePresenter::ShowStatusIcons(const UnitStatusDataGroup& statuses) {
  if (!UnitStatusIconGroupPresenter) return;
  UnitStatusIconGroupPresenter->ReleaseAllUnitStatus();
  UnitStatusIconGroupPresenter->RegisterUnitStatus(statuses);
}

// Without a tracking object this ends on its first step, so a sequence that holds it is not
// delayed by it. The inner steps are a local because they must live in this coroutine's frame
// while they are being waited for.
engine::Steps Character3dInGameBasePresenter::FadeTrackingUi(bool isFadeIn, float seconds) {
  engine::Ref<Ludra::UiTrackingObject> tracking = UiTrackingObject;
  if (!tracking) co_return;
  engine::Steps fade = tracking->FadeEnumerator(isFadeIn, seconds, nullptr);
  co_yield fade;
}

void Character3dInGameBasePresenter::UpdateBarrierView() {
  if (BarrierEffectPresenter && _battleData)
    BarrierEffectPresenter->UpdateBarrierViewStatus(_battleData->StatusDataGroup.StatusDataList);
}

// Meant for the moment the falling motion is over: called earlier it would cut the fall short. The
// model goes off before the shader parameters are reset, so the reset is not seen on the fallen
// body.
void Character3dInGameBasePresenter::HideAfterFall() {
  if (_model) _model->Set3dObjectEnabled(false);
  if (_view) _view->SetVisibleIsTargetCameraEnabled(true);
  InitSharderParam();
}

// A null asset under the motion's key counts as not loaded, just like a missing key. The flag is
// shared because the end callback can run long after this call has returned.
void Character3dInGameBasePresenter::PlayTimelineMotionUntil(TimelineMotion motion, std::shared_ptr<bool> done) {
  const auto& loaded = TimeLineMotionDic();
  auto it = loaded.find(motion);
  const bool playable = it != loaded.end() && it->second;
  // Logs the motion's name when it is not loaded.
  PlayMotion(
      motion, [done] { *done = true; }, nullptr);
  // Without the motion no end would ever come: the direction goes on.
  if (!playable) *done = true;
}

// Call this before switching IsPlayDirection off, since PlayAbnormalDirection returns at once
// without it. IsDefenseState is cleared first, or the None look would start the guard again; the
// particles are stopped last, because the None look plays them. On a petrified unit
// IsPlayDirection is already false, so LastAbnormalDirectionType stays Petrify, which
// RiseEnumerator reads later.
void Character3dInGameBasePresenter::FadeOutLooks() {
  FadeShadow(0);
  SetShaderUnlocked();
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsDefenseState = false;
  PlayAbnormalDirection(AbnormalType::None, false);
  StopNonLoopBuiltInParticles();
}

// The common second half of reraise and guts. Values and icons are brought up to date while the
// model is still hidden, then the model is shown and rises. The flag picks the timeline rise and
// whether the listener is first told of a fade.
engine::Steps Character3dInGameBasePresenter::RiseWithValuesEnumerator(int64_t hp, int32_t sp,
                                                                       std::vector<UnitStatusPtr> statusList, bool reraise) {
  StartCoroutine(ShowHealCountEnumerator(hp, true));
  TellAlpha(reraise);
  FadeShadow(Character3dUtility::CircleShadowDefaultAlpha());
  SetShaderUnlocked();
  PlayBuiltInParticle();
  // HP and SP come from the arguments and not from the battle data, so the gauge shows the values
  // of this moment in the sequence. MP is left as it was.
  if (HpSpGaugePresenter) {
    HpSpGaugePresenter->SetHp(hp);
    HpSpGaugePresenter->SetSp(sp);
  }
  UnitStatusDataGroup statuses;
  statuses.StatusDataList = std::move(statusList);
  ShowStatusIcons(statuses);
  if (_model) _model->Set3dObjectEnabled(true);
  {
    engine::Steps rise = RiseEnumerator(reraise);
    co_yield rise;
  }
  PlayMotion(MotionEnum::Idle, true, nullptr);
  TellAlpha(false);
  // Set after the rise has ended: until then PlayAbnormalDirection returns early, so a status
  // update in the meantime cannot replace the rising motion.
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsPlayDirection = true;
}

// A flag that is already true ends this without spending a frame.
engine::Steps Character3dInGameBasePresenter::WaitFlag(std::shared_ptr<bool> flag) {
  while (!*flag) co_yield engine::NextFrame{};
}

// Picks one of three ways up: the shader clip for a unit that fell petrified, else the Awoke
// timeline, else the plain Awoke motion. The end needs both the sequence and the flag, because a
// timeline may run longer than the UI fade.
engine::Steps Character3dInGameBasePresenter::RiseEnumerator(bool timelineMotion) {
  auto done = std::make_shared<bool>(false);
  auto sequence = std::make_shared<CoroutineSequence>(this);
  sequence->Insert(TrackingUiFadeOutStartDelayTime, FadeTrackingUi(true, kUiFadeInSeconds));
  Character3dInGameDirectionState* state = DirectionState();
  // The callbacks reach the unit through this reference and test it first, since the unit may be
  // destroyed between two frames.
  engine::Ref<Character3dInGameBasePresenter> self = this;
  if (state && state->LastAbnormalDirectionType == static_cast<int32_t>(AbnormalType::Petrify)) {
    // The unit died petrified: it comes back through the shader clip (a clip that failed to
    // load lasts 0 s).
    std::shared_ptr<engine::AnimationClip> clip = state->ReviveDirectionShaderAnimClip;
    sequence->InsertCallback(kReviveShaderClipDelay, [self, clip] {
      if (auto* p = self.get(); p && clip) p->PlayShaderParamClip(clip);
    });
    // The clip reports no end of its own here, so the sequence waits for its length and then sets
    // the flag itself.
    sequence->AppendInterval(ClipLength(clip));
    sequence->AppendCallback([done] { *done = true; });
  } else if (timelineMotion) {
    sequence->InsertCallback(0, [self, done] {
      if (auto* p = self.get()) p->PlayTimelineMotionUntil(TimelineMotion::Awoke, done);
    });
  } else {
    // The plain motion is started without an end callback, so the flag is set at once and the wait
    // depends on the sequence alone.
    sequence->InsertCallback(0, [self] {
      if (auto* p = self.get()) p->PlayMotion(MotionEnum::Awoke, true, nullptr);
    });
    *done = true;
  }
  engine::Coroutine run = sequence->Play();
  while (!sequence->IsComplete()) co_yield engine::NextFrame{};
  engine::Steps wait = WaitFlag(done);
  co_yield wait;
}

// ---- death ---------------------------------------------------------------------------------------

void Character3dInGameBasePresenter::DeadImmediate() {
  // The fall without its animation: no listener call, no shadow fade and no wait.
  // LastAbnormalDirectionType is untouched, so a petrified unit put down this way still rises
  // through the shader clip.
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsPlayDirection = false;
  if (_model) _model->Set3dObjectEnabled(false);
}

// Writes the death to the battle data, clears the looks, plays the death timeline beside the UI
// fade, and hides the model when both are over. IsPlayDirection stays false afterwards; a rising
// sets it again.
engine::Steps Character3dInGameBasePresenter::DeadAnimaitonEnumerator(bool isPlayDeadVoice) {
  Character3dInGameDirectionState* state = DirectionState();
  DeleteChargeEffect();
  if (_battleData) {
    // The battle's own writes of a death, as under any presentation.
    InGamePresentationWrites::OnUnitDeath(*_battleData);
  }
  TellAlpha(true);
  FadeOutLooks();
  // Read after OnUnitDeath, so the icons follow the group as that call leaves it.
  if (_battleData) ShowStatusIcons(_battleData->StatusDataGroup);
  // Must come after FadeOutLooks, whose None look would otherwise be refused.
  if (state) state->IsPlayDirection = false;
  auto done = std::make_shared<bool>(false);

  auto sequence = std::make_shared<CoroutineSequence>(this);
  sequence->Insert(0, FadeTrackingUi(false, kDeathUiFadeOutSeconds));
  engine::Ref<Character3dInGameBasePresenter> self = this;
  sequence->InsertCallback(0, [self] {
    if (auto* p = self.get()) p->UpdateBarrierView();
  });
  sequence->InsertCallback(0, [self, done, isPlayDeadVoice] {
    auto* p = self.get();
    if (!p) return;
    if (isPlayDeadVoice) p->PlayDamagedVoice(false, true);
    p->PlayTimelineMotionUntil(TimelineMotion::Death, done);
  });
  engine::Coroutine run = sequence->Play();
  while (!sequence->IsComplete()) co_yield engine::NextFrame{};
  {
    // The sequence covers the UI fade and the start of the motion, not the motion's end, so the
    // flag is waited for separately before the body is hidden.
    engine::Steps wait = WaitFlag(done);
    co_yield wait;
  }
  HideAfterFall();
  TellAlpha(false);
}

// ---- rising --------------------------------------------------------------------------------------

engine::Steps Character3dInGameBasePresenter::ReviveAnimaitonEnumerator() {
  // Unlike the rise with given values, this reads HP, MP and SP from the battle data, so the data
  // must already hold the revived values when it starts.
  TellAlpha(true);
  FadeShadow(Character3dUtility::CircleShadowDefaultAlpha());
  SetShaderUnlocked();
  PlayBuiltInParticle();
  if (HpSpGaugePresenter && _battleData) {
    HpSpGaugePresenter->SetHp(_battleData->CurrentHp());
    HpSpGaugePresenter->SetMp(_battleData->CurrentMp());
    HpSpGaugePresenter->SetSp(_battleData->CurrentSp());
  }
  if (_battleData) ShowStatusIcons(_battleData->StatusDataGroup);
  if (_model) _model->Set3dObjectEnabled(true);
  {
    engine::Steps rise = RiseEnumerator(true);
    co_yield rise;
  }
  PlayMotion(MotionEnum::Idle, true, nullptr);
  TellAlpha(false);
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsPlayDirection = true;
}

engine::Steps Character3dInGameBasePresenter::ReraiseAnimationEnumerator(int64_t hp, int32_t sp,
                                                                         std::vector<UnitStatusPtr> statusList) {
  Character3dInGameDirectionState* state = DirectionState();
  // The death part: statuses and element charge stay.
  TellAlpha(true);
  // As in the death, this runs while IsPlayDirection is still true, so that the None look gets
  // through.
  FadeOutLooks();
  if (state) state->IsPlayDirection = false;
  auto done = std::make_shared<bool>(false);
  engine::Ref<Character3dInGameBasePresenter> self = this;
  {
    auto sequence = std::make_shared<CoroutineSequence>(this);
    sequence->Insert(0, FadeTrackingUi(false, kRiseUiFadeOutSeconds));
    sequence->InsertCallback(0, [self] {
      if (auto* p = self.get()) p->UpdateBarrierView();
    });
    sequence->InsertCallback(0, [self, done] {
      if (auto* p = self.get()) p->PlayTimelineMotionUntil(TimelineMotion::Death, done);
    });
    engine::Coroutine run = sequence->Play();
    while (!sequence->IsComplete()) co_yield engine::NextFrame{};
    engine::Steps wait = WaitFlag(done);
    co_yield wait;
  }
  // The model has to be off before the new values are applied; the rise that follows shows it
  // again.
  HideAfterFall();
  TellAlpha(false);
  // The returned HP shows while the unit is still hidden; nobody waits for it.
  engine::Steps rise = RiseWithValuesEnumerator(hp, sp, std::move(statusList), true);
  co_yield rise;
}

engine::Steps Character3dInGameBasePresenter::GatsAnimationEnumerator(int64_t hp, int32_t sp,
                                                                      std::vector<UnitStatusPtr> statusList) {
  Character3dInGameDirectionState* state = DirectionState();
  // Guts never tells the listener the unit fades out.
  TellAlpha(false);
  FadeOutLooks();
  if (state) state->IsPlayDirection = false;
  engine::Ref<Character3dInGameBasePresenter> self = this;
  {
    auto sequence = std::make_shared<CoroutineSequence>(this);
    sequence->Insert(0, FadeTrackingUi(false, kRiseUiFadeOutSeconds));
    sequence->InsertCallback(0, [self] {
      if (auto* p = self.get()) p->UpdateBarrierView();
    });
    // Guts uses the plain Death motion with no end callback, so the fixed interval below decides
    // how long the unit lies down.
    sequence->InsertCallback(0, [self] {
      if (auto* p = self.get()) p->PlayMotion(MotionEnum::Death, true, nullptr);
    });
    sequence->AppendInterval(kGatsDownSeconds);
    engine::Coroutine run = sequence->Play();
    while (!sequence->IsComplete()) co_yield engine::NextFrame{};
  }
  HideAfterFall();
  TellAlpha(false);
  // With false the unit gets up by the plain Awoke motion, and the listener is told no fade,
  // unless the petrified branch takes over the rise.
  engine::Steps rise = RiseWithValuesEnumerator(hp, sp, std::move(statusList), false);
  co_yield rise;
}

// ---- looks ---------------------------------------------------------------------------------------

engine::Steps Character3dInGameBasePresenter::AbnormalShaderAnimaitonEnumerator(AbnormalType type) {
  Character3dInGameDirectionState* state = DirectionState();
  // Other types, and a clip that is not there, end this on the first step without touching the
  // motion.
  if (type != AbnormalType::Frozen || !state || !state->FrozenDamageDirectionShaderAnimClip) co_return;
  std::shared_ptr<engine::AnimationClip> clip = state->FrozenDamageDirectionShaderAnimClip;
  engine::Ref<Character3dInGameBasePresenter> self = this;
  auto sequence = std::make_shared<CoroutineSequence>(this);
  sequence->InsertCallback(0, [self, clip] {
    if (auto* p = self.get()) {
      p->PlayShaderParamClip(clip);
      p->PauseMotion(true);
    }
  });
  sequence->AppendInterval(ClipLength(clip));
  // Undoes the first callback: the clip is stopped before the parameters are reset, so it cannot
  // write over them, and the motion goes on last.
  sequence->AppendCallback([self] {
    if (auto* p = self.get()) {
      p->StopShaderParamClip();
      p->InitSharderParam();
      p->PauseMotion(false);
    }
  });
  engine::Coroutine run = sequence->Play();
  while (!sequence->IsComplete()) co_yield engine::NextFrame{};
}

// Shows a status look, or with None takes it back. Poison twice in a row returns at the same-type
// test the second time. Petrify switches IsPlayDirection off, so later calls return on the first
// line, yet its own call still reaches the view below.
void Character3dInGameBasePresenter::PlayAbnormalDirection(AbnormalType type, bool isTurnEnd) {
  Character3dInGameDirectionState* state = DirectionState();
  if (!state || !state->IsPlayDirection) return;
  if (type == AbnormalType::None) {
    if (isTurnEnd) {
      // At the turn end a unit already idling is not restarted, which would make it jump to the
      // first frame.
      if (CurrentMotionNameEnum() != MotionEnum::Idle) PlayMotion(MotionEnum::Idle, true, nullptr);
    } else if (state->IsDefenseState) {
      StartGuardDirection();
    }
    if (state->IsPlayDirection) PlayBuiltInParticle();
  } else {
    // Petrification is left only by stopping every direction, death or rising.
    if (state->LastAbnormalDirectionType == static_cast<int32_t>(AbnormalType::Petrify)) return;
    if (IsStatic(type))
      PlayMotion(MotionEnum::Tired, true, nullptr);
    else if (state->LastAbnormalDirectionType == static_cast<int32_t>(type))
      return;
    if (type == AbnormalType::Petrify) {
      StopNonLoopBuiltInParticles();
      state->IsPlayDirection = false;
    }
  }
  state->LastAbnormalDirectionType = static_cast<int32_t>(type);
  if (Character3dInGameBaseView* v = InGameView()) v->PlayAbnormalDirection(type, isTurnEnd, state->IsDefenseState);
}

// The sound is asked for even when the look was refused, and one frame passes before the caller
// goes on.
engine::Steps Character3dInGameBasePresenter::PlayAbnormalDirectionEnumerator(AbnormalType type, bool isTurnEnd) {
  PlayAbnormalDirection(type, isTurnEnd);
  PlayAbnormalSE(type);
  co_yield engine::NextFrame{};
}

// The last uncontrollable abnormal decides the look. If there is none but a static one is still in
// the list, the present look is kept; None is asked for when neither is there.
void Character3dInGameBasePresenter::UpdateStatusDirection(bool isTurnEndDirectionUpdate) {
  if (!_battleData) return;
  const UnitStatusDataGroup& group = _battleData->StatusDataGroup;
  if (UnitStatusPtr last = group.GetLastUncontrollableAbnormal())
    PlayAbnormalDirection(last->ToAbnormal(), isTurnEndDirectionUpdate);
  else if (!group.IsContainsStaticAbnormal())
    PlayAbnormalDirection(AbnormalType::None, isTurnEndDirectionUpdate);
}

// Leaves IsPlayDirection and LastAbnormalDirectionType alone; the view's part is what lifts the
// petrified look and its motion pause.
void Character3dInGameBasePresenter::StopAllDirection() {
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsDefenseState = false;
  PlayMotion(MotionEnum::Idle, true, nullptr);
  if (Character3dInGameBaseView* v = InGameView()) v->StopAllDirection();
}

// Has no yield, so the unit is back on its marker within the first step. A missing director, an
// index below zero or a missing marker leaves the unit where it stands.
engine::Steps Character3dInGameBasePresenter::ReturnDefaultTransformEnumerator(ICinemaDirector* director, UnitSide side) {
  if (!director) co_return;
  const int32_t directionSide = side == UnitSide::Player ? 1 : 2;
  const int32_t index = director->GetCharacterOrderIndex(this, directionSide);
  engine::Transform* marker = index >= 0 ? director->GetDefaultPositionTransform(index, directionSide) : nullptr;
  if (!marker) co_return;
  const engine::Vector3 position = marker->position();
  const engine::Quaternion rotation = marker->rotation();
  const engine::Vector3 scale = marker->lossyScale();
  transform()->SetPositionAndRotation(position, rotation);
  transform()->SetLocalScale(scale);
}

}  // namespace Ludra
