/*
 * Runs a full-screen viewer for one 3D character, from building its object tree to tearing it
 * down. OpenEnumerator creates the viewer, waits while InitializeEnumerator fades in the backdrop,
 * downloads and loads the model, then calls StartViewModel to reveal it. Touch callbacks wired in
 * Awake rotate the model, zoom the camera or play a random motion. The viewer borrows the UI
 * camera, so Awake saves its size and OnDestroy puts it back. Three flags steer input:
 * initialisation complete, a motion playing, and closing.
 */
#include "client/characters3d/character/model_viewer.h"

#include <algorithm>
#include <memory>

#include "client/characters3d/character/character3d_motion.h"
#include "client/core/app/device_managers.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/core/log/debug_log.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Ludra {

using Zel::Common::DebugLog;

namespace {
// Fades a group's alpha to `to` in `seconds` after `delay`; `then` at the end.
engine::tween::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds, float delay = 0,
                               std::function<void()> then = nullptr) {
  // The tween can outlive the group, so both accessors go through a reference: a destroyed group
  // reads as 0 and ignores writes.
  engine::Ref<engine::CanvasGroup> ref(group);
  auto tween = engine::tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                                 [ref](float a) {
                                   if (auto* g = ref.get()) g->SetAlpha(a);
                                 },
                                 to, seconds);
  if (delay > 0) tween.SetDelay(delay);
  if (then) tween.OnComplete(std::move(then));
  return tween;
}

bool ViewerOnServer(const std::string& key) {
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}
}  // namespace

void ModelViewer::RegisterTemplate() {
  // Each template is registered only if its path is still free, which lets CreateInstance call
  // this every time.
  if (!engine::Templates::Has(kCharacterResourcePath))
    engine::Templates::Register(kCharacterResourcePath, [] {
      engine::GameObject* go = engine::GameObject::Create("ModelViewerCharacter");
      auto* view = go->AddComponent<Character3dOutGameWorldView>();
      // The presenter reaches its view through this field, so both components have to be on the
      // object before it is used.
      go->AddComponent<Character3dOutGameWorldPresenter>()->_view = view;
      return go;
    });
  if (engine::Templates::Has(ResourcePath)) return;
  engine::Templates::Register(ResourcePath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI("ModelViewer");
    auto* canvas = root->AddComponent<engine::Canvas>();
    Ludra::CanvasScreenFit::Add(root);
    auto* viewer = root->AddComponent<ModelViewer>();
    viewer->_allCanvases.push_back(canvas);
    viewer->_character3dModelPrefab.path = kCharacterResourcePath;
    auto child = [root](const char* name) { return engine::GameObject::CreateUI(name, root->transform()); };
    engine::GameObject* black = child("BlackImage");
    viewer->_blackImageCanvasGroup = black->AddComponent<engine::CanvasGroup>();
    engine::GameObject* touch = child("TouchArea");
    // Drag, pinch and tap all listen on the same touch area, which is why the handlers ask about
    // the other gestures before acting.
    viewer->_dragDetector = touch->AddComponent<DragImageDetector>();
    viewer->_pinchDetector = touch->AddComponent<Zel::InputSystem::PinchDetector>();
    viewer->_tapButton = touch->AddComponent<engine::Button>();
    viewer->_closeButton = child("CloseButton")->AddComponent<engine::Button>();
    viewer->_viewerIconRoot = child("ViewerIcon");
    viewer->_viewerIconCanvasGroup = viewer->_viewerIconRoot->AddComponent<engine::CanvasGroup>();
    viewer->_loadingEffectRoot = child("LoadingEffectRoot")->transform();
    viewer->_3dModelRoot = engine::GameObject::Create("ModelRoot", root->transform())->transform();
    viewer->_magicCircleRoot = engine::GameObject::Create("MagicCircleRoot", root->transform())->transform();
    return root;
  });
}

ModelViewer* ModelViewer::CreateInstance(engine::Transform* parent) {
  RegisterTemplate();
  engine::GameObject* go = engine::InstantiateTemplate(ResourcePath, parent);
  return go ? go->GetComponent<ModelViewer>() : nullptr;
}

engine::Steps ModelViewer::OpenEnumerator(engine::Transform* parent, int32_t variationId) {
  engine::Ref<ModelViewer> viewer(CreateInstance(parent));
  if (!viewer) co_return;
  // The initialisation runs on the viewer itself, so that it stops with it (a screen closed
  // meanwhile takes the viewer along).
  engine::Coroutine init = viewer->StartCoroutine(viewer->InitializeEnumerator(variationId));
  while (viewer && init.IsRunning()) co_yield engine::NextFrame{};
  // The viewer may have been destroyed during the wait, so it is tested again before being
  // touched.
  if (!viewer) co_return;
  viewer->StartViewModel();
  // Done after initialisation, when the loaded model already hangs below the viewer and can
  // receive the layer that Awake added to the camera's mask.
  Zel::Common::SceneObjectUtility::SetLayer(viewer->gameObject(), kModelLayer, true);
}

// Wires input first and the camera second. The listeners hold a reference instead of a bare this,
// so a late event after destruction is ignored.
void ModelViewer::Awake() {
  if (auto* pinch = _pinchDetector.get()) pinch->PinchCoefficient = PinchCoefficient;
  if (auto* icon = _viewerIconRoot.get()) icon->SetActive(false);
  engine::Ref<ModelViewer> self(this);
  if (auto* drag = _dragDetector.get()) {
    drag->OnBeginDragListener = [self](engine::Vector2 p) {
      if (auto* v = self.get()) v->OnBeginDrag(p);
    };
    drag->OnDraggingListener = [self](engine::Vector2 p) {
      if (auto* v = self.get()) v->OnDragging(p);
    };
    drag->OnEndDragListener = [](engine::Vector2) {};
  }
  if (auto* pinch = _pinchDetector.get()) {
    pinch->OnBeginPinchListener = [self] {
      if (auto* v = self.get()) v->OnBeginPinch();
    };
    pinch->OnPinchingListener = [self](float value) {
      if (auto* v = self.get()) v->OnPinching(value);
    };
    pinch->OnEndPinchListener = [] {};
  }
  if (auto* close = _closeButton.get())
    close->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnClose();
    });
  if (auto* tap = _tapButton.get())
    tap->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnTap();
    });
  _camera = UIRootManager::Instance()->UICamera();
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  for (auto& canvas : _allCanvases)
    if (auto* c = canvas.get()) c->SetWorldCamera(camera);
  // Sets one bit of the mask: layer 5, for example, would add 32. OnDestroy clears the same bit.
  camera->cullingMask |= 1 << kModelLayer;
  // Must be read before the next line overwrites it, or closing the viewer could not restore the
  // camera's earlier size.
  _originCameraSize = camera->orthographicSize;
  camera->orthographicSize = CameraSizeDefault;
}

// Expects Awake to have filled the camera. The steps run in a fixed order, because the model load
// needs the character, and the download comes before it. Each wait spans frames, so objects are
// fetched again through their references afterwards.
engine::Steps ModelViewer::InitializeEnumerator(int32_t variationId) {
  // 1. The black backdrop fades in.
  if (auto* black = _blackImageCanvasGroup.get()) {
    black->SetAlpha(0);
    // Shared between the coroutine and the tween's completion callback, either of which may end
    // first.
    auto faded = std::make_shared<bool>(false);
    FadeGroup(black, 1, kBlackFadeSeconds, 0, [faded] { *faded = true; });
    while (!*faded) co_yield engine::NextFrame{};
  }
  // 2. The back key closes the viewer.
  engine::Ref<ModelViewer> self(this);
  // Registered before loading starts, but OnClose ignores the key until initialisation has
  // completed.
  AndroidBackKeyManager::Instance()->AddBackKeyClickedListener([self] {
    if (auto* v = self.get()) v->OnClose();
  });
  // 3. The character, its loading effect and its magic circle, hidden until the view starts.
  engine::GameObject* made = _character3dModelPrefab.path.empty() || !engine::Templates::Has(_character3dModelPrefab.path)
                                 ? nullptr
                                 : engine::InstantiateTemplate(_character3dModelPrefab.path, _3dModelRoot.get());
  _character3dModel = made ? made->GetComponent<Character3dOutGameWorldPresenter>() : nullptr;
  Character3dOutGameWorldPresenter* character = _character3dModel.get();
  if (!character) {
    DebugLog::LogError("ModelViewer: no character template " + _character3dModelPrefab.path);
    co_return;
  }
  engine::Transform* modelRoot = _3dModelRoot.get();
  character->CreateLoadingEffect(_camera.get(), modelRoot ? modelRoot->localPosition() : engine::Vector3{0, 0, 0},
                                 _loadingEffectRoot.get());
  if (engine::Transform* circleRoot = _magicCircleRoot.get())
    character->CreateMagicCircle(circleRoot, kModelLayer, circleRoot->position(), circleRoot->rotation().eulerAngles(),
                                 MagicCircleScale);
  character->Initialize();
  // The view and circle stay hidden through the download and load; StartViewModel switches both on
  // again.
  character->View()->Set3dObjectEnabled(false);
  if (auto* circle = character->MagicCircleObj.get()) circle->SetActive(false);
  // 4. The model, its motions and its faces on the server, downloaded with the loading screen and
  // its bar.
  std::vector<std::string> keys{ResourcePathUtility::Get3dUnitPrefabPath(variationId),
                                ResourcePathUtility::Get3dUnitModelPath(variationId)};
  // The prefab and model keys go in unconditionally, while a face is requested only if the server
  // lists it, since a character need not have all 16.
  for (int32_t face = 0; face < kFaceTypeCount; ++face) {
    const std::string key = ResourcePathUtility::Get3dUnitFaceTexturePath(variationId, face);
    if (ViewerOnServer(key)) keys.push_back(key);
  }
  {
    engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(keys, nullptr);
    co_yield download;
  }
  // 5. The model with its timeline motions.
  if (!_character3dModel) co_return;
  {
    // The character was tested again just above because the download takes several frames and may
    // outlast it.
    engine::Steps load = _character3dModel->Load3dModelEnumerator(variationId, true, nullptr);
    co_yield load;
  }
  // 6. The circle is drawn just above the viewer's first canvas, so the backdrop stays behind it.
  if (engine::MeshRenderer* circle = _character3dModel ? _character3dModel->MagicCircleMeshRenderer.get() : nullptr)
    if (engine::Canvas* canvas = _allCanvases.empty() ? nullptr : _allCanvases.front().get())
      circle->sortingOrder = canvas->sortingOrder() + 1;
  // Set last, since OnTap and OnClose do nothing until it is true.
  _isCompleteInit = true;
}

void ModelViewer::StartViewModel() {
  if (Character3dOutGameWorldPresenter* character = _character3dModel.get()) {
    character->View()->Set3dObjectEnabled(true);
    if (auto* circle = character->MagicCircleObj.get()) circle->SetActive(true);
  }
  // OnDestroy turns multi-touch off again.
  if (auto* pinch = _pinchDetector.get()) pinch->SetMultiTouchEnebled(true);
  engine::GameObject* icon = _viewerIconRoot.get();
  engine::CanvasGroup* group = _viewerIconCanvasGroup.get();
  // Without the icon or its group the model is still shown; only the hint is left out.
  if (!icon || !group) return;
  icon->SetActive(true);
  group->SetAlpha(0);
  engine::Ref<engine::GameObject> iconRef(icon);
  engine::Ref<engine::CanvasGroup> groupRef(group);
  // The fade-out is created in the completion callback of the fade-in, so its delay counts from
  // the moment the icon is fully visible. The icon object is deactivated once it has faded out.
  FadeGroup(group, 1, ViewIconFadeInDuration, ViewIconFadeInDelay, [iconRef, groupRef] {
    FadeGroup(groupRef.get(), 0, ViewIconFadeOutDuration, ViewIconFadeOutDelay, [iconRef] {
      if (auto* i = iconRef.get()) i->SetActive(false);
    });
  });
}

bool ModelViewer::IsGesturing() const {
  // A missing detector counts as idle.
  return (_dragDetector && _dragDetector->IsDragging()) || (_pinchDetector && _pinchDetector->IsPinching());
}

// Gives the first drag event a starting point, so the model does not jump by the distance from the
// previous drag.
void ModelViewer::OnBeginDrag(engine::Vector2 position) { _preDragPos = position; }

void ModelViewer::OnDragging(engine::Vector2 position) {
  Character3dOutGameWorldPresenter* character = _character3dModel.get();
  const bool pinching = _pinchDetector && _pinchDetector->IsPinching();
  if (character && !pinching) {
    engine::Transform* t = character->transform();
    engine::Vector3 euler = t->eulerAngles();
    // Uses the movement since the last event, not since the drag began: going from x 100 to 130
    // adds -30 times the coefficient to the yaw.
    euler.y += (_preDragPos.x - position.x) * _dragRotateCoefficient;
    t->SetEulerAngles(euler);
  }
  // Updated during a pinch as well, so that rotation resumes from the current finger position
  // without a jump.
  _preDragPos = position;
}

void ModelViewer::OnBeginPinch() {
  // The pinch value is applied against this size, not the current one, so successive events do not
  // add up.
  if (engine::Camera* camera = _camera.get()) _cameraSizeBase = camera->orthographicSize;
}

void ModelViewer::OnPinching(float value) {
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  // A positive value shrinks the orthographic size and so zooms in: base 5 with value 1 gives 4,
  // if that lies within the limits.
  const float size = std::clamp(_cameraSizeBase - value, CameraSizeMinLimit, CameraSizeMaxLimit);
  DebugLog::Log("ModelViewer camera size " + std::to_string(size));
  camera->orthographicSize = size;
}

void ModelViewer::OnTap() {
  Character3dOutGameWorldPresenter* character = _character3dModel.get();
  // Taps are dropped during a gesture, before loading has finished and while an earlier tap's
  // motions still play.
  if (!character || IsGesturing() || !_isCompleteInit || _isCharacterAction) return;
  // Raised before playback starts and lowered in the completion callback, or right away if there
  // is nothing to play.
  _isCharacterAction = true;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Tap);
  const auto& table = MotionCategoryTable::MotionTransitableFromIdleDic();
  if (table.size() == 0) {
    _isCharacterAction = false;
    return;
  }
  // The pick is an offset from the table's beginning, so it has to stay below the table's size.
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(table.size()));
  auto it = table.begin();
  std::advance(it, pick);
  // A copy, so the list handed to the player is separate from the shared table.
  auto list = std::make_shared<std::vector<MotionEnum>>(it->second);
  engine::Ref<ModelViewer> self(this);
  character->PlayMotionList(list, 0, [self] {
    ModelViewer* v = self.get();
    if (!v) return;
    // Returns the character to Idle before the next tap is accepted.
    if (Character3dOutGameWorldPresenter* c = v->_character3dModel.get()) c->PlayMotion(MotionEnum::Idle, true, nullptr);
    v->_isCharacterAction = false;
  });
}

void ModelViewer::OnClose() {
  // The back key and the close button both end here, and a second request during the fade-out is
  // refused.
  if (IsGesturing() || !_isCompleteInit || _isClosing) return;
  _isClosing = true;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Cancel);
  if (Character3dOutGameWorldPresenter* character = _character3dModel.get()) {
    character->View()->Set3dObjectEnabled(false);
    if (auto* circle = character->MagicCircleObj.get()) circle->SetActive(false);
  }
  if (auto* icon = _viewerIconRoot.get()) icon->SetActive(false);
  engine::Ref<ModelViewer> self(this);
  // The fade takes time and a parent screen may destroy the viewer first, so the reference is
  // checked when the callback runs.
  auto destroy = [self] {
    if (auto* v = self.get()) engine::Object::Destroy(v->gameObject());
  };
  // The backdrop's fade delays destruction until it ends; with no backdrop the viewer goes at
  // once.
  if (auto* black = _blackImageCanvasGroup.get())
    FadeGroup(black, 0, kBlackFadeSeconds, 0, destroy);
  else
    destroy();
}

// Undoes what the viewer changed outside itself: back key listeners, multi-touch, and the UI
// camera's mask and size. It also runs when a parent screen takes the viewer down without OnClose.
void ModelViewer::OnDestroy() {
  if (AndroidBackKeyManager::Exist()) AndroidBackKeyManager::Instance()->RemoveAllBackKeyClickedListener();
  if (auto* pinch = _pinchDetector.get()) pinch->SetMultiTouchEnebled(false);
  // The camera reference is null if Awake found none, so the saved size is written back only after
  // it was really read.
  if (engine::Camera* camera = _camera.get()) {
    camera->cullingMask &= ~(1 << kModelLayer);
    camera->orthographicSize = _originCameraSize;
  }
}

}  // namespace Ludra
