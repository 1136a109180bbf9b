#pragma once
// The tabbed shop (`CommonShopScreen`, 30): one container screen whose view holds the six shop tabs,
// each a screen presenter of its own shown under a row of six tab buttons. On entry it fetches the
// shop top data once ("/shop/topnew") and hands it to each tab every time the tab is brought in;
// it picks the first tab, routes the back button to the current tab and opens the fund-settlement
// page.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/canvas.h"
#include "engine/hook.h"

namespace Ludra {

// The screen's own handling of a header back press: true when the screen handled it. The same
// interface the header asks of the current screen.
using IHeaderBackEventHandler = IHeaderBackEvent;

template <class T>
class ICommonShopScreen {
 public:
  virtual ~ICommonShopScreen() = default;
  virtual void SetAPIData(const T& response, ScreenModelBase* context) = 0;
};

// The base of every shop tab. Each tab overrides what it needs; the rest keeps these defaults.
class CommonShopScreenBase : public LudraScreenPresenter,
                             public ICommonShopScreen<ResponseShopTopnew>,
                             public IHeaderBackEventHandler {
 public:
  virtual bool CanEnableSettlementButton() { return true; }
  virtual bool IsTopScreen() { return true; }
  void SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) override;
  // Runs before the tab is left for another one; the base waits one frame.
  virtual engine::Steps ChangeScreenPromiseCall();
  // The button of the tab already shown was pressed again.
  virtual void SameTabButtonEvent() {}
  bool HeaderBackEvent() override { return false; }
  // The standard back unless the tab handled the press itself.
  void OnBackScreen() override;
};

class CommonShopScreenView : public LudraScreenView {
 public:
  static constexpr float kCanvasFadeTime = 0.3f;

  CommonShopScreenView() = default;
  CommonShopScreenView(const CommonShopScreenView& o)
      : LudraScreenView(o), shopLudraScreens(o.shopLudraScreens), RecommendedTabButton(o.RecommendedTabButton),
        PackTabButton(o.PackTabButton), StoneTabButton(o.StoneTabButton), ExchangeTabButton(o.ExchangeTabButton),
        DailyShopTabButton(o.DailyShopTabButton), RecycleMixerTabButton(o.RecycleMixerTabButton),
        SettlementButton(o.SettlementButton), screenCanvasGroup(o.screenCanvasGroup), canvasFadeTime(o.canvasFadeTime) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The tab screens; the first also stands for `CommonShopScreen` (30).
  std::vector<engine::Ref<CommonShopScreenBase>> shopLudraScreens;
  engine::Ref<SwitchButton> RecommendedTabButton, PackTabButton, StoneTabButton, ExchangeTabButton, DailyShopTabButton,
      RecycleMixerTabButton;
  engine::Ref<LudraColorTintButton> SettlementButton;
  engine::Ref<engine::CanvasGroup> screenCanvasGroup;
  float canvasFadeTime = kCanvasFadeTime;

  // The tab for a screen name (30: the first tab); null when no tab has it.
  CommonShopScreenBase* GetOpenShopLudraScreen(ScreenName name) const;
  // The tab button of a screen name (29 and 30 share the recommended one); null for others.
  SwitchButton* GetScreenTabButton(ScreenName name) const;
  std::vector<SwitchButton*> TabButtons() const;
  // Every button's switch image off, then the override image of `button` on.
  void SelectedTab(SwitchButton* button);
  // Remembers the first tab of the visit; later calls change nothing.
  void SetInitOpenScreen(CommonShopScreenBase* screen);
  void OnEnableSettlementButton(bool enable);
  bool IsSettlementButtonShown() const;
  void AllHideScreen();
  void HideCurrentScreen();
  void ShowCurrentScreen();
  // Hides the current tab, makes `next` current and shows it.
  void ShowNextScreen(CommonShopScreenBase* next);
  bool IsSameOpenScreen(const CommonShopScreenBase* screen) const { return screen && screen == currentScreen.get(); }
  // Fades the tab area's group in (true) or out over `canvasFadeTime`, then calls `completed`.
  void EnableScreenCanvasAlpha(bool enable, std::function<void()> completed);

  CommonShopScreenBase* CurrentScreen() const { return currentScreen.get(); }
  void SetCurrentScreen(CommonShopScreenBase* screen) { currentScreen = screen; }
  CommonShopScreenBase* InitOpenScreen() const { return initOpenScreen.get(); }

 private:
  engine::Ref<CommonShopScreenBase> currentScreen, initOpenScreen;
};

// What the shop reaches outside itself: the shop top request (unset: the protocol client; an
// answer that never comes keeps the screen waiting, as the request layer shows the error). Reset
// each engine run.
struct CommonShopScreenServices {
  engine::Hook<engine::Steps(std::function<void(const ResponseShopTopnew&)> answered)> requestTop;
  static CommonShopScreenServices& Get();
};

// The tabbed shop's model as the shop names it: the caller's model handed to every tab and
// whether the shop was entered from the home's merchant.
using ScreenReturnOptions = CommonShopScreenModel;

class CommonShopScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* kFundSettlementTitleKey = "ShopFundSettlementPopupTitle";
  static constexpr const char* kLogTag = "CommonShopScreenPresenter";

  ScreenName GetScreenName() const override { return ScreenName::CommonShopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ScreenReturnOptions>(); }
  CommonShopScreenView* View() const { return dynamic_cast<CommonShopScreenView*>(_view.get()); }
  // The model exists from the screen's initialise on; a caller's set-up before that makes it.
  ScreenReturnOptions* ShopModel();

  ScreenName TargetTabScreenName() const { return _targetTabScreenName; }
  void SetTargetTabScreenName(ScreenName tab) { _targetTabScreenName = tab; }

  // The last shop top answer, kept across visits; replaced only by a non-empty answer of the
  // entry request or by `UpdateCommonShopApiData`.
  static std::optional<ResponseShopTopnew>& ApiData();
  static void UpdateCommonShopApiData(const ResponseShopTopnew& data) { ApiData() = data; }
  // Asks for the shop top ("/shop/topnew", or the installed request); `answered` runs only with
  // an answer.
  static engine::Steps RequestShopTop(std::function<void(const ResponseShopTopnew&)> answered);

  // Starts the tab change to `tab`; a change asked for while one runs is ignored (logged).
  void ChangeTabScreen(ScreenName tab);
  bool IsTabChanging() const { return _isTabChanging; }

  // The caller's path; empty: the daily-shop background of the home screen's background id.
  const std::string& BackgroundPath() override;

  void OnBackScreen() override;
  void OnSettlementButton() { OpenFundSettlementPage(); }
  // "WebViewPopup" with the fund-settlement title and the payment notice page.
  static void OpenFundSettlementPage();

  engine::Steps OnInitialize() override;
  engine::Steps OnMoveEndEnumerator() override;

 protected:
  engine::Steps OnInEnumerator() override;

 private:
  engine::Steps ChangeTabScreenEnumerator(ScreenName tab);
  engine::Steps RequestTopEnumerator();

  ScreenName _targetTabScreenName = ScreenName::RecommendedShopScreen;
  bool _isTabChanging = false;
  std::string _resolvedBackgroundPath;
  std::optional<CommonShopScreenModel> _earlyModel;
};

// The "CommonShopScreen" template: the container, its six tabs, buttons and the settlement button.
void RegisterCommonShopScreenTemplate();

}  // namespace Ludra
