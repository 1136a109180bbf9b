#pragma once
// The full-screen radial blur the story select hands to the episode select: a UI image over the
// screen drawn with the grab radial blur shader, whose six values are written to its material
// every frame while it runs.
#include <memory>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"

namespace Ludra {

class GrabRadialBlurController : public engine::MonoBehaviour {
 public:
  static constexpr const char* ShaderPath = "UI/GrabRadialBlur";
  // The material's properties (our names).
  static constexpr const char* kDistProperty = "_BlurDist";
  static constexpr const char* kStrengthProperty = "_BlurStrength";
  static constexpr const char* kPosXProperty = "_BlurPosX";
  static constexpr const char* kPosYProperty = "_BlurPosY";
  static constexpr const char* kColorProperty = "_BlurColor";
  static constexpr const char* kColorStrengthProperty = "_BlurColorStrength";

  GrabRadialBlurController() = default;
  GrabRadialBlurController(const GrabRadialBlurController& o);
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_image); }

  engine::Ref<engine::Image> _image;
  std::shared_ptr<engine::Shader> _shader;
  bool _isBlurRun = true;
  float _blurDist = 1, _blurStrength = 2.2f, _blurPosX = 0.5f, _blurPosY = 0.5f;
  engine::Color _blurColor = engine::Color::white();
  float _blurColorStrength = 0.01f;

  bool IsBlurRun() const { return _isBlurRun; }
  // Shows or hides the blur image and writes the values.
  void SetIsBlurRun(bool run);
  float BlurDist() const { return _blurDist; }
  void SetBlurDist(float v) { _blurDist = v; }
  float BlurStrength() const { return _blurStrength; }
  void SetBlurStrength(float v) { _blurStrength = v; }
  float BlurPosX() const { return _blurPosX; }
  void SetBlurPosX(float v) { _blurPosX = v; }
  float BlurPosY() const { return _blurPosY; }
  void SetBlurPosY(float v) { _blurPosY = v; }
  const engine::Color& BlurColor() const { return _blurColor; }
  void SetBlurColor(const engine::Color& v) { _blurColor = v; }
  float BlurColorStrength() const { return _blurColorStrength; }
  void SetBlurColorStrength(float v) { _blurColorStrength = v; }
  const std::shared_ptr<engine::Material>& BlurMaterial() const { return _material; }

  void Awake() override;
  void Update() override;

 private:
  void PushValues();
  std::shared_ptr<engine::Material> _material;
};

}  // namespace Ludra
