#include "app/ui_startup.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/engine.h"

namespace ludra_app {

void InstallUiStartup() {
  // The templates first: start-up instantiates some of them (the tap effect, the popup container).
  engine::Engine::AddBeforeSceneLoadHook([] {
    Zel::UI::RegisterUiFrameworkTemplates();
    // The templates built in code name no font: their texts take the game's title font.
    Zel::UI::Text::Zel_TextMeshProTextBase::InstallTextFonts(Ludra::AssetPathTable::GetMatisseEBFontAssetContainer());
  });
}

}  // namespace ludra_app
