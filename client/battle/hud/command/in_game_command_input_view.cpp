/*
 * Turns requests to show, hide, glow or block into tweens and flag changes on the command screen's
 * parts. The fades go through FadeGroup or FadeGraphic, which return steps the caller runs to wait
 * for the tween to finish. Those two helpers tolerate a missing part and, for a duration of zero
 * or less, set the alpha at once. The attack button's glow differs: it is an endless sequence held
 * in a member, so it has to be killed when it is replaced, stopped or its view is destroyed.
 * Destroying the optional parts clears their pointers, which turns later calls on them into
 * no-ops.
 */
#include "client/battle/hud/command/in_game_command_input_view.h"

#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {
void SetAlphaOf(engine::Graphic* g, float a) {
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}
}  // namespace

// The tween is taken by value so that the coroutine frame keeps its own handle while it is
// suspended; a reference to the caller's temporary would dangle.
engine::Steps InGameCommandInputView::WaitFor(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}

// A plain function, not a coroutine: the alpha change or the tween is made during the call itself,
// and only the waiting is left to the returned steps. A null graphic gives empty steps, so callers
// can yield the result without checking.
engine::Steps InGameCommandInputView::FadeGraphic(engine::Graphic* graphic, float alpha, float duration) {
  if (!graphic) return engine::Steps::Empty();
  if (duration <= 0) {
    SetAlphaOf(graphic, alpha);
    return engine::Steps::Empty();
  }
  return WaitFor(engine::tween::Fade(graphic, alpha, duration).SetEase(engine::tween::kDefaultEase));
}

engine::Steps InGameCommandInputView::FadeGroup(engine::CanvasGroup* group, float alpha, float duration) {
  if (!group) return engine::Steps::Empty();
  if (duration <= 0) {
    group->SetAlpha(alpha);
    return engine::Steps::Empty();
  }
  return WaitFor(engine::tween::Fade(group, alpha, duration).SetEase(engine::tween::kDefaultEase));
}

// Puts the screen in its hidden starting state before any fade runs. The command background, the
// attack button's group and the tutorial character are not touched and keep the alpha they already
// have.
void InGameCommandInputView::InitializeAnimation() {
  if (canvasGroup) canvasGroup->SetAlpha(0);
  if (tutorialBalloonCanvasGroup) tutorialBalloonCanvasGroup->SetAlpha(0);
  for (engine::Graphic* g :
       {static_cast<engine::Graphic*>(attackButtonLight), static_cast<engine::Graphic*>(targetSelectBackground),
        static_cast<engine::Graphic*>(tutorialBackground)})
    if (g) SetAlphaOf(g, 0);
  InactiveNotAlwaysUseObject();
}

// Both objects are switched off here and switched on again by their own show steps, which activate
// them before fading.
void InGameCommandInputView::InactiveNotAlwaysUseObject() {
  if (targetSelectBackground) targetSelectBackground->gameObject()->SetActive(false);
  if (commandWaitUICanvasGroup) commandWaitUICanvasGroup->gameObject()->SetActive(false);
}

engine::Steps InGameCommandInputView::ShowEnumerator(float duration) { return FadeGroup(canvasGroup, 1, duration); }
engine::Steps InGameCommandInputView::HideEnumerator(float duration) { return FadeGroup(canvasGroup, 0, duration); }
engine::Steps InGameCommandInputView::ShowBackgroundEnumerator(float duration) { return FadeGraphic(background, 1, duration); }
engine::Steps InGameCommandInputView::HideBackgroundEnumerator(float duration) { return FadeGraphic(background, 0, duration); }

// Touches are accepted only once the fade has finished, so a half-visible button cannot be
// pressed. The pointer is tested again because the steps were suspended in between.
engine::Steps InGameCommandInputView::ShowAttackButtonEnumerator(float duration) {
  engine::Steps fade = FadeGroup(attackButtonCanvasGroup, 1, duration);
  co_yield fade;
  if (attackButtonCanvasGroup) attackButtonCanvasGroup->SetBlocksRaycasts(true);
}

// The reverse order of showing: touches are refused first, then the button fades, so a late tap
// during the fade does not count.
engine::Steps InGameCommandInputView::HideAttackButtonEnumerator(float duration) {
  if (attackButtonCanvasGroup) attackButtonCanvasGroup->SetBlocksRaycasts(false);
  engine::Steps fade = FadeGroup(attackButtonCanvasGroup, 0, duration);
  co_yield fade;
}

engine::Steps InGameCommandInputView::ShowCommandWaitUiEnumerator(float duration) {
  if (!commandWaitUICanvasGroup) co_return;
  commandWaitUICanvasGroup->gameObject()->SetActive(true);
  engine::Steps fade = FadeGroup(commandWaitUICanvasGroup, 1, duration);
  co_yield fade;
}

engine::Steps InGameCommandInputView::HideCommandWaitUiEnumerator(float duration) {
  if (!commandWaitUICanvasGroup) co_return;
  engine::Steps fade = FadeGroup(commandWaitUICanvasGroup, 0, duration);
  co_yield fade;
  // The display may have been destroyed while it faded.
  if (commandWaitUICanvasGroup) commandWaitUICanvasGroup->gameObject()->SetActive(false);
}

engine::Steps InGameCommandInputView::ShowTargetSelectBackgroundEnumerator() {
  if (!targetSelectBackground) co_return;
  targetSelectBackground->gameObject()->SetActive(true);
  engine::Steps fade = FadeGraphic(targetSelectBackground, TargetSelectBackgroundAlpha, TargetSelectBackgroundDuration);
  co_yield fade;
}

engine::Steps InGameCommandInputView::HideTargetSelectBackgroundEnumerator() {
  if (!targetSelectBackground) co_return;
  engine::Steps fade = FadeGraphic(targetSelectBackground, 0, TargetSelectBackgroundDuration);
  co_yield fade;
  // Deactivation has to wait for the fade, since an inactive object would vanish at once.
  targetSelectBackground->gameObject()->SetActive(false);
}

// Starts a glow that rises to `alpha` and falls back to 0, each taking `half`. The old sequence is
// killed first, otherwise two loops would drive the same alpha. The kind is reset to 0 before the
// image is tested, so without an image it reports no glow.
void InGameCommandInputView::StartLight(float alpha, float half, int32_t kind) {
  if (attackButtonLightSequence) attackButtonLightSequence.Kill();
  attackButtonLightSequence = {};
  attackButtonLightKind = 0;
  if (!attackButtonLight) return;
  attackButtonLightKind = kind;
  attackButtonLightSequence = engine::tween::Tweens::NewSequence();
  attackButtonLightSequence.Append(engine::tween::Fade(attackButtonLight, alpha, half).SetEase(engine::tween::kDefaultEase))
      .Append(engine::tween::Fade(attackButtonLight, 0, half).SetEase(engine::tween::kDefaultEase))
      .SetLoops(-1);
}

// A full pulse lasts twice the second argument: 1.0 + 1.0 = 2.0 here, against 0.4 + 0.4 = 0.8 for
// the strong glow.
void InGameCommandInputView::StartAttackButtonLightThin() { StartLight(0.7f, 1.0f, 1); }
void InGameCommandInputView::StartAttackButtonLight() { StartLight(1.0f, 0.4f, 2); }

void InGameCommandInputView::StopAttackButtonLight() {
  if (attackButtonLightSequence) attackButtonLightSequence.Kill();
  attackButtonLightSequence = {};
  attackButtonLightKind = 0;
  // Killing the loop leaves the alpha wherever the pulse was, so it is set to 0 explicitly.
  if (attackButtonLight) SetAlphaOf(attackButtonLight, 0);
}

void InGameCommandInputView::SetBlockRaycast(bool block) {
  if (canvasGroup) canvasGroup->SetBlocksRaycasts(block);
}

// At most one tap action is registered at a time. `blockingToken` means something only while
// `hasBlockingListener` is true. Calling with action A and then with B removes A first, so one tap
// runs B alone; deactivating also drops the action.
void InGameCommandInputView::SetBlocking(bool active, std::function<void()> onTap) {
  if (!blockingButton) return;
  if (hasBlockingListener) blockingButton->RemoveClickListener(blockingToken);
  hasBlockingListener = false;
  blockingButton->gameObject()->SetActive(active);
  if (active && onTap) {
    // The action is moved into the button's listener and stays there until the next call here, so
    // whatever it captures must remain valid that long.
    blockingToken = blockingButton->AddClickListener([tap = std::move(onTap)] {
      if (tap) tap();
    });
    hasBlockingListener = true;
  }
}

void InGameCommandInputView::DestroyMultiObject() {
  if (!commandWaitUICanvasGroup) return;
  engine::Object::Destroy(commandWaitUICanvasGroup->gameObject());
  // Clearing the pointer makes the waiting display's show and hide steps end early, and lets a
  // hide that is mid-fade notice that its object is gone.
  commandWaitUICanvasGroup = nullptr;
}

void InGameCommandInputView::SetTutorialCharacterImage(int32_t variationId) {
  if (!tutorialCharacterImage) return;
  tutorialCharacterImage->LoadAsset(ResourcePathUtility::GetCharacterImageM(variationId));
  if (tutorialfadeMaterial) {
    // The image gets its own copy of the template, so changes to its material do not reach the
    // shared one. Each call replaces the previous copy.
    characterImageMaterial = std::make_shared<engine::Material>(*tutorialfadeMaterial);
    tutorialCharacterImage->SetMaterial(characterImageMaterial);
  }
}

engine::Steps InGameCommandInputView::FadeTutorialCharacterImageEnumerator(bool fadeIn, float duration) {
  return FadeGraphic(tutorialCharacterImage, fadeIn ? 1.0f : 0.0f, duration);
}

// The darkening is only faded, never deactivated, by this pair; at alpha 0 its object is still
// active.
engine::Steps InGameCommandInputView::ShowTutorialBackgroundEnumerator() {
  return FadeGraphic(tutorialBackground, TutorialBackgroundAlpha, TutorialFadeDuration);
}
engine::Steps InGameCommandInputView::HideTutorialBackgroundEnumerator() {
  return FadeGraphic(tutorialBackground, 0, TutorialFadeDuration);
}

void InGameCommandInputView::SetTutorialBalloonText(const std::string& text) {
  if (!tutorialBalloonText) return;
  tutorialBalloonText->SetText(text);
  AdjustBalloonSize();
}

// Fits the balloon around its text plus fixed padding. A text of 300 by 50 gives 300 + 120 = 420
// by 50 + 43 = 93.
void InGameCommandInputView::AdjustBalloonSize() {
  if (!tutorialBalloonText || !tutorialBalloonCanvasGroup) return;
  // The text must be resized before its size is read, or the balloon would be fitted to the
  // previous text.
  tutorialBalloonText->AdjustSize();
  engine::Vector2 size = tutorialBalloonText->gameObject()->rectTransform()->sizeDelta();
  tutorialBalloonCanvasGroup->gameObject()->rectTransform()->SetSizeDelta(
      {size.x + BalloonPaddingWidth, size.y + BalloonPaddingHeight});
}

engine::Steps InGameCommandInputView::ShowTutorialBalloonEnumerator() {
  return FadeGroup(tutorialBalloonCanvasGroup, 1, TutorialFadeDuration);
}
engine::Steps InGameCommandInputView::HideTutorialBalloonEnumerator() {
  return FadeGroup(tutorialBalloonCanvasGroup, 0, TutorialFadeDuration);
}

// Removes the balloon and the darkening but keeps the character image, which only loses its copied
// material. With the pointers cleared, later balloon texts are ignored and fades of these parts
// return empty steps.
void InGameCommandInputView::DestroyTutorialObject() {
  if (tutorialBalloonCanvasGroup) engine::Object::Destroy(tutorialBalloonCanvasGroup->gameObject());
  if (tutorialBackground) engine::Object::Destroy(tutorialBackground->gameObject());
  tutorialBalloonCanvasGroup = nullptr;
  tutorialBalloonText = nullptr;
  tutorialBackground = nullptr;
  if (tutorialCharacterImage && characterImageMaterial) tutorialCharacterImage->SetMaterial(nullptr);
  characterImageMaterial = nullptr;
}

// The glow never ends by itself, so it is killed here to keep it from driving the image after the
// view is gone.
void InGameCommandInputView::OnDestroy() {
  if (attackButtonLightSequence) attackButtonLightSequence.Kill();
  attackButtonLightSequence = {};
}

}  // namespace Ludra
