// The recommended tab (shop_tab_screens.h).
#include <utility>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/features/shop/ui/vip_popups.h"
#include "client/net/api/server_error_popups.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

// Shows the packages the shop recommends as a column of names, with the full product cell of the
// selected one beside it, and starts their purchase. The presenter's BuildList turns the shop
// answer into cell data, and the scroll view makes the objects for it. A click runs from the cell
// to the scroll view, on to the presenter and into the view's SelectCell, which moves the
// selection. Presenter and cells share the same data objects, so the selected flag kept there
// outlives a refresh of the cells. BuildRecommendedTab puts the whole tab together.
RecommendedShopScrollViewCellData::RecommendedShopScrollViewCellData(ShopPackageInfo package,
                                                                     std::shared_ptr<ShopProductScrollViewCellData> product)
    : PackageInfo(std::move(package)), ShopProductData(std::move(product)) {
  // Read from the member, because the package parameter has already been moved from.
  PackageId = PackageInfo.ShopPackageId;
  ProductName = PackageInfo.Name.value_or(std::string());
}

// A copied cell still refers to the objects of the cell it was copied from, and the map turns
// these to the copies. A new reference field has to be added here as well.
void RecommendedShopScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(nameText);
  map.Remap(selectFrame);
  map.Remap(button);
  map.Remap(ProductShopCell);
}

// Also runs again on a cell already in use, through UpdateAllCells. The old listeners are
// therefore removed first, or each refresh would add one more call per click. With null data the
// old name stays and the cell becomes unselected.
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
  // Takes the selection from the data, so a refresh keeps it, and the selected cell's product cell
  // is initialized anew.
  SetSelected(_data && _data->IsSelected);
}

// Writes the flag back to the data, where the next SetupData finds it. The product cell is filled
// only on selection; an unselected one is just hidden.
void RecommendedShopScrollViewCell::SetSelected(bool selected) {
  if (_data) _data->IsSelected = selected;
  if (selectFrame) selectFrame->SetActive(selected);
  if (!ProductShopCell) return;
  ProductShopCell->gameObject()->SetActive(selected);
  if (selected && _data && _data->ShopProductData) ProductShopCell->Initialize(_data->ShopProductData);
}

// ---- the list ----

void RecommendedShopScrollView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_productCellRoot);
  for (auto& c : _cells) map.Remap(c);
}

// Has to run before Activate, which only appends. The product cells hang under _productCellRoot
// and not under their list cell, so they are destroyed separately; destroying the list cell alone
// would leave them standing.
void RecommendedShopScrollView::Initialize() {
  SelectedCellIndex = 0;
  for (auto& cell : _cells)
    if (cell) {
      if (cell->ProductShopCell) engine::Object::Destroy(cell->ProductShopCell->gameObject());
      engine::Object::Destroy(cell->gameObject());
    }
  _cells.clear();
}

// Expects no null entries in the list. Rows are 90 high and start 100 apart, at y 0, -100, -200,
// which leaves a gap of 10.
void RecommendedShopScrollView::Activate(const std::vector<std::shared_ptr<RecommendedShopScrollViewCellData>>& list) {
  using namespace PopupLayout;
  engine::Ref<RecommendedShopScrollView> self(this);
  float y = 0;
  for (const auto& data : list) {
    engine::GameObject* g =
        MakeRect("Recommend" + std::to_string(data->PackageInfo.ShopPackageId), transform(), {0, y}, {400, 90});
    y -= 100;
    auto* cell = g->AddComponent<RecommendedShopScrollViewCell>();
    cell->nameText = MakeText("Name", g->transform(), {}, {380, 60});
    cell->selectFrame = MakeRect("SelectFrame", g->transform(), {}, {400, 90});
    engine::GameObject* b = MakeRect("Button", g->transform(), {}, {400, 90});
    b->AddComponent<engine::Image>();
    cell->button = b->AddComponent<LudraColorTintButton>();
    // The full cell of the selected package stands beside the list.
    cell->ProductShopCell = CreateProductShopCell(_productCellRoot ? _productCellRoot.get() : transform());
    cell->ProductShopCell->gameObject()->SetActive(false);
    cell->OnButtonClickedListener = [self](RecommendedShopScrollViewCell* c) {
      if (self) self->OnCellButtonClicked(c);
    };
    cell->SetupData(data);
    _cells.emplace_back(cell);
  }
  // Clears every selection, including one the data brought along; the presenter selects the first
  // cell later.
  for (auto& cell : _cells) cell->SetSelected(false);
}

void RecommendedShopScrollView::UpdateAllCells() {
  for (auto& cell : _cells)
    if (cell) cell->SetupData(cell->Data());
}

// Stores the position before passing the click on, so the listener can already read the new index.
// A cell that is not in the list leaves the index as it was.
void RecommendedShopScrollView::OnCellButtonClicked(RecommendedShopScrollViewCell* cell) {
  for (size_t i = 0; i < _cells.size(); ++i)
    if (_cells[i].get() == cell) SelectedCellIndex = static_cast<int32_t>(i);
  if (OnAnyCellButtonClickedListener) OnAnyCellButtonClickedListener(cell);
}

// ---- the view ----

void RecommendedShopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_listCanvasGroup);
  map.Remap(_contentRoot);
  map.Remap(_noDataObject);
  map.Remap(_noDataText);
  map.Remap(_vipTutorialButton);
  // The effect prefabs sit inside the loader's list, so they are remapped one by one like the
  // direct fields.
  for (auto& o : _effectLoader._effectObjects) map.Remap(o._effectPrefab);
}

void RecommendedShopScreenView::Awake() {
  LudraScreenView::Awake();
  // Stays invisible until BuildList has filled the list.
  SetListVisible(false);
  if (_vipTutorialButton) {
    _vipTutorialButton->onClick.RemoveAllListeners();
    _vipTutorialButton->onClick.AddListener([] {
      // Looked up at the moment of the click, not at Awake. A hook that was never set counts as
      // closed and leads to the ordinary VIP tutorial.
      auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
      TutorialStateHelper::OpenPersonalTutorial(open && open() ? RecommendedShopScreenPresenter::kVip170Tutorial
                                                               : RecommendedShopScreenPresenter::kVipTutorial);
    });
  }
}

// Changes only the alpha, so the objects stay active while the list is invisible.
void RecommendedShopScreenView::SetListVisible(bool visible) {
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

// Works while the list is still at alpha 0, because BuildRecommendedTab places the message beside
// the list's canvas group and not under it.
void RecommendedShopScreenView::ShowNoData() {
  if (_contentRoot) _contentRoot->SetActive(false);
  if (_noDataObject) _noDataObject->SetActive(true);
  if (_noDataText) _noDataText->SetText(Localization::Get(RecommendedShopScreenPresenter::kNoDataKey));
}

void RecommendedShopScreenView::ShowContent() {
  if (_contentRoot) _contentRoot->SetActive(true);
  if (_noDataObject) _noDataObject->SetActive(false);
}

// The other cells are switched off first, so that no two product cells show in the same place. The
// tutorial button follows the category of the selected package and is hidden for a cell without
// data.
void RecommendedShopScreenView::SelectCell(RecommendedShopScrollViewCell* cell) {
  if (!cell) return;
  if (_scrollView)
    for (auto& c : _scrollView->Cells())
      if (c && c.get() != cell) c->SetSelected(false);
  cell->SetSelected(true);
  const bool vip = cell->Data() && cell->Data()->PackageInfo.Category == static_cast<int32_t>(ShopCategory::Vip);
  if (_vipTutorialButton) _vipTutorialButton->gameObject()->SetActive(vip);
}

// ---- the presenter ----

int32_t RecommendedShopScreenPresenter::SelectedCellIndex() const {
  RecommendedShopScreenView* v = View();
  return v && v->_scrollView ? v->_scrollView->SelectedCellIndex : 0;
}

const std::vector<engine::Ref<RecommendedShopScrollViewCell>>& RecommendedShopScreenPresenter::Cells() const {
  // The method returns a reference, so the empty result must be an object that outlives the call.
  static const std::vector<engine::Ref<RecommendedShopScrollViewCell>> none;
  RecommendedShopScreenView* v = View();
  return v && v->_scrollView ? v->_scrollView->Cells() : none;
}

engine::Steps RecommendedShopScreenPresenter::ChangeScreenPromiseCall() {
  // Hides the previous list before the base's steps run; BuildList shows it again.
  if (RecommendedShopScreenView* v = View()) v->SetListVisible(false);
  engine::Steps base = ShopPackageTabBase::ChangeScreenPromiseCall();
  co_yield base;
}

// BuildList dereferences both optionals on the strength of this check, so all three conditions
// must stay.
bool RecommendedShopScreenPresenter::HasRecommendation(const ResponseShopTopnew& response) {
  return response.RecommendInfo && response.RecommendInfo->ShopPackageList && !response.RecommendInfo->ShopPackageList->empty();
}

void RecommendedShopScreenPresenter::BuildList(const ResponseShopTopnew& response) {
  RecommendedShopScreenView* v = View();
  if (!HasRecommendation(response)) {
    if (v) v->ShowNoData();
    return;
  }
  if (v) v->ShowContent();
  _productList.clear();
  engine::Ref<RecommendedShopScreenPresenter> self(this);
  // Handed to each product, and tests its reference to the presenter before using it, since a buy
  // press may come after the tab is gone.
  auto buy = [self](std::shared_ptr<ShopProductScrollViewCellData> data) {
    if (self) self->OnBuyClicked(std::move(data));
  };
  const int32_t vipClass = PlayerManager::PlayerModel().VipClass();
  std::vector<std::shared_ptr<RecommendedShopScrollViewCellData>> cells;
  for (const ShopPackageInfo& package : *response.RecommendInfo->ShopPackageList) {
    auto product = std::make_shared<ShopProductScrollViewCellData>(package, buy, std::string());
    // The picture of a VIP package depends on the rank and level of the player's current class,
    // not on the package. Others take theirs from the description row; without one, ImagePath is
    // left alone.
    if (package.Category == static_cast<int32_t>(ShopCategory::Vip))
      product->ImagePath =
          ResourcePathUtility::GetVipBuy(VipStatusHelper::GetVipRank(vipClass), VipStatusHelper::GetVipLevel(vipClass));
    else if (product->DescriptionMst)
      product->ImagePath = ResourcePathUtility::GetShopPackPath(product->DescriptionMst->image_name);
    // One object goes into both lists, so a selection made through a cell is visible in
    // _productList too.
    auto data = std::make_shared<RecommendedShopScrollViewCellData>(package, product);
    _productList.push_back(data);
    cells.push_back(std::move(data));
  }
  if (v && v->_scrollView) {
    // Removes the old cells first, as Activate would otherwise place the new ones on top of them.
    v->_scrollView->Initialize();
    v->_scrollView->OnAnyCellButtonClickedListener = [self](RecommendedShopScrollViewCell* c) {
      if (self) self->OnCellClicked(c);
    };
    v->_scrollView->Activate(cells);
  }
  _otherGroup = response.PackInfo;
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) footer->SetStoneSaleViewActive();
  // Comes after the cells are built, so a half-filled list is never shown.
  if (v) v->SetListVisible(true);
  StartCoroutine(SelectFirstCell());
}

// Fetches the cells after the wait, not before, because the list may have been rebuilt or emptied
// in the meantime.
engine::Steps RecommendedShopScreenPresenter::SelectFirstCell() {
  engine::WaitForSeconds wait{kFirstSelectDelay};
  co_yield wait;
  const auto& cells = Cells();
  if (!cells.empty() && cells.front()) OnCellClicked(cells.front().get());
}

void RecommendedShopScreenPresenter::OnCellClicked(RecommendedShopScrollViewCell* cell) {
  if (RecommendedShopScreenView* v = View()) v->SelectCell(cell);
}

// An answer without recommendations ends here with the message and is not passed to the base.
void RecommendedShopScreenPresenter::OnShopTopAnswered(const ResponseShopTopnew& response) {
  if (!HasRecommendation(response)) {
    if (RecommendedShopScreenView* v = View()) v->ShowNoData();
    return;
  }
  ShopPackageTabBase::OnShopTopAnswered(response);
}

void RecommendedShopScreenPresenter::UpdateAllCells() {
  if (RecommendedShopScreenView* v = View(); v && v->_scrollView) v->_scrollView->UpdateAllCells();
}

void RecommendedShopScreenPresenter::OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data) {
  if (!data) return;
  ShopPackagePurchaseActions actions = PurchaseActions();
  engine::Ref<RecommendedShopScreenPresenter> self(this);
  const int32_t packageId = data->PackageId;
  // Replaces only the VIP action; the others stay as PurchaseActions gave them. The id is copied,
  // so the action does not need the data object later.
  actions.vipPurchase = [self, packageId] {
    if (self) self->BuyVip(packageId);
  };
  BuyShopPackage(this, data, actions);
}

// Runs in two stages: the store purchase, then the VIP request to the server, whose answer
// refreshes the shop and the class shown. A package without a store product id is logged and goes
// no further.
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
        // Sent whatever the store reported, so the class is also brought up to date after a failed
        // purchase. The success flag only decides whether the class-up effect plays.
        self->StartCoroutine(ShopApiClient::RequestShopVipEnumerator(
            [self, success](const ResponseShopVip&) {
              if (!self) return;
              self->StartShopTopRefresh();
              // Read inside the answer and not before the request, so it is the class the player
              // model holds by then.
              const int32_t now = PlayerManager::PlayerModel().VipClass();
              if (self->VipModel()) self->VipModel()->VipClass = now;
              if (success) self->PlayVipClassUp(now);
            },
            [](int32_t code) { ServerErrorPopups::OpenResultCodePopup(code, nullptr); }));
      },
      0);
}

// A class without a text key plays no effect and leaves _lastEffectText unchanged. The text is
// stored even when there is no view to play it on.
void RecommendedShopScreenPresenter::PlayVipClassUp(int32_t vipClass) {
  auto key = VipPurchaseConfirmPopup::ClassUpTextKey(vipClass);
  if (!key) return;
  _lastEffectText = Localization::Get(*key);
  if (RecommendedShopScreenView* v = View()) VipPurchaseConfirmPopup::PlayUpgradeEffect(v->_effectLoader, _lastEffectText);
}

RecommendedShopScreenPresenter* BuildRecommendedTab(engine::GameObject* g) {
  using namespace PopupLayout;
  auto* tab = g->AddComponent<RecommendedShopScreenPresenter>();
  auto* view = g->AddComponent<RecommendedShopScreenView>();
  tab->_view = view;
  engine::GameObject* list = MakeRect("RecommendList", g->transform(), {}, {1920, 920});
  // Sits on the parent of both the name column and the product cell area, so one alpha value hides
  // the two together.
  view->_listCanvasGroup = list->AddComponent<engine::CanvasGroup>();
  view->_contentRoot = MakeRect("ContentRoot", list->transform(), {200, 0}, {700, 800});
  view->_scrollView = MakeRect("ListRoot", list->transform(), {-600, 300}, {400, 800})->AddComponent<RecommendedShopScrollView>();
  // Places the product cells under the content root, so that ShowNoData hides them along with it.
  view->_scrollView->_productCellRoot = view->_contentRoot->transform();
  view->_noDataObject = MakeRect("NoData", g->transform(), {}, {800, 200});
  view->_noDataText = MakeText("NoDataText", view->_noDataObject->transform(), {}, {800, 100});
  view->_noDataObject->SetActive(false);
  engine::GameObject* tutorial = MakeRect("VipTutorialButton", g->transform(), {700, 350}, {80, 80});
  tutorial->AddComponent<engine::Image>();
  view->_vipTutorialButton = tutorial->AddComponent<LudraColorTintButton>();
  // Starts hidden; SelectCell shows it once a VIP package is selected.
  tutorial->SetActive(false);
  OutGameEffectLoader::RegisterViewTemplates();
  // Supplies the upgrade effect that PlayVipClassUp plays through this loader.
  view->_effectLoader._effectObjects.push_back(
      {OutGameEffectConst::EffectType::Gradeup, OutGameEffectLoader::MakeEffectTemplate<OutGameUpgradeEffect>(g->transform())});
  return tab;
}

}  // namespace Ludra
