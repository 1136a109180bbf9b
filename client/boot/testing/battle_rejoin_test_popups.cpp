// The rejoin tests' view of the popups, in a file of its own beside the co-op fixture.
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace Ludra::rejoin_testing {

void RegisterPopupTemplates() {
  Zel::UI::RegisterUiFrameworkTemplates();
  Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
  Popups::RegisterCommonPopupTemplates();
}

void ResetPopupTemplates() { Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject"; }

namespace {
bool IsUp(Popups::LudraSimplePopup* p) {
  auto s = p->CurrentState();
  return s != Zel::UI::Popup::PopupState::Deactive && s != Zel::UI::Popup::PopupState::Closing;
}
}  // namespace

int OpenPopupCount() {
  int n = 0;
  for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) n += IsUp(p);
  return n;
}

// Taps the OK button of the one popup fully open with its OK button shown; false when there is none.
bool TapOkOfOpenPopup() {
  for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
    if (p->CurrentState() == Zel::UI::Popup::PopupState::Active && p->IsOkButtonShown()) {
      engine::InputSimulator::Tap(p->_okButton->gameObject());
      return true;
    }
  return false;
}

}  // namespace Ludra::rejoin_testing
