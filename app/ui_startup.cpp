#include "app/ui_startup.h"

#include <memory>

#include "client/screens/ludra_common_loadings_setting.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "client/ui/framework/widgets/tap_slide_effect.h"
#include "engine/engine.h"

namespace ludra_app {

void InstallUiStartup() {
  engine::Engine::AddBeforeSceneLoadHook([] {
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = Ludra::LudraPopupStoringObject::PREFAB_PATH_NAME;
    Ludra::LudraImageCustom::SetLudraCommonLoadingSetting(std::make_shared<Ludra::LudraCommonLoadingsSetting>());
  });
  // Made early so that the first touch already finds its pooled effects.
  engine::Engine::AddAfterSceneLoadHook([] { Ludra::TapSlideEffect::Instance()->WarmUp(); });
}

}  // namespace ludra_app
