// The skills (short, long, buff), the skill voice, the escape of an enemy, the command focus and
// the counter's guard wait.
#include <optional>
#include <stdexcept>

#include "client/battle/presentation/directions/unit_action_clip_names.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/skill_models.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshot;

namespace tw = engine::tween;
namespace clips = UnitActionClips;

namespace {

using Look = std::shared_ptr<std::optional<engine::rx::Disposable>>;
// The handle sits behind a shared pointer because one tween callback fills it and a later one
// disposes it. The optional stays empty until a head look-at has begun.
Look NewLook() { return std::make_shared<std::optional<engine::rx::Disposable>>(); }
// Resets the handle after disposing it, so a second call, or a call when no look-at was started,
// does nothing.
void DisposeSkillLook(const Look& look) {
  if (look && *look) {
    (*look)->Dispose();
    look->reset();
  }
}
// A null timeline counts as 0 s, so the skills still run and wait just the buffer.
float SkillTimelineSeconds(const std::shared_ptr<engine::TimelineAsset>& asset) {
  return asset ? static_cast<float>(asset->duration()) : 0.0f;
}
using Unit = engine::Ref<Character3dInGameBasePresenter>;
// Gives 0 when the result, its command data or its skill data is null.
int32_t SkillIdOf(const CommandResultPtr& r) {
  return r && r->CommandData && r->CommandData->SkillData ? r->CommandData->SkillData->Id() : 0;
}

}  // namespace

// What the short and long skills capture when they are assembled.
struct UnitSkillState {
  // Live transforms: the cameras follow them each frame and the tweens move them, while the
  // snapshots below keep the pose to return to.
  engine::Transform *useTransform = nullptr, *targetTransform = nullptr, *protecteeTransform = nullptr;
  // The first three are world poses used for walking and turning home. The RotDef ones hold the
  // local rotation of the head control, needed by units that turn only their heads.
  std::shared_ptr<TransformSnapshot> useDef, targetDef, protecteeDef, targetRotDef, protecteeRotDef, usedRotDef;
  // Held as refs because the callbacks run long after assembly and test them before use.
  Unit used, target, protectee;
  // These flags leave out steps of the way back: a dead protector does not step back, and a user
  // killed by the counter stays where it fell. The short skill is the one that sets counterDead.
  bool protection = false, protectorDead = false, counterDead = false;
  Look lookAt = NewLook(), protecteeLookAt = NewLook();
};

namespace {

// Player users face their target at once, head-only targets turn their heads.
void FaceEachOtherAtOnce(InGameCommonUnitActionController* c, const UnitSkillState& s) {
  // Under protection the target unit is the protector, so the user looks at the unit behind it
  // instead.
  auto to = s.protection ? s.protecteeDef : s.targetDef;
  if (s.useTransform && to) s.useTransform->LookAt(to->position);
  // A head-only unit gets a running look-at whose handle must be kept for TurnBack. Other units
  // have their whole body turned once, towards the user's snapshot position.
  auto face = [&](const Unit& who, engine::Transform* t, const Look& handle) {
    if (who && who->IsRotateOnlyPartsWhenCommandDirection()) {
      *handle = c->HeadLookAt(who.get(), s.useDef);
    } else if (t && s.useDef) {
      t->LookAt(s.useDef->position);
    }
  };
  // Protector and protectee both turn to the user, each with its own handle, so that TurnBack can
  // end them separately.
  if (s.protection) face(s.protectee, s.protecteeTransform, s.protecteeLookAt);
  face(s.target, s.targetTransform, s.lookAt);
}

// Undoes the turn made by FaceEachOtherAtOnce and has to pick the same branch as it did. The head
// look-at is disposed before the rotation is reverted, so the two do not compete for the head. The
// body tween is started on its own and not put in a sequence, so the direction's length does not
// depend on it.
void TurnBack(const Unit& who, engine::Transform* t, const Look& handle, const std::shared_ptr<TransformSnapshot>& rotDef,
              const std::shared_ptr<TransformSnapshot>& def, float rotate) {
  if (who && who->IsRotateOnlyPartsWhenCommandDirection()) {
    DisposeSkillLook(handle);
    if (who->Parts())
      who->Parts()->RevertRotControlRotation(rotDef ? std::optional<engine::Quaternion>(rotDef->rotation) : std::nullopt,
                                             InGameCommonUnitActionController::RotControlRevertSeconds);
  } else if (t && def) {
    tw::Rotate(t, def->rotation.eulerAngles(), rotate);
  }
}

}  // namespace

// Wraps the caller's callback so that the game speed is restored before the caller hears of the
// end. Other reports pass straight through, and both a null host and an empty callback are
// accepted.
std::function<void(InGameCommonUnitActionController::DirectionCallbackType)> InGameCommonUnitActionController::SkillReport(
    IUnitActionHost* host, std::function<void(DirectionCallbackType)> action) {
  return [host, action = std::move(action)](DirectionCallbackType t) {
    if (t == DirectionCallbackType::EndDirection && host) host->RestoreGameSpeed();
    if (action) action(t);
  };
}

// Collects units, transforms and home poses in a shared state that the tween callbacks keep alive.
// It must run before anything is moved or turned, because the snapshots are what the units return
// to.
std::shared_ptr<UnitSkillState> InGameCommonUnitActionController::NewSkillState(const Args& data) const {
  auto s = std::make_shared<UnitSkillState>();
  s->useTransform = GetTransformPosition(data.UseUnitSideType, data.UseUnitIndex);
  s->targetTransform = GetTransformPosition(data.TargetUnitSideType, data.TargetUnitIndexList);
  s->useDef = WorldSnapshot(s->useTransform);
  s->targetDef = WorldSnapshot(s->targetTransform);
  s->protection = data.ProtectionActive();
  // The protectee stands on the target's side. Without protection its fields stay null and the
  // code that uses them is skipped.
  if (s->protection) {
    s->protecteeTransform = GetTransformPosition(data.TargetUnitSideType, data.ProtecteeIndex);
    s->protecteeDef = WorldSnapshot(s->protecteeTransform);
    s->protectee = Unit(Get3dUnitBySideType(data.TargetUnitSideType, data.ProtecteeIndex));
  }
  Character3dInGameBasePresenter* target = Get3dUnitBySideType(data.TargetUnitSideType, data.TargetUnitIndexList);
  s->used = Unit(UserOf(data));
  s->target = Unit(target);
  // With protection active, target is the protector, so this asks whether the protector dies in
  // this command.
  s->protectorDead = s->protection && target && data.IsDeadThisCommand(target->BaseBattleDataModel());
  s->targetRotDef = LocalRotControlSnapshot(target);
  s->protecteeRotDef = LocalRotControlSnapshot(s->protectee.get());
  return s;
}

// Assembles the whole direction up front: lead-in, approach, timeline, hit, way back, turn home.
// For a player with a 0.5 s in-clip, a 0.43 s approach and a 1 s timeline plus 0.1 s of buffer,
// the timeline starts at 0.93 s, the hit comes at 2.03 s and, after 0.4 s back and a 0.1 s turn,
// the end is reported at 2.53 s.
void InGameCommonUnitActionController::PlayShortSkill(const Args& data, const Timeline& playableAsset,
                                                      std::function<void(DirectionCallbackType)> action) {
  IUnitActionHost* host = _host;
  auto report = SkillReport(host, std::move(action));
  // Has to come before the enemy branch places the user on its marker, or the way back would lead
  // to the marker and not home.
  std::shared_ptr<UnitSkillState> s = NewSkillState(data);
  Character3dInGameBasePresenter* used = s->used.get();
  Character3dInGameBasePresenter* target = s->target.get();
  // Set when the element charge was countered and the user dies in this command. The steps that
  // walk the user home, turn it and put it in idle are then left out.
  s->counterDead = data.IsElementChargeCountered() && used && data.IsDeadThisCommand(used->BaseBattleDataModel());
  s->usedRotDef = LocalRotControlSnapshot(used);
  const Side side = data.UseUnitSideType;
  const bool burst = data.IsElementBursted();
  const bool faceEachOther = data.IsFaceEachOtherSkillDirection;
  float rotate = _unitRotateSpeed;
  float wait = SkillTimelineSeconds(playableAsset) + TimelineDurationBuffer;

  // Two tracks run side by side: unit carries the user and the cameras, protect carries the
  // protector. They are nested in whole at the end, once both are complete.
  tw::Sequence whole = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence unit = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence protect = tw::Tweens::NewSequence().SetTarget(this);

  // Captures by reference, so it may run only during assembly and not from a tween callback.
  auto approach = [&] {
    if (!used) return;
    // A target that is not a character is approached by its bare position.
    if (!data.IsTargetIsCharacter()) {
      PlayUnitMoveSequenceDirection(unit, used,
                                    GetTransformPosition(data.TargetUnitSideType, data.TargetUnitIndexList)->position(),
                                    _unitShortAttackSpeed, true);
    } else if (s->protection) {
      // The user heads for the protectee while the protector steps in on its own track. Both moves
      // use the same speed value.
      PlayUnitMoveSequenceDirection(unit, used, s->protectee.get(), target, _unitShortAttackSpeed, true);
      PlayProtecterMoveSequenceDirection(protect, target, s->protectee.get(), used, _unitShortAttackSpeed);
    } else {
      PlayUnitMoveSequenceDirection(unit, used, target, nullptr, _unitShortAttackSpeed, true);
    }
  };

  if (side == Side::Player) {
    float leadIn = ClipLength(clips::PlayerShortSkillIn);
    // Runs with the first frame. It copies the index and flags it needs because data is a
    // reference that may be gone by then. The barriers and units hidden here are shown again after
    // the timeline, so the two callbacks must stay paired.
    unit.OnStart([this, s, host, side, report, faceEachOther, index = data.UseUnitIndex] {
      if (faceEachOther) FaceEachOtherAtOnce(this, *s);
      HydeBarrierEffect(side);
      ChangeUnitActive(false, side, index);
      if (host) host->PlayInGameCommonCamera(clips::PlayerSkillShortIn, false);
      report(DirectionCallbackType::ShowSkillName);
      if (host) host->PlaySkillCutinCameraWork(s->used.get());
    });
    // Fed each frame because the user moves during the approach and the way back. The aim follows
    // the protectee when there is one, matching where the user faces.
    unit.OnUpdate([s, host] {
      if (!host) return;
      host->SetTargetCameraPosition(s->useTransform);
      host->SetTargetAimPosition(s->protection ? s->protecteeTransform : s->targetTransform);
    });
    // The same lead-in goes on both tracks, so the approach and the protector's step begin
    // together.
    unit.AppendInterval(leadIn);
    protect.AppendInterval(leadIn);
    approach();
    // Placed after the approach, so the timeline starts once the user has arrived. Fix(true) is
    // released by Fix(false) after the wait.
    unit.AppendCallback([s, host, playableAsset] {
      if (host) {
        host->PlayInGameCommonCamera(clips::PlayerSkillShortLoop, false);
        host->PlayTimeLine(playableAsset);
      }
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(true);
    });
    // The counter reports its end through the same wrapper, so the game speed is restored on that
    // path too.
    if (data.IsElementChargeCountered())
      InterceptElementChargeCounterSequence(data, used, target, [report] { report(DirectionCallbackType::EndDirection); });
    // The wait covers the timeline, which plays outside the sequence. Without it the way back
    // would start while the skill is still running.
    unit.AppendInterval(wait);
    protect.AppendInterval(wait);
    // Cleans up once the timeline is over: releases the user, turns the others back, shows what
    // was hidden and returns the camera to its default.
    unit.AppendCallback([this, s, host, side, rotate, burst, index = data.UseUnitIndex] {
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(false);
      TurnBack(s->target, s->targetTransform, s->lookAt, s->targetRotDef, s->targetDef, rotate);
      if (s->protection)
        TurnBack(s->protectee, s->protecteeTransform, s->protecteeLookAt, s->protecteeRotDef, s->protecteeDef, rotate);
      // With a surviving protector the hit is left to the timeline. Otherwise this call makes sure
      // that it has happened; a listener that already fired is not run again.
      if ((!s->protection || s->protectorDead) && s->used) s->used->OnJustHitGameCommandListener();
      UnhydeBarrierEffect(side);
      ChangeUnitActive(true, Side::Player, index);
      if (host) host->PlayInGameCommonCamera(clips::BattleDefault, true);
      if (burst && s->used) s->used->DeleteChargeEffect();
    });
    // The snapshot position is the goal, so the user ends where it stood before the approach.
    if (!s->counterDead && used && s->useDef)
      PlayUnitMoveSequenceDirection(unit, used, s->useDef->position, _unitShortSkillSpeed, true);
    // Goes on the protect track so that it runs beside the user's walk home. A protector that died
    // has no step back.
    if (s->protection && !s->protectorDead)
      PlayProtecterReturnSequenceDirection(protect, target, s->protectee.get(), used, s->targetDef, _unitShortSkillSpeed,
                                           nullptr);
    // The look-at joins the move added just before it, so the user turns while walking. The
    // appended rotation then restores the exact starting angles, and idle follows last. Joining
    // before the move was added would tie the turn to the wrong step.
    if (!s->counterDead && s->useTransform && s->useDef) {
      unit.Join(tw::LookAt(s->useTransform, s->useDef->position, rotate));
      unit.Append(tw::Rotate(s->useTransform, EulerOf(s->useDef), rotate));
      unit.AppendCallback([s] {
        if (s->used) s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
      });
    }
    // Called during assembly and not from a callback, so the voice is requested as soon as the
    // method runs.
    if (auto* p = used ? used->AsPlayer() : nullptr)
      PlayPlayerActiveSkillVoice(p->BattleDataModel(), SkillIdOf(data.OneCommandResultData));
  } else if (side == Side::Enemy) {
    // The two flags are independent: an immovable user skips the marker and the walks, and a
    // head-only user turns its head in place of its body.
    const bool immovable = data.IsImmovablePositionWhenCommandDirection;
    const bool headOnly = data.IsRotateOnlyPartsWhenCommandDirection;
    float leadIn = ClipLength(clips::EnemyShortSkillIn);
    InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
    engine::Transform* longT = info ? info->GetLongRangePositionTransform(data.UseUnitIndex, Side::Enemy) : nullptr;
    // Moves the user at once, before the sequence starts. The body turns below depend on this,
    // since they look from the new position.
    if (!immovable && longT && s->useTransform) s->useTransform->SetPosition(longT->position());
    auto faceTo = s->protection ? s->protecteeDef : s->targetDef;
    // The look-at starts at time 0 of the track and its handle is kept until the way back is over.
    if (headOnly) {
      unit.InsertCallback(0, [this, s, faceTo] {
        if (s->used) *s->lookAt = HeadLookAt(s->used.get(), faceTo);
      });
    } else if (faceEachOther) {
      if (s->useTransform && faceTo) s->useTransform->LookAt(faceTo->position);
      if (s->protection && s->protecteeTransform && s->useDef) s->protecteeTransform->LookAt(s->useDef->position);
      if (s->targetTransform && s->useDef) s->targetTransform->LookAt(s->useDef->position);
    }
    // Unlike the player branch this hides no units, so the callback after the timeline has nothing
    // to show again.
    unit.OnStart([s, host, report] {
      if (s->used) {
        if (s->used->BarrierEffectPresenter) s->used->BarrierEffectPresenter->StopBarrierEffect(true);
        s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
      }
      if (host) host->PlayInGameCommonCamera(clips::EnemySkillShortIn, false);
      report(DirectionCallbackType::ShowSkillName);
    });
    // The enemy's cameras both follow and aim at the user itself, not at its target.
    unit.OnUpdate([s, host] {
      if (!host) return;
      host->SetTargetCameraPosition(s->useTransform);
      host->SetTargetAimPosition(s->useTransform);
    });
    unit.AppendInterval(leadIn);
    protect.AppendInterval(leadIn);
    // The loop camera starts right after the lead-in, ahead of the approach, whereas the player's
    // starts after it.
    unit.AppendCallback([host] {
      if (host) host->PlayInGameCommonCamera(clips::EnemySkillShortLoop, true);
    });
    // An immovable user does not approach, but a protector still has to step in front of the
    // protectee.
    if (!immovable) {
      approach();
    } else if (s->protection) {
      PlayProtecterMoveSequenceDirection(protect, target, s->protectee.get(), used, _unitShortAttackSpeed);
    }
    unit.AppendCallback([s, host, playableAsset] {
      if (host) host->PlayTimeLine(playableAsset);
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(true);
    });
    if (data.IsElementChargeCountered())
      InterceptElementChargeCounterSequence(data, used, target, [report] { report(DirectionCallbackType::EndDirection); });
    unit.AppendInterval(wait);
    protect.AppendInterval(wait);
    // The targets are not turned back here as in the player branch; their turns are joined to the
    // end of the track below.
    unit.AppendCallback([s, host, burst] {
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(false);
      if ((!s->protection || s->protectorDead) && s->used) s->used->OnJustHitGameCommandListener();
      if (host) host->PlayInGameCommonCamera(clips::BattleDefault, true);
      if (burst && s->used) s->used->DeleteChargeEffect();
    });
    if (!s->counterDead && !immovable && used && s->useDef)
      PlayUnitMoveSequenceDirection(unit, used, s->useDef->position, _unitShortSkillSpeed, true);
    if (s->protection && !s->protectorDead)
      PlayProtecterReturnSequenceDirection(protect, target, s->protectee.get(), used, s->targetDef, _unitShortSkillSpeed,
                                           nullptr);
    // A head-only user ends its look-at first and then reverts to the head rotation taken at the
    // start.
    if (!s->counterDead) {
      if (headOnly) {
        unit.AppendCallback([s] {
          DisposeSkillLook(s->lookAt);
          if (s->used) RevertRotControl(s->used.get(), s->usedRotDef);
        });
      } else if (faceEachOther && s->useTransform && s->useDef) {
        // For an immovable user there is no walk, so the look-at joins the callback above and
        // takes time of its own. With a 0.5 s timeline that gives 0.6 s of wait, 0.1 s of look and
        // 0.1 s of turn, 0.8 s in all.
        unit.Join(tw::LookAt(s->useTransform, s->useDef->position, rotate));
        unit.Append(tw::Rotate(s->useTransform, EulerOf(s->useDef), rotate));
      }
    }
    // Joined, so the target turns back beside the user's last step and not after it.
    if (s->targetTransform && s->targetDef) unit.Join(tw::Rotate(s->targetTransform, EulerOf(s->targetDef), rotate));
    if (s->protection && !s->protectorDead && s->protecteeTransform && s->protecteeDef)
      unit.Join(tw::Rotate(s->protecteeTransform, EulerOf(s->protecteeDef), rotate));
    if (!s->counterDead)
      unit.AppendCallback([s] {
        if (s->used) s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
      });
  } else {
    // The tracks stay empty for such a side, but the end report is still attached below, so the
    // caller is not left without one.
    DebugLog::LogError("InGameCommonUnitActionController.PlayShortSkill: unsupported user side " +
                       std::to_string(static_cast<int32_t>(side)));
  }
  // The tracks are nested only now because steps added to a running track would be ignored.
  whole.Append(unit);
  // Joining starts both tracks together, so the end waits for the longer one. Without protection
  // the protect track holds just intervals and is left out.
  if (s->protection) whole.Join(protect);
  whole.OnComplete([report] { report(DirectionCallbackType::EndDirection); });
}

// Differs from the short skill in that the user is put on its long-range marker at the start and
// does not walk up, so the timeline follows the lead-in directly. The way back is still walked. An
// element charge counter is not handled here.
void InGameCommonUnitActionController::PlayLongSkill(const Args& data, const Timeline& playableAsset,
                                                     std::function<void(DirectionCallbackType)> action) {
  IUnitActionHost* host = _host;
  auto report = SkillReport(host, std::move(action));
  std::shared_ptr<UnitSkillState> s = NewSkillState(data);
  Character3dInGameBasePresenter* used = s->used.get();
  Character3dInGameBasePresenter* target = s->target.get();
  const Side side = data.UseUnitSideType;
  const bool burst = data.IsElementBursted();
  const bool faceEachOther = data.IsFaceEachOtherSkillDirection;
  float rotate = _unitRotateSpeed;
  float wait = SkillTimelineSeconds(playableAsset) + TimelineDurationBuffer;
  // The marker is looked up once, for the two known sides. If it is null the user performs the
  // skill from where it stands.
  InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
  engine::Transform* longT = info && (side == Side::Player || side == Side::Enemy)
                                 ? info->GetLongRangePositionTransform(data.UseUnitIndex, side)
                                 : nullptr;

  tw::Sequence whole = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence unit = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence protectSeq = tw::Tweens::NewSequence().SetTarget(this);
  // The protector steps in between the lead-in and the timeline for both sides (an enemy user's
  // step added once the track runs would be ignored, and its step back would start from a place
  // it never reached).
  auto stepIn = [&] {
    if (s->protection) PlayProtecterMoveSequenceDirection(protectSeq, target, s->protectee.get(), used, _unitShortAttackSpeed);
  };

  if (side == Side::Player) {
    float leadIn = ClipLength(clips::PlayerLongSkillIn);
    // The jump to the marker comes before the facing, so that the user looks at its target from
    // the marker and not from home.
    unit.OnStart([this, s, host, side, report, faceEachOther, longT, index = data.UseUnitIndex] {
      if (longT && s->useTransform) s->useTransform->SetPosition(longT->position());
      if (faceEachOther) FaceEachOtherAtOnce(this, *s);
      HydeBarrierEffect(side);
      ChangeUnitActive(false, Side::Player, index);
      if (host) host->PlayInGameCommonCamera(clips::PlayerSkillLongIn, false);
      report(DirectionCallbackType::ShowSkillName);
      if (host) host->PlaySkillCutinCameraWork(s->used.get());
    });
    unit.OnUpdate([s, host] {
      if (!host) return;
      host->SetTargetCameraPosition(s->useTransform);
      host->SetTargetAimPosition(s->protection ? s->protecteeTransform : s->targetTransform);
    });
    // Both tracks wait out the lead-in. After it the user's timeline starts while the protector is
    // still stepping in.
    unit.AppendInterval(leadIn);
    protectSeq.AppendInterval(leadIn);
    stepIn();
    unit.AppendCallback([s, host, playableAsset] {
      if (host) {
        host->PlayInGameCommonCamera(clips::PlayerSkillLongLoop, false);
        host->PlayTimeLine(playableAsset);
      }
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(true);
    });
    // On the protect track this wait counts from the end of the step in, so the protector goes
    // back later than the user does.
    unit.AppendInterval(wait);
    protectSeq.AppendInterval(wait);
    // Mirrors OnStart: barriers, units and camera hidden or changed there are restored here, and
    // the hit is fired unless a living protector leaves it to the timeline.
    unit.AppendCallback([this, s, host, side, rotate, burst, index = data.UseUnitIndex] {
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(false);
      TurnBack(s->target, s->targetTransform, s->lookAt, s->targetRotDef, s->targetDef, rotate);
      if (s->protection)
        TurnBack(s->protectee, s->protecteeTransform, s->protecteeLookAt, s->protecteeRotDef, s->protecteeDef, rotate);
      if ((!s->protection || s->protectorDead) && s->used) s->used->OnJustHitGameCommandListener();
      UnhydeBarrierEffect(side);
      ChangeUnitActive(true, Side::Player, index);
      if (host) host->PlayInGameCommonCamera(clips::BattleDefault, true);
      if (burst && s->used) s->used->DeleteChargeEffect();
    });
    if (used && s->useDef) PlayUnitMoveSequenceDirection(unit, used, s->useDef->position, _unitLongSkillBackSpeed, false);
    if (s->protection && !s->protectorDead)
      PlayProtecterReturnSequenceDirection(protectSeq, target, s->protectee.get(), used, s->targetDef, _unitShortSkillSpeed,
                                           nullptr);
    // The walk home may leave the user turned, so its starting angles are restored once it has
    // arrived.
    if (s->useTransform && s->useDef) unit.Append(tw::Rotate(s->useTransform, EulerOf(s->useDef), rotate));
    unit.AppendCallback([s] {
      if (s->used) s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
    });
    // As in the short skill, the voice is requested during assembly.
    if (auto* p = used ? used->AsPlayer() : nullptr)
      PlayPlayerActiveSkillVoice(p->BattleDataModel(), SkillIdOf(data.OneCommandResultData));
  } else if (side == Side::Enemy) {
    const bool immovable = data.IsImmovablePositionWhenCommandDirection;
    const bool headOnly = data.IsRotateOnlyPartsWhenCommandDirection;
    float leadIn = ClipLength(clips::EnemyLongSkillIn);
    auto faceTo = s->protection ? s->protecteeDef : s->targetDef;
    // Here the enemy is placed when the sequence starts, not during assembly as in the short
    // skill. The jump must stay first, since the turns are made from the new place.
    unit.OnStart([this, s, host, report, immovable, headOnly, faceEachOther, faceTo, longT] {
      if (!immovable && longT && s->useTransform) s->useTransform->SetPosition(longT->position());
      if (headOnly) {
        if (s->used) *s->lookAt = HeadLookAt(s->used.get(), faceTo);
      } else if (faceEachOther) {
        if (s->useTransform && faceTo) s->useTransform->LookAt(faceTo->position);
        if (s->protection && s->protecteeTransform && s->useDef) s->protecteeTransform->LookAt(s->useDef->position);
        if (s->targetTransform && s->useDef) s->targetTransform->LookAt(s->useDef->position);
      }
      if (s->used) {
        if (s->used->BarrierEffectPresenter) s->used->BarrierEffectPresenter->StopBarrierEffect(true);
        s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
      }
      if (host) host->PlayInGameCommonCamera(clips::EnemySkillLongIn, false);
      report(DirectionCallbackType::ShowSkillName);
    });
    unit.OnUpdate([s, host] {
      if (!host) return;
      host->SetTargetCameraPosition(s->useTransform);
      host->SetTargetAimPosition(s->useTransform);
    });
    unit.AppendInterval(leadIn);
    protectSeq.AppendInterval(leadIn);
    stepIn();
    // The head look-at ends as the timeline begins, where the short skill keeps it until after the
    // way back. The head rotations of target and protectee are reverted at the same moment.
    unit.AppendCallback([s, host, playableAsset] {
      if (host) {
        host->PlayInGameCommonCamera(clips::EnemySkillLongLoop, true);
        host->PlayTimeLine(playableAsset);
      }
      DisposeSkillLook(s->lookAt);
      if (s->target) RevertRotControl(s->target.get(), s->targetRotDef);
      if (s->protection && s->protectee) RevertRotControl(s->protectee.get(), s->protecteeRotDef);
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(true);
    });
    unit.AppendInterval(wait);
    protectSeq.AppendInterval(wait);
    unit.AppendCallback([s, host, burst] {
      if (s->used && s->used->Parts()) s->used->Parts()->Fix(false);
      if ((!s->protection || s->protectorDead) && s->used) s->used->OnJustHitGameCommandListener();
      if (host) host->PlayInGameCommonCamera(clips::BattleDefault, true);
      if (burst && s->used) s->used->DeleteChargeEffect();
    });
    if (!immovable && used && s->useDef)
      PlayUnitMoveSequenceDirection(unit, used, s->useDef->position, _unitLongSkillBackSpeed, false);
    if (s->protection && !s->protectorDead)
      PlayProtecterReturnSequenceDirection(protectSeq, target, s->protectee.get(), used, s->targetDef, _unitShortSkillSpeed,
                                           nullptr);
    // A head-only user had no body turn at the start, so it gets none here.
    if (!headOnly && s->useTransform && s->useDef) unit.Append(tw::Rotate(s->useTransform, EulerOf(s->useDef), rotate));
    // Target and protectee turn back together with the user's last step and do not lengthen the
    // track by turns of their own.
    if (s->targetTransform && s->targetDef) unit.Join(tw::Rotate(s->targetTransform, EulerOf(s->targetDef), rotate));
    if (s->protection && !s->protectorDead && s->protecteeTransform && s->protecteeDef)
      unit.Join(tw::Rotate(s->protecteeTransform, EulerOf(s->protecteeDef), rotate));
    unit.AppendCallback([s] {
      if (s->used) s->used->PlayMotion(MotionEnum::Idle, true, nullptr);
    });
  } else {
    DebugLog::LogError("InGameCommonUnitActionController.PlayLongSkill: unsupported user side " +
                       std::to_string(static_cast<int32_t>(side)));
  }
  whole.Append(unit);
  if (s->protection) whole.Join(protectSeq);
  whole.OnComplete([report] { report(DirectionCallbackType::EndDirection); });
}

// A buff needs no target, so one sequence is enough. An enemy performs it on the spot, and a
// player steps to its long-range marker and back. With a 1 s timeline the enemy takes 1.1 s, and
// the player 0.4 + 1.1 + 0.4 = 1.9 s.
void InGameCommonUnitActionController::PlayBuffSkill(const Args& data, const Timeline& playableAsset,
                                                     std::function<void(DirectionCallbackType)> action) {
  IUnitActionHost* host = _host;
  auto report = [host, action](DirectionCallbackType t) {
    if (t == DirectionCallbackType::EndDirection && host) host->RestoreGameSpeed();
    if (action) action(t);
  };
  tw::Sequence whole = tw::Tweens::NewSequence().SetTarget(this);
  const Side side = data.UseUnitSideType;
  Character3dInGameBasePresenter* used = UserOf(data);
  // With no user or another side nothing is assembled, and the end report below is still attached.
  if ((side == Side::Player || side == Side::Enemy) && used) {
    Unit u(used);
    engine::Transform* useTransform = used->transform();
    // Taken before the step forward, because the way back needs the starting position.
    Snapshot home = WorldSnapshot(useTransform);
    const bool isPlayer = side == Side::Player;
    // Asked for players alone, since an enemy has no way back to leave out.
    const bool counterDead = isPlayer && data.IsElementChargeCountered() && data.IsDeadThisCommand(used->BaseBattleDataModel());
    CommandResultPtr result = data.OneCommandResultData;
    const bool burst = data.IsElementBursted();
    whole.OnStart([u] {
      if (u && u->BarrierEffectPresenter) u->BarrierEffectPresenter->StopBarrierEffect(true);
    });
    if (isPlayer) {
      InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
      engine::Transform* longT = info ? info->GetLongRangePositionTransform(data.UseUnitIndex, side) : nullptr;
      if (longT) PlayUnitMoveSequenceDirection(whole, used, longT->position(), _unitBuffSkillFrontalSpeed, false);
    }
    // For a player this follows the step forward; for an enemy it runs at once. The result is
    // captured as a shared pointer so that it is still there when the charge effect is read from
    // it.
    whole.AppendCallback([u, host, report, playableAsset, result] {
      report(DirectionCallbackType::ShowSkillName);
      if (host) host->PlayTimeLine(playableAsset);
      if (u && result && result->ElementCharged()) u->PlayChargeEffect(result->ElementCharge->Kind, result->ElementCharge->Level);
      if (u && u->Parts()) u->Parts()->Fix(true);
    });
    if (data.IsElementChargeCountered())
      InterceptElementChargeCounterSequence(data, used, nullptr, [report] { report(DirectionCallbackType::EndDirection); });
    whole.AppendInterval(SkillTimelineSeconds(playableAsset) + TimelineDurationBuffer);
    // No protector can take a buff's hit, so the listener is called without a condition on
    // protection.
    whole.AppendCallback([u, burst] {
      if (!u) return;
      if (u->Parts()) u->Parts()->Fix(false);
      u->OnJustHitGameCommandListener();
      if (burst) u->DeleteChargeEffect();
    });
    // A player killed by the counter gets neither the way back nor the voice.
    if (isPlayer && !counterDead && home) {
      PlayUnitMoveSequenceDirection(whole, used, home->position, _unitBuffSkillBackSpeed, false);
      whole.AppendCallback([u] {
        if (u) u->PlayMotion(MotionEnum::Idle, true, nullptr);
      });
      if (auto* p = used->AsPlayer()) PlayPlayerActiveSkillVoice(p->BattleDataModel(), SkillIdOf(result));
    }
  }
  whole.OnComplete([report] { report(DirectionCallbackType::EndDirection); });
}

// Plays the escape timeline and fades to black over its last 0.24 s. A 2 s timeline starts the
// fade at 1.76 s and calls back at 1.9 s. With a null timeline the length is 0, so both happen at
// the start.
void InGameCommonUnitActionController::PlayEscape(std::shared_ptr<engine::TimelineAsset> playableAsset,
                                                  std::function<void()> onFinished) {
  IUnitActionHost* host = _host;
  float d = SkillTimelineSeconds(playableAsset);
  tw::Sequence seq = tw::Tweens::NewSequence().SetTarget(this);
  seq.OnStart([host, playableAsset] {
    if (host) host->PlayTimeLine(playableAsset);
  });
  // A timeline shorter than the fade starts the fade with the escape.
  seq.InsertCallback(std::max(0.0f, d - 0.24f), [host] {
    if (!host) return;
    // The colour is set first so that the fade already runs in black.
    host->SetFadeColor({0, 0, 0, 1});
    host->StartFade(DirectionEnum::FadeType::FadeOut, 0.24f);
  });
  // The caller regains control 0.1 s before the timeline and the fade end.
  seq.InsertCallback(std::max(0.0f, d - 0.1f), [onFinished] {
    if (onFinished) onFinished();
  });
}

void InGameCommonUnitActionController::PlayPlayerFocusDirection(int32_t unitIndex, std::function<void()> /*endCallBack*/) {
  // The index goes straight into the clip table, so anything outside 0 to 3 is logged and leaves
  // the camera as it is.
  if (unitIndex < 0 || unitIndex > 3) {
    DebugLog::LogError("InGameCommonUnitActionController.PlayPlayerFocusDirection: no focus clip for unit index " +
                       std::to_string(unitIndex));
    return;
  }
  if (_host) _host->PlayInGameCommonCamera(clips::FocusClips[unitIndex], true);
}

// Chooses between a unit's unique voice and a cut-in voice by effect type, without touching any
// state. For skills 11, 12 and 13, where 12 is a burst skill naming 20, skill 20 is treated as 12
// and speaks with the effect type of 12.
InGameCommonUnitActionController::SkillVoice InGameCommonUnitActionController::PickSkillVoice(
    int32_t rarity, const std::vector<SkillVoiceSkill>& skills, int32_t skillId) {
  SkillVoice voice;
  voice.skillId = skillId;
  // Replaces an id named by a burst skill with the id of that skill. The break leaves just the
  // inner loop, so later skills are compared with the replaced id and can replace it again.
  for (const SkillVoiceSkill& skill : skills) {
    for (int32_t named : skill.burstEffectiveSkillIds) {
      if (named == voice.skillId) {
        voice.skillId = skill.id;
        break;
      }
    }
  }
  const SkillVoiceSkill* selected = nullptr;
  // Position counts from 1 for a match and keeps the list size when nothing matches. A list of
  // three without a match therefore also counts as position 3.
  size_t position = skills.size();
  for (size_t i = 0; i < skills.size(); ++i) {
    if (skills[i].id == voice.skillId) {
      selected = &skills[i];
      position = i + 1;
      break;
    }
  }
  // Rarities 1 to 3 have no unique voice. For others, position 3 returns before the checks below,
  // so it needs neither a selected skill nor an effect type.
  if (rarity < 1 || rarity > 3) {
    if (position == 3) {
      voice.unique = true;
      return voice;
    }
  }
  // From here on a cut-in voice is needed. The thrown errors are caught and logged by
  // PlayPlayerActiveSkillVoice.
  if (!selected) throw std::runtime_error("no active skill selected");
  if (!selected->effectType) throw std::runtime_error("the skill's primary option has no effect type");
  voice.effectType = *selected->effectType;
  return voice;
}

// Gathers the unit's skills in the plain form PickSkillVoice takes and plays its choice. Standard
// exceptions end in a log entry, because a voice that cannot be found must not stop the skill's
// direction.
void InGameCommonUnitActionController::PlayPlayerActiveSkillVoice(const std::shared_ptr<PlayerBattleDataModel>& unit,
                                                                  int32_t skillId) {
  try {
    if (!unit) throw std::runtime_error("no unit");
    std::vector<SkillVoiceSkill> skills;
    for (const BattleSkillPtr& skill : unit->LudraUnitActiveSkillDataList) {
      SkillVoiceSkill s;
      if (skill) {
        s.id = skill->Id();
        // The list of named ids stays empty for skills that are not burst skills, so these cannot
        // take over another id.
        if (skill->IsElementBurstSkill())
          for (const auto& option : skill->Model()->ElementBurstEffectiveOptionList())
            if (option) s.burstEffectiveSkillIds.push_back(SkillOptionQuery::ElementBurstEffectiveActiveSkillId(*option));
        // Without a primary option or a type the effect type stays empty. That matters only if
        // this skill is then chosen for a cut-in voice.
        if (skill->PrimaryOption() && skill->PrimaryOption()->Model())
          if (auto type = SkillOptionQuery::EffectParamType(*skill->PrimaryOption()->Model()))
            s.effectType = static_cast<int32_t>(*type);
      }
      // A null skill is added too, as an empty entry, so the skills after it keep their positions
      // and the third stays the third.
      skills.push_back(std::move(s));
    }
    SkillVoice voice = PickSkillVoice(unit->Rarity(), skills, skillId);
    auto master = MasterUnitAccessor::GetUnit(unit->UnitId());
    if (!master) throw std::runtime_error("no unit master row " + std::to_string(unit->UnitId()));
    int32_t characterId = unit->Unit() ? unit->Unit()->CharacterId : 0;
    // Checked after the choice, so errors in the skill data are logged even without a host.
    if (!_host) return;
    if (voice.unique)
      _host->PlayUniqueSkillVoice(characterId, master->variation_id);
    else
      _host->PlaySkillCutInVoice(voice.effectType, characterId, master->voice_type);
  } catch (const std::exception& e) {
    DebugLog::LogError("InGameCommonUnitActionController.PlayPlayerActiveSkillVoice: no voice for skill " +
                       std::to_string(skillId) + ": " + e.what());
  }
}

// Fires the hit listener after HokenSeconds, which the tests expect to be 4 s. If the hit came
// earlier the listener is already gone and the late call has no effect. The unit is held by ref
// and tested after the wait, because it may have been destroyed meanwhile.
engine::Steps InGameCommonUnitActionController::Hoken(Character3dInGameBasePresenter* invoker) {
  engine::Ref<Character3dInGameBasePresenter> ref(invoker);
  co_yield engine::WaitForSeconds{HokenSeconds};
  if (ref) ref->OnJustHitGameCommandListener();
}

}  // namespace Ludra
