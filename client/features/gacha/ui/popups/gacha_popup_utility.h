#pragma once
// The notices the draw buttons share, and the opening of a press's confirmation or shortage path.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/features/gacha/rules/gacha_draw_check.h"
#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

class GachaBonusGetPopup;

class GachaPopupUtility {
 public:
  static constexpr const char* ExpireTitleKey = "Gacha_ExpireNotifyTitle";
  static constexpr const char* ExpireTextKey = "Gacha_ExpireNotifyText";
  static constexpr const char* ExpireOkKey = "Gacha_ExpireNotifyOk";
  static constexpr const char* SummonsInfoKey = "Gacha_SummonsInfo";
  static constexpr const char* NoneTicketTitleKey = "GachaSummonConfirmText";
  static constexpr const char* NoneTicketTextKey = "GachaNoneTicketPopupText";
  static constexpr const char* ConfirmTextKey = "ConfirmText";
  static constexpr const char* GetButtonTextKey = "GachaGetButtonText";

  // The gacha has ended: once the notice closes, the gacha screen is built again from fresh data.
  static void OpenGachaExpireNotifyPopup();
  // No ticket is held: the way to more tickets (the series' link popup, above the notice, which
  // stays open beneath it) or a confirm that closes the notice.
  static void OpenNoneTicketNotifyPopup(const GachaButtonInfoModel& button);
  // Makes the bonus-get popup (temporary) and runs `prepare` on it; the caller opens it.
  static GachaBonusGetPopup* CreateGachaBonusGetPopup(std::function<void(GachaBonusGetPopup*)> prepare);

  // Opens what `check` leads to for a press of `button` of `gacha`: the confirmation of its kind
  // (its button runs `draw`), the stone purchase confirmation, or a notice. Returns the step.
  static GachaDrawStep OpenDrawConfirmation(const GachaDrawCheck& check, const GachaButtonInfoModel& button,
                                            const GachaInfoModel& gacha, std::function<void()> draw);
};

}  // namespace Ludra
