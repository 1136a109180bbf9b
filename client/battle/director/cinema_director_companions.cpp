/*
 * Runs the camera, effect, fade and last-kill parts of battle direction. Work that takes time is
 * written as engine::Steps, which a caller has to run or wait on; results come back through
 * callbacks or fields. Objects are held by engine::Ref and tested at the point of use, so a
 * request to a missing one is usually dropped quietly. The camera controller's Initialize must
 * finish before its other methods have anything to act on. Fades pass from the director's fade to
 * the presenter, which logs them, and on to the view, which writes the alpha.
 */
#include "client/battle/director/cinema_director_companions.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// --- camera

engine::Steps CinemaDirectorCameraPlayableApiController::Initialize() {
  // 1. The common camera: the battle camera rig, whose main camera the whole battle renders with.
  engine::GameObject* rig = engine::InstantiateTemplate(_inGameCommonCameraPresenterPrefab, transform());
  // Without the rig there is no main camera, so set-up ends here. The camera, presenters and
  // cut-in list stay as they were, and the methods below test for that.
  if (!rig) {
    Zel::Common::DebugLog::LogError("CinemaDirectorCameraPlayableApiController: no camera template " +
                                    _inGameCommonCameraPresenterPrefab);
    co_return;
  }
  // The main camera is taken first because the common presenter, the overdrive animator and the
  // effect presenter are all set up with it.
  _mainCamera = BattleCameraRig::MainCamera(rig);
  InGameCommonCameraPresenter = rig->GetComponent<Ludra::InGameCommonCameraPresenter>();
  if (auto* common = InGameCommonCameraPresenter.get()) {
    common->Initialize(_mainCamera.get());
    engine::Steps load = common->LoadInGameCommonAnimationClipEnumerator();
    // Set-up waits here until the clip loading has ended, so the later steps do not start before
    // it.
    co_yield load;
  }

  // 2. The overdrive camera animates the main camera itself; then the camera effects.
  engine::GameObject* overdrive =
      OverdriveCameraPresenterPrefab.empty() ? nullptr : engine::InstantiateTemplate(OverdriveCameraPresenterPrefab, transform());
  // An empty path and a template that fails to instantiate both end here, and a bare object with
  // the two needed components takes its place.
  if (!overdrive) {
    overdrive = engine::GameObject::Create("OverdriveCameraPresenter", transform());
    overdrive->AddComponent<PlayableApiControllerBase>();
    overdrive->AddComponent<Ludra::OverdriveCameraPresenter>();
  }
  OverdriveCameraPresenter = overdrive->GetComponent<Ludra::OverdriveCameraPresenter>();
  if (auto* od = OverdriveCameraPresenter.get()) {
    // A link already set by the template is kept; only a missing one is filled from the same
    // object.
    if (!od->_playableApiControllerBase) od->_playableApiControllerBase = overdrive->GetComponent<PlayableApiControllerBase>();
    // The animator must sit on the main camera's own object, since overdrive clips move that
    // camera. An existing one is reused, so a second is not added.
    if (!_cameraAnimtor && _mainCamera) {
      engine::GameObject* cam = _mainCamera->gameObject();
      _cameraAnimtor = cam->GetComponent<engine::Animator>();
      if (!_cameraAnimtor) _cameraAnimtor = cam->AddComponent<engine::Animator>();
    }
    od->Initialize(_cameraAnimtor.get());
    // Overdrive starts switched off; SwitchDirectionCamera turns it on when an overdrive clip is
    // wanted.
    od->SetEnabledCamera(false);
  }
  CameraEffectInitializeParam param = BattleCameraRig::EffectParam(rig);
  _effectRoot = param.EffectRoot;
  _shakeEffectRoot = param.ShakeEffectRoot;
  _perlinNoiseEffectRoot = param.PerlinNoiseEffectRoot;
  _effectPresenter = rig->GetComponentInChildren<InGameCameraEffectPresenter>(true);
  if (auto* effects = _effectPresenter.get()) {
    engine::Steps init = effects->Initialize(param, _mainCamera.get());
    co_yield init;
  }

  // 3. The cut-in players, type 1 first; an entry without a template stays empty.
  _skillCutinCameraWorkPlayers.clear();
  // Exactly one entry is added for each path, even when it is empty, so index 0 stays type 1 and
  // index 1 stays type 2.
  for (const std::string* path : {&_skillCutinType1CameraWorkPlayerPrefab, &_skillCutinType2CameraWorkPlayerPrefab}) {
    engine::GameObject* player = path->empty() ? nullptr : engine::InstantiateTemplate(*path, transform());
    _skillCutinCameraWorkPlayers.emplace_back(player ? player->GetComponent<CutinCameraWorkPlayer>() : nullptr);
  }
  // Nothing is being directed yet. SwitchDirectionCamera, or the end of a cut-in, enables the
  // camera later.
  SetCameraEnebled(false);
}

void CinemaDirectorCameraPlayableApiController::SetCameraEnebled(bool isEnabled) {
  if (auto* c = _mainCamera.get()) c->SetEnabled(isEnabled);
}

// Both presenters can drive the one main camera, so they are set to opposite states. For Overdrive
// the overdrive presenter gets true and the common one false; for Common it is the other way
// round.
void CinemaDirectorCameraPlayableApiController::SwitchDirectionCamera(CameraType cameraType) {
  SetCameraEnebled(true);
  const bool overdrive = cameraType == CameraType::Overdrive;
  if (auto* od = OverdriveCameraPresenter.get()) od->SetEnabledCamera(overdrive);
  if (auto* common = InGameCommonCameraPresenter.get()) common->SetEnabledCameraDirection(!overdrive);
}

// Copies the pose once; the camera does not follow `t` afterwards. A null `t` or a missing camera
// leaves everything unchanged.
void CinemaDirectorCameraPlayableApiController::SetCameraPosition(engine::Transform* t) {
  if (!t || !_mainCamera) return;
  _mainCamera->transform()->SetPositionAndRotation(t->position(), t->rotation());
}

void CinemaDirectorCameraPlayableApiController::PlayInGameCommonCamera(const std::string& clipName, bool isTransition,
                                                                       std::function<void()> callBack) {
  // The switch comes before the clip, so that the common presenter is enabled, and overdrive is
  // off, when playback starts.
  SwitchDirectionCamera(CameraType::Common);
  // `callBack` is handed to the presenter, so it is not called from here when there is no
  // presenter.
  if (auto* common = InGameCommonCameraPresenter.get())
    common->PlayInGameCommonCamera(clipName, isTransition, std::move(callBack));
}

void CinemaDirectorCameraPlayableApiController::PlayOverdriveCamera(AnimationClipRef clip, engine::AnimatorUpdateMode mode) {
  SwitchDirectionCamera(CameraType::Overdrive);
  if (auto* od = OverdriveCameraPresenter.get()) {
    // The update mode is set before Play so that the clip runs under it from its start.
    od->SetAnimatorUpdateMode(mode);
    od->Play(std::move(clip));
  }
}

// Ends the clip only. The overdrive camera stays the selected one until SwitchDirectionCamera or
// PlayInGameCommonCamera selects the common one.
void CinemaDirectorCameraPlayableApiController::StopOverdriveCamera() {
  if (auto* od = OverdriveCameraPresenter.get(); od && od->IsPlaying()) od->Stop();
}

// The three shake overloads differ only in how the shake is shaped: no easing argument, a preset,
// or a curve. Each passes its arguments on unchanged and does nothing without an effect presenter.
void CinemaDirectorCameraPlayableApiController::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                                      float holdPositionY, bool isAnchoredRotationAxis,
                                                                      int32_t vibrato, float randomness) {
  if (auto* e = _effectPresenter.get())
    e->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdPositionY, isAnchoredRotationAxis, vibrato, randomness);
}
void CinemaDirectorCameraPlayableApiController::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                                      float holdPositionY, bool isAnchoredRotationAxis,
                                                                      PresetEase ease, int32_t vibrato, float randomness) {
  if (auto* e = _effectPresenter.get())
    e->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdPositionY, isAnchoredRotationAxis, ease, vibrato, randomness);
}
void CinemaDirectorCameraPlayableApiController::PlayCameraShakeEffect(float duration, float x, float y, float z, bool isSuppress,
                                                                      float holdPositionY, bool isAnchoredRotationAxis,
                                                                      const engine::AnimationCurve& curve, int32_t vibrato,
                                                                      float randomness) {
  if (auto* e = _effectPresenter.get())
    e->PlayCameraShakeEffect(duration, x, y, z, isSuppress, holdPositionY, isAnchoredRotationAxis, curve, vibrato, randomness);
}
void CinemaDirectorCameraPlayableApiController::UpdateCameraPerlinNoise(const PerlinNoiseParam& posParam,
                                                                        const PerlinNoiseParam& rotParam, float blendIn,
                                                                        float blendOut, float duration, float time) {
  if (auto* e = _effectPresenter.get()) e->UpdateCameraPerlinNoise(posParam, rotParam, blendIn, blendOut, duration, time);
}
void CinemaDirectorCameraPlayableApiController::PlayCameraEffectForClip(InGameCameraEffectView::EffectType effectType) {
  if (auto* e = _effectPresenter.get()) e->PlayCameraEffectForClip(effectType);
}
void CinemaDirectorCameraPlayableApiController::ResetCameraEffectPosition() {
  if (auto* e = _effectPresenter.get()) e->ResetCameraEffectPosition();
}
void CinemaDirectorCameraPlayableApiController::ResetCameraShakeEffectPosition() {
  if (auto* e = _effectPresenter.get()) e->ResetCameraShakeEffectPosition();
}
void CinemaDirectorCameraPlayableApiController::ResetCameraPerlinNoiseEffectPosAndRot() {
  if (auto* e = _effectPresenter.get()) e->ResetCameraPerlinNoiseEffectPosAndRot();
}

void CinemaDirectorCameraPlayableApiController::PlaySkillCutinCameraWork(Character3dBasePresenter* character3d,
                                                                         std::function<void()> onFinish) {
  // The list is empty until Initialize has reached its last step. `onFinish` is still called, so a
  // sequence that waits for the cut-in can go on.
  if (_skillCutinCameraWorkPlayers.empty()) {
    Zel::Common::ActionExtensions::SafeCall(onFinish);
    return;
  }
  const int32_t draw = engine::Random::Range(0, std::numeric_limits<int32_t>::max());
  // The draw is never negative, so the remainder is a valid index. With two entries a draw of 7
  // gives 7 % 2 = 1, the type 2 player.
  CutinCameraWorkPlayer* player = _skillCutinCameraWorkPlayers[draw % _skillCutinCameraWorkPlayers.size()].get();
  // An empty entry still takes its share of the draws: with only type 1 set, about half of the
  // requests end here without a cut-in.
  if (!player) {
    Zel::Common::ActionExtensions::SafeCall(onFinish);
    return;
  }
  // The main camera is off for the length of the cut-in. It is switched off only after a player
  // has been found, so the early exits above leave it untouched.
  SetCameraEnebled(false);
  // The cut-in may outlast this controller, so the callback holds a Ref and tests it again instead
  // of using `this`.
  engine::Ref<CinemaDirectorCameraPlayableApiController> self(this);
  player->Play(character3d, [self, onFinish] {
    // The camera is enabled before `onFinish` runs, so `onFinish` can switch or disable it and
    // have the last word. It is turned on even if it was off before the cut-in.
    if (auto* s = self.get()) s->SetCameraEnebled(true);
    Zel::Common::ActionExtensions::SafeCall(onFinish);
  });
}

// Points the references of a cloned controller at the clone's own objects. A new Ref field to an
// object inside the cloned hierarchy needs a line here too, or the copy would keep using the
// source's object.
void CinemaDirectorCameraPlayableApiController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(InGameCommonCameraPresenter);
  map.Remap(OverdriveCameraPresenter);
  map.Remap(_mainCamera);
  map.Remap(_cameraAnimtor);
  map.Remap(_effectPresenter);
  map.Remap(_effectRoot);
  map.Remap(_shakeEffectRoot);
  map.Remap(_perlinNoiseEffectRoot);
  for (auto& p : _skillCutinCameraWorkPlayers) map.Remap(p);
}

// --- effects

void CinemaDirectorEffectController::Initialize(engine::Transform* effectRoot) {
  _effectRoot = effectRoot;
  _playingEffect.clear();
  _fiedEffectShaderControllers.clear();
  _playerEffectShaderControllers.clear();
  _enemyEffectShaderControllers.clear();
}

engine::Steps CinemaDirectorEffectController::CreateEffectEnumerator(EffectType effectType, int32_t id, int32_t variation,
                                                                     ParticleSystemSimulationSpace simulationSpace,
                                                                     Spawner spawner,
                                                                     std::function<void(engine::GameObject*)> callback) {
  // `placed` is false here, so a loaded effect's shader controller goes to the field list whatever
  // `spawner` says.
  return Create(effectType, id, variation, simulationSpace, spawner, false, nullptr, std::move(callback));
}

engine::Steps CinemaDirectorEffectController::CreateEffectEnumerator(EffectType effectType, int32_t id, int32_t variation,
                                                                     ParticleSystemSimulationSpace simulationSpace,
                                                                     Spawner spawner, engine::Transform* initTransform,
                                                                     std::function<void(engine::GameObject*)> callback) {
  // `placed` is true even when `initTransform` is null. The spawner then still picks the list, and
  // a loaded effect keeps the pose it was instantiated with.
  return Create(effectType, id, variation, simulationSpace, spawner, true, initTransform, std::move(callback));
}

// Does the work for both public forms. The parameters are taken by value, and the transform as a
// Ref, because loading can take many frames and the caller's arguments may be gone by then.
engine::Steps CinemaDirectorEffectController::Create(EffectType effectType, int32_t id, int32_t variation,
                                                     ParticleSystemSimulationSpace simulationSpace, Spawner spawner, bool placed,
                                                     engine::Ref<engine::Transform> initTransform,
                                                     std::function<void(engine::GameObject*)> callback) {
  const std::string key = Character3dEffectNameTable::GetEffectAssetKey(effectType, id, variation);
  engine::GameObject* effect = nullptr;
  EffectPoolManager* pool = EffectPoolManager::Instance();
  // The pool is asked only when it exists and the key is not empty; otherwise, or when the pool
  // has none to give, the effect is loaded.
  if (engine::GameObject* pooled = pool && !key.empty() ? pool->GetEffectInstance(key) : nullptr) {
    pooled->transform()->SetParent(_effectRoot.get(), true);
    auto* shader = pooled->AddComponent<EffectShaderController>();
    shader->Spawner = spawner;
    shader->Initialize();
    effect = pooled;
  } else {
    // The flag and the result are shared with the load callback, which may fire after this
    // sequence has been dropped and its locals are gone. If the callback fires at once, the wait
    // loop below ends without using a frame.
    auto done = std::make_shared<bool>(false);
    auto asset = std::make_shared<engine::Ref<engine::GameObject>>();
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [done, asset](engine::GameObject* a) {
      *asset = a;
      *done = true;
    });
    while (!*done) co_yield engine::NextFrame{};
    // A failed load still calls `callback`, with null, so a caller that waits for its answer is
    // not left hanging.
    if (!asset->get()) {
      Zel::Common::DebugLog::LogError(Zel::Common::StringFormatUtility::Fmt(kMissingEffectFormat, {key}));
      Zel::Common::ActionExtensions::SafeCall(callback, static_cast<engine::GameObject*>(nullptr));
      co_return;
    }
    effect = engine::Instantiate(asset->get(), _effectRoot.get());
    // The transform is tested after the load, since it may have been destroyed while waiting.
    if (placed && initTransform)
      effect->transform()->SetPositionAndRotation(initTransform->position(), initTransform->rotation());
    auto* shader = effect->AddComponent<EffectShaderController>();
    // The spawner is set before Initialize so that the controller already has it during its
    // set-up.
    shader->Spawner = spawner;
    shader->Initialize();
    // EffectAllDelete works from this list, so an effect has to be entered here to be destroyed
    // with the others.
    _playingEffect.emplace_back(effect);
    // The field list is the default and only a placed effect can change it. A placed Enemy effect
    // goes to the enemy list, an unplaced Enemy effect to the field list.
    ShaderControllers* list = &_fiedEffectShaderControllers;
    if (placed) {
      switch (spawner) {
        case Spawner::Field: list = &_fiedEffectShaderControllers; break;
        case Spawner::Player: list = &_playerEffectShaderControllers; break;
        case Spawner::Enemy: list = &_enemyEffectShaderControllers; break;
        // Any other spawner gets no shader list, but its effect is already in `_playingEffect` and
        // is still deleted with the rest.
        default: list = nullptr;
      }
    }
    if (list) list->emplace_back(shader);
  }
  // Applied to pooled and loaded effects alike, before the callback, so the receiver gets the
  // effect with the requested simulation space.
  ParticleUtility::ChangeParticleSystemSimulationSpace(effect, simulationSpace);
  Zel::Common::ActionExtensions::SafeCall(callback, effect);
}

// Builds on the form without a transform, then sets the pose, scale and animation itself before
// handing the effect on. A loaded effect's shader controller therefore lands in the field list,
// even when a parent is given.
engine::Steps CinemaDirectorEffectController::CreateEffectEnumerator(FieldEffectParam param,
                                                                     ParticleSystemSimulationSpace simulationSpace,
                                                                     Spawner spawner,
                                                                     std::shared_ptr<engine::AnimationClip> animationClip,
                                                                     std::function<void(engine::GameObject*)> callback,
                                                                     engine::Transform* parent) {
  // The inner callback writes to a shared holder, so it does not depend on this sequence's locals.
  // The holder stays null when the effect cannot be loaded.
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Ref<engine::Transform> parentRef(parent);
  const bool hasParent = parent != nullptr;
  engine::Steps create = CreateEffectEnumerator(param.EffectType, param.Id, param.Variation, simulationSpace, spawner,
                                                [made](engine::GameObject* e) { *made = e; });
  co_yield create;
  engine::GameObject* effect = made->get();
  if (effect) {
    engine::Transform* t = effect->transform();
    // The parent is tested after the wait. If it was destroyed meanwhile, the same record values
    // are used as world values. With EffectPosition (0,1,0) and an unrotated, unscaled parent at
    // (5,0,0), the effect stands at (5,1,0); without the parent it stands at (0,1,0).
    if (hasParent && parentRef) {
      t->SetParent(parentRef.get(), false);
      t->SetLocalPosition(param.EffectPosition);
      t->SetLocalRotation(engine::Quaternion::Euler(param.EffectRotate));
    } else {
      t->SetPositionAndRotation(param.EffectPosition, engine::Quaternion::Euler(param.EffectRotate));
    }
    t->SetLocalScale(param.EffectScale);
    // The controller is given the record's scale as its default too, so that it matches the scale
    // just set on the transform.
    if (auto* controller = effect->GetComponent<EffectController>()) controller->SetDefaultScale(param.EffectScale);
    // Without a clip the effect's own animation is left alone.
    if (animationClip) EffectAnimationUtility::SetAnimation(effect, animationClip);
  }
  // Called in either case; `effect` is null when nothing was made.
  Zel::Common::ActionExtensions::SafeCall(callback, effect);
}

// Destroys the object whether or not it is listed. Its shader controller entry stays behind as a
// dead reference until EffectAllDelete sweeps the lists, so readers of those lists must test each
// Ref.
void CinemaDirectorEffectController::EffectDelete(engine::GameObject* effectObj) {
  if (!effectObj) return;
  _playingEffect.erase(std::remove_if(_playingEffect.begin(), _playingEffect.end(),
                                      [effectObj](const engine::Ref<engine::GameObject>& e) { return e.get() == effectObj; }),
                       _playingEffect.end());
  engine::Object::Destroy(effectObj);
}

void CinemaDirectorEffectController::EffectAllDelete() {
  // The destroyed objects are remembered because a Ref to one of their controllers may still
  // resolve right after Destroy; testing for null alone could then miss it.
  std::vector<engine::GameObject*> gone;
  for (auto& e : _playingEffect)
    if (engine::GameObject* obj = e.get()) {
      gone.push_back(obj);
      engine::Object::Destroy(obj);
    }
  _playingEffect.clear();
  // The lists drop the controllers of the effects destroyed now and of those already gone.
  auto dropped = [&gone](const engine::Ref<EffectShaderController>& s) {
    EffectShaderController* c = s.get();
    // The null test has to come first, since the search reads the controller's object. A live
    // controller whose effect is not in `gone` stays listed.
    return !c || std::find(gone.begin(), gone.end(), c->gameObject()) != gone.end();
  };
  for (ShaderControllers* list : {&_fiedEffectShaderControllers, &_playerEffectShaderControllers, &_enemyEffectShaderControllers})
    list->erase(std::remove_if(list->begin(), list->end(), dropped), list->end());
}

// --- fade

namespace {
std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", s);
  return buf;
}
}  // namespace

// The view does the work; the tween forms use the tweening library's default ease.

void InGameFaderView::Initialize() {
  if (canvasGroup) {
    canvasGroup->SetAlpha(0);
    canvasGroup->SetBlocksRaycasts(false);
  }
  if (image) image->gameObject()->SetActive(false);
}

// Here true means covered: image on, alpha 1, touches blocked. Mind the contrast with
// FadeInEnumerator, which ends with the screen open.
void InGameFaderView::FadeImmediate(bool isFadeIn) {
  if (image) image->gameObject()->SetActive(isFadeIn);
  if (canvasGroup) {
    canvasGroup->SetAlpha(isFadeIn ? 1.0f : 0.0f);
    canvasGroup->SetBlocksRaycasts(isFadeIn);
  }
}

// Shows the image and blocks touches before the alpha rises, so no touch gets through while the
// curtain is closing. The alpha is left for the caller to drive.
void InGameFaderView::BeginClose() {
  if (image) image->gameObject()->SetActive(true);
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
}
// Called last when opening, so touches stay blocked until the curtain is fully open.
void InGameFaderView::EndOpen() {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
  if (image) image->gameObject()->SetActive(false);
}

namespace {
// Turns a tween into a sequence that ends when the tween completes, so a fade can wait for it like
// for any other step.
engine::Steps FaderWaitTween(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}
}  // namespace

engine::Steps InGameFaderView::FadeOutEnumerator(float duration) {
  BeginClose();
  // Without a canvas group there is no alpha to animate; the image is already on, so the screen
  // counts as closed at once.
  if (!canvasGroup) co_return;
  engine::Steps tween = FaderWaitTween(engine::tween::Fade(canvasGroup.get(), 1, duration).SetEase(engine::tween::kDefaultEase));
  co_yield tween;
}

engine::Steps InGameFaderView::FadeInEnumerator(float duration) {
  if (canvasGroup) {
    engine::Steps tween =
        FaderWaitTween(engine::tween::Fade(canvasGroup.get(), 0, duration).SetEase(engine::tween::kDefaultEase));
    co_yield tween;
  }
  // Outside the test above on purpose: without a canvas group the curtain has no fade to wait for,
  // but the image must still be switched off.
  EndOpen();
}

// For a duration of 1 and frames of 0.25 s the alpha follows value(0), value(0.25), value(0.5) and
// value(0.75), then value(1) after the loop. A duration of 0 skips the loop, so nothing is divided
// by zero and the end value is set at once.
engine::Steps InGameFaderView::CloseAlong(float duration, std::function<float(float)> value) {
  BeginClose();
  // The first frame shows the value at 0; the value at exactly 1 is the loop's end, not a step.
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    if (canvasGroup) canvasGroup->SetAlpha(value(elapsed / duration));
    co_yield engine::NextFrame{};
  }
  // The last alpha is whatever `value` gives at 1: a curve that ends at 0.8 leaves the curtain at
  // 0.8.
  if (canvasGroup) canvasGroup->SetAlpha(value(1));
}

// The mirror of CloseAlong: a value of 0.25 gives alpha 0.75. With a value of 0 at the start the
// first frame is fully opaque, even if the curtain was only partly closed before.
engine::Steps InGameFaderView::OpenAlong(float duration, std::function<float(float)> value) {
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
    if (canvasGroup) canvasGroup->SetAlpha(1 - value(elapsed / duration));
    co_yield engine::NextFrame{};
  }
  // An open curtain is transparent, whatever value the easing's last step left: otherwise
  // `IsShowing` would call the open screen covered.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  EndOpen();
}

engine::Steps InGameFaderView::FadeOutEnumerator(float duration, Zel::Common::PresetEase ease) {
  // A preset runs from 0 to 1 and ends at 1.
  return CloseAlong(duration, [ease](float t) { return t >= 1 ? 1.0f : Zel::Common::EasingFunctions::CalculateEase(ease, t).x; });
}
engine::Steps InGameFaderView::FadeOutEnumerator(float duration, std::shared_ptr<engine::AnimationCurve> curve) {
  // The lambda shares ownership of the curve, which keeps it alive for the whole fade. A null
  // curve gives 1, so the screen is covered from the first frame.
  return CloseAlong(duration, [curve](float t) { return curve ? curve->Evaluate(t) : 1.0f; });
}
engine::Steps InGameFaderView::FadeInEnumerator(float duration, Zel::Common::PresetEase ease) {
  return OpenAlong(duration, [ease](float t) { return Zel::Common::EasingFunctions::CalculateEase(ease, t).x; });
}
engine::Steps InGameFaderView::FadeInEnumerator(float duration, std::shared_ptr<engine::AnimationCurve> curve) {
  // A null curve gives 0 here, so the curtain stays opaque for the whole duration and then opens
  // in one step.
  return OpenAlong(duration, [curve](float t) { return curve ? curve->Evaluate(t) : 0.0f; });
}

void InGameFaderView::SetColor(const engine::Color& color) {
  if (image) image->SetColor(color);
}
void InGameFaderView::SetBlockRaycast(bool block) {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(block);
}
// Judged by alpha alone. A closing curtain whose alpha is still 0 already blocks touches but does
// not count as showing.
bool InGameFaderView::IsShowing() const { return canvasGroup && canvasGroup->alpha() > 0; }

void InGameFaderPresenter::Initialize() {
  if (view) view->Initialize();
  model_ = std::make_shared<InGameFaderModel>();
}

void InGameFaderPresenter::SetColor(const engine::Color& color) {
  // The colour is kept on the presenter even when there is no view to show it.
  Color = color;
  if (view) view->SetColor(color);
}

engine::Steps InGameFaderPresenter::OnSelf(engine::Steps steps) {
  engine::Coroutine run = StartCoroutine(std::move(steps));
  co_yield run;
}

engine::Steps InGameFaderPresenter::FadeOutEnumerator(float fadeTime, std::optional<int32_t> ease) {
  // This is a plain function that returns a sequence, so the entry is written at the call, even if
  // the sequence is never run or there is no view.
  Calls.push_back("FadeOut(" + Seconds(fadeTime) + (ease ? ",ease=" + std::to_string(*ease) : std::string()) + ")");
  if (!view) return engine::Steps::Empty();
  // An absent `ease` picks the view's tween form. A given one is turned back into a PresetEase and
  // picks the frame-by-frame form.
  return OnSelf(ease ? view->FadeOutEnumerator(fadeTime, static_cast<Zel::Common::PresetEase>(*ease))
                     : view->FadeOutEnumerator(fadeTime));
}
engine::Steps InGameFaderPresenter::FadeOutEnumerator(float fadeTime, std::shared_ptr<engine::AnimationCurve> curve) {
  Calls.push_back("FadeOut(" + Seconds(fadeTime) + ",curve)");
  return view ? OnSelf(view->FadeOutEnumerator(fadeTime, std::move(curve))) : engine::Steps::Empty();
}
engine::Steps InGameFaderPresenter::FadeInEnumerator(float fadeTime, std::optional<int32_t> ease) {
  Calls.push_back("FadeIn(" + Seconds(fadeTime) + (ease ? ",ease=" + std::to_string(*ease) : std::string()) + ")");
  if (!view) return engine::Steps::Empty();
  return OnSelf(ease ? view->FadeInEnumerator(fadeTime, static_cast<Zel::Common::PresetEase>(*ease))
                     : view->FadeInEnumerator(fadeTime));
}
engine::Steps InGameFaderPresenter::FadeInEnumerator(float fadeTime, std::shared_ptr<engine::AnimationCurve> curve) {
  Calls.push_back("FadeIn(" + Seconds(fadeTime) + ",curve)");
  return view ? OnSelf(view->FadeInEnumerator(fadeTime, std::move(curve))) : engine::Steps::Empty();
}
void InGameFaderPresenter::FadeImmediate(bool isFadeIn) {
  Calls.push_back(isFadeIn ? "FadeImmediate(in)" : "FadeImmediate(out)");
  if (view) view->FadeImmediate(isFadeIn);
}

void CinemaDirectorFade::Initialize(InGameFaderPresenter* fadePresenter, engine::Canvas* inGameCanvas) {
  _fadePresenter = fadePresenter;
  // Taking over the battle canvas's camera and plane distance puts the fade canvas in the same
  // view at the same depth. If either canvas is missing, the fade canvas keeps its own settings.
  if (auto* canvas = _canvas.get(); canvas && inGameCanvas) {
    canvas->SetWorldCamera(inGameCanvas->worldCamera());
    canvas->SetPlaneDistance(inGameCanvas->planeDistance());
  }
  FadeInColor = engine::Color{0, 0, 0, 1};
  engine::Transform* root = _skipButtonRootTransform ? _skipButtonRootTransform.get() : transform();
  engine::GameObject* button = _skipButtonPrefab.empty() ? nullptr : engine::InstantiateTemplate(_skipButtonPrefab, root);
  // A missing template and a failed one both fall back to a plain button, so `_skipButtonView` is
  // set either way.
  if (!button) {
    button = engine::GameObject::Create("SkipButton", root);
    button->AddComponent<engine::Button>();
  }
  _skipButtonView = button;
  engine::Ref<CinemaDirectorFade> self(this);
  if (auto* b = button->GetComponentInChildren<engine::Button>(true)) {
    b->onClick.AddListener([self] {
      // The listener is looked up at click time, so it can be set or replaced after Initialize.
      // The Ref covers a button that outlives this component.
      if (auto* s = self.get()) Zel::Common::ActionExtensions::SafeCall(s->OnSkipButtonClickListener);
    });
  }
  // The button and its children take the fade canvas's layer, so that a camera which draws by
  // layer shows them together. Without a canvas this object's own layer is used.
  const int layer = _canvas ? _canvas->gameObject()->layer() : gameObject()->layer();
  Zel::Common::SceneObjectUtility::SetLayer(button, layer, true);
  // The button stays hidden until SetSkipButtonActive(true).
  button->SetActive(false);
}

// Keeps one fade in `_fadeCoroutine`: the earlier one is stopped before the new one takes its
// place. IsFading reports on this handle.
void CinemaDirectorFade::Run(engine::Steps steps) {
  if (_fadeCoroutine.IsRunning()) StopCoroutine(_fadeCoroutine);
  _fadeCoroutine = StartCoroutine(std::move(steps));
}

// Without a presenter the request is ignored and a running fade goes on. Any type other than
// FadeOut is treated as a fade in, and both directions use FadeInColor.
void CinemaDirectorFade::StartFade(DirectionEnum::FadeType fadeType, float fadeTime) {
  InGameFaderPresenter* fader = _fadePresenter.get();
  if (!fader) return;
  if (_fadeCoroutine.IsRunning()) StopCoroutine(_fadeCoroutine);
  fader->SetColor(FadeInColor);
  Run(fadeType == DirectionEnum::FadeType::FadeOut ? fader->FadeOutEnumerator(fadeTime) : fader->FadeInEnumerator(fadeTime));
}
void CinemaDirectorFade::StartFade(DirectionEnum::FadeType fadeType, float fadeTime, PresetEase ease) {
  InGameFaderPresenter* fader = _fadePresenter.get();
  if (!fader) return;
  if (_fadeCoroutine.IsRunning()) StopCoroutine(_fadeCoroutine);
  fader->SetColor(FadeInColor);
  // The presenter takes its easing as an optional integer, hence the cast; passing a value is what
  // selects the preset form.
  const auto e = static_cast<int32_t>(ease);
  Run(fadeType == DirectionEnum::FadeType::FadeOut ? fader->FadeOutEnumerator(fadeTime, e)
                                                   : fader->FadeInEnumerator(fadeTime, e));
}
void CinemaDirectorFade::StartFade(DirectionEnum::FadeType fadeType, float fadeTime, const engine::AnimationCurve& curve) {
  InGameFaderPresenter* fader = _fadePresenter.get();
  if (!fader) return;
  if (_fadeCoroutine.IsRunning()) StopCoroutine(_fadeCoroutine);
  fader->SetColor(FadeInColor);
  // The fade runs on after this call returns, while `curve` is only the caller's reference, so the
  // sequence gets its own copy.
  auto own = std::make_shared<engine::AnimationCurve>(curve);
  Run(fadeType == DirectionEnum::FadeType::FadeOut ? fader->FadeOutEnumerator(fadeTime, own)
                                                   : fader->FadeInEnumerator(fadeTime, own));
}

void CinemaDirectorFade::FadeImmediate(bool isFadeIn, const engine::Color& color) {
  if (auto* fader = _fadePresenter.get()) {
    // This colour goes to the presenter only. FadeInColor is unchanged, so the next StartFade goes
    // back to it.
    fader->SetColor(color);
    fader->FadeImmediate(isFadeIn);
  }
}

void CinemaDirectorFade::SetSkipButtonActive(bool isActive) {
  if (auto* b = _skipButtonView.get()) b->SetActive(isActive);
}

// --- last kill

void LastKillEffectView::Initialize() {
  if (auto* player = _clipPlayer.get()) {
    player->Initialize(_animator.get());
    // The player may call back after the view is gone, so the listener tests a Ref instead of
    // holding `this`.
    engine::Ref<LastKillEffectView> self(this);
    player->OnEndAnimationListener = [self](AnimationClipRef clip) {
      if (auto* v = self.get()) v->OnEndAnimation(clip);
    };
  }
}

// Setting the flag is what releases the loop in Play. The clip is not compared, so the end of any
// clip on this player counts.
void LastKillEffectView::OnEndAnimation(const std::shared_ptr<engine::AnimationClip>&) {
  _isEndClipAnimation = true;
  if (auto* player = _clipPlayer.get()) player->Stop();
}

engine::Steps LastKillEffectView::Play(bool isBossWave) {
  // Cleared before the clip starts; done afterwards, it could wipe out an end reported straight
  // away and the loop would not finish.
  _isEndClipAnimation = false;
  // Read before the loop changes it, so the speed in force at the start comes back: a game at 2
  // drops to the default 0.2 and returns to 2.
  _originTimeScale = engine::Time::timeScale();
  auto clip = isBossWave ? _bossTimeScaleClip : _normalTimeScaleClip;
  if (auto* player = _clipPlayer.get(); player && clip)
    player->Play(clip, std::nullopt);
  else
    _isEndClipAnimation = true;  // nothing to play: nothing to hold the game for
  // Held from the clip's first frame until its end.
  while (!_isEndClipAnimation) {
    // Written again each frame, so a change made elsewhere lasts at most until this loop's next
    // step.
    engine::Time::SetTimeScale(_finishTimeScaleValue);
    co_yield engine::NextFrame{};
  }
  engine::Time::SetTimeScale(_originTimeScale);
}

void LastKillEffectPresenter::Initialize() {
  Calls.push_back("Initialize");
  if (auto* v = _view.get()) v->Initialize();
}

engine::Steps LastKillEffectPresenter::Play(bool isBossWave) {
  Calls.push_back(isBossWave ? "Play(boss)" : "Play");
  // The request is already logged above. A second play must not start, because it would read the
  // slowed time scale as the one to restore.
  if (_playTask.IsRunning() || !_view) co_return;
  engine::Coroutine own = StartCoroutine(_view->Play(isBossWave));
  // Stored before the first wait, so IsPlaying and a second Play see this run while it is going
  // on.
  _playTask = own;
  while (own.IsRunning()) co_yield engine::NextFrame{};
  _playTask = {};
}

void LastKillEffectPresenter::RegisterTemplate() {
  // Makes repeated calls harmless: a template already registered at this path is kept.
  if (engine::Templates::Has(TemplatePath)) return;
  // The function builds a fresh object, with its own view and clips, each time it runs.
  engine::Templates::Register(TemplatePath, [] {
    auto* go = engine::GameObject::CreateUI("LastKillEffect");
    auto* view = go->AddComponent<LastKillEffectView>();
    view->_animator = go->AddComponent<engine::Animator>();
    view->_clipPlayer = go->AddComponent<PlayableApiControllerBase>();
    auto* white = engine::GameObject::CreateUI("_whiteOutImage", go->transform());
    view->_whiteOutImage = white->AddComponent<engine::Image>();
    // White but fully transparent, so a new effect does not cover the screen.
    view->_whiteOutImage->SetColor({1, 1, 1, 0});
    view->_normalTimeScaleClip = std::make_shared<engine::AnimationClip>("LastKillNormal");
    // These clips are given only a name and a length here. The length is what counts for the view,
    // since it holds the slow-down until the clip's end is reported.
    view->_normalTimeScaleClip->SetLength(NormalClipSeconds);
    view->_bossTimeScaleClip = std::make_shared<engine::AnimationClip>("LastKillBoss");
    view->_bossTimeScaleClip->SetLength(BossClipSeconds);
    go->AddComponent<LastKillEffectPresenter>()->_view = view;
    return go;
  });
}

void RegisterCinemaDirectorCompanionTypes() {}

}  // namespace Ludra
