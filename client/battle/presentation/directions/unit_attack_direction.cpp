// The normal attacks of both sides: approach (or the step to the long-range place), the attack
// timeline, the hit moment, the way back, with a protector stepping in front of its protectee.
#include <optional>

#include "client/battle/presentation/directions/unit_action_clip_names.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshot;

namespace tw = engine::tween;
namespace clips = UnitActionClips;

namespace {

// The two attack ranges that are supported. NewAttackState refuses any other value.
constexpr int32_t kShortRange = 1;
constexpr int32_t kLongRange = 2;

using Look = std::shared_ptr<std::optional<engine::rx::Disposable>>;

// A Look is a shared holder that starts empty. One callback puts the running head look into it and
// a later one ends that look here, although both callbacks are built before the look exists.
void DisposeLook(const Look& look) {
  if (look && *look) {
    (*look)->Dispose();
    // Emptying the holder makes a second call do nothing instead of disposing the same handle
    // twice.
    look->reset();
  }
}

// A null asset counts as 0 seconds, so the attack then waits for TimelineDurationBuffer alone.
float TimelineSeconds(const std::shared_ptr<engine::TimelineAsset>& asset) {
  return asset ? static_cast<float>(asset->duration()) : 0.0f;
}

}  // namespace

// What both sides' attacks work out before they build their tracks. The snapshots hold the places
// and rotations from before anything moves and serve as the goals of the way back, while the
// transforms are live and change as the units move.
struct UnitAttackState {
  std::function<void()> action;
  IUnitActionHost* host = nullptr;
  bool isShort = false, protection = false, protectorDead = false, counterDead = false;
  engine::Transform *useTransform = nullptr, *targetTransform = nullptr, *protecteeTransform = nullptr;
  std::shared_ptr<TransformSnapshot> useDef, targetDef, protecteeDef;
  Character3dInGameBasePresenter *user = nullptr, *target = nullptr, *protectee = nullptr;
  tw::Sequence whole;
};

// Gathers the units, their transforms and starting snapshots, and opens the outer sequence with
// the end of the user's barrier effect at time 0. A null return means that the attack has already
// been given its completion, so the caller must simply return and not call the action itself.
std::shared_ptr<UnitAttackState> InGameCommonUnitActionController::NewAttackState(const Args& data, int32_t attackRange,
                                                                                  Side userSide, const char* operation,
                                                                                  std::function<void()> action) {
  auto a = std::make_shared<UnitAttackState>();
  // The argument is moved from here, so later code must use a->action. CompleteAttack and, in a
  // countered short attack, InterceptElementChargeCounterSequence both receive this same wrapped
  // action.
  a->action = Once(std::move(action));
  a->host = _host;
  a->isShort = attackRange == kShortRange;
  a->protection = data.ProtectionActive();
  a->useTransform = GetTransformPosition(data.UseUnitSideType, data.UseUnitIndex);
  a->targetTransform = GetTransformPosition(data.TargetUnitSideType, data.TargetUnitIndexList);
  a->useDef = WorldSnapshot(a->useTransform);
  a->targetDef = WorldSnapshot(a->targetTransform);
  a->user = Get3dUnitBySideType(userSide, data.UseUnitIndex);
  a->target = Get3dUnitBySideType(data.TargetUnitSideType, data.TargetUnitIndexList);
  // With protection active, the target is the protector that takes the blow, and the unit it
  // stands in for is found by ProtecteeIndex on the same side. Without protection both protectee
  // pointers stay null.
  if (a->protection) {
    a->protecteeTransform = GetTransformPosition(data.TargetUnitSideType, data.ProtecteeIndex);
    a->protectee = Get3dUnitBySideType(data.TargetUnitSideType, data.ProtecteeIndex);
  }
  a->protecteeDef = WorldSnapshot(a->protecteeTransform);
  // A dead protector changes two later steps: the attacker's own track raises the hit event, and
  // the protector gets no way back.
  a->protectorDead = a->protection && a->target && data.IsDeadThisCommand(a->target->BaseBattleDataModel());
  // Killed by the counter of a short attack: the attacker stays where it fell.
  a->counterDead =
      a->isShort && data.IsElementChargeCountered() && a->user && data.IsDeadThisCommand(a->user->BaseBattleDataModel());

  a->whole = tw::Tweens::NewSequence().SetTarget(this);
  // The callbacks run after this method has returned, so they hold a Ref and test it instead of
  // trusting the raw pointer.
  engine::Ref<Character3dInGameBasePresenter> userRef(a->user);
  a->whole.InsertCallback(0, [userRef] {
    if (userRef && userRef->BarrierEffectPresenter) userRef->BarrierEffectPresenter->StopBarrierEffect(true);
  });
  // A range of 3, for example, is logged and no attack is built, but CompleteAttack is still
  // attached, so the outer sequence carries the speed reset and the caller's action.
  if (attackRange != kShortRange && attackRange != kLongRange) {
    DebugLog::LogError(std::string("InGameCommonUnitActionController.") + operation + ": unsupported attack range " +
                       std::to_string(attackRange));
    CompleteAttack(*a);
    return nullptr;
  }
  return a;
}

// The host and the action are copied into the callback, so it does not depend on the state object
// still existing. The speed is restored first, which means that whatever the action starts already
// runs at the menu's speed. The host is a raw pointer and must live until the sequence ends.
void InGameCommonUnitActionController::CompleteAttack(UnitAttackState& a) {
  a.whole.OnComplete([host = a.host, action = a.action] {
    if (host) host->RestoreGameSpeed();
    action();
  });
}

// Builds the whole attack up front as three tracks that start together: unit (approach, timeline,
// hit, way back), protect (the protector's step and return) and look (turns and camera aim).
// Positions read in the body are those at build time, while the callbacks act at play time.
void InGameCommonUnitActionController::PlayPlayerAttack(const Args& data, int32_t attackRange, const Timeline& playableAsset,
                                                        std::function<void()> action) {
  std::shared_ptr<UnitAttackState> a = NewAttackState(data, attackRange, Side::Player, "PlayPlayerAttack", std::move(action));
  if (!a) return;
  IUnitActionHost* host = a->host;
  const bool isShort = a->isShort;
  const bool protection = a->protection;
  engine::Transform* useTransform = a->useTransform;
  engine::Transform* targetTransform = a->targetTransform;
  engine::Transform* protecteeTransform = a->protecteeTransform;
  Snapshot useDef = a->useDef, targetDef = a->targetDef, protecteeDef = a->protecteeDef;
  Character3dInGameBasePresenter* player = a->user;
  Character3dInGameBasePresenter* target = a->target;
  Character3dInGameBasePresenter* protectee = a->protectee;
  const bool protectorDead = a->protectorDead;
  const bool counterDead = a->counterDead;
  // Taken before any head look starts, because the hit step uses these to put the parts' rotation
  // back.
  Snapshot targetRotDef = LocalRotControlSnapshot(target);
  Snapshot protecteeRotDef = LocalRotControlSnapshot(protectee);
  Look lookAt = std::make_shared<std::optional<engine::rx::Disposable>>();
  Look protecteeLookAt = std::make_shared<std::optional<engine::rx::Disposable>>();
  engine::Ref<Character3dInGameBasePresenter> playerRef(player), targetRef(target), protecteeRef(protectee);
  tw::Sequence whole = a->whole;

  tw::Sequence unit = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence protect = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence look = tw::Tweens::NewSequence().SetTarget(this);
  whole.OnStart([host, isShort] {
    if (host) host->PlayInGameCommonCamera(isShort ? clips::AttackShortIn : clips::AttackLongIn, true);
  });
  if (protection) {
    // Set again on every update, so the camera keeps following the attacker while aiming at the
    // protectee. An unprotected attack does not set them here.
    whole.OnUpdate([host, useTransform, protecteeTransform] {
      if (!host) return;
      host->SetTargetCameraPosition(useTransform);
      host->SetTargetAimPosition(protecteeTransform);
    });
  }

  // 1. approach
  if (isShort) {
    // Under protection the attacker's goal is the protectee, and the protector is passed along as
    // the additional unit. Without protection the target itself is the goal.
    if (target && player) {
      if (protection) {
        PlayUnitMoveSequenceDirection(unit, player, protectee, target, _unitShortAttackSpeed, true);
        PlayProtecterMoveSequenceDirection(protect, target, protectee, player, _unitShortAttackSpeed);
      } else {
        PlayUnitMoveSequenceDirection(unit, player, target, nullptr, _unitShortAttackSpeed, true);
      }
    }
  } else {
    InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
    engine::Transform* longT = info ? info->GetLongRangePositionTransform(data.UseUnitIndex, Side::Player) : nullptr;
    // Without a long-range place the attacker attacks from where it stands.
    if (longT) PlayUnitMoveSequenceDirection(unit, player, longT->position(), _unitLongAttackFrontalSpeed, false);
    // The protector steps in at the short-attack speed even when the attack is a long one.
    if (protection) PlayProtecterMoveSequenceDirection(protect, target, protectee, player, _unitShortAttackSpeed);
  }
  // 2. the timeline
  unit.AppendCallback([host, isShort, playableAsset, playerRef] {
    if (host) {
      host->PlayInGameCommonCamera(isShort ? clips::AttackShortLoop : clips::AttackLongLoop, true);
      host->PlayTimeLine(playableAsset);
    }
    // Paired with the Fix(false) in the hit step. Any change that lets the track leave out one of
    // them must leave out the other.
    if (playerRef && playerRef->Parts()) playerRef->Parts()->Fix(true);
  });
  // 3. the counter starts now, beside the attack
  if (isShort && data.IsElementChargeCountered()) InterceptElementChargeCounterSequence(data, player, target, a->action);
  // 4. the timeline's length
  float wait = TimelineSeconds(playableAsset) + TimelineDurationBuffer;
  unit.AppendInterval(wait);
  protect.AppendInterval(wait);
  // 5. the hit
  float rotate = _unitRotateSpeed;
  // True without protection, and with a protector that dies from this command. When the protector
  // survives, this track does not raise the hit event.
  const bool fires = !protection || protectorDead;
  unit.AppendCallback([=] {
    if (playerRef && playerRef->Parts()) playerRef->Parts()->Fix(false);
    if (targetRef && targetRef->IsRotateOnlyPartsWhenCommandDirection()) {
      // The look ends before the rotation is put back; in the other order the running look could
      // turn the parts away again.
      DisposeLook(lookAt);
      RevertRotControl(targetRef.get(), targetRotDef);
    } else if (targetTransform && targetDef) {
      // Started from a callback, this turn is not part of the unit track, so the way back begins
      // without waiting for it.
      tw::Rotate(targetTransform, EulerOf(targetDef), rotate);
    }
    if (protection) {
      if (protecteeRef && protecteeRef->IsRotateOnlyPartsWhenCommandDirection()) {
        DisposeLook(protecteeLookAt);
        RevertRotControl(protecteeRef.get(), protecteeRotDef);
      } else if (protecteeTransform && protecteeDef) {
        tw::Rotate(protecteeTransform, EulerOf(protecteeDef), rotate);
      }
    }
    if (fires && playerRef) playerRef->OnJustHitGameCommandListener();
    if (host) host->PlayInGameCommonCamera(clips::BattleDefault, true);
  });
  // 6. the way back
  if (player && useDef) {
    // Only the short branch asks about counterDead, since NewAttackState can set it only for a
    // short attack.
    if (isShort) {
      if (!counterDead) {
        PlayUnitMoveSequenceDirection(unit, player, useDef->position, _unitShortAttackSpeed, true);
        // Join ties this turn to the move appended just before it, so the unit faces home while it
        // runs. The Rotate appended next restores its starting rotation once it has arrived, so
        // these three lines must keep their order.
        unit.Join(tw::LookAt(useTransform, useDef->position, rotate));
        unit.Append(tw::Rotate(useTransform, EulerOf(useDef), rotate));
      }
    } else {
      PlayUnitMoveSequenceDirection(unit, player, useDef->position, _unitLongAttackBackSpeed, false);
      unit.Append(tw::Rotate(useTransform, EulerOf(useDef), rotate));
    }
  }
  // 7. the protector steps back
  if (protection && !protectorDead)
    PlayProtecterReturnSequenceDirection(protect, target, protectee, player, targetDef, _unitShortAttackSpeed, nullptr);
  // 8. close
  unit.AppendCallback([host, playerRef, counterDead] {
    // Undoes the local offset that the aim glide in the look track gave the camera's aim.
    if (host) host->ResetLocalPositionTargetAim();
    // An attacker killed by the counter is not sent back to idle, which would make the fallen unit
    // stand again.
    if (!counterDead && playerRef) playerRef->PlayMotion(MotionEnum::Idle, true, nullptr);
  });

  // The look track.
  if (!counterDead && useTransform) {
    // Picks the protectee's place under protection, otherwise the target's starting place, and the
    // attacker's own position if neither is known. The point is fixed at build time, before the
    // units move.
    engine::Vector3 at = protection && protecteeTransform ? protecteeTransform->position()
                         : targetDef                      ? targetDef->position
                                                          : useTransform->position();
    look.Append(tw::LookAt(useTransform, at, rotate));
  }
  // Turns an attacked unit towards the attacker's starting place. A unit that rotates only its
  // parts gets a head look whose handle is kept for the hit step to end, while other units turn
  // their whole transform. Capturing by reference is fine only because the lambda is called within
  // this method; the inner callback copies what it needs.
  auto faceAttacker = [&](Character3dInGameBasePresenter* who, engine::Transform* t, const Look& handle) {
    if (who && who->IsRotateOnlyPartsWhenCommandDirection()) {
      engine::Ref<Character3dInGameBasePresenter> ref(who);
      look.InsertCallback(0, [this, ref, handle, useDef] {
        if (ref) *handle = HeadLookAt(ref.get(), useDef);
      });
    } else if (t && useDef) {
      look.Join(tw::LookAt(t, useDef->position, rotate));
    }
  };
  faceAttacker(target, targetTransform, lookAt);
  if (protection) faceAttacker(protectee, protecteeTransform, protecteeLookAt);
  if (host && targetTransform) {
    // Under protection this point is the protector's starting place, because the target is then
    // the protector. The tween may be empty, hence the test before the join.
    tw::Tween aim = host->GetDOLocalMoveTargetAim(targetTransform->position(), 0.5f);
    if (aim) look.Join(aim);
  }

  // The unit track must be appended first, because the joins give the other tracks the same start
  // time as the track appended last.
  whole.Append(unit);
  if (protection) whole.Join(protect);
  whole.Join(look);
  CompleteAttack(*a);
}

// Differs from the player's attack in that it plays no camera clips and has no separate look
// track: the turns are inserted into the unit track. An immovable enemy skips the approach and the
// way back, and a head-only enemy turns its head where others turn their body. The two flags are
// independent of each other.
void InGameCommonUnitActionController::PlayEnemyAttack(const Args& data, int32_t attackRange, const Timeline& playableAsset,
                                                       std::function<void()> action) {
  std::shared_ptr<UnitAttackState> a = NewAttackState(data, attackRange, Side::Enemy, "PlayEnemyAttack", std::move(action));
  if (!a) return;
  IUnitActionHost* host = a->host;
  const bool isShort = a->isShort;
  const bool protection = a->protection;
  const bool immovable = data.IsImmovablePositionWhenCommandDirection;
  const bool headOnly = data.IsRotateOnlyPartsWhenCommandDirection;
  engine::Transform* useTransform = a->useTransform;
  engine::Transform* targetTransform = a->targetTransform;
  engine::Transform* protecteeTransform = a->protecteeTransform;
  Snapshot homeDef = a->useDef, targetDef = a->targetDef, protecteeDef = a->protecteeDef;
  Character3dInGameBasePresenter* enemy = a->user;
  Character3dInGameBasePresenter* target = a->target;
  Character3dInGameBasePresenter* protectee = a->protectee;
  const bool protectorDead = a->protectorDead;
  Snapshot enemyRotDef = LocalRotControlSnapshot(enemy);
  Look lookAt = std::make_shared<std::optional<engine::rx::Disposable>>();
  engine::Ref<Character3dInGameBasePresenter> enemyRef(enemy);
  tw::Sequence whole = a->whole;
  tw::Sequence unit = tw::Tweens::NewSequence().SetTarget(this);
  tw::Sequence protect = tw::Tweens::NewSequence().SetTarget(this);
  float rotate = _unitRotateSpeed;

  // 1. approach
  if (isShort) {
    if (target && enemy) {
      if (!immovable)
        PlayUnitMoveSequenceDirection(unit, enemy, protection ? protectee : target, protection ? target : nullptr,
                                      _unitShortAttackSpeed, true);
      if (protection) PlayProtecterMoveSequenceDirection(protect, target, protectee, enemy, _unitShortAttackSpeed);
    }
  } else {
    InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
    engine::Transform* longT = info ? info->GetLongRangePositionTransform(data.UseUnitIndex, Side::Enemy) : nullptr;
    if (!immovable && longT) PlayUnitMoveSequenceDirection(unit, enemy, longT->position(), _unitLongAttackFrontalSpeed, false);
    if (protection) PlayProtecterMoveSequenceDirection(protect, target, protectee, enemy, _unitShortAttackSpeed);
  }
  // 2. facing, from time 0 beside the approach
  Snapshot faceTo = protection ? protecteeDef : targetDef;
  // A turn inserted at 0 runs beside the approach, and the timeline appended below starts after
  // the longer of them. With a 0.4 s approach and a 0.2 s turn it starts at 0.4 s; for an
  // immovable enemy, which has no approach, at 0.2 s.
  if (headOnly) {
    unit.InsertCallback(0, [this, enemyRef, lookAt, faceTo] {
      if (enemyRef) *lookAt = HeadLookAt(enemyRef.get(), faceTo);
    });
  } else if (useTransform && faceTo) {
    unit.Insert(0, tw::LookAt(useTransform, faceTo->position, rotate));
  }
  // The attacked units face the enemy's starting place, not the spot it runs to. They turn their
  // whole transform here, without the parts-only case of the player's attack.
  if (homeDef) {
    if (protection && protecteeTransform) unit.Insert(0, tw::LookAt(protecteeTransform, homeDef->position, rotate));
    if (targetTransform) unit.Insert(0, tw::LookAt(targetTransform, homeDef->position, rotate));
  }
  // 3. the timeline
  unit.AppendCallback([host, playableAsset, enemyRef] {
    if (host) host->PlayTimeLine(playableAsset);
    if (enemyRef && enemyRef->Parts()) enemyRef->Parts()->Fix(true);
  });
  // 4. the counter
  if (isShort && data.IsElementChargeCountered()) InterceptElementChargeCounterSequence(data, enemy, target, a->action);
  // 5. the timeline's length
  float wait = TimelineSeconds(playableAsset) + TimelineDurationBuffer;
  unit.AppendInterval(wait);
  protect.AppendInterval(wait);
  // 6. the hit
  const bool fires = !protection || protectorDead;
  // Follows the same rule for the hit event as the player's attack. The attacked units do not turn
  // back here but at the end of the track, in step 10.
  unit.AppendCallback([enemyRef, fires] {
    if (!enemyRef) return;
    if (enemyRef->Parts()) enemyRef->Parts()->Fix(false);
    if (fires) enemyRef->OnJustHitGameCommandListener();
  });
  // An enemy killed by the counter gets no way back, no turn home and no idle motion, so it
  // remains where it fell.
  const bool stays = a->counterDead;
  // 7. the way back
  if (!stays && !immovable && enemy && homeDef)
    PlayUnitMoveSequenceDirection(unit, enemy, homeDef->position, isShort ? _unitShortAttackSpeed : _unitLongAttackBackSpeed,
                                  isShort);
  // 8. the protector steps back
  if (protection && !protectorDead)
    PlayProtecterReturnSequenceDirection(protect, target, protectee, enemy, targetDef, _unitShortAttackSpeed, nullptr);
  // 9. the enemy turns home
  if (!stays) {
    if (headOnly) {
      // This has to happen in a callback, because the look's handle exists only once the facing
      // step has run.
      unit.AppendCallback([enemyRef, lookAt, enemyRotDef] {
        DisposeLook(lookAt);
        if (enemyRef) RevertRotControl(enemyRef.get(), enemyRotDef);
      });
    } else if (useTransform && homeDef) {
      // In a short attack the enemy turns towards home beside the walk back, and the appended
      // Rotate then restores its starting rotation. A long attack has only that last turn.
      if (isShort) unit.Join(tw::LookAt(useTransform, homeDef->position, rotate));
      unit.Append(tw::Rotate(useTransform, EulerOf(homeDef), rotate));
    }
  }
  // 10. the attacked units turn back
  if (targetTransform && targetDef) unit.Join(tw::Rotate(targetTransform, EulerOf(targetDef), rotate));
  // Joined like the target's turn above, so the two attacked units turn back at the same time
  // instead of one after the other.
  if (protection && protecteeTransform && protecteeDef) unit.Join(tw::Rotate(protecteeTransform, EulerOf(protecteeDef), rotate));
  // 11. idle
  if (!stays)
    unit.AppendCallback([enemyRef] {
      if (enemyRef) enemyRef->PlayMotion(MotionEnum::Idle, true, nullptr);
    });
  else if (headOnly)
    // The head look of an enemy the counter killed ends with its direction.
    unit.AppendCallback([lookAt] { DisposeLook(lookAt); });

  // The facing turns are already inside the unit track, so the protector's track is the only one
  // left to join.
  whole.Append(unit);
  if (protection) whole.Join(protect);
  CompleteAttack(*a);
}

}  // namespace Ludra
