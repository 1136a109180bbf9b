#pragma once
// Test help of the unit furniture: texts made by the templates carry no font, and a text without
// its font container holds its string back; these give every text below a root a loaded font.
#include <memory>

#include "client/resources/manager/assets.h"
#include "client/resources/manager/font_asset_container.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/component.h"
#include "engine/game_object.h"

namespace Ludra::testing {

inline void GiveTextsAFont(engine::GameObject* root) {
  // The store empties with each engine run, so each call makes its own.
  auto* container = Zel::ResourceControl::AssetStore::Create<Zel::ResourceControl::Zel_FontAssetContainer>("TestFont");
  for (auto* text : root->GetComponentsInChildren<LudraTextMeshProText>(true)) {
    if (!text->FontAsset())
      text->SetFontAssetReference(std::make_shared<Zel::ResourceControl::Zel_FontAsset>("font/test", "test"));
    text->SetFontAssetContainer(container);
  }
}

}  // namespace Ludra::testing
