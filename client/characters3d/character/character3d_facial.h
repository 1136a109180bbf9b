#pragma once
// The faces of a 3D character. An expression is a whole face texture; the eyebrows are a second
// material that shows either a shared eyebrow colour texture (two expressions per texture, one
// in each half of its V range) or a per-expression mask. Every texture of one model is loaded up
// front; a face change before they have come does nothing (the end of the load shows
// F00_Default). All writes go to the renderers' shared materials: each character instance owns
// its materials (a template builds them afresh per instance).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/characters3d/character/character3d_types.h"
#include "client/core/app/mono_base.h"
#include "engine/render/renderers.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/ui/texture.h"

namespace Ludra {

struct EyebrowTextureUtility {
  // Face types 2n and 2n+1 share colour texture n.
  static int32_t ColorEyebrowTextureNumber(FaceType face) { return static_cast<int32_t>(face) / 2; }
  // The even face of a pair sits in the upper half.
  static float ColorEyebrowTextureVOffset(FaceType face) { return static_cast<int32_t>(face) % 2 == 0 ? 0.5f : 0.0f; }
};

// One observable face type; observers hear only of changes.
class Character3dFacialModel {
 public:
  const engine::rx::ReactiveProperty<FaceType>& FaceTypeProperty() const { return _faceType; }
  FaceType GetFaceType() const { return _faceType.Value(); }
  void SetFaceType(FaceType face) { _faceType.SetValue(face); }

 private:
  engine::rx::ReactiveProperty<FaceType> _faceType{FaceType::F00_Default};
};

using TexturePtr = std::shared_ptr<engine::Texture>;

class Character3dFacialView : public Zel::Common::MonoBase {
 public:
  Character3dFacialView() { SetFrameCalls(0); }  // faces change when asked, never per frame by themselves
  static constexpr const char* EyebrowMaskTextureShaderPropertyName = "_AlphaTex";
  static constexpr const char* EyebrowColorTextureShaderPropertyName = "_ColorTex";
  static constexpr const char* EyebrowColorTextureEnabledShaderPropertyName = "_ColorTexEnabled";
  static constexpr const char* EyebrowColorTextureVOffsetShaderPropertyName = "_ColorTexVOffset";
  static constexpr const char* ExtendFaceTexName = "_ExtendTex";
  static constexpr const char* FaceTexBlendRatioName = "_ExtendTexBlendRatio";

  void Initialize(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* eyebrow);
  // Every face texture, then (with an eyebrow renderer) each face's mask and colour texture.
  engine::Steps LoadFacialTextureEnumerator(int32_t variationId);
  virtual engine::Steps LoadCharacterFaceTextureEnumerator(int32_t variationId, FaceType face,
                                                           std::function<void(TexturePtr)> callback);
  virtual engine::Steps LoadCharacterEyebrowTextureEnumerator(int32_t variationId, int32_t textureNumber,
                                                              std::function<void(TexturePtr)> callback);
  virtual engine::Steps LoadCharacterEyebrowMaskTextureEnumerator(int32_t variationId, FaceType face,
                                                                  std::function<void(TexturePtr)> callback);

  void OnChangeFaceType(FaceType face);
  void BlendFace(FaceType face, FaceType extendFace, float blendFactor);
  void ClearDictionaries();

  const std::map<FaceType, TexturePtr>& FaceTexDictionary() const { return _faceTexDictionary; }
  const std::map<FaceType, TexturePtr>& EyebrowMaskTexDictionary() const { return _eyebrowMaskTexDictionary; }
  const std::map<int32_t, TexturePtr>& EyebrowTexDictionary() const { return _eyebrowTexDictionary; }
  engine::SkinnedMeshRenderer* FaceRenderer() const { return _faceSkinnedMeshRenderer.get(); }
  engine::SkinnedMeshRenderer* EyebrowRenderer() const { return _eyebrowSkinnedMeshRenderer.get(); }

 private:
  // One texture by key: skipped (null) when the server does not list it.
  engine::Steps LoadTexture(std::string key, std::function<void(TexturePtr)> callback);
  void ApplyEyebrow(FaceType face);

  // What the last blend left on the two materials. While neither material has been written to
  // since (their versions say so), the faces and the textures are the same and the factor is
  // the only thing a blend can change.
  struct BlendState {
    bool valid = false;
    const engine::Material* face = nullptr;
    uint64_t faceVersion = 0;
    const engine::Material* eyebrow = nullptr;
    uint64_t eyebrowVersion = 0;
    FaceType main = FaceType::F00_Default;
    FaceType extend = FaceType::F00_Default;
    float factor = 0;
    engine::MaterialPropertyBlock::FloatPlace ratio;  // the factor's place in the face material
  };
  bool BlendStillShown(const engine::Material* face, const engine::Material* eyebrow, FaceType main, FaceType extend) const;

  engine::Ref<engine::SkinnedMeshRenderer> _faceSkinnedMeshRenderer;
  engine::Ref<engine::SkinnedMeshRenderer> _eyebrowSkinnedMeshRenderer;
  BlendState _blend;
  std::map<FaceType, TexturePtr> _faceTexDictionary;
  std::map<FaceType, TexturePtr> _eyebrowMaskTexDictionary;
  std::map<int32_t, TexturePtr> _eyebrowTexDictionary;
};

class Character3dFacialPresenter : public Zel::Common::MonoBase {
 public:
  Character3dFacialPresenter() { SetFrameCalls(0); }
  engine::Ref<Character3dFacialView> _view;
  std::shared_ptr<Character3dFacialModel> Model;

  void Initialize(engine::SkinnedMeshRenderer* face, engine::SkinnedMeshRenderer* eyebrow);
  // Stops a running load, loads every texture of the model, then shows F00_Default.
  engine::Steps LoadFacialTextureEnumerator(int32_t variationId);
  void BlendFace(FaceType face, FaceType extendFace, float blendFactor);
  // Stops the load and forgets every texture.
  void ReleaseResource();
  bool IsLoading() const { return static_cast<bool>(_loadTextureCoroutine); }

 private:
  engine::Coroutine _loadTextureCoroutine;
  engine::rx::Disposable _subscription;
};

}  // namespace Ludra
