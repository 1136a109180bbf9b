/*
 * Sweeps a wide band across the screen and fades the finish title out, each as coroutine steps
 * that wait on one tween. The presenters yield their view's steps, so waiting on a presenter waits
 * for the movement too; with a missing reference the steps end at once. For the band, Initialize
 * parks it and turns its object off, showing parks it and sweeps it in, and hiding moves it on
 * from where it stands and parks it again. The two register functions build the objects and wire
 * the references these methods rely on.
 */
#include "client/battle/presentation/stage/wave_change_gradation.h"

#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace Ludra {

// --- gradation

void WaveChangeGradationView::Park() {
  if (engine::Transform* t = gradationRoot.get()) {
    engine::Vector3 p = t->localPosition();
    // Moves x alone; y and z keep the values they had.
    t->SetLocalPosition({RestPositionX, p.y, p.z});
  }
}

void WaveChangeGradationView::Initialize() {
  gameObject()->SetActive(false);
  Park();
}

engine::Steps WaveChangeGradationView::ShowEnumerator() {
  engine::Transform* t = gradationRoot.get();
  if (!t) co_return;
  // An earlier sweep may still be running. Left alive, it would go on writing x and pull the band
  // away from its parked place.
  _tween.Kill();
  Park();
  _tween = engine::tween::LocalMoveX(t, CoverPositionX, MoveDuration);
  auto done = _tween.WaitForCompletion();
  co_yield done;
}

engine::Steps WaveChangeGradationView::HideEnumerator() {
  engine::Transform* t = gradationRoot.get();
  if (!t) co_return;
  _tween.Kill();
  // Starts from the current x, with no parking first. After a complete show that is -2334.5,
  // leaving 4335.5 units to cover in the second.
  _tween = engine::tween::LocalMoveX(t, EndPositionX, MoveDuration);
  auto done = _tween.WaitForCompletion();
  co_yield done;
  // Reached once the wait has ended, so the jump back to the right does not cut the sweep short.
  Park();
}

void WaveChangeGradationPresenter::Initialize() {
  if (auto* v = view.get()) v->Initialize();
}
engine::Steps WaveChangeGradationPresenter::ShowEnumerator() {
  if (auto* v = view.get()) {
    // Kept in a local, which lives in the coroutine's frame while the inner steps run.
    engine::Steps show = v->ShowEnumerator();
    co_yield show;
  }
}
engine::Steps WaveChangeGradationPresenter::HideEnumerator() {
  if (auto* v = view.get()) {
    engine::Steps hide = v->HideEnumerator();
    co_yield hide;
  }
}

void RegisterWaveChangeGradationTemplate() {
  engine::Templates::Register(WaveChangeGradationTemplate::TemplatePath, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(WaveChangeGradationTemplate::TemplatePath);
    root->SetLayer(5);
    engine::RectTransform* rt = root->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* view = root->AddComponent<WaveChangeGradationView>();
    auto* presenter = root->AddComponent<WaveChangeGradationPresenter>();
    engine::GameObject* band = engine::GameObject::CreateUI("GradationRoot", root->transform());
    band->SetLayer(5);
    // The x anchors meet in the middle, so the size delta is the width itself, 3 * 1334 = 4002.
    // The y anchors span the parent, so a delta of 0 gives its full height.
    band->rectTransform()->SetAnchorMin({0.5f, 0});
    band->rectTransform()->SetAnchorMax({0.5f, 1});
    band->rectTransform()->SetSizeDelta({3 * WaveChangeGradationView::ReferenceScreenWidth, 0});
    band->AddComponent<engine::Image>();
    band->transform()->SetLocalPosition({WaveChangeGradationView::RestPositionX, 0, 0});
    view->gradationRoot = band->transform();
    presenter->view = view;
    return root;
  });
}

// --- finish title

void RegisterInGameFinishTitleTemplate() {
  engine::Templates::Register(InGameFinishTitleTemplate::AssetKey, [] {
    engine::GameObject* root = engine::GameObject::CreateUI(InGameFinishTitleTemplate::AssetKey);
    root->SetLayer(5);
    engine::RectTransform* rt = root->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    // The group sits on the root, so its alpha also fades the banner below it.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* view = root->AddComponent<InGameFinishTitleView>();
    auto* presenter = root->AddComponent<InGameFinishTitlePresenter>();
    view->canvasGroup = group;
    presenter->view = view;
    engine::GameObject* banner = engine::GameObject::CreateUI("FinishTitle", root->transform());
    banner->SetLayer(5);
    banner->rectTransform()->SetSizeDelta({1334, 300});
    banner->AddComponent<engine::Image>();
    return root;
  });
}

void InGameFinishTitleView::Initilize() { CanvasGroupUtility::SetCanvasGroupAlphaActive(canvasGroup.get(), true); }

engine::Steps InGameFinishTitleView::HideEnumerator() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  // Fades from the alpha the group has now, so a title that is already half faded continues from
  // there.
  engine::tween::Tween t = engine::tween::Fade(group, 0, FinishTitleHideDuration);
  auto done = t.WaitForCompletion();
  co_yield done;
}

void InGameFinishTitlePresenter::Initialize() {
  // Replaced on each call, so whoever still holds the previous model keeps an object this
  // presenter no longer uses.
  Model = std::make_shared<InGameFinishTitleModel>();
  if (auto* v = view.get()) v->Initilize();
}

engine::Steps InGameFinishTitlePresenter::BehaviourEnunerator() {
  if (auto* v = view.get()) {
    engine::Steps hide = v->HideEnumerator();
    co_yield hide;
  }
}

}  // namespace Ludra
