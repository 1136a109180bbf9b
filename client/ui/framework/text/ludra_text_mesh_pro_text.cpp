/*
 * Gives a text its localised string and its own font material, and changes presets over several
 * frames. Two materials are in play: the shared preset and _fontMaterial, a private copy made on
 * first need, which material() prefers when it exists. Picking a preset drops the copy, and with
 * it an outline colour set before.
 */
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"

#include "client/core/log/localization.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

void LudraTextMeshProText::SetLocalizationKey(const std::string& key, bool force) {
  if (key.empty() || (isSetted && !force)) return;
  SetText(Localization::Get(key));
}

engine::Color LudraTextMeshProText::OutlineColor() { return FontMaterial()->GetColor("_OutlineColor"); }

void LudraTextMeshProText::SetOutlineColor(const engine::Color& c) {
  FontMaterial()->SetColor("_OutlineColor", c);
  SetMaterialDirty();
}

std::shared_ptr<engine::Material> LudraTextMeshProText::FontMaterial() {
  // Copied once and then reused, so later outline changes add up on the same copy. The preset,
  // shared with other texts, is not written to.
  if (!_fontMaterial) {
    std::shared_ptr<engine::Material> base = fontSharedMaterial();
    if (!base) base = CacheEmptyMaterial();
    _fontMaterial = engine::Material::Copy(*base);
    _fontMaterial->SetName(base->name() + " (Instance)");
    SetMaterialDirty();
  }
  return _fontMaterial;
}

void LudraTextMeshProText::SetFontMaterial(std::shared_ptr<engine::Material> m) {
  SetAllDirty();
  ForceMeshUpdate();
  _fontMaterial = std::move(m);
  SetMaterialDirty();
}

void LudraTextMeshProText::SetFontSharedMaterial(std::shared_ptr<engine::Material> m) {
  // Must go, or material() would keep returning the old copy and the new preset would not show.
  _fontMaterial.reset();
  Zel_TextMeshProText::SetFontSharedMaterial(std::move(m));
}

std::shared_ptr<engine::Material> LudraTextMeshProText::material() const {
  return _fontMaterial ? _fontMaterial : Zel_TextMeshProText::material();
}

void LudraTextMeshProText::ChangeMaterial(std::shared_ptr<engine::Material> mat) { StartChange(std::move(mat), {}); }
void LudraTextMeshProText::ChangeMaterial(const std::string& materialName) { StartChange(nullptr, materialName); }

void LudraTextMeshProText::StartChange(std::shared_ptr<engine::Material> mat, std::string materialName) {
  if (!gameObject()->activeInHierarchy()) return;
  // Stops the earlier change, which could otherwise finish later and put its material over the
  // newer one.
  if (_changeMaterialCoroutine.IsRunning()) StopCoroutine(_changeMaterialCoroutine);
  _changeMaterialCoroutine = StartCoroutine(ChangeMaterialEnumerator(std::move(mat), std::move(materialName)));
}

// Both parameters are taken by value because the coroutine runs on after the caller's arguments
// are gone.
engine::Steps LudraTextMeshProText::ChangeMaterialEnumerator(std::shared_ptr<engine::Material> mat, std::string materialName) {
  while (!FontAssetContainer()) co_yield engine::NextFrame{};
  co_yield engine::NextFrame{};
  // Looked up only now, since the names come from the container awaited above.
  if (!mat && !materialName.empty()) mat = FindEqualNameMaterial(materialName);
  if (mat) SetFontSharedMaterial(mat);
  _changeMaterialCoroutine = {};
}

std::shared_ptr<engine::Material> LudraTextMeshProText::FindEqualNameMaterial(const std::string& materialName) const {
  if (auto* c = FontAssetContainer())
    for (const auto& m : c->materials)
      if (m && m->name() == materialName) return m;
  engine::Debug::LogError(materialName + kMissingMaterialSuffix);
  return nullptr;
}

void LudraTextMeshProText::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void LudraTextMeshProText::AdjustSize() { rectTransform()->SetSizeDelta({preferredWidth(), preferredHeight()}); }

void LudraTextMeshProText::Awake() {
  Zel_TextMeshProText::Awake();
  // Outside play mode the key is not applied, so the text stays as it was authored.
  if (engine::Application::isPlaying()) SetLocalizationKey(_localizationKey, false);
}

}  // namespace Ludra
