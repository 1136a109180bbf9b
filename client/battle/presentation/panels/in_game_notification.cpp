/*
 * Plays queued messages one at a time through a single banner. The presenter looks at the model's
 * queue every frame and, when something waits and nothing plays, starts a coroutine that takes
 * messages until the queue is empty. Each text goes to the view's coroutine, which sizes, slides
 * and hides the banner before the next is taken. The playing flag joins the two halves: it is set
 * before the loop starts and cleared when the loop finds the queue empty, so only one loop runs at
 * a time.
 */
#include "client/battle/presentation/panels/in_game_notification.h"

#include "client/core/log/localization.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Ludra {

void InGameNotificationView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  // The copy constructor copies these references as they are, so without remapping a clone would
  // move the source's banner.
  map.Remap(_root);
  map.Remap(_notificationMessage);
  map.Remap(_canvasGroup);
}

void InGameNotificationView::OnStart() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  // The resting height is read from the layout once. It is not copied to clones, which hold the
  // default 75 until this runs.
  if (_root) defaultY = _root->localPosition().y;
}

engine::Steps InGameNotificationView::ShowNotificationEnumerator(std::string message) {
  // The view can be destroyed while the coroutine waits, so after a yield members are reached
  // through this reference and only once it has been tested.
  engine::Ref<InGameNotificationView> self(this);
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  if (_notificationMessage) _notificationMessage->SetText(message);
  // The text's lines are known once it has been laid out.
  co_yield nullptr;
  if (!self || !self->_root) co_return;
  size_t lines = self->_notificationMessage ? self->_notificationMessage->Layout().lines.size() : 1;
  // Two lines give 2 * 30 + 15 = 75. The width stays as it was.
  self->_root->SetSizeDelta({self->_root->sizeDelta().x, static_cast<float>(lines) * HeightPerLine + OffsetHeight});
  // The target is worked out from the resting height, not the current one, so repeated messages do
  // not drift: from 75 the banner goes to -65.
  engine::tween::Tween in = engine::tween::LocalMoveY(self->_root.get(), self->defaultY - SlideDistance, SlideInDuration)
                                .SetEase(engine::tween::Ease::OutQuad);
  std::shared_ptr<engine::CustomYieldInstruction> slideIn = in.WaitForCompletion();
  co_yield slideIn;
  co_yield engine::WaitForSeconds{StayDuration};
  if (!self || !self->_root) co_return;
  engine::tween::Tween out =
      engine::tween::LocalMoveY(self->_root.get(), self->defaultY, SlideOutDuration).SetEase(engine::tween::Ease::OutQuad);
  std::shared_ptr<engine::CustomYieldInstruction> slideOut = out.WaitForCompletion();
  co_yield slideOut;
  if (self && self->_canvasGroup) self->_canvasGroup->SetAlpha(0);
}

void InGameNotificationPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_view);
}

void InGameNotificationPresenter::OnStart() {
  engine::Ref<InGameNotificationPresenter> self(this);
  engine::rx::EveryUpdate()
      .Subscribe([self](const int64_t&) {
        if (!self || self->_isPlayingNotification || self->Model().NotifyMessageSize() == 0) return;
        // Set before the start, so that a loop which ends at once can clear the flag without it
        // being set again afterwards.
        self->_isPlayingNotification = true;
        self->StartCoroutine(self->ShowNotificationEnumerator());
      })
      .AddTo(this);
}

void InGameNotificationPresenter::CreateNotificationByKey(const std::string& key) { CreateNotification(Localization::Get(key)); }

engine::Steps InGameNotificationPresenter::ShowNotificationEnumerator() {
  engine::Ref<InGameNotificationPresenter> self(this);
  while (self) {
    // Checked again after each message, so one queued during playback is picked up by this same
    // loop.
    if (self->Model().NotifyMessageSize() == 0) {
      self->_isPlayingNotification = false;
      co_return;
    }
    std::string message = self->Model().GetNotifyMessage();
    // Without a view the message already taken is dropped and the loop moves on to the next.
    if (!self->_view) continue;
    engine::Steps one = self->_view->ShowNotificationEnumerator(message);
    co_yield one;
  }
}

namespace {

// The banner: a 600-wide strip whose resting place is 75 above the notification root; it
// slides down into view.
engine::GameObject* BuildNotification() {
  engine::GameObject* root = engine::GameObject::CreateUI(InGameNotificationPresenter::kTemplatePath);
  // Kept inactive until the references are wired, so the components do not start half built.
  root->SetActive(false);
  auto* presenter = root->AddComponent<InGameNotificationPresenter>();
  engine::GameObject* banner = engine::GameObject::CreateUI("Banner", root->transform());
  banner->rectTransform()->SetSizeDelta({600, InGameNotificationView::HeightPerLine + InGameNotificationView::OffsetHeight});
  banner->rectTransform()->SetAnchoredPosition({0, 75});
  banner->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
  auto* view = root->AddComponent<InGameNotificationView>();
  view->_root = banner->rectTransform();
  view->_canvasGroup = banner->AddComponent<engine::CanvasGroup>();
  view->_canvasGroup->SetBlocksRaycasts(false);
  engine::GameObject* label = engine::GameObject::CreateUI("NotificationMessage", banner->transform());
  label->rectTransform()->SetAnchorMin({0, 0});
  label->rectTransform()->SetAnchorMax({1, 1});
  // With stretched anchors this is a margin: in a 600 by 45 banner the label is 580 by 35, and it
  // grows with the banner.
  label->rectTransform()->SetSizeDelta({-20, -10});
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(22);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  view->_notificationMessage = text;
  presenter->_view = view;
  root->SetActive(true);
  return root;
}

}  // namespace

void RegisterInGameNotificationTemplate() {
  engine::Templates::Register(InGameNotificationPresenter::kTemplatePath, BuildNotification);
}

}  // namespace Ludra
