#include "client/features/shop/ui/shop_tab_screens.h"

#include "client/features/shop/ui/stone_shop_purchase.h"
#include "engine/log.h"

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

void StoneShopScreenPresenter::SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) {
  ShopTabScreenBase::SetAPIData(response, context);
  ShowStoneList(response);
}

void StoneShopScreenPresenter::ShowStoneList(const ResponseShopTopnew& response) {
  engine::Ref<StoneShopScreenPresenter> self = this;
  listing_.SetList(response.StoneList.value_or(std::vector<ShopPackageInfo>{}), _packListRoot.get(), [self](int32_t id) {
    if (StoneShopScreenPresenter* p = self.get()) p->OnPackButtonClicked(id);
  });
}

void StoneShopScreenPresenter::OnPackButtonClicked(int32_t shopPackageId) {
  engine::Ref<StoneShopScreenPresenter> self = this;
  listing_.StartPurchase(
      shopPackageId,
      [](const ShopPackageInfo& pack, Popups::StonePackListing::PurchaseEnded ended) {
        OpenStonePackPurchase(pack, std::move(ended));
      },
      [self](const ShopPackageInfo&, bool purchased) {
        if (StoneShopScreenPresenter* p = self.get()) p->OnPurchaseEnded(purchased);
      });
}

void StoneShopScreenPresenter::OnPurchaseEnded(bool purchased) {
  if (!purchased) {
    listing_.EndPurchase();
    return;
  }
  engine::Ref<StoneShopScreenPresenter> self = this;
  StartCoroutine([](engine::Ref<StoneShopScreenPresenter> self) -> engine::Steps {
    engine::Steps request = CommonShopScreenPresenter::RequestShopTop([self](const ResponseShopTopnew& response) {
      CommonShopScreenPresenter::UpdateCommonShopApiData(response);
      if (StoneShopScreenPresenter* p = self.get()) {
        p->KeepApiData(response);
        p->ShowStoneList(response);
      }
    });
    co_yield request;
    if (StoneShopScreenPresenter* p = self.get()) p->listing_.EndPurchase();
  }(self));
}

}  // namespace Ludra
