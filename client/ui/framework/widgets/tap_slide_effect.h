#pragma once
// The small particle effect shown wherever the player touches the screen. A fixed pool of
// instances is made once, so a touch never creates objects; the effect is scaled to the same
// physical size on every device.
#include <array>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/math.h"
#include "engine/particles/particles.h"
#include "engine/camera/camera.h"

namespace Ludra {

class TapSlideEffect : public Zel::Common::Zel_SingletonBehaviour<TapSlideEffect> {
 public:
  static constexpr float ScreenDefaultDpi = 160.0f;
  static constexpr float EffectDisplayOnScreenInch = 0.5f;
  static constexpr float EffectUnits = 2.4f;
  static constexpr int32_t TapEffectInstanceNum = 10;
  static constexpr int kTapEffectLayer = 20;
  static constexpr const char* kPrefabPath = "TapSlideEffect";
  // The template of one effect instance that the built-in "TapSlideEffect" tree uses.
  static constexpr const char* kEffectPrefabPath = "TapSlideEffect/TapEffect";

  struct EffectInstance {
    engine::Ref<engine::GameObject> _instance;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
  };

  // Serialized wiring (set by the template).
  engine::Ref<engine::GameObject> _tapEffectPrefab;
  engine::Ref<engine::Camera> _tapSlideEffectCamera;

  engine::Camera* TapSlideEffectCamera() const { return _tapSlideEffectCamera.get(); }
  // Called early by the start-up so that the singleton exists before the first touch.
  void WarmUp() {}

  engine::Vector3 GetEffectScale() const;
  void ResizeEffect(const engine::Vector3& scale);
  // Recomputes the scale and applies it to every instance (after a resolution change).
  void ResizeEffect() { ResizeEffect(GetEffectScale()); }

  void StartTapEffectAnimation(const engine::Vector3& screenPosition);
  void StartTapEffectAnimation(EffectInstance* instance, const engine::Vector3& worldPosition);
  engine::Vector3 GetTapPosition(const engine::Vector3& screenPosition) const;
  EffectInstance* GetValidTapEffect();

  const std::array<EffectInstance, TapEffectInstanceNum>& TapEffects() const { return _tapEffects; }
  bool IsSlideEffectActive() const { return _isSlideEffectActive; }
  int32_t PlayingCount() const;
  std::string DumpState() const;

  // The display's system height recorded when the first effect was set up (the resolution
  // ratio compares the current rendering height with it).
  static int32_t InitialDisplaySystemHeight();

  void Update() override;
  void OnDestroy() override;

 protected:
  std::string PrefabPath() const override { return kPrefabPath; }
  void OnInitialize() override;

 private:
  std::array<EffectInstance, TapEffectInstanceNum> _tapEffects{};
  bool _isSlideEffectActive = false;
  float _screenWidth = 0;
  float _effectScreenSize = 0;
  bool _created = false;
};

// Registers the "TapSlideEffect" tree and its effect template.
void RegisterTapSlideEffectTemplates();

}  // namespace Ludra
