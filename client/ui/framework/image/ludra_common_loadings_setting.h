#pragma once
// The game's loading materials: the spinner, the now-loading band and an invisible material
// (what a framework image shows while its first picture loads). Made at start-up.
#include <memory>

#include "client/ui/framework/image/zel_common_loading_setting.h"

namespace Ludra {

class LudraCommonLoadingsSetting : public Zel::UI::ImageUI::Zel_CommonLoadingSetting {
 public:
  // Shader names of the three materials; registered by the constructor when missing.
  static constexpr const char* kCommonLoadingShader = "Ludra/UI/CommonLoading";
  static constexpr const char* kNowLoadingShader = "Ludra/UI/NowLoading";
  static constexpr const char* kInvisibleShader = "Ludra/UI/Invisible";

  LudraCommonLoadingsSetting();
  const std::shared_ptr<engine::Material>& CommonLoadingMaterial() const { return commonLoadingMaterial_; }
  const std::shared_ptr<engine::Material>& NowLoadingMaterial() const { return nowLoadingMaterial_; }
  const std::shared_ptr<engine::Material>& InvisibleMaterial() const { return invisibleMaterial_; }
  void SetInvisibleMaterial(std::shared_ptr<engine::Material> m) { invisibleMaterial_ = std::move(m); }

 private:
  std::shared_ptr<engine::Material> commonLoadingMaterial_, nowLoadingMaterial_, invisibleMaterial_;
};

}  // namespace Ludra
