#pragma once
// The six tabs of the common shop. Each keeps the shop top answer it was handed and the context
// the caller gave; their lists and cells grow on these. What each tab overrides of the base:
// the exchange top (exchange_screens.h) all six operations, the daily shop (daily_shop_screen.h) all but the same-tab
// event, the recycle mixer its back, same-tab and settlement answers, the recommended and pack tabs the hand-over and the leave
// step, the stone tab those and the settlement button.
#include <optional>
#include <vector>

#include "client/features/shop/ui/common_shop_screen.h"
#include "client/features/shop/ui/mixer_materials.h"
#include "client/features/shop/ui/shop_package_purchase.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/effects/out_game_effects.h"

namespace Ludra {

// The shop top answer and context of the tab's latest bring-in.
class ShopTabScreenBase : public CommonShopScreenBase {
 public:
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  const std::optional<ResponseShopTopnew>& ReceivedApiData() const { return _apiData; }
  ScreenModelBase* ReceivedContext() const { return _context; }
  int32_t SetApiDataCount() const { return _setApiDataCount; }
  int32_t InitializeCount() const { return _initializeCount; }
  int32_t LeaveCount() const { return _leaveCount; }
  engine::Steps OnInitialize() override;
  engine::Steps ChangeScreenPromiseCall() override;

 protected:
  // A newer shop top the tab asked for itself (after a purchase); the bring-in count stays.
  void KeepApiData(const ResponseShopTopnew& response) { _apiData = response; }

 private:
  std::optional<ResponseShopTopnew> _apiData;
  ScreenModelBase* _context = nullptr;
  int32_t _setApiDataCount = 0, _initializeCount = 0, _leaveCount = 0;
};

// The VIP class when a package tab was made: a class changed by the VIP popups asks for the shop
// top again.
class VipClassModel : public ScreenModelBase {
 public:
  VipClassModel();
  int32_t VipClass = 0;
};

// The pack tab's model, with the pack group of the last shop top.
class ShopScreenModel : public VipClassModel {
 public:
  std::optional<ShopTopitemInfo> PackInfo;
};

// What the pack and recommended tabs share: the restore of store purchases after the bring-in,
// the shop top asked for again after a purchase or a stone change in the header, and the VIP
// confirmation whose class change refreshes the list.
class ShopPackageTabBase : public ShopTabScreenBase {
 public:
  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  void OnHeaderStoneChanged() { StartShopTopRefresh(); }
  // "/shop/topnew"; its answer goes to `OnShopTopAnswered` (none changes nothing).
  engine::Steps ShopTopApiEnumerator();
  void StartShopTopRefresh();
  VipClassModel* VipModel() const { return dynamic_cast<VipClassModel*>(Model()); }
  const std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>>& ProductList() const { return _productList; }

 protected:
  // Builds the list from an answer handed over by the shop.
  virtual void BuildList(const ResponseShopTopnew& response) = 0;
  // The tab's own answer: by default the shared state and the list.
  virtual void OnShopTopAnswered(const ResponseShopTopnew& response);
  virtual void UpdateAllCells() = 0;
  // The actions of a purchase from this tab (the VIP package through the VIP confirmation).
  ShopPackagePurchaseActions PurchaseActions();
  void OpenVipConfirmFlow();
  std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>> _productList;
  std::optional<ShopTopitemInfo> _otherGroup;  // the answer's other group, kept unread
};

// The pack tab: every package of the shop top's pack group in the server's order, each a product
// cell whose buy button takes the package's purchase path.
class ShopScreenPresenter : public ShopPackageTabBase {
 public:
  ShopScreenPresenter() = default;
  ShopScreenPresenter(const ShopScreenPresenter& o) : ShopPackageTabBase(o), _scroll(o._scroll) {}
  void RemapReferences(const engine::CloneMap& map) override {
    ShopPackageTabBase::RemapReferences(map);
    map.Remap(_scroll);
  }
  engine::Ref<ShopProductScrollPresenter> _scroll;

  ScreenName GetScreenName() const override { return ScreenName::ShopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ShopScreenModel>(); }
  ShopScreenModel* ShopModel() const { return dynamic_cast<ShopScreenModel*>(Model()); }
  engine::Steps OnInitialize() override;
  engine::Steps ChangeScreenPromiseCall() override;
  void OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data);

 protected:
  void BuildList(const ResponseShopTopnew& response) override;
  void UpdateAllCells() override;
};

// One name of the recommended list, with the full product cell shown while it is selected.
class RecommendedShopScrollViewCellData : public ShopProductScrollViewCellDataBase {
 public:
  RecommendedShopScrollViewCellData(ShopPackageInfo package, std::shared_ptr<ShopProductScrollViewCellData> product);
  ProductType Type() const override { return ProductType::Recommended; }
  ShopPackageInfo PackageInfo;
  std::shared_ptr<ShopProductScrollViewCellData> ShopProductData;
  bool IsSelected = false;
};

class RecommendedShopScrollViewCell : public Zel::Common::MonoBase {
 public:
  RecommendedShopScrollViewCell() = default;
  RecommendedShopScrollViewCell(const RecommendedShopScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::GameObject> selectFrame;
  engine::Ref<LudraColorTintButton> button;
  engine::Ref<ProductShopCellPresenter> ProductShopCell;
  std::function<void(RecommendedShopScrollViewCell*)> OnButtonClickedListener;

  void SetupData(std::shared_ptr<RecommendedShopScrollViewCellData> data);
  void SetSelected(bool selected);
  const std::shared_ptr<RecommendedShopScrollViewCellData>& Data() const { return _data; }

 private:
  std::shared_ptr<RecommendedShopScrollViewCellData> _data;
};

// The names of the recommended packages, top to bottom, each cell with its full product cell
// beside the list; a cell's button selects it (`SelectedCellIndex`) and is handed on to
// `OnAnyCellButtonClickedListener`.
class RecommendedShopScrollView : public Zel::Common::MonoBase {
 public:
  RecommendedShopScrollView() = default;
  RecommendedShopScrollView(const RecommendedShopScrollView& o)
      : Zel::Common::MonoBase(o), _productCellRoot(o._productCellRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Where the cells' product cells stand.
  engine::Ref<engine::Transform> _productCellRoot;
  int32_t SelectedCellIndex = 0;
  std::function<void(RecommendedShopScrollViewCell*)> OnAnyCellButtonClickedListener;

  // Forgets the former cells; the selection back at the first.
  void Initialize();
  // One cell per entry, in order, none selected.
  void Activate(const std::vector<std::shared_ptr<RecommendedShopScrollViewCellData>>& list);
  void UpdateAllCells();
  const std::vector<engine::Ref<RecommendedShopScrollViewCell>>& Cells() const { return _cells; }

 private:
  void OnCellButtonClicked(RecommendedShopScrollViewCell* cell);
  std::vector<engine::Ref<RecommendedShopScrollViewCell>> _cells;
};

class RecommendedShopScreenView : public LudraScreenView {
 public:
  RecommendedShopScreenView() = default;
  RecommendedShopScreenView(const RecommendedShopScreenView& o)
      : LudraScreenView(o), _scrollView(o._scrollView), _listCanvasGroup(o._listCanvasGroup), _contentRoot(o._contentRoot),
        _noDataObject(o._noDataObject), _noDataText(o._noDataText), _vipTutorialButton(o._vipTutorialButton),
        _effectLoader(o._effectLoader) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<RecommendedShopScrollView> _scrollView;
  engine::Ref<engine::CanvasGroup> _listCanvasGroup;
  engine::Ref<engine::GameObject> _contentRoot, _noDataObject;
  engine::Ref<engine::Text> _noDataText;
  engine::Ref<LudraColorTintButton> _vipTutorialButton;
  OutGameEffectLoader _effectLoader;

  // The list fully transparent until it is built.
  void Awake() override;
  void SetListVisible(bool visible);
  // The content hidden and the no-data object shown with its text.
  void ShowNoData();
  void ShowContent();
  bool IsNoDataShown() const { return _noDataObject && _noDataObject->activeSelf(); }
  // Clears every selection, then selects `cell`: its product cell shows its package, and the VIP
  // help button shows only for the VIP package.
  void SelectCell(RecommendedShopScrollViewCell* cell);
};

// The recommended tab: the names of the shop top's recommended packages, the selected one shown as
// the full product cell; the VIP package is bought in the store directly and celebrated with the
// class-up effect. Without recommendations only the no-data view shows.
class RecommendedShopScreenPresenter : public ShopPackageTabBase {
 public:
  static constexpr float kFirstSelectDelay = 0.1f;
  static constexpr const char* kNoDataKey = "ShopRecommendNoData";
  static constexpr int32_t kVipTutorial = 15, kVip170Tutorial = 21;
  RecommendedShopScreenPresenter() = default;
  RecommendedShopScreenPresenter(const RecommendedShopScreenPresenter&) = default;
  RecommendedShopScreenView* View() const { return dynamic_cast<RecommendedShopScreenView*>(_view.get()); }

  ScreenName GetScreenName() const override { return ScreenName::RecommendedShopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<VipClassModel>(); }
  engine::Steps ChangeScreenPromiseCall() override;
  void OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data);
  void OnCellClicked(RecommendedShopScrollViewCell* cell);
  // Bought in the store; then "/shop/vip", the shop top again and, after a purchase, the class-up
  // effect of the class reached (`VipPurchaseConfirmPopup::ClassUpTextKey`).
  void BuyVip(int32_t packageId);
  int32_t SelectedCellIndex() const;
  const std::vector<engine::Ref<RecommendedShopScrollViewCell>>& Cells() const;
  bool IsNoDataShown() const { return View() && View()->IsNoDataShown(); }
  // The last class-up text played (empty before any).
  const std::string& LastEffectText() const { return _lastEffectText; }

 protected:
  void BuildList(const ResponseShopTopnew& response) override;
  void OnShopTopAnswered(const ResponseShopTopnew& response) override;
  void UpdateAllCells() override;

 private:
  static bool HasRecommendation(const ResponseShopTopnew& response);
  engine::Steps SelectFirstCell();
  void PlayVipClassUp(int32_t vipClass);
  std::string _lastEffectText;
};

// The stone tab: the shop top's stone packs, one button each, as the stone shop lists them. A pack
// goes through its purchase confirmation and the store; after a purchase the server credited the
// tab asks for the shop top again (the purchases left fall) and keeps it for the whole shop. Taps
// are ignored until that answer is in, so a pack sold out meanwhile cannot be bought again.
class StoneShopScreenPresenter : public ShopTabScreenBase {
 public:
  StoneShopScreenPresenter() = default;
  StoneShopScreenPresenter(const StoneShopScreenPresenter&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    ShopTabScreenBase::RemapReferences(map);
    map.Remap(_packListRoot);
  }
  engine::Ref<engine::Transform> _packListRoot;

  ScreenName GetScreenName() const override { return ScreenName::StoneShopScreen; }
  bool CanEnableSettlementButton() override { return true; }
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  // A pack's button: ignored while a purchase or the shop top after it runs, for a sold-out pack
  // or one not listed (logged).
  void OnPackButtonClicked(int32_t shopPackageId);
  const std::vector<ShopPackageInfo>& StoneList() const { return listing_.List(); }
  bool IsPurchasing() const { return listing_.IsPurchasing(); }

 private:
  void OnPurchaseEnded(bool purchased);
  void ShowStoneList(const ResponseShopTopnew& response);
  Popups::StonePackListing listing_;
};

// The recycle mixer tab: the mixer view alone, on the mixers of the shop top. The back press
// closes the footer menu and, while a mixer's materials are shown, goes back to the mixers; the
// same-tab press does the same; at the mixers the back press is the shop's.
class RecycleMixerShopScreenPresenter : public ShopTabScreenBase {
 public:
  RecycleMixerShopScreenPresenter() = default;
  RecycleMixerShopScreenPresenter(const RecycleMixerShopScreenPresenter& o)
      : ShopTabScreenBase(o), _dailyShopMixerView(o._dailyShopMixerView) {}
  void RemapReferences(const engine::CloneMap& map) override {
    ShopTabScreenBase::RemapReferences(map);
    map.Remap(_dailyShopMixerView);
  }
  engine::Ref<DailyShopMixerView> _dailyShopMixerView;

  ScreenName GetScreenName() const override { return ScreenName::RecycleMixerScreen; }
  bool CanEnableSettlementButton() override { return false; }
  bool HeaderBackEvent() override;
  void SameTabButtonEvent() override;
  engine::Steps OnInitialize() override;
  engine::Steps OnMoveInEnumerator() override;
};

// The pack tab's layout under `tab`.
ShopScreenPresenter* BuildPackTab(engine::GameObject* tab);
// The recommended tab's layout under `tab`.
RecommendedShopScreenPresenter* BuildRecommendedTab(engine::GameObject* tab);

// The recycle mixer tab's layout under `tab` (the tab's own object).
RecycleMixerShopScreenPresenter* BuildRecycleMixerTab(engine::GameObject* tab);

}  // namespace Ludra
