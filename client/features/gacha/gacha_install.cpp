/*
 * Sets the day kept by GachaUtility back to 0 and registers the templates of the gacha's popups
 * and its three screens, which has to happen before one of them is created.
 */
#include "client/features/gacha/gacha_install.h"

#include "client/features/gacha/rules/gacha_utility.h"
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"
#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/popups/gacha_determine_confirm_popups.h"
#include "client/features/gacha/ui/result/gacha_result_screen.h"
#include "client/features/gacha/ui/screen/gacha_screen.h"

namespace Ludra {

void InstallGacha() {
  GachaUtility::SetDayEnterGacha(0);
  RegisterGachaDetermineConfirmPopupTemplates();
  RegisterGachaBonusGetPopupTemplate();
  RegisterGachaScreenTemplates();
  RegisterGachaPerformanceScreenTemplates();
  RegisterGachaResultScreenTemplates();
}

}  // namespace Ludra
