#pragma once
// Layers (32 numbered slots with names) and the masks cameras cull by and rays filter by, and
// the scene's fog, which is a recorded setting: nothing is drawn, the values can be read back.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

struct LayerMask {
  int32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t v) : value(v) {}
  constexpr operator int32_t() const { return value; }

  // Built into every run: 0 "Default" and 5 "UI"; the client names the others.
  static int32_t NameToLayer(const std::string& name);  // -1 when no layer has that name
  static std::string LayerToName(int32_t layer);        // empty when unnamed or out of range
  // Mask of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string> names);
  static int32_t GetMask(const std::vector<std::string>& names);
  static void SetLayerName(int32_t layer, const std::string& name);
  static constexpr int32_t Everything() { return -1; }
  static constexpr bool Contains(int32_t mask, int32_t layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
  }
};

// Puts an object and all its descendants on a layer.
void SetLayerRecursively(GameObject* obj, int32_t layer);

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide render settings; every engine run starts with the defaults.
struct RenderSettings {
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static FogMode fogMode();
  static void SetFogMode(FogMode m);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);
  static float fogDensity();
  static void SetFogDensity(float d);
  static Color ambientLight();
  static void SetAmbientLight(const Color& c);
};

}  // namespace engine
