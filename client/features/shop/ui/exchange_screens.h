#pragma once
// The exchange tab (59): the open medal exchanges, each a counter trading one kind of medal for
// rewards, with the navigator's welcome; a tapped exchange brings in its item list (60) inside the
// tab. The tab is also the way back to the event screen that opened it (a marathon event, an
// advent or a raid event).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/exchange_models.h"
#include "client/features/shop/ui/shop_list_scroll_view.h"
#include "client/features/shop/ui/shop_tab_screens.h"
#include "client/screens/shop_entry.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// One exchange of the top list: name, time limit, medals held, medal and background images.
class ExchangeTopScrollViewCell : public ScrollView::LudraScrollViewCell<std::shared_ptr<ExchangeTopScrollViewCellData>> {
  using Base = ScrollView::LudraScrollViewCell<std::shared_ptr<ExchangeTopScrollViewCellData>>;

 public:
  static constexpr const char* kCellName = "Exchange";
  static constexpr const char* kTimeLimitKey = "Exchange_TimeLimitText";
  ExchangeTopScrollViewCell() = default;
  ExchangeTopScrollViewCell(const ExchangeTopScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> button;
  engine::Ref<engine::Text> exchangeNameText, timeText, exchangeItemCountText;
  engine::Ref<LudraImageCustom> backgroundImage, exchangeItemImage;
  std::function<void(ExchangeTopScrollViewCell*)> OnButtonClickedListener;

  // Shows the exchange; the cell is named after it ("Exchange<id>").
  void SetupData(const std::shared_ptr<ExchangeTopScrollViewCellData>& data) override;
  void SetActiveCell(bool isActive) override;
  const std::shared_ptr<ExchangeTopScrollViewCellData>& Data() const { return _data; }
  // "Exchange_TimeLimitText" with the end's month, day, hour and minute.
  static std::string TimeLimitText(const Zel::Common::DateTime& end);

 private:
  std::shared_ptr<ExchangeTopScrollViewCellData> _data;
};

// One item of an exchange's lineup: name, detail, the medals needed (coloured by whether they are
// held), the remaining count of a limited item, and the marks of an item that cannot be taken.
class ExchangeItemListScrollViewCell
    : public ScrollView::LudraScrollViewCell<std::shared_ptr<ExchangeItemListScrollViewCellData>> {
  using Base = ScrollView::LudraScrollViewCell<std::shared_ptr<ExchangeItemListScrollViewCellData>>;

 public:
  static constexpr const char* kCellName = "Item";
  static constexpr const char* kGotAchievementKey = "Exchange_GotAchievement";
  static constexpr const char* kDisableCharacterKey = "Exchange_DisableExchangeCharacter";
  inline static const engine::Color kHeldColor{219 / 255.0f, 142 / 255.0f, 47 / 255.0f, 1};
  inline static const engine::Color kShortColor{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1};
  ExchangeItemListScrollViewCell() = default;
  ExchangeItemListScrollViewCell(const ExchangeItemListScrollViewCell&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> button;
  engine::Ref<engine::Text> itemNameText, itemDetailText, itemCountText, remainCountText, remainCountMaxText, overlayText;
  engine::Ref<LudraImageCustom> exchangeItemImage;
  engine::Ref<engine::GameObject> soldoutImage, grayoutImage, remainCountRootObj;
  std::function<void(ExchangeItemListScrollViewCell*)> OnButtonClickedListener;

  // Shows the lineup entry; the cell is named after it ("Item<id>").
  void SetupData(const std::shared_ptr<ExchangeItemListScrollViewCellData>& data) override;
  void SetActiveCell(bool isActive) override;
  const std::shared_ptr<ExchangeItemListScrollViewCellData>& Data() const { return _data; }
  bool IsGrayout() const { return grayoutImage && grayoutImage->activeSelf(); }

 private:
  void GrayOut();
  std::shared_ptr<ExchangeItemListScrollViewCellData> _data;
};

// How many times to exchange one lineup entry at once: plus and minus (held: repeated every
// 0.03 s), the medals held and spent, the remaining limit; the decision hands the count back.
class ExchangeItemChangePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ExchangeItemChangePopup";
  static constexpr const char* kSelectTextKey = "Exchange_ExchangeCountSelectText";
  static constexpr const char* kUnitPossessedKey = "ExchangeItemChangePopupUnitPossessedInfo";
  static constexpr const char* kUnitUnpossessedKey = "ExchangeItemChangePopupUnitUnpossessed";
  static constexpr const char* kFrameCountKey = "EquipExtension_FrameCount";
  static constexpr float kRepeatInterval = 0.03f;
  static constexpr float kTopWithWarningY = 235, kTopY = 214;

  ExchangeItemChangePopup() = default;
  ExchangeItemChangePopup(const ExchangeItemChangePopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<LudraColorTintButton> okBtn, plusBtn, minusBtn;
  engine::Ref<engine::Text> pupupDescriptionText, exchangeCountText, remainCountText, haveValueCountText, consumedValueCountText,
      unitPossessedText, haveExchangeItemCountText, unitOverdriveLvMaxWarnText;
  engine::Ref<engine::Transform> iconRootTransform;
  engine::Ref<LudraImageCustom> iconImage;
  engine::Ref<engine::GameObject> unitPossessedInfoRoot, itemPossessedInfoRoot, remainCountTextRootObj;
  engine::Ref<engine::RectTransform> topPartsTransform;

  using LudraPopupBase::Initialize;
  void Initialize(const MedalExchangeLineupModel& model, const ExchangeItemCountModel& count);
  // The decision closes the popup, then calls `action` with the count and whether it uses up a
  // limited entry.
  void SetExchangeAction(std::function<void(int32_t count, bool soldOut)> action);
  void SetUnitOverdriveLvMaxWarnTextActive(bool active);
  void OnPlusButtonEvent();
  void OnMinusButtonEvent();
  void OnPlusButtonLongEvent();
  void OnMinusButtonLongEvent();
  void OnPlusMinusButtonUp();

  int32_t ExchangeCount() const { return exchangeCount; }
  const ExchangeCountLimits& Limits() const { return _limits; }

 protected:
  void OnAwake() override;

 private:
  void UpdateView();
  engine::Steps Repeat(int32_t direction);
  int32_t exchangeCount = 1, exchangeItemCount = 0, oneChangeNeedCount = 0;
  ExchangeCountLimits _limits;
  bool isLongPress = false;
  engine::Vector3 iconRootPosition{};
};

// A recycling list of exchange cells, top to bottom: after each activation every cell hands a
// tap to `OnAnyCellButtonClickedListener`.
template <class Cell, class Data>
class ExchangeListScrollView : public ShopListScrollView<Cell, std::shared_ptr<Data>> {
  using Base = ShopListScrollView<Cell, std::shared_ptr<Data>>;

 public:
  std::function<void(Cell*)> OnAnyCellButtonClickedListener;
  using Base::Activate;
  void Activate(std::vector<std::shared_ptr<Data>> list) {
    Base::Activate(std::move(list));
    engine::Ref<ExchangeListScrollView> self(this);
    for (Cell* c : this->CellList())
      if (c)
        c->OnButtonClickedListener = [self](Cell* cell) {
          if (self && self->OnAnyCellButtonClickedListener) self->OnAnyCellButtonClickedListener(cell);
        };
  }
};

class ExchangeTopScrollView : public ExchangeListScrollView<ExchangeTopScrollViewCell, ExchangeTopScrollViewCellData> {};
class ExchangeItemListScrollView
    : public ExchangeListScrollView<ExchangeItemListScrollViewCell, ExchangeItemListScrollViewCellData> {};

// The exchange tab's view: the list of exchanges, hidden until it is built.
class ExchangeTopScreenView : public LudraScreenView {
 public:
  ExchangeTopScreenView() = default;
  ExchangeTopScreenView(const ExchangeTopScreenView& o)
      : LudraScreenView(o), ScrollView(o.ScrollView), scrollCanvasGroup(o.scrollCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeTopScrollView> ScrollView;
  engine::Ref<engine::CanvasGroup> scrollCanvasGroup;

  void Awake() override;
  void EnableScrollView(bool enable);
  void Initialize(std::function<void(ExchangeTopScrollViewCell*)> listener);
  void ShowScrollView() {}
};

// The item list's view: the exchange's name, time limit, medals held and image, and the lineup
// list in an animated frame, transparent each time the view is enabled. It comes in with its frame
// opening and then the list fading in over `fadeSpeed` seconds, and goes with its frame closing.
class ExchangeItemListScreenView : public LudraScreenView {
 public:
  ExchangeItemListScreenView() = default;
  ExchangeItemListScreenView(const ExchangeItemListScreenView& o)
      : LudraScreenView(o), ScrollView(o.ScrollView), frameBackgroundView(o.frameBackgroundView), itemcountText(o.itemcountText),
        exchangeNameText(o.exchangeNameText), timeText(o.timeText), exchangeItemImage(o.exchangeItemImage),
        listCanvsGroup(o.listCanvsGroup), fadeSpeed(o.fadeSpeed) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeItemListScrollView> ScrollView;
  engine::Ref<FrameBackgroundView> frameBackgroundView;
  engine::Ref<engine::Text> itemcountText, exchangeNameText, timeText;
  engine::Ref<LudraImageCustom> exchangeItemImage;
  engine::Ref<engine::CanvasGroup> listCanvsGroup;
  float fadeSpeed = 0.1f;

  void OnEnable() override;
  void OnDestroy() override;
  void SetListAlpha(float alpha);
  // Activates the view's object, opens the frame, then fades the list in; each waited for.
  engine::Steps ShowEnumerator();
  // Closes the frame, then deactivates the view's object.
  engine::Steps HideEnumerator();

 private:
  engine::tween::Tween _listFade;
};

class ExchangeTopScreenPresenter;

class ExchangeItemListScreenPresenter : public LudraScreenPresenter, public IHeaderBackEventHandler {
 public:
  static constexpr const char* kDisableTitleKey = "Exchange_DisableExchangeTitle";
  static constexpr const char* kShortageKey = "Exchange_ShortageText";
  static constexpr const char* kItemExchangeTitleKey = "Exchange_ItemExchangeTitle";
  static constexpr const char* kItemExchangeTextKey = "Exchange_ItemExchangeText";
  static constexpr const char* kExpiredKey = "Exchange_RewardLimitedTimeExpiredText";

  ExchangeItemListScreenPresenter() = default;
  ExchangeItemListScreenPresenter(const ExchangeItemListScreenPresenter& o)
      : LudraScreenPresenter(o), exchangeTopScreenPresenter(o.exchangeTopScreenPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeTopScreenPresenter> exchangeTopScreenPresenter;
  ExchangeItemListScreenView* View() const { return dynamic_cast<ExchangeItemListScreenView*>(_view.get()); }

  ScreenName GetScreenName() const override { return ScreenName::ExchangeItemListScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ExchangeItemListScreenModel>(); }
  ExchangeItemListScreenModel* ListModel() const { return dynamic_cast<ExchangeItemListScreenModel*>(Model()); }
  void SetData(const MedalExchangeModel& exchange, int32_t eventId, int32_t adventId);
  void SetData(const MedalExchangeModel& exchange, int32_t raidId);
  // Back to the exchange tab's list; always handled.
  bool HeaderBackEvent() override;
  void OnBackScreen() override;
  void OnAnyCellButtonClicked(ExchangeItemListScrollViewCell* cell);
  engine::Steps UpdateLineupCellListEnumerator(bool keepScrollPosition);
  engine::Steps ExchangeDecideEnumerator(int32_t lineupId, int32_t count, bool soldOut);

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void OnDisable() override;
  // The exchange tab's navigator stands on the list too, and speaks its voices.
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  const std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>>& Cells() const { return _cells; }
  ExchangeItemListScrollViewCell* CellOf(int32_t lineupId) const;

 private:
  // Keeps the set-up until the model exists (the hand-over may come before the initialise).
  ExchangeItemListScreenModel& EarlyModel();
  void ShowCells();
  std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>> _cells;
  std::optional<ExchangeItemListScreenModel> _pending;
  engine::Coroutine _hide;
  bool _hiding = false;
};

class ExchangeTopScreenPresenter : public ShopTabScreenBase {
 public:
  ExchangeTopScreenPresenter() = default;
  ExchangeTopScreenPresenter(const ExchangeTopScreenPresenter& o)
      : ShopTabScreenBase(o), exchangeItemListScreenPresenter(o.exchangeItemListScreenPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<ExchangeItemListScreenPresenter> exchangeItemListScreenPresenter;
  ExchangeTopScreenView* View() const { return dynamic_cast<ExchangeTopScreenView*>(_view.get()); }

  ScreenName GetScreenName() const override { return ScreenName::ExchangeTopScreen; }
  const std::string& BackgroundPath() override;
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ExchangeTopScreenModel>(); }
  ExchangeTopScreenModel* TopModel() const { return dynamic_cast<ExchangeTopScreenModel*>(Model()); }
  bool CanEnableSettlementButton() override { return false; }
  // The same-tab press takes an item list back itself: the tab is never left for it.
  bool IsTopScreen() override { return gameObject()->activeSelf(); }
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  void SameTabButtonEvent() override;
  engine::Steps ChangeScreenPromiseCall() override;
  bool HeaderBackEvent() override;
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  void OnAnyCellButtonClicked(ExchangeTopScrollViewCell* cell);
  void ModelClear();

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;

  bool IsItemListShown() const;
  void EnableScrollView(bool enable);
  ExchangeTopScrollViewCell* CellOf(int32_t medalExchangeId) const;
  bool IsInitialize() const { return isInitialize; }

 private:
  void InItemListScreen(ExchangeTopScrollViewCell* cell);
  void ShowCells();
  bool isInitialize = false;
  std::string _backgroundPath;
};

// Registers "ExchangeItemChangePopup".
void RegisterExchangePopupTemplates();
// The exchange tab's layout under `tab` (the tab's own object), with its item list.
ExchangeTopScreenPresenter* BuildExchangeTopTab(engine::GameObject* tab);

}  // namespace Ludra
