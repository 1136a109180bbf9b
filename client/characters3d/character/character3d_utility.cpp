/*
 * Gathers the stateless helpers around a 3D character: picking a motion, instantiating battle
 * templates, making and fading the circle shadow, and listing asset keys. Shadow creation runs as
 * a coroutine that starts a load, waits frame by frame for its callback and then hands the
 * renderer on. Creating a shadow also records its tint alpha in the one piece of state kept here,
 * which CircleShadowDefaultAlpha reads back. The key lists come from the server's asset list for
 * faces and from a timeline's tracks for effects.
 */
#include "client/characters3d/character/character3d_utility.h"

#include "client/characters3d/character/character3d_facial.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {

// None until a shadow has been made in this run.
engine::RunResetValue<std::optional<float>>& DefaultAlpha() {
  static engine::RunResetValue<std::optional<float>> alpha;
  return alpha;
}

constexpr const char* kTintColor = "_TintColor";

bool KeyOnServer(const std::string& key) {
  // Without a resource manager every key counts as absent, so the face list comes back empty.
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}

}  // namespace

MotionEnum Character3dUtility::ConvertMotionCategoryToMotionEnum(MotionCategory category,
                                                                 const std::unordered_map<int32_t, AnimationClipRef>& clipDic) {
  MotionEnum found = MotionEnum::Idle;
  // The loop has no break, so a later match replaces an earlier one: with motions A, B and C in a
  // category and clips for A and B, the result is B.
  for (const auto& [motion, c] : MotionCategoryTable::MotionCategoryDic())
    if (c == category && clipDic.count(static_cast<int32_t>(motion))) found = motion;
  return found;
}

engine::GameObject* Character3dUtility::CreateIngame3dPlayerCharacter(engine::Transform* parent) {
  return engine::InstantiateTemplate(AssetPathTable::GetIngame3dPlayerCharacterPrefab(), parent);
}
engine::GameObject* Character3dUtility::CreateIngame3dEnemyCharacter(engine::Transform* parent) {
  return engine::InstantiateTemplate(AssetPathTable::GetIngame3dEnemyCharacterPrefab(), parent);
}
engine::GameObject* Character3dUtility::CreateDynamicModelLoadController(engine::Transform* parent) {
  return engine::InstantiateTemplate(AssetPathTable::GetDynamicModelLoadControllerPrefab(), parent);
}

float Character3dUtility::CircleShadowScaleMag(ModelSize size) {
  switch (size) {
    case ModelSize::S: return 1.0f;
    case ModelSize::M: return 1.25f;
    case ModelSize::L: return 1.5f;
    case ModelSize::LL: return 1.75f;
    case ModelSize::XL: return 2.0f;
  }
  // Catches a size value outside the five cases, for instance one cast from a number.
  return MinimumCircleShadowScaleMag;
}

float Character3dUtility::CircleShadowDefaultAlpha() { return (*DefaultAlpha()).value_or(1.0f); }

engine::Steps Character3dUtility::CreateCircleShadowEnumerator(engine::GameObject* target, ModelSize size,
                                                               std::function<void(engine::MeshRenderer*)> callback) {
  // The load callback can outlive this coroutine's frame, so it shares the flag and result through
  // shared pointers and holds the target by a reference that turns null when the object is
  // destroyed.
  engine::Ref<engine::GameObject> owner(target);
  auto done = std::make_shared<bool>(false);
  auto shadow = std::make_shared<engine::Ref<engine::MeshRenderer>>();
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::GetCircleShadowPrefabPath(), target, [done, shadow, owner, size](engine::GameObject* asset) {
        *done = true;
        // The done flag is already set here, ahead of the early returns; a missing asset or a
        // destroyed target must still end the wait below.
        engine::GameObject* parent = owner.get();
        if (!asset || !parent) return;
        engine::GameObject* made = engine::Instantiate(asset, parent->transform(), false);
        if (!made) return;
        engine::MeshRenderer* r = made->GetComponent<engine::MeshRenderer>();
        if (!r) r = made->GetComponentInChildren<engine::MeshRenderer>(true);
        // A material without the tint property leaves the recorded alpha as it was.
        if (r && r->sharedMaterial() && r->sharedMaterial()->HasProperty(kTintColor))
          *DefaultAlpha() = r->sharedMaterial()->GetColor(kTintColor).a;
        const float mag = CircleShadowScaleMag(size);
        // Multiplies the template's own scale instead of replacing it: a template at 0.8 with size
        // L ends at 0.8 * 1.5 = 1.2.
        made->transform()->SetLocalScale(made->transform()->localScale() * mag);
        made->SetLayer(parent->layer());
        for (auto* t : made->GetComponentsInChildren<engine::Transform>(true)) t->gameObject()->SetLayer(parent->layer());
        *shadow = r;
      });
  while (!*done) co_yield engine::NextFrame{};
  // The renderer is also null when the target vanished during the load or the instance carries no
  // renderer.
  if (callback) callback(shadow->get());
}

void Character3dUtility::FadeCircleShadow(engine::GameObject* shadow, float toAlpha, float duration) {
  if (!shadow) return;
  engine::MeshRenderer* r = shadow->GetComponent<engine::MeshRenderer>();
  if (!r || !r->sharedMaterial()) return;
  // The weak pointer keeps the running tween from holding the material alive; once it is gone,
  // reads give white and writes do nothing.
  std::weak_ptr<engine::Material> material = r->sharedMaterial();
  auto get = [material] {
    auto m = material.lock();
    return m ? m->GetColor(kTintColor) : engine::Color::white();
  };
  auto set = [material](engine::Color c) {
    // Only the tweened alpha is carried over. Red, green and blue are written as 1 at every step,
    // whatever tint the material had before.
    if (auto m = material.lock()) m->SetColor(kTintColor, engine::Color{1, 1, 1, c.a});
  };
  engine::tween::ToAlpha(get, set, toAlpha, duration).SetTarget(shadow);
}

std::vector<std::string> Character3dAssetKeyUtility::GetFaceTextureAssetKeyList(int32_t variationId) {
  std::vector<std::string> keys;
  for (int32_t i = 0; i < kFaceTypeCount; ++i) {
    const FaceType face = static_cast<FaceType>(i);
    // Three candidates for each of 16 faces make 48 keys at most. Repeats are kept, so a caller
    // wanting distinct keys has to remove them.
    for (const std::string& key :
         {ResourcePathUtility::Get3dUnitFaceTexturePath(variationId, i),
          ResourcePathUtility::Get3dUnitEyebrowMaskTexturePath(variationId, i),
          ResourcePathUtility::Get3dUnitEyebrowTexturePath(variationId, EyebrowTextureUtility::ColorEyebrowTextureNumber(face))})
      if (KeyOnServer(key)) keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(
    const engine::TimelineAsset& asset) {
  std::vector<std::string> keys;
  for (engine::TrackAsset* track : asset.GetOutputTracks()) {
    if (!dynamic_cast<const Character3dMotionEffectPlayableTrack*>(track)) continue;
    for (const auto& clip : track->clips()) {
      auto* effect = dynamic_cast<const Character3dMotionEffectPlayableClip*>(clip.asset.get());
      if (!effect) continue;
      // Unlike the face keys, these are not checked against the server, and an effect used by two
      // clips is listed twice.
      keys.push_back(Character3dEffectNameTable::GetEffectAssetKey(static_cast<EffectType>(effect->EffectType), effect->EffectId,
                                                                   effect->VariationId));
    }
  }
  return keys;
}

}  // namespace Ludra
