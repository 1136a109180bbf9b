#pragma once
// The framework's rich text: its font never lives in a layout. The font asset and its material
// presets come from a font-asset container that the resource manager loads at run time, so one
// layout shows the font of the current language. Text set before the container arrives is held
// back and applied when it arrives.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/manager/font_asset_container.h"
#include "engine/ui/text.h"

namespace Zel::UI::Text {

class Zel_TextMeshProTextBase : public engine::RichText {
 public:
  // The `text` setter: held back while the container is missing.
  void SetText(const std::string& text) override;
  void SetText(const std::string& format, float a0) { SetTextWithArgs(format, {a0}, 1); }
  void SetText(const std::string& format, float a0, float a1) { SetTextWithArgs(format, {a0, a1}, 2); }
  void SetText(const std::string& format, float a0, float a1, float a2) { SetTextWithArgs(format, {a0, a1, a2}, 3); }
  void SetText(const std::string& text, bool syncTextInputBox);

  ResourceControl::Zel_FontAssetContainer* FontAssetContainer() const;
  // Stored only when the text has a font reference.
  void SetFontAssetContainer(ResourceControl::Zel_FontAssetContainer* container);
  const std::shared_ptr<ResourceControl::Zel_FontAsset>& FontAsset() const { return zelFontAsset; }
  void SetFontAssetReference(std::shared_ptr<ResourceControl::Zel_FontAsset> ref) { zelFontAsset = std::move(ref); }

  // The font comes from the container alone: setting it only marks the text for a new layout.
  std::shared_ptr<engine::FontAsset> font() const override;
  void SetFont(std::shared_ptr<engine::FontAsset>) override { SetAllDirty(); }
  std::shared_ptr<engine::Material> fontSharedMaterial() const override;
  void SetFontSharedMaterial(std::shared_ptr<engine::Material> m) override;

  std::shared_ptr<engine::Material> GetFontMaterialByIndex(int32_t index) const;
  void FixMaterialIndex(const std::shared_ptr<engine::Material>& value);
  void FixFontSharedMaterial();
  int32_t MaterialPresetIndex() const { return materialPresetIndex; }
  void SetMaterialPresetIndex(int32_t v) {
    materialPresetIndex = v;
    FixFontSharedMaterial();
  }

  void LoadAsset();
  void LoadAsset(std::function<void()> endAction);
  void LoadAsset(const std::string& assetKey, const std::string& assetName, const std::string& subAssetName,
                 std::function<void()> endAction);
  // Runs the creation handling when it has not run yet; answers whether it has run now.
  bool ReAwake();
  void SetSettedFlag(bool flag) { isSetted = flag; }
  bool IsSetted() const { return isSetted; }
  bool IsPreviousSetText() const { return isPreviousSetText; }

  // Made once from "TextMeshPro/Distance Field": stands in when no preset material is found.
  static const std::shared_ptr<engine::Material>& CacheEmptyMaterial();

  void Awake() override;
  void Start() override;

 protected:
  void SetTextWithArgs(const std::string& format, std::array<float, 3> args, int32_t count);
  void OnLoaded(ResourceControl::Zel_FontAssetContainer* container);
  // Applies the text held back while the font loaded, with its arguments.
  void LoadedAfterSetText();
  bool Loaded() const { return FontAssetContainer() != nullptr; }
  bool isAwake = false;

  bool isPreviousSetText = false;
  std::array<float, 3> setTextArg{};
  int32_t setTextArgCount = 0;
  bool setTextIsSyncTextInputBox = false;
  std::string resourceLoadPreviousText;
  bool isSetted = false;
  bool isIUILoadAsseted = false;
  std::shared_ptr<ResourceControl::Zel_FontAsset> zelFontAsset;
  int32_t materialPresetIndex = 0;
  mutable std::shared_ptr<engine::Material> cachedOverrideMaterial;
  mutable int32_t lastCachedOverrideMaterialIndex = -1;
};

class Zel_TextMeshProText : public Zel_TextMeshProTextBase {};

}  // namespace Zel::UI::Text
