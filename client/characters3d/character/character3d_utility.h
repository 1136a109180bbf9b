#pragma once
// Static helpers of the 3D characters: model id arithmetic, the motion a category stands for,
// the battle character templates, circle shadows, and the asset keys a character loads ahead
// (its face textures, the effects of its timeline motions).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/characters3d/character/character3d_motion.h"
#include "client/characters3d/character/character3d_types.h"
#include "client/timeline/playable_api_controller_base.h"
#include "engine/render/renderers.h"
#include "engine/steps.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

struct Character3dUtility {
  // Signed integer division, truncating toward zero.
  static int32_t GetCharacterModelIdFromModelId(int32_t id) { return id / 100; }
  static int32_t GetCharacterCharacterIdFromModelId(int32_t id) { return id / 10000; }
  // Of the category's motions (in table order) that have a clip, the last; Idle when none has.
  static MotionEnum ConvertMotionCategoryToMotionEnum(MotionCategory category,
                                                      const std::unordered_map<int32_t, AnimationClipRef>& clipDic);

  static engine::GameObject* CreateIngame3dPlayerCharacter(engine::Transform* parent);
  static engine::GameObject* CreateIngame3dEnemyCharacter(engine::Transform* parent);
  static engine::GameObject* CreateDynamicModelLoadController(engine::Transform* parent);

  static constexpr float MinimumCircleShadowScaleMag = 1.0f;
  static float CircleShadowScaleMag(ModelSize size);
  // The alpha of the latest shadow's "_TintColor" (1 until one has been made in this run).
  static float CircleShadowDefaultAlpha();
  // Loads the circle shadow under `target`, scaled for the size, on the target's layer; calls
  // back with its renderer (null when the template is missing).
  static engine::Steps CreateCircleShadowEnumerator(engine::GameObject* target, ModelSize size,
                                                    std::function<void(engine::MeshRenderer*)> callback);
  // Tweens the shadow material's "_TintColor" alpha (white) to `toAlpha`.
  static void FadeCircleShadow(engine::GameObject* shadow, float toAlpha, float duration);
};

struct Character3dAssetKeyUtility {
  // Per face type in order: face, eyebrow mask, eyebrow colour texture keys, each only when the
  // server lists it (colour textures appear once for each face of their pair).
  static std::vector<std::string> GetFaceTextureAssetKeyList(int32_t variationId);
  // The effect keys of every clip of the timeline's motion-effect tracks, in track and clip order.
  static std::vector<std::string> GetMotionEffectPlayableResourceAssetKeyList(const engine::TimelineAsset& asset);
};

}  // namespace Ludra
