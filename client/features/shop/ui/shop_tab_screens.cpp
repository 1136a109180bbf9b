#include "client/features/shop/ui/shop_tab_screens.h"

#include "client/features/shop/ui/stone_shop_purchase.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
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

bool RecycleMixerShopScreenPresenter::HeaderBackEvent() {
  if (UIRootManager::Exist()) UIRootManager::Instance()->DisplayFooterMenu(false);
  if (!_dailyShopMixerView || _dailyShopMixerView->CurrentState != DailyShopMixerView::State::Select) return false;
  engine::Ref<DailyShopMixerView> mixer = _dailyShopMixerView;
  mixer->CanvasFade([mixer] {
    if (mixer) mixer->SetMixerList();
  });
  return true;
}

void RecycleMixerShopScreenPresenter::SameTabButtonEvent() {
  if (_dailyShopMixerView && _dailyShopMixerView->CurrentState == DailyShopMixerView::State::Select)
    _dailyShopMixerView->SetMixerList();
}

engine::Steps RecycleMixerShopScreenPresenter::OnInitialize() {
  if (_dailyShopMixerView) _dailyShopMixerView->Init();
  engine::Steps base = ShopTabScreenBase::OnInitialize();
  co_yield base;
}

engine::Steps RecycleMixerShopScreenPresenter::OnMoveInEnumerator() {
  if (_dailyShopMixerView) {
    const auto& top = ReceivedApiData();
    _dailyShopMixerView->RequestRecycleMixerList(
        top ? top->RecycleMixerList.value_or(std::vector<RecycleMixerInfo>{}) : std::vector<RecycleMixerInfo>{}, nullptr);
    _dailyShopMixerView->SetMixerList();
  }
  engine::Steps base = ShopTabScreenBase::OnMoveInEnumerator();
  co_yield base;
}

RecycleMixerShopScreenPresenter* BuildRecycleMixerTab(engine::GameObject* g) {
  auto* tab = g->AddComponent<RecycleMixerShopScreenPresenter>();
  tab->_view = g->AddComponent<LudraScreenView>();
  engine::GameObject* front = PopupLayout::MakeRect("FrontRoot", g->transform(), {}, {1920, 920});
  tab->_dailyShopMixerView = BuildDailyShopMixerView(g->transform(), front->AddComponent<engine::CanvasGroup>());
  return tab;
}

}  // namespace Ludra
