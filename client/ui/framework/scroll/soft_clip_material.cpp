/*
 * Switches the graphics of a list cell to materials that fade out at the list's edges. A cell's
 * OnSetupSoftClip starts one step sequence, which waits for the cell's start and then hands each
 * graphic of its canvas to SoftClip; images and texts get sequences of their own that wait for
 * their assets, and other graphics change at once. Image and text materials are shared through a
 * dictionary, by sprite asset key or font material name, so the clip data is written only when an
 * entry is created.
 */
#include "client/ui/framework/scroll/soft_clip_material.h"

#include "client/resources/manager/assets.h"
#include "client/resources/manager/zel_res_object.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"

namespace Ludra::ScrollView {

void SoftClipMaterialUtility::RegisterShaders() {
  engine::Shader::Register(ImageShaderName);
  engine::Shader::Register(TextShaderName);
  engine::Shader::Register(GraphicShaderName);
}

void SoftClipMaterialUtility::ChangeGraphicMaterialToSoftClipMaterial(engine::Graphic* graphic, const SoftClipData& data) {
  // Only a graphic still on its default material is changed; one with a material of its own, or
  // one changed here before, is left alone. The new material belongs to this graphic and is not
  // put in a dictionary.
  if (!graphic || graphic->material() != graphic->defaultMaterial()) return;
  RegisterShaders();
  auto m = engine::Material::Create(GraphicShaderName);
  graphic->SetMaterial(m);
  SetupSoftClipData(m.get(), data);
}

void SoftClipMaterialUtility::SetupSoftClipData(engine::Material* material, const SoftClipData& data) {
  if (!material) return;
  // Only the four values of the given direction are written; those of the other axis stay as they
  // are.
  switch (data.Direction) {
    case SoftClipDirection::Horizontal:
      material->SetFloat(ClipRight, data.MaxX);
      material->SetFloat(ClipLeft, data.MinX);
      material->SetFloat(SoftnessRight, data.SoftnessRight);
      material->SetFloat(SoftnessLeft, data.SoftnessLeft);
      break;
    case SoftClipDirection::Vertical:
      material->SetFloat(ClipTop, data.MaxY);
      material->SetFloat(ClipBottom, data.MinY);
      material->SetFloat(SoftnessTop, data.SoftnessTop);
      material->SetFloat(SoftnessBottom, data.SoftnessBottom);
      break;
  }
}

engine::Steps SoftClipMaterialUtility::ChangeLudraImageMaterialToSoftClipMaterialEnumerator(
    Ludra::LudraImageCustom* rawImage, std::shared_ptr<SoftClipMaterialDictionary> dic, SoftClipData data) {
  // The handle notices when the image is destroyed during the waits below, which the raw pointer
  // could not; hence the check after each wait.
  engine::Ref<Ludra::LudraImageCustom> image(rawImage);
  if (!image || !dic) co_return;
  // The material shown before the sprite arrives is set up right away, without waiting for the
  // load, and the flag keeps it to once per image.
  if (!image->IsSetupFirstViewMaterialSoftClipData() && image->IsNeedSoftClipFirstViewMaterial()) {
    SetupSoftClipData(image->GetFirstViewMaterial().get(), data);
    image->SetIsSetupFirstViewMaterialSoftClipData(true);
  }
  while (image && (!image->SpriteContainer() || image->IsImageLoading())) co_yield engine::NextFrame{};
  if (!image) co_return;
  auto* container = image->SpriteContainer();
  std::string key = image->SpriteCustom() ? image->SpriteCustom()->AssetKey() : std::string{};
  std::shared_ptr<engine::Texture> alpha =
      container->subTexture ? Zel::ResourceControl::AssetStore::Shared(container->subTexture.get()) : nullptr;
  // There is no wait between this lookup and the insertion below, so two images with the same key
  // cannot both create a material.
  if (auto it = dic->find(key); it != dic->end()) {
    const auto& m = it->second;
    // The entry may have been created by an image that had no alpha texture; the first later one
    // that has it fills it in.
    if (!m->GetTexture("_AlphaTex") && alpha) m->SetTexture("_AlphaTex", alpha);
    if (image->RawOverwriteMaterial() != m) image->SetOverwriteMaterial(m);
    co_return;
  }
  RegisterShaders();
  auto m = engine::Material::Create(ImageShaderName);
  (*dic)[key] = m;
  m->SetTexture("_AlphaTex", alpha);
  image->SetOverwriteMaterial(m);
  SetupSoftClipData(m.get(), data);
}

engine::Steps SoftClipMaterialUtility::ChangeTextMaterialToSoftClipMaterialEnumerator(
    Ludra::LudraTextMeshProText* rawText, std::shared_ptr<SoftClipMaterialDictionary> dic, SoftClipData data) {
  engine::Ref<Ludra::LudraTextMeshProText> text(rawText);
  if (!text || !dic) co_return;
  while (text && !text->FontAssetContainer()) co_yield engine::NextFrame{};
  while (text && text->IsChangeingMaterial()) co_yield engine::NextFrame{};
  while (text && text->havePropertiesChanged()) co_yield engine::NextFrame{};
  // The font container is checked again because the later waits do not look at it, and it may have
  // gone since the first.
  if (!text || !text->FontAssetContainer()) co_return;
  std::shared_ptr<engine::Material> font = text->FontMaterial();
  const std::string name = font->name();
  if (auto it = dic->find(name); it != dic->end()) {
    if (text->FontMaterial() != it->second) text->SetFontMaterial(it->second);
    co_return;
  }
  RegisterShaders();
  // A copy keeps the font material's own settings; only the shader is exchanged, and the keywords
  // are enabled again after that.
  auto m = engine::Material::Copy(*font);
  m->SetShader(engine::Shader::Find(TextShaderName));
  for (const std::string& k : font->shaderKeywords()) m->EnableKeyword(k);
  // The copy keeps the font material's name, which is the dictionary key. A text that already uses
  // the copy therefore finds the same entry again and is not given a copy of the copy.
  m->SetName(name);
  (*dic)[name] = m;
  text->SetFontMaterial(m);
  SetupSoftClipData(m.get(), data);
}

std::optional<engine::Coroutine> SoftClipMaterialUtility::SoftClip(engine::MonoBehaviour* owner, engine::Graphic* graphic,
                                                                   const std::shared_ptr<SoftClipMaterialDictionary>& dic,
                                                                   const SoftClipData& data) {
  // Images and texts are graphics too, so they are tried before the general case. The caller gets
  // a coroutine to keep for these two, and nothing for a change already finished.
  if (auto* im = dynamic_cast<Ludra::LudraImageCustom*>(graphic))
    return owner->StartCoroutine(ChangeLudraImageMaterialToSoftClipMaterialEnumerator(im, dic, data));
  if (auto* tx = dynamic_cast<Ludra::LudraTextMeshProText*>(graphic))
    return owner->StartCoroutine(ChangeTextMaterialToSoftClipMaterialEnumerator(tx, dic, data));
  ChangeGraphicMaterialToSoftClipMaterial(graphic, data);
  return std::nullopt;
}

void LudraScrollViewCellCommon::OnSetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, const SoftClipData& data) {
  // Stops what an earlier call left unfinished, including the sequences SetupSoftClip added for
  // single graphics, so none of them goes on with the old dictionary and data.
  for (auto it = _changeMaterialCoroutines.rbegin(); it != _changeMaterialCoroutines.rend(); ++it)
    if (*it) StopCoroutine(*it);
  _changeMaterialCoroutines.clear();
  if (!gameObject()->activeInHierarchy()) return;  // an inactive cell runs no step sequences
  _changeMaterialCoroutines.push_back(StartCoroutine(SetupSoftClip(std::move(dic), data)));
}

// Finished sequences stay in the list until the next OnSetupSoftClip, so its size alone would
// count too many.
size_t LudraScrollViewCellCommon::RunningMaterialChanges() const {
  size_t n = 0;
  for (const auto& c : _changeMaterialCoroutines)
    if (c.IsRunning()) ++n;
  return n;
}

// The dictionary and data are taken by value because the sequence can outlive the call that
// started it.
engine::Steps LudraScrollViewCellCommon::SetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, SoftClipData data) {
  while (!_isCalledStartEvent) co_yield engine::NextFrame{};
  if (!_canvas) co_return;
  for (engine::Graphic* g : engine::Canvas::GetGraphicsForCanvas(_canvas.get()))
    if (auto running = SoftClipMaterialUtility::SoftClip(this, g, dic, data)) _changeMaterialCoroutines.push_back(*running);
}

}  // namespace Ludra::ScrollView
