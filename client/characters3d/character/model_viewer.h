#pragma once
// The full-screen model viewer: the player turns a character by dragging, zooms by pinching
// (the UI camera's orthographic size) and taps it for a random action from idle. Taps and the
// close are ignored until the character has loaded; one tap action runs at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "client/characters3d/character/character3d_out_game.h"
#include "client/core/app/input_helpers.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/widgets/gestures.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class ModelViewer : public Zel::Common::MonoBase {
 public:
  static constexpr const char* ResourcePath = "ModelViewer";
  static constexpr float ViewIconFadeInDelay = 0.2f, ViewIconFadeInDuration = 0.2f;
  static constexpr float ViewIconFadeOutDelay = 0.5f, ViewIconFadeOutDuration = 0.5f;
  static constexpr float CameraSizeMinLimit = 0.54f, CameraSizeMaxLimit = 2.5f, CameraSizeDefault = 1.3f;
  static constexpr float PinchCoefficient = 600;
  static constexpr float kBlackFadeSeconds = 0.2f;
  static constexpr int32_t kModelLayer = 10;
  const engine::Vector3 MagicCircleScale{0.2f, 0.2f, 0.2f};

  // ---- set in the template ----
  engine::Ref<engine::Button> _closeButton, _tapButton;
  engine::Ref<engine::CanvasGroup> _blackImageCanvasGroup;
  engine::Ref<DragImageDetector> _dragDetector;
  engine::Ref<Zel::InputSystem::PinchDetector> _pinchDetector;
  engine::Ref<engine::Transform> _3dModelRoot, _magicCircleRoot;
  engine::TemplateRef _character3dModelPrefab;  // a `Character3dOutGameWorldPresenter`
  engine::Ref<engine::CanvasGroup> _viewerIconCanvasGroup;
  engine::Ref<engine::GameObject> _viewerIconRoot;
  float _dragRotateCoefficient = 0.3f;
  engine::Ref<engine::Transform> _loadingEffectRoot;
  std::vector<engine::Ref<engine::Canvas>> _allCanvases;

  // The character the viewer makes unless its template names another: a plain out-game world
  // character (view and presenter), a code template registered with the viewer's.
  static constexpr const char* kCharacterResourcePath = "ModelViewerCharacter";

  // The viewer's code template (`ResourcePath`), registered once.
  static void RegisterTemplate();
  static ModelViewer* CreateInstance(engine::Transform* parent);
  // What a unit screen's 3D model button runs: a viewer under `parent` for the unit's variation,
  // initialised (waited for), shown, and put with all its objects on the model layer so the UI
  // camera's model pass draws the whole viewer. The viewer closes itself.
  static engine::Steps OpenEnumerator(engine::Transform* parent, int32_t variationId);

  void Awake() override;
  engine::Steps InitializeEnumerator(int32_t variationId);
  void StartViewModel();

  // The gesture and button handlers (the detectors and buttons call them).
  void OnBeginDrag(engine::Vector2 position);
  void OnDragging(engine::Vector2 position);
  void OnBeginPinch();
  void OnPinching(float value);
  void OnTap();
  void OnClose();

  Character3dOutGameWorldPresenter* Character() const { return _character3dModel.get(); }
  engine::Camera* ViewerCamera() const { return _camera.get(); }
  bool IsCompleteInit() const { return _isCompleteInit; }
  bool IsCharacterAction() const { return _isCharacterAction; }

  void OnDestroy() override;

 private:
  bool IsGesturing() const;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<Character3dOutGameWorldPresenter> _character3dModel;
  float _cameraSizeBase = CameraSizeDefault;
  engine::Vector2 _preDragPos;
  bool _isCompleteInit = false;
  float _originCameraSize = 0;
  bool _isCharacterAction = false;
  bool _isClosing = false;
};

}  // namespace Ludra
