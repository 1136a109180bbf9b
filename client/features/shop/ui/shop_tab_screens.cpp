#include "client/features/shop/ui/shop_tab_screens.h"

namespace Ludra {

void ShopTabScreenBase::SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) {
  _apiData = response;
  _context = context;
  ++_setApiDataCount;
}

engine::Steps ShopTabScreenBase::OnInitialize() {
  ++_initializeCount;
  engine::Steps base = CommonShopScreenBase::OnInitialize();
  co_yield base;
}

engine::Steps ShopTabScreenBase::ChangeScreenPromiseCall() {
  ++_leaveCount;
  engine::Steps base = CommonShopScreenBase::ChangeScreenPromiseCall();
  co_yield base;
}

}  // namespace Ludra
