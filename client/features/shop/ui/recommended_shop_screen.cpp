// The recommended tab (shop_tab_screens.h).
#include <utility>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/ludra_iap_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/features/shop/ui/vip_popups.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/log.h"

namespace Ludra {

RecommendedShopScrollViewCellData::RecommendedShopScrollViewCellData(ShopPackageInfo package,
                                                                     std::shared_ptr<ShopProductScrollViewCellData> product)
    : PackageInfo(std::move(package)), ShopProductData(std::move(product)) {
  PackageId = PackageInfo.ShopPackageId;
  ProductName = PackageInfo.Name.value_or(std::string());
}

void RecommendedShopScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(nameText);
  map.Remap(selectFrame);
  map.Remap(button);
  map.Remap(ProductShopCell);
}

void RecommendedShopScrollViewCell::SetupData(std::shared_ptr<RecommendedShopScrollViewCellData> data) {
  _data = std::move(data);
  if (nameText && _data) nameText->SetText(_data->ProductName);
  if (button) {
    engine::Ref<RecommendedShopScrollViewCell> self(this);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (self && self->OnButtonClickedListener) self->OnButtonClickedListener(self.get());
    });
  }
  SetSelected(_data && _data->IsSelected);
}

void RecommendedShopScrollViewCell::SetSelected(bool selected) {
  if (_data) _data->IsSelected = selected;
  if (selectFrame) selectFrame->SetActive(selected);
  if (!ProductShopCell) return;
  ProductShopCell->gameObject()->SetActive(selected);
  if (selected && _data && _data->ShopProductData) ProductShopCell->Initialize(_data->ShopProductData);
}

void RecommendedShopScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  ShopPackageTabBase::RemapReferences(map);
  map.Remap(_listRoot);
  map.Remap(_listCanvasGroup);
  map.Remap(_contentRoot);
  map.Remap(_noDataObject);
  map.Remap(_noDataText);
  map.Remap(_vipTutorialButton);
  for (auto& o : _effectLoader._effectObjects) map.Remap(o._effectPrefab);
}

void RecommendedShopScreenPresenter::Awake() {
  ShopPackageTabBase::Awake();
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(0);
  if (_vipTutorialButton) {
    _vipTutorialButton->onClick.RemoveAllListeners();
    _vipTutorialButton->onClick.AddListener([] {
      auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
      TutorialStateHelper::OpenPersonalTutorial(open && open() ? kVip170Tutorial : kVipTutorial);
    });
  }
}

engine::Steps RecommendedShopScreenPresenter::ChangeScreenPromiseCall() {
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(0);
  engine::Steps base = ShopPackageTabBase::ChangeScreenPromiseCall();
  co_yield base;
}

bool RecommendedShopScreenPresenter::HasRecommendation(const ResponseShopTopnew& response) {
  return response.RecommendInfo && response.RecommendInfo->ShopPackageList && !response.RecommendInfo->ShopPackageList->empty();
}

void RecommendedShopScreenPresenter::ShowNoData() {
  if (_contentRoot) _contentRoot->SetActive(false);
  if (_noDataObject) _noDataObject->SetActive(true);
  if (_noDataText) _noDataText->SetText(Localization::Get(kNoDataKey));
}

void RecommendedShopScreenPresenter::BuildList(const ResponseShopTopnew& response) {
  if (!HasRecommendation(response)) {
    ShowNoData();
    return;
  }
  if (_contentRoot) _contentRoot->SetActive(true);
  if (_noDataObject) _noDataObject->SetActive(false);
  _selectedCellIndex = 0;
  for (auto& cell : _cells)
    if (cell) engine::Object::Destroy(cell->gameObject());
  _cells.clear();
  _productList.clear();
  engine::Ref<RecommendedShopScreenPresenter> self(this);
  auto buy = [self](std::shared_ptr<ShopProductScrollViewCellData> data) {
    if (self) self->OnBuyClicked(std::move(data));
  };
  const int32_t vipClass = PlayerManager::PlayerModel().VipClass();
  engine::Transform* parent = _listRoot ? _listRoot.get() : transform();
  float y = 0;
  for (const ShopPackageInfo& package : *response.RecommendInfo->ShopPackageList) {
    auto product = std::make_shared<ShopProductScrollViewCellData>(package, buy, std::string());
    if (package.Category == static_cast<int32_t>(ShopCategory::Vip))
      product->ImagePath =
          ResourcePathUtility::GetVipBuy(VipStatusHelper::GetVipRank(vipClass), VipStatusHelper::GetVipLevel(vipClass));
    else if (product->DescriptionMst)
      product->ImagePath = ResourcePathUtility::GetShopPackPath(product->DescriptionMst->image_name);
    auto data = std::make_shared<RecommendedShopScrollViewCellData>(package, product);
    _productList.push_back(data);

    engine::GameObject* g =
        PopupLayout::MakeRect("Recommend" + std::to_string(package.ShopPackageId), parent, {-600, y}, {400, 90});
    y -= 100;
    auto* cell = g->AddComponent<RecommendedShopScrollViewCell>();
    cell->nameText = PopupLayout::MakeText("Name", g->transform(), {}, {380, 60});
    cell->selectFrame = PopupLayout::MakeRect("SelectFrame", g->transform(), {}, {400, 90});
    engine::GameObject* b = PopupLayout::MakeRect("Button", g->transform(), {}, {400, 90});
    b->AddComponent<engine::Image>();
    cell->button = b->AddComponent<LudraColorTintButton>();
    // The full cell of the selected package stands beside the list.
    cell->ProductShopCell = CreateProductShopCell(_contentRoot ? _contentRoot->transform() : transform());
    cell->ProductShopCell->gameObject()->SetActive(false);
    cell->OnButtonClickedListener = [self](RecommendedShopScrollViewCell* c) {
      if (self) self->OnCellClicked(c);
    };
    cell->SetupData(data);
    _cells.emplace_back(cell);
  }
  for (auto& cell : _cells) cell->SetSelected(false);
  _otherGroup = response.PackInfo;
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) footer->SetStoneSaleViewActive();
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(1);
  StartCoroutine(SelectFirstCell());
}

engine::Steps RecommendedShopScreenPresenter::SelectFirstCell() {
  engine::WaitForSeconds wait{kFirstSelectDelay};
  co_yield wait;
  if (!_cells.empty() && _cells.front()) OnCellClicked(_cells.front().get());
}

void RecommendedShopScreenPresenter::OnCellClicked(RecommendedShopScrollViewCell* cell) {
  if (!cell) return;
  for (size_t i = 0; i < _cells.size(); ++i) {
    if (!_cells[i]) continue;
    if (_cells[i].get() == cell) _selectedCellIndex = static_cast<int32_t>(i);
    if (_cells[i].get() != cell) _cells[i]->SetSelected(false);
  }
  cell->SetSelected(true);
  const bool vip = cell->Data() && cell->Data()->PackageInfo.Category == static_cast<int32_t>(ShopCategory::Vip);
  if (_vipTutorialButton) _vipTutorialButton->gameObject()->SetActive(vip);
}

void RecommendedShopScreenPresenter::OnShopTopAnswered(const ResponseShopTopnew& response) {
  if (!HasRecommendation(response)) {
    ShowNoData();
    return;
  }
  ShopPackageTabBase::OnShopTopAnswered(response);
}

void RecommendedShopScreenPresenter::UpdateAllCells() {
  for (auto& cell : _cells)
    if (cell) cell->SetupData(cell->Data());
}

void RecommendedShopScreenPresenter::OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data) {
  if (!data) return;
  ShopPackagePurchaseActions actions = PurchaseActions();
  engine::Ref<RecommendedShopScreenPresenter> self(this);
  const int32_t packageId = data->PackageId;
  actions.vipPurchase = [self, packageId] {
    if (self) self->BuyVip(packageId);
  };
  BuyShopPackage(this, data, actions);
}

void RecommendedShopScreenPresenter::BuyVip(int32_t packageId) {
  auto product = ShopMasterRepository::GetProductId(packageId);
  if (!product || product->product_id.empty()) {
    engine::Debug::Log("recommended shop: the VIP package " + std::to_string(packageId) + " has no store product");
    return;
  }
  engine::Ref<RecommendedShopScreenPresenter> self(this);
  LudraIAPManager::Instance()->Purchase(
      product->product_id,
      [self](bool success, int32_t) {
        if (!self) return;
        self->StartCoroutine(ShopApiClient::RequestShopVipEnumerator([self, success](const ResponseShopVip&) {
          if (!self) return;
          self->StartShopTopRefresh();
          const int32_t now = PlayerManager::PlayerModel().VipClass();
          if (self->VipModel()) self->VipModel()->VipClass = now;
          if (success) self->PlayVipClassUp(now);
        }));
      },
      0);
}

void RecommendedShopScreenPresenter::PlayVipClassUp(int32_t vipClass) {
  auto key = VipPurchaseConfirmPopup::ClassUpTextKey(vipClass);
  if (!key) return;
  _lastEffectText = Localization::Get(*key);
  VipPurchaseConfirmPopup::PlayUpgradeEffect(_effectLoader, _lastEffectText);
}

RecommendedShopScreenPresenter* BuildRecommendedTab(engine::GameObject* g) {
  using namespace PopupLayout;
  auto* tab = g->AddComponent<RecommendedShopScreenPresenter>();
  tab->_view = g->AddComponent<LudraScreenView>();
  engine::GameObject* list = MakeRect("RecommendList", g->transform(), {}, {1920, 920});
  tab->_listCanvasGroup = list->AddComponent<engine::CanvasGroup>();
  tab->_listRoot = MakeRect("ListRoot", list->transform(), {0, 300}, {400, 800})->transform();
  tab->_contentRoot = MakeRect("ContentRoot", list->transform(), {200, 0}, {700, 800});
  tab->_noDataObject = MakeRect("NoData", g->transform(), {}, {800, 200});
  tab->_noDataText = MakeText("NoDataText", tab->_noDataObject->transform(), {}, {800, 100});
  tab->_noDataObject->SetActive(false);
  engine::GameObject* tutorial = MakeRect("VipTutorialButton", g->transform(), {700, 350}, {80, 80});
  tutorial->AddComponent<engine::Image>();
  tab->_vipTutorialButton = tutorial->AddComponent<LudraColorTintButton>();
  tutorial->SetActive(false);
  OutGameEffectLoader::RegisterViewTemplates();
  tab->_effectLoader._effectObjects.push_back(
      {OutGameEffectConst::EffectType::Gradeup, OutGameEffectLoader::MakeEffectTemplate<OutGameUpgradeEffect>(g->transform())});
  return tab;
}

}  // namespace Ludra
