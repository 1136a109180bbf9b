/*
 * Decides whether a button is discounted; without a gacha or a button the answer is false.
 */
#include "client/features/gacha/rules/gacha_presenter_models.h"

namespace Ludra {

bool GachaButtonModel::IsDiscount() const {
  const auto& button = buttonInfo_.Value();
  return GachaInfoModel && GachaInfoModel->Type() == GachaTypes::ViewType::DiscountWithSpecifiedRareGacha && button &&
         button->IsDiscount();
}

}  // namespace Ludra
