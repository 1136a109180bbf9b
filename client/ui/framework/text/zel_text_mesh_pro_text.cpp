#include "client/ui/framework/text/zel_text_mesh_pro_text.h"

#include "client/resources/manager/zel_resource_manager.h"
#include "engine/engine.h"

namespace Zel::UI::Text {

using ResourceControl::Zel_FontAssetContainer;

const std::shared_ptr<engine::Material>& Zel_TextMeshProTextBase::CacheEmptyMaterial() {
  static std::shared_ptr<engine::Material> m;
  static const bool reset = [] {
    engine::Engine::AddRunResetHook([] { m.reset(); });
    return true;
  }();
  (void)reset;
  if (!m) m = engine::Material::Create("TextMeshPro/Distance Field", "EmptyFontMaterial");
  return m;
}

Zel_FontAssetContainer* Zel_TextMeshProTextBase::FontAssetContainer() const {
  return zelFontAsset ? dynamic_cast<Zel_FontAssetContainer*>(zelFontAsset->Resource()) : nullptr;
}

void Zel_TextMeshProTextBase::SetFontAssetContainer(Zel_FontAssetContainer* container) {
  if (zelFontAsset) zelFontAsset->SetResource(container);
}

void Zel_TextMeshProTextBase::SetText(const std::string& text) {
  isSetted = true;
  if (Loaded()) {
    engine::RichText::SetText(text);
    return;
  }
  resourceLoadPreviousText = text;
  isPreviousSetText = true;
  setTextArgCount = 0;
  setTextIsSyncTextInputBox = false;
}

void Zel_TextMeshProTextBase::SetTextWithArgs(const std::string& format, std::array<float, 3> args, int32_t count) {
  if (Loaded()) {
    isSetted = true;
    engine::RichText::SetText(FormatText(format, std::vector<float>(args.begin(), args.begin() + count)));
    return;
  }
  SetText(format);
  setTextArg = args;
  setTextArgCount = count;
}

void Zel_TextMeshProTextBase::SetText(const std::string& text, bool syncTextInputBox) {
  if (Loaded()) {
    isSetted = true;
    engine::RichText::SetText(text, syncTextInputBox);
    return;
  }
  SetText(text);
  setTextIsSyncTextInputBox = true;
}

std::shared_ptr<engine::FontAsset> Zel_TextMeshProTextBase::font() const {
  Zel_FontAssetContainer* c = FontAssetContainer();
  return c ? c->fontAsset : nullptr;
}

std::shared_ptr<engine::Material> Zel_TextMeshProTextBase::GetFontMaterialByIndex(int32_t index) const {
  Zel_FontAssetContainer* c = FontAssetContainer();
  if (!c || !c->fontAsset) return nullptr;
  if (index == 0) return c->fontAsset->material;
  if (materialPresetIndex <= 0 || index < 0 || static_cast<size_t>(index - 1) >= c->materials.size()) return nullptr;
  return c->materials[index - 1];
}

std::shared_ptr<engine::Material> Zel_TextMeshProTextBase::fontSharedMaterial() const {
  if (!FontAssetContainer()) {
    cachedOverrideMaterial.reset();
    return nullptr;
  }
  if (!cachedOverrideMaterial || lastCachedOverrideMaterialIndex != materialPresetIndex) {
    cachedOverrideMaterial = GetFontMaterialByIndex(materialPresetIndex);
    lastCachedOverrideMaterialIndex = materialPresetIndex;
  }
  return cachedOverrideMaterial ? cachedOverrideMaterial : CacheEmptyMaterial();
}

void Zel_TextMeshProTextBase::SetFontSharedMaterial(std::shared_ptr<engine::Material> m) {
  FixMaterialIndex(m);
  FixFontSharedMaterial();
  SetAllDirty();
}

void Zel_TextMeshProTextBase::FixMaterialIndex(const std::shared_ptr<engine::Material>& value) {
  if (!value) {
    materialPresetIndex = 0;
    return;
  }
  if (Zel_FontAssetContainer* c = FontAssetContainer()) {
    if (c->fontAsset && c->fontAsset->material && c->fontAsset->material->name() == value->name()) {
      materialPresetIndex = 0;
      return;
    }
    for (size_t i = 0; i < c->materials.size(); ++i)
      if (c->materials[i] && c->materials[i]->name() == value->name()) {
        materialPresetIndex = static_cast<int32_t>(i) + 1;
        return;
      }
  }
}

void Zel_TextMeshProTextBase::FixFontSharedMaterial() {
  lastCachedOverrideMaterialIndex = -1;
  cachedOverrideMaterial.reset();
  SetMaterialDirty();
}

void Zel_TextMeshProTextBase::LoadAsset() {
  if (zelFontAsset && zelFontAsset->Valid()) LoadAsset(nullptr);
}

void Zel_TextMeshProTextBase::LoadAsset(std::function<void()> endAction) {
  if (!zelFontAsset) {
    if (endAction) endAction();
    return;
  }
  engine::Ref<Zel_TextMeshProTextBase> self = this;
  std::shared_ptr<ResourceControl::Zel_FontAsset> ref = zelFontAsset;
  ResourceControl::Zel_ResourceManager::Instance()->LoadAsset<Zel_FontAssetContainer>(
      ref, gameObject(), [self, endAction](Zel_FontAssetContainer* c) {
        if (Zel_TextMeshProTextBase* t = self.get()) t->OnLoaded(c);
        if (endAction) endAction();
      });
}

void Zel_TextMeshProTextBase::LoadAsset(const std::string& assetKey, const std::string& assetName,
                                        const std::string& subAssetName, std::function<void()> endAction) {
  if (!zelFontAsset) zelFontAsset = std::make_shared<ResourceControl::Zel_FontAsset>(assetKey, assetName);
  zelFontAsset->SetAssetName(assetName);
  zelFontAsset->SetSubAssetName(subAssetName);
  zelFontAsset->SetAssetKey(assetKey);
  LoadAsset(std::move(endAction));
}

bool Zel_TextMeshProTextBase::ReAwake() {
  if (isAwake) return false;
  Awake();
  return isAwake;
}

void Zel_TextMeshProTextBase::OnLoaded(Zel_FontAssetContainer* container) {
  if (!container) return;  // held-back texts stay held back
  zelFontAsset->SetResource(container);
  ReAwake();
  if (container->fontAsset && container->fontAsset->material) {
    // Materials from bundles are re-linked to the shaders of the running build.
    if (auto shader = engine::Shader::Find(container->fontAsset->material->shader()->name()))
      container->fontAsset->material->SetShader(shader);
  }
  FixFontSharedMaterial();
  LoadedAfterSetText();
  // Rebuilt with the new font.
  const std::string current = text();
  engine::RichText::SetText("");
  engine::RichText::SetText(current);
  SetAllDirty();
}

void Zel_TextMeshProTextBase::LoadedAfterSetText() {
  if (!isPreviousSetText) return;
  const std::string held = resourceLoadPreviousText;
  if (setTextIsSyncTextInputBox || setTextArgCount == 0) {
    engine::RichText::SetText(held);
  } else {
    engine::RichText::SetText(FormatText(held, std::vector<float>(setTextArg.begin(), setTextArg.begin() + setTextArgCount)));
  }
  resourceLoadPreviousText.clear();
  setTextArgCount = 0;
  isPreviousSetText = false;
}

// A layout text with size tags is laid out with the container's font only: it waits for it.
void Zel_TextMeshProTextBase::Awake() {
  engine::RichText::Awake();
  isAwake = true;
  if (isIUILoadAsseted || Loaded()) return;
  const std::string layoutText = text();
  if (layoutText.find("<size") == std::string::npos) return;
  SetText(layoutText);
  engine::RichText::SetText("");
}

void Zel_TextMeshProTextBase::Start() {
  if (!isIUILoadAsseted) {
    isIUILoadAsseted = true;
    LoadAsset();
  }
}

}  // namespace Zel::UI::Text
