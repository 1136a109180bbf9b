/*
 * Holds a screen's visible parts and changes them together: canvas groups, raycasters, cameras,
 * fading 3D renderers and the speech balloon. Each visibility change exists as an immediate setter
 * and as a fade that puts its tweens into one sequence and yields until it completes. References
 * are checked before use, so an emptied entry is skipped. The balloon is created first, hidden and
 * blank, and appears when it is given text.
 */
#include "client/screens/ludra_screen_view.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/util/color_helpers.h"
#include "client/resources/paths/asset_path_table.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// After a clone these references must point at the copy's own objects. A new reference field has
// to be added here too, or the copy would go on changing the original's objects.
void LudraScreenView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Canvas);
  for (auto& g : CanvasGroups) map.Remap(g);
  for (auto& r : GraphicRaycasterList) map.Remap(r);
  for (auto& c : Cameras) map.Remap(c);
  for (auto& r : FadeMeshRendererList) map.Remap(r);
  for (auto& r : FadeParticleRendererList) map.Remap(r);
  map.Remap(_balloonRoot);
}

// Builds the balloon in code and stores the builder under the prefab's path, so CreateBalloon
// instantiates it like any other template. The root carries the picture and the view, and a
// stretched child carries the text.
void LudraScreenView::RegisterBalloonTemplate() {
  engine::Templates::Register(AssetPathTable::GetStandCharacterBalloonViewPrefab(), [] {
    engine::GameObject* root = engine::GameObject::CreateUI("StandCharacterBalloonView");
    root->rectTransform()->SetSizeDelta(BalloonSizeConst::MiddleBalloonSize);
    // The balloon only speaks: the touches go on to the controls under it.
    root->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* line = engine::GameObject::CreateUI("Text", root->transform());
    engine::RectTransformUtility::StretchToParent(line->rectTransform());
    line->AddComponent<engine::Text>()->SetRaycastTarget(false);
    auto* balloon = root->AddComponent<StandCharacterBalloonView>();
    // No prefab data fills these fields, so they are wired by hand; the text component sits on the
    // child, the background is the root itself.
    balloon->_autoText = line->AddComponent<LudraAutoText>();
    balloon->_backgroundRectTransform = root->rectTransform();
    return root;
  });
}

void LudraScreenView::CreateBalloon(const CharacterBalloonData& data) {
  const std::string path = AssetPathTable::GetStandCharacterBalloonViewPrefab();
  // Two balloons under one root would both show: the earlier one goes.
  if (StandCharacterBalloonView* old = _balloonView.get()) engine::Object::Destroy(old->gameObject());
  // Cleared before the new one is made, so if creation fails the later text and visibility calls
  // find no balloon and do nothing.
  _balloonView = nullptr;
  // A view without a balloon root places the balloon directly under itself.
  engine::Transform* parent = _balloonRoot ? _balloonRoot.get() : transform();
  // A template already registered under this path is used as it is; the one built in code is the
  // fallback.
  if (!engine::Templates::Has(path)) RegisterBalloonTemplate();
  engine::GameObject* go = engine::InstantiateTemplate(path, parent);
  StandCharacterBalloonView* balloon = go ? go->GetComponent<StandCharacterBalloonView>() : nullptr;
  if (!balloon) {
    Zel::Common::DebugLog::LogError("CreateBalloon: no balloon template \"" + path + "\"");
    // An instance without the balloon component could not be controlled later, so it is removed
    // instead of being left on the screen.
    if (go) engine::Object::Destroy(go);
    return;
  }
  _balloonView = balloon;
  balloon->SetSize(data.Size);
  balloon->SetText("");
  // The view's listener is read when the text completes, not copied now, so it may be set or
  // replaced after the balloon exists.
  balloon->OnShowAllTextListener = [this] {
    if (OnBalloonShowAllTextListener) OnBalloonShowAllTextListener();
  };
  SetBalloonActive(false);
}

// Empty text hides the balloon and leaves its last words in place; other text shows it and
// replaces them.
void LudraScreenView::SetBalloonText(const std::string& text) {
  SetBalloonActive(!text.empty());
  if (!text.empty() && _balloonView) _balloonView->SetText(text);
}

void LudraScreenView::SetBalloonActive(bool active) {
  if (StandCharacterBalloonView* b = _balloonView.get())
    if (b->gameObject()->activeSelf() != active) b->gameObject()->SetActive(active);
}

namespace {
using Zel::Common::RendererFadeTweenUtility;

// The tint a particle renderer shows: its block's, or its material's before any block is set.
engine::Color ParticleTint(engine::Renderer* r, const engine::MaterialPropertyBlock& block) {
  // The alpha setter below writes the tint to the property block and leaves the material alone, so
  // once a block has the tint, the material's value is out of date.
  if (block.HasProperty(RendererFadeTweenUtility::kTintColorProperty))
    return block.GetColor(RendererFadeTweenUtility::kTintColorProperty);
  auto shared = r->sharedMaterial();
  return shared ? shared->GetColor(RendererFadeTweenUtility::kTintColorProperty) : engine::Color::white();
}
}  // namespace

// Changes the alpha and keeps red, green and blue: a tint of (1, 0.5, 0, 1) set to 0 becomes (1,
// 0.5, 0, 0). Meshes are changed through their material, particles through their property block.
void LudraScreenView::SetAll3dObjectAlpha(float alpha) {
  objectAlpha3d_ = alpha;
  for (auto& ref : FadeMeshRendererList) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    if (auto m = r->material()) {
      engine::Color c = m->color();
      c.a = alpha;
      m->SetColor(c);
    }
  }
  for (auto& ref : FadeParticleRendererList) {
    engine::ParticleSystemRenderer* r = ref.get();
    if (!r) continue;
    engine::MaterialPropertyBlock block;
    // The block is read first and written back whole, so other properties already set on the
    // renderer are kept.
    r->GetPropertyBlock(block);
    engine::Color c = ParticleTint(r, block);
    c.a = alpha;
    block.SetColor(RendererFadeTweenUtility::kTintColorProperty, c);
    r->SetPropertyBlock(block);
  }
}

engine::Steps LudraScreenView::FadeMeshRenderersEnumerator(float alpha) {
  // Stores the target when the fade starts, so during the fade this value is ahead of what the
  // renderers show.
  objectAlpha3d_ = alpha;
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  for (auto& ref : FadeMeshRendererList) {
    engine::MeshRenderer* r = ref.get();
    if (!r) continue;
    std::shared_ptr<engine::Material> m = r->material();
    if (!m) continue;
    // Each tween is inserted at time 0, so five renderers take one FadeDuration, not five. The
    // lambdas hold the material by shared pointer, which keeps it alive for as long as the tween
    // does.
    seq.Insert(0,
               engine::tween::ToAlpha([m] { return m->color(); }, [m](engine::Color c) { m->SetColor(c); }, alpha, FadeDuration));
  }
  auto block = std::make_shared<engine::MaterialPropertyBlock>();
  for (auto& ref : FadeParticleRendererList)
    if (engine::ParticleSystemRenderer* r = ref.get())
      RendererFadeTweenUtility::InsertSequenceForSetColor(r, seq, block, alpha, FadeDuration);
  std::shared_ptr<engine::CustomYieldInstruction> wait = seq.WaitForCompletion();
  co_yield wait;
}

void LudraScreenView::SetAllObjectVisible(bool isVisible) {
  SetAllCanvasGroupActive(isVisible);
  SetAll3dObjectAlpha(isVisible ? 1.0f : 0.0f);
}

// Switches touches along with the alpha, since a group at alpha 0 can still block raycasts. The
// alpha setters and the fades leave that flag alone: after a call with false, fading in shows the
// groups but they take no touches until this is called with true.
void LudraScreenView::SetAllCanvasGroupActive(bool isActive) {
  for (auto& g : CanvasGroups) {
    if (engine::CanvasGroup* p = g.get()) {
      p->SetAlpha(isActive ? 1.0f : 0.0f);
      p->SetBlocksRaycasts(isActive);
    }
  }
}

void LudraScreenView::SetAllCanvasGroupAlpha(float alpha) {
  for (auto& g : CanvasGroups)
    if (engine::CanvasGroup* p = g.get()) p->SetAlpha(alpha);
}

void LudraScreenView::SetCanvasGroupAlpha(int index, float alpha) {
  if (index < 0 || index >= static_cast<int>(CanvasGroups.size())) return;
  if (engine::CanvasGroup* p = CanvasGroups[index].get()) p->SetAlpha(alpha);
}

// Separate from the groups' raycast flag: enabling the raycasters does not undo
// SetAllCanvasGroupActive(false).
void LudraScreenView::SetAllCanvasRaycasterActive(bool active) {
  for (auto& r : GraphicRaycasterList)
    if (auto* p = r.get()) p->SetEnabled(active);
}

void LudraScreenView::SetCameraDepth(int index, float depth) {
  if (index < 0 || index >= static_cast<int>(Cameras.size())) return;
  if (engine::Camera* c = Cameras[index].get()) c->depth = depth;
}

// Keeps the cameras in list order, each 0.1 above the one before: a base of 10 with three cameras
// gives 10, 10.1 and 10.2. An empty entry still uses up its step. From the eleventh camera on, the
// depths reach base plus 1, which matters when two screens are given bases that close.
void LudraScreenView::AlignCameraDepth(float baseDepth) {
  float depth = baseDepth;
  for (int i = 0; i < static_cast<int>(Cameras.size()); ++i) {
    SetCameraDepth(i, depth);
    depth += 0.1f;
  }
}

engine::Steps LudraScreenView::FadeInScreenEnumerator() { return FadeEnumerator(1.0f); }
engine::Steps LudraScreenView::FadeOutScreenEnumerator() { return FadeEnumerator(0.0f); }

// Runs from each group's present alpha to the target, at an even pace and over the same
// FadeDuration as the 3D fade, so the two stay in step when the presenter starts them together.
engine::Steps LudraScreenView::FadeEnumerator(float to) {
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  for (auto& g : CanvasGroups)
    if (engine::CanvasGroup* p = g.get())
      seq.Insert(0, engine::tween::Fade(p, to, FadeDuration).SetEase(engine::tween::Ease::Linear));
  std::shared_ptr<engine::CustomYieldInstruction> wait = seq.WaitForCompletion();
  co_yield wait;
}

}  // namespace Ludra
