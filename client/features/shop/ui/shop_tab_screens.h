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

class RecommendedShopScreenPresenter : public ShopTabScreenBase {
 public:
  ScreenName GetScreenName() const override { return ScreenName::RecommendedShopScreen; }
};

// The pack tab's model: the VIP class when the tab was made (a change after the VIP popup asks for
// the shop top again) and the pack group of the last shop top.
class ShopScreenModel : public ScreenModelBase {
 public:
  ShopScreenModel();
  int32_t VipClass = 0;
  std::optional<ShopTopitemInfo> PackInfo;
};

// The pack tab: every package of the shop top's pack group in the server's order, each a product
// cell whose buy button takes the package's purchase path. The list is built again from each
// shop top answer (the tab's own after a purchase, the header's stone change, a closed
// limit-time-over popup).
class ShopScreenPresenter : public ShopTabScreenBase {
 public:
  ShopScreenPresenter() = default;
  ShopScreenPresenter(const ShopScreenPresenter& o) : ShopTabScreenBase(o), _scroll(o._scroll) {}
  void RemapReferences(const engine::CloneMap& map) override {
    ShopTabScreenBase::RemapReferences(map);
    map.Remap(_scroll);
  }
  engine::Ref<ShopProductScrollPresenter> _scroll;

  ScreenName GetScreenName() const override { return ScreenName::ShopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ShopScreenModel>(); }
  ShopScreenModel* ShopModel() const { return dynamic_cast<ShopScreenModel*>(Model()); }
  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps ChangeScreenPromiseCall() override;
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  void OnHeaderStoneChanged();
  void OnBuyClicked(std::shared_ptr<ShopProductScrollViewCellData> data);
  // "/shop/topnew": the shared shop state and the list from its answer; none changes nothing.
  engine::Steps ShopTopApiEnumerator();
  const std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>>& ProductList() const { return _productList; }

 private:
  void BuildList(const ResponseShopTopnew& response);
  void StartShopTopRefresh();
  std::vector<std::shared_ptr<ShopProductScrollViewCellDataBase>> _productList;
  std::optional<ShopTopitemInfo> _lastRecommend;  // the answer's other group, kept unread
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

// The recycle mixer tab's layout under `tab` (the tab's own object).
RecycleMixerShopScreenPresenter* BuildRecycleMixerTab(engine::GameObject* tab);

}  // namespace Ludra
