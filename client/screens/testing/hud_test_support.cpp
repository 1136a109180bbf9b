/*
 * Lets scenario tests drive and read the header, footer and their popups without including screen
 * headers. Calls go through the UI root to the presenters, and most button helpers call the click
 * handler directly, while the co-op button gets a simulated tap. Popups are found by searching the
 * live objects and checking their state. Apart from the popup searches, the helpers expect a
 * working UI root.
 */
#include "client/screens/testing/hud_test_support.h"

#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/popups/choice_popups.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/ui_root_manager.h"
#include "engine/ui/input.h"

namespace Ludra::testing {
namespace {
// Only an Active popup counts, so one that is still opening or already closing is passed over.
Popups::StoneShopPopup* OpenShop() {
  for (auto* p : engine::FindObjectsOfType<Popups::StoneShopPopup>())
    if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) return p;
  return nullptr;
}
}  // namespace

void MakeHud(bool saleMark) { UIRootManager::Instance()->GetFooterPresenter()->View()->SetStoneSaleView(saleMark); }
void PressHeaderStoneButton() { UIRootManager::Instance()->GetHeaderPresenter()->OnStoneButtonClicked(); }
bool StoneShopPopupOpen() { return OpenShop() != nullptr; }
bool CloseStoneShopPopup() {
  Popups::StoneShopPopup* p = OpenShop();
  if (!p) return false;
  p->Close();
  return true;
}

void ShowMyPageHeader() {
  UIRootManager::Instance()->GetHeaderPresenter()->SwitchHeader(*HeaderSetting::CreateMyPageHeaderSetting());
}
std::string HeaderMoneyText() { return UIRootManager::Instance()->GetHeaderPresenter()->MoneyText(); }
std::string HeaderLevelText() { return UIRootManager::Instance()->GetHeaderPresenter()->LevelText(); }
bool HeaderVipShown() { return UIRootManager::Instance()->GetHeaderPresenter()->GetVipIcon()->IsVipShown(); }
bool HeaderExpBoostShown() { return UIRootManager::Instance()->GetHeaderPresenter()->GetExpBoostIcon()->IsExpBoostIconActive(); }
float HeaderExpGauge() { return UIRootManager::Instance()->GetHeaderPresenter()->ExpGaugeValue(); }
// Runs the footer's own refresh first and then reads the model, so the result is what the refresh
// decided, not an older value.
bool RefreshFooterNoticeBadge() {
  NewFooterPresenter* f = UIRootManager::Instance()->GetFooterPresenter();
  f->SetInformationNotiActive();
  return f->Model()->IsNotiActive.Value();
}
void PressFooterNoticeButton() { UIRootManager::Instance()->GetFooterPresenter()->OnNoticeButtonClicked(); }

void ShowFooterMenu() { UIRootManager::Instance()->GetFooterPresenter()->OnMenuButton(true); }
bool TapFooterMultiButton() {
  engine::Button* b = UIRootManager::Instance()->GetFooterPresenter()->View()->ButtonOf("MultiButton");
  // A missing button gives false before gameObject is touched; otherwise the result is that of the
  // tap.
  return b && engine::InputSimulator::Tap(b->gameObject());
}

int OpenMultiChoicePopups() {
  int n = 0;
  for (auto* p : engine::FindObjectsOfType<Popups::MyPageMultiChoicePopup>())
    n += p->CurrentState() == Zel::UI::Popup::PopupState::Active;
  return n;
}
// Closes each popup found whatever its state, including ones that OpenMultiChoicePopups does not
// count.
void CloseMultiChoicePopups() {
  for (auto* p : engine::FindObjectsOfType<Popups::MyPageMultiChoicePopup>()) p->Close();
}

}  // namespace Ludra::testing
