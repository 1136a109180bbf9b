/*
 * Plays a colour mask transition by tweening the "_Value" of a private material copy on the mask
 * image. The copy is made on the first play, stays in place after a show, and is reused by the
 * next play until a hide completes, SetUp runs again or the manager is destroyed.
 */
#include "client/story/stage/ludra_adventure_color_mask_manager.h"

#include "client/resources/paths/asset_path_table.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/story_stage_materials.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Zel::Adventure {

void LudraAdventureColorMaskManager::SetUp(Zel_IAdventureManager* manager) {
  Zel_AdventureColorMaskManagerBase::SetUp(manager);
  ReleaseDirectionMaterial();
}

void LudraAdventureColorMaskManager::ReleaseDirectionMaterial() {
  if (!directionMaterial) return;
  // The image is reset only if it still carries this material, so one set by other code stays.
  if (colorImage && colorImage->material() == directionMaterial) colorImage->SetMaterial(nullptr);
  // The kill must precede the reset, because the material's address is the key under which
  // PlayDirectionEnumerator registered its tween.
  engine::tween::Tweens::Kill(static_cast<const void*>(directionMaterial.get()));
  directionMaterial.reset();
}

void LudraAdventureColorMaskManager::OnDestroy() {
  ReleaseDirectionMaterial();
  Zel_AdventureColorMaskManagerBase::OnDestroy();
}

engine::Steps LudraAdventureColorMaskManager::PlayDirectionEnumerator(float time, engine::Color color, int32_t directionId,
                                                                      int32_t directionType, int32_t directionAction) {
  if (!directionMaterial) {
    std::shared_ptr<engine::Material> source =
        StoryStageMaterials::Load(Ludra::AssetPathTable::GetAdvColorMaskMaterial(directionId));
    // Without a source material the steps end at once and no wipe is reported.
    if (!source) co_return;
    // Colour and progress are written to a copy, so the loaded source keeps its own values.
    directionMaterial = engine::Material::Copy(*source);
    if (colorImage) colorImage->SetMaterial(directionMaterial);
  }
  // This local owner keeps the material alive through the wait even if ReleaseDirectionMaterial
  // drops the member.
  std::shared_ptr<engine::Material> material = directionMaterial;
  material->SetColor("_TintColor", color);
  if (directionId == static_cast<int32_t>(ColorMaskDirectionId::Wipe)) {
    using T = ColorMaskDirectionType;
    const auto type = static_cast<T>(directionType);
    // TopToBottom sets both flags, RightToLeft only the reverse one, BottomToTop only the vertical
    // one, and other values neither.
    material->SetFloat("_IsReverse", type == T::TopToBottom || type == T::RightToLeft ? 1.0f : 0.0f);
    material->SetFloat("_IsUpdown", type == T::BottomToTop || type == T::TopToBottom ? 1.0f : 0.0f);
  }
  // Every action other than Show runs from 1 to 0, but only Hide releases the material at the end.
  const bool show = directionAction == static_cast<int32_t>(ColorMaskDirectionAction::Show);
  const float from = show ? 0.0f : 1.0f, to = show ? 1.0f : 0.0f;
  // From its start value at once, whatever the material held, so no frame shows the old extent.
  material->SetFloat("_Value", from);
  std::weak_ptr<engine::Material> weak = material;
  auto tween = engine::tween::FromTo(
                   from, to,
                   [weak](float v) {
                     if (auto m = weak.lock()) m->SetFloat("_Value", v);
                   },
                   time)
                   .SetTarget(static_cast<const void*>(material.get()));
  engine::Ref<LudraAdventureColorMaskManager> self(this);
  // A tween killed by ReleaseDirectionMaterial may never complete, so the loop also stops once the
  // tween is inactive.
  auto done = std::make_shared<bool>(false);
  tween.OnComplete([done] { *done = true; });
  while (!*done && tween.IsActive()) co_yield engine::NextFrame{};
  if (!self) co_return;
  // The comparison protects a newer material that was installed while this play was waiting.
  if (directionAction == static_cast<int32_t>(ColorMaskDirectionAction::Hide) && self->directionMaterial == material)
    self->ReleaseDirectionMaterial();
  Ludra::StorySee::Wipe(directionType, show);
}

}  // namespace Zel::Adventure
