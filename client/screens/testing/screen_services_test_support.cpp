/*
 * Builds the simulated game world and exposes the active simple popup to tests as plain values.
 * Reading, tapping and pressing each look the popup up afresh, so no pointer is kept between
 * ticks.
 */
#include "client/screens/testing/screen_services_test_support.h"

#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace Ludra::testing {
namespace {

// If several popups are active, the first one found is used, and the search order is not fixed
// here.
Popups::LudraSimplePopup* Active() {
  for (Popups::LudraSimplePopup* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
    if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) return p;
  return nullptr;
}

}  // namespace

std::unique_ptr<engine::TestWorld> MakeGameWorld() { return std::make_unique<Zel::UI::testing::GameWorld>(); }

std::optional<ShownPopup> ActivePopup() {
  Popups::LudraSimplePopup* p = Active();
  if (!p) return std::nullopt;
  return ShownPopup{p->TitleText(),       p->Text(),
                    p->OkButtonText(),    p->NoButtonText(),
                    p->IsNoButtonShown(), p->GetDepthPriority() == DepthPriority::Front};
}

// Sends a simulated tap to the button object, so it can fail where PressActivePopupOk, which calls
// the handler directly, would succeed.
bool TapActivePopupOk() {
  Popups::LudraSimplePopup* p = Active();
  return p && engine::InputSimulator::Tap(p->_okButton->gameObject());
}

bool PressActivePopupOk() {
  Popups::LudraSimplePopup* p = Active();
  if (!p) return false;
  p->OnOkButtonClicked();
  return true;
}

// Counts popups in every state, so it turns false only when closing ones are gone too.
bool AnyPopupLeft() { return !engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty(); }

}  // namespace Ludra::testing
