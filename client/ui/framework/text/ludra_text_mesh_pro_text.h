#pragma once
// The game's rich text: the framework text with a localisation key, the outline colour of its
// font material, and material changes by preset or by preset name that wait for the font
// container. Its font material is its own (a copy of the preset in use until one is set), so
// an outline colour or a soft clip changes this text alone.
#include <memory>
#include <string>

#include "client/ui/framework/text/zel_text_mesh_pro_text.h"
#include "engine/steps.h"

namespace Ludra {

class LudraTextMeshProText : public Zel::UI::Text::Zel_TextMeshProText {
 public:
  static constexpr float CharacterMeshPadding = 4.0f;
  static constexpr const char* kMissingMaterialSuffix = "の名前のフォントマテリアルは存在しません";

  LudraTextMeshProText() = default;
  LudraTextMeshProText(const LudraTextMeshProText& o)
      : Zel::UI::Text::Zel_TextMeshProText(o), _localizationKey(o._localizationKey) {}

  // Sets the localised text of `key`; a text set by code stays unless `force`.
  void SetLocalizationKey(const std::string& key, bool force);

  engine::Color OutlineColor();
  void SetOutlineColor(const engine::Color& c);
  // The material this text is drawn with.
  std::shared_ptr<engine::Material> FontMaterial();
  void SetFontMaterial(std::shared_ptr<engine::Material> m);
  // Picking a preset draws the text with the preset again.
  void SetFontSharedMaterial(std::shared_ptr<engine::Material> m) override;
  std::shared_ptr<engine::Material> material() const override;
  float GetPaddingForMaterial() const { return CharacterMeshPadding; }

  bool IsChangeingMaterial() const { return _changeMaterialCoroutine.IsRunning(); }
  // Only while active: replaces a running change. The material is set once the font container
  // is there and one more frame has passed; a material that is missing or not found is skipped.
  void ChangeMaterial(std::shared_ptr<engine::Material> mat);
  void ChangeMaterial(const std::string& materialName);
  // The first preset of the container with that name; none (and an error logged) without one.
  std::shared_ptr<engine::Material> FindEqualNameMaterial(const std::string& materialName) const;

  void SetActive(bool isActive);
  // The rectangle takes the text's preferred width and height.
  void AdjustSize();

  void Awake() override;

  std::string _localizationKey;

 private:
  engine::Steps ChangeMaterialEnumerator(std::shared_ptr<engine::Material> mat, std::string materialName);
  void StartChange(std::shared_ptr<engine::Material> mat, std::string materialName);

  std::shared_ptr<engine::Material> _fontMaterial;
  engine::Coroutine _changeMaterialCoroutine;
};

}  // namespace Ludra
