#pragma once
// The game's image: a one-call load by resource path, a per-image loading effect (invisible,
// spinner or now-loading band) whose material is fitted to the image, and direct container
// set-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/ui/framework/image/ludra_common_loadings_setting.h"
#include "client/ui/framework/image/zel_image_custom.h"

namespace Ludra {

enum class LoadingType : int32_t { Invisible = 0, Spineer = 1, NowLoading = 2 };

class LudraImageCustom : public Zel::UI::ImageUI::Zel_ImageCustom {
 public:
  static constexpr float LoadingEffectMaxSize = 500.0f;
  static constexpr float NowLoadingEffectMaxWidth = 200.0f;

  LudraImageCustom() = default;
  LudraImageCustom(const LudraImageCustom& o)
      : Zel_ImageCustom(o), _loadingEffectOffset(o._loadingEffectOffset), _loadingEffectType(o._loadingEffectType) {}

  // Loads the container at `assetKey` (its file-name part is the asset name).
  void LoadAsset(const std::string& assetKey, const std::string& subAssetName = {}, std::function<void(bool)> endAction = nullptr,
                 engine::GameObject* dependantGameObject = nullptr);
  using Zel_ImageCustom::LoadAsset;

  static void SetLudraCommonLoadingSetting(std::shared_ptr<LudraCommonLoadingsSetting> setting);
  static const std::shared_ptr<LudraCommonLoadingsSetting>& LudraCommonLoadingSetting();

  std::shared_ptr<engine::Material> FirstViewMaterial() const override;
  std::shared_ptr<engine::Material> LoadingMaterial() const override;
  // The loading material of this image, made on first use and kept.
  std::shared_ptr<engine::Material> GetFirstViewMaterial() const;
  // Each read makes a new copy of the setting's material fitted to the image's rectangle.
  std::shared_ptr<engine::Material> CommonLoadingMaterial() const;
  std::shared_ptr<engine::Material> NowLoadingMaterial() const;
  bool IsNeedSoftClipFirstViewMaterial() const {
    return _loadingEffectType == LoadingType::Spineer || _loadingEffectType == LoadingType::NowLoading;
  }
  bool IsSetupFirstViewMaterialSoftClipData() const { return softClipSetUp_; }
  void SetIsSetupFirstViewMaterialSoftClipData(bool v) { softClipSetUp_ = v; }

  void SetSpriteContainer(Zel::UI::ImageUI::Zel_SpriteContainerBase* container);
  void SetSprite(Zel::UI::ImageUI::Zel_SpriteContainerBase* container, const std::string& spriteName);
  using Zel_ImageCustom::SetSprite;

  engine::Vector2 _loadingEffectOffset;
  LoadingType _loadingEffectType = LoadingType::Invisible;

 private:
  mutable std::shared_ptr<engine::Material> _firstViewMaterial;
  bool softClipSetUp_ = false;
};

}  // namespace Ludra
