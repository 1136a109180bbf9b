#pragma once
// The raid top's 3D layer: the raid's battle stage with its shadow map and (when the asset server
// has one) its effect, the boss standing on the out-game 3D presenter, and a camera the player
// turns around the boss by dragging and brings nearer or farther by pinching. A tap on the boss
// plays its reaction. Everything loaded after the screen began to leave is dropped.
#include <cstdint>
#include <functional>

#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/characters3d/character/character3d_out_game.h"
#include "client/core/app/input_helpers.h"
#include "client/core/app/mono_base.h"
#include "client/data/master/tables/event_master.h"
#include "client/features/event/event_schedule.h"
#include "client/net/messages/event.records.h"
#include "client/resources/paths/motion_enum.h"
#include "client/ui/framework/widgets/gestures.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"

namespace Ludra {

class ShadowMap;

// The stage's rules apart from its objects: the boss's idle motion, the orbit's speed and step,
// and the zoom's bounds.
struct RaidTopStageRules {
  static constexpr float ForceDecay = 0.004f;
  static constexpr float ForceAdd = 0.015f;
  static constexpr float ForceMax = 0.2f;
  // Degrees per frame either way, and how far the camera may turn from the boss's facing: the
  // touch camera's shared limits.
  static constexpr float StepLimit = Camera3dControlConstants::Camera3dRotateSwingLimit;
  static constexpr float AngleLimit = Camera3dControlConstants::Camera3dRotateLimit;
  static constexpr float ZoomNearest = 3.0f;   // the camera's nearest distance to the boss
  static constexpr float ZoomFarthest = 7.0f;  // and its farthest
  // Remaining HP at or under this share of the maximum tires the boss (the single-precision 0.1).
  static constexpr float TiredRate = 0.1f;

  // Outside the battle phase the boss lies dead; in it, tired at 10 % of its HP or less, else idle.
  static MotionEnum DefaultMotionOf(bool isBattlePhase, int64_t hpMax, int64_t receivedDamage);
  // The boss of the rank being fought, over the raid's phase now.
  static MotionEnum DefaultMotion(const MasterRaidEvent& raid, const ResponseRaidTop& top);
  // The force of the next frame: it runs down to 0 and stays there.
  static float DecayedForce(float force);
  // A drag step's force: it grows by 0.015 a step until it passed 0.2, then holds at 0.2.
  static float DraggedForce(float force);
  // The frame's turn, in degrees.
  static float OrbitStep(float force, float dragDistance);
  // Whether a turn by `step` is held back: the camera already turned more than 80 degrees from the
  // boss's facing on the side the step would take it further.
  static bool IsOrbitBlocked(float step, float angleToBoss, float cameraYaw);
  // Whether a camera at `distance` from the boss stays within the zoom's bounds.
  static bool IsWithinZoom(float distance) { return distance >= ZoomNearest && distance <= ZoomFarthest; }
};

class RaidEventTop3dRootView : public Zel::Common::MonoBase, public IInGameBackGroundSetterClient {
 public:
  static constexpr int32_t ShadowmapLayer = 14;
  const engine::Vector3 _unitPosition{0, 0, 7.33f};

  RaidEventTop3dRootView() = default;
  RaidEventTop3dRootView(const RaidEventTop3dRootView& o)
      : Zel::Common::MonoBase(o), _stagePosition(o._stagePosition), _camera(o._camera), _dragDetector(o._dragDetector),
        _pinchDetector(o._pinchDetector), _characterPresenter(o._characterPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Transform> _stagePosition;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<DragImageDetector> _dragDetector;
  engine::Ref<Zel::InputSystem::PinchDetector> _pinchDetector;
  // The boss's template presenter, copied for each boss shown.
  engine::Ref<Character3dOutGameWorldPresenter> _characterPresenter;

  // Asked of the presenter: hide the UI while a gesture runs, show it again after.
  std::function<void()> UIRootCanvasGroupShow, UIRootCanvasGroupHide;
  // Set when the screen leaves; every load that finishes afterwards is dropped.
  bool ScreenMoveFlag = false;

  void Initialized(int32_t variationId, int32_t stageId);
  engine::Steps CreateStage();
  engine::Steps CreateStageEffect();
  // The boss of the variation; `callback` once it stands (never when the screen left meanwhile).
  engine::Steps CreateTargetUnit(std::function<void()> callback);
  void DeleteTargetUnit();
  void SetDefaultMotion(const MasterRaidEvent& raid, const ResponseRaidTop& top);
  void UpdateTargetUnitMotion();
  // The frame the pointer is released: a tap on the boss (not through the UI) plays its reaction.
  void CheckTapTarget(const engine::Vector3& pointer);
  void ClearCameraMoveFlag() { _isCameraMove = false; }

  // The gesture callbacks (the detectors call them; tests too).
  void OnBeginDrag(engine::Vector2 position);
  void OnDragging(engine::Vector2 position);
  void OnEndGesture();
  void OnBeginPinch();
  void OnPinching(float rate);

  // IInGameBackGroundSetterClient: the stage's shadow settings go to the shadow map; the field's
  // ambient colour is not this screen's.
  void SetShadowColor(const engine::Color& color) override;
  void SetShadowPositionY(float y) override;
  void SetFieldAmbientColor(const engine::Color&, bool) override {}

  Character3dOutGameWorldPresenter* TargetUnit() const { return _targetUnit.get(); }
  engine::GameObject* Stage() const { return _stage.get(); }
  engine::GameObject* StageEffect() const { return _stageEffect.get(); }
  engine::GameObject* Shadowmap() const { return _charaShadowmapObject.get(); }
  MotionEnum DefaultMotion() const { return _defaultMotion; }
  bool IsCameraMove() const { return _isCameraMove; }
  bool IsCharacterAction() const { return _isCharacterAction; }
  float CameraMoveForce() const { return _cameraMoveForce; }
  const engine::Vector3& CameraZoomPoint() const { return _cameraZoomPoint; }

  void Update() override;
  void OnDestroy() override;

 private:
  // Gestures are the camera's only while the header's menu is closed.
  static bool IsMenuOpen();
  void ApplyBackGround();

  int32_t _variationId = 0, _stageId = 0;
  float _currentDragPos = 0, _dragDistance = 0, _cameraMoveForce = 0;
  engine::Vector3 _cameraZoomPoint{0, 0, 0};
  bool _isCameraMove = false, _isCharacterAction = false;
  MotionEnum _defaultMotion = MotionEnum::HomeIdle;
  engine::Ref<Character3dOutGameWorldPresenter> _targetUnit;
  engine::Ref<engine::GameObject> _stage, _stageEffect, _charaShadowmapObject;
  engine::Ref<ShadowMap> _charaShadowmap;
  engine::Ref<InGameBackGroundSetter> _bgSetter;
};

}  // namespace Ludra
