/*
 * Loads images by path and chooses the material shown while a picture is loading. A shared
 * setting, installed once for all images, supplies template materials; each image picks one by its
 * effect type, copies and fits it where needed, and keeps the result. FirstViewMaterial and
 * LoadingMaterial differ only in that the former also requires the first load to be in progress.
 */
#include "client/ui/framework/image/ludra_image_custom.h"

#include <algorithm>

#include "client/resources/manager/resource_load_utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
// The setting lives in a run-reset holder rather than a plain static, and every image reads it
// through this one reference.
std::shared_ptr<LudraCommonLoadingsSetting>& Kept() {
  static engine::RunResetValue<std::shared_ptr<LudraCommonLoadingsSetting>> s;
  return *s;
}
}  // namespace

void LudraImageCustom::SetLudraCommonLoadingSetting(std::shared_ptr<LudraCommonLoadingsSetting> setting) {
  SetCommonLoadingSetting(setting);
  // This must come before the move below, which leaves the pointer empty. A null setting skips it
  // and uninstalls the current one.
  if (setting) setting->SetLoadingMaterial(setting->InvisibleMaterial());
  Kept() = std::move(setting);
}

const std::shared_ptr<LudraCommonLoadingsSetting>& LudraImageCustom::LudraCommonLoadingSetting() { return Kept(); }

void LudraImageCustom::LoadAsset(const std::string& assetKey, const std::string& subAssetName,
                                 std::function<void(bool)> endAction, engine::GameObject* dependantGameObject) {
  if (dependantGameObject) SetDependantGameObject(dependantGameObject);
  // For "ui/icon/gold" the name is "gold"; a key without a slash is used whole as the name.
  size_t slash = assetKey.find_last_of('/');
  std::string name = slash == std::string::npos ? assetKey : assetKey.substr(slash + 1);
  Zel_ImageCustom::LoadAsset(assetKey, name, subAssetName, std::move(endAction));
}

std::shared_ptr<engine::Material> LudraImageCustom::FirstViewMaterial() const {
  if (IsFirstLoading() && MyLoadingEffectEnable() && LoadingEffectEnable()) return GetFirstViewMaterial();
  return nullptr;
}

std::shared_ptr<engine::Material> LudraImageCustom::LoadingMaterial() const {
  if (MyLoadingEffectEnable() && LoadingEffectEnable()) return GetFirstViewMaterial();
  return nullptr;
}

std::shared_ptr<engine::Material> LudraImageCustom::GetFirstViewMaterial() const {
  // Once made, the material is kept, so later changes to the effect type, offset or rectangle size
  // do not alter it. A null result is not kept, and the next call tries again.
  if (_firstViewMaterial) return _firstViewMaterial;
  const auto& s = Kept();
  if (!s) return nullptr;
  switch (_loadingEffectType) {
    case LoadingType::Invisible: _firstViewMaterial = s->InvisibleMaterial(); break;
    case LoadingType::Spineer: _firstViewMaterial = CommonLoadingMaterial(); break;
    case LoadingType::NowLoading: _firstViewMaterial = NowLoadingMaterial(); break;
  }
  return _firstViewMaterial;
}

std::shared_ptr<engine::Material> LudraImageCustom::CommonLoadingMaterial() const {
  const auto& s = Kept();
  if (!s || !s->CommonLoadingMaterial()) return nullptr;
  // The values set below belong to one image, so they go on a copy; writing to the setting's
  // material would change every image that uses it.
  auto m = engine::Material::Copy(*s->CommonLoadingMaterial());
  m->SetFloat("_OffsetX", std::clamp(_loadingEffectOffset.x, -0.5f, 0.5f));
  m->SetFloat("_OffsetY", std::clamp(_loadingEffectOffset.y, -0.5f, 0.5f));
  engine::Rect r = rectTransform()->rect();
  float ratio = r.width / r.height;
  // The shorter side gets the smaller ratio: 200 by 400 gives width 1 and height 0.5, while 400 by
  // 200 gives 0.5 and 1. The scale is set only when the shorter side exceeds the limit, so 1000 by
  // 2000 gets 500 / 1000 = 0.5.
  if (ratio < 1) {
    m->SetFloat("_WidthRatio", 1);
    m->SetFloat("_HeightRatio", ratio);
    if (r.width > LoadingEffectMaxSize) m->SetFloat("_ScaleRaio", LoadingEffectMaxSize / r.width);
  } else {
    m->SetFloat("_WidthRatio", 1 / ratio);
    m->SetFloat("_HeightRatio", 1);
    if (r.height > LoadingEffectMaxSize) m->SetFloat("_ScaleRaio", LoadingEffectMaxSize / r.height);
  }
  return m;
}

std::shared_ptr<engine::Material> LudraImageCustom::NowLoadingMaterial() const {
  const auto& s = Kept();
  if (!s || !s->NowLoadingMaterial()) return nullptr;
  auto m = engine::Material::Copy(*s->NowLoadingMaterial());
  engine::Rect r = rectTransform()->rect();
  m->SetFloat("_WidthRatio", 1);
  // A rectangle four times as wide as high gets a ratio of 1: 400 by 100 gives 4 * 0.25. Its width
  // is over the limit, so its scale becomes 200 / 400 = 0.5.
  m->SetFloat("_HeightRatio", r.width / r.height * 0.25f);
  if (r.width > NowLoadingEffectMaxWidth) m->SetFloat("_ScaleRaio", NowLoadingEffectMaxWidth / r.width);
  return m;
}

void LudraImageCustom::SetSpriteContainer(Zel::UI::ImageUI::Zel_SpriteContainerBase* container) {
  // The container goes in first because the next line reads the sprite from it. If it yields none,
  // the override sprite is set to null.
  spriteCustom->SetResource(container);
  engine::Sprite* s = ReadSpriteFromContainer();
  SetOverrideSprite(s ? Zel::ResourceControl::AssetStore::Shared(s) : nullptr);
}

void LudraImageCustom::SetSprite(Zel::UI::ImageUI::Zel_SpriteContainerBase* container, const std::string& name) {
  spriteCustom->SetResource(container);
  SetSpriteName(name);
}

}  // namespace Ludra
