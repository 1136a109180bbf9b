/*
 * Loads, fades and releases background pictures with their optional effects, and fades a mask in
 * step with the header. Build makes one inactive original and the mask; LoadEnumerator clones the
 * original for each picture path and records the clone in presenterDic_, where the other calls
 * that take a path look it up, doing nothing for an unknown one. A background has to be loaded,
 * then given a layer, then shown, because a new clone's camera has an empty culling mask. Mask
 * changes pass through a flag in the mask's model, raised by SetMask and consumed by
 * MaskEnumerator.
 */
#include "client/screens/background_manager.h"

#include <cstdio>
#include <memory>

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/util/color_helpers.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_res_object.h"
#include "client/screens/header_presenter.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/ui_root_manager.h"
#include "engine/application.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace {

// Pads to at least two digits: 7 gives "07" and 123 stays "123". The longest int32_t takes 11
// characters and a terminator, so 16 bytes are enough.
std::string Two(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

// An id of value 3 gives "bg/screen/bg_screen_03". BackgroundPresenter::LoadEnumerator takes the
// part after the last slash as the sprite's name, so the two have to change together.
std::string BackgroundPathUtility::GetBackgroundImagePath(BackgroundId id) {
  return "bg/screen/bg_screen_" + Two(static_cast<int32_t>(id));
}
std::string BackgroundPathUtility::GetBackgroundPrefabPath(BackgroundId id) {
  return "bg/effect/bg_effect_" + Two(static_cast<int32_t>(id));
}

namespace {
using Zel::Common::RendererFadeTweenUtility;

// Runs a step sequence of a presenter's view, when it has one, and ends with it.
template <class V>
engine::Steps BackgroundViewSteps(engine::Ref<V> view, engine::Steps (V::*step)()) {
  if (!view) co_return;
  engine::Steps steps = (view.get()->*step)();
  co_yield steps;
}
// The same property the fade utility names, so that the tint written into the blocks here is the
// one the fades work on.
constexpr const char* kTint = RendererFadeTweenUtility::kTintColorProperty;
}  // namespace

// Only the particle list needs remapping: the copy constructor leaves the mesh list out, and
// Initialize collects it afresh from the clone's own children.
void BackgroundEffectView::RemapReferences(const engine::CloneMap& map) {
  for (auto& r : _effectRendererList) map.Remap(r);
}

// Joins both lists, particles first, and skips empty references, so callers can use each pointer
// unchecked.
std::vector<engine::Renderer*> BackgroundEffectView::Renderers() const {
  std::vector<engine::Renderer*> out;
  for (auto& r : _effectRendererList)
    if (r) out.push_back(r.get());
  for (auto& r : _meshRendererList)
    if (r) out.push_back(r.get());
  return out;
}

// Has to run before SetVisble, which takes the colour channels from the block filled here.
// Clearing the list first keeps a second call from entering the same renderers twice.
void BackgroundEffectView::Initialize() {
  _meshRendererList.clear();
  for (engine::MeshRenderer* m : GetComponentsInChildren<engine::MeshRenderer>(true)) _meshRendererList.emplace_back(m);
  for (engine::Renderer* r : Renderers()) {
    engine::MaterialPropertyBlock block;
    // Starts from the renderer's current block, so that whatever else is set there is written back
    // along with the tint.
    r->GetPropertyBlock(block);
    auto shared = r->sharedMaterial();
    // White stands in when there is no shared material, so the block holds a defined colour for
    // later alpha changes.
    block.SetColor(kTint, shared ? shared->GetColor(kTint) : engine::Color::white());
    r->SetPropertyBlock(block);
  }
}

void BackgroundEffectView::SetVisble(bool isVisible) {
  alpha_ = isVisible ? 1.0f : 0.0f;
  for (engine::Renderer* r : Renderers()) {
    engine::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    engine::Color c = block.GetColor(kTint);
    c.a = alpha_;
    block.SetColor(kTint, c);
    r->SetPropertyBlock(block);
  }
}

// All renderers' tweens go into one sequence, so a single wait covers them. The duration is the
// presenter's own FadeDuration, which keeps the effect level with the picture's canvas group.
engine::Steps BackgroundEffectView::FadeEnumerator(float toAlpha) {
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  for (engine::Renderer* r : Renderers())
    RendererFadeTweenUtility::InsertSequenceForSetColor(r, seq, std::make_shared<engine::MaterialPropertyBlock>(), toAlpha,
                                                        BackgroundPresenter::FadeDuration);
  std::shared_ptr<engine::CustomYieldInstruction> wait = seq.WaitForCompletion();
  co_yield wait;
  // Written only after the wait, so Alpha() still gives the previous value while the fade runs.
  alpha_ = toAlpha;
}

void BackgroundEffectPresenter::Initialize() {
  // A view already referenced wins, then one found on the same object. A view added here has an
  // empty particle list, so only the mesh renderers below it take part in fades.
  if (!_view) {
    _view = GetComponent<BackgroundEffectView>();
    if (!_view) _view = gameObject()->AddComponent<BackgroundEffectView>();
  }
  _view->Initialize();
}

void BackgroundEffectPresenter::SetVisble(bool isVisible) {
  if (BackgroundEffectView* v = _view.get()) v->SetVisble(isVisible);
}

engine::Steps BackgroundEffectPresenter::ShowEnumerator() {
  return BackgroundViewSteps(_view, &BackgroundEffectView::ShowEnumerator);
}

engine::Steps BackgroundEffectPresenter::HideEnumerator() {
  return BackgroundViewSteps(_view, &BackgroundEffectView::HideEnumerator);
}

// Switches off the canvas group's object, not the presenter's. The camera and the effect's parent
// lie outside that group and stay active, which is why the effect needs its own hiding.
void BackgroundPresenter::Initialize() {
  if (engine::CanvasGroup* g = _rootCanvasGroup.get()) {
    g->SetAlpha(0);
    g->gameObject()->SetActive(false);
  }
  model_.emplace();
}

engine::Steps BackgroundPresenter::LoadEnumerator(std::string bgPath) {
  // Recorded before the request, so the callback can tell whether its own path is still the wanted
  // one.
  picturePath_ = bgPath;
  // Shared with the callback, which may run after these steps are gone. It is set on every answer,
  // even one whose picture is dropped, or the wait loop below would not end.
  auto answered = std::make_shared<bool>(false);
  // The presenter can be destroyed while the load is pending, so the callback tests this reference
  // instead of using a raw pointer.
  engine::Ref<BackgroundPresenter> self(this);
  // "bg/screen/bg_screen_03" gives "bg_screen_03". Without a slash, npos + 1 wraps to 0 and the
  // whole path is the name.
  const std::string spriteName = bgPath.substr(bgPath.find_last_of('/') + 1);
  Zel::ResourceControl::ResourceLoadUtility::LoadSpriteCustomAsset(
      bgPath, gameObject(), [self, answered, bgPath, spriteName](Zel::ResourceControl::Zel_SpriteContainerBase* c) {
        *answered = true;
        // A later load into the same background wins over an earlier one that answers late.
        if (!self || self->picturePath_ != bgPath) return;
        engine::Image* image = self->_background.get();
        if (!image) return;
        engine::Sprite* sprite = c ? c->GetSprite(spriteName) : nullptr;
        image->SetSprite(sprite ? Zel::ResourceControl::AssetStore::Shared(sprite) : nullptr);
      });
  while (!*answered) co_yield engine::NextFrame{};
}

engine::Steps BackgroundPresenter::LoadPrefabEnumerator(std::string prefabPath) {
  if (prefabPath.empty() || _bgPrefabObject) co_return;
  auto answered = std::make_shared<bool>(false);
  auto loaded = std::make_shared<engine::Ref<engine::GameObject>>();
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(prefabPath, gameObject(), [answered, loaded](engine::GameObject* g) {
    *loaded = g;
    *answered = true;
  });
  while (!*answered) co_yield engine::NextFrame{};
  // Tested again because another load may have placed an effect while this one waited; without the
  // test there would be two instances and only the later one referenced.
  if (!*loaded || _bgPrefabObject) co_return;  // no effect template: the background goes without
  engine::GameObject* go = engine::Instantiate(loaded->get(), _rootPrefab ? _rootPrefab.get() : transform(), false);
  if (!go) co_return;
  auto* effect = go->GetComponent<BackgroundEffectPresenter>();
  if (!effect) effect = go->AddComponent<BackgroundEffectPresenter>();
  effect->Initialize();
  // Starts transparent, so that the effect comes in with ShowEnumerator's fade or with SetVisible.
  effect->SetVisble(false);
  float r = ScreenSettingRepository::GetAdjustmentScreenRatio(engine::Screen::width(), engine::Screen::height());
  go->transform()->SetLocalScale({r, r, r});
  // Assigned last, once the effect is hidden and scaled, because the fades and SetVisible act on
  // it as soon as it is here.
  _bgPrefabObject = effect;
}

// Fades the effect and the picture side by side. The effect is not below the canvas group, so the
// group's alpha does not reach it and its tint has to be faded separately. Either part is left out
// when it does not exist.
engine::Steps BackgroundPresenter::FadeEnumerator(float to) {
  std::vector<TimedSteps> parts;
  if (BackgroundEffectPresenter* e = _bgPrefabObject.get())
    parts.push_back({0, to > 0 ? e->ShowEnumerator() : e->HideEnumerator()});
  if (engine::CanvasGroup* g = _rootCanvasGroup.get()) {
    // The group must be active before its alpha rises, or the fade would not be seen. A fade to 0
    // leaves it active; SetVisible(false) is what switches it off.
    if (to > 0) g->gameObject()->SetActive(true);
    parts.push_back({0, WaitTween(engine::tween::Fade(g, to, FadeDuration))});
  }
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps BackgroundPresenter::ShowEnumerator() { return FadeEnumerator(1); }
engine::Steps BackgroundPresenter::HideEnumerator() { return FadeEnumerator(0); }

// The immediate counterpart of the fades: it sets alpha, activity and effect together, and touches
// the active state only when it differs.
void BackgroundPresenter::SetVisible(bool isVisible) {
  if (engine::CanvasGroup* g = _rootCanvasGroup.get()) {
    g->SetAlpha(isVisible ? 1.0f : 0.0f);
    if (g->gameObject()->activeSelf() != isVisible) g->gameObject()->SetActive(isVisible);
  }
  if (BackgroundEffectPresenter* e = _bgPrefabObject.get()) e->SetVisble(isVisible);
}

void BackgroundPresenter::SetColor(const engine::Color& color) {
  if (engine::Image* image = _background.get()) image->SetColor(color);
}

engine::RectTransform* BackgroundPresenter::BGRectTransform() const {
  engine::Image* image = _background.get();
  return image ? image->GetComponent<engine::RectTransform>() : nullptr;
}

void BackgroundPresenter::SetCameraDepth(float depth) {
  if (_camera) _camera->depth = depth;
}
// Reaches the objects that are below the presenter at the time of the call, so an effect should be
// loaded before the layer is set.
void BackgroundPresenter::SetLayer(int layer) { engine::SetLayerRecursively(gameObject(), layer); }
void BackgroundPresenter::SetCullingMask(int mask) {
  if (_camera) _camera->cullingMask = mask;
}
void BackgroundPresenter::DestroyBgPrefab() {
  if (BackgroundEffectPresenter* e = _bgPrefabObject.get()) engine::Object::Destroy(e->gameObject());
  // Emptied here so that LoadPrefabEnumerator, which does nothing while an effect is referenced,
  // can place a new one.
  _bgPrefabObject = nullptr;
}

void BackGroundMaskView::Initialize() {
  if (engine::CanvasGroup* g = _rootCanvasGroup.get()) {
    g->SetAlpha(0);
    g->gameObject()->SetActive(false);
  }
}

// As with the backgrounds, the group is activated before a fade in and stays active after a fade
// out.
engine::Steps BackGroundMaskView::FadeEnumerator(float to) {
  // A copy held by the steps themselves, since they go on over several frames.
  engine::Ref<engine::CanvasGroup> g = _rootCanvasGroup;
  if (!g) co_return;
  if (to > 0) g->gameObject()->SetActive(true);
  engine::Steps fade = WaitTween(engine::tween::Fade(g.get(), to, FadeTime));
  co_yield fade;
}

engine::Steps BackGroundMaskView::ShowEnumerator() { return FadeEnumerator(1); }
engine::Steps BackGroundMaskView::HideEnumerator() { return FadeEnumerator(0); }

void BackGroundMaskView::SetRenderCamera(engine::Camera* camera) {
  if (engine::Canvas* c = _canvas.get()) c->SetWorldCamera(camera);
}

void BackGroundMaskPresenter::Initialize() {
  if (BackGroundMaskView* v = _view.get()) v->Initialize();
}

engine::Steps BackGroundMaskPresenter::ShowEnumerator() {
  return BackgroundViewSteps(_view, &BackGroundMaskView::ShowEnumerator);
}

engine::Steps BackGroundMaskPresenter::HideEnumerator() {
  return BackgroundViewSteps(_view, &BackGroundMaskView::HideEnumerator);
}

void BackGroundMaskPresenter::SetRenderCamera(engine::Camera* camera) {
  if (BackGroundMaskView* v = _view.get()) v->SetRenderCamera(camera);
}

void BackGroundMaskPresenter::SetActiveSafe(bool isActive) {
  if (gameObject()->activeSelf() != isActive) gameObject()->SetActive(isActive);
}

// Build has to come first: original_ and _maskPresenter are used unchecked right after it.
void BackgroundManager::OnInitialize() {
  Build();
  original_->Initialize();
  _maskPresenter->Initialize();
}

void BackgroundManager::Build() {
  // One test covers the original and the mask, since both are made in the same run. Methods that
  // need either can therefore call Build freely.
  if (original_) return;
  engine::GameObject* root = engine::GameObject::Create("BackgroundRoot", transform());
  root_ = root->transform();
  // The original: a camera and a full-screen canvas group holding the picture, kept inactive.
  engine::GameObject* orig = engine::GameObject::Create("OriginalBackground", transform());
  auto* presenter = orig->AddComponent<BackgroundPresenter>();
  engine::GameObject* cam = engine::GameObject::Create("Camera", orig->transform());
  // The references set here point into the original; RemapReferences turns them to the matching
  // objects in each clone.
  presenter->_camera = cam->AddComponent<engine::Camera>();
  engine::GameObject* canvasObj = engine::GameObject::CreateUI("Canvas", orig->transform());
  canvasObj->AddComponent<engine::Canvas>();
  CanvasScreenFit::Add(canvasObj);
  engine::GameObject* group = engine::GameObject::CreateUI("Root", canvasObj->transform());
  presenter->_rootCanvasGroup = group->AddComponent<engine::CanvasGroup>();
  engine::GameObject* picture = engine::GameObject::CreateUI("Background", group->transform());
  engine::RectTransformUtility::StretchToParent(picture->GetComponent<engine::RectTransform>());
  presenter->_background = picture->AddComponent<engine::Image>();
  // Sits beside the canvas instead of under its group, so effects keep their own scale and fade.
  presenter->_rootPrefab = engine::GameObject::Create("Effect", orig->transform())->transform();
  // The original serves only as a pattern for cloning; LoadEnumerator activates each clone itself.
  orig->SetActive(false);
  original_ = presenter;
  // The mask: a canvas with a canvas group over its top and bottom images.
  engine::GameObject* mask = engine::GameObject::CreateUI("BackGroundMask", transform());
  _maskPresenter = mask->AddComponent<BackGroundMaskPresenter>();
  auto* maskView = mask->AddComponent<BackGroundMaskView>();
  // Wired by hand, as the presenter does not search for its view; without it the presenter's calls
  // would do nothing.
  _maskPresenter->_view = maskView;
  maskView->_canvas = mask->AddComponent<engine::Canvas>();
  CanvasScreenFit::Add(mask);
  engine::GameObject* maskRoot = engine::GameObject::CreateUI("Root", mask->transform());
  maskView->_rootCanvasGroup = maskRoot->AddComponent<engine::CanvasGroup>();
  maskView->_topMaskImage = engine::GameObject::CreateUI("TopMask", maskRoot->transform())->AddComponent<engine::Image>();
  maskView->_bottomMaskImage = engine::GameObject::CreateUI("BottomMask", maskRoot->transform())->AddComponent<engine::Image>();
}

engine::Camera* BackgroundManager::OriginalBackgroundCamera() const { return original_ ? original_->Camera() : nullptr; }

// The strings are taken by value because the steps outlive the call that made them, and a
// reference could dangle after the first yield.
engine::Steps BackgroundManager::LoadEnumerator(std::string bgPath, std::optional<std::string> prefabPath) {
  // A known path ends at once, even while its first load is still running, and its prefabPath is
  // then ignored. An entry in the map therefore does not mean that the picture has arrived.
  if (presenterDic_.count(bgPath)) co_return;
  Build();
  engine::GameObject* clone = engine::Instantiate(original_->gameObject(), root_.get());
  clone->SetActive(true);
  engine::Ref<BackgroundPresenter> p = clone->GetComponent<BackgroundPresenter>();
  p->Initialize();
  p->SetCullingMask(0);  // nothing is drawn until the transition manager gives it a layer
  // Entered before loading starts, so that a second request for the path makes no second clone and
  // calls such as SetLayerAndCullingMask already find it.
  presenterDic_[bgPath] = p;
  std::vector<TimedSteps> parts;
  parts.push_back({0, p->LoadEnumerator(bgPath)});
  // No prefab path becomes an empty string, which LoadPrefabEnumerator takes as no effect.
  parts.push_back({0, p->LoadPrefabEnumerator(prefabPath.value_or(std::string()))});
  engine::Steps all = RunParallel(p.get(), std::move(parts));
  co_yield all;
}

// Looks up without inserting, so asking for an unknown path gives null and leaves LoadedCount
// unchanged.
BackgroundPresenter* BackgroundManager::GetBackgroundPresenter(const std::string& bgPath) const {
  auto it = presenterDic_.find(bgPath);
  return it == presenterDic_.end() ? nullptr : it->second.get();
}

engine::Steps BackgroundManager::ShowEnumerator(std::string bgPath) {
  engine::Ref<BackgroundPresenter> p = GetBackgroundPresenter(bgPath);
  if (!p) co_return;
  engine::Steps show = p->ShowEnumerator();
  co_yield show;
}

engine::Steps BackgroundManager::HideEnumerator(std::string bgPath) {
  engine::Ref<BackgroundPresenter> p = GetBackgroundPresenter(bgPath);
  if (!p) co_return;
  engine::Steps hide = p->HideEnumerator();
  co_yield hide;
}

void BackgroundManager::SetCameraDepth(const std::string& bgPath, float depth) {
  if (BackgroundPresenter* p = GetBackgroundPresenter(bgPath)) p->SetCameraDepth(depth);
}

void BackgroundManager::SetLayerAndCullingMask(const std::string& bgPath, int layer) {
  if (BackgroundPresenter* p = GetBackgroundPresenter(bgPath)) {
    p->SetLayer(layer);
    // The mask has one bit per layer: layer 5 gives 32. The & 31 keeps the shift within an int's
    // width, so 37 would also give 32.
    p->SetCullingMask(1 << (layer & 31));
  }
}

void BackgroundManager::SetVisible(const std::string& bgPath, bool isVisible) {
  if (BackgroundPresenter* p = GetBackgroundPresenter(bgPath)) p->SetVisible(isVisible);
}

void BackgroundManager::SetColor(const std::string& bgPath, const engine::Color& color) {
  if (BackgroundPresenter* p = GetBackgroundPresenter(bgPath)) p->SetColor(color);
}

void BackgroundManager::DestroyBgPrefab(const std::string& bgPath) {
  if (BackgroundPresenter* p = GetBackgroundPresenter(bgPath)) p->DestroyBgPrefab();
}

// The entry goes even when its presenter is already gone, which is what lets the loop in Clear
// come to an end.
void BackgroundManager::RemoveBackgroundPresenter(const std::string& bgPath) {
  auto it = presenterDic_.find(bgPath);
  if (it == presenterDic_.end()) return;
  if (BackgroundPresenter* p = it->second.get()) engine::Object::DestroyImmediate(p->gameObject());
  // Clear passes the map's own key as bgPath, so bgPath must not be read after this erase.
  presenterDic_.erase(it);
}

void BackgroundManager::Clear() {
  while (!presenterDic_.empty()) RemoveBackgroundPresenter(presenterDic_.begin()->first);
}

// Before Build has run there is no presenter, so a constant model with the mask off is returned
// and IsMask() can be asked at any time.
const BackGroundMaskModel& BackgroundManager::MaskModel() const {
  static const BackGroundMaskModel kNoMask;
  return _maskPresenter ? _maskPresenter->Model() : kNoMask;
}

engine::Camera* BackgroundManager::MaskRenderCamera() const {
  BackGroundMaskView* v = _maskPresenter ? _maskPresenter->View() : nullptr;
  return v ? v->RenderCamera() : nullptr;
}

engine::CanvasGroup* BackgroundManager::MaskCanvasGroup() const {
  BackGroundMaskView* v = _maskPresenter ? _maskPresenter->View() : nullptr;
  return v ? v->RootCanvasGroup() : nullptr;
}

// Records the wanted state without moving anything; MaskEnumerator plays it. Setting the current
// value again raises no flag, so no fade is repeated.
void BackgroundManager::SetMask(bool isMask) {
  Build();
  BackGroundMaskModel& model = _maskPresenter->Model();
  if (model.IsMask() == isMask) return;
  model._isMask.SetValue(isMask);
  // Only MaskEnumerator lowers this. Switching on and off again before it runs leaves the flag up,
  // and the hide fade is then played.
  model.IsMaskChanged = true;
}

// The coroutine is started even when the mask was already on; with the flag down it ends without a
// fade.
void BackgroundManager::ShowMask() {
  SetMask(true);
  StartCoroutine(MaskEnumerator());
}

void BackgroundManager::HideMask() {
  SetMask(false);
  StartCoroutine(MaskEnumerator());
}

engine::Steps BackgroundManager::MaskEnumerator() {
  Build();
  engine::Ref<BackGroundMaskPresenter> mask = _maskPresenter;
  BackGroundMaskModel& model = mask->Model();
  if (!model.IsMaskChanged) co_return;
  // Lowered before the first yield, so a second run started during the fade does not play the same
  // change again.
  model.IsMaskChanged = false;
  // Read once, so the mask and the header go the same way even if SetMask is called during the
  // fade; that call raises the flag for another run.
  bool on = model.IsMask();
  std::vector<TimedSteps> parts;
  parts.push_back({0, on ? mask->ShowEnumerator() : mask->HideEnumerator()});
  // The header moves against the mask: its common UI and menu button hide as the mask shows and
  // return as it hides. Without a header the mask fades alone.
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull())
    parts.push_back({0, on ? header->HideCommonUIAndMenuButtonEnumerator() : header->ShowCommonUIAndMenuButtonEnumerator()});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

void BackgroundManager::SetMaskRenderCamera(engine::Camera* camera) {
  Build();
  _maskPresenter->SetRenderCamera(camera);
}

bool BackgroundPresenter::IsRootActive() const { return _rootCanvasGroup && _rootCanvasGroup->gameObject()->activeSelf(); }

}  // namespace Ludra
