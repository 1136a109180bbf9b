#pragma once
// The header, footer and popup side of the scenario tests, in plain values (the transport's
// headers and the screens' cannot share a file).
#include <string>

namespace Ludra::testing {

// Makes the UI root, its header and footer; `saleMark` puts the footer's stone-sale mark on.
void MakeHud(bool saleMark);
void PressHeaderStoneButton();
// Closes the open stone shop popup; false when none is open.
bool CloseStoneShopPopup();
bool StoneShopPopupOpen();
// The home header shown (its values are read every frame from then on).
void ShowMyPageHeader();
std::string HeaderMoneyText();
std::string HeaderLevelText();
bool HeaderVipShown();
bool HeaderExpBoostShown();
float HeaderExpGauge();
// The footer's notice badge as its refresh sets it, and a tap on the notice button.
bool RefreshFooterNoticeBadge();
void PressFooterNoticeButton();
// The footer shown through its menu button; then a tap on its co-op button (false when the
// button is not there to tap).
void ShowFooterMenu();
bool TapFooterMultiButton();
// The co-op choice popups open now; closing closes them all.
int OpenMultiChoicePopups();
void CloseMultiChoicePopups();

}  // namespace Ludra::testing
