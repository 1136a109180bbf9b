/*
 * Turns a battle stage's optional environment settings into fog, shadow and ambient values, and
 * fills those settings from the stage's template record. An optional setting counts only when it
 * is present and its own `enabled` is true; otherwise the shadow and stage getters answer with
 * defaults. `ApplySetting` pushes shadow and ambient values to the client but writes fog straight
 * to the global render settings. The render controller works apart from this, between its
 * `Initialize` and `FinalizeMeshRenderer`. The `Fields` records at the end hold the template's
 * plain values until `ApplyTo` copies them into the component.
 */
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"

#include "client/core/log/debug_log.h"
#include "engine/component_types.h"
#include "engine/game_object.h"

namespace Ludra {

// --- motion effect override

bool MotionEffectSettingUtility::NeedOverride(const MotionEffectSetting* s) { return s && s->enabled; }

// False covers three cases: no enabled setting, a motion other than run or float, or a flag left
// unset. It therefore does not tell whether the stage overrides the effect.
bool MotionEffectSettingUtility::DisenableMotionEffect(const MotionEffectSetting* s, MotionEnum motionEnum) {
  if (!NeedOverride(s)) return false;
  if (motionEnum == MotionEnum::Flotage) return s->flotageDisenable;
  if (motionEnum == MotionEnum::Run) return s->runDisenable;
  return false;
}

std::optional<Character3dEffectKey> MotionEffectSettingUtility::GetMotionEffectDetailId(const MotionEffectSetting* s,
                                                                                        MotionEnum motionEnum) {
  if (!NeedOverride(s)) return std::nullopt;
  using Type = Character3dEffectKey::EffectType;
  // The disable flags play no part here: with `flotageDisenable` set a key still comes back, so
  // suppression has to be asked for separately through `DisenableMotionEffect`. An enabled setting
  // left at its defaults gives id 2, variation 0.
  if (motionEnum == MotionEnum::Flotage) return Character3dEffectKey(s->flotageId, s->flotageVariation, Type::Other);
  if (motionEnum == MotionEnum::Run) return Character3dEffectKey(s->runId, s->runVariation, Type::Other);
  return std::nullopt;
}

// --- setter

void InGameBackGroundSetter::ApplyFogSetting() const {
  if (!fogSetting) {
    // Render settings are global, so without this a stage with no fog setting would keep the fog
    // of the stage before it.
    ClearFogSetting();
    return;
  }
  engine::RenderSettings::SetFog(fogSetting->enabled);
  // While fog is off the other values stay as they were; the path below rewrites them all whenever
  // it turns fog on.
  if (!fogSetting->enabled) return;
  engine::RenderSettings::SetFogColor(fogSetting->color);
  engine::RenderSettings::SetFogMode(fogSetting->mode);
  engine::RenderSettings::SetFogStartDistance(fogSetting->startDistance);
  engine::RenderSettings::SetFogEndDistance(fogSetting->endDistance);
  engine::RenderSettings::SetFogDensity(fogSetting->density);
}

void InGameBackGroundSetter::ClearFogSetting() { engine::RenderSettings::SetFog(false); }

bool InGameBackGroundSetter::DirectStageShadowCastEnabled() const {
  return ShadowSettingEnabled() ? shadowSetting->directStageShadowCastEnabled : ShadowSetting::DefaultShadowCast;
}
engine::Color InGameBackGroundSetter::GetShadowColor() const {
  return ShadowSettingEnabled() ? shadowSetting->shadowColor : ShadowSetting::DefaultShadowColor();
}
// A present but disabled setting counts as none: `enabled` false with `shadowPositionY` 0.5 still
// gives 0.01.
float InGameBackGroundSetter::GetShadowPositionY() const {
  return ShadowSettingEnabled() ? shadowSetting->shadowPositionY : ShadowSetting::DefaultShadowPositionY;
}
engine::Vector3 InGameBackGroundSetter::GetStageOffsetWhenClear() const {
  return StageSettingEnabled() ? stageSetting->stageOffsetWhenClear : StageSetting::DefaultStageOffset();
}

void InGameBackGroundSetter::ApplySetting(const InGameBackGroundSetter* setter, IInGameBackGroundSetterClient* client) {
  // This comes before the fog calls too, so without a client the global fog is left untouched.
  if (!client) return;
  if (setter) {
    client->SetShadowColor(setter->GetShadowColor());
    client->SetShadowPositionY(setter->GetShadowPositionY());
    setter->ApplyFogSetting();
    client->SetFieldAmbientColor(BackGroundSetterUtility::GetAmbientColor(std::optional<engine::Color>(setter->AmbientColor())),
                                 true);
    return;
  }
  // The defaults are sent explicitly because the client and the global fog would otherwise keep
  // the last stage's values.
  client->SetShadowColor(ShadowSetting::DefaultShadowColor());
  client->SetShadowPositionY(ShadowSetting::DefaultShadowPositionY);
  ClearFogSetting();
  client->SetFieldAmbientColor(InGameBackGroundSetter::DefaultAmbientColor(), true);
}

// --- overdrive map renderers

void InGameBackGroundRenderController::Initialize() {
  materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
  // Clearing first lets a repeated call rebuild the lists instead of adding each renderer twice.
  backGroundMaterialList.clear();
  backGroundMeshRenderers.clear();
  for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    backGroundMeshRenderers.emplace_back(r);
    // Duplicates are kept: three meshes sharing one material add three entries.
    for (const auto& m : r->sharedMaterials()) backGroundMaterialList.push_back(m);
  }
}

void InGameBackGroundRenderController::SetShaderParam(int32_t propertyId, float value) {
  // The block exists only between `Initialize` and `FinalizeMeshRenderer`; calls outside that span
  // do nothing.
  if (!materialPropertyBlock) return;
  const std::string& name = engine::Shader::IdToProperty(propertyId);
  for (auto& ref : backGroundMeshRenderers) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    // One block serves all renderers in turn, so each renderer's own values are loaded before the
    // change. Otherwise its other overrides would be lost when the block is set back.
    r->GetPropertyBlock(*materialPropertyBlock);
    materialPropertyBlock->SetFloat(name, value);
    r->SetPropertyBlock(*materialPropertyBlock);
  }
}

// Drops the references only; parameters already set on the renderers are not undone.
void InGameBackGroundRenderController::FinalizeMeshRenderer() {
  if (!backGroundMaterialList.empty()) backGroundMaterialList.clear();
  materialPropertyBlock.reset();
  backGroundMeshRenderers.clear();
}

// --- the setter as stage template data

namespace {
using engine::template_fields::ColorFields;
using engine::template_fields::Vector3Fields;
engine::Color ToColor(const ColorFields& c) { return {c.r, c.g, c.b, c.a}; }

// These defaults repeat those of `FogSetting`, so a change to one needs the same change in the
// other. `mode` holds the integer value of an `engine::FogMode`.
struct FogSettingFields {
  bool enabled = false;
  ColorFields color{1, 1, 1, 1};
  int32_t mode = 1;
  float startDistance = 30;
  float endDistance = 150;
  float density = 0.01f;
  ENGINE_RECORD(FogSettingFields, enabled, color, mode, startDistance, endDistance, density)
};
struct MotionEffectSettingFields {
  bool enabled = false;
  bool runDisenable = false;
  bool flotageDisenable = false;
  int32_t runId = 3;
  int32_t runVariation = 0;
  int32_t flotageId = 2;
  int32_t flotageVariation = 0;
  ENGINE_RECORD(MotionEffectSettingFields, enabled, runDisenable, flotageDisenable, runId, runVariation, flotageId,
                flotageVariation)
};
struct ShadowSettingFields {
  bool enabled = false;
  bool directStageShadowCastEnabled = false;
  ColorFields shadowColor{0, 0, 0, 0.5f};
  float shadowPositionY = ShadowSetting::DefaultShadowPositionY;
  ENGINE_RECORD(ShadowSettingFields, enabled, directStageShadowCastEnabled, shadowColor, shadowPositionY)
};
struct StageSettingFields {
  bool enabled = false;
  Vector3Fields stageOffsetWhenClear;
  ENGINE_RECORD(StageSettingFields, enabled, stageOffsetWhenClear)
};
struct InGameBackGroundSetterFields {
  ColorFields ambientColor{0.5f, 0.5f, 0.5f, 1};
  // Left empty, an optional also leaves the component's setting empty, which is distinct from a
  // present one with `enabled` false.
  std::optional<FogSettingFields> fogSetting;
  std::optional<MotionEffectSettingFields> motionEffectSetting;
  std::optional<ShadowSettingFields> shadowSetting;
  std::optional<StageSettingFields> stageSetting;
  float targetCursorOffsetY = 0;
  ENGINE_RECORD(InGameBackGroundSetterFields, ambientColor, fogSetting, motionEffectSetting, shadowSetting, stageSetting,
                targetCursorOffsetY)

  void ApplyTo(InGameBackGroundSetter& s) const {
    s.ambientColor = ToColor(ambientColor);
    // Resetting first means a component that already had a setting loses it when the record has
    // none.
    s.fogSetting.reset();
    if (fogSetting) {
      FogSetting f;
      f.enabled = fogSetting->enabled;
      f.color = ToColor(fogSetting->color);
      f.mode = static_cast<engine::FogMode>(fogSetting->mode);
      f.startDistance = fogSetting->startDistance;
      f.endDistance = fogSetting->endDistance;
      f.density = fogSetting->density;
      s.fogSetting = f;
    }
    s.motionEffectSetting.reset();
    if (motionEffectSetting) {
      const auto& m = *motionEffectSetting;
      // Filled by position, so the order must follow the members of `MotionEffectSetting`;
      // swapping two of the integers would still compile.
      s.motionEffectSetting = MotionEffectSetting{m.enabled,      m.runDisenable, m.flotageDisenable, m.runId,
                                                  m.runVariation, m.flotageId,    m.flotageVariation};
    }
    s.shadowSetting.reset();
    if (shadowSetting) {
      ShadowSetting sh;
      sh.enabled = shadowSetting->enabled;
      sh.directStageShadowCastEnabled = shadowSetting->directStageShadowCastEnabled;
      sh.shadowColor = ToColor(shadowSetting->shadowColor);
      sh.shadowPositionY = shadowSetting->shadowPositionY;
      s.shadowSetting = sh;
    }
    s.stageSetting.reset();
    if (stageSetting) {
      StageSetting st;
      st.enabled = stageSetting->enabled;
      const auto& o = stageSetting->stageOffsetWhenClear;
      st.stageOffsetWhenClear = {o.x, o.y, o.z};
      s.stageSetting = st;
    }
    s.targetCursorOffsetY = targetCursorOffsetY;
  }
};
}  // namespace

void RegisterStageComponentTypes() {
  // The string is the name used by template documents, so it must stay the same even if the class
  // is renamed.
  engine::ComponentTypes::Register<InGameBackGroundSetter, InGameBackGroundSetterFields>("InGameBackGroundSetter");
}

}  // namespace Ludra
