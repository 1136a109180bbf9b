#pragma once
// The trail that flies from each opposing unit to a unit that gains provocation. The unit
// presenter binds its own transform and parts with SetUnit; the command result direction runs
// StartAnimationEnumerator once per opposing unit, side by side.
#include <array>

#include "client/characters3d/character/character3d_parts.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace Ludra {

// What a trail needs of a unit: where it stands and its body and head parts (either may be
// missing; the unit's own position stands in).
struct ProvocationUnit {
  engine::Ref<engine::Transform> Transform;
  engine::Ref<Character3dParts> Parts;
};

class ProvocationEffectView : public Zel::Common::MonoBase {
 public:
  static constexpr float _startWaitTime = 0.1f;
  static constexpr float _moveDuration = 0.3f;
  static constexpr const char* kMissingTemplate = "ProvocationEffectView: the provocation trail template is missing";
  static constexpr const char* kMissingAnimationRoot = "ProvocationEffectView: the provocation trail has no animation_root";

  engine::Ref<engine::GameObject> _provocationEffectTemplate;

  engine::Steps StartAnimationEnumerator(ProvocationUnit me, ProvocationUnit target);

  // Start, middle 1, middle 2, goal: the middles lie 30 % and 80 % of the way, at twice and three
  // times the mean height of the two ends.
  static std::array<engine::Vector3, 4> TrailPath(const engine::Vector3& start, const engine::Vector3& goal);

 protected:
  void OnStart() override;
  void OnDestroy() override { _provocationEffectTemplate = nullptr; }
};

class ProvocationEffectPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<ProvocationEffectView> _view;
  ProvocationUnit _myView;

  void SetUnit(engine::Transform* unit, Character3dParts* parts) { _myView = {unit, parts}; }
  engine::Steps StartAnimationEnumerator(ProvocationUnit target);
};

}  // namespace Ludra
