#pragma once
// The battle stage's own environment settings (`InGameBackGroundSetter`, a component of each 3D
// battle stage, editor data of the stage's template record), what applies them to whatever shows
// the units (`IInGameBackGroundSetterClient`), the overdrive map's shader parameter driver, and
// the motion effect override the units read.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/motion_enum.h"
#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/render/layers.h"
#include "engine/render/renderers.h"
#include "engine/ui/material.h"

namespace Ludra {

struct FogSetting {
  bool enabled = false;
  engine::Color color{1, 1, 1, 1};
  engine::FogMode mode = engine::FogMode::Linear;
  float startDistance = 30;
  float endDistance = 150;
  float density = 0.01f;
  bool Enabled() const { return enabled; }
  engine::Color Color() const { return color; }
  engine::FogMode Mode() const { return mode; }
  float StartDistance() const { return startDistance; }
  float EndDistance() const { return endDistance; }
  float Density() const { return density; }
};

struct MotionEffectSetting {
  bool enabled = false;
  bool runDisenable = false;
  bool flotageDisenable = false;
  int32_t runId = 3;
  int32_t runVariation = 0;
  int32_t flotageId = 2;
  int32_t flotageVariation = 0;
  bool Enabled() const { return enabled; }
  bool RunDisenable() const { return runDisenable; }
  bool FlotageDisenable() const { return flotageDisenable; }
  int32_t RunId() const { return runId; }
  int32_t RunVariation() const { return runVariation; }
  int32_t FlotageId() const { return flotageId; }
  int32_t FlotageVariation() const { return flotageVariation; }
};

struct ShadowSetting {
  static constexpr engine::Color DefaultShadowColor() { return {0, 0, 0, 0.5f}; }
  static constexpr float DefaultShadowPositionY = 0.01f;
  static constexpr bool DefaultShadowCast = false;
  bool enabled = false;
  bool directStageShadowCastEnabled = false;
  engine::Color shadowColor = DefaultShadowColor();
  float shadowPositionY = DefaultShadowPositionY;
  bool Enabled() const { return enabled; }
  bool DirectStageShadowCastEnabled() const { return directStageShadowCastEnabled; }
  engine::Color ShadowColor() const { return shadowColor; }
  float ShadowPositionY() const { return shadowPositionY; }
};

struct StageSetting {
  static constexpr engine::Vector3 DefaultStageOffset() { return {0, 0, 0}; }
  bool enabled = false;
  engine::Vector3 stageOffsetWhenClear = DefaultStageOffset();
  bool Enabled() const { return enabled; }
  engine::Vector3 StageOffsetWhenClear() const { return stageOffsetWhenClear; }
};

// Whether a stage's motion effect setting replaces a unit's run or float effect (may be none).
struct MotionEffectSettingUtility {
  MotionEffectSettingUtility() = delete;
  static bool NeedOverride(const MotionEffectSetting* effectSetting);
  static bool DisenableMotionEffect(const MotionEffectSetting* effectSetting, MotionEnum motionEnum);
  // An `Other` effect key of the float or run effect; none unless enabled, and for other motions.
  static std::optional<Character3dEffectKey> GetMotionEffectDetailId(const MotionEffectSetting* effectSetting,
                                                                     MotionEnum motionEnum);
};

// Whatever shows the units on a stage (the cinema director in battle).
class IInGameBackGroundSetterClient {
 public:
  virtual ~IInGameBackGroundSetterClient() = default;
  virtual void SetShadowColor(const engine::Color& color) = 0;
  virtual void SetShadowPositionY(float y) = 0;
  virtual void SetFieldAmbientColor(const engine::Color& color, bool isImmediate) = 0;
};

class InGameBackGroundSetter : public Zel::Common::MonoBase {
 public:
  // The ambient colour without a setter (`BackGroundSetterUtility`'s).
  static constexpr engine::Color DefaultAmbientColor() { return BackGroundSetterUtility::DefaultAmbientColor; }

  engine::Color ambientColor = DefaultAmbientColor();
  std::optional<FogSetting> fogSetting;
  std::optional<MotionEffectSetting> motionEffectSetting;
  std::optional<ShadowSetting> shadowSetting;
  std::optional<StageSetting> stageSetting;
  float targetCursorOffsetY = 0;

  engine::Color AmbientColor() const { return ambientColor; }
  const MotionEffectSetting* EffectSetting() const { return motionEffectSetting ? &*motionEffectSetting : nullptr; }
  bool NeedOverrideMotionEffect() const { return MotionEffectSettingUtility::NeedOverride(EffectSetting()); }
  std::optional<Character3dEffectKey> GetMotionEffectDetailId(MotionEnum motion) const {
    return MotionEffectSettingUtility::GetMotionEffectDetailId(EffectSetting(), motion);
  }
  float TargetCursorOffsetY() const { return targetCursorOffsetY; }
  // Engine fog from the setting: off without one; else on or off as set, and when on its colour,
  // mode, distances and density.
  void ApplyFogSetting() const;
  static void ClearFogSetting();
  bool ShadowSettingEnabled() const { return shadowSetting && shadowSetting->enabled; }
  bool DirectStageShadowCastEnabled() const;
  engine::Color GetShadowColor() const;
  float GetShadowPositionY() const;
  bool StageSettingEnabled() const { return stageSetting && stageSetting->enabled; }
  engine::Vector3 GetStageOffsetWhenClear() const;

  // Shadow colour and height, fog and ambient colour (at once) of the setter, or the defaults
  // without one; nothing without a client.
  static void ApplySetting(const InGameBackGroundSetter* setter, IInGameBackGroundSetterClient* client);
};

// Sets one shader parameter on every mesh of the overdrive map at once.
class InGameBackGroundRenderController : public Zel::Common::MonoBase {
 public:
  std::vector<engine::Ref<engine::MeshRenderer>> backGroundMeshRenderers;
  std::vector<std::shared_ptr<engine::Material>> backGroundMaterialList;
  std::unique_ptr<engine::MaterialPropertyBlock> materialPropertyBlock;

  InGameBackGroundRenderController() = default;
  InGameBackGroundRenderController(const InGameBackGroundRenderController& o) : Zel::Common::MonoBase(o) {}

  // Collects every mesh renderer below (inactive ones too) and their shared materials.
  void Initialize();
  void SetShaderParam(int32_t propertyId, float value);
  void FinalizeMeshRenderer();
};

// Registers "InGameBackGroundSetter" for the stage templates' documents.
void RegisterStageComponentTypes();

}  // namespace Ludra
