#pragma once
// The framework's rich text: its font never lives in a layout. The font asset and its material
// presets come from a font-asset container that the resource manager loads at run time, so one
// layout shows the font of the current language. Text set before the container arrives is held
// back and applied when it arrives.
//
// A text that names no container of its own (the templates built in code name none) takes the
// default container installed by InstallTextFonts. Once installed, a text that still holds its
// text back after it has been on show for kFontWaitFrames frames with no load of its font under
// way is an error naming its object path: its screen has settled (the screen's move has ended,
// its loads have answered) and the text would stay blank for ever.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/manager/font_asset_container.h"
#include "engine/ui/text.h"

namespace Zel::UI::Text {

class Zel_TextMeshProTextBase : public engine::RichText {
 public:
  // Frames on show, with no font load of its own under way, after which a held-back text counts
  // as blank for good. Counted in frames, not time: a loaded machine runs the same frames.
  static constexpr int32_t kFontWaitFrames = 30;

  // A copy keeps a reference of its own to the same container and asks for its own load at its
  // start: a load keeps the container for the object that asked, and the copy must neither
  // depend on the original staying alive nor miss the arrival of a load the original asked for.
  // (The default container is loaded once a run and kept for the run: a copy takes it at once.)
  void RemapReferences(const engine::CloneMap& map) override;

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

  // The container asset key given to texts without a reference (empty: none), and the watch of
  // texts left waiting for their font (the error above), for this engine run.
  static void InstallTextFonts(const std::string& defaultFontAssetKey);
  static const std::string& DefaultFontAssetKey();
  // The object path of a text: the names from the scene root down, joined by "/".
  static std::string ObjectPath(const engine::GameObject* g);

 protected:
  void SetTextWithArgs(const std::string& format, std::array<float, 3> args, int32_t count);
  void OnLoaded(ResourceControl::Zel_FontAssetContainer* container);
  // Applies the text held back while the font loaded, with its arguments.
  void LoadedAfterSetText();
  bool Loaded() const { return FontAssetContainer() != nullptr; }
  // Hands a held-back text to the watch of waiting texts, once.
  void WatchWaitingText();
  // The default container for a text that names none: one load a run, shared by all of them.
  void LoadDefaultFont();
  static void CheckWaitingTexts();
  bool isAwake = false;
  bool isFontLoading = false;
  bool isFontWatched = false;
  bool usesDefaultFont = false;
  int32_t fontWaitFrames = 0;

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
