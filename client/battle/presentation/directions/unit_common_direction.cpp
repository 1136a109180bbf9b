// The battle-wide directions: the party's entry at battle start and at a boss wave, moving off
// and walking in between waves, and the victory poses.
#include "client/battle/presentation/directions/unit_action_clip_names.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshot;

namespace tw = engine::tween;
namespace clips = UnitActionClips;

namespace {

using Unit = engine::Ref<Character3dInGameBasePresenter>;
using Cb = InGameCommonUnitActionController::CommonCallbackType;
// Builds one tween sequence for each kind of direction and returns at once; the steps run as the
// sequence plays, and progress comes back through the callback. Steps set at a time share the list
// of players, which is gathered afresh on each use, and the camera is driven through the host. An
// entry first shifts the party 2.5 along z and later walks it by -2.5, so both halves have to
// reach the same units. The walks are tweens of their own, not part of the sequence, so the end
// can be reported while units are still moving.
constexpr float kWalkSeconds = 0.5f;

// A missing unit or one without data counts as free to move.
bool HeldInPlace(Character3dInGameBasePresenter* u) {
  UnitPtr data = u ? u->BaseBattleDataModel() : nullptr;
  return data && data->StatusDataGroup.IsNotMoveAbnormalDitrection();
}

void MoveAlongZ(Character3dInGameBasePresenter* u, float dz) {
  engine::Vector3 p = u->transform()->localPosition();
  u->transform()->SetLocalPosition({p.x, p.y, p.z + dz});
}

// Move, then a relative step along z, then idle.
void Walk(Character3dInGameBasePresenter* unit, float dz, engine::tween::Ease ease) {
  // The walk ends half a second later, when the unit may be gone, so the completion holds a
  // checked reference instead of the raw pointer.
  Unit u(unit);
  u->PlayMotion(MotionCategory::Move, true, nullptr);
  // The step is relative to where the unit stands when the tween starts, so any shift must be
  // applied before it.
  tw::LocalMoveZ(u->transform(), dz, kWalkSeconds).SetRelative(true).SetEase(ease).OnComplete([u] {
    if (u) u->PlayMotion(MotionEnum::Idle, true, nullptr);
  });
}

}  // namespace

// The callback may be null. A type without a case below builds no sequence and reports nothing,
// not even the end.
void InGameCommonUnitActionController::PlayCommonDirection(UnitActionDirectionEnum::DirectionType type,
                                                           CommonDirectionCallback callback) {
  using T = UnitActionDirectionEnum::DirectionType;
  IUnitActionHost* host = _host;
  auto report = [callback](Cb c) {
    if (callback) callback(c);
  };
  // Called again inside each step, so a unit that left the map between two steps is not touched.
  auto players = [this] {
    std::vector<Unit> list;
    for (const auto& [k, u] : _sortiePlayerDictionay)
      if (u) list.emplace_back(u);
    return list;
  };
  tw::Sequence seq;
  switch (type) {
    // The party is hidden and shifted at the start, the name cut-in is reported at 1.0 s, the walk
    // begins at 3.6 s and the end comes at 4.1 s.
    case T::Start: {
      seq = tw::Tweens::NewSequence().SetTarget(this);
      seq.OnStart([this, host, players] {
        ChangeUnitActive(false, Side::Player);
        for (const Unit& u : players())
          if (u) MoveAlongZ(u.get(), 2.5f);
        if (host) host->PlayInGameCommonCamera(clips::StartIn, false);
      });
      seq.InsertCallback(1.0f, [report] { report(Cb::NameCutIn); });
      seq.InsertCallback(3.6f, [this, players] {
        ChangeUnitActive(true, Side::Player);
        for (const Unit& u : players())
          if (u) Walk(u.get(), -2.5f, engine::tween::Ease::OutSine);
      });
      // Appended after the callback at 3.6 s and as long as the walk itself, so the end is
      // reported when the units arrive.
      seq.AppendInterval(0.5f);
      seq.OnComplete([report] { report(Cb::End); });
      break;
    }
    // The last entry is the camera at 0.25 s, so the end is reported halfway through the 0.5 s
    // walk. Units held by their status stay behind.
    case T::NextWave: {
      seq = tw::Tweens::NewSequence().SetTarget(this);
      seq.InsertCallback(0, [players] {
        for (const Unit& u : players())
          if (u && !HeldInPlace(u.get())) Walk(u.get(), -2.0f, engine::tween::Ease::InSine);
      });
      seq.InsertCallback(0.25f, [host] {
        if (host) host->PlayInGameCommonCamera(clips::WaveOut, true);
      });
      seq.OnComplete([report] { report(Cb::End); });
      break;
    }
    // The shift and the walk cancel out, so a free unit ends where it stood when this began; the
    // -2 of the walk to the next wave is not undone here. Nothing is placed after time 0, so the
    // end does not wait for the walk.
    case T::StartWave: {
      seq = tw::Tweens::NewSequence().SetTarget(this);
      seq.OnStart([host, players] {
        // Held units are shifted as well, which does no harm to those with a marker, since the
        // next step overwrites their position.
        for (const Unit& u : players())
          if (u) MoveAlongZ(u.get(), 2.5f);
        if (host) host->PlayInGameCommonCamera(clips::WaveIn, false);
      });
      seq.InsertCallback(0, [this, host, players] {
        for (const Unit& u : players()) {
          if (!u) continue;
          if (!HeldInPlace(u.get())) {
            Walk(u.get(), -2.5f, engine::tween::Ease::OutSine);
            continue;
          }
          // Markers are found by slot number, so the unit's key is looked up from its pointer;
          // NotExistUnitNum means it is no longer in the map.
          int32_t index = NotExistUnitNum;
          for (const auto& [k, v] : _sortiePlayerDictionay)
            if (v == u.get()) index = k;
          InGameUnitTransformInfo* info = host ? host->UnitTransformInfo() : nullptr;
          engine::Transform* marker =
              info && index != NotExistUnitNum ? info->GetDefaultPositionTransform(index, Side::Player) : nullptr;
          // Without a host, position data or marker the unit is not placed, and the loop carries
          // on with the others.
          if (!marker) {
            DebugLog::LogError("石化状態のプレイヤーがいるが、配置情報が不明");
            continue;
          }
          u->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
          u->transform()->SetLocalScale({1, 1, 1});
        }
      });
      seq.OnComplete([report] { report(Cb::End); });
      break;
    }
    // The reports come at 0.15 s and 0.4 s. The interval is appended after the latter, so the end
    // falls at 0.4 + 3.33 = 3.73 s.
    case T::BossStart: {
      seq = tw::Tweens::NewSequence().SetTarget(this);
      seq.OnStart([players] {
        for (const Unit& u : players()) {
          // Tested here and again in the step at 0.1 s: a held unit must miss both the shift and
          // the walk, or it would end 2.5 away from its place.
          if (!u || HeldInPlace(u.get())) continue;
          u->PlayMotion(MotionCategory::Move, false, nullptr);
          MoveAlongZ(u.get(), 2.5f);
        }
      });
      seq.InsertCallback(0.1f, [host, players] {
        if (host) host->PlayInGameCommonCamera(clips::BossIn, false);
        for (const Unit& u : players()) {
          if (!u || HeldInPlace(u.get())) continue;
          // The completion gets a reference of its own, because the list that u refers into is
          // gone by the time the tween ends.
          Unit ref = u;
          tw::LocalMoveZ(u->transform(), -2.5f, kWalkSeconds)
              .SetRelative(true)
              .SetEase(engine::tween::Ease::OutSine)
              .OnComplete([ref] {
                if (ref) ref->PlayMotion(MotionEnum::Idle, true, nullptr);
              });
        }
      });
      seq.InsertCallback(0.15f, [report] { report(Cb::DirectionStart); });
      seq.InsertCallback(0.4f, [report] { report(Cb::NameCutIn); });
      seq.AppendInterval(3.33f);
      seq.OnComplete([report] { report(Cb::End); });
      break;
    }
    case T::Result:
    case T::WorldRaidTurnOver: {
      // Both kinds share the camera and the hiding of the enemies. They differ in the pose, and in
      // that the turn over poses only units whose direction state has IsPlayDirection set.
      const bool turnOver = type == T::WorldRaidTurnOver;
      seq = tw::Tweens::NewSequence().SetTarget(this);
      seq.OnStart([this, host] {
        ChangeUnitActive(false, Side::Enemy);
        if (host) host->PlayInGameCommonCamera(clips::ResultIn, false);
      });
      seq.InsertCallback(0, [players, turnOver] {
        for (const Unit& u : players()) {
          if (!u) continue;
          if (turnOver && !(u->DirectionState() && u->DirectionState()->IsPlayDirection)) continue;
          // Done before the pose is started, so that it acts on the earlier directions and not on
          // the new one.
          u->StopAllDirection();
          u->PlayMotion(turnOver ? TimelineMotion::WorldRaidTurnOver : TimelineMotion::Win, nullptr, nullptr);
        }
      });
      seq.OnComplete([report] { report(Cb::End); });
      break;
    }
    default: break;
  }
}

}  // namespace Ludra
