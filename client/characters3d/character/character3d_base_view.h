#pragma once
// One 3D character as shown: the root object, the loaded model with its parts, its motion
// controller, its facial, effect and shader-controller presenters, and the measurements the
// presenter asks for.
//
// A load is one sequence of five steps, in order: the model template, the motion controller's
// set-up, the facial textures, the motion clips, the start (idle from a random time of 0-2 s,
// drawn from engine::Random, and the model shown). A missing template is logged and ends the
// load with no model. A loaded view ignores a further load until `DestroyModel`.
//
// `NoseLength` and `BackLength` measure the model the view holds: they are kept once measured
// and forgotten with the model, so a reused view measures the model it now holds.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/characters3d/character/character3d_facial.h"
#include "client/characters3d/character/character3d_motion_base_controller.h"
#include "client/characters3d/character/character3d_parts.h"
#include "client/characters3d/character/character3d_shader_controller.h"
#include "client/characters3d/effects/character3d_effect_view.h"
#include "client/characters3d/postprocess/visible_is_target_camera.h"
#include "client/core/app/mono_base.h"
#include "engine/physics/physics.h"
#include "engine/render/renderers.h"

namespace Ludra {

class Character3dBaseView : public Zel::Common::MonoBase {
 public:
  // The view only answers calls; it has no per-frame work of its own (a kind of view that adds
  // some takes its hooks back with SetFrameCalls).
  Character3dBaseView() { SetFrameCalls(0); }
  // Names and markers of the model (docs/characters.md).
  static constexpr const char* RootObjectName = "Character3dRoot";
  static constexpr const char* GeometryRootMarker = "geo";
  static constexpr const char* FaceMaterialMarker = "face";
  static constexpr const char* EyebrowMaterialMarker = "eyebrow";
  static constexpr float kMeasureWithoutRoot = 0.5f;

  // Set on the character template; added beside the view when missing.
  engine::Ref<Character3dMotionBaseController> _motionController;
  engine::Ref<Character3dFacialPresenter> FacialPresenter;
  engine::Ref<Character3dEffectPresenter> EffectPresenter;
  engine::Ref<Character3dShaderControllerPresenter> ShaderControllerPresenter;
  engine::Ref<engine::GameObject> RootCharacterObject;
  engine::Ref<Character3dParts> Parts;

  std::function<void(MotionEnum, bool, bool)> OnEndAnimtionListener;
  std::function<void(bool)> OnDisplay3dModelListener;
  std::function<void(bool)> OnChanged3dVisibleListener;

  // A fresh root object with the three presenters under it, and a fresh load sequence.
  void Initialize();
  virtual engine::Steps Load3dModelEnumerator(int32_t variationId);
  // Only the motion part: controller, clips, end listener, idle.
  engine::Steps Load3dMotionControllerEnumerator(int32_t modelId);
  void CancelModelLoad();
  bool IsLoading() const;
  void DestroyModel(bool isPartsDestroy);
  virtual void Set3dObjectEnabled(bool enabled);
  virtual void OnChangeEnableCharacter(bool /*enabled*/) {}
  virtual void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse);
  virtual void SetMeshAllEnabled(bool enabled);
  // Places the visibility probe (template `AssetPathTable::GetVisibleIsTargetCameraPrefab()`) under
  // the geometry root, watching `camera`; its visibility goes to the display listener.
  void AddVisibleIsTargetCameraComponent(engine::Camera* camera);
  void SetVisibleIsTargetCameraEnabled(bool enabled);
  VisibleIsTargetCamera* VisibilityProbe() const { return _visibleIsTargetCamera.get(); }
  void AttachCollider();
  void SetColliderEnabled(bool enabled);
  void SetMeshColor(const engine::Color& color);
  float NoseLength();
  float BackLength();

  engine::GameObject* Root3dObject() const { return _root3dObject.get(); }
  engine::GameObject* GeoRoot() const { return _geoRoot.get(); }
  Character3dMotionBaseController* MotionController() const { return _motionController.get(); }
  engine::BoxCollider* Collider() const { return _boxCollider.get(); }
  const std::vector<engine::Ref<engine::MeshRenderer>>& MeshRenderers() const { return _meshRenderers; }
  const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& SkinnedMeshRenderers() const { return _skinnedMeshRenderers; }
  int32_t LoadedVariationId() const { return _loadedVariationId; }

  void OnDestroy() override;
  // A copied template points at its own parts, not at the template's.
  void RemapReferences(const engine::CloneMap& map) override;

  static constexpr const char* kMissingModelFormat = "ロードしたIDのリソースがありません ID:{0}";
  static constexpr const char* kMissingAnimator = "3Dモデルにアニメーターコンポーネントが見つかりません";
  static constexpr const char* kMissingModel = "3Dモデルデータのロードに失敗しています";
  static constexpr const char* kMissingGeometryRoot = "ジオメトリルートが見つからなかった";

 private:
  engine::Steps CharacterLoadSequence(int32_t variationId);
  engine::Steps LoadCharacterModelEnumerator(int32_t variationId);
  bool InitializeMotionController();
  void StartIdle();
  // The largest z (nose) or the negated smallest z (back) of the skinned renderers' bounds, with
  // the root at the origin unturned; null without a model.
  std::optional<float> Measure(bool nose);
  Character3dEffectParts EffectParts() const;

  engine::Ref<engine::GameObject> _root3dObject;
  engine::Ref<engine::GameObject> _geoRoot;
  engine::Ref<engine::BoxCollider> _boxCollider;
  engine::Ref<VisibleIsTargetCamera> _visibleIsTargetCamera;
  std::vector<std::shared_ptr<engine::Material>> _materialList;
  std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skinnedMeshRenderers;
  engine::Coroutine _characterLoadSequence;
  std::optional<float> _noseLength;
  std::optional<float> _backLength;
  int32_t _loadedVariationId = 0;
};

}  // namespace Ludra
