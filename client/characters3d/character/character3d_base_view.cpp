/*
 * Builds, loads and tears down the object tree behind one 3D character. Initialize makes a root
 * object with the effect, facial and shader presenters under it; a load then hangs the model
 * there, hands its bones, renderers and animators to those presenters, loads faces and clips, and
 * starts the idle motion. RootCharacterObject is the shared sign that a model is present: it ends
 * a repeated load early and lets the later steps run. Motion ends and visibility changes go out
 * through listener callbacks. DestroyModel takes down the root as well, so Initialize must run
 * again before another load.
 */
#include "client/characters3d/character/character3d_base_view.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;

namespace {

// Searches depth first, testing a child before its own descendants and the whole branch before the
// next sibling. With children A (holding "x_geo") and "geo_b", a search for "geo" gives "x_geo".
// The name of the starting transform itself is not tested; no match gives null.
engine::GameObject* FirstDescendantContaining(engine::Transform* t, const std::string& part) {
  for (engine::Transform* child : t->children()) {
    if (child->gameObject()->name().find(part) != std::string::npos) return child->gameObject();
    if (engine::GameObject* g = FirstDescendantContaining(child, part)) return g;
  }
  return nullptr;
}

bool MaterialNameContains(const engine::Renderer& r, const char* marker) {
  for (const auto& m : r.sharedMaterials())
    if (m && m->name().find(marker) != std::string::npos) return true;
  return false;
}

// Puts the presenter and its view on one new object, so destroying that object removes both.
template <class P, class V>
P* MakePresenter(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  P* presenter = go->AddComponent<P>();
  presenter->_view = go->AddComponent<V>();
  return presenter;
}

}  // namespace

void Character3dBaseView::Initialize() {
  engine::GameObject* root = engine::GameObject::Create(RootObjectName, gameObject()->transform());
  // The new root takes this object's layer, so cameras that select by layer treat both alike.
  root->SetLayer(gameObject()->layer());
  root->transform()->SetLocalPosition(engine::Vector3::zero());
  root->transform()->SetLocalRotation(engine::Quaternion::identity());
  root->transform()->SetLocalScale(engine::Vector3::one());
  _root3dObject = root;
  EffectPresenter =
      MakePresenter<Character3dEffectPresenter, Character3dEffectView>("Character3dEffectPresenter", root->transform());
  FacialPresenter =
      MakePresenter<Character3dFacialPresenter, Character3dFacialView>("Character3dFacialPresenter", root->transform());
  ShaderControllerPresenter = MakePresenter<Character3dShaderControllerPresenter, Character3dShaderControllerView>(
      "Character3dShaderControllerPresenter", root->transform());
  // A controller already assigned wins, then one found on this object; the base controller is
  // added only when neither exists. It sits on this object and not under the root, so DestroyModel
  // leaves it in place.
  if (!_motionController) {
    _motionController = gameObject()->GetComponent<Character3dMotionBaseController>();
    if (!_motionController) _motionController = gameObject()->AddComponent<Character3dMotionBaseController>();
  }
  _characterLoadSequence = {};
}

// Points a copy's references at the copy's own objects. Without this, hiding or destroying the
// copy would act on the template's renderers and root. A new reference member into the hierarchy
// needs a line here too.
void Character3dBaseView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_motionController);
  map.Remap(FacialPresenter);
  map.Remap(EffectPresenter);
  map.Remap(ShaderControllerPresenter);
  map.Remap(RootCharacterObject);
  map.Remap(Parts);
  map.Remap(_root3dObject);
  map.Remap(_geoRoot);
  map.Remap(_boxCollider);
  map.Remap(_visibleIsTargetCamera);
  map.Remap(_meshRenderers);
  map.Remap(_skinnedMeshRenderers);
}

bool Character3dBaseView::IsLoading() const { return _characterLoadSequence.IsRunning(); }

// Ends at once when a model is present, even if another variation is asked for; DestroyModel has
// to come first to change models. The work runs as its own coroutine, kept in a member, so that
// CancelModelLoad can stop it while the caller waits on it.
engine::Steps Character3dBaseView::Load3dModelEnumerator(int32_t variationId) {
  if (RootCharacterObject) co_return;
  // A newer request replaces one still running, so two loads can't both attach a model.
  if (_characterLoadSequence) StopCoroutine(_characterLoadSequence);
  engine::Coroutine load = StartCoroutine(CharacterLoadSequence(variationId));
  _characterLoadSequence = load;
  co_yield load;
}

// Stops the remaining steps only. A model that was already attached stays until DestroyModel.
void Character3dBaseView::CancelModelLoad() {
  if (_characterLoadSequence) StopCoroutine(_characterLoadSequence);
  _characterLoadSequence = {};
}

engine::Steps Character3dBaseView::CharacterLoadSequence(int32_t variationId) {
  engine::Steps model = LoadCharacterModelEnumerator(variationId);
  co_yield model;
  // Without a model there is nothing the later steps could act on: the load ends here.
  if (!RootCharacterObject) co_return;
  // The result is not checked: a model without an animator logs an error, and its faces and clips
  // are still loaded.
  InitializeMotionController();
  if (Character3dFacialPresenter* facial = FacialPresenter.get()) {
    engine::Steps faces = facial->LoadFacialTextureEnumerator(variationId);
    co_yield faces;
  }
  if (Character3dMotionBaseController* controller = _motionController.get()) {
    engine::Steps clips = controller->LoadAnimationClipEnumerator(variationId);
    co_yield clips;
  }
  StartIdle();
  // LoadCharacterModelEnumerator leaves the model inactive, and it is shown only here, after
  // faces, clips and idle are set, so no half-prepared character appears.
  if (engine::GameObject* m = RootCharacterObject.get()) m->SetActive(true);
}

engine::Steps Character3dBaseView::LoadCharacterModelEnumerator(int32_t variationId) {
  const std::string key = ResourcePathUtility::Get3dUnitPrefabPath(variationId);
  // The flag and the result are shared with the callback, which may run after this coroutine was
  // stopped and its locals are gone.
  auto done = std::make_shared<bool>(false);
  auto asset = std::make_shared<engine::Ref<engine::GameObject>>();
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, _root3dObject.get(), [done, asset](engine::GameObject* g) {
    *asset = g;
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
  // Both are read after the wait, because the root can be destroyed while the asset loads.
  engine::GameObject* source = asset->get();
  engine::GameObject* root = _root3dObject.get();
  if (!source || !root) {
    DebugLog::LogErrorFormat(kMissingModelFormat, {variationId});
    co_return;
  }
  engine::GameObject* model = engine::Instantiate(source);
  // The reservation is given back once the copy has been attempted, before the null check, so a
  // failed copy releases it too.
  if (auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance()) manager->ReleaseReservation(key);
  if (!model) {
    DebugLog::LogErrorFormat(kMissingModelFormat, {variationId});
    co_return;
  }
  _loadedVariationId = variationId;
  // A missing geometry root is logged but does not end the load; the shader controller then stays
  // uninitialised, as its animator is looked up on that object.
  _geoRoot = FirstDescendantContaining(model->transform(), GeometryRootMarker);
  if (!_geoRoot)
    DebugLog::LogError(std::string(kMissingGeometryRoot) + "\u3000" +
                       Zel::Common::StringFormatUtility::Fmt("CharModelAssetKey:{0}", {key}));
  // From here on the load counts as successful for CharacterLoadSequence. It must also precede
  // EffectParts, which reads this reference for its root transform.
  RootCharacterObject = model;
  model->SetActive(true);
  model->transform()->SetParent(root->transform(), false);

  Character3dParts* parts = gameObject()->GetComponent<Character3dParts>();
  if (!parts) parts = gameObject()->AddComponent<Character3dParts>();
  parts->Initialize(model);
  // Must be set before EffectParts is called: the lookup made there copies this reference, and
  // would keep an empty one.
  Parts = parts;
  if (Character3dEffectPresenter* effects = EffectPresenter.get()) effects->Initialize(EffectParts());

  _meshRenderers.clear();
  _skinnedMeshRenderers.clear();
  _materialList.clear();
  // Passing true includes inactive children, so parts that start hidden are also listed for
  // SetMeshAllEnabled.
  for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) _meshRenderers.emplace_back(r);
  std::vector<engine::SkinnedMeshRenderer*> skinned = model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  for (auto* r : skinned) {
    r->skinnedMotionVectors = false;
    _skinnedMeshRenderers.emplace_back(r);
  }
  if (_meshRenderers.empty()) DebugLog::LogError("Character3dBaseView: the model " + key + " has no mesh renderers");
  if (skinned.empty()) DebugLog::LogError("Character3dBaseView: the model " + key + " has no skinned mesh renderers");
  // Lists each material once, however many renderers use it: renderers with {A, B} and {B, C} give
  // A, B, C. SetMeshColor then sets each one a single time.
  auto collect = [this](const engine::Renderer& r) {
    for (const auto& m : r.sharedMaterials())
      if (m && std::find(_materialList.begin(), _materialList.end(), m) == _materialList.end()) _materialList.push_back(m);
  };
  for (auto& r : _meshRenderers) collect(*r.get());
  for (auto* r : skinned) collect(*r);

  engine::SkinnedMeshRenderer* face = nullptr;
  engine::SkinnedMeshRenderer* eyebrow = nullptr;
  // The first match wins for each role, and one renderer may fill both. A role with no match is
  // passed on as null.
  for (auto* r : skinned) {
    if (!face && MaterialNameContains(*r, FaceMaterialMarker)) face = r;
    if (!eyebrow && MaterialNameContains(*r, EyebrowMaterialMarker)) eyebrow = r;
  }
  if (Character3dFacialPresenter* facial = FacialPresenter.get()) facial->Initialize(face, eyebrow);
  // This animator belongs to the geometry root and drives shader parameters; the one for skeletal
  // motions is on the model's top object, see InitializeMotionController.
  engine::Animator* shaderAnimator = _geoRoot ? _geoRoot->GetComponent<engine::Animator>() : nullptr;
  if (Character3dShaderControllerPresenter* shader = ShaderControllerPresenter.get()) {
    if (shaderAnimator)
      shader->Initialize(shaderAnimator, skinned);
    else
      DebugLog::LogError("Character3dBaseView: the geometry root of model " + key + " has no animator");
  }
  AttachCollider();
  // Hidden again until CharacterLoadSequence has finished the remaining steps.
  model->SetActive(false);
}

Character3dEffectParts Character3dBaseView::EffectParts() const {
  Character3dEffectParts p;
  p.PartsObject = gameObject();
  if (engine::GameObject* m = RootCharacterObject.get()) p.Root = m->transform();
  engine::Ref<Character3dParts> parts = Parts;
  // Holds a reference to the parts and not to the view, and looks the point up at each call. Once
  // the parts are gone, or when the point has no object, it gives null.
  p.GetParts = [parts](EmissionPoint point) -> engine::Transform* {
    Character3dParts* ps = parts.get();
    engine::GameObject* g = ps ? ps->GetParts(point) : nullptr;
    return g ? g->transform() : nullptr;
  };
  return p;
}

// True means that both the animator and the controller exist. Load3dMotionControllerEnumerator
// relies on this when it uses the controller without a further check.
bool Character3dBaseView::InitializeMotionController() {
  engine::GameObject* model = RootCharacterObject.get();
  engine::Animator* animator = model ? model->GetComponent<engine::Animator>() : nullptr;
  Character3dMotionBaseController* controller = _motionController.get();
  if (!animator) {
    DebugLog::LogError(kMissingAnimator);
    return false;
  }
  if (controller) controller->Initialize(animator);
  return controller != nullptr;
}

void Character3dBaseView::StartIdle() {
  Character3dMotionBaseController* controller = _motionController.get();
  if (!controller) return;
  // The listener holds a checked reference in place of a bare this, so a motion that ends after
  // the view is gone is ignored.
  engine::Ref<Character3dBaseView> self(this);
  controller->OnEndAnimationListener = [self](MotionEnum m, bool loop, bool reverse) {
    if (auto* v = self.get()) v->OnEndAnimation(m, loop, reverse);
  };
  // The last argument is drawn from 0 to 2, so characters loaded together don't all get the same
  // value.
  controller->Play(MotionEnum::Idle, false, engine::Random::Range(0.0f, 2.0f));
}

// Sets the motion controller up again on the model already present, loads the clips of the given
// model id and returns to idle. Faces, effects and shader are left as they are.
engine::Steps Character3dBaseView::Load3dMotionControllerEnumerator(int32_t modelId) {
  if (!RootCharacterObject) {
    DebugLog::LogError(kMissingModel);
    co_return;
  }
  if (!InitializeMotionController()) co_return;
  engine::Steps clips = _motionController->LoadAnimationClipEnumerator(modelId);
  co_yield clips;
  StartIdle();
}

void Character3dBaseView::OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) {
  Zel::Common::ActionExtensions::SafeCall(OnEndAnimtionListener, motion, isLoopMotion, isReverse);
}

// Safe to repeat, since each reference is checked before use and cleared afterwards.
void Character3dBaseView::DestroyModel(bool isPartsDestroy) {
  if (Character3dFacialPresenter* facial = FacialPresenter.get()) {
    // Released while the presenter still exists, before its object is handed over for destruction.
    facial->ReleaseResource();
    engine::Object::Destroy(facial->gameObject());
  }
  if (Character3dEffectPresenter* effects = EffectPresenter.get()) engine::Object::Destroy(effects->gameObject());
  if (Character3dShaderControllerPresenter* shader = ShaderControllerPresenter.get())
    engine::Object::Destroy(shader->gameObject());
  FacialPresenter = nullptr;
  EffectPresenter = nullptr;
  ShaderControllerPresenter = nullptr;
  // The parts component sits on this object and not under the root, so destroying the root does
  // not remove it. The reference is cleared either way.
  if (isPartsDestroy)
    if (Character3dParts* parts = Parts.get()) engine::Object::Destroy(parts);
  Parts = nullptr;
  _materialList.clear();
  // The model is a child of the root and goes with it.
  if (engine::GameObject* root = _root3dObject.get()) engine::Object::Destroy(root);
  _root3dObject = nullptr;
  RootCharacterObject = nullptr;
  _geoRoot = nullptr;
  _boxCollider = nullptr;
  _visibleIsTargetCamera = nullptr;
  _meshRenderers.clear();
  _skinnedMeshRenderers.clear();
  _loadedVariationId = 0;
  // The measurements belong to the model that went.
  _noseLength.reset();
  _backLength.reset();
}

void Character3dBaseView::OnDestroy() { DestroyModel(false); }

// Needs a loaded model, because the probe is placed under the geometry root. If the template lacks
// the probe component, the object just made is destroyed again.
void Character3dBaseView::AddVisibleIsTargetCameraComponent(engine::Camera* camera) {
  engine::GameObject* geo = _geoRoot.get();
  if (!geo) {
    DebugLog::LogError("Character3dBaseView: no geometry root to place the visibility probe under");
    return;
  }
  engine::GameObject* made = engine::InstantiateTemplate(AssetPathTable::GetVisibleIsTargetCameraPrefab(), geo->transform());
  VisibleIsTargetCamera* probe = made ? made->GetComponentInChildren<VisibleIsTargetCamera>(true) : nullptr;
  if (!probe) {
    DebugLog::LogError("Character3dBaseView: the visibility probe template " + AssetPathTable::GetVisibleIsTargetCameraPrefab() +
                       " is missing");
    if (made) engine::Object::Destroy(made);
    return;
  }
  probe->Initialize(camera);
  _visibleIsTargetCamera = probe;
  engine::Ref<Character3dBaseView> self(this);
  // The subscription is tied to this view's lifetime, and each change is passed to
  // OnDisplay3dModelListener.
  probe->IsVisible()
      .Subscribe([self](const bool& shown) {
        if (auto* v = self.get()) Zel::Common::ActionExtensions::SafeCall(v->OnDisplay3dModelListener, shown);
      })
      .AddTo(this);
}

void Character3dBaseView::SetVisibleIsTargetCameraEnabled(bool enabled) {
  if (VisibleIsTargetCamera* probe = _visibleIsTargetCamera.get()) probe->SetObserverEnabled(enabled);
}

// Hides or shows the character without unloading it.
void Character3dBaseView::Set3dObjectEnabled(bool enabled) {
  SetVisibleIsTargetCameraEnabled(enabled);
  SetMeshAllEnabled(enabled);
  OnChangeEnableCharacter(enabled);
  Zel::Common::ActionExtensions::SafeCall(OnChanged3dVisibleListener, enabled);
  // The renderer lists hold only mesh and skinned renderers, so particles and charge effects are
  // switched separately. Charge effects are suspended, not deleted, and resume when the character
  // is shown.
  if (Character3dEffectPresenter* effects = EffectPresenter.get()) {
    effects->BuiltInParticleEnable(enabled);
    if (enabled)
      effects->ResumeChargeEffec();
    else
      effects->SuspendChargeEffec();
  }
}

void Character3dBaseView::SetMeshAllEnabled(bool enabled) {
  for (auto& r : _meshRenderers)
    if (auto* m = r.get()) m->SetEnabled(enabled);
  for (auto& r : _skinnedMeshRenderers)
    if (auto* s = r.get()) s->SetEnabled(enabled);
}

void Character3dBaseView::AttachCollider() {
  engine::GameObject* root = _root3dObject.get();
  if (!root) return;
  engine::BoxCollider* box = root->GetComponent<engine::BoxCollider>();
  if (!box) box = root->AddComponent<engine::BoxCollider>();
  // The box stands on the root's origin: centre 0.75 and height 1.5 cover y from 0 to 1.5, and x
  // and z from -0.5 to 0.5. An existing collider is reused and resized.
  box->center = {0, 0.75f, 0};
  box->size = {1, 1.5f, 1};
  _boxCollider = box;
}

void Character3dBaseView::SetColliderEnabled(bool enabled) {
  if (engine::BoxCollider* box = _boxCollider.get()) box->SetEnabled(enabled);
}

void Character3dBaseView::SetMeshColor(const engine::Color& color) {
  for (const auto& m : _materialList) m->SetColor(color);
}

// Gives how far the skinned meshes reach in front of the root (nose) or behind it. With bounds
// from z -0.3 to 0.5, nose gives 0.5 and back gives 0.3. The start value 0 keeps the result from
// going negative. No root or no model gives no value.
std::optional<float> Character3dBaseView::Measure(bool nose) {
  engine::GameObject* root = _root3dObject.get();
  if (!root || !RootCharacterObject) return std::nullopt;
  engine::Transform* t = root->transform();
  const engine::Vector3 position = t->position();
  const engine::Quaternion rotation = t->rotation();
  // At the origin and unrotated, the z of the bounds is the distance along the character's own
  // forward axis. The old pose is put back before returning.
  t->SetPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
  float value = 0;
  for (auto& r : _skinnedMeshRenderers) {
    engine::SkinnedMeshRenderer* s = r.get();
    if (!s) continue;
    const engine::Bounds b = s->bounds();
    value = nose ? std::max(value, b.max().z) : std::max(value, -b.min().z);
  }
  t->SetPositionAndRotation(position, rotation);
  return value;
}

float Character3dBaseView::NoseLength() {
  if (!_root3dObject) return kMeasureWithoutRoot;
  // Measured once and kept until DestroyModel. While no model is loaded the result stays empty, so
  // the caller gets 0 and the next call measures again.
  if (!_noseLength) _noseLength = Measure(true);
  return _noseLength.value_or(0.0f);
}

// Works like NoseLength, for the reach behind the root, with its own kept value.
float Character3dBaseView::BackLength() {
  if (!_root3dObject) return kMeasureWithoutRoot;
  if (!_backLength) _backLength = Measure(false);
  return _backLength.value_or(0.0f);
}

}  // namespace Ludra
