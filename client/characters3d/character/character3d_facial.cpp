/*
 * Loads the face and eyebrow textures of one character model and puts the wanted expression on the
 * materials of its two renderers. The presenter owns the running load and passes face changes from
 * its observable model to the view; the view keeps the loaded textures in maps and does the
 * material writes. Initialize has to come first, because it gives the view its renderers and
 * subscribes the view to the model. A face change replaces the expression at once, while a blend
 * goes straight to the view and mixes two loaded faces by a factor. Repeated blends rely on a
 * record of the last one, which is dropped whenever the textures behind it may have changed.
 */
#include "client/characters3d/character/character3d_facial.h"

#include <bit>
#include <cstdint>

#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"

namespace Ludra {

using Zel::ResourceControl::ResourceLoadUtility;
using Zel::ResourceControl::Zel_ResourceManager;

namespace {
// The property names as strings made once: blending runs every frame, and building a string from
// a name for every property set would allocate each time.
const std::string kMainTex = "_MainTex";
const std::string kEyebrowMask = Character3dFacialView::EyebrowMaskTextureShaderPropertyName;
const std::string kEyebrowColor = Character3dFacialView::EyebrowColorTextureShaderPropertyName;
const std::string kEyebrowColorEnabled = Character3dFacialView::EyebrowColorTextureEnabledShaderPropertyName;
const std::string kEyebrowColorVOffset = Character3dFacialView::EyebrowColorTextureVOffsetShaderPropertyName;
const std::string kExtendFaceTex = Character3dFacialView::ExtendFaceTexName;
const std::string kFaceTexBlendRatio = Character3dFacialView::FaceTexBlendRatioName;

// Blending sets the same textures every frame; a texture the material already holds is left as
// it is, which spares the reference-count traffic of handing it over again.
void SetTextureUnlessHeld(engine::Material& m, const std::string& name, const TexturePtr& t) {
  // get_if gives null when the name is unset as a texture or holds another kind of value, and the
  // texture is then written. Skipping an equal texture also avoids a needless write to a material
  // whose version the blend record is compared with.
  const auto& values = m.properties().values();
  auto it = values.find(name);
  if (it != values.end()) {
    const auto* held = std::get_if<std::shared_ptr<engine::Texture>>(&it->second);
    if (held && *held == t) return;
  }
  m.SetTexture(name, t);
}

// Materials are held by their renderer; the blend only needs to reach it, not share it.
engine::Material* SharedMaterial(const engine::SkinnedMeshRenderer* r) {
  // Gives only the first material, as a raw pointer that must not be kept as an owner. Null means
  // no renderer or no material, and callers take it as nothing to do.
  if (!r) return nullptr;
  const auto& shared = r->sharedMaterials();
  return shared.empty() ? nullptr : shared[0].get();
}
}  // namespace

// ---- view ------------------------------------------------------------------------------------

void Character3dFacialView::Initialize(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* eyebrow) {
  _faceSkinnedMeshRenderer = face;
  _eyebrowSkinnedMeshRenderer = eyebrow;
  // The record holds pointers to the previous renderers' materials, so it may not outlive the
  // change of renderers.
  _blend = {};
  if (face && face->sharedMaterial()) face->sharedMaterial()->SetMainTexture(nullptr);
  // Both eyebrow textures start empty, so nothing of another model shows before the load.
  if (eyebrow && eyebrow->sharedMaterial()) {
    eyebrow->sharedMaterial()->SetTexture(EyebrowMaskTextureShaderPropertyName, nullptr);
    eyebrow->sharedMaterial()->SetTexture(EyebrowColorTextureShaderPropertyName, nullptr);
  }
  _faceTexDictionary.clear();
  _eyebrowMaskTexDictionary.clear();
}

void Character3dFacialView::ClearDictionaries() {
  // BlendFace consults this record before the maps. If it stayed valid, a repeated blend would go
  // on setting factors after the textures were forgotten; once reset, the next blend looks in the
  // empty maps and returns.
  _blend = {};
  _faceTexDictionary.clear();
  _eyebrowMaskTexDictionary.clear();
  _eyebrowTexDictionary.clear();
}

// The key is taken by value because the coroutine outlives the call that made it. Unless the
// coroutine is stopped, the callback runs once, with null when the manager is gone, the key is not
// listed or the load brings no texture.
engine::Steps Character3dFacialView::LoadTexture(std::string key, std::function<void(TexturePtr)> callback) {
  Zel_ResourceManager* manager = Zel_ResourceManager::Instance();
  if (!manager || !manager->IsExistAssetOnServer(key)) {
    if (callback) callback(nullptr);
    co_return;
  }
  // The flag and the result live on the heap, shared with the load's callback. The coroutine can
  // be stopped while the load is still pending, and a late callback would otherwise write into a
  // destroyed frame.
  auto done = std::make_shared<bool>(false);
  auto texture = std::make_shared<TexturePtr>();
  ResourceLoadUtility::LoadTextureAsset(key, gameObject(), [done, texture, key](engine::Texture2D* t) {
    if (t) *texture = Zel::ResourceControl::AssetStore::Shared(t);
    // The reservation is given back whether or not a texture came. The manager is fetched again
    // because it may have gone since the load began.
    if (auto* m = Zel_ResourceManager::Instance()) m->ReleaseReservation(key);
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
  if (callback) callback(*texture);
}

engine::Steps Character3dFacialView::LoadCharacterFaceTextureEnumerator(int32_t variationId, FaceType face,
                                                                        std::function<void(TexturePtr)> callback) {
  // Not a coroutine itself: it builds the key and hands on the steps of LoadTexture, so an
  // override can replace the whole source of a texture.
  return LoadTexture(ResourcePathUtility::Get3dUnitFaceTexturePath(variationId, static_cast<int32_t>(face)), std::move(callback));
}

engine::Steps Character3dFacialView::LoadCharacterEyebrowTextureEnumerator(int32_t variationId, int32_t textureNumber,
                                                                           std::function<void(TexturePtr)> callback) {
  return LoadTexture(ResourcePathUtility::Get3dUnitEyebrowTexturePath(variationId, textureNumber), std::move(callback));
}

engine::Steps Character3dFacialView::LoadCharacterEyebrowMaskTextureEnumerator(int32_t variationId, FaceType face,
                                                                               std::function<void(TexturePtr)> callback) {
  return LoadTexture(ResourcePathUtility::Get3dUnitEyebrowMaskTexturePath(variationId, static_cast<int32_t>(face)),
                     std::move(callback));
}

// Loads strictly one after another, each yield waiting for its texture. Without a face renderer
// nothing is loaded, not even the eyebrows.
engine::Steps Character3dFacialView::LoadFacialTextureEnumerator(int32_t variationId) {
  if (!_faceSkinnedMeshRenderer) co_return;
  for (int32_t i = 0; i < kFaceTypeCount; ++i) {
    const FaceType face = static_cast<FaceType>(i);
    engine::Steps load = LoadCharacterFaceTextureEnumerator(variationId, face, [this, face](TexturePtr t) {
      // A missing texture leaves no map entry, so lookups by find see it as absent and never meet
      // a stored null.
      if (t) _faceTexDictionary[face] = std::move(t);
      // The blend check compares faces and material versions, not map contents, so a texture
      // replaced here would go unnoticed without this reset.
      _blend = {};
    });
    co_yield load;
  }
  if (!_eyebrowSkinnedMeshRenderer) co_return;
  for (int32_t i = 0; i < kFaceTypeCount; ++i) {
    const FaceType face = static_cast<FaceType>(i);
    engine::Steps mask = LoadCharacterEyebrowMaskTextureEnumerator(variationId, face, [this, face](TexturePtr t) {
      if (t) _eyebrowMaskTexDictionary[face] = std::move(t);
      _blend = {};
    });
    co_yield mask;
    // Each colour texture is asked for twice, once for each face of its pair.
    const int32_t number = EyebrowTextureUtility::ColorEyebrowTextureNumber(face);
    engine::Steps colour = LoadCharacterEyebrowTextureEnumerator(variationId, number, [this, number](TexturePtr t) {
      if (t) _eyebrowTexDictionary[number] = std::move(t);
      _blend = {};
    });
    co_yield colour;
  }
}

// A colour texture wins over a mask, and with neither both textures are cleared so that the last
// face's eyebrows do not linger. Face 3, for example, looks for colour texture 3 / 2 = 1 and uses
// V offset 0.0; face 2 uses the same texture at 0.5.
void Character3dFacialView::ApplyEyebrow(FaceType face) {
  engine::Material* material = SharedMaterial(_eyebrowSkinnedMeshRenderer.get());
  if (!material) return;
  engine::Material& m = *material;
  auto colour = _eyebrowTexDictionary.find(EyebrowTextureUtility::ColorEyebrowTextureNumber(face));
  if (colour != _eyebrowTexDictionary.end()) {
    SetTextureUnlessHeld(m, kEyebrowColor, colour->second);
    m.SetFloat(kEyebrowColorEnabled, 1);
    m.SetFloat(kEyebrowColorVOffset, EyebrowTextureUtility::ColorEyebrowTextureVOffset(face));
    return;
  }
  auto mask = _eyebrowMaskTexDictionary.find(face);
  if (mask != _eyebrowMaskTexDictionary.end()) {
    SetTextureUnlessHeld(m, kEyebrowMask, mask->second);
    // The colour texture may stay on the material; this flag alone turns it off in favour of the
    // mask.
    m.SetFloat(kEyebrowColorEnabled, 0);
    return;
  }
  m.SetTexture(kEyebrowMask, nullptr);
  m.SetTexture(kEyebrowColor, nullptr);
}

void Character3dFacialView::OnChangeFaceType(FaceType face) {
  engine::SkinnedMeshRenderer* renderer = _faceSkinnedMeshRenderer.get();
  if (!renderer || !renderer->sharedMaterial()) return;
  auto it = _faceTexDictionary.find(face);
  // Returns before the eyebrows are touched, so a face without a texture leaves face and eyebrows
  // together at the previous expression.
  if (it == _faceTexDictionary.end()) return;
  renderer->sharedMaterial()->SetTexture(kMainTex, it->second);
  // An earlier blend may have left a ratio above 0, which would keep mixing in its extend face.
  renderer->sharedMaterial()->SetFloat(kFaceTexBlendRatio, 0);
  ApplyEyebrow(face);
}

bool Character3dFacialView::BlendStillShown(const engine::Material* face, const engine::Material* eyebrow, FaceType main,
                                            FaceType extend) const {
  // The face material must not be null here, which BlendFace checks first. A null eyebrow matches
  // only a record that was also made without one.
  return _blend.valid && _blend.face == face && _blend.faceVersion == face->properties().version() && _blend.eyebrow == eyebrow &&
         (!eyebrow || _blend.eyebrowVersion == eyebrow->properties().version()) && _blend.main == main && _blend.extend == extend;
}

void Character3dFacialView::BlendFace(FaceType face, FaceType extendFace, float blendFactor) {
  engine::Material* material = SharedMaterial(_faceSkinnedMeshRenderer.get());
  if (!material) return;
  engine::Material& m = *material;
  engine::Material* eyebrow = SharedMaterial(_eyebrowSkinnedMeshRenderer.get());
  // A blend runs every frame of a face change, mostly with the same two faces: then only a new
  // factor is set.
  if (BlendStillShown(material, eyebrow, face, extendFace)) {
    // Comparing bits makes a repeated NaN equal to itself, so it is not written again each frame,
    // and tells 0.0 from -0.0.
    if (std::bit_cast<uint32_t>(blendFactor) != std::bit_cast<uint32_t>(_blend.factor)) {
      // Nothing wrote to the material since the last blend, so the factor's place still holds.
      if (!m.SetFloat(_blend.ratio, blendFactor)) {
        // The remembered place was refused, so the factor is set by name and its place looked up
        // anew for the next frame.
        m.SetFloat(kFaceTexBlendRatio, blendFactor);
        _blend.ratio = m.PlaceOfFloat(kFaceTexBlendRatio);
      }
      _blend.factor = blendFactor;
      // This write is the blend's own. Without taking over the new version, the next call would
      // see an outside write and redo everything.
      _blend.faceVersion = m.properties().version();
      if (eyebrow == material) _blend.eyebrowVersion = _blend.faceVersion;
    }
    return;
  }
  // Cleared before the lookups, so a blend that finds a texture missing leaves no record claiming
  // it is shown.
  _blend = {};
  auto main = _faceTexDictionary.find(face);
  auto extend = _faceTexDictionary.find(extendFace);
  // Both faces are needed before the first write; otherwise the material keeps what it showed.
  if (main == _faceTexDictionary.end() || extend == _faceTexDictionary.end()) return;
  SetTextureUnlessHeld(m, kMainTex, main->second);
  SetTextureUnlessHeld(m, kExtendFaceTex, extend->second);
  m.SetFloat(kFaceTexBlendRatio, blendFactor);
  ApplyEyebrow(face);  // the eyebrows do not blend
  // Read after every write: the eyebrow may share the face's material.
  _blend = {
      true,       material,    m.properties().version(),          eyebrow, eyebrow ? eyebrow->properties().version() : 0, face,
      extendFace, blendFactor, m.PlaceOfFloat(kFaceTexBlendRatio)};
}

// ---- presenter -------------------------------------------------------------------------------

void Character3dFacialPresenter::Initialize(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* eyebrow) {
  _loadTextureCoroutine = {};
  if (_view) _view->Initialize(face, eyebrow);
  Model = std::make_shared<Character3dFacialModel>();
  // The old subscription listens to the model just replaced, so it is ended before the new one is
  // made.
  _subscription.Dispose();
  engine::Ref<Character3dFacialView> view = _view;
  // A reactive property hands its current value to a new subscriber; Skip(1) drops that one, so
  // only later changes reach the view.
  _subscription = Model->FaceTypeProperty().AsObservable().Skip(1).Subscribe([view](const FaceType& f) {
    if (auto* v = view.get()) v->OnChangeFaceType(f);
  });
  _subscription.AddTo(this);
}

engine::Steps Character3dFacialPresenter::LoadFacialTextureEnumerator(int32_t variationId) {
  if (_loadTextureCoroutine) StopCoroutine(_loadTextureCoroutine);
  _loadTextureCoroutine = {};
  if (!_view) co_return;
  // Run as a coroutine of its own, so that its handle lets ReleaseResource or a newer load stop it
  // while the caller waits.
  engine::Coroutine load = StartCoroutine(_view->LoadFacialTextureEnumerator(variationId));
  _loadTextureCoroutine = load;
  co_yield load;
  // A newer load may have put its own handle here during the wait, and that one must stay.
  if (_loadTextureCoroutine == load) _loadTextureCoroutine = {};
  // Calls the view directly because the model usually holds F00_Default already and would report
  // no change.
  if (_view) _view->OnChangeFaceType(FaceType::F00_Default);
}

void Character3dFacialPresenter::BlendFace(FaceType face, FaceType extendFace, float blendFactor) {
  // The model is not told of a blend. Setting it afterwards to the face type it already holds
  // therefore raises no change and leaves the blend showing.
  if (_view) _view->BlendFace(face, extendFace, blendFactor);
}

void Character3dFacialPresenter::ReleaseResource() {
  // The load is stopped before the maps are cleared, or its next texture would fill them again.
  if (_loadTextureCoroutine) StopCoroutine(_loadTextureCoroutine);
  _loadTextureCoroutine = {};
  if (_view) _view->ClearDictionaries();
}

}  // namespace Ludra
