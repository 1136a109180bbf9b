#pragma once
// The battle's notification banner: queued messages slide down one after another from the
// banner's resting place (140 down over 1 s, quadratic ease-out), stay 4 s and slide back
// (0.75 s); one message holds the banner 5.75 s plus a frame. The banner's height follows the
// message's line count (30 a line plus 15). Raisers pass finished, localised texts; the queue is
// the sequence's `InGameNotificationModel` held by the seam.
#include <cstdint>
#include <string>

#include "client/battle/sequence/in_game_seams.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// The localisation keys of the texts the battle raises as notifications (the steal outcomes of
// a command, auto mode switched by the command wait).
struct InGameNotificationTexts {
  static constexpr const char* SwitchedAuto = "InGameSwitchedAutoMessage";
  static constexpr const char* StealAlreadyStealed = "InGameStealMessage_Fail_AlreadyStealed";
  static constexpr const char* StealMiss = "InGameStealMessage_Fail_Miss";
};

class InGameNotificationView : public Zel::Common::MonoBase {
 public:
  static constexpr float HeightPerLine = 30;
  static constexpr float OffsetHeight = 15;
  static constexpr float SlideDistance = 140;
  static constexpr float SlideInDuration = 1.0f;
  static constexpr float StayDuration = 4.0f;
  static constexpr float SlideOutDuration = 0.75f;
  InGameNotificationView() = default;
  InGameNotificationView(const InGameNotificationView& o)
      : MonoBase(o), _root(o._root), _notificationMessage(o._notificationMessage), _canvasGroup(o._canvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Shows one message to its end.
  engine::Steps ShowNotificationEnumerator(std::string message);
  float DefaultY() const { return defaultY; }

  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::Text> _notificationMessage;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

 protected:
  void OnStart() override;

 private:
  float defaultY = 75;
};

class InGameNotificationPresenter : public IInGameNotificationPresenter, public Zel::Common::MonoBase {
 public:
  static constexpr const char* kTemplatePath = "InGameNotificationPresenter";
  InGameNotificationPresenter() = default;
  InGameNotificationPresenter(const InGameNotificationPresenter& o)
      : IInGameNotificationPresenter(), MonoBase(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Queues the message; it shows within a frame when the banner is free, else after the ones
  // before it. The sequence's "Notification(key)" arrives here with the key's localised text.
  void CreateNotification(const std::string& message) override { Model().AddNotifyMessage(message); }
  // The same with the localised text of a key (the sequence names its notifications by key).
  void CreateNotificationByKey(const std::string& key);
  // Shows the queued messages until the queue is empty.
  engine::Steps ShowNotificationEnumerator();
  bool IsPlayingNotification() const { return _isPlayingNotification; }

  engine::Ref<InGameNotificationView> _view;

 protected:
  void OnStart() override;

 private:
  bool _isPlayingNotification = false;
};

void RegisterInGameNotificationTemplate();

}  // namespace Ludra
