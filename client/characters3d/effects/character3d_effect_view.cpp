/*
 * Plays and tracks the effects of one character, from asset key to running instance. Play requests
 * enter through the presenter, which starts the view's sequences as coroutines. A sequence builds
 * a key, loads through LoadEffectAsset, waits frame by frame for the result and then starts the
 * instance's controller. Keyed and charge effects are wrapped in a PlayingEffectStatus and listed,
 * and LateUpdate walks those lists to hold rotation locks; hit effects are started and not listed.
 * The built-in particle methods work on what Initialize collected under the model root, so it has
 * to run before them.
 */
#include "client/characters3d/effects/character3d_effect_view.h"

#include <cstring>

#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/core/util/string_format.h"
#include "client/resources/manager/resource_load_utility.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::SceneObjectUtility;
using Zel::Common::StringFormatUtility;
using Zel::ResourceControl::ResourceLoadUtility;

// ---- PlayingEffectStatus --------------------------------------------------------------------

PlayingEffectStatus::PlayingEffectStatus(engine::GameObject* effectObj, bool isRotateLock, const engine::Vector3& positionOffset,
                                         const engine::Vector3& rotateOffset, const engine::Vector3& scaleOffset)
    : EffectObj(effectObj), IsRotateLock(isRotateLock), EffectPositionOffset(positionOffset), EffectRotateOffset(rotateOffset),
      EffectScaleOffset(scaleOffset) {
  // The recorded rotation is in world space and the scale is local, both as they are at this
  // moment. The object therefore has to be parented already and AddOffset must not have run yet,
  // or the offsets would become part of the values that later calls start from.
  if (effectObj) {
    _restoreEffectRotation = effectObj->transform()->rotation();
    _restoreEffectScale = effectObj->transform()->localScale();
  }
}

// Position and rotation are added to what the transform holds now, so a second call moves and
// turns the effect further. The scale is worked out from the recorded one and does not build up: a
// recorded scale of 2 with an offset of 1.5 gives 3 however often this runs.
void PlayingEffectStatus::AddOffset() {
  engine::GameObject* obj = EffectObj.get();
  if (!obj) return;
  engine::Transform* t = obj->transform();
  t->SetPosition(t->position() + EffectPositionOffset);
  t->SetEulerAngles(t->eulerAngles() + EffectRotateOffset);
  t->SetLocalScale(engine::Vector3::Scale(_restoreEffectScale, EffectScaleOffset));
}

// For a parented effect everything is expressed in the parent's space. Local position zero is the
// parent's origin, and a position offset is meant along world axes, so it is turned and scaled
// into that space: under an unrotated parent of scale 2, an offset of (0, 1, 0) becomes (0, 0.5,
// 0).
void PlayingEffectStatus::RestoreInitRotate() {
  engine::GameObject* obj = EffectObj.get();
  if (!obj) return;
  engine::Transform* t = obj->transform();
  engine::Transform* parent = t->parent();
  if (!parent) {
    t->SetRotation(_restoreEffectRotation);
    AddOffset();
    return;
  }
  // Runs for every locked effect every frame, so the result (the parent's origin moved by the
  // position offset, the first world rotation turned by the rotate offset, the offset scale) goes
  // straight into the parent's space, and only what changed is worked out again: the parent's
  // world rotation is cached by the parent until it or an ancestor turns (a skeleton that only
  // moves leaves it), the local rotation is redone only when that rotation or the locked one
  // differs from the last time, and values the effect already holds are not set again, so a lock
  // with nothing moved marks nothing stale. The matrix walk is needed only for a position offset.
  const engine::Vector3 localPosition = EffectPositionOffset == engine::Vector3::zero()
                                            ? engine::Vector3::zero()
                                            : parent->worldToLocalMatrix().MultiplyVector(EffectPositionOffset);
  // Set when the locked world rotation is rebuilt, because the cached local rotation was derived
  // from the old one and must be redone even if the parent has not turned.
  bool lockedChanged = false;
  if (!_lockedRotationValid || _lockedRotationFrom != _restoreEffectRotation || _lockedRotationOffset != EffectRotateOffset) {
    // The offset is added angle by angle, as AddOffset does, and not multiplied on as a
    // quaternion. A first rotation of (0, 30, 0) with an offset of (0, 90, 0) is locked at (0,
    // 120, 0).
    _lockedRotation = engine::Quaternion::Euler(_restoreEffectRotation.eulerAngles() + EffectRotateOffset);
    _lockedRotationFrom = _restoreEffectRotation;
    _lockedRotationOffset = EffectRotateOffset;
    _lockedRotationValid = true;
    lockedChanged = true;
  }
  const engine::Quaternion parentRotation = parent->rotation();
  // The bytes are compared, so any change in the parent's rotation, however small, leads to a new
  // local rotation.
  if (lockedChanged || !_lockedLocalRotationValid ||
      std::memcmp(&parentRotation, &_lockedParentRotation, sizeof parentRotation) != 0) {
    // Parent rotation times local rotation must give the locked one, hence the inverse on the
    // left. With the parent at a yaw of 90 degrees and a lock at 120, the local yaw is 30; when
    // the parent turns to 100, it becomes 20.
    _lockedLocalRotation = engine::Quaternion::Inverse(parentRotation) * _lockedRotation;
    _lockedParentRotation = parentRotation;
    _lockedLocalRotationValid = true;
  }
  t->SetLocalPlacement(localPosition, _lockedLocalRotation, engine::Vector3::Scale(_restoreEffectScale, EffectScaleOffset));
}

// ---- ParticleShaderProperty -----------------------------------------------------------------

ParticleShaderProperty::ParticleShaderProperty(engine::Renderer* renderer) : _renderer(renderer) {
  // The speeds are read once from the material, not from the renderer's property block.
  // PauseBuildInParticle writes its zeros to the block only, so these values stay available for
  // PlayBuiltInParticle to restore. Without a material both switches stay false and the scroll
  // code passes this renderer over.
  std::shared_ptr<engine::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
  if (!m) return;
  _hasUVScroll = m->HasProperty(kUVScroll);
  _hasUVScroll4DistTex = m->HasProperty(kUVScroll4DistTex);
  if (_hasUVScroll) {
    _uVScrollSpeedU = m->GetFloat(kUVScrollSpeedU);
    _uVScrollSpeedV = m->GetFloat(kUVScrollSpeedV);
  }
  if (_hasUVScroll4DistTex) {
    _uVScrollSpeedU4DistTex = m->GetFloat(kUVScrollSpeedU4DistTex);
    _uVScrollSpeedV4DistTex = m->GetFloat(kUVScrollSpeedV4DistTex);
  }
}

// ---- Character3dEffectView ------------------------------------------------------------------

void Character3dEffectView::Initialize(const Character3dEffectParts& parts) {
  // Kept for later, since AttachPoint and PartsLayer ask these parts again for each load. The
  // clears below only empty the lists; they destroy no effect object.
  _character3dParts = parts;
  _playingEffectStatusList.clear();
  _chargeEffectInfos.clear();
  _effectShaderControllers.clear();
  _builtInParticles.clear();
  _builtInParticleRenderers.clear();
  _particlePropertyMap.clear();
  _materialPropertyBlock = engine::MaterialPropertyBlock();
  _particleMaterialPropertyBlock = engine::MaterialPropertyBlock();
  engine::Transform* root = parts.Root.get();
  if (!root) return;
  for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    _builtInParticles.emplace_back(p);
    // A system without a renderer is still listed as a particle but gets no property entry, which
    // is why the play and pause loops have to cope with a failed lookup.
    if (auto* r = p->GetComponent<engine::ParticleSystemRenderer>()) {
      _builtInParticleRenderers.emplace_back(r);
      _particlePropertyMap.emplace(p, ParticleShaderProperty(r));
    }
  }
}

// Null both when no lookup function was supplied and when the model lacks the point.
engine::Transform* Character3dEffectView::AttachPoint(EmissionPoint point) const {
  return _character3dParts.GetParts ? _character3dParts.GetParts(point) : nullptr;
}

// Effects take the layer of the parts object, or the view's own layer while there is no parts
// object.
int Character3dEffectView::PartsLayer() const {
  engine::GameObject* parts = _character3dParts.PartsObject.get();
  return parts ? parts->layer() : gameObject()->layer();
}

// A pooled instance is handed over inside this call, while a loaded one may arrive frames later.
// Callers must therefore have their shared state and counters ready before calling, and their wait
// loop ends without yielding when the pool had the effect.
void Character3dEffectView::LoadEffectAsset(const std::string& key, engine::Transform* parent,
                                            std::function<void(engine::GameObject*, engine::Vector3)> onLoaded) {
  const int layer = PartsLayer();
  EffectPoolManager* pool = EffectPoolManager::Instance();
  if (engine::GameObject* pooled = pool ? pool->GetEffectInstance(key) : nullptr) {
    // The root's layer stands for the whole instance, so the walk through the children is skipped
    // when it already matches.
    if (pooled->layer() != layer) SceneObjectUtility::SetLayer(pooled, layer, true);
    // Read before reparenting, because the world scale afterwards would include the new parent: an
    // unparented instance of scale 1 would report 2 under a parent of scale 2.
    engine::Vector3 scale = pooled->transform()->lossyScale();
    pooled->transform()->SetParent(parent, false);
    onLoaded(pooled, scale);
    return;
  }
  // The attach point can be destroyed while the asset loads; the reference then yields null where
  // a raw pointer would dangle.
  engine::Ref<engine::Transform> parentRef(parent);
  ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [key, parentRef, layer, onLoaded](engine::GameObject* asset) {
    if (!asset) {
      DebugLog::LogError(StringFormatUtility::Fmt(kMissingEffectFormat, {key}));
      onLoaded(nullptr, engine::Vector3::one());
      return;
    }
    engine::Vector3 scale = asset->transform()->lossyScale();
    engine::GameObject* instance = engine::Instantiate(asset, parentRef.get());
    SceneObjectUtility::SetLayer(instance, layer, true);
    onLoaded(instance, scale);
  });
}

void Character3dEffectView::ListShaderController(engine::GameObject* effect, Ludra::Spawner spawner, bool keyedEffect) {
  // There are three cases: a newly added controller gets the spawner and is initialised, a keyed
  // effect's own controller gets the same treatment, and a charge effect's own controller is left
  // exactly as the asset set it up.
  auto* shader = effect->GetComponent<EffectShaderController>();
  if (!shader) {
    shader = effect->AddComponent<EffectShaderController>();
    shader->Spawner = spawner;
    shader->Initialize();
  } else if (keyedEffect) {
    // A keyed effect's controller, new or the asset's own, is its caller's.
    shader->Spawner = spawner;
    shader->Initialize();
  }
  // Entries stay until the next Initialize, so whoever reads this list must expect references
  // whose controller is already gone.
  _effectShaderControllers.emplace_back(shader);
}

engine::Steps Character3dEffectView::CreateEffectEnumerator(EffectType type, int32_t id, int32_t variation,
                                                            engine::Transform* parent, EffectControllerCallback onEnd) {
  std::string key = Character3dEffectNameTable::GetEffectAssetKey(type, id, variation);
  // Shared between the sequence and the load callback. The callback owns a share too, so it can
  // still write here if the sequence has been dropped before the load ends.
  struct Loaded {
    bool done = false;
    engine::Ref<engine::GameObject> instance;
    engine::Vector3 scale = engine::Vector3::one();
  };
  auto loaded = std::make_shared<Loaded>();
  LoadEffectAsset(key, parent, [loaded](engine::GameObject* instance, engine::Vector3 scale) {
    loaded->instance = instance;
    loaded->scale = scale;
    loaded->done = true;
  });
  while (!loaded->done) co_yield engine::NextFrame{};
  Ludra::EffectController* controller = loaded->instance ? loaded->instance->GetComponent<Ludra::EffectController>() : nullptr;
  if (!controller) {
    if (loaded->instance) DebugLog::LogError(StringFormatUtility::Fmt(kMissingControllerFormat, {id, variation}));
    Zel::Common::ActionExtensions::SafeCall(onEnd, static_cast<Ludra::EffectController*>(nullptr));
    co_return;
  }
  // The controller gets the scale of the effect's source, measured before parenting; starting the
  // effect is left to the receiver of the callback.
  controller->SetDefaultScale(loaded->scale);
  Zel::Common::ActionExtensions::SafeCall(onEnd, controller);
}

engine::Steps Character3dEffectView::CreateEffectEnumerator(Character3dEffectKey key, engine::Transform* parent,
                                                            EffectControllerCallback onEnd) {
  // Not a coroutine itself: it returns the sequence of the other overload, which takes the key's
  // fields by value and so does not depend on this call's parameters.
  return CreateEffectEnumerator(key.Type, key.Id, key.Variation, parent, std::move(onEnd));
}

engine::Steps Character3dEffectView::PlayEmissionEffectEnumerator(EffectType type, int32_t id, int32_t variation,
                                                                  EmissionPoint point,
                                                                  Character3dEffectSetting::EffectOption option) {
  // This pointer is used only before the first wait; LoadEffectAsset keeps its own reference for
  // the time after it.
  engine::Transform* attach = AttachPoint(point);
  if (!attach) co_return;
  std::string key = Character3dEffectNameTable::GetEffectAssetKey(type, id, variation);
  struct Loaded {
    bool done = false;
    PlayingEffectStatusPtr status;
    engine::Vector3 effectScale = engine::Vector3::one();
  };
  auto loaded = std::make_shared<Loaded>();
  engine::Ref<Character3dEffectView> self(this);
  LoadEffectAsset(key, attach, [self, loaded, option](engine::GameObject* instance, engine::Vector3 scale) {
    // Set before the early return, so that a missing asset or a destroyed view also ends the wait
    // below.
    loaded->done = true;
    if (!instance || !self) return;
    // The controller's default scale includes the option's scale: a source scale of 2 with a scale
    // offset of 1.5 gives 3.
    loaded->effectScale = engine::Vector3::Scale(scale, option.EffectScaleOffset);
    // The status must be created before AddOffset, since its constructor records the rotation and
    // scale that the offsets and the rotation lock start from.
    auto status = std::make_shared<PlayingEffectStatus>(instance, option);
    self->ListShaderController(instance, option.Spawner, true);
    self->_playingEffectStatusList.push_back(status);
    status->AddOffset();
    loaded->status = status;
  });
  while (!loaded->done) co_yield engine::NextFrame{};
  PlayingEffectStatusPtr status = loaded->status;
  // The effect is already listed while this sequence waits for its next step, so DeleteAllEffect
  // may have destroyed the object in between.
  if (!status || !status->EffectObj) co_return;
  engine::GameObject* instance = status->EffectObj.get();
  if (option.AnimationClip) EffectAnimationUtility::SetAnimation(instance, option.AnimationClip);
  if (auto* controller = instance->GetComponent<Ludra::EffectController>()) {
    // StopAllEffect works through this reference; an effect without a controller stays listed but
    // is passed over there.
    status->EffectController = controller;
    controller->SetDefaultScale(loaded->effectScale);
    controller->PlayEffect(true);
  }
  ParticleUtility::ChangeParticleSystemSimulationSpace(instance, option.ParticleSystemSimulationSpace);
  // Called once the instance exists, whether or not it has a controller, and not at all when the
  // attach point or the asset is missing. The status it hands out is the handle DeleteEffect
  // takes.
  Zel::Common::ActionExtensions::SafeCall(option.Callback, status);
}

// A hit effect gets no status and no listed shader controller, so StopAllEffect and
// DeleteAllEffect do not reach it. Its rotation lock is passed to its own controller instead of
// being held by LateUpdate.
engine::Steps Character3dEffectView::PlayHitEffectEnumerator(int32_t attackTimelineNumber, bool isCritical, EmissionPoint point,
                                                             ParticleSystemSimulationSpace space,
                                                             std::optional<bool> isRotationLock) {
  engine::Transform* attach = AttachPoint(point);
  if (!attach) co_return;
  // Attack timeline number 7 gives the key "3d/effect/hit/prefab/eff_nor_hit_pre_007", or
  // "eff_cri_hit_pre_007" in the same folder for a critical hit.
  std::string key = Character3dEffectConst::FormatHit(
      isCritical ? Character3dEffectConst::CriticalHitEffectName : Character3dEffectConst::HitEffectName, attackTimelineNumber);
  struct Loaded {
    bool done = false;
    engine::Ref<engine::GameObject> instance;
    engine::Vector3 scale = engine::Vector3::one();
  };
  auto loaded = std::make_shared<Loaded>();
  LoadEffectAsset(key, attach, [loaded](engine::GameObject* instance, engine::Vector3 scale) {
    loaded->instance = instance;
    loaded->scale = scale;
    loaded->done = true;
  });
  while (!loaded->done) co_yield engine::NextFrame{};
  // Read through the reference after the wait, because the instance may have been destroyed since
  // the callback stored it.
  engine::GameObject* instance = loaded->instance.get();
  if (!instance) co_return;
  ParticleUtility::ChangeParticleSystemSimulationSpace(instance, space);
  if (auto* controller = instance->GetComponent<Ludra::EffectController>()) {
    controller->SetDefaultScale(loaded->scale);
    controller->PlayEffect(true, isRotationLock);
  }
}

engine::Steps Character3dEffectView::PlayChargeEffectEnumerator(ChargeKind kind, int32_t level) {
  // A level below 1 means no charge: whatever runs is removed and the current kind and level are
  // reset.
  if (level < 1) {
    DeleteChargeEffect();
    co_return;
  }
  // Repeating the current charge changes nothing, so the looping effects are not restarted. As the
  // pair is stored before loading begins, this also holds while the first request is still
  // loading.
  if (kind == _currentChargeKind && level == _currentChargeLevel) co_return;
  // Must come before the two assignments, since it resets the current kind to `None` and the level
  // to 0.
  DeleteChargeEffect();
  _currentChargeKind = kind;
  _currentChargeLevel = level;

  const Character3dEffectSetting::EffectOption option = Character3dEffectSetting::EffectOption::CreateDefault();
  struct Arrived {
    engine::Ref<engine::GameObject> instance;
    engine::Vector3 effectScale;
  };
  // `pending` counts the loads still running, and `arrived` holds only the instances of this call,
  // so the start loop below does not touch other effects.
  struct Loading {
    int pending = 0;
    std::vector<Arrived> arrived;
  };
  auto loading = std::make_shared<Loading>();
  engine::Ref<Character3dEffectView> self(this);
  for (EmissionPoint point : {EmissionPoint::Body, EmissionPoint::Foot}) {
    std::optional<EffectIdAndVariation> pair =
        Character3dChargeEffectTable::GetRoopChargeEffectIdAndvariation(kind, level, point);
    if (!pair) continue;  // counts as loaded at once
    engine::Transform* attach = AttachPoint(point);
    if (!attach) co_return;
    // Counted before the load starts, because a pooled effect calls back at once and decrements.
    // Two pooled effects take the count through 1, 0, 1, 0; two slower loads bring it to 2 and
    // then down as each arrives.
    ++loading->pending;
    LoadEffectAsset(Character3dEffectNameTable::GetEffectAssetKey(EffectType::Skill, pair->Id, pair->Variation), attach,
                    [self, loading, option](engine::GameObject* instance, engine::Vector3 scale) {
                      --loading->pending;
                      if (!instance || !self) return;
                      auto status = std::make_shared<PlayingEffectStatus>(instance, option);
                      // A controller added here gets the default option's spawner, `Non`.
                      self->ListShaderController(instance, option.Spawner, false);
                      self->_chargeEffectInfos.push_back(status);
                      loading->arrived.push_back({instance, engine::Vector3::Scale(scale, option.EffectScaleOffset)});
                    });
  }
  while (loading->pending > 0) co_yield engine::NextFrame{};
  // Body and foot effects are started together after both loads have ended, so a quick load does
  // not run ahead of the other. An instance destroyed during the wait is skipped.
  for (const Arrived& a : loading->arrived) {
    if (!a.instance) continue;
    if (auto* controller = a.instance->GetComponent<Ludra::EffectController>()) {
      controller->SetDefaultScale(a.effectScale);
      controller->PlayEffect(false);
    }
  }
  for (const auto& s : _playingEffectStatusList) s->AddOffset();
  for (const auto& s : _chargeEffectInfos) s->AddOffset();
  for (const Arrived& a : loading->arrived)
    if (a.instance) ParticleUtility::ChangeParticleSystemSimulationSpace(a.instance.get(), option.ParticleSystemSimulationSpace);
}

// Only deactivates the objects. The list and the current kind and level are kept, and
// ResumeChargeEffec builds on them.
void Character3dEffectView::SuspendChargeEffec() {
  for (const auto& s : _chargeEffectInfos) {
    engine::GameObject* obj = s->EffectObj.get();
    // The component is looked up here because a charge effect's status never has its
    // `EffectController` filled.
    if (obj && obj->GetComponent<Ludra::EffectController>()) obj->SetActive(false);
  }
}

void Character3dEffectView::ResumeChargeEffec() {
  // Level 0 means no charge is current. Anything still listed, such as an effect whose load ended
  // after DeleteChargeEffect, is destroyed and not played.
  if (_currentChargeLevel == 0) {
    DeleteChargeEffect();
    return;
  }
  for (const auto& s : _chargeEffectInfos) {
    engine::GameObject* obj = s->EffectObj.get();
    if (!obj) continue;
    auto* controller = obj->GetComponent<Ludra::EffectController>();
    if (!controller) continue;
    obj->SetActive(true);
    controller->PlayEffect(false);
  }
}

void Character3dEffectView::DeleteChargeEffect() {
  for (const auto& s : _chargeEffectInfos)
    if (s->EffectObj) engine::Object::Destroy(s->EffectObj.get());
  _chargeEffectInfos.clear();
  // With the pair reset, a later request for the same kind and level passes the repeat check and
  // loads afresh.
  _currentChargeKind = ChargeKind::None;
  _currentChargeLevel = 0;
}

// Covers the keyed effects only. They stay listed after being stopped, and the charge effects keep
// running.
void Character3dEffectView::StopAllEffect() {
  for (const auto& s : _playingEffectStatusList) {
    if (!s->EffectObj) continue;
    if (auto* controller = s->EffectController.get()) controller->StopEffect(true);
  }
}

void Character3dEffectView::DeleteAllEffect(bool withChargeEffect) {
  for (const auto& s : _playingEffectStatusList)
    if (s->EffectObj) engine::Object::Destroy(s->EffectObj.get());
  _playingEffectStatusList.clear();
  if (withChargeEffect) DeleteChargeEffect();
}

void Character3dEffectView::DeleteEffect(const PlayingEffectStatusPtr& status) {
  if (!status) return;
  // Entries are matched by pointer, not by content, so two plays of the same effect stay distinct.
  // The object is destroyed even if the list no longer held the status.
  std::erase(_playingEffectStatusList, status);
  if (status->EffectObj) engine::Object::Destroy(status->EffectObj.get());
}

void Character3dEffectView::RestorePlayingEffectInitRotate() {
  for (const auto* list : {&_playingEffectStatusList, &_chargeEffectInfos})
    for (const auto& s : *list)
      if (s->IsRotateLock) s->RestoreInitRotate();  // nothing for an entry whose object is gone
}

// Needed every frame because a locked effect is a child of its attach point and turns along with
// it. The constructor registers the view for this frame call.
void Character3dEffectView::LateUpdate() { RestorePlayingEffectInitRotate(); }

// Both starts the particles and undoes PauseBuildInParticle. A paused system was slowed to 0 but
// not stopped, so it carries on where it was, while a stopped one is started again.
void Character3dEffectView::PlayBuiltInParticle() {
  for (const auto& p : _builtInParticles) {
    if (!p) continue;
    if (p->isStopped()) p->Play(true);
    p->main.simulationSpeed = 1;
    auto it = _particlePropertyMap.find(p.get());
    if (it == _particlePropertyMap.end() || !it->second._renderer) continue;
    const ParticleShaderProperty& prop = it->second;
    // The renderer's current block is read first, so parameters written by
    // SetBuiltinParticleShaderParameter are carried along when the block is written back.
    prop._renderer->GetPropertyBlock(_particleMaterialPropertyBlock);
    if (prop._hasUVScroll) {
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedU, prop._uVScrollSpeedU);
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedV, prop._uVScrollSpeedV);
    }
    if (prop._hasUVScroll4DistTex) {
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedU4DistTex, prop._uVScrollSpeedU4DistTex);
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedV4DistTex, prop._uVScrollSpeedV4DistTex);
    }
    prop._renderer->SetPropertyBlock(_particleMaterialPropertyBlock);
  }
}

// A simulation speed of 0 freezes the particles but does not touch the texture scrolling, which
// the shader drives from its own speeds; those are therefore set to 0 as well.
void Character3dEffectView::PauseBuildInParticle() {
  for (const auto& p : _builtInParticles) {
    if (!p) continue;
    p->main.simulationSpeed = 0;
    auto it = _particlePropertyMap.find(p.get());
    if (it == _particlePropertyMap.end() || !it->second._renderer) continue;
    const ParticleShaderProperty& prop = it->second;
    // Without scrolling there is nothing to override, so the renderer's block is left alone.
    if (!prop._hasUVScroll && !prop._hasUVScroll4DistTex) continue;
    prop._renderer->GetPropertyBlock(_particleMaterialPropertyBlock);
    if (prop._hasUVScroll) {
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedU, 0);
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedV, 0);
    }
    if (prop._hasUVScroll4DistTex) {
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedU4DistTex, 0);
      _particleMaterialPropertyBlock.SetFloat(ParticleShaderProperty::kUVScrollSpeedV4DistTex, 0);
    }
    prop._renderer->SetPropertyBlock(_particleMaterialPropertyBlock);
  }
}

void Character3dEffectView::StopBuiltInParticle() {
  for (const auto& p : _builtInParticles)
    if (p) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

// Particles of looping systems live out their time, while those of one-shot systems vanish at
// once. Clear leaves child systems out because they are in this list themselves and are judged by
// their own loop flag.
void Character3dEffectView::StopAndNotLoopClearBuiltInParticle() {
  for (const auto& p : _builtInParticles) {
    if (!p) continue;
    p->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    if (!p->main.loop) p->Clear(false);
  }
}

void Character3dEffectView::ClearBuiltInParticle() {
  for (const auto& p : _builtInParticles)
    if (p) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

// Switches the whole object that carries the particle system, so anything else on it or below it
// is affected too.
void Character3dEffectView::BuiltInParticleEnable(bool enabled) {
  for (const auto& p : _builtInParticles)
    if (p) p->gameObject()->SetActive(enabled);
}

// The value goes to each built-in renderer without checking whether its material has the property.
// Reading the block first keeps the other overrides, including the scroll speeds.
void Character3dEffectView::SetBuiltinParticleShaderParameter(int propertyId, float value) {
  const std::string& name = engine::Shader::IdToProperty(propertyId);
  for (const auto& r : _builtInParticleRenderers) {
    if (!r) continue;
    r->GetPropertyBlock(_materialPropertyBlock);
    _materialPropertyBlock.SetFloat(name, value);
    r->SetPropertyBlock(_materialPropertyBlock);
  }
}

void Character3dEffectView::OnDestroy() {
  for (const auto& p : _builtInParticles)
    if (p) engine::Object::Destroy(p.get());
  _builtInParticles.clear();
}

// ---- Character3dEffectPresenter -------------------------------------------------------------

void Character3dEffectPresenter::Initialize(const Character3dEffectParts& parts) {
  if (_view) _view->Initialize(parts);
}

engine::Steps Character3dEffectPresenter::CreateEffectEnumerator(EffectType type, int32_t id, int32_t variation,
                                                                 engine::Transform* parent,
                                                                 Character3dEffectView::EffectControllerCallback onEnd) {
  // Without a view the callback still gets its answer, null, right away, and the returned sequence
  // is empty, so callers need no separate check.
  if (!_view) {
    Zel::Common::ActionExtensions::SafeCall(onEnd, static_cast<EffectController*>(nullptr));
    return engine::Steps();
  }
  return _view->CreateEffectEnumerator(type, id, variation, parent, std::move(onEnd));
}

engine::Steps Character3dEffectPresenter::CreateEffectEnumerator(Character3dEffectKey key, engine::Transform* parent,
                                                                 Character3dEffectView::EffectControllerCallback onEnd) {
  return CreateEffectEnumerator(key.Type, key.Id, key.Variation, parent, std::move(onEnd));
}

void Character3dEffectPresenter::PlayEmissionEffect(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                                                    Character3dEffectSetting::EffectOption option) {
  // The sequence runs as a coroutine of the presenter, although the loads inside it are owned by
  // the view's object.
  if (_view) StartCoroutine(_view->PlayEmissionEffectEnumerator(type, id, variation, point, std::move(option)));
}

void Character3dEffectPresenter::PlayHitEffect(int32_t number, bool isCritical, EmissionPoint point,
                                               ParticleSystemSimulationSpace space, std::optional<bool> isRotationLock) {
  if (_view) StartCoroutine(_view->PlayHitEffectEnumerator(number, isCritical, point, space, isRotationLock));
}

void Character3dEffectPresenter::PlayChargeEffect(ChargeKind kind, int32_t level) {
  if (_view) StartCoroutine(_view->PlayChargeEffectEnumerator(kind, level));
}

// Goes through the keyed path, so the effect is listed with the keyed ones: StopAllEffect and
// DeleteAllEffect reach it, while DeleteChargeEffect does not.
void Character3dEffectPresenter::PlayChargeCounteredEffect(ChargeKind kind, int32_t level) {
  std::optional<EffectIdAndVariation> pair = Character3dChargeEffectTable::GetChargeCounteredEffec(kind, level);
  if (!pair) return;
  PlayEmissionEffect(EffectType::Skill, pair->Id, pair->Variation, EmissionPoint::Body,
                     Character3dChargeEffectTable::ChargeCounteredEffectOption());
}

void Character3dEffectPresenter::SuspendChargeEffec() {
  if (_view) _view->SuspendChargeEffec();
}
void Character3dEffectPresenter::ResumeChargeEffec() {
  if (_view) _view->ResumeChargeEffec();
}
void Character3dEffectPresenter::DeleteChargeEffect() {
  if (_view) _view->DeleteChargeEffect();
}
void Character3dEffectPresenter::StopAllEffect() {
  if (_view) _view->StopAllEffect();
}
void Character3dEffectPresenter::DeleteAllEffect() {
  // Relies on the default argument, so the charge effects survive; removing them takes
  // DeleteChargeEffect as well.
  if (_view) _view->DeleteAllEffect();
}
void Character3dEffectPresenter::DeleteEffect(const PlayingEffectStatusPtr& status) {
  if (_view) _view->DeleteEffect(status);
}
void Character3dEffectPresenter::PlayBuiltInParticle() {
  if (_view) _view->PlayBuiltInParticle();
}
void Character3dEffectPresenter::StopBuiltInParticle() {
  if (_view) _view->StopBuiltInParticle();
}
void Character3dEffectPresenter::StopAndNotLoopClearBuiltInParticle() {
  if (_view) _view->StopAndNotLoopClearBuiltInParticle();
}
void Character3dEffectPresenter::PauseBuiltInParticle() {
  if (_view) _view->PauseBuildInParticle();
}
void Character3dEffectPresenter::ClearBuiltInParticle() {
  if (_view) _view->ClearBuiltInParticle();
}
void Character3dEffectPresenter::BuiltInParticleEnable(bool enabled) {
  if (_view) _view->BuiltInParticleEnable(enabled);
}

}  // namespace Ludra
