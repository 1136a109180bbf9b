/*
 * Runs a batch of light flights on pooled gather effects. `Add` reserves a slot and prepares its
 * flight, `PlayEffect` starts the reserved slots, and when a light lands `Absorb` plays a second
 * effect on the same controller before the slot is free again. `IsActive` ties these together: it
 * limits `Add`, and `PlayEffect` waits until no slot has it set. Templates should be loaded and
 * the completion callback set before playing, since an empty batch completes without waiting a
 * frame.
 */
#include "client/features/shop/ui/mixer_effect.h"

#include <algorithm>
#include <memory>

#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

// Points the copied references at the clone's own objects. The pool needs no entry, because the
// copy constructor leaves `_effectList` out and a clone starts without slots.
void DailyShopMixerEffect::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_gatherEffect);
  map.Remap(_endPoint);
  map.Remap(_rangePosition);
  map.Remap(_effectParent);
  map.Remap(_lightPrefab);
  map.Remap(_absorptionPrefab);
}

engine::Steps DailyShopMixerEffect::LoadAssets(std::function<void()> callBack) {
  // Both loads run side by side; each is done once it reported, whatever it brought.
  // The flags are shared: a load may report after this sequence is gone.
  auto lightDone = std::make_shared<bool>(_lightPrefab != nullptr);
  // A template that is already set counts as done, so with both set the wait below ends without
  // yielding.
  auto absorptionDone = std::make_shared<bool>(_absorptionPrefab != nullptr);
  engine::Ref<DailyShopMixerEffect> self = this;
  if (!*lightDone)
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOutGameEffectStrengthenLightPath(),
                                                               gameObject(), [self, lightDone](engine::GameObject* g) {
                                                                 if (self) self->_lightPrefab = g;
                                                                 *lightDone = true;
                                                               });
  if (!*absorptionDone)
    Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(ResourcePathUtility::GetOutGameEffectStrengthenAbsorptionPath(),
                                                               gameObject(), [self, absorptionDone](engine::GameObject* g) {
                                                                 if (self) self->_absorptionPrefab = g;
                                                                 *absorptionDone = true;
                                                               });
  while (!*lightDone || !*absorptionDone) co_yield nullptr;
  if (callBack) callBack();
}

int32_t DailyShopMixerEffect::ActiveCount() const {
  return static_cast<int32_t>(
      std::count_if(_effectList.begin(), _effectList.end(), [](const EffectData& e) { return e.IsActive; }));
}

// The slot is taken here and not in `PlayEffect`, so flights that are added but not yet started
// count towards the limit.
DailyShopMixerEffect* DailyShopMixerEffect::Add(engine::Vector3 start) {
  const int32_t active = ActiveCount();
  if (active >= _effectMax) return this;
  auto slot = std::find_if(_effectList.begin(), _effectList.end(), [](const EffectData& e) { return !e.IsActive; });
  // A slot is created only when all existing ones are active, so with a limit of 6 this grows the
  // list to 6 at most.
  if (slot == _effectList.end()) {
    EffectData data;
    engine::Transform* parent = _effectParent ? _effectParent.get() : transform();
    if (_gatherEffect) {
      // The template may sit inactive in the view; its copies fly.
      engine::GameObject* copy = engine::Instantiate(_gatherEffect->gameObject(), parent);
      copy->SetActive(true);
      data.Controller = copy->GetComponent<GatherEffect>();
    }
    _effectList.push_back(data);
    slot = _effectList.end() - 1;
  }
  if (_rangePosition) {
    // The rectangle is in local space, so the world start is converted for the test only; the
    // replacement is again a world position and keeps the given z.
    const engine::Vector3 local = _rangePosition->InverseTransformPoint(start);
    if (!_rangePosition->rect().Contains({local.x, local.y})) {
      const engine::Vector3 centre = _rangePosition->position();
      start.x = centre.x + engine::Random::Range(-4.0f, 4.0f);
      start.y = centre.y + engine::Random::Range(-2.0f, 2.0f);
    }
  }
  slot->IsActive = true;
  // Callbacks get the index, not the iterator, because a later `push_back` may move the elements.
  const size_t index = static_cast<size_t>(slot - _effectList.begin());
  GatherEffect* controller = slot->Controller.get();
  // The slot stays active without a controller; `PlayEffect` then releases it.
  if (!controller) return this;
  const engine::Vector3 end = _endPoint ? _endPoint->position() : engine::Vector3{0, 0, 0};
  // `active` was counted before this slot was taken: with a `_duration` of 0.3 the first flight
  // lasts 0.3 + 0.1 * 1 = 0.4 s and the sixth 0.9 s, so the lights land one after another.
  controller->Initialize(_lightPrefab.get(), start, end, _duration + kFlightTimeStep * static_cast<float>(active + 1), true,
                         &_animationDefaultCurve);
  engine::Ref<DailyShopMixerEffect> self = this;
  controller->OnComplete = [self, index] {
    if (self) self->Absorb(index);
  };
  return this;
}

void DailyShopMixerEffect::Absorb(size_t slot) {
  if (slot >= _effectList.size()) return;
  EffectData& data = _effectList[slot];
  GatherEffect* controller = data.Controller.get();
  if (!controller || !_absorptionPrefab) {
    // Freeing the slot here matters, as `PlayEffect` would otherwise wait for an absorption that
    // cannot start.
    data.IsActive = false;
    return;
  }
  const engine::Vector3 end = _endPoint ? _endPoint->position() : engine::Vector3{0, 0, 0};
  engine::Ref<DailyShopMixerEffect> self = this;
  controller->OnComplete = [self, slot] {
    if (self && slot < self->_effectList.size()) self->_effectList[slot].IsActive = false;
  };
  // Start and end are the same point, so the effect plays in place where the light landed.
  controller->Initialize(_absorptionPrefab.get(), end, end, true, nullptr);
  controller->PlayEffect();
}

engine::Steps DailyShopMixerEffect::AbsorptionSoundEnumerator() {
  // The delay counts from the start of the flight, so the sound comes before the landing: 0.15 s
  // against at least 0.4 s with the default duration.
  const float until = engine::Time::time() + kAbsorptionSoundDelay;
  while (engine::Time::time() < until) co_yield nullptr;
  PlayAbsorptionSound();
}

void DailyShopMixerEffect::PlayAbsorptionSound() {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::MaterialAbsorption);
}

engine::Steps DailyShopMixerEffect::PlayEffect() {
  for (EffectData& data : _effectList) {
    if (!data.IsActive) continue;
    if (!data.Controller || !_lightPrefab) {
      // Without the gather effect or the light there is nothing to fly: the slot ends at once,
      // so the result still opens.
      engine::Debug::LogWarning("mixer effect: no light to fly; the flight ends at once");
      data.IsActive = false;
      continue;
    }
    data.Controller->PlayBezierEffect();
    // Each sound runs as its own coroutine, so the flights start together and completion does not
    // wait for sounds.
    StartCoroutine(AbsorptionSoundEnumerator());
  }
  // A slot stays active through its flight and its absorption.
  while (ActiveCount() > 0) co_yield nullptr;
  if (_complete) _complete();
}

}  // namespace Ludra
