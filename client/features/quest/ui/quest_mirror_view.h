#pragma once
// The framed 3D mirror of the story screens: its glass shows the focused story's place, sways
// sideways, cross-fades with a sweeping reflection when the place changes, and plays its
// entrance and loop while the 3D camera flies in and out along animated targets.
//
// A texture's offset is kept as the property's scale-and-offset vector "<property>_ST"
// (scale x, scale y, offset x, offset y), as the mirror shader reads it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/render/renderers.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/material.h"

namespace Ludra {

// The 3D camera of a story screen: each command plays the animator state of its name and, once
// it has ended, calls back; after every frame's animation the camera takes the position, the
// look-at point and (from the position target's local scale z) the field of view of the
// command's targets. `Loop` leaves the camera alone.
class OutGame3dCameraController : public engine::MonoBehaviour {
 public:
  enum class CommandType : int32_t { CameraIn = 0, CameraOut = 1, Loop = 2 };
  // The clips of the targets' animator that `QuestMirrorView::Build` makes: the flight in, the
  // flight out (both played once) and the looping rest the animator starts in.
  static constexpr float CameraInSeconds = 0.8f;
  static constexpr float CameraOutSeconds = 0.4f;
  static constexpr float LoopSeconds = 1.0f;
  static const char* StateName(CommandType type);

  void SetTargetCamera(engine::Camera* camera) { _camera = camera; }
  void SetCommandType(CommandType type, std::function<void()> callback);
  CommandType CurrentCommandType() const { return _currentCommandType; }
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _cameraInLookAtTarget, _cameraOutLookAtTarget;
  engine::Ref<engine::Transform> _cameraInPosSyncTarget, _cameraOutPosSyncTarget;
  engine::Ref<engine::Animator> _animator;

 private:
  engine::Steps CommandEnumerator(CommandType type, std::function<void()> callback);
  CommandType _currentCommandType = CommandType::Loop;
  engine::Coroutine _command;
};

class QuestMirrorView : public engine::MonoBehaviour {
 public:
  static constexpr float MirrorTextureCrossFadeTime = 0.25f;
  static constexpr float MirrorReflectionAnimTime = 0.25f;
  static constexpr float MirrorUvScrollInitOffset = -0.4f;
  static constexpr float MirrorUvScrollFinalOffset = 0.4f;
  static constexpr float MirrorUVScrollSpeed = 0.05f;
  static constexpr float MirrorUVScrollMoveRange = 0.24f;
  // The frame's animations of `Build`: the entrance, played once, then the loop.
  static constexpr float MirrorInSeconds = 0.5f;
  static constexpr float MirrorLoopSeconds = 4.0f;
  // The glass material's properties (our names).
  static constexpr const char* kMainTextureProperty = "_MainTex";
  static constexpr const char* kReflectionTextureProperty = "_ReflectionTex";
  static constexpr const char* kBlendTextureProperty = "_BlendTex";
  static constexpr const char* kBlendProperty = "_Blend";

  // A mirror of the story screens under `parent`: its glass ("QuestMirror", shader
  // "Ludra/QuestMirror", faded with the screen) with its animator ("MirrorIn" once, then
  // "MirrorLoop"), the 3D camera ("Camera3d") with its controller, and the controller's
  // targets ("Camera3dTargets": "CameraInPos", "CameraInLookAt", "CameraOutPos",
  // "CameraOutLookAt") with the animator that flies them ("CameraIn", "CameraOut", "Loop").
  static QuestMirrorView* Build(engine::Transform* parent, engine::Camera** camera);
  // The entrance and the camera's flight in, both `delay` seconds on; not waited for.
  void StartMoveIn(float delay);
  // Starts the sway, puts the reflection at its start and hands the camera to the controller.
  void Initialize(engine::Camera* camera);
  // The picture becomes both the main and the blend picture; then `callback`.
  void SetInitialMirrorTexture(int32_t locationId, int32_t situationId, std::function<void()> callback);
  // The blend picture becomes the main one and the new picture blends in over 0.25 s while the
  // reflection sweeps across; then `callback` (also for the picture already shown).
  void ChangeMirrorTexture(int32_t locationId, int32_t situationId, std::function<void()> callback);
  // Loads the pictures not yet cached or loading, all side by side; ends when all have.
  engine::Steps LoadAssetMirrorTextureEnumerator(std::vector<std::pair<int32_t, int32_t>> locationsWithSituation);
  void LoadAssetMirrorTexture(std::vector<std::pair<int32_t, int32_t>> locationsWithSituation);
  // The cached picture; missing or empty: logged with a dump of the cache, none.
  std::shared_ptr<engine::Texture> GetMirrorTexture(int32_t locationId, int32_t situationId) const;
  // "MirrorIn" to its end, then "MirrorLoop".
  engine::Steps MirrorInEnumerator();
  engine::Steps CameraInEnumerator();
  engine::Steps CameraOutEnumerator(std::function<void()> callback);
  void StopMirrorAnimation();
  void StopMirrorUVScroll();
  // Every renderer of the list keeps its material colour at alpha 1 or 0.
  void SetVisible(bool isVisible);
  const std::vector<engine::Ref<engine::MeshRenderer>>& RendererList() const { return _rendererList; }
  bool IsLoading(const std::string& key) const { return _mirrorTextureLoadingKeyList.count(key) != 0; }

  static engine::Vector2 TextureOffset(const engine::Material& material, const std::string& property);
  static void SetTextureOffset(engine::Material& material, const std::string& property, const engine::Vector2& offset);
  // Goes from 0 up to `length` and back as `t` grows.
  static float PingPong(float t, float length);

  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::MeshRenderer> _mirrorRenderer;
  engine::Ref<engine::Animator> _mirrorAnimator;
  engine::Ref<OutGame3dCameraController> _3dCameraController;
  std::vector<engine::Ref<engine::MeshRenderer>> _rendererList;
  float _mirrorReflectionUVScrollOffSet = MirrorUvScrollInitOffset;

 private:
  // The camera's targets under `parent` and the animator that flies them, handed to `controller`.
  static void BuildCameraTargets(OutGame3dCameraController& controller, engine::Transform* parent);
  std::shared_ptr<engine::Material> Glass() const;
  engine::Steps MirrorUVScrollEnumerator();
  // By value: the step runs on later frames, after a caller's temporary name is gone.
  engine::Steps WaitStateEnd(std::string state);
  engine::Coroutine _mirrorUVScrollCoroutine;
  std::set<std::string> _mirrorTextureLoadingKeyList;
  std::map<std::string, std::shared_ptr<engine::Texture>> _mirrorTextureCacheDic;
  engine::tween::Tween _blendTween, _reflectionTween;
};

}  // namespace Ludra
