#include "app/ui_startup.h"

#include "client/ui/framework/ui_framework_templates.h"
#include "engine/engine.h"

namespace ludra_app {

void InstallUiStartup() {
  // The templates first: start-up instantiates some of them (the tap effect, the popup container).
  engine::Engine::AddBeforeSceneLoadHook([] { Zel::UI::RegisterUiFrameworkTemplates(); });
}

}  // namespace ludra_app
