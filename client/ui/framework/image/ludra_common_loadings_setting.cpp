/*
 * Creates three separate materials, each on its own registered shader, so the getters have a
 * material to return as soon as construction ends.
 */
#include "client/ui/framework/image/ludra_common_loadings_setting.h"

namespace Ludra {

LudraCommonLoadingsSetting::LudraCommonLoadingsSetting() {
  auto make = [](const char* shader, const char* name) {
    return engine::Material::Create(engine::Shader::Register(shader), name);
  };
  commonLoadingMaterial_ = make(kCommonLoadingShader, "CommonLoadingMaterial");
  nowLoadingMaterial_ = make(kNowLoadingShader, "NowLoadingMaterial");
  invisibleMaterial_ = make(kInvisibleShader, "InvisibleMaterial");
}

}  // namespace Ludra
