/*
 * Drives the home screen's fades, camera angle and button states through tweens and coroutine
 * steps. Initialize sets the hidden state from which ShowEnumerator fades the UI in, and
 * HideEnumerator returns the UI to it without touching the camera. Both start their fades, and the
 * header and footer they share with other code, without waiting for them; their own length comes
 * from WaitBannerTransition. Unset references are skipped, so a partly wired view still runs its
 * steps to the end.
 */
#include "client/features/home/my_page_screen_view.h"

#include "client/features/home/rules/home_rules.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace {

// Reaches only the children present at the call, so objects put under the root later need another
// call.
void SetLayerRecursively(engine::Transform* t, int layer) {
  if (!t) return;
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

void SetGroupCatchesInput(engine::CanvasGroup* g, bool on) {
  if (!g) return;
  g->SetInteractable(on);
  g->SetBlocksRaycasts(on);
}

}  // namespace

// A copied view starts with the source's references, and this points them at the clone's own
// objects. A new Ref member needs a line here too.
void MyPageScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(UiRootCanvasGroup);
  map.Remap(BannerUiRoot);
  map.Remap(Camera3d);
  map.Remap(TutorialTreeButton);
  map.Remap(tutorialTreeButtonImage);
  map.Remap(LeftArrowButton);
  map.Remap(RightArrowButton);
  map.Remap(Character3dInstantiateRoot);
  map.Remap(BackGround3dInstantiateRoot);
  map.Remap(VipAppealButton);
}

float MyPageScreenView::DefaultFieldOfView() {
  return HomeRules::DefaultFieldOfView(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}
float MyPageScreenView::ZoomFieldOfView() {
  return HomeRules::ZoomFieldOfView(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

void MyPageScreenView::Initialize(bool isFirstCameraZoomEnd) {
  if (UiRootCanvasGroup) {
    UiRootCanvasGroup->SetAlpha(0);
    SetGroupCatchesInput(UiRootCanvasGroup.get(), false);
  }
  // At 16:9 the first entry starts at 40 * 1.375 = 55 degrees, which ZoomFirstCamera narrows to
  // 40; at 4:3 it goes from 71.5 to 52.
  if (Camera3d)
    Camera3d->fieldOfView =
        isFirstCameraZoomEnd ? DefaultFieldOfView() : DefaultFieldOfView() * HomeRules::FirstEntryFieldOfViewScale;
  SetTutorialTreeButtonActive(false);
}

void MyPageScreenView::ZoomFirstCamera(std::function<void()> onEnded) {
  engine::Ref<engine::Camera> camera = Camera3d;
  // With no camera the callback runs before this method returns, so a caller waiting on it still
  // moves on.
  if (!camera) {
    if (onEnded) onEnded();
    return;
  }
  // The lambdas hold their own reference, not the view, and test it on each use because the camera
  // may go away mid-tween. The end value is fixed here, from the screen size at the start.
  engine::tween::To([camera] { return camera ? camera->fieldOfView : 0.0f; },
                    [camera](float v) {
                      if (camera) camera->fieldOfView = v;
                    },
                    DefaultFieldOfView(), kFirstZoomTime)
      .SetEase(engine::tween::Ease::InOutQuart)
      .SetTarget(camera.get())
      .OnComplete([onEnded = std::move(onEnded)] {
        if (onEnded) onEnded();
      });
}

void MyPageScreenView::SetLayer() {
  SetLayerRecursively(Character3dInstantiateRoot.get(), kCharacterLayer);
  SetLayerRecursively(BackGround3dInstantiateRoot.get(), kBackgroundLayer);
}

void MyPageScreenView::SetArrowButtonActive(ViewPoint viewPoint) {
  auto set = [](const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
  };
  // Each case sets both arrows, so a jump from Left to Right leaves no stale state. The arrow
  // pointing past the end is the hidden one.
  switch (viewPoint) {
    case ViewPoint::Center: set(LeftArrowButton, true), set(RightArrowButton, true); break;
    case ViewPoint::Left: set(LeftArrowButton, false), set(RightArrowButton, true); break;
    case ViewPoint::Right: set(LeftArrowButton, true), set(RightArrowButton, false); break;
  }
}

void MyPageScreenView::SetArrowButtonEnabled(bool enabled) {
  if (LeftArrowButton) LeftArrowButton->SetInteractable(enabled);
  if (RightArrowButton) RightArrowButton->SetInteractable(enabled);
}

void MyPageScreenView::SetTutorialTreeButtonActive(bool active) {
  if (TutorialTreeButton) TutorialTreeButton->gameObject()->SetActive(active);
}

void MyPageScreenView::SetVipAppealButtonActive(bool active) {
  if (VipAppealButton) VipAppealButton->gameObject()->SetActive(active);
}

engine::Steps MyPageScreenView::WaitBannerTransition() {
  // Without a banner a plain wait of the same 0.33 s keeps the timing equal.
  if (!BannerUiRoot) {
    co_yield engine::WaitForSeconds{kUiTransitionTime};
    co_return;
  }
  // The banner stays where it is; the tween only gives the step its length.
  auto wait = engine::tween::AnchorPos(BannerUiRoot.get(), BannerUiRoot->anchoredPosition(), kUiTransitionTime)
                  .SetEase(engine::tween::Ease::OutQuint)
                  .WaitForCompletion();
  co_yield wait;
}

engine::Steps MyPageScreenView::ShowEnumerator(bool isFirstCameraZoomEnd) {
  // The first fade takes 0.5 s but the steps last 0.33 s, so it is still running when they end.
  float d = isFirstCameraZoomEnd ? kShowTime : kFirstShowTime;
  engine::Ref<engine::CanvasGroup> group = UiRootCanvasGroup;
  if (group) {
    group->gameObject()->SetActive(true);
    // Input comes on when the fade completes, not when these steps finish.
    engine::tween::Fade(group.get(), 1, d).OnComplete([group] { SetGroupCatchesInput(group.get(), true); });
  }
  if (isFirstCameraZoomEnd) {
    if (auto* header = UIRootManager::HeaderOrNull()) header->StartCoroutine(header->ShowEnumerator(false, kShowTime));
    if (auto* footer = UIRootManager::FooterOrNull()) footer->StartCoroutine(footer->ShowEnumerator(kShowTime));
  }
  engine::Steps wait = WaitBannerTransition();
  co_yield wait;
}

engine::Steps MyPageScreenView::HideEnumerator(bool isMenuButtonActive) {
  engine::Ref<engine::CanvasGroup> group = UiRootCanvasGroup;
  if (group) {
    // Input goes off before the fade, so a half-faded button can't be pressed.
    SetGroupCatchesInput(group.get(), false);
    engine::tween::Fade(group.get(), 0, kHideTime);
  }
  if (auto* header = UIRootManager::HeaderOrNull()) header->Hide(isMenuButtonActive);
  if (auto* footer = UIRootManager::FooterOrNull()) footer->StartCoroutine(footer->HideEnumerator());
  SetTutorialTreeButtonActive(false);
  engine::Steps wait = WaitBannerTransition();
  co_yield wait;
}

engine::Steps MyPageScreenView::TutorialTreeButtonShowEnumerator() {
  if (!TutorialTreeButton) co_return;
  TutorialTreeButton->gameObject()->SetActive(true);
  if (!tutorialTreeButtonImage) co_return;
  // Starts from transparent, since the image may still be opaque from an earlier show.
  tutorialTreeButtonImage->SetColor({1, 1, 1, 0});
  auto wait = engine::tween::Fade(tutorialTreeButtonImage.get(), 1, kTreeFadeTime).WaitForCompletion();
  co_yield wait;
}

engine::Steps MyPageScreenView::TutorialTreeButtonHideEnumerator() {
  if (!TutorialTreeButton) co_return;
  if (tutorialTreeButtonImage) {
    auto wait = engine::tween::Fade(tutorialTreeButtonImage.get(), 0, kTreeFadeTime).WaitForCompletion();
    co_yield wait;
  }
  // Deactivated only after the fade, which would otherwise not be seen. The button is tested again
  // because it may have gone during the wait.
  if (TutorialTreeButton) TutorialTreeButton->gameObject()->SetActive(false);
}

}  // namespace Ludra
