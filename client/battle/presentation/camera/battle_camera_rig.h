#pragma once
// The battle camera rig, a template of this area (engine::Templates, "InGameCameraRig"):
//
//   InGameCameraRig            Animator, PlayableApiControllerBase, InGameCommonCameraPresenter,
//                              InGameCommonCameraView (the clips animate the read markers)
//     ReadCameraPos            camera-position marker (local scale z: the field of view)
//     ReadAim                  aim marker (its z angle: the roll)
//     CameraTarget             camera anchor, moved to a unit by the directions
//       WriteCameraPos         camera-position marker the camera follows
//     AimTarget                aim anchor
//       WriteAim               aim marker the camera looks at
//     CameraEffectRoot         Animator, PlayableApiControllerBase (the violent shake clip)
//       ShakeEffectRoot        moved by shake tweens
//         PerlinNoiseEffectRoot  moved by the noise
//           InGameMainCamera   Camera
//     InGameCameraEffect       InGameCameraEffectPresenter, InGameCameraEffectView
//
// The editor values: the read markers start at the battle's default view (camera 8 m behind
// and 3 m above the field's centre, aim at 1 m height, field of view 30).
#include "client/battle/presentation/camera/in_game_camera_effect.h"
#include "client/battle/presentation/camera/in_game_common_camera.h"

namespace Ludra {

struct BattleCameraRig {
  BattleCameraRig() = delete;
  static constexpr const char* TemplatePath = "InGameCameraRig";
  static constexpr float DefaultFieldOfView = 30;

  // The set-up values of the camera effects from a rig instance.
  static CameraEffectInitializeParam EffectParam(engine::GameObject* rig);
  static engine::Camera* MainCamera(engine::GameObject* rig);
};

// Registers the rig's template and the camera's dump line (director type, blend, field of view).
void RegisterBattleCameraTemplates();

}  // namespace Ludra
