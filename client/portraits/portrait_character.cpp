/*
 * Loads a 2D character model into a portrait and runs its motions, fades, emotion mark and
 * silhouette. The presenter holds the display model and forwards requests to the view, which owns
 * the scene objects; order and scale changes travel through subscriptions on the display model.
 * Loads and fades are steps that a caller runs to their end, and a load leaves the portrait
 * hidden, so showing comes after it. Most view calls tolerate a portrait without a model.
 * Silhouettes need their own materials, made on first use, and share one stencil counter across
 * portraits.
 */
#include "client/portraits/portrait_character.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "client/core/util/scene_components.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/tween/tween.h"

namespace Ludra {
namespace {

using Zel::ResourceControl::ResourceLoadUtility;

// Layer numbers as plain integers, the form the animation controller takes. kLayerMax serves as
// the number of layers, so a layer index runs from 0 to kLayerMax - 1.
constexpr int32_t kBody = static_cast<int32_t>(CharacterCubismView::AnimationLayer::Body);
constexpr int32_t kEye = static_cast<int32_t>(CharacterCubismView::AnimationLayer::Eye);
constexpr int32_t kMouth = static_cast<int32_t>(CharacterCubismView::AnimationLayer::Mouth);
constexpr int32_t kLayerMax = static_cast<int32_t>(CharacterCubismView::AnimationLayer::Max);

// Clips are looked up by file name but loaded by full path, and this turns one into the other:
// "a/b/c" gives "c", and a text without a slash comes back whole.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Num(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

// Setting an object's layer leaves its children as they are, so the walk goes down the whole tree.
void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// The last character of a clip name replaced (mouth clips: 1 still, 2 lip sync).
std::string WithLastCharacter(std::string name, char c) {
  if (!name.empty()) name.back() = c;
  return name;
}

// A motion id's last decimal digit replaced.
int32_t WithLastDigit(int32_t id, int32_t digit) { return id - id % 10 + (id < 0 ? -digit : digit); }

// The seven standard materials of the 2D runtime, by path: made once per engine run, shared by
// every portrait that has not been set up for a silhouette.
const std::array<std::string, 7>& StandardMaterialPaths() {
  // These paths double as keys: SetSilhouetteMode compares them with the base name of each
  // drawable's material to choose the copy that replaces it.
  static const std::array<std::string, 7> paths = {
      AssetPathTable::GetLudraCharacter2DUnlitMaterial(),
      AssetPathTable::GetLudraCharacter2DMaskMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitAdditiveMaskedMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMaskedMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaterial(),
      AssetPathTable::GetLudraCharacter2DUnlitMultiplyMaskedMaterial(),
  };
  return paths;
}

std::shared_ptr<engine::Material> StandardMaterial(const std::string& path) {
  static engine::RunResetValue<std::map<std::string, std::shared_ptr<engine::Material>>> made;
  // Indexing inserts an empty pointer for a new path, and the reference lets the next line fill
  // that same entry.
  auto& m = (*made)[path];
  if (!m) m = sdk::portrait::CreateStandardMaterial(path);
  return m;
}

// Stand-by for a view that was given no silhouette material. SetSilhouetteMode works on a copy of
// it and overwrites the stencil number and both middle rates there, so the values here are
// starting points.
std::shared_ptr<engine::Material> DefaultSilhouetteMaterial() {
  auto m = engine::Material::Create(engine::Shader::Register(CharacterCubismView::SilhouetteShaderName), "PortraitSilhouette");
  for (const char* p : {CharacterCubismView::ColorTopName, CharacterCubismView::ColorMiddleTopName,
                        CharacterCubismView::ColorMiddleBottomName, CharacterCubismView::ColorBottomName})
    m->SetColor(p, engine::Color::black());
  m->SetFloat(CharacterCubismView::MiddleTopRateName, 1);
  m->SetFloat(CharacterCubismView::MiddleBottomRateName, 0);
  m->SetFloat(CharacterCubismView::StencilRefName, 0);
  return m;
}

// Called at the start of each presenter initialisation; the flag keeps it to one registration per
// process.
void RegisterDescriber() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::RegisterComponentDescriber<CharacterCubismPresenter>([](const CharacterCubismPresenter& p) { return p.Describe(); });
}

}  // namespace

// Runs at the start of each load, before the container is requested, so registering the same types
// again has to stay harmless.
void InstallPortraitComponentTypes() {
  sdk::portrait::InstallComponentTypes();
  engine::ComponentTypes::Register<LudraCubismContainer>("LudraCubismContainer");
}

// ---- view --------------------------------------------------------------------------------------

int32_t& CharacterCubismView::StencilRefCount() {
  // One counter for all portraits, handed out by reference so that SetSilhouetteMode can both read
  // it and store the next value.
  static engine::RunResetValue<int32_t> count;
  return *count;
}

// Keeps the silhouette out of sight until ShowSilhouetteEnumerator turns it on.
// BuildPortraitCharacterObject assigns the root after adding the view, so it switches the object
// off itself.
void CharacterCubismView::Awake() {
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(false);
}

// The mark hangs under the emotion root or the view, not under the anchor, so its position has to
// be copied over frame by frame.
void CharacterCubismView::Update() {
  // The mark follows its anchor (the emotion drawable) wherever the portrait moves.
  if (_emotionObj && _emotionPositionObj) _emotionObj->transform()->SetPosition(_emotionPositionObj->transform()->position());
}

// Requests the container, makes the model from its template, places and scales it by the
// character's size, then hands its clips to the animation controller. A missing container or model
// is logged and ends the steps early with no model set. On success the root is left hidden, for
// the caller to show.
engine::Steps CharacterCubismView::LoadEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio) {
  InstallPortraitComponentTypes();
  _characterId = characterId;
  _variationId = variationId;
  const std::string key = ResourcePathUtility::GetAdvChrPack(characterId, variationId);
  // The flag and the result are shared with the callback, which may still run after these steps
  // have been dropped; plain locals would be gone by then. The flag is separate because a failed
  // load also arrives, with a null container.
  auto arrived = std::make_shared<bool>(false);
  auto container = std::make_shared<engine::Ref<LudraCubismContainer>>();
  ResourceLoadUtility::LoadCubismContainer(key, gameObject(), [arrived, container](LudraCubismContainer* c) {
    *container = c;
    *arrived = true;
  });
  // Looked at once a frame, at the frame's end, so the portrait goes on in the frame its
  // container arrived.
  while (!*arrived) co_yield engine::WaitForEndOfFrame{};
  // Hidden before the model is put under it, so the portrait does not appear while it is being set
  // up.
  if (RootObj) RootObj->SetActive(false);
  LudraCubismContainer* pack = container->get();
  if (!pack) {
    engine::Debug::LogError("CharacterCubismView: no portrait container " + key, this);
    co_return;
  }
  // An empty prefab path gives no instance and ends in the same error branch as a template without
  // a model. The search includes inactive children.
  engine::GameObject* instance = pack->PrefabObj.path.empty() ? nullptr : engine::InstantiateTemplate(pack->PrefabObj.path);
  sdk::portrait::Model* model = instance ? instance->GetComponentInChildren<sdk::portrait::Model>(true) : nullptr;
  if (!model) {
    engine::Debug::LogError("CharacterCubismView: the container " + key + " has no portrait model", this);
    // The instance is not yet under the portrait, so nothing else would remove it.
    if (instance) engine::Object::Destroy(instance);
    co_return;
  }
  _cubismModel = model;
  _cubismRendererController = model->GetComponent<sdk::portrait::RenderController>();
  if (!_cubismRendererController)
    _cubismRendererController = model->gameObject()->AddComponent<sdk::portrait::RenderController>();
  engine::Transform* mt = model->transform();
  mt->SetParent(RootObj ? RootObj->transform() : transform(), true);
  // The template's own layers are replaced throughout, so the model is drawn by the same cameras
  // as the portrait that holds it.
  SetLayerRecursively(model->gameObject(), gameObject()->layer());
  mt->SetLocalPosition({0, 0, 0});
  for (sdk::portrait::DrawableRenderer* r : model->Renderers()) r->OnControllerSortingDidChange();
  // The first frame draws nearly transparent, so the model is never seen before it is placed.
  const float opacity = _cubismRendererController->Opacity();
  _cubismRendererController->SetOpacity(LoadAfterOpacity);
  co_yield engine::NextFrame{};
  // The model may have been destroyed during the frame. The controller sits on the model's object,
  // so this test also covers the plain pointers `mt` and `model` used below.
  if (!_cubismRendererController) co_return;
  _cubismRendererController->SetOpacity(opacity);
  _opacity = opacity;

  MasterCharacterModel master(characterId);
  // A character without a master row is treated as size M.
  _cubismSize = master.MasterData() ? static_cast<CubismSize>(master.CubismSize()) : CubismSize::M;
  float sizeFactor = 1;
  engine::Vector3 p = mt->localPosition();
  // Only y is replaced, by the offset for the size. L keeps the factor 1, and a size outside the
  // three keeps both its height of 0 and the factor 1.
  switch (_cubismSize) {
    case CubismSize::L: mt->SetLocalPosition({p.x, SizeL_OffsetY, p.z}); break;
    case CubismSize::M:
      mt->SetLocalPosition({p.x, SizeM_OffsetY, p.z});
      sizeFactor = 1.2f;
      break;
    case CubismSize::S:
      mt->SetLocalPosition({p.x, SizeS_OffsetY, p.z});
      sizeFactor = 1.25f;
      break;
  }
  engine::Animator* animator = model->GetComponent<engine::Animator>();
  if (!animator) animator = model->gameObject()->AddComponent<engine::Animator>();
  if (isAspectRatio) {
    // The size factor takes effect only along with the aspect correction: a size M model on a
    // screen that calls for 0.75 gets 0.75 * 1.2 = 0.9 of its own scale. Without isAspectRatio the
    // model keeps the scale it came with.
    const float f = PortraitScreenAspect::GetReductionScaleByScreenAspect(transform()) * sizeFactor;
    mt->SetLocalScale(mt->localScale() * f);
  }
  // The built-in portrait object already carries a controller; a view set up without one gets it
  // here.
  if (!_multipleAnimationController)
    _multipleAnimationController = gameObject()->AddComponent<CharacterCubismMultipleAnimationController>();
  _multipleAnimationController->Initialize(animator, kLayerMax);
  _multipleAnimationController->SetAnimationClipList(pack->AnimationClipList);
  engine::Ref<CharacterCubismView> self(this);
  // Only the body layer reports its end; eye and mouth clips end unnoticed. The weak reference
  // lets the listener outlive the view.
  _multipleAnimationController->OnEndAnimationListener[kBody] = [self](AnimationClipRef) {
    if (self) self->OnBodyAnimationEnd();
  };
  // Hides the root again because a show requested during the waits above may have turned it on.
  // Show the portrait after these steps have ended.
  if (RootObj) RootObj->SetActive(false);
}

// The listener is looked up at the moment the clip ends, so one set or exchanged after the load is
// still the one called.
void CharacterCubismView::OnBodyAnimationEnd() {
  if (OnEndAnimationListener) OnEndAnimationListener();
}

void CharacterCubismView::SetCharacterActive(bool active) {
  // Asking for an empty portrait to be shown leaves it hidden, since the flag is joined with
  // IsLoaded. A root already in the wanted state is not touched.
  if (RootObj && RootObj->activeSelf() != active) RootObj->SetActive(active && IsLoaded());
}

// Both fades call this first, so the figure stands still while it appears or disappears. Neither
// resumes the layers afterwards; starting motions again is left to the caller.
void CharacterCubismView::PauseAllLayers() {
  if (CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get())
    for (int32_t i = 0; i < kLayerMax; ++i) c->Pause(i, true);
}

engine::Steps CharacterCubismView::TweenOpacity(float from, float to, float seconds) {
  // The tween takes its start from the getter, so the start value has to be in place before the
  // tween is made.
  SetOpacity(from);
  engine::Ref<CharacterCubismView> self(this);
  engine::tween::Tween t = engine::tween::To([self] { return self ? self->GetOpacity() : 0.0f; },
                                             [self](float v) {
                                               if (self) self->SetOpacity(v);
                                             },
                                             to, seconds)
                               .SetTarget(this);
  // Waits for the tween to be inactive, not for the target value, so a tween stopped early also
  // ends the steps, at whatever opacity it had reached.
  engine::WaitUntil done{[t] { return !t.IsActive(); }};
  co_yield done;
}

engine::Steps CharacterCubismView::ShowEnumerator(float seconds) {
  // An empty portrait fades its opacity but keeps its root hidden: there is nothing to show.
  if (RootObj && IsLoaded()) RootObj->SetActive(true);
  // The fade runs from 0 whatever the opacity was, so a portrait already in view first drops to
  // transparent.
  PauseAllLayers();
  engine::Steps fade = TweenOpacity(0, 1, seconds);
  co_yield fade;
}

// The root goes off after the fade, otherwise the fade would not be seen. Opacity stays at 0
// afterwards, so SetCharacterActive(true) alone does not bring the figure back into view;
// ShowEnumerator or SetOpacity does.
engine::Steps CharacterCubismView::HideEnumerator(float seconds) {
  PauseAllLayers();
  engine::Steps fade = TweenOpacity(1, 0, seconds);
  co_yield fade;
  if (RootObj) RootObj->SetActive(false);
}

// The value is remembered even without a model, so GetOpacity has an answer then. A later load
// replaces it with the model's own opacity.
void CharacterCubismView::SetOpacity(float value) {
  _opacity = value;
  if (sdk::portrait::RenderController* c = _cubismRendererController.get()) c->SetOpacity(value);
}

// The controller's value wins when there is one; the remembered value stands in for it otherwise.
float CharacterCubismView::GetOpacity() const {
  const sdk::portrait::RenderController* c = _cubismRendererController.get();
  return c ? c->Opacity() : _opacity;
}

// Tints each drawable with an even grey: 1 is plain white, 0.5 a half-dark grey. Alpha stays 1
// because fading is the controller's business. The rate is not clamped.
void CharacterCubismView::SetGrayout(float rate) {
  if (!_cubismModel) return;
  for (sdk::portrait::DrawableRenderer* r : _cubismModel->Renderers()) r->color = engine::Color{rate, rate, rate, 1};
}

// The silhouette canvas takes the same order, so it keeps its place beside the model among other
// portraits. Before a model is loaded the order is not applied to either.
void CharacterCubismView::SetSortingOrder(int32_t order) {
  if (!_cubismRendererController) return;
  _cubismRendererController->SetSortingOrder(order);
  if (_silhouetteCanvas) _silhouetteCanvas->SetSortingOrder(order);
}

void CharacterCubismView::SetSortingLayer(const std::string& layerName) {
  if (_cubismRendererController) _cubismRendererController->SetSortingLayer(layerName);
}

// ---- motions -----------------------------------------------------------------------------------

std::string CharacterCubismView::GetBodyAnimationName(int32_t id) const {
  // Character, variation and motion id together make the path, and its last part is the clip's
  // name in the controller. The eye and mouth names come about the same way.
  return FileNamePart(ResourcePathUtility::GetAdvChrBodyAnim(_characterId, _variationId, id));
}
std::string CharacterCubismView::GetEyeAnimationName(int32_t id) const {
  return FileNamePart(ResourcePathUtility::GetAdvChrEyeAnim(_characterId, _variationId, id));
}
std::string CharacterCubismView::GetMouthAnimationName(int32_t id) const {
  return FileNamePart(ResourcePathUtility::GetAdvChrMouthAnim(_characterId, _variationId, id));
}
// Answers whether the controller knows a clip by that name; without a controller no motion exists.
bool CharacterCubismView::IsBodyAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetBodyAnimationName(id));
}
bool CharacterCubismView::IsEyeAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetEyeAnimationName(id));
}
bool CharacterCubismView::IsMouthAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetMouthAnimationName(id));
}

void CharacterCubismView::LoadBodyAnimation(int32_t id, std::function<void()> ended) {
  // Without a controller there is nothing to load, and the callback runs at once so that a caller
  // waiting for it goes on. The eye and mouth loads do the same.
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrBodyAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}
void CharacterCubismView::LoadEyeAnimation(int32_t id, std::function<void()> ended) {
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrEyeAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}
void CharacterCubismView::LoadMouthAnimation(int32_t id, std::function<void()> ended) {
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrMouthAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}

void CharacterCubismView::PlayBodyAnimation(int32_t id, bool isPause) {
  // Noted before the controller is looked at, so CurrentMotions tells the requested motion even
  // when nothing can play. Unlike the eye and mouth calls, this one takes negative ids too.
  _currentMotions.BodyMotionId = id;
  CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get();
  if (!c) return;
  // A cross-fade needs a clip to blend from, so the first motion on the layer starts directly.
  if (c->IsCurrentPlayableValid(kBody))
    c->CrossFade(kBody, GetBodyAnimationName(id), isPause, AnimatinCrossFadeTime);
  else
    c->Play(kBody, GetBodyAnimationName(id), isPause);
}

void CharacterCubismView::PlayEyeAnimation(int32_t id) {
  // A negative id means no change: the eyes keep their motion and the noted id stays. The mouth
  // follows the same rule.
  if (id < 0) return;
  _currentMotions.EyeMotionId = id;
  if (CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get())
    c->Play(kEye, GetEyeAnimationName(id), false);
}

void CharacterCubismView::PlayMouthAnimation(int32_t id) {
  if (id < 0) return;
  // The last digit of this id tells still from moving lips once there is no playing clip to ask,
  // as IsLipSynching does below.
  _currentMotions.MouthMotionId = id;
  if (CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get())
    c->Play(kMouth, GetMouthAnimationName(id), false);
}

void CharacterCubismView::PauseBodyAnimation(bool pause) {
  if (CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get()) c->Pause(kBody, pause);
}

// A set override decides alone. Without a model the answer is yes; with one, the playing mouth
// clip must have a lip-sync partner, the same name ending in 2. A clip whose name ends in 11
// therefore needs one ending in 12.
bool CharacterCubismView::CanLipSynching() const {
  if (_canLipSynchingOverride) return *_canLipSynchingOverride;
  if (!IsLoaded()) return true;
  const CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get();
  AnimationClipRef current = c ? c->GetCurrentPlayableClip(kMouth) : nullptr;
  // With no mouth clip playing there is no name to derive the partner from.
  if (!current) return false;
  return static_cast<bool>(c->GetAnimationClip(WithLastCharacter(current->name(), '2')));
}

// With a model the playing clip decides, by the last character of its name. Without one the noted
// id does: 112 % 10 gives 2, which is compared with the lip-sync type. A negative id never counts
// as lip sync.
bool CharacterCubismView::IsLipSynching() const {
  const CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get();
  if (IsLoaded() && c) {
    AnimationClipRef current = c->GetCurrentPlayableClip(kMouth);
    return current && !current->name().empty() && current->name().back() == '2';
  }
  const int32_t mouth = _currentMotions.MouthMotionId;
  return mouth >= 0 && mouth % 10 == static_cast<int32_t>(MouthAnimationType::LipSynching);
}

// Swaps the playing lip-sync clip for its still partner.
void CharacterCubismView::StopLipSynching() {
  CharacterCubismMultipleAnimationController* c = _multipleAnimationController.get();
  if (IsLoaded() && c) {
    AnimationClipRef current = c->GetCurrentPlayableClip(kMouth);
    // A mouth already still is left alone, so its clip does not start over. The empty-name test
    // has to come before back(), which is undefined on an empty string.
    if (!current || current->name().empty() || current->name().back() != '2') return;
    // The noted id follows the clip so that the two agree: 112 - 2 + 1 = 111. A negative id names
    // no motion and is kept.
    if (_currentMotions.MouthMotionId >= 0) _currentMotions.MouthMotionId = WithLastDigit(_currentMotions.MouthMotionId, 1);
    c->Play(kMouth, WithLastCharacter(current->name(), '1'), false);
    return;
  }
  // With no clip to exchange, only the noted id changes.
  if (IsLipSynching()) _currentMotions.MouthMotionId = WithLastDigit(_currentMotions.MouthMotionId, 1);
}

// ---- emotions ----------------------------------------------------------------------------------

void CharacterCubismView::RemoveEmotion() {
  if (_emotionObj) engine::Object::Destroy(_emotionObj.get());
  // Cleared by hand so that Update and AddEmotion stop using the mark from this moment, whenever
  // the destruction takes effect.
  _emotionObj = nullptr;
}

// The old mark goes at once, before the new prefab has arrived. The anchor is found on the first
// call and kept for later ones, and the mark itself is made in the load's callback.
void CharacterCubismView::AddEmotion(int32_t emotionId, int32_t sortingOrder) {
  RemoveEmotion();
  if (!_emotionPositionObj) {
    sdk::portrait::Drawable* anchorDrawable = nullptr;
    if (_cubismModel)
      for (engine::GameObject* d : _cubismModel->DrawableObjects())
        if (d->name() == DrawablesEmotionRootName) {
          anchorDrawable = d->GetComponent<sdk::portrait::Drawable>();
          break;
        }
    // Without the named drawable there is nowhere to put a mark, so the call ends with the
    // previous mark already gone.
    if (!anchorDrawable) {
      engine::Debug::LogError(std::string("CharacterCubismView: the portrait has no drawable named ") + DrawablesEmotionRootName,
                              this);
      return;
    }
    engine::GameObject* anchor = engine::GameObject::Create("EmotionPosition", anchorDrawable->transform());
    // The drawable's first vertex marks the spot. It is in the model's space, so the model's
    // transform turns it into a world position; a drawable without vertices falls back on the
    // model's origin. As a child of the drawable, the anchor then moves with it.
    const engine::Vector3 vertex =
        anchorDrawable->vertexPositions.empty() ? engine::Vector3{0, 0, 0} : anchorDrawable->vertexPositions[0];
    anchor->transform()->SetPosition(_cubismModel->transform()->TransformPoint(vertex));
    _emotionPositionObj = anchor;
  }
  engine::Ref<CharacterCubismView> self(this);
  ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::GetAdvEmotionPrefab(emotionId), gameObject(), [self, sortingOrder](engine::GameObject* asset) {
        CharacterCubismView* v = self.get();
        // The view may have gone while the prefab was loading, or the prefab may not have been
        // found.
        if (!v || !asset) return;
        // Needed a second time: with two requests under way, the first to arrive has already set
        // its mark. The load that arrives last is the one that stays.
        v->RemoveEmotion();
        engine::GameObject* mark = engine::Instantiate(asset);
        SetLayerRecursively(mark, v->gameObject()->layer());
        mark->transform()->SetParent(v->EmotionRootTransform ? v->EmotionRootTransform.get() : v->transform(), false);
        mark->transform()->SetLocalPosition({0, 0, 0});
        auto* destroy = mark->AddComponent<Zel::Common::DestroyEffect>();
        engine::Ref<engine::GameObject> markRef(mark);
        // An effect may end after its mark has been replaced. Comparing the two keeps the old
        // effect's end from taking the new mark away.
        destroy->OnEffectEndListener = [self, markRef] {
          if (self && self->_emotionObj.get() == markRef.get()) self->RemoveEmotion();
        };
        for (engine::Renderer* r : mark->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = sortingOrder;
        v->_emotionObj = mark;
        // Placed at the anchor now, so the mark does not stand at the emotion root until the next
        // Update.
        if (v->_emotionPositionObj) mark->transform()->SetPosition(v->_emotionPositionObj->transform()->position());
      });
}

// ---- silhouette --------------------------------------------------------------------------------

std::pair<float, float> CharacterCubismView::SilhouetteMiddleRate(CubismSize size) {
  // The two heights between which the silhouette passes from its top to its bottom colour, by body
  // size. The lower one drops from 0.37 for S to 0.03 for L.
  switch (size) {
    case CubismSize::S: return {0.84f, 0.37f};
    case CubismSize::M: return {0.86f, 0.19f};
    case CubismSize::L: return {0.86f, 0.03f};
  }
  // A size outside the three gets the full range, the same rates as the default material.
  return {1.0f, 0.0f};
}

void CharacterCubismView::SetSilhouetteMode() {
  // Done once per view. Without a model it returns before the flag is set, so a call after the
  // load can still do the work.
  if (_isInitSilhouette || !_cubismModel) return;
  _isInitSilhouette = true;
  if (_silhouetteImageRoot) {
    // Under the model, the silhouette shares its position and scale.
    _silhouetteImageRoot->transform()->SetParent(_cubismModel->transform(), false);
    _silhouetteImageRoot->transform()->SetLocalPosition({0, 0, 0});
  }
  // The stored count is cut to its last digit, so starting from 0 to 9 the value lies between
  // BaseStencilRefCount and BaseStencilRefCount + 9. The drawables and the silhouette image all
  // get this one number, which ties the image to this portrait's shape.
  const int32_t value = StencilRefCount() + BaseStencilRefCount;
  StencilRefCount() = value % 10;
  _stencilRef = value;
  std::map<std::string, std::shared_ptr<engine::Material>> copies;
  for (const std::string& path : StandardMaterialPaths()) {
    // The standard materials are shared with other portraits, so the stencil number goes into
    // copies made for this view.
    auto copy = engine::Material::Copy(*StandardMaterial(path));
    copy->SetFloat(StencilRefName, static_cast<float>(value));
    copies[path] = copy;
  }
  for (sdk::portrait::DrawableRenderer* r : _cubismModel->Renderers()) {
    std::shared_ptr<engine::Material> m = r->sharedMaterial();
    const std::string name = m ? sdk::portrait::BaseMaterialName(m->name()) : std::string();
    auto it = copies.find(name);
    // A drawable with no material or a foreign one is logged and keeps what it has; the others are
    // still exchanged.
    if (it == copies.end()) {
      engine::Debug::LogError("CharacterCubismView: the material '" + name + "' of drawable " + r->gameObject()->name() +
                                  " is not a portrait material",
                              this);
      continue;
    }
    r->SetSharedMaterial(it->second);
  }
  if (!_silhouetteMaterial) _silhouetteMaterial = DefaultSilhouetteMaterial();
  // Copied per view, so that colours and fades of one portrait do not show on another using the
  // same material.
  _silhouetteImageMaterial = engine::Material::Copy(*_silhouetteMaterial);
  _silhouetteImageMaterial->SetFloat(StencilRefName, static_cast<float>(value));
  if (_silhouetteImage) _silhouetteImage->SetMaterial(_silhouetteImageMaterial);
  // Sets the four alphas to 0, so the image stays invisible until SetSilhouetteColor gives it
  // colours.
  SetSilhouetteOpacity(0);
  const auto [top, bottom] = SilhouetteMiddleRate(_cubismSize);
  _silhouetteImageMaterial->SetFloat(MiddleTopRateName, top);
  _silhouetteImageMaterial->SetFloat(MiddleBottomRateName, bottom);
}

// Each colour fills two of the four stops, which leaves the areas above and below the middle rates
// plain and the blend between them. The colours' alpha is written too and counts as full opacity
// when a fade next stores it.
void CharacterCubismView::SetSilhouetteColor(engine::Color top, engine::Color bottom) {
  SetSilhouetteMode();
  if (!_silhouetteImageMaterial) return;
  _silhouetteImageMaterial->SetColor(ColorTopName, top);
  _silhouetteImageMaterial->SetColor(ColorMiddleTopName, top);
  _silhouetteImageMaterial->SetColor(ColorMiddleBottomName, bottom);
  _silhouetteImageMaterial->SetColor(ColorBottomName, bottom);
}

void CharacterCubismView::SetSilhouetteColorAddMiddleRate(float top, float bottom) {
  SetSilhouetteMode();
  if (!_silhouetteImageMaterial) return;
  // The offsets are added to the rates for the size, not to the current ones, so repeated calls do
  // not pile up. For size M, 0.86 + 0.2 is capped at 1, and 0.19 - 0.3 is raised to 0.
  const auto [t, b] = SilhouetteMiddleRate(_cubismSize);
  const float midBottom = b + bottom;
  _silhouetteImageMaterial->SetFloat(MiddleTopRateName, std::min(t + top, 1.0f));
  _silhouetteImageMaterial->SetFloat(MiddleBottomRateName, midBottom <= 0 ? 0.0f : midBottom);
}

void CharacterCubismView::SetSilhouetteOpacity(float o) {
  if (!_silhouetteImageMaterial) return;
  engine::Color top = _silhouetteTopColor, bottom = _silhouetteBottomColor;
  auto withAlpha = [&](const char* property, engine::Color stored) {
    engine::Color c = _silhouetteImageMaterial->GetColor(property);
    // The stored alpha is scaled, not the current one, which a running fade has already lowered:
    // stored 0.8 at opacity 0.5 gives 0.4 however many steps came before. Red, green and blue stay
    // as the material has them.
    c.a = stored.a * o;
    _silhouetteImageMaterial->SetColor(property, c);
  };
  withAlpha(ColorTopName, top);
  withAlpha(ColorMiddleTopName, top);
  withAlpha(ColorMiddleBottomName, bottom);
  withAlpha(ColorBottomName, bottom);
}

void CharacterCubismView::StoreSilhouetteColors() {
  if (!_silhouetteImageMaterial) return;
  // Two colours are enough, as SetSilhouetteColor writes the stops in pairs.
  _silhouetteTopColor = _silhouetteImageMaterial->GetColor(ColorTopName);
  _silhouetteBottomColor = _silhouetteImageMaterial->GetColor(ColorBottomName);
}

engine::Steps CharacterCubismView::TweenSilhouette(float from, float to, float seconds) {
  // The fade's progress is kept apart because it cannot be read back from the material, where it
  // is already multiplied with the stored alphas. Sharing it lets the tween's callbacks use it
  // after these steps are gone.
  auto value = std::make_shared<float>(from);
  SetSilhouetteOpacity(from);
  engine::Ref<CharacterCubismView> self(this);
  engine::tween::Tween t = engine::tween::To([value] { return *value; },
                                             [self, value](float v) {
                                               *value = v;
                                               if (self) self->SetSilhouetteOpacity(v);
                                             },
                                             to, seconds)
                               .SetTarget(this);
  engine::WaitUntil done{[t] { return !t.IsActive(); }};
  co_yield done;
}

// Call SetSilhouetteColor before each show: the set-up and a finished hide both leave the alphas
// at 0, and a show takes the alphas it finds as full opacity.
engine::Steps CharacterCubismView::ShowSilhouetteEnumerator(float seconds) {
  SetSilhouetteMode();
  if (!_isInitSilhouette) co_return;
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(true);
  // Has to come before the fade, whose first write sets the alphas to 0.
  StoreSilhouetteColors();
  engine::Steps fade = TweenSilhouette(0, 1, seconds);
  co_yield fade;
}

engine::Steps CharacterCubismView::HideSilhouetteEnumerator(float seconds) {
  SetSilhouetteMode();
  if (!_isInitSilhouette) co_return;
  // Takes the alphas as they are now for full opacity, so the fade out starts from the present
  // look. The root goes off once the fade has ended.
  StoreSilhouetteColors();
  engine::Steps fade = TweenSilhouette(1, 0, seconds);
  co_yield fade;
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(false);
}

// ---- presenter ---------------------------------------------------------------------------------

engine::Steps CharacterCubismPresenter::InitializeEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio,
                                                             std::function<void()> ended) {
  RegisterDescriber();
  // Each initialisation starts a new display model, so an end motion set on an earlier one is
  // gone.
  _model = std::make_unique<CubismCharacterDisplayModel>();
  engine::Ref<CharacterCubismPresenter> self(this);
  // Order and scale reach the view through these subscriptions. They hold a weak reference to the
  // presenter and are tied to its object's lifetime.
  _model->_sortingOrder
      .Subscribe([self](const int32_t& order) {
        if (self && self->View()) self->View()->SetSortingOrder(order);
      })
      .AddTo(gameObject());
  _model->_scale
      .Subscribe([self](const float& scale) {
        if (self && self->View()) self->View()->transform()->SetLocalScale({scale, scale, scale});
      })
      .AddTo(gameObject());
  // Set before the load, so that the view has its listener by the time the first body clip can
  // end.
  if (CharacterCubismView* v = View())
    v->OnEndAnimationListener = [self] {
      if (self) self->OnEndAnimation();
    };
  _model->CharacterId = characterId;
  _model->VariationId = variationId;
  Data.CharacterId = characterId;
  Data.VariationId = variationId;
  if (CharacterCubismView* v = View()) {
    engine::Steps load = v->LoadEnumerator(characterId, variationId, isAspectRatio);
    co_yield load;
  }
  // Runs without a view and after a failed load as well, so it tells that the attempt is over, not
  // that a model is there.
  Zel::Common::ActionExtensions::SafeCall(ended);
}

// Fired by the end of a body clip; the follow-up motion plays only if the display model asks for
// it.
void CharacterCubismPresenter::OnEndAnimation() {
  if (_model && _model->IsPlayMotionOnEndAnimation) PlayEndAnimation();
}

bool CharacterCubismPresenter::IsActive() const { return View() && View()->IsActive(); }
void CharacterCubismPresenter::SetCharacterActive(bool active) {
  if (View()) View()->SetCharacterActive(active);
}
// Without a view the fades give empty steps, so a caller can run them in the same way and is done
// at once.
engine::Steps CharacterCubismPresenter::ShowEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->ShowEnumerator(seconds);
}
engine::Steps CharacterCubismPresenter::HideEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->HideEnumerator(seconds);
}
engine::Steps CharacterCubismPresenter::ShowSilhouetteEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->ShowSilhouetteEnumerator(seconds);
}
engine::Steps CharacterCubismPresenter::HideSilhouetteEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->HideSilhouetteEnumerator(seconds);
}
void CharacterCubismPresenter::SetSilhouetteColor(engine::Color top, engine::Color bottom) {
  if (View()) View()->SetSilhouetteColor(top, bottom);
}
void CharacterCubismPresenter::SetSilhouetteColorAddMiddleRate(float top, float bottom) {
  if (View()) View()->SetSilhouetteColorAddMiddleRate(top, bottom);
}
bool CharacterCubismPresenter::IsBodyAnimation(int32_t id) const { return View() && View()->IsBodyAnimation(id); }
bool CharacterCubismPresenter::IsEyeAnimation(int32_t id) const { return View() && View()->IsEyeAnimation(id); }
bool CharacterCubismPresenter::IsMouthAnimation(int32_t id) const { return View() && View()->IsMouthAnimation(id); }
std::string CharacterCubismPresenter::GetBodyAnimationName(int32_t id) const {
  return View() ? View()->GetBodyAnimationName(id) : "";
}
std::string CharacterCubismPresenter::GetEyeAnimationName(int32_t id) const {
  return View() ? View()->GetEyeAnimationName(id) : "";
}
std::string CharacterCubismPresenter::GetMouthAnimationName(int32_t id) const {
  return View() ? View()->GetMouthAnimationName(id) : "";
}
void CharacterCubismPresenter::LoadBodyAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadBodyAnimation(id, std::move(ended));
}
void CharacterCubismPresenter::LoadEyeAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadEyeAnimation(id, std::move(ended));
}
void CharacterCubismPresenter::LoadMouthAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadMouthAnimation(id, std::move(ended));
}
void CharacterCubismPresenter::PlayBodyAnimation(int32_t id, bool isPause) {
  if (View()) View()->PlayBodyAnimation(id, isPause);
}
void CharacterCubismPresenter::PlayEyeAnimation(int32_t id) {
  if (View()) View()->PlayEyeAnimation(id);
}
void CharacterCubismPresenter::PlayMouthAnimation(int32_t id) {
  if (View()) View()->PlayMouthAnimation(id);
}
void CharacterCubismPresenter::PauseBodyAnimation(bool pause) {
  if (View()) View()->PauseBodyAnimation(pause);
}
void CharacterCubismPresenter::StopLipSynching() {
  if (View()) View()->StopLipSynching();
}
// No view means no lip sync, whereas a view that has no model yet answers yes.
bool CharacterCubismPresenter::CanLipSynching() const { return View() && View()->CanLipSynching(); }
bool CharacterCubismPresenter::IsLipSynching() const { return View() && View()->IsLipSynching(); }
void CharacterCubismPresenter::SetCanLipSynching(bool can) {
  if (View()) View()->SetCanLipSynching(can);
}
void CharacterCubismPresenter::AddEmotion(int32_t emotionId, int32_t sortingOrder) {
  if (View()) View()->AddEmotion(emotionId, sortingOrder);
}
void CharacterCubismPresenter::RemoveEmotion() {
  if (View()) View()->RemoveEmotion();
}
// The display model exists from InitializeEnumerator on; a motion set earlier is dropped.
void CharacterCubismPresenter::SetEndAnimationMotion(const CubismMotionSet& motion) {
  if (_model) _model->EndAnimationMotion = motion;
}
std::optional<CubismMotionSet> CharacterCubismPresenter::EndAnimationMotion() const {
  return _model ? _model->EndAnimationMotion : std::nullopt;
}

void CharacterCubismPresenter::PlayEndAnimation() {
  // Counted before the checks, so the number covers calls that had no motion to play.
  ++_endAnimationCount;
  if (!_model || !_model->EndAnimationMotion) return;
  // A copy, so the three calls below work from one set even if the model's motion is changed
  // meanwhile. Negative eye or mouth ids leave those layers as they are.
  const CubismMotionSet m = *_model->EndAnimationMotion;
  PlayBodyAnimation(m.BodyMotionId, false);
  PlayEyeAnimation(m.EyeMotionId);
  PlayMouthAnimation(m.MouthMotionId);
  NoteMotionSet(m);
}

void CharacterCubismPresenter::SetGrayout(float rate) {
  if (View()) View()->SetGrayout(rate);
}
void CharacterCubismPresenter::SetOpacity(float value) {
  if (View()) View()->SetOpacity(value);
}
float CharacterCubismPresenter::Alpha() const { return View() ? View()->GetOpacity() : 0.0f; }
void CharacterCubismPresenter::SetSortingOrder(int32_t order) {
  // Goes through the display model, which keeps the order and passes it to the view by
  // subscription. Before initialisation there is no display model, so the view is told directly.
  if (_model)
    _model->SetSortingOrder(order);
  else if (View())
    View()->SetSortingOrder(order);
}
void CharacterCubismPresenter::SetSortingLayer(const std::string& layerName) {
  if (View()) View()->SetSortingLayer(layerName);
}

std::string CharacterCubismPresenter::Describe() const {
  // -1 stands for no view.
  const int32_t body = View() ? View()->CurrentMotions().BodyMotionId : -1;
  return "PortraitCharacter(char=" + std::to_string(Data.CharacterId) + " var=" + std::to_string(Data.VariationId) +
         " body=" + std::to_string(body) + " opacity=" + Num(Alpha()) + ")";
}

// ---- screen aspect -----------------------------------------------------------------------------

bool PortraitScreenAspect::GetCanvasScalerRectTransformSize(const engine::Transform* transform, float& width, float& height) {
  // Cleared first, so a failed call leaves zeros. A scaler without a rect transform still gives
  // true with zeros, which the caller has to check.
  width = height = 0;
  if (!transform) return false;
  const engine::CanvasScaler* scaler = transform->GetComponentInParent<engine::CanvasScaler>(true);
  if (!scaler) return false;
  if (const engine::RectTransform* rt = scaler->gameObject()->rectTransform()) {
    const engine::Rect r = rt->rect();
    width = r.width;
    height = r.height;
  }
  return true;
}

float PortraitScreenAspect::GetReductionScaleByScreenAspect(const engine::Transform* transform) {
  float width = 0, height = 0;
  if (!GetCanvasScalerRectTransformSize(transform, width, height)) return 1;
  // Also keeps the division below from a zero height.
  if (width <= 0 || height <= 0) return 1;
  const float ratio = width / height;
  const float reference = ReferenceWidth / ReferenceHeight;
  // Only ever reduces: a screen with three quarters of the reference ratio gives 0.75, a wider one
  // stays at 1.
  return ratio < reference ? ratio / reference : 1.0f;
}

// ---- the built-in portrait object --------------------------------------------------------------

engine::GameObject* BuildPortraitCharacterObject() {
  // Builds in code what a prefab would hold: the view and presenter on top, with separate children
  // for the model, the emotion mark and the silhouette.
  engine::GameObject* go = engine::GameObject::CreateUI("PortraitCharacter");
  auto* view = go->AddComponent<CharacterCubismView>();
  view->_multipleAnimationController = go->AddComponent<CharacterCubismMultipleAnimationController>();
  view->RootObj = engine::GameObject::Create("Root", go->transform());
  view->EmotionRootTransform = engine::GameObject::Create("EmotionRoot", go->transform())->transform();
  engine::GameObject* silhouette = engine::GameObject::CreateUI("SilhouetteRoot", go->transform());
  view->_silhouetteCanvas = silhouette->AddComponent<engine::Canvas>();
  // With its own sorting, the canvas follows the order SetSortingOrder gives it and not that of a
  // canvas above.
  view->_silhouetteCanvas->SetOverrideSorting(true);
  view->_silhouetteImage = silhouette->AddComponent<engine::Image>();
  view->_silhouetteImageRoot = silhouette;
  silhouette->SetActive(false);
  auto* presenter = go->AddComponent<CharacterCubismPresenter>();
  // The presenter's forwarding calls do nothing without a view, so the two are joined here.
  presenter->_view = view;
  return go;
}

}  // namespace Ludra
