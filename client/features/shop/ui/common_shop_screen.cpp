/*
 * Runs the shop's container screen: it fetches the shop's data, shows one tab at a time and routes
 * tab presses and the back button. The presenter stores the answer in a static shared by its
 * instances, then brings in the target tab once the move to the screen has ended, handing it that
 * answer and the model passed in from outside. The view keeps the tabs, the one shown and the one
 * opened first, which later receives the back action. A tab change is a coroutine guarded by a
 * flag, so two changes never interleave.
 */
#include "client/features/shop/ui/common_shop_screen.h"

#include <utility>

#include "client/core/log/localization.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/see_line.h"
#include "client/screens/shop_entry.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace {

void CommonShopLog(const std::string& text) { engine::Debug::Log(std::string("shop: ") + text); }

// Does nothing when there is no modal manager, so callers switch the modal without checking first.
void CommonShopTransitionModal(bool on) {
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::TransitionScreen, on);
}

// An answer that carries none of the shop's groups.
bool CommonShopIsEmptyAnswer(const ResponseShopTopnew& r) {
  // One group present is enough to count as an answer. A new group in the response has to be added
  // here, or an answer carrying only that group would be dropped.
  return !r.RecommendInfo && !r.PackInfo && !r.StoneList && !r.RecycleMixerList && !r.RewardQuarnInfoList;
}

}  // namespace

// ---- the tab base ------------------------------------------------------------------------------

void CommonShopScreenBase::SetAPIData(const ResponseShopTopnew&, ScreenModelBase*) {}

// The default leave step waits a single frame. The tab change yields to this before it hides the
// tab, so a tab with its own leaving work overrides it.
engine::Steps CommonShopScreenBase::ChangeScreenPromiseCall() { co_yield engine::NextFrame{}; }

// The tab's own back step comes first; the general back handling runs only when the tab reports
// that it took nothing.
void CommonShopScreenBase::OnBackScreen() {
  if (HeaderBackEvent()) return;
  LudraScreenPresenter::OnBackScreen();
}

// ---- the view ----------------------------------------------------------------------------------

void CommonShopScreenView::RemapReferences(const engine::CloneMap& map) {
  // After a clone each reference must be moved to the cloned object, otherwise the copy would go
  // on driving the tabs and buttons of its source. A new reference field of the view belongs in
  // this method too.
  LudraScreenView::RemapReferences(map);
  for (auto& s : shopLudraScreens) map.Remap(s);
  for (auto* b :
       {&RecommendedTabButton, &PackTabButton, &StoneTabButton, &ExchangeTabButton, &DailyShopTabButton, &RecycleMixerTabButton})
    map.Remap(*b);
  map.Remap(SettlementButton);
  map.Remap(screenCanvasGroup);
  map.Remap(currentScreen);
  map.Remap(initOpenScreen);
}

CommonShopScreenBase* CommonShopScreenView::GetOpenShopLudraScreen(ScreenName name) const {
  // The container's own name stands for "the first tab in the list". The tab change relies on this
  // for its fallback, and the result is null when the list is empty or its first entry is unset.
  if (name == ScreenName::CommonShopScreen) return shopLudraScreens.empty() ? nullptr : shopLudraScreens.front().get();
  for (const auto& s : shopLudraScreens)
    if (s && s->GetScreenName() == name) return s.get();
  return nullptr;
}

SwitchButton* CommonShopScreenView::GetScreenTabButton(ScreenName name) const {
  switch (name) {
    case ScreenName::ShopScreen: return PackTabButton.get();
    case ScreenName::DailyShopScreen: return DailyShopTabButton.get();
    case ScreenName::RecycleMixerScreen: return RecycleMixerTabButton.get();
    // Both names light the same button, so asking for the container itself marks the recommended
    // tab.
    case ScreenName::RecommendedShopScreen:
    case ScreenName::CommonShopScreen: return RecommendedTabButton.get();
    case ScreenName::StoneShopScreen: return StoneTabButton.get();
    case ScreenName::ExchangeTopScreen: return ExchangeTabButton.get();
    default: return nullptr;
  }
}

// Entries may be null when a button is not set; callers have to test each one.
std::vector<SwitchButton*> CommonShopScreenView::TabButtons() const {
  return {RecommendedTabButton.get(), PackTabButton.get(),      StoneTabButton.get(),
          ExchangeTabButton.get(),    DailyShopTabButton.get(), RecycleMixerTabButton.get()};
}

// All buttons are cleared before one is marked, so at most one tab looks selected. A null button
// leaves none marked.
void CommonShopScreenView::SelectedTab(SwitchButton* button) {
  for (SwitchButton* b : TabButtons())
    if (b) b->EnableSwitchImage(false);
  if (button) button->EnableOverrideImage(true);
}

void CommonShopScreenView::SetInitOpenScreen(CommonShopScreenBase* screen) {
  // Only the first call has an effect. If the pack tab opens first and the stone tab later, the
  // pack tab stays the one that receives the back action.
  if (!initOpenScreen) initOpenScreen = screen;
}

void CommonShopScreenView::OnEnableSettlementButton(bool enable) {
  if (SettlementButton) SettlementButton->gameObject()->SetActive(enable);
}

bool CommonShopScreenView::IsSettlementButtonShown() const {
  return SettlementButton && SettlementButton->gameObject()->activeSelf();
}

// Leaves `currentScreen` untouched, so ShowCurrentScreen can bring the same tab back afterwards.
void CommonShopScreenView::AllHideScreen() {
  for (const auto& s : shopLudraScreens)
    if (s) s->gameObject()->SetActive(false);
}

void CommonShopScreenView::HideCurrentScreen() {
  if (currentScreen) currentScreen->gameObject()->SetActive(false);
}

void CommonShopScreenView::ShowCurrentScreen() {
  if (currentScreen) currentScreen->gameObject()->SetActive(true);
}

// The old tab must be hidden before the pointer moves, since HideCurrentScreen acts on whatever it
// points to. Passing the current tab again simply hides and reshows it.
void CommonShopScreenView::ShowNextScreen(CommonShopScreenBase* next) {
  HideCurrentScreen();
  currentScreen = next;
  ShowCurrentScreen();
}

void CommonShopScreenView::EnableScreenCanvasAlpha(bool enable, std::function<void()> completed) {
  // Without a canvas group there is nothing to fade, and `completed` runs at once, inside this
  // call. Otherwise it runs when the fade ends, so callers must cope with both timings.
  if (!screenCanvasGroup) {
    Zel::Common::SafeCall(completed);
    return;
  }
  engine::tween::Fade(screenCanvasGroup.get(), enable ? 1.0f : 0.0f, canvasFadeTime)
      .SetEase(engine::tween::kDefaultEase)
      .OnComplete([completed] { Zel::Common::SafeCall(completed); });
}

// ---- the container -----------------------------------------------------------------------------

CommonShopScreenServices& CommonShopScreenServices::Get() {
  static engine::RunResetValue<CommonShopScreenServices> services;
  return *services;
}

std::optional<ResponseShopTopnew>& CommonShopScreenPresenter::ApiData() {
  static engine::RunResetValue<std::optional<ResponseShopTopnew>> data;
  return *data;
}

CommonShopScreenModel* CommonShopScreenPresenter::ShopModel() {
  // The cast fails while the model does not exist yet or is of another type; both cases fall
  // through to the early model.
  if (auto* m = dynamic_cast<CommonShopScreenModel*>(Model())) return m;
  // A set-up before the screen's initialise writes here; the initialise moves it into the model.
  if (!_earlyModel) _earlyModel.emplace();
  return &*_earlyModel;
}

const std::string& CommonShopScreenPresenter::BackgroundPath() {
  // A path that was set explicitly wins. Otherwise the home background's id picks it: id 0 is
  // valid, while a negative id or an absent hook (-1) gives an empty path. The returned reference
  // is to a member that the next such call overwrites.
  const std::string& set = LudraScreenPresenter::BackgroundPath();
  if (!set.empty()) return set;
  auto& homeId = ShopEntryServices::Get().homeBackgroundId;
  const int32_t id = homeId ? homeId() : -1;
  _resolvedBackgroundPath = id >= 0 ? ResourcePathUtility::GetDailyShopBgPath(id) : std::string();
  return _resolvedBackgroundPath;
}

engine::Steps CommonShopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // The early model replaces the fresh one as a whole, including whatever the base initialise put
  // there. Pointers taken from ShopModel() before this point are invalid after the reset.
  if (_earlyModel) {
    if (auto* m = dynamic_cast<CommonShopScreenModel*>(Model())) *m = *_earlyModel;
    _earlyModel.reset();
  }
  CommonShopScreenView* v = View();
  if (!v) co_return;
  const std::pair<SwitchButton*, ScreenName> buttons[] = {{v->RecommendedTabButton.get(), ScreenName::RecommendedShopScreen},
                                                          {v->PackTabButton.get(), ScreenName::ShopScreen},
                                                          {v->StoneTabButton.get(), ScreenName::StoneShopScreen},
                                                          {v->ExchangeTabButton.get(), ScreenName::ExchangeTopScreen},
                                                          {v->DailyShopTabButton.get(), ScreenName::DailyShopScreen},
                                                          {v->RecycleMixerTabButton.get(), ScreenName::RecycleMixerScreen}};
  engine::Ref<CommonShopScreenPresenter> self(this);
  for (const auto& [button, name] : buttons) {
    if (!button) continue;
    // The name is copied into the handler because `buttons` is a local that is gone when the
    // button is pressed. `self` is tested for a presenter that has gone by then.
    button->SetButtonEvent([self, name = name] {
      if (self) self->ChangeTabScreen(name);
    });
  }
  if (v->SettlementButton) {
    // Clearing first keeps a repeated initialise from making one press fire twice.
    v->SettlementButton->onClick.RemoveAllListeners();
    v->SettlementButton->AddClickListener([self] {
      if (self) self->OnSettlementButton();
    });
  }
}

engine::Steps CommonShopScreenPresenter::RequestTopEnumerator() {
  // The stored answer is replaced, not merged: if the kept data has a recommended group and the
  // new answer brings only stones, the recommended group is gone.
  auto answered = [](const ResponseShopTopnew& response) {
    // An empty answer (nothing in it) leaves the kept data as it was.
    if (!CommonShopIsEmptyAnswer(response)) ApiData() = response;
  };
  engine::Steps steps = RequestShopTop(answered);
  co_yield steps;
}

engine::Steps CommonShopScreenPresenter::RequestShopTop(std::function<void(const ResponseShopTopnew&)> answered) {
  // A hook set in the services takes the place of the real request.
  auto& request = CommonShopScreenServices::Get().requestTop;
  return request ? request(std::move(answered)) : ShopApiClient::RequestCommonShopEnumerator(std::move(answered));
}

// The bring-in and the request run side by side, and this step ends when both have finished.
engine::Steps CommonShopScreenPresenter::OnInEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  parts.push_back({0, RequestTopEnumerator()});
  engine::Steps both = RunParallel(this, std::move(parts));
  co_yield both;
}

engine::Steps CommonShopScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // The recommended tab has nothing left to sell: the pack tab opens instead. No recommended
  // group in the answer is not "all bought".
  const auto& data = ApiData();
  // The tests go from the outside in, so neither optional is read while empty. The switch is
  // written to the target field itself and so outlasts this call.
  if (_targetTabScreenName == ScreenName::RecommendedShopScreen && data && data->RecommendInfo &&
      data->RecommendInfo->IsAllBought())
    _targetTabScreenName = ScreenName::ShopScreen;
  ChangeTabScreen(_targetTabScreenName);
}

void CommonShopScreenPresenter::ChangeTabScreen(ScreenName tab) {
  // A change runs under the transition modal; a second one asked for meanwhile (a tap that got
  // through, a hook) would interleave two bring-ins of tabs, so it is refused.
  if (_isTabChanging) {
    CommonShopLog("tab change to " + std::string(ScreenNameText(tab)) + " ignored: another one runs");
    return;
  }
  // Raised before the coroutine starts: if an early exit cleared the flag during StartCoroutine,
  // raising it afterwards would block all later changes.
  _isTabChanging = true;
  StartCoroutine(ChangeTabScreenEnumerator(tab));
}

// Each exit must clear `_isTabChanging`, except where the presenter itself has gone; a new early
// return that forgets it would refuse every later tab change.
engine::Steps CommonShopScreenPresenter::ChangeTabScreenEnumerator(ScreenName tab) {
  engine::Ref<CommonShopScreenPresenter> self(this);
  CommonShopScreenView* v = View();
  if (!v) {
    _isTabChanging = false;
    co_return;
  }
  CommonShopTransitionModal(true);
  engine::Ref<CommonShopScreenBase> target(v->GetOpenShopLudraScreen(tab));
  if (!target) {
    // No tab of that name: the first tab stands in.
    CommonShopLog("no tab " + std::string(ScreenNameText(tab)) + ": the first tab is shown");
    target = v->GetOpenShopLudraScreen(ScreenName::CommonShopScreen);
    if (!target) {
      CommonShopTransitionModal(false);
      _isTabChanging = false;
      co_return;
    }
  }
  engine::Ref<CommonShopScreenBase> current(v->CurrentScreen());
  if (current) {
    CommonShopTransitionModal(false);
    if (current->GetScreenName() == target->GetScreenName()) {
      // Pressing the open tab's button lets the tab react first. If it is then at its top, the
      // change ends here; if not, the same tab is left and brought in again like any other.
      target->SameTabButtonEvent();
      if (target->IsTopScreen()) {
        _isTabChanging = false;
        co_return;
      }
    }
    if (current->gameObject()->activeSelf()) {
      engine::Steps leave = current->ChangeScreenPromiseCall();
      co_yield leave;
      // Objects may be destroyed while the leave step runs, so the references are tested again
      // after the yield.
      if (!self) co_return;
      if (current) current->gameObject()->SetActive(false);
    } else {
      current->gameObject()->SetActive(false);
    }
  }
  if (!target) {
    // The tab went while the one left ran its leave step: nothing to bring in.
    CommonShopTransitionModal(false);
    _isTabChanging = false;
    co_return;
  }
  v->SetInitOpenScreen(target.get());
  v->SelectedTab(v->GetScreenTabButton(target->GetScreenName()));
  v->OnEnableSettlementButton(target->CanEnableSettlementButton());
  v->ShowNextScreen(target.get());
  SeeLine::Print("see: shop tab " + std::string(ScreenNameText(target->GetScreenName())));
  // The tab is active but invisible until the callback below has given it its data; the fade there
  // brings it into view.
  if (v->screenCanvasGroup) v->screenCanvasGroup->SetAlpha(0);
  CommonShopTransitionModal(false);
  StartCoroutine(LudraTransitionScreenManager::Instance()->ChangeCurrentScreeenBackGround(target->BackgroundPath()));
  LudraTransitionScreenManager::Instance()->InScreenChange<CommonShopScreenBase>(
      target.get(),
      [self](CommonShopScreenBase* tabScreen) {
        if (!self || !tabScreen) return;
        const auto& data = ApiData();
        // When no answer was ever kept, the tab receives a default response without any group, so
        // SetAPIData must accept missing groups.
        tabScreen->SetAPIData(data ? *data : ResponseShopTopnew{}, self->ShopModel()->OutScreenSettingTabLudraScreenModel.get());
        if (CommonShopScreenView* view = self->View()) view->EnableScreenCanvasAlpha(true, nullptr);
      },
      nullptr);
  // The next change is accepted one frame after this bring-in was started.
  co_yield engine::NextFrame{};
  if (self) _isTabChanging = false;
}

void CommonShopScreenPresenter::OnBackScreen() {
  // Back is offered in order: to the current tab's own step, then, for a visit begun from the
  // character on my page, as a move back there that disposes the shop, and last to the tab opened
  // first.
  const bool fromMerchant = ShopModel()->IsInScreenMyPageCharacterTap;
  CommonShopScreenView* v = View();
  CommonShopScreenBase* current = v ? v->CurrentScreen() : nullptr;
  const bool handled = current && current->HeaderBackEvent();
  if (handled) return;
  if (fromMerchant) {
    LudraTransitionScreenManager::Instance()->MoveScreen(
        ScreenName::MyPageScreen, {.dispose = true, .back = true, .sendParam = [](ScreenPresenterBase* home) {
                                     if (auto& back = ShopEntryServices::Get().returnFromMerchant) back(home);
                                   }});
    return;
  }
  // Before any tab has been opened there is no first tab, and the press does nothing.
  if (CommonShopScreenBase* first = v ? v->InitOpenScreen() : nullptr) first->OnBackScreen();
}

void CommonShopScreenPresenter::OpenFundSettlementPage() {
  Popups::WebViewPopup::CreatePopup(Localization::Get(kFundSettlementTitleKey), Popups::ServiceUrlTable::PaymentUrl());
}

}  // namespace Ludra
