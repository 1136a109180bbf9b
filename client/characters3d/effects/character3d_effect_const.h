#pragma once
// The character effects' shared vocabulary: effect types, attach points, who spawned an effect,
// the game's simulation spaces, the asset key formats of keyed and hit effects, the element
// charge tables and the options a caller plays an effect with.
//
// Key formats take the effect id as {0} and the variation as {1}, with fixed digit counts
// ("3d/effect/skill/prefab/eff_skill_pre_0012_03" is skill effect 12, variation 3). The
// `ResourcePathUtility::Get3d…EffectPath` members give exactly the same keys, so what the battle
// lists download is what loads here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client/data/master/tables/skill_enum.records.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/anim/animation_clip.h"
#include "engine/math.h"
#include "engine/particles/particles.h"

namespace Ludra {

// The effect record's own type enumeration (client/resources/paths): one enumeration for both.
using EffectType = Character3dEffectKey::EffectType;

// Attach points of a character's parts.
enum class EmissionPoint : int32_t {
  Foot = 0,
  Body = 1,
  Head = 2,
  RightWeapon = 3,
  LeftWeapon = 4,
  Neck = 5,
  MagicPoint = 6,
  BlessPoint = 7,
  Root = 8,
  EmissionPoint_0 = 9,
  EmissionPoint_1 = 10,
  EmissionPoint_2 = 11,
  EmissionPoint_3 = 12,
  EmissionPoint_4 = 13,
  EmissionPoint_5 = 14,
  EmissionPoint_6 = 15,
  EmissionPoint_7 = 16,
  EmissionPoint_8 = 17,
  EmissionPoint_9 = 18,
};

// The game's simulation space of an effect: `Non` leaves the asset's own.
enum class ParticleSystemSimulationSpace : int32_t { Non = 0, Local = 1, World = 2 };
// Who spawned an effect (the cinema director's grey-out track picks effects by it).
enum class Spawner : int32_t { Non = 0, Player = 1, Enemy = 2, Field = 3 };
enum class ShaderType : int32_t { OutlineShader = 0, AlphaOnlyShader = 1, OutlineWhiteFadeShader = 2, EyebrowShader = 3 };

// An effect id with its variation.
struct EffectIdAndVariation {
  int32_t Id = 0;
  int32_t Variation = 0;
  bool operator==(const EffectIdAndVariation&) const = default;
};

struct Character3dEffectConst {
  static constexpr const char* AnimationRootName = "animation_root";
  static constexpr const char* OtherEffectName = "3d/effect/other/prefab/eff_other_pre_{0:D4}_{1:D2}";
  static constexpr const char* NormalEffectName = "3d/effect/normal/prefab/eff_normal_pre_{0:D4}_{1:D2}";
  static constexpr const char* SkillEffectName = "3d/effect/skill/prefab/eff_skill_pre_{0:D4}_{1:D2}";
  static constexpr const char* OverdriveEffectName = "3d/effect/overdrive/prefab/eff_od_pre_{0:D4}_{1:D2}";
  static constexpr const char* MypageTapEffectName = "3d/effect/mypage_tap/prefab/eff_tap_pre_{0:D8}_{1:D2}";
  static constexpr const char* WinEffectName = "3d/effect/win/prefab/eff_win_pre_{0:D8}_{1:D2}";
  static constexpr const char* HomeIdle = "3d/effect/mypage_homeidle/prefab/eff_homeidle_pre_{0:D8}_{1:D2}";
  static constexpr const char* HitEffectName = "3d/effect/hit/prefab/eff_nor_hit_pre_{0:D3}";
  static constexpr const char* CriticalHitEffectName = "3d/effect/hit/prefab/eff_cri_hit_pre_{0:D3}";
  static constexpr const char* CommonEffectName = "3d/effect/common/prefab/eff_common_mod_{0:D4}_{1:D2}";
  static constexpr int32_t BarrierSizeNum = 2;
  static constexpr int32_t BarrierEffectStateNum = 3;
  static constexpr EffectIdAndVariation CriticalDamageEffectId{18, 0};
  static constexpr EffectIdAndVariation NomaruDamageEffectId{17, 0};
  static constexpr int32_t BarrierNoEffectAbnormalStartId[2] = {185, 186};
  static constexpr int32_t BarrierNoEffectPhysicsStartId[2] = {187, 188};
  static constexpr int32_t BarrierNoEffectMagicStartId[2] = {189, 190};
  static constexpr EffectIdAndVariation CharacterChargeId{20, 0};
  // `Local` and `World` to the engine's spaces; `Non` has no entry.
  static const std::map<ParticleSystemSimulationSpace, engine::ParticleSystemSimulationSpace>& ParticleSystemSimulationSpaceDic();

  // A two-number format filled with the id and the variation; a hit format with the attack
  // timeline number.
  static std::string Format(const char* format, int32_t id, int32_t variation);
  static std::string FormatHit(const char* format, int32_t number);
};

struct Character3dEffectNameTable {
  // Each effect type's key format.
  static const std::map<EffectType, const char*>& EffectNameDic();
  // The character shader of each shader type (the names are ours, docs/characters.md).
  static const std::map<ShaderType, std::string>& ShaderDic();
  // The key of a keyed effect; empty (and logged) for a type without a format.
  static std::string GetEffectAssetKey(EffectType type, int32_t id, int32_t variation);
  static std::string GetEffectAssetKey(const Character3dEffectKey& key) {
    return GetEffectAssetKey(key.Type, key.Id, key.Variation);
  }
};

struct PlayingEffectStatus;

// The settings of an effect played on a character.
struct Character3dEffectSetting {
  // How one keyed effect is played on a character.
  struct EffectOption {
    engine::Vector3 EffectPositionOffset = engine::Vector3::zero();
    engine::Vector3 EffectRotateOffset = engine::Vector3::zero();  // Euler degrees
    engine::Vector3 EffectScaleOffset = engine::Vector3::one();
    bool IsRotateLock = false;
    std::shared_ptr<engine::AnimationClip> AnimationClip;
    Ludra::ParticleSystemSimulationSpace ParticleSystemSimulationSpace = Ludra::ParticleSystemSimulationSpace::Non;
    Ludra::Spawner Spawner = Ludra::Spawner::Non;
    std::function<void(std::shared_ptr<PlayingEffectStatus>)> Callback;

    static EffectOption CreateDefault() { return EffectOption{}; }
  };
};

// The element charge effects: kind, then level 1 to 3, then attach point. Every entry loads as a
// `Skill` effect.
struct Character3dChargeEffectTable {
  using Kind = SkillEnum::ElementChargeKind;
  using ByPoint = std::map<EmissionPoint, EffectIdAndVariation>;
  static const std::map<Kind, std::map<int32_t, ByPoint>>& TimelineChargeEffectMap();
  static const std::map<Kind, std::map<int32_t, ByPoint>>& RoopChargeEffectMap();
  static const std::map<Kind, std::map<int32_t, EffectIdAndVariation>>& ChargeCounteredEffectMap();
  // No pair when the kind, the level or the attach point has no entry.
  static std::optional<EffectIdAndVariation> GetRoopChargeEffectIdAndvariation(Kind kind, int32_t level, EmissionPoint point);
  static std::optional<EffectIdAndVariation> GetChargeCounteredEffec(Kind kind, int32_t level);
  // A rotation-locked default option.
  static Character3dEffectSetting::EffectOption ChargeCounteredEffectOption();
};

const char* EmissionPointName(EmissionPoint p);
const char* ElementChargeKindName(SkillEnum::ElementChargeKind k);

}  // namespace Ludra
