#pragma once
// The image behind nearly every icon and picture: an engine image whose sprite comes from a
// sprite container loaded asynchronously through the resource manager, shown by name. Until a
// container arrives it draws with a loading material; every load carries a fresh id, and a
// completion that does not belong to the newest load counts as failed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/manager/zel_res_object.h"
#include "client/resources/manager/zel_ui.h"
#include "client/ui/framework/image/zel_common_loading_setting.h"
#include "engine/ui/image.h"

namespace Zel::UI::ImageUI {

using ResourceControl::Zel_SpriteContainerBase;
using ResourceControl::Zel_SpriteCustom;

// A fresh globally unique identifier in its text form (8-4-4-4-12 hexadecimal digits).
std::string NewLoadId();

class Zel_ImageCustomBase : public engine::Image, public ResourceControl::IZel_UI {
 public:
  Zel_ImageCustomBase() = default;
  Zel_ImageCustomBase(const Zel_ImageCustomBase& o);

  // ---- properties -----------------------------------------------------------------------------
  const std::string& SpriteName() const { return spriteName; }
  void SetSpriteName(const std::string& name);
  Zel_SpriteContainerBase* SpriteContainer() const { return spriteCustom ? spriteCustom->Resource() : nullptr; }
  const std::shared_ptr<Zel_SpriteCustom>& SpriteCustom() const { return spriteCustom; }
  void SetSpriteCustom(std::shared_ptr<Zel_SpriteCustom> v) {
    spriteCustom = std::move(v);
    RefreshSprite();
  }
  bool IsFirstLoading() const { return isFirstLoading; }
  void SetIsFirstLoading(bool v) { isFirstLoading = v; }
  bool IsImageLoading() const { return isImageLoading; }
  void SetIsImageLoading(bool v) {
    isImageLoading = v;
    RefreshSprite();
  }
  virtual std::shared_ptr<engine::Material> OverwriteMaterial() const;
  virtual void SetOverwriteMaterial(std::shared_ptr<engine::Material> m) {
    overwriteMaterial = std::move(m);
    RefreshSprite();
  }
  const std::shared_ptr<engine::Material>& RawOverwriteMaterial() const { return overwriteMaterial; }
  virtual std::shared_ptr<engine::Material> LoadingMaterial() const;
  virtual std::shared_ptr<engine::Material> FirstViewMaterial() const;
  static bool LoadingEffectEnable();
  virtual bool MyLoadingEffectEnable() const;
  virtual void SetMyLoadingEffectEnable(bool v) {
    myLoadingEffectEnable = v;
    RefreshSprite();
  }
  void SetMyLoadingEffectMaterial(std::shared_ptr<engine::Material> m) { myLoadingEffectMaterial = std::move(m); }
  static const std::shared_ptr<Zel_CommonLoadingSetting>& CommonLoadingSetting();
  static void SetCommonLoadingSetting(std::shared_ptr<Zel_CommonLoadingSetting> s);
  int32_t LoadWeight() const { return loadWeight_; }
  void SetLoadWeight(int32_t w) { loadWeight_ = w; }
  bool IsLoadRawTexture() const { return isLoadRawTexture_; }
  void SetIsLoadRawTexture(bool v) { isLoadRawTexture_ = v; }
  virtual engine::GameObject* DependantGameObject();
  virtual void SetDependantGameObject(engine::GameObject* g);
  const std::string& LoadingId() const { return loadingId; }

  // The material: `myMaterial`, else the graphic's default. Writing stores only.
  std::shared_ptr<engine::Material> material() const override;
  void SetMaterial(std::shared_ptr<engine::Material> m) override { myMaterial = std::move(m); }
  std::shared_ptr<engine::Texture> mainTexture() const override;

  // ---- operations -----------------------------------------------------------------------------
  void RefreshSprite();
  // Loads the container that `spriteCustom` names (nothing when it is not valid).
  void LoadAsset() override;
  // Loads the named container; the end action learns whether one arrived. It runs while
  // IsImageLoading still reads true and the new container is already in place.
  void LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                 std::function<void(bool)> endAction);
  // A container made from a raw texture file; an empty key answers false at once.
  void LoadRawTextureAsset(const std::string& assetKey, std::function<void(bool)> endAction);
  // Applies the container's sprite named `SpriteName` (with the container's material) and
  // returns the engine sprite; none without a container.
  engine::Sprite* ReadSpriteFromContainer();

  void Awake() override;
  void OnDestroy() override;

 protected:
  std::string spriteName;
  bool isFirstLoading = true;
  std::string loadingId;
  std::shared_ptr<engine::Material> overwriteMaterial;
  bool myLoadingEffectEnable = true;
  std::shared_ptr<engine::Material> myLoadingEffectMaterial;
  bool isImageLoading = false;
  std::shared_ptr<engine::Material> myMaterial;
  std::shared_ptr<Zel_SpriteCustom> spriteCustom = std::make_shared<Zel_SpriteCustom>();
  engine::Ref<engine::GameObject> cachedDependantGameObject;

 private:
  // `apply` updates the image with what arrived; `report` tells the caller. A stale completion
  // (a newer load started meanwhile) only reports false and leaves the image alone.
  void StartLoad(std::function<void(Zel_SpriteContainerBase*)> apply, std::function<void(bool)> report, int32_t weight);
  void OnLoadAssetEnd(const std::string& id, Zel_SpriteContainerBase* container,
                      std::function<void(Zel_SpriteContainerBase*)> apply, std::function<void(bool)> report);
  void ApplySprite();
  std::shared_ptr<engine::Material> ContainerMaterial() const;
  int32_t loadWeight_ = 0;
  bool isLoadRawTexture_ = false;
  bool destroyed_ = false;
};

class Zel_ImageCustom : public Zel_ImageCustomBase {
 public:
  using Zel_ImageCustomBase::Zel_ImageCustomBase;
};

}  // namespace Zel::UI::ImageUI
