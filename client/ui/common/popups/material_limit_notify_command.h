#pragma once
// The popup command that warns, once per check, when held materials of one kind have reached
// their limit (a count of 9999 or more). The player may turn the warning off for good.
#include <functional>
#include <optional>
#include <string>

#include "client/ui/framework/popup/popup_command_queue.h"

namespace Ludra {

class MaterialCountLimitOverNotifyPopupCommand : public PopupCommandBase {
 public:
  static constexpr int32_t LimitCount = 9998;  // a count above this has reached the limit
  static constexpr const char* NotMaterialLog = "ItemTypeが素材じゃないです。";
  static constexpr const char* TitleKey = "MaterialCountLimitOverNotifyPopupTitle";
  static constexpr const char* CheckBoxKey = "NotShowPopupFromThis";

  MaterialCountLimitOverNotifyPopupCommand(int32_t itemType, std::string yesButtonText, std::string noButtonText,
                                           std::function<void()> onYesButtonClickedListener,
                                           std::function<void()> onNoButtonClickedListener)
      : ItemType(itemType), YesButtonText(std::move(yesButtonText)), NoButtonText(std::move(noButtonText)),
        OnYesButtonClickedListener(std::move(onYesButtonClickedListener)),
        OnNoButtonClickedListener(std::move(onNoButtonClickedListener)) {}

  // Ends once yes or no was pressed, or when the popup is gone however it closed.
  engine::Steps Execute(std::function<void()> openEvent) override;

  // The text key of the notice of a material kind; empty for other types.
  static std::string TextKey(int32_t itemType);
  // Whether the player's held list of that kind has an entry above the limit; none for other types.
  static std::optional<bool> IsLimitReached(int32_t itemType);

  int32_t ItemType;
  std::string YesButtonText, NoButtonText;
  std::function<void()> OnYesButtonClickedListener, OnNoButtonClickedListener;
};

}  // namespace Ludra
