/*
 * Flies a trail object along a raised curve from one unit to another. The view requests the trail
 * template once when it starts; a run clones it, waits, moves the clone's animation root and
 * destroys the clone. The template has to have arrived before a run starts, or the run logs an
 * error and ends. A run keeps its path and clone in its own coroutine, so several can overlap. The
 * presenter adds its own unit as the destination.
 */
#include "client/battle/presentation/effects/provocation_effect.h"

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/core/log/debug_log.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/particles/particles.h"

namespace Ludra {

using Zel::Common::DebugLog;

namespace {

// Falls back from the part to the unit's transform, and to the world origin when that is gone too.
engine::Vector3 PartPosition(const ProvocationUnit& unit, engine::GameObject* part) {
  if (part) return part->transform()->position();
  engine::Transform* t = unit.Transform.get();
  return t ? t->position() : engine::Vector3::zero();
}

}  // namespace

void ProvocationEffectView::OnStart() {
  // The answer may come after the view is destroyed, so the callback holds a Ref and checks it. A
  // null asset leaves the template unset.
  engine::Ref<ProvocationEffectView> self(this);
  Zel::ResourceControl::ResourceLoadUtility::LoadTemplateAsset(ResourcePathUtility::GetProvocationTemplate(), gameObject(),
                                                               [self](engine::GameObject* asset) {
                                                                 if (self && asset) self->_provocationEffectTemplate = asset;
                                                               });
}

// Heights derive from world y: ends at 1 and 3 have a mean of 2, so the middles rise to 4 and 6.
// Two ends at height 0 give a flat path.
std::array<engine::Vector3, 4> ProvocationEffectView::TrailPath(const engine::Vector3& start, const engine::Vector3& goal) {
  const float baseHeight = (start.y + goal.y) / 2.0f;
  engine::Vector3 middle1 = engine::Vector3::Lerp(start, goal, 0.3f);
  middle1.y = baseHeight * 2.0f;
  engine::Vector3 middle2 = engine::Vector3::Lerp(start, goal, 0.8f);
  middle2.y = baseHeight * 3.0f;
  return {start, middle1, middle2, goal};
}

// The units are taken by value because the coroutine outlives the call. Both ends are read once
// before the wait, so units that move later do not bend the path.
engine::Steps ProvocationEffectView::StartAnimationEnumerator(ProvocationUnit me, ProvocationUnit target) {
  engine::GameObject* trailTemplate = _provocationEffectTemplate.get();
  if (!trailTemplate) {
    DebugLog::LogError(kMissingTemplate);
    co_return;
  }
  Character3dParts* targetParts = target.Parts.get();
  Character3dParts* myParts = me.Parts.get();
  const engine::Vector3 start = PartPosition(target, targetParts ? targetParts->Body.get() : nullptr);
  engine::Vector3 goal;
  // The 0.4 lift applies to a head; without one the goal is the unit's plain position.
  if (engine::GameObject* head = myParts ? myParts->Head.get() : nullptr)
    goal = head->transform()->position() + engine::Vector3::up() * 0.4f;
  else
    goal = PartPosition(me, nullptr);
  const auto path = TrailPath(start, goal);

  engine::GameObject* trail = engine::Instantiate(trailTemplate);
  if (!trail) co_return;
  const engine::Quaternion rotation = target.Transform ? target.Transform->rotation() : engine::Quaternion::identity();
  trail->transform()->SetPositionAndRotation(start, rotation);
  auto* trailRenderer = trail->GetComponentInChildren<engine::TrailRenderer>(true);
  // Keeps the object alive until the last piece of its drawn trail has run out.
  const float destroyDelay = trailRenderer ? trailRenderer->time : 0.0f;
  // The clone can be destroyed during a yield, so it is checked through this Ref after the wait
  // and before the final Destroy.
  engine::Ref<engine::GameObject> trailRef(trail);

  co_yield engine::WaitForSeconds{_startWaitTime};
  if (!trailRef) co_return;
  engine::Transform* animationRoot = trailRef->transform()->Find(Character3dEffectConst::AnimationRootName);
  if (animationRoot) {
    // Catmull-Rom curves pass through their points, so both raised middles are really reached. The
    // loop also ends if the tween stops being active early.
    auto move =
        engine::tween::Path(animationRoot, {path.begin(), path.end()}, _moveDuration, engine::tween::PathType::CatmullRom, 10)
            .SetEase(engine::tween::Ease::OutQuad);
    while (move.IsActive() && !move.IsComplete()) co_yield engine::NextFrame{};
  } else {
    DebugLog::LogError(kMissingAnimationRoot);
  }
  // Reached without an animation root too, so the clone does not stay behind.
  if (trailRef) engine::Object::Destroy(trailRef.get(), destroyDelay);
}

// Yields the view's steps as a nested sequence, ending when they do. Without a view it ends at
// once.
engine::Steps ProvocationEffectPresenter::StartAnimationEnumerator(ProvocationUnit target) {
  if (ProvocationEffectView* view = _view.get()) {
    engine::Steps trail = view->StartAnimationEnumerator(_myView, std::move(target));
    co_yield trail;
  }
}

}  // namespace Ludra
