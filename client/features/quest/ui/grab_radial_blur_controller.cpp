/*
 * Holds the blur settings in fields and copies them into a material created in Awake, which the
 * image draws with. The header's setters change the fields alone; Update pushes them while the
 * blur runs, and SetIsBlurRun pushes once on every switch, on or off.
 */
#include "client/features/quest/ui/grab_radial_blur_controller.h"

namespace Ludra {

// The material is left out of the copy. A clone has none until its own Awake, and PushValues
// returns early until then, so two clones never write to one material.
GrabRadialBlurController::GrabRadialBlurController(const GrabRadialBlurController& o)
    : MonoBehaviour(o), _image(o._image), _shader(o._shader), _isBlurRun(o._isBlurRun), _blurDist(o._blurDist),
      _blurStrength(o._blurStrength), _blurPosX(o._blurPosX), _blurPosY(o._blurPosY), _blurColor(o._blurColor),
      _blurColorStrength(o._blurColorStrength) {}

void GrabRadialBlurController::Awake() {
  if (!_shader) {
    _shader = engine::Shader::Find(ShaderPath);
    if (!_shader) _shader = engine::Shader::Register(ShaderPath);
  }
  // A material of its own, made here and never saved with the screen.
  _material = engine::Material::Create(_shader, "GrabRadialBlur");
  if (_image) _image->SetMaterial(_material);
  SetIsBlurRun(_isBlurRun);
}

void GrabRadialBlurController::SetIsBlurRun(bool run) {
  _isBlurRun = run;
  if (_image) _image->SetEnabled(run);
  PushValues();
}

void GrabRadialBlurController::Update() {
  if (_image && _image->enabled() != _isBlurRun) _image->SetEnabled(_isBlurRun);
  if (_isBlurRun) PushValues();
}

void GrabRadialBlurController::PushValues() {
  if (!_material) return;
  _material->SetFloat(kDistProperty, _blurDist);
  _material->SetFloat(kStrengthProperty, _blurStrength);
  _material->SetFloat(kPosXProperty, _blurPosX);
  _material->SetFloat(kPosYProperty, _blurPosY);
  _material->SetColor(kColorProperty, _blurColor);
  _material->SetFloat(kColorStrengthProperty, _blurColorStrength);
}

}  // namespace Ludra
