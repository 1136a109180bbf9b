/*
 * Builds the picker and the stamp object in code, registers both builders as templates, and runs
 * the picker from fade-in through a single choice to fade-out. The picker's builder creates the
 * objects and fills the presenter's pointers; Initialize hooks the taps to those pointers, so it
 * has to come after. ShowEnumerator opens the picker for input. A tap on an icon or on the close
 * layer starts HideEnumerator, which ends by destroying the object. The flags isShowing, chosen
 * and closing are shared by these steps and decide whether a tap still counts.
 */
#include "client/features/coop/multi_stamp.h"

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

void MultiStampPresenter::Initialize(StampView::ViewType type) {
  viewType = type;
  if (canvasGroup) canvasGroup->SetAlpha(0);
  // The number is captured by value because the loop variable is gone when a tap comes; index 0
  // reports stamp 1.
  for (size_t i = 0; i < stampButtons.size(); ++i)
    stampButtons[i]->AddClickListener([this, number = static_cast<int32_t>(i) + 1] { OnStampTapped(number); });
  if (closeButton)
    closeButton->AddClickListener([this] {
      if (isShowing && !closing) StartCoroutine(HideEnumerator());
    });
}

void MultiStampPresenter::OnStampTapped(int32_t number) {
  if (!isShowing || chosen || closing) return;
  // Set before the callback runs, so a tap arriving during it reports nothing.
  chosen = true;
  if (OnCreateStamp) OnCreateStamp(number);
  StartCoroutine(HideEnumerator());
}

engine::Steps MultiStampPresenter::ShowEnumerator() {
  // Set ahead of the fade, so a tap already counts while the picker is fading in.
  isShowing = true;
  chosen = false;
  if (!canvasGroup) co_return;
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(canvasGroup, 1, FadeDuration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

engine::Steps MultiStampPresenter::HideEnumerator() {
  // Should two taps each start this coroutine, only the first goes on, and the object is destroyed
  // once.
  if (closing) co_return;
  closing = true;
  if (canvasGroup) {
    // Raycasts are turned off before the fade, so the vanishing picker no longer takes input.
    canvasGroup->SetBlocksRaycasts(false);
    std::shared_ptr<engine::CustomYieldInstruction> wait =
        engine::tween::Fade(canvasGroup, 0, FadeDuration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
    co_yield wait;
  }
  // Cleared only after the fade, so IsShowingStampView stays true while the picker is still
  // visible.
  isShowing = false;
  engine::Object::Destroy(gameObject());
}

namespace {

engine::GameObject* BuildPicker() {
  auto* root = engine::GameObject::CreateUI("MultiStampPresenter");
  engine::RectTransformUtility::StretchToParent(root->rectTransform());
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* picker = root->AddComponent<MultiStampPresenter>();
  picker->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  auto* layer = engine::GameObject::CreateUI("closeButton", root->transform());
  engine::RectTransformUtility::StretchToParent(layer->rectTransform());
  layer->rectTransform()->SetSizeDelta({1920, 1080});
  layer->AddComponent<LudraImageCustom>()->SetColor({0, 0, 0, 0.3f});
  picker->closeButton = layer->AddComponent<LudraButton>();
  for (int32_t i = 0; i < MultiStampPresenter::StampCount; ++i) {
    auto* icon = engine::GameObject::CreateUI("Stamp" + std::to_string(i + 1), root->transform());
    icon->rectTransform()->SetSizeDelta({120, 120});
    // Icons 120 wide at a step of 130 leave gaps of 10. The first sits at x = -455 and the eighth
    // at -455 + 7 * 130 = 455, which centres the row; another StampCount needs another start.
    icon->rectTransform()->SetAnchoredPosition({-455.0f + i * 130.0f, -300});
    icon->AddComponent<LudraImageCustom>()->SetSpriteName("stamp_" + std::to_string(i + 1));
    picker->stampButtons.push_back(icon->AddComponent<LudraButton>());
  }
  return root;
}

engine::GameObject* BuildStamp() {
  auto* root = engine::GameObject::CreateUI("StampObject");
  root->rectTransform()->SetSizeDelta({120, 120});
  auto* stamp = root->AddComponent<StampObject>();
  stamp->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // The stamp's image is no raycast target, so it does not catch taps meant for what lies beneath
  // it.
  root->AddComponent<LudraImageCustom>()->SetRaycastTarget(false);
  return root;
}

}  // namespace

void RegisterMultiStampTemplates() {
  engine::Templates::Register(MultiStampPresenter::TemplatePath, BuildPicker);
  engine::Templates::Register(StampObject::TemplatePath, BuildStamp);
}

}  // namespace Ludra
