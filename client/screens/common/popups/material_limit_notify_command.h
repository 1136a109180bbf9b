#pragma once
// The popup command that warns, once per check, when held materials of one kind have reached
// their limit (a count of 9999 or more). The player may turn the warning off for good.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/hook.h"

namespace Ludra {

class CheckBoxPopup;

// The start checks' entries other areas add: the equipment area fills the equipment limit's
// command (none: the equipment limit is not checked). Reset each engine run.
struct CapacityCheckServices {
  static engine::Hook<std::shared_ptr<PopupCommandBase>(engine::MonoBehaviour* host)>& EquipmentCountLimitCommand();
};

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

  // Ends once the popup has been destroyed, however it closed.
  engine::Steps Execute(std::function<void()> openEvent) override;

  // What a caller's own warning may change: its body text, the switch that turns it off (read
  // before the popup, written on yes or no with the box ticked) and the popup's looks.
  virtual std::string BodyTextKey() const { return TextKey(ItemType); }
  virtual bool IsWarningShown() const;
  virtual void SetWarningShown(bool shown) const;
  virtual void Decorate(CheckBoxPopup& popup) const { (void)popup; }

  // The text key of the notice of a material kind; empty for other types.
  static std::string TextKey(int32_t itemType);
  // Whether the player's held list of that kind has an entry above the limit; none for other types.
  static std::optional<bool> IsLimitReached(int32_t itemType);

  int32_t ItemType;
  std::string YesButtonText, NoButtonText;
  std::function<void()> OnYesButtonClickedListener, OnNoButtonClickedListener;
};

}  // namespace Ludra
