// The controller's set-up, its registry of the units of both sides, and the movement pieces
// every attack and skill direction shares.
#include "client/battle/presentation/directions/unit_action_controller.h"

#include <algorithm>
#include <cmath>

#include "client/battle/presentation/directions/unit_action_director_host.h"
#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/battle/director/cinema_director.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/rx/rx.h"
#include "engine/time.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshot;

namespace tw = engine::tween;

// Without a result or a unit the answer is no, so a caller can pass the battle data of a unit that
// has none.
bool UnitActionDirectionArgs::IsDeadThisCommand(const UnitPtr& unit) const {
  if (!OneCommandResultData || !unit) return false;
  // Held in a local so that begin and end below belong to the same list even if the call builds a
  // new one each time.
  UnitList dead = OneCommandResultData->DeadUnitList();
  return std::find(dead.begin(), dead.end(), unit) != dead.end();
}

// ---- set-up and registry ----------------------------------------------------------------------

InGameCommonUnitActionController* InGameCommonUnitActionController::AttachTo(CinemaDirector* director) {
  // This only creates the controller and links it to the director. It has no host and no fallback
  // transform until one of the Initialize overloads has run.
  if (!director) return nullptr;
  auto* controller = director->gameObject()->AddComponent<InGameCommonUnitActionController>();
  director->_inGameCommonUnitActionController = controller;
  return controller;
}

void InGameCommonUnitActionController::Initialize(CinemaDirectorCameraPlayableApiController* cameraController,
                                                  CinemaDirector* director) {
  // The other overload keeps just a plain pointer to the host, so the host made here is stored in
  // the controller to live as long as that pointer is used.
  _ownedHost = std::make_unique<CinemaDirectorUnitActionHost>(cameraController, director);
  Initialize(_ownedHost.get());
}

// The host stays the caller's and must outlive the controller's use of it. Many methods check for
// a missing host and then answer with nothing found, a null or a zero length.
void InGameCommonUnitActionController::Initialize(IUnitActionHost* host) {
  _host = host;
  // GetTransformPosition hands this child out when it finds nothing better, so after set-up its
  // callers get a transform rather than null.
  engine::GameObject* spare = engine::GameObject::Create("DefaultTransform");
  spare->transform()->SetParent(transform(), false);
  _defaultTransform = spare->transform();
}

// Both maps are copied and replaced as a whole. A unit added to or removed from the caller's maps
// later isn't noticed here until the next call, so call it again when the line-up changes.
void InGameCommonUnitActionController::UpdateSortieDictionay(const UnitDic& players, const UnitDic& enemies) {
  _sortiePlayerDictionay = players;
  _sortieEnemyDictionay = enemies;
  _hasSortie = true;
}

// Only the two single sides have a map. PlayerAll, EnemyAll and any other value give null, which
// callers must treat as a side without units.
const InGameCommonUnitActionController::UnitDic* InGameCommonUnitActionController::MapOf(Side side) const {
  if (side == Side::Player) return &_sortiePlayerDictionay;
  if (side == Side::Enemy) return &_sortieEnemyDictionay;
  return nullptr;
}

Character3dInGameBasePresenter* InGameCommonUnitActionController::Get3dUnitBySideType(Side side, int32_t index) const {
  const UnitDic* map = MapOf(side);
  if (!map) return nullptr;
  auto it = map->find(index);
  return it == map->end() ? nullptr : it->second;
}

Character3dInGameBasePresenter* InGameCommonUnitActionController::Get3dUnitBySideType(Side side,
                                                                                      const std::vector<int32_t>& indexes) const {
  // An empty list gives none rather than reading past its end.
  if (indexes.empty()) return nullptr;
  // Only the first index counts: {2, 0} gives unit 2.
  return Get3dUnitBySideType(side, indexes.front());
}

// The side is not read, so the result isn't narrowed to it.
// GetNoDeadAndWillDeadSoriteCharacterList does that by matching the list against one side's map.
UnitList InGameCommonUnitActionController::GetDeadCurrentCommandUnitBattleDataModelList(Side /*side*/) const {
  UnitList dead;
  if (!_host) return dead;
  std::vector<CommandResultPtr> results = _host->TurnCommandResults();
  CommandResultPtr current = _host->CurrentCommandResult();
  if (results.empty() || !current) return dead;
  // The command's place in the turn is found by looking up the current result among the turn's
  // results: the third entry gives index 2. A result that isn't in the list gives no dead units.
  auto at = std::find(results.begin(), results.end(), current);
  if (at == results.end()) return dead;
  return InGameProgressBaseModel::GetDeadUnitListByCommandIndex(results, static_cast<size_t>(at - results.begin()));
}

// No value means the side has no map at all; an empty list means it has one but no unit qualifies.
std::optional<std::vector<Character3dInGameBasePresenter*>>
InGameCommonUnitActionController::GetNoDeadAndWillDeadSoriteCharacterList(Side side) const {
  const UnitDic* map = MapOf(side);
  if (!map) return std::nullopt;
  UnitList willDie = GetDeadCurrentCommandUnitBattleDataModelList(side);
  std::vector<Character3dInGameBasePresenter*> kept;
  for (const auto& [index, unit] : *map) {
    if (!unit) continue;
    UnitPtr data = unit->BaseBattleDataModel();
    bool dies = data && std::find(willDie.begin(), willDie.end(), data) != willDie.end();
    // A unit killed by the current command is kept although its data may already say dead, because
    // its death still has to be shown. Of three units, one alive, one killed by this command and
    // one dead since earlier, the first two are kept. A unit without battle data is left out.
    if (dies || (data && !data->IsDead())) kept.push_back(unit);
  }
  return kept;
}

// Units that died in earlier commands aren't touched, so showing a side again doesn't bring them
// back.
void InGameCommonUnitActionController::ChangeUnitActive(bool show, Side side) {
  auto units = GetNoDeadAndWillDeadSoriteCharacterList(side);
  if (!units) return;
  for (Character3dInGameBasePresenter* u : *units)
    if (u->Model()) u->Model()->Set3dObjectEnabled(show);
}

// The index names the exception, not the target: with units 0, 1 and 2 on the side, hiding with
// index 1 hides 0 and 2 and leaves 1 as it is.
void InGameCommonUnitActionController::ChangeUnitActive(bool show, Side side, int32_t index) {
  const UnitDic* map = MapOf(side);
  auto units = GetNoDeadAndWillDeadSoriteCharacterList(side);
  if (!map || !units) return;
  for (const auto& [key, unit] : *map) {
    if (key == index || !unit) continue;
    if (std::find(units->begin(), units->end(), unit) == units->end()) continue;
    if (unit->Model()) unit->Model()->Set3dObjectEnabled(show);
  }
}

// Unlike ChangeUnitActive, this doesn't filter out the dead: each registered unit of both sides
// gets the setting.
void InGameCommonUnitActionController::ChangeUnitShadowCastEnable(bool enabled) {
  for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
    for (const auto& [k, u] : *map)
      if (u) u->SetShadowCastEnabled(enabled);
}

// Only fading in does anything; a call with false returns at once. Of the units, just those whose
// direction state is marked as playing are faded.
void InGameCommonUnitActionController::SetUiTrackingObjectFadeAllUnit(bool isFadeIn) {
  if (!isFadeIn) return;
  for (const UnitDic* map : {&_sortiePlayerDictionay, &_sortieEnemyDictionay})
    for (const auto& [k, u] : *map)
      if (u && u->DirectionState() && u->DirectionState()->IsPlayDirection) u->FadeUiTrackingObject(true);
}

// ---- movement -----------------------------------------------------------------------------------

engine::Transform* InGameCommonUnitActionController::GetTransformPosition(Side side, int32_t index) const {
  InGameUnitTransformInfo* info = _host ? _host->UnitTransformInfo() : nullptr;
  switch (side) {
    case Side::Player:
    case Side::Enemy: {
      // The unit's own transform is returned, so the position is where it stands now, perhaps in
      // the middle of a move, and not its home place.
      Character3dInGameBasePresenter* u = Get3dUnitBySideType(side, index);
      if (u) return u->transform();
      break;
    }
    case Side::PlayerAll:
      if (info && info->PlayerSideAllTransform()) return info->PlayerSideAllTransform();
      break;
    case Side::EnemyAll:
      if (info && info->EnemySideAllTransform()) return info->EnemySideAllTransform();
      break;
    default: break;
  }
  // Reached when the side has no such unit, the host has no transform for the whole side, or the
  // side is of another kind. The log line names both inputs so the missing entry can be traced.
  DebugLog::Log("InGameCommonUnitActionController.GetTransformPosition: no transform for side " +
                std::to_string(static_cast<int32_t>(side)) + " index " + std::to_string(index));
  return _defaultTransform;
}

// An empty list gets the fallback without a log line, and a single index is looked up as it is.
// For the whole-side values the index plays no part in the lookup, so the 0 passed for longer
// lists only fills the parameter.
engine::Transform* InGameCommonUnitActionController::GetTransformPosition(Side side, const std::vector<int32_t>& indexes) const {
  if (indexes.empty()) return _defaultTransform;
  if (indexes.size() == 1) return GetTransformPosition(side, indexes.front());
  return GetTransformPosition(side, 0);
}

// Source and target must not be null; the protector may be. The result is the nearest point to the
// source on the circle around whoever stands in front, so the attacker stops at its edge instead
// of inside the model.
engine::Vector3 InGameCommonUnitActionController::GetTargetCircleConsiderationPosition(
    Character3dInGameBasePresenter* source, Character3dInGameBasePresenter* target,
    Character3dInGameBasePresenter* protector) const {
  engine::Vector3 from = source->transform()->position();
  UnitPtr data = target->BaseBattleDataModel();
  // A target without battle data is measured as model size 1.
  float radius = InGameUnitConstants::GetUnitCircleRadius(static_cast<ModelSize>(data ? data->ModelSize() : 1));
  engine::Vector3 centre = target->transform()->position();
  // With a protector the circle's centre moves ahead of the target to where the protector stands:
  // a nose length of 1 and a back length of 0.5 put it 1.5 in front.
  if (protector) centre = centre + target->transform()->forward() * (target->NoseLength() + protector->BackLength());
  engine::Vector3 toSource = from - centre;
  // A source already inside the circle stays where it is instead of being pushed out to the edge.
  // This also keeps a zero vector from being normalized below.
  if (toSource.magnitude() <= radius) return from;
  // With the centre at the origin, a radius of 2 and the source at (0, 0, 10), the point is (0, 0,
  // 2).
  return centre + toSource.normalized() * radius;
}

void InGameCommonUnitActionController::PlayUnitMoveSequenceDirection(const tw::Sequence& seq,
                                                                     Character3dInGameBasePresenter* unit,
                                                                     const engine::Vector3& point, float duration,
                                                                     bool isMoveEffect) {
  if (!unit) return;
  // The callback runs when the sequence reaches it, which may be after the unit is gone, so it
  // holds a Ref and checks it instead of trusting the plain pointer.
  engine::Ref<Character3dInGameBasePresenter> ref(unit);
  seq.AppendCallback([ref, point, isMoveEffect] {
    if (!ref) return;
    ref->PlayMotion(MotionCategory::Move, false, nullptr);
    if (isMoveEffect) ref->PlayMoveEffect(point);
  });
  // Appended after the callback, so the motion and its effect start together with the move rather
  // than before or after it.
  seq.Append(tw::LocalMove(unit->transform(), point, duration));
}

void InGameCommonUnitActionController::PlayUnitMoveSequenceDirection(const tw::Sequence& seq,
                                                                     Character3dInGameBasePresenter* unit,
                                                                     Character3dInGameBasePresenter* target,
                                                                     Character3dInGameBasePresenter* protector, float duration,
                                                                     bool isMoveEffect) {
  if (!unit || !target) return;
  // The stopping point is worked out now, while the sequence is being built. If the target moves
  // before this step plays, the move still goes to the old point.
  PlayUnitMoveSequenceDirection(seq, unit, GetTargetCircleConsiderationPosition(unit, target, protector), duration, isMoveEffect);
}

namespace {

// The point in front of the protectee where the protector stands, toward the attacker.
engine::Vector3 ProtectPoint(Character3dInGameBasePresenter* protector, Character3dInGameBasePresenter* protectee,
                             Character3dInGameBasePresenter* attacker) {
  // With the protectee at the origin, the attacker at (0, 0, 10), a nose length of 1 and a back
  // length of 0.5, the point is (0, 0, 1.5).
  engine::Vector3 p = protectee->transform()->position();
  engine::Vector3 dir = (attacker->transform()->position() - p).normalized();
  return p + dir * (protectee->NoseLength() + protector->BackLength());
}

// The share of the move after which the protector turns: it passes that point `rotate` s before
// it arrives. A move of no length turns at once.
float TurnShare(float duration, float rotate, float squat) {
  // For a duration of 0.5, a turn of 0.1 and a squat of 0.1 the move lasts 0.4 and the share is
  // 0.3 / 0.4 = 0.75. A turn longer than the move would give a negative share, which is raised to
  // 0.
  float move = duration - squat;
  if (move <= 0) return 0;
  return std::max(0.0f, (duration - rotate - squat) / move);
}

}  // namespace

// Appends the whole step in front: hide the barrier and squat, move while facing the way of
// travel, turn to the attacker near the end, then take the defence pose. With any of the three
// units missing, nothing is appended.
void InGameCommonUnitActionController::PlayProtecterMoveSequenceDirection(const tw::Sequence& seq,
                                                                          Character3dInGameBasePresenter* protector,
                                                                          Character3dInGameBasePresenter* protectee,
                                                                          Character3dInGameBasePresenter* attacker,
                                                                          float duration) {
  if (!protector || !protectee || !attacker) return;
  // All points are fixed here, from where the units stand when the sequence is built, not when it
  // plays.
  engine::Vector3 desPosition = ProtectPoint(protector, protectee, attacker);
  engine::Vector3 start = protector->transform()->position();
  engine::Vector3 moveDir = desPosition - start;
  engine::Vector3 lookAtAttackerPos = start + moveDir * TurnShare(duration, _unitRotateSpeed, _unitSquatTime);
  engine::Ref<Character3dInGameBasePresenter> p(protector), a(attacker);
  seq.AppendCallback([p] {
    if (!p) return;
    if (p->BarrierEffectPresenter) p->BarrierEffectPresenter->SetBarrierInvisible();
    p->PlayMotion(MotionEnum::FrontStep, false, nullptr);
  });
  seq.AppendInterval(_unitSquatTime);
  // Shared so that the flag keeps its value however the update function is copied. Without it a
  // new turn tween would start on each update past the turn point.
  auto doLookAtFlag = std::make_shared<bool>(false);
  float rotate = _unitRotateSpeed;
  // At or below the squat the move takes no time (the protector jumps and turns at once).
  float moveTime = std::max(0.0f, duration - _unitSquatTime);
  seq.Append(tw::LocalMove(protector->transform(), desPosition, moveTime)
                 .OnUpdate([p, a, desPosition, moveDir, lookAtAttackerPos, doLookAtFlag, rotate] {
                   if (!p || !a) return;
                   engine::Vector3 here = p->transform()->position();
                   // Positive while the turn point is still ahead. With a move of (0, 0, 4) and
                   // the turn point at z 3, being at z 1 gives 8 and the protector faces its goal;
                   // at z 3.5 it gives -2 and the turn starts. With a share of 0 the turn point is
                   // the start itself, so the turn begins on the first update.
                   if (engine::Vector3::Dot(lookAtAttackerPos - here, moveDir) > 0) {
                     p->transform()->LookAt(desPosition);
                   } else if (!*doLookAtFlag) {
                     *doLookAtFlag = true;
                     // This turn is a tween of its own, outside the sequence, and runs alongside
                     // the rest of the move.
                     tw::LookAt(p->transform(), a->transform()->position(), rotate);
                   }
                 })
                 .OnComplete([p, a] {
                   if (!p) return;
                   if (p->BarrierEffectPresenter) p->BarrierEffectPresenter->SetBarrierVisible();
                   // Faces the attacker's present position exactly, even if the turn was cut short
                   // or the attacker has moved since it began.
                   if (a) p->transform()->LookAt(*a->transform());
                   p->PlayMotion(MotionEnum::DefenseLoop, false, nullptr);
                   // Stays set while the protector holds its place; the first callback of the
                   // return move clears it.
                   if (p->DirectionState()) p->DirectionState()->IsDefenseState = true;
                 }));
}

// The protector is the first unit of the target list, and the unit it covers comes from
// ProtecteeIndex on the same side. A missing unit is dealt with by the overload, which then leaves
// the new sequence empty.
void InGameCommonUnitActionController::PlayProtecterMoveSequenceDirection(const Args& data) {
  if (!data.ProtectionActive()) return;
  Character3dInGameBasePresenter* attacker = Get3dUnitBySideType(data.UseUnitSideType, data.UseUnitIndex);
  Character3dInGameBasePresenter* protector = Get3dUnitBySideType(data.TargetUnitSideType, data.TargetUnitIndexList);
  Character3dInGameBasePresenter* protectee = Get3dUnitBySideType(data.TargetUnitSideType, data.ProtecteeIndex);
  tw::Sequence seq = tw::Tweens::NewSequence();
  // The value is used as a duration here, and the return takes the same one, so both ways last
  // equally long.
  PlayProtecterMoveSequenceDirection(seq, protector, protectee, attacker, _unitLongSkillBackSpeed);
}

void InGameCommonUnitActionController::PlayProtecterReturnSequenceDirection(
    const tw::Sequence& seq, Character3dInGameBasePresenter* protector, Character3dInGameBasePresenter* protectee,
    Character3dInGameBasePresenter* attacker, const Snapshot& home, float duration, std::function<void()> callback) {
  if (!protector || !protectee || !attacker || !home) {
    // Even with a unit or the home place missing, the callback is put into the sequence, so
    // whoever waits for the return still goes on.
    seq.AppendCallback([callback] {
      if (callback) callback();
    });
    return;
  }
  // Used only to place the turn point on the way home. The move itself starts from wherever the
  // protector really is.
  engine::Vector3 start = ProtectPoint(protector, protectee, attacker);
  engine::Vector3 homePos = home->position;
  engine::Vector3 moveDir = homePos - start;
  engine::Vector3 lookAtForwardPos = start + moveDir * TurnShare(duration, _unitRotateSpeed, _unitSquatTime);
  engine::Ref<Character3dInGameBasePresenter> p(protector);
  seq.AppendCallback([p] {
    if (!p) return;
    if (p->BarrierEffectPresenter) p->BarrierEffectPresenter->SetBarrierInvisible();
    p->PlayMotion(MotionEnum::FrontStep, false, nullptr);
    // The defence state ends as the step back begins, not on arrival.
    if (p->DirectionState()) p->DirectionState()->IsDefenseState = false;
  });
  seq.AppendInterval(_unitSquatTime);
  auto doLookAtFlag = std::make_shared<bool>(false);
  float rotate = _unitRotateSpeed;
  engine::Vector3 homeEuler = home->rotation.eulerAngles();
  seq.Append(tw::LocalMove(protector->transform(), homePos, std::max(0.0f, duration - _unitSquatTime))
                 .OnUpdate([p, homePos, moveDir, lookAtForwardPos, doLookAtFlag, rotate, homeEuler] {
                   if (!p) return;
                   engine::Vector3 here = p->transform()->position();
                   // The same test as on the way out: the protector faces home until the turn
                   // point is behind it, then turns once.
                   if (engine::Vector3::Dot(lookAtForwardPos - here, moveDir) > 0) {
                     p->transform()->LookAt(homePos);
                   } else if (!*doLookAtFlag) {
                     *doLookAtFlag = true;
                     // The turn ends in the rotation saved for the home place, not toward a unit.
                     tw::Rotate(p->transform(), homeEuler, rotate);
                   }
                 })
                 .OnComplete([p, callback] {
                   if (p) {
                     if (p->BarrierEffectPresenter) p->BarrierEffectPresenter->SetBarrierVisible();
                     p->PlayMotion(MotionEnum::Idle, false, nullptr);
                   }
                   // Outside the check of the protector, so a unit that is gone by the end of the
                   // move doesn't keep the caller waiting.
                   if (callback) callback();
                 }));
}

// The callback is called on the early way out as well as after the move, so a caller can put its
// next step there without asking whether a protector took part.
void InGameCommonUnitActionController::PlayProtecterReturnSequenceDirection(const Args& data, std::function<void()> callback) {
  Character3dInGameBasePresenter* protector = Get3dUnitBySideType(data.TargetUnitSideType, data.TargetUnitIndexList);
  bool protectorDead = protector && data.IsDeadThisCommand(protector->BaseBattleDataModel());
  // In these cases the callback runs before this method returns, so the caller must be ready for
  // it at once. A protector killed by this command isn't walked home.
  if (data.IsCanceled() || !data.ProtectionActive() || !protector || protectorDead) {
    if (callback) callback();
    return;
  }
  Character3dInGameBasePresenter* attacker = Get3dUnitBySideType(data.UseUnitSideType, data.UseUnitIndex);
  Character3dInGameBasePresenter* protectee = Get3dUnitBySideType(data.TargetUnitSideType, data.ProtecteeIndex);
  int32_t first = data.TargetUnitIndexList.empty() ? 0 : data.TargetUnitIndexList.front();
  // Without a host or a home transform the snapshot below is null, and the overload then only
  // calls the callback.
  engine::Transform* homeT = _host ? _host->GetUnitDefaultTransform(first, data.TargetUnitSideType) : nullptr;
  tw::Sequence seq = tw::Tweens::NewSequence();
  PlayProtecterReturnSequenceDirection(seq, protector, protectee, attacker, WorldSnapshot(homeT), _unitLongSkillBackSpeed,
                                       std::move(callback));
}

// Gives no value when the unit, its rotation control or the target is missing. Otherwise the head
// keeps turning until the returned handle is disposed or the controller goes away.
std::optional<engine::rx::Disposable> InGameCommonUnitActionController::HeadLookAt(Character3dInGameBasePresenter* unit,
                                                                                   const Snapshot& target) {
  if (!unit || !target || !unit->Parts() || !unit->Parts()->RotControl) return std::nullopt;
  engine::Ref<engine::Transform> head(unit->Parts()->RotControl->transform());
  engine::Vector3 initAngles = head->localEulerAngles();
  auto rate = std::make_shared<float>(0.0f);
  // The point is copied once, so the head looks at a fixed place even if the unit there moves on.
  engine::Vector3 point = target->position;
  // Runs in the late update so that the angles are written after the frame's ordinary updates,
  // which could otherwise overwrite them.
  engine::rx::Disposable d = engine::rx::EveryLateUpdate().Subscribe([head, initAngles, rate, point](const int64_t&) {
    if (!head) return;
    engine::Vector3 dir = point - head->position();
    // A point exactly at the head has no direction, so the angles stay as they are for that frame.
    if (dir.magnitude() > 0) {
      float lookYaw = engine::Quaternion::LookRotation(dir).eulerAngles().y;
      // The rate grows from 0 to 1 and then stays there. A look yaw of 90 at a rate of 0.5 gives
      // 45; one of 270 gives -45, because the angle is blended the shorter way round.
      float yaw = engine::mathf::LerpAngle(0.0f, lookYaw, *rate);
      // Only the yaw is added; the pitch and roll from the start are written back each time.
      head->SetLocalEulerAngles({initAngles.x, initAngles.y + yaw, initAngles.z});
    }
    *rate = std::min(*rate + engine::Time::deltaTime() * HeadLookSpeed, 1.0f);
  });
  // Ties the subscription to the controller, so it ends with it even when the caller drops the
  // handle.
  d.AddTo(this);
  return d;
}

// ---- helpers ------------------------------------------------------------------------------------

Character3dInGameBasePresenter* InGameCommonUnitActionController::UserOf(const Args& data) const {
  return Get3dUnitBySideType(data.UseUnitSideType, data.UseUnitIndex);
}

// Saves world position and rotation, and answers null for a null transform. The protector's return
// move treats a null snapshot as having no home.
InGameCommonUnitActionController::Snapshot InGameCommonUnitActionController::WorldSnapshot(engine::Transform* t) {
  if (!t) return nullptr;
  auto s = std::make_shared<TransformSnapshot>(t);
  s->Position().Rotation();
  return s;
}

InGameCommonUnitActionController::Snapshot InGameCommonUnitActionController::LocalRotControlSnapshot(
    Character3dInGameBasePresenter* unit) {
  if (!unit || !unit->Parts() || !unit->Parts()->RotControl) return nullptr;
  auto s = std::make_shared<TransformSnapshot>(unit->Parts()->RotControl->transform());
  // Local values, unlike WorldSnapshot, so the saved pose stays right relative to the unit when
  // the unit itself moves or turns.
  s->LocalPosition().LocalRotation();
  return s;
}

void InGameCommonUnitActionController::RevertRotControl(Character3dInGameBasePresenter* unit, const Snapshot& snapshot) {
  if (!unit || !unit->Parts()) return;
  // A missing snapshot doesn't skip the revert: the parts are then called without a rotation to go
  // back to.
  unit->Parts()->RevertRotControlRotation(snapshot ? std::optional<engine::Quaternion>(snapshot->rotation) : std::nullopt,
                                          RotControlRevertSeconds);
}

engine::Vector3 InGameCommonUnitActionController::EulerOf(const Snapshot& s) {
  // A missing snapshot gives zero angles, which a caller can't tell from a saved rotation of zero.
  return s ? s->rotation.eulerAngles() : engine::Vector3{};
}

std::function<void()> InGameCommonUnitActionController::Once(std::function<void()> action) {
  // Shared by all copies of the returned function, so the action runs once in total and not once
  // per copy. The flag is set before the action starts, so an action that leads back here doesn't
  // run again.
  auto done = std::make_shared<bool>(false);
  return [action = std::move(action), done] {
    if (*done) return;
    *done = true;
    if (action) action();
  };
}

float InGameCommonUnitActionController::ClipLength(const std::string& clip) const {
  // Without a host the length is 0, so a lead-in timed by the clip doesn't hold anything up.
  return _host ? _host->GetClipLengthInGameCameraAnim(clip) : 0.0f;
}

void InGameCommonUnitActionController::OnDestroy() {
  // This sequence is held in a field and is stopped through its own handle; the call below stops
  // the tweens registered under this controller.
  if (_overdriveDirectionSeq) _overdriveDirectionSeq.Kill();
  // The directions' sequences call the host and the units through plain pointers: none of them
  // runs on once the battle that holds them is gone (a scene reload in the middle of a skill).
  tw::Tweens::Kill(this);
  MonoBase::OnDestroy();
}

// Works out the points of a curved path without moving anything. The order of the points is part
// of the result: three for the way out, six for the return.
InGameCommonUnitActionController::MoveCurvePath InGameCommonUnitActionController::CalculateMoveCurvePath(
    engine::Vector3 source, engine::Vector3 destination, float timeRate, bool isReturn) {
  const engine::Vector3 s = source, d = destination;
  const engine::Vector3 v{d.x - s.x, d.y - s.y, d.z - s.z};
  MoveCurvePath path;
  if (!isReturn) {
    // From (0, 0, 0) to (4, 0, 8) at a rate of 0.5 this gives (2, 0, 8), (0, 0, 4) and (0, 0, 8).
    // The height is the destination's throughout, so the source's own height plays no part.
    path.wayPoints = {{s.x + v.x * timeRate, d.y, d.z}, {s.x, d.y, s.z + v.z * 0.5f}, {s.x, d.y, d.z}};
  } else {
    const engine::Vector3 out{s.x + v.x * timeRate, d.y, s.z};
    // The same input gives (2, 0, 0) twice, then (0, 0, 0), (4, 0, 8), (4, 0, 0) and (4, 0, 4).
    // Only the source point keeps its own height; the others take the destination's.
    path.wayPoints = {out, out, s, d, {s.x + v.x, d.y, s.z}, {s.x + v.x, d.y, s.z + v.z * 0.5f}};
  }
  return path;
}

}  // namespace Ludra
