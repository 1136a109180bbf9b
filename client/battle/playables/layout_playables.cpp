/*
 * Moves, turns and scales a unit into a box for the length of a clip and puts it back afterwards.
 * The track runs first, when the graph is built: it copies the clip's settings, finds the unit and
 * saves two fallback poses, the unit's current one and its stand. When a clip starts, the
 * behaviour measures the unit afresh into a Character3dProperty, picks one uniform scale and
 * applies it through Setup. Pause restores the pose from the clip's or the timeline's start, and
 * destroying the playable then overrides that with the stand.
 */
#include "client/battle/playables/layout_playables.h"

#include <algorithm>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/render/renderers.h"

namespace Ludra {

namespace {
using Types = Character3dLayoutTypes;
engine::Vector3 Mul(const engine::Vector3& a, const engine::Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
engine::Vector3 Div(const engine::Vector3& a, const engine::Vector3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
// Null in, null out: a unit without a stand simply gets no snapshot, and the destroy hook checks
// for that.
std::shared_ptr<Zel::Common::TransformSnapshot> LayoutWorldSnapshot(engine::Transform* t) {
  if (!t) return nullptr;
  auto s = Zel::Common::TransformSnapshotUtility::Save(t);
  s->AllWorld();
  return s;
}
}  // namespace

// --- the unit's state

Character3dLayoutPlayableBehaviour::Character3dProperty::Character3dProperty(engine::Transform* transform)
    : _transform(transform) {
  // Everything stays at its defaults without a transform, and the later calls check the reference,
  // so they do nothing.
  if (!transform) return;
  bool first = true;
  for (auto* r : transform->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    // The first renderer seeds the bounds. Joining it with the default box instead would stretch
    // the result towards that box.
    if (first) {
      _bounds = r->bounds();
      first = false;
    } else if (r->sharedMesh()) {
      // Union per axis: parts spanning y 0 to 1 and y 0.8 to 1.8 give 0 to 1.8.
      const engine::Bounds b = r->bounds();
      engine::Vector3 lo = _bounds.min(), hi = _bounds.max();
      lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
      hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
      _bounds.SetMinMax(lo, hi);
    }
  }
  _defaultPosition = transform->position();
  _defaultRotation = transform->rotation();
  _defaultScale = transform->localScale();
  for (auto* p : transform->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    _particleList.emplace_back(p);
    // Setup overwrites these scales, so the originals must be kept per system; they can differ
    // from one to the next.
    _defaultParticleScaleMap[p] = p->transform()->localScale();
  }
}

bool Character3dLayoutPlayableBehaviour::Character3dProperty::ContainsBoxBounds(const engine::Vector3& size) const {
  // The box is centred on the unit's own bounds and not on the clip's position, so only sizes are
  // compared. It uses the bounds from the clip's start, before the extra rotation.
  const engine::Bounds box(_bounds.center, size);
  auto inside = [&box](const engine::Vector3& p) {
    return p.x >= box.min().x && p.x <= box.max().x && p.y >= box.min().y && p.y <= box.max().y && p.z >= box.min().z &&
           p.z <= box.max().z;
  };
  // For axis-aligned boxes the two opposite corners are enough. The limits are inclusive, so a
  // unit exactly as large as the box counts as contained.
  return inside(_bounds.min()) && inside(_bounds.max());
}

engine::Vector3 Character3dLayoutPlayableBehaviour::Character3dProperty::GetScaleRatio() const {
  // Local scale per unit of measured size. Multiplied by a box size it gives, per axis, the scale
  // at which the unit spans the box: size 1.6 at scale 1 in a box of 2 gives 1.25.
  return Div(_defaultScale, _bounds.size());
}

void Character3dLayoutPlayableBehaviour::Character3dProperty::Setup(Types::VerticalAlign verticalAlign,
                                                                    const engine::Vector3& position,
                                                                    const engine::Vector3& rotation, const engine::Vector3& scale,
                                                                    const engine::Vector3& boxSize) {
  engine::Transform* t = _transform.get();
  if (!t) return;
  // Offset from pivot to bounds centre at the new scale; it must be read before the transform is
  // moved. With the centre 1 above the pivot and scale 2 it is (0, 2, 0), so a box at y 1 puts the
  // pivot at y -1 and the centre back at 1.
  const engine::Vector3 c = Mul(_bounds.center - t->position(), scale);
  const engine::Quaternion q = engine::Quaternion::Euler(rotation);
  const engine::Vector3 p = position - q * c;
  // The extra rotation is applied on top of the current one, in world space, so the unit keeps its
  // facing when the rotation is zero.
  t->SetRotation(q * t->rotation());
  t->SetLocalScale(scale);
  t->SetPosition(p);
  const float h = boxSize.y / 2;
  const engine::Vector3 up = t->rotation() * engine::Vector3::up();
  // For a pivot at the feet, c.y is the scaled half height. In a box 6 high with c.y 2 the shift
  // is 3 - 2 = 1, which brings the head to the upper face, or the feet to the lower one for
  // Bottom. The shift follows the unit's own up axis, so a tilted unit slides along its tilt.
  if (verticalAlign == Types::VerticalAlign::Top) t->SetPosition(t->position() + up * (h - c.y));
  if (verticalAlign == Types::VerticalAlign::Bottom) t->SetPosition(t->position() + up * -1.0f * (h - c.y));
  for (auto& ps : _particleList)
    if (auto* s = ps.get()) s->transform()->SetLocalScale(scale);
}

void Character3dLayoutPlayableBehaviour::Character3dProperty::RestoreParticles() {
  for (auto& ps : _particleList)
    if (auto* s = ps.get()) {
      // The map is keyed by raw pointer, so it is searched only after the reference has shown that
      // the system still exists.
      auto it = _defaultParticleScaleMap.find(s);
      if (it != _defaultParticleScaleMap.end()) s->transform()->SetLocalScale(it->second);
    }
}

void Character3dLayoutPlayableBehaviour::Character3dProperty::Rollback() {
  if (engine::Transform* t = _transform.get()) {
    t->SetPosition(_defaultPosition);
    t->SetRotation(_defaultRotation);
    t->SetLocalScale(_defaultScale);
  }
  RestoreParticles();
}

// Differs from Rollback only in the source of the pose. Particle scales still come from the clip's
// start, as the snapshot holds none.
void Character3dLayoutPlayableBehaviour::Character3dProperty::RollDefaultback(const Zel::Common::TransformSnapshot& snapshot) {
  if (engine::Transform* t = _transform.get()) {
    t->SetPosition(snapshot.position);
    t->SetRotation(snapshot.rotation);
    t->SetLocalScale(snapshot.localScale);
  }
  RestoreParticles();
}

// --- behaviour

engine::Vector3 Character3dLayoutPlayableBehaviour::GetUnitScale(bool isMaxScale, const engine::Vector3& v) {
  // One factor on all axes keeps the unit's proportions: (1, 2, 1.5) gives 2 for the maximum and 1
  // for the minimum.
  const float m = isMaxScale ? std::max({v.x, v.y, v.z}) : std::min({v.x, v.y, v.z});
  return {m, m, m};
}

void Character3dLayoutPlayableBehaviour::SetFillScale() { SetupUnit(Position, Rotation, GetUnitScale(true, Scale)); }

void Character3dLayoutPlayableBehaviour::SetFitScale() {
  if (!_unitProperty) return;
  // The smallest axis decides, so no side outgrows the box. A box of (2, 2, 2) around a unit
  // measuring (1, 1.6, 0.5) at scale 1 gives (2, 1.25, 4), hence 1.25.
  SetupUnit(Position, Rotation, GetUnitScale(false, Mul(Scale, _unitProperty->GetScaleRatio())));
}

void Character3dLayoutPlayableBehaviour::SetupUnit(const engine::Vector3& position, const engine::Vector3& rotation,
                                                   const engine::Vector3& scale) {
  // The lower-case scale is the factor for the unit, while the member Scale is the box size, which
  // the vertical alignment needs.
  if (_unitProperty) _unitProperty->Setup(VerticalAlign, position, rotation, scale, Scale);
}

void Character3dLayoutPlayableBehaviour::OnCharacter3dBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  // Rebuilt at every start, so Rollback returns to the pose the unit had when this clip began and
  // not to that of an earlier run.
  _unitProperty = std::make_unique<Character3dProperty>(UnitTransform.get());
  if (IsContainsBoundsNotScale && _unitProperty->ContainsBoxBounds(Scale)) {
    // Even a unit that keeps its scale goes through Setup, because it must still be centred and
    // aligned.
    SetupUnit(Position, Rotation, _unitProperty->GetDefaultScale());
    return;
  }
  if (ScaleType == Types::ScaleType::AspectFit)
    SetFitScale();
  else
    SetFillScale();
}

void Character3dLayoutPlayableBehaviour::OnCharacter3dBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  // A pause can arrive before the clip has ever played; there is nothing to restore then.
  if (!_unitProperty) return;
  if (DefaultTransformType == Types::DefaultTransformType::TrackInit && OwnTrackStartTransform)
    _unitProperty->RollDefaultback(*OwnTrackStartTransform);
  else
    _unitProperty->Rollback();
}

void Character3dLayoutPlayableBehaviour::OnCharacter3dBasePlayableDestroy(engine::Playable) {
  // The property is kept after the pause so that this still works. A clip that never played leaves
  // the unit where it is.
  if (_unitProperty && OwnDefaltTransform) _unitProperty->RollDefaultback(*OwnDefaltTransform);
}

// --- track

engine::ScriptPlayable<Character3dLayoutPlayableBehaviour> Character3dLayoutPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = Character3dBasePlayableTrack::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dLayoutPlayableBehaviour* b = playable.GetBehaviour();
  const Character3dLayoutPlayableClip* clip = GetPlayableClip(owner, timelineClip);
  // Leaving early keeps UnitTransform empty, so the clip plays without touching anything.
  if (!b || !clip || !b->InGameCharacter3d) return playable;
  b->Position = clip->Position.ToVector3();
  b->Rotation = clip->Rotation.ToVector3();
  b->Scale = clip->Scale.ToVector3();
  b->ScaleType = static_cast<Types::ScaleType>(clip->ScaleType);
  b->IsContainsBoundsNotScale = clip->IsContainsBoundsNotScale;
  b->VerticalAlign = static_cast<Types::VerticalAlign>(clip->VerticalAlign);
  b->DefaultTransformType = static_cast<Types::DefaultTransformType>(clip->DefaultTransformType);
  auto* director = dynamic_cast<CinemaDirector*>(b->CinemaDirector);
  Character3dInGameBasePresenter* unit = director ? director->PresenterOf(b->InGameCharacter3d) : nullptr;
  if (!unit) return playable;
  b->UnitTransform = unit->transform();
  // Taken while the graph is built, before a clip has moved the unit; this is the pose that
  // TrackInit returns to.
  b->OwnTrackStartTransform = LayoutWorldSnapshot(unit->transform());
  // The stand the unit goes back to is its own side's (a player unit's is not an enemy's).
  const UnitPtr data = unit->BaseBattleDataModel();
  // A unit without battle data is treated as an enemy.
  const bool isPlayer = data && data->GetUnitSide() == UnitSide::Player;
  const UnitSide side = isPlayer ? UnitSide::Player : UnitSide::Enemy;
  const auto presentationSide = isPlayer ? Presentation::UnitSideType::Player : Presentation::UnitSideType::Enemy;
  const int32_t index = director->GetCharacterOrderIndex(unit, side);
  const CommandResultPtr& result = director->UnitDirectionData.OneCommandResultData();
  engine::Transform* stand = nullptr;
  // A unit protecting another stands at the protector's place during this command, so the usual
  // position would be the wrong one to return to.
  if (result && result->ProtectionInfo.ProtectionActive)
    stand = director->SetProtectorTransform(index, presentationSide);
  else if (InGameUnitTransformInfo* info = director->_inGameUnitTransformInfo.get())
    stand = info->GetDefaultPositionTransform(index, presentationSide);
  b->OwnDefaltTransform = LayoutWorldSnapshot(stand);
  return playable;
}

void RegisterLayoutPlayableTypes() {
  // Types are looked up by these strings, so they have to stay equal to the names used in the
  // timeline data.
  engine::TimelineTypes::RegisterTrack<Character3dLayoutPlayableTrack>("Character3dLayoutPlayableTrack");
  engine::TimelineTypes::RegisterClip<Character3dLayoutPlayableClip>("Character3dLayoutPlayableClip");
}

}  // namespace Ludra
