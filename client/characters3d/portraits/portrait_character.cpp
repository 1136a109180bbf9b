/*
 * Loads a 2D portrait model for a character and variation, places and scales it, and then drives
 * its opacity, motions, lip sync, emotion mark and silhouette. The presenter's
 * InitializeEnumerator subscribes to its display model and then waits for the view's
 * LoadEnumerator; its other calls mostly forward to the view and fall back to a neutral answer
 * when there is none. The end of a body clip travels the other way, from the animation controller
 * through the view to the presenter, which may start a follow-up motion set. Portraits share the
 * standard materials and the stencil counter, so silhouette setup works on copies of those
 * materials.
 */
#include "client/characters3d/portraits/portrait_character.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "client/core/util/scene_components.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/tween/tween.h"

namespace Ludra {
namespace {

using Zel::ResourceControl::ResourceLoadUtility;

// The animation controller takes plain integers for its layers. The last value serves as the layer
// count, both for Initialize and as the bound of the loop in PauseAllLayers.
constexpr int32_t kBody = static_cast<int32_t>(PortraitCharacterView::AnimationLayer::Body);
constexpr int32_t kEye = static_cast<int32_t>(PortraitCharacterView::AnimationLayer::Eye);
constexpr int32_t kMouth = static_cast<int32_t>(PortraitCharacterView::AnimationLayer::Mouth);
constexpr int32_t kLayerMax = static_cast<int32_t>(PortraitCharacterView::AnimationLayer::Max);

// The part after the last slash: "a/b/clip" gives "clip". A path without a slash comes back whole,
// and one that ends in a slash gives an empty string.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The shortest decimal text that reads back as the same float, whatever the locale: 0.5f gives
// "0.5" and 1.0f gives "1". The string is built from the two ends because to_chars writes no
// terminating zero.
std::string Num(float v) {
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, p) : std::string("?");
}

void SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// The last character of a clip name replaced (mouth clips: 1 still, 2 lip sync).
std::string WithLastCharacter(std::string name, char c) {
  // Calling back() on an empty string is undefined, so an empty name is returned unchanged.
  if (!name.empty()) name.back() = c;
  return name;
}

// A motion id's last decimal digit replaced.
int32_t WithLastDigit(int32_t id, int32_t digit) { return id - id % 10 + (id < 0 ? -digit : digit); }

// The seven standard materials of the 2D runtime, by path: made once per engine run, shared by
// every portrait that has not been set up for a silhouette.
const std::array<std::string, 7>& StandardMaterialPaths() {
  // Built on the first call and kept for the life of the process. The same paths are the keys by
  // which SetSilhouetteMode finds the copy that belongs to a drawable's material.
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
  // A reference into the map: the first lookup of a path inserts a null pointer, and the
  // assignment below then fills that very entry, so later calls for the path return the same
  // material.
  auto& m = (*made)[path];
  if (!m) m = sdk::portrait::CreateStandardMaterial(path);
  return m;
}

// Used when a view has no silhouette material of its own. Everything is black with the middle
// rates at their extremes, 1 and 0; SetSilhouetteMode copies it and then writes the portrait's own
// stencil value and rates.
std::shared_ptr<engine::Material> DefaultSilhouetteMaterial() {
  auto m = engine::Material::Create(engine::Shader::Register(PortraitCharacterView::SilhouetteShaderName), "PortraitSilhouette");
  for (const char* p : {PortraitCharacterView::ColorTopName, PortraitCharacterView::ColorMiddleTopName,
                        PortraitCharacterView::ColorMiddleBottomName, PortraitCharacterView::ColorBottomName})
    m->SetColor(p, engine::Color::black());
  m->SetFloat(PortraitCharacterView::MiddleTopRateName, 1);
  m->SetFloat(PortraitCharacterView::MiddleBottomRateName, 0);
  m->SetFloat(PortraitCharacterView::StencilRefName, 0);
  return m;
}

void RegisterDescriber() {
  // InitializeEnumerator comes here for each portrait, and the flag keeps the registration to one.
  // It is a plain static, so unlike the run-reset values in these methods it is not tied to an
  // engine run.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::RegisterComponentDescriber<PortraitCharacterPresenter>(
      [](const PortraitCharacterPresenter& p) { return p.Describe(); });
}

}  // namespace

// LoadEnumerator calls this before it asks for the container prefab, so the component types are
// registered by the time the prefab is loaded. It runs again for each load, so whatever is added
// here must bear repeated registration.
void InstallPortraitComponentTypes() {
  sdk::portrait::InstallComponentTypes();
  engine::ComponentTypes::Register<LudraPortraitContainer>("LudraPortraitContainer");
}

// ---- view --------------------------------------------------------------------------------------

int32_t& PortraitCharacterView::StencilRefCount() {
  // One counter for all views, handed out by reference so that SetSilhouetteMode can advance it.
  static engine::RunResetValue<int32_t> count;
  return *count;
}

void PortraitCharacterView::Awake() {
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(false);
}

void PortraitCharacterView::Update() {
  // The mark follows its anchor (the emotion drawable) wherever the portrait moves.
  if (_emotionObj && _emotionPositionObj) _emotionObj->transform()->SetPosition(_emotionPositionObj->transform()->position());
}

// Waits for the container, instantiates its model under the root, lets one frame pass, then sizes
// the model and connects the animation layers. The root is inactive at the end, so a caller must
// still show the portrait. A failure is logged and simply ends the steps, which a waiting caller
// cannot tell from success.
engine::Steps PortraitCharacterView::LoadEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio) {
  InstallPortraitComponentTypes();
  _characterId = characterId;
  _variationId = variationId;
  const std::string key = ResourcePathUtility::GetAdvChrPack(characterId, variationId);
  // Both values are shared with the callback, which may run after this coroutine has been dropped.
  // The flag is separate from the container so that an answer with a null container also ends the
  // wait and reaches the check below.
  auto arrived = std::make_shared<bool>(false);
  auto container = std::make_shared<engine::Ref<LudraPortraitContainer>>();
  ResourceLoadUtility::LoadPrefabAsset<LudraPortraitContainer>(key, gameObject(),
                                                               [arrived, container](LudraPortraitContainer* c) {
                                                                 *container = c;
                                                                 *arrived = true;
                                                               });
  // Looked at once a frame, at the frame's end, so the portrait goes on in the frame its
  // container arrived.
  while (!*arrived) co_yield engine::WaitForEndOfFrame{};
  if (RootObj) RootObj->SetActive(false);
  LudraPortraitContainer* pack = container->get();
  if (!pack) {
    engine::Debug::LogError("PortraitCharacterView: no portrait container " + key, this);
    co_return;
  }
  // An empty template path is treated like a template without a model: the model stays null and
  // the error below reports both cases.
  engine::GameObject* instance = pack->PrefabObj.path.empty() ? nullptr : engine::InstantiateTemplate(pack->PrefabObj.path);
  sdk::portrait::Model* model = instance ? instance->GetComponentInChildren<sdk::portrait::Model>(true) : nullptr;
  if (!model) {
    engine::Debug::LogError("PortraitCharacterView: the container " + key + " has no portrait model", this);
    // The instance is already in the scene and nothing else refers to it, so it would stay there
    // if it were not destroyed here.
    if (instance) engine::Object::Destroy(instance);
    co_return;
  }
  _portraitModel = model;
  _portraitRendererController = model->GetComponent<sdk::portrait::RenderController>();
  if (!_portraitRendererController)
    _portraitRendererController = model->gameObject()->AddComponent<sdk::portrait::RenderController>();
  engine::Transform* mt = model->transform();
  mt->SetParent(RootObj ? RootObj->transform() : transform(), true);
  // The template brings its own layers. Taking this object's layer for the whole tree lets the
  // cameras that draw the view draw the model too.
  SetLayerRecursively(model->gameObject(), gameObject()->layer());
  mt->SetLocalPosition({0, 0, 0});
  for (sdk::portrait::DrawableRenderer* r : model->Renderers()) r->OnControllerSortingDidChange();
  // The first frame draws nearly transparent, so the model is never seen before it is placed.
  const float opacity = _portraitRendererController->Opacity();
  _portraitRendererController->SetOpacity(LoadAfterOpacity);
  co_yield engine::NextFrame{};
  // The model can be destroyed during the yielded frame. The reference then reads as null and the
  // load ends without touching the model.
  if (!_portraitRendererController) co_return;
  _portraitRendererController->SetOpacity(opacity);
  _opacity = opacity;

  MasterCharacterModel master(characterId);
  // A character without a master row is treated as size M. The size is kept because the
  // silhouette's middle rates depend on it later.
  _portraitSize = master.MasterData() ? static_cast<PortraitSize>(master.CubismSize()) : PortraitSize::M;
  // Stays 1 for size L. The factor counts only when isAspectRatio is set, whereas the vertical
  // offset of each size is applied in either case.
  float sizeFactor = 1;
  engine::Vector3 p = mt->localPosition();
  switch (_portraitSize) {
    case PortraitSize::L: mt->SetLocalPosition({p.x, SizeL_OffsetY, p.z}); break;
    case PortraitSize::M:
      mt->SetLocalPosition({p.x, SizeM_OffsetY, p.z});
      sizeFactor = 1.2f;
      break;
    case PortraitSize::S:
      mt->SetLocalPosition({p.x, SizeS_OffsetY, p.z});
      sizeFactor = 1.25f;
      break;
  }
  engine::Animator* animator = model->GetComponent<engine::Animator>();
  if (!animator) animator = model->gameObject()->AddComponent<engine::Animator>();
  if (isAspectRatio) {
    // Multiplies the scale the model already has. A size M portrait on a screen that asks for a
    // reduction to 0.8 gets 0.8 * 1.2 = 0.96 of its own scale.
    const float f = PortraitScreenAspect::GetReductionScaleByScreenAspect(transform()) * sizeFactor;
    mt->SetLocalScale(mt->localScale() * f);
  }
  if (!_multipleAnimationController)
    _multipleAnimationController = gameObject()->AddComponent<PortraitCharacterMultipleAnimationController>();
  _multipleAnimationController->Initialize(animator, kLayerMax);
  _multipleAnimationController->SetAnimationClipList(pack->AnimationClipList);
  // The listener holds a reference that reads as null once the view is destroyed, so a late clip
  // end does nothing. It is set on the body layer alone; the ends of eye and mouth clips do not
  // reach the presenter from here.
  engine::Ref<PortraitCharacterView> self(this);
  _multipleAnimationController->OnEndAnimationListener[kBody] = [self](AnimationClipRef) {
    if (self) self->OnBodyAnimationEnd();
  };
  // Hidden a second time because a caller may have switched the root on during the frame that was
  // yielded above.
  if (RootObj) RootObj->SetActive(false);
}

void PortraitCharacterView::OnBodyAnimationEnd() {
  if (OnEndAnimationListener) OnEndAnimationListener();
}

void PortraitCharacterView::SetCharacterActive(bool active) {
  // A request to show a portrait that is not loaded leaves the root inactive. The comparison
  // avoids setting a state the root already has.
  if (RootObj && RootObj->activeSelf() != active) RootObj->SetActive(active && IsLoaded());
}

// Showing and hiding both pause the layers before their fade, and neither lifts the pause
// afterwards.
void PortraitCharacterView::PauseAllLayers() {
  if (PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get())
    for (int32_t i = 0; i < kLayerMax; ++i) c->Pause(i, true);
}

engine::Steps PortraitCharacterView::TweenOpacity(float from, float to, float seconds) {
  // The tween takes its start from the getter, so the start value has to be in place before it is
  // made.
  SetOpacity(from);
  engine::Ref<PortraitCharacterView> self(this);
  engine::tween::Tween t = engine::tween::To([self] { return self ? self->GetOpacity() : 0.0f; },
                                             [self](float v) {
                                               if (self) self->SetOpacity(v);
                                             },
                                             to, seconds)
                               .SetTarget(this);
  // Waits for the tween itself to become inactive and does not count the seconds separately. The
  // lambda keeps its own copy of the handle.
  engine::WaitUntil done{[t] { return !t.IsActive(); }};
  co_yield done;
}

engine::Steps PortraitCharacterView::ShowEnumerator(float seconds) {
  // An empty portrait fades its opacity but keeps its root hidden: there is nothing to show.
  if (RootObj && IsLoaded()) RootObj->SetActive(true);
  PauseAllLayers();
  engine::Steps fade = TweenOpacity(0, 1, seconds);
  co_yield fade;
}

// The fade starts at full opacity whatever the present value is. The root is switched off after
// the wait, since doing it earlier would make the portrait vanish at once.
engine::Steps PortraitCharacterView::HideEnumerator(float seconds) {
  PauseAllLayers();
  engine::Steps fade = TweenOpacity(1, 0, seconds);
  co_yield fade;
  if (RootObj) RootObj->SetActive(false);
}

void PortraitCharacterView::SetOpacity(float value) {
  // Remembered even without a render controller, so that GetOpacity can answer before the load:
  // after SetOpacity(0.5f) it returns 0.5. Once there is a controller, its own value counts.
  _opacity = value;
  if (sdk::portrait::RenderController* c = _portraitRendererController.get()) c->SetOpacity(value);
}

float PortraitCharacterView::GetOpacity() const {
  const sdk::portrait::RenderController* c = _portraitRendererController.get();
  return c ? c->Opacity() : _opacity;
}

void PortraitCharacterView::SetGrayout(float rate) {
  if (!_portraitModel) return;
  // The same rate goes to red, green and blue, so 1 is plain white and 0.5 a mid grey. Alpha stays
  // 1 because the fade goes through the render controller.
  for (sdk::portrait::DrawableRenderer* r : _portraitModel->Renderers()) r->color = engine::Color{rate, rate, rate, 1};
}

void PortraitCharacterView::SetSortingOrder(int32_t order) {
  // Without a render controller, so before the load, the silhouette canvas is not touched either.
  // Afterwards both get the same order and stay together among the other sorted objects.
  if (!_portraitRendererController) return;
  _portraitRendererController->SetSortingOrder(order);
  if (_silhouetteCanvas) _silhouetteCanvas->SetSortingOrder(order);
}

void PortraitCharacterView::SetSortingLayer(const std::string& layerName) {
  if (_portraitRendererController) _portraitRendererController->SetSortingLayer(layerName);
}

// ---- motions -----------------------------------------------------------------------------------

std::string PortraitCharacterView::GetBodyAnimationName(int32_t id) const {
  // The controller knows clips by name while the path table gives whole asset paths. The last path
  // part is the key used for lookups, plays and cross fades.
  return FileNamePart(ResourcePathUtility::GetAdvChrBodyAnim(_characterId, _variationId, id));
}
std::string PortraitCharacterView::GetEyeAnimationName(int32_t id) const {
  return FileNamePart(ResourcePathUtility::GetAdvChrEyeAnim(_characterId, _variationId, id));
}
std::string PortraitCharacterView::GetMouthAnimationName(int32_t id) const {
  return FileNamePart(ResourcePathUtility::GetAdvChrMouthAnim(_characterId, _variationId, id));
}
bool PortraitCharacterView::IsBodyAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetBodyAnimationName(id));
}
bool PortraitCharacterView::IsEyeAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetEyeAnimationName(id));
}
bool PortraitCharacterView::IsMouthAnimation(int32_t id) const {
  return _multipleAnimationController && _multipleAnimationController->GetAnimationClip(GetMouthAnimationName(id));
}

void PortraitCharacterView::LoadBodyAnimation(int32_t id, std::function<void()> ended) {
  // With no controller there is nothing to load, and the callback is called at once so that a
  // caller waiting for it can go on.
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrBodyAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}
void PortraitCharacterView::LoadEyeAnimation(int32_t id, std::function<void()> ended) {
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrEyeAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}
void PortraitCharacterView::LoadMouthAnimation(int32_t id, std::function<void()> ended) {
  if (!_multipleAnimationController) return Zel::Common::ActionExtensions::SafeCall(ended);
  _multipleAnimationController->LoadAnimationClip(ResourcePathUtility::GetAdvChrMouthAnim(_characterId, _variationId, id),
                                                  std::move(ended));
}

void PortraitCharacterView::PlayBodyAnimation(int32_t id, bool isPause) {
  // Recorded before the controller is checked, so CurrentMotions and Describe show the requested
  // motion even when nothing can play. Unlike the eye and mouth methods, this one does not filter
  // negative ids.
  _currentMotions.BodyMotionId = id;
  PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get();
  if (!c) return;
  // A cross fade needs a clip to fade from. The first body motion on an empty layer is therefore
  // played directly.
  if (c->IsCurrentPlayableValid(kBody))
    c->CrossFade(kBody, GetBodyAnimationName(id), isPause, AnimatinCrossFadeTime);
  else
    c->Play(kBody, GetBodyAnimationName(id), isPause);
}

void PortraitCharacterView::PlayEyeAnimation(int32_t id) {
  // A negative id leaves the layer and the recorded id as they are, so a motion set can change the
  // body without touching the eyes.
  if (id < 0) return;
  _currentMotions.EyeMotionId = id;
  if (PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get())
    c->Play(kEye, GetEyeAnimationName(id), false);
}

void PortraitCharacterView::PlayMouthAnimation(int32_t id) {
  if (id < 0) return;
  // Kept even when nothing can play, because IsLipSynching and StopLipSynching work from this id
  // while no model is loaded.
  _currentMotions.MouthMotionId = id;
  if (PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get())
    c->Play(kMouth, GetMouthAnimationName(id), false);
}

void PortraitCharacterView::PauseBodyAnimation(bool pause) {
  if (PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get()) c->Pause(kBody, pause);
}

bool PortraitCharacterView::CanLipSynching() const {
  // An explicit setting wins over everything else. Without one, a portrait that is not loaded
  // answers true, and a loaded one needs a lip sync partner for the mouth clip now playing: for a
  // clip "mouth_31" the controller must have "mouth_32".
  if (_canLipSynchingOverride) return *_canLipSynchingOverride;
  if (!IsLoaded()) return true;
  const PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get();
  AnimationClipRef current = c ? c->GetCurrentPlayableClip(kMouth) : nullptr;
  if (!current) return false;
  return static_cast<bool>(c->GetAnimationClip(WithLastCharacter(current->name(), '2')));
}

bool PortraitCharacterView::IsLipSynching() const {
  const PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get();
  // With a model the clip that is really on the mouth layer decides. Otherwise the last digit of
  // the recorded mouth id does, and a negative id counts as not lip syncing.
  if (IsLoaded() && c) {
    AnimationClipRef current = c->GetCurrentPlayableClip(kMouth);
    return current && !current->name().empty() && current->name().back() == '2';
  }
  const int32_t mouth = _currentMotions.MouthMotionId;
  return mouth >= 0 && mouth % 10 == static_cast<int32_t>(MouthAnimationType::LipSynching);
}

void PortraitCharacterView::StopLipSynching() {
  PortraitCharacterMultipleAnimationController* c = _multipleAnimationController.get();
  if (IsLoaded() && c) {
    AnimationClipRef current = c->GetCurrentPlayableClip(kMouth);
    // A mouth that is already still is left alone, so its clip is not started again.
    if (!current || current->name().empty() || current->name().back() != '2') return;
    // Keeps the recorded id in step with the clip: 32 becomes 32 - 2 + 1 = 31, while the clip name
    // below changes its last character from 2 to 1. A negative id means no mouth motion was
    // recorded and stays as it is.
    if (_currentMotions.MouthMotionId >= 0) _currentMotions.MouthMotionId = WithLastDigit(_currentMotions.MouthMotionId, 1);
    c->Play(kMouth, WithLastCharacter(current->name(), '1'), false);
    return;
  }
  // Without a model there is no clip to swap, so the change is made in the recorded id alone.
  if (IsLipSynching()) _currentMotions.MouthMotionId = WithLastDigit(_currentMotions.MouthMotionId, 1);
}

// ---- emotions ----------------------------------------------------------------------------------

void PortraitCharacterView::RemoveEmotion() {
  if (_emotionObj) engine::Object::Destroy(_emotionObj.get());
  // Cleared at once, so Update stops moving the mark and a later AddEmotion starts from an empty
  // slot.
  _emotionObj = nullptr;
}

// Drops the present mark, finds or makes the anchor, and then loads the new mark, which appears
// when its prefab arrives. The anchor is made once and reused for later marks. If the portrait
// lacks the anchor drawable, the old mark is already gone and no new one comes.
void PortraitCharacterView::AddEmotion(int32_t emotionId, int32_t sortingOrder) {
  RemoveEmotion();
  if (!_emotionPositionObj) {
    sdk::portrait::Drawable* anchorDrawable = nullptr;
    if (_portraitModel)
      for (engine::GameObject* d : _portraitModel->DrawableObjects())
        if (d->name() == DrawablesEmotionRootName) {
          anchorDrawable = d->GetComponent<sdk::portrait::Drawable>();
          break;
        }
    if (!anchorDrawable) {
      engine::Debug::LogError(
          std::string("PortraitCharacterView: the portrait has no drawable named ") + DrawablesEmotionRootName, this);
      return;
    }
    engine::GameObject* anchor = engine::GameObject::Create("EmotionPosition", anchorDrawable->transform());
    // The drawable's first vertex marks the spot, or the model's origin if the mesh is empty. It
    // is read once; after that the anchor moves with the drawable's transform, not with changes to
    // the mesh.
    const engine::Vector3 vertex =
        anchorDrawable->vertexPositions.empty() ? engine::Vector3{0, 0, 0} : anchorDrawable->vertexPositions[0];
    anchor->transform()->SetPosition(_portraitModel->transform()->TransformPoint(vertex));
    _emotionPositionObj = anchor;
  }
  engine::Ref<PortraitCharacterView> self(this);
  ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::GetAdvEmotionPrefab(emotionId), gameObject(), [self, sortingOrder](engine::GameObject* asset) {
        // The view may have been destroyed while the prefab was loading.
        PortraitCharacterView* v = self.get();
        if (!v || !asset) return;
        // Two AddEmotion calls can overlap, and the first mark may arrive after the second call
        // already cleared the slot. Removing again here leaves one mark, the one that arrived
        // last.
        v->RemoveEmotion();
        engine::GameObject* mark = engine::Instantiate(asset);
        SetLayerRecursively(mark, v->gameObject()->layer());
        mark->transform()->SetParent(v->EmotionRootTransform ? v->EmotionRootTransform.get() : v->transform(), false);
        mark->transform()->SetLocalPosition({0, 0, 0});
        auto* destroy = mark->AddComponent<Zel::Common::DestroyEffect>();
        engine::Ref<engine::GameObject> markRef(mark);
        destroy->OnEffectEndListener = [self, markRef] {
          // Compares the finished mark with the current one; otherwise the end of an old effect
          // would remove the mark that replaced it.
          if (self && self->_emotionObj.get() == markRef.get()) self->RemoveEmotion();
        };
        for (engine::Renderer* r : mark->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = sortingOrder;
        v->_emotionObj = mark;
        // Placed right away, because waiting for the next Update could show the mark at the
        // emotion root first.
        if (v->_emotionPositionObj) mark->transform()->SetPosition(v->_emotionPositionObj->transform()->position());
      });
}

// ---- silhouette --------------------------------------------------------------------------------

std::pair<float, float> PortraitCharacterView::SilhouetteMiddleRate(PortraitSize size) {
  switch (size) {
    case PortraitSize::S: return {0.84f, 0.37f};
    case PortraitSize::M: return {0.86f, 0.19f};
    case PortraitSize::L: return {0.86f, 0.03f};
  }
  // Reached for a size that none of the cases names, which the cast from master data can produce.
  // The rates equal those of the default silhouette material.
  return {1.0f, 0.0f};
}

void PortraitCharacterView::SetSilhouetteMode() {
  // Runs once per view and needs a model. Without one the flag stays false, so a call made after
  // the load can still do the setup. The silhouette methods call this themselves, so callers need
  // no separate step.
  if (_isInitSilhouette || !_portraitModel) return;
  _isInitSilhouette = true;
  if (_silhouetteImageRoot) {
    _silhouetteImageRoot->transform()->SetParent(_portraitModel->transform(), false);
    _silhouetteImageRoot->transform()->SetLocalPosition({0, 0, 0});
  }
  // Gives neighbouring portraits different stencil values, so that one silhouette does not fill
  // another's shape. The stored count wraps at ten: if the base were 1, ten portraits would get 1
  // to 10 and the eleventh 1 again.
  const int32_t value = StencilRefCount() + BaseStencilRefCount;
  StencilRefCount() = value % 10;
  _stencilRef = value;
  std::map<std::string, std::shared_ptr<engine::Material>> copies;
  for (const std::string& path : StandardMaterialPaths()) {
    // The standard materials are shared with the other portraits, so writing the stencil value
    // into them directly would change those too.
    auto copy = engine::Material::Copy(*StandardMaterial(path));
    copy->SetFloat(StencilRefName, static_cast<float>(value));
    copies[path] = copy;
  }
  for (sdk::portrait::DrawableRenderer* r : _portraitModel->Renderers()) {
    std::shared_ptr<engine::Material> m = r->sharedMaterial();
    // Leads from the drawable's material back to the standard path it was made from. A material
    // that matches none is logged and left in place, and the remaining drawables are still
    // switched.
    const std::string name = m ? sdk::portrait::BaseMaterialName(m->name()) : std::string();
    auto it = copies.find(name);
    if (it == copies.end()) {
      engine::Debug::LogError("PortraitCharacterView: the material '" + name + "' of drawable " + r->gameObject()->name() +
                                  " is not a portrait material",
                              this);
      continue;
    }
    r->SetSharedMaterial(it->second);
  }
  if (!_silhouetteMaterial) _silhouetteMaterial = DefaultSilhouetteMaterial();
  // Copied once more because the stencil value, colours and rates below belong to this portrait
  // alone.
  _silhouetteImageMaterial = engine::Material::Copy(*_silhouetteMaterial);
  _silhouetteImageMaterial->SetFloat(StencilRefName, static_cast<float>(value));
  if (_silhouetteImage) _silhouetteImage->SetMaterial(_silhouetteImageMaterial);
  // Sets the alphas to 0 and keeps the colours, so the silhouette is invisible until colours are
  // set or a fade runs.
  SetSilhouetteOpacity(0);
  const auto [top, bottom] = SilhouetteMiddleRate(_portraitSize);
  _silhouetteImageMaterial->SetFloat(MiddleTopRateName, top);
  _silhouetteImageMaterial->SetFloat(MiddleBottomRateName, bottom);
}

void PortraitCharacterView::SetSilhouetteColor(engine::Color top, engine::Color bottom) {
  SetSilhouetteMode();
  if (!_silhouetteImageMaterial) return;
  // The upper two stops share one colour and the lower two the other, so the blend lies between
  // the two middle rates. The colours go to the material only; the next show or hide stores them
  // for its fade.
  _silhouetteImageMaterial->SetColor(ColorTopName, top);
  _silhouetteImageMaterial->SetColor(ColorMiddleTopName, top);
  _silhouetteImageMaterial->SetColor(ColorMiddleBottomName, bottom);
  _silhouetteImageMaterial->SetColor(ColorBottomName, bottom);
}

void PortraitCharacterView::SetSilhouetteColorAddMiddleRate(float top, float bottom) {
  SetSilhouetteMode();
  if (!_silhouetteImageMaterial) return;
  // Starts from the size's own rates, so repeated calls do not add up. For size M, top 0.2 gives
  // 0.86 + 0.2 = 1.06, cut to 1, and bottom -0.3 gives 0.19 - 0.3 = -0.11, raised to 0.
  const auto [t, b] = SilhouetteMiddleRate(_portraitSize);
  const float midBottom = b + bottom;
  _silhouetteImageMaterial->SetFloat(MiddleTopRateName, std::min(t + top, 1.0f));
  _silhouetteImageMaterial->SetFloat(MiddleBottomRateName, midBottom <= 0 ? 0.0f : midBottom);
}

void PortraitCharacterView::SetSilhouetteOpacity(float o) {
  if (!_silhouetteImageMaterial) return;
  engine::Color top = _silhouetteTopColor, bottom = _silhouetteBottomColor;
  auto withAlpha = [&](const char* property, engine::Color stored) {
    engine::Color c = _silhouetteImageMaterial->GetColor(property);
    // Scales the stored alpha, not the one in the material, which would shrink further with each
    // tween step. A stored alpha of 0.8 at opacity 0.5 gives 0.4. The red, green and blue already
    // in the material are kept.
    c.a = stored.a * o;
    _silhouetteImageMaterial->SetColor(property, c);
  };
  withAlpha(ColorTopName, top);
  withAlpha(ColorMiddleTopName, top);
  withAlpha(ColorMiddleBottomName, bottom);
  withAlpha(ColorBottomName, bottom);
}

void PortraitCharacterView::StoreSilhouetteColors() {
  if (!_silhouetteImageMaterial) return;
  // Two colours are enough, since the middle stops use the alphas of the top and bottom ones.
  _silhouetteTopColor = _silhouetteImageMaterial->GetColor(ColorTopName);
  _silhouetteBottomColor = _silhouetteImageMaterial->GetColor(ColorBottomName);
}

engine::Steps PortraitCharacterView::TweenSilhouette(float from, float to, float seconds) {
  // The material holds alphas that are already scaled, so the progress cannot be read back from
  // it. It is kept in a shared value that both tween functions hold after this method has moved
  // on.
  auto value = std::make_shared<float>(from);
  SetSilhouetteOpacity(from);
  engine::Ref<PortraitCharacterView> self(this);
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

engine::Steps PortraitCharacterView::ShowSilhouetteEnumerator(float seconds) {
  SetSilhouetteMode();
  // Still false when there is no model; there is then nothing to fade.
  if (!_isInitSilhouette) co_return;
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(true);
  // The alphas to fade up to must be in the material by now. SetSilhouetteMode leaves them at 0 on
  // first use, so SetSilhouetteColor has to come before the show.
  StoreSilhouetteColors();
  engine::Steps fade = TweenSilhouette(0, 1, seconds);
  co_yield fade;
}

engine::Steps PortraitCharacterView::HideSilhouetteEnumerator(float seconds) {
  SetSilhouetteMode();
  if (!_isInitSilhouette) co_return;
  StoreSilhouetteColors();
  engine::Steps fade = TweenSilhouette(1, 0, seconds);
  co_yield fade;
  // Stays active through the fade and is switched off only after it.
  if (_silhouetteImageRoot) _silhouetteImageRoot->SetActive(false);
}

// ---- presenter ---------------------------------------------------------------------------------

engine::Steps PortraitCharacterPresenter::InitializeEnumerator(int32_t characterId, int32_t variationId, bool isAspectRatio,
                                                               std::function<void()> ended) {
  RegisterDescriber();
  _model = std::make_unique<PortraitCharacterDisplayModel>();
  engine::Ref<PortraitCharacterPresenter> self(this);
  // Subscribed before the load, so the view follows the display model from here on. AddTo ties the
  // subscription to this object's lifetime, and the callback checks both the presenter and the
  // view.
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
  if (PortraitCharacterView* v = View())
    v->OnEndAnimationListener = [self] {
      if (self) self->OnEndAnimation();
    };
  _model->CharacterId = characterId;
  _model->VariationId = variationId;
  // Set before the load, so Describe names the character even while the portrait is still loading
  // or if the load fails.
  Data.CharacterId = characterId;
  Data.VariationId = variationId;
  if (PortraitCharacterView* v = View()) {
    engine::Steps load = v->LoadEnumerator(characterId, variationId, isAspectRatio);
    co_yield load;
  }
  // Called on each way through, also without a view or after a failed load, so it does not prove
  // that a portrait is there.
  Zel::Common::ActionExtensions::SafeCall(ended);
}

void PortraitCharacterPresenter::OnEndAnimation() {
  // The automatic follow-up depends on the model's flag. PlayEndAnimation itself does not check it
  // and can be called directly.
  if (_model && _model->IsPlayMotionOnEndAnimation) PlayEndAnimation();
}

bool PortraitCharacterPresenter::IsActive() const { return View() && View()->IsActive(); }
void PortraitCharacterPresenter::SetCharacterActive(bool active) {
  if (View()) View()->SetCharacterActive(active);
}
engine::Steps PortraitCharacterPresenter::ShowEnumerator(float seconds) {
  // Not a coroutine itself: it hands on the view's steps, or empty ones, so a caller can wait on
  // the result in the same way with or without a view.
  if (!View()) return engine::Steps::Empty();
  return View()->ShowEnumerator(seconds);
}
engine::Steps PortraitCharacterPresenter::HideEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->HideEnumerator(seconds);
}
engine::Steps PortraitCharacterPresenter::ShowSilhouetteEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->ShowSilhouetteEnumerator(seconds);
}
engine::Steps PortraitCharacterPresenter::HideSilhouetteEnumerator(float seconds) {
  if (!View()) return engine::Steps::Empty();
  return View()->HideSilhouetteEnumerator(seconds);
}
void PortraitCharacterPresenter::SetSilhouetteColor(engine::Color top, engine::Color bottom) {
  if (View()) View()->SetSilhouetteColor(top, bottom);
}
void PortraitCharacterPresenter::SetSilhouetteColorAddMiddleRate(float top, float bottom) {
  if (View()) View()->SetSilhouetteColorAddMiddleRate(top, bottom);
}
bool PortraitCharacterPresenter::IsBodyAnimation(int32_t id) const { return View() && View()->IsBodyAnimation(id); }
bool PortraitCharacterPresenter::IsEyeAnimation(int32_t id) const { return View() && View()->IsEyeAnimation(id); }
bool PortraitCharacterPresenter::IsMouthAnimation(int32_t id) const { return View() && View()->IsMouthAnimation(id); }
std::string PortraitCharacterPresenter::GetBodyAnimationName(int32_t id) const {
  return View() ? View()->GetBodyAnimationName(id) : "";
}
std::string PortraitCharacterPresenter::GetEyeAnimationName(int32_t id) const {
  return View() ? View()->GetEyeAnimationName(id) : "";
}
std::string PortraitCharacterPresenter::GetMouthAnimationName(int32_t id) const {
  return View() ? View()->GetMouthAnimationName(id) : "";
}
void PortraitCharacterPresenter::LoadBodyAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadBodyAnimation(id, std::move(ended));
}
void PortraitCharacterPresenter::LoadEyeAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadEyeAnimation(id, std::move(ended));
}
void PortraitCharacterPresenter::LoadMouthAnimation(int32_t id, std::function<void()> ended) {
  if (View()) View()->LoadMouthAnimation(id, std::move(ended));
}
void PortraitCharacterPresenter::PlayBodyAnimation(int32_t id, bool isPause) {
  if (View()) View()->PlayBodyAnimation(id, isPause);
}
void PortraitCharacterPresenter::PlayEyeAnimation(int32_t id) {
  if (View()) View()->PlayEyeAnimation(id);
}
void PortraitCharacterPresenter::PlayMouthAnimation(int32_t id) {
  if (View()) View()->PlayMouthAnimation(id);
}
void PortraitCharacterPresenter::PauseBodyAnimation(bool pause) {
  if (View()) View()->PauseBodyAnimation(pause);
}
void PortraitCharacterPresenter::StopLipSynching() {
  if (View()) View()->StopLipSynching();
}
// False without a view, whereas a view that has not loaded its model answers true unless told
// otherwise.
bool PortraitCharacterPresenter::CanLipSynching() const { return View() && View()->CanLipSynching(); }
bool PortraitCharacterPresenter::IsLipSynching() const { return View() && View()->IsLipSynching(); }
void PortraitCharacterPresenter::SetCanLipSynching(bool can) {
  if (View()) View()->SetCanLipSynching(can);
}
void PortraitCharacterPresenter::AddEmotion(int32_t emotionId, int32_t sortingOrder) {
  if (View()) View()->AddEmotion(emotionId, sortingOrder);
}
void PortraitCharacterPresenter::RemoveEmotion() {
  if (View()) View()->RemoveEmotion();
}
void PortraitCharacterPresenter::SetEndAnimationMotion(const PortraitMotionSet& motion) {
  if (_model) _model->EndAnimationMotion = motion;
}
std::optional<PortraitMotionSet> PortraitCharacterPresenter::EndAnimationMotion() const {
  return _model ? _model->EndAnimationMotion : std::nullopt;
}

void PortraitCharacterPresenter::PlayEndAnimation() {
  // Counts each request, including those where no motion set is stored and nothing plays.
  ++_endAnimationCount;
  if (!_model || !_model->EndAnimationMotion) return;
  // A copy, so all three layers and the note below work from the same set. A negative eye or mouth
  // id in it leaves that layer playing what it has.
  const PortraitMotionSet m = *_model->EndAnimationMotion;
  PlayBodyAnimation(m.BodyMotionId, false);
  PlayEyeAnimation(m.EyeMotionId);
  PlayMouthAnimation(m.MouthMotionId);
  NoteMotionSet(m);
}

void PortraitCharacterPresenter::SetGrayout(float rate) {
  if (View()) View()->SetGrayout(rate);
}
void PortraitCharacterPresenter::SetOpacity(float value) {
  if (View()) View()->SetOpacity(value);
}
float PortraitCharacterPresenter::Alpha() const { return View() ? View()->GetOpacity() : 0.0f; }
void PortraitCharacterPresenter::SetSortingOrder(int32_t order) {
  // Goes through the display model once there is one, and the subscription passes the order to the
  // view. Before InitializeEnumerator there is no model, so the view is set directly.
  if (_model)
    _model->SetSortingOrder(order);
  else if (View())
    View()->SetSortingOrder(order);
}
void PortraitCharacterPresenter::SetSortingLayer(const std::string& layerName) {
  if (View()) View()->SetSortingLayer(layerName);
}

std::string PortraitCharacterPresenter::Describe() const {
  // Stays -1 without a view. A typical result is "PortraitCharacter(char=12 var=1 body=3
  // opacity=0.5)".
  const int32_t body = View() ? View()->CurrentMotions().BodyMotionId : -1;
  return "PortraitCharacter(char=" + std::to_string(Data.CharacterId) + " var=" + std::to_string(Data.VariationId) +
         " body=" + std::to_string(body) + " opacity=" + Num(Alpha()) + ")";
}

// ---- screen aspect -----------------------------------------------------------------------------

bool PortraitScreenAspect::GetCanvasScalerRectTransformSize(const engine::Transform* transform, float& width, float& height) {
  // Both outputs are defined on each return. True means only that a scaler was found: if its
  // object has no rect transform the size stays 0 by 0, which the caller has to check.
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
  // Guards the divisions below against a canvas that has no size yet; the portrait then keeps its
  // scale.
  if (width <= 0 || height <= 0) return 1;
  const float ratio = width / height;
  const float reference = ReferenceWidth / ReferenceHeight;
  // Shrinks on screens narrower than the reference and does not enlarge on wider ones. If the
  // reference were 16:9, a 4:3 canvas would give 1.333 / 1.778 = 0.75.
  return ratio < reference ? ratio / reference : 1.0f;
}

// ---- the built-in portrait object --------------------------------------------------------------

engine::GameObject* BuildPortraitCharacterObject() {
  engine::GameObject* go = engine::GameObject::CreateUI("PortraitCharacter");
  auto* view = go->AddComponent<PortraitCharacterView>();
  // Set here, so LoadEnumerator does not add a second one. The controller thus exists before a
  // model does, and its presence alone does not mean that the portrait is loaded.
  view->_multipleAnimationController = go->AddComponent<PortraitCharacterMultipleAnimationController>();
  view->RootObj = engine::GameObject::Create("Root", go->transform());
  view->EmotionRootTransform = engine::GameObject::Create("EmotionRoot", go->transform())->transform();
  engine::GameObject* silhouette = engine::GameObject::CreateUI("SilhouetteRoot", go->transform());
  view->_silhouetteCanvas = silhouette->AddComponent<engine::Canvas>();
  // Gives the silhouette a sorting order of its own instead of the parent canvas's, so that the
  // view's SetSortingOrder can place it with the model.
  view->_silhouetteCanvas->SetOverrideSorting(true);
  view->_silhouetteImage = silhouette->AddComponent<engine::Image>();
  view->_silhouetteImageRoot = silhouette;
  // The view was added before it knew this object, so the silhouette is hidden here without
  // relying on the view's Awake.
  silhouette->SetActive(false);
  auto* presenter = go->AddComponent<PortraitCharacterPresenter>();
  presenter->_view = view;
  return go;
}

}  // namespace Ludra
