/*
 * Shows a target cursor made of three loaded effects under one root, and a jumping arrow for
 * command targets. Visibility is mostly a matter of scale: a root scaled to 0 hides the whole
 * cursor, and scales of 0 and 1 swap the looping effect for the two played on selection.
 * Initialization loads the effects and leaves the cursor hidden; StartLoopAnimation makes it
 * pulse, and PlaySelectedAnimation ends the pulse and either keeps the cursor still or fades it
 * out. LateUpdate turns the effects by one shared angle and keeps the root above the tracked
 * target.
 */
#include "client/battle/hud/unit/in_game_target_cursor.h"

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/resources/manager/zel_prefab_loader.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {
// An exact comparison is enough, since hiding writes a literal 0 to all three axes.
bool IsScaledToZero(const engine::Component* c) {
  const engine::Vector3 s = c->transform()->localScale();
  return s.x == 0 && s.y == 0 && s.z == 0;
}
void SetScale(engine::Component* c, float scale) {
  if (c) c->transform()->SetLocalScale({scale, scale, scale});
}
}  // namespace

// The key is taken by value because the coroutine goes on after the call returns. The callback
// runs once the loader has answered, with null if no asset came.
engine::Steps InGameTargetCursorView::LoadCursorObjectEnumerator(std::string assetKey,
                                                                 std::function<void(engine::GameObject*)> callback) {
  auto* loader = gameObject()->GetComponent<Zel::ResourceControl::Zel_PrefabLoader>();
  if (!loader) loader = gameObject()->AddComponent<Zel::ResourceControl::Zel_PrefabLoader>();
  // The asset's name is what follows the last slash; a key without a slash is used whole, because
  // npos + 1 wraps to 0.
  const std::string name = assetKey.substr(assetKey.find_last_of('/') + 1);
  // Both results are shared with the loader's callback, so they stay valid whichever of callback
  // and coroutine ends first.
  auto answered = std::make_shared<bool>(false);
  auto instance = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Transform* parent = root;
  loader->LoadAsset(assetKey, name, {}, [answered, instance, parent](engine::GameObject* asset) {
    if (asset) instance->Reset(engine::Instantiate(asset, parent));
    *answered = true;
  });
  while (!*answered) co_yield engine::NextFrame{};
  if (callback) callback(instance->get());
}

// On failure the object is null and the particle keeps its former value. On success the particle
// can still be null, if no system in the instance emits.
bool InGameTargetCursorView::TakeEffect(engine::GameObject* instance, const char* effectName, EffectController*& object,
                                        engine::ParticleSystem*& particle) {
  object = instance ? instance->GetComponent<EffectController>() : nullptr;
  if (!object) {
    engine::Debug::LogError(std::string("[InGameTargetCursorView] failed to load the cursor effect ") + effectName, this);
    return false;
  }
  particle = nullptr;
  // There is no early exit, so the last emitting system found is the one taken.
  for (auto* system : instance->GetComponentsInChildren<engine::ParticleSystem>(true))
    if (system->emission.enabled) particle = system;
  return true;
}

engine::Steps InGameTargetCursorView::InitializeEnumerator(bool isPlayer) {
  rotationAngle = 0;
  // One slot is enough: TurnParticle reads and writes a single particle of each effect.
  particleArray.assign(1, engine::Particle{});
  engine::Steps loop =
      LoadCursorObjectEnumerator(ResourcePathUtility::GetLoopRotationCursorPrefab(isPlayer), [this](engine::GameObject* go) {
        // Only the looping effect is started on loading; the other two wait for
        // StartDisappearAnimation to play them.
        if (TakeEffect(go, "loopRotation", loopRotationObject, loopRotationParticle)) loopRotationObject->PlayEffect(false);
      });
  co_yield loop;
  engine::Steps locked = LoadCursorObjectEnumerator(
      ResourcePathUtility::GetLockedAnimationCursorPrefab(isPlayer),
      [this](engine::GameObject* go) { TakeEffect(go, "lockedAnimation", lockedAnimationObject, lockedAnimationParticle); });
  co_yield locked;
  engine::Steps disappear = LoadCursorObjectEnumerator(
      ResourcePathUtility::GetLoopRotationDisappearCursorPrefab(isPlayer), [this](engine::GameObject* go) {
        TakeEffect(go, "loopRotationDisappear", loopRotationDisappearObject, loopRotationDisappearParticle);
      });
  co_yield disappear;
  // Comes last so that the cursor is hidden once the effects are in place under the root.
  InitializeAnimation();
}

void InGameTargetCursorView::StopLoopScalingSequence() {
  if (loopScalingSequence) loopScalingSequence.Kill();
  loopScalingSequence = {};
}

void InGameTargetCursorView::InitializeAnimation() {
  StopLoopScalingSequence();
  if (!root) return;
  root->SetLocalRotation(engine::Quaternion::identity());
  root->SetLocalPosition({0, 0, 0});
  root->SetLocalScale({0, 0, 0});
}

// The order of the tests matters: a hidden root wins over everything, and a pulse begun while fade
// timers still run is reported as pulsing.
const char* InGameTargetCursorView::State() const {
  if (!root || IsScaledToZero(root)) return "hidden";
  if (loopScalingSequence.IsActive()) return "pulsing";
  if (lockedAnimationDisposable.IsRunning() || loopRotationDisappearDisposable.IsRunning()) return "fading";
  return "still";
}

void InGameTargetCursorView::InitializeScale() {
  if (root) root->SetLocalScale({1, 1, 1});
  SetScale(loopRotationObject, 1);
  SetScale(lockedAnimationObject, 0);
  SetScale(loopRotationDisappearObject, 0);
}

void InGameTargetCursorView::StartLoopAnimation() {
  // A second call leaves a running pulse alone instead of jerking it back to its start.
  if (loopScalingSequence.IsActive()) return;
  InitializeScale();
  if (!root) return;
  loopScalingSequence = engine::tween::Tweens::NewSequence();
  // The root grows to LoopScale in the first half and returns to 1 in the second, so each round
  // ends at the scale where the next begins.
  loopScalingSequence
      .Insert(0, engine::tween::Scale(root, LoopScale, LoopScaleHalfDuration).SetEase(engine::tween::Ease::InOutQuad))
      .Insert(LoopScaleHalfDuration,
              engine::tween::Scale(root, 1.0f, LoopScaleHalfDuration).SetEase(engine::tween::Ease::InOutQuad))
      .SetLoops(-1);
}

engine::Steps InGameTargetCursorView::PlaySelectedAnimation(bool shouldFadeOut) {
  // A new selection replaces the one still running, so two never change the scales at once.
  if (selectedAnimationCoroutine.IsRunning()) StopCoroutine(selectedAnimationCoroutine);
  selectedAnimationCoroutine = StartCoroutine(SelectedAnimation(shouldFadeOut));
  // Waits on a copy of the handle, since a later call may put another coroutine into the field
  // meanwhile.
  engine::Coroutine running = selectedAnimationCoroutine;
  co_yield running;
}

engine::Steps InGameTargetCursorView::SelectedAnimation(bool shouldFadeOut) {
  StopLoopScalingSequence();
  // The pulse may have been stopped at any size, so the root goes back to 1 before the cursor is
  // shown still or faded.
  InitializeScale();
  if (!shouldFadeOut) co_return;  // the current target: shown, still
  // Timers left from an earlier selection would otherwise hide the newly started effects too
  // early.
  StopDisappearAnimation();
  disappearAnimationCoroutine = StartCoroutine(StartDisappearAnimation());
  engine::Coroutine running = disappearAnimationCoroutine;
  co_yield running;
}

// Swaps the looping effect for the two selection effects and sets timers to hide them. Nothing
// here waits for those timers, so the coroutine ends while the effects are still on show; State
// follows the timers instead.
engine::Steps InGameTargetCursorView::StartDisappearAnimation() {
  if (!loopRotationObject || !lockedAnimationObject || !loopRotationDisappearObject) {
    engine::Debug::LogError("StartDisappearAnimation Failed.", this);
    co_return;
  }
  SetScale(loopRotationObject, 0);
  SetScale(loopRotationDisappearObject, 1);
  if (loopRotationDisappearParticle) {
    // Simulating zero seconds with a restart rewinds the system, so a repeated selection plays
    // from the beginning.
    loopRotationDisappearParticle->Simulate(0, true, true);
    loopRotationDisappearParticle->Play();
  }
  SetScale(lockedAnimationObject, 1);
  if (lockedAnimationParticle) {
    lockedAnimationParticle->Simulate(0, true, true);
    lockedAnimationParticle->Play();
  }
  loopRotationDisappearDisposable = Invoke(
      [this] {
        SetScale(loopRotationDisappearObject, 0);
        // Each timer empties its own handle, and State stops reporting a fade when neither runs.
        loopRotationDisappearDisposable = {};
      },
      SelectedEffectTime);
  lockedAnimationDisposable = Invoke(
      [this] {
        SetScale(lockedAnimationObject, 0);
        lockedAnimationDisposable = {};
      },
      SelectedEffectTime);
}

// Only the coroutine and the timers are stopped; the scales stay as they are, which is why
// SelectedAnimation resets them first.
void InGameTargetCursorView::StopDisappearAnimation() {
  if (disappearAnimationCoroutine.IsRunning()) StopCoroutine(disappearAnimationCoroutine);
  disappearAnimationCoroutine = {};
  if (loopRotationDisappearDisposable.IsRunning()) StopCoroutine(loopRotationDisappearDisposable);
  if (lockedAnimationDisposable.IsRunning()) StopCoroutine(lockedAnimationDisposable);
  loopRotationDisappearDisposable = {};
  lockedAnimationDisposable = {};
}

engine::Steps InGameTargetCursorView::StartScaleAnimation(engine::ParticleSystem* particleSystem, float toScale, float duration,
                                                          float delay) {
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Scale(particleSystem->transform(), toScale, duration).SetDelay(delay).WaitForCompletion();
  co_yield wait;
}

// The engine hands out a copy of the particle, so the new rotation has to be written back. A
// hidden effect or one without a live particle is skipped.
void InGameTargetCursorView::TurnParticle(EffectController* object, engine::ParticleSystem* particle) {
  if (IsScaledToZero(object)) return;
  if (particle->GetParticles(particleArray.data(), 1) < 1) return;
  particleArray[0].rotation = rotationAngle;
  particle->SetParticles(particleArray.data(), 1);
}

void InGameTargetCursorView::LateUpdate() {
  // Until all three effects have an emitting system, neither the turning nor the tracking below
  // takes place.
  if (!loopRotationParticle || !lockedAnimationParticle || !loopRotationDisappearParticle) return;
  // The angle runs on for all effects together, so the selection effects take over at the angle
  // the loop had reached.
  rotationAngle += RotationSpeed * engine::Time::deltaTime();
  // The angle starts again at 0 rather than at the remainder.
  if (rotationAngle >= 360.0f) rotationAngle = 0;
  TurnParticle(loopRotationObject, loopRotationParticle);
  TurnParticle(lockedAnimationObject, lockedAnimationParticle);
  TurnParticle(loopRotationDisappearObject, loopRotationDisappearParticle);
  if (trackingTarget && root) {
    engine::Vector3 p = trackingTarget->position();
    // The position is taken afresh from the target each frame before the height is added, so the
    // height does not add up. The height is added in local space and follows the parent's axes and
    // scale.
    root->SetPosition(p);
    engine::Vector3 local = root->localPosition();
    root->SetLocalPosition({local.x, local.y + TrackingHeight, local.z});
  }
}

void InGameTargetCursorView::OnDestroy() {
  StopLoopScalingSequence();
  StopDisappearAnimation();
}

engine::Steps InGameTargetCursorPresenter::InitializeEnumerator(bool isPlayer) {
  engine::Steps load = view->InitializeEnumerator(isPlayer);
  co_yield load;
  // The model is created only after the view's loading has finished.
  model = std::make_shared<InGameTargetCursorModel>();
}

void InGameCommandTargetArrowView::ShowTargetArrow() {
  // Back to the origin first, because a jump stopped halfway would leave the arrow in the air.
  if (arrow) arrow->transform()->SetLocalPosition({0, 0, 0});
  if (jumpSequence) jumpSequence.Kill();
  gameObject()->SetActive(true);
  // Hiding deactivates the arrow's own object, so showing brings it back too.
  if (arrow) arrow->gameObject()->SetActive(true);
  if (!arrow) return;
  jumpSequence = engine::tween::Tweens::NewSequence();
  jumpSequence
      .Append(engine::tween::LocalMoveY(arrow->transform(), JumpHeight, JumpDuration).SetEase(engine::tween::Ease::OutQuad))
      .Append(engine::tween::LocalMoveY(arrow->transform(), 0, JumpDuration).SetEase(engine::tween::Ease::InQuad))
      .SetLoops(-1);
}

void InGameCommandTargetArrowView::HideTargetArrow() {
  if (jumpSequence) jumpSequence.Kill();
  jumpSequence = {};
  // Only the arrow's object is switched off; the view's own object stays active.
  if (arrow) arrow->gameObject()->SetActive(false);
}

void InGameCommandTargetArrowView::OnDestroy() {
  if (jumpSequence) jumpSequence.Kill();
}

void InGameCommandTargetArrowPresenter::Initialize() {
  model = std::make_shared<InGameCommandTargetArrowModel>();
  // The arrow starts hidden, whatever state its object was loaded in.
  view->HideTargetArrow();
}

}  // namespace Ludra
