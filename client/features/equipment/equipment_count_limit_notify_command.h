#pragma once
// The popup command that stops an action bringing in equipment while the player already holds as
// much as the limit allows: it offers more slots while they can still be bought, and otherwise
// (or instead) the way to the equipment top screen to make room. With room left it does nothing.
#include <functional>

#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/component.h"

namespace Ludra {

class EquipmentCountLimitOverNotifyPopupCommand : public PopupCommandBase {
 public:
  static constexpr const char* TitleKey = "EquipmentCountLimitOverNotifyPopupTitle";
  static constexpr const char* TextExtensionKey = "EquipmentCountLimitOverNotifyPopupText_EnabledExtension";
  static constexpr const char* TextKey = "EquipmentCountLimitOverNotifyPopupText";
  static constexpr const char* ExtendButtonKey = "EquipExtendUpperLimitButton";
  static constexpr const char* TopButtonKey = "TransitionToEquipmentTopText";
  static constexpr float ButtonWidth = 237.4f;

  // `host` runs the slot purchase's request.
  explicit EquipmentCountLimitOverNotifyPopupCommand(engine::MonoBehaviour* host) : host_(host) {}

  // Ends at once with room left; otherwise once the notice is gone, always forcing the end.
  engine::Steps Execute(std::function<void()> openEvent) override;
  static void TransitionToEquipTopScreen();

 private:
  engine::Ref<engine::MonoBehaviour> host_;
};

}  // namespace Ludra
