#pragma once
// The attach points of a loaded 3D model, found once by bone name (docs/characters.md lists the
// names): each part is the first descendant, inactive ones included, whose name contains the
// part's bone name; `RotControl` is the bone of exactly that name. `Fix` keeps the fixed bone at
// the world position it had when fixed, every late update, until it is released.
#include <optional>
#include <vector>

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"

namespace Ludra {

class Character3dParts : public Zel::Common::MonoBase {
 public:
  // The late update holds the fixed bone in place; it runs only while the bone is fixed.
  Character3dParts() { SetFrameCalls(0); }
  // Bone names (contained in the bone's name; `RotControlBoneName` exactly).
  static constexpr const char* RootBoneName = "bone_root";
  static constexpr const char* FootBoneName = "foot";
  static constexpr const char* BodyBoneName = "spine";
  static constexpr const char* HeadBoneName = "head";
  static constexpr const char* RightWeaponBoneName = "weapon_r";
  static constexpr const char* LeftWeaponBoneName = "weapon_l";
  static constexpr const char* NeckBoneName = "neck";
  static constexpr const char* MagicPointBoneName = "magic_point";
  static constexpr const char* UiGaugeBoneName = "ui_gauge";
  static constexpr const char* BlessPointBoneName = "bless_point";
  static constexpr const char* EmissionPointBoneName = "emission_point_";  // + 0..9
  static constexpr const char* FixedBoneName = "fixed_point";
  static constexpr const char* RotControlBoneName = "rot_control";

  engine::Ref<engine::GameObject> Root, Foot, Body, Head, RightWeapon, LeftWeapon, Neck, MagicPoint, UiGauge, BlessPoint;
  engine::Ref<engine::GameObject> EmissionPoint0, EmissionPoint1, EmissionPoint2, EmissionPoint3, EmissionPoint4, EmissionPoint5,
      EmissionPoint6, EmissionPoint7, EmissionPoint8, EmissionPoint9;
  engine::Ref<engine::GameObject> RotControl;

  void Initialize(engine::GameObject* modelRoot);
  // The part of an attach point; another value logs an error and gives null.
  engine::GameObject* GetParts(EmissionPoint point) const;
  // Holds (true) or releases (false) the fixed bone; a no-op without it or when nothing changes.
  void Fix(bool isFixed);
  bool IsFixed() const { return _isFixed; }
  const std::optional<engine::Vector3>& FixSavedPosition() const { return _fixSavedPosition; }
  engine::GameObject* Fixed() const { return _fixed.get(); }
  // Turns `RotControl` back to the saved rotation (zero angles without one) over `duration` s.
  void RevertRotControlRotation(const std::optional<engine::Quaternion>& savedRotation, float duration);

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> _fixed;
  bool _isFixed = false;
  std::optional<engine::Vector3> _fixSavedPosition;
};

}  // namespace Ludra
