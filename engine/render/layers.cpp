/*
 * Keeps layer names and scene render settings in one state object that is put back to its defaults
 * for each engine run. Name lookups, masks and the fog and ambient accessors all go through
 * State(). Setters store values as given, without clamping or checking fog start against fog end.
 */
#include "engine/render/layers.h"

#include <array>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {
struct LayerState {
  // The index is the layer number; an empty string marks an unnamed slot.
  std::array<std::string, 32> names;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStart = 0;
  float fogEnd = 300;
  float fogDensity = 0.01f;
  Color ambient{0.2f, 0.2f, 0.2f, 1};
};

LayerState MakeState() {
  LayerState s;
  s.names[0] = "Default";
  s.names[5] = "UI";
  return s;
}

LayerState& State() {
  // Assigns the whole struct, so a field added to LayerState is reset to its initialiser as well.
  static RunResetValue<LayerState> state{[](LayerState& s) { s = MakeState(); }};
  return *state;
}
}  // namespace

int32_t LayerMask::NameToLayer(const std::string& name) {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  const auto& n = State().names;
  // Goes upwards, so the lowest slot wins when two share a name.
  for (int32_t i = 0; i < 32; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
  if (layer < 0 || layer >= 32) return {};
  return State().names[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (const auto& n : names) {
    int32_t l = NameToLayer(n);
    // Names "Default" and "UI" give 1 | 32 = 33, and a repeated name changes nothing. The shift is
    // unsigned because layer 31 uses the top bit, which makes the returned mask negative.
    if (l >= 0) mask |= 1u << l;
  }
  return static_cast<int32_t>(mask);
}
// The explicit vector selects the other overload; passing `names` itself would call this one
// again.
int32_t LayerMask::GetMask(std::initializer_list<std::string> names) { return GetMask(std::vector<std::string>(names)); }

void LayerMask::SetLayerName(int32_t layer, const std::string& name) {
  if (layer < 0 || layer >= 32) return;
  State().names[static_cast<size_t>(layer)] = name;
}

void SetLayerRecursively(GameObject* obj, int32_t layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  // Recurses once per level, so stack use grows with the depth of the hierarchy.
  for (Transform* child : obj->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

bool RenderSettings::fog() { return State().fog; }
void RenderSettings::SetFog(bool on) { State().fog = on; }
Color RenderSettings::fogColor() { return State().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { State().fogColor = c; }
FogMode RenderSettings::fogMode() { return State().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { State().fogMode = m; }
float RenderSettings::fogStartDistance() { return State().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { State().fogStart = d; }
float RenderSettings::fogEndDistance() { return State().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { State().fogEnd = d; }
float RenderSettings::fogDensity() { return State().fogDensity; }
void RenderSettings::SetFogDensity(float d) { State().fogDensity = d; }
Color RenderSettings::ambientLight() { return State().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { State().ambient = c; }

}  // namespace engine
