#pragma once
// The warnings before an investigation's party formation opens: a full equipment box, then each
// material kind at its limit (10, 13, 14, 11). A material warning can be switched off for good;
// it sends the player on to the formation (yes) or to the character screens (no).
#include <functional>
#include <string>

#include "client/screens/common/popups/material_limit_notify_command.h"

namespace Ludra {

class InvestigationMaterialCountLimitOverNotifyPopupCommand : public MaterialCountLimitOverNotifyPopupCommand {
 public:
  static constexpr int32_t LongNoTextLength = 6;
  static constexpr float LongNoTextFontSize = 24;
  using MaterialCountLimitOverNotifyPopupCommand::MaterialCountLimitOverNotifyPopupCommand;

  // Once shown, the warning ends the queue whichever way it closed.
  engine::Steps Execute(std::function<void()> openEvent) override;
  std::string BodyTextKey() const override;
  bool IsWarningShown() const override;
  void SetWarningShown(bool shown) const override;
  void Decorate(CheckBoxPopup& popup) const override;
};

struct InvestigationCapacityCheck {
  static constexpr const char* YesTextKey = "InvestigationToPartyFormation";
  static constexpr const char* NoTextKey = "TransitionToCharacterTopText";
  // Plays the warnings on `owner`; `goOn` runs when none of them ended the queue.
  static void CheckItemLimitStartOverConfirm(engine::MonoBehaviour* owner, std::function<void()> goOn);
};

}  // namespace Ludra
