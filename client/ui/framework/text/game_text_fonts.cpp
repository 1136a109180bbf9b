/*
 * Hands the font container that the asset path table gives to the static installer of the
 * framework text class.
 */
#include "client/ui/framework/text/game_text_fonts.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/text/zel_text_mesh_pro_text.h"

namespace Ludra {

void InstallGameTextFonts() {
  Zel::UI::Text::Zel_TextMeshProTextBase::InstallTextFonts(AssetPathTable::GetMatisseEBFontAssetContainer());
}

}  // namespace Ludra
