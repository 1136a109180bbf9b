/*
 * Looks up a loaded model's bones by name and keeps a reference to each, so that effects and
 * weapons can ask for an attach point without searching again. Initialize does the whole search
 * and comes first; until then GetParts has nothing to return. Fix and LateUpdate share the saved
 * position: Fix stores it and asks for late updates, LateUpdate writes it back each frame, and a
 * release drops both.
 */
#include "client/characters3d/character/character3d_parts.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// Depth first, in child order, the object itself excluded.
engine::GameObject* FindDescendant(engine::Transform* t, const std::string& part, bool exact) {
  for (engine::Transform* child : t->children()) {
    const std::string& name = child->gameObject()->name();
    // A child is tested before its own subtree, so of two nested matches the outer one wins. A
    // part name may match inside a longer bone name, as "foot" does in "foot_c".
    if (exact ? name == part : name.find(part) != std::string::npos) return child->gameObject();
    if (engine::GameObject* g = FindDescendant(child, part, exact)) return g;
  }
  return nullptr;
}

}  // namespace

void Character3dParts::Initialize(engine::GameObject* modelRoot) {
  if (!modelRoot) return;
  engine::Transform* t = modelRoot->transform();
  auto find = [t](const char* name) { return FindDescendant(t, name, false); };
  Root = find(RootBoneName);
  Foot = find(FootBoneName);
  Body = find(BodyBoneName);
  Head = find(HeadBoneName);
  RightWeapon = find(RightWeaponBoneName);
  LeftWeapon = find(LeftWeaponBoneName);
  Neck = find(NeckBoneName);
  MagicPoint = find(MagicPointBoneName);
  UiGauge = find(UiGaugeBoneName);
  BlessPoint = find(BlessPointBoneName);
  engine::Ref<engine::GameObject>* points[] = {&EmissionPoint0, &EmissionPoint1, &EmissionPoint2, &EmissionPoint3,
                                               &EmissionPoint4, &EmissionPoint5, &EmissionPoint6, &EmissionPoint7,
                                               &EmissionPoint8, &EmissionPoint9};
  // The digit completes the name, from "emission_point_0" to "emission_point_9". A bone the model
  // lacks leaves its slot null.
  for (int i = 0; i < 10; ++i) *points[i] = find((std::string(EmissionPointBoneName) + std::to_string(i)).c_str());
  _fixed = find(FixedBoneName);
  RotControl = FindDescendant(t, RotControlBoneName, true);
  // A hold on an earlier model ends here without moving any bone, since the saved position
  // belonged to that model.
  _isFixed = false;
  _fixSavedPosition.reset();
  SetFrameCalls(0);
}

engine::GameObject* Character3dParts::GetParts(EmissionPoint point) const {
  switch (point) {
    case EmissionPoint::Foot: return Foot.get();
    case EmissionPoint::Body: return Body.get();
    case EmissionPoint::Head: return Head.get();
    case EmissionPoint::RightWeapon: return RightWeapon.get();
    case EmissionPoint::LeftWeapon: return LeftWeapon.get();
    case EmissionPoint::Neck: return Neck.get();
    case EmissionPoint::MagicPoint: return MagicPoint.get();
    case EmissionPoint::BlessPoint: return BlessPoint.get();
    case EmissionPoint::Root: return Root.get();
    case EmissionPoint::EmissionPoint_0: return EmissionPoint0.get();
    case EmissionPoint::EmissionPoint_1: return EmissionPoint1.get();
    case EmissionPoint::EmissionPoint_2: return EmissionPoint2.get();
    case EmissionPoint::EmissionPoint_3: return EmissionPoint3.get();
    case EmissionPoint::EmissionPoint_4: return EmissionPoint4.get();
    case EmissionPoint::EmissionPoint_5: return EmissionPoint5.get();
    case EmissionPoint::EmissionPoint_6: return EmissionPoint6.get();
    case EmissionPoint::EmissionPoint_7: return EmissionPoint7.get();
    case EmissionPoint::EmissionPoint_8: return EmissionPoint8.get();
    case EmissionPoint::EmissionPoint_9: return EmissionPoint9.get();
  }
  engine::Debug::LogError("Character3dParts: no part for attach point " + std::to_string(static_cast<int32_t>(point)), this);
  return nullptr;
}

void Character3dParts::Fix(bool isFixed) {
  engine::GameObject* fixed = _fixed.get();
  // A repeated Fix(true) must stop here, otherwise it would save wherever the bone has moved to in
  // the meantime and lose the position being held.
  if (!fixed || _isFixed == isFixed) return;
  _isFixed = isFixed;
  if (isFixed) {
    _fixSavedPosition = fixed->transform()->position();
  } else {
    // The bone goes back to the held position once more before the release, then follows its
    // parent again.
    if (_fixSavedPosition) fixed->transform()->SetPosition(*_fixSavedPosition);
    _fixSavedPosition.reset();
  }
  SetFrameCalls(_isFixed && _fixSavedPosition ? unsigned{kLateUpdateCall} : 0u);
}

void Character3dParts::LateUpdate() {
  if (!_isFixed || !_fixSavedPosition) return;
  // The position is in world space, so writing it again cancels any movement of the parents during
  // the frame.
  if (engine::GameObject* fixed = _fixed.get()) fixed->transform()->SetPosition(*_fixSavedPosition);
}

void Character3dParts::RevertRotControlRotation(const std::optional<engine::Quaternion>& savedRotation, float duration) {
  engine::GameObject* bone = RotControl.get();
  if (!bone) return;
  engine::tween::LocalRotateQuaternion(bone->transform(), savedRotation.value_or(engine::Quaternion::identity()), duration);
}

}  // namespace Ludra
