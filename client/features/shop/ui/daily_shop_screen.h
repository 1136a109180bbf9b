#pragma once
// The daily shop tab (27): the merchant's lineup of the day that the home screen keeps, each pack
// bought once for money (the VIP price for a VIP), with the merchant's voices; the mixer under a
// second root; and the three switch buttons between the products, the mixer and the sale. Also its
// purchase confirmation, `ItemDailyPurchaseConfirmPopup`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/portraits/portrait_character_types.h"
#include "client/features/shop/ui/mixer_materials.h"
#include "client/features/shop/ui/product_cells.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/features/shop/ui/shop_list_scroll_view.h"
#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/tween/tween.h"

namespace Ludra {

// The merchants' motion sets: a pair (first, second) per merchant character that has motions.
struct CubismMotionPresets {
  using Pair = std::pair<CubismMotionSet, CubismMotionSet>;
  // None for a character without a pair (it stands nowhere and speaks without motions).
  static std::optional<Pair> Find(int32_t characterId);
};

class DailyShopScreenModel : public ScreenModelBase {
 public:
  MerchantInfo MerchantInfoData;
};

// The confirmation of a daily pack: one item's icon, name and holding, or the lines of a pack of
// several; the price and the VIP discount mark. OK runs `OnPurchaseEvent`, then the popup closes.
class ItemDailyPurchaseConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ItemDailyPurchaseConfirmPopup";
  static constexpr const char* kOneProductDescriptionKey = "ShopDailyOneProductDescription";
  static constexpr const char* kBuyCountKey = "ShopDailyPurchaseConfirmBuyCount";
  inline static const engine::Vector3 OneProductVipDiscountPosition{0, 66, 0};

  ItemDailyPurchaseConfirmPopup() = default;
  ItemDailyPurchaseConfirmPopup(const ItemDailyPurchaseConfirmPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _oneProductView, _manyProductView, _goldIcon, _vipDiscountImage;
  engine::Ref<engine::Transform> _iconRoot;
  engine::Ref<LudraImageCustom> _itemIcon;
  engine::Ref<engine::Text> _oneProductDescription, _haveCount, _buyCount, _manyProductDescription, _goldPriceText;
  engine::Ref<LudraColorTintButton> _okButton;
  std::function<void()> OnPurchaseEvent;

  using LudraPopupBase::Initialize;
  void SetOneProduct(int32_t itemType, int32_t itemId, int32_t count);
  void SetManyProduct(const std::string& description);
  void ChangeProductView(bool isOneProduct);
  void SetPrice(const std::string& text);
  void SetVipDiscountView(bool isActive);
  void OnOkButtonClicked();

 protected:
  void OnAwake() override;
  void OnFinalize() override;
};

// A cell of the product list: it makes its daily product cell from `_productCellPrefab` once,
// when it is created, and shows each entry it is given in it. A cell showing an entry is named
// "Product<SortId>", so that a play script finds an entry in the recycling list.
class DailyShopProductScrollViewCell : public ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopProductCellData>> {
  using Base = ScrollView::LudraScrollViewCell<std::shared_ptr<DailyShopProductCellData>>;

 public:
  static constexpr const char* kCellName = "Product";
  DailyShopProductScrollViewCell() = default;
  DailyShopProductScrollViewCell(const DailyShopProductScrollViewCell& o)
      : Base(o), _productCellPrefab(o._productCellPrefab), _productCell(o._productCell) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const std::shared_ptr<DailyShopProductCellData>& data) override;
  // A cell the list hides takes back its plain name.
  void SetActiveCell(bool isActive) override;
  // The pack of the product cell's entry; 0 without a product cell.
  int32_t ProductId() const;
  DailyProductShopCellPresenter* ProductCell() const { return _productCell.get(); }

  std::string _productCellPrefab = DailyProductShopCellTemplate;

 private:
  engine::Ref<DailyProductShopCellPresenter> _productCell;
};

// The products, left to right, settling on a cell after a release.
class DailyShopProductScrollView
    : public ShopListScrollViewOf<
          ScrollView::LudraPositionFitScrollView<DailyShopProductScrollViewCell, std::shared_ptr<DailyShopProductCellData>>,
          DailyShopProductScrollViewCell, std::shared_ptr<DailyShopProductCellData>> {};

// The owner of the product list.
class DailyShopProductScrollPresenter : public engine::MonoBehaviour {
 public:
  DailyShopProductScrollPresenter() = default;
  DailyShopProductScrollPresenter(const DailyShopProductScrollPresenter& o)
      : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<DailyShopProductScrollView> ScrollView;

  void Activate(std::vector<std::shared_ptr<DailyShopProductCellData>> list);
  // Shows the list anew where the player had scrolled it to.
  void ActivateKeepingPosition(std::vector<std::shared_ptr<DailyShopProductCellData>> list);
  // Sets up again the one cell whose entry has the `SortId` of `data`, if one shows it.
  void UpdateScrollViewData(const std::shared_ptr<DailyShopProductCellData>& data);
  DailyShopProductScrollViewCell* CellOf(int32_t sortId) const;
};

class DailyShopScreenView : public LudraScreenView {
 public:
  static constexpr const char* kHoursKey = "ShopDailyChangeProductTimeHours";
  static constexpr const char* kMinutesKey = "ShopDailyChangeProductTimeMinutes";
  DailyShopScreenView() = default;
  DailyShopScreenView(const DailyShopScreenView& o)
      : LudraScreenView(o), _productRoot(o._productRoot), _mixerRoot(o._mixerRoot), _frontRoot(o._frontRoot),
        _productButton(o._productButton), _mixerButton(o._mixerButton), _materialSellButton(o._materialSellButton),
        _changeProductTime(o._changeProductTime), _title(o._title), rootAnimationTime(o.rootAnimationTime) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::CanvasGroup> _productRoot, _mixerRoot, _frontRoot;
  engine::Ref<LudraColorTintButton> _productButton, _mixerButton, _materialSellButton;
  engine::Ref<engine::Text> _changeProductTime, _title;
  float rootAnimationTime = 0.5f;

  LudraColorTintButton* ProductButton() const { return _productButton.get(); }
  LudraColorTintButton* MixerButton() const { return _mixerButton.get(); }
  LudraColorTintButton* MaterialSellButton() const { return _materialSellButton.get(); }

  // One root shown at once, the other hidden.
  void SetInitView(bool isMixer);
  void ShowProduct();
  void ShowMixer();
  void PlayRootAnimation(engine::CanvasGroup* showRoot, engine::CanvasGroup* hideRoot, engine::tween::Sequence& running);
  // The time left of the lineup: hours and minutes, or minutes alone; 0 minutes once ended.
  void SetLimitTime(int32_t limitTime);
  void HideRoots();
  // The groups the screen fades: all three roots, or the front with the mixer or the products.
  void AddAllCanvasGroups();
  void AddMixerCanvasGroups();
  void AddProductCanvasGroup();
  // The title text, and the header switched to `headerType` with that title.
  void ChangeTitle(const std::string& key, HeaderSetting::HeaderTypeEnum headerType);
  // Completes a running cross-fade.
  static void StopRootAnimation(engine::tween::Sequence& sequence);

 private:
  engine::tween::Sequence _productRootAnimation, _mixerRootAnimation;
};

class DailyShopScreenPresenter : public ShopTabScreenBase {
 public:
  static constexpr int32_t kMerchantTutorial = 9, kMixerTutorial = 30;
  static constexpr float kCubismCharacterFadeDuration = 0.2f;
  static constexpr const char* kLimitTitleKey = "ShopDailyLimitTimeDayPopupTitle";
  static constexpr const char* kLimitTextKey = "ShopDailyLimitTimeDayPopupDescription";
  static constexpr const char* kToMypageKey = "ToMypage";
  static constexpr const char* kNotGoldTitleKey = "ShopPurchaseNotGoldTitle";
  static constexpr const char* kNotGoldTextKey = "ShopPurchaseNotGoldDescription";
  static constexpr const char* kProductTitleCountKey = "ShopProductTitleCount";
  static constexpr const char* kCompleteTitleKey = "Purchase";
  static constexpr const char* kCompleteKey = "IAP_PurchaseComplete";
  static constexpr const char* kCompleteToPresentBoxKey = "IAP_PurchaseCompleteToPresentBox";

  DailyShopScreenPresenter() = default;
  DailyShopScreenPresenter(const DailyShopScreenPresenter& o)
      : ShopTabScreenBase(o), _dailyShopMixerView(o._dailyShopMixerView),
        _dailyShopProductScrollPresenter(o._dailyShopProductScrollPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override {
    ShopTabScreenBase::RemapReferences(map);
    map.Remap(_dailyShopMixerView);
    map.Remap(_dailyShopProductScrollPresenter);
  }
  engine::Ref<DailyShopMixerView> _dailyShopMixerView;
  engine::Ref<DailyShopProductScrollPresenter> _dailyShopProductScrollPresenter;
  bool IsMixer = false;

  ScreenName GetScreenName() const override { return ScreenName::DailyShopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<DailyShopScreenModel>(); }
  DailyShopScreenView* View() const { return dynamic_cast<DailyShopScreenView*>(_view.get()); }
  DailyShopScreenModel* DailyModel() const { return dynamic_cast<DailyShopScreenModel*>(Model()); }

  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  bool IsTopScreen() override;
  bool CanEnableSettlementButton() override { return false; }
  bool HeaderBackEvent() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;
  engine::Steps ChangeScreenPromiseCall() override;
  float GetCubismCharacterFadeDuration() const override { return kCubismCharacterFadeDuration; }
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnOutEnumerator() override;

  void SetMerchantInfoData(const MerchantInfo& merchantInfo);
  void OnPurchaseButtonClicked(std::shared_ptr<DailyShopProductCellData> data);
  // The price the player pays: the VIP price for a VIP when it is not 0.
  static int32_t PriceOf(const MerchantLineupInfo& lineup);
  static bool IsEnoughMoney(const DailyShopProductCellData& data);
  void MerchantBuyApi(std::shared_ptr<DailyShopProductCellData> data);
  // "IAP_PurchaseComplete"; with present-box rewards the present-box line, an empty line and one
  // line per reward's name.
  static std::string PurchaseCompleteText(const std::vector<RewardInfo>& presentBoxRewards);
  void CreatePurchaseCompletePopup(const std::vector<RewardInfo>& presentBoxRewards, std::function<void()> ended);
  void ShowProductAction();
  void ShowMixerAction(const std::string& title);
  // The switch buttons' actions, replaced at every call.
  void SetEvent();
  void UpdateCubismCharaActionAnim(int32_t charaId, VoiceDefine::SysemPrefix voicePrefix, int32_t voiceSuffix);

  int32_t TutorialNo() const { return _tutorialNo; }
  const std::vector<std::shared_ptr<DailyShopProductCellData>>& ProductListData() const { return _productListData; }
  DailyProductShopCellPresenter* ProductCellOf(int32_t sortId) const;

 private:
  int32_t MerchantCharacterId() const;
  int32_t _tutorialNo = kMerchantTutorial;
  std::vector<std::shared_ptr<DailyShopProductCellData>> _productListData;
  std::optional<ResponseShopTopnew> _responseShopTopnew;
};

// Registers "ItemDailyPurchaseConfirmPopup" and, unless one is, the purchase-complete
// "LudraScrollPopup".
void RegisterDailyShopPopupTemplates();
// The daily shop tab's view, mixer and product list under `tab` (the tab's own object).
DailyShopScreenPresenter* BuildDailyShopTab(engine::GameObject* tab);

}  // namespace Ludra
