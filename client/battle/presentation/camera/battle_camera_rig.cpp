/*
 * Builds the battle camera rig in code and registers it as a template, together with a one-line
 * description of its camera view. The builder first creates the object tree, then adds components,
 * and finally wires presenters and views to the markers, anchors and camera by direct reference.
 * The lookup helpers later find the effect settings and the camera in a given rig instance.
 * Registration has to happen before a rig is requested by its template path.
 */
#include "client/battle/presentation/camera/battle_camera_rig.h"

#include <cstdio>
#include <string>

#include "engine/component_describer.h"
#include "engine/resources.h"

namespace Ludra {
namespace {
engine::GameObject* Child(const char* name, engine::Transform* parent) { return engine::GameObject::Create(name, parent); }

engine::GameObject* BuildRig() {
  engine::GameObject* root = engine::GameObject::Create(BattleCameraRig::TemplatePath);
  auto* animator = root->AddComponent<engine::Animator>();
  auto* player = root->AddComponent<PlayableApiControllerBase>();
  auto* presenter = root->AddComponent<InGameCommonCameraPresenter>();
  auto* view = root->AddComponent<InGameCommonCameraView>();
  engine::Transform* r = root->transform();

  engine::GameObject* readCam = Child("ReadCameraPos", r);
  readCam->transform()->SetLocalPosition({0, 3, -8});
  // Scale z carries the field of view, 30 at the start, so one transform holds both position and
  // zoom. It is not a size: rescaling this marker would change the view.
  readCam->transform()->SetLocalScale({1, 1, BattleCameraRig::DefaultFieldOfView});
  engine::GameObject* readAim = Child("ReadAim", r);
  readAim->transform()->SetLocalPosition({0, 1, 0});
  engine::GameObject* camTarget = Child("CameraTarget", r);
  engine::GameObject* writeCam = Child("WriteCameraPos", camTarget->transform());
  // Same values as the read marker. The anchor above it is left at its starting pose, so both
  // markers agree until something moves them.
  writeCam->transform()->SetLocalPosition({0, 3, -8});
  writeCam->transform()->SetLocalScale({1, 1, BattleCameraRig::DefaultFieldOfView});
  engine::GameObject* aimTarget = Child("AimTarget", r);
  engine::GameObject* writeAim = Child("WriteAim", aimTarget->transform());
  writeAim->transform()->SetLocalPosition({0, 1, 0});

  engine::GameObject* effectRoot = Child("CameraEffectRoot", r);
  auto* effectAnimator = effectRoot->AddComponent<engine::Animator>();
  auto* effectPlayer = effectRoot->AddComponent<PlayableApiControllerBase>();
  // Shake, noise and camera are nested, one object each, so their offsets add up and neither
  // effect overwrites the other's local position.
  engine::GameObject* shakeRoot = Child("ShakeEffectRoot", effectRoot->transform());
  engine::GameObject* noiseRoot = Child("PerlinNoiseEffectRoot", shakeRoot->transform());
  engine::GameObject* cameraObj = Child("InGameMainCamera", noiseRoot->transform());
  auto* camera = cameraObj->AddComponent<engine::Camera>();
  camera->fieldOfView = BattleCameraRig::DefaultFieldOfView;
  // Matches the position markers, so the camera starts at the default view.
  cameraObj->transform()->SetLocalPosition({0, 3, -8});

  engine::GameObject* effects = Child("InGameCameraEffect", r);
  auto* effectPresenter = effects->AddComponent<InGameCameraEffectPresenter>();
  auto* effectView = effects->AddComponent<InGameCameraEffectView>();
  effectPresenter->_view = effectView;
  // The effects use the animator and player of CameraEffectRoot; the pair on the rig's root goes
  // to the common camera presenter below. Swapping them would make shake clips drive the wrong
  // objects.
  effectView->_effectParam.CameraEffectApiController = effectPlayer;
  effectView->_effectParam.Animator = effectAnimator;
  effectView->_effectParam.EffectRoot = effectRoot;
  effectView->_effectParam.ShakeEffectRoot = shakeRoot;
  effectView->_effectParam.PerlinNoiseEffectRoot = noiseRoot;
  // The effect view and the common view share this one camera.
  effectView->_mainCamera = camera;

  presenter->_view = view;
  presenter->_playableApiControllerBase = player;
  presenter->_animator = animator;
  view->_inGameMainCamera = camera;
  view->_readCameraPosTransform = readCam->transform();
  view->_readAimTransform = readAim->transform();
  view->_cameraTargetTrasform = camTarget->transform();
  view->_aimTargetTransform = aimTarget->transform();
  view->_writeCameraPosTransform = writeCam->transform();
  view->_writeAimTransform = writeAim->transform();
  return root;
}
}  // namespace

CameraEffectInitializeParam BattleCameraRig::EffectParam(engine::GameObject* rig) {
  CameraEffectInitializeParam p;
  // A null rig, or one without an effect view, gives default settings instead of an error.
  if (!rig) return p;
  // The argument true includes inactive children, so a switched-off rig is searched too. The
  // references in the result belong to this rig instance.
  if (auto* view = rig->GetComponentInChildren<InGameCameraEffectView>(true)) p = view->_effectParam;
  return p;
}

engine::Camera* BattleCameraRig::MainCamera(engine::GameObject* rig) {
  // The search takes the first camera it finds; the rig built above has just one, so a second
  // would make the result depend on the tree order.
  return rig ? rig->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

void RegisterBattleCameraTemplates() {
  engine::Templates::Register(BattleCameraRig::TemplatePath, BuildRig);
  engine::RegisterComponentDescriber<InGameCommonCameraView>([](const InGameCommonCameraView& v) {
    char fov[32];
    // The format %g prints 30 as "30", without trailing zeros, and a view without a camera prints
    // 0. For director type 0 with no transition the line reads "InGameCommonCameraView(director=0
    // blend=off fov=30)".
    std::snprintf(fov, sizeof fov, "%g", v._inGameMainCamera ? v._inGameMainCamera->fieldOfView : 0.0f);
    return "InGameCommonCameraView(director=" + std::to_string(static_cast<int32_t>(v.PlayingDirectorType)) +
           " blend=" + (v.IsTransition ? "on" : "off") + " fov=" + fov + ")";
  });
}

}  // namespace Ludra
