/*
 * Provides the stamp picker, its icons and the stamp bubble, and builds their templates in code.
 * The picker is set up with Initialize, then ShowEnumerator loads the icons before fading and
 * sliding the panel in. A tap on an icon reports its number once and closes the picker; a tap on
 * the layer beside them just closes it. A bubble grows in, waits, shrinks and destroys itself.
 * Picker and bubble both destroy their own objects, so outside holders need weak references.
 */
#include "client/battle/hud/command/multi_stamp.h"

#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

engine::Steps LoadStampPicture(engine::Ref<LudraImageCustom> image, int32_t number) {
  if (!image) co_return;
  // Shared with the callback, which may still fire after this coroutine is gone and then has a
  // live flag to write to.
  auto reported = std::make_shared<bool>(false);
  // Stamp numbers count from 0 and pictures from 1, so stamp 0 loads picture 1. The callback's
  // result is ignored: a failed load ends the wait as well.
  image->LoadAsset(ResourcePathUtility::GetMultiStamp(number + 1), {}, [reported](bool) { *reported = true; });
  // Also ends when the image is destroyed, since the load might then not report back.
  engine::WaitUntil loaded{[reported, image] { return *reported || !image; }};
  co_yield loaded;
}

engine::Steps StampIcon::InitializeEnumerator(int32_t number, std::function<void(int32_t)> onClick) {
  number_ = number;
  OnClickListener = std::move(onClick);
  // Connected before the picture is loaded, so the tap does not depend on the load succeeding.
  if (button)
    button->AddClickListener([this] {
      if (OnClickListener) OnClickListener(number_);
    });
  engine::Steps load = LoadStampPicture(image, number);
  co_yield load;
}

engine::Steps StampView::SetUpEnumerator(ViewType type) {
  const bool room = type == ViewType::Room;
  // Both backgrounds exist in the template; the one for the other view type is switched off.
  if (inGameBackground && room) inGameBackground->SetActive(false);
  if (roomBackground && !room) roomBackground->SetActive(false);
  transform()->SetLocalPosition(room ? RoomPostion : InGamePostion);
  icons_.clear();
  engine::Transform* parent = buttonRoot ? buttonRoot.get() : transform();
  for (int32_t n = 0; n < StampCount; ++n) {
    // Without a registered icon template the view stays without icons, and the picker still opens
    // and can be closed.
    if (!engine::Templates::Has(buttonTemplate)) co_return;
    engine::GameObject* made = engine::InstantiateTemplate(buttonTemplate, parent);
    StampIcon* icon = made ? made->GetComponent<StampIcon>() : nullptr;
    if (!icon) continue;
    icons_.emplace_back(icon);
    engine::Steps load = icon->InitializeEnumerator(n, [this](int32_t number) {
      if (OnClickStampIcon) OnClickStampIcon(number);
    });
    // Waits for this icon's picture before making the next one, so the icons load one after
    // another in number order.
    co_yield load;
  }
}

// Must run before ShowEnumerator, which reads the view type stored here.
void MultiStampPresenter::Initialize(StampView::ViewType type) {
  isSend = false;
  if (!view) return;
  if (view->AnyTapButton) view->AnyTapButton->AddClickListener([this] { StartClosing(); });
  if (view->stampView) view->stampView->OnClickStampIcon = [this](int32_t number) { OnClickStamp(number); };
  view->viewType = type;
  if (view->canvasGroup) {
    // The panel takes no input until the fade-in of ShowEnumerator has completed.
    view->canvasGroup->SetInteractable(false);
    view->canvasGroup->SetBlocksRaycasts(false);
  }
}

StampView::ViewType MultiStampPresenter::ViewType() const { return view ? view->viewType : StampView::ViewType::InGame; }

void MultiStampPresenter::OnClickStamp(int32_t number) {
  // One stamp per opening: further taps while the panel is closing are ignored.
  if (isSend) return;
  isSend = true;
  if (OnCreateStamp) OnCreateStamp(number);
  StartClosing();
}

void MultiStampPresenter::StartClosing() {
  // HideEnumerator repeats this check itself, because the stamp button's presenter can also run it
  // directly without coming through here.
  if (!isHideAniamtion) StartCoroutine(HideEnumerator());
}

engine::Steps MultiStampPresenter::ShowEnumerator() {
  // Set before the icons load, so the picker counts as showing while it is still invisible.
  isShowingStampView_ = true;
  if (!view) co_return;
  if (view->stampView) {
    engine::Steps setUp = view->stampView->SetUpEnumerator(view->viewType);
    co_yield setUp;
  }
  if (engine::CanvasGroup* group = view->canvasGroup.get()) {
    // The fade is not waited for and may complete after the panel is destroyed, so the callback
    // holds a weak reference and checks it.
    engine::Ref<engine::CanvasGroup> kept(group);
    engine::tween::Fade(group, 1, AlphaSeconds).OnComplete([kept] {
      if (!kept) return;
      kept->SetInteractable(true);
      kept->SetBlocksRaycasts(true);
    });
  }
  if (engine::RectTransform* root = view->root.get()) {
    // Starts from the hidden position and slides to the origin while the fade runs; the coroutine
    // ends with the slide.
    root->SetLocalPosition(MultiStampView::HidePosition);
    std::shared_ptr<engine::CustomYieldInstruction> moved =
        engine::tween::LocalMove(root, {0, 0, 0}, UiAnimationManager::AnimationTransitionTime)
            .SetEase(engine::tween::Ease::OutQuint)
            .WaitForCompletion();
    co_yield moved;
  }
}

engine::Steps MultiStampPresenter::HideEnumerator() {
  // A second call ends here at once, without waiting for the closing already under way.
  if (isHideAniamtion) co_return;
  isHideAniamtion = true;
  if (view) {
    if (engine::CanvasGroup* group = view->canvasGroup.get()) {
      engine::Ref<engine::CanvasGroup> kept(group);
      engine::tween::Fade(group, 0, AlphaSeconds).OnComplete([kept] {
        if (!kept) return;
        kept->SetInteractable(false);
        kept->SetBlocksRaycasts(false);
      });
    }
    if (engine::RectTransform* root = view->root.get()) {
      root->SetLocalPosition({0, 0, 0});
      std::shared_ptr<engine::CustomYieldInstruction> moved =
          engine::tween::LocalMove(root, MultiStampView::HidePosition, UiAnimationManager::AnimationTransitionTime)
              .SetEase(engine::tween::Ease::OutQuint)
              .WaitForCompletion();
      co_yield moved;
    }
  }
  // Reached even without a view, so the picker is still marked as closed and destroyed.
  isShowingStampView_ = false;
  engine::Object::Destroy(gameObject());
}

void StampObject::CreateStamp(int32_t number, std::function<void(StampObject*)> onRemove) {
  StampNo = number;
  onRemove_ = std::move(onRemove);
  // Not waited for: the bubble grows and its display time runs whether or not the picture has
  // arrived.
  StartCoroutine(LoadStampPicture(image, number));
  transform()->SetLocalScale({0, 0, 0});
  engine::tween::Scale(transform(), 1.0f, ScaleSeconds).SetEase(engine::tween::Ease::OutBack);
  StartCoroutine(ShowThenRemove());
}

engine::Steps StampObject::ShowThenRemove() {
  co_yield engine::WaitForSeconds{ShowSeconds};
  Remove();
}

void StampObject::Remove() {
  // The timer and an outside caller may both ask for removal; the first one wins, so onRemove_ is
  // called once.
  if (removing_) return;
  removing_ = true;
  StartCoroutine(RemoveEnumerator());
}

engine::Steps StampObject::RemoveEnumerator() {
  // Stops a growth that is still running, which would otherwise pull the scale up against the
  // shrinking.
  engine::tween::Tweens::Kill(transform());
  std::shared_ptr<engine::CustomYieldInstruction> shrunk =
      engine::tween::Scale(transform(), 0.0f, ScaleSeconds).SetEase(engine::tween::Ease::OutBack).WaitForCompletion();
  co_yield shrunk;
  // Called before the destruction, so the listener gets a pointer to a bubble that still exists.
  if (onRemove_) onRemove_(this);
  engine::Object::Destroy(gameObject());
}

namespace {

// Builds the picker as a full-size root with two children: the dark tap layer and the part that
// slides. The fields filled in here are the ones the presenter and views read later.
engine::GameObject* BuildPanel() {
  auto* root = engine::GameObject::CreateUI("MultiStampPresenter");
  engine::RectTransformUtility::StretchToParent(root->rectTransform());
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* presenter = root->AddComponent<MultiStampPresenter>();
  auto* view = root->AddComponent<MultiStampView>();
  presenter->view = view;
  view->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  // Invisible from the start, so nothing shows while ShowEnumerator is still loading the icons.
  view->canvasGroup->SetAlpha(0);
  // The layer beside the buttons: a tap on it closes the panel.
  auto* layer = engine::GameObject::CreateUI("AnyTapButton", root->transform());
  engine::RectTransformUtility::StretchToParent(layer->rectTransform());
  layer->rectTransform()->SetSizeDelta({1920, 1080});
  layer->AddComponent<LudraImageCustom>()->SetColor({0, 0, 0, 0.3f});
  view->AnyTapButton = layer->AddComponent<LudraButton>();
  auto* moving = engine::GameObject::CreateUI("Root", root->transform());
  moving->rectTransform()->SetSizeDelta({1400, 200});
  // The slide moves this object alone; the dark layer stays in place and only fades.
  view->root = moving->rectTransform();
  auto* panel = engine::GameObject::CreateUI("StampView", moving->transform());
  panel->rectTransform()->SetSizeDelta({1400, 200});
  auto* stampView = panel->AddComponent<StampView>();
  view->stampView = stampView;
  // Makes both backgrounds alike; SetUpEnumerator later switches one off according to the view
  // type.
  for (const char* name : {"RoomBackground", "InGameBackground"}) {
    auto* bg = engine::GameObject::CreateUI(name, panel->transform());
    engine::RectTransformUtility::StretchToParent(bg->rectTransform());
    bg->AddComponent<LudraImageCustom>()->SetColor({0.1f, 0.1f, 0.2f, 0.85f});
    (std::string(name) == "RoomBackground" ? stampView->roomBackground : stampView->inGameBackground) = bg;
  }
  auto* buttons = engine::GameObject::CreateUI("Buttons", panel->transform());
  buttons->rectTransform()->SetSizeDelta({1300, 120});
  // With icons 120 wide and gaps of 10, ten fit in the row of 1300: 10 * 120 + 9 * 10 = 1290.
  buttons->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
  stampView->buttonRoot = buttons->transform();
  return root;
}

engine::GameObject* BuildIcon() {
  auto* root = engine::GameObject::CreateUI("StampIcon");
  root->rectTransform()->SetSizeDelta({120, 120});
  auto* icon = root->AddComponent<StampIcon>();
  icon->image = root->AddComponent<LudraImageCustom>();
  icon->button = root->AddComponent<LudraButton>();
  return root;
}

engine::GameObject* BuildStamp() {
  auto* root = engine::GameObject::CreateUI("StampObject");
  root->rectTransform()->SetSizeDelta({120, 120});
  auto* stamp = root->AddComponent<StampObject>();
  stamp->canvasGroup = root->AddComponent<engine::CanvasGroup>();
  stamp->image = root->AddComponent<LudraImageCustom>();
  // The bubble is for display and lets taps through to what lies behind it.
  stamp->image->SetRaycastTarget(false);
  return root;
}

}  // namespace

// Has to run before these paths are instantiated; the stamp button's presenter calls it first
// thing in its Initialize.
void RegisterMultiStampTemplates() {
  engine::Templates::Register(MultiStampPresenter::TemplatePath, BuildPanel);
  engine::Templates::Register(StampIcon::TemplatePath, BuildIcon);
  engine::Templates::Register(StampObject::TemplatePath, BuildStamp);
}

}  // namespace Ludra
