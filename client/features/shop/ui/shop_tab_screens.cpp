/*
 * Keeps a shop tab's copy of the shop top answer and turns it into what the tab shows: stone pack
 * buttons, product cells or recycle mixers. An answer comes in through SetAPIData when the shop
 * hands it over, or from a request the tab starts itself after a purchase, a stone change or a VIP
 * class change; in the stone and package tabs both ways end in the same list building. Answers
 * fetched by a tab are also written to the state the whole shop shares. Purchases and requests end
 * later, so their callbacks hold a Ref to the tab and test it first.
 */
#include "client/features/shop/ui/shop_tab_screens.h"

#include "client/core/app/coroutine_sequence.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/features/shop/ui/stone_shop_purchase.h"
#include "client/features/shop/ui/vip_popups.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

// Replaces the former answer as a whole and counts the hand-over. Answers a tab fetches itself go
// through KeepApiData and leave the count alone. The context is a plain pointer and is not owned
// here.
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

// An answer without a stone list is passed on as an empty list, not skipped, so packs of the
// former answer do not stay on show.
void StoneShopScreenPresenter::ShowStoneList(const ResponseShopTopnew& response) {
  engine::Ref<StoneShopScreenPresenter> self = this;
  listing_.SetList(response.StoneList.value_or(std::vector<ShopPackageInfo>{}), _packListRoot.get(), [self](int32_t id) {
    if (StoneShopScreenPresenter* p = self.get()) p->OnPackButtonClicked(id);
  });
}

// The listing decides whether a purchase may start; this supplies only how the confirmation is
// opened and what follows once the purchase has ended.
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

// An unbought end frees the listing at once. After a purchase it stays locked while the shop top
// is asked for again, and is freed when that request is over, with or without an answer.
void StoneShopScreenPresenter::OnPurchaseEnded(bool purchased) {
  if (!purchased) {
    listing_.EndPurchase();
    return;
  }
  engine::Ref<StoneShopScreenPresenter> self = this;
  // The lambda captures nothing and takes the Ref as a parameter: parameters are copied into the
  // coroutine frame, while captures would die with the temporary lambda at the end of this
  // statement.
  StartCoroutine([](engine::Ref<StoneShopScreenPresenter> self) -> engine::Steps {
    engine::Steps request = CommonShopScreenPresenter::RequestShopTop([self](const ResponseShopTopnew& response) {
      // Done before the tab is tested, so the shared answer is renewed even if this tab is gone by
      // then.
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

// True means the press was used up here. The footer menu is closed before the mixer's state is
// looked at, so that happens for a false answer too.
bool RecycleMixerShopScreenPresenter::HeaderBackEvent() {
  if (UIRootManager::Exist()) UIRootManager::Instance()->DisplayFooterMenu(false);
  if (!_dailyShopMixerView || _dailyShopMixerView->CurrentState != DailyShopMixerView::State::Select) return false;
  engine::Ref<DailyShopMixerView> mixer = _dailyShopMixerView;
  mixer->CanvasFade([mixer] {
    if (mixer) mixer->SetMixerList();
  });
  return true;
}

// The same way back to the mixers as the header's, but without the fade; outside the Select state
// the press does nothing.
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
    // The mixers come from the answer the tab already holds; no answer, or one without mixers,
    // gives an empty list. The view gets them before SetMixerList shows them and before the base's
    // move-in steps run.
    const auto& top = ReceivedApiData();
    _dailyShopMixerView->RequestRecycleMixerList(
        top ? top->RecycleMixerList.value_or(std::vector<RecycleMixerInfo>{}) : std::vector<RecycleMixerInfo>{}, nullptr);
    _dailyShopMixerView->SetMixerList();
  }
  engine::Steps base = ShopTabScreenBase::OnMoveInEnumerator();
  co_yield base;
}

// ---- the package tabs -------------------------------------------------------------------------

VipClassModel::VipClassModel() : VipClass(PlayerManager::PlayerModel().VipClass()) {}

engine::Steps ShopPackageTabBase::OnInitialize() {
  engine::Steps base = ShopTabScreenBase::OnInitialize();
  co_yield base;
  engine::Ref<ShopPackageTabBase> self(this);
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull())
    header->OnStoneChanged = [self] {
      if (self) self->OnHeaderStoneChanged();
    };
}

// The restore check starts once the base's steps are over and is not yielded, so the bring-in does
// not wait for it.
engine::Steps ShopPackageTabBase::OnInEnumerator() {
  engine::Steps base = ShopTabScreenBase::OnInEnumerator();
  co_yield base;
  // Purchases the store charged but the server has not credited yet are finished first.
  if (auto* iap = LudraIAPManager::Instance())
    iap->CheckRestore(LudraIAPManager::ShopRestoreWaitForTimeoutByIdleTime, false, nullptr);
}

void ShopPackageTabBase::SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) {
  ShopTabScreenBase::SetAPIData(response, context);
  BuildList(response);
}

void ShopPackageTabBase::StartShopTopRefresh() {
  Zel::Common::CoroutineExtensions::StartCoroutineSafeStateCall(this, ShopTopApiEnumerator());
}

engine::Steps ShopPackageTabBase::ShopTopApiEnumerator() {
  // Shared between this coroutine and the request's callback. It stays empty when no answer
  // arrives, and then the list and the shared state are left as they are.
  auto answer = std::make_shared<std::optional<ResponseShopTopnew>>();
  engine::Steps request = ShopApiClient::RequestCommonShopEnumerator([answer](const ResponseShopTopnew& r) { *answer = r; });
  co_yield request;
  if (*answer) OnShopTopAnswered(**answer);
}

void ShopPackageTabBase::OnShopTopAnswered(const ResponseShopTopnew& response) {
  CommonShopScreenPresenter::UpdateCommonShopApiData(response);
  KeepApiData(response);
  BuildList(response);
}

void ShopPackageTabBase::OpenVipConfirmFlow() {
  engine::Ref<ShopPackageTabBase> self(this);
  OpenVipConfirmPopup(
      [self] {
        if (!self || !self->VipModel()) return;
        const int32_t now = PlayerManager::PlayerModel().VipClass();
        // Only a changed class is worth a request. With 3 in the model and 4 on the player, the
        // model becomes 4 and the shop top is asked for once; a later call that still finds 4
        // stops here.
        if (self->VipModel()->VipClass == now) return;
        self->VipModel()->VipClass = now;
        self->StartShopTopRefresh();
      },
      nullptr);
}

ShopPackagePurchaseActions ShopPackageTabBase::PurchaseActions() {
  engine::Ref<ShopPackageTabBase> self(this);
  ShopPackagePurchaseActions actions;
  actions.refresh = [self] {
    if (self) self->StartShopTopRefresh();
  };
  actions.updateAllCells = [self] {
    if (self) self->UpdateAllCells();
  };
  // Both VIP actions share one callback, so either way the class is compared after the popup and
  // the list refreshed only if it changed.
  actions.vipPurchase = actions.vipConfirm = [self] {
    if (self) self->OpenVipConfirmFlow();
  };
  return actions;
}

engine::Steps ShopScreenPresenter::OnInitialize() {
  engine::Steps base = ShopPackageTabBase::OnInitialize();
  co_yield base;
  if (_scroll) _scroll->Activate(_productList);
}

engine::Steps ShopScreenPresenter::ChangeScreenPromiseCall() {
  // Hides the tab before the base's leave steps are run.
  gameObject()->SetActive(false);
  engine::Steps base = ShopPackageTabBase::ChangeScreenPromiseCall();
  co_yield base;
}

void ShopScreenPresenter::BuildList(const ResponseShopTopnew& response) {
  // Cleared first because the list is rebuilt from scratch for every answer. An answer without a
  // pack group therefore leaves it empty, and the scroll is still activated with the empty list.
  _productList.clear();
  engine::Ref<ShopScreenPresenter> self(this);
  auto buy = [self](std::shared_ptr<ShopProductScrollViewCellData> data) {
    if (self) self->OnBuyClicked(std::move(data));
  };
  if (response.PackInfo && response.PackInfo->ShopPackageList)
    for (const ShopPackageInfo& package : *response.PackInfo->ShopPackageList)
      _productList.push_back(std::make_shared<ShopProductScrollViewCellData>(package, buy, std::string()));
  if (_scroll) _scroll->Activate(_productList);
  _otherGroup = response.RecommendInfo;
  if (auto* model = ShopModel()) model->PackInfo = response.PackInfo;
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) footer->SetStoneSaleViewActive();
}

void ShopScreenPresenter::UpdateAllCells() {
  if (_scroll) _scroll->UpdateAllScrollViewData();
}

void ShopScreenPresenter::OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data) {
  BuyShopPackage(this, data, PurchaseActions());
}

ShopScreenPresenter* BuildPackTab(engine::GameObject* g) {
  auto* tab = g->AddComponent<ShopScreenPresenter>();
  tab->_view = g->AddComponent<LudraScreenView>();
  engine::GameObject* list = PopupLayout::MakeRect("ProductList", g->transform(), {0, 300}, {600, 900});
  tab->_scroll = list->AddComponent<ShopProductScrollPresenter>();
  // The list object is both the scroll's owner and its content, so no separate content child is
  // made.
  tab->_scroll->content = list->transform();
  return tab;
}

RecycleMixerShopScreenPresenter* BuildRecycleMixerTab(engine::GameObject* g) {
  auto* tab = g->AddComponent<RecycleMixerShopScreenPresenter>();
  tab->_view = g->AddComponent<LudraScreenView>();
  engine::GameObject* front = PopupLayout::MakeRect("FrontRoot", g->transform(), {}, {1920, 920});
  // The mixer view is built under the tab's own object, while the canvas group it is given sits on
  // FrontRoot.
  tab->_dailyShopMixerView = BuildDailyShopMixerView(g->transform(), front->AddComponent<engine::CanvasGroup>());
  return tab;
}

}  // namespace Ludra
