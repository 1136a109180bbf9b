#include "app/ui_startup.h"

#include "client/ui/framework/text/game_text_fonts.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/engine.h"

namespace ludra_app {

void InstallUiStartup() {
  // The templates first: start-up instantiates some of them (the tap effect, the popup container).
  engine::Engine::AddBeforeSceneLoadHook([] {
    Zel::UI::RegisterUiFrameworkTemplates();
    // The templates built in code name no font: their texts take the game's title font.
    Ludra::InstallGameTextFonts();
  });
}

}  // namespace ludra_app
